// SPDX-License-Identifier: GPL-3.0-or-later
// bench_marking: times Mark All In Current List over every drink, Unmark All and deleting a
// drink on a synthetic drink database, each beside the same change made directly on SQLite.
//
//   bench_marking [--drinks N] [--runs R] [--dir DIR]
//
// The database (DIR/DRINKS96.MDB, by default beside this program in synthetic-N/) is built
// with the synthetic generator when missing; every run works on a fresh copy.

#include "benchsupport.h"
#include "database/engine.h"
#include "dbbuild/dbbuild.h"
#include "drinks/drinkcommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>

using namespace qfx;

namespace {

using bench::median;
using bench::msSince;

// Runs one statement directly on SQLite and gives its time.
double rawMs(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    QElapsedTimer t;
    t.start();
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    const double ms = msSince(t);
    sqlite3_close(db);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const bench::Options args = bench::ParseOptions(app.arguments(), 7);
    const int drinks = args.drinks;
    const int runs = args.runs;
    QString dir = args.dir;
    const QString source = bench::SyntheticDatabase(dir, drinks, out);
    if (source.isEmpty())
        return 1;
    const QString work = QDir(dir).filePath(QStringLiteral("bench-marking.mdb"));

    QList<double> markAll, markAllRaw, unmark, unmarkRaw, del, delRaw;
    for (int r = 0; r < runs; ++r) {
        QFile::remove(work);
        QFile::copy(source, work);
        auto opened = db::Database::open(work);
        if (!opened) {
            out << "cannot open " << work << ": " << opened.error().text << '\n';
            return 1;
        }
        db::Database& db = *opened.value();
        Result<db::Rows> rows = db.select(QStringLiteral("SELECT Name FROM Drinks ORDER BY NameKey, Name"));
        QStringList names;
        for (qint64 i = 0; i < rows->count; ++i)
            names << rows->at(i, 0).toString();

        QElapsedTimer t;
        t.start();
        (void)marking::UnmarkAll(db);
        unmark << msSince(t);
        t.restart();
        (void)marking::MarkAll(db, names);
        markAll << msSince(t);
        t.restart();
        (void)marking::DeleteDrink(db, names[names.size() / 2]);
        del << msSince(t);
        opened.value().reset();

        // The same changes in the same order on a fresh copy, directly on SQLite.
        QFile::remove(work);
        QFile::copy(source, work);
        unmarkRaw << rawMs(work, "UPDATE Drinks SET Marked = 0 WHERE Marked <> 0");
        markAllRaw << rawMs(work, "UPDATE Drinks SET Marked = 1 WHERE Marked IS NOT 1");
        delRaw << rawMs(work, "BEGIN; DELETE FROM DrinkRel WHERE DrinkID = (SELECT min(ID) FROM Drinks); "
                              "DELETE FROM Drinks WHERE ID = (SELECT min(ID) FROM Drinks); COMMIT;");
    }
    QFile::remove(work);
    out << "drinks: " << drinks << ", runs: " << runs << " (medians)\n";
    out << "operation                     ms    raw ms   ratio\n";
    const auto row = [&](const char* what, const QList<double>& a, const QList<double>& b) {
        out << QString::fromLatin1(what).leftJustified(24) << QString::number(median(a), 'f', 1).rightJustified(9)
            << QString::number(median(b), 'f', 1).rightJustified(10)
            << QString::number(median(a) / std::max(median(b), 0.001), 'f', 2).rightJustified(8) << '\n';
    };
    row("Mark All (every drink)", markAll, markAllRaw);
    row("Unmark All", unmark, unmarkRaw);
    row("Delete a drink", del, delRaw);
    return 0;
}
