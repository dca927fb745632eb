// SPDX-License-Identifier: GPL-3.0-or-later
#include "pricing/pricerule.h"

namespace qfx {

// Works out a drink's price: adds the percentage to the base, raises a negative result to zero,
// applies the minimum, then rounds up to a multiple of the chosen step. Rounding comes last and
// only goes up, so it cannot take the price below the minimum.
const QList<Money>& RoundingSteps()
{
    static const QList<Money> steps{Money::fromUnits(10000), Money::fromUnits(5000), Money::fromUnits(2500),
                                    Money::fromUnits(1000),  Money::fromUnits(500),  Money::fromUnits(100)};
    return steps;
}

Money DrinkPrice(Money base, double percent, std::optional<Money> minimum, int roundingIndex)
{
    const float rate = static_cast<float>(percent / 100.0);
    Money price = base * Money::fromDouble(static_cast<double>(rate)) + base;
    if (price < Money())
        price = Money();
    if (minimum && price < *minimum)
        price = *minimum;
    if (roundingIndex >= 0 && roundingIndex < kNoRoundingIndex) {
        const std::int64_t step = RoundingSteps()[roundingIndex].units();
        const std::int64_t units = price.units();
        // With step 2500 and 12600 units, 12600 / 2500 gives 5; 12500 is too low, so 6 multiples
        // make 15000.
        std::int64_t multiples = units / step;
        if (multiples * step < units) // division truncates toward zero; round up instead
            ++multiples;
        price = Money::fromUnits(multiples * step);
    }
    return price;
}

} // namespace qfx
