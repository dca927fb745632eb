// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-dbbuild: builds the bundled drink database from the sources under data/, or a
// synthetic one for measurements.
//
//   quaffix-dbbuild --source DIR --out FILE
//   quaffix-dbbuild --source DIR --out FILE --synthetic N [--lines L] [--seed S]
//
// The database is written to a temporary file beside FILE and renamed into place only when
// every step succeeded, so a failed build never leaves a half-made FILE behind.

#include "dbbuild/dbbuild.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// Prints the syntax and hands back 2, so main can return the call directly; bad arguments thus
// exit with 2, while a failed build or move exits with 1.
int usage(QTextStream& err)
{
    err << "usage: quaffix-dbbuild --source DIR --out FILE [--synthetic N [--lines L] [--seed S]]\n";
    return 2;
}

// Clears a database together with the journal, write-ahead log and shared-memory files SQLite may
// keep beside it. QFile::remove only returns false for a missing file and that result is ignored,
// so this can be called whichever step failed.
void removeWithSideFiles(const QString& path)
{
    for (const char* side : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QString::fromLatin1(side));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QString source;
    QString target;
    // Zero stands for "not asked for": the parser accepts only positive values, so a later test
    // for > 0 is enough to choose the kind of build.
    int synthetic = 0;
    int lines = 5;
    quint32 seed = 1;
    const QStringList args = app.arguments().mid(1);
    // An option consumes its value through ++i, and a repeated option overrides the earlier one.
    // With "--source data --out", i = 0 takes "data", then i = 2 has no value after it, falls to
    // the last branch and ends in usage.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (a == u"--source" && hasValue) {
            source = args.at(++i);
        } else if (a == u"--out" && hasValue) {
            target = args.at(++i);
        } else if (a == u"--synthetic" && hasValue) {
            synthetic = args.at(++i).toInt(&ok);
            ok = ok && synthetic > 0;
        } else if (a == u"--lines" && hasValue) {
            lines = args.at(++i).toInt(&ok);
            ok = ok && lines > 0;
        } else if (a == u"--seed" && hasValue) {
            seed = args.at(++i).toUInt(&ok);
        } else {
            ok = false;
        }
        if (!ok)
            return usage(err);
    }
    if (source.isEmpty() || target.isEmpty())
        return usage(err);

    // The same folder as the target keeps both names on one file system, which a rename needs.
    const QString temp = target + QStringLiteral(".part");
    QElapsedTimer timer;
    timer.start();
    qfx::Status built;
    QString report;
    if (synthetic > 0) {
        built = qfx::build::BuildSyntheticDatabase(temp, source, synthetic, lines, seed);
    } else {
        // Each step runs only if the one before succeeded, so built keeps the first error. The
        // opened database lives in this inner block and is closed before the file is renamed or
        // removed below.
        built = qfx::build::CreateEmptyDatabase(temp, source);
        if (built) {
            qfx::Result<std::unique_ptr<qfx::db::Database>> opened = qfx::db::Database::open(temp);
            if (!opened) {
                built = opened.error();
            } else {
                built = qfx::build::ImportRecipes(*opened.value(), source, &report);
                if (built)
                    built = qfx::build::StockCabinet(*opened.value(), source, &report);
            }
        }
    }
    if (!built) {
        err << "quaffix-dbbuild: " << built.error().text << " (" << built.error().code << ")\n";
        removeWithSideFiles(temp);
        return 1;
    }
    if (!report.isEmpty())
        out << report << (report.endsWith(u'\n') ? "" : "\n");

    std::error_code ec;
    // An existing target is replaced. The error_code overload reports a failure instead of
    // throwing, so the temporary file can still be removed.
    std::filesystem::rename(QFile::encodeName(temp).toStdString(), QFile::encodeName(target).toStdString(), ec);
    if (ec) {
        err << "quaffix-dbbuild: cannot move " << temp << " to " << target << ": "
            << QString::fromStdString(ec.message()) << '\n';
        removeWithSideFiles(temp);
        return 1;
    }
    out << "quaffix-dbbuild: wrote " << QFileInfo(target).absoluteFilePath() << " in " << timer.elapsed() << " ms\n";
    return 0;
}
