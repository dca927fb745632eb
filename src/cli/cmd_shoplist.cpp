// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-cli shoplist: the shopping list for a number of each named drink.

#include "cli/commands.h"
#include "cli/pages.h"
#include "shoplist/shoplist.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace qfx::cli {

namespace {

// Turns command-line words or a saved list file into a list of choices, each a drink with its own
// count, and prints the shopping list made from them. Arguments and counts are settled before the
// database is opened, so a wrong word or number never reaches it. The same choices then feed the
// rows on ctx.out, the optional PDF and the optional saved file, in that order. A failure in a
// later step ends the run with ExitFailure but leaves the rows already printed.
int RunShoplist(CliContext& ctx, const QStringList& args)
{
    QString countText = u"1"_s;
    shoplist::MeasureSystem system = shoplist::MeasureSystem::Bar;
    QString savePath;
    QString openPath;
    QString pdfPath;
    QStringList drinks;
    QList<std::pair<QString, QString>> ownCounts; // --for N NAME: the name and its count text
    bool subtractCabinet = false;
    const auto usage = [&ctx] {
        ctx.err << UsageLine(u"shoplist"_s) << '\n';
        return ExitUsage;
    };
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == u"--subtract-cabinet") {
            subtractCabinet = true;
        } else if (a == u"--for" && i + 2 < args.size()) {
            // The count comes before the name: for "--for 3 Daiquiri", args[i + 1] is "3" and
            // args[i + 2] is "Daiquiri". The name joins drinks as well, because the count is
            // applied later to the choices made from that list.
            ownCounts.append({args[i + 2], args[i + 1]});
            drinks << args[i + 2];
            i += 2;
        } else if (a == u"--count" && hasValue) {
            countText = args[++i];
        } else if (a == u"--system" && hasValue) {
            const QString s = args[++i].toLower();
            if (s == u"bar")
                system = shoplist::MeasureSystem::Bar;
            else if (s == u"english")
                system = shoplist::MeasureSystem::English;
            else if (s == u"metric")
                system = shoplist::MeasureSystem::Metric;
            else
                return usage();
        } else if (a == u"--save" && hasValue) {
            savePath = args[++i];
        } else if (a == u"--open" && hasValue) {
            openPath = args[++i];
        } else if (a == u"--pdf" && hasValue) {
            pdfPath = args[++i];
        } else if (a.startsWith(u"--")) {
            // An option without its value also ends here, since the branches above match only when
            // enough words follow; a trailing "--count" gives the usage line instead of becoming a
            // drink name.
            return usage();
        } else {
            drinks << a;
        }
    }
    if (!savePath.isEmpty() && !openPath.isEmpty())
        return usage();
    // Counts stay text until this check, so the default, --count, --for and a saved list all pass
    // the same rule. Text that does not fit never reaches DrinkCount.
    const auto count = [](const QString& text) {
        return shoplist::CountFitsBox(text) ? shoplist::DrinkCount(text) : std::optional<int>();
    };
    QList<shoplist::Choice> choices;
    std::optional<int> n;
    if (!openPath.isEmpty()) {
        Result<shoplist::SavedList> saved = shoplist::ReadListFile(openPath);
        if (!saved) {
            PrintError(ctx.err, saved.error());
            return ExitFailure;
        }
        n = count(saved->count);
        if (n)
            choices = shoplist::SavedChoices(*saved, *n);
    } else {
        n = count(countText);
        if (n)
            choices = shoplist::SameCount(drinks, *n);
        // Own counts are laid over the common one in command-line order, so the last --for of a
        // name wins. With --count 2 and --for 5 Daiquiri, the Daiquiri ends at 5. Names are
        // compared exactly, case included.
        for (const auto& [name, text] : ownCounts) {
            const std::optional<int> own = count(text);
            if (!own) {
                PrintError(ctx.err, shoplist::DrinkCountMessage());
                return ExitFailure;
            }
            for (shoplist::Choice& c : choices) {
                if (c.drink == name)
                    c.count = *own;
            }
        }
    }
    // This must come before the test for empty choices: a refused count leaves choices empty too,
    // and would otherwise be answered with the usage line instead of the message about the count.
    if (!n) {
        PrintError(ctx.err, shoplist::DrinkCountMessage());
        return ExitFailure;
    }
    if (choices.isEmpty())
        return usage();
    std::unique_ptr<db::Database> db = ctx.openDatabase();
    if (!db)
        return ExitFailure;
    QList<shoplist::Row> onHand;
    Result<QList<shoplist::Row>> rows = shoplist::MakeList(*db, choices, system, subtractCabinet, &onHand);
    if (!rows) {
        PrintError(ctx.err, rows.error());
        return ExitFailure;
    }
    for (const shoplist::Row& r : rows.value())
        ctx.out << r.ingredient << '\t' << r.amount << '\n';
    if (subtractCabinet && !onHand.isEmpty()) {
        ctx.out << "Already have:\n";
        for (const shoplist::Row& r : onHand)
            ctx.out << r.ingredient << '\t' << r.amount << '\n';
    }
    // Sorted only after MakeList has seen the choices in their first order; the PDF and the saved
    // file below get them by name, ignoring case.
    std::sort(choices.begin(), choices.end(), [](const shoplist::Choice& a, const shoplist::Choice& b) {
        return a.drink.compare(b.drink, Qt::CaseInsensitive) < 0;
    });
    if (!pdfPath.isEmpty()) {
        QStringList printed;
        for (const shoplist::Choice& c : choices)
            printed << shoplist::ChoiceText(c, *n);
        std::unique_ptr<print::PagePrinter> pdf = PdfPagePrinter(pdfPath);
        // A null printer becomes a Status of its own, so it is never dereferenced and both kinds
        // of failure leave through the one check below.
        Status done = pdf ? shoplist::PrintList(*pdf, printed, QString::number(*n), system, rows.value(),
                                                QDateTime::currentDateTime(), onHand)
                          : Status(Error{ErrPrinter, QStringLiteral("The PDF file could not be made.")});
        if (!done) {
            PrintError(ctx.err, done.error());
            return ExitFailure;
        }
    }
    if (!savePath.isEmpty()) {
        TextEncoding used = TextEncoding::Cp1252;
        if (Status s = shoplist::SaveListFile(savePath, choices, *n, &used); !s) {
            PrintError(ctx.err, s.error());
            return ExitFailure;
        }
        // SaveListFile reports through used which encoding it wrote; the user is told only when
        // that was UTF-8.
        if (used == TextEncoding::Utf8)
            ctx.out << Utf8WrittenNotice(QFileInfo(savePath).fileName()) << '\n';
    }
    return ExitOk;
}

} // namespace

const CliRegistration kShoplistCommand{
    {u"shoplist",
     u"[--count N] [--system bar|english|metric] [--subtract-cabinet] [--save FILE.LST | --open FILE.LST] [--pdf FILE] "
     u"NAME... [--for M NAME]...",
     u"the shopping list for N of each named drink (M of a drink given with --for): ingredient, tab, amount\n"
     u"(--open takes the drinks and counts of a saved list; --save writes them; --pdf prints the list)",
     90, RunShoplist}};

// The mark goes by command name, so it holds for every shoplist run, with or without --pdf.
const CliPaintingCommand kShoplistPaints{u"shoplist"};

} // namespace qfx::cli
