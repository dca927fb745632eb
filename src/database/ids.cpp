// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/ids.h"

#include <algorithm>
#include <limits>

#include <QCoreApplication>

namespace qfx::ids {
namespace {

// Works out the number for a new row by reading the greatest one in the table and adding one.
// NextId picks the query through ColumnOf, runs it and hands the result to NextAfter, which holds
// the arithmetic and touches no database. ColumnOf also supplies the word that the error messages
// use for the row.
struct Column
{
    const char16_t* greatestSql;
    const char16_t* what; // the row a new identifier is for, in messages
};

Column ColumnOf(IdKind kind)
{
    switch (kind) {
    case IdKind::Drink:
        return {u"SELECT max(ID) FROM Drinks", u"drink"};
    case IdKind::Ingredient:
        return {u"SELECT max(ID) FROM Ingredients", u"ingredient"};
    case IdKind::Category:
        return {u"SELECT max(TypeID) FROM DrinkTypes", u"drink category"};
    case IdKind::SavedSearch:
        return {u"SELECT max(SearchID) FROM SavedSearch", u"saved search"};
    case IdKind::IngredientType:
        break;
    }
    return {u"SELECT max(IngTypeID) FROM IngTypes", u"ingredient type"};
}

} // namespace

Result<qint64> NextAfter(std::optional<qint64> greatest, IdKind kind)
{
    if (!greatest)
        return qint64(1);
    // Tested before the addition below, because kMaxId + 1 would overflow a signed 64-bit integer,
    // which is undefined in C++.
    if (*greatest >= kMaxId)
        return Error{
            ErrNoIdentifierLeft,
            QCoreApplication::translate("Database", "No identifier is left for a new %1: the greatest in use is %2.")
                .arg(QString::fromUtf16(ColumnOf(kind).what))
                .arg(*greatest)};
    // A table holding only negative identifiers (or only 0) still starts at 1.
    return std::max<qint64>(*greatest + 1, 1);
}

Result<qint64> NextId(db::Database& db, IdKind kind)
{
    Result<QVariant> max = db.scalar(QString::fromUtf16(ColumnOf(kind).greatestSql));
    if (!max)
        return max.error();
    // SQLite's max() gives NULL when the table has no rows, so the first identifier becomes 1.
    if (max.value().isNull())
        return NextAfter(std::nullopt, kind);
    bool ok = false;
    const qint64 greatest = max.value().toLongLong(&ok);
    // SQLite sorts text above numbers, so a single text value such as 'abc' in the column would be
    // what max() returns.
    if (!ok)
        return Error{
            ErrNoIdentifierLeft,
            QCoreApplication::translate("Database", "The greatest %1 identifier in use, '%2', is not a whole number.")
                .arg(QString::fromUtf16(ColumnOf(kind).what), max.value().toString())};
    return NextAfter(greatest, kind);
}

} // namespace qfx::ids
