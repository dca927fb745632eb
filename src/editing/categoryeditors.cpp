// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/categoryeditors.h"

#include "common/fieldtext.h"

#include "database/drinkstore.h"
#include "database/textmatch.h"
#include "pricing/ingtypes.h"

#include <algorithm>

#include <QCoreApplication>

namespace qfx::editing {

namespace {

// Holds the rules for editing two lists of names, drink categories and ingredient types, which
// share one set of functions and differ by ListKind in their texts, tables and store calls. The
// caller reads the entries, may sort them, and passes them back with the typed text; adding and
// updating check that text against the passed list before DrinkStore writes anything. A refusal
// comes back as a message inside a successful result, while a database failure comes back as an
// Error. The functions never alter the caller's list on an edit, so the caller has to apply the
// returned entry itself.
bool Categories(ListKind kind)
{
    return kind == ListKind::DrinkCategories;
}

} // namespace

QString EditorCaption(ListKind kind)
{
    // Context and text stand as literals in both branches because Qt's lupdate collects
    // translatable strings from the source and cannot follow a variable.
    return Categories(kind) ? QCoreApplication::translate("Editing", "Edit Drink Categories")
                            : QCoreApplication::translate("Editing", "Edit Ingredient Types");
}

QString MsgAddEmpty(ListKind kind)
{
    return Categories(kind)
               ? QCoreApplication::translate("Editing",
                                             "Please enter the description of the drink category you wish to add in "
                                             "the box below the list of categories.")
               : QCoreApplication::translate("Editing",
                                             "Please enter the description of the ingredient type you wish to add in "
                                             "the box below the list of types.");
}

QString MsgAddExists(ListKind kind, const QString& n)
{
    // The name is filled in after translation, so a translated sentence may place %1 wherever its
    // grammar needs it.
    return (Categories(kind)
                ? QCoreApplication::translate("Editing",
                                              "There is already a drink category named %1.  Please enter a different "
                                              "name in the text box below the list of categories.")
                : QCoreApplication::translate("Editing",
                                              "There is already an ingredeint type named %1.  Please enter a different "
                                              "name in the text box below the list of types."))
        .arg(n);
}

QString MsgRemoveProtected(ListKind kind)
{
    return Categories(kind)
               ? QCoreApplication::translate("Editing", "You cannot remove the 'Unknown / Other' drink category.")
               : QCoreApplication::translate("Editing", "You cannot remove the 'Undefined' ingredient type.");
}

QString MsgRemoveQuestion(ListKind kind, const QString& s)
{
    // A name that itself contains "%1" is inserted as it stands, since a single arg call replaces
    // markers only in the sentence.
    return (Categories(kind)
                ? QCoreApplication::translate("Editing",
                                              "Are you sure that you want to remove the '%1' drink category from the "
                                              "list.\r\nAll drinks with this category will be changed to "
                                              "'Unknown / Other'")
                : QCoreApplication::translate("Editing",
                                              "Are you sure that you want to remove the '%1' ingredient type from the "
                                              "list.  All ingredients with this type will be changed to "
                                              "'Undefined'"))
        .arg(s);
}

QString MsgUpdateEmpty(ListKind kind, const QString& s)
{
    // UpdateListEntry passes an empty name when nothing is selected, which leaves the quotes with
    // nothing between them.
    return (Categories(kind)
                ? QCoreApplication::translate("Editing",
                                              "Please enter the new description for the '%1' drink category in the box "
                                              "below the list of categories.")
                : QCoreApplication::translate(
                      "Editing", "Please enter the new description for the '%1' ingredient type in the box "
                                 "below the list of types."))
        .arg(s);
}

QString MsgUpdateExists(ListKind kind, const QString& n)
{
    return (Categories(kind)
                ? QCoreApplication::translate(
                      "Editing", "There is already an drink category named '%1'.  Please enter a different "
                                 "name in the text box below the list of categories.")
                : QCoreApplication::translate(
                      "Editing", "There is already an ingredient type named '%1'.  Please enter a different "
                                 "name in the text box below the list of types."))
        .arg(n);
}

QString MsgNameTooLong(ListKind kind)
{
    return (Categories(kind)
                ? QCoreApplication::translate("Editing", "A drink category name can have at most %1 characters.")
                : QCoreApplication::translate("Editing", "An ingredient type name can have at most %1 characters."))
        .arg(kMaxListNameLength);
}

Result<QList<ListEntry>> ReadListEntries(db::Database& db, ListKind kind)
{
    QList<ListEntry> entries;
    if (Categories(kind)) {
        // Entries come in table order, not by name; a caller that wants them alphabetical runs
        // SortListEntries afterwards.
        Result<db::Rows> rows = db.select(QStringLiteral("SELECT TypeID, Type FROM DrinkTypes ORDER BY rowid"));
        if (!rows)
            return rows.error();
        for (qint64 i = 0; i < rows->count; ++i)
            entries.append({rows->at(i, 1).toString(), rows->at(i, 0).toLongLong()});
        return entries;
    }
    Result<QList<pricing::IngTypeEntry>> types = pricing::ReadIngTypes(db);
    if (!types)
        return types.error();
    for (const pricing::IngTypeEntry& t : types.value())
        entries.append({t.name, t.id});
    return entries;
}

void SortListEntries(QList<ListEntry>& entries)
{
    // The order is by sort key, then by exact name, then by id, so the result does not depend on
    // the order the entries arrived in as long as ids differ. For two names with equal keys, "Rum"
    // goes before "rum", because QString compares code units and capital R is the lower one.
    std::stable_sort(entries.begin(), entries.end(), [](const ListEntry& a, const ListEntry& b) {
        const QString ka = SortKey(a.name);
        const QString kb = SortKey(b.name);
        if (ka != kb)
            return ka < kb;
        if (a.name != b.name)
            return a.name < b.name;
        return a.id < b.id;
    });
}

// A name holding a line break or another control character, refused by the text rule of
// its field; empty when the name has none.
static QString ControlRefusal(ListKind kind, const QString& name)
{
    const fieldtext::Field field = Categories(kind) ? fieldtext::Field::Category : fieldtext::Field::IngredientType;
    // Any other problem the field rule reports is passed over here; the callers have already dealt
    // with empty and overlong names in their own words.
    if (fieldtext::Check(field, name) != fieldtext::Problem::ControlCharacter)
        return {};
    return fieldtext::ProblemMessage(field, fieldtext::Problem::ControlCharacter, name);
}

// Compares without regard to letter case. Stored names are trimmed for the comparison but the name
// argument is not, so callers must trim it first. The entry whose id is given as except is
// skipped, which lets an entry keep its own name in other letters: with except 5, entry 5 "Rum"
// does not block "RUM", but an entry 6 "rum" does.
bool ListNameTaken(const QList<ListEntry>& entries, const QString& name, std::optional<qint64> except)
{
    const QString folded = FoldCase(name);
    return std::any_of(entries.begin(), entries.end(), [&](const ListEntry& e) {
        return (!except || e.id != *except) && FoldCase(e.name.trimmed()) == folded;
    });
}

// Checks run from cheapest to list-wide, and the first that fails decides the message. The clash
// test sees only the entries passed in, so the list must be current when this is called. On
// success the result holds an empty message and the new entry with the id the store gave it.
Result<ListEdit> AddListEntry(db::Database& db, ListKind kind, const QList<ListEntry>& entries, const QString& text)
{
    // All later steps use the trimmed text, so outer spaces neither count towards the length limit
    // nor reach the database.
    const QString n = text.trimmed();
    if (n.isEmpty())
        return ListEdit{MsgAddEmpty(kind), std::nullopt};
    if (n.size() > kMaxListNameLength)
        return ListEdit{MsgNameTooLong(kind), std::nullopt};
    if (const QString refused = ControlRefusal(kind, n); !refused.isEmpty())
        return ListEdit{refused, std::nullopt};
    if (ListNameTaken(entries, n))
        return ListEdit{MsgAddExists(kind, n), std::nullopt};
    DrinkStore store(db);
    Result<qint64> id = Categories(kind) ? store.AddCategory(n) : store.AddIngType(n);
    if (!id)
        return id.error();
    return ListEdit{QString(), ListEntry{n, id.value()}};
}

// Follows the same checks as AddListEntry, and makes them even when nothing is selected, so a bad
// text is reported before the lack of a selection matters. A change of letter case alone, "rum" to
// "Rum", passes the clash test and is written, whereas typing the selected entry's exact name
// gives the message that the name exists.
Result<ListEdit> UpdateListEntry(db::Database& db, ListKind kind, const QList<ListEntry>& entries,
                                 const std::optional<ListEntry>& selected, const QString& text)
{
    const QString n = text.trimmed();
    if (n.isEmpty())
        return ListEdit{MsgUpdateEmpty(kind, selected ? selected->name : QString()), std::nullopt};
    if (n.size() > kMaxListNameLength)
        return ListEdit{MsgNameTooLong(kind), std::nullopt};
    if (const QString refused = ControlRefusal(kind, n); !refused.isEmpty())
        return ListEdit{refused, std::nullopt};
    // Another entry's name in any letters, or the entry's own name as it stands.
    if (ListNameTaken(entries, n, selected ? std::optional<qint64>(selected->id) : std::nullopt) ||
        (selected && selected->name == n))
        return ListEdit{MsgUpdateExists(kind, n), std::nullopt};
    // With no selection a valid new name ends quietly: no message, no entry and no write.
    if (!selected)
        return ListEdit{};
    DrinkStore store(db);
    Result<bool> renamed =
        Categories(kind) ? store.RenameCategory(selected->id, n) : store.RenameIngType(selected->id, n);
    if (!renamed)
        return renamed.error();
    // The store reported no rename, so no entry is returned and the caller's list should stay as
    // it is.
    if (!renamed.value())
        return ListEdit{};
    return ListEdit{QString(), ListEntry{n, selected->id}};
}

QString RemoveRefusal(ListKind kind, const ListEntry& selected)
{
    // Id 0 is the protected entry of both lists, recognised by its id and not by its name.
    return selected.id == 0 ? MsgRemoveProtected(kind) : QString();
}

Result<bool> RemoveListEntry(db::Database& db, ListKind kind, qint64 id)
{
    // Repeats the rule of RemoveRefusal as an error, so that a caller which skips that question
    // still cannot remove entry 0.
    if (id == 0)
        return Error{ErrProtectedEntry, MsgRemoveProtected(kind)};
    DrinkStore store(db);
    return Categories(kind) ? store.RemoveCategory(id) : store.RemoveIngType(id);
}

// An exact match wins over one that differs in letter case: with "Rum" and "rum" both listed,
// "rum" finds the second. The exact pass must therefore finish before the folded one starts.
std::optional<ListEntry> FindListEntry(const QList<ListEntry>& entries, const QString& name)
{
    const QString n = name.trimmed();
    for (const ListEntry& e : entries) {
        if (e.name == n)
            return e;
    }
    std::optional<ListEntry> found;
    const QString folded = FoldCase(n);
    for (const ListEntry& e : entries) {
        if (FoldCase(e.name) == folded) {
            // A second folded match makes the name ambiguous: "RUM" against "Rum" and "rum" finds
            // nothing rather than picking whichever comes first.
            if (found)
                return std::nullopt;
            found = e;
        }
    }
    return found;
}

} // namespace qfx::editing
