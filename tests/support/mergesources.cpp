// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/mergesources.h"

#include "support/fixtures.h"

#include <QFile>
#include <QtDebug>

namespace qfx::test {
namespace {

// Makes small SQLite source databases in two older layouts for merge tests, and fills them with
// drinks. The two Make functions begin with a file from Fresh, create its tables with one script
// and hand the open database to the caller, who owns it. The Add functions and SetSourceQuery then
// write through that open database, so AddOldDrink needs one with MACKS11 and AddRelationalDrink
// one with the relational tables. The first step that fails ends the call with null or false, and
// rows already written are not taken back here.
std::unique_ptr<db::Database> Fresh(const QString& path)
{
    QFile::remove(path);
    Result<std::unique_ptr<db::Database>> db = db::Database::create(path);
    if (!db) {
        qWarning() << "cannot create" << path << db.error().text;
        return nullptr;
    }
    // unique_ptr cannot be copied, so ownership is moved out of the Result.
    return std::move(db.value());
}

// Logs the error text itself, so callers need only pass on the failure.
bool Script(db::Database& db, const QString& sql)
{
    Status s = db.executeScript(sql);
    if (!s)
        qWarning() << "fixture script failed:" << s.error().text;
    return s.ok();
}

} // namespace

std::unique_ptr<db::Database> MakeOldestSource(const QString& path, const QString& version)
{
    std::unique_ptr<db::Database> db = Fresh(path);
    if (!db)
        return nullptr;
    QString sql = QStringLiteral("CREATE TABLE MACKS11 (Name TEXT, Description TEXT, GlassType INTEGER, "
                                 "PrimaryLiquor TEXT, PrimaryAmount TEXT, Measure1 REAL");
    // The first slot has column names of its own (PrimaryLiquor, PrimaryAmount, Measure1), so the
    // numbered ones begin at 2. With k = 2 this adds Ing2, Amt2 and Measure2; after k = 6 the
    // table has 21 columns.
    for (int k = 2; k <= 6; ++k)
        sql += QStringLiteral(", Ing%1 TEXT, Amt%1 TEXT, Measure%1 REAL").arg(k);
    sql += QStringLiteral(");");
    if (!Script(*db, sql))
        return nullptr;
    // The && chain makes DbInfo before its row is inserted. An empty version skips both steps and
    // still returns a database.
    if (!version.isEmpty() &&
        !(Script(*db, QStringLiteral("CREATE TABLE DbInfo (Name TEXT, Value TEXT);")) &&
          Exec(*db, QStringLiteral("INSERT INTO DbInfo VALUES ('Version', ?1)"), {{QString(), version}})))
        return nullptr;
    return db;
}

// Names only the columns of the slots given, so the remaining ones stay NULL. Slots after the
// sixth are dropped without an error, as the table has no columns for them.
bool AddOldDrink(db::Database& db, const QVariant& name, const QVariant& description, const QVariant& glass,
                 const QList<OldSlot>& slots)
{
    QStringList columns{QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("GlassType")};
    db::Params params{{QString(), name}, {QString(), description}, {QString(), glass}};
    for (qsizetype k = 0; k < slots.size() && k < 6; ++k) {
        if (k == 0)
            columns << QStringLiteral("PrimaryLiquor") << QStringLiteral("PrimaryAmount") << QStringLiteral("Measure1");
        else
            columns << QStringLiteral("Ing%1").arg(k + 1) << QStringLiteral("Amt%1").arg(k + 1)
                    << QStringLiteral("Measure%1").arg(k + 1);
        // The values have no names and the marks are plain "?", so they must be appended in the
        // same order as the columns above. Two slots give 3 + 2 * 3 = 9 columns, marks and values.
        params << std::pair{QString(), slots[k].ingredient} << std::pair{QString(), slots[k].amount}
               << std::pair{QString(), slots[k].measure};
    }
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return Exec(db, QStringLiteral("INSERT INTO MACKS11 (%1) VALUES (%2)").arg(columns.join(u','), marks.join(u',')),
                params);
}

std::unique_ptr<db::Database> MakeRelationalSource(const QString& path, OldLayout layout, const QString& version,
                                                   int tables)
{
    std::unique_ptr<db::Database> db = Fresh(path);
    if (!db)
        return nullptr;
    const bool cats = layout == OldLayout::WithCategories;
    // The %1 after GlassType takes the three extra columns, so Drinks has seven columns with
    // categories and four without. AddRelationalDrink inserts without column names and relies on
    // this number and order.
    QString sql =
        QStringLiteral(
            "CREATE TABLE Drinks (ID INTEGER PRIMARY KEY, Name TEXT, Description TEXT, GlassType INTEGER%1);"
            "CREATE TABLE DrinkRel (DrinkID INTEGER, IngID INTEGER, seq INTEGER, amount TEXT, measure REAL);"
            "CREATE TABLE Ingredients (ID INTEGER PRIMARY KEY, Ingredient TEXT);"
            "CREATE TABLE Constants (Var TEXT, Val TEXT);"
            "CREATE TABLE QueryDefs (Name TEXT PRIMARY KEY COLLATE NOCASE, Kind TEXT NOT NULL, UpdateTable TEXT, "
            "SqlText TEXT NOT NULL);"
            "CREATE TABLE DbInfo (Name TEXT, Value TEXT);")
            .arg(cats ? QStringLiteral(", drinkType INTEGER, Price REAL, cost REAL") : QString());
    int count = 7; // the six above and the schema table
    if (cats) {
        sql += QStringLiteral("CREATE TABLE DrinkTypes (TypeID INTEGER PRIMARY KEY, Type TEXT);");
        ++count;
    }
    // An explicit total wins; otherwise the layout with categories gets 14 tables and the plain
    // one no extras. With categories, count is 8 here, so Extra1 to Extra6 are added. A total
    // below count adds nothing and removes nothing: asking for 3 in the plain layout still gives
    // 7.
    const int wanted = tables > 0 ? tables : (cats ? 14 : count);
    for (int extra = 1; count < wanted; ++extra, ++count)
        sql += QStringLiteral("CREATE TABLE Extra%1 (x);").arg(extra);
    if (!Script(*db, sql))
        return nullptr;
    if (!Exec(*db, QStringLiteral("INSERT INTO DbInfo VALUES ('Version', ?1)"), {{QString(), version}}))
        return nullptr;
    // DrinkRel is joined strictly, so a drink without lines gives no rows. Ingredients is a LEFT
    // JOIN, so a line whose ingredient is missing still gives a row, with a null Ingredient.
    const QString lookup =
        cats ? QStringLiteral("SELECT D.Name, T.Type, D.Price, D.cost, D.GlassType, D.Description, I.Ingredient, "
                              "R.amount, R.measure FROM Drinks D JOIN DrinkRel R ON R.DrinkID = D.ID "
                              "LEFT JOIN Ingredients I ON I.ID = R.IngID LEFT JOIN DrinkTypes T ON T.TypeID = "
                              "D.drinkType WHERE D.Name = :DrinkName ORDER BY R.seq")
             // The plain layout's lookup gives columns of these names too; the merge must not take them.
             : QStringLiteral("SELECT D.Name, D.GlassType, D.Description, 'Tiki' AS Type, 9.5 AS Price, "
                              "I.Ingredient, R.amount, R.measure FROM Drinks D JOIN DrinkRel R ON R.DrinkID = "
                              "D.ID LEFT JOIN Ingredients I ON I.ID = R.IngID WHERE D.Name = :DrinkName ORDER BY "
                              "R.seq");
    if (!SetSourceQuery(*db, QStringLiteral("ShowAllName"), QStringLiteral("SELECT Name FROM Drinks ORDER BY Name")) ||
        !SetSourceQuery(*db, QStringLiteral("DrinkLookup"), lookup))
        return nullptr;
    return db;
}

// QueryDefs.Name is a primary key that ignores ASCII case, so storing "drinklookup" replaces
// "DrinkLookup". UpdateTable is not given and stays NULL.
bool SetSourceQuery(db::Database& db, const QString& name, const QString& sql)
{
    return Exec(db, QStringLiteral("INSERT OR REPLACE INTO QueryDefs (Name, Kind, SqlText) VALUES (?1, 'select', ?2)"),
                {{QString(), name}, {QString(), sql}});
}

bool AddRelationalDrink(db::Database& db, int id, const QString& name, const QString& description, int glass,
                        const QVariant& category, const QVariant& price, const QVariant& cost,
                        const QList<OldLine>& lines)
{
    // The layout is told by its tables: without DrinkTypes, the category, price and cost arguments
    // are ignored.
    const bool cats = db.hasTable(QStringLiteral("DrinkTypes"));
    // Stays 0 for a drink without a category. Types added here are numbered from 1, so 0 matches
    // none of them.
    qint64 typeId = 0;
    if (cats && !category.isNull()) {
        Result<QVariant> found =
            db.scalar(QStringLiteral("SELECT TypeID FROM DrinkTypes WHERE Type = ?1"), {{QString(), category}});
        if (!found)
            return false;
        if (found->isNull()) {
            // max() over an empty table is NULL, which coalesce turns into 0, so the first type
            // gets 1. With types 1 and 2 present the next one gets 3.
            Result<QVariant> next = db.scalar(QStringLiteral("SELECT coalesce(max(TypeID), 0) + 1 FROM DrinkTypes"));
            if (!next || !Exec(db, QStringLiteral("INSERT INTO DrinkTypes VALUES (?1, ?2)"),
                               {{QString(), next.value()}, {QString(), category}}))
                return false;
            typeId = next->toLongLong();
        } else {
            typeId = found->toLongLong();
        }
    }
    const bool added = cats ? Exec(db, QStringLiteral("INSERT INTO Drinks VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
                                   {{QString(), id},
                                    {QString(), name},
                                    {QString(), description},
                                    {QString(), glass},
                                    {QString(), typeId},
                                    {QString(), price},
                                    {QString(), cost}})
                            : Exec(db, QStringLiteral("INSERT INTO Drinks VALUES (?1, ?2, ?3, ?4)"),
                                   {{QString(), id}, {QString(), name}, {QString(), description}, {QString(), glass}});
    if (!added)
        return false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QVariant ingId;
        if (!lines[i].ingredient.isNull()) {
            // The column has no collation of its own, so the comparison is exact: "Gin" and "gin"
            // become two ingredients.
            Result<QVariant> found = db.scalar(QStringLiteral("SELECT ID FROM Ingredients WHERE Ingredient = ?1"),
                                               {{QString(), lines[i].ingredient}});
            if (!found)
                return false;
            if (found->isNull()) {
                Result<QVariant> next = db.scalar(QStringLiteral("SELECT coalesce(max(ID), 0) + 1 FROM Ingredients"));
                if (!next || !Exec(db, QStringLiteral("INSERT INTO Ingredients VALUES (?1, ?2)"),
                                   {{QString(), next.value()}, {QString(), lines[i].ingredient}}))
                    return false;
                ingId = next.value();
            } else {
                ingId = found.value();
            }
        } else {
            // New ingredients are numbered upwards from the highest ID, so 9999 points at no row
            // as long as a source stays below that number.
            ingId = 9999; // a line whose ingredient is missing
        }
        // seq counts from 1 in list order, and DrinkLookup sorts by it, so the lines come back in
        // the order given.
        if (!Exec(db, QStringLiteral("INSERT INTO DrinkRel VALUES (?1, ?2, ?3, ?4, ?5)"),
                  {{QString(), id},
                   {QString(), ingId},
                   {QString(), int(i + 1)},
                   {QString(), lines[i].amount},
                   {QString(), lines[i].measure}}))
            return false;
    }
    return true;
}

} // namespace qfx::test
