// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Drink Exchange export and import as the dialogs run them: which drinks each export
// choice takes, writing a file whole, importing a file with its counters, and the messages.

#include "common/result.h"
#include "exchange/dxformat.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qfx::db {
class Database;
}

namespace qfx::exchange {

// The marked drinks, in the order of the marked view.
Result<QStringList> MarkedDrinkNames(db::Database& db);
// The drinks of category nCat, in the table's order.
Result<QStringList> CategoryDrinkNames(db::Database& db, qint64 nCat);

struct Category
{
    qint64 id = 0;
    QString name;
};
// Every category, sorted by name as the program sorts names.
Result<QList<Category>> SortedCategories(db::Database& db);

// Writes the header and the block of every named drink that exists, in order, to path: the
// file is written whole or not at all (an old file stays as it was on a failure).
// When a drink holds a character Windows-1252 lacks, the whole file is written as UTF-8
// behind a byte-order mark (utf8 is then true, and the front ends say so once).
struct ExportCount
{
    int written = 0;
    QStringList missing; // names of no drink with ingredient lines
    QStringList folded;  // drinks whose one-line values held line breaks, written as spaces
    bool utf8 = false;
};
Result<ExportCount> ExportDrinkFile(db::Database& db, const QString& path, const QStringList& names);

// "drinks.qdx" in the folder of the database, with the platform's separators.
QString DefaultExportPath(const QString& databasePath);

QString EmptyExportNameMessage();
// Said of a drink whose one-line values held line breaks, written as spaces.
QString FoldedNotice(const QString& drinkName);
QString ReplaceQuestion(const QString& path);
QString NoCategoryMessage();
QString NotValidFileNameMessage(const QString& enteredName);

// Imports a Drink Exchange file: the header check, then DXImport adding to counters. Gives
// the message to show: empty when the import read the whole file, the header message for a
// file that is not one, the could-not-open message for a file that cannot be opened, and for
// a reading that stopped early DXStopMessage (after the could-not-open message for a
// failure).
QString ImportFile(db::Database& db, const QString& path, DXCounters& counters, const DXProgress& progress = {});
QString EmptyImportNameMessage();

} // namespace qfx::exchange
