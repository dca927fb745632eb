// SPDX-License-Identifier: GPL-3.0-or-later
// bench_views: times the main window on a synthetic drink database: a cold start of the
// program process to the first drink shown, start-up inside this process, each of the six
// view builds side by side with its stored query run directly on SQLite, ShowDrink, and
// the peak memory of the program against an empty Qt window. Prints medians of the runs.
//
//   bench_views [--drinks N] [--runs R] [--dir DIR] [--program FILE]
//
// The database (DIR/DRINKS96.MDB, by default beside this program in synthetic-N/) is built
// with the synthetic generator when it is missing. The program for the cold start is
// quaffix-startbench, the program built to print its figures and leave once the first drink
// is shown; it is copied into DIR (it opens the database of its own folder). Runs on the
// offscreen platform unless a display is set. --program starts another build for the cold
// start (one built from an older tree, say); it is also given QFX_BENCH_EXIT_AFTER_START,
// which older builds of quaffix itself read for the same exit.

#include "benchsupport.h"
#include "dbbuild/dbbuild.h"
#include "drinks/drinkviews.h"
#include "mainwindow/gui/Mixomat.h"
#include "platform/qt/qtplatform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

using namespace qfx;

namespace {

using bench::median;

double timeMs(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// The peak resident memory of this process in KiB (0 when unknown).
qint64 peakMemoryKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Reads "<n> kB" out of a text.
qint64 kibIn(const QString& text)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(\\d+) kB")).match(text);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

// The stored query of a view run directly on SQLite: its SQL text read from QueryDefs,
// prepared, stepped to the end and every column of every row read as the view reads it.
// Gives the milliseconds, or a negative number when the query fails.
double rawQueryMs(sqlite3* handle, const QString& queryName, qint64* rows)
{
    sqlite3_stmt* lookup = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT SqlText FROM QueryDefs WHERE Name = ?1", -1, &lookup, nullptr) != SQLITE_OK)
        return -1;
    const QByteArray name = queryName.toUtf8();
    sqlite3_bind_text(lookup, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    QByteArray sql;
    if (sqlite3_step(lookup) == SQLITE_ROW)
        sql = reinterpret_cast<const char*>(sqlite3_column_text(lookup, 0));
    sqlite3_finalize(lookup);
    if (sql.isEmpty())
        return -1;

    qint64 n = 0;
    qint64 sink = 0;
    const double ms = timeMs([&] {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, sql.constData(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK)
            return;
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++n;
            for (int c = 0; c < columns; ++c) {
                // Text as the tree holds it (UTF-16), numbers as numbers.
                if (sqlite3_column_type(stmt, c) == SQLITE_TEXT) {
                    (void)sqlite3_column_text16(stmt, c);
                    sink += sqlite3_column_bytes16(stmt, c);
                } else {
                    sink += sqlite3_column_int64(stmt, c);
                }
            }
        }
        sqlite3_finalize(stmt);
    });
    if (rows)
        *rows = n;
    (void)sink;
    return ms;
}

// An empty Qt window shown on this platform: its peak memory is the baseline.
int runEmptyWindow()
{
    QMainWindow w;
    w.resize(800, 600);
    w.show();
    QApplication::processEvents();
    std::printf("empty window peak memory %lld kB\n", static_cast<long long>(peakMemoryKiB()));
    std::fflush(stdout);
    return 0;
}

struct ProcessRun
{
    double wallMs = -1; // spawn to exit
    QString output;
};

ProcessRun runProcess(const QString& program, const QStringList& args, bool benchExit)
{
    ProcessRun run;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (benchExit)
        env.insert(QStringLiteral("QFX_BENCH_EXIT_AFTER_START"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")) && !env.contains(QStringLiteral("DISPLAY")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return run;
    run.wallMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
    run.output = QString::fromLocal8Bit(p.readAllStandardOutput());
    return run;
}

QString row(const QString& label, double value, const QString& unit, int decimals = 1)
{
    return QStringLiteral("%1 %2 %3").arg(label, -36).arg(value, 8, 'f', decimals).arg(unit);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("--empty-window")))
        return runEmptyWindow();
    QTextStream out(stdout);

    const bench::Options args = bench::ParseOptions(app.arguments(), 7);
    const int drinks = args.drinks;
    const int runs = args.runs;
    QString dir = args.dir;
    const QString programSource = args.text(QStringLiteral("--program"), QStringLiteral(QFX_PROGRAM_PATH));
    const QString dbPath = bench::SyntheticDatabase(dir, drinks, out);
    if (dbPath.isEmpty())
        return 1;

    gui::QtPlatform platform;
    auto resetView = [&] {
        auto db = db::Database::open(dbPath);
        if (db)
            (void)db.value()->execute(QStringLiteral("UPDATE Constants SET Val = 'N' WHERE Var = 'View'"));
    };
    resetView();
    out << "drinks: " << drinks << ", runs: " << runs << ", platform: " << QGuiApplication::platformName() << '\n';

    // A cold start of the program process: spawn to the first drink shown, and its peak
    // memory against an empty Qt window's.
    const QString program = QDir(dir).filePath(QStringLiteral("quaffix"));
    QFile::remove(program);
    if (!QFile::copy(programSource, program)) {
        out << "could not copy the program into " << dir << '\n';
        return 1;
    }
    QList<double> cold;
    QList<double> coldInside;
    qint64 programPeak = 0;
    for (int r = 0; r < runs; ++r) {
        const ProcessRun run = runProcess(program, {}, true);
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("after ([0-9.]+) ms")).match(run.output);
        if (run.wallMs < 0 || !m.hasMatch()) {
            out << "the program did not start: " << run.output << '\n';
            return 1;
        }
        cold << run.wallMs;
        coldInside << m.captured(1).toDouble();
        programPeak = std::max(programPeak, kibIn(run.output));
    }
    qint64 emptyPeak = 0;
    for (int r = 0; r < std::min(runs, 3); ++r)
        emptyPeak = std::max(
            emptyPeak,
            kibIn(
                runProcess(QCoreApplication::applicationFilePath(), {QStringLiteral("--empty-window")}, false).output));
    out << row(QStringLiteral("cold start to first drink shown:"), median(cold), QStringLiteral("ms")) << '\n';
    out << row(QStringLiteral("  of which from main():"), median(coldInside), QStringLiteral("ms")) << '\n';
    out << row(QStringLiteral("peak memory, program:"), static_cast<double>(programPeak) / 1024.0,
               QStringLiteral("MiB"))
        << '\n';
    out << row(QStringLiteral("peak memory, empty Qt window:"), static_cast<double>(emptyPeak) / 1024.0,
               QStringLiteral("MiB"))
        << '\n';
    out << row(QStringLiteral("  program above empty window:"), static_cast<double>(programPeak - emptyPeak) / 1024.0,
               QStringLiteral("MiB"))
        << '\n';

    // Start-up inside this process: construction, loading (database, settings, names view,
    // first drink) and the first paint of the window.
    QList<double> startup;
    QList<double> loadOnly;
    for (int r = 0; r < runs; ++r) {
        Session session;
        std::unique_ptr<gui::Mixomat> w;
        double load = 0;
        startup << timeMs([&] {
            w = std::make_unique<gui::Mixomat>(session, platform, dir);
            load = timeMs([&] { w->Load(); });
            w->show();
            QApplication::processEvents();
        });
        loadOnly << load;
    }
    out << row(QStringLiteral("in-process start-up to first drink:"), median(startup), QStringLiteral("ms")) << '\n';
    out << row(QStringLiteral("  of which Load():"), median(loadOnly), QStringLiteral("ms")) << '\n';

    Session session;
    gui::Mixomat w(session, platform, dir);
    w.Load();
    w.show();
    QApplication::processEvents();

    // Each view built in the window, its stored query run raw on SQLite (same connection
    // set-up, the program's collations registered) side by side, and the entries alone
    // (stored query and entries, no tree).
    auto coreDb = db::Database::open(dbPath, db::OpenMode::ReadOnly);
    if (!coreDb) {
        out << "could not open the database\n";
        return 1;
    }
    out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
               .arg(QStringLiteral("view"), -11)
               .arg(QStringLiteral("build ms"), 9)
               .arg(QStringLiteral("raw ms"), 8)
               .arg(QStringLiteral("ratio"), 6)
               .arg(QStringLiteral("fill ms"), 8)
               .arg(QStringLiteral("entries"), 8);
    for (const views::ViewInfo& v : views::ViewTable()) {
        QList<double> raw;
        QList<double> build;
        QList<double> core;
        qint64 rows = 0;
        // Interleaved, so that both see the same machine load.
        for (int r = 0; r < runs; ++r) {
            raw << rawQueryMs(coreDb.value()->handle(), v.query, &rows);
            build << timeMs([&] { w.BuildView(v.kind); });
            QApplication::processEvents();
            core << timeMs([&] { (void)views::BuildView(*coreDb.value(), v.kind); });
        }
        const double b = median(build);
        const double q = median(raw);
        out << QStringLiteral("%1 %2 %3 %4 %5 %6  (entries alone %7 ms, %8 rows)\n")
                   .arg(v.key, -11)
                   .arg(b, 9, 'f', 1)
                   .arg(q, 8, 'f', 1)
                   .arg(q > 0 ? b / q : 0.0, 6, 'f', 2)
                   .arg(b - q, 8, 'f', 1)
                   .arg(w.TreeEntries().size(), 8)
                   .arg(median(core), 0, 'f', 1)
                   .arg(rows);
    }

    // ShowDrink over drinks spread through the names view.
    w.BuildView(views::ViewKind::Names);
    QStringList names;
    const qsizetype count = w.TreeEntries().size();
    for (qsizetype i = 0; i < 50 && count > 0; ++i)
        names << w.TreeEntries().at(i * count / 50).text;
    QList<double> show;
    for (int r = 0; r < runs; ++r) {
        for (const QString& n : std::as_const(names))
            show << timeMs([&] { w.ShowDrink(n); });
    }
    out << row(QStringLiteral("ShowDrink:"), median(show), QStringLiteral("ms"), 2) << '\n';
    resetView();
    return 0;
}
