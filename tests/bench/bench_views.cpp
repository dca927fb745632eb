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
#include <limits>
#include <memory>

using namespace qfx;

namespace {

using bench::median;
using bench::TimesAndRatio;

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

// The best SQL for the rows of each view, written by hand: each one reads the index that
// holds its rows in order. The categories list is written for a file whose drinks all have a
// category that exists, which the row check below confirms on the file measured.
QString handSql(views::ViewKind kind)
{
    switch (kind) {
    case views::ViewKind::Names:
        return QStringLiteral("SELECT Name, Marked FROM Drinks INDEXED BY Drinks_Name ORDER BY NameKey, Name");
    case views::ViewKind::Liquors:
        return QStringLiteral(
            "SELECT P.Ingredient AS Ingredient, D.Name AS Name, D.Marked AS Marked FROM Ingredients AS P "
            "INDEXED BY Ingredients_Ingredient CROSS JOIN Drinks AS D INDEXED BY Drinks_FirstIng ON D.FirstIngID = "
            "P.ID ORDER BY P.IngredientKey, P.Ingredient COLLATE BINARY, P.ID, D.NameKey, D.Name, D.ID");
    case views::ViewKind::Glasses:
        return QStringLiteral("SELECT COALESCE(GlassType, 0) AS GlassType, Name, Marked FROM Drinks INDEXED BY "
                              "Drinks_Glass ORDER BY COALESCE(GlassType, 0), NameKey, Name");
    case views::ViewKind::Categories:
        return QStringLiteral("SELECT T.Type AS Type, T.TypeID AS TypeID, D.Name AS Name, D.Marked AS Marked FROM "
                              "DrinkTypes AS T INDEXED BY DrinkTypes_Type CROSS JOIN Drinks AS D INDEXED BY "
                              "Drinks_drinkType ON D.drinkType = T.TypeID ORDER BY T.TypeKey, T.Type, T.TypeID, "
                              "D.NameKey, D.Name");
    case views::ViewKind::Marked:
        return QStringLiteral(
            "SELECT Name FROM Drinks INDEXED BY Drinks_Marked WHERE Marked <> 0 ORDER BY NameKey, Name");
    case views::ViewKind::LiqCab:
        return QStringLiteral("SELECT Name, LiqCab FROM Drinks INDEXED BY Drinks_LiqCab WHERE LiqCab IN (1, 2, 3) "
                              "ORDER BY NameKey, Name");
    }
    return {};
}

// The SQL prepared, stepped through at most `limit` rows (every row when negative) with every
// column read as the view reads it (text as the tree holds it, UTF-8; numbers as numbers).
// Gives the milliseconds, or a negative number when the statement fails.
double rawQueryMs(sqlite3* handle, const QString& text, qint64 limit, qint64* rows)
{
    const QByteArray sql = text.toUtf8();
    qint64 n = 0;
    qint64 sink = 0;
    bool ok = true;
    const double ms = timeMs([&] {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, sql.constData(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
            ok = false;
            return;
        }
        const int columns = sqlite3_column_count(stmt);
        while ((limit < 0 || n < limit) && sqlite3_step(stmt) == SQLITE_ROW) {
            ++n;
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_TEXT) {
                    (void)sqlite3_column_text(stmt, c);
                    sink += sqlite3_column_bytes(stmt, c);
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
    return ok ? ms : -1.0;
}

// Whether the hand-written SQL gives the view's entries; says so on out when it does not.
bool sameRows(db::Database& db, views::ViewKind kind, QTextStream& out)
{
    Result<QList<views::TreeEntry>> hand = views::ReadEntries(db, handSql(kind), {}, views::ViewEntryRules(kind));
    Result<views::ViewBuild> view = views::BuildView(db, kind);
    if (!hand || !view) {
        out << "problem: " << views::GetViewInfo(kind).key << ": " << (hand ? view.error().text : hand.error().text)
            << '\n';
        return false;
    }
    if (hand.value() != view->entries) {
        out << "problem: " << views::GetViewInfo(kind).key << ": the hand-written SQL gives " << hand->size()
            << " entries, the view " << view->entries.size() << '\n';
        return false;
    }
    return true;
}

// The first screen of each view as the window reads it (the view's stored query opened and
// its first slice read into entries) beside the hand-written SQL stepped through as many rows.
void firstScreens(db::Database& db, int runs, QTextStream& out)
{
    out << QStringLiteral("%1 %2 %3 %4 %5\n")
               .arg(QStringLiteral("first screen"), -13)
               .arg(QStringLiteral("program ms"), 11)
               .arg(QStringLiteral("raw ms"), 8)
               .arg(QStringLiteral("ratio"), 6)
               .arg(QStringLiteral("rows"), 7);
    for (const views::ViewInfo& v : views::ViewTable()) {
        if (!sameRows(db, v.kind, out))
            continue;
        QList<double> program;
        QList<double> raw;
        qint64 rows = 0;
        for (int r = 0; r < runs; ++r) {
            program << timeMs([&] {
                Result<std::unique_ptr<views::ViewReader>> reader = views::ViewReader::Open(db, v.kind);
                views::PackedEntries entries;
                if (reader)
                    (void)reader.value()->Read(views::ViewReader::kFirstSliceRows, entries);
                rows = reader ? reader.value()->Drinks() : 0;
            });
            raw << rawQueryMs(db.handle(), handSql(v.kind), rows, nullptr);
        }
        const double p = median(program);
        const double q = median(raw);
        out << QStringLiteral("%1 %2 %3\n").arg(v.key, -13).arg(TimesAndRatio(p, q, 11)).arg(rows, 7);
        out.flush();
    }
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

    out << "drinks: " << drinks << ", runs: " << runs << ", platform: " << QGuiApplication::platformName() << '\n';
    {
        auto readOnly = db::Database::open(dbPath, db::OpenMode::ReadOnly);
        if (!readOnly) {
            out << "could not open the database\n";
            return 1;
        }
        firstScreens(*readOnly.value(), runs, out);
    }
    if (args.number(QStringLiteral("--first-screen"), 0) > 0)
        return 0;

    gui::QtPlatform platform;
    auto resetView = [&] {
        auto db = db::Database::open(dbPath);
        if (db)
            (void)db.value()->execute(QStringLiteral("UPDATE Constants SET Val = 'N' WHERE Var = 'View'"));
    };
    resetView();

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
    // A long search on a large file would otherwise stop at the window's offer to stop it.
    w.SetStopOfferDelay(std::numeric_limits<int>::max());
    w.Load();
    w.show();
    QApplication::processEvents();

    // Each view built in the window (its first screen; the rest is read while the window
    // waits for events), the whole view read into entries, and the hand-written SQL stepped
    // through every row, side by side.
    auto coreDb = db::Database::open(dbPath, db::OpenMode::ReadOnly);
    if (!coreDb) {
        out << "could not open the database\n";
        return 1;
    }
    out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
               .arg(QStringLiteral("view"), -11)
               .arg(QStringLiteral("window ms"), 10)
               .arg(QStringLiteral("whole ms"), 9)
               .arg(QStringLiteral("raw ms"), 8)
               .arg(QStringLiteral("ratio"), 6)
               .arg(QStringLiteral("rows"), 8);
    for (const views::ViewInfo& v : views::ViewTable()) {
        if (!sameRows(*coreDb.value(), v.kind, out))
            continue;
        QList<double> raw;
        QList<double> build;
        QList<double> whole;
        qint64 rows = 0;
        // Interleaved, so that both see the same machine load.
        for (int r = 0; r < runs; ++r) {
            raw << rawQueryMs(coreDb.value()->handle(), handSql(v.kind), -1, &rows);
            build << timeMs([&] { w.BuildView(v.kind); });
            QApplication::processEvents();
            whole << timeMs([&] { (void)views::BuildView(*coreDb.value(), v.kind); });
        }
        const double q = median(raw);
        const double e = median(whole);
        out << QStringLiteral("%1 %2 %3 %4\n")
                   .arg(v.key, -11)
                   .arg(median(build), 10, 'f', 1)
                   .arg(TimesAndRatio(e, q, 9))
                   .arg(rows, 8);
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
