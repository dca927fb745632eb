// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/conversion.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include <QByteArray>

using namespace Qt::StringLiterals;

namespace qfx {

// Converts an amount between drink measures and supplies the unit table and the reference pages
// shown with it. Convert is the full path: ReadAmount parses the text, both unit indexes are
// checked, ConvertAmount goes through ounces, and FormatGeneral writes the result. A unit is known
// by its position in the table, so the name list, the index checks and the arithmetic depend on
// one shared order. The tables hold untranslated source text, which ConversionCaption translates
// when it is needed.
const QList<ConversionUnit>& ConversionUnits()
{
    // The order is part of the contract: kOunceIndex has to name the Ounce row, and the four rows
    // before it have to match kPerOunce in ConvertAmount. The list is built once, on the first
    // call, so the returned reference stays valid for later callers.
    static const QList<ConversionUnit> units{
        {QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "Dash")), 1.0 / 32.0},
        {QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "Splash")), 1.0 / 16.0},
        {QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "Teaspoon")), 1.0 / 6.0},
        {QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "Tablespoon")), 0.5},
        {QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "Ounce")), 1.0},
        {QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "Jigger")), 1.5},
        {QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "Cup")), 8.0},
        {QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "Pint")), 16.0},
        {QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "English Fifth")), 25.6},
        {QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "Fifth (750 ml)")), 25.4},
        {QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "Quart")), 32.0},
        {QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "Gallon")), 128.0},
        {QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "liter")), 33.8},
        {QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "centiliter")), 0.338},
        {QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "milliliter")), 0.0338},
    };
    return units;
}

// The context "Conversion" and the UTF-8 bytes have to equal those marked with QT_TRANSLATE_NOOP,
// or the lookup finds no translation and gives the source text back. The temporary byte array
// lives until translate returns, so its pointer is good for the whole call.
QString ConversionCaption(const QString& text)
{
    return QCoreApplication::translate("Conversion", text.toUtf8().constData());
}

QStringList ConversionUnitNames()
{
    // The names keep the table's order, so a position in this list can be passed to ConvertAmount
    // as an index. They are still source text and need ConversionCaption before display.
    QStringList names;
    for (const ConversionUnit& unit : ConversionUnits())
        names << unit.name;
    return names;
}

namespace {

// Refuses negative indexes such as -1 as well as those past the end; both would be out of bounds
// for the list.
bool IsUnitIndex(int index)
{
    return index >= 0 && index < ConversionUnits().size();
}

} // namespace

// Three teaspoons to tablespoons: 3 * 1/6 gives 0.5 ounces, and 0.5 * 2 gives 1. A bad index gives
// 0.0, which looks like a true zero, so a caller that has to tell them apart checks the indexes
// first, as Convert does.
double ConvertAmount(double amount, int fromIndex, int toIndex)
{
    if (!IsUnitIndex(fromIndex) || !IsUnitIndex(toIndex))
        return 0.0;
    const QList<ConversionUnit>& units = ConversionUnits();
    const double ounces = fromIndex == kOunceIndex ? amount : amount * units[fromIndex].ouncesPerUnit;
    // The four smallest units are reached by multiplying by their whole count per ounce.
    static constexpr double kPerOunce[] = {32.0, 16.0, 6.0, 2.0};
    // 1/6 has no exact binary form, so multiplying by 6 avoids dividing by a rounded factor: one
    // gallon is 128 * 6 = 768 teaspoons exactly.
    if (toIndex < kOunceIndex)
        return ounces * kPerOunce[toIndex];
    if (toIndex == kOunceIndex)
        return ounces;
    // Larger units divide by their size: two cups are 16 ounces, and 16 / 16 is one pint.
    return ounces / units[toIndex].ouncesPerUnit;
}

