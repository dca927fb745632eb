// SPDX-License-Identifier: GPL-3.0-or-later
// bench_merge: times the merge of a synthetic drink database (the program's own format) into
// a database without drinks, beside inserting the same rows directly on SQLite in one
// transaction (categories, ingredients, drinks with their name keys, lines).
//
//   bench_merge [--drinks N] [--runs R] [--dir DIR]
//
// The source (DIR/DRINKS96.MDB, by default beside this program in synthetic-N/) is built
// with the synthetic generator when missing; every run merges into a fresh empty copy.

#include "benchsupport.h"
#include "database/engine.h"
#include "dbbuild/dbbuild.h"
#include "exchange/merge.h"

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

// The same rows inserted directly on SQLite in one transaction: the source's categories and
// ingredients the target lacks, every drink (with its name key, so that no trigger of the
// program's connection is needed) and every line.
double rawMs(const QString& target, const QString& source, QString* error)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(target).constData(), &db);
    const QByteArray attach = "ATTACH DATABASE '" + QFile::encodeName(source).replace('\'', "''") + "' AS s";
    sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr);
    QElapsedTimer t;
    t.start();
    char* err = nullptr;
    const int rc = sqlite3_exec(
        db,
        "BEGIN;"
        "CREATE TEMP TABLE ingmap AS SELECT S.ID AS old, coalesce((SELECT M.ID FROM main.Ingredients M WHERE "
        "  M.IngredientKey = S.IngredientKey LIMIT 1), (SELECT max(ID) FROM main.Ingredients) + S.ID) AS new "
        "  FROM s.Ingredients S;"
        "INSERT INTO main.Ingredients (ID, Ingredient, IngredientKey) SELECT M.new, S.Ingredient, S.IngredientKey "
        "  FROM s.Ingredients S JOIN ingmap M ON M.old = S.ID WHERE M.new NOT IN (SELECT ID FROM main.Ingredients);"
        "INSERT INTO main.DrinkTypes (TypeID, Type, TypeKey) SELECT (SELECT max(TypeID) FROM main.DrinkTypes) + "
        "  S.TypeID, S.Type, S.TypeKey FROM s.DrinkTypes S WHERE S.TypeKey NOT IN (SELECT TypeKey FROM "
        "  main.DrinkTypes WHERE TypeKey IS NOT NULL);"
        "INSERT INTO main.Drinks (ID, Name, NameKey, Description, GlassType, drinkType, Price, cost, Marked, LiqCab) "
        "  SELECT ID, Name, NameKey, Description, GlassType, drinkType, Price, cost, 0, 0 FROM s.Drinks ORDER BY "
        "  NameKey;"
        "INSERT INTO main.DrinkRel (DrinkID, IngID, seq, amount, measure, MetricAmount) SELECT R.DrinkID, M.new, "
        "  R.seq, R.amount, R.measure, R.MetricAmount FROM s.DrinkRel R JOIN ingmap M ON M.old = R.IngID;"
        "COMMIT;",
        nullptr, nullptr, &err);
    const double ms = msSince(t);
    if (rc != SQLITE_OK && error)
        *error = QString::fromUtf8(err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const bench::Options args = bench::ParseOptions(app.arguments(), 3);
    const int drinks = args.drinks;
    const int runs = args.runs;
    QString dir = args.dir;
    const QString source = bench::SyntheticDatabase(dir, drinks, out);
    if (source.isEmpty())
        return 1;
    const QString empty = QDir(dir).filePath(QStringLiteral("bench-merge-empty.mdb"));
    if (Status s = build::CreateEmptyDatabase(empty, QStringLiteral(QFX_SOURCE_DIR)); !s) {
        out << "could not build the empty database: " << s.error().text << '\n';
        return 1;
    }
    const QString work = QDir(dir).filePath(QStringLiteral("bench-merge.mdb"));

    QList<double> merged, raw;
    qint64 added = 0, rawDrinks = 0;
    for (int r = 0; r < runs; ++r) {
        QFile::remove(work);
        QFile::copy(empty, work);
        {
            auto opened = db::Database::open(work);
            if (!opened) {
                out << "cannot open " << work << ": " << opened.error().text << '\n';
                return 1;
            }
            QElapsedTimer t;
            t.start();
            const MergeEnd end = MergeDatabase(*opened.value(), source);
            merged << msSince(t);
            if (end.failed()) {
                out << "the merge failed: " << end.message << " (" << end.detail << ")\n";
                return 1;
            }
            added = end.counts.added;
        }
        QFile::remove(work);
        QFile::copy(empty, work);
        QString error;
        raw << rawMs(work, source, &error);
        if (!error.isEmpty()) {
            out << "the raw insert failed: " << error << '\n';
            return 1;
        }
        auto check = db::Database::open(work, db::OpenMode::ReadOnly);
        if (check)
            rawDrinks = check.value()->scalar(QStringLiteral("SELECT count(*) FROM Drinks")).value().toLongLong();
    }
    QFile::remove(work);
    QFile::remove(empty);
    out << "drinks: " << drinks << " (merged " << added << ", raw " << rawDrinks << "), runs: " << runs
        << " (medians)\n";
    out << "operation                     ms    raw ms   ratio\n";
    out << QStringLiteral("Merge into an empty db").leftJustified(24)
        << QString::number(median(merged), 'f', 1).rightJustified(9)
        << QString::number(median(raw), 'f', 1).rightJustified(10)
        << QString::number(median(merged) / std::max(median(raw), 0.001), 'f', 2).rightJustified(8) << '\n';
    return 0;
}
