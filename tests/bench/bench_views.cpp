// bench_views: times the main window on a synthetic drink database: start-up to the first
// drink shown, each of the six view builds, and ShowDrink. Prints the median of the runs.
//
//   bench_views [--drinks N] [--runs R] [--dir DIR]
//
// The database (DIR/DRINKS96.MDB, by default beside this program in synthetic-N/) is built
// with the synthetic generator when it is missing. Runs on the offscreen platform unless a
// display is set.

#include "dbbuild/dbbuild.h"
#include "mainwindow/drinkviews.h"
#include "mainwindow/gui/Mixomat.h"
#include "platform/qt/qtplatform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

using namespace qfx;

namespace {

double median(QList<double> v)
{
    if (v.isEmpty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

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
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);

    int drinks = 100000;
    int runs = 7;
    QString dir;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--drinks")
            drinks = std::max(1, args[i + 1].toInt());
        else if (args[i] == u"--runs")
            runs = std::max(1, args[i + 1].toInt());
        else if (args[i] == u"--dir")
            dir = args[i + 1];
    }
    if (dir.isEmpty())
        dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("synthetic-%1").arg(drinks));
    QDir().mkpath(dir);
    const QString dbPath = QDir(dir).filePath(QStringLiteral("DRINKS96.MDB"));
    if (!QFileInfo::exists(dbPath)) {
        out << "building " << dbPath << " with " << drinks << " drinks...\n";
        out.flush();
        Status s = build::BuildSyntheticDatabase(dbPath, QStringLiteral(QFX_SOURCE_DIR), drinks, 5, 1);
        if (!s) {
            out << "could not build the database: " << s.error().text << '\n';
            return 1;
        }
    }

    gui::QtPlatform platform;
    auto resetView = [&] {
        auto db = db::Database::open(dbPath);
        if (db)
            (void)db.value()->execute(QStringLiteral("UPDATE Constants SET Val = 'N' WHERE Var = 'View'"));
    };
    resetView();

    // Start-up: construction, loading (database, settings, names view, first drink) and the
    // first paint of the window.
    QList<double> startup;
    QList<double> loadOnly;
    for (int r = 0; r < runs; ++r) {
        Session session;
        std::unique_ptr<gui::Mixomat> w;
        double load = 0;
        startup << timeMs([&] {
            w = std::make_unique<gui::Mixomat>(session, platform, dir);
            load = timeMs([&] { w->Load(); });
            w->show();
            QApplication::processEvents();
        });
        loadOnly << load;
    }

    Session session;
    gui::Mixomat w(session, platform, dir);
    w.Load();
    w.show();
    QApplication::processEvents();

    out << "drinks: " << drinks << ", runs: " << runs << ", platform: " << QGuiApplication::platformName() << '\n';
    out << QStringLiteral("%1 %2 ms\n").arg(QStringLiteral("start-up to first drink shown:"), -36).arg(median(startup), 8, 'f', 1);
    out << QStringLiteral("%1 %2 ms\n").arg(QStringLiteral("  of which Load():"), -36).arg(median(loadOnly), 8, 'f', 1);

    // The same views built as plain entries only (stored query and entries, no tree), to
    // tell the tree's share from the database's.
    auto coreDb = db::Database::open(dbPath, db::OpenMode::ReadOnly);
    for (const views::ViewInfo& v : views::ViewTable()) {
        QList<double> core;
        for (int r = 0; r < runs && coreDb; ++r)
            core << timeMs([&] { (void)views::BuildView(*coreDb.value(), v.kind); });
        QList<double> build;
        QList<double> painted;
        for (int r = 0; r < runs; ++r) {
            double b = 0;
            painted << timeMs([&] {
                b = timeMs([&] { w.BuildView(v.kind); });
                QApplication::processEvents();
            });
            build << b;
        }
        const qsizetype entries = w.TreeEntries().size();
        out << QStringLiteral("%1 %2 ms  (with paint %3 ms; entries alone %4 ms; %5 entries)\n")
                   .arg(QStringLiteral("view ") + v.key + QStringLiteral(" build:"), -36)
                   .arg(median(build), 8, 'f', 1)
                   .arg(median(painted), 0, 'f', 1)
                   .arg(median(core), 0, 'f', 1)
                   .arg(entries);
    }

    // ShowDrink over drinks spread through the names view.
    w.BuildView(views::ViewKind::Names);
    QStringList names;
    const qsizetype count = w.TreeEntries().size();
    for (qsizetype i = 0; i < 50 && count > 0; ++i)
        names << w.TreeEntries().at(i * count / 50).text;
    QList<double> show;
    for (int r = 0; r < runs; ++r) {
        for (const QString& n : std::as_const(names))
            show << timeMs([&] { w.ShowDrink(n); });
    }
    out << QStringLiteral("%1 %2 ms\n").arg(QStringLiteral("ShowDrink:"), -36).arg(median(show), 8, 'f', 2);
    resetView();
    return 0;
}
