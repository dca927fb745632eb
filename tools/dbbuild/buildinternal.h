// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Pieces of the database builder shared by its source files.

#include "database/engine.h"
#include "database/querycatalog.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qfx::build::detail {

// One stored query as queries.sql defines it.
using StoredQuery = db::CatalogueQuery;

// Reads a text file of the source tree: UTF-8, or Windows-1252 when it is not valid UTF-8.
// Line ends may be LF or CRLF.
Result<QString> ReadSourceText(const QString& path);

// The rows of a tab-separated lookup file: blank lines and lines beginning with '#' are
// left out; cells are not trimmed (a value may begin with a blank). Each row carries its
// line number for messages.
struct TsvRow
{
    int line = 0;
    QStringList cells;
};
Result<QList<TsvRow>> ReadTsv(const QString& path);

// Parses the block format of queries.sql (described at the top of that file).
Result<QList<StoredQuery>> ParseQueryFile(const QString& text, const QString& fileName);

// Removes path and the engine's side files, then creates a new database there.
Result<std::unique_ptr<db::Database>> CreateFreshFile(const QString& path);

// Runs schema.sql and stores every query of queries.sql; each query is compiled once to
// prove that it fits the schema.
Status CreateSchema(db::Database& db, const QString& sourceDir);

// Fills the lookup tables and the settings from data/lookup.
Status LoadLookupData(db::Database& db, const QString& sourceDir);

} // namespace qfx::build::detail
