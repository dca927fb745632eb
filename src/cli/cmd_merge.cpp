// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"

#include "exchange/merge.h"

using namespace Qt::Literals::StringLiterals;

namespace qfx::cli {

// merge SOURCE: merges the drink database SOURCE into the open one and prints the two
// counts as the dialog shows them; a failure prints the dialog's message and exits with
// ExitFailure (the drinks stored before it stay).
int RunMerge(CliContext& ctx, const QStringList& args)
{
    if (args.size() != 1) {
        ctx.err << UsageLine(u"merge"_s) << '\n';
        return ExitUsage;
    }
    std::unique_ptr<db::Database> db = ctx.openDatabase();
    if (!db)
        return ExitFailure;
    const MergeEnd end = MergeDatabase(*db, args.first());
    ctx.out << "Drinks Added:" << MergeCountText(end.counts.added) << '\n'
            << "Duplicates:" << MergeCountText(end.counts.duplicates) << '\n';
    if (end.counts.skipped > 0)
        ctx.out << "Skipped:" << MergeCountText(end.counts.skipped) << '\n';
    for (const QString& notice : end.notices)
        PrintError(ctx.err, notice);
    if (end.failed()) {
        PrintError(ctx.err, end.message);
        if (!end.detail.isEmpty() && end.detail != end.message)
            PrintError(ctx.err, end.detail);
        return ExitFailure;
    }
    return ExitOk;
}

const CliRegistration kMergeCommand{
    {u"merge", u"SOURCE", u"merge the drinks of another drink database that this one lacks", 35, RunMerge}};

} // namespace qfx::cli
