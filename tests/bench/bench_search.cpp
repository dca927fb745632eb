// SPDX-License-Identifier: GPL-3.0-or-later
// bench_search: times the simple searches on a synthetic drink database: each of the thirty
// stored search queries in its view, as the main window runs it (query, tree entries, tree
// fill, first entry selected and, in a flat view, shown), side by side with the best SQL for
// the same rows written by hand, run directly on SQLite. Before the timing the hand-written
// SQL's rows are made into entries as the search's are and compared with them; a case whose
// rows differ is reported as a problem and not timed. Prints medians of the runs and their
// ratio.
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
#include <limits>
#include <optional>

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

// The SQL run directly on SQLite (same connection, so that LIKE is the program's comparison):
// prepared, its parameter bound, stepped to the end with every column of every row read as
// the tree holds it (UTF-8). Gives the milliseconds, negative when it fails.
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
                    (void)sqlite3_column_text(stmt, c);
                    sink += sqlite3_column_bytes(stmt, c);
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

// The best SQL for a search's rows in a view, written by hand: the view's columns and order
// around the criterion as a condition on the drink D. The marked and cabinet lists walk their
// partial indexes; a criterion an index holds in the view's order (a category, a glass, the
// first letters of the name) is sought in it; an ingredient gives its drinks through the
// lines' ingredient index; a criterion on the recipe text, which no index holds, reads the
// drinks once in file order and sorts what it finds. The categories list is written for
// drinks whose category exists, which the row check confirms.
QString handSql(views::ViewKind kind, const search::SearchRequest& r)
{
    using search::Criterion;
    using views::ViewKind;
    const bool every = r.text.isEmpty();
    const bool partial = kind == ViewKind::Marked || kind == ViewKind::LiqCab;
    bool wholeFile = false; // read every drink in file order, then sort
    QString where;
    switch (r.criterion) {
    case Criterion::Name:
        where = every ? u"D.Name IS NOT NULL"_s : u"D.Name LIKE :p"_s;
        if (r.matchFirst && !every) {
            // The name key begins with the same letters, folded.
            const QString from = r.text.toCaseFolded().replace(u'\'', u"''"_s);
            QString to = from;
            to.back() = QChar(to.back().unicode() + 1);
            where += u" AND D.NameKey >= '%1' AND D.NameKey < '%2'"_s.arg(from, to);
        }
        break;
    case Criterion::Ingredient:
        if (every) {
            // Nearly every drink's first ingredient answers; the others' lines are looked at.
            where = u"(D.FirstIngID IN (SELECT F.ID FROM Ingredients AS F WHERE F.Ingredient IS NOT NULL) OR EXISTS "
                    u"(SELECT 1 FROM DrinkRel AS R JOIN Ingredients AS I ON I.ID = R.IngID WHERE R.DrinkID = D.ID "
                    u"AND I.Ingredient IS NOT NULL))"_s;
            wholeFile = true;
        } else if (partial) {
            where = u"EXISTS (SELECT 1 FROM DrinkRel AS R INDEXED BY DrinkRel_DrinkID WHERE R.DrinkID = D.ID AND "
                    u"R.IngID IN (SELECT I.ID FROM Ingredients AS I WHERE I.Ingredient LIKE :p))"_s;
        } else {
            where = u"D.ID IN (SELECT R.DrinkID FROM DrinkRel AS R WHERE R.IngID IN "
                    u"(SELECT I.ID FROM Ingredients AS I WHERE I.Ingredient LIKE :p))"_s;
        }
        break;
    case Criterion::Recipe:
        where = every ? u"D.Description IS NOT NULL"_s : u"D.Description LIKE :p"_s;
        wholeFile = true;
        break;
    case Criterion::Category:
        where = u"D.drinkType = :p"_s;
        break;
    case Criterion::Glass:
        where = u"COALESCE(D.GlassType, 0) = :p"_s;
        break;
    }
    const QString drinks = wholeFile && !partial ? u"Drinks AS D NOT INDEXED"_s : u"Drinks AS D"_s;
    switch (kind) {
    case ViewKind::Names:
        return u"SELECT D.Name AS Name, D.Marked AS Marked FROM %1 WHERE %2 ORDER BY D.NameKey, D.Name"_s.arg(drinks,
                                                                                                              where);
    case ViewKind::Marked:
        return u"SELECT D.Name AS Name FROM Drinks AS D INDEXED BY Drinks_Marked WHERE D.Marked <> 0 AND %1 "
               u"ORDER BY D.NameKey, D.Name"_s.arg(where);
    case ViewKind::LiqCab:
        return u"SELECT D.Name AS Name, D.LiqCab AS LiqCab FROM Drinks AS D INDEXED BY Drinks_LiqCab "
               u"WHERE D.LiqCab IN (1, 2, 3) AND %1 ORDER BY D.NameKey, D.Name"_s.arg(where);
    case ViewKind::Glasses:
        return u"SELECT COALESCE(D.GlassType, 0) AS GlassType, D.Name AS Name, D.Marked AS Marked FROM %1 "
               u"WHERE %2 ORDER BY COALESCE(D.GlassType, 0), D.NameKey, D.Name"_s.arg(drinks, where);
    case ViewKind::Liquors:
        // By name: the liquors in order, each one's drinks in order.
        if (r.criterion == Criterion::Name)
            return u"SELECT P.Ingredient AS Ingredient, D.Name AS Name, D.Marked AS Marked FROM Ingredients AS P "
                   u"INDEXED BY Ingredients_Ingredient CROSS JOIN Drinks AS D INDEXED BY Drinks_FirstIng "
                   u"ON D.FirstIngID = P.ID WHERE %1 "
                   u"ORDER BY P.IngredientKey, P.Ingredient COLLATE BINARY, P.ID, D.NameKey, D.Name, D.ID"_s.arg(where);
        return u"SELECT P.Ingredient AS Ingredient, D.Name AS Name, D.Marked AS Marked FROM %1 "
               u"CROSS JOIN Ingredients AS P ON P.ID = D.FirstIngID WHERE %2 "
               u"ORDER BY P.IngredientKey, P.Ingredient COLLATE BINARY, P.ID, D.NameKey, D.Name, D.ID"_s.arg(drinks,
                                                                                                             where);
    case ViewKind::Categories:
        // The drinks found first, in file order, then each one's category.
        if (wholeFile) {
            QString inner = where;
            inner.replace(u"D."_s, u"X."_s);
            where = u"D.ID IN (SELECT X.ID FROM Drinks AS X NOT INDEXED WHERE %1)"_s.arg(inner);
        }
        return u"SELECT T.Type AS Type, T.TypeID AS TypeID, D.Name AS Name, D.Marked AS Marked FROM DrinkTypes AS T "
               u"JOIN Drinks AS D ON D.drinkType = T.TypeID WHERE %1 "
               u"ORDER BY T.TypeKey, T.Type, T.TypeID, D.NameKey, D.Name"_s.arg(where);
    }
    return {};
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
    // A long search on a large file would otherwise stop at the window's offer to stop it.
    w.SetStopOfferDelay(std::numeric_limits<int>::max());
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
        // The whole view by hand: what a search for an empty text lists too (all but the
        // drinks without a value in the searched field).
        search::SearchRequest all;
        all.criterion = search::Criterion::Name;
        QList<double> viewRaw;
        for (int r = 0; r < runs; ++r)
            viewRaw << rawQueryMs(handle, handSql(v.kind, all).toUtf8(), QVariant(), nullptr);
        out << u"%1 %2 %3\n"_s.arg(v.query, -20).arg(u"(the view)"_s, -16).arg(median(viewRaw), 19, 'f', 1);
        for (const Case& c : cases()) {
            const QString query = search::SearchQueryName(c.request.criterion, v.kind);
            const QString hand = handSql(v.kind, c.request);
            const bool wholeFile = c.request.text.isEmpty() && (c.request.criterion == search::Criterion::Ingredient ||
                                                                c.request.criterion == search::Criterion::Recipe);
            const QByteArray sql = hand.toUtf8();
            {
                Result<search::SearchResult> found = search::RunSearch(session.Db(), v.kind, c.request);
                Result<QList<views::TreeEntry>> byHand = views::ReadEntries(
                    session.Db(), hand, {{u"p"_s, parameterOf(c.request)}}, views::SearchEntryRules(v.kind));
                if (!found || !byHand || found->entries != byHand.value()) {
                    out << "problem: " << query << ' ' << c.label << ": the hand-written SQL "
                        << (!byHand ? u"fails: "_s + byHand.error().text
                            : !found
                                ? u"is not compared: "_s + found.error().text
                                : u"gives %1 entries, the search %2"_s.arg(byHand->size()).arg(found->entries.size()))
                        << '\n';
                    continue;
                }
            }
            QList<double> raw;
            QList<double> searched;
            QList<double> core;
            qint64 rows = 0;
            // Interleaved, so that both see the same machine load.
            for (int r = 0; r < runs; ++r) {
                {
                    // The raw side reads the whole file with the larger page cache the program
                    // takes for such reads (elsewhere a larger cache only costs its filling).
                    std::optional<db::LargeCache> big;
                    if (wholeFile)
                        big.emplace(session.Db(), 64 * 1024);
                    raw << rawQueryMs(handle, sql, parameterOf(c.request), &rows);
                }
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
