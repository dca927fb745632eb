// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-cli worksheet: the drink price worksheet without its window. "rules" prints the
// five price rules as the worksheet reads them; "recalc" recalculates every drink's pour
// cost; "update" starts from the stored rules, changes those its options name, checks and
// stores them as the worksheet's "Update Prices" does and writes the new prices. Each run
// is one transaction: a refused entry or a failure changes nothing.

#include "cli/commands.h"

#include "pricing/pricerule.h"
#include "pricing/worksheet.h"

using namespace Qt::Literals::StringLiterals;

namespace qfx::cli {

namespace {

// Runs the three forms of the worksheet command, each opening the database in the mode it needs:
// read-only to print the rules or count for a dry run, writable otherwise. WorksheetEntries
// carries the rules between the steps: storedEntries fills it from the database, runRules prints
// it, and runUpdate lays the options over it before the pricing code checks or uses it. Wrong
// words give the usage line and ExitUsage; other failures print their message and give
// ExitFailure.
int usage(CliContext& ctx)
{
    ctx.err << UsageLine(u"worksheet"_s) << '\n';
    return ExitUsage;
}

// The entries the worksheet would show: its starting values with the stored rules read over them.
std::optional<pricing::WorksheetEntries> storedEntries(CliContext& ctx, db::Database& db)
{
    pricing::WorksheetEntries entries;
    Status loaded = pricing::LoadWorksheetRules(db, entries);
    if (!loaded) {
        // The message is printed here, so a caller that gets nullopt only has to return
        // ExitFailure.
        PrintError(ctx.err, loaded.error());
        return std::nullopt;
    }
    return entries;
}

// Prints the error and gives the exit code together, so that a caller can leave with a single
// return statement.
int failed(CliContext& ctx, const Error& e)
{
    PrintError(ctx.err, e);
    return ExitFailure;
}

int runRules(CliContext& ctx)
{
    std::unique_ptr<db::Database> db = ctx.openDatabase(db::OpenMode::ReadOnly);
    if (!db)
        return ExitFailure;
    const std::optional<pricing::WorksheetEntries> entries = storedEntries(ctx, *db);
    if (!entries)
        return ExitFailure;
    for (const auto& [key, value] : pricing::RuleRows(*entries))
        ctx.out << key << '\t' << value << '\n';
    return ExitOk;
}

// The work is left to RecalculateAllCosts; the number printed is the one its outcome reports.
int runRecalc(CliContext& ctx)
{
    std::unique_ptr<db::Database> db = ctx.openDatabase();
    if (!db)
        return ExitFailure;
    Result<pricing::RunOutcome> done = pricing::RecalculateAllCosts(*db);
    if (!done)
        return failed(ctx, done.error());
    ctx.out << "Recalculated the costs of " << done->drinks << " drinks.\n";
    return ExitOk;
}

// Collects the options in change, lays them over the stored entries, then either counts or
// updates. args is taken by value because the parsing consumes it word by word.
int runUpdate(CliContext& ctx, QStringList args)
{
    // Options first, so that a wrong one never opens the database for writing.
    struct Change
    {
        // An optional stays empty until its option is given, which keeps "not mentioned, leave the
        // stored rule" apart from a real value. Base and text are kept as a pair because --markup
        // and --increase fill the same entry.
        std::optional<std::pair<pricing::MarkupBase, QString>> percent;
        std::optional<bool> zeroOnly;
        std::optional<int> rounding;
        std::optional<std::optional<QString>> minimum; // nothing: no minimum
        bool dryRun = false;
    } change;
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        // Takes the next word off args, so the loop does not read it again as an option; nullopt
        // when no word is left.
        const auto value = [&]() -> std::optional<QString> {
            if (args.isEmpty())
                return std::nullopt;
            return args.takeFirst();
        };
        if (option == u"--markup" || option == u"--increase") {
            const std::optional<QString> p = value();
            // percent being set already means that --markup or --increase came earlier; a second
            // one of either is refused. For --zero-only and --all, as for --min and --no-min, the
            // last one given counts.
            if (!p || change.percent)
                return usage(ctx);
            change.percent =
                std::pair{option == u"--markup" ? pricing::MarkupBase::Cost : pricing::MarkupBase::Current, *p};
        } else if (option == u"--zero-only") {
            change.zeroOnly = true;
        } else if (option == u"--all") {
            change.zeroOnly = false;
        } else if (option == u"--round") {
            const std::optional<QString> r = value();
            bool ok = false;
            // A missing value leaves ok false, so it is refused by the same test as text that is
            // no number. The index is a position in RoundingSteps().
            const int index = r ? r->toInt(&ok) : -1;
            if (!ok || index < 0 || index >= RoundingSteps().size())
                return usage(ctx);
            change.rounding = index;
        } else if (option == u"--min") {
            const std::optional<QString> m = value();
            if (!m)
                return usage(ctx);
            change.minimum = std::optional<QString>(*m);
        } else if (option == u"--no-min") {
            change.minimum = std::optional<QString>();
        } else if (option == u"--dry-run") {
            change.dryRun = true;
        } else {
            return usage(ctx);
        }
    }

