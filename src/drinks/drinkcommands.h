// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window's commands on drinks, as plain operations: marking a drink, marking every
// drink of a list, unmarking all, giving the marked drinks a category, deleting a drink, and
// the text a drink is copied to the clipboard as.

#include "common/result.h"
#include "drinks/drinkdisplay.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qfx::db {
class Database;
}

namespace qfx::marking {

// Toggles the mark of the drink named sDrink: an empty or "no" mark becomes "yes", "yes"
// becomes "no". Gives the new state for ShowMark: 1 marked, 0 not marked, -1 no such drink.
Result<int> SetMark(db::Database& db, const QString& sDrink);

// Marks every drink named in names (headings and names of no drink are passed over), in
// one transaction: all are marked or, on a failure, none. Gives the number of drinks marked.
Result<qint64> MarkAll(db::Database& db, const QStringList& names);

// Clears every drink's mark (the stored query UnMarkAll).
Result<qint64> UnmarkAll(db::Database& db);

// Gives every marked drink the category nTypeId (the stored query ConvertToCat).
Result<qint64> ConvertToCategory(db::Database& db, qint64 nTypeId);

// Deletes the drink named sName and its ingredient lines in one transaction; false when no
// drink has that name.
Result<bool> DeleteDrink(db::Database& db, const QString& sName);

// The categories frmConvToCat offers: every DrinkTypes row in the table's order.
struct Category
{
    qint64 id = 0;
    QString name;
};
Result<QList<Category>> Categories(db::Database& db);

// Whether the entry at index of a tree has entries under it (a heading).
bool IsHeading(const QList<views::TreeEntry>& entries, qsizetype index);
// The names of the drink entries of a tree (headings left out).
QStringList DrinkEntryNames(const QList<views::TreeEntry>& entries);

// The question Delete asks before it deletes.
QString DeleteQuestion(const QString& entryText);
QString DeleteTitle();

// The entry the tree selects after the entry at index removed was deleted from a tree that
// now holds remaining entries: the one above, the first when the first was removed, -1 when
// the tree is empty.
qsizetype EntryAfterDelete(qsizetype removed, qsizetype remaining);

// Copy to Clipboard: name, ingredients, recipe, glass, category, then the price line.
QString ClipboardText(const display::DisplayTexts& t);
// Append to Clipboard: the present clipboard text, one line break, the drink's text.
QString AppendedClipboardText(const QString& present, const display::DisplayTexts& t);

} // namespace qfx::marking
