#pragma once

// Reading the columns of a row a statement stepped to, for the readers that walk a large
// result once (exports) instead of holding it in a recordset.

#include <QString>
#include <QVariant>

#include <sqlite3.h>

namespace qfx::db {

// The value of a column as the recordsets give it (null, whole number, real, text, bytes).
QVariant columnValue(sqlite3_stmt* stmt, int column);

inline QString columnText(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)) : QString();
}

inline bool columnIsNull(sqlite3_stmt* stmt, int column)
{
    return sqlite3_column_type(stmt, column) == SQLITE_NULL;
}

} // namespace qfx::db
