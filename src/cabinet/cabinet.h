// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The liquor cabinet as plain operations: the two lists of the cabinet dialog (the
// available ingredients by type and the selected ones), the rating run that stores the
// selection and rates every drink by its missing ingredients, and the ranking of the
// bottles that would make the most new drinks. The dialog Stock and quaffix-cli both work
// through these.

#include "database/engine.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace qfx::cabinet {

// An ingredient as the lists carry it: its name and its Ingredients.ID.
struct Ingredient
{
    qint64 id = 0;
    QString name;
    bool operator==(const Ingredient&) const = default;
};

// An entry of the available list: a type heading (level 1, no ID) or an ingredient of the
// heading above it (level 2).
struct AvailableEntry
{
    QString text;
    qint64 id = 0;
    bool heading = false;
    bool operator==(const AvailableEntry&) const = default;
};

// The dialog's two lists. The available list is flat, top to bottom, like the tree shows
// it; an ingredient entry belongs to the nearest heading above it.
class CabinetLists
{
public:
    // Fills both lists from GetIngList: a heading per run of rows of one type (also when
    // every ingredient of the type is on hand), the ingredients on hand in the selected
    // list, the others under their heading.
    Status Load(db::Database& db);

    // Sets both lists as given (the selected list is sorted); for tests and tools.
    void SetEntries(const QList<AvailableEntry>& possible, const QList<Ingredient>& selected);

    const QList<AvailableEntry>& Possible() const { return m_possible; }
    const QList<Ingredient>& Selected() const { return m_selected; }

    // Whether available entry i is a heading with ingredients under it.
    bool HasEntriesBelow(qsizetype i) const;
    // The index of the available entry of the ingredient, or -1.
    qsizetype PossibleIndexOf(qint64 id) const;

    // Moves available entry i into the selected list; gives its place there. A heading is
    // never moved (also when nothing is under it): -1, as for an index out of range.
    qsizetype Select(qsizetype i);

    // Returns selected entry i to its place under its type heading: after the heading's
    // last ingredient whose name (letter case ignored) does not sort after it. Gives the
    // index in the available list where it now stands; nothing when the ingredient's type
    // or its heading cannot be found (the entry then stays selected).
    Result<std::optional<qsizetype>> Return(db::Database& db, qsizetype i);

    // A saved list: every selected entry goes back to the end of the available list, then
    // each line's text moves the first available ingredient whose ID, written in decimal,
    // equals it. Lines that match nothing are skipped. Gives the number of lines used.
    qsizetype ApplySavedList(const QStringList& lines);

    // The IDs of the selected list in its order, and sorted ascending.
    QList<qint64> SelectedIds() const;
    QList<qint64> SortedSelectedIds() const;

private:
    qsizetype insertSelected(const Ingredient& ing);

    QList<AvailableEntry> m_possible;
    QList<Ingredient> m_selected;
};

// Whether name a sorts before name b as the lists sort names (letter case and accents
// ignored, then the exact text).
bool NameLess(const QString& a, const QString& b);

// ---- the rating run -------------------------------------------------------------------

// What a run stores beside the selection and the ratings.
struct RatingOptions
{
    bool includeMissing1 = true; // rate drinks with one ingredient line missing
    bool includeMissing2 = true; // rate drinks with two lines missing
    bool useHighlight = true;    // HiIng; when on, highlightColor is stored in Highlight too
    quint32 highlightColor = 0;
};

// A drink the run found: rating 1 every line on hand, 2 one missing, 3 two missing.
struct Match
{
    qint64 id = 0;
    QString name;
    int rating = 0;
    bool operator==(const Match&) const = default;
};

// Progress as the run reports it: the drink just rated, the matches of each rating and the
// drinks looked at so far (those with a line on hand; no other drink can be rated).
struct RatingProgress
{
    QString currentDrink;
    std::array<qint64, 3> counts{};
    qint64 drinksChecked = 0;
};

enum class RatingStep { Continue, Stop };
// Called after a drink when tickEveryMs have passed since the last call (after every drink
// for 0): shows progress, lets the user ask to stop, and answers whether to go on.
using RatingTick = std::function<RatingStep(const RatingProgress&)>;

struct RatingOutcome
{
    QList<Match> matches; // in ascending drink ID order
    std::array<qint64, 3> counts{};
    qint64 drinksChecked = 0;
    bool stopped = false;
};

// The rating run. In one transaction: the selection becomes Ingredients.Selected (IDs the
// table lacks are skipped there but still count as on hand), the highlight settings are
// stored, every rating is cleared, then the relation rows of each drink with a line on hand
// are counted (every row counts, so an ingredient listed twice counts twice) and its rating
// stored, in ascending drink ID order. A drink needs at least one line on hand to be rated;
// relation rows whose drink is missing are skipped. Only the ratings that change are written.
// A stop keeps what was stored so far; a failure keeps nothing and gives the reason. An
// empty selection is refused (ErrEmptyCabinet) before anything is stored.
Result<RatingOutcome> RunRating(db::Database& db, const QList<qint64>& selectedIds, const RatingOptions& options,
                                const RatingTick& tick = {}, int tickEveryMs = 50);

// The message of an empty selection.
QString EmptyCabinetText();
// The message of a run that found nothing.
QString NothingFoundText();

// ---- what to buy next -----------------------------------------------------------------

struct Suggestion
{
    qint64 id = 0;
    QString name;
    qint64 drinks = 0; // drinks that adding this one ingredient would make makeable
    bool operator==(const Suggestion&) const = default;
};

// The ingredients not in onHand ranked by how many drinks, not makeable now, would have
// every line on hand if that one ingredient were added (listed twice in a drink, it still
// counts once for it); best first, ties by name. Only ingredients that exist and would
// make at least one drink are listed; relation rows whose drink is missing are skipped.
Result<QList<Suggestion>> SuggestNext(db::Database& db, const QList<qint64>& onHand);

// Stores a selection alone (Ingredients.Selected, in one transaction), leaving the ratings
// and settings as they are.
Status StoreSelection(db::Database& db, const QList<qint64>& ids);

// The ingredients on hand as stored (Ingredients.Selected), in name order.
Result<QList<Ingredient>> StoredSelection(db::Database& db);

} // namespace qfx::cabinet
