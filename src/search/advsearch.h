// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The advanced search: up to five conditions on eight drink fields, joined by "And" or
// "Or", turned into one statement whose every value is a bound parameter. The dialog
// frmAdvSearch, the saved searches, Find Similar Drinks and quaffix-cli advsearch all
// search through RunAdvancedSearch.
//
// What a search finds
// * The conditions are read as written, "And" binding before "Or": "A Or B And C" is
//   A, or else both B and C.
// * A condition on a drink field (name, recipe, category, glass, mark, price, cost) is
//   met by the drink's own value. An ingredient condition is met when at least one of
//   the drink's ingredients meets it.
// * With ingredient conditions, a drink also needs at least K ingredient lines that meet
//   one of them (MinimumLines): 1 for an ingredient condition in row 1, plus 1 for each
//   later one joined by "And" ("Does Not Contain" rows not counted). So "rum And lime" needs two lines, and a single line whose
//   ingredient contains both texts is not enough; "rum Or lime" needs one.
// * Text comparisons ignore letter case, accented letters included. "=" compares whole
//   names; "Is Greater Than" / "Is Less Than" compare in the order lists show names in;
//   "Contains the word(s)" with two words or more is met when every word occurs, in any
//   order ("juice lime" finds "Lime Juice"; for an ingredient, in one ingredient's name);
//   otherwise the pattern comparisons take the value as one piece, '*' in it standing for
//   any run of characters and every other character for itself. "Does Not Contain" is met
//   where "Contains the word(s)" is not (an empty recipe included); for an ingredient,
//   when none of the drink's ingredients contains the text, and it asks for no lines.
// * "Is Between" (price, cost) takes two amounts, in either order, both ends included.
// * The drinks come in name order.

#include "database/engine.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace qfx::search {

// The field texts, in the dialog's list order.
inline constexpr int kAdvancedRows = 5;
QStringList AdvancedFields();
bool IsAdvancedField(const QString& field);

// The comparisons a row (1 to 5) offers for a field, in list order; empty for an unknown
// field. InitialComparison: the one chosen when the field is chosen.
QStringList ComparisonsFor(const QString& field, int row);
QString InitialComparison(const QString& field);

// Whether a comparison takes two values ("Is Between"): the row's value holds both, as
// BetweenValue writes them (the two texts joined by ';'), and BetweenEnds reads them back
// (none unless there are exactly two).
bool TakesTwoValues(const QString& comparison);
QString BetweenValue(const QString& low, const QString& high);
std::optional<std::pair<QString, QString>> BetweenEnds(const QString& value);

// A field or a comparison as the dialog shows it, in the user's language. The rows, saved
// searches and quaffix-cli keep the English texts above.
QString FieldCaption(const QString& field);
QString ComparisonCaption(const QString& comparison);

// Whether the field takes its value from a list ("Category", "Glassware", "Marked")
// rather than a text box.
bool FieldUsesList(const QString& field);

// One condition as the dialog holds it.
struct SearchRow
{
    QString connector;  // "And" or "Or" in front of the row; not read for the first row
    QString field;      // one of AdvancedFields()
    QString comparison; // one of ComparisonsFor(field, row)
    // The text box's text, unchanged; for "Category" the category's TypeID and for
    // "Glassware" the glass number, in decimal; for "Marked" "1" (marked) or "0".
    QString value;
    bool operator==(const SearchRow&) const = default;
};

// An entry of a value list: its text and the number it stands for.
struct ListEntry
{
    QString text;
    qint64 number = 0;
    bool operator==(const ListEntry&) const = default;
};

// Every row of DrinkTypes, in alphabetical order (as lists order names).
Result<QList<ListEntry>> CategoryList(db::Database& db);
// The 24 glasses of the search's glass list, alphabetical, each with its glass number.
QList<ListEntry> GlassList();
// "Marked" (1), "Unmarked" (0).
QList<ListEntry> MarkedList();

// K: the number of ingredient lines a drink needs when the search has ingredient
// conditions (0 when it has none).
int MinimumLines(const QList<SearchRow>& rows);

// The statement a search runs.
struct SearchStatement
{
    QString sql;
    db::Params params;
    bool ingredientForm = false; // some condition is on an ingredient
    int minimumLines = 0;        // K
};

// Builds the statement for the rows in use (row 1 first). Errors (ErrSearchCondition):
// no row, more than five, an unknown field or a comparison the row does not offer, a
// price or cost that is not a number, a list value that is not a whole number.
Result<SearchStatement> BuildAdvancedSearch(const QList<SearchRow>& rows);

// The names of the drinks the rows find, in name order (empty: none).
Result<QStringList> RunAdvancedSearch(db::Database& db, const QList<SearchRow>& rows);

// "There was a problem with the search: " + the error's text.
QString SearchProblemText(const Error& error);

// The status panel text a successful search leaves.
QString AdvancedSearchStatus();

} // namespace qfx::search
