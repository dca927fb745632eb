// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/smalldisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace qfx::test {
namespace {

// Gives a test a tmpfs through the mount and umount tools, and fills it to a chosen amount of free
// space. mount() must come first, as it sets the path that clear() and fillLeaving() work on; the
// destructor unmounts only after a successful mount.
bool RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

SmallDisk::~SmallDisk()
{
    // -l detaches the filesystem even while something on it is still in use.
    if (m_mounted)
        (void)RunTool(QStringLiteral("umount"), {QStringLiteral("-l"), m_path});
}

bool SmallDisk::mount(const QString& path, qint64 bytes)
{
    if (geteuid() != 0 || !QDir().mkpath(path))
        return false;
    m_path = path;
    m_mounted =
        RunTool(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                          QStringLiteral("size=%1k").arg(bytes / 1024), QStringLiteral("tmpfs"), path});
    return m_mounted;
}

void SmallDisk::clear() const
{
    const QDir d(m_path);
    for (const QString& f : d.entryList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(d.filePath(f));
}

bool SmallDisk::fillLeaving(qint64 freeBytes) const
{
    QFile filler(m_path + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray chunk(64 * 1024, 'x');
    // Flushing after each chunk makes a full disk end the loop instead of leaving data in the
    // buffer.
    while (filler.write(chunk) == chunk.size() && filler.flush()) {
    }
    filler.close();
    // Some bytes of the last chunk may be buffered past the end: the file's size is what
    // the disk holds, rounded to pages.
    const qint64 held = (QFileInfo(filler).size() / kPage) * kPage;
    // Asking for 10000 bytes gives back two pages, 8192. A negative result means the filler holds
    // less than was asked for.
    const qint64 keep = held - (freeBytes / kPage) * kPage;
    return keep >= 0 && QFile::resize(filler.fileName(), keep);
}

} // namespace qfx::test