    std::unique_ptr<db::Database> db =
        ctx.openDatabase(change.dryRun ? db::OpenMode::ReadOnly : db::OpenMode::ReadWrite);
    if (!db)
        return ExitFailure;
    std::optional<pricing::WorksheetEntries> entries = storedEntries(ctx, *db);
    if (!entries)
        return ExitFailure;
    if (change.percent) {
        entries->base = change.percent->first;
        entries->percentText() = change.percent->second;
    }
    // This tests whether the option was given, not its value: --all holds false and must still
    // replace a stored true. The same goes for a rounding of 0 below.
    if (change.zeroOnly)
        entries->zeroOnly = *change.zeroOnly;
    if (change.rounding)
        entries->rounding = *change.rounding;
    if (change.minimum) {
        // "--min 2.50" gives true and "2.50"; --no-min gives false and clears the price. With
        // neither option, this block is skipped and the stored minimum stays.
        entries->forceMinimum = change.minimum->has_value();
        entries->minPrice = change.minimum->value_or(QString());
    }
    if (change.dryRun) {
        // What the worksheet asks before it updates: the entries checked, the drinks counted.
        if (const std::optional<QString> refused = pricing::CheckWorksheetEntries(*entries))
            return failed(ctx, Error{ErrWorksheetEntry, *refused});
        // Counts with zeroOnly as the options left it, so --zero-only or --all affects the number
        // even though neither is stored.
        Result<qint64> count = pricing::DrinksToReprice(*db, entries->zeroOnly);
        if (!count)
            return failed(ctx, count.error());
        ctx.out << "Would update the prices of " << count.value() << " drinks; nothing was changed.\n";
        return ExitOk;
    }
    Result<pricing::RunOutcome> done = pricing::UpdatePrices(*db, *entries);
    if (!done)
        return failed(ctx, done.error());
    ctx.out << "Updated the prices of " << done->drinks << " drinks.\n";
    return ExitOk;
}

} // namespace

// value(0) gives an empty string when no word follows the command, which matches no form and ends
// in the usage line. rules and recalc accept no further words; update receives all that follow it.
int RunWorksheet(CliContext& ctx, const QStringList& args)
{
    const QString what = args.value(0);
    if (what == u"rules" && args.size() == 1)
        return runRules(ctx);
    if (what == u"recalc" && args.size() == 1)
        return runRecalc(ctx);
    if (what == u"update")
        return runUpdate(ctx, args.mid(1));
    return usage(ctx);
}

// The range 0..5 is written out in this text, while runUpdate checks against
// RoundingSteps().size(); a change to the steps has to be made here too.
const CliRegistration kWorksheetCommand{{u"worksheet", u"rules|recalc|update",
                                         u"the drink price worksheet: print the price rules, recalculate every\n"
                                         u"drink's cost, or store the rules and update the prices; update takes the\n"
                                         u"stored rules where no option is given: --markup P | --increase P,\n"
                                         u"--zero-only | --all, --round 0..5, --min PRICE | --no-min; --dry-run\n"
                                         u"only counts the drinks it would reprice",
                                         110, RunWorksheet}};

} // namespace qfx::cli
