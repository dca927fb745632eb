// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Copies of the drink database, made with the engine's online backup, so that a copy is
// whole even while another program reads the file.

#include "common/result.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace qfx::db {

class Database;

// How a new copy is checked: Full, the engine's integrity check (every index against its
// table; seconds for a large file); Quick, its quick check (the pages and rows, not the
// indexes' contents; a tenth of the time), for the copies the program makes by itself.
enum class BackupCheck { Full, Quick };

// Copies the open database to target (a file there is replaced), then checks the copy; a
// copy that fails the check is removed and the error says why.
Status BackupDatabase(Database& db, const QString& target, BackupCheck check = BackupCheck::Full);

// The engine's integrity check of a copy: ErrDamaged saying what it found.
Status CheckBackup(const QString& path);

// Puts the copy at source in place of the database at path: the copy is checked first, and
// the database is written in one step, so that a failure leaves it as it was.
Status RestoreDatabase(const QString& source, const QString& path);

// A restore that keeps the database as it was: the copy at source is checked, the database
// at path copied into its backup folder (a database too damaged to copy is replaced all the
// same), then the copy put in its place. No connection of this program may hold the
// database while it runs.
struct RestoreOutcome
{
    QString kept;      // where the database as it was went (empty when it could not be kept)
    Status keptStatus; // why it could not be kept
};
Result<RestoreOutcome> RestoreKeepingCurrent(const QString& source, const QString& path);

// The folder of the copies beside a database: "backups" in its folder.
QString BackupFolder(const QString& databasePath);
// A new copy's path there: "<name>-<yyyyMMdd-HHmmss>.<suffix>" ("-2", "-3"... added to a
// name already taken).
QString NewBackupPath(const QString& databasePath);

// How many days the backup folder keeps copies of: the last seven days that have copies,
// and of each its first copy (the file before that day's first change) and its last (before
// the latest large change).
inline constexpr int kKeptBackups = 7;

struct BackupCopy
{
    QString path;
    QDateTime made; // from the copy's name (local time)
    qint64 bytes = 0;
};

// The copies of the database in its backup folder, newest first (files named as
// NewBackupPath names them; anything else there is left alone).
QList<BackupCopy> ListBackups(const QString& databasePath);
// Removes the copies of days before the newest `keep` days, and those between the first and
// the last copy of a day.
void PruneBackups(const QString& databasePath, int keep = kKeptBackups);

// The day's copy (quickly checked): made (and the folder pruned) when the folder holds no
// copy made today.
// Gives the new copy's path, empty when there was one already.
Result<QString> MakeDailyBackup(Database& db);
// The copy before a large change (a merge, updating prices, recalculating costs; quickly
// checked): made when
// there is no copy, or the newest is older than the database file's last change. Gives the
// new copy's path, empty when the newest copy is the file as it is.
Result<QString> BackupBeforeChange(Database& db);
// Makes the connection take the day's copy before its first write of each day. A copy that
// cannot be made does not stop the write; Database::beforeWriteStatus() tells why.
void KeepDailyBackups(Database& db);

} // namespace qfx::db
