// SPDX-License-Identifier: GPL-3.0-or-later
// bench_advsearch: times the advanced searches on a synthetic drink database: each search
// as the dialog runs it (the statement, the names read, the tree filled in the names
// arrangement, the first entry selected and shown) side by side with the best SQL for the
// same drinks written by hand, with the same values, stepped directly on SQLite. Before the
// timing the hand-written SQL's names are compared with the search's; a case whose names
// differ is reported as a problem and not timed. Prints medians of the runs and their ratio.
//
//   bench_advsearch [--drinks N] [--runs R] [--dir DIR]
//
// The database (DIR/DRINKS96.MDB, by default beside this program in synthetic-N/) is built
// with the synthetic generator when it is missing.

#include "benchsupport.h"
#include "dbbuild/dbbuild.h"
#include "mainwindow/gui/Mixomat.h"
#include "platform/qt/qtplatform.h"
#include "search/advsearch.h"
#include "search/similar.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <limits>

using namespace qfx;
using namespace Qt::Literals::StringLiterals;
using search::SearchRow;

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

// The SQL prepared, the search's values bound by name and stepped to the end, every name
// read as UTF-8 (as the tree holds it). Negative when it fails.
double rawMs(sqlite3* handle, const QString& handSql, const search::SearchStatement& s, qint64* rows)
{
    const QByteArray sql = handSql.toUtf8();
    qint64 n = 0;
    bool failed = false;
    const double ms = timeMs([&] {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, sql.constData(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
            failed = true;
            return;
        }
        for (const auto& [name, value] : s.params) {
            const int index = sqlite3_bind_parameter_index(stmt, (u':' + name).toUtf8().constData());
            if (index == 0)
                continue;
            if (value.typeId() == QMetaType::Double)
                sqlite3_bind_double(stmt, index, value.toDouble());
            else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(stmt, index, value.toLongLong());
            else {
                const QByteArray text = value.toString().toUtf8();
                sqlite3_bind_text(stmt, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            }
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            (void)sqlite3_column_text(stmt, 0);
            ++n;
        }
        sqlite3_finalize(stmt);
    });
    if (rows)
        *rows = n;
    return failed ? -1 : ms;
}

// What an ingredient of Ingredients A must meet for the search's row (1 from the first):
// every word the row's value holds, each bound as the search binds it.
QString wordsOf(const search::SearchStatement& s, int row)
{
    QStringList each;
    const QString single = u"v%1"_s.arg(row);
    for (const auto& [name, value] : s.params)
        if (name == single || name.startsWith(single + u'w'))
            each << u"A.Ingredient LIKE :"_s + name;
    return u"("_s + each.join(u" AND "_s) + u')';
}

// The drinks with an ingredient of each of the rows: each row's drinks found once through the
// lines' ingredient index; with two rows or more, a drink's lines of the rows' ingredients
// are then counted (one line does not answer for two rows).
QString ingredientsByHand(const search::SearchStatement& s, int rows)
{
    QStringList sets;
    QStringList any;
    for (int r = 1; r <= rows; ++r) {
        sets << u"D.ID IN (SELECT R.DrinkID FROM DrinkRel AS R WHERE R.IngID IN (SELECT A.ID FROM Ingredients AS A "
                u"WHERE %1))"_s.arg(wordsOf(s, r));
        any << wordsOf(s, r);
    }
    QString sql = u"SELECT D.Name AS Name FROM Drinks AS D WHERE "_s + sets.join(u" AND "_s);
    if (rows >= 2)
        sql += u" AND (SELECT COUNT(*) FROM DrinkRel AS B INDEXED BY DrinkRel_DrinkID WHERE B.DrinkID = D.ID AND "
               u"B.IngID IN (SELECT A.ID FROM "
               u"Ingredients AS A WHERE %1)) >= %2"_s.arg(any.join(u" OR "_s))
                   .arg(rows);
    return sql + u" ORDER BY D.NameKey, D.Name, D.ID"_s;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);

    const bench::Options args = bench::ParseOptions(app.arguments(), 9);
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
        out << "could not open " << dbPath << '\n';
        return 1;
    }
    db::Database& db = session.Db();

    // The similar drinks of a drink with five lines.
    Result<QVariant> five = db.scalar(u"SELECT D.Name FROM Drinks D WHERE (SELECT COUNT(*) FROM DrinkRel R WHERE "
                                      "R.DrinkID = D.ID) >= 5 ORDER BY D.ID LIMIT 1"_s);
    QStringList fiveIngredients;
    if (five && !five->toString().isEmpty()) {
        if (Result<std::optional<display::DrinkDisplay>> shown = session.LookupDrink(five->toString());
            shown && session.DrinkRows())
            fiveIngredients = search::DrinkIngredients(*session.DrinkRows());
    }
    const QString contains = u"Contains the word(s)"_s;
    struct Case
    {
        QString label;
        QList<SearchRow> rows;
        // The hand-written SQL, given the search's statement (for its values' names).
        std::function<QString(const search::SearchStatement&)> hand;
    };
    const auto byIngredients = [](int rows) {
        return [rows](const search::SearchStatement& s) { return ingredientsByHand(s, rows); };
    };
    const QList<SearchRow> similar = search::SimilarRows(fiveIngredients.mid(0, 5));
    const QList<Case> cases{
        {u"one name condition"_s,
         {{{}, u"Name"_s, contains, u"rum"_s}},
         [](const search::SearchStatement&) {
             return u"SELECT D.Name AS Name FROM Drinks AS D INDEXED BY Drinks_Name WHERE D.Name LIKE :v1 "
                    u"ORDER BY D.NameKey, D.Name, D.ID"_s;
         }},
        {u"one ingredient condition"_s, {{{}, u"Ingredient"_s, contains, u"rum"_s}}, byIngredients(1)},
        {u"two ingredients, And"_s,
         {{{}, u"Ingredient"_s, contains, u"rum"_s}, {u"And"_s, u"Ingredient"_s, contains, u"lime"_s}},
         byIngredients(2)},
        {u"five ingredients (similar)"_s, similar, byIngredients(static_cast<int>(similar.size()))},
        // (rum And price > 5) Or marked, of the drinks with a line of rum.
        {u"ingredient And price>5 Or marked"_s,
         {{{}, u"Ingredient"_s, contains, u"rum"_s},
          {u"And"_s, u"Price"_s, u"Is Greater Than"_s, u"5"_s},
          {u"Or"_s, u"Marked"_s, u"Is Equal To"_s, u"1"_s}},
         [](const search::SearchStatement&) {
             return u"SELECT D.Name AS Name FROM Drinks AS D WHERE D.ID IN (SELECT R.DrinkID FROM DrinkRel AS R "
                    u"WHERE R.IngID IN (SELECT A.ID FROM Ingredients AS A WHERE A.Ingredient LIKE :v1)) "
                    u"AND (D.Price > :v2 OR D.Marked <> 0) ORDER BY D.NameKey, D.Name, D.ID"_s;
         }},
    };

    out << "drinks: " << drinks << ", runs: " << runs << ", platform: " << QGuiApplication::platformName() << '\n';
    out << QStringLiteral("%1 %2 %3 %4 %5\n")
               .arg(u"search"_s, -34)
               .arg(u"search ms"_s, 10)
               .arg(u"raw ms"_s, 8)
               .arg(u"ratio"_s, 6)
               .arg(u"found"_s, 8);
    for (const Case& c : cases) {
        Result<search::SearchStatement> s = search::BuildAdvancedSearch(c.rows);
        if (!s) {
            out << c.label << ": " << s.error().text << '\n';
            continue;
        }
        const QString hand = c.hand(*s);
        {
            Result<QStringList> names = search::RunAdvancedSearch(db, c.rows);
            Result<db::Rows> byHand = db.select(hand, s->params);
            QStringList handNames;
            if (byHand)
                for (qint64 i = 0; i < byHand->count; ++i)
                    handNames << byHand->at(i, 0).toString();
            if (!names || !byHand || names.value() != handNames) {
                out << "problem: " << c.label << ": the hand-written SQL "
                    << (!byHand  ? u"fails: "_s + byHand.error().text
                        : !names ? u"is not compared: "_s + names.error().text
                                 : u"gives %1 drinks, the search %2"_s.arg(handNames.size()).arg(names->size()))
                    << '\n';
                continue;
            }
        }
        QList<double> raw;
        QList<double> full;
        qint64 rows = 0;
        qsizetype found = 0;
        for (int r = 0; r < runs; ++r) {
            raw << rawMs(db.handle(), hand, *s, &rows);
            // As the dialog's Search does it.
            full << timeMs([&] {
                Result<QStringList> names = search::RunAdvancedSearch(db, c.rows);
                if (!names || names->isEmpty())
                    return;
                QList<views::TreeEntry> entries;
                entries.reserve(names->size());
                for (const QString& n : std::as_const(*names))
                    entries.append({n, 1, views::PictureKind::NotSet});
                w.FillTree(views::TreePictures{1, 1, 1}, entries);
                w.SelectEntry(0);
                w.ShowDrink(names->first());
                found = names->size();
            });
            QApplication::processEvents();
        }
        const double f = median(full);
        const double q = median(raw);
        out << QStringLiteral("%1 %2 %3\n").arg(c.label, -34).arg(TimesAndRatio(f, q)).arg(found, 8);
        if (rows != found)
            out << "  (raw statement gave " << rows << " rows)\n";
    }
    return 0;
}
