// SPDX-License-Identifier: GPL-3.0-or-later
// bench_merge: times the merge of a synthetic drink database of 20,000 drinks (the program's
// own format, another seed) into a copy of the synthetic database of N drinks, beside the
// best plain SQL for the same work on SQLite in one transaction (the ingredients the target
// lacks, the drinks whose name key it lacks with their lines, the lines before their drinks
// as the program writes them), checked to store the same drinks and lines. Each run starts
// from a fresh copy; the first run of each side reads the files cold. The merge begins with a
// checked copy of the target (the backup before a change), which the SQL side does not make:
// that copy is timed on its own too, and the merge without it is compared as well.
//
//   bench_merge [--drinks N] [--runs R] [--dir DIR] [--source FILE]
//
// The databases (DIR/DRINKS96.MDB and DIR/merge-20000.mdb, by default beside this program
// in synthetic-N/) are built with the synthetic generator when missing.

#include "benchsupport.h"
#include "database/backup.h"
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

// The same work by hand: ingredients matched by key (the missing ones added), the drinks
// whose key the target lacks, their lines first, then the drink rows.
const char* const kRawMerge =
    "BEGIN;"
    "CREATE TEMP TABLE ingmap AS SELECT SI.ID AS src, (SELECT I.ID FROM main.Ingredients AS I WHERE "
    "  I.IngredientKey = SI.IngredientKey ORDER BY I.ID LIMIT 1) AS dst, SI.* FROM s.Ingredients AS SI;"
    "INSERT INTO main.Ingredients (ID, Ingredient, IngredientKey, Type, UnitType, UnitPrice, OzPerUnit, Selected) "
    "  SELECT (SELECT MAX(ID) FROM main.Ingredients) + ROW_NUMBER() OVER (ORDER BY src), Ingredient, IngredientKey, "
    "  0, UnitType, UnitPrice, OzPerUnit, 0 FROM temp.ingmap WHERE dst IS NULL;"
    "UPDATE temp.ingmap SET dst = (SELECT I.ID FROM main.Ingredients AS I WHERE I.IngredientKey = "
    "  ingmap.IngredientKey ORDER BY I.ID LIMIT 1) WHERE dst IS NULL;"
    "CREATE TEMP TABLE drinkmap AS SELECT SD.ID AS src, (SELECT MAX(ID) FROM main.Drinks) + ROW_NUMBER() OVER "
    "  (ORDER BY SD.ID) AS dst FROM s.Drinks AS SD WHERE NOT EXISTS (SELECT 1 FROM main.Drinks AS D WHERE "
    "  D.NameKey = SD.NameKey);"
    "INSERT INTO main.DrinkRel (DrinkID, IngID, seq, amount, measure, MetricAmount) SELECT M.dst, G.dst, R.seq, "
    "  R.amount, R.measure, R.MetricAmount FROM temp.drinkmap AS M JOIN s.DrinkRel AS R ON R.DrinkID = M.src "
    "  LEFT JOIN temp.ingmap AS G ON G.src = R.IngID ORDER BY M.dst, R.seq;"
    "INSERT INTO main.Drinks (ID, Name, NameKey, Description, GlassType, drinkType, Price, cost, Marked, LiqCab) "
    "  SELECT M.dst, SD.Name, SD.NameKey, SD.Description, SD.GlassType, COALESCE((SELECT T.TypeID FROM "
    "  main.DrinkTypes AS T JOIN s.DrinkTypes AS ST ON ST.TypeKey = T.TypeKey WHERE ST.TypeID = SD.drinkType), 0), "
    "  SD.Price, SD.cost, 0, 0 FROM temp.drinkmap AS M JOIN s.Drinks AS SD ON SD.ID = M.src ORDER BY M.dst;"
    "COMMIT;";

double rawMs(const QString& target, const QString& source, QString* error)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(target).constData(), &db);
    const QByteArray attach = "ATTACH DATABASE '" + QFile::encodeName(source).replace('\'', "''") + "' AS s";
    sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr);
    QElapsedTimer t;
    t.start();
    char* err = nullptr;
    const int rc = sqlite3_exec(db, kRawMerge, nullptr, nullptr, &err);
    const double ms = msSince(t);
    if (rc != SQLITE_OK && error)
        *error = QString::fromUtf8(err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
    return ms;
}

