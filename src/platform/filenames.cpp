// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/filenames.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace qfx::platform {

QString WithFilterExtension(const QString& path, const QString& selectedFilter)
{
    if (path.isEmpty() || path.endsWith(u'/'))
        return path;
    const QString name = QFileInfo(path).fileName();
    if (name.contains(u'.'))
        return path;
    // The first pattern of the filter that names an extension: "*.LST", "*.qdx".
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9_]+)"));
    const QRegularExpressionMatch m = pattern.match(selectedFilter);
    if (!m.hasMatch())
        return path;
    return path + u'.' + m.captured(1);
}

} // namespace qfx::platform
