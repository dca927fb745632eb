// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/conversion.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace qfx;

// Checks a converter for bar measures: reading an amount typed as text, converting between two
// units, printing the result, and the contents of the reference pages. Qt Test calls each slot
// ending in _data first and then runs its partner once per row. Units are passed as positions in
// the list that unitList pins, so reordering that list makes conversion rows fail. The tests share
// no state and need no order among themselves.
class TestConversion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Convert takes bare positions, so the order counts as much as the names: Ounce is 4, Gallon
    // 11, liter 12 and milliliter 14. An entry inserted in the middle would shift the numbers used
    // by the other tests.
    void unitList()
    {
        const QStringList names = ConversionUnitNames();
        QCOMPARE(names, (QStringList{u"Dash"_s, u"Splash"_s, u"Teaspoon"_s, u"Tablespoon"_s, u"Ounce"_s, u"Jigger"_s,
                                     u"Cup"_s, u"Pint"_s, u"English Fifth"_s, u"Fifth (750 ml)"_s, u"Quart"_s,
                                     u"Gallon"_s, u"liter"_s, u"centiliter"_s, u"milliliter"_s}));
        QCOMPARE(names[kDefaultFromIndex], u"Ounce"_s);
        QCOMPARE(names[kDefaultToIndex], u"milliliter"_s);
    }

    // The expected figures fix the ratios. One liter counts as 33.8 ounces, so an ounce is 1000 /
    // 33.8 = 29.5857988165681 ml and a gallon of 128 ounces is 128 / 33.8 = 3.78698224852071
    // liters.
    void convert_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text"); // the result when ok, else the message
        QTest::newRow("ounce to ml") << u"1"_s << 4 << 14 << true << u"29.5857988165681"_s;
        QTest::newRow("liter to ounce") << u"1"_s << 12 << 4 << true << u"33.8"_s;
        QTest::newRow("jiggers to ounce") << u"2"_s << 5 << 4 << true << u"3"_s;
        QTest::newRow("cup to tablespoon") << u"1"_s << 6 << 3 << true << u"16"_s;
        QTest::newRow("gallon to liter") << u"1"_s << 11 << 12 << true << u"3.78698224852071"_s;
        // This fifth counts as 25.4 ounces, not as exactly 750 ml: 25.4 / 33.8 * 1000 =
        // 751.479289940828.
        QTest::newRow("750 ml fifth to ml") << u"1"_s << 9 << 14 << true << u"751.479289940828"_s;
        QTest::newRow("teaspoon to dash") << u"1"_s << 2 << 0 << true << u"5.33333333333333"_s;
        QTest::newRow("teaspoon to ounce") << u"1"_s << 2 << 4 << true << u"0.166666666666667"_s;
        QTest::newRow("teaspoon to teaspoon") << u"1"_s << 2 << 2 << true << u"1"_s;
        QTest::newRow("splash to dash") << u"1"_s << 1 << 0 << true << u"2"_s;
        QTest::newRow("english fifth to 750 ml") << u"1"_s << 8 << 9 << true << u"1.00787401574803"_s;
        QTest::newRow("small result") << u"1"_s << 0 << 11 << true << u"0.000244140625"_s;
        QTest::newRow("exponent result") << u"0.001"_s << 14 << 11 << true << u"2.640625E-07"_s;
        QTest::newRow("zero") << u"0"_s << 4 << 14 << true << u"0"_s;
        QTest::newRow("negative") << u"-2"_s << 4 << 3 << true << u"-4"_s;
        QTest::newRow("blanks around") << u" 1.5 "_s << 4 << 5 << true << u"1"_s;
        QTest::newRow("not a number") << u"abc"_s << 4 << 14 << false << kAmountNotNumberMessage;
        QTest::newRow("fraction") << u"1 1/2"_s << 4 << 14 << false << kAmountNotNumberMessage;
        QTest::newRow("empty") << QString() << 4 << 14 << false << kAmountNotNumberMessage;
        // With the amount and both units bad, the message shows which check comes first. The order
        // is amount, from-unit, to-unit.
        QTest::newRow("amount checked first") << u"abc"_s << -1 << -1 << false << kAmountNotNumberMessage;
        QTest::newRow("no from-unit") << u"1"_s << -1 << 14 << false << kNoFromUnitMessage;
        QTest::newRow("no units") << u"1"_s << -1 << -1 << false << kNoFromUnitMessage;
        QTest::newRow("no to-unit") << u"1"_s << 4 << -1 << false << kNoToUnitMessage;
        // The last position is 14, so 15 is the first past the end and is treated like no
        // selection.
        QTest::newRow("to-unit beyond list") << u"1"_s << 4 << 15 << false << kNoToUnitMessage;
        // The amount, 1E+308, still fits in a double, but a gallon is 4096 dashes and the product
        // does not fit. The outcome is then a failure, not an infinite result.
        QTest::newRow("result overflows")
            << (u"1"_s + QString(308, u'0')) << 11 << 0 << false << kAmountNotNumberMessage;
    }
    void convert()
    {
        QFETCH(QString, amount);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, ok);
        QFETCH(QString, text);
        const ConversionOutcome outcome = Convert(amount, from, to);
        QCOMPARE(outcome.ok, ok);
        QCOMPARE(ok ? outcome.result : outcome.message, text);
        // The field that does not apply must stay empty.
        QVERIFY(ok ? outcome.message.isEmpty() : outcome.result.isEmpty());
    }

    // The amount box takes the forms the result box writes and the user's decimal separator.
    void readAmount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("point");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("printed exponent") << u"7.8125E-06"_s << u"."_s << true << 7.8125e-06;
        QTest::newRow("large exponent") << u"1.5E+16"_s << u"."_s << true << 1.5e16;
        QTest::newRow("lower-case exponent") << u"2e3"_s << u"."_s << true << 2000.0;
        QTest::newRow("plus sign") << u"+2.5"_s << u"."_s << true << 2.5;
        QTest::newRow("point alone before digits") << u".5"_s << u"."_s << true << 0.5;
        QTest::newRow("decimal comma") << u"1,5"_s << u","_s << true << 1.5;
        // A point is read under either separator, as printed results use it; a comma has to be the
        // separator passed in.
        QTest::newRow("point with a comma locale") << u"1.5"_s << u","_s << true << 1.5;
        QTest::newRow("comma exponent") << u"7,8125E-06"_s << u","_s << true << 7.8125e-06;
        QTest::newRow("comma without its locale") << u"1,5"_s << u"."_s << false << 0.0;
        QTest::newRow("two points") << u"1.5.2"_s << u"."_s << false << 0.0;
        QTest::newRow("point and comma") << u"1.5,2"_s << u","_s << false << 0.0;
        QTest::newRow("exponent without digits") << u"1E"_s << u"."_s << false << 0.0;
        QTest::newRow("exponent alone") << u"E5"_s << u"."_s << false << 0.0;
        QTest::newRow("sign alone") << u"-"_s << u"."_s << false << 0.0;
        QTest::newRow("overflow") << u"1E999"_s << u"."_s << false << 0.0;
        QTest::newRow("inner blank") << u"1 5"_s << u"."_s << false << 0.0;
    }
    void readAmount()
    {
        QFETCH(QString, text);
        QFETCH(QString, point);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const std::optional<double> read = ReadAmount(text, point);
        QCOMPARE(read.has_value(), ok);
        // Failing rows carry 0.0 as a filler, and an empty optional must not be dereferenced.
        if (ok)
            QCOMPARE(*read, value);
    }
    // A result converted back gives the amount again.
    void resultsReadBack()
    {
        // 0.001 ml is 0.0000338 ounces, and divided by 128 that is 2.640625E-07 gallons. The way
        // back works only if the exponent form is accepted as an amount.
        const ConversionOutcome there = Convert(u"0.001"_s, 14, 11);
        QVERIFY(there.ok);
        QCOMPARE(there.result, u"2.640625E-07"_s);
        const ConversionOutcome back = Convert(there.result, 11, 14);
        QVERIFY(back.ok);
        QCOMPARE(back.result, u"0.001"_s);
    }

    // convert_data compares against these same constants, so a changed wording would pass there;
    // the literal texts here catch it.
    void messages()
    {
        QCOMPARE(kAmountNotNumberMessage, u"The amount you wish to convert is not a valid number."_s);
        QCOMPARE(kNoFromUnitMessage, u"Please select the units to convert from."_s);
        QCOMPARE(kNoToUnitMessage, u"Please select the units to convert to."_s);
    }

    // Up to 15 significant digits are printed plainly. 1e15 needs sixteen and becomes 1E+15; at
    // the small end 0.0001 stays plain and 0.00001 turns into 1E-05.
    void formatGeneral_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fifteen digits") << 123456789012345.0 << u"123456789012345"_s;
        QTest::newRow("sixteen digits") << 1e15 << u"1E+15"_s;
        QTest::newRow("large mantissa") << 1.5e16 << u"1.5E+16"_s;
        QTest::newRow("small plain") << 0.0001 << u"0.0001"_s;
        QTest::newRow("small exponent") << 0.00001 << u"1E-05"_s;
        QTest::newRow("rounded to fifteen") << 2.0 / 3.0 << u"0.666666666666667"_s;
        QTest::newRow("negative") << -2.5 << u"-2.5"_s;
        QTest::newRow("zero") << 0.0 << u"0"_s;
        QTest::newRow("negative zero") << -0.0 << u"0"_s;
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << QString();
    }
    void formatGeneral()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatGeneral(value), expected);
    }

    void referencePages()
    {
        const QList<ReferencePage>& pages = ReferencePages();
        QCOMPARE(pages.size(), 4);
        QCOMPARE(pages[0].tabCaption, u"English Measurements"_s);
        QCOMPARE(pages[1].tabCaption, u"Metric Measurements"_s);
        QCOMPARE(pages[2].tabCaption, u"Liquor Bottle Sizes"_s);
        // In a Qt tab caption a single & marks a shortcut key, so it is doubled to show one
        // ampersand.
        QCOMPARE(pages[3].tabCaption, u"Beer && Wine"_s);

        // One inner list per page, one number per column: the first page has three columns of 7, 4
        // and 5 lines. QCOMPARE leaves the function on a mismatch, so comparing the column count
        // first keeps lineCounts[p][c] in range.
        const QList<QList<qsizetype>> lineCounts{{7, 4, 5}, {3, 4}, {6}, {8}};
        for (qsizetype p = 0; p < pages.size(); ++p) {
            QCOMPARE(pages[p].columns.size(), lineCounts[p].size());
            for (qsizetype c = 0; c < pages[p].columns.size(); ++c)
                QCOMPARE(pages[p].columns[c].size(), lineCounts[p][c]);
        }

        // Fractions are single characters; odd spacing is kept as written.
        QCOMPARE(pages[0].columns[2][4], u"1 Jigger = 1\u00BD oz."_s);
        QCOMPARE(pages[0].columns[1][3], u"1 Gallon  =3.785 l"_s);
        QCOMPARE(pages[3].columns[0][1].left(6), u"1 \u00BC Ba"_s);
        QVERIFY(pages[2].heading.contains(u"system.  This"_s));
        QCOMPARE(pages[1].heading, u"One milliliter is equal to the volume of one cubic centimeter"_s);
    }
};

QTEST_APPLESS_MAIN(TestConversion)
#include "test_conversion.moc"
