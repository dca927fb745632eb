// SPDX-License-Identifier: GPL-3.0-or-later
// bench_search: times the simple searches on a synthetic drink database: each of the thirty
// stored search queries in its view, as the main window runs it (query, tree entries, tree
// fill, first entry selected and, in a flat view, shown), side by side with the same SQL
// and parameter run directly on SQLite. Prints medians of the runs and their ratio.
//
//   bench_search [--drinks N] [--runs R] [--dir DIR]
//
// The database (DIR/DRINKS96.MDB, by default beside this program in synthetic-N/) is built
// with the synthetic generator when it is missing. Runs on the offscreen platform unless a
// display is set.

#include "benchsupport.h"
#include "dbbuild/dbbuild.h"
#include "drinks/drinkviews.h"
#include "mainwindow/gui/Mixomat.h"
#include "platform/qt/qtplatform.h"
#include "search/simplesearch.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>
#include <functional>

using namespace qfx;
using namespace Qt::Literals::StringLiterals;

namespace {

using bench::median;

double timeMs(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// The SQL of a stored query as the catalogue holds it.
QByteArray storedSql(sqlite3* handle, const QString& queryName)
{
    sqlite3_stmt* lookup = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT SqlText FROM QueryDefs WHERE Name = ?1", -1, &lookup, nullptr) != SQLITE_OK)
        return {};
    const QByteArray name = queryName.toUtf8();
    sqlite3_bind_text(lookup, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    QByteArray sql;
    if (sqlite3_step(lookup) == SQLITE_ROW)
        sql = reinterpret_cast<const char*>(sqlite3_column_text(lookup, 0));
    sqlite3_finalize(lookup);
    return sql;
}

// The query run directly on SQLite (same connection, the program's functions registered):
// prepared, its one parameter bound, stepped to the end with every column of every row
// read as the tree reads it. Gives the milliseconds, negative when it fails.
double rawQueryMs(sqlite3* handle, const QByteArray& sql, const QVariant& value, qint64* rows)
{
    qint64 n = 0;
    qint64 sink = 0;
    bool ok = true;
    const double ms = timeMs([&] {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, sql.constData(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
            ok = false;
            return;
        }
        for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i) {
            if (value.typeId() == QMetaType::QString) {
                const QByteArray text = value.toString().toUtf8();
                sqlite3_bind_text(stmt, i, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(stmt, i, value.toLongLong());
            }
        }
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++n;
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_TEXT) {
                    (void)sqlite3_column_text16(stmt, c);
                    sink += sqlite3_column_bytes16(stmt, c);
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

struct Case
{
    QString label;
    search::SearchRequest request;
};

QList<Case> cases()
{
    using search::Criterion;
    const auto text = [](Criterion c, const QString& t, bool first = false) {
        search::SearchRequest r;
        r.criterion = c;
        r.text = t;
        r.matchFirst = first;
        return r;
    };
    search::SearchRequest category;
    category.criterion = Criterion::Category;
    category.typeId = 3;
    category.category = u"Sour"_s;
    search::SearchRequest glass;
    glass.criterion = Criterion::Glass;
    glass.glass = 15;
    return {
        {u"name ''"_s, text(Criterion::Name, {})},
        {u"name 'sour'"_s, text(Criterion::Name, u"sour"_s)},
        {u"name 'm' first"_s, text(Criterion::Name, u"m"_s, true)},
        {u"ing ''"_s, text(Criterion::Ingredient, {})},
        {u"ing 'rum'"_s, text(Criterion::Ingredient, u"rum"_s)},
        {u"recipe ''"_s, text(Criterion::Recipe, {})},
        {u"recipe 'shake'"_s, text(Criterion::Recipe, u"shake"_s)},
        {u"category Sour"_s, category},
        {u"glass 15"_s, glass},
    };
}

QVariant parameterOf(const search::SearchRequest& r)
{
    switch (r.criterion) {
    case search::Criterion::Name:
    case search::Criterion::Ingredient:
    case search::Criterion::Recipe:
        return search::SearchPattern(r.text, r.matchFirst);
    case search::Criterion::Category:
        return QVariant::fromValue<qint64>(r.typeId);
    case search::Criterion::Glass:
        return r.glass;
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);

    const bench::Options args = bench::ParseOptions(app.arguments(), 7);
    const int drinks = args.drinks;
    const int runs = args.runs;
    QString dir = args.dir;
    const QString dbPath = bench::SyntheticDatabase(dir, drinks, out);
    if (dbPath.isEmpty())
        return 1;

    gui::QtPlatform platform;
    Session session;
    gui::Mixomat w(session, platform, dir);
    w.Load();
    w.show();
    QApplication::processEvents();
    if (!session.IsOpen()) {
        out << "could not open the database\n";
        return 1;
    }
    sqlite3* handle = session.Db().handle();
    out << "drinks: " << drinks << ", runs: " << runs << ", platform: " << QGuiApplication::platformName() << '\n';
    out << u"%1 %2 %3 %4 %5 %6 %7\n"_s.arg(u"query"_s, -20)
               .arg(u"case"_s, -16)
               .arg(u"search ms"_s, 10)
               .arg(u"raw ms"_s, 8)
               .arg(u"ratio"_s, 6)
               .arg(u"entries ms"_s, 11)
               .arg(u"rows"_s, 7);

    double worstRatio = 0;
    double worstMs = 0;
    QString worst;
    for (const views::ViewInfo& v : views::ViewTable()) {
        // The view is built once, so that the search starts from the tree it replaces.
        w.BuildView(v.kind);
        QApplication::processEvents();
        // The view's own query raw: the whole view, which a search for an empty text lists
        // too (all but the drinks without a value in the searched field).
        const QByteArray viewSql = storedSql(handle, v.query);
        QList<double> viewRaw;
        for (int r = 0; r < runs; ++r)
            viewRaw << rawQueryMs(handle, viewSql, QVariant(), nullptr);
        out << u"%1 %2 %3\n"_s.arg(v.query, -20).arg(u"(the view)"_s, -16).arg(median(viewRaw), 19, 'f', 1);
        for (const Case& c : cases()) {
            const QString query = search::SearchQueryName(c.request.criterion, v.kind);
            const QByteArray sql = storedSql(handle, query);
            QList<double> raw;
            QList<double> searched;
            QList<double> core;
            qint64 rows = 0;
            // Interleaved, so that both see the same machine load.
            for (int r = 0; r < runs; ++r) {
                raw << rawQueryMs(handle, sql, parameterOf(c.request), &rows);
                searched << timeMs([&] { (void)search::SearchAndShow(session, w, c.request); });
                QApplication::processEvents();
                core << timeMs([&] { (void)search::RunSearch(session.Db(), v.kind, c.request); });
            }
            const double s = median(searched);
            const double q = median(raw);
            const double ratio = q > 0 ? s / q : 0.0;
            // Ratios of searches that take a few milliseconds say little; the worst is
            // reported over the searches of 5 ms and more.
            if (q >= 5.0 && ratio > worstRatio) {
                worstRatio = ratio;
                worst = query + u' ' + c.label;
            }
            worstMs = std::max(worstMs, s);
            out << u"%1 %2 %3 %4 %5 %6 %7\n"_s.arg(query, -20)
                       .arg(c.label, -16)
                       .arg(s, 10, 'f', 1)
                       .arg(q, 8, 'f', 1)
                       .arg(ratio, 6, 'f', 2)
                       .arg(median(core), 11, 'f', 1)
                       .arg(rows, 7);
            out.flush();
        }
    }
    out << "slowest search: " << QString::number(worstMs, 'f', 1)
        << " ms; highest ratio (raw >= 5 ms): " << QString::number(worstRatio, 'f', 2) << " (" << worst << ")\n";
    return 0;
}
