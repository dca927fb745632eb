// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/printdata.h"

#include "common/numbers.h"

#include "common/glasses.h"
#include "database/textmatch.h"
#include "drinks/drinkdisplay.h"
#include "drinks/drinkviews.h"
#include "printing/cards.h"
#include "printing/pages.h"

#include <QCoreApplication>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace qfx::print {

namespace {

// Turns a user's choices and database rows into what the page and card layouts print, and hands a
// run to the function of its layout. Drink names come from a stored query or from the user's own
// list, and each one found is kept once. LookupDrinkSource answers a name by running DrinkLookup,
// and ReadPrintData folds the resulting rows, one per ingredient, into a single DrinkPrintData.
// Wrapping measures text in the printer's current font, so the font must be set before WrapByWidth
// or PrintLongString is called. Errors travel back as Result values until PrintFailureMessage puts
// them into words.
struct LayoutName
{
    Layout layout;
    const char16_t* word;
};
// Both directions read this table: a layout without a row here gets an empty word and cannot be
// chosen by one.
constexpr LayoutName kLayoutWords[] = {
    {Layout::Condensed, u"condensed"},
    {Layout::Booklet, u"booklet"},
    {Layout::Index, u"index"},
    {Layout::BusinessCards, u"business"},
    {Layout::SmallRotaryCards, u"smallrotary"},
    {Layout::LargeRotaryCards, u"largerotary"},
    {Layout::IndexCards, u"indexcards"},
};

Result<QStringList> NamesOf(db::Database& db, const QString& query)
{
    Result<std::unique_ptr<db::Recordset>> rs = db.openQuery(query);
    if (!rs)
        return rs.error();
    QStringList names;
    QSet<QString> seen;
    for (db::Recordset& r = *rs.value(); !r.isEof(); r.moveNext()) {
        const QString name = r.field(u"Name"_s).toString();
        // The lookup compares names as the program does, so case variants print alike.
        const QString folded = name.toCaseFolded();
        if (name.isEmpty() || seen.contains(folded))
            continue;
        // The first spelling met is the one kept, so the query's order decides between "Gin Fizz"
        // and "GIN FIZZ".
        seen.insert(folded);
        names.append(name);
    }
    return names;
}

} // namespace

QString LayoutWord(Layout layout)
{
    for (const LayoutName& l : kLayoutWords)
        if (l.layout == layout)
            return QString::fromUtf16(l.word);
    return {};
}

// Letter case is ignored but blanks count: "Booklet" is found, " booklet" is not.
std::optional<Layout> LayoutFromWord(const QString& word)
{
    for (const LayoutName& l : kLayoutWords)
        if (word.compare(QString::fromUtf16(l.word), Qt::CaseInsensitive) == 0)
            return l.layout;
    return std::nullopt;
}

bool IsCardLayout(Layout layout)
{
    return layout == Layout::BusinessCards || layout == Layout::SmallRotaryCards ||
           layout == Layout::LargeRotaryCards || layout == Layout::IndexCards;
}

std::optional<std::pair<double, double>> CheckPaperSize(const QString& sWidth, const QString& sHeight)
{
    if (sWidth == u"8.5" && sHeight == u"11")
        return std::pair{8.5, 11.0};
    // The C form or the locale's own ("8,5" in German).
    const std::optional<double> w = numbers::ReadNumber(sWidth.trimmed());
    const std::optional<double> h = numbers::ReadNumber(sHeight.trimmed());
    // Testing for "not inside the range" also refuses a NaN, which would slip past a test for
    // "outside". The upper limits pass, 0 does not.
    if (!w || !h || !(*w > 0 && *w <= 8.5) || !(*h > 0 && *h <= 11))
        return std::nullopt;
    return std::pair{*w, *h};
}

