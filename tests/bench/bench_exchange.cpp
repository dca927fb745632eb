// SPDX-License-Identifier: GPL-3.0-or-later
// bench_exchange: times the exports of every drink (Drink Exchange, text listing, CSV) and an
// import into an empty database, each beside the same rows read or inserted directly on
// SQLite.
//
//   bench_exchange [--drinks N] [--runs R] [--import N] [--dir DIR]
//
// The database (DIR/DRINKS96.MDB, by default beside this program in synthetic-N/) is built
// with the synthetic generator when missing. --import sets how many drinks the import
// measure reads (all by default).

#include "benchsupport.h"
#include "database/engine.h"
#include "dbbuild/dbbuild.h"
#include "exchange/dxexport.h"
#include "exchange/exportall.h"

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

// Steps a statement over every row, reading every column as text: the raw work of reading.
double rawRead(sqlite3* db, const char* sql)
{
    // The clock starts before the statement is prepared and is read after it is finalized, so
    // compiling the SQL counts as well as stepping through the rows.
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    qint64 bytes = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        // Asking for the byte count and the text makes SQLite convert numbers to text too. The
        // added 1 counts a value that is not NULL: "abc" adds 4, an empty string 1, NULL 0.
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            bytes += sqlite3_column_bytes(s, c) + (sqlite3_column_text(s, c) ? 1 : 0);
    }
    sqlite3_finalize(s);
    return bytes > 0 ? msSince(t) : msSince(t);
}

// Gives one row per drink line, so a drink with five lines repeats its own columns five times. The
// inner join leaves out drinks without lines, while the left joins keep a line whose ingredient or
// type has no match. INDEXED BY makes the prepare fail if the index Drinks_Name is missing or
// cannot be used. ID, seq and rowid settle the order of drinks with equal names and of their
// lines.
const char* kAllLines =
    "SELECT D.ID, D.Name, D.Description, D.GlassType, T.Type, D.Price, D.cost, R.amount, R.MetricAmount, "
    "R.measure, I.Ingredient FROM Drinks AS D INDEXED BY Drinks_Name JOIN DrinkRel AS R ON R.DrinkID = D.ID "
    "LEFT JOIN Ingredients AS I ON I.ID = R.IngID LEFT JOIN DrinkTypes AS T ON T.TypeID = D.drinkType "
    "ORDER BY D.NameKey, D.Name, D.ID, R.seq, R.rowid";

} // namespace

