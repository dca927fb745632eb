// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Makes a file or folder unwritable for the length of a test, also when the tests run as
// root (which ignores permission bits): then the immutable attribute is set instead.

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include <unistd.h>

namespace qfx::test {

class Unwritable
{
public:
    explicit Unwritable(QString path) : m_path(std::move(path))
    {
        if (::geteuid() == 0) {
            m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), m_path}) == 0;
        } else {
            m_perms = QFile::permissions(m_path);
            QFile::setPermissions(
                m_path, m_perms & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther));
        }
    }
    ~Unwritable()
    {
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
        else if (m_perms)
            QFile::setPermissions(m_path, m_perms);
    }
    Unwritable(const Unwritable&) = delete;
    Unwritable& operator=(const Unwritable&) = delete;

    // Whether the path really cannot be written now (a test skips when it cannot be made so).
    bool ok() const { return !QFileInfo(m_path).isWritable(); }

private:
    QString m_path;
    bool m_immutable = false;
    QFile::Permissions m_perms;
};

} // namespace qfx::test
