// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-cli print: a print layout of the print dialog, written to a PDF file or sent to an
// installed printer.

#include "cli/commands.h"
#include "cli/pages.h"
#include "printing/printdata.h"

#include <QFileInfo>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace qfx::cli {

namespace {

// Returns ExitUsage so that a caller can report and leave in one statement. Without a reason only
// the usage line appears, as when an option lacks its value.
int Usage(CliContext& ctx, const QString& why = {})
{
    if (!why.isEmpty())
        PrintError(ctx.err, why);
    ctx.err << UsageLine(u"print"_s) << '\n';
    return ExitUsage;
}

} // namespace

// Checks everything that can be judged from the words alone before opening the database, then
// chooses the drinks, and only then gets the printer. A wrong option therefore costs no database
// access, and unknown drink names are reported before any printer is asked for.
int RunPrint(CliContext& ctx, const QStringList& args)
{
    if (args.isEmpty())
        return Usage(ctx);
    const std::optional<print::Layout> layout = print::LayoutFromWord(args.first());
    if (!layout)
        return Usage(ctx, u"unknown layout '%1'"_s.arg(args.first()));

    print::PrintOptions o;
    // Width and height stay text, because CheckPaperSize judges them as typed; the starting values
    // are the largest size it is described as accepting.
    QString pdf, queue, width = u"8.5"_s, height = u"11"_s;
    bool marked = false;
    QStringList names;
    // Starts at 1 because word 0 is the layout. Options and drink names may be mixed in any order.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // Takes the next word as the option's value and moves i past it, so the loop does not see
        // that word again. The word is taken whatever it looks like: "--title --marked" sets the
        // title to "--marked". At the end of the list it returns false and leaves the target
        // alone.
        auto value = [&](QString& into) {
            if (i + 1 >= args.size())
                return false;
            into = args.at(++i);
            return true;
        };
        if (a == u"--pdf") {
            if (!value(pdf))
                return Usage(ctx);
        } else if (a == u"--printer") {
            if (!value(queue))
                return Usage(ctx);
        } else if (a == u"--title") {
            if (!value(o.title))
                return Usage(ctx);
        } else if (a == u"--width") {
            if (!value(width))
                return Usage(ctx);
        } else if (a == u"--height") {
            if (!value(height))
                return Usage(ctx);
        } else if (a == u"--no-glasses") {
            o.glasses = false;
        } else if (a == u"--no-category") {
            o.category = false;
        } else if (a == u"--no-price") {
            o.price = false;
        } else if (a == u"--no-cost") {
            o.cost = false;
        } else if (a == u"--no-mark") {
            o.markMissing = false;
        } else if (a == u"--marked") {
            marked = true;
        } else if (a.startsWith(u"--")) {
            // This test must stay after the known options and before the names; it keeps a
            // mistyped option from being looked up as a drink.
            return Usage(ctx, u"unknown option '%1'"_s.arg(a));
        } else {
            names.append(a);
        }
    }
    // Equal means both are empty or both are filled, and either case is refused. Past this point
    // exactly one target is set, so testing queue alone is enough to tell PDF from printer. An
    // empty file name counts as not given.
    if (pdf.isEmpty() == queue.isEmpty())
        return Usage(ctx, u"give either --pdf FILE or --printer NAME"_s);
    // Refuses both and neither: --marked with names compares true with true, and no --marked
    // without names compares false with false.
    if (marked == !names.isEmpty())
        return Usage(ctx, u"give either --marked or drink names"_s);
    // The paper size reaches the options only for the index layout. For the other layouts --width
    // and --height are accepted but neither checked nor passed on.
    if (*layout == print::Layout::Index) {
        const auto size = print::CheckPaperSize(width, height);
        if (!size)
            return Usage(ctx, u"the paper must be a number above 0 and at most 8.5 wide and 11 high"_s);
        o.paperWidth = size->first;
        o.paperHeight = size->second;
    }

    std::unique_ptr<db::Database> db = ctx.openDatabase(db::OpenMode::ReadOnly);
    if (!db)
        return ExitFailure;
    // The drinks in the order the dialog lists them: every drink once, in name order. Only
    // the chosen drinks are read: the marked ones come in that order from their index.
    QStringList ordered;
    if (marked) {
        Result<QStringList> chosen = print::MarkedDrinkNames(*db);
        if (!chosen) {
            PrintError(ctx.err, chosen.error());
            return ExitFailure;
        }
        ordered = chosen.value();
    } else {
        Result<print::ChosenNames> chosen = print::ChosenDrinkNames(*db, names);
        if (!chosen) {
            PrintError(ctx.err, chosen.error());
            return ExitFailure;
        }
        // A missing name is reported but does not stop the run; the names that were found still go
        // on to the layout.
        for (const QString& n : std::as_const(chosen->missing))
            ErrorLine(ctx.err) << "no drink is named '" << n << "'\n";
        ordered = chosen->ordered;
    }

    std::unique_ptr<print::PagePrinter> printer = queue.isEmpty() ? PdfPagePrinter(pdf) : QueuePagePrinter(queue);
    if (!printer) {
        PrintError(ctx.err, u"no printer is named '%1'"_s.arg(queue));
        return ExitFailure;
    }
    // Reads through the open database, so db has to outlive it. Being declared earlier in the
    // function, db is destroyed later.
    print::LookupDrinkSource drinks(*db);
    const Result<print::PrintSummary> run = print::RunLayout(*layout, *printer, drinks, ordered, o);
    if (!run) {
        PrintError(ctx.err, print::PrintFailureMessage(*layout, run.error()));
        return ExitFailure;
    }
    // Having no page to print is not an error: the command says so and still exits with ExitOk.
    if (run->pages == 0) {
        if (queue.isEmpty())
            ctx.out << "Nothing printed: no drink to print; " << pdf << " was not written.\n";
        else
            ctx.out << "Nothing printed: no drink to print.\n";
        return ExitOk;
    }
    // The PDF is named by its absolute path, so a relative name shows which folder it went to.
    // Drinks and pages choose singular or plural separately, as in "1 drink on 2 pages".
    ctx.out << "Printed " << run->drinks << (run->drinks == 1 ? " drink" : " drinks") << " on " << run->pages
            << (run->pages == 1 ? " page" : " pages") << " to "
            << (queue.isEmpty() ? QFileInfo(pdf).absoluteFilePath() : u"the printer "_s + queue) << '\n';
    return ExitOk;
}

const CliRegistration kPrintCommand{{u"print",
                                     u"LAYOUT (--pdf FILE | --printer NAME) [--title T] [--no-glasses] [--no-category] "
                                     u"[--no-price] [--no-cost] [--no-mark] "
                                     u"[--width IN --height IN] (--marked | NAME...)",
                                     u"print drinks to a PDF file or an installed printer as the print dialog would; "
                                     u"LAYOUT is condensed, booklet, index,\n"
                                     u"business, smallrotary, largerotary or indexcards",
                                     200, RunPrint}};
// Uses the same command word as kPrintCommand above; a change to one must be made to the other.
const CliPaintingCommand kPrintPaints{u"print"};

} // namespace qfx::cli
