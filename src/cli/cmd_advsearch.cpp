// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-cli advsearch, saved and similar: the advanced search, the saved searches and
// Find Similar Drinks without the dialog.
//
// Conditions are written with the dialog's own texts, each a word of its own (quote the
// ones with blanks): FIELD COMPARISON VALUE, then "and" or "or" and the next three. For
// "Category", "Glassware" and "Marked" the value is the list entry's text; "Is Between"
// takes two values, FIELD "Is Between" LOW HIGH.

#include "cli/commands.h"
#include "database/textmatch.h"
#include "drinks/drinkdisplay.h"
#include "search/advsearch.h"
#include "search/savedsearch.h"
#include "search/similar.h"

using namespace Qt::Literals::StringLiterals;

namespace qfx::cli {

namespace {

// A text of a list matched as the dialog offers it, letter case ignored; empty when none.
QString pick(const QStringList& offered, const QString& word)
{
    // Returns the offered spelling, not the typed one: "and" comes back as "And". Later code
    // relies on this, since it compares field names exactly.
    for (const QString& o : offered) {
        if (o.compare(word, Qt::CaseInsensitive) == 0)
            return o;
    }
    return {};
}

// The list a field's value comes from (empty for a text field).
Result<QList<search::ListEntry>> valueList(db::Database& db, const QString& field)
{
    // These comparisons are case-sensitive, so the field must have been through pick or come from
    // a stored row in the same spelling.
    if (field == u"Category")
        return search::CategoryList(db);
    if (field == u"Glassware")
        return search::GlassList();
    if (field == u"Marked")
        return search::MarkedList();
    return QList<search::ListEntry>();
}

// Reads conditions from words. An error names the word that is wrong.
Result<QList<search::SearchRow>> readConditions(db::Database& db, const QStringList& words)
{
    QList<search::SearchRow> rows;
    qsizetype i = 0;
    while (i < words.size()) {
        search::SearchRow r;
        // Only conditions after the first start with a connector. In "F C V and F C V" the index
        // goes from 0 to 3, steps over "and" to 4 and ends at 7.
        if (!rows.isEmpty()) {
            r.connector = pick({u"And"_s, u"Or"_s}, words[i]);
            if (r.connector.isEmpty())
                return Error{ErrSearchCondition, u"'%1' is not a connector (and, or)"_s.arg(words[i])};
            ++i;
        }
        // Guarantees that the words at i, i + 1 and i + 2 exist for the reads below.
        if (i + 3 > words.size())
            return Error{ErrSearchCondition, u"a condition is FIELD COMPARISON VALUE"_s};
        // Rows count from 1 here, and the number is part of what decides which comparisons are
        // offered.
        const int row = static_cast<int>(rows.size()) + 1;
        r.field = pick(search::AdvancedFields(), words[i]);
        if (r.field.isEmpty())
            return Error{ErrSearchCondition,
                         u"'%1' is not a field (%2)"_s.arg(words[i], search::AdvancedFields().join(u", "))};
        r.comparison = pick(search::ComparisonsFor(r.field, row), words[i + 1]);
        if (r.comparison.isEmpty())
            return Error{ErrSearchCondition, u"'%1' is not a comparison for %2 in row %3 (%4)"_s.arg(
                                                 words[i + 1], r.field, QString::number(row),
                                                 search::ComparisonsFor(r.field, row).join(u", "))};
        r.value = words[i + 2];
        qsizetype used = 3;
        // A comparison with two values uses four words, so the test for three above is not enough
        // before the fourth is read.
        if (search::TakesTwoValues(r.comparison)) {
            // "Is Between" LOW HIGH
            if (i + 4 > words.size())
                return Error{ErrSearchCondition, u"'%1' takes two values"_s.arg(r.comparison)};
            // Both ends are kept in the row's single value; describe takes them apart again with
            // BetweenEnds.
            r.value = search::BetweenValue(words[i + 2], words[i + 3]);
            used = 4;
        }
        if (search::FieldUsesList(r.field)) {
            Result<QList<search::ListEntry>> list = valueList(db, r.field);
            if (!list)
                return list.error();
            // Both sides are folded, so letter case does not matter. The loop does not stop at a
            // match: of several entries with equal folded text the last one is taken.
            const search::ListEntry* found = nullptr;
            for (const search::ListEntry& e : std::as_const(*list)) {
                if (FoldCase(e.text) == FoldCase(r.value))
                    found = &e;
            }
            if (!found)
                return Error{ErrSearchCondition, u"'%1' is not an entry of the %2 list"_s.arg(r.value, r.field)};
            // From here on the row holds the entry's number instead of its text, which is the form
            // describe looks up.
            r.value = QString::number(found->number);
        }
        rows.append(r);
        i += used;
    }
    // Tested after all words are read, so a wrong word is reported before an excess of conditions.
    if (rows.size() > search::kAdvancedRows)
        return Error{ErrSearchCondition, u"a search has at most %1 conditions"_s.arg(search::kAdvancedRows)};
    return rows;
}

// A row as the dialog shows it: a list value by its entry's text.
QString describe(db::Database& db, const search::SearchRow& r, int row)
{
    QString value = r.value;
    if (search::FieldUsesList(r.field)) {
        // The list is read again for each row. A list that cannot be read and a number without an
        // entry look alike in the output: "(no entry 12)".
        Result<QList<search::ListEntry>> list = valueList(db, r.field);
        QString text;
        if (list) {
            for (const search::ListEntry& e : std::as_const(*list)) {
                // The stored value is text, so the numbers are compared as text, with blanks
                // around the stored one ignored.
                if (QString::number(e.number) == r.value.trimmed())
                    text = e.text;
            }
        }
        value = text.isEmpty() ? u"(no entry %1)"_s.arg(r.value) : u"%1 (%2)"_s.arg(text, r.value);
    } else if (const auto ends = search::TakesTwoValues(r.comparison) ? search::BetweenEnds(r.value) : std::nullopt) {
        value = u"\"%1\" and \"%2\""_s.arg(ends->first, ends->second);
    } else {
        value = u'"' + value + u'"';
    }
    // The row number goes in first and the other four texts in a single call, so a "%1" inside a
    // value is printed as it stands and not taken for a placeholder. The connector is left out for
    // row 1.
    return u"row %1: %2%3 | %4 | %5"_s.arg(row).arg(row > 1 ? r.connector + u' ' : QString(), r.field, r.comparison,
                                                    value);
}

void printRows(CliContext& ctx, db::Database& db, const QList<search::SearchRow>& rows)
{
    for (qsizetype i = 0; i < rows.size(); ++i)
        ctx.out << describe(db, rows[i], static_cast<int>(i) + 1) << '\n';
}

// Runs the rows and prints the names found: exit 0; none found: 1; a problem: 2.
int searchAndPrint(CliContext& ctx, db::Database& db, const QList<search::SearchRow>& rows)
{
    Result<QStringList> found = search::RunAdvancedSearch(db, rows);
    if (!found) {
        PrintError(ctx.err, search::SearchProblemText(found.error()));
        return ExitUsage;
    }
    for (const QString& name : std::as_const(*found))
        ctx.out << name << '\n';
    // Finding nothing prints no message; the exit code alone tells.
    return found->isEmpty() ? ExitFailure : ExitOk;
}

int RunAdvSearch(CliContext& ctx, const QStringList& args)
{
    if (args.isEmpty()) {
        ctx.err << UsageLine(u"advsearch"_s) << '\n';
        return ExitUsage;
    }
    std::unique_ptr<db::Database> db = ctx.openDatabase(db::OpenMode::ReadOnly);
    if (!db)
        return ExitFailure;
    // The database has to be open before the words can be read, because the values of list fields
    // are looked up in it.
    Result<QList<search::SearchRow>> rows = readConditions(*db, args);
    if (!rows) {
        PrintError(ctx.err, search::SearchProblemText(rows.error()));
        return ExitUsage;
    }
    return searchAndPrint(ctx, *db, *rows);
}

// The saved search a name picks: the first of that name in the list.
std::optional<search::SavedSearchInfo> findSaved(CliContext& ctx, db::Database& db, const QString& name)
{
    // An empty result means that the reason has already been printed, so callers just return the
    // failure code.
    Result<QList<search::SavedSearchInfo>> found = search::FindSavedSearches(db, name);
    if (!found) {
        PrintError(ctx.err, found.error());
        return std::nullopt;
    }
    if (found->isEmpty()) {
        ErrorLine(ctx.err) << "no saved search is named '" << name << "'\n";
        return std::nullopt;
    }
    return found->first();
}

int RunSaved(CliContext& ctx, const QStringList& args)
{
    // Without arguments this is an empty string, which matches no verb and leads to the usage
    // line.
    const QString what = args.value(0);
    const bool needsName =
        what == u"show" || what == u"run" || what == u"delete" || what == u"save" || what == u"rename";
    // These counts guarantee the args[1] and args[2] read further down. Saving needs at least five
    // words: the verb, the name and one condition of three. More conditions are allowed, whereas
    // the other verbs take an exact count.
    if ((what != u"list" && !needsName) || (what == u"list" && args.size() != 1) || (needsName && args.size() < 2) ||
        (what == u"save" && args.size() < 5) || (what == u"rename" && args.size() != 3) ||
        ((what == u"show" || what == u"run" || what == u"delete") && args.size() != 2)) {
        ctx.err << UsageLine(u"saved"_s) << '\n';
        return ExitUsage;
    }
    // Only the verbs that change the saved searches open the database for writing; list, show and
    // run get it read-only.
    const bool writes = what == u"save" || what == u"delete" || what == u"rename";
    std::unique_ptr<db::Database> db = ctx.openDatabase(writes ? db::OpenMode::ReadWrite : db::OpenMode::ReadOnly);
    if (!db)
        return ExitFailure;

    if (what == u"list") {
        Result<QList<search::SavedSearchInfo>> all = search::ReadSavedSearches(*db);
        if (!all) {
            PrintError(ctx.err, all.error());
            return ExitFailure;
        }
        for (const search::SavedSearchInfo& s : std::as_const(*all))
            ctx.out << s.id << '\t' << s.name << '\n';
        return ExitOk;
    }
    const QString name = args[1];
    // Handled before the lookup by name, because a search being saved need not exist yet.
    if (what == u"save") {
        // The conditions start after the verb and the name. All of them must be readable before
        // anything is stored, and a bad one exits with 2, unlike a failed save, which exits with
        // 1.
        Result<QList<search::SearchRow>> rows = readConditions(*db, args.mid(2));
        if (!rows) {
            PrintError(ctx.err, search::SearchProblemText(rows.error()));
            return ExitUsage;
        }
        Result<qint64> id = search::SaveSearch(*db, name, *rows);
        if (!id) {
            PrintError(ctx.err, id.error());
            return ExitFailure;
        }
        ctx.out << "Saved '" << name << "' as search " << *id << '\n';
        return ExitOk;
    }
    // The verbs left are rename, delete, show and run, and each needs an existing search.
    const std::optional<search::SavedSearchInfo> saved = findSaved(ctx, *db, name);
    if (!saved)
        return ExitFailure;
    if (what == u"rename") {
        // The change goes by ID, so when several searches share the name only the one findSaved
        // picked is renamed; delete works the same way.
        if (Status renamed = search::RenameSavedSearch(*db, saved->id, args[2]); !renamed) {
            PrintError(ctx.err, renamed.error());
            return ExitFailure;
        }
        ctx.out << "Renamed '" << saved->name << "' to '" << args[2] << "'\n";
        return ExitOk;
    }
    if (what == u"delete") {
        Status deleted = search::DeleteSavedSearch(*db, saved->id);
        if (!deleted) {
            PrintError(ctx.err, deleted.error());
            return ExitFailure;
        }
        ctx.out << "Deleted '" << saved->name << "' (search " << saved->id << ")\n";
        return ExitOk;
    }
    Result<QStringList> items = search::ReadSearchDefinition(*db, saved->id);
    if (!items) {
        PrintError(ctx.err, items.error());
        return ExitFailure;
    }
    // The definition is a list of strings that is turned into conditions here, so the count that
    // show prints is of stored items, not of conditions.
    const QList<search::SearchRow> rows = search::RowsFromDefinition(*items);
    if (what == u"show") {
        ctx.out << "Search " << saved->id << " '" << saved->name << "', " << items->size() << " definition rows\n";
        printRows(ctx, *db, rows);
        return ExitOk;
    }
    // Show has already returned by now and may print a heading with no conditions below it.
    // Running a search without conditions is refused.
    if (rows.isEmpty()) {
        ErrorLine(ctx.err) << "the saved search '" << saved->name << "' holds no condition\n";
        return ExitFailure;
    }
    return searchAndPrint(ctx, *db, rows);
}

int RunSimilar(CliContext& ctx, const QStringList& args)
{
    // The words are joined with blanks, so a drink name needs no quotes: similar Gin Fizz looks
    // for "Gin Fizz".
    const QString name = args.join(u' ');
    if (name.isEmpty()) {
        ctx.err << UsageLine(u"similar"_s) << '\n';
        return ExitUsage;
    }
    std::unique_ptr<db::Database> db = ctx.openDatabase(db::OpenMode::ReadOnly);
    if (!db)
        return ExitFailure;
    Result<db::QueryDef> lookup = db->queryDef(u"DrinkLookup"_s);
    std::unique_ptr<db::Recordset> ds;
    // A failed query definition is turned into a Status, so both failures share one exit. The
    // recordset is used only once this status is good.
    Status ran = lookup ? display::RunDrinkLookup(lookup.value(), ds, name) : Status(lookup.error());
    if (!ran) {
        PrintError(ctx.err, ran.error());
        return ExitFailure;
    }
    const QList<search::SearchRow> rows = search::SimilarRows(search::DrinkIngredients(*ds));
    // An unknown name and a drink without ingredients both end here, which is why the message
    // covers the two.
    if (rows.isEmpty()) {
        ErrorLine(ctx.err) << "no drink with ingredients is named '" << name << "'\n";
        return ExitFailure;
    }
    // The conditions come first and a blank line parts them from the names. The search then runs
    // on these same rows, so the output shows exactly what was searched for.
    printRows(ctx, *db, rows);
    ctx.out << '\n';
    return searchAndPrint(ctx, *db, rows);
}

} // namespace

const CliRegistration kAdvSearchCommand{
    {u"advsearch", u"FIELD COMPARISON VALUE [and|or FIELD COMPARISON VALUE]...",
     u"print the drinks an advanced search finds, in name order (the dialog's field and\ncomparison texts; "
     u"for Category, Glassware and Marked the list entry's text;\n\"Is Between\" takes two values);\nexit 1 when "
     u"nothing is found, 2 on a problem",
     90, RunAdvSearch}};
// The argument text mirrors the count checks in RunSaved; change the two together.
const CliRegistration kSavedCommand{
    {u"saved", u"list | show NAME | run NAME | save NAME CONDITIONS... | rename NAME NEW | delete NAME",
     u"the saved searches: list them, show or run one, save conditions (as advsearch)\nunder a name, rename or "
     u"delete one",
     91, RunSaved}};
const CliRegistration kSimilarCommand{
    {u"similar", u"NAME", u"print the conditions Find Similar Drinks fills in for a drink, then the drinks found", 92,
     RunSimilar}};

} // namespace qfx::cli
