// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the files of the engine layer share among themselves: naming, the engine's errors,
// the columns of a result, the name columns that carry a sort key. Never included from
// outside src/database.

#include "database/engine.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>

namespace qfx::db::detail {

inline QString fold(const QString& s)
{
    return s.toCaseFolded();
}

// A name quoted as an SQL identifier.
QString quoteIdent(const QString& name);

// The connection's last error: the engine's code and text, a write refused because the
// file cannot be changed worded so.
Error errorOf(sqlite3* db);

// The value of a column of the row a statement stepped to, as the recordsets give it (null,
// whole number, real, text, bytes).
inline QVariant columnValue(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT:
        return QVariant(TextFromUtf8(QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                                    sqlite3_column_bytes(stmt, column))));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                                   sqlite3_column_bytes(stmt, column)));
    default:
        return QVariant();
    }
}

// Binds one value to a statement's parameter (1-based).
Status bindValue(sqlite3* db, sqlite3_stmt* stmt, int index, const QVariant& v);

// The columns a statement gives: the names to show, and which one carries the rowid.
struct ColumnPlan
{
    QStringList names;
    QList<int> keep;
    int rowIdColumn = -1;
};
ColumnPlan planColumns(sqlite3_stmt* stmt);

// The name columns that carry a sort key column (see schema.sql).
struct KeyedName
{
    const char16_t* table;
    const char16_t* name;
    const char16_t* key;
};
inline constexpr KeyedName kKeyedNames[] = {
    {u"Drinks", u"Name", u"NameKey"},
    {u"Ingredients", u"Ingredient", u"IngredientKey"},
    {u"DrinkTypes", u"Type", u"TypeKey"},
};

} // namespace qfx::db::detail
