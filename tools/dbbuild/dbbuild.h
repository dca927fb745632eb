// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Building drink databases from the committed sources under data/: the bundled
// DRINKS96.MDB, empty fixture databases for tests, and synthetic databases for benchmarks.
// The program itself never creates a database; only this library and its tool do.

#include "database/engine.h"

#include <QString>

namespace qfx::build {

// A new database file at path (an existing file is replaced) with every table, index and
// stored query, and the lookup data of data/lookup (categories, ingredient types, unit
// types, ingredients with their prices, settings). No drinks.
Status CreateEmptyDatabase(const QString& path, const QString& sourceDir);

// The same schema and stored queries, but no lookup rows or settings at all.
Status CreateBareDatabase(const QString& path, const QString& sourceDir);

// Stores every recipe file data/recipes/*.qdx into db through the Drink Exchange reader,
// then works out each drink's pour cost and price by the bundled price settings.
// report receives a line per file with its counts.
Status ImportRecipes(db::Database& db, const QString& sourceDir, QString* report);

// Puts the home bar of data/lookup/cabinet.tsv on hand and stores the ratings of a liquor
// cabinet run over it (both include options on). A name no ingredient has fails the build.
Status StockCabinet(db::Database& db, const QString& sourceDir, QString* report);

// A database of `drinks` synthetic drinks with about `linesPerDrink` lines each, made
// deterministically from seed, with the same schema, queries and lookup data.
Status BuildSyntheticDatabase(const QString& path, const QString& sourceDir, int drinks, int linesPerDrink,
                              quint32 seed);

} // namespace qfx::build
