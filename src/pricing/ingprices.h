// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ingredient purchase prices: for every ingredient the unit it is bought in, the price of
// one unit and the ounces (or pieces) one unit holds. The price dialog and quaffix-cli
// read the list through these operations and store one ingredient's price at a time.

#include "common/money.h"
#include "database/engine.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

namespace qfx::pricing {

// One row of the price list.
struct IngredientPriceRow
{
    QString ingredient;
    QString unitType;                // empty when none is set
    std::optional<Money> unitPrice;  // empty when none is set
    std::optional<double> ozPerUnit; // empty when none is set
    qint64 id = 0;
};

enum class PriceOrder {
    ByIngredient, // ingredient name order
    ByUnitPrice,  // unit price order, ingredients without a price first; equal prices by name
};

// Every ingredient with its price fields, in the order asked for.
Result<QList<IngredientPriceRow>> ReadIngredientPrices(db::Database& db, PriceOrder order);

// A known unit type and the ounces per unit that goes with it.
struct UnitTypeEntry
{
    QString unitType;
    std::optional<double> ozPerUnit;
};

// The unit types the price list offers: those of the UnitTypes table in its order, then
// those ingredients name that the table lacks.
Result<QList<UnitTypeEntry>> ReadUnitTypes(db::Database& db);

// The texts shown for a price row's values (empty for a missing value): the unit price in
// the locale's currency format, the ounces per unit as a plain number of the locale.
QString UnitPriceText(const std::optional<Money>& unitPrice, const QLocale& locale);
QString OzPerUnitText(const std::optional<double>& ozPerUnit, const QLocale& locale);

// A price as the user typed it.
struct PriceEntry
{
    QString unitType;
    QString unitCost;
    QString ozPerUnit;
};

// A price entry that passed the checks.
struct CheckedPrice
{
    QString unitType; // blanks at the ends removed
    Money unitPrice;
    double ozPerUnit = 0.0;
};

// The checks before storing, stopping at the first failure; each gives the message the
// user sees. The three boxes must be filled; the unit cost must read as money (the
// locale's currency format or a plain decimal) and the ounces per unit as a number (the
// locale's or a plain decimal), neither negative.
struct PriceCheck
{
    std::optional<CheckedPrice> price; // set when every check passed
    QString message;                   // otherwise: what the user is told
};
PriceCheck CheckPriceEntry(const PriceEntry& entry, const QLocale& locale);
// The first of the three empty-box messages that applies; empty when all are filled.
QString MissingFieldMessage(const PriceEntry& entry);

// The messages of the checks.
QString MsgNoUnitType();
QString MsgNoUnitCost();
QString MsgNoOzPerUnit();
QString MsgBadUnitCost();
QString MsgBadOzPerUnit();

// Reads an ounces-per-unit text: the locale's number form or a plain decimal.
std::optional<double> ReadOzPerUnit(const QString& text, const QLocale& locale);

// Stores the three values for the ingredient of that ID (one statement). False when there
// is no such ingredient; then nothing is stored.
Result<bool> StoreIngredientPrice(db::Database& db, qint64 ingredientId, const CheckedPrice& price);

} // namespace qfx::pricing
