// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-cli find and reindex: Quick Find over the word index, and the index built anew.

#include "cli/commands.h"
#include "search/quickfind.h"

#include <QElapsedTimer>

using namespace Qt::Literals::StringLiterals;

namespace qfx::cli {

namespace {

int usage(CliContext& ctx, const QString& command)
{
    ctx.err << UsageLine(command) << '\n';
    return ExitUsage;
}

} // namespace

int RunFind(CliContext& ctx, const QStringList& args)
{
    QStringList words;
    views::ViewKind kind = views::ViewKind::Names;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == u"--view" && i + 1 < args.size()) {
            const std::optional<views::ViewKind> v = views::ViewFromLetter(args[++i]);
            if (!v)
                return usage(ctx, u"find"_s);
            kind = *v;
        } else {
            words << args[i];
        }
    }
    const QString text = words.join(u' ');
    if (search::QuickFindWords(text).isEmpty())
        return usage(ctx, u"find"_s);
    // Read-write, so that a file without the word index gets it and a changed one is
    // brought up to date; a file that cannot be written is searched as its index stands.
    std::unique_ptr<db::Database> db = ctx.openDatabase(db::OpenMode::ReadWrite);
    if (!db)
        return ExitFailure;
    Result<search::SearchResult> found = search::RunQuickFind(*db, kind, text);
    if (!found) {
        PrintError(ctx.err, found.error());
        return ExitFailure;
    }
    if (!found->Found())
        return ExitFailure;
    for (const views::TreeEntry& e : found->entries)
        ctx.out << QString(4 * (e.indent - 1), u' ') << e.text << '\n';
    if (found->status)
        ctx.out << "Status: " << *found->status << '\n';
    return ExitOk;
}

int RunReindex(CliContext& ctx, const QStringList& args)
{
    if (!args.isEmpty())
        return usage(ctx, u"reindex"_s);
    std::unique_ptr<db::Database> db = ctx.openDatabase(db::OpenMode::ReadWrite);
    if (!db)
        return ExitFailure;
    qint64 drinks = 0;
    QElapsedTimer timer;
    timer.start();
    search::IndexProgress progress;
    progress.start = [&](qint64 total) { drinks = total; };
    if (Status s = search::RebuildWordIndex(*db, progress); !s) {
        PrintError(ctx.err, s.error());
        return ExitFailure;
    }
    ctx.out << "Indexed the words of " << drinks << " drinks in " << timer.elapsed() << " ms\n";
    return ExitOk;
}

const CliRegistration kFindCommand{
    {u"find", u"WORDS... [--view N|L|G|A|M|C]",
     u"Quick Find: the drinks whose name, ingredients and recipe hold every word (the last\nalso "
     u"as the start of a word), ranked names first, in a view's arrangement; exit 1 when\nnothing "
     u"is found",
     56, RunFind}};
const CliRegistration kReindexCommand{{u"reindex", u"", u"build the word index of Quick Find anew", 57, RunReindex}};

} // namespace qfx::cli
