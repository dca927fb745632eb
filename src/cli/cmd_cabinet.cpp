// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-cli cabinet: the liquor cabinet without its dialog.
//
//   cabinet                  the ingredients on hand, "ID<TAB>name" in name order
//   cabinet set NAME...      the named ingredients become the ingredients on hand
//   cabinet load FILE.liq    a saved list becomes the ingredients on hand
//   cabinet save FILE.liq    writes the ingredients on hand as a saved list
//   cabinet rate [--exact]   the rating run over the ingredients on hand (with --exact only
//                            drinks with every ingredient on hand); prints the tree of the
//                            cabinet arrangement and the three counts
//   cabinet suggest [N]      the N (10) ingredients that would make the most new drinks
//
// The rating run keeps the highlight settings as they are stored.

#include "cli/commands.h"
#include "cli/jsonoutput.h"

#include "cabinet/cabinet.h"
#include "cabinet/liqfile.h"
#include "database/drinkstore.h"
#include "database/settings.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace qfx::cli {

namespace {

// Runs the liquor cabinet's subcommands on the stored selection of ingredients. RunCabinet sets
// the JSON flag, checks the whole command line before opening the database, picks the open mode
// and hands over to one function per subcommand. Setting and loading replace the stored selection
// and then print it as read back; saving, rating and suggesting start from what is stored. A
// failed database or file step ends in fail, which prints the error and supplies the exit code.
int fail(CliContext& ctx, const Error& e)
{
    PrintError(ctx.err, e);
    return ExitFailure;
}

// Keeps the order of the list, so a saved file lists the IDs in the order of the stored selection.
QList<qint64> idsOf(const QList<cabinet::Ingredient>& list)
{
    QList<qint64> ids;
    for (const cabinet::Ingredient& i : list)
        ids.append(i.id);
    return ids;
}

// Set anew by RunCabinet before anything reads it. Only printOnHand and rate look at it, and set
// and load obey it too because they end in printOnHand.
bool g_json = false; // --json: the listing and the rating as one JSON document

int printOnHand(CliContext& ctx, db::Database& db)
{
    Result<QList<cabinet::Ingredient>> onHand = cabinet::StoredSelection(db);
    if (!onHand)
        return fail(ctx, onHand.error());
    // The JSON form is a bare array without the count line; an empty cabinet gives an empty array.
    if (g_json) {
        QJsonArray out;
        for (const cabinet::Ingredient& i : onHand.value())
            out.append(QJsonObject{{u"ID"_s, i.id}, {u"Ingredient"_s, i.name}});
        PrintJson(ctx, out);
        return ExitOk;
    }
    for (const cabinet::Ingredient& i : onHand.value())
        ctx.out << i.id << '\t' << i.name << '\n';
    ctx.out << onHand->size() << " ingredients on hand\n";
    return ExitOk;
}

int setNames(CliContext& ctx, db::Database& db, const QStringList& names)
{
    DrinkStore store(db);
    QList<qint64> ids;
    // Every name is resolved before anything is stored, so one unknown name leaves the old
    // selection as it was. A name given twice puts its ID in the list twice.
    for (const QString& name : names) {
        Result<std::optional<qint64>> id = store.IngredientId(name);
        if (!id)
            return fail(ctx, id.error());
        if (!id.value()) {
            ErrorLine(ctx.err) << "there is no ingredient named '" << name << "'; nothing was changed\n";
            return ExitFailure;
        }
        ids.append(*id.value());
    }
    Status s = cabinet::StoreSelection(db, ids);
    if (!s)
        return fail(ctx, s.error());
    // Reads the selection back from the database, so the output shows what was stored and not what
    // was asked for.
    return printOnHand(ctx, db);
}

int loadList(CliContext& ctx, db::Database& db, const QString& file)
{
    Result<QStringList> lines = cabinet::ReadLiqFile(file);
    if (!lines)
        return fail(ctx, lines.error());
    // As the dialog loads a list: every ingredient is available, each line takes the first
    // one of its ID.
    cabinet::CabinetLists lists;
    // The available ingredients must be loaded first, since the saved lines are matched against
    // them.
    Status s = lists.Load(db);
    if (!s)
        return fail(ctx, s.error());
    // Lines that match nothing are not reported here; the listing printed at the end shows what
    // was taken over.
    lists.ApplySavedList(lines.value());
    s = cabinet::StoreSelection(db, lists.SelectedIds());
    if (!s)
        return fail(ctx, s.error());
    return printOnHand(ctx, db);
}

int saveList(CliContext& ctx, db::Database& db, const QString& file)
{
    Result<QList<cabinet::Ingredient>> onHand = cabinet::StoredSelection(db);
    if (!onHand)
        return fail(ctx, onHand.error());
    // Only the IDs go into the file. The names are dropped and come from the database again on
    // loading.
    Status s = cabinet::WriteLiqFile(file, idsOf(onHand.value()));
    if (!s)
        return fail(ctx, s.error());
    ctx.out << "Ingredients written: " << onHand->size() << '\n';
    return ExitOk;
}

int rate(CliContext& ctx, db::Database& db, bool exact)
{
    Result<QList<cabinet::Ingredient>> onHand = cabinet::StoredSelection(db);
    if (!onHand)
        return fail(ctx, onHand.error());
    // An empty cabinet is refused with a message before the rating starts, so nothing is rated in
    // that case.
    if (onHand->isEmpty()) {
        PrintError(ctx.err, cabinet::EmptyCabinetText());
        return ExitFailure;
    }
    const settings::MainSettings stored = settings::ReadMainSettings(db);
    cabinet::RatingOptions options;
    // With --exact both switches are off and drinks lacking one or two ingredients are left out;
    // without it both are on.
    options.includeMissing1 = !exact;
    options.includeMissing2 = !exact;
    // The stored highlight settings are handed on unchanged, so a run from the command line uses
    // the same ones as are kept in the database.
    options.useHighlight = stored.highlightMissing;
    options.highlightColor = stored.highlightColor;
    Result<cabinet::RatingOutcome> run = cabinet::RunRating(db, idsOf(onHand.value()), options);
    if (!run)
        return fail(ctx, run.error());
    const cabinet::RatingOutcome& out = run.value();
    // In JSON a run without matches still prints the document, with an empty list of drinks,
    // instead of the notice used for text. The index into counts is the number of missing
    // ingredients.
    if (g_json) {
        QJsonArray drinks;
        for (const cabinet::Match& m : out.matches)
            drinks.append(QJsonObject{{u"Name"_s, m.name}, {u"LiqCab"_s, m.rating}});
        PrintJson(ctx, QJsonObject{{u"drinks"_s, drinks},
                                   {u"drinksChecked"_s, qint64(out.drinksChecked)},
                                   {u"allOnHand"_s, qint64(out.counts[0])},
                                   {u"oneMissing"_s, qint64(out.counts[1])},
                                   {u"twoMissing"_s, qint64(out.counts[2])}});
        return ExitOk;
    }
    if (out.matches.isEmpty()) {
        ctx.out << cabinet::NothingFoundText() << '\n';
    } else {
        ctx.out << "View LiqCab (cabinet run), pictures closed 8, open 9, leaf 5\n";
        for (const cabinet::Match& m : out.matches) {
            // Rating 1 gives the leaf, 2 the closed picture and any other value the open one.
            const char* tag = m.rating == 1 ? "[leaf 5]" : m.rating == 2 ? "[closed 8]" : "[open 9]";
            // The tag is padded to 13 characters: "[leaf 5]" has 8 and gets 5 blanks, "[closed 8]"
            // has 10 and gets 3. The names therefore line up.
            ctx.out << QString::fromLatin1(tag).leftJustified(13) << ' ' << m.name << '\n';
        }
    }
    ctx.out << "Drinks checked: " << out.drinksChecked << '\n';
    ctx.out << "Every ingredient on hand: " << out.counts[0] << '\n';
    ctx.out << "One ingredient missing: " << out.counts[1] << '\n';
    ctx.out << "Two ingredients missing: " << out.counts[2] << '\n';
    return ExitOk;
}

int suggest(CliContext& ctx, db::Database& db, qsizetype count)
{
    Result<QList<cabinet::Ingredient>> onHand = cabinet::StoredSelection(db);
    if (!onHand)
        return fail(ctx, onHand.error());
    Result<QList<cabinet::Suggestion>> found = cabinet::SuggestNext(db, idsOf(onHand.value()));
    if (!found)
        return fail(ctx, found.error());
    if (found->isEmpty())
        ctx.out << "No single ingredient would make another drink.\n";
    // The smaller number limits the loop: with 10 asked for and 3 found, 3 lines are printed. An
    // empty result prints only the sentence above.
    for (qsizetype i = 0; i < std::min(count, found->size()); ++i)
        ctx.out << found->at(i).drinks << '\t' << found->at(i).name << '\n';
    return ExitOk;
}

} // namespace

