// SPDX-License-Identifier: GPL-3.0-or-later
// Changing and moving the drink editor's lines: what the ingredient entry shows for a line,
// the line it gives back (kept exactly while the amount is untouched), and moving.

#include "editing/ingredientlines.h"

#include <QRandomGenerator>
#include <QTest>

using namespace qfx;
using namespace qfx::editing;
using namespace Qt::Literals::StringLiterals;

namespace {

IngredientEntry Line(const QString& amount, float ounces, qint64 id, const QString& name)
{
    IngredientEntry e;
    e.amountText = amount;
    e.ounces = ounces;
    e.ingredientId = id;
    e.ingredient = name;
    e.displayText = DisplayText(amount, name);
    e.storedMetric = u"stored metric"_s;
    e.storedMeasure = double(ounces) + 1e-9; // the stored count in full precision
    return e;
}

// Gin at 10.00 for 33.8 ounces, lime juice at 3.00 for 30.
const QList<IngredientTreeRow> kTree{
    {u"Gin & Genever"_s, true, 0, Money(), std::nullopt, std::nullopt},
    {u"Gin"_s, false, 2, Money::fromUnits(2959), Money::fromUnits(100000), 33.8},
    {u"Sours"_s, true, 0, Money(), std::nullopt, std::nullopt},
    {u"Lime Juice"_s, false, 4, Money::fromUnits(1000), Money::fromUnits(30000), 30.0},
};

// The cost of so many ounces of a tree row by the pour-cost rule.
Money CostOf(const IngredientTreeRow& row, float ounces)
{
    return DrinkPourCost({CostLine{ounces, row.ozPerUnit, row.unitPrice}});
}

} // namespace

class TestIngredientLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entryValues_data()
    {
        QTest::addColumn<QString>("amountText");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("read");
        QTest::newRow("plural") << u"2 Jiggers"_s << u"2"_s << int(MeasureUnit::Jigger) << true;
        QTest::newRow("typed form kept") << u"1.50 Ounces"_s << u"1.50"_s << int(MeasureUnit::Ounce) << true;
        QTest::newRow("singular") << u"1 Dash"_s << u"1"_s << int(MeasureUnit::Dash) << true;
        QTest::newRow("half gallon") << u"0.5 Half Gallon"_s << u"0.5"_s << int(MeasureUnit::HalfGal) << true;
        QTest::newRow("no measure word") << u"2 oz"_s << u"2 oz"_s << int(kDefaultMeasure) << false;
        QTest::newRow("wrong number of word") << u"1 Ounces"_s << u"1 Ounces"_s << int(kDefaultMeasure) << false;
        QTest::newRow("no amount") << QString() << QString() << int(kDefaultMeasure) << false;
        QTest::newRow("blanks around") << u"  3 Slices "_s << u"3"_s << int(MeasureUnit::Slice) << true;
    }
    void entryValues()
    {
        QFETCH(QString, amountText);
        QFETCH(QString, amount);
        QFETCH(int, unit);
        QFETCH(bool, read);
        const LineEntryValues v = EntryValuesOf(Line(amountText, 1.0f, 2, u"Gin"_s));
        QCOMPARE(v.amount, amount);
        QCOMPARE(int(v.unit), unit);
        QCOMPARE(v.amountRead, read);
    }

    // A line opened and closed again, or given another ingredient only, keeps its amount,
    // ounces and metric text exactly, whatever form its amount text has.
    void untouchedAmountIsKept_data()
    {
        QTest::addColumn<QString>("amountText");
        QTest::addColumn<float>("ounces");
        QTest::newRow("entry's own form") << u"2 Jiggers"_s << 3.0f;
        QTest::newRow("stored form") << u"1/2 oz"_s << 0.5f;
        QTest::newRow("ounces unlike the words") << u"1 Splash"_s << 0.3f;
        QTest::newRow("no amount") << QString() << 0.0f;
    }
    void untouchedAmountIsKept()
    {
        QFETCH(QString, amountText);
        QFETCH(float, ounces);
        const IngredientEntry old = Line(amountText, ounces, 2, u"Gin"_s);
        const LineEntryValues v = EntryValuesOf(old);

        Result<IngredientEntry> same = ChangeIngredientEntry(old, {}, &kTree[1], v.amount, v.unit, kTree);
        QVERIFY(same);
        QCOMPARE(same->amountText, old.amountText);
        QCOMPARE(same->ounces, old.ounces);
        QCOMPARE(same->storedMetric, old.storedMetric);
        QCOMPARE(same->storedMeasure, old.storedMeasure);
        QCOMPARE(same->ingredientId, qint64(2));
        QCOMPARE(same->displayText, old.displayText);
        QCOMPARE(same->lineCost, CostOf(kTree[1], ounces));

        // Another ingredient, typed in other letters: the amount stays, the cost follows.
        Result<IngredientEntry> other = ChangeIngredientEntry(old, u"lime juice"_s, nullptr, v.amount, v.unit, kTree);
        QVERIFY(other);
        QCOMPARE(other->ingredient, u"Lime Juice"_s);
        QCOMPARE(other->ingredientId, qint64(4));
        QCOMPARE(other->amountText, old.amountText);
        QCOMPARE(other->ounces, old.ounces);
        QCOMPARE(other->lineCost, CostOf(kTree[3], ounces));
        QCOMPARE(other->displayText, DisplayText(old.amountText, u"Lime Juice"_s));

        // A name the tree lacks becomes a new ingredient.
        Result<IngredientEntry> fresh = ChangeIngredientEntry(old, u"Falernum"_s, nullptr, v.amount, v.unit, kTree);
        QVERIFY(fresh);
        QCOMPARE(fresh->ingredientId, qint64(0));
        QCOMPARE(fresh->lineCost, Money());
    }

    void changedAmountIsReadAnew()
    {
        const IngredientEntry old = Line(u"1/2 oz"_s, 0.5f, 4, u"Lime Juice"_s);
        Result<IngredientEntry> e = ChangeIngredientEntry(old, {}, &kTree[3], u"0.75"_s, MeasureUnit::Ounce, kTree);
        QVERIFY(e);
        QCOMPARE(e->amountText, u"0.75 Ounce"_s);
        QCOMPARE(e->ounces, std::optional<float>(0.75f));
        QVERIFY(!e->storedMetric || e->storedMetric->isEmpty());
        QVERIFY(!e->storedMeasure);
        QCOMPARE(e->displayText, u"0.75 Ounce Lime Juice"_s);
        // Only the measure changed: read anew as well.
        const IngredientEntry jiggers = Line(u"2 Jiggers"_s, 3.0f, 2, u"Gin"_s);
        e = ChangeIngredientEntry(jiggers, {}, &kTree[1], u"2"_s, MeasureUnit::Ounce, kTree);
        QVERIFY(e);
        QCOMPARE(e->amountText, u"2 Ounces"_s);
        QCOMPARE(e->ounces, std::optional<float>(2.0f));
        // A stored text that is no amount is refused once it is no longer the stored one.
        e = ChangeIngredientEntry(old, {}, &kTree[3], u"1/2 ozs"_s, MeasureUnit::Ounce, kTree);
        QVERIFY(!e);
        QCOMPARE(e.error().text, kInvalidAmountMessage);
        // A heading with no name typed gives no ingredient.
        QVERIFY(!ChangeIngredientEntry(old, {}, &kTree[0], u"1/2 oz"_s, MeasureUnit::Ounce, kTree));
    }

    // Random moves against a list model of the same moves: every line stays, in the order
    // of the model, and a move past either end changes nothing.
    void movesKeepEveryLine()
    {
        QRandomGenerator random(22);
        for (int round = 0; round < 50; ++round) {
            QList<IngredientEntry> lines;
            QStringList model;
            const int n = random.bounded(1, 7);
            for (int i = 0; i < n; ++i) {
                lines << Line(u"%1 Ounces"_s.arg(i + 2), float(i + 2), i, u"Ingredient %1"_s.arg(i));
                model << lines.last().displayText;
            }
            for (int step = 0; step < 20; ++step) {
                const int row = random.bounded(-1, n + 1);
                const int by = random.bounded(2) ? 1 : -1;
                const int to = MoveLine(lines, row, by);
                const bool can = row >= 0 && row < n && row + by >= 0 && row + by < n;
                QCOMPARE(to, can ? row + by : -1);
                if (can)
                    model.move(row, row + by);
                QStringList now;
                for (const IngredientEntry& e : lines)
                    now << e.displayText;
                QCOMPARE(now, model);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestIngredientLines)
#include "test_ingredientlines.moc"
