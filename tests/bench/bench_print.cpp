// SPDX-License-Identifier: GPL-3.0-or-later
// bench_print: times the condensed layout of 1,000 drinks of the synthetic 100,000-drink
// database written to a PDF file, against the same drink data read directly on SQLite
// (DrinkLookup's statement run once per name) and against the layout drawn on the recording
// printer (the layout's own work without painting). Prints medians of the runs.
//
//   bench_print [--drinks N] [--print P] [--runs R] [--dir DIR]

#include "benchsupport.h"
#include "database/opendb.h"
#include "dbbuild/dbbuild.h"
#include "printing/gui/qtpageprinter.h"
#include "printing/pages.h"
#include "testing/recordingprinter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>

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

// DrinkLookup's SQL run on SQLite for every drink, every column of every row read. Raw SQLite
// lacks the engine's sortkey() and fold(), so the drinks are found by their primary key,
// from a name-to-ID table read before the clock starts.
double directLookups(const QString& dbPath, const QStringList& names, qint64* rows)
{
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(dbPath.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return -1;
    QHash<QString, qint64> ids;
    {
        sqlite3_stmt* all = nullptr;
        sqlite3_prepare_v2(h, "SELECT Name, ID FROM Drinks", -1, &all, nullptr);
        while (sqlite3_step(all) == SQLITE_ROW)
            ids.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(all, 0))),
                       sqlite3_column_int64(all, 1));
        sqlite3_finalize(all);
    }
    const char* sql =
        "SELECT D.Name, T.Type, D.Price, D.cost, D.GlassType, D.Description, D.Marked, I.Ingredient, R.amount, "
        "R.MetricAmount, R.measure, R.IngID, I.Selected FROM Drinks AS D JOIN DrinkRel AS R ON R.DrinkID = D.ID "
        "LEFT JOIN Ingredients AS I ON I.ID = R.IngID LEFT JOIN DrinkTypes AS T ON T.TypeID = D.drinkType AND "
        "D.drinkType <> 0 WHERE D.ID = ?1 ORDER BY D.ID, R.seq, R.rowid";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return -1;
    }
    const double ms = timeMs([&] {
        for (const QString& n : names) {
            sqlite3_bind_int64(st, 1, ids.value(n));
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    (void)sqlite3_column_text(st, c);
                ++*rows;
            }
            sqlite3_reset(st);
        }
    });
    sqlite3_finalize(st);
    sqlite3_close(h);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bench::Options args = bench::ParseOptions(app.arguments(), 5);
    const int drinks = args.drinks;
    const int runs = args.runs;
    QString dir = args.dir;
    const int printCount = args.number(QStringLiteral("--print"), 1000);
    if (dir.isEmpty())
        dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("synthetic-%1").arg(drinks));
    QDir().mkpath(dir);
    const QString dbPath = QDir(dir).filePath(QStringLiteral("DRINKS96.MDB"));
    if (!QFile::exists(dbPath)) {
        std::printf("building %d synthetic drinks in %s ...\n", drinks, qPrintable(dbPath));
        if (Status s = build::BuildSyntheticDatabase(dbPath, QStringLiteral(QFX_SOURCE_DIR), drinks, 5, 1); !s) {
            std::printf("cannot build: %s\n", qPrintable(s.error().text));
            return 1;
        }
    }
    Result<std::unique_ptr<db::Database>> opened = OpenDrinkDatabase(dbPath, db::OpenMode::ReadOnly);
    if (!opened) {
        std::printf("cannot open %s\n", qPrintable(dbPath));
        return 1;
    }
    db::Database& db = *opened.value();
    QStringList names = print::AllDrinkNames(db).value();
    // Every n-th drink, spread over the whole list.
    QStringList chosen;
    const qsizetype step = std::max<qsizetype>(1, names.size() / printCount);
    for (qsizetype i = 0; i < names.size() && chosen.size() < printCount; i += step)
        chosen.append(names[i]);

    const QString pdf = QDir(dir).filePath(QStringLiteral("bench-condensed.pdf"));
    QList<double> toPdf, recorded, direct;
    int pages = 0;
    qint64 rows = 0;
    for (int r = 0; r < runs; ++r) {
        toPdf << timeMs([&] {
            std::unique_ptr<print::QtPagePrinter> p = print::QtPagePrinter::ForPdf(pdf);
            print::LookupDrinkSource source(db);
            const Result<print::PrintSummary> run = print::PrintCondensed(*p, source, chosen, {});
            pages = run ? run->pages : -1;
        });
        recorded << timeMs([&] {
            print::RecordingPrinter p;
            print::LookupDrinkSource source(db);
            (void)print::PrintCondensed(p, source, chosen, {});
        });
        rows = 0;
        direct << directLookups(dbPath, chosen, &rows);
    }
    const double mPdf = median(toPdf), mRec = median(recorded), mDirect = median(direct);
    std::printf("condensed layout, %lld of %lld drinks, %d pages, PDF of %lld KiB\n",
                static_cast<long long>(chosen.size()), static_cast<long long>(names.size()), pages,
                static_cast<long long>(QFileInfo(pdf).size() / 1024));
    std::printf("  to PDF (QtPagePrinter):         median %8.1f ms over %d runs\n", mPdf, runs);
    std::printf("  on the recording printer:       median %8.1f ms\n", mRec);
    std::printf("  DrinkLookup direct on SQLite:   median %8.1f ms (%lld rows)\n", mDirect,
                static_cast<long long>(rows));
    std::printf("  ratio PDF / direct SQLite: %.1f, recording / direct SQLite: %.1f\n",
                mDirect > 0 ? mPdf / mDirect : 0.0, mDirect > 0 ? mRec / mDirect : 0.0);
    return mPdf < 3000 ? 0 : 1;
}
