// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/money.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <limits>

namespace qfx {

// Does money arithmetic on whole units of 1/10000, widened to Int128 while multiplying and
// dividing. Rounding to units or to fewer decimals goes through roundedDivide, half to even: 25 /
// 10 gives 2, 35 / 10 gives 4, -35 / 10 gives -4, and a zero denominator gives 0. Its quotient has
// to fit 64 bits. The text readers and fromDouble lead to parse, so a typed amount and the same
// amount held as a double round alike.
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
    // Both limits are tested before any conversion to an integer. The lower one is minus the
    // maximum, not the smallest 64-bit value, so a saturated amount can still be negated.
    if (scaled >= kMax)
        return Money(std::numeric_limits<std::int64_t>::max());
    if (scaled <= -kMax)
        return Money(-std::numeric_limits<std::int64_t>::max());
    // Round the decimal the double stands for (its shortest text that reads back to the
    // same double), half to even: 1.00005, stored as 1.0000499999…, rounds as typed.
    char text[400];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (written.ec == std::errc()) {
        // For 1.00015 the text gives 1.5 units past 1.0000, a true tie that goes to the even
        // 1.0002, whichever side of it the binary value lies on.
        const std::optional<Money> parsed =
            parse(QString::fromLatin1(text, static_cast<qsizetype>(written.ptr - text)));
        if (parsed)
            return *parsed;
    }
    // Reached only when the text could not be written or parsed; nearbyint follows the current
    // rounding mode, to even by default.
    return Money(static_cast<std::int64_t>(std::nearbyint(scaled)));
}

std::optional<Money> Money::fromVariant(const QVariant& value)
{
    // A database null stays "no amount", distinct from an amount of zero.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Integers count whole money, not units: 5 becomes 50000 units, or 5.0000.
        return Money(value.toLongLong() * 10000);
    case QMetaType::QString:
        // Text is parsed directly, so its decimals never pass through a double.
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
        // Fifteen digits cover the largest whole part that 64 bits of units can hold; leading
        // zeros count towards the limit.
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
    // Refuses anything left over after the number, such as a second point or a letter, and a text
    // without a digit. "5." and ".5" both pass.
    if (i != t.size() || (digits == 0 && fracDigits == 0))
        return std::nullopt;
    // Digits beyond the twelfth only matter for deciding a tie: one more non-zero digit
    // stands for all of them.
    if (droppedNonZero) {
        // 0.0000500000001 has 13 decimals. Cut to twelve it would be an exact tie and round to 0;
        // the extra 1 puts it above the tie, giving 0.0001.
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
    // Rounds to the wanted decimals first and takes the sign from the result, so -0.0040 with two
    // decimals prints "0.00" without a minus.
    const std::int64_t v = roundedDivide(m_units, scale);
    const bool negative = v < 0;
    const std::uint64_t a = negative ? static_cast<std::uint64_t>(-v) : static_cast<std::uint64_t>(v);
    std::uint64_t pow = 1;
    for (int k = 0; k < decimals; ++k)
        pow *= 10;
    QString s = QString::number(a / pow);
    // The remainder needs its leading zeros: 1.05 leaves 5, which must be padded to "05".
    if (decimals > 0)
        s += u'.' + QString::number(a % pow).rightJustified(decimals, u'0');
    return negative ? u'-' + s : s;
}

QString Money::toCurrencyString() const
{
    return toCurrencyString(QLocale());
}

QString Money::toCurrencyString(const QLocale& locale) const
{
    // The C locale has no currency format of its own: plain text with two decimals.
    if (locale.language() == QLocale::C)
        return toPlainString(2);
    // Rounded to hundredths here, half to even, so the locale only formats a value that already
    // has two decimals.
    const double rounded = static_cast<double>(roundedDivide(m_units, 100)) / 100.0;
    return locale.toCurrencyString(rounded, locale.currencySymbol(), 2);
}

namespace {

bool isBlank(QChar c)
{
    return c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F);
}

// The digits of an amount in the locale's form, with grouping in threes, as a plain
// decimal ("1.234,5" -> "1234.5" for a comma as the point); empty when it is not that form.
QString plainDigits(const QString& body, const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    // With the comma as point, "1.234,5" splits into the whole part "1.234" and the fraction "5".
    const qsizetype at = point.isEmpty() ? -1 : body.indexOf(point);
    const QString whole = at < 0 ? body : body.left(at);
    const QString fraction = at < 0 ? QString() : body.mid(at + point.size());
    for (QChar c : fraction) {
        if (!c.isDigit())
            return {};
    }
    QString digits;
    if (!group.isEmpty() && group != point && whole.contains(group)) {
        const QStringList groups = whole.split(group);
        for (qsizetype i = 0; i < groups.size(); ++i) {
            const QString& g = groups[i];
            // The first group may have one to three digits, the later ones exactly three. Thus
            // "1.234" is grouped, while "12.99" is refused when the dot is the group separator.
            const bool sized = i == 0 ? (g.size() >= 1 && g.size() <= 3) : g.size() == 3;
            if (!sized)
                return {};
            digits += g;
        }
    } else {
        digits = whole;
    }
    for (QChar c : digits) {
        if (!c.isDigit())
            return {};
    }
    if (digits.isEmpty() && fraction.isEmpty())
        return {};
    // An empty whole part is allowed: ",5" becomes ".5", which parse reads.
    return fraction.isEmpty() ? digits : digits + u'.' + fraction;
}

} // namespace

