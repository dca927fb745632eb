// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/checkedfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace qfx {

// What writers are given: every write goes to the save file, and the first one that is
// not taken whole marks the file failed for good.
class CheckedFile::Guarded : public QIODevice
{
public:
    explicit Guarded(CheckedFile& owner) : m_owner(owner) {}
    bool seek(qint64 pos) override { return m_owner.m_file.seek(pos) && QIODevice::seek(pos); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        if (m_owner.m_failed)
            return -1;
        const qint64 n = m_owner.m_file.write(data, len);
        if (n != len)
            m_owner.NoteFailure(m_owner.m_file.errorString());
        return n;
    }

private:
    CheckedFile& m_owner;
};

CheckedFile::CheckedFile(const QString& path) : m_file(path), m_device(new Guarded(*this)), m_path(path) {}

CheckedFile::~CheckedFile() = default;

void CheckedFile::NoteFailure(const QString& why)
{
    if (!m_failed && m_why.isEmpty())
        m_why = why;
    m_failed = true;
}

std::unique_ptr<CheckedFile> CheckedFile::Open(const QString& path)
{
    std::unique_ptr<CheckedFile> f(new CheckedFile(path));
    if (!f->m_file.open(QIODevice::WriteOnly)) {
        f->m_failed = true;
        f->m_why = f->m_file.errorString();
    } else {
        f->m_device->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    return f;
}

bool CheckedFile::Write(QByteArrayView bytes)
{
    if (m_failed)
        return false;
    if (m_file.write(bytes.data(), bytes.size()) != bytes.size())
        NoteFailure(m_file.errorString());
    return !m_failed;
}

Error CheckedFile::WriteError(const QString& why) const
{
    return Error{ErrFile, QCoreApplication::translate("Files", "The file %1 cannot be written: %2")
                              .arg(QDir::toNativeSeparators(m_path), why)};
}

Status CheckedFile::Commit()
{
    // QSaveFile::commit() does not report a failure of its own last buffered write, so the
    // buffer is flushed and checked here first: a full disk must never pass for success.
    m_device->close();
    if (m_failed && !m_file.isOpen())
        return WriteError(m_why);
    const bool flushed = !m_failed && m_file.flush() && m_file.error() == QFileDevice::NoError;
    if (!flushed) {
        const QString why = m_file.error() != QFileDevice::NoError ? m_file.errorString()
                            : !m_why.isEmpty()
                                ? m_why
                                : QCoreApplication::translate("Files", "not every byte could be written");
        m_file.cancelWriting();
        m_file.commit(); // removes the temporary file; the target stays as it was
        m_why = why;
        return WriteError(why);
    }
    if (!m_file.commit()) {
        m_why = m_file.errorString();
        return WriteError(m_why);
    }
    return {};
}

Status WriteFileChecked(const QString& path, QByteArrayView bytes)
{
    std::unique_ptr<CheckedFile> f = CheckedFile::Open(path);
    f->Write(bytes);
    return f->Commit();
}

} // namespace qfx
