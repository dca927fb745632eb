#include "common/money.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <limits>

namespace qfx {

std::int64_t roundedDivide(Int128 numerator, std::int64_t denominator)
{
    if (denominator == 0)
        return 0;
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    Int128 q = numerator / denominator;
    Int128 r = numerator % denominator;
    if (r < 0) {
        r = -r;
        const Int128 twice = 2 * r;
        if (twice > denominator || (twice == denominator && (q % 2) != 0))
            --q;
    } else {
        const Int128 twice = 2 * r;
        if (twice > denominator || (twice == denominator && (q % 2) != 0))
            ++q;
    }
    return static_cast<std::int64_t>(q);
}

Money Money::fromDouble(double value)
{
    if (!std::isfinite(value))
        return Money();
    // Scale in long double and round half to even; values written from four-decimal
    // text come back exactly.
    const long double scaled = static_cast<long double>(value) * 10000.0L;
    // Out of range values saturate rather than overflow the conversion to an integer.
    constexpr long double kMax = static_cast<long double>(std::numeric_limits<std::int64_t>::max());
    if (scaled >= kMax)
        return Money(std::numeric_limits<std::int64_t>::max());
    if (scaled <= -kMax)
        return Money(-std::numeric_limits<std::int64_t>::max());
    // Round the decimal the double stands for (its shortest text that reads back to the
    // same double), half to even: 1.00005, stored as 1.0000499999…, rounds as typed.
    char text[400];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (written.ec == std::errc()) {
        const std::optional<Money> parsed =
            parse(QString::fromLatin1(text, static_cast<qsizetype>(written.ptr - text)));
        if (parsed)
            return *parsed;
    }
    return Money(static_cast<std::int64_t>(std::nearbyint(scaled)));
}

std::optional<Money> Money::fromVariant(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Money(value.toLongLong() * 10000);
    case QMetaType::QString:
        return parse(value.toString());
    default: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return fromDouble(d);
    }
    }
}

std::optional<Money> Money::parse(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (t[i] == u'-' || t[i] == u'+') {
        negative = t[i] == u'-';
        ++i;
    }
    Int128 whole = 0;
    int digits = 0;
    while (i < t.size() && t[i].isDigit()) {
        whole = whole * 10 + t[i].digitValue();
        ++i;
        ++digits;
        if (digits > 15)
            return std::nullopt;
    }
    Int128 frac = 0;
    std::int64_t fracScale = 1;
    int fracDigits = 0;
    bool droppedNonZero = false;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && t[i].isDigit()) {
            if (fracDigits < 12) {
                frac = frac * 10 + t[i].digitValue();
                fracScale *= 10;
                ++fracDigits;
            } else if (t[i].digitValue() != 0) {
                droppedNonZero = true;
            }
            ++i;
        }
    }
    if (i != t.size() || (digits == 0 && fracDigits == 0))
        return std::nullopt;
    // Digits beyond the twelfth only matter for deciding a tie: one more non-zero digit
    // stands for all of them.
    if (droppedNonZero) {
        frac = frac * 10 + 1;
        fracScale *= 10;
    }
    Int128 units = whole * 10000 + roundedDivide(frac * 10000, fracScale);
    if (negative)
        units = -units;
    if (units > std::numeric_limits<std::int64_t>::max() || units < -std::numeric_limits<std::int64_t>::max())
        return std::nullopt;
    return Money(static_cast<std::int64_t>(units));
}

QString Money::toPlainString(int decimals) const
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 4)
        decimals = 4;
    std::int64_t scale = 1;
    for (int k = decimals; k < 4; ++k)
        scale *= 10;
    const std::int64_t v = roundedDivide(m_units, scale);
    const bool negative = v < 0;
    const std::uint64_t a = negative ? static_cast<std::uint64_t>(-v) : static_cast<std::uint64_t>(v);
    std::uint64_t pow = 1;
    for (int k = 0; k < decimals; ++k)
        pow *= 10;
    QString s = QString::number(a / pow);
    if (decimals > 0)
        s += u'.' + QString::number(a % pow).rightJustified(decimals, u'0');
    return negative ? u'-' + s : s;
}

QString Money::toCurrencyString() const
{
    const QLocale locale;
    const double rounded = static_cast<double>(roundedDivide(m_units, 100)) / 100.0;
    return locale.toCurrencyString(rounded, locale.currencySymbol(), 2);
}

Money Money::operator*(Money o) const
{
    return Money(roundedDivide(static_cast<Int128>(m_units) * o.m_units, 10000));
}

Money Money::operator/(Money o) const
{
    if (o.m_units == 0)
        return Money();
    return Money(roundedDivide(static_cast<Int128>(m_units) * 10000, o.m_units));
}

} // namespace qfx
