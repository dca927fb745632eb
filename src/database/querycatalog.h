// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The stored queries the program ships: the catalogue data/schema/queries.sql (built into the
// program as the resource :/schema/queries.sql, and read by the database builder), and the
// record of every text an earlier version stored for one of them
// (data/schema/querytexts.txt), by which a read-write open knows a stored text that no user
// or other program changed and may bring it up to the current one.

#include "common/result.h"

#include <QList>
#include <QString>

namespace qfx::db {

// One stored query as queries.sql defines it.
struct CatalogueQuery
{
    QString name;
    QString kind;        // "select" or "action"
    QString updateTable; // empty: read-only
    QString sql;         // as it is stored: no comment lines, no closing ';'
};

// Parses the block format of queries.sql (described at the top of that file). Errors name
// fileName and the line.
Result<QList<CatalogueQuery>> ParseQueryCatalogue(const QString& text, const QString& fileName);

// The queries of the catalogue built into the program (empty when it cannot be read).
const QList<CatalogueQuery>& BundledQueries();
// The bundled query of that name (compared exactly), or null.
const CatalogueQuery* BundledQuery(const QString& name);

// Whether sql is, byte for byte, a text some version of the program stored for the query
// `name` (the current one included).
bool IsShippedQueryText(const QString& name, const QString& sql);

// The record's line for a text: "<name> <SHA-256 of its UTF-8 in hex>".
QString ShippedQueryLine(const QString& name, const QString& sql);

} // namespace qfx::db