int RunCabinet(CliContext& ctx, const QStringList& given)
{
    // TakeJsonFlag works on a copy because the given list is const. It comes before the subcommand
    // is read and the arguments are counted.
    QStringList args = given;
    g_json = TakeJsonFlag(args);
    const QString sub = args.value(0);
    const auto usage = [&ctx] {
        ctx.err << UsageLine(u"cabinet"_s) << '\n';
        return ExitUsage;
    };
    bool exact = false;
    qsizetype count = 10;
    // Each branch checks its own argument count, and the later reads of args[1] rely on that. No
    // subcommand means the plain listing.
    if (sub.isEmpty()) {
        if (args.size() > 1)
            return usage();
    } else if (sub == u"set") {
        if (args.size() < 2)
            return usage();
    } else if (sub == u"load" || sub == u"save") {
        if (args.size() != 2)
            return usage();
    } else if (sub == u"rate") {
        if (args.size() > 2 || (args.size() == 2 && args[1] != u"--exact"))
            return usage();
        exact = args.size() == 2;
    } else if (sub == u"suggest") {
        // Stays true when no number is given, so the default of 10 holds. "suggest ten" fails the
        // conversion and "suggest 0" the range test; both print the usage line.
        bool ok = true;
        if (args.size() > 2)
            return usage();
        if (args.size() == 2)
            count = args[1].toLongLong(&ok);
        if (!ok || count < 1)
            return usage();
    } else {
        return usage();
    }

    // Rating needs write access although it looks like a query. Saving does not, because it writes
    // only the list file and leaves the database alone.
    const bool writes = sub == u"set" || sub == u"load" || sub == u"rate";
    std::unique_ptr<db::Database> db = ctx.openDatabase(writes ? db::OpenMode::ReadWrite : db::OpenMode::ReadOnly);
    if (!db)
        return ExitFailure;
    if (sub.isEmpty())
        return printOnHand(ctx, *db);
    if (sub == u"set")
        return setNames(ctx, *db, args.mid(1));
    if (sub == u"load")
        return loadList(ctx, *db, args[1]);
    if (sub == u"save")
        return saveList(ctx, *db, args[1]);
    if (sub == u"rate")
        return rate(ctx, *db, exact);
    // The checks above let only suggest through to this point.
    return suggest(ctx, *db, count);
}

// The argument text describes the same forms that RunCabinet checks; a new subcommand needs a
// change in both places, and in the open mode if it writes.
const CliRegistration kCabinetCommand{{u"cabinet", u"[set NAME...|load FILE|save FILE|rate [--exact]|suggest [N]]",
                                       u"the liquor cabinet: print the ingredients on hand, set them, load or save\n"
                                       u"a saved list (.liq), rate every drink, or name the next bottles to buy;\n"
                                       u"--json: the list and the rating as one JSON document",
                                       65, RunCabinet}};

} // namespace qfx::cli
