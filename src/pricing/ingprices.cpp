// SPDX-License-Identifier: GPL-3.0-or-later
#include "pricing/ingprices.h"

#include "common/fieldtext.h"

#include "common/numbers.h"

#include <cmath>

#include <QCoreApplication>

namespace qfx::pricing {

namespace {
// The smallest ounce (or piece) count of a unit other than 0.
constexpr double kMinOzPerUnit = 0.0001;
} // namespace

namespace {

// Keeps a missing value apart from zero: invalid, null or non-numeric data gives an empty
// optional, while a stored 0 comes back as 0.0.
std::optional<double> OptionalDouble(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

} // namespace

Result<QList<IngredientPriceRow>> ReadIngredientPrices(db::Database& db, PriceOrder order)
{
    // The order is decided by the choice of query alone; both must supply the five columns looked
    // up below.
    Result<std::unique_ptr<db::Recordset>> rs =
        db.openQuery(order == PriceOrder::ByIngredient ? QStringLiteral("GetIngUnitInfoByIng")
                                                       : QStringLiteral("GetIngUnitInfoByUnitPrice"));
    if (!rs)
        return rs.error();
    db::Recordset& r = **rs;
    // The column positions are looked up once, so the loop can read each row by index.
    const int cName = r.fieldIndex(QStringLiteral("Ingredient"));
    const int cUnit = r.fieldIndex(QStringLiteral("UnitType"));
    const int cPrice = r.fieldIndex(QStringLiteral("UnitPrice"));
    const int cOz = r.fieldIndex(QStringLiteral("OzPerUnit"));
    const int cId = r.fieldIndex(QStringLiteral("ID"));
    QList<IngredientPriceRow> rows;
    rows.reserve(r.recordCount());
    for (r.moveFirst(); !r.isEof(); r.moveNext()) {
        IngredientPriceRow row;
        row.ingredient = r.field(cName).toString();
        row.unitType = r.field(cUnit).toString();
        row.unitPrice = Money::fromVariant(r.field(cPrice));
        row.ozPerUnit = OptionalDouble(r.field(cOz));
        row.id = r.field(cId).toLongLong();
        rows.append(std::move(row));
    }
    return rows;
}

Result<QList<UnitTypeEntry>> ReadUnitTypes(db::Database& db)
{
    Result<std::unique_ptr<db::Recordset>> rs = db.openQuery(QStringLiteral("GetUnitTypes"));
    if (!rs)
        return rs.error();
    db::Recordset& r = **rs;
    QList<UnitTypeEntry> entries;
    for (r.moveFirst(); !r.isEof(); r.moveNext())
        entries.append(
            {r.field(QStringLiteral("UnitType")).toString(), OptionalDouble(r.field(QStringLiteral("OzPerUnit")))});
    return entries;
}

QString UnitPriceText(const std::optional<Money>& unitPrice, const QLocale& locale)
{
    return unitPrice ? unitPrice->toCurrencyString(locale) : QString();
}

QString OzPerUnitText(const std::optional<double>& ozPerUnit, const QLocale& locale)
{
    // Infinity and NaN show as empty text, like a missing value.
    if (!ozPerUnit || !std::isfinite(*ozPerUnit))
        return {};
    // Changes a copy, so the caller's locale keeps its options. Without group separators an
    // English locale gives 1234.5 and not 1,234.5.
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // The shortest form writes just enough digits to read back as the same double, so 25.4 shows
    // as 25.4; 'f' rules out an exponent.
    return plain.toString(*ozPerUnit, 'f', QLocale::FloatingPointShortest);
}

QString MsgNoUnitType()
{
    return QCoreApplication::translate("Prices", "Please enter a unit type.");
}

QString MsgNoUnitCost()
{
    return QCoreApplication::translate("Prices", "Please enter a cost per unit.");
}

QString MsgNoOzPerUnit()
{
    return QCoreApplication::translate(
        "Prices", "Please enter the number of ounces, pieces, slices or whatever found in each unit.");
}

QString MsgBadUnitCost()
{
    return QCoreApplication::translate("Prices",
                                       "The Unit Cost must be an amount of money of 0 or more, such as 12.99.");
}

QString MsgBadOzPerUnit()
{
    return QCoreApplication::translate("Prices",
                                       "The Ounces (or pieces)/Unit must be a number of 0 or more, such as 25.4.");
}

std::optional<double> ReadOzPerUnit(const QString& text, const QLocale& locale)
{
    // The locale's form or the C form; no exponent. A count so small that every ounce price
    // would round to nothing, or beyond any unit, is refused as not a count.
    const std::optional<double> d = numbers::ReadNumber(text, locale);
    // Zero is allowed, but 0.00005 is refused as below kMinOzPerUnit. Both limits apply to the
    // size without its sign, so a negative number within them passes here and is turned away in
    // CheckPriceEntry.
    if (!d || (*d != 0.0 && std::fabs(*d) < kMinOzPerUnit) || std::fabs(*d) > numbers::kMaxOunces)
        return std::nullopt;
    return d;
}

// Text of blanks alone counts as empty. The boxes are tested in the order type, cost, ounces, so
// with all three empty the user is asked for the unit type first.
QString MissingFieldMessage(const PriceEntry& entry)
{
    if (entry.unitType.trimmed().isEmpty())
        return MsgNoUnitType();
    if (entry.unitCost.trimmed().isEmpty())
        return MsgNoUnitCost();
    if (entry.ozPerUnit.trimmed().isEmpty())
        return MsgNoOzPerUnit();
    return {};
}

// Turns the typed texts into the values StoreIngredientPrice takes. Each failure returns at once
// without a price, and a price comes with an empty message, so callers can test `price` alone.
PriceCheck CheckPriceEntry(const PriceEntry& entry, const QLocale& locale)
{
    if (QString missing = MissingFieldMessage(entry); !missing.isEmpty())
        return {std::nullopt, missing};
    // The unit type is a one-line name, held to the rule of the drink's own names.
    if (const fieldtext::Problem p = fieldtext::Check(fieldtext::Field::UnitType, entry.unitType);
        p != fieldtext::Problem::None)
        return {std::nullopt, fieldtext::ProblemMessage(fieldtext::Field::UnitType, p, entry.unitType)};
    const std::optional<Money> cost = numbers::ReadMoney(entry.unitCost, locale);
    // Unreadable text, a negative amount and one above numbers::kMaxMoney share one message. Both
    // 0 and the maximum itself pass.
    if (!cost || *cost < Money() || cost->toDouble() > numbers::kMaxMoney)
        return {std::nullopt, MsgBadUnitCost()};
    const std::optional<double> oz = ReadOzPerUnit(entry.ozPerUnit, locale);
    // The sign is tested here because ReadOzPerUnit accepts negative numbers. -0.0 is not less
    // than 0.0, so it gets past this test and is turned into 0 below.
    if (!oz || *oz < 0.0)
        return {std::nullopt, MsgBadOzPerUnit()};
    // -0 is stored as 0.
    return {CheckedPrice{entry.unitType.trimmed(), *cost, *oz == 0.0 ? 0.0 : *oz}, QString()};
}

// Writes the values as given, so they should come from CheckPriceEntry. The parameters carry no
// names and go by position, so their order must match ?1 to ?4.
Result<bool> StoreIngredientPrice(db::Database& db, qint64 ingredientId, const CheckedPrice& price)
{
    Result<qint64> n =
        db.execute(QStringLiteral("UPDATE Ingredients SET UnitType = ?1, UnitPrice = ?2, OzPerUnit = ?3 WHERE ID = ?4"),
                   {{QString(), price.unitType},
                    {QString(), price.unitPrice.toVariant()},
                    {QString(), price.ozPerUnit},
                    {QString(), ingredientId}});
    if (!n)
        return n.error();
    // An ID that matches no row is not a database error: the statement succeeds with 0 rows
    // changed, and that becomes false.
    return n.value() > 0;
}

} // namespace qfx::pricing
