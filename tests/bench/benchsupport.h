#pragma once

// What every benchmark program shares: medians, elapsed milliseconds, and the synthetic
// drink database it measures on.

#include "dbbuild/dbbuild.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QTextStream>

#include <algorithm>

namespace qfx::bench {

// The median (the mean of the two middle values for an even count); 0 for no values.
inline double median(QList<double> v)
{
    if (v.isEmpty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

inline double msSince(const QElapsedTimer& t)
{
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// DIR/DRINKS96.MDB of a synthetic database of `drinks` drinks, built when missing; an empty
// dir becomes synthetic-N beside the program. Empty (with the reason on out) when it cannot
// be built.
inline QString SyntheticDatabase(QString& dir, int drinks, QTextStream& out)
{
    if (dir.isEmpty())
        dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("synthetic-%1").arg(drinks));
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(QStringLiteral("DRINKS96.MDB"));
    if (!QFileInfo::exists(path)) {
        out << "building " << path << " with " << drinks << " drinks...\n";
        out.flush();
        if (Status s = build::BuildSyntheticDatabase(path, QStringLiteral(QFX_SOURCE_DIR), drinks, 5, 1); !s) {
            out << "could not build the database: " << s.error().text << '\n';
            return {};
        }
    }
    return path;
}

} // namespace qfx::bench