// The exports run first, against the source database opened read-only, and the import follows,
// because it reads a Drink Exchange file written from the same list of names. Each measure is
// paired with raw SQLite work done right after it in the same round.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const bench::Options args = bench::ParseOptions(app.arguments(), 3);
    const int drinks = args.drinks;
    const int runs = args.runs;
    QString dir = args.dir;
    // Zero, or a number below it, means every drink; see importNames below.
    const int importDrinks = args.number(QStringLiteral("--import"), 0);
    const QString source = bench::SyntheticDatabase(dir, drinks, out);
    if (source.isEmpty())
        return 1;
    const QString work = QDir(dir).filePath(QStringLiteral("bench-exchange"));
    QDir().mkpath(work);
    auto opened = db::Database::open(source, db::OpenMode::ReadOnly);
    if (!opened) {
        out << "cannot open " << source << ": " << opened.error().text << '\n';
        return 1;
    }
    db::Database& db = *opened.value();
    Result<db::Rows> rows = db.select(QStringLiteral("SELECT Name FROM Drinks ORDER BY NameKey, Name"));
    QStringList names;
    for (qint64 i = 0; i < rows->count; ++i)
        names << rows->at(i, 0).toString();
    // A second connection, apart from the one the exports use, so the raw reads go through SQLite
    // alone and do not share that connection's page cache.
    sqlite3* raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(source).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);

    QList<double> dx, dxRaw, text, textRaw, csv, csvRaw;
    const QString dxFile = QDir(work).filePath(QStringLiteral("all.qdx"));
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        (void)exchange::ExportDrinkFile(db, dxFile, names);
        dx << msSince(t);
        dxRaw << rawRead(raw, kAllLines);
        // The raw read above keeps its own clock, so restarting here leaves it out of the text
        // listing's time.
        t.restart();
        (void)exchange::WriteTextListing(db, QDir(work).filePath(QStringLiteral("all.txt")));
        text << msSince(t);
        textRaw << rawRead(raw, kAllLines);
        t.restart();
        (void)exchange::WriteCsvFiles(db, work);
        csv << msSince(t);
        // The raw side of the CSV files is the sum of three full table reads, each with its own
        // prepare and finalize.
        csvRaw << rawRead(raw, "SELECT * FROM Drinks ORDER BY rowid") +
                      rawRead(raw, "SELECT * FROM DrinkRel ORDER BY rowid") +
                      rawRead(raw, "SELECT * FROM Ingredients ORDER BY rowid");
    }

    // Import: the exported file into a database with no drinks, beside inserting the same rows
    // (drinks, their lines) in one transaction directly.
    const QString empty = QDir(work).filePath(QStringLiteral("empty.mdb"));
    // The empty database is made by building one with a single drink and then deleting its lines
    // and drinks. That leaves the tables in place, along with the rows of the other tables.
    QFile::remove(empty);
    if (Status s = build::BuildSyntheticDatabase(empty, QStringLiteral(QFX_SOURCE_DIR), 1, 1, 1); !s) {
        out << "could not build the empty database: " << s.error().text << '\n';
        return 1;
    }
    (void)db::Database::open(empty).value()->execute(QStringLiteral("DELETE FROM DrinkRel"));
    (void)db::Database::open(empty).value()->execute(QStringLiteral("DELETE FROM Drinks"));
    // mid stops at the end of the list: with 500 names, asking for 100 gives the first 100 by name
    // and asking for 900 gives all 500. The export below then replaces the file from the timed
    // exports with one holding just these drinks.
    const QStringList importNames = importDrinks > 0 ? names.mid(0, importDrinks) : names;
    (void)exchange::ExportDrinkFile(db, dxFile, importNames);
    const QString target = QDir(work).filePath(QStringLiteral("import.mdb"));
    QList<double> imported, inserted;
    for (int r = 0; r < runs; ++r) {
        // Each round starts from a fresh copy of the empty database, so no import meets drinks
        // stored by an earlier one. The old target must go first because QFile::copy does not
        // overwrite.
        QFile::remove(target);
        QFile::copy(empty, target);
        QElapsedTimer t;
        t.start();
        {
            // The inner block closes the database before the clock is read, so opening, importing
            // and closing are all in the time.
            auto into = db::Database::open(target);
            DXCounters counters;
            (void)exchange::ImportFile(*into.value(), dxFile, counters);
        }
        imported << msSince(t);
        // The same rows, with the name keys the import stores, in one transaction.
        QFile::remove(target);
        QFile::copy(empty, target);
        sqlite3* w = nullptr;
        sqlite3_open(QFile::encodeName(target).constData(), &w);
        // Attaching the source as src lets one connection read its rows and write them to the
        // target, which is main.
        const QByteArray attach = QByteArray("ATTACH DATABASE '") + QFile::encodeName(source) + QByteArray("' AS src");
        sqlite3_exec(w, attach.constData(), nullptr, nullptr, nullptr);
        // Opening and attaching are done by now, so this time covers just the script from BEGIN to
        // COMMIT.
        t.restart();
        // The drinks must go in before their lines, because the second INSERT picks the lines by
        // the IDs already in main.Drinks. The LIMIT is the number of names in the import file.
        sqlite3_exec(
            w,
            QStringLiteral("BEGIN; INSERT INTO main.Drinks (ID, Name, NameKey, Description, GlassType, drinkType) "
                           "SELECT ID, Name, NameKey, Description, GlassType, drinkType FROM src.Drinks ORDER BY "
                           "ID LIMIT %1; "
                           "INSERT INTO main.DrinkRel (DrinkID, IngID, seq, amount, MetricAmount, measure) "
                           "SELECT DrinkID, IngID, seq, amount, MetricAmount, measure FROM src.DrinkRel "
                           "WHERE DrinkID IN (SELECT ID FROM main.Drinks); COMMIT;")
                .arg(importNames.size())
                .toUtf8()
                .constData(),
            nullptr, nullptr, nullptr);
        inserted << msSince(t);
        // Closed before the next round removes and replaces the target file.
        sqlite3_close(w);
    }
    const double importMs = median(imported);
    const double insertMs = median(inserted);
    sqlite3_close(raw);

    out << "drinks: " << names.size() << ", runs: " << runs << " (medians)\n";
    out << "work                                   ms     raw ms   ratio\n";
    // The ratio's divisor is held to at least 0.001 ms, so a raw time of zero cannot divide by
    // zero: 12 ms against 4 ms gives 3.00, and 5 ms against 0 gives 5000.00.
    const auto row = [&](const QString& what, double a, double b) {
        out << what.leftJustified(32) << QString::number(a, 'f', 1).rightJustified(10)
            << QString::number(b, 'f', 1).rightJustified(10)
            << QString::number(a / std::max(b, 0.001), 'f', 2).rightJustified(8) << '\n';
    };
    row(QStringLiteral("Drink Exchange export, all"), median(dx), median(dxRaw));
    row(QStringLiteral("text listing, all"), median(text), median(textRaw));
    row(QStringLiteral("CSV files"), median(csv), median(csvRaw));
    // The label shows the number of drinks really exported for the import, which can be lower than
    // the number asked for.
    row(QStringLiteral("import of %1 drinks").arg(importNames.size()), importMs, insertMs);
    return 0;
}