std::optional<DrinkPrintData> ReadPrintData(db::Recordset& rows)
{
    if (rows.recordCount() == 0)
        return std::nullopt;
    rows.moveFirst();
    if (rows.isEof())
        return std::nullopt;
    DrinkPrintData d;
    // The drink's own fields are read from the first row only. The loop below starts on that same
    // row, so moving the recordset in between would lose the first ingredient.
    d.name = rows.field(u"Name"_s).toString();
    d.glass = rows.field(u"GlassType"_s).toInt();
    d.category = rows.field(u"Type"_s).toString();
    d.description = rows.field(u"Description"_s).toString();
    d.price = rows.field(u"Price"_s);
    d.cost = rows.field(u"cost"_s);
    const int ingCol = rows.fieldIndex(u"Ingredient"_s);
    const int amountCol = rows.fieldIndex(u"amount"_s);
    const int idCol = rows.fieldIndex(u"ID"_s);
    const int selCol = rows.fieldIndex(u"Selected"_s);
    for (; !rows.isEof(); rows.moveNext()) {
        // Only a row with both fields null is skipped. If all rows are like that, the drink still
        // comes back, with an empty ingredient list.
        if (rows.field(ingCol).isNull() && rows.field(idCol).isNull())
            continue;
        PrintIngredient i;
        i.name = rows.field(ingCol).toString();
        i.amount = rows.field(amountCol).toString();
        // A value that cannot be read as yes or no counts as not on hand.
        i.onHand = views::ReadYesNo(rows.field(selCol)).value_or(false);
        d.ingredients.append(i);
    }
    return d;
}

Result<std::optional<DrinkPrintData>> LookupDrinkSource::SetCurDrink(const QString& sDrink)
{
    if (!m_lookup) {
        // A failure here leaves m_lookup empty, so the next drink tries to open the query again.
        Result<db::QueryDef> q = m_db.queryDef(u"DrinkLookup"_s);
        if (!q)
            return q.error();
        m_lookup = std::move(q.value());
    }
    if (Status ran = display::RunDrinkLookup(*m_lookup, m_rows, sDrink); !ran)
        return ran.error();
    return ReadPrintData(*m_rows);
}

GlassPict SetGlassPict(int nGlass)
{
    // Negative numbers also become the unknown glass, which keeps the picture number above
    // kGlassCount.
    if (nGlass <= 0 || nGlass > kGlassCount)
        nGlass = kUnknownGlass;
    return {nGlass + kGlassCount, GlassName(nGlass)};
}

// Each pass takes one line off the front of rest and always removes at least one character, so the
// loop ends even when nWidth is narrower than a single letter. Empty text gives no lines, and a
// break at the very end adds no empty line after it.
QStringList WrapByWidth(const PagePrinter& printer, const QString& sString, double nWidth)
{
    QStringList lines;
    QString rest = sString;
    while (!rest.isEmpty()) {
        // Grow the line while it fits and there is more text; a control character (the
        // carriage return of a line break) ends the line there.
        qsizetype n = 0;
        bool lineBreak = false;
        while (true) {
            ++n;
            if (rest.at(n - 1).unicode() < 32) {
                lineBreak = true;
                break;
            }
            // Stops at the first character that makes the line too wide, or at the end of the
            // text; n then counts that character too.
            if (!(printer.textWidth(rest.left(n)) < nWidth && rest.size() > n))
                break;
        }
        if (lineBreak) {
            lines.append(rest.left(n - 1));
            // A CR LF pair is one break; a lone line feed or CR is one too.
            qsizetype drop = n;
            // For "a\r\nb" n is 2 and drop becomes 3, so "b" starts the next line without an empty
            // one between.
            if (rest.at(n - 1) == u'\r' && n < rest.size() && rest.at(n) == u'\n')
                ++drop;
            rest = rest.mid(drop);
            continue;
        }
        // A single character counts as fitting whatever its width, since it cannot be split
        // further.
        const bool fits = printer.textWidth(rest.left(n)) < nWidth || n == 1;
        if (n == rest.size() && fits) {
            lines.append(rest);
            break;
        }
        // Too wide: break after the last blank, or after the last character that fits.
        qsizetype cut = rest.left(n).lastIndexOf(u' ') + 1;
        // If "gin and t" is the first piece too wide, n is 9 and cut is 8: "gin and " is printed
        // and "tonic" stays. Without a blank the cut falls before the last character, but never at
        // 0, which would loop forever.
        if (cut <= 0)
            cut = std::max<qsizetype>(1, n - 1);
        lines.append(rest.left(cut));
        rest = rest.mid(cut);
    }
    return lines;
}

