// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

#include <compare>
#include <cstdint>
#include <optional>

namespace qfx {

// A 128-bit integer for exact intermediate products of money amounts.
__extension__ typedef __int128 Int128;

// A currency amount, exact to four decimal places: the value is held as a whole number of
// ten-thousandths. Every conversion from a floating-point number rounds to four places,
// half to even, as the database's currency conversion does.
class Money
{
public:
    constexpr Money() = default;

    static constexpr Money fromUnits(std::int64_t tenThousandths) { return Money(tenThousandths); }
    static Money fromDouble(double value);
    // Reads a stored money field: null stays empty; numbers and numeric text are converted.
    static std::optional<Money> fromVariant(const QVariant& value);
    // Reads a plain decimal text such as "12.5" or "-0.0625"; more than four decimals are rounded.
    static std::optional<Money> parse(const QString& text);
    // Reads an amount as the user's currency format writes it ("$1,234.50", "1.234,50 €",
    // "($2.00)"), or as a plain decimal. The symbol, blanks and grouping are optional;
    // grouping must come in threes. Anything else gives nothing.
    static std::optional<Money> parseCurrency(const QString& text, const QLocale& locale);

    constexpr std::int64_t units() const { return m_units; }
    double toDouble() const { return static_cast<double>(m_units) / 10000.0; }
    // The value as stored in the database: a REAL holding exactly the four-decimal value.
    QVariant toVariant() const { return QVariant(toDouble()); }

    // Plain decimal text with the given number of decimals (rounded half to even), "." as point.
    QString toPlainString(int decimals = 4) const;
    // The user's currency format with two decimals, e.g. "$1.68"; a locale without a
    // currency format (the C locale) still gives two decimals ("1.68").
    QString toCurrencyString() const;
    QString toCurrencyString(const QLocale& locale) const;

    constexpr Money operator+(Money o) const { return Money(m_units + o.m_units); }
    constexpr Money operator-(Money o) const { return Money(m_units - o.m_units); }
    constexpr Money operator-() const { return Money(-m_units); }
    Money& operator+=(Money o)
    {
        m_units += o.m_units;
        return *this;
    }
    Money& operator-=(Money o)
    {
        m_units -= o.m_units;
        return *this;
    }
    // Product of two money amounts, rounded to four places.
    Money operator*(Money o) const;
    // Quotient, rounded to four places; division by zero gives zero.
    Money operator/(Money o) const;

    constexpr auto operator<=>(const Money&) const = default;
    constexpr bool isZero() const { return m_units == 0; }

private:
    constexpr explicit Money(std::int64_t u) : m_units(u) {}
    std::int64_t m_units = 0;
};

// Rounds a*b/c to the nearest whole number, half to even, without overflow for the ranges
// money takes in this program.
std::int64_t roundedDivide(Int128 numerator, std::int64_t denominator);

} // namespace qfx