// What both sides must store alike: the drinks (count, length of the names) and the lines.
QString stamp(const QString& path)
{
    auto d = db::Database::open(path, db::OpenMode::ReadOnly);
    if (!d)
        return d.error().text;
    Result<db::Rows> r = d.value()->select(QStringLiteral(
        "SELECT (SELECT count(*) FROM Drinks), (SELECT total(length(Name)) FROM Drinks), (SELECT count(*) FROM "
        "DrinkRel)"));
    if (!r)
        return r.error().text;
    QStringList cells;
    for (const QVariant& v : r->values)
        cells << v.toString();
    return cells.join(u' ');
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
    // --source FILE: another source, e.g. one whose names the target lacks (at a million
    // drinks nearly every name of the synthetic source is a duplicate).
    const QString mergeSource =
        args.text(QStringLiteral("--source"), QDir(dir).filePath(QStringLiteral("merge-20000.mdb")));
    if (!QFileInfo::exists(mergeSource)) {
        if (Status s = build::BuildSyntheticDatabase(mergeSource, QStringLiteral(QFX_SOURCE_DIR), 20000, 5, 2); !s) {
            out << "could not build the merge source: " << s.error().text << '\n';
            return 1;
        }
    }
    const QString work = QDir(dir).filePath(QStringLiteral("bench-merge.mdb"));
    const auto freshCopy = [&] {
        QFile::remove(work);
        QFile::remove(work + QStringLiteral("-journal"));
        return QFile::copy(source, work);
    };

    QList<double> merged, raw, copied;
    double mergedFirst = 0, rawFirst = 0;
    qint64 added = 0;
    QString progStamp, rawStamp;
    for (int r = 0; r < runs; ++r) {
        if (!freshCopy()) {
            out << "cannot copy " << source << '\n';
            return 1;
        }
        if (r == 0) {
            bench::DropFromPageCache(work);
            bench::DropFromPageCache(mergeSource);
        }
        {
            auto opened = db::Database::open(work);
            if (!opened) {
                out << "cannot open " << work << ": " << opened.error().text << '\n';
                return 1;
            }
            QElapsedTimer t;
            t.start();
            const MergeEnd end = MergeDatabase(*opened.value(), mergeSource);
            (r == 0 ? mergedFirst : merged.emplaceBack(0)) = msSince(t);
            if (end.failed()) {
                out << "the merge failed: " << end.message << " (" << end.detail << ")\n";
                return 1;
            }
            added = end.counts.added;
        }
        if (r == 0)
            progStamp = stamp(work);
        if (!freshCopy())
            return 1;
        if (r == 0) {
            bench::DropFromPageCache(work);
            bench::DropFromPageCache(mergeSource);
        }
        QString error;
        const double ms = rawMs(work, mergeSource, &error);
        (r == 0 ? rawFirst : raw.emplaceBack(0)) = ms;
        if (!error.isEmpty()) {
            out << "the raw merge failed: " << error << '\n';
            return 1;
        }
        if (r == 0)
            rawStamp = stamp(work);
        // The checked copy the merge makes before it writes, alone, on the same file.
        if (!freshCopy())
            return 1;
        {
            auto opened = db::Database::open(work);
            if (!opened)
                return 1;
            const QString copy = QDir(dir).filePath(QStringLiteral("bench-merge-copy.mdb"));
            QElapsedTimer t;
            t.start();
            if (Status s = db::BackupDatabase(*opened.value(), copy, db::BackupCheck::Quick); !s)
                out << "the copy failed: " << s.error().text << '\n';
            copied << msSince(t);
            QFile::remove(copy);
        }
    }
    QFile::remove(work);
    db::PruneBackups(work, 0);
    if (progStamp != rawStamp)
        out << "problem: the merge and the SQL store different drinks (" << progStamp << " / " << rawStamp << ")\n";
    const double m = merged.isEmpty() ? mergedFirst : median(merged);
    const double rm = raw.isEmpty() ? rawFirst : median(raw);
    out << "target: " << drinks << " drinks; source: " << QFileInfo(mergeSource).fileName() << ", " << added
        << " added; runs: " << runs << '\n';
    out << "merge: first " << QString::number(mergedFirst, 'f', 1) << " ms, warm " << QString::number(m, 'f', 1)
        << " ms\n";
    out << "best SQL: first " << QString::number(rawFirst, 'f', 1) << " ms, warm " << QString::number(rm, 'f', 1)
        << " ms\n";
    out << "ratio (warm): " << QString::number(m / std::max(rm, 0.001), 'f', 2) << '\n';
    // The merge makes a checked copy of the target first (the SQL does not): its share.
    const double c = median(copied);
    out << "of the merge, the checked copy before it: " << QString::number(c, 'f', 1)
        << " ms; the merge without it against the SQL: " << QString::number((m - c) / std::max(rm, 0.001), 'f', 2)
        << '\n';
    return 0;
}