void PrintLongString(PagePrinter& printer, const QString& sString, double nLeft, double nWidth)
{
    for (const QString& line : WrapByWidth(printer, sString, nWidth)) {
        // Only x is set back; y is taken from the printer each time, as printLine has moved it
        // down.
        printer.setPosition(nLeft, printer.currentY());
        printer.printLine(line);
    }
}

Result<QStringList> MarkedDrinkNames(db::Database& db)
{
    return NamesOf(db, u"ShowAllMarked"_s);
}

Result<QStringList> AllDrinkNames(db::Database& db)
{
    return NamesOf(db, u"ShowAllName"_s);
}

Result<ChosenNames> ChosenDrinkNames(db::Database& db, const QStringList& names)
{
    // The key narrows the search through the name index; a row whose key is missing is still
    // found by its name.
    Result<db::Statement> find =
        db.prepare(u"SELECT Name, NameKey FROM Drinks WHERE (NameKey = sortkey(?1) OR NameKey IS NULL) "
                   u"AND fold(Name) = fold(?1) ORDER BY NameKey, Name LIMIT 1"_s,
                   {{QString(), QString()}});
    if (!find)
        return find.error();
    ChosenNames out;
    QSet<QString> seen;
    for (const QString& name : names) {
        // The one prepared statement serves all names, so it must be reset before a new name is
        // bound.
        find->reset();
        find->bindValue(1, name);
        db::Step step = find->step();
        if (step == db::Step::Error)
            return db.lastError();
        if (step != db::Step::Row) {
            // A missing name does not stop the search, and one given twice is listed twice.
            out.missing.append(name);
            continue;
        }
        const QString stored = find->text(0);
        const QString folded = stored.toCaseFolded();
        // Compares stored names, so two spellings of one drink in the user's list print it once.
        if (!seen.contains(folded)) {
            seen.insert(folded);
            out.ordered.append(stored);
        }
    }
    // LIMIT 1 leaves the last lookup standing on its row; this ends it.
    find->reset();
    SortNames(out.ordered);
    return out;
}

QString PrintFailureMessage(Layout layout, const Error& error)
{
    if (error.code == ErrPaperSize)
        return error.text;
    const QString opening =
        layout == Layout::Condensed
            ? QCoreApplication::translate(
                  "Printing", "There was an error during printing and all of the selected drinks could not be printed.")
            : QCoreApplication::translate("Printing", "There was an error during printing.");
    return opening + u"  Error Number: "_s + QString::number(error.code) + u",  Description: "_s + error.text;
}

Result<PrintSummary> RunLayout(Layout layout, PagePrinter& printer, DrinkSource& drinks, const QStringList& names,
                               const PrintOptions& options)
{
    switch (layout) {
    case Layout::Condensed:
        return PrintCondensed(printer, drinks, names, options);
    case Layout::Booklet:
        return PrintBooklet(printer, drinks, names, options);
    case Layout::Index:
        return PrintIndex(printer, drinks, names, options);
    case Layout::BusinessCards:
        return PrintBusinessCards(printer, drinks, names, options);
    case Layout::SmallRotaryCards:
        return PrintSmallRotaryCards(printer, drinks, names, options);
    // These two formats share one function, which is not told which of them was chosen.
    case Layout::LargeRotaryCards:
    case Layout::IndexCards:
        return PrintIndexCards(printer, drinks, names, options);
    }
    // Reached only by a value outside the enum. Without a default case, compilers can warn when a
    // new layout is not handled.
    return Error(ErrPrinter, u"unknown layout"_s);
}

} // namespace qfx::print
