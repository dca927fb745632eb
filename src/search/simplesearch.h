// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The five simple searches: by name, ingredient, recipe text, category or glass. A search
// asks the stored query of its criterion for the current view (NameSearchByName,
// IngSearchByPL, ...) for the matching drinks of that view and gives them as the tree that
// view would show, with the search's own pictures. It reads the database and never writes
// it; the view key stays as it is. An ingredient or recipe search for an empty text, which
// finds every drink with an ingredient (a recipe), reads the drinks with a statement of its
// own that gives what the stored query gives, without matching every line first.

#include "common/result.h"
#include "drinks/drinkviews.h"

#include <QList>
#include <QString>

#include <optional>

namespace qfx {
class DrinkHost;
class Session;
} // namespace qfx

namespace qfx::db {
class Database;
}

namespace qfx::search {

enum class Criterion { Name, Ingredient, Recipe, Category, Glass };

// What to search for. The name, ingredient and recipe searches take text and matchFirst;
// the category search the category's TypeID and its name (for the status text); the glass
// search a glass number (1 to 24; 0 when none was ever chosen, which finds nothing).
struct SearchRequest
{
    Criterion criterion = Criterion::Name;
    QString text;            // as typed: not trimmed, may be empty
    bool matchFirst = false; // "Match first letters only"
    qint64 typeId = 0;
    QString category;
    int glass = 0;
};

// The pattern of the text searches: "*" + text + "*" for "Match all instances", text + "*"
// for "Match first letters only". Only "*" is a wildcard.
QString SearchPattern(const QString& text, bool matchFirst);

// "NameSearch", "IngSearch", "DescSearch", "CatSearch", "GlassSearch".
QString QueryPrefix(Criterion criterion);
// The parameter of the criterion's queries: "aName", "sName", "sName", "nType", "nGlass".
QString ParameterName(Criterion criterion);
// "ByName", "ByPL", "ByGlass", "ByCat", "ByMark", "ByLiqCab".
QString ViewSuffix(views::ViewKind kind);
// The stored query a search runs in a view: prefix + suffix.
QString SearchQueryName(Criterion criterion, views::ViewKind kind);

// The status panel text after a search in the view; nothing for the glass search, which
// leaves the panel as it was.
std::optional<QString> SearchStatusText(const SearchRequest& request, views::ViewKind kind);

// The view a search arranges its result as: the view on show, the names view while no
// view has been built.
views::ViewKind SearchView(std::optional<views::ViewKind> view);

struct SearchResult
{
    views::ViewKind kind = views::ViewKind::Names;
    views::TreePictures pictures;
    QList<views::TreeEntry> entries; // empty: nothing found
    std::optional<QString> status;   // the status panel text; none: leave it

    bool Found() const { return !entries.isEmpty(); }
    // A flat arrangement's first entry is a drink, shown by the search.
    bool ShowsFirstDrink() const { return Found() && !views::GetViewInfo(kind).grouped; }
};

// Runs the search in the arrangement of view kind.
Result<SearchResult> RunSearch(db::Database& db, views::ViewKind kind, const SearchRequest& request);

// A search from the main window: runs it in the session's current view and, when it finds
// drinks, shows them in the host's tree (first entry selected; in a flat arrangement that
// drink shown) and writes the status panel, with the number of drinks found after the
// search's status text (WithDrinkCount). Gives whether it found drinks; nothing found
// leaves the tree, the display and the status panel as they were. The caller sounds the
// beep and refreshes the count panel.
Result<bool> SearchAndShow(Session& session, DrinkHost& host, const SearchRequest& request);

// "All drinks with 'gi' in the name. (3 drinks)".
QString WithDrinkCount(const QString& status, qint64 count);

// A category the category search offers: the text of DrinkTypes.Type and its TypeID.
struct CategoryChoice
{
    QString text;
    qint64 typeId = 0;
    bool operator==(const CategoryChoice&) const = default;
};

// Every row of DrinkTypes, in the order the sorted list shows them (letter case ignored,
// accented letters with their base letter).
Result<QList<CategoryChoice>> SearchCategories(db::Database& db);

} // namespace qfx::search
