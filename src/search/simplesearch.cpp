// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/simplesearch.h"

#include "database/engine.h"
#include "database/textmatch.h"
#include "drinks/drinkhost.h"
#include "drinks/session.h"
#include "search/quickfind.h"

#include <QCoreApplication>

#include <algorithm>

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace qfx::search {

using views::ViewKind;

// Runs the drink search by a single criterion and hands its result to the window. The criterion
// and the view kind together name a stored query, which gets one parameter; an ingredient or
// recipe search that matches every value runs SQL put together here instead. Either way RunSearch
// reads the rows into tree entries under the rules of the view kind, and SearchAndShow passes them
// to the host. The criterion switches for query name, parameter name and parameter value belong
// together: a new criterion needs a case in each.
QString SearchPattern(const QString& text, bool matchFirst)
{
    // "gin" becomes "gin*" when only the beginning is to match, otherwise "*gin*". An empty text
    // leaves "*" or "**", which matchesEveryValue looks for.
    if (matchFirst)
        return text + u'*';
    return u'*' + text + u'*';
}

QString QueryPrefix(Criterion criterion)
{
    switch (criterion) {
    case Criterion::Name:
        return u"NameSearch"_s;
    case Criterion::Ingredient:
        return u"IngSearch"_s;
    case Criterion::Recipe:
        return u"DescSearch"_s;
    case Criterion::Category:
        return u"CatSearch"_s;
    case Criterion::Glass:
        return u"GlassSearch"_s;
    }
    return {};
}

// The name under which RunSearch binds the value from parameterValue. It has to be the one the
// stored query uses; ingredient and recipe searches share theirs.
QString ParameterName(Criterion criterion)
{
    switch (criterion) {
    case Criterion::Name:
        return u"aName"_s;
    case Criterion::Ingredient:
    case Criterion::Recipe:
        return u"sName"_s;
    case Criterion::Category:
        return u"nType"_s;
    case Criterion::Glass:
        return u"nGlass"_s;
    }
    return {};
}

QString ViewSuffix(ViewKind kind)
{
    switch (kind) {
    case ViewKind::Names:
        return u"ByName"_s;
    case ViewKind::Liquors:
        return u"ByPL"_s;
    case ViewKind::Glasses:
        return u"ByGlass"_s;
    case ViewKind::Categories:
        return u"ByCat"_s;
    case ViewKind::Marked:
        return u"ByMark"_s;
    case ViewKind::LiqCab:
        return u"ByLiqCab"_s;
    }
    return {};
}

// An ingredient search in the glass arrangement gives "IngSearchByGlass". The name is looked up in
// the file, so its parts are not translated and must change only together with the stored queries.
QString SearchQueryName(Criterion criterion, ViewKind kind)
{
    return QueryPrefix(criterion) + ViewSuffix(kind);
}

std::optional<QString> SearchStatusText(const SearchRequest& r, ViewKind kind)
{
    const bool marked = kind == ViewKind::Marked;
    // The text is put in after the translation, so that the key looked up is the same for every
    // search. A category search shows the category's name here, although it searches by number.
    switch (r.criterion) {
    case Criterion::Name:
        return (marked ? QCoreApplication::translate("Search", "All marked drinks with '%1' in the name.")
                       : QCoreApplication::translate("Search", "All drinks with '%1' in the name."))
            .arg(r.text);
    case Criterion::Ingredient:
        return (marked
                    ? QCoreApplication::translate("Search",
                                                  "All marked drinks with ingredients containing the string '%1'")
                    : QCoreApplication::translate("Search", "All drinks with ingredients containing the string '%1'"))
            .arg(r.text);
    case Criterion::Recipe:
        return (marked ? QCoreApplication::translate("Search", "All marked drinks with '%1' in the description")
                       : QCoreApplication::translate("Search", "All drinks with '%1' in the description"))
            .arg(r.text);
    case Criterion::Category:
        return (marked ? QCoreApplication::translate("Search", "All marked drinks with '%1' as the category")
                       : QCoreApplication::translate("Search", "All drinks with '%1' as the category"))
            .arg(r.category);
    // Without a text, SearchAndShow leaves the host's status text as it is.
    case Criterion::Glass:
        return std::nullopt;
    }
    return std::nullopt;
}

// With no view given, the search uses the name arrangement.
ViewKind SearchView(std::optional<ViewKind> view)
{
    return view.value_or(ViewKind::Names);
}

namespace {

QVariant parameterValue(const SearchRequest& r)
{
    switch (r.criterion) {
    case Criterion::Name:
    case Criterion::Ingredient:
    case Criterion::Recipe:
        return SearchPattern(r.text, r.matchFirst);
    case Criterion::Category:
        return QVariant::fromValue<qint64>(r.typeId);
    case Criterion::Glass:
        return r.glass;
    }
    return {};
}

// Whether the text search matches every value that is there: a pattern of nothing but
// '*' (an empty text).
bool matchesEveryValue(const SearchRequest& r)
{
    // Only these two criteria may go on: everyValueSql takes anything but Ingredient for a recipe
    // search.
    if (r.criterion != Criterion::Ingredient && r.criterion != Criterion::Recipe)
        return false;
    const QString pattern = SearchPattern(r.text, r.matchFirst);
    // Typed asterisks count as well: the text "*" gives "***".
    return std::all_of(pattern.cbegin(), pattern.cend(), [](QChar c) { return c == u'*'; });
}

// The drinks an ingredient or recipe search for an empty text finds, in the arrangement of
// the view kind, as its stored query gives them.
//
// Nearly every drink has a named ingredient and a recipe, so the few that lack one are
// listed first, in one pass over the file; the large arrangements then walk the view's own
// index in its order, leaving those out, rather than sort every drink found. The marked
// and cabinet arrangements hold few drinks and look at each of them instead.
QString everyValueSql(Criterion criterion, ViewKind kind)
{
    // In the first condition below, a first ingredient that is missing makes the subquery NULL,
    // which COALESCE turns into 0; the EXISTS test on the drink's lines then decides.
    const bool ingredient = criterion == Criterion::Ingredient;
    // Whether drink D has a value to match: a line of a named ingredient (the first line's
    // ingredient, FirstIngID, answers for nearly every drink; only the others have their
    // lines looked at), or a recipe.
    const QString has = ingredient
                            ? u"(COALESCE((SELECT F.Ingredient IS NOT NULL FROM Ingredients AS F WHERE F.ID = "
                              "D.FirstIngID), 0) OR EXISTS (SELECT 1 FROM DrinkRel AS M CROSS JOIN Ingredients AS MI "
                              "ON MI.ID = M.IngID WHERE M.DrinkID = D.ID AND MI.Ingredient IS NOT NULL))"_s
                            : u"D.Description IS NOT NULL"_s;
    // The drinks without one.
    const QString without =
        ingredient ? u"D.ID NOT IN (SELECT X.ID FROM Drinks AS X WHERE (X.FirstIngID IS NULL OR X.FirstIngID NOT IN "
                     "(SELECT F.ID FROM Ingredients AS F WHERE F.Ingredient IS NOT NULL)) AND NOT EXISTS (SELECT 1 "
                     "FROM DrinkRel AS M CROSS JOIN Ingredients AS MI ON MI.ID = M.IngID WHERE M.DrinkID = X.ID AND "
                     "MI.Ingredient IS NOT NULL))"_s
                   : u"D.ID NOT IN (SELECT X.ID FROM Drinks AS X NOT INDEXED WHERE X.Description IS NULL)"_s;
    // The condition called without is a NOT IN test on the drinks lacking a value, so it keeps the
    // drinks that have one, just as has does.
    switch (kind) {
    case ViewKind::Names:
        return u"SELECT D.Name AS Name, D.Marked AS Marked FROM Drinks AS D WHERE %1 ORDER BY D.NameKey, D.Name"_s.arg(
            without);
    case ViewKind::Marked:
        return u"SELECT D.Name AS Name FROM Drinks AS D WHERE D.Marked <> 0 AND %1 ORDER BY D.NameKey, D.Name"_s.arg(
            has);
    // A drink whose LiqCab is NULL or another number is left out of this arrangement.
    case ViewKind::LiqCab:
        return u"SELECT D.Name AS Name, D.LiqCab AS LiqCab FROM Drinks AS D WHERE D.LiqCab IN (1, 2, 3) AND %1 "
               "ORDER BY D.NameKey, D.Name"_s.arg(has);
    // CROSS JOIN makes SQLite keep Ingredients as the outer loop, so the drinks come ingredient by
    // ingredient. A drink whose FirstIngID matches no ingredient does not appear. P.ID in the
    // order keeps the drinks of two ingredients with the same name apart.
    case ViewKind::Liquors:
        return u"SELECT P.Ingredient AS Ingredient, D.Name AS Name, D.Marked AS Marked FROM Ingredients AS P "
               "CROSS JOIN Drinks AS D ON D.FirstIngID = P.ID WHERE %1 "
               "ORDER BY P.IngredientKey, P.Ingredient COLLATE BINARY, P.ID, D.NameKey, D.Name, D.ID"_s.arg(without);
    // A drink with no glass counts as glass 0; the same expression sorts it, so it stands among
    // the drinks stored with 0.
    case ViewKind::Glasses:
        return u"SELECT COALESCE(D.GlassType, 0) AS GlassType, D.Name AS Name, D.Marked AS Marked FROM Drinks AS D "
               "WHERE %1 ORDER BY COALESCE(D.GlassType, 0), D.NameKey, D.Name"_s.arg(without);
    // Both halves of the union must keep the same column order, because ORDER BY goes by position:
    // type key, type, type number, name key, name. Drinks of no listed category come under number
    // 0, with that row's name or "Unknown / Other" if there is none. The single arg() call fills
    // both places marked %1.
    case ViewKind::Categories:
        // The drinks of no listed category come from the category index too: a drink of a
        // category that is not listed has a category number no row of DrinkTypes has.
        return u"SELECT T.Type AS Type, T.TypeID AS TypeID, D.Name AS Name, D.Marked AS Marked, "
               "T.TypeKey AS qfx_TypeKey, D.NameKey AS qfx_NameKey "
               "FROM DrinkTypes AS T CROSS JOIN Drinks AS D ON D.drinkType = T.TypeID WHERE %1 "
               "UNION ALL "
               "SELECT COALESCE((SELECT Z.Type FROM DrinkTypes AS Z WHERE Z.TypeID = 0), 'Unknown / Other'), 0, "
               "D.Name, D.Marked, sortkey(COALESCE((SELECT Z.Type FROM DrinkTypes AS Z WHERE Z.TypeID = 0), "
               "'Unknown / Other')), D.NameKey FROM Drinks AS D "
               "WHERE (D.drinkType IS NULL OR D.drinkType NOT IN (SELECT X.TypeID FROM DrinkTypes AS X)) "
               "AND %1 ORDER BY 5, 1, 2, 6, 3"_s.arg(without);
    }
    return {};
}

} // namespace

Result<SearchResult> RunSearch(db::Database& db, ViewKind kind, const SearchRequest& request)
{
    // Both ways of searching are read with these rules, so the SQL built above has to name its
    // columns as they expect.
    const views::EntryRules rules = views::SearchEntryRules(kind);
    Result<QList<views::TreeEntry>> entries = QList<views::TreeEntry>();
    if (matchesEveryValue(request)) {
        // Every drink is read: more of the file kept in memory pays.
        db::LargeCache cache(db, 64 * 1024);
        // The read takes place inside this block because the cache object lives only until its
        // end.
        entries = views::ReadEntries(db, everyValueSql(request.criterion, kind), {}, rules);
    } else {
        Result<db::QueryDef> query = db.queryDef(SearchQueryName(request.criterion, kind));
        if (!query)
            return query.error();
        entries =
            views::ReadEntries(db, query->sql(), {{ParameterName(request.criterion), parameterValue(request)}}, rules);
    }
    if (!entries)
        return entries.error();
    SearchResult result;
    result.kind = kind;
    result.pictures = rules.pictures;
    result.entries = std::move(entries.value());
    if (result.Found())
        result.status = SearchStatusText(request, kind);
    return result;
}

// Gives false when no file is open or nothing is found. The host is not touched then or on an
// error, so what it shows stays.
Result<bool> SearchAndShow(Session& session, DrinkHost& host, const SearchRequest& request)
{
    if (!session.IsOpen())
        return false;
    Result<SearchResult> found = RunSearch(session.Db(), SearchView(session.View()), request);
    if (!found)
        return found.error();
    if (!found->Found())
        return false;
    // The tree is filled before an entry is selected, since entry 0 refers to the new list. That
    // list is not empty here, so first() below is valid.
    host.FillTree(found->pictures, found->entries);
    host.SelectEntry(0);
    if (found->ShowsFirstDrink())
        host.ShowDrink(found->entries.first().text);
    if (found->status)
        host.SetStatusText(WithDrinkCount(*found->status, DrinkCount(found->entries)));
    return true;
}

// One drink and several have texts of their own, and 0 takes the plural. A count of 12 adds " (12
// drinks)" to the status.
QString WithDrinkCount(const QString& status, qint64 count)
{
    const QString drinks = count == 1 ? QCoreApplication::translate("SimpleSearch", "1 drink")
                                      : QCoreApplication::translate("SimpleSearch", "%1 drinks").arg(count);
    return status + u" ("_s + drinks + u')';
}

Result<QList<CategoryChoice>> SearchCategories(db::Database& db)
{
    Result<db::Rows> rows = db.select(u"SELECT Type, TypeID FROM DrinkTypes"_s);
    if (!rows)
        return rows.error();
    // Holds the sort key beside its category, so that it is worked out once per row and not at
    // each comparison.
    struct Keyed
    {
        QString key;
        CategoryChoice choice;
    };
    QList<Keyed> keyed;
    keyed.reserve(rows->count);
    for (qint64 r = 0; r < rows->count; ++r) {
        QString text = rows->at(r, 0).toString();
        // The key must be made before the next statement moves the text away.
        QString key = SortKey(text);
        keyed.append({std::move(key), {std::move(text), rows->at(r, 1).toLongLong()}});
    }
    // Categories with equal keys, such as names differing only in letter case, are ordered by
    // their text; identical texts stay in the order they were read.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.key != b.key)
            return a.key < b.key;
        return a.choice.text < b.choice.text;
    });
    QList<CategoryChoice> choices;
    choices.reserve(keyed.size());
    for (Keyed& k : keyed)
        choices.append(std::move(k.choice));
    return choices;
}

} // namespace qfx::search
