// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/measures.h"

#include <QSet>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace qfx;

// QTest keeps the cells of a data table by metatype, so the types used as columns below are
// registered here. With that, addColumn and QFETCH can carry a measure, an optional price or a
// list of cost lines as they are.
Q_DECLARE_METATYPE(MeasureUnit)
Q_DECLARE_METATYPE(std::optional<Money>)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(QList<CostLine>)

namespace {
// Short form for a price in raw money units. 10000 units make 1.00, as the recalculated costs
// below show: units(100000) enters the division as 10.
Money units(std::int64_t u)
{
    return Money::fromUnits(u);
}
} // namespace

// Checks the measure and cost functions along the path an amount takes: typed text is read to a
// number, joined with a measure word, counted in ounces, and then priced per ounce, per line and
// per drink. Reading a finished text back is checked against writing it, so the two directions
// have to agree on the measure words. A slot with a _data partner runs once for each row that
// partner adds; the rows hold the rules, while the slot bodies only make the calls and compare.
class TestMeasures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The enum value of a measure has to equal its place in the table. A measure added to the enum
    // therefore needs its table row at the same position, and the size below has to follow.
    void tableIsInEnumOrder()
    {
        const QList<MeasureInfo>& table = MeasureTable();
        QCOMPARE(table.size(), 20);
        for (qsizetype i = 0; i < table.size(); ++i) {
            QCOMPARE(static_cast<qsizetype>(table[i].unit), i);
            // Compares addresses, not contents: the lookup has to give a reference to the table's
            // own entry, so a copy with equal fields would fail here.
            QCOMPARE(&GetMeasureInfo(table[i].unit), &table[i]);
            // Only the five pieces at the end are counted.
            QCOMPARE(table[i].counted, i >= static_cast<qsizetype>(MeasureUnit::Sprig));
        }
        // Captions are display texts and may differ from the enum's spelling, as with Peice and
        // "Piece". They are pinned letter by letter.
        QCOMPARE(GetMeasureInfo(MeasureUnit::HalfGal).caption, u"½ Gal. (1.75 L)"_s);
        QCOMPARE(GetMeasureInfo(MeasureUnit::Peice).caption, u"Piece"_s);
        QCOMPARE(GetMeasureInfo(MeasureUnit::Ounce).caption, u"Ounce (shot)"_s);
        QCOMPARE(GetMeasureInfo(MeasureUnit::Fifth).caption, u"Fifth (750 ml)"_s);
    }

    // Reading an amount text back relies on no word belonging to two measures.
    void unitWordsAreDistinctAcrossMeasures()
    {
        QSet<QString> seen;
        for (const MeasureInfo& info : MeasureTable()) {
            // A set, so that a measure whose singular and plural are the same word enters it once
            // and does not clash with itself in the check against the words seen so far.
            QSet<QString> own{info.singular, info.plural};
            for (const QString& word : own) {
                QVERIFY2(!seen.contains(word), qPrintable(word));
                seen.insert(word);
            }
        }
    }

    // The lookup goes by the measure's name in any letter case. Captions and unit words are
    // refused, so "PEICE" is found while "Piece" and "tsp" are not.
    void measureFromName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("expected"); // -1: none
        QTest::newRow("exact") << u"Ounce"_s << int(MeasureUnit::Ounce);
        QTest::newRow("lower case") << u"halfgal"_s << int(MeasureUnit::HalfGal);
        QTest::newRow("upper case") << u"ML"_s << int(MeasureUnit::ML);
        QTest::newRow("misspelt name") << u"PEICE"_s << int(MeasureUnit::Peice);
        QTest::newRow("caption is not a name") << u"Piece"_s << -1;
        QTest::newRow("word is not a name") << u"tsp"_s << -1;
        QTest::newRow("empty") << QString() << -1;
    }
    void measureFromName()
    {
        QFETCH(QString, name);
        QFETCH(int, expected);
        const std::optional<MeasureUnit> unit = MeasureFromName(name);
        // Presence is compared first: a row expecting -1 fails if some measure is found, and the
        // value is read only when there is one.
        QCOMPARE(unit.has_value(), expected >= 0);
        if (unit)
            QCOMPARE(int(*unit), expected);
    }

    // An amount may have blanks around it, one leading sign, ASCII digits and at most one decimal
    // point, with at least one digit. Zero in any form is refused, but negative amounts pass.
    // Fractions, grouping and exponents are refused rather than read in part, so "1 1/2" does not
    // become 1.
    void checkAmount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << u"1"_s << true << 1.0;
        QTest::newRow("decimal") << u"1.5"_s << true << 1.5;
        QTest::newRow("trailing zero") << u"1.50"_s << true << 1.5;
        QTest::newRow("negative") << u"-2"_s << true << -2.0;
        QTest::newRow("plus") << u"+3"_s << true << 3.0;
        QTest::newRow("blanks around") << u" 2 "_s << true << 2.0;
        QTest::newRow("leading point") << u".25"_s << true << 0.25;
        QTest::newRow("trailing point") << u"5."_s << true << 5.0;
        QTest::newRow("zero") << u"0"_s << false << 0.0;
        QTest::newRow("zero decimal") << u"0.00"_s << false << 0.0;
        QTest::newRow("negative zero") << u"-0"_s << false << 0.0;
        QTest::newRow("empty") << QString() << false << 0.0;
        QTest::newRow("blank") << u"  "_s << false << 0.0;
        QTest::newRow("letters") << u"abc"_s << false << 0.0;
        QTest::newRow("mixed fraction") << u"1 1/2"_s << false << 0.0;
        QTest::newRow("fraction") << u"1/2"_s << false << 0.0;
        QTest::newRow("decimal comma") << u"1,5"_s << false << 0.0;
        QTest::newRow("grouping") << u"1,000"_s << false << 0.0;
        QTest::newRow("exponent") << u"1e3"_s << false << 0.0;
        QTest::newRow("two points") << u"1.2.3"_s << false << 0.0;
        QTest::newRow("sign only") << u"-"_s << false << 0.0;
        QTest::newRow("point only") << u"."_s << false << 0.0;
        QTest::newRow("sign after") << u"2-"_s << false << 0.0;
        QTest::newRow("blank inside") << u"- 2"_s << false << 0.0;
        QTest::newRow("non-ASCII digit") << u"\u0663"_s << false << 0.0;
        // 400 nines have the form of a number but exceed the largest double, about 1.8e308, so the
        // form alone is not enough to accept a text.
        QTest::newRow("overflows") << QString(400, u'9') << false << 0.0;
    }
    void checkAmount()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const std::optional<double> v = CheckAmount(text);
        QCOMPARE(v.has_value(), ok);
        if (ok)
            QCOMPARE(*v, value);
    }

    // ReadDecimal differs from CheckAmount in taking zero: "0" gives a value of 0.0, while
    // unreadable text gives no value. A caller has to test for presence, not for a nonzero number.
    void readDecimalAllowsZero()
    {
        QCOMPARE(ReadDecimal(u"0"_s), std::optional<double>(0.0));
        QCOMPARE(ReadDecimal(u"abc"_s), std::optional<double>());
    }

    // Each row gives the typed amount and measure, then the text made from them, the ounces they
    // count for, and those ounces as text.
    void formAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<MeasureUnit>("unit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("ounces");
        QTest::addColumn<QString>("ouncesText");
        QTest::newRow("1 Ounce") << u"1"_s << MeasureUnit::Ounce << u"1 Ounce"_s << 1.0f << u"1"_s;
        QTest::newRow("1.5 Ounce") << u"1.5"_s << MeasureUnit::Ounce << u"1.5 Ounces"_s << 1.5f << u"1.5"_s;
        QTest::newRow("typed as typed") << u"1.50"_s << MeasureUnit::Ounce << u"1.50 Ounces"_s << 1.5f << u"1.5"_s;
        QTest::newRow("0.5 Cup") << u"0.5"_s << MeasureUnit::Cup << u"0.5 Cup"_s << 4.0f << u"4"_s;
        // A dash is 1/32 ounce, or 0.03125, so two make 0.0625.
        QTest::newRow("2 Dash") << u"2"_s << MeasureUnit::Dash << u"2 Dashes"_s << 0.0625f << u"0.0625"_s;
        // Counted pieces have no volume. The count is 1 whatever the amount, so 3 slices and half
        // a sprig both give 1, while the text keeps the number typed.
        QTest::newRow("3 Slice counts 1") << u"3"_s << MeasureUnit::Slice << u"3 Slices"_s << 1.0f << u"1"_s;
        QTest::newRow("half a sprig counts 1") << u"0.5"_s << MeasureUnit::Sprig << u"0.5 Sprig"_s << 1.0f << u"1"_s;
        // 25 times 0.0338 ounces per ml gives 0.845. The row for 3 cl uses ten times that factor:
        // 3 times 0.338 is 1.014.
        QTest::newRow("25 ml") << u"25"_s << MeasureUnit::ML << u"25 ml"_s << 0.845f << u"0.845"_s;
        QTest::newRow("3 cl") << u"3"_s << MeasureUnit::CL << u"3 cl"_s << 1.014f << u"1.014"_s;
        QTest::newRow("1 Liter") << u"1"_s << MeasureUnit::Liter << u"1 Liter"_s << 33.8f << u"33.8"_s;
        QTest::newRow("2 HalfGal") << u"2"_s << MeasureUnit::HalfGal << u"2 Half Gallons"_s << 118.3f << u"118.3"_s;
        QTest::newRow("1 Teaspoon") << u"1"_s << MeasureUnit::Teaspoon << u"1 tsp"_s << 0.125f << u"0.125"_s;
        QTest::newRow("2 Tablespoon") << u"2"_s << MeasureUnit::Tablespoon << u"2 tbsps"_s << 1.0f << u"1"_s;
        QTest::newRow("2 Splash") << u"2"_s << MeasureUnit::Splash << u"2 Splashes"_s << 0.25f << u"0.25"_s;
        QTest::newRow("1 Fifth") << u"1"_s << MeasureUnit::Fifth << u"1 Fifth"_s << 25.6f << u"25.6"_s;
        // The plural starts above 1, so a negative amount takes the singular however large its
        // size.
        QTest::newRow("-2 Ounce singular") << u"-2"_s << MeasureUnit::Ounce << u"-2 Ounce"_s << -2.0f << u"-2"_s;
        // The blank before the number goes, but the one after it stays next to the separating
        // blank. This makes two blanks, which ParseAmountText has to accept, as its "two blanks"
        // row checks.
        QTest::newRow("blanks kept inside") << u" 1.5 "_s << MeasureUnit::Ounce << u"1.5  Ounces"_s << 1.5f << u"1.5"_s;
    }
    void formAmount()
    {
        QFETCH(QString, typed);
        QFETCH(MeasureUnit, unit);
        QFETCH(QString, text);
        QFETCH(float, ounces);
        QFETCH(QString, ouncesText);
        const std::optional<double> value = CheckAmount(typed);
        QVERIFY(value);
        QCOMPARE(AmountText(typed, unit, *value), text);
        const float count = OunceCount(unit, *value);
        QCOMPARE(count, ounces);
        // QCOMPARE allows floats a small relative difference, so the text, with up to seven
        // digits, is the closer check of the count.
        QCOMPARE(FormatMeasure(count), ouncesText);
    }

    // Exactly 1 is still singular and the smallest step above it shown here is plural, so the
    // value is not rounded before the word is chosen. For cl the word is the same at 5.
    void unitWordBoundary()
    {
        QCOMPARE(UnitWord(MeasureUnit::Ounce, 1.0), u"Ounce"_s);
        QCOMPARE(UnitWord(MeasureUnit::Ounce, 1.0000001), u"Ounces"_s);
        QCOMPARE(UnitWord(MeasureUnit::Ounce, 0.5), u"Ounce"_s);
        QCOMPARE(UnitWord(MeasureUnit::CL, 5.0), u"cl"_s);
    }

    // Reading takes only what writing would give: a number, at least one blank, and the word in
    // its exact letter case that fits the number. In the refused rows value and unit are fillers
    // that are not compared.
    void parseAmountText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::addColumn<MeasureUnit>("unit");
        QTest::newRow("ounces") << u"1.5 Ounces"_s << true << 1.5 << MeasureUnit::Ounce;
        QTest::newRow("tsps") << u"2 tsps"_s << true << 2.0 << MeasureUnit::Teaspoon;
        QTest::newRow("ml") << u"25 ml"_s << true << 25.0 << MeasureUnit::ML;
        // This measure's words contain a blank themselves, and "Gallons" alone belongs to another
        // measure. The whole rest after the number has to be matched, not just the last word.
        QTest::newRow("half gallons, not gallons") << u"2 Half Gallons"_s << true << 2.0 << MeasureUnit::HalfGal;
        QTest::newRow("gallon") << u"1 Gallon"_s << true << 1.0 << MeasureUnit::Gallon;
        QTest::newRow("negative singular") << u"-2 Ounce"_s << true << -2.0 << MeasureUnit::Ounce;
        QTest::newRow("piece") << u"3 Pieces"_s << true << 3.0 << MeasureUnit::Peice;
        QTest::newRow("two blanks") << u"1.5  Ounces"_s << true << 1.5 << MeasureUnit::Ounce;
        // The word exists but does not go with the number: 1 takes "Ounce" and 2 takes "Ounces",
        // so this row and the next are refused.
        QTest::newRow("plural for 1") << u"1 Ounces"_s << false << 0.0 << MeasureUnit::Ounce;
        QTest::newRow("singular for 2") << u"2 Ounce"_s << false << 0.0 << MeasureUnit::Ounce;
        QTest::newRow("no blank") << u"1.5Ounces"_s << false << 0.0 << MeasureUnit::Ounce;
        QTest::newRow("word only") << u"Ounces"_s << false << 0.0 << MeasureUnit::Ounce;
        QTest::newRow("fraction") << u"1 1/2 Ounces"_s << false << 0.0 << MeasureUnit::Ounce;
        QTest::newRow("wrong case") << u"1.5 ounces"_s << false << 0.0 << MeasureUnit::Ounce;
        QTest::newRow("unknown word") << u"1.5 Oz"_s << false << 0.0 << MeasureUnit::Ounce;
        QTest::newRow("zero") << u"0 Ounce"_s << false << 0.0 << MeasureUnit::Ounce;
        QTest::newRow("empty") << QString() << false << 0.0 << MeasureUnit::Ounce;
    }
    void parseAmountText()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        QFETCH(MeasureUnit, unit);
        const auto parsed = ParseAmountText(text);
        QCOMPARE(parsed.has_value(), ok);
        if (parsed) {
            QCOMPARE(parsed->first, value);
            QCOMPARE(parsed->second, unit);
        }
    }

    // An amount typed in the locale's own form reads back as the C form gives it.
    void parseAmountTextInTheLocale_data()
    {
        // A value of 0.0 stands for a text that has to be refused, which is free to use because
        // zero is no valid amount. The C form with a point has to work under a comma locale too.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("German comma") << u"de_DE"_s << u"1,5 Ounces"_s << 1.5;
        QTest::newRow("German, C form") << u"de_DE"_s << u"1.5 Ounces"_s << 1.5;
        QTest::newRow("French comma") << u"fr_FR"_s << u"0,5 Cup"_s << 0.5;
        QTest::newRow("Italian comma") << u"it_IT"_s << u"2,25 Jiggers"_s << 2.25;
        QTest::newRow("English, a comma is no decimal") << u"en_US"_s << u"1,5 Ounces"_s << 0.0;
    }
    void parseAmountTextInTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(double, value);
        const QLocale l(locale);
        // QLocale falls back to the C locale for a name it can't find. The row would then test the
        // wrong decimal sign, so it is skipped.
        if (l.language() == QLocale::C)
            QSKIP(qPrintable(u"the locale %1 is not installed here"_s.arg(locale)));
        // The default constructor copies the current default locale, so this has to come before
        // setDefault.
        const QLocale before;
        QLocale::setDefault(l);
        const auto parsed = ParseAmountText(text);
        // The default locale is shared by the whole process. It is restored before the first
        // comparison because a failing QCOMPARE returns at once and would leave the foreign locale
        // to later tests.
        QLocale::setDefault(before);
        QCOMPARE(parsed.has_value(), value != 0.0);
        if (parsed)
            QCOMPARE(parsed->first, value);
    }

    void amountTextReadsBack()
    {
        for (const MeasureInfo& info : MeasureTable()) {
            // One amount for the singular and one for the plural, so both words of every measure
            // go through writing and reading.
            for (const QString& typed : {u"1"_s, u"2.5"_s}) {
                const double value = *CheckAmount(typed);
                const auto parsed = ParseAmountText(AmountText(typed, info.unit, value));
                QVERIFY2(parsed, qPrintable(info.name));
                QCOMPARE(parsed->first, value);
                QCOMPARE(parsed->second, info.unit);
            }
        }
    }

    // The price per ounce is rounded to whole money units: 100000 / 33.8 is 2958.58, which gives
    // 2959. A missing price, or ounces that are missing, zero or negative, give 0 instead of a
    // division.
    void pricePerOunce_data()
    {
        QTest::addColumn<std::optional<Money>>("unitPrice");
        QTest::addColumn<std::optional<double>>("ozPerUnit");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("liter bottle") << std::optional(units(100000)) << std::optional(33.8) << qint64(2959);
        QTest::newRow("zero ounces") << std::optional(units(100000)) << std::optional(0.0) << qint64(0);
        QTest::newRow("negative ounces") << std::optional(units(100000)) << std::optional(-1.0) << qint64(0);
        QTest::newRow("no ounces") << std::optional(units(100000)) << std::optional<double>() << qint64(0);
        QTest::newRow("no price") << std::optional<Money>() << std::optional(33.8) << qint64(0);
        QTest::newRow("pieces") << std::optional(units(30000)) << std::optional(12.0) << qint64(2500);
    }
    void pricePerOunce()
    {
        QFETCH(std::optional<Money>, unitPrice);
        QFETCH(std::optional<double>, ozPerUnit);
        QFETCH(qint64, expected);
        QCOMPARE(PricePerOunce(unitPrice, ozPerUnit).units(), expected);
    }

    // The line cost is the rounded price per ounce times the ounces, rounded again to whole units.
    // For a dash, 2959 times 0.03125 is 92.47, giving 92.
    void lineCost_data()
    {
        QTest::addColumn<qint64>("perOunce");
        QTest::addColumn<float>("ounces");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("2 ounces") << qint64(2959) << 2.0f << qint64(5918);
        // Takes the float straight from OunceCount, so the cost is worked out from the same
        // single-precision count that a line holds: 2959 times 0.845 is about 2500.36, giving
        // 2500.
        QTest::newRow("single-precision ounces") << qint64(2959) << OunceCount(MeasureUnit::ML, 25) << qint64(2500);
        QTest::newRow("no price") << qint64(0) << 5.0f << qint64(0);
        QTest::newRow("dash rounds") << qint64(2959) << 0.03125f << qint64(92);
    }
    void lineCost()
    {
        QFETCH(qint64, perOunce);
        QFETCH(float, ounces);
        QFETCH(qint64, expected);
        QCOMPARE(LineCost(units(perOunce), ounces).units(), expected);
    }

    // A drink without lines costs 0. Otherwise the line costs, already whole units, are simply
    // added: 5918 + 92 + 0 = 6010.
    void pourCostSumsLines()
    {
        QCOMPARE(PourCost({}).units(), qint64(0));
        QCOMPARE(PourCost({units(5918), units(92), units(0)}).units(), qint64(6010));
    }

    // This cost is not rounded to money units on the way: 2 / 33.8 * 10 is 0.591716, where the
    // rounded price per ounce would give 0.5918. The two ways of costing can thus differ slightly
    // for the same line.
    void recalculatedCost_data()
    {
        QTest::addColumn<QList<CostLine>>("lines");
        QTest::addColumn<float>("expected");
        const CostLine twoOunces{2.0f, 33.8, units(100000)};
        QTest::newRow("none") << QList<CostLine>{} << 0.0f;
        QTest::newRow("one line") << QList<CostLine>{twoOunces} << 0.5917160f;
        // A line without a measure counts as one ounce, so it costs 1 / 33.8 * 10 = 0.295858
        // rather than nothing.
        QTest::newRow("measure missing counts once")
            << QList<CostLine>{{std::nullopt, 33.8, units(100000)}} << 0.2958580f;
        // Zero ounces per unit can't be divided by, so the line adds nothing and the other lines
        // still count.
        QTest::newRow("zero ounces skipped") << QList<CostLine>{twoOunces, {2.0f, 0.0, units(50000)}} << 0.5917160f;
        QTest::newRow("missing ounces skipped")
            << QList<CostLine>{{2.0f, std::nullopt, units(50000)}, twoOunces} << 0.5917160f;
        // Unlike PricePerOunce, which gives 0 here, negative ounces per unit are used as they are:
        // 2 / -2 * 10 = -10.
        QTest::newRow("negative ounces count") << QList<CostLine>{{2.0f, -2.0, units(100000)}} << -10.0f;
        QTest::newRow("no price") << QList<CostLine>{{2.0f, 1.0, std::nullopt}} << 0.0f;
        QTest::newRow("sum") << QList<CostLine>{twoOunces, {0.5f, 1.0, units(20000)}} << 1.5917160f;
    }
    void recalculatedCost()
    {
        QFETCH(QList<CostLine>, lines);
        QFETCH(float, expected);
        QCOMPARE(RecalculatedCost(lines), expected);
    }

    // With metric on, a missing metric text shows as empty and does not fall back to the English
    // amount. A line without an amount shows nothing either way, even if it has a metric text.
    void amountShown_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("metricAmount");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QString>("expected");
        QTest::newRow("english") << u"1.5 Ounces"_s << u"4.5 cl"_s << false << u"1.5 Ounces"_s;
        QTest::newRow("metric") << u"1.5 Ounces"_s << u"4.5 cl"_s << true << u"4.5 cl"_s;
        QTest::newRow("metric missing") << u"1.5 Ounces"_s << QString() << true << QString();
        QTest::newRow("no amount, english") << QString() << u"4.5 cl"_s << false << QString();
        QTest::newRow("no amount, metric") << QString() << u"4.5 cl"_s << true << QString();
    }
    void amountShown()
    {
        QFETCH(QString, amount);
        QFETCH(QString, metricAmount);
        QFETCH(bool, metric);
        QFETCH(QString, expected);
        QCOMPARE(AmountShown(amount, metricAmount, metric), expected);
    }

    // Ounces are written with up to seven significant digits, without an exponent and without
    // trailing zeros after the point. Negative zero and NaN both become "0".
    void formatMeasure_data()
    {
        QTest::addColumn<float>("ounces");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1.5") << 1.5f << u"1.5"_s;
        QTest::newRow("0.25") << 0.25f << u"0.25"_s;
        QTest::newRow("whole") << 2.0f << u"2"_s;
        QTest::newRow("0.845") << 0.845f << u"0.845"_s;
        QTest::newRow("0.0625") << 0.0625f << u"0.0625"_s;
        QTest::newRow("dash") << 0.03125f << u"0.03125"_s;
        QTest::newRow("118.3") << 118.3f << u"118.3"_s;
        QTest::newRow("zeros before point") << 100.0f << u"100"_s;
        QTest::newRow("seven digits") << 1.0f / 3.0f << u"0.3333333"_s;
        QTest::newRow("tiny, no exponent") << 1e-8f << u"0.00000001"_s;
        QTest::newRow("large whole") << 1234567.0f << u"1234567"_s;
        // 16777216 has eight digits, so it is rounded to seven and the last place filled with a
        // zero. That zero holds its place and must not be trimmed.
        QTest::newRow("beyond seven digits") << 16777216.0f << u"16777220"_s;
        QTest::newRow("negative") << -0.5f << u"-0.5"_s;
        QTest::newRow("zero") << 0.0f << u"0"_s;
        QTest::newRow("negative zero") << -0.0f << u"0"_s;
        QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN() << u"0"_s;
    }
    void formatMeasure()
    {
        QFETCH(float, ounces);
        QFETCH(QString, expected);
        QCOMPARE(FormatMeasure(ounces), expected);
    }

    // Texts of up to seven digits read back to the very float that was written.
    void formatMeasureReadsBack()
    {
        for (const float f : {0.1f, 0.2f, 0.3f, 1.1f, 2.7f, 12.34f, 0.0338f, 59.15f, 25.6f}) {
            const QString text = FormatMeasure(f);
            QCOMPARE(text.toFloat(), f);
            // None of the values is whole, so a zero at the end could only be padding after the
            // point.
            QVERIFY2(!text.endsWith(u'0'), qPrintable(text));
        }
    }
};

// Runs without creating an application object; the tests here only call functions and need no
// event loop.
QTEST_APPLESS_MAIN(TestMeasures)
#include "test_measures.moc"
