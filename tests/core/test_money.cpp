// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/money.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using qfx::Money;

// Checks Money as a fixed-point amount counted in units of 1/10000: how it is made from doubles,
// text and variants, how it multiplies and divides, and how it is written out. Expected values are
// mostly given in units, so 1.5 appears as 15000. Rounding goes to the nearest step, and a tie
// goes to the even neighbour; many rows lie exactly on a tie or just beside one. The registration
// lets Money be a column of test data.
Q_DECLARE_METATYPE(Money)

namespace {
Money units(std::int64_t u)
{
    return Money::fromUnits(u);
}
} // namespace

class TestMoney : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fromDouble_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("exact") << 1.5 << qint64(15000);
        // 10 / 33.8 is 0.295857..., or 2958.57... units, which rounds up to 2959.
        QTest::newRow("price per ounce") << 10.0 / 33.8 << qint64(2959);
        // 1.00005 is 10000.5 units and goes to the even 10000; 1.00015 is 10001.5 and goes to
        // 10002. A double holds neither value exactly, so the conversion must still see the tie.
        QTest::newRow("tie down to even") << 1.00005 << qint64(10000);
        QTest::newRow("tie up to even") << 1.00015 << qint64(10002);
        QTest::newRow("negative tie") << -1.00005 << qint64(-10000);
        QTest::newRow("negative tie up") << -1.00015 << qint64(-10002);
        QTest::newRow("just above tie") << 1.000051 << qint64(10001);
        // 0.50000001 units, so whatever leeway is given to ties must be narrower than this
        // distance.
        QTest::newRow("a hair above a tie is no tie") << 0.000050000001 << qint64(1);
        QTest::newRow("a hair below a tie is no tie") << 0.000049999999 << qint64(0);
        QTest::newRow("tiny") << 1e-300 << qint64(0);
        // Widening a float to double keeps its small error, which must not reach the units.
        QTest::newRow("single-precision ounces") << double(0.845f) << qint64(8450);
        QTest::newRow("nan") << std::nan("") << qint64(0);
        QTest::newRow("huge saturates") << 1e300 << std::numeric_limits<qint64>::max();
        // The lower end is the negated maximum, not the minimum of the type, so a saturated amount
        // can be negated without overflow.
        QTest::newRow("huge negative saturates") << -1e300 << -std::numeric_limits<qint64>::max();
    }
    void fromDouble()
    {
        QFETCH(double, value);
        QFETCH(qint64, expected);
        QCOMPARE(Money::fromDouble(value).units(), expected);
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("plain") << u"12.5"_s << true << qint64(125000);
        QTest::newRow("negative") << u"-0.0625"_s << true << qint64(-625);
        QTest::newRow("plus and blanks") << u" +2 "_s << true << qint64(20000);
        QTest::newRow("leading point") << u".5"_s << true << qint64(5000);
        QTest::newRow("trailing point") << u"5."_s << true << qint64(50000);
        QTest::newRow("tie rounds to even") << u"0.00005"_s << true << qint64(0);
        QTest::newRow("tie rounds up to even") << u"0.00015"_s << true << qint64(2);
        // This is 0.500000000001 units: digits far beyond the fourth decimal must be read, not cut
        // off.
        QTest::newRow("far digit breaks tie") << u"0.0000500000000001"_s << true << qint64(1);
        QTest::newRow("far zeros keep tie") << u"0.0000500000000000"_s << true << qint64(0);
        QTest::newRow("empty") << QString() << false << qint64(0);
        QTest::newRow("sign only") << u"-"_s << false << qint64(0);
        QTest::newRow("point only") << u"."_s << false << qint64(0);
        QTest::newRow("letters") << u"abc"_s << false << qint64(0);
        QTest::newRow("currency symbol") << u"$1.50"_s << false << qint64(0);
        QTest::newRow("comma") << u"1,5"_s << false << qint64(0);
        QTest::newRow("exponent") << u"1e3"_s << false << qint64(0);
        // Would be 9999999999999990000 units, above the 64-bit maximum of about 9.22e18. Text out
        // of range is refused, while fromDouble() saturates.
        QTest::newRow("beyond range") << u"999999999999999"_s << false << qint64(0);
        QTest::newRow("too many digits") << u"1234567890123456"_s << false << qint64(0);
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, expected);
        const std::optional<Money> m = Money::parse(text);
        QCOMPARE(m.has_value(), ok);
        // An empty optional must not be dereferenced, so the amount is compared only where one is
        // expected.
        if (ok)
            QCOMPARE(m->units(), expected);
    }

    void fromVariant_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("null") << QVariant() << false << qint64(0);
        // A null with a type is still no value, although reading it as a double would give 0.
        QTest::newRow("typed null") << QVariant(QMetaType::fromType<double>()) << false << qint64(0);
        QTest::newRow("integer") << QVariant(qint64(3)) << true << qint64(30000);
        QTest::newRow("real") << QVariant(0.8418) << true << qint64(8418);
        QTest::newRow("text") << QVariant(u"2.50"_s) << true << qint64(25000);
        QTest::newRow("bad text") << QVariant(u"x"_s) << false << qint64(0);
    }
    void fromVariant()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, ok);
        QFETCH(qint64, expected);
        const std::optional<Money> m = Money::fromVariant(value);
        QCOMPARE(m.has_value(), ok);
        if (ok)
            QCOMPARE(m->units(), expected);
    }

    void roundTripThroughVariant()
    {
        // 1234.5678 uses all four decimals, so a loss on the way through the variant would show.
        const Money m = units(12345678);
        QCOMPARE(Money::fromVariant(m.toVariant()), std::optional<Money>(m));
    }

    void arithmetic_data()
    {
        QTest::addColumn<Money>("a");
        QTest::addColumn<Money>("b");
        QTest::addColumn<Money>("product");
        QTest::addColumn<Money>("quotient");
        // 2 * 0.2959 is exactly 0.5918; 2 / 0.2959 is 67590.4 units and rounds down.
        QTest::newRow("line cost") << units(20000) << units(2959) << units(5918) << units(67590);
        // The product is 5 * 5000 / 10000 = 2.5 units, which goes to 2; in the next row 1.5 goes
        // to 2 as well.
        QTest::newRow("product tie down to even") << units(5) << units(5000) << units(2) << units(10);
        QTest::newRow("product tie up to even") << units(3) << units(5000) << units(2) << units(6);
        // The product is -4999.5 units, a tie that goes to -5000. The quotient is -45004.50045...,
        // just past the tie, so it goes to -45005.
        QTest::newRow("negative") << units(-15000) << units(3333) << units(-5000) << units(-45005);
        // Dividing by zero gives 0 and raises no error.
        QTest::newRow("divide by zero") << units(10000) << units(0) << units(0) << units(0);
    }
    void arithmetic()
    {
        QFETCH(Money, a);
        QFETCH(Money, b);
        QFETCH(Money, product);
        QFETCH(Money, quotient);
        QCOMPARE((a * b).units(), product.units());
        QCOMPARE((a / b).units(), quotient.units());
    }

    void toPlainString_data()
    {
        QTest::addColumn<Money>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("four") << units(16836) << 4 << u"1.6836"_s;
        QTest::newRow("two rounds") << units(16836) << 2 << u"1.68"_s;
        // 168.5 hundredths go to the even 168, while 169.5 in the next row go to 170.
        QTest::newRow("two tie even") << units(16850) << 2 << u"1.68"_s;
        QTest::newRow("two tie up") << units(16950) << 2 << u"1.70"_s;
        QTest::newRow("zero decimals") << units(25000) << 0 << u"2"_s;
        QTest::newRow("negative small") << units(-625) << 4 << u"-0.0625"_s;
        // An amount rounded away to zero loses its minus sign.
        QTest::newRow("rounds to zero") << units(-40) << 2 << u"0.00"_s;
        // Nine decimals are cut to the four that a unit can express.
        QTest::newRow("too many decimals") << units(5) << 9 << u"0.0005"_s;
    }
    void toPlainString()
    {
        QFETCH(Money, value);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(value.toPlainString(decimals), expected);
    }

    void currencyStringHasTwoDecimals()
    {
        // The currency text follows the default locale, so it is fixed here for the comparison and
        // set to the C locale at the end.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(units(16836).toCurrencyString(), u"$1.68"_s);
        QCOMPARE(units(30000).toCurrencyString(), u"$3.00"_s);
        QLocale::setDefault(QLocale::c());
    }
};

QTEST_APPLESS_MAIN(TestMoney)
#include "test_money.moc"
