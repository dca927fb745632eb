// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/money.h"

#include <QList>

#include <optional>

namespace qfx {

// The rounding steps of the price rules, by index: 1.00, 0.50, 0.25, 0.10, 0.05 and 0.01.
// The last one stands for "no rounding".
const QList<Money>& RoundingSteps();

inline constexpr int kNoRoundingIndex = 5;

// The drink price rule:
//  1. rate = percent / 100 in single precision, taken as money;
//  2. price = base * rate + base;
//  3. a price below zero becomes zero;
//  4. a price below the minimum, when one is given, becomes the minimum;
//  5. for rounding indexes 0 to 4 a price that is not a whole multiple of the step is raised
//     to the next multiple; index 5 and any index outside 0 to 5 leave it as it is.
Money DrinkPrice(Money base, double percent, std::optional<Money> minimum, int roundingIndex);

} // namespace qfx
