// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drink databases in the layouts of earlier releases, for the merge's tests: small SQLite
// files made from scratch with the tables and stored queries those releases had.

#include "database/engine.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace qfx::test {

// The oldest layout: the one table MACKS11 (six ingredient slots per row), DbInfo "2.0".
// With version empty, no DbInfo table is made (the layout is then told by its tables).
std::unique_ptr<db::Database> MakeOldestSource(const QString& path, const QString& version = QStringLiteral("2.0"));
// One MACKS11 row; a null QVariant leaves a field empty. ings holds up to six
// (ingredient, amount, measure) triples in slot order.
struct OldSlot
{
    QVariant ingredient, amount, measure;
};
bool AddOldDrink(db::Database& db, const QVariant& name, const QVariant& description, const QVariant& glass,
                 const QList<OldSlot>& slots);

// The relational layouts: Drinks, DrinkRel, Ingredients, Constants, the stored queries
// (QueryDefs, with ShowAllName and DrinkLookup) and DbInfo with the version. With
// categories, also DrinkTypes, Price and cost, and enough further tables to make 14 with
// the schema table; `tables` asks for another total (the schema table counted).
enum class OldLayout { Plain, WithCategories };
std::unique_ptr<db::Database> MakeRelationalSource(const QString& path, OldLayout layout,
                                                   const QString& version = QStringLiteral("3.0"), int tables = 0);
// Adds or replaces a stored query of a relational source.
bool SetSourceQuery(db::Database& db, const QString& name, const QString& sql);
// One drink of a relational source with its lines (ingredients added by name as needed).
struct OldLine
{
    QVariant ingredient, amount, measure;
};
bool AddRelationalDrink(db::Database& db, int id, const QString& name, const QString& description, int glass,
                        const QVariant& category, const QVariant& price, const QVariant& cost,
                        const QList<OldLine>& lines);

} // namespace qfx::test
