// SPDX-License-Identifier: GPL-3.0-or-later
#include "pricing/ingtypes.h"

#include "database/textmatch.h"

#include <QCoreApplication>

namespace qfx::pricing {

// Reads the ingredients with their types, reads the list of types, and gives one ingredient
// another type. The two readers run a named query and copy it into plain rows, so callers never
// hold a recordset; a failed query comes back as its error. SetIngredientType looks the type up
// before it writes, while FindIngType needs no database and searches a list already read.
Result<QList<IngredientTypeRow>> ReadIngredientTypes(db::Database& db, TypeOrder order)
{
    Result<std::unique_ptr<db::Recordset>> rs =
        db.openQuery(order == TypeOrder::ByIngredient ? QStringLiteral("GetIngTypeInfoByIng")
                                                      : QStringLiteral("GetIngTypeInfoByType"));
    if (!rs)
        return rs.error();
    db::Recordset& r = **rs;
    const int cName = r.fieldIndex(QStringLiteral("Ingredient"));
    const int cType = r.fieldIndex(QStringLiteral("IngType"));
    const int cId = r.fieldIndex(QStringLiteral("ID"));
    const int cTypeId = r.fieldIndex(QStringLiteral("IngTypeID"));
    QList<IngredientTypeRow> rows;
    rows.reserve(r.recordCount());
    for (r.moveFirst(); !r.isEof(); r.moveNext())
        rows.append({r.field(cName).toString(), r.field(cType).toString(), r.field(cId).toLongLong(),
                     r.field(cTypeId).toLongLong()});
    return rows;
}

Result<QList<IngTypeEntry>> ReadIngTypes(db::Database& db)
{
    Result<std::unique_ptr<db::Recordset>> rs = db.openQuery(QStringLiteral("GetIngTypes"));
    if (!rs)
        return rs.error();
    db::Recordset& r = **rs;
    QList<IngTypeEntry> types;
    for (r.moveFirst(); !r.isEof(); r.moveNext())
        types.append(
            {r.field(QStringLiteral("IngType")).toString(), r.field(QStringLiteral("IngTypeID")).toLongLong()});
    return types;
}

Result<bool> SetIngredientType(db::Database& db, qint64 ingredientId, qint64 typeId)
{
    // Type 0 stands for no type, so it is stored without a lookup.
    if (typeId != 0) {
        Result<QVariant> found =
            db.scalar(QStringLiteral("SELECT 1 FROM IngTypes WHERE IngTypeID = ?1"), {{QString(), typeId}});
        if (!found)
            return found.error();
        // A matching row would give 1, so null means the type does not exist. Nothing has been
        // written at this point.
        if (found->isNull())
            return Error{ErrNoSuchEntry,
                         QCoreApplication::translate("Prices", "There is no ingredient type %1.").arg(typeId)};
    }
    Result<qint64> n = db.execute(QStringLiteral("UPDATE Ingredients SET Type = ?1 WHERE ID = ?2"),
                                  {{QString(), typeId}, {QString(), ingredientId}});
    if (!n)
        return n.error();
    return n.value() > 0;
}

std::optional<IngTypeEntry> FindIngType(const QList<IngTypeEntry>& types, const QString& name)
{
    // An exact match wins even when other entries differ from it only in letter case.
    for (const IngTypeEntry& t : types) {
        if (t.name == name)
            return t;
    }
    std::optional<IngTypeEntry> found;
    const QString folded = FoldCase(name);
    for (const IngTypeEntry& t : types) {
        if (FoldCase(t.name) == folded) {
            // A second match makes the name ambiguous. With "Rum" and "RUM" in the list, "rum"
            // finds nothing, while "RUM" was already found by the first loop.
            if (found)
                return std::nullopt;
            found = t;
        }
    }
    return found;
}

} // namespace qfx::pricing
