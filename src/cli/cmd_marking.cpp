// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-cli mark, unmark-all, delete and copy: the main window's marking, deleting and
// clipboard commands on a drink named on the command line.

#include "cli/commands.h"
#include "drinks/drinkcommands.h"
#include "drinks/drinkdisplay.h"

using namespace Qt::Literals::StringLiterals;

namespace qfx::cli {

namespace {

// For a call that itself failed. It returns the exit code so that a command can report and leave
// in one statement.
int failed(CliContext& ctx, const Error& e)
{
    PrintError(ctx.err, e);
    return ExitFailure;
}

// For a call that worked but matched no drink, which the commands below test separately from an
// error.
int noSuchDrink(CliContext& ctx, const QString& name)
{
    ErrorLine(ctx.err) << "no drink is named '" << name << "'\n";
    return ExitFailure;
}

// Switches the mark: the same command marks an unmarked drink and unmarks a marked one, and prints
// the state it ended in.
int RunMark(CliContext& ctx, const QStringList& args)
{
    // The words are joined with single spaces, so a name needs no quotes: mark Gin Fizz looks for
    // "Gin Fizz".
    const QString name = args.join(u' ');
    if (name.isEmpty()) {
        ctx.err << UsageLine(u"mark"_s) << '\n';
        return ExitUsage;
    }
    std::unique_ptr<db::Database> db = ctx.openDatabase();
    if (!db)
        return ExitFailure;
    Result<int> mark = marking::SetMark(*db, name);
    if (!mark)
        return failed(ctx, mark.error());
    // The number has three meanings: below 0 no such drink, 0 now unmarked, above 0 now marked.
    // The error test must come first, as there is a value only when the call succeeded.
    if (mark.value() < 0)
        return noSuchDrink(ctx, name);
    ctx.out << name << (mark.value() > 0 ? ": marked\n" : ": not marked\n");
    return ExitOk;
}

int RunUnmarkAll(CliContext& ctx, const QStringList& args)
{
    // Any argument is refused, so "unmark-all Daiquiri" clears nothing instead of clearing every
    // mark.
    if (!args.isEmpty()) {
        ctx.err << UsageLine(u"unmark-all"_s) << '\n';
        return ExitUsage;
    }
    std::unique_ptr<db::Database> db = ctx.openDatabase();
    if (!db)
        return ExitFailure;
    Result<qint64> cleared = marking::UnmarkAll(*db);
    if (!cleared)
        return failed(ctx, cleared.error());
    ctx.out << "Drinks unmarked: " << cleared.value() << '\n';
    return ExitOk;
}

// Deletes without asking for confirmation.
int RunDelete(CliContext& ctx, const QStringList& args)
{
    const QString name = args.join(u' ');
    if (name.isEmpty()) {
        ctx.err << UsageLine(u"delete"_s) << '\n';
        return ExitUsage;
    }
    std::unique_ptr<db::Database> db = ctx.openDatabase();
    if (!db)
        return ExitFailure;
    Result<bool> deleted = marking::DeleteDrink(*db, name);
    if (!deleted)
        return failed(ctx, deleted.error());
    // Testing the Result tells only whether the call worked; the bool inside tells whether a drink
    // was deleted. Both tests are needed, or an unknown name would be reported as deleted.
    if (!deleted.value())
        return noSuchDrink(ctx, name);
    ctx.out << "Deleted: " << name << '\n';
    return ExitOk;
}

int RunCopy(CliContext& ctx, const QStringList& args)
{
    const QString name = args.join(u' ');
    if (name.isEmpty()) {
        ctx.err << UsageLine(u"copy"_s) << '\n';
        return ExitUsage;
    }
    std::unique_ptr<db::Database> db = ctx.openDatabase(db::OpenMode::ReadOnly);
    if (!db)
        return ExitFailure;
    Result<std::optional<display::DrinkDisplay>> d = display::LookupDrinkDisplay(*db, name);
    if (!d)
        return failed(ctx, d.error());
    // The Result holds an optional: empty means that the lookup worked but gave no drink. It must
    // be tested before the dereference below.
    if (!d.value())
        return noSuchDrink(ctx, name);
    // No line end is added here, since the output must stay exactly the clipboard text.
    ctx.out << marking::ClipboardText(display::TextsOf(*d.value()));
    return ExitOk;
}

} // namespace

const CliRegistration kMarkCommand{{u"mark", u"NAME", u"mark or unmark a drink (Mark this Drink)", 70, RunMark}};
const CliRegistration kUnmarkAllCommand{{u"unmark-all", u"", u"clear the mark of every drink", 71, RunUnmarkAll}};
const CliRegistration kDeleteCommand{{u"delete", u"NAME", u"delete a drink and its ingredient lines", 72, RunDelete}};
const CliRegistration kCopyCommand{
    {u"copy", u"NAME", u"print a drink exactly as Copy to Clipboard puts it (CR LF line ends)", 73, RunCopy}};

} // namespace qfx::cli
