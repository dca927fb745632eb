// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every benchmark program shares: its options, medians, elapsed milliseconds, and the
// synthetic drink database it measures on.

#include "dbbuild/dbbuild.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

namespace qfx::bench {

// The options of a benchmark: --drinks N, --runs R, --dir DIR and the program's own ones,
// each followed by its value.
struct Options
{
    int drinks = 100000;
    int runs = 1;
    QString dir;
    QHash<QString, QString> own; // "--import" -> "2000"

    // An own option as a whole number (at least 1), or `otherwise` when it is not given.
    int number(const QString& name, int otherwise) const
    {
        bool ok = false;
        const int n = own.value(name).toInt(&ok);
        return ok ? std::max(1, n) : otherwise;
    }
    QString text(const QString& name, const QString& otherwise) const { return own.value(name, otherwise); }
};

// Reads the options from the program's arguments (the first, the program, is skipped).
inline Options ParseOptions(const QStringList& arguments, int defaultRuns)
{
    Options o;
    o.runs = defaultRuns;
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
        const QString& name = arguments[i];
        const QString& value = arguments[i + 1];
        if (name == u"--drinks")
            o.drinks = std::max(1, value.toInt());
        else if (name == u"--runs")
            o.runs = std::max(1, value.toInt());
        else if (name == u"--dir")
            o.dir = value;
        else
            o.own.insert(name, value);
    }
    return o;
}

// The median (the mean of the two middle values for an even count); 0 for no values.
inline double median(QList<double> v)
{
    if (v.isEmpty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// The columns "program ms, SQL ms, ratio" of a benchmark's table line, at these widths.
inline QString TimesAndRatio(double programMs, double rawMs, int programWidth = 10, int rawWidth = 8)
{
    return QStringLiteral("%1 %2 %3")
        .arg(programMs, programWidth, 'f', 1)
        .arg(rawMs, rawWidth, 'f', 1)
        .arg(rawMs > 0 ? programMs / rawMs : 0.0, 6, 'f', 2);
}

inline double msSince(const QElapsedTimer& t)
{
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// Drops a file's pages (and its journal's) from the page cache, so that the next run reads
// it cold; pending writes are flushed first. Nothing where that is not possible.
inline void DropFromPageCache(const QString& path)
{
    for (const QString& p : QStringList{path, path + QStringLiteral("-journal")}) {
        const QByteArray name = QFile::encodeName(p);
        const int fd = ::open(name.constData(), O_RDONLY);
        if (fd < 0)
            continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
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
