// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every print layout shares: the seven formats, the content options of the print
// dialog, a drink's print data read through DrinkLookup, the glass picture and name, the
// word wrapping by measured width, and the messages a failed run shows.

#include "common/result.h"
#include "database/engine.h"
#include "printing/pageprinter.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace qfx::print {

// The seven formats of the print dialog.
enum class Layout { Condensed, Booklet, Index, BusinessCards, SmallRotaryCards, LargeRotaryCards, IndexCards };

// The command-line words of the layouts: condensed, booklet, index, business, smallrotary,
// largerotary, indexcards.
QString LayoutWord(Layout layout);
std::optional<Layout> LayoutFromWord(const QString& word);
bool IsCardLayout(Layout layout);

// The content options and the title; the paper size is the index format's.
struct PrintOptions
{
    QString title;
    bool glasses = true;     // "Print &Glassware Pictures"
    bool category = true;    // "Print Category Information"
    bool price = true;       // "Print Drink Price"
    bool cost = true;        // "Print Drink Cost"
    bool markMissing = true; // "Indicate unavailable ingredients with an *"
    double paperWidth = 8.5;
    double paperHeight = 11;
    // The printer the run prints on (made current first); empty keeps the current one.
    QString printer;
    // The date and time of the page heading; the clock when not set.
    QDateTime printedAt;
};

// The paper size check of the index format: "8.5" and "11" pass as they are; otherwise both
// must be numbers, the width above 0 and at most 8.5, the height above 0 and at most 11.
// Gives the width and height, or nothing when the boxes do not pass.
std::optional<std::pair<double, double>> CheckPaperSize(const QString& sWidth, const QString& sHeight);

struct PrintIngredient
{
    QString name;
    QString amount; // English measure, as stored; empty when none
    bool onHand = false;
    // amount, one blank, the name (a line without amount begins with the blank).
    QString text() const { return amount + u' ' + name; }
};

struct DrinkPrintData
{
    QString name;
    int glass = 0;
    QString category;
    QString description;
    QVariant price;
    QVariant cost;
    QList<PrintIngredient> ingredients;
};

// Where the layouts get a drink's print data by name: SetCurDrink. Nothing when the drink
// has no print data (no such drink, or no ingredient lines); it then takes no card or block.
class DrinkSource
{
public:
    virtual ~DrinkSource() = default;
    virtual Result<std::optional<DrinkPrintData>> SetCurDrink(const QString& sDrink) = 0;
};

// The drink source of the program: the stored query DrinkLookup, prepared once, run again
// for each drink.
class LookupDrinkSource : public DrinkSource
{
public:
    explicit LookupDrinkSource(db::Database& db) : m_db(db) {}
    Result<std::optional<DrinkPrintData>> SetCurDrink(const QString& sDrink) override;

private:
    db::Database& m_db;
    std::optional<db::QueryDef> m_lookup;
    std::unique_ptr<db::Recordset> m_rows;
};

// Reads a drink's print data from the rows of DrinkLookup; nothing when there are none.
std::optional<DrinkPrintData> ReadPrintData(db::Recordset& rows);

// SetGlassPict: the printing picture (glass + 24) and the glass's name; 0 and numbers above
// 24 are the unknown glass.
struct GlassPict
{
    int picture = 0;
    QString name;
};
GlassPict SetGlassPict(int nGlass);

// The lines PrintLongString prints for sString no wider than nWidth inches in the printer's
// current font. A line break starts a new line.
QStringList WrapByWidth(const PagePrinter& printer, const QString& sString, double nWidth);
// PrintLongString: prints those lines, each at x = nLeft, each ending the printer's line.
void PrintLongString(PagePrinter& printer, const QString& sString, double nLeft, double nWidth);

// The names of the marked drinks (ShowAllMarked), each once, in name order.
Result<QStringList> MarkedDrinkNames(db::Database& db);
// The names of every drink, each once, in name order.
Result<QStringList> AllDrinkNames(db::Database& db);

// The drinks a user named, in the order the print dialog lists them: each name is looked up
// as the program looks up a drink (letter case ignored), the stored name of the first drink
// in name order is taken, each drink once, then the found names are sorted as the lists sort.
// Only the chosen names are read and sorted, so the cost does not grow with the database.
struct ChosenNames
{
    QStringList ordered; // the stored names, in name order
    QStringList missing; // the given names no drink has, in the order given
};
Result<ChosenNames> ChosenDrinkNames(db::Database& db, const QStringList& names);

// What the user is told when a run fails: the paper size message as it is, any other error
// as "There was an error during printing.  Error Number: ..." (the condensed format with
// its own opening words).
QString PrintFailureMessage(Layout layout, const Error& error);

// What a run printed.
struct PrintSummary
{
    int drinks = 0; // drinks that took a card or a block
    int pages = 0;  // sheets begun (0 when nothing was printed)
};

// Runs a layout over the names in their order: the dialog's "&Print". Nothing is printed
// for a card or index layout without names. On a failure what was drawn before is ended
// as a document and the first error comes back.
Result<PrintSummary> RunLayout(Layout layout, PagePrinter& printer, DrinkSource& drinks, const QStringList& names,
                               const PrintOptions& options);

} // namespace qfx::print
