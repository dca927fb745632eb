// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The page layouts on plain paper: condensed (portrait, drink after drink, a heading and a
// footer on every page), booklet (landscape, smaller type, two columns) and index (one
// drink per page at the paper width the user gives).

#include "printing/printdata.h"

namespace qfx::print {

// The credit line at the foot of a page.
QString CreditLine();
// The heading's date line: "Sunday, December 20, 2026 - 9:42:40 AM UTC" in the user's forms.
QString DateLine(const QDateTime& when);
// The price and cost line for the options ("    Price: $2.50, Cost: $0.75"); empty when
// neither is asked for.
QString PriceLine(const DrinkPrintData& d, const PrintOptions& options);
// An ingredient as the page layouts print it, with "(*) " before one not on hand when asked.
QString PageIngredientText(const PrintIngredient& i, const PrintOptions& options);
// print_string's lines: control characters become blanks, lines of at most nWidth
// characters broken after their last blank (or after nWidth characters in a long word).
QStringList SplitByCount(const QString& sText, int nWidth);

Result<PrintSummary> PrintCondensed(PagePrinter& printer, DrinkSource& drinks, const QStringList& names,
                                    const PrintOptions& options);
Result<PrintSummary> PrintBooklet(PagePrinter& printer, DrinkSource& drinks, const QStringList& names,
                                  const PrintOptions& options);
Result<PrintSummary> PrintIndex(PagePrinter& printer, DrinkSource& drinks, const QStringList& names,
                                const PrintOptions& options);

} // namespace qfx::print
