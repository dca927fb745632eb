// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-querybench: times stored queries on a drink database (usually a synthetic one
// from quaffix-dbbuild --synthetic). Each query is opened as the program opens it and every
// row is read, as a view reads it; the median of the runs is printed.
//
//   quaffix-querybench FILE [RUNS]
//   quaffix-querybench FILE --plan      (prints the engine's plan of each query)
//   quaffix-querybench FILE [RUNS] --sql TEXT   (times one statement)

#include "database/engine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>

namespace {

// One benchmark: the stored query, the kind of recordset to open and at most one parameter, with a
// null param meaning none is set. The two pointers own nothing, so the text they point to must
// outlive the case.
struct Case
{
    const char* query;
    qfx::db::RecordsetKind kind;
    const char* param;
    QVariant value;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        err << "usage: quaffix-querybench FILE [RUNS]\n";
        return 2;
    }
    // The second argument counts as RUNS unless it starts with a dash, so "FILE --plan" keeps the
    // default of 7. Text that is no number converts to 0 and is raised to 1, which guarantees at
    // least one time to take a median from.
    const int runs = args.size() > 1 && !args.at(1).startsWith(u'-') ? std::max(1, args.at(1).toInt()) : 7;
    // --exec TEXT: runs a statement on the file first (to try an index, say).
    const qsizetype execAt = args.indexOf(QStringLiteral("--exec"));
    // indexOf gives -1 for an absent option and index 0 is the file itself, hence the > 0 tests
    // here and below. The file is opened for writing only when --exec is present.
    auto opened =
        qfx::db::Database::open(args.at(0), execAt > 0 ? qfx::db::OpenMode::ReadWrite : qfx::db::OpenMode::ReadOnly);
    if (!opened) {
        err << opened.error().text << '\n';
        return 1;
    }
    qfx::db::Database& db = *opened.value();
    using K = qfx::db::RecordsetKind;
    QList<Case> cases = {
        {"ShowAllName", K::Snapshot, nullptr, {}},   {"ShowAllPL", K::Dynaset, nullptr, {}},
        {"ShowAllGlass", K::Dynaset, nullptr, {}},   {"ShowAllCat", K::Dynaset, nullptr, {}},
        {"ShowAllMarked", K::Snapshot, nullptr, {}}, {"ShowAllLiqCab", K::Snapshot, nullptr, {}},
    };
    // The thirty searches, each with a typical criterion.
    const Case criteria[] = {
        {"NameSearch", K::Dynaset, "aName", QStringLiteral("*sun*")},
        {"IngSearch", K::Dynaset, "sName", QStringLiteral("*lime*")},
        {"DescSearch", K::Dynaset, "sName", QStringLiteral("*crushed ice*")},
        {"CatSearch", K::Dynaset, "nType", 3},
        {"GlassSearch", K::Dynaset, "nGlass", 15},
    };
    // Owns the composed names: the cases keep only constData() pointers into these arrays, so the
    // list must live as long as the cases are used.
    QList<QByteArray> searchNames;
    for (const Case& c : criteria)
        for (const char* suffix : {"ByName", "ByMark", "ByLiqCab", "ByPL", "ByCat", "ByGlass"})
            searchNames.append(QByteArray(c.query) + suffix);
    // Walks the names in the order they were built, six to a criterion: the second criterion
    // starts at index 6, IngSearchByName. The 6 must stay equal to the number of suffixes above,
    // or names and parameters no longer pair up.
    qsizetype n = 0;
    for (const Case& c : criteria)
        for (int k = 0; k < 6; ++k)
            cases.append({searchNames.at(n++).constData(), c.kind, c.param, c.value});
    cases.append({"NameSearchByName", K::Dynaset, "aName", QStringLiteral("**")});
    cases.append({"NameSearchByPL", K::Dynaset, "aName", QStringLiteral("**")});
    cases.append({"DrinkLookup", K::Snapshot, "DrinkName", QString()});
    cases.append({"GetIngList", K::Dynaset, nullptr, {}});
    cases.append({"GetZeroPriceDrinks", K::Dynaset, nullptr, {}});
    // A real drink name for DrinkLookup.
    const QVariant someName =
        db.scalar(QStringLiteral("SELECT Name FROM Drinks WHERE ID = (SELECT MAX(ID) / 2 FROM Drinks)")).value();
    if (execAt > 0 && execAt + 1 < args.size()) {
        auto r = db.execute(args.at(execAt + 1));
        if (!r) {
            err << r.error().text << '\n';
            return 1;
        }
    }
    // --pragma TEXT: runs "PRAGMA TEXT" first (to try engine settings).
    const qsizetype pragmaAt = args.indexOf(QStringLiteral("--pragma"));
    if (pragmaAt > 0 && pragmaAt + 1 < args.size())
        (void)db.configure(QStringLiteral("PRAGMA ") + args.at(pragmaAt + 1));
    // --sql TEXT: times one program-built statement instead of the stored queries.
    const qsizetype sqlAt = args.indexOf(QStringLiteral("--sql"));
    // Takes precedence over --plan and returns without touching the stored queries. The time
    // covers opening the recordset and counting its rows; no fields are read, unlike in the stored
    // query loop.
    if (sqlAt > 0 && sqlAt + 1 < args.size()) {
        QList<double> times;
        qint64 rows = 0;
        for (int r = 0; r < runs; ++r) {
            QElapsedTimer t;
            t.start();
            auto rs = db.openSql(args.at(sqlAt + 1), K::Snapshot);
            if (!rs) {
                err << rs.error().text << '\n';
                return 1;
            }
            rows = rs.value()->recordCount();
            times.append(static_cast<double>(t.nsecsElapsed()) / 1e6);
        }
        std::sort(times.begin(), times.end());
        // The middle of the sorted times: index 3 of 7 runs. For an even number it is the upper of
        // the two middle ones, index 2 of 4.
        out << rows << " rows, median " << QString::number(times.at(times.size() / 2), 'f', 1) << " ms\n";
        return 0;
    }
    const bool plans = args.contains(QStringLiteral("--plan"));
    if (plans) {
        // A query the file lacks is skipped here, whereas the timing loop below stops at it.
        for (const Case& c : cases) {
            auto qd = db.queryDef(QString::fromLatin1(c.query));
            if (!qd)
                continue;
            // EXPLAIN QUERY PLAN describes a statement without running it. Every parameter is
            // given the same drink name, not the criterion of its case.
            qfx::db::Params params;
            for (const QString& p : qd->parameterNames())
                params.append({p, someName});
            auto rs = db.openSql(QStringLiteral("EXPLAIN QUERY PLAN ") + qd->sql(), K::Snapshot, params);
            out << c.query << '\n';
            if (!rs) {
                out << "  " << rs.error().text << '\n';
                continue;
            }
            for (; !rs.value()->isEof(); rs.value()->moveNext())
                out << "  " << rs.value()->field(QStringLiteral("detail")).toString() << '\n';
        }
        return 0;
    }
    out << "query\tparameter\trows\tmedian ms\tmin ms\tmax ms\n";
    for (const Case& c : cases) {
        // Looked up and given its parameter once, outside the timer, so the runs measure only
        // opening and reading.
        auto qd = db.queryDef(QString::fromLatin1(c.query));
        if (!qd) {
            err << c.query << ": " << qd.error().text << '\n';
            return 1;
        }
        // An invalid or empty value is replaced by the drink name read from the database:
        // DrinkLookup gets that name, while CatSearch keeps its 3.
        if (c.param)
            qd->setParameter(QString::fromLatin1(c.param),
                             c.value.isValid() && !c.value.toString().isEmpty() ? c.value : someName);
        QList<double> times;
        qint64 rows = 0;
        for (int r = 0; r < runs; ++r) {
            QElapsedTimer t;
            t.start();
            auto rs = qd->openRecordset(c.kind);
            if (!rs) {
                err << c.query << ": " << rs.error().text << '\n';
                return 1;
            }
            // The count is taken at the last row; moveFirst must follow, or the walk below would
            // start at the end instead of covering all rows.
            rs.value()->moveLast();
            rows = rs.value()->recordCount();
            rs.value()->moveFirst();
            // Adding up the text lengths makes each row's first field be fetched and converted
            // within the measured time; the sum itself is not reported.
            qint64 chars = 0;
            while (!rs.value()->isEof()) {
                chars += rs.value()->field(0).toString().size();
                rs.value()->moveNext();
            }
            times.append(static_cast<double>(t.nsecsElapsed()) / 1e6);
            (void)chars;
        }
        std::sort(times.begin(), times.end());
        // The times are sorted, so the first is the minimum and the last the maximum. The
        // parameter column shows the case's own value, which leaves it blank where the drink name
        // was substituted.
        out << c.query << '\t' << (c.param ? c.value.toString() : QString()) << '\t' << rows << '\t'
            << QString::number(times.at(times.size() / 2), 'f', 1) << '\t' << QString::number(times.first(), 'f', 1)
            << '\t' << QString::number(times.last(), 'f', 1) << '\n';
        // Shows each result as soon as it is ready, and keeps it ahead of an error message from a
        // later query.
        out.flush();
    }
    return 0;
}
