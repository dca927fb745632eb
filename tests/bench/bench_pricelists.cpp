// SPDX-License-Identifier: GPL-3.0-or-later
// bench_pricelists: times opening the ingredient prices, ingredient types, category and
// ingredient type dialogs on a synthetic drink database, each beside its list query run
// directly on SQLite (prepared, stepped to the end, every column read). Prints medians.
//
//   bench_pricelists [--drinks N] [--runs R] [--dir DIR]
//
// The database (DIR/DRINKS96.MDB, by default beside this program in synthetic-N/) is built
// with the synthetic generator when it is missing. Runs on the offscreen platform unless a
// display is set.

#include "benchsupport.h"
#include "dbbuild/dbbuild.h"
#include "editing/gui/frmDrinkCats.h"
#include "gui/shared/frmEditIngTypes.h"
#include "drinks/drinkhost.h"
#include "drinks/session.h"
#include "platform/qt/qtplatform.h"
#include "pricing/gui/frmIngredientPrices.h"
#include "pricing/gui/frmIngredientTypes.h"
#include "support/stubhost.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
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

// The SQL of the list a dialog fills itself from, run directly: milliseconds, or -1.
double directMs(db::Database& db, const QString& sql)
{
    return timeMs([&] {
        sqlite3_stmt* stmt = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db.handle(), text.constData(), -1, &stmt, nullptr) != SQLITE_OK)
            return;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                (void)sqlite3_column_text(stmt, c);
        }
        sqlite3_finalize(stmt);
    });
}

QString querySql(db::Database& db, const QString& name)
{
    Result<db::QueryDef> q = db.queryDef(name);
    return q ? q->sql() : QString();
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

    Session session;
    if (Result<QString> opened = session.Open(dbPath); !opened) {
        out << "could not open " << dbPath << ": " << opened.error().text << '\n';
        return 1;
    }
    db::Database& db = session.Db();
    gui::QtPlatform platform;
    test::StubHost host;
    QWidget window;
    const auto count = [&](const char* sql) { return db.scalar(QString::fromLatin1(sql)).value().toLongLong(); };
    out << "drinks: " << count("SELECT COUNT(*) FROM Drinks")
        << ", ingredients: " << count("SELECT COUNT(*) FROM Ingredients")
        << ", categories: " << count("SELECT COUNT(*) FROM DrinkTypes")
        << ", types: " << count("SELECT COUNT(*) FROM IngTypes") << ", runs: " << runs
        << ", platform: " << QGuiApplication::platformName() << '\n';

    struct Case
    {
        const char* name;
        std::function<void()> open;
        QString sql; // the list query, run directly
    };
    const QList<Case> cases{
        {"frmIngredientPrices",
         [&] {
             gui::frmIngredientPrices d(session, host, platform, &window);
             d.show();
             QCoreApplication::processEvents();
         },
         querySql(db, QStringLiteral("GetIngUnitInfoByIng"))},
        {"frmIngredientTypes",
         [&] {
             gui::frmIngredientTypes d(session, host, platform, &window);
             d.show();
             QCoreApplication::processEvents();
         },
         querySql(db, QStringLiteral("GetIngTypeInfoByIng"))},
        {"frmDrinkCats",
         [&] {
             gui::frmDrinkCats& d = gui::frmDrinkCats::Shared(session, host, platform, &window);
             d.show();
             QCoreApplication::processEvents();
             d.hide();
         },
         QStringLiteral("SELECT TypeID, Type FROM DrinkTypes ORDER BY rowid")},
        {"frmEditIngTypes",
         [&] {
             gui::frmEditIngTypes& d = gui::frmEditIngTypes::Shared(session, host, platform, &window);
             d.show();
             QCoreApplication::processEvents();
             d.hide();
         },
         querySql(db, QStringLiteral("GetIngTypes"))},
    };
    out << "dialog                 open median ms   list query on SQLite ms   ratio\n";
    for (const Case& c : cases) {
        QList<double> opened;
        QList<double> direct;
        for (int r = 0; r < runs; ++r) {
            opened << timeMs(c.open);
            direct << directMs(db, c.sql);
        }
        const double o = median(opened);
        const double d = median(direct);
        out << QString::fromLatin1(c.name).leftJustified(22) << QString::number(o, 'f', 2).rightJustified(17)
            << QString::number(d, 'f', 3).rightJustified(26)
            << (d > 0 ? QString::number(o / d, 'f', 1).rightJustified(8) : QStringLiteral("       -")) << '\n';
    }
    return 0;
}
