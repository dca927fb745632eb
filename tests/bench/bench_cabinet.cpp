// SPDX-License-Identifier: GPL-3.0-or-later
// bench_cabinet: times the liquor cabinet on a synthetic drink database with 40 ingredients
// on hand (the 40 used most often). The rating run with its stores (one transaction, the
// progress callback called every 50 ms) starts each time from cleared ratings, so that
// every run writes its ratings, as a first run does; beside it the best plain SQL for the
// same work (the selection stored, the drinks with a line on hand found through the index
// on IngID, their ratings written, one transaction), also from cleared ratings, checked to
// store the same ratings. The first run of each starts with the file out of the page cache;
// the warm runs give medians. Then a repeat run that finds nothing to change, "what to buy
// next" beside its SQL, and the longest wait between two progress calls, which is how long
// Cancel can go unanswered.
//
//   bench_cabinet [--db FILE] [--drinks N] [--runs R]
//
// Without --db the database is built with the synthetic generator beside this program
// (synthetic-N.mdb) when it is missing. The runs write to a copy of it.

#include "benchsupport.h"
#include "cabinet/cabinet.h"
#include "dbbuild/dbbuild.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const bench::Options args = bench::ParseOptions(app.arguments(), 7);
    QString source = args.text(QStringLiteral("--db"), QString());
    const int drinks = args.drinks;
    const int runs = args.runs;
    if (source.isEmpty()) {
        source = QDir(app.applicationDirPath()).filePath(QStringLiteral("synthetic-%1.mdb").arg(drinks));
        if (!QFileInfo::exists(source)) {
            out << "building " << source << " ...\n";
            out.flush();
            Status s = build::BuildSyntheticDatabase(source, QStringLiteral(QFX_SOURCE_DIR), drinks, 5, 1);
            if (!s) {
                out << "cannot build the database: " << s.error().text << '\n';
                return 1;
            }
        }
    }
    const QString work = QDir::temp().filePath(QStringLiteral("bench_cabinet.mdb"));
    QFile::remove(work);
    if (!QFile::copy(source, work)) {
        out << "cannot copy " << source << '\n';
        return 1;
    }
    Result<std::unique_ptr<db::Database>> opened = db::Database::open(work);
    if (!opened) {
        out << opened.error().text << '\n';
        return 1;
    }
    db::Database& d = *opened.value();

    Result<db::Rows> common = d.select(QStringLiteral(
        "SELECT IngID FROM DrinkRel WHERE IngID IS NOT NULL GROUP BY IngID ORDER BY COUNT(*) DESC, IngID LIMIT 40"));
    if (!common) {
        out << common.error().text << '\n';
        return 1;
    }
    QList<qint64> onHand;
    QStringList literal;
    for (qint64 r = 0; r < common->count; ++r) {
        onHand << common->at(r, 0).toLongLong();
        literal << QString::number(onHand.back());
    }
    const qint64 lines = d.scalar(QStringLiteral("SELECT COUNT(*) FROM DrinkRel")).value().toLongLong();
    const qint64 drinkRows = d.scalar(QStringLiteral("SELECT COUNT(*) FROM Drinks")).value().toLongLong();
    out << "database: " << drinkRows << " drinks, " << lines << " relation rows, " << onHand.size()
        << " ingredients on hand; " << runs << " runs each\n";

    const QString list = literal.join(u',');
    const auto exec = [&](const QString& sql) {
        char* err = nullptr;
        if (sqlite3_exec(d.handle(), sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            out << "SQL failed: " << (err ? err : "") << '\n';
            sqlite3_free(err);
        }
    };
    const auto stamp = [&] {
        return d.select(QStringLiteral("SELECT COUNT(*), TOTAL(ID * LiqCab) FROM Drinks WHERE LiqCab IN (1, 2, 3)"))
            .value()
            .values;
    };
    const QString clear = QStringLiteral("UPDATE Drinks SET LiqCab = 0 WHERE LiqCab IS NOT 0");
    // The same work by hand: the selection, the ratings of the drinks with a line on hand
    // (their lines on hand counted through the index on IngID, all their lines through the
    // index on DrinkID), kept in a keyed temporary table and written in rowid order, with a
    // cache as large as the run's (see rawCache below).
    const QString raw =
        QStringLiteral("BEGIN; UPDATE Ingredients SET Selected = (ID IN (%1)) WHERE Selected IS NOT (ID IN (%1)); "
                       "UPDATE Drinks SET LiqCab = 0 WHERE LiqCab IS NOT 0; "
                       "CREATE TEMP TABLE rate (id INTEGER PRIMARY KEY, r INTEGER); "
                       "INSERT INTO temp.rate SELECT id, r FROM (SELECT id, 1 + (SELECT COUNT(*) FROM DrinkRel AS A "
                       "WHERE A.DrinkID = have.id) - h AS r FROM (SELECT DrinkID AS id, COUNT(*) AS h FROM DrinkRel "
                       "WHERE IngID IN (%1) AND DrinkID IS NOT NULL GROUP BY DrinkID) AS have) WHERE r <= 3; "
                       "UPDATE Drinks SET LiqCab = (SELECT r FROM temp.rate WHERE rate.id = Drinks.ID) "
                       "WHERE ID IN (SELECT id FROM temp.rate); COMMIT; DROP TABLE temp.rate;")
            .arg(list);
    // What to buy next by hand: the drinks lacking exactly one ingredient (no empty line).
    const QByteArray rawSuggest =
        QStringLiteral("SELECT ing, COUNT(*) AS n FROM (SELECT R.DrinkID, MIN(R.IngID) AS ing, MAX(R.IngID) AS ing2, "
                       "SUM(R.IngID IS NULL) AS nulls FROM DrinkRel AS R WHERE R.IngID IS NULL OR R.IngID NOT IN (%1) "
                       "GROUP BY R.DrinkID) WHERE ing = ing2 AND nulls = 0 AND EXISTS (SELECT 1 FROM Drinks AS D "
                       "WHERE D.ID = DrinkID) GROUP BY ing ORDER BY n DESC")
            .arg(list)
            .toUtf8();

    // Both sides store the same ratings.
    exec(clear);
    (void)cabinet::RunRating(d, onHand, {});
    const QVariantList progStamp = stamp();
    const auto execRaw = [&] {
        db::LargeCache rawCache(d, 400 * 1024);
        exec(raw);
    };
    exec(clear);
    execRaw();
    if (stamp() != progStamp)
        out << "problem: the rating run and the SQL store different ratings\n";

    QList<double> rating, sql, suggest, sqlSuggest, repeat;
    double ratingFirst = 0, sqlFirst = 0;
    double longestGap = 0.0;
    cabinet::RatingOutcome last;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer gap;
        const cabinet::RatingTick tick = [&](const cabinet::RatingProgress&) {
            longestGap = std::max(longestGap, static_cast<double>(gap.nsecsElapsed()) / 1e6);
            gap.start();
            return cabinet::RatingStep::Continue;
        };
        exec(clear);
        if (r == 0)
            bench::DropFromPageCache(work);
        gap.start();
        const double ms = timeMs([&] {
            Result<cabinet::RatingOutcome> run = cabinet::RunRating(d, onHand, {}, tick);
            if (run)
                last = run.value();
            else
                out << "run failed: " << run.error().text << '\n';
        });
        (r == 0 ? ratingFirst : rating.emplaceBack(0)) = ms;
        repeat << timeMs([&] { (void)cabinet::RunRating(d, onHand, {}); });
        exec(clear);
        if (r == 0)
            bench::DropFromPageCache(work);
        const double rawMs = timeMs(execRaw);
        (r == 0 ? sqlFirst : sql.emplaceBack(0)) = rawMs;
        suggest << timeMs([&] {
            Result<QList<cabinet::Suggestion>> s = cabinet::SuggestNext(d, onHand);
            if (!s)
                out << "suggestions failed: " << s.error().text << '\n';
        });
        sqlSuggest << timeMs([&] {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(d.handle(), rawSuggest.constData(), -1, &stmt, nullptr);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
            }
            sqlite3_finalize(stmt);
        });
    }
    const double mRating = rating.isEmpty() ? ratingFirst : median(rating);
    const double mSql = sql.isEmpty() ? sqlFirst : median(sql);
    out << "rating run from cleared ratings, stores included: first " << QString::number(ratingFirst, 'f', 1)
        << " ms, warm " << QString::number(mRating, 'f', 1) << " ms (" << last.counts[0] << " makeable, "
        << last.counts[1] << " missing one, " << last.counts[2] << " missing two)\n";
    out << "best SQL, same ratings stored: first " << QString::number(sqlFirst, 'f', 1) << " ms, warm "
        << QString::number(mSql, 'f', 1) << " ms\n";
    out << "ratio (warm): " << QString::number(mRating / std::max(mSql, 0.001), 'f', 2) << "\n";
    out << "repeat run, nothing to change: " << QString::number(median(repeat), 'f', 1) << " ms\n";
    out << "what to buy next: " << QString::number(median(suggest), 'f', 1) << " ms, its SQL "
        << QString::number(median(sqlSuggest), 'f', 1) << " ms\n";
    out << "longest wait between progress calls: " << QString::number(longestGap, 'f', 1) << " ms\n";
    opened.value().reset();
    QFile::remove(work);
    return 0;
}
