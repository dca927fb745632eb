// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/opendb.h"

#include "database/backup.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace qfx {

Result<std::unique_ptr<db::Database>> OpenDrinkDatabase(const QString& path, db::OpenMode mode)
{
    if (!QFileInfo(path).isFile())
        return Error{db::ErrFileMissing, DatabaseNotFoundMessage(path)};
    Result<std::unique_ptr<db::Database>> opened = db::Database::open(path, mode);
    if (!opened)
        return opened.error();
    // A database of another program (or an empty file) lacks the drink tables. They are
    // asked for in one read; a file whose tables cannot be listed lacks the first.
    const char16_t* const needed[] = {u"Drinks", u"DrinkRel", u"Ingredients", u"Constants", u"QueryDefs"};
    const Result<db::Rows> present = opened.value()->select(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name COLLATE NOCASE IN "
                       "('Drinks', 'DrinkRel', 'Ingredients', 'Constants', 'QueryDefs')"));
    for (const char16_t* table : needed) {
        bool found = false;
        for (qint64 r = 0; present && r < present->count && !found; ++r)
            found = present->at(r, 0).toString().compare(QStringView(table), Qt::CaseInsensitive) == 0;
        if (!found)
            return Error{
                1,
                QCoreApplication::translate("Database", "The file holds no table '%1'").arg(QString::fromUtf16(table))};
    }
    // The day's copy of a database the program changes, before its first change of the day.
    if (!opened.value()->isReadOnly())
        db::KeepDailyBackups(*opened.value());
    return opened;
}

QString DatabaseNotFoundMessage(const QString& path)
{
    return QCoreApplication::translate("Database", "The Drink Database '%1' was not found")
        .arg(QFileInfo(path).fileName());
}

QString DatabaseOpenFailedMessage(const QString& path, const Error& error)
{
    return QCoreApplication::translate("Database", "Could not find database %1.  %2 - %3")
        .arg(path, error.text, QString::number(error.code));
}

QString ReadOnlyDatabaseMessage(const QString& path)
{
    return QCoreApplication::translate(
               "Database", "The drink database '%1' is read-only: drinks can be looked up and browsed, but this "
                           "change cannot be saved. Make the file and its folder writable to change it.")
        .arg(QFileInfo(path).fileName());
}

QString OpenFailureMessage(const QString& path, const Error& error)
{
    // A file that is only busy, or a query the bounds stopped, is not a file that cannot be found.
    if (error.code == ErrBusy || error.code == ErrQueryStopped || error.code == ErrQueryCancelled)
        return error.text;
    return error.code == db::ErrFileMissing ? DatabaseNotFoundMessage(path) : DatabaseOpenFailedMessage(path, error);
}

} // namespace qfx
