// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-cli categories, ingtypes: the two lookup-list editors without their windows:
// list, add, rename and remove, with the editors' messages and rules.

#include "cli/commands.h"

#include "editing/categoryeditors.h"

using namespace Qt::Literals::StringLiterals;

namespace qfx::cli {

namespace {

// Lists, adds, renames or removes entries of one of two lookup lists, drink categories or
// ingredient types. The two small functions at the end only choose the list and the command name;
// this one does the work for both. It checks the argument count, opens the database, reads and
// sorts the entries, and then works from that list: it prints it, finds the named entry in it, or
// passes it to the editing functions. Refusals and errors are printed and give the failure code,
// while a wrong command line gives the usage code.
int RunListEditor(CliContext& ctx, const QStringList& args, editing::ListKind kind, const QString& command)
{
    const QString verb = args.value(0);
    // An unknown or absent verb gives -1, which no argument count equals, so the one test below
    // catches it along with a wrong number of words. "rename OLD NEW" has to be exactly 3.
    const qsizetype wanted = verb == u"list"_s                         ? 1
                             : verb == u"add"_s || verb == u"remove"_s ? 2
                             : verb == u"rename"_s                     ? 3
                                                                       : -1;
    if (args.size() != wanted) {
        ctx.err << UsageLine(command) << '\n';
        return ExitUsage;
    }
    const bool categories = kind == editing::ListKind::DrinkCategories;
    const QString what = categories ? u"drink category"_s : u"ingredient type"_s;
    // Only listing opens the database read-only; the other verbs all change it.
    std::unique_ptr<db::Database> db =
        ctx.openDatabase(verb == u"list"_s ? db::OpenMode::ReadOnly : db::OpenMode::ReadWrite);
    if (!db)
        return ExitFailure;
    // Needed for every verb: add and rename are given the current entries as well, not just list.
    Result<QList<editing::ListEntry>> entries = editing::ReadListEntries(*db, kind);
    if (!entries) {
        PrintError(ctx.err, entries.error());
        return ExitFailure;
    }
    editing::SortListEntries(entries.value());

    if (verb == u"list"_s) {
        for (const editing::ListEntry& e : entries.value())
            ctx.out << e.id << '\t' << e.name << '\n';
        return ExitOk;
    }
    // The entry a rename or remove names.
    std::optional<editing::ListEntry> named;
    if (verb != u"add"_s) {
        // Stays empty for add, which has no existing entry to find. Rename and remove go no
        // further without a match, so the entry can be used freely in their branches.
        named = editing::FindListEntry(entries.value(), args[1]);
        if (!named) {
            ErrorLine(ctx.err) << "There is no " << what << " named '" << args[1].trimmed() << "'.\n";
            return ExitFailure;
        }
    }
    if (verb == u"add"_s || verb == u"rename"_s) {
        // The outcome has two layers: an error means the operation itself failed, while a filled
        // message is a refusal with its text. Both must be tested before the entry is used.
        Result<editing::ListEdit> done = verb == u"add"_s
                                             ? editing::AddListEntry(*db, kind, entries.value(), args[1])
                                             : editing::UpdateListEntry(*db, kind, entries.value(), named, args[2]);
        if (!done) {
            PrintError(ctx.err, done.error());
            return ExitFailure;
        }
        if (!done->message.isEmpty()) {
            PrintError(ctx.err, done->message);
            return ExitFailure;
        }
        if (!done->entry) {
            ErrorLine(ctx.err) << "The " << what << " '" << named->name << "' is no longer in the database.\n";
            return ExitFailure;
        }
        // The new name is printed from the returned entry and not from the typed word, so the
        // output shows the name as the editor reports it.
        if (verb == u"add"_s)
            ctx.out << "Added the " << what << " '" << done->entry->name << "' (" << done->entry->id << ").\n";
        else
            ctx.out << "Renamed the " << what << " '" << named->name << "' to '" << done->entry->name << "' ("
                    << done->entry->id << ").\n";
        return ExitOk;
    }
    // remove
    if (const QString refusal = editing::RemoveRefusal(kind, *named); !refusal.isEmpty()) {
        // The refusal is decided from the list kind and the entry before any change is made.
        PrintError(ctx.err, refusal);
        return ExitFailure;
    }
    // Counted before the removal, because afterwards these rows no longer carry the removed ID.
    // The ID is bound as parameter ?1.
    Result<QVariant> users = db->scalar(categories ? u"SELECT COUNT(*) FROM Drinks WHERE drinkType = ?1"_s
                                                   : u"SELECT COUNT(*) FROM Ingredients WHERE Type = ?1"_s,
                                        {{QString(), named->id}});
    Result<bool> removed = editing::RemoveListEntry(*db, kind, named->id);
    if (!removed) {
        PrintError(ctx.err, removed.error());
        return ExitFailure;
    }
    ctx.out << "Removed the " << what << " '" << named->name << "' (" << named->id << ")";
    // A failed count does not stop the removal; it only leaves this part of the sentence out.
    if (users)
        ctx.out << "; " << users->toLongLong()
                << (categories ? " drinks now have the category 'Unknown / Other'"
                               : " ingredients now have the type 'Undefined'");
    ctx.out << ".\n";
    return ExitOk;
}

int RunCategories(CliContext& ctx, const QStringList& args)
{
    // The command name is passed along only for the usage line; the list kind decides which
    // entries are worked on.
    return RunListEditor(ctx, args, editing::ListKind::DrinkCategories, u"categories"_s);
}

int RunIngTypes(CliContext& ctx, const QStringList& args)
{
    return RunListEditor(ctx, args, editing::ListKind::IngredientTypes, u"ingtypes"_s);
}

} // namespace

// Both registrations share one argument text because one function checks the arguments of both; a
// new verb has to be added to each.
const CliRegistration kCategoriesCommand{{u"categories", u"list|add NAME|rename OLD NEW|remove NAME",
                                          u"list or change the drink categories", 130, RunCategories}};
const CliRegistration kIngTypesCommand{{u"ingtypes", u"list|add NAME|rename OLD NEW|remove NAME",
                                        u"list or change the ingredient types", 131, RunIngTypes}};

} // namespace qfx::cli
