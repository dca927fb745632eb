// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/numbers.h"

#include "common/measures.h"

#include <QCoreApplication>

#include <charconv>
#include <cmath>
#include <string>

namespace qfx::numbers {
namespace {

// Turns typed or stored text into doubles and money, and doubles back into text. ReadNumber tries
// ReadDecimal first and LocaleForm second, and the percent, money and range readers build on it;
// ReadMoney goes on to Money::parseCurrency when no plain number is found. Text that cannot be
// read travels up as an empty optional, which the two range readers turn into an error naming the
// field.
bool IsDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The locale's form: an optional sign, digits grouped in threes by the locale's separator
// (or not grouped), the locale's decimal point and digits. Rewritten to the C form.
std::optional<double> LocaleForm(QStringView t, const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    std::string c;
    qsizetype i = 0;
    // An accepted minus is rewritten to "-", while a plus is dropped, since std::from_chars takes
    // none.
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+' || QStringView(locale.negativeSign()) == t.sliced(i, 1))) {
        if (t[i] != u'+')
            c += '-';
        ++i;
    }
    // Whole part.
    int run = 0;    // digits since the last group separator
    int groups = 0; // separators seen
    int digits = 0;
    bool firstRunOk = true;
    for (; i < t.size(); ++i) {
        if (IsDigit(t[i])) {
            c += char(t[i].unicode());
            ++run;
            ++digits;
        } else if (!group.isEmpty() &&
                   (t.sliced(i).startsWith(group) || (group.size() == 1 && group[0].isSpace() && t[i].isSpace()))) {
            // For "1,234,567" in English the runs are 1, 3 and 3. "1234,567" fails here with a
            // first run of 4; "12,34" passes here but fails after the loop with a last run of 2.
            if (run == 0 || (groups == 0 && run > 3) || (groups > 0 && run != 3))
                return std::nullopt;
            if (groups == 0)
                firstRunOk = run <= 3;
            ++groups;
            run = 0;
            // The loop's own ++i steps over the separator's last character.
            i += group.size() - 1;
        } else {
            break;
        }
    }
    if (groups > 0 && (run != 3 || !firstRunOk))
        return std::nullopt;
    if (i < t.size()) {
        if (!t.sliced(i).startsWith(point))
            return std::nullopt;
        i += point.size();
        c += '.';
        for (; i < t.size(); ++i) {
            if (!IsDigit(t[i]))
                return std::nullopt;
            c += char(t[i].unicode());
            ++digits;
        }
    }
    // Digits on either side of the point count, so ",5" and "5," are numbers in German, but "-" or
    // "," alone is not.
    if (digits == 0)
        return std::nullopt;
    double value = 0.0;
    const char* begin = c.data();
    const auto [end, ec] = std::from_chars(begin, begin + c.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != begin + c.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QStringView Trimmed(QStringView t)
{
    return t.trimmed();
}

} // namespace

std::optional<double> ReadNumber(QStringView text, const QLocale& locale)
{
    const QStringView t = Trimmed(text);
    if (t.isEmpty())
        return std::nullopt;
    // Where both forms fit, the C form wins: "1.234" is 1.234 even in German, not 1234.
    if (const std::optional<double> c = ReadDecimal(t.toString()))
        return c;
    return LocaleForm(t, locale);
}

std::optional<double> ReadPercent(QStringView text, const QLocale& locale)
{
    QStringView t = Trimmed(text);
    if (t.endsWith(u'%'))
        t = Trimmed(t.chopped(1));
    return ReadNumber(t, locale);
}

std::optional<Money> ReadMoney(QStringView text, const QLocale& locale)
{
    if (const std::optional<double> n = ReadNumber(text, locale)) {
        // 1e14 makes 1e18 ten-thousandths, inside the 64-bit limit of about 9.2e18.
        if (std::fabs(*n) > 1e14)
            return std::nullopt; // beyond what four-decimal money holds
        return Money::fromDouble(*n);
    }
    // The currency symbol at most once ("$$4" is no amount).
    for (const QString& symbol :
         {locale.currencySymbol(QLocale::CurrencySymbol), locale.currencySymbol(QLocale::CurrencyIsoCode)}) {
        // An empty symbol has to be skipped: it would be counted at every position and refuse good
        // text.
        if (!symbol.isEmpty() && text.count(symbol) > 1)
            return std::nullopt;
    }
    if (text.count(u'$') > 1)
        return std::nullopt;
    return Money::parseCurrency(text.toString(), locale);
}

std::optional<double> ReadStoredNumber(QStringView text)
{
    const QStringView t = Trimmed(text);
    if (const std::optional<double> c = ReadDecimal(t.toString()))
        return c;
    // This comes before LocaleForm, so a stored "1,234" is 1.234 even where the comma groups
    // digits; "1,234,567" has two commas and goes on to LocaleForm.
    if (t.count(u',') == 1 && !t.contains(u'.')) {
        QString comma = t.toString();
        comma.replace(u',', u'.');
        if (const std::optional<double> d = ReadDecimal(comma))
            return d;
    }
    return LocaleForm(t, QLocale());
}

QString WriteNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    if (value == 0.0)
        return QStringLiteral("0");
    // Fixed notation needs the most room for the tiniest doubles, about 330 characters.
    char buf[400];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (ec != std::errc())
        return QString::number(value, 'g', 17);
    return QString::fromLatin1(buf, end - buf);
}

QString OutOfRangeMessage(const QString& field, double min, double max)
{
    // The three-argument arg replaces all places in one pass, so a "%2" inside the field name
    // stays as it is.
    return QCoreApplication::translate("Numbers", "%1 must be a number from %2 to %3.")
        .arg(field, QLocale().toString(min, 'f', QLocale::FloatingPointShortest),
             QLocale().toString(max, 'f', QLocale::FloatingPointShortest));
}

Result<double> ReadInRange(QStringView text, const QString& field, double min, double max, const QLocale& locale)
{
    const std::optional<double> v = ReadNumber(text, locale);
    if (!v || *v < min || *v > max)
        return Error{ErrEditorRefused, OutOfRangeMessage(field, min, max)};
    return *v;
}

Result<Money> ReadMoneyInRange(QStringView text, const QString& field, Money min, Money max, const QLocale& locale)
{
    // The bounds are compared after rounding to four places: with a maximum of 10, "10.00004"
    // becomes 10.0000 and is accepted.
    const std::optional<Money> v = ReadMoney(text, locale);
    if (!v || *v < min || *v > max)
        return Error{ErrEditorRefused, OutOfRangeMessage(field, min.toDouble(), max.toDouble())};
    return *v;
}

} // namespace qfx::numbers
