// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Copies of the drink database, made with the engine's online backup, so that a copy is
// whole even while another program reads the file.

#include "common/result.h"

#include <QString>

namespace qfx::db {

class Database;

// Copies the open database to target (a file there is replaced), then checks the copy with
// the engine's integrity check; a copy that fails it is removed and the error says why.
Status BackupDatabase(Database& db, const QString& target);

// Puts the copy at source in place of the database at path: the copy is checked first, and
// the database is written in one step, so that a failure leaves it as it was.
Status RestoreDatabase(const QString& source, const QString& path);

// The folder of the copies beside a database: "backups" in its folder.
QString BackupFolder(const QString& databasePath);
// A new copy's path there: "<name>-<yyyyMMdd-HHmmss>.<suffix>".
QString NewBackupPath(const QString& databasePath);

} // namespace qfx::db
