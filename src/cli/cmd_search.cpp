// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-cli search: the tree a simple search would build in a view, and its status text.

#include "cli/commands.h"
#include "cli/jsonoutput.h"
#include "search/simplesearch.h"

using namespace Qt::Literals::StringLiterals;

namespace qfx::cli {

namespace {

// The switch has no default, so a compiler with switch warnings on can point out a new kind that
// is not handled here. NotSet and unexpected values reach the return at the end.
QString kindName(views::PictureKind kind)
{
    switch (kind) {
    case views::PictureKind::Closed:
        return u"closed"_s;
    case views::PictureKind::Open:
        return u"open"_s;
    case views::PictureKind::Leaf:
        return u"leaf"_s;
    case views::PictureKind::NotSet:
        break;
    }
    return u"not set"_s;
}

// The words must match exactly, in lower case: "Name" gives nullopt, and RunSearch then prints the
// usage line.
std::optional<search::Criterion> criterionNamed(const QString& word)
{
    if (word == u"name")
        return search::Criterion::Name;
    if (word == u"ingredient")
        return search::Criterion::Ingredient;
    if (word == u"recipe")
        return search::Criterion::Recipe;
    if (word == u"category")
        return search::Criterion::Category;
    if (word == u"glass")
        return search::Criterion::Glass;
    return std::nullopt;
}

int usage(CliContext& ctx)
{
    ctx.err << UsageLine(u"search"_s) << '\n';
    return ExitUsage;
}

} // namespace

// Parses the criterion and options first, then opens the database, and only then interprets VALUE,
// because a category name can be resolved only against the stored list. The search result is
// finally written as JSON or as an indented tree.
int RunSearch(CliContext& ctx, const QStringList& given)
{
    QStringList args = given;
    const bool json = TakeJsonFlag(args);
    // Counted after the flag is taken out, so --json never stands in for the criterion or the
    // value.
    if (args.size() < 2)
        return usage(ctx);
    const std::optional<search::Criterion> criterion = criterionNamed(args[0]);
    if (!criterion)
        return usage(ctx);
    search::SearchRequest request;
    request.criterion = *criterion;
    const QString value = args[1];
    views::ViewKind kind = views::ViewKind::Names;
    for (qsizetype i = 2; i < args.size(); ++i) {
        // Options are read after the two fixed words. A --view that is the last word fails the
        // bounds check in its branch and ends in the usage line like an unknown option; otherwise
        // its letter is consumed by advancing i.
        if (args[i] == u"--first") {
            request.matchFirst = true;
        } else if (args[i] == u"--view" && i + 1 < args.size()) {
            const std::optional<views::ViewKind> v = views::ViewFromLetter(args[++i]);
            if (!v)
                return usage(ctx);
            kind = *v;
        } else {
            return usage(ctx);
        }
    }

    std::unique_ptr<db::Database> db = ctx.openDatabase(db::OpenMode::ReadOnly);
    if (!db)
        return ExitFailure;
    // Fills only the request fields that belong to the criterion; the others keep their initial
    // values. For the three text criteria the value is passed on exactly as typed.
    switch (request.criterion) {
    case search::Criterion::Name:
    case search::Criterion::Ingredient:
    case search::Criterion::Recipe:
        request.text = value;
        break;
    case search::Criterion::Category: {
        // The category by its name, as the dialog's list shows it (letter case ignored).
        Result<QList<search::CategoryChoice>> choices = search::SearchCategories(*db);
        if (!choices) {
            PrintError(ctx.err, choices.error());
            return ExitFailure;
        }
        bool known = false;
        // The first match ends the loop. Both the ID and the list's own spelling are kept, so
        // typing "shots" for an entry "Shots" searches with "Shots".
        for (const search::CategoryChoice& c : choices.value()) {
            if (c.text.compare(value, Qt::CaseInsensitive) == 0) {
                request.typeId = c.typeId;
                request.category = c.text;
                known = true;
                break;
            }
        }
        // A well-formed but unknown category is a failure with a message, while a glass that is
        // not a number, below, counts as wrong usage.
        if (!known) {
            ErrorLine(ctx.err) << "There is no category '" << value << "'.\n";
            return ExitFailure;
        }
        break;
    }
    case search::Criterion::Glass: {
        bool ok = false;
        // toInt gives 0 for text it cannot read, so only ok tells that apart from a typed 0. "3"
        // is accepted; "3.5" and "abc" are not.
        request.glass = value.toInt(&ok);
        if (!ok)
            return usage(ctx);
        break;
    }
    }

    Result<search::SearchResult> found = search::RunSearch(*db, kind, request);
    if (!found) {
        PrintError(ctx.err, found.error());
        return ExitFailure;
    }
    // Shares ExitFailure with real errors; the missing error message is what tells the two apart.
    if (!found->Found())
        return ExitFailure; // nothing found: nothing printed
    if (json) {
        QJsonObject doc{{u"query"_s, search::SearchQueryName(request.criterion, kind)},
                        {u"view"_s, views::GetViewInfo(kind).key},
                        {u"entries"_s, JsonTree(found->entries)},
                        {u"count"_s, views::DrinkIndexText(found->entries, 0)}};
        // The key is written in either case, with null when there is no status text, so readers of
        // the JSON can rely on it. The text form leaves its status line out instead.
        doc.insert(u"status"_s, found->status ? QJsonValue(*found->status) : QJsonValue(QJsonValue::Null));
        PrintJson(ctx, doc);
        return ExitOk;
    }
    const views::TreePictures& p = found->pictures;
    ctx.out << "Search " << search::SearchQueryName(request.criterion, kind) << " in the "
            << views::GetViewInfo(kind).key << " view, pictures closed " << p.closed << ", open " << p.open << ", leaf "
            << p.leaf << '\n';
    const QList<views::TreeEntry>& entries = found->entries;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const views::TreeEntry& e = entries[i];
        // The entry stores only a kind of picture; the number shown also depends on whether the
        // entry has children. The tag below therefore prints both the kind and the resulting
        // number.
        const int picture = views::PictureShown(p, e.picture, views::HasChildren(entries, i), false);
        // A closed entry with picture 3 gives "[closed 3]", 10 characters, padded to 13 so that
        // the texts line up. A longer tag is not cut.
        const QString tag = u"[%1 %2]"_s.arg(kindName(e.picture)).arg(picture);
        // Indent levels count from 1: a top entry gets no blanks and an entry at level 3 gets 8.
        ctx.out << QString(4 * (e.indent - 1), u' ') << tag.leftJustified(13) << ' ' << e.text << '\n';
    }
    // The first entry is selected; it is a drink only in a flat arrangement.
    ctx.out << views::DrinkIndexText(entries, 0) << '\n';
    if (found->status)
        ctx.out << "Status: " << *found->status << '\n';
    return ExitOk;
}

const CliRegistration kSearchCommand{
    {u"search", u"name|ingredient|recipe|category|glass VALUE [--first] [--view N|L|G|A|M|C]",
     u"print the drink tree a simple search builds in a view (names view unless --view)\nand its "
     u"status text; --first matches first letters only; exit 1 when nothing is found;\n--json: as one JSON document",
     55, RunSearch}};

} // namespace qfx::cli
