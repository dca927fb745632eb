// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small drink databases for tests: the real schema, stored queries and lookup data of the
// source tree, filled with a few rows by the writers below.

#include "database/engine.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace qfx::test {

// The source tree and the program folder of the build.
QString SourceDir();
QString BinDir();

// A new database at path (an existing file is replaced) with every table, index, stored
// query and the lookup data of data/lookup (categories, ingredient types, unit types,
// ingredients, settings), but no drinks; opened read-write. Null (with a warning) when
// it cannot be made.
std::unique_ptr<db::Database> MakeFixtureDatabase(const QString& path);
// The same without any lookup rows or settings: empty tables.
std::unique_ptr<db::Database> MakeBareFixtureDatabase(const QString& path);

// Row writers. Each gives false (with a warning naming the engine's error) on failure, so
// that a test can QVERIFY it. A null QVariant stores an empty value.
bool AddDrink(db::Database& db, int id, const QString& name, int glass = 1, int type = 0, bool marked = false,
              int liqCab = 0, const QVariant& price = {}, const QVariant& cost = {}, const QString& description = {});
bool AddLine(db::Database& db, int drinkId, int ingId, int seq, const QString& amount = {},
             const QVariant& measure = {}, const QString& metricAmount = {});
bool AddIngredient(db::Database& db, int id, const QString& name, int type = 0, const QString& unitType = {},
                   const QVariant& unitPrice = {}, const QVariant& ozPerUnit = {}, bool selected = false);
bool AddCategory(db::Database& db, int typeId, const QString& name);
bool AddIngType(db::Database& db, int ingTypeId, const QString& name);
// Sets a Constants row (added when missing); RemoveSetting deletes it.
bool SetSetting(db::Database& db, const QString& key, const QString& value);
bool RemoveSetting(db::Database& db, const QString& key);
// Runs a program-built statement.
bool Exec(db::Database& db, const QString& sql, const db::Params& params = {});

// Runs a stored select query with the given parameters and gives the named columns of
// every row as text (an empty value as empty text), each row's cells joined by '|'.
// On failure a single entry "error: <text>".
QStringList QueryRows(db::Database& db, const QString& query, const QStringList& columns,
                      const db::Params& params = {});
// Every row of a recordset from its current position, the named columns joined by '|'.
QStringList ReadRows(db::Recordset& rs, const QStringList& columns);

// The categories list in its plainest form: each drink joined to its category, and the
// drinks of a missing category read from the table one by one. The view's own query and the
// searches in the categories view must give what this gives.
QString PlainCategoriesSql();

} // namespace qfx::test
