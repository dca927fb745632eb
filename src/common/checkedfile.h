// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one way the program writes a file outside its database. The bytes go to a temporary
// file beside the target; commit() flushes them, checks that every write and the flush
// succeeded, and only then puts the new file in place of the old one. On any failure the
// old file stays as it was and the error says which file could not be written and why.

#include "common/result.h"

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

#include <memory>

namespace qfx {

class CheckedFile
{
public:
    ~CheckedFile();
    // Opens the temporary file for the target path. When it cannot be created, Failed() is
    // true at once, Why() tells why, and Commit() returns the error.
    static std::unique_ptr<CheckedFile> Open(const QString& path);
    bool Failed() const { return m_failed; }

    // The device to write to (text writers, QPdfWriter, ...). Writes that fail are noticed by
    // Commit() even when the caller did not check them: the first short write is kept, and
    // every later write is refused (the file underneath forgets a failure at its next write).
    QIODevice& Device() { return *m_device; }
    // Writes bytes; false (and the failure remembered) when not all were written.
    bool Write(QByteArrayView bytes);

    // Flushes, checks and replaces the target. After a failure the target is untouched and
    // the temporary file is removed.
    Status Commit();
    // Drops what was written; the target is untouched.
    void Cancel()
    {
        m_failed = true;
        m_file.cancelWriting();
    }

    const QString& Path() const { return m_path; }
    // "The file x cannot be written: <why>", for this file.
    Error WriteError(const QString& why) const;
    // Why the last Commit() failed (the system's words), for a caller with its own message.
    const QString& Why() const { return m_why; }

private:
    class Guarded;
    explicit CheckedFile(const QString& path);
    void NoteFailure(const QString& why);
    QSaveFile m_file;
    std::unique_ptr<QIODevice> m_device;
    QString m_path;
    bool m_failed = false;
    QString m_why;
};

// Writes the whole of bytes to path through a CheckedFile.
Status WriteFileChecked(const QString& path, QByteArrayView bytes);

} // namespace qfx
