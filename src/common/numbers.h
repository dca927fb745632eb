// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one reader and writer of the numbers a user types: money, percents, amounts and ounces.
// A reader accepts what the program shows in the current locale ("1.001,25 €" in German,
// "150,5" for a percent in French) and the C form ("1001.25", "150.5"), so a value typed in
// either form is stored as the same number whatever the locale. Stored settings text is
// written in the C form (WriteNumber) and read in either (ReadStoredNumber).
//
// Every reader has a range: a value that is not finite or lies outside [min, max] is refused
// with a message naming the field, as a text that is not a number is.

#include "common/money.h"
#include "common/result.h"

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

namespace qfx::numbers {

// A decimal number in the C form (optional sign, digits, at most one ".") or in the
// locale's own form (its decimal point, its grouping in threes). Nothing for anything else,
// an exponent or a value that is not finite.
std::optional<double> ReadNumber(QStringView text, const QLocale& locale = QLocale());
// A percent: a number as ReadNumber reads it, optionally followed by "%".
std::optional<double> ReadPercent(QStringView text, const QLocale& locale = QLocale());
// Money as the locale's currency format writes it ("$1,234.50", "1.234,50 €", "($2.00)"),
// or a number as ReadNumber reads it.
std::optional<Money> ReadMoney(QStringView text, const QLocale& locale = QLocale());
// Stored settings text: the C form, else a decimal comma ("150,5", as older versions stored
// a German entry), else the current locale's form.
std::optional<double> ReadStoredNumber(QStringView text);

// The C form of a number: the shortest text that reads back as the same double, no
// exponent, no trailing zeros ("150.5", "0.25", "7").
QString WriteNumber(double value);

// The largest amount of money the program stores (what the columns hold exactly to four
// decimal places, with room for the products of a price calculation).
inline constexpr double kMaxMoney = 1e9;
// The largest ounce count a drink line takes (about 8,000 gallons).
inline constexpr double kMaxOunces = 1e6;
// The largest markup percent.
inline constexpr double kMaxPercent = 1e6;

// A number in [min, max], or the refusal naming the field: "<field> must be a number from
// <min> to <max>."
Result<double> ReadInRange(QStringView text, const QString& field, double min, double max,
                           const QLocale& locale = QLocale());
Result<Money> ReadMoneyInRange(QStringView text, const QString& field, Money min, Money max,
                               const QLocale& locale = QLocale());
QString OutOfRangeMessage(const QString& field, double min, double max);

} // namespace qfx::numbers
