// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QList>
#include <optional>
#include <QString>
#include <QStringList>

namespace qfx {

// One unit of the conversion calculator. Its table is its own: it differs from the recipe
// measures for the splash, the teaspoon and the 750 ml fifth.
struct ConversionUnit
{
    QString name; // the list text
    double ouncesPerUnit;
};

// The 15 units in list order.
const QList<ConversionUnit>& ConversionUnits();
QStringList ConversionUnitNames();

inline constexpr int kOunceIndex = 4;
inline constexpr int kDefaultFromIndex = kOunceIndex; // "Ounce"
inline constexpr int kDefaultToIndex = 14;            // "milliliter"

inline const QString kAmountNotNumberMessage =
    QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "The amount you wish to convert is not a valid number."));
inline const QString kNoFromUnitMessage =
    QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "Please select the units to convert from."));
inline const QString kNoToUnitMessage =
    QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "Please select the units to convert to."));

// The amount in ounces (the value itself for "Ounce"), then in the target unit: for the
// first four units by multiplying by 32, 16, 6 and 2, for "Ounce" as is, otherwise by
// dividing by the unit's ounces. Indexes outside the list give 0.
double ConvertAmount(double amount, int fromIndex, int toIndex);

// A number in general form with up to 15 significant digits and no trailing zeros, "." as
// point. Numbers whose decimal exponent is below -4 or above 14 are written with an
// exponent: "1E-05", "1.5E+16". Zero is "0"; non-finite values give an empty text.
QString FormatGeneral(double value);

struct ConversionOutcome
{
    bool ok = false;
    QString result;  // the text for the result box when ok
    QString message; // the message to show when not ok
};

// Reads a typed amount: blanks around it, an optional sign, digits with at most one point,
// and an optional exponent ("7.8125E-06", as results are written). The point is "." or the
// user's own decimal separator (localePoint, e.g. ","); no grouping separators.
std::optional<double> ReadAmount(const QString& text, const QString& localePoint = QStringLiteral("."));

// Converts the typed amount from one unit to another; an index of -1 (or any index outside
// the list) means no unit is selected. The amount is read by ReadAmount; zero and negative
// amounts are converted like any other. An amount so large that the result overflows
// counts as not a valid number.
ConversionOutcome Convert(const QString& amountText, int fromIndex, int toIndex,
                          const QString& localePoint = QStringLiteral("."));

// One fixed reference page: its tab caption as the tab strip takes it ("&&" shows as one
// ampersand), its heading line and its lines in columns, left to right.
struct ReferencePage
{
    QString tabCaption;
    QString heading;
    QList<QStringList> columns;
};

// The calculator's own tab caption, before the reference pages.
inline const QString kConversionsTabCaption = QStringLiteral(QT_TRANSLATE_NOOP("Conversion", "Conversions"));

// The four reference pages in tab order.
const QList<ReferencePage>& ReferencePages();

// A text of the calculator (a unit's name, a tab caption, a page heading or one of the
// messages above) in the user's language. The names the calculator and quaffix-cli match
// stay the English ones.
QString ConversionCaption(const QString& text);

} // namespace qfx
