// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/datapaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace qfx::paths {

namespace {

// Decides which folder holds the shipped files and which one is written to, and sees to the
// database there. LocateFolders only looks at the file system and fills ProgramFolders.
// EnsureDatabase acts on the result: it copies the bundled database only when userData is set and
// the target is missing. ResolveDatabasePath runs the two in that order, while FindShippedFile and
// UserGuideIn work out paths and change nothing.
const QString kDatabaseName = u"DRINKS96.MDB"_s;
const QString kUserGuideName = u"quafx50u.hlp"_s;

bool holdsShippedFiles(const QDir& dir)
{
    return dir.exists(kDatabaseName) || dir.exists(kUserGuideName);
}

bool isWritableDir(const QString& path)
{
    const QFileInfo info(path);
    // The folder test is needed as well, since an ordinary file can be writable too.
    return info.isDir() && info.isWritable();
}

} // namespace

ProgramFolders LocateFolders(const QString& executableDir, const QString& userDataDir)
{
    ProgramFolders folders;
    const QDir exe(executableDir);
    const QString shared = QDir::cleanPath(exe.filePath(u"../share/quaffix"_s));
    // Without a share folder the executable's folder is taken even when it holds no shipped file,
    // so bundleDir is set either way.
    const bool besideExecutable = holdsShippedFiles(exe) || !QFileInfo(shared).isDir();
    folders.bundleDir = besideExecutable ? QDir::cleanPath(exe.absolutePath()) : shared;
    // With the database beside the executable in a read-only folder, bundleDir stays that folder
    // but dataDir becomes the user's, and userData is set.
    if (besideExecutable && isWritableDir(folders.bundleDir)) {
        folders.dataDir = folders.bundleDir;
        return folders;
    }
    folders.userData = true;
    // The standard location depends on the application's name, so that must be set before this
    // call, as main() does.
    folders.dataDir =
        userDataDir.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : userDataDir;
    return folders;
}

Result<QString> EnsureDatabase(const ProgramFolders& folders)
{
    const QString target = QDir(folders.dataDir).filePath(kDatabaseName);
    // An existing database is never copied over: it may hold the user's changes.
    if (!folders.userData || QFileInfo::exists(target))
        return target;
    const QString bundled = QDir(folders.bundleDir).filePath(kDatabaseName);
    if (!QFileInfo(bundled).isFile())
        return target; // opening it reports the missing database as start-up does

    if (!QDir().mkpath(folders.dataDir))
        return Error(ErrFile,
                     QCoreApplication::translate("Files", "The folder '%1' could not be made.").arg(folders.dataDir));
    // Copied under a temporary name and renamed, so that an interrupted copy is never taken
    // for the database on the next start.
    const QString partial = target + u".part"_s;
    // QFile::copy() refuses to overwrite, so a part file left by an interrupted copy would block
    // every later try.
    QFile::remove(partial);
    QFile source(bundled);
    if (!source.copy(partial)) {
        QFile::remove(partial);
        return Error(ErrFile, QCoreApplication::translate("Files", "The drink database could not be copied to '%1': %2")
                                  .arg(target, source.errorString()));
    }
    // The shipped file is read-only; the user's copy must not be.
    QFile copy(partial);
    // The copy takes over the source's permissions. They are widened before the rename, so that
    // the database never appears under its final name while still read-only.
    copy.setPermissions(copy.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // QFile::rename() fails when the target exists, so a database that has appeared there
    // meanwhile is kept.
    if (!copy.rename(target)) {
        QFile::remove(partial);
        return Error(ErrFile, QCoreApplication::translate("Files", "The drink database could not be copied to '%1': %2")
                                  .arg(target, copy.errorString()));
    }
    return target;
}

Result<QString> ResolveDatabasePath(const QString& executableDir, const QString& userDataDir)
{
    return EnsureDatabase(LocateFolders(executableDir, userDataDir));
}

QString FindShippedFile(const QString& path, const QString& bundleDir)
{
    if (path.isEmpty() || QFileInfo::exists(path) || bundleDir.isEmpty())
        return path;
    // Only the file name of the path is kept: "/data/quafx50u.hlp" is looked for as quafx50u.hlp
    // directly in bundleDir.
    const QString shipped = QDir(bundleDir).filePath(QFileInfo(path).fileName());
    return QFileInfo::exists(shipped) ? shipped : path;
}

QString UserGuideIn(const QString& folder)
{
    return QDir(folder).filePath(kUserGuideName);
}

} // namespace qfx::paths
