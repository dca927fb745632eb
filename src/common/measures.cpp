// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/measures.h"

#include "common/numbers.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

using namespace Qt::StringLiterals;

namespace qfx {

namespace {

// Converts between typed amounts, stored amount texts, ounces and costs, all driven by one table
// of measures. An entry is read by ReadDecimal or CheckAmount, written with its unit word by
// AmountText, and taken apart again by ParseAmountText; OunceCount then gives the ounces that the
// cost functions multiply by a price. The rows must stay in the order of MeasureUnit, because
// GetMeasureInfo uses the enum value as the index. Costs run along two paths: money rounded line
// by line, or single precision rounded once at the end.
QList<MeasureInfo> BuildMeasureTable()
{
    using U = MeasureUnit;
    // Captions are only marked for translation here and stay in English in the table;
    // MeasureCaption translates them at each call, so the table built once does not fix the
    // language.
    const auto volume = [](U unit, const QString& name, const QString& caption, const QString& one, const QString& many,
                           float ounces) { return MeasureInfo{unit, name, caption, one, many, ounces, false}; };
    // The 1.0 is a filler for counted measures: OunceCount returns before it would use the factor.
    const auto piece = [](U unit, const QString& name, const QString& caption, const QString& one,
                          const QString& many) { return MeasureInfo{unit, name, caption, one, many, 1.0f, true}; };
    return {
        volume(U::Dash, u"Dash"_s, QStringLiteral(QT_TRANSLATE_NOOP("Measures", "Dash")), u"Dash"_s, u"Dashes"_s,
               0.03125f),
        volume(U::Splash, u"Splash"_s, QStringLiteral(QT_TRANSLATE_NOOP("Measures", "Splash")), u"Splash"_s,
               u"Splashes"_s, 0.125f),
        volume(U::Teaspoon, u"Teaspoon"_s, QStringLiteral(QT_TRANSLATE_NOOP("Measures", "Teaspoon")), u"tsp"_s,
               u"tsps"_s, 0.125f),
        volume(U::Tablespoon, u"Tablespoon"_s, QStringLiteral(QT_TRANSLATE_NOOP("Measures", "Tablespoon")), u"tbsp"_s,
               u"tbsps"_s, 0.5f),
        volume(U::Ounce, u"Ounce"_s, QStringLiteral(QT_TRANSLATE_NOOP("Measures", "Ounce (shot)")), u"Ounce"_s,
               u"Ounces"_s, 1.0f),
        volume(U::Jigger, u"Jigger"_s, QStringLiteral(QT_TRANSLATE_NOOP("Measures", "Jigger")), u"Jigger"_s,
               u"Jiggers"_s, 1.5f),
        volume(U::Cup, u"Cup"_s, QStringLiteral(QT_TRANSLATE_NOOP("Measures", "Cup")), u"Cup"_s, u"Cups"_s, 8.0f),
        volume(U::Pint, u"Pint"_s, QStringLiteral(QT_TRANSLATE_NOOP("Measures", "Pint")), u"Pint"_s, u"Pints"_s, 16.0f),
        volume(U::Fifth, u"Fifth"_s, QStringLiteral(QT_TRANSLATE_NOOP("Measures", "Fifth (750 ml)")), u"Fifth"_s,
               u"Fifths"_s, 25.6f),
        volume(U::Quart, u"Quart"_s, QStringLiteral(QT_TRANSLATE_NOOP("Measures", "Quart")), u"Quart"_s, u"Quarts"_s,
               32.0f),
        volume(U::HalfGal, u"HalfGal"_s, QStringLiteral(QT_TRANSLATE_NOOP("Measures", "½ Gal. (1.75 L)")),
               u"Half Gallon"_s, u"Half Gallons"_s, 59.15f),
        volume(U::Gallon, u"Gallon"_s, QStringLiteral(QT_TRANSLATE_NOOP("Measures", "Gallon")), u"Gallon"_s,
               u"Gallons"_s, 128.0f),
        volume(U::Liter, u"Liter"_s, QStringLiteral(QT_TRANSLATE_NOOP("Measures", "Liter")), u"Liter"_s, u"Liters"_s,
               33.8f),
        volume(U::CL, u"CL"_s, QStringLiteral(QT_TRANSLATE_NOOP("Measures", "cl")), u"cl"_s, u"cl"_s, 0.338f),
        volume(U::ML, u"ML"_s, QStringLiteral(QT_TRANSLATE_NOOP("Measures", "ml")), u"ml"_s, u"ml"_s, 0.0338f),
        piece(U::Sprig, u"Sprig"_s, QStringLiteral(QT_TRANSLATE_NOOP("Measures", "Sprig")), u"Sprig"_s, u"Sprigs"_s),
        piece(U::Peice, u"Peice"_s, QStringLiteral(QT_TRANSLATE_NOOP("Measures", "Piece")), u"Piece"_s, u"Pieces"_s),
        piece(U::Wedge, u"Wedge"_s, QStringLiteral(QT_TRANSLATE_NOOP("Measures", "Wedge")), u"Wedge"_s, u"Wedges"_s),
        piece(U::Slice, u"Slice"_s, QStringLiteral(QT_TRANSLATE_NOOP("Measures", "Slice")), u"Slice"_s, u"Slices"_s),
        piece(U::Part, u"Part"_s, QStringLiteral(QT_TRANSLATE_NOOP("Measures", "Part")), u"Part"_s, u"Parts"_s),
    };
}

// Removes leading and trailing blanks (U+0020 only, as stored texts are trimmed).
QStringView TrimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    // For a text of blanks only, begin has already reached end, so this loop does nothing and the
    // result is empty.
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

// Digits of other scripts must not pass, because ReadDecimal narrows each accepted character to a
// char.
bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Writes "d.ddd" digits with decimal exponent `exponent` (value = d.ddd * 10^exponent) as a
// plain decimal without trailing zeros.
QString PlainDecimal(bool negative, std::string digits, int exponent)
{
    // One digit is kept, so a lone "0" survives. Zeros dropped here that belong before the point
    // are put back below: "120" with exponent 2 shrinks to "12" and is padded to "120" again.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string out;
    if (exponent < 0) {
        out = "0.";
        // Digits "5" with exponent -2 get one zero after the point: "0.05".
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        // Exponent 1 means two digits before the point, so "125" becomes "12.5"; "3" with exponent
        // 2 is padded to "300".
        const auto intLen = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intLen) {
            out = digits;
            out.append(intLen - digits.size(), '0');
        } else {
            out = digits.substr(0, intLen) + '.' + digits.substr(intLen);
        }
    }
    if (negative && out != "0")
        out.insert(out.begin(), '-');
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

} // namespace

const QList<MeasureInfo>& MeasureTable()
{
    // Built on first use and kept until the program ends, so references to its rows, as
    // GetMeasureInfo returns them, stay valid.
    static const QList<MeasureInfo> table = BuildMeasureTable();
    return table;
}

const MeasureInfo& GetMeasureInfo(MeasureUnit unit)
{
    const QList<MeasureInfo>& table = MeasureTable();
    const auto index = static_cast<qsizetype>(unit);
    // A value cast from a number outside the enum gets the row of the default measure instead of
    // reading past the table.
    if (index < 0 || index >= table.size())
        return table[static_cast<qsizetype>(kDefaultMeasure)];
    return table[index];
}

QString MeasureCaption(MeasureUnit unit)
{
    // The English caption is the lookup key, and the context must match the one in the table's
    // QT_TRANSLATE_NOOP marks.
    return QCoreApplication::translate("Measures", GetMeasureInfo(unit).caption.toUtf8().constData());
}

std::optional<MeasureUnit> MeasureFromName(const QString& name)
{
    for (const MeasureInfo& info : MeasureTable()) {
        // Matches the fixed name, not the caption or the unit word: "peice" is found, "Piece" is
        // not.
        if (info.name.compare(name, Qt::CaseInsensitive) == 0)
            return info.unit;
    }
    return std::nullopt;
}

std::optional<double> ReadDecimal(const QString& text)
{
    const QStringView t = TrimBlanks(text);
    std::string core;
    core.reserve(static_cast<std::size_t>(t.size()));
    qsizetype i = 0;
    bool negative = false;
    // The sign is kept out of core because std::from_chars does not accept a leading plus.
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    int digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (IsAsciiDigit(c)) {
            core += static_cast<char>(c.unicode());
            ++digits;
        } else if (c == u'.' && !point) {
            core += '.';
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // Catches the empty text, a lone sign and a lone point; "-.5" has a digit and gives -0.5.
    if (digits == 0)
        return std::nullopt;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(core.data(), core.data() + core.size(), value, std::chars_format::fixed);
    // A digit row too large for a double is refused here rather than returned as infinity.
    if (ec != std::errc() || end != core.data() + core.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<double> CheckAmount(const QString& text)
{
    const std::optional<double> value = ReadDecimal(text);
    // Also refuses "-0", since negative zero compares equal to zero.
    if (!value || *value == 0.0)
        return std::nullopt;
    return value;
}

QString UnitWord(MeasureUnit unit, double value)
{
    const MeasureInfo& info = GetMeasureInfo(unit);
    return value <= 1.0 ? info.singular : info.plural;
}

QString AmountText(const QString& typed, MeasureUnit unit, double value)
{
    // The typed text is not checked against value, which only picks the word: "1.50" with 1.5
    // ounces gives "1.50 Ounces". The outer trim also covers an empty typed text, which leaves the
    // word alone.
    return TrimBlanks(QString(typed + u' ' + UnitWord(unit, value))).toString();
}

std::optional<std::pair<double, MeasureUnit>> ParseAmountText(const QString& amountText)
{
    const QStringView text = TrimBlanks(amountText);
    // Tries each word as an ending, case included, and moves on when a test fails. HalfGal comes
    // before Gallon in the table, so "2 Half Gallons" is first tried with its full unit word.
    for (const MeasureInfo& info : MeasureTable()) {
        for (const QString* word : {&info.singular, &info.plural}) {
            if (!text.endsWith(*word))
                continue;
            const QStringView rest = text.chopped(word->size());
            // The word must stand apart from the number.
            if (rest.isEmpty() || rest.back() != u' ')
                continue;
            // The number as it was typed: the C form or the locale's own ("1,5" in German).
            const std::optional<double> value = numbers::ReadNumber(TrimBlanks(rest));
            // For "2 Ounce" the singular matches the ending, but the value 2 calls for "Ounces",
            // so the match is dropped. Measures with one word for both forms, such as cl, pass
            // with either value.
            if (!value || *value == 0.0 || UnitWord(info.unit, *value) != *word)
                continue;
            return std::pair{*value, info.unit};
        }
    }
    return std::nullopt;
}

float OunceCount(MeasureUnit unit, double value)
{
    const MeasureInfo& info = GetMeasureInfo(unit);
    // Six slices count as 1 ounce, just as one slice does, while 2 jiggers give 3 ounces.
    if (info.counted)
        return 1.0f;
    return static_cast<float>(value) * info.ouncesPerUnit;
}

Money PricePerOunce(std::optional<Money> unitPrice, std::optional<double> ozPerUnit)
{
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // sizes.
    if (!ozPerUnit || !(*ozPerUnit > 0.0))
        return Money();
    return Money::fromDouble(unitPrice.value_or(Money()).toDouble() / *ozPerUnit);
}

Money LineCost(Money pricePerOunce, float ounces)
{
    // The ounces are rounded to four decimals before the product: a dash of 0.03125 is a tie and
    // counts as 0.0312.
    return Money::fromDouble(static_cast<double>(ounces)) * pricePerOunce;
}

Money PourCost(const QList<Money>& lineCosts)
{
    Money sum;
    // The lines were rounded before they came here, so this sum can differ in the last place from
    // DrinkPourCost, which rounds once.
    for (const Money& cost : lineCosts)
        sum += cost;
    return sum;
}

float RecalculatedCost(const QList<CostLine>& lines)
{
    float sum = 0.0f;
    for (const CostLine& line : lines) {
        if (!line.ozPerUnit || *line.ozPerUnit == 0.0)
            continue;
        // Divided in double, then narrowed before the product and the sum, which both run in
        // single precision; widening either can change the rounded cost.
        const float perOunce = static_cast<float>(line.unitPrice.value_or(Money()).toDouble() / *line.ozPerUnit);
        // A price of 20.00 for 32 ounces is 0.625 per ounce: a measure of 1.5 adds 0.9375, a
        // missing one adds 0.625.
        sum += line.measure ? perOunce * *line.measure : perOunce;
    }
    return sum;
}

Money DrinkPourCost(const QList<CostLine>& lines)
{
    return Money::fromDouble(static_cast<double>(RecalculatedCost(lines)));
}

QString AmountShown(const QString& amount, const QString& metricAmount, bool metric)
{
    // An empty amount hides the metric text too, even when that one is filled.
    if (amount.isEmpty())
        return QString();
    return metric ? metricAmount : amount;
}

QString FormatMeasure(float ounces)
{
    if (!std::isfinite(ounces) || ounces == 0.0f)
        return u"0"_s;
    char buf[48];
    std::to_chars_result written{};
    // Tries one more significant digit each time until the text reads back to the same float:
    // 0.338 fails as 3e-01 and 3.4e-01 and stops at 3.38e-01. If no try succeeds, buf still holds
    // the seven-digit text.
    for (int precision = 1; precision <= 7; ++precision) {
        written = std::to_chars(buf, buf + sizeof buf, ounces, std::chars_format::scientific, precision - 1);
        float back = 0.0f;
        std::from_chars(buf, written.ptr, back);
        if (back == ounces)
            break;
    }
    // buf holds [-]d[.ddd]e±XX
    const std::string sci(buf, written.ptr);
    const bool negative = sci.front() == '-';
    const std::size_t start = negative ? 1 : 0;
    const std::size_t ePos = sci.find('e');
    std::string digits;
    for (std::size_t k = start; k < ePos; ++k) {
        if (sci[k] != '.')
            digits += sci[k];
    }
    // std::stoi takes the sign and the leading zero of the exponent, so "-01" gives -1, and digits
    // "338" come out as "0.338".
    const int exponent = std::stoi(sci.substr(ePos + 1));
    return PlainDecimal(negative, digits, exponent);
}

} // namespace qfx
