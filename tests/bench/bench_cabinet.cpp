// SPDX-License-Identifier: GPL-3.0-or-later
// bench_cabinet: times the liquor cabinet on a synthetic drink database with 40 ingredients
// on hand (the 40 used most often): the rating run with its stores (one transaction, the
// progress callback called every 50 ms), side by side with one SQL statement computing the
// same ratings directly on SQLite; "what to buy next"; and the longest wait between two
// progress calls, which is how long Cancel can go unanswered. Prints medians of the runs.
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

    // The ratings computed by one statement, the rows stepped through.
    const QByteArray direct =
        QStringLiteral("SELECT DrinkID, 1 + miss FROM (SELECT DrinkID, SUM(IngID IN (%1)) AS have, "
                       "SUM(IngID IS NULL OR IngID NOT IN (%1)) AS miss FROM DrinkRel GROUP BY DrinkID) "
                       "WHERE have > 0 AND miss <= 2")
            .arg(literal.join(u','))
            .toUtf8();
    QList<double> rating, sql, suggest;
    double longestGap = 0.0;
    cabinet::RatingOutcome last;
    qint64 sqlRows = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer gap;
        gap.start();
        const cabinet::RatingTick tick = [&](const cabinet::RatingProgress&) {
            longestGap = std::max(longestGap, static_cast<double>(gap.nsecsElapsed()) / 1e6);
            gap.start();
            return cabinet::RatingStep::Continue;
        };
        rating << timeMs([&] {
            Result<cabinet::RatingOutcome> run = cabinet::RunRating(d, onHand, {}, tick);
            if (run)
                last = run.value();
            else
                out << "run failed: " << run.error().text << '\n';
        });
        sql << timeMs([&] {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(d.handle(), direct.constData(), -1, &stmt, nullptr);
            sqlRows = 0;
            while (sqlite3_step(stmt) == SQLITE_ROW)
                sqlRows += sqlite3_column_int64(stmt, 1) > 0;
            sqlite3_finalize(stmt);
        });
        suggest << timeMs([&] {
            Result<QList<cabinet::Suggestion>> s = cabinet::SuggestNext(d, onHand);
            if (!s)
                out << "suggestions failed: " << s.error().text << '\n';
        });
    }
    const double mRating = median(rating);
    const double mSql = median(sql);
    out << "rating run, stores included: " << QString::number(mRating, 'f', 1) << " ms (" << last.counts[0]
        << " makeable, " << last.counts[1] << " missing one, " << last.counts[2] << " missing two)\n";
    out << "one SQL statement, same ratings: " << QString::number(mSql, 'f', 1) << " ms (" << sqlRows
        << " drinks rated)\n";
    out << "ratio: " << QString::number(mRating / std::max(mSql, 0.001), 'f', 2) << "\n";
    out << "what to buy next: " << QString::number(median(suggest), 'f', 1) << " ms\n";
    out << "longest wait between progress calls: " << QString::number(longestGap, 'f', 1) << " ms\n";
    opened.value().reset();
    QFile::remove(work);
    return 0;
}
