// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two lookup-list editors: drink categories (DrinkTypes) and ingredient types
// (IngTypes). One design with two sets of words: add a name, give an entry a new name,
// remove an entry. Entry 0 stands for "no category" / "no type": it cannot be removed, and
// removing another entry first moves everything that referred to it onto entry 0. New
// entries take one more than the greatest identifier in use. A name is taken when an entry
// has that text in any letter case ("gin" may not sit beside "Gin"); an entry may be given
// its own name in other letters.

#include "database/engine.h"

#include <QList>
#include <QString>

#include <optional>

namespace qfx::editing {

enum class ListKind { DrinkCategories, IngredientTypes };

// One entry of a list: the name and its identifier (TypeID, IngTypeID).
struct ListEntry
{
    QString name;
    qint64 id = 0;
};

inline constexpr int kMaxListNameLength = 30;

// The window caption of each editor.
QString EditorCaption(ListKind kind);

// The editors' messages; n is the name typed, s the name of the selected entry.
QString MsgAddEmpty(ListKind kind);
QString MsgAddExists(ListKind kind, const QString& n);
QString MsgRemoveProtected(ListKind kind);
QString MsgRemoveQuestion(ListKind kind, const QString& s);
QString MsgUpdateEmpty(ListKind kind, const QString& s);
QString MsgUpdateExists(ListKind kind, const QString& n);
// A name longer than the box takes (only quaffix-cli can give one).
QString MsgNameTooLong(ListKind kind);

// Every entry of the list as stored (categories in table order, types in name order).
Result<QList<ListEntry>> ReadListEntries(db::Database& db, ListKind kind);
// Sorts entries as the editors' lists show them: by name as the program orders names.
void SortListEntries(QList<ListEntry>& entries);
// Whether an entry has that name, letter case ignored; the entry with identifier `except`
// does not count.
bool ListNameTaken(const QList<ListEntry>& entries, const QString& name, std::optional<qint64> except = {});

// What a command did: refused with a message, did nothing, or stored `entry`.
struct ListEdit
{
    QString message;                // set when refused: what the user is told
    std::optional<ListEntry> entry; // the entry added or renamed
};

// Add: the text (blanks at the ends removed) becomes a new entry under the next
// identifier. Refused when empty or taken (among `entries`, the list as shown).
Result<ListEdit> AddListEntry(db::Database& db, ListKind kind, const QList<ListEntry>& entries, const QString& text);

// Update: the selected entry takes the text as its name. Refused when the text is empty,
// taken by another entry (letter case ignored) or the selected entry's own name unchanged;
// nothing happens without a selection or when its row is gone.
Result<ListEdit> UpdateListEntry(db::Database& db, ListKind kind, const QList<ListEntry>& entries,
                                 const std::optional<ListEntry>& selected, const QString& text);

// Remove, before the question: the protected-entry message for entry 0, else empty.
QString RemoveRefusal(ListKind kind, const ListEntry& selected);
// Remove, once confirmed: moves the references onto entry 0 and deletes the entry, in
// one transaction. False when the row was already gone (the references are still moved).
Result<bool> RemoveListEntry(db::Database& db, ListKind kind, qint64 id);

// The entry named `name`: exactly that name, else the only one of it in another letter
// case; empty when none or several.
std::optional<ListEntry> FindListEntry(const QList<ListEntry>& entries, const QString& name);

} // namespace qfx::editing
