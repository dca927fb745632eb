// SPDX-License-Identifier: GPL-3.0-or-later
// The drink price worksheet's operations: the entry checks, reading and storing the rules,
// the price update over the worksheet's examples, and the cost recalculation, with runs
// that are stopped or fail leaving every drink as it was.

#include "database/settings.h"
#include "common/measures.h"
#include "pricing/worksheet.h"
#include "support/fixtures.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

// Runs the worksheet's functions on small databases made for the purpose and reads back the drinks
// and the stored rules as text. Entries travel as one WorksheetEntries value: they are checked,
// stored as settings and used for the price update, while the cost recalculation works from
// ingredients and drink lines alone. Both runs report through RunProgress callbacks, which the
// tests use to count steps and to stop a run midway. drinkMoney() and ruleRows() give the states
// compared before and after. The declaration here lets the entries be a column of a test table.
Q_DECLARE_METATYPE(qfx::pricing::WorksheetEntries)

using namespace Qt::StringLiterals;
using namespace qfx;
using pricing::MarkupBase;
using pricing::WorksheetEntries;

namespace {

// Every drink as "ID|cost|Price", money with four decimals, empty when not set.
QStringList drinkMoney(db::Database& db)
{
    // Sorted by ID, because the tests find drinks by their place in the list.
    Result<db::Rows> rows = db.select(u"SELECT ID, cost, Price FROM Drinks ORDER BY ID"_s);
    // The error becomes the list itself, so that a comparison fails with the message in view.
    if (!rows)
        return {u"error: "_s + rows.error().text};
    QStringList out;
    // A missing value gives an empty text and zero gives "0.0000", so the two can be told apart.
    const auto money = [](const QVariant& v) {
        const std::optional<Money> m = Money::fromVariant(v);
        return m ? m->toPlainString(4) : QString();
    };
    for (qint64 r = 0; r < rows->count; ++r)
        out << u"%1|%2|%3"_s.arg(rows->at(r, 0).toString(), money(rows->at(r, 1)), money(rows->at(r, 2)));
    return out;
}

// The five price rows as stored, "Key=Val" ("Key=" missing).
QStringList ruleRows(db::Database& db)
{
    QStringList out;
    // The order matters to callers: updatePrices() takes entry 1 as the percent. A row that is not
    // there appears as "<missing>", which entryChecks() counts.
    for (const QString& key : {settings::KeyMarkupOpt(), settings::KeyMarkupPct(), settings::KeyApplyZero(),
                               settings::KeyRoundTo(), settings::KeyMinPrice()})
        out << key + u'=' + settings::ReadSettingValue(db, key).value_or(u"<missing>"_s);
    return out;
}

// Builds entries for a markup on cost. The rounding is a place in the list of steps, not an
// amount: in the tables below 0 is 1.00, 1 is 0.50, 2 is 0.25, 3 is 0.10 and 5 leaves the price
// unrounded. A minimum that is given also checks its box.
WorksheetEntries markup(const QString& pct, int rounding = 0, const QString& minimum = {})
{
    WorksheetEntries e;
    e.base = MarkupBase::Cost;
    e.markupPct = pct;
    e.rounding = rounding;
    e.forceMinimum = !minimum.isEmpty();
    e.minPrice = minimum;
    return e;
}

} // namespace

class TestWorksheet : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Numbers the files, so that databases in the shared folder do not meet: ws1.mdb, ws2.mdb and
    // so on.
    int m_n = 0;

    // Gives a new database without any of the five rule rows. Callers check the pointer before
    // they use it.
    std::unique_ptr<db::Database> freshDb()
    {
        return test::MakeBareFixtureDatabase(m_dir.filePath(u"ws%1.mdb"_s.arg(++m_n)));
    }

