// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixtures.h"

#include "dbbuild/dbbuild.h"

#include <QtGlobal>

namespace qfx::test {
namespace {

// Creates drink databases for tests, fills them and reads them back. Both makers share one routine
// that creates the file and then opens it. The row writers bind their values to placeholders and
// pass the statement to one runner, which turns an engine error into a warning and false. Reading
// takes a stored query, sets its parameters, opens a snapshot and flattens each row to one text.
bool report(const Error& e, const char* what)
{
    qWarning("%s failed: %s (%d)", what, qPrintable(e.text), e.code);
    return false;
}

// The number that execute gives is dropped, so a statement that touches no row is still a success
// as long as the engine reports no error.
bool run(db::Database& db, const QString& sql, const db::Params& params, const char* what)
{
    Result<qint64> r = db.execute(sql, params);
    return r ? true : report(r.error(), what);
}

// Keeps a null QString, which the writers' defaults pass, apart from an empty one: QString() is
// stored as NULL, while a text of length 0 stays a text.
QVariant textOrNull(const QString& s)
{
    return s.isNull() ? QVariant() : QVariant(s);
}

// The file is opened only after it was created without error; a failure of either step is reported
// under its own wording and gives null.
std::unique_ptr<db::Database> make(const QString& path, bool withLookup)
{
    Status s =
        withLookup ? build::CreateEmptyDatabase(path, SourceDir()) : build::CreateBareDatabase(path, SourceDir());
    if (!s) {
        report(s.error(), "creating the fixture database");
        return nullptr;
    }
    Result<std::unique_ptr<db::Database>> opened = db::Database::open(path);
    if (!opened) {
        report(opened.error(), "opening the fixture database");
        return nullptr;
    }
    return std::move(opened.value());
}

} // namespace

QString SourceDir()
{
    // The macro is fixed when the tests are compiled, so the path does not depend on the folder a
    // test is run from.
    return QStringLiteral(QFX_SOURCE_DIR);
}

QString BinDir()
{
    return QStringLiteral(QFX_BIN_DIR);
}

std::unique_ptr<db::Database> MakeFixtureDatabase(const QString& path)
{
    return make(path, true);
}

std::unique_ptr<db::Database> MakeBareFixtureDatabase(const QString& path)
{
    return make(path, false);
}

// marked can only become 1 or 0 here. A test that needs a NULL in Marked has to set it afterwards
// with Exec.
bool AddDrink(db::Database& db, int id, const QString& name, int glass, int type, bool marked, int liqCab,
              const QVariant& price, const QVariant& cost, const QString& description)
{
    // The parameters have no names and are matched by position, so this list must keep the order
    // of the columns. Glass and type are both ints: the compiler would not notice them swapped.
    return run(db,
               QStringLiteral("INSERT INTO Drinks (ID, Name, Description, GlassType, drinkType, Price, cost, Marked, "
                              "LiqCab) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {{QString(), id},
                {QString(), name},
                {QString(), textOrNull(description)},
                {QString(), glass},
                {QString(), type},
                {QString(), price},
                {QString(), cost},
                {QString(), marked ? 1 : 0},
                {QString(), liqCab}},
               "AddDrink");
}

bool AddLine(db::Database& db, int drinkId, int ingId, int seq, const QString& amount, const QVariant& measure,
             const QString& metricAmount)
{
    // A call with only the drink, ingredient and sequence numbers stores NULL in amount, measure
    // and MetricAmount.
    return run(db,
               QStringLiteral("INSERT INTO DrinkRel (DrinkID, IngID, seq, amount, measure, MetricAmount) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {{QString(), drinkId},
                {QString(), ingId},
                {QString(), seq},
                {QString(), textOrNull(amount)},
                {QString(), measure},
                {QString(), textOrNull(metricAmount)}},
               "AddLine");
}

bool AddIngredient(db::Database& db, int id, const QString& name, int type, const QString& unitType,
                   const QVariant& unitPrice, const QVariant& ozPerUnit, bool selected)
{
    return run(db,
               QStringLiteral("INSERT INTO Ingredients (ID, Ingredient, Type, UnitType, UnitPrice, OzPerUnit, "
                              "Selected) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {{QString(), id},
                {QString(), name},
                {QString(), type},
                {QString(), textOrNull(unitType)},
                {QString(), unitPrice},
                {QString(), ozPerUnit},
                {QString(), selected ? 1 : 0}},
               "AddIngredient");
}

bool AddCategory(db::Database& db, int typeId, const QString& name)
{
    return run(db, QStringLiteral("INSERT INTO DrinkTypes (TypeID, Type) VALUES (?, ?)"),
               {{QString(), typeId}, {QString(), name}}, "AddCategory");
}

bool AddIngType(db::Database& db, int ingTypeId, const QString& name)
{
    return run(db, QStringLiteral("INSERT INTO IngTypes (IngTypeID, IngType) VALUES (?, ?)"),
               {{QString(), ingTypeId}, {QString(), name}}, "AddIngType");
}

bool SetSetting(db::Database& db, const QString& key, const QString& value)
{
    // SQLite replaces a row only where a unique key collides, so this depends on Var being unique
    // in Constants; without that a second row would be added.
    return run(db, QStringLiteral("INSERT OR REPLACE INTO Constants (Var, Val) VALUES (?, ?)"),
               {{QString(), key}, {QString(), value}}, "SetSetting");
}

// True also when the key was not there, since deleting no row is not an error.
bool RemoveSetting(db::Database& db, const QString& key)
{
    return run(db, QStringLiteral("DELETE FROM Constants WHERE Var = ?"), {{QString(), key}}, "RemoveSetting");
}

bool Exec(db::Database& db, const QString& sql, const db::Params& params)
{
    return run(db, sql, params, "Exec");
}

// Leaves the recordset at its end, so a second call on it gives no rows unless it is moved back
// first.
QStringList ReadRows(db::Recordset& rs, const QStringList& columns)
{
    QStringList rows;
    for (; !rs.isEof(); rs.moveNext()) {
        QStringList cells;
        for (const QString& c : columns)
            cells << rs.field(c).toString();
        // NULL and empty text look the same here: the values 5, NULL and x give "5||x".
        rows << cells.join(u'|');
    }
    return rows;
}

QStringList QueryRows(db::Database& db, const QString& query, const QStringList& columns, const db::Params& params)
{
    Result<db::QueryDef> qd = db.queryDef(query);
    // The error comes back as a row, so a test that compares lists shows the engine's text and
    // cannot take a failure for an empty result.
    if (!qd)
        return {QStringLiteral("error: ") + qd.error().text};
    // The parameters are set by name and before the recordset is opened, because opening runs the
    // query.
    for (const auto& [name, value] : params)
        qd->setParameter(name, value);
    Result<std::unique_ptr<db::Recordset>> rs = qd->openRecordset(db::RecordsetKind::Snapshot);
    if (!rs)
        return {QStringLiteral("error: ") + rs.error().text};
    return ReadRows(*rs.value(), columns);
}

QString PlainCategoriesSql()
{
    using namespace Qt::StringLiterals;
    // The first half gives drinks whose drinkType has a category; the second gives those whose
    // drinkType is NULL or matches none. A drink of type 9 with no category 9 comes out under
    // TypeID 0, named by category 0 or, without one, 'Unknown / Other'. The sort key is computed
    // there because category 0 may have no row to read it from. ORDER BY counts columns and sorts
    // both halves together: category key, category, TypeID, name key, name.
    return u"SELECT T.Type AS Type, T.TypeID AS TypeID, D.Name AS Name, D.Marked AS Marked, T.TypeKey AS qfx_TypeKey, "
           u"D.NameKey AS qfx_NameKey FROM DrinkTypes AS T CROSS JOIN Drinks AS D ON D.drinkType = T.TypeID "
           u"UNION ALL "
           u"SELECT COALESCE((SELECT Z.Type FROM DrinkTypes AS Z WHERE Z.TypeID = 0), 'Unknown / Other'), 0, D.Name, "
           u"D.Marked, sortkey(COALESCE((SELECT Z.Type FROM DrinkTypes AS Z WHERE Z.TypeID = 0), 'Unknown / Other')), "
           u"D.NameKey FROM Drinks AS D NOT INDEXED "
           u"WHERE (D.drinkType IS NULL OR NOT EXISTS (SELECT 1 FROM DrinkTypes AS X WHERE X.TypeID = D.drinkType)) "
           u"ORDER BY 5, 1, 2, 6, 3"_s;
}

} // namespace qfx::test
