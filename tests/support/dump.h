// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A dump of the drink tables, to compare a database before and after a change.

#include "database/engine.h"

#include <QString>

namespace qfx::test {

// Every row of Drinks, DrinkRel, Ingredients, DrinkTypes, IngTypes and Constants with its
// rowid, each value with its type, in rowid order.
QString DumpDrinkTables(db::Database& db);

// Empty when the dumps are equal; else the first line where they part, both sides.
QString DumpDifference(const QString& actual, const QString& expected);

} // namespace qfx::test