QString FormatGeneral(double value)
{
    if (!std::isfinite(value))
        return QString();
    // Negative zero compares equal too, so "-0" is not shown.
    if (value == 0.0)
        return u"0"_s;
    char buf[64];
    // Fifteen significant digits hide the binary rounding of a double: 0.1 + 0.2 shows as "0.3".
    // Very large or small values switch to an exponent, so 1e15 becomes "1E+15" after the
    // replacement below. The longest such text has about 22 characters, well within the buffer.
    const auto written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    QString text = QString::fromLatin1(buf, static_cast<qsizetype>(written.ptr - buf));
    text.replace(u'e', u'E');
    return text;
}

// Copies the text piece by piece into ASCII with "." as the point, then lets std::from_chars read
// it, which does not depend on the locale. Grouping is not accepted: with a comma as the local
// point, "1.234,5" stops at the comma because the point is already taken, and gives nothing.
std::optional<double> ReadAmount(const QString& text, const QString& localePoint)
{
    const QString t = text.trimmed();
    // A local point that is empty or longer than one character falls back to ".", which is
    // accepted in either case.
    const QChar local = localePoint.size() == 1 ? localePoint.at(0) : u'.';
    // Checked by hand so that only the forms above pass, then read as ASCII.
    QByteArray ascii;
    ascii.reserve(t.size());
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ascii += static_cast<char>(t[i++].unicode());
    int digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            ascii += static_cast<char>(c.unicode());
            ++digits;
        } else if ((c == u'.' || c == local) && !point) {
            ascii += '.';
            point = true;
        } else {
            break;
        }
    }
    // Refuses a text without a digit before the exponent, such as "-", "." or "e5". It also means
    // ascii is not empty when its first character is read below.
    if (digits == 0)
        return std::nullopt;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ascii += 'e';
        ++i;
        // A plus is kept here, as std::from_chars refuses it only in front of the whole number.
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
            ascii += static_cast<char>(t[i++].unicode());
        int exponentDigits = 0;
        for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i, ++exponentDigits)
            ascii += static_cast<char>(t[i].unicode());
        // "1e" and "1e+" are refused rather than read as 1.
        if (exponentDigits == 0)
            return std::nullopt;
    }
    // Whatever stopped the scan early is left over here, so "5 ml" or a second point refuses the
    // whole text.
    if (i != t.size())
        return std::nullopt;
    const char* first = ascii.constData();
    if (*first == '+')
        ++first; // from_chars takes no plus sign
    double value = 0.0;
    const auto [end, ec] = std::from_chars(first, ascii.constData() + ascii.size(), value);
    // A value outside the range of a double, such as "1e999", is reported through ec and gives
    // nothing.
    if (ec != std::errc() || end != ascii.constData() + ascii.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

ConversionOutcome Convert(const QString& amountText, int fromIndex, int toIndex, const QString& localePoint)
{
    // The checks run in a fixed order, so with several faults the user sees one message: the
    // amount's first, then the source unit's, then the target unit's.
    const std::optional<double> amount = ReadAmount(amountText, localePoint);
    if (!amount)
        return {false, QString(), ConversionCaption(kAmountNotNumberMessage)};
    if (!IsUnitIndex(fromIndex))
        return {false, QString(), ConversionCaption(kNoFromUnitMessage)};
    if (!IsUnitIndex(toIndex))
        return {false, QString(), ConversionCaption(kNoToUnitMessage)};
    const double result = ConvertAmount(*amount, fromIndex, toIndex);
    // A finite amount can still overflow on the way to ounces: 1e308 gallons times 128 exceeds the
    // largest double. That case shares the message for an unreadable amount.
    if (!std::isfinite(result))
        return {false, QString(), ConversionCaption(kAmountNotNumberMessage)};
    return {true, FormatGeneral(result), QString()};
}

const QList<ReferencePage>& ReferencePages()
{
    // Each page holds a title, an introduction and groups of lines. Each text is also the key of
    // its translation, so changing even a blank in one loses the translation until the catalogue
    // is updated. The doubled "&&" is Qt's way to show a single "&" where one alone would mark a
    // shortcut key.
    static const QList<ReferencePage> pages{
        {QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "English Measurements")),
         QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "One Pint is equal to the volume of one pound of water.")),
         {
             {QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "4 Oz = 1 Gill")),
              QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "2 Gills = 1 Cup")),
              QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "2 Cups = 1 Pint")),
              QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "2 Pints = 1 Quart")),
              QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "4 Quarts = 1 Gallon")),
              QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "31.5 Gallons = 1 Barrel")),
              QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "2 Barrels = 1 Hogshead"))},
             {QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "1 Oz = 29.5 ml = 0.0295 l")),
              QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "1 Pint = 473 ml = 0.473 l")),
              QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "1 Quart = 946 ml = 0.946 l")),
              QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "1 Gallon  =3.785 l"))},
             {QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "1 Shot = between 1 and 1.5 oz.")),
              QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "1 Dash = 1/32 oz.")),
              QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "1 Tsp. = 1/6 oz = 1/3 Tbsp.")),
              QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "1 Tbsp. = ½ oz.")),
              QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "1 Jigger = 1½ oz."))},
         }},
        {QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "Metric Measurements")),
         QStringLiteral(
             QT_TRANSLATE_NOOP("Conversion", "One milliliter is equal to the volume of one cubic centimeter")),
         {
             {QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "10 ml = 1 cl")),
              QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "100 ml = 1 dl")),
              QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "1000 ml = 1 l"))},
             {QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "29.5 ml = 1 Oz")),
              QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "473 ml = 1 Pint")),
              QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "946 ml = 1 Quart")),
              QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "3785 ml = 1 Gallon"))},
         }},
        {QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "Liquor Bottle Sizes")),
         QStringLiteral(QT_TRANSLATE_NOOP("Conversion",
                                          "The volumes of standard liquor bottles were changed to use more rounded "
                                          "numbers in the metric system.  This is a comparison of standard bottle "
                                          "sizes as they are now and the English measurement they are based on")),
         {
             {QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "1 Miniature = 50 ml")),
              QStringLiteral(
                  QT_TRANSLATE_NOOP("Conversion", "½ Pint = 200 ml = 6.8 oz. (½ of an English Pint is 8 oz.)")),
              QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "1 Pint = 500 ml = 16.9 oz. (an English Pint is 16 oz.)")),
              QStringLiteral(QT_TRANSLATE_NOOP(
                  "Conversion", "1 Fifth = 750 ml = 25.4 oz. (an English Fifth - 1/5 Gallon = 25.6 oz.)")),
              QStringLiteral(
                  QT_TRANSLATE_NOOP("Conversion", "1 Quart = 1 liter = 33.8 oz. (an English Quart is 32 oz.)")),
              QStringLiteral(QT_TRANSLATE_NOOP("Conversion",
                                               "½ Gallon = 1.75 liters = 59.2 oz. (an English ½ Gallon is 64 oz.)"))},
         }},
        {QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "Beer && Wine")),
         QStringLiteral(
             QT_TRANSLATE_NOOP("Conversion", "One Barrel of Beer is 1/2 gallon less than a standard English barrel.")),
         {
             {QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "1 Case of beer = 2.25 gallons = 24 12 oz. beers")),
              QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "1 ¼ Barrel of beer (also known as a pony keg or ¼ keg) = "
                                                             "3.25 cases = 7.25 gallons = 78 12 oz. beers")),
              QStringLiteral(QT_TRANSLATE_NOOP(
                  "Conversion",
                  "1 ½ barrel of beer (also known as a keg or ½ keg) = 6.5 cases = 15.5 gallons = 156 12 oz. beers")),
              QStringLiteral(
                  QT_TRANSLATE_NOOP("Conversion", "1 Barrel of beer = 13 cases = 31 gallons = 312 12 oz. beers")),
              QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "1 Split of wine = 187 ml = 6.3 oz")),
              QStringLiteral(QT_TRANSLATE_NOOP(
                  "Conversion",
                  "1 Carafe of wine = 374 ml = 12.6 oz.  This size is not always followed by the makers of carafes")),
              QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "1 Magnum of wine = 1.5 liters = 50.7 oz.")),
              QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "1 Jeroboam of wine = 3 liters = 101.4 oz."))},
         }},
    };
    return pages;
}

} // namespace qfx
