// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/mergefuzz.h"

#include <QFile>

namespace qfx {

// Runs one merge from a file on disk and hands back its outcome; a failed write gives NotValid
// before target is touched.
MergeEnd FuzzMergeSource(db::Database& target, const QByteArray& sourceBytes, const QString& scratchPath)
{
    MergeEnd end;
    {
        // The inner block closes the file, which flushes its bytes, before MergeDatabase opens it
        // by path.
        QFile file(scratchPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(sourceBytes) != sourceBytes.size()) {
            end.kind = MergeEnd::NotValid;
            end.detail = QStringLiteral("the scratch file could not be written");
            return end;
        }
    }
    {
        db::Transaction undo(target); // never committed: the target stays as it was
        end = MergeDatabase(target, scratchPath);
    }
    QFile::remove(scratchPath);
    QFile::remove(scratchPath + QStringLiteral("-journal"));
    return end;
}

} // namespace qfx
