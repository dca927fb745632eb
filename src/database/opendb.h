// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/engine.h"

namespace qfx {

// Opens the drink database guarded as start-up does: a missing file and a file that cannot
// be opened or read give distinct errors (code db::ErrFileMissing for a missing file).
// The file is checked for the tables and stored queries the program needs.
Result<std::unique_ptr<db::Database>> OpenDrinkDatabase(const QString& path,
                                                        db::OpenMode mode = db::OpenMode::ReadWrite);

// "The Drink Database 'DRINKS96.MDB' was not found" (with the file's own name).
QString DatabaseNotFoundMessage(const QString& path);
// "Could not find database <path>.  <engine text> - <number>"
QString DatabaseOpenFailedMessage(const QString& path, const Error& error);
// "The drink database 'DRINKS96.MDB' is read-only: ..." for a command that would change a
// database that can only be read.
QString ReadOnlyDatabaseMessage(const QString& path);
// The message that fits the error: not found, or could not open.
QString OpenFailureMessage(const QString& path, const Error& error);

} // namespace qfx
