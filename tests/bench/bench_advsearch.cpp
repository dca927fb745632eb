// SPDX-License-Identifier: GPL-3.0-or-later
// bench_advsearch: times the advanced searches on a synthetic drink database: each search
// as the dialog runs it (the statement, the names read, the tree filled in the names
// arrangement, the first entry selected and shown) side by side with the same statement
// and values stepped directly on SQLite. Prints medians of the runs and their ratio.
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

using namespace qfx;
using namespace Qt::Literals::StringLiterals;
using search::SearchRow;

namespace {

using bench::median;

double timeMs(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// The statement prepared, its values bound by name and stepped to the end, every name
// read as UTF-16 (as the tree holds it). Negative when it fails.
double rawMs(sqlite3* handle, const search::SearchStatement& s, qint64* rows)
{
    const QByteArray sql = s.sql.toUtf8();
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
            (void)sqlite3_column_text16(stmt, 0);
            ++n;
        }
        sqlite3_finalize(stmt);
    });
    if (rows)
        *rows = n;
    return failed ? -1 : ms;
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
    };
    const QList<Case> cases{
        {u"one name condition"_s, {{{}, u"Name"_s, contains, u"rum"_s}}},
        {u"one ingredient condition"_s, {{{}, u"Ingredient"_s, contains, u"rum"_s}}},
        {u"two ingredients, And"_s,
         {{{}, u"Ingredient"_s, contains, u"rum"_s}, {u"And"_s, u"Ingredient"_s, contains, u"lime"_s}}},
        {u"five ingredients (similar)"_s, search::SimilarRows(fiveIngredients.mid(0, 5))},
        {u"ingredient And price>5 Or marked"_s,
         {{{}, u"Ingredient"_s, contains, u"rum"_s},
          {u"And"_s, u"Price"_s, u"Is Greater Than"_s, u"5"_s},
          {u"Or"_s, u"Marked"_s, u"Is Equal To"_s, u"1"_s}}},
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
        QList<double> raw;
        QList<double> full;
        qint64 rows = 0;
        qsizetype found = 0;
        for (int r = 0; r < runs; ++r) {
            raw << rawMs(db.handle(), *s, &rows);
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
        out << QStringLiteral("%1 %2 %3 %4 %5\n")
                   .arg(c.label, -34)
                   .arg(f, 10, 'f', 1)
                   .arg(q, 8, 'f', 1)
                   .arg(q > 0 ? f / q : 0.0, 6, 'f', 2)
                   .arg(found, 8);
        if (rows != found)
            out << "  (raw statement gave " << rows << " rows)\n";
    }
    return 0;
}
