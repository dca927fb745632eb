// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/backup.h"

#include "database/enginedetail.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qfx::db {
namespace {

// Copies every page of from's main database into to's.
Status CopyPages(sqlite3* from, sqlite3* to)
{
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    if (!b)
        return detail::errorOf(to);
    int rc;
    do {
        rc = sqlite3_backup_step(b, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(50);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE)
        return detail::errorOf(to);
    return {};
}

// The integrity check of the file at path: "ok", or what it found.
Status CheckFile(const QString& path)
{
    Result<std::unique_ptr<Database>> copy = Database::open(path, OpenMode::ReadOnly);
    if (!copy)
        return copy.error();
    Result<QVariant> ok = (*copy)->scalar(QStringLiteral("PRAGMA integrity_check"));
    if (!ok)
        return ok.error();
    if (ok->toString().compare(u"ok", Qt::CaseInsensitive) != 0)
        return Error{ErrDamaged,
                     QCoreApplication::translate("Database", "The copy %1 is damaged: %2").arg(path, ok->toString())};
    return {};
}

} // namespace

Status BackupDatabase(Database& db, const QString& target)
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    const QString temp = target + QStringLiteral(".part");
    QFile::remove(temp);
    sqlite3* to = nullptr;
    const QByteArray p = temp.toUtf8();
    if (sqlite3_open_v2(p.constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const Error e{ErrFile, QCoreApplication::translate("Database", "The copy %1 cannot be made: %2")
                                   .arg(QDir::toNativeSeparators(target), QString::fromUtf8(sqlite3_errmsg(to)))};
        sqlite3_close(to);
        return e;
    }
    Status copied = CopyPages(db.handle(), to);
    sqlite3_close(to);
    if (copied)
        copied = CheckFile(temp);
    if (copied) {
        QFile::remove(target);
        if (!QFile::rename(temp, target))
            copied = Error{ErrFile, QCoreApplication::translate("Database", "The copy %1 cannot be made")
                                        .arg(QDir::toNativeSeparators(target))};
    }
    if (!copied)
        QFile::remove(temp);
    return copied;
}

Status RestoreDatabase(const QString& source, const QString& path)
{
    if (Status sound = CheckFile(source); !sound)
        return sound;
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    const QByteArray s = source.toUtf8(), d = path.toUtf8();
    Status done;
    if (sqlite3_open_v2(s.constData(), &from, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        done = detail::errorOf(from);
    else if (sqlite3_open_v2(d.constData(), &to, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        done = detail::errorOf(to);
    else {
        sqlite3_busy_timeout(to, Database::kBusyWaitMilliseconds);
        done = CopyPages(from, to);
    }
    sqlite3_close(from);
    sqlite3_close(to);
    return done;
}

QString BackupFolder(const QString& databasePath)
{
    return QFileInfo(databasePath).absoluteDir().filePath(QStringLiteral("backups"));
}

QString NewBackupPath(const QString& databasePath)
{
    const QFileInfo db(databasePath);
    return QDir(BackupFolder(databasePath))
        .filePath(QStringLiteral("%1-%2.%3")
                      .arg(db.completeBaseName(),
                           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")), db.suffix()));
}

} // namespace qfx::db
