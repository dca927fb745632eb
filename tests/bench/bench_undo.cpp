// SPDX-License-Identifier: GPL-3.0-or-later
// bench_undo: times Undo and Redo of Mark All (every drink) and of Update Prices on a
// synthetic drink database, beside the operation itself recorded as a step and the same
// operation with no undo log at all.
//
//   bench_undo [--drinks N] [--runs R] [--dir DIR]

#include "benchsupport.h"
#include "database/undolog.h"
#include "dbbuild/dbbuild.h"
#include "drinks/drinkcommands.h"
#include "pricing/worksheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <functional>

using namespace qfx;
using namespace Qt::Literals::StringLiterals;

namespace {

using bench::median;
using bench::msSince;

// Runs f once and gives its wall time in milliseconds. f returns nothing, so callers pass success
// out through a captured variable.
double timeMs(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return msSince(t);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const bench::Options args = bench::ParseOptions(app.arguments(), 5);
    QString dir = args.dir;
    const QString source = bench::SyntheticDatabase(dir, args.drinks, out);
    if (source.isEmpty())
        return 1;
    // Built only after SyntheticDatabase, which fills in dir when no --dir was given.
    const QString work = QDir(dir).filePath(u"bench-undo.mdb"_s);

    pricing::WorksheetEntries rule;
    rule.markupPct = u"300"_s;
    rule.rounding = 2;
    rule.forceMinimum = true;
    rule.minPrice = u"4.00"_s;

    QList<double> markPlain, markStep, markUndo, markRedo, pricePlain, priceStep, priceUndo, priceRedo;
    // Shared by every timed call below. Once one fails, the && skips the later ones, whose times
    // are then close to zero; the check after the loop keeps such figures from being printed.
    bool ok = true;
    for (int r = 0; r < args.runs; ++r) {
        // QFile::copy does not overwrite, so a file left by the previous run has to go first.
        // Working on a copy keeps the source database unchanged for the next run.
        QFile::remove(work);
        QFile::copy(source, work);
        auto opened = db::Database::open(work);
        if (!opened) {
            out << "cannot open " << work << ": " << opened.error().text << '\n';
            return 1;
        }
        db::Database& db = *opened.value();
        // Read before any timing starts, so the query is not counted, and both Mark All calls get
        // the same list.
        Result<db::Rows> rows = db.select(u"SELECT Name FROM Drinks ORDER BY NameKey, Name"_s);
        QStringList names;
        for (qint64 i = 0; i < rows->count; ++i)
            names << rows->at(i, 0).toString();
        (void)marking::UnmarkAll(db);
        (void)db.execute(u"UPDATE Drinks SET Price = NULL"_s);

        // Without a log first, then undone by hand so that the logged run writes every drink.
        markPlain << timeMs([&] { ok = ok && marking::MarkAll(db, names).ok(); });
        (void)marking::UnmarkAll(db);
        pricePlain << timeMs([&] { ok = ok && pricing::UpdatePrices(db, rule).ok(); });
        (void)db.execute(u"UPDATE Drinks SET Price = NULL"_s);

        // Installed only now, so that the plain timings above run without it. Declared after
        // opened, the log is destroyed before the database it refers to.
        db::UndoLog log(db);
        ok = ok && log.install().ok();
        markStep << timeMs(
            [&] { ok = ok && log.record(u"Mark All"_s, [&] { return marking::MarkAll(db, names); }).ok(); });
        markUndo << timeMs([&] { ok = ok && log.undo().ok(); });
        // Redo puts the marks back, so the Update Prices step is recorded on a file with every
        // drink marked.
        markRedo << timeMs([&] { ok = ok && log.redo().ok(); });
        priceStep << timeMs(
            [&] { ok = ok && log.record(u"Update Prices"_s, [&] { return pricing::UpdatePrices(db, rule); }).ok(); });
        priceUndo << timeMs([&] { ok = ok && log.undo().ok(); });
        priceRedo << timeMs([&] { ok = ok && log.redo().ok(); });
    }
    QFile::remove(work);
    // Checked once for all runs: a single failed operation drops the whole table.
    if (!ok) {
        out << "an operation failed\n";
        return 1;
    }
    out << "drinks: " << args.drinks << ", runs: " << args.runs << " (medians, ms)\n";
    out << "operation        no log   as step      undo      redo  undo/step  undo/no log\n";
    // The padding widths match the heading above, for example 14 + 9 characters up to the end of
    // "no log". The floor of 0.001 ms avoids dividing by zero. With medians of 20 plain, 40 as a
    // step and 30 for undo, the ratios read 0.75 and 1.50.
    const auto row = [&](const char* what, const QList<double>& plain, const QList<double>& step,
                         const QList<double>& undo, const QList<double>& redo) {
        const auto n = [](double v) { return QString::number(v, 'f', 1); };
        out << QString::fromLatin1(what).leftJustified(14) << n(median(plain)).rightJustified(9)
            << n(median(step)).rightJustified(10) << n(median(undo)).rightJustified(10)
            << n(median(redo)).rightJustified(10)
            << QString::number(median(undo) / std::max(median(step), 0.001), 'f', 2).rightJustified(11)
            << QString::number(median(undo) / std::max(median(plain), 0.001), 'f', 2).rightJustified(13) << '\n';
    };
    row("Mark All", markPlain, markStep, markUndo, markRedo);
    row("Update Prices", pricePlain, priceStep, priceUndo, priceRedo);
    return 0;
}
