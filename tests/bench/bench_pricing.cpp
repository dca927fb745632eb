// SPDX-License-Identifier: GPL-3.0-or-later
// bench_pricing: times the drink price worksheet on a synthetic drink database: "Recalculate
// all Costs" and "Update Prices" (a 300 % markup rounded up to 0.25 with a minimum of 4.00)
// side by side with one SQL statement computing the same on SQLite directly, and the
// opening of the worksheet and the options dialog. Prints medians of the runs. Every run
// starts from drinks without cost or price, so that each one writes every drink.
//
//   bench_pricing [--drinks N] [--runs R] [--dir DIR]
//
// The database (DIR/DRINKS96.MDB, by default beside this program in synthetic-N/, shared
// with bench_views) is built with the synthetic generator when it is missing. Runs on the
// offscreen platform unless a display is set.

#include "benchsupport.h"
#include "dbbuild/dbbuild.h"
#include "drinks/drinkhost.h"
#include "mainwindow/gui/frmOptions.h"
#include "drinks/session.h"
#include "platform/qt/qtplatform.h"
#include "pricing/gui/frmDrinkPrices.h"
#include "pricing/worksheet.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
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

// A host that shows nothing: the dialogs only ask it to show a drink again.
class NullHost : public DrinkHost
{
public:
    void ShowDrink(const QString&) override {}
    void ShowMark(int) override {}
    void SetDrinkIndex() override {}
    void FillTree(const views::TreePictures&, const QList<views::TreeEntry>&) override {}
    QList<views::TreeEntry> TreeEntries() const override { return {}; }
    qsizetype SelectedEntry() const override { return -1; }
    void BuildView(views::ViewKind) override {}
    void ShowAllDrinks() override {}
    QString CurrentDrinkName() const override { return {}; }
    void SetStatusText(const QString&) override {}
    QString StatusText() const override { return {}; }
    bool AddEditAllowedByView() const override { return true; }
    bool MarkEnabled() const override { return false; }
    void SelectEntry(qsizetype) override {}
    void RemoveEntry(qsizetype) override {}
    display::DisplayTexts DisplayedTexts() const override { return {}; }
    void PutTreeEntry(qsizetype, const QString&) override {}
};

// One statement on the raw connection; false (with the message) when it fails.
bool rawExec(db::Database& db, const char* sql, QTextStream& out)
{
    char* error = nullptr;
    if (sqlite3_exec(db.handle(), sql, nullptr, nullptr, &error) != SQLITE_OK) {
        out << "SQL failed: " << (error ? error : "?") << '\n';
        sqlite3_free(error);
        return false;
    }
    return true;
}

// The pour cost of every drink in one statement: the lines of every drink of the same name
// (in double precision), rounded to four decimals.
const char* const kRawRecalc =
    "UPDATE Drinks SET cost = round(COALESCE((SELECT SUM(I.UnitPrice / I.OzPerUnit * COALESCE(R.measure, 1)) "
    "FROM Drinks AS D JOIN DrinkRel AS R ON R.DrinkID = D.ID JOIN Ingredients AS I ON I.ID = R.IngID "
    "WHERE I.OzPerUnit <> 0 AND D.NameKey = Drinks.NameKey AND fold(D.Name) = fold(Drinks.Name)), 0), 4)";

// Cost + 300 %, at least 4.00, rounded up to the next 0.25, in ten-thousandths.
const char* const kRawUpdate =
    "UPDATE Drinks SET Price = ((MAX(MAX(CAST(round(COALESCE(cost, 0) * 40000) AS INTEGER), 0), 40000) + 2499) "
    "/ 2500) * 2500 / 10000.0";

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);

    const bench::Options args = bench::ParseOptions(QCoreApplication::arguments(), 5);
    const int drinks = args.drinks;
    const int runs = args.runs;
    QString dir = args.dir;
    const QString dbPath = bench::SyntheticDatabase(dir, drinks, out);
    if (dbPath.isEmpty())
        return 1;

    Session session;
    if (Result<QString> opened = session.Open(dbPath); !opened) {
        out << "could not open the database: " << opened.error().text << '\n';
        return 1;
    }
    db::Database& db = session.Db();
    out << "drinks: " << drinks << ", runs: " << runs << ", platform: " << QGuiApplication::platformName() << '\n';

    pricing::WorksheetEntries rule;
    rule.markupPct = u"300"_s;
    rule.rounding = 2;
    rule.forceMinimum = true;
    rule.minPrice = u"4.00"_s;

    QList<double> recalc, rawRecalc, update, rawUpdate;
    for (int r = 0; r < runs; ++r) {
        // Each run starts from empty costs and prices, so that every drink is written (the
        // worksheet leaves a drink alone whose value does not change).
        bool ok = rawExec(db, "UPDATE Drinks SET cost = NULL, Price = NULL", out);
        recalc << timeMs([&] { ok = ok && pricing::RecalculateAllCosts(db).ok(); });
        ok = ok && rawExec(db, "UPDATE Drinks SET cost = NULL", out);
        rawRecalc << timeMs([&] { ok = ok && rawExec(db, kRawRecalc, out); });
        update << timeMs([&] { ok = ok && pricing::UpdatePrices(db, rule).ok(); });
        ok = ok && rawExec(db, "UPDATE Drinks SET Price = NULL", out);
        rawUpdate << timeMs([&] { ok = ok && rawExec(db, kRawUpdate, out); });
        if (!ok) {
            out << "a run failed\n";
            return 1;
        }
    }
    const auto line = [&](const char* what, const QList<double>& ours, const QList<double>& raw) {
        const double m = median(ours);
        const double rm = median(raw);
        out << what << ": median " << QString::number(m, 'f', 1) << " ms; one SQL statement "
            << QString::number(rm, 'f', 1) << " ms; ratio " << QString::number(rm > 0 ? m / rm : 0.0, 'f', 2) << '\n';
    };
    line("Recalculate all Costs", recalc, rawRecalc);
    line("Update Prices", update, rawUpdate);

    // Opening the dialogs: made, filled from the settings, shown and drawn.
    gui::QtPlatform platform;
    NullHost host;
    QWidget mainWindow;
    QList<double> firstSheet, sheet, options;
    for (int r = 0; r < runs; ++r) {
        QWidget owner; // a new owner: the worksheet is made again
        firstSheet << timeMs([&] {
            auto& d = gui::frmDrinkPrices::Kept(session, host, platform, &owner);
            d.Form_Show(gui::frmDrinkPrices::Mode::Full);
            d.show();
            QApplication::processEvents();
        });
        auto& kept = gui::frmDrinkPrices::Kept(session, host, platform, &owner);
        kept.hide();
        sheet << timeMs([&] {
            kept.Form_Show(gui::frmDrinkPrices::Mode::Settings);
            kept.show();
            QApplication::processEvents();
        });
        kept.hide();
        options << timeMs([&] {
            gui::frmOptions dlg(session, host, platform, &mainWindow);
            dlg.Form_Activate();
            dlg.show();
            QApplication::processEvents();
        });
    }
    out << "open the worksheet, first time: median " << QString::number(median(firstSheet), 'f', 1) << " ms\n";
    out << "open the kept worksheet again: median " << QString::number(median(sheet), 'f', 1) << " ms\n";
    out << "open the options dialog: median " << QString::number(median(options), 'f', 1) << " ms\n";
    return 0;
}
