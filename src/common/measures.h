// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/money.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace qfx {

// The measures an ingredient amount can be given in, in the order the entry dialog lists
// them. The names are the program's own, typo included (Peice).
enum class MeasureUnit {
    Dash,
    Splash,
    Teaspoon,
    Tablespoon,
    Ounce,
    Jigger,
    Cup,
    Pint,
    Fifth,
    Quart,
    HalfGal,
    Gallon,
    Liter,
    CL,
    ML,
    Sprig,
    Peice,
    Wedge,
    Slice,
    Part,
};

inline constexpr MeasureUnit kDefaultMeasure = MeasureUnit::Ounce;

struct MeasureInfo
{
    MeasureUnit unit;
    QString name;        // the choice's name, e.g. "HalfGal"
    QString caption;     // shown in the entry dialog, e.g. "½ Gal. (1.75 L)"
    QString singular;    // written after an amount of at most 1
    QString plural;      // written after an amount above 1
    float ouncesPerUnit; // 1 for the counted measures
    bool counted;        // pieces: the ounce count is 1 whatever the amount
};

inline const QString kInvalidAmountMessage =
    QStringLiteral(QT_TRANSLATE_NOOP("Measures", "Please enter a valid Amount"));

// All measures, in enum order.
const QList<MeasureInfo>& MeasureTable();
const MeasureInfo& GetMeasureInfo(MeasureUnit unit);
// The caption of a measure in the entry dialog, in the user's language.
QString MeasureCaption(MeasureUnit unit);
// By name ("Ounce", "halfgal"), without regard to case.
std::optional<MeasureUnit> MeasureFromName(const QString& name);

// Reads a plain decimal number: optional blanks around it, an optional sign, ASCII digits
// with at most one "." as the point, at least one digit. No exponent, no grouping
// separators, no fractions, no locale decimal comma. Zero is allowed here.
std::optional<double> ReadDecimal(const QString& text);
// An amount entry: a number as ReadDecimal reads it whose value is not zero.
std::optional<double> CheckAmount(const QString& text);

// The word written after an amount: singular when the value is at most 1.
QString UnitWord(MeasureUnit unit, double value);
// The `amount` text as stored: the typed text, one blank, the unit word, with leading and
// trailing blanks removed. The typed text is kept as typed (1.50 stays 1.50).
QString AmountText(const QString& typed, MeasureUnit unit, double value);
// Reads an `amount` text back into its value and measure. The unit word must be the one
// the value takes (so "1 Ounces" and "2 Ounce" are refused) and the number, not zero, is
// read as typed: the C form or the current locale's (numbers::ReadNumber, "1,5" in German).
std::optional<std::pair<double, MeasureUnit>> ParseAmountText(const QString& amountText);

// Ounces of an amount in single precision; the counted measures give 1.
float OunceCount(MeasureUnit unit, double value);

// UnitPrice / OzPerUnit as money when OzPerUnit is above zero, else zero. A missing price
// counts as zero.
Money PricePerOunce(std::optional<Money> unitPrice, std::optional<double> ozPerUnit);
// The ounce count taken as money, times the price per ounce, rounded to money.
Money LineCost(Money pricePerOunce, float ounces);
// The sum of the line costs.
Money PourCost(const QList<Money>& lineCosts);

// One ingredient line as the cost recalculation sees it.
struct CostLine
{
    std::optional<float> measure;
    std::optional<double> ozPerUnit;
    std::optional<Money> unitPrice;
};

// The drink cost in single precision: over the lines whose OzPerUnit is present and not
// zero, the single-precision UnitPrice / OzPerUnit times the measure (the quotient alone
// when the measure is missing). A missing price counts as zero.
float RecalculatedCost(const QList<CostLine>& lines);
// The pour cost of a drink as money: RecalculatedCost rounded to money. The one rule the
// drink editor and the worksheet's Recalculate share.
Money DrinkPourCost(const QList<CostLine>& lines);

// The text shown before an ingredient's name. Empty when `amount` is empty; under the
// metric setting the metric text, even when that is empty.
QString AmountShown(const QString& amount, const QString& metricAmount, bool metric);

// An ounce count as a plain decimal: "." as point, "0" before the point below 1, no
// trailing zeros, no exponent. The shortest text of at most 7 significant digits that
// reads back to the same float; when none does, the value rounded to 7 digits.
// Non-finite values give "0".
QString FormatMeasure(float ounces);

} // namespace qfx