std::optional<Money> Money::parseCurrency(const QString& text, const QLocale& locale)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negative = false;
    // Parentheses mark a negative amount, as in "($5.00)". They come off first so that the symbol
    // and sign steps see only the inside.
    if (t.startsWith(u'(') && t.endsWith(u')')) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    for (const QString& symbol :
         {locale.currencySymbol(QLocale::CurrencySymbol), locale.currencySymbol(QLocale::CurrencyIsoCode)}) {
        if (!symbol.isEmpty())
            t.replace(symbol, QString());
    }
    // Blanks between the sign, the symbol and the digits do not count; inside the digits
    // they are the grouping of a locale that groups with a blank.
    t = t.trimmed();
    const QString minus = locale.negativeSign();
    // Strips at most one sign from the chosen end and returns 1 for a minus, 0 for a plus and -1
    // for none. The end of the text is tried only after -1 at the start.
    const auto takeSign = [&](bool atStart) {
        for (const QString& sign : {minus, QStringLiteral("-"), QStringLiteral("+")}) {
            if (sign.isEmpty())
                continue;
            if (atStart ? t.startsWith(sign) : t.endsWith(sign)) {
                t = atStart ? t.mid(sign.size()) : t.left(t.size() - sign.size());
                t = t.trimmed();
                return sign != QStringLiteral("+") ? 1 : 0;
            }
        }
        return -1;
    };
    int sign = takeSign(true);
    if (sign < 0)
        sign = takeSign(false);
    if (sign == 1) {
        // Parentheses and a minus together are refused rather than read as a double negation.
        if (negative)
            return std::nullopt;
        negative = true;
    }
    const QString group = locale.groupSeparator();
    const bool blankGroups = group.size() == 1 && isBlank(group[0]);
    QString body;
    for (QChar c : t) {
        if (isBlank(c)) {
            if (!blankGroups)
                return std::nullopt;
            // Whatever blank was typed becomes the locale's own separator, so an ordinary space
            // matches a locale that groups with a no-break space.
            body += group;
        } else {
            body += c;
        }
    }
    // The locale's reading goes first: where the dot groups, "1.234" is 1234, while "12.99" fails
    // as grouping and is left to the plain decimal reading below.
    QString digits = plainDigits(body, locale);
    std::optional<Money> value;
    if (!digits.isEmpty())
        value = parse(digits);
    // A plain decimal with "." as the point is read on every locale ("12.99").
    if (!value && !body.contains(u',') && !blankGroups)
        value = parse(body);
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}

Money Money::operator*(Money o) const
{
    // Both factors carry the 10000 scale, so one is divided out: 1.5 times 2 is 15000 * 20000 /
    // 10000 = 30000 units. The product is formed in Int128, as it can exceed 64 bits.
    return Money(roundedDivide(static_cast<Int128>(m_units) * o.m_units, 10000));
}

Money Money::operator/(Money o) const
{
    // Dividing by zero gives zero money, so callers that must tell the two apart have to test the
    // divisor themselves.
    if (o.m_units == 0)
        return Money();
    return Money(roundedDivide(static_cast<Int128>(m_units) * 10000, o.m_units));
}

} // namespace qfx
