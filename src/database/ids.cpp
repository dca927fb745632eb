#include "database/ids.h"

#include <algorithm>
#include <limits>

namespace qfx::ids {
namespace {

// The engine's "database or disk is full" number.


// One more than a MaxID value; an empty table (null) gives 1.
Result<int> nextAfter(const QVariant& maxId)
{
    if (!maxId.isValid() || maxId.isNull())
        return 1;
    const qlonglong next = std::max<qlonglong>(maxId.toLongLong() + 1, 1);
    if (next > std::numeric_limits<int>::max())
        return Error{ErrNoIdentifierLeft, QStringLiteral("no identifier left after %1").arg(maxId.toLongLong())};
    return static_cast<int>(next);
}

Result<int> fromStoredQuery(db::Database& db, const QString& name)
{
    Result<db::QueryDef> qd = db.queryDef(name);
    if (!qd)
        return qd.error();
    Result<std::unique_ptr<db::Recordset>> rs = qd->openRecordset(db::RecordsetKind::Snapshot);
    if (!rs)
        return rs.error();
    return nextAfter(rs.value()->isEof() ? QVariant() : rs.value()->field(QStringLiteral("MaxID")));
}

Result<int> fromStatement(db::Database& db, const QString& sql)
{
    Result<QVariant> v = db.scalar(sql);
    if (!v)
        return v.error();
    return nextAfter(v.value());
}

} // namespace

Result<int> NextDrinkId(db::Database& db)
{
    return fromStoredQuery(db, QStringLiteral("GetMaxDrinkID"));
}

Result<int> NextIngredientId(db::Database& db)
{
    return fromStoredQuery(db, QStringLiteral("GetMaxIngID"));
}

Result<int> NextTypeId(db::Database& db)
{
    return fromStatement(db, QStringLiteral("SELECT Max(TypeID) AS MaxID FROM DrinkTypes"));
}

Result<int> NextIngTypeId(db::Database& db)
{
    return fromStatement(db, QStringLiteral("SELECT Max(IngTypeID) AS MaxID FROM IngTypes"));
}

} // namespace qfx::ids
