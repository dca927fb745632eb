// SPDX-License-Identifier: GPL-3.0-or-later
// bench_editor: times saving an edited drink on a synthetic drink database: opening the
// drink for editing, adding one line and saving it under a new name (the old drink and its
// lines deleted, the drink added anew with its lines and one new ingredient, in one
// transaction), side by side with the same rows written by plain SQL statements in one
// transaction on the same connection. Prints medians of the runs.
//
//   bench_editor [--drinks N] [--runs R] [--dir DIR]
//
// The database (DIR/DRINKS96.MDB, by default beside this program in synthetic-N/) is built
// with the synthetic generator when it is missing; the runs work on a copy of it.

#include "benchsupport.h"
#include "database/drinkstore.h"
#include "dbbuild/dbbuild.h"
#include "editing/drinkeditor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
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

[[noreturn]] void fail(const QString& what, const Error& e)
{
    std::fprintf(stderr, "bench_editor: %s: %s\n", qPrintable(what), qPrintable(e.text));
    std::exit(1);
}

QString nameAt(db::Database& db, qint64 row)
{
    Result<QVariant> v =
        db.scalar(QStringLiteral("SELECT Name FROM Drinks ORDER BY ID LIMIT 1 OFFSET ?1"), {{QString(), row}});
    if (!v)
        fail(QStringLiteral("pick a drink"), v.error());
    return v->toString();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bench::Options args = bench::ParseOptions(app.arguments(), 21);
    const int drinks = args.drinks;
    const int runs = args.runs;
    QString dir = args.dir;
    if (dir.isEmpty())
        dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("synthetic-%1").arg(drinks));
    QDir().mkpath(dir);
    const QString source = QDir(dir).filePath(QStringLiteral("DRINKS96.MDB"));
    if (!QFile::exists(source)) {
        std::printf("building %d drinks in %s\n", drinks, qPrintable(source));
        if (Status s = build::BuildSyntheticDatabase(source, QStringLiteral(QFX_SOURCE_DIR), drinks, 5, 1); !s)
            fail(QStringLiteral("build"), s.error());
    }
    const QString work = QDir(dir).filePath(QStringLiteral("bench_editor.mdb"));
    QFile::remove(work);
    if (!QFile::copy(source, work))
        fail(QStringLiteral("copy"), Error{ErrFile, source});
    Result<std::unique_ptr<db::Database>> opened = db::Database::open(work);
    if (!opened)
        fail(QStringLiteral("open"), opened.error());
    db::Database& db = **opened;
    DrinkStore store(db);

    QList<double> editor, plain;
    for (int r = 0; r < runs; ++r) {
        // The editor: open the drink, add a line naming a new ingredient, rename, save.
        const QString name = nameAt(db, drinks / 2 + r);
        editor << timeMs([&] {
            Result<std::optional<editing::EditorDrink>> d = editing::LoadDrinkForEdit(db, name);
            if (!d || !d.value())
                fail(QStringLiteral("open %1").arg(name), d ? Error{0, QStringLiteral("missing")} : d.error());
            editing::DrinkForm f;
            f.mode = editing::EditorMode::Edit;
            f.formerName = name;
            f.name = name + QStringLiteral(" (edited)");
            f.description = d.value()->description;
            f.glassText = QString::number(d.value()->glass);
            f.categoryId = d.value()->categoryId;
            f.costText = QStringLiteral("1.00");
            f.priceText = QStringLiteral("4.00");
            f.lines = d.value()->lines;
            Result<editing::IngredientEntry> extra = editing::MakeIngredientEntry(
                QStringLiteral("Bench Bitters %1").arg(r), nullptr, QStringLiteral("2"), MeasureUnit::Dash, {});
            f.lines << extra.value();
            Result<editing::SavedDrink> saved = editing::SaveDrink(store, f);
            if (!saved)
                fail(QStringLiteral("save %1").arg(name), saved.error());
        });

        // The same rows by plain statements in one transaction.
        // The drink's ID is found before the clock starts: only the reads and writes count.
        const QString other = nameAt(db, drinks / 2 - 1 - r);
        const qint64 id = store.DrinkId(other).value().value_or(0);
        plain << timeMs([&] {
            db::Transaction t(db);
            const db::Params byId{{QString(), id}};
            Result<db::Rows> lines = db.select(
                QStringLiteral(
                    "SELECT IngID, amount, measure, MetricAmount FROM DrinkRel WHERE DrinkID = ?1 ORDER BY seq"),
                byId);
            Result<db::Rows> head =
                db.select(QStringLiteral("SELECT Description, GlassType, drinkType FROM Drinks WHERE ID = ?1"), byId);
            (void)db.execute(QStringLiteral("DELETE FROM DrinkRel WHERE DrinkID = ?1"), byId);
            (void)db.execute(QStringLiteral("DELETE FROM Drinks WHERE ID = ?1"), byId);
            const qint64 newId = db.scalar(QStringLiteral("SELECT MAX(ID) FROM Drinks"))->toLongLong() + 1;
            const qint64 ingId = db.scalar(QStringLiteral("SELECT MAX(ID) FROM Ingredients"))->toLongLong() + 1;
            (void)db.execute(QStringLiteral("INSERT INTO Ingredients (ID, Ingredient) VALUES (?1, ?2)"),
                             {{QString(), ingId}, {QString(), QVariant(QStringLiteral("Plain Bitters %1").arg(r))}});
            (void)db.execute(QStringLiteral("INSERT INTO Drinks (ID, Name, Description, GlassType, drinkType, Price, "
                                            "cost, Marked) VALUES (?1, ?2, ?3, ?4, ?5, 4, 1, 0)"),
                             {{QString(), newId},
                              {QString(), QVariant(other + QStringLiteral(" (edited)"))},
                              {QString(), head->at(0, 0)},
                              {QString(), head->at(0, 1)},
                              {QString(), head->at(0, 2)}});
            qint64 seq = 0;
            for (qint64 i = 0; i < lines->count; ++i)
                (void)db.execute(QStringLiteral("INSERT INTO DrinkRel (DrinkID, IngID, seq, amount, measure, "
                                                "MetricAmount) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
                                 {{QString(), newId},
                                  {QString(), lines->at(i, 0)},
                                  {QString(), ++seq},
                                  {QString(), lines->at(i, 1)},
                                  {QString(), lines->at(i, 2)},
                                  {QString(), lines->at(i, 3)}});
            (void)db.execute(QStringLiteral("INSERT INTO DrinkRel (DrinkID, IngID, seq, amount, measure, MetricAmount) "
                                            "VALUES (?1, ?2, ?3, '2 Dashes', 0.0625, '2 Dashes')"),
                             {{QString(), newId}, {QString(), ingId}, {QString(), ++seq}});
            (void)t.commit();
        });
    }
    const double e = median(editor), p = median(plain);
    std::printf("drinks %d, runs %d\n", drinks, runs);
    std::printf("save an edited drink (editor)      median %8.3f ms\n", e);
    std::printf("same rows by plain statements      median %8.3f ms\n", p);
    std::printf("ratio editor / plain                      %8.2f\n", p > 0 ? e / p : 0.0);
    opened->reset();
    QFile::remove(work);
    return 0;
}
