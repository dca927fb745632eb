// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small filesystem of its own (tmpfs) that a test fills up, for writers on a full disk.
// Mounting needs root (CI runs as root); elsewhere mount() fails and the test says so.

#include <QString>

namespace qfx::test {

class SmallDisk
{
public:
    SmallDisk() = default;
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    static constexpr qint64 kPage = 4096;

    // Mounts a tmpfs of `bytes` on the folder at path (made when missing).
    bool mount(const QString& path, qint64 bytes);
    bool mounted() const { return m_mounted; }
    const QString& path() const { return m_path; }
    // Removes every file (not folders) at its top.
    void clear() const;
    // Fills it with the file "filler", then gives back `freeBytes` (whole pages).
    bool fillLeaving(qint64 freeBytes) const;

private:
    QString m_path;
    bool m_mounted = false;
};

} // namespace qfx::test
