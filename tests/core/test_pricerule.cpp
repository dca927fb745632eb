// SPDX-License-Identifier: GPL-3.0-or-later
#include "pricing/pricerule.h"

#include <QTest>

using namespace qfx;

// Checks DrinkPrice and its list of rounding steps against fixed amounts. Amounts are raw Money
// units, 10000 to 1.00, so results compare exactly with no tolerance. The data method fills one
// row per case and the test of the same name runs once per row. Together the rows pin the order of
// the rule: percentage, floor at zero, minimum, then rounding up to a step.
Q_DECLARE_METATYPE(std::optional<Money>)

namespace {
// Typed as an optional Money because a row value must have exactly its column's type; a bare
// std::nullopt would not match.
std::optional<Money> none()
{
    return std::nullopt;
}
std::optional<Money> atLeast(std::int64_t units)
{
    return Money::fromUnits(units);
}
} // namespace

class TestPriceRule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void steps()
    {
        const QList<Money>& s = RoundingSteps();
        QCOMPARE(s.size(), 6);
        // These are 1.00, 0.50, 0.25, 0.10, 0.05 and 0.01; the rounding column further down is an
        // index into this order.
        const qint64 expected[] = {10000, 5000, 2500, 1000, 500, 100};
        for (qsizetype i = 0; i < s.size(); ++i)
            QCOMPARE(s[i].units(), expected[i]);
    }

    void drinkPrice_data()
    {
        QTest::addColumn<qint64>("base");
        QTest::addColumn<double>("percent");
        QTest::addColumn<std::optional<Money>>("minimum");
        QTest::addColumn<int>("rounding");
        QTest::addColumn<qint64>("expected");
        // Markup 100 on a cost of 0.8418 gives 1.6836 before rounding.
        QTest::newRow("markup, to 1.00") << qint64(8418) << 100.0 << none() << 0 << qint64(20000);
        QTest::newRow("markup, to 0.50") << qint64(8418) << 100.0 << none() << 1 << qint64(20000);
        QTest::newRow("markup, to 0.25") << qint64(8418) << 100.0 << none() << 2 << qint64(17500);
        QTest::newRow("markup, to 0.10") << qint64(8418) << 100.0 << none() << 3 << qint64(17000);
        QTest::newRow("markup, to 0.05") << qint64(8418) << 100.0 << none() << 4 << qint64(17000);
        // Index 5 is in the list, yet 1.6836 does not become 1.69: the last step leaves the amount
        // as it is.
        QTest::newRow("markup, unrounded") << qint64(8418) << 100.0 << none() << 5 << qint64(16836);
        QTest::newRow("index beyond list unrounded") << qint64(8418) << 100.0 << none() << 6 << qint64(16836);
        QTest::newRow("negative index unrounded") << qint64(8418) << 100.0 << none() << -1 << qint64(16836);
        QTest::newRow("whole dollar stays") << qint64(30000) << 0.0 << none() << 0 << qint64(30000);
        QTest::newRow("whole step stays") << qint64(15000) << 0.0 << none() << 1 << qint64(15000);
        // Rounding goes up, not to the nearest step: 1.0001 becomes 2.00.
        QTest::newRow("just above a step") << qint64(10001) << 0.0 << none() << 0 << qint64(20000);
        QTest::newRow("decrease, to 1.00") << qint64(20000) << -10.0 << none() << 0 << qint64(20000);
        QTest::newRow("decrease, to 0.10") << qint64(20000) << -10.0 << none() << 3 << qint64(18000);
        QTest::newRow("below zero becomes zero") << qint64(20000) << -200.0 << none() << 0 << qint64(0);
        QTest::newRow("below zero, then minimum") << qint64(20000) << -200.0 << atLeast(25000) << 5 << qint64(25000);
        // The minimum lifts 1.20 to 2.50 before the step of 1.00 takes it to 3.00; rounding first
        // would give 2.00 and then end at 2.50.
        QTest::newRow("minimum, then rounding") << qint64(12000) << 0.0 << atLeast(25000) << 0 << qint64(30000);
        QTest::newRow("above minimum") << qint64(32000) << 0.0 << atLeast(25000) << 5 << qint64(32000);
        QTest::newRow("no cost") << qint64(0) << 150.0 << none() << 0 << qint64(0);
        QTest::newRow("fractional rate") << qint64(30000) << 33.33 << none() << 5 << qint64(39999);
        // 0.12345 is a tie in double precision (0.1234 to even) but 0.12345000356 in single.
        QTest::newRow("single-precision rate") << qint64(1000000) << 12.345 << none() << 5 << qint64(1123500);
        // The product is rounded to money before the base is added: 0.00015 becomes 0.0002.
        QTest::newRow("product rounded") << qint64(3) << 50.0 << none() << 5 << qint64(5);
    }
    void drinkPrice()
    {
        QFETCH(qint64, base);
        QFETCH(double, percent);
        QFETCH(std::optional<Money>, minimum);
        QFETCH(int, rounding);
        QFETCH(qint64, expected);
        QCOMPARE(DrinkPrice(Money::fromUnits(base), percent, minimum, rounding).units(), expected);
    }
};

QTEST_APPLESS_MAIN(TestPriceRule)
#include "test_pricerule.moc"
