// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/backup.h"

#include "database/enginedetail.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace qfx::db {
namespace {

// Copies every page of from's main database into to's.
Status CopyPages(sqlite3* from, sqlite3* to)
{
    // The engine records a failed start on the destination connection, so the error is read from
    // to, not from from.
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    if (!b)
        return detail::errorOf(to);
    // A lock another program holds is waited for as long as a statement waits.
    QElapsedTimer waited;
    waited.start();
    int rc;
    do {
        // A page count of -1 asks for all remaining pages in one step, so another program cannot
        // change the source between steps. The loop therefore repeats for a lock rather than for
        // progress.
        rc = sqlite3_backup_step(b, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            if (waited.elapsed() > Database::kBusyWaitMilliseconds)
                break;
            sqlite3_sleep(50);
        }
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    // Needed after every successful init, including when the wait ran out: it ends the copy and
    // frees b. The outcome is still judged by rc, the last step's result.
    sqlite3_backup_finish(b);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        return Error{ErrBusy, QStringLiteral("The copy could not be made: the database stayed locked by another "
                                             "program.")};
    if (rc != SQLITE_DONE)
        return detail::errorOf(to);
    return {};
}

// The integrity check of the file at path: "ok", or what it found.
Status CheckFile(const QString& path, BackupCheck check = BackupCheck::Full)
{
    Result<std::unique_ptr<Database>> copy = Database::open(path, OpenMode::ReadOnly);
    if (!copy)
        return copy.error();
    Result<QVariant> ok = (*copy)->scalar(check == BackupCheck::Full ? QStringLiteral("PRAGMA integrity_check")
                                                                     : QStringLiteral("PRAGMA quick_check"));
    if (!ok)
        return ok.error();
    if (ok->toString().compare(u"ok", Qt::CaseInsensitive) != 0)
        return Error{ErrDamaged,
                     QCoreApplication::translate("Database", "The copy %1 is damaged: %2").arg(path, ok->toString())};
    return {};
}

} // namespace

Status CheckBackup(const QString& path)
{
    return CheckFile(path);
}

// The copy is written to a ".part" file beside the target, checked there and only then renamed, so
// a copy that fails halfway or fails its check never takes the target's name.
Status BackupDatabase(Database& db, const QString& target, BackupCheck check)
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    const QString temp = target + QStringLiteral(".part");
    // A ".part" file left by an interrupted run would otherwise be opened as the destination.
    QFile::remove(temp);
    sqlite3* to = nullptr;
    const QByteArray p = temp.toUtf8();
    if (sqlite3_open_v2(p.constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const Error e{ErrFile, QCoreApplication::translate("Database", "The copy %1 cannot be made: %2")
                                   .arg(QDir::toNativeSeparators(target), QString::fromUtf8(sqlite3_errmsg(to)))};
        // The engine usually hands back a handle even when opening fails. It holds the message
        // read above, so it is closed only afterwards.
        sqlite3_close(to);
        return e;
    }
    // Inside a transaction the copy is made of the file as last committed, on a connection
    // of its own (the engine copies no database its own connection is changing).
    std::unique_ptr<Database> committed;
    sqlite3* from = db.handle();
    if (!sqlite3_get_autocommit(from)) {
        Result<std::unique_ptr<Database>> reader = Database::open(db.path(), OpenMode::ReadOnly);
        if (!reader) {
            sqlite3_close(to);
            QFile::remove(temp);
            return reader.error();
        }
        // Held outside this block because from points into it: the connection has to stay open
        // until CopyPages is done.
        committed = std::move(reader.value());
        from = committed->handle();
    }
    Status copied = CopyPages(from, to);
    // Closed before the check and the rename, since CheckFile opens the file anew and some
    // platforms refuse to rename an open file.
    sqlite3_close(to);
    if (copied)
        copied = CheckFile(temp, check);
    if (copied) {
        // QFile::rename does not overwrite an existing file, so the old target has to go first.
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
    // Neither open passes SQLITE_OPEN_CREATE, so a missing file at either path is an error instead
    // of a new, empty database.
    if (sqlite3_open_v2(s.constData(), &from, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        done = detail::errorOf(from);
    else if (sqlite3_open_v2(d.constData(), &to, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        done = detail::errorOf(to);
    else {
        sqlite3_busy_timeout(to, Database::kBusyWaitMilliseconds);
        done = CopyPages(from, to);
    }
    // Closing a null handle does nothing, which covers to when opening the source already failed.
    sqlite3_close(from);
    sqlite3_close(to);
    return done;
}

Result<RestoreOutcome> RestoreKeepingCurrent(const QString& source, const QString& path)
{
    // Checked before anything else, so that an unusable source ends the restore before a copy of
    // the current database is made.
    if (Status sound = CheckFile(source); !sound)
        return sound.error();
    RestoreOutcome outcome;
    // current lives until the end of this if/else, so its connection is closed before
    // RestoreDatabase writes to the same file.
    if (Result<std::unique_ptr<Database>> current = Database::open(path, OpenMode::ReadOnly); current) {
        const QString kept = NewBackupPath(path);
        // A failure here is only noted in the outcome and the restore goes on. The check is the
        // full one, so a database that can be copied but is damaged also leaves kept empty.
        outcome.keptStatus = BackupDatabase(**current, kept);
        if (outcome.keptStatus)
            outcome.kept = kept;
    } else {
        outcome.keptStatus = current.error();
    }
    if (Status s = RestoreDatabase(source, path); !s)
        return s.error();
    return outcome;
}

QString BackupFolder(const QString& databasePath)
{
    return QFileInfo(databasePath).absoluteDir().filePath(QStringLiteral("backups"));
}

QString NewBackupPath(const QString& databasePath)
{
    const QFileInfo db(databasePath);
    const QDir folder(BackupFolder(databasePath));
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = folder.filePath(QStringLiteral("%1-%2.%3").arg(db.completeBaseName(), stamp, db.suffix()));
    // Numbering starts at 2 because ListBackups counts a name without a number as 1.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1-%2-%3.%4").arg(db.completeBaseName(), stamp).arg(n).arg(db.suffix()));
    return path;
}

QList<BackupCopy> ListBackups(const QString& databasePath)
{
    const QFileInfo db(databasePath);
    // The name is escaped and the pattern anchored at both ends: for "bar.db", neither
    // "bar-old-20240131-090500.db" nor a ".part" file matches.
    const QRegularExpression named(u'^' + QRegularExpression::escape(db.completeBaseName()) +
                                       QStringLiteral("-(\\d{8}-\\d{6})(?:-(\\d+))?\\.") +
                                       QRegularExpression::escape(db.suffix()) + u'$',
                                   QRegularExpression::CaseInsensitiveOption);
    struct Found
    {
        BackupCopy copy;
        int n;
    };
    QList<Found> found;
    const QFileInfoList files = QDir(BackupFolder(databasePath)).entryInfoList(QDir::Files);
    for (const QFileInfo& f : files) {
        const QRegularExpressionMatch m = named.match(f.fileName());
        if (!m.hasMatch())
            continue;
        // Digits alone do not make a date: "20241399-000000" fits the pattern but is skipped here.
        const QDateTime made = QDateTime::fromString(m.captured(1), QStringLiteral("yyyyMMdd-HHmmss"));
        if (!made.isValid())
            continue;
        found.append({{f.absoluteFilePath(), made, f.size()}, m.captured(2).isEmpty() ? 1 : m.captured(2).toInt()});
    }
    // Copies of the same second are ordered by number, compared as integers, so "-10" comes before
    // "-9", which sorting by name would reverse.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.copy.made != b.copy.made ? a.copy.made > b.copy.made : a.n > b.n;
    });
    QList<BackupCopy> copies;
    for (const Found& f : std::as_const(found))
        copies.append(f.copy);
    return copies;
}

void PruneBackups(const QString& databasePath, int keep)
{
    // Newest first: the first copy met of a day is its last, the one before the next day's
    // its first.
    const QList<BackupCopy> copies = ListBackups(databasePath);
    QList<QDate> days;
    // With keep = 1 and copies of January 2 at 18:00, 12:00 and 09:00 and one of January 1, the
    // 12:00 copy goes as neither first nor last, and the January 1 copy because days then holds
    // two entries.
    for (qsizetype i = 0; i < copies.size(); ++i) {
        const QDate day = copies.at(i).made.date();
        if (days.isEmpty() || days.last() != day)
            days.append(day);
        // Neighbours are looked up in the list read at the start, so files already removed do not
        // shift the result. A day's only copy is both its first and its last.
        const bool lastOfDay = i == 0 || copies.at(i - 1).made.date() != day;
        const bool firstOfDay = i + 1 == copies.size() || copies.at(i + 1).made.date() != day;
        if (days.size() > keep || !(lastOfDay || firstOfDay))
            QFile::remove(copies.at(i).path);
    }
}

Result<QString> MakeDailyBackup(Database& db)
{
    const QList<BackupCopy> copies = ListBackups(db.path());
    if (!copies.isEmpty() && copies.first().made.date() == QDate::currentDate())
        return QString();
    const QString copy = NewBackupPath(db.path());
    if (Status s = BackupDatabase(db, copy, BackupCheck::Quick); !s)
        return s.error();
    PruneBackups(db.path());
    return copy;
}

Result<QString> BackupBeforeChange(Database& db)
{
    const QList<BackupCopy> copies = ListBackups(db.path());
    // This compares the files' modification times, not the time in the name: a copy written at
    // 10:00 still serves if the database last changed at 09:30, but not if it changed at 10:05.
    if (!copies.isEmpty() && QFileInfo(copies.first().path).lastModified() >= QFileInfo(db.path()).lastModified())
        return QString();
    const QString copy = NewBackupPath(db.path());
    if (Status s = BackupDatabase(db, copy, BackupCheck::Quick); !s)
        return s.error();
    // Pruned only once the new copy exists, so it counts as the day's last and an earlier copy
    // between it and the day's first is dropped.
    PruneBackups(db.path());
    return copy;
}

void KeepDailyBackups(Database& db)
{
    db.setBeforeWriteOfDay([](Database& d) -> Status {
        Result<QString> made = MakeDailyBackup(d);
        // Only the error is passed on; a new copy and one already made today both count as
        // success.
        return made ? Status() : Status(made.error());
    });
}

} // namespace qfx::db
