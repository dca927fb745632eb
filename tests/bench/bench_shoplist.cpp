// SPDX-License-Identifier: GPL-3.0-or-later
// bench_shoplist: times making the shopping list of 500 drinks of the synthetic 100,000-drink
// database (the drinks into tmp_ShopList in one transaction, then their lines read and turned
// into purchase units), with and without leaving out what the liquor cabinet has. Prints
// medians of the runs.
//
//   bench_shoplist [--drinks N] [--list L] [--runs R] [--dir DIR]

#include "benchsupport.h"
#include "database/opendb.h"
#include "dbbuild/dbbuild.h"
#include "printing/printdata.h"
#include "shoplist/shoplist.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>

using namespace qfx;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bench::Options args = bench::ParseOptions(app.arguments(), 7);
    const int listCount = args.number(QStringLiteral("--list"), 500);
    QString dir = args.dir;
    if (dir.isEmpty())
        dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("synthetic-%1").arg(args.drinks));
    QDir().mkpath(dir);
    const QString dbPath = QDir(dir).filePath(QStringLiteral("DRINKS96.MDB"));
    if (!QFile::exists(dbPath)) {
        std::printf("building %d synthetic drinks in %s ...\n", args.drinks, qPrintable(dbPath));
        if (Status s = build::BuildSyntheticDatabase(dbPath, QStringLiteral(QFX_SOURCE_DIR), args.drinks, 5, 1); !s) {
            std::printf("cannot build: %s\n", qPrintable(s.error().text));
            return 1;
        }
    }
    Result<std::unique_ptr<db::Database>> opened = OpenDrinkDatabase(dbPath, db::OpenMode::ReadWrite);
    if (!opened) {
        std::printf("cannot open %s\n", qPrintable(dbPath));
        return 1;
    }
    db::Database& db = *opened.value();
    const QStringList names = print::AllDrinkNames(db).value();
    QStringList chosen;
    const qsizetype step = std::max<qsizetype>(1, names.size() / listCount);
    for (qsizetype i = 0; i < names.size() && chosen.size() < listCount; i += step)
        chosen.append(names[i]);

    for (const bool subtract : {false, true}) {
        QList<double> times;
        qsizetype rows = 0;
        for (int r = 0; r < args.runs; ++r) {
            QList<shoplist::Row> onHand;
            QElapsedTimer t;
            t.start();
            Result<QList<shoplist::Row>> list =
                shoplist::MakeList(db, chosen, 7, shoplist::MeasureSystem::Bar, subtract, &onHand);
            times << static_cast<double>(t.nsecsElapsed()) / 1e6;
            if (!list) {
                std::printf("failed: %s\n", qPrintable(list.error().text));
                return 1;
            }
            rows = list->size() + onHand.size();
        }
        std::printf("shopping list of %lld of %lld drinks%s: %lld rows, median %8.1f ms over %d runs\n",
                    static_cast<long long>(chosen.size()), static_cast<long long>(names.size()),
                    subtract ? ", cabinet left out" : "", static_cast<long long>(rows), bench::median(times),
                    args.runs);
    }
    return 0;
}