private Q_SLOTS:
    // Runs once before the tests and fixes the default locale, so that entries such as "1,000" and
    // "$4.00" do not depend on the settings of the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void entryChecks_data()
    {
        QTest::addColumn<bool>("increase");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("minimum"); // empty: the minimum box is not checked
        // An empty message means that the entries are accepted.
        QTest::addColumn<QString>("message");
        QTest::newRow("sound markup") << false << u"150"_s << QString() << QString();
        QTest::newRow("markup with decimals") << false << u" 12.5 "_s << QString() << QString();
        QTest::newRow("markup grouped") << false << u"1,000"_s << QString() << QString();
        QTest::newRow("markup zero") << false << u"0"_s << QString() << QString();
        QTest::newRow("markup abc") << false << u"abc"_s << QString() << pricing::MsgMarkupNotNumber();
        QTest::newRow("markup empty") << false << QString() << QString() << pricing::MsgMarkupNotNumber();
        QTest::newRow("markup with percent sign") << false << u"150%"_s << QString() << pricing::MsgMarkupNotNumber();
        // A markup may not be negative, while an increase may: "-10" below is a price cut.
        QTest::newRow("markup -5") << false << u"-5"_s << QString() << pricing::MsgMarkupNegative();
        // Both entries are wrong here, and the message for the percent comes first.
        QTest::newRow("markup abc before minimum") << false << u"abc"_s << u"abc"_s << pricing::MsgMarkupNotNumber();
        QTest::newRow("increase negative") << true << u"-10"_s << QString() << QString();
        QTest::newRow("increase abc") << true << u"abc"_s << QString() << pricing::MsgIncreaseNotNumber();
        QTest::newRow("minimum abc") << false << u"100"_s << u"abc"_s << pricing::MsgMinimumNotValid();
        QTest::newRow("minimum with symbol") << false << u"100"_s << u"$4.00"_s << QString();
        QTest::newRow("minimum grouped") << false << u"100"_s << u"$1,250.00"_s << QString();
        QTest::newRow("minimum two symbols") << false << u"100"_s << u"$$4"_s << pricing::MsgMinimumNotValid();
        QTest::newRow("minimum negative") << false << u"100"_s << u"-1"_s << pricing::MsgMinimumNegative();
        // Parentheses are read as a minus sign, so this entry is a number and is refused for being
        // negative, not for being unreadable.
        QTest::newRow("minimum negative currency") << true << u"5"_s << u"($2.00)"_s << pricing::MsgMinimumNegative();
    }
    void entryChecks()
    {
        QFETCH(bool, increase);
        QFETCH(QString, percent);
        QFETCH(QString, minimum);
        QFETCH(QString, message);
        WorksheetEntries e;
        e.base = increase ? MarkupBase::Current : MarkupBase::Cost;
        // The box of the other option is not checked.
        e.markupPct = increase ? u"abc"_s : percent;
        // The box not in use holds "abc" in each row, so the accepted rows would fail if the wrong
        // one were read.
        e.increasePct = increase ? percent : u"abc"_s;
        e.forceMinimum = !minimum.isEmpty();
        e.minPrice = minimum;
        QCOMPARE(pricing::CheckWorksheetEntries(e).value_or(QString()), message);

        // A refused entry stores nothing.
        auto db = freshDb();
        QVERIFY(db);
        // Storing applies the same check on its own, so a caller that skipped it cannot store bad
        // rules.
        const Status stored = pricing::StoreWorksheetRules(*db, e);
        QCOMPARE(stored.ok(), message.isEmpty());
        if (!stored.ok()) {
            QCOMPARE(stored.error().code, int(ErrWorksheetEntry));
            QCOMPARE(stored.error().text, message);
            // All five rows must still be missing: the check comes before the first write.
            QCOMPARE(ruleRows(*db).filter(u"<missing>"_s).size(), 5);
        }
    }

    void storeAndLoadRules()
    {
        auto db = freshDb();
        QVERIFY(db);
        // This row has to be overwritten in place, while the other four are added.
        QVERIFY(test::SetSetting(*db, settings::KeyMarkupPct(), u"7"_s)); // one row exists: edited
        WorksheetEntries e;
        e.base = MarkupBase::Current;
        e.markupPct = u"300"_s;
        e.increasePct = u"-10"_s;
        e.zeroOnly = true;
        e.rounding = 3;
        QVERIFY(pricing::StoreWorksheetRules(*db, e));
        // One row holds the percent of whichever option is chosen, here the increase of -10, so
        // the 300 in the other box is not stored. The rounding is written with a leading blank,
        // and an unchecked minimum as "None".
        QCOMPARE(ruleRows(*db), (QStringList{u"MarkupOpt=Cur"_s, u"MarkupPct=-10"_s, u"ApplyZero=True"_s,
                                             u"RoundTo= 3"_s, u"MinPrice=None"_s}));
        // Switching the option stores the 300 this time, and the minimum is kept as it was typed.
        e.base = MarkupBase::Cost;
        e.zeroOnly = false;
        e.forceMinimum = true;
        e.minPrice = u"2.50"_s;
        QVERIFY(pricing::StoreWorksheetRules(*db, e));
        QCOMPARE(ruleRows(*db), (QStringList{u"MarkupOpt=Cost"_s, u"MarkupPct=300"_s, u"ApplyZero=False"_s,
                                             u"RoundTo= 3"_s, u"MinPrice=2.50"_s}));

        // Reading back: the percent goes into the box of the stored option; the other box
        // keeps what it held.
        WorksheetEntries shown;
        // Stands in the box that loading must leave alone, since the stored option is the markup.
        shown.increasePct = u"typed"_s;
        QVERIFY(pricing::LoadWorksheetRules(*db, shown));
        QCOMPARE(shown.base, MarkupBase::Cost);
        QCOMPARE(shown.markupPct, u"300"_s);
        QCOMPARE(shown.increasePct, u"typed"_s);
        QCOMPARE(shown.rounding, 3);
        QVERIFY(shown.forceMinimum);
        QCOMPARE(shown.minPrice, u"2.50"_s);
        QVERIFY(!shown.zeroOnly);
    }

    void loadLeavesWhatRowsLack()
    {
        auto db = freshDb();
        QVERIFY(db);
        WorksheetEntries typed;
        typed.base = MarkupBase::Current;
        typed.increasePct = u"5"_s;
        typed.zeroOnly = true;
        typed.rounding = 4;
        typed.forceMinimum = true;
        typed.minPrice = u"3"_s;
        WorksheetEntries shown = typed;
        QVERIFY(pricing::LoadWorksheetRules(*db, shown)); // no rows: nothing changes
        // Compares the two entries in the form they would be stored in, which covers the five
        // rules at once.
        QCOMPARE(pricing::RuleRows(shown), pricing::RuleRows(typed));

        // Odd values: any option but "Cost" is the increase, anything but "True" clears the
        // box, a step out of the list keeps the selection, "None" clears the minimum.
        QVERIFY(test::SetSetting(*db, settings::KeyMarkupOpt(), u"cost"_s));
        QVERIFY(test::SetSetting(*db, settings::KeyApplyZero(), u"true"_s));
        // The blank in front is part of the stored form; it is the 9 that lies outside the list,
        // so the 4 typed before stays.
        QVERIFY(test::SetSetting(*db, settings::KeyRoundTo(), u" 9"_s));
        QVERIFY(test::SetSetting(*db, settings::KeyMinPrice(), u"None"_s));
        QVERIFY(pricing::LoadWorksheetRules(*db, shown));
        QCOMPARE(shown.base, MarkupBase::Current);
        QVERIFY(!shown.zeroOnly);
        QCOMPARE(shown.rounding, 4);
        QVERIFY(!shown.forceMinimum);
        QVERIFY(shown.minPrice.isEmpty());
    }

    // The worksheet's examples, run through the update as the dialog runs it.
    void updatePrices_data()
    {
        QTest::addColumn<WorksheetEntries>("entries");
        QTest::addColumn<QVariant>("cost");
        QTest::addColumn<QVariant>("price");
        QTest::addColumn<QString>("expected");
        const QVariant none;
        // A markup of 100 % doubles the cost: 0.8418 gives 1.6836, which goes up to the next whole
        // dollar.
        QTest::newRow("markup 100 to 1.00") << markup(u"100"_s, 0) << QVariant(0.8418) << none << u"2.0000"_s;
        // Rounding goes up and not to the nearest step: 1.6836 is closer to 1.50 but becomes 2.00.
        QTest::newRow("markup 100 to 0.50") << markup(u"100"_s, 1) << QVariant(0.8418) << none << u"2.0000"_s;
        QTest::newRow("markup 100 to 0.25") << markup(u"100"_s, 2) << QVariant(0.8418) << none << u"1.7500"_s;
        QTest::newRow("markup 100 to 0.10") << markup(u"100"_s, 3) << QVariant(0.8418) << none << u"1.7000"_s;
        QTest::newRow("markup 100 unrounded") << markup(u"100"_s, 5) << QVariant(0.8418) << none << u"1.6836"_s;
        // A price that is already a multiple of the step must not be pushed to the next one.
        QTest::newRow("whole dollar stays") << markup(u"0"_s, 0) << QVariant(3.0) << none << u"3.0000"_s;
        // The minimum is applied before the rounding: 1.20 is raised to 2.50 and then rounded to
        // 3.00. The other way round would end at 2.50.
        QTest::newRow("minimum then rounding") << markup(u"0"_s, 0, u"2.50"_s) << QVariant(1.2) << none << u"3.0000"_s;
        // A missing cost counts as zero, which the minimum raises to 4.00. The old price of 9.00
        // plays no part in a markup on cost.
        QTest::newRow("no cost, minimum") << markup(u"300"_s, 2, u"4.00"_s) << none << QVariant(9.0) << u"4.0000"_s;
        // 1.30 with 300 % added is 5.20, above the minimum, and goes up to 5.25.
        QTest::newRow("300 % markup, 0.25, minimum 4")
            << markup(u"300"_s, 2, u"4.00"_s) << QVariant(1.3) << none << u"5.2500"_s;
        // Each row keeps its own copy of the entries, so one object can be changed from row to
        // row. These rows work from the price, and the cost of 0.50 is not used.
        WorksheetEntries decrease;
        decrease.base = MarkupBase::Current;
        decrease.increasePct = u"-10"_s;
        // 2.00 less 10 % is 1.80, and the step of 1.00 lifts it to 2.00 again.
        QTest::newRow("decrease 10 to 1.00") << decrease << QVariant(0.5) << QVariant(2.0) << u"2.0000"_s;
        decrease.rounding = 3;
        QTest::newRow("decrease 10 to 0.10") << decrease << QVariant(0.5) << QVariant(2.0) << u"1.8000"_s;
        decrease.increasePct = u"-200"_s;
        // 2.00 less 200 % would be -2.00; the price stops at zero.
        QTest::newRow("below zero") << decrease << QVariant(0.5) << QVariant(2.0) << u"0.0000"_s;
        decrease.forceMinimum = true;
        decrease.minPrice = u"1.25"_s;
        // The minimum of 1.25 replaces the negative result and is then rounded up to 1.30.
        QTest::newRow("below zero, minimum") << decrease << QVariant(0.5) << QVariant(2.0) << u"1.3000"_s;
        decrease.forceMinimum = false;
        decrease.increasePct = u"10"_s;
        // A missing price counts as zero. The increase leaves it at zero, and the drink then has a
        // stored price of 0 in place of none.
        QTest::newRow("no price, increase") << decrease << QVariant(0.5) << none << u"0.0000"_s;
    }
    void updatePrices()
    {
        QFETCH(WorksheetEntries, entries);
        QFETCH(QVariant, cost);
        QFETCH(QVariant, price);
        QFETCH(QString, expected);
        auto db = freshDb();
        QVERIFY(db);
        QVERIFY(test::AddDrink(*db, 1, u"Test"_s, 1, 0, false, 0, price, cost));
        Result<pricing::RunOutcome> done = pricing::UpdatePrices(*db, entries);
        QVERIFY2(done, done ? "" : qPrintable(done.error().text));
        QCOMPARE(done->drinks, qint64(1));
        // The third part of "ID|cost|Price" is the price.
        QCOMPARE(drinkMoney(*db).value(0).section(u'|', 2), expected);
        // The rules were stored with the prices.
        QCOMPARE(ruleRows(*db).value(1), u"MarkupPct="_s + entries.percentText());
    }

    void updateZeroOnlyAndRefused()
    {
        auto db = freshDb();
        QVERIFY(db);
        QVERIFY(test::AddDrink(*db, 1, u"Priced"_s, 1, 0, false, 0, 6.5, 1.0));
        QVERIFY(test::AddDrink(*db, 2, u"Zero"_s, 1, 0, false, 0, 0.0, 1.0));
        QVERIFY(test::AddDrink(*db, 3, u"Empty"_s, 1, 0, false, 0, QVariant(), 0.8418));
        // Doubles the cost and rounds up to 0.25: 1.00 gives 2.00 and 0.8418 gives 1.75.
        WorksheetEntries e = markup(u"100"_s, 2);
        e.zeroOnly = true;
        Result<pricing::RunOutcome> done = pricing::UpdatePrices(*db, e);
        QVERIFY(done);
        // A price of zero and a missing one both count as unpriced. The drink at 6.50 is neither
        // changed nor counted.
        QCOMPARE(done->drinks, qint64(2));
        QCOMPARE(drinkMoney(*db), (QStringList{u"1|1.0000|6.5000"_s, u"2|1.0000|2.0000"_s, u"3|0.8418|1.7500"_s}));

        // A refused entry changes neither the prices nor the rules.
        const QStringList rulesBefore = ruleRows(*db);
        const QStringList before = drinkMoney(*db);
        done = pricing::UpdatePrices(*db, markup(u"-5"_s));
        QVERIFY(!done);
        QCOMPARE(done.error().text, pricing::MsgMarkupNegative());
        QCOMPARE(drinkMoney(*db), before);
        QCOMPARE(ruleRows(*db), rulesBefore);
    }

    void recalculate()
    {
        auto db = freshDb();
        QVERIFY(db);
        // Gin 20.00 a bottle of 25.4 oz; lime juice without ounces per unit; sugar 2.00 a
        // pack of 0 oz; a line naming a missing ingredient.
        QVERIFY(test::AddIngredient(*db, 1, u"Gin"_s, 0, u"Fifth"_s, 20.0, 25.4));
        // No ounces per unit means no price per ounce, so lines with this ingredient add nothing
        // to a cost.
        QVERIFY(test::AddIngredient(*db, 2, u"Lime Juice"_s, 0, u"Quart"_s, 3.0, QVariant()));
        // Zero ounces must be skipped in the same way, or the price would be divided by zero.
        QVERIFY(test::AddIngredient(*db, 3, u"Sugar"_s, 0, u"Box"_s, 2.0, 0.0));
        QVERIFY(test::AddIngredient(*db, 4, u"Bitters"_s, 0, u"Bottle"_s, 6.0, 4.0));
        // The old cost of 9.99 must be replaced, not added to.
        QVERIFY(test::AddDrink(*db, 1, u"Gimlet"_s, 1, 0, false, 0, {}, 9.99));
        QVERIFY(test::AddLine(*db, 1, 1, 1, u"2 Ounces"_s, 2.0));
        QVERIFY(test::AddLine(*db, 1, 2, 2, u"0.5 Ounce"_s, 0.5));
        // Another drink of the same name in other letter case: both get both drinks' lines.
        QVERIFY(test::AddDrink(*db, 2, u"GIMLET"_s, 1, 0, false, 0, {}, QVariant()));
        QVERIFY(test::AddLine(*db, 2, 4, 1, u"2 Dashes"_s, 0.0625));
        QVERIFY(test::AddLine(*db, 2, 4, 2));                                    // no measure: the price per ounce once
        QVERIFY(test::AddDrink(*db, 3, u"Sour Mix"_s, 1, 0, false, 0, {}, 1.0)); // no priced line
        QVERIFY(test::AddLine(*db, 3, 2, 1, u"1 Ounce"_s, 1.0));
        QVERIFY(test::AddLine(*db, 3, 3, 2, u"1 tsp"_s, 0.125));
        QVERIFY(test::AddLine(*db, 3, 99, 3, u"1 Ounce"_s, 1.0));
        // Without lines the cost becomes 0, and the old 0.50 does not survive.
        QVERIFY(test::AddDrink(*db, 4, u"Water"_s, 1, 0, false, 0, {}, 0.5)); // no lines
        // The price of 4.00 must stay: recalculation writes costs alone.
        QVERIFY(test::AddDrink(*db, 5, u"Gin Shot"_s, 1, 0, false, 0, 4.0, QVariant()));
        QVERIFY(test::AddLine(*db, 5, 1, 1, u"1 Ounce"_s, 1.0));

        Result<pricing::RunOutcome> done = pricing::RecalculateAllCosts(*db);
        QVERIFY2(done, done ? "" : qPrintable(done.error().text));
        // All five drinks are counted, also those whose cost comes out as 0.
        QCOMPARE(done->drinks, qint64(5));

        // The shared name's cost: the lines of drink 1, then drink 2, summed in single precision.
        const float shared = RecalculatedCost({{2.0f, 25.4, Money::fromUnits(200000)},
                                               {0.5f, std::nullopt, Money::fromUnits(30000)},
                                               {0.0625f, 4.0, Money::fromUnits(60000)},
                                               {std::nullopt, 4.0, Money::fromUnits(60000)}});
        const QString sharedCost = Money::fromDouble(static_cast<double>(shared)).toPlainString(4);
        QCOMPARE(sharedCost, u"3.1686"_s); // 1.5748 + 0.09375 + 1.5 in single precision
        // Drinks 1 and 2 share one cost. Drink 5 uses one ounce of gin: 20.00 / 25.4 = 0.7874.
        QCOMPARE(drinkMoney(*db), (QStringList{u"1|%1|"_s.arg(sharedCost), u"2|%1|"_s.arg(sharedCost), u"3|0.0000|"_s,
                                               u"4|0.0000|"_s, u"5|0.7874|4.0000"_s}));
    }

    // A stopped run and a failing run leave every drink, and the rules, as they were.
    void stoppedOrFailedRunsChangeNothing_data()
    {
        QTest::addColumn<bool>("recalc");
        QTest::addColumn<bool>("fail");
        QTest::newRow("recalc stopped") << true << false;
        QTest::newRow("recalc failing") << true << true;
        QTest::newRow("update stopped") << false << false;
        QTest::newRow("update failing") << false << true;
    }
    void stoppedOrFailedRunsChangeNothing()
    {
        QFETCH(bool, recalc);
        QFETCH(bool, fail);
        auto db = freshDb();
        QVERIFY(db);
        QVERIFY(test::AddIngredient(*db, 1, u"Gin"_s, 0, u"Fifth"_s, 20.0, 25.4));
        for (int id = 1; id <= 6; ++id) {
            QVERIFY(test::AddDrink(*db, id, u"Drink %1"_s.arg(id), 1, 0, false, 0, 1.0 + id, 0.25 * id));
            QVERIFY(test::AddLine(*db, id, 1, 1, u"2 Ounces"_s, 2.0));
        }
        // A rule stored beforehand shows whether the old value returns: the update run would
        // replace this 50 with 300.
        QVERIFY(test::SetSetting(*db, settings::KeyMarkupPct(), u"50"_s));
        // In SQLite, ABORT takes back the failing statement but leaves the transaction and its
        // earlier writes in place. The run itself therefore has to undo the drinks it wrote before
        // the fourth.
        if (fail) {
            // The fourth drink's row refuses to be written.
            QVERIFY(test::Exec(*db, u"CREATE TRIGGER refuse BEFORE UPDATE ON Drinks WHEN OLD.ID = 4 "
                                    "BEGIN SELECT RAISE(ABORT, 'drink 4 is locked'); END"_s));
        }
        const QStringList drinksBefore = drinkMoney(*db);
        const QStringList rulesBefore = ruleRows(*db);

        // Recalculation reads the 6 drinks and their 6 lines, then writes; the update reads
        // first and counts only its writes.
        const qint64 total = recalc ? 18 : 6;
        const qint64 firstWrite = total - 6 + 1;
        qint64 steps = 0;
        qint64 announced = 0;
        pricing::RunProgress progress;
        progress.start = [&](qint64 n) { announced = n; };
        // Keeps the number of the last step reported. Returning false asks the run to stop, which
        // happens at step 16 of 18 or step 4 of 6; a run meant to fail is not stopped from here.
        progress.step = [&](qint64 done) {
            steps = done;
            return fail || done < total - 2; // stopped after the fourth drink is written
        };
        Result<pricing::RunOutcome> done = recalc ? pricing::RecalculateAllCosts(*db, progress)
                                                  : pricing::UpdatePrices(*db, markup(u"300"_s, 2), progress);
        // The total is announced before the first write, so it is known even when the run fails.
        QCOMPARE(announced, total);
        if (fail) {
            QVERIFY(!done);
            QVERIFY2(done.error().text.contains(u"drink 4 is locked"_s), qPrintable(done.error().text));
            // Drinks 1 to 3 were written; the update counts a drink as it works out its new
            // price, so the fourth, whose write failed, is counted too.
            QCOMPARE(steps, firstWrite + (recalc ? 2 : 3));
        } else {
            QVERIFY(done);
            // Stopping is not an error: the result is valid, is marked as cancelled and counts no
            // drinks, since no change was kept.
            QVERIFY(done->cancelled);
            QCOMPARE(done->drinks, qint64(0));
            // No further step may be reported once the callback has returned false.
            QCOMPARE(steps, total - 2);
        }
        QCOMPARE(drinkMoney(*db), drinksBefore);
        QCOMPARE(ruleRows(*db), rulesBefore);
        // The database is left usable: a write afterwards goes through.
        QVERIFY(test::Exec(*db, u"DROP TRIGGER IF EXISTS refuse"_s));
        // Runs without progress callbacks, which are optional, and after the trigger is gone.
        QVERIFY(pricing::RecalculateAllCosts(*db));
        // Two ounces of gin cost 1.5748, and the price of drink 1 is still its first one, 1.0 + 1.
        QCOMPARE(drinkMoney(*db).value(0), u"1|1.5748|2.0000"_s);
    }

    // Lines of no drink (between drinks, after the last, without a drink) are steps too:
    // the last step is the total announced, once each.
    void recalcProgressEndsAtItsTotal()
    {
        auto db = freshDb();
        QVERIFY(db);
        QVERIFY(test::AddIngredient(*db, 1, u"Gin"_s, 0, u"Fifth"_s, 20.0, 25.4));
        for (int id : {1, 3, 5}) {
            QVERIFY(test::AddDrink(*db, id, u"Drink %1"_s.arg(id), 1, 0, false, 0, 1.0, 0.5));
            QVERIFY(test::AddLine(*db, id, 1, 1, u"2 Ounces"_s, 2.0));
        }
        // Drink 2 would lie between drinks 1 and 3, and drink 9 after the last one, 5. Neither
        // exists.
        QVERIFY(test::AddLine(*db, 2, 1, 1) && test::AddLine(*db, 9, 1, 1));
        QVERIFY(test::Exec(*db, u"INSERT INTO DrinkRel (DrinkID, IngID, seq) VALUES (NULL, 1, 1)"_s));
        qint64 announced = 0;
        // Keeps all the reported numbers and not just the last, so that a skipped or repeated step
        // shows in the count.
        QList<qint64> seen;
        pricing::RunProgress progress;
        progress.start = [&](qint64 n) { announced = n; };
        progress.step = [&](qint64 done) {
            seen << done;
            return true;
        };
        Result<pricing::RunOutcome> done = pricing::RecalculateAllCosts(*db, progress);
        QVERIFY(done);
        QCOMPARE(done->drinks, qint64(3));
        // Three drinks are read and written, which makes 6 steps, and six lines are read: three of
        // real drinks and three of none, 12 in all.
        QCOMPARE(announced, qint64(3 * 2 + 6));
        QCOMPARE(seen.size(), announced);
        QCOMPARE(seen.last(), announced);
    }

    void readEntries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("money"); // empty: refused
        QTest::newRow("plain") << u"4"_s << u"4.0000"_s;
        QTest::newRow("blanks") << u"  2.50 "_s << u"2.5000"_s;
        QTest::newRow("symbol") << u"$4.00"_s << u"4.0000"_s;
        // The symbol and the grouping comma are dropped, and the missing decimals are filled up to
        // four.
        QTest::newRow("symbol and grouping") << u"$1,250.5"_s << u"1250.5000"_s;
        QTest::newRow("negative") << u"-$2.00"_s << u"-2.0000"_s;
        QTest::newRow("parentheses") << u"($2.00)"_s << u"-2.0000"_s;
        // Money has four decimals; a fifth is rounded and does not make the entry invalid.
        QTest::newRow("five decimals") << u"1.23456"_s << u"1.2346"_s;
        QTest::newRow("letters") << u"abc"_s << QString();
        QTest::newRow("empty") << QString() << QString();
        // A symbol without digits is not taken as zero.
        QTest::newRow("symbol alone") << u"$"_s << QString();
        // Blanks around a number are allowed, as in "blanks" above, but not between digits.
        QTest::newRow("two numbers") << u"1 2"_s << QString();
    }
    void readEntries()
    {
        QFETCH(QString, text);
        QFETCH(QString, money);
        const std::optional<Money> read = pricing::ReadMoneyEntry(text);
        // A refused entry becomes an empty text, which cannot be mistaken for an amount, since
        // zero would read "0.0000".
        QCOMPARE(read ? read->toPlainString(4) : QString(), money);
    }
};

// Starts the tests without a GUI application, so they run where there is no display. The moc file
// is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestWorksheet)
#include "test_worksheet.moc"
