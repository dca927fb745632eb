// SPDX-License-Identifier: GPL-3.0-or-later
// bench_quickfind: times Quick Find on a synthetic drink database, as the main window's box
// runs it (index brought up to date, query, tree entries, tree fill, first drink shown),
// side by side with the plain full-text query on SQLite: the matching drinks' names
// through the word index, in name order. Also times building the word index, and the
// marked and cabinet searches beside the plain SQL that reads their partial index.
//
//   bench_quickfind [--drinks N] [--runs R] [--dir DIR] [--parts] [--texts "gin,lime juice"] [--views NMLG]
//                   [--build 0]

#include "benchsupport.h"
#include "dbbuild/dbbuild.h"
#include "drinks/drinkviews.h"
#include "mainwindow/gui/DrinkTree.h"
#include "mainwindow/gui/Mixomat.h"
#include "platform/qt/qtplatform.h"
#include "search/gui/QuickFind.h"
#include "search/quickfind.h"
#include "search/simplesearch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QTreeView>

#include <sqlite3.h>

#include <functional>

using namespace qfx;
using namespace Qt::Literals::StringLiterals;

namespace {

using bench::median;
using bench::TimesAndRatio;

double timeMs(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// A statement with text parameters run to its end, every column read.
double rawMs(sqlite3* handle, const QByteArray& sql, const QStringList& values, qint64* rows)
{
    qint64 n = 0;
    const double ms = timeMs([&] {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            n = -1;
            return;
        }
        for (int i = 0; i < values.size(); ++i) {
            const QByteArray v = values[i].toUtf8();
            sqlite3_bind_text(stmt, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++n;
            for (int c = 0; c < columns; ++c)
                (void)sqlite3_column_text16(stmt, c);
        }
        sqlite3_finalize(stmt);
    });
    if (rows)
        *rows = n;
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QStringList arguments = app.arguments();
    // --parts: also the first screen's own parts (the search, the tree fill, the drink shown).
    const bool parts = arguments.removeAll(u"--parts"_s) > 0;
    const bench::Options args = bench::ParseOptions(arguments, 7);
    QString dir = args.dir;
    const QString dbPath = bench::SyntheticDatabase(dir, args.drinks, out);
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
    out << "drinks: " << args.drinks << ", runs: " << args.runs << '\n';

    // The index made anew, as a first open without it makes it (the old one dropped first,
    // timed apart), beside the same table filled on SQLite directly by one INSERT ... SELECT
    // that joins each drink's ingredient names in SQL (rolled back).
    // --build 0: the index as it is (the queries alone).
    if (args.text(u"--build"_s, u"1"_s) != u"0") {
        // The tree reads the rest of its view while it waits for events; the old index can be
        // dropped only once no statement is running.
        for (;;) {
            const auto* tree = w.findChild<QTreeView*>(u"DrinkList"_s);
            const auto* model = tree ? qobject_cast<const gui::DrinkTreeModel*>(tree->model()) : nullptr;
            if (!model || !model->isLoading())
                break;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        const double drop = timeMs([&] {
            if (Status s = session.Db().executeScript(u"DROP TABLE IF EXISTS DrinkWords;"_s); !s)
                out << "index drop failed: " << s.error().text << '\n';
        });
        const double build = timeMs([&] {
            if (Status s = search::BuildWordIndex(session.Db()); !s)
                out << "index build failed: " << s.error().text << '\n';
        });
        // On a connection of its own, as the sqlite3 shell would run it (the window's watch of
        // long statements stays out of it).
        sqlite3* own = nullptr;
        sqlite3_open_v2(QFile::encodeName(dbPath).constData(), &own, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(own, "PRAGMA cache_size = -131072", nullptr, nullptr, nullptr);
        const double rawBuild = timeMs([&] {
            const char* sql =
                "BEGIN;"
                "CREATE VIRTUAL TABLE RawWords USING fts5(Name, Ingredients, Recipe, tokenize = 'unicode61 "
                "remove_diacritics 2', prefix = '2 3', columnsize = 0);"
                "INSERT INTO RawWords (RawWords, rank) VALUES ('automerge', 0);"
                "INSERT INTO RawWords (RawWords, rank) VALUES ('crisismerge', 64);"
                "INSERT INTO RawWords (rowid, Name, Ingredients, Recipe) SELECT D.ID, D.Name, (SELECT "
                "group_concat(Ingredient, ' ') FROM (SELECT I.Ingredient AS Ingredient FROM DrinkRel AS R JOIN "
                "Ingredients AS I ON I.ID = R.IngID WHERE R.DrinkID = D.ID ORDER BY R.seq, R.rowid)), D.Description "
                "FROM Drinks AS D;"
                "INSERT INTO RawWords (RawWords, rank) VALUES ('merge', 500);";
            char* err = nullptr;
            if (sqlite3_exec(own, sql, nullptr, nullptr, &err) != SQLITE_OK)
                out << "raw index build failed: " << (err ? err : "") << '\n';
            sqlite3_free(err);
            sqlite3_exec(own, "ROLLBACK;", nullptr, nullptr, nullptr);
        });
        sqlite3_close(own);
        out << "word index build: " << QString::number(build / 1000.0, 'f', 2)
            << " s (raw: " << QString::number(rawBuild / 1000.0, 'f', 2)
            << " s); dropping the old one first: " << QString::number(drop / 1000.0, 'f', 2) << " s\n";
    }

    // The first screen as the box shows it (the first drinks in the tree, the first one on
    // display) beside the plain query for the first drinks in name order; then the whole
    // result beside the plain query for all of them.
    constexpr qsizetype kRows = gui::QuickFind::kFirstScreenRows;
    out << u"%1 %2 %3 %4 %5 %6 %7 %8 %9\n"_s.arg(u"view"_s, -8)
               .arg(u"text"_s, -14)
               .arg(u"first ms"_s, 9)
               .arg(u"raw ms"_s, 8)
               .arg(u"ratio"_s, 6)
               .arg(u"all ms"_s, 9)
               .arg(u"raw ms"_s, 8)
               .arg(u"ratio"_s, 6)
               .arg(u"drinks"_s, 8);
    const QByteArray rawSql = "SELECT D.Name FROM Drinks AS D WHERE D.ID IN (SELECT rowid FROM DrinkWords WHERE "
                              "DrinkWords MATCH ?1) ORDER BY D.NameKey, D.Name";
    // The liquors view: the same drinks under their first ingredient.
    const QByteArray rawGroupedSql =
        "SELECT P.Ingredient, D.Name FROM Drinks AS D CROSS JOIN Ingredients AS P ON P.ID = D.FirstIngID WHERE D.ID "
        "IN (SELECT rowid FROM DrinkWords WHERE DrinkWords MATCH ?1) ORDER BY P.IngredientKey, P.Ingredient COLLATE "
        "BINARY, P.ID, D.NameKey, D.Name, D.ID";
    const QByteArray limit = " LIMIT " + QByteArray::number(kRows);
    const auto show = [&](const search::SearchResult& f) {
        if (!f.Found())
            return;
        w.FillTree(f.pictures, f.entries);
        w.SelectEntry(0);
        if (f.ShowsFirstDrink())
            w.ShowDrink(f.entries.first().text);
    };
    // --texts "gin,lime juice" and --views NML: only those (the view letters of the menu).
    const QStringList texts = args.text(u"--texts"_s, u"zombie,gin,lime juice,shake str,vodka cranb"_s).split(u',');
    const QString letters = args.text(u"--views"_s, u"NLGM"_s);
    QList<views::ViewKind> kinds;
    for (const views::ViewKind kind :
         {views::ViewKind::Names, views::ViewKind::Marked, views::ViewKind::Liquors, views::ViewKind::Glasses}) {
        if (letters.contains(views::GetViewInfo(kind).letter))
            kinds << kind;
    }
    for (const views::ViewKind kind : std::as_const(kinds)) {
        w.BuildView(kind);
        QApplication::processEvents();
        for (const QString& text : texts) {
            QList<double> found, raw, first, rawFirst;
            qint64 rows = 0, firstRows = 0;
            Q_UNUSED(firstRows)
            const QString match = search::MatchExpression(search::QuickFindWords(text));
            const QByteArray plain =
                kind == views::ViewKind::Liquors ? rawGroupedSql
                : kind == views::ViewKind::Glasses
                    ? QByteArray("SELECT COALESCE(D.GlassType, 0), D.Name FROM Drinks AS D WHERE "
                                 "D.ID IN (SELECT rowid FROM DrinkWords WHERE DrinkWords MATCH ?1) "
                                 "ORDER BY COALESCE(D.GlassType, 0), D.NameKey, D.Name")
                : kind == views::ViewKind::Marked
                    ? QByteArray(rawSql).replace("WHERE D.ID", "WHERE D.Marked <> 0 AND D.ID")
                    : rawSql;
            for (int r = 0; r < args.runs; ++r) {
                rawFirst << rawMs(handle, plain + limit, {match}, &firstRows);
                first << timeMs([&] {
                    Result<search::QuickFindScreen> f = search::QuickFindFirstScreen(session.Db(), kind, text, kRows);
                    if (f)
                        show(f->result);
                });
                QApplication::processEvents();
                raw << rawMs(handle, plain, {match}, &rows);
                found << timeMs([&] {
                    Result<search::SearchResult> f = search::RunQuickFind(session.Db(), kind, text);
                    if (f)
                        show(*f);
                });
                QApplication::processEvents();
            }
            if (parts) {
                QList<double> core, fill, disp;
                for (int r = 0; r < args.runs; ++r) {
                    std::optional<Result<search::QuickFindScreen>> got;
                    core << timeMs([&] { got = search::QuickFindFirstScreen(session.Db(), kind, text, kRows); });
                    Result<search::QuickFindScreen>& f = *got;
                    if (!f || !f->result.Found())
                        continue;
                    fill << timeMs([&] {
                        w.FillTree(f->result.pictures, f->result.entries);
                        w.SelectEntry(0);
                    });
                    if (f->result.ShowsFirstDrink())
                        disp << timeMs([&] { w.ShowDrink(f->result.entries.first().text); });
                }
                out << "  parts: core " << median(core) << " fill " << median(fill) << " show " << median(disp) << '\n';
            }
            const double a = median(first), b = median(rawFirst), s = median(found), q = median(raw);
            out << u"%1 %2 %3 %4 %5\n"_s.arg(views::GetViewInfo(kind).key, -8)
                       .arg(text, -14)
                       .arg(TimesAndRatio(a, b, 9))
                       .arg(TimesAndRatio(s, q, 9))
                       .arg(rows, 8);
            out.flush();
        }
    }

    // The names view again, which the file remembers for the next start: a grouped view's
    // first entry is a heading, which the window's first lookup would look for in vain.
    w.BuildView(views::ViewKind::Names);
    QApplication::processEvents();

    // The marked and cabinet searches beside hand-written SQL over the partial index.
    struct Pair
    {
        QString query;
        QString pattern;
        QByteArray best;
    };
    const QList<Pair> pairs{
        {u"DescSearchByMark"_s, u"*shake*"_s,
         "SELECT Name FROM Drinks INDEXED BY Drinks_Marked WHERE Marked <> 0 AND Description LIKE ?1 "
         "ORDER BY NameKey, Name"},
        {u"IngSearchByMark"_s, u"*rum*"_s,
         "SELECT D.Name FROM Drinks AS D INDEXED BY Drinks_Marked WHERE D.Marked <> 0 AND EXISTS (SELECT 1 FROM "
         "DrinkRel AS R JOIN Ingredients AS I ON I.ID = R.IngID WHERE R.DrinkID = D.ID AND I.Ingredient LIKE ?1) "
         "ORDER BY D.NameKey, D.Name"},
        {u"DescSearchByLiqCab"_s, u"*shake*"_s,
         "SELECT Name, LiqCab FROM Drinks INDEXED BY Drinks_LiqCab WHERE LiqCab IN (1, 2, 3) AND Description LIKE ?1 "
         "ORDER BY NameKey, Name"},
        {u"IngSearchByLiqCab"_s, u"*rum*"_s,
         "SELECT D.Name, D.LiqCab FROM Drinks AS D INDEXED BY Drinks_LiqCab WHERE D.LiqCab IN (1, 2, 3) AND EXISTS "
         "(SELECT 1 FROM DrinkRel AS R JOIN Ingredients AS I ON I.ID = R.IngID WHERE R.DrinkID = D.ID AND "
         "I.Ingredient LIKE ?1) ORDER BY D.NameKey, D.Name"},
    };
    out << u"%1 %2 %3 %4 %5\n"_s.arg(u"query"_s, -20)
               .arg(u"stored ms"_s, 10)
               .arg(u"best ms"_s, 8)
               .arg(u"ratio"_s, 6)
               .arg(u"rows"_s, 7);
    for (const Pair& p : pairs) {
        Result<db::QueryDef> def = session.Db().queryDef(p.query);
        if (!def)
            continue;
        QByteArray stored = def->sql().toUtf8();
        stored.replace(":sName", "?1");
        QList<double> a, b;
        qint64 rowsA = 0, rowsB = 0;
        for (int r = 0; r < args.runs; ++r) {
            a << rawMs(handle, stored, {p.pattern}, &rowsA);
            b << rawMs(handle, p.best, {p.pattern}, &rowsB);
        }
        const double s = median(a), q = median(b);
        out << u"%1 %2 %3%4\n"_s.arg(p.query, -20)
                   .arg(TimesAndRatio(s, q))
                   .arg(rowsA, 7)
                   .arg(rowsA == rowsB ? QString() : u" (rows differ: %1)"_s.arg(rowsB));
    }
    return 0;
}
