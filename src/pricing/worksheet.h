// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The drink price worksheet without its window: the five price rules as the dialog's
// controls hold them, reading them from and storing them into the settings rows, the five
// entry checks, the recalculation of every drink's pour cost and the price update. The
// dialog frmDrinkPrices and `quaffix-cli worksheet` both run these.

#include "common/money.h"
#include "database/engine.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace qfx::pricing {

// What the new price is worked out from: a markup on the pour cost ("Cost") or an
// increase or decrease of the current price ("Cur").
enum class MarkupBase { Cost, Current };

// The worksheet's entries as its controls hold them, texts as typed.
struct WorksheetEntries
{
    MarkupBase base = MarkupBase::Cost;        // optMarkup / optIncrease
    QString markupPct = QStringLiteral("0");   // txtMarkupPct
    QString increasePct = QStringLiteral("0"); // txtIncreasePct
    bool zeroOnly = false;                     // chkZeroOnly
    int rounding = 0;                          // cmbRounding: index into RoundingSteps()
    bool forceMinimum = false;                 // chkForceMinPrice
    QString minPrice;                          // txtMinPrice

    // The percent box of the option chosen.
    const QString& percentText() const { return base == MarkupBase::Cost ? markupPct : increasePct; }
    QString& percentText() { return base == MarkupBase::Cost ? markupPct : increasePct; }
};

// The five messages of the entry checks, in the order they are checked.
QString MsgMarkupNotNumber();   // "The markup precentage is not a valid number"
QString MsgMarkupNegative();    // "The markup percentage must be greater than or equal to zero."
QString MsgIncreaseNotNumber(); // "The precent increase is not a valid number"
QString MsgMinimumNotValid();   // "The minimum price is not valid.  You do not need to put ..."
QString MsgMinimumNegative();   // "The minimum price must be greater than or equal to zero."

// A percent as typed: a plain decimal ("150", "-10", "12.5") or a number in the user's
// number format (grouping and decimal separators of the locale). Nothing for any other text.
std::optional<double> ReadPercentEntry(const QString& text);
// A price as typed: as a percent is read, and also in the user's currency format with its
// symbol ("$4.00", "$1,250.00", "4,00 €"). Nothing for any other text.
std::optional<Money> ReadMoneyEntry(const QString& text);
// The "RoundTo" text: the whole number it holds after leading blanks (" 2" is 2); nothing
// when it holds none.
std::optional<int> ReadRoundToIndex(const QString& text);

// The rules the editor and the worksheet read, as stored: "MarkupOpt", "MarkupPct",
// "ApplyZero", "RoundTo", "MinPrice" (nothing for a missing row).
struct StoredRules
{
    std::optional<QString> markupOpt;
    std::optional<QString> markupPct;
    std::optional<QString> applyZero;
    std::optional<QString> roundTo;
    std::optional<QString> minPrice;
};
Result<StoredRules> ReadStoredRules(db::Database& db);

// Reads the stored rules into entries as the dialog does each time it is shown; a missing
// row leaves its part of entries as it is. "MarkupOpt" "Cost" chooses the markup, any other
// value the increase; "MarkupPct" goes into the percent box of the option then chosen;
// "ApplyZero" "True" checks the zero-only box, anything else clears it; "RoundTo" selects
// its step when it names one (0 to 5); "MinPrice" "None" clears the minimum box and its
// text, any other value checks it and becomes the text.
void ApplyStoredRules(const StoredRules& stored, WorksheetEntries& entries);
Status LoadWorksheetRules(db::Database& db, WorksheetEntries& entries);

// The entry checks, in order, stopping at the first failure: gives its message, or
// nothing when every entry is sound.
std::optional<QString> CheckWorksheetEntries(const WorksheetEntries& entries);

// The five settings rows the entries store, in the order they are written: "MarkupOpt"
// "Cost"/"Cur", "MarkupPct" the chosen option's percent text, "ApplyZero" "True"/"False",
// "RoundTo" the index with one leading blank, "MinPrice" the minimum text or "None".
QList<std::pair<QString, QString>> RuleRows(const WorksheetEntries& entries);

// Checks the entries and stores the five rows in one transaction. A refused entry gives
// an error (ErrWorksheetEntry) whose text is the check's message; nothing is stored then.
Status StoreWorksheetRules(db::Database& db, const WorksheetEntries& entries);

// The rule an update applies, read from sound entries.
struct PriceUpdateRule
{
    MarkupBase base = MarkupBase::Cost;
    double percent = 0.0;
    std::optional<Money> minimum;
    int rounding = 0;
    bool zeroOnly = false;
};
// The checks, then the values: an error (ErrWorksheetEntry, the check's message) when an
// entry is refused.
Result<PriceUpdateRule> UpdateRuleFrom(const WorksheetEntries& entries);
// The new price of one drink: the drink price rule on its cost (markup) or its current
// price (increase); an empty one counts as zero.
Money NewDrinkPrice(const PriceUpdateRule& rule, std::optional<Money> cost, std::optional<Money> price);

// Progress of a run over the drinks: start is told the number of steps (each drink and
// line read, each drink written), step the running count (from 1) after each step and
// answers whether to go on. Either may be empty.
struct RunProgress
{
    std::function<void(qint64 drinks)> start;
    std::function<bool(qint64 done)> step;
};

struct RunOutcome
{
    qint64 drinks = 0;      // drinks written (0 when cancelled)
    bool cancelled = false; // stopped by the progress; nothing was changed
};

// "Recalculate all Costs": every drink's cost becomes the single-precision sum, over the
// ingredient lines of every drink of its name (names compare as the program compares
// them), of UnitPrice / OzPerUnit times the line's measure (the quotient alone without a
// measure), counting only the lines whose ingredient has an OzPerUnit that is present and
// not zero; zero when no line counts. One transaction: cancelled or failed, no drink
// changes.
Result<RunOutcome> RecalculateAllCosts(db::Database& db, const RunProgress& progress = {});

// "Update Prices": checks the entries, stores the rules and writes the new price of every
// drink, or of the drinks whose price is zero or empty (GetZeroPriceDrinks) when the
// zero-only box is checked. One transaction: a refused entry, a cancelled or a failed run
// changes nothing, rules included.
Result<RunOutcome> UpdatePrices(db::Database& db, const WorksheetEntries& entries, const RunProgress& progress = {});

// How many drinks "Update Prices" reprices: every drink, or with zeroOnly those whose price
// is zero or empty (GetZeroPriceDrinks). The worksheet names the number when it asks.
Result<qint64> DrinksToReprice(db::Database& db, bool zeroOnly);

} // namespace qfx::pricing
