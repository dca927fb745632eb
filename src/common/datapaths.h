// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the program finds the files it ships and where it writes its own.
//
// Run from a build or an unpacked folder, both are the executable's folder. Installed, the
// shipped files (the bundled DRINKS96.MDB, the help books) are in <prefix>/share/quaffix, which
// the user cannot write; the database the program works on, and every file it writes into "the
// program's folder" (default export names, CSV files), then live in the user's data folder
// (QStandardPaths::AppDataLocation), where the bundled database is copied on first start.

#include "common/result.h"

#include <QString>

namespace qfx::paths {

struct ProgramFolders
{
    QString bundleDir;     // the shipped files: the executable's folder or <prefix>/share/quaffix
    QString dataDir;       // the program's folder for what it writes: bundleDir or the user's data folder
    bool userData = false; // dataDir is the user's data folder
};

// The folders for a program whose executable is in executableDir. The shipped files are in
// the executable's folder when the database or the user guide is there, otherwise in
// ../share/quaffix when that exists. Only a writable executable's folder is written to; an
// installed program always writes to the user's data folder (userDataDir, or the standard
// AppDataLocation of the running application when it is empty).
ProgramFolders LocateFolders(const QString& executableDir, const QString& userDataDir = {});

// The database file the program opens: DRINKS96.MDB in dataDir. In the user's data folder a
// missing database is copied from the bundled one first (a failed copy leaves nothing behind).
// Without a bundled database the path is still returned, so that opening it gives the
// start-up message about the missing database; only a failure to copy is an error.
Result<QString> EnsureDatabase(const ProgramFolders& folders);

// The database the window and quaffix-cli use when no other file is named.
Result<QString> ResolveDatabasePath(const QString& executableDir, const QString& userDataDir = {});

// A help book asked for by a full path that does not exist (help files are looked for beside
// the database, and the database may be in the user's data folder): the same file name among
// the shipped files of the running program. Returns path unchanged when nothing better is found.
QString FindShippedFile(const QString& path, const QString& bundleDir);

// The user guide (the program's help book) in a folder: the program's folder, or the open
// database's (FindShippedFile finds it among the shipped files when it is not there).
QString UserGuideIn(const QString& folder);

} // namespace qfx::paths
