// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The recipe cards: one recipe per card on US letter card stock (business cards, small
// rotary cards, large rotary and 3 x 5 index cards), one algorithm over a table of card
// geometries and type sizes.

#include "printing/printdata.h"

namespace qfx::print {

// One card stock: the cards' edges on the sheet in inches from its top left corner, and the
// type sizes.
struct CardStock
{
    QList<std::pair<double, double>> rows;    // top, bottom
    QList<std::pair<double, double>> columns; // left, right
    double nameSize = 0;
    double textSize = 0;    // ingredients and recipe
    double pictureSide = 0; // the glass picture's square, at the card's top right corner
    bool categoryLine = false;
};

// The stocks: Avery 5371 (business cards), 5385 (small rotary), 5386 / 5388 (index cards).
const CardStock& BusinessCardStock();
const CardStock& SmallRotaryCardStock();
const CardStock& IndexCardStock();

inline constexpr double kSheetWidth = 8.5;
inline constexpr double kSheetHeight = 11.0;

// Prints the drinks on cards of the stock, left to right, top to bottom, a new sheet when
// one is full. A printer with a larger page than letter paper prints nothing and gets
// ErrPaperSize with the message for the user. A line breaks after its blank and loses no
// word; an ingredient too long for its half of the card wraps to a second line there. A
// recipe taller than its card is cut at the card's bottom edge with "..." at the end of its
// last line; nothing runs under the glass picture.
Result<PrintSummary> PrintCards(PagePrinter& printer, DrinkSource& drinks, const QStringList& names,
                                const PrintOptions& options, const CardStock& stock);

Result<PrintSummary> PrintBusinessCards(PagePrinter& printer, DrinkSource& drinks, const QStringList& names,
                                        const PrintOptions& options);
Result<PrintSummary> PrintSmallRotaryCards(PagePrinter& printer, DrinkSource& drinks, const QStringList& names,
                                           const PrintOptions& options);
Result<PrintSummary> PrintIndexCards(PagePrinter& printer, DrinkSource& drinks, const QStringList& names,
                                     const PrintOptions& options);

} // namespace qfx::print
