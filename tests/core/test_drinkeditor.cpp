// SPDX-License-Identifier: GPL-3.0-or-later
// The drink editor's logic: price rules and their sentence, pour cost and price, metric
// texts, ingredient lines from the entry dialog, loading a drink, and the save.

#include "database/drinkstore.h"
#include "editing/drinkeditor.h"
#include "pricing/worksheet.h"

#include "support/dump.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qfx;
using namespace qfx::editing;

namespace {

// Ingredients 1 Gin (10 a 33.8 oz bottle, type 1 Spirit), 2 Lime Juice (no price, type 0);
// categories 1 Cocktail, 2 Sour; drinks 1 Gimlet (marked, lines Gin 2 oz, Lime 0.5 oz,
// metric "6 cl" on the first) and 2 Sour Note without lines.
std::unique_ptr<db::Database> MakeEditorDatabase(const QString& path)
{
    using namespace qfx::test;
    // Returns null when the file cannot be made or a row cannot be added; init() turns that into a
    // test failure.
    std::unique_ptr<db::Database> d = MakeBareFixtureDatabase(path);
    if (!d)
        return d;
    // The chain stops at the first row that fails. The Gimlet's stored cost, 0.5918, is twice the
    // rounded ounce price 0.2959, while its Gin line works out at 0.5917. Tests can therefore tell
    // a cost read from the drink from one worked out from the lines.
    const bool ok = AddIngType(*d, 0, u"Undefined"_s) && AddIngType(*d, 1, u"Spirit"_s) &&
                    AddIngredient(*d, 1, u"Gin"_s, 1, u"Bottle"_s, 10.0, 33.8) &&
                    AddIngredient(*d, 2, u"Lime Juice"_s) && AddCategory(*d, 1, u"Cocktail"_s) &&
                    AddCategory(*d, 2, u"Sour"_s) &&
                    AddDrink(*d, 1, u"Gimlet"_s, 15, 2, true, 0, 6.5, 0.5918, u"Shake."_s) &&
                    AddDrink(*d, 2, u"Sour Note"_s, 4, 1, false, 0, 3.0, 1.0, u"Stir."_s) &&
                    AddLine(*d, 1, 1, 1, u"2 Ounces"_s, 2.0, u"6 cl"_s) && AddLine(*d, 1, 2, 2, u"0.5 Ounce"_s, 0.5);
    // The move has to be written out: the operand of a conditional is not moved by itself, and a
    // unique_ptr cannot be copied.
    return ok ? std::move(d) : nullptr;
}

// Turns a query result into one string per row, with its columns joined by "|", so a whole table
// can be compared in a single QCOMPARE. A failing query gives one "error: " row instead of an
// empty list, so it cannot pass for a table without rows.
QStringList Rows(db::Database& d, const QString& sql)
{
    Result<db::Rows> rows = d.select(sql);
    if (!rows)
        return {u"error: "_s + rows.error().text};
    QStringList out;
    for (qint64 r = 0; r < rows->count; ++r) {
        QStringList f;
        // An empty field is written as "~" to keep it apart from an empty text.
        for (const QVariant& v : rows->row(r))
            f << (v.isNull() ? u"~"_s : v.toString());
        out << f.join(u'|');
    }
    return out;
}

// Builds an entry as if its name had been typed into the dialog. No row is selected and the tree
// is empty, so the entry cannot find its ingredient there. The save has to match the name itself,
// as saveAdds() shows: Gin ends up as ingredient 1 and not as a new one.
IngredientEntry Typed(const QString& name, const QString& amount, MeasureUnit unit = MeasureUnit::Ounce)
{
    Result<IngredientEntry> e = MakeIngredientEntry(name, nullptr, amount, unit, {});
    // The QTest macros return from a void function and cannot be used in a helper that returns a
    // value. A bad entry here is a mistake in the test, so the program stops.
    if (!e)
        qFatal("%s", qPrintable(e.error().text));
    return e.value();
}

} // namespace

// Lets PriceSettings be a column of test data. The macro specialises a Qt template and so has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(qfx::editing::PriceSettings)

class TestDrinkEditor : public QObject
{
    Q_OBJECT

private:
    // The directory outlives the single tests, and each of them puts its database at the same path
    // in it.
    QTemporaryDir m_dir;
    std::unique_ptr<db::Database> m_db;

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row. The tests may
    // therefore add, delete and even install triggers freely, and can count on fixed IDs, such as
    // 3 for the next drink.
    void init()
    {
        m_db = MakeEditorDatabase(m_dir.filePath(u"editor.mdb"_s));
        QVERIFY(m_db);
    }
    // Closes the database before the next init() makes a new one at the same path.
    void cleanup() { m_db.reset(); }

    void priceDescription_data()
    {
        QTest::addColumn<PriceSettings>("settings");
        QTest::addColumn<QString>("expected");
        // The rounding is stored as an index in a text with a leading blank. Index 2 reads as
        // $0.25 in the sentence and index 0 as $1.00. The minimum is repeated as it was stored.
        QTest::newRow("minimum") << PriceSettings{u"Cost"_s, u"300"_s, u" 2"_s, u"4.00"_s}
                                 << u"The Drink Price is being calculated based on a markup of 300% from the cost.  "
                                    "The price is being rounded to the nearest $0.25 with a minimum price of 4.00."_s;
        QTest::newRow("none") << PriceSettings{u"Cost"_s, u"150"_s, u" 0"_s, u"None"_s}
                              << u"The Drink Price is being calculated based on a markup of 150% from the cost.  "
                                 "The price is being rounded to the nearest $1.00 with no minimum price."_s;
        // Settings without rows still give a sentence: the markup stays blank before its percent
        // sign, the rounding falls back to $1.00 and there is no minimum.
        QTest::newRow("missing rows") << PriceSettings{u"Cost"_s, {}, {}, {}}
                                      << u"The Drink Price is being calculated based on a markup of % from the cost.  "
                                         "The price is being rounded to the nearest $1.00 with no minimum price."_s;
        // With this option the percentage, rounding and minimum play no part, and the whole
        // sentence is a different one.
        QTest::newRow("current price") << PriceSettings{u"Cur"_s, u"10"_s, u" 2"_s, u"None"_s}
                                       << u"The Drink Price is not being calculated because Markup from Current Price "
                                          "is selected.  Click on Price Settings below to change the rules for "
                                          "calculating the drink price."_s;
    }
    void priceDescription()
    {
        QFETCH(PriceSettings, settings);
        QFETCH(QString, expected);
        // The default locale belongs to the whole process. Setting it keeps the result from
        // depending on the machine's language, and it stays set for the tests that run later.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(PriceDescription(settings), expected);
    }

    // Only two settings get a row, so the test covers both a value that is read and one that is
    // missing. A missing row is no error: the field stays empty.
    void loadPriceSettings()
    {
        QVERIFY(test::SetSetting(*m_db, u"MarkupOpt"_s, u"Cost"_s));
        QVERIFY(test::SetSetting(*m_db, u"RoundTo"_s, u" 3"_s));
        const PriceSettings s = LoadPriceSettings(*m_db);
        QCOMPARE(s.markupOption, u"Cost"_s);
        // The leading blank of " 3" must not get in the way of reading the number.
        QCOMPARE(s.roundingIndex(), 3);
        QVERIFY(s.markupPercent.isEmpty()); // no row
        QVERIFY(!s.minimum());
    }

    void workOutPrice()
    {
        // The worksheet's rule: 2 ounces at 10 / 33.8 and a quarter, summed in single precision.
        IngredientEntry a, b, salt;
        // This line costs 2 × 10 / 33.8 = 0.5917.
        a.ounces = 2.0f;
        a.unitPrice = Money::fromUnits(100000);
        a.ozPerUnit = 33.8;
        b.ounces = 1.0f;
        b.unitPrice = Money::fromUnits(2500);
        b.ozPerUnit = 1.0;
        // Together the lines cost 0.5917 + 0.25 = 0.8417, or 8417 units. A markup of 100 % doubles
        // that to about 1.68, and rounding to the nearest dollar gives 2.00.
        const CostAndPrice byCost = WorkOutPrice({a, b}, PriceSettings{u"Cost"_s, u"100"_s, u" 0"_s, u"None"_s});
        QCOMPARE(byCost.cost, Money::fromUnits(8417));
        // The same lines go through the worksheet's own function, which ties the editor to its
        // rule and not just to a number written down here.
        QCOMPARE(byCost.cost, DrinkPourCost({a.costLine(), b.costLine()}));
        QCOMPARE(byCost.price, std::optional<Money>(Money::fromUnits(20000)));
        // A line without an ounce count counts one ounce's price, as Recalculate counts it.
        salt.unitPrice = Money::fromUnits(20000);
        // 2.00 / 16 = 0.125, or 1250 units. The ounces are left unset on purpose. The default
        // settings do not matter, as only the cost is looked at.
        salt.ozPerUnit = 16.0;
        QCOMPARE(WorkOutPrice({salt}, PriceSettings{}).cost, Money::fromUnits(1250));
        // Markup from the current price: the cost follows the lines, the price is left alone.
        const CostAndPrice byCurrent = WorkOutPrice({a, b}, PriceSettings{u"Cur"_s, u"100"_s, u" 0"_s, u"None"_s});
        QCOMPARE(byCurrent.cost, Money::fromUnits(8417));
        // An empty price is not the same as a price of 0: it means that the rules have no price to
        // offer.
        QVERIFY(!byCurrent.price);
        // Without lines the cost is 0 and any markup of it is 0 as well, so the minimum of 4.00
        // becomes the price.
        QCOMPARE(WorkOutPrice({}, PriceSettings{u"Cost"_s, u"300"_s, u" 2"_s, u"4.00"_s}).price,
                 std::optional<Money>(Money::fromUnits(40000)));
    }

    void readMoneyText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("units"); // -1: unreadable
        // The numbers are ten-thousandths of the currency unit, so $1.68 is 16800. No readable row
        // has the value -1, which leaves it free to mean unreadable.
        QTest::newRow("currency") << u"$1.68"_s << qint64(16800);
        QTest::newRow("plain") << u"3"_s << qint64(30000);
        QTest::newRow("grouped") << u"$1,234.50"_s << qint64(12345000);
        // Accounting brackets are read as a minus sign. Reading a negative amount is allowed here;
        // it is the save that refuses one, as saveRefusesMoneyOutOfRange() shows for the cost.
        QTest::newRow("negative") << u"($2.00)"_s << qint64(-20000);
        QTest::newRow("words") << u"cheap"_s << qint64(-1);
        QTest::newRow("empty") << QString() << qint64(-1);
    }
    void readMoneyText()
    {
        QFETCH(QString, text);
        QFETCH(qint64, units);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const std::optional<Money> m = ReadMoneyText(text);
        QCOMPARE(m ? m->units() : qint64(-1), units);
    }

    void metricAmountText_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<float>("ounces");
        QTest::addColumn<QString>("metric");
        // Ounces are turned into centilitres at 3 cl each: 1.5 × 3 = 4.5.
        QTest::newRow("ounces") << u"1.5 Ounces"_s << 1.5f << u"4.5 cl"_s;
        QTest::newRow("ounce") << u"0.25 Ounce"_s << 0.25f << u"0.75 cl"_s;
        // Teaspoons have a rate of their own, half a centilitre each. Going by the ounces would
        // give 0.25 × 3 = 0.75 cl.
        QTest::newRow("teaspoons") << u"2 tsps"_s << 0.25f << u"1 cl"_s;
        QTest::newRow("cup") << u"0.5 Cup"_s << 4.0f << u"12 cl"_s;
        // Quarts count 95 cl each, so two make 190. The ounce rate would give 64 × 3 = 192.
        QTest::newRow("quarts") << u"2 Quarts"_s << 64.0f << u"190 cl"_s;
        QTest::newRow("liter") << u"1 Liter"_s << 33.8f << u"1 l"_s;
        // A dash is not converted although an ounce count is known; the amount is passed on as it
        // is. The same goes for pieces such as slices.
        QTest::newRow("dash") << u"2 Dashes"_s << 0.0625f << u"2 Dashes"_s;
        QTest::newRow("pieces") << u"3 Slices"_s << 1.0f << u"3 Slices"_s;
        // A unit written as "oz" is not among the dialog's own words, yet the result follows the
        // ounces: 2 × 3 = 6.
        QTest::newRow("older text") << u"2 oz"_s << 2.0f << u"6 cl"_s;
        // Without an amount there is no metric text either, even if the ounce count is 1.
        QTest::newRow("no amount") << QString() << 1.0f << QString();
    }
    void metricAmountText()
    {
        QFETCH(QString, amount);
        QFETCH(float, ounces);
        QFETCH(QString, metric);
        QCOMPARE(MetricAmountText(amount, ounces), metric);
    }

    void ingredientTree()
    {
        // Type 7 has no name, so the ingredient must turn up under "Undefined" instead of being
        // dropped from the tree.
        QVERIFY(test::AddIngredient(*m_db, 3, u"Mystery"_s, 7)); // a type no row names
        Result<QList<IngredientTreeRow>> tree = LoadIngredientTree(*m_db);
        QVERIFY(tree);
        QStringList shown;
        // Headings get a "+" and ingredients are indented, so one list of strings checks the order
        // and the nesting together.
        for (const IngredientTreeRow& r : tree.value())
            shown << (r.heading ? u"+"_s : u"  "_s) + r.text;
        QCOMPARE(shown, (QStringList{u"+Spirit"_s, u"  Gin"_s, u"+Undefined"_s, u"  Lime Juice"_s, u"  Mystery"_s}));
        QCOMPARE(tree->at(1).id, qint64(1));
        // 10 / 33.8 = 0.29586, which rounds to 0.2959. This price per ounce is already rounded, so
        // it cannot serve as the basis for a line's cost.
        QCOMPARE(tree->at(1).pricePerOunce, Money::fromUnits(2959));

        // The ingredient types are still in the database after this. The empty tree shows that a
        // heading appears only where there is an ingredient to put under it.
        QVERIFY(test::Exec(*m_db, u"DELETE FROM Ingredients"_s));
        tree = LoadIngredientTree(*m_db);
        QVERIFY(tree);
        QVERIFY(tree->isEmpty());
    }

    void ingredientEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("selectedRow"); // -1: none
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("display"); // empty: refused
        QTest::addColumn<qint64>("id");
        QTest::addColumn<float>("ounces");
        QTest::addColumn<qint64>("cost");
        // Columns are declared as plain int, so the enum values are converted here and turned back
        // in the test.
        const int oz = int(MeasureUnit::Ounce);
        // Line costs follow the worksheet's Recalculate: 10 / 33.8 in single precision, times
        // the ounces, rounded to money once (0.5917 for two ounces).
        QTest::newRow("typed existing") << u"Gin"_s << 0 << u"2"_s << oz << u"2 Ounces Gin"_s << qint64(1) << 2.0f
                                        << qint64(5917);
        QTest::newRow("other case") << u"gin"_s << -1 << u"1"_s << oz << u"1 Ounce Gin"_s << qint64(1) << 1.0f
                                    << qint64(2959);
        QTest::newRow("blanks") << u" Gin "_s << -1 << u"1"_s << oz << u"1 Ounce Gin"_s << qint64(1) << 1.0f
                                << qint64(2959);
        // The typed name wins over the selected row: Gin is selected, yet the entry is for Yuzu,
        // with ID 0 because no such ingredient exists and with no cost. The amount keeps its
        // trailing zero as typed.
        QTest::newRow("new") << u"Yuzu"_s << 1 << u"1.50"_s << oz << u"1.50 Ounces Yuzu"_s << qint64(0) << 1.5f
                             << qint64(0);
        // With nothing typed the selected row is used. A jigger counts 1.5 ounces, so two make 3,
        // and 3 × 10 / 33.8 = 0.8876. Three times the rounded ounce price would be 0.8877.
        QTest::newRow("selected") << QString() << 1 << u"2"_s << int(MeasureUnit::Jigger) << u"2 Jiggers Gin"_s
                                  << qint64(1) << 3.0f << qint64(8876);
        // A heading is no ingredient, so with nothing typed there is nothing to make an entry
        // from.
        QTest::newRow("heading") << QString() << 0 << u"2"_s << oz << QString() << qint64(0) << 0.0f << qint64(0);
        QTest::newRow("zero") << u"Gin"_s << -1 << u"0"_s << oz << QString() << qint64(0) << 0.0f << qint64(0);
        // Only a plain decimal number is taken as an amount; the same quantity written as 1.5
        // would pass.
        QTest::newRow("fraction") << u"Gin"_s << -1 << u"1 1/2"_s << oz << QString() << qint64(0) << 0.0f << qint64(0);
        QTest::newRow("empty amount") << u"Gin"_s << -1 << QString() << oz << QString() << qint64(0) << 0.0f
                                      << qint64(0);
        QTest::newRow("twenty digits of gallons, refused naming the amount")
            << QString() << 1 << u"99999999999999999999"_s << int(MeasureUnit::Gallon) << QString() << qint64(0) << 0.0f
            << qint64(0);
    }
    void ingredientEntry()
    {
        QFETCH(QString, typed);
        QFETCH(int, selectedRow);
        QFETCH(QString, amount);
        QFETCH(int, unit);
        QFETCH(QString, display);
        QFETCH(qint64, id);
        QFETCH(float, ounces);
        QFETCH(qint64, cost);
        // Row 0 is a heading and row 1 an ingredient, which is what the selectedRow column refers
        // to. Gin carries both the rounded price per ounce and the bottle's price and size, and
        // the expected costs come from the latter two.
        const QList<IngredientTreeRow> tree{
            {u"Spirit"_s, true, 0, Money(), std::nullopt, std::nullopt},
            {u"Gin"_s, false, 1, Money::fromUnits(2959), Money::fromUnits(100000), 33.8}};
        // The pointer leads into the list above, which is const and so neither changes nor
        // detaches while the entry is made.
        const IngredientTreeRow* selected = selectedRow >= 0 ? &tree[selectedRow] : nullptr;
        // The OK button depends on the name alone: some text is typed, or the selected row is an
        // ingredient. A bad amount does not block it; MakeIngredientEntry() refuses that
        // afterwards.
        QCOMPARE(IngredientOkAllowed(typed, selected), !typed.isEmpty() || selectedRow == 1);
        Result<IngredientEntry> e = MakeIngredientEntry(typed, selected, amount, MeasureUnit(unit), tree);
        if (display.isEmpty()) {
            QVERIFY(!e);
            // The message about the amount is expected where a name was typed. For the rows
            // without one only the refusal itself is checked.
            if (!typed.isEmpty())
                QCOMPARE(e.error().text, u"Please enter a valid Amount"_s);
            return;
        }
        // The message argument may be evaluated even when the check passes, so error() is asked
        // for only if there is an error.
        QVERIFY2(e, qPrintable(e ? QString() : e.error().text));
        QCOMPARE(e->displayText, display);
        QCOMPARE(e->ingredientId, id);
        QCOMPARE(e->ounces, std::optional<float>(ounces));
        QCOMPARE(e->lineCost, Money::fromUnits(cost));
    }

    void loadForEdit()
    {
        // The name is found regardless of case, and the drink comes back with the spelling it is
        // stored in.
        Result<std::optional<EditorDrink>> d = LoadDrinkForEdit(*m_db, u"gimlet"_s);
        // There are two levels to check: the outer result says whether the reading worked, the
        // inner optional whether there is such a drink.
        QVERIFY(d && d.value());
        QCOMPARE(d.value()->name, u"Gimlet"_s);
        QCOMPARE(d.value()->glass, 15);
        QCOMPARE(d.value()->categoryId, qint64(2));
        QCOMPARE(d.value()->lines.size(), 2);
        QCOMPARE(d.value()->lines[0].displayText, u"2 Ounces Gin"_s);
        // Worked out anew from the bottle's price. The cost stored with the drink, 0.5918, is not
        // what shows up here.
        QCOMPARE(d.value()->lines[0].lineCost, Money::fromUnits(5917));
        QCOMPARE(d.value()->lines[1].lineCost, Money()); // no price known

        // A drink without lines opens with its fields and an empty list; none for no drink.
        d = LoadDrinkForEdit(*m_db, u"Sour Note"_s);
        QVERIFY(d && d.value());
        QCOMPARE(d.value()->description, u"Stir."_s);
        QCOMPARE(d.value()->price, std::optional<Money>(Money::fromUnits(30000)));
        QVERIFY(d.value()->lines.isEmpty());
        d = LoadDrinkForEdit(*m_db, u"Nothing"_s);
        // An unknown name is a success with nothing in it, not an error.
        QVERIFY(d && !d.value());
    }

    void saveAdds()
    {
        // Saves one form that needs most of the save's defaults at once: blanks around the name,
        // no glass, a price that is no number, and a known ingredient between two new ones.
        DrinkStore store(*m_db);
        DrinkForm f;
        f.name = u" Yuzu Smash "_s;
        f.description = u"Build."_s;
        f.costText = u"$1.25"_s;
        f.priceText = u"lots"_s;
        f.categoryId = 1;
        // The order matters: Yuzu and Shiso are new and take the IDs 3 and 4 in the order of their
        // lines, while Gin in between keeps its ID 1.
        f.lines = {Typed(u"Yuzu"_s, u"1"_s), Typed(u"Gin"_s, u"2"_s), Typed(u"Shiso"_s, u"3"_s, MeasureUnit::Sprig)};
        Result<SavedDrink> saved = SaveDrink(store, f);
        QVERIFY2(saved, qPrintable(saved ? QString() : saved.error().text));
        // The greatest ID in the database is 2, so the new drink gets 3.
        QCOMPARE(saved->id, qint64(3));
        QCOMPARE(saved->name, u"Yuzu Smash"_s);
        // Tells the caller that the ingredient table has grown; saveReplaces() checks the opposite
        // case.
        QVERIFY(saved->ingredientsAdded);
        // No glass chosen: 24; unreadable price: 0; new ingredients get consecutive IDs.
        QCOMPARE(Rows(*m_db, u"SELECT Name, GlassType, drinkType, Price, cost, Marked FROM Drinks WHERE ID = 3"_s),
                 QStringList{u"Yuzu Smash|24|1|0|1.25|0"_s});
        QCOMPARE(Rows(*m_db, u"SELECT ID, Ingredient FROM Ingredients WHERE ID > 2 ORDER BY ID"_s),
                 (QStringList{u"3|Yuzu"_s, u"4|Shiso"_s}));
        // The line numbers follow the order in the form. For the sprigs the measure is 1 and not
        // 3, as they have no volume, and their metric text repeats the amount.
        QCOMPARE(Rows(*m_db, u"SELECT seq, IngID, amount, measure, MetricAmount FROM DrinkRel WHERE DrinkID = 3 "
                             "ORDER BY seq"_s),
                 (QStringList{u"1|3|1 Ounce|1|3 cl"_s, u"2|1|2 Ounces|2|6 cl"_s, u"3|4|3 Sprigs|1|3 Sprigs"_s}));
    }

    void saveRefuses_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withLines");
        QTest::addColumn<QString>("message");
        const int add = int(EditorMode::Add), edit = int(EditorMode::Edit);
        // A name of blanks counts as empty, since the blanks at its ends are taken off.
        QTest::newRow("no name") << add << u"  "_s << true << u"You must enter a drink name."_s;
        // Names are compared regardless of case, and the message quotes the name as it was typed,
        // not as it is stored.
        QTest::newRow("duplicate") << add << u"GIMLET"_s << true
                                   << u"A drink with the name 'GIMLET' already exists in the drink list.  Please use "
                                      "a different name."_s;
        // In edit mode the drink being edited is Sour Note, so "gimlet" belongs to another drink
        // and is refused. Changing only the case of the drink's own name is allowed, as
        // saveReplaces() shows.
        QTest::newRow("edit to another's name") << edit << u"gimlet"_s << true
                                                << u"A drink with the name 'gimlet' already exists in the drink "
                                                   "list.  Please use a different name."_s;
        QTest::newRow("no lines") << add << u"Fresh"_s << false
                                  << u"Please enter at least one ingredient for your drink."_s;
        // No text is cut or folded without a word: the field is named.
        QTest::newRow("line break in the name")
            << add << u"Two\r\nLines"_s << true
            << u"The drink name may not hold a line break, a tab or another control character."_s;
        QTest::newRow("tab in the name, edit mode")
            << edit << u"Tab\tName"_s << true
            << u"The drink name may not hold a line break, a tab or another control character."_s;
        // 50 characters is the longest name taken, so 51 is the first length to be refused.
        QTest::newRow("name of 51") << add << QString(51, u'n') << true
                                    << u"The drink name may be at most 50 characters long; it has 51."_s;
    }
    void saveRefuses()
    {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(bool, withLines);
        QFETCH(QString, message);
        // Taken before the save and compared after it, to show that a refused form leaves the list
        // of drinks as it was.
        const QStringList before = Rows(*m_db, u"SELECT ID, Name FROM Drinks ORDER BY ID"_s);
        DrinkStore store(*m_db);
        DrinkForm f;
        f.mode = EditorMode(mode);
        // Only edit mode has a drink to replace; the add rows carry this name along without
        // needing it.
        f.formerName = u"Sour Note"_s;
        f.name = name;
        if (withLines)
            f.lines = {Typed(u"Gin"_s, u"1"_s)};
        Result<SavedDrink> saved = SaveDrink(store, f);
        QVERIFY(!saved);
        // The code marks a refusal by the editor's own rules, and the text is the complete
        // sentence for the user.
        QCOMPARE(saved.error().code, int(ErrEditorRefused));
        QCOMPARE(saved.error().text, message);
        QCOMPARE(Rows(*m_db, u"SELECT ID, Name FROM Drinks ORDER BY ID"_s), before);
    }

    // A cost or price beyond what money is stored in is refused naming the box; nothing is
    // stored. Text that is no money at all is still stored as 0.
    void saveRefusesMoneyOutOfRange_data()
    {
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("says"); // empty: saved
        QTest::newRow("huge price") << u"1"_s << u"99999999999999999999"_s << u"The drink price"_s;
        // The limit is a billion and belongs to the allowed range: one cent more is refused, while
        // the exact amount is saved two rows further down.
        QTest::newRow("price above a billion") << u"1"_s << u"1000000000.01"_s << u"The drink price"_s;
        QTest::newRow("negative cost") << u"-1"_s << u"2"_s << u"The drink pour cost"_s;
        QTest::newRow("a billion is taken") << u"1"_s << u"1000000000"_s << QString();
        // Text that cannot be read is not treated as out of range, so this form is saved, unlike
        // the one with a negative cost.
        QTest::newRow("no money is 0") << u"lots"_s << u"2"_s << QString();
    }
    void saveRefusesMoneyOutOfRange()
    {
        QFETCH(QString, cost);
        QFETCH(QString, price);
        QFETCH(QString, says);
        const QStringList before = Rows(*m_db, u"SELECT ID, Name, Price FROM Drinks ORDER BY ID"_s);
        DrinkStore store(*m_db);
        DrinkForm f;
        f.name = u"Pricey"_s;
        f.costText = cost;
        f.priceText = price;
        f.lines = {Typed(u"Gin"_s, u"1"_s)};
        Result<SavedDrink> saved = SaveDrink(store, f);
        // For rows that are to be saved, success is all that is checked, and the comparison with
        // the former state below must not be reached.
        if (says.isEmpty()) {
            QVERIFY2(saved, qPrintable(saved ? QString() : saved.error().text));
            return;
        }
        QVERIFY(!saved);
        QCOMPARE(saved.error().code, int(ErrEditorRefused));
        // Only the start of the message is compared, the part that names the box at fault.
        QVERIFY2(saved.error().text.startsWith(says), qPrintable(saved.error().text));
        QCOMPARE(Rows(*m_db, u"SELECT ID, Name, Price FROM Drinks ORDER BY ID"_s), before);
    }

    // The form as the window gives back the drink it opened writes nothing, whatever the
    // text box did to the recipe's line ends and blanks; any real change is saved.
    void unchangedFormWritesNothing_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("written");
        QTest::newRow("as stored") << u"Shake.\r\nStrain."_s << u"Shake.\r\nStrain."_s << false;
        QTest::newRow("CR LF given back as LF") << u"Shake.\r\nStrain."_s << u"Shake.\nStrain."_s << false;
        QTest::newRow("lone CR") << u"Shake.\rStrain."_s << u"Shake.\nStrain."_s << false;
        QTest::newRow("no-break space") << u"2\u00A0dashes"_s << u"2 dashes"_s << false;
        QTest::newRow("paragraph separator") << u"a\u2029b"_s << u"a\nb"_s << false;
        // The line ends differ here as well, but it is the changed word that must cause the write.
        QTest::newRow("a word changed") << u"Shake.\r\nStrain."_s << u"Stir.\nStrain."_s << true;
    }
    void unchangedFormWritesNothing()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(bool, written);
        // The text is bound as a parameter, so its line ends and special characters reach the
        // database unchanged. The cost is given four decimals to show whether a save would cut it
        // to cents.
        QVERIFY(test::Exec(*m_db, u"UPDATE Drinks SET Description = ?1, cost = 0.5917 WHERE ID = 1"_s,
                           {{QString(), stored}}));
        // Taken after the recipe has been put in place and before the drink is loaded, so any
        // difference found later comes from the save.
        const QString before = test::DumpDrinkTables(*m_db);
        Result<std::optional<EditorDrink>> d = LoadDrinkForEdit(*m_db, u"Gimlet"_s);
        QVERIFY(d && d.value());
        // The form is filled from the loaded drink field by field; the recipe alone comes from the
        // test data, as the text box would give it back.
        DrinkForm f;
        f.mode = EditorMode::Edit;
        f.formerName = d.value()->name;
        f.name = d.value()->name;
        f.description = shown;
        f.glassText = QString::number(d.value()->glass);
        f.categoryId = d.value()->categoryId;
        // Cost and price go through the same text form that the boxes show, so a loss of decimals
        // on that way would count as a change.
        f.costText = MoneyBoxText(d.value()->cost);
        f.priceText = MoneyBoxText(d.value()->price);
        f.lines = d.value()->lines;
        // Carries the drink as it was opened along with the form. saveReplaces() leaves this out,
        // and its form is written.
        f.original = d.value();
        DrinkStore store(*m_db);
        Result<SavedDrink> saved = SaveDrink(store, f);
        QVERIFY2(saved, qPrintable(saved ? QString() : saved.error().text));
        // The dumps must be equal exactly when no write is expected, so one check serves both
        // kinds of row.
        QCOMPARE(test::DumpDifference(test::DumpDrinkTables(*m_db), before).isEmpty(), !written);
        if (written) {
            // The recipe with CR LF between its lines; the cost kept in its four decimals.
            QCOMPARE(Rows(*m_db, u"SELECT Description, cost FROM Drinks WHERE Name = 'Gimlet'"_s),
                     QStringList{u"Stir.\r\nStrain.|0.5917"_s});
        }
    }

    // One pour-cost rule: for every bundled drink the editor works out the cost that the
    // worksheet's Recalculate stores.
    void editorCostIsRecalculatedCost()
    {
        // Works on a copy of its own, apart from the small database that init() has made, because
        // the recalculation below writes to it.
        const QString path = m_dir.filePath(u"bundled.mdb"_s);
        // QFile::copy() does not overwrite, so a file left at this path would make it fail.
        QFile::remove(path);
        QVERIFY(QFile::copy(QDir(test::BinDir()).filePath(u"DRINKS96.MDB"_s), path));
        // The copy takes over the permissions of its source. If that is read-only, opening the
        // copy for writing would fail.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        auto d = db::Database::open(path, db::OpenMode::ReadWrite);
        QVERIFY(d);
        db::Database& bundled = *d.value();
        // Stores fresh costs first; the comparison is with what the worksheet works out now, not
        // with the costs the file came with.
        QVERIFY(pricing::RecalculateAllCosts(bundled));
        Result<db::Rows> drinks = bundled.select(u"SELECT Name, cost FROM Drinks ORDER BY ID"_s);
        // Guards against an empty or nearly empty list, with which the loop below would find no
        // difference and prove nothing.
        QVERIFY(drinks && drinks->count > 400);
        qint64 differ = 0;
        QString first;
        for (qint64 r = 0; r < drinks->count; ++r) {
            Result<std::optional<EditorDrink>> e = LoadDrinkForEdit(bundled, drinks->at(r, 0).toString());
            QVERIFY(e && e.value());
            // Default settings will do, as they affect the price and only the cost is used.
            const Money editor = WorkOutPrice(e.value()->lines, PriceSettings{}).cost;
            // A cost that is empty or cannot be read counts as 0.
            const Money stored = Money::fromVariant(drinks->at(r, 1)).value_or(Money());
            // The counter goes up only for a drink that differs, and the text is kept for the
            // first of them. The loop runs on, so a failure reports both how many drinks differ
            // and one example.
            if (editor != stored && ++differ == 1)
                first = u"%1: editor %2, Recalculate %3"_s.arg(drinks->at(r, 0).toString(), editor.toPlainString(),
                                                               stored.toPlainString());
        }
        QVERIFY2(differ == 0, qPrintable(u"%1 drinks differ, the first %2"_s.arg(differ).arg(first)));
    }

    // An edit is a deletion followed by an insertion. The test follows what that does to the ID,
    // the mark, the order of the lines and their metric texts.
    void saveReplaces()
    {
        Result<std::optional<EditorDrink>> d = LoadDrinkForEdit(*m_db, u"Gimlet"_s);
        QVERIFY(d && d.value());
        DrinkStore store(*m_db);
        DrinkForm f;
        f.mode = EditorMode::Edit;
        f.formerName = u"Gimlet"_s;
        f.name = u"GIMLET"_s; // its own name in other letters
        f.glassText = u"3"_s;
        f.costText = u"0.59"_s;
        f.priceText = u"6.50"_s;
        f.lines = d.value()->lines;
        f.lines.removeFirst();
        f.lines << Typed(u"Gin"_s, u"2"_s); // removed and added again: a new line
        Result<SavedDrink> saved = SaveDrink(store, f);
        QVERIFY2(saved, qPrintable(saved ? QString() : saved.error().text));
        // Deleted first, so the new ID is the greatest left plus one; the mark is gone.
        QCOMPARE(saved->id, qint64(3));
        // The Gin typed again is matched with the ingredient already there, so no row is added for
        // it.
        QVERIFY(!saved->ingredientsAdded);
        QCOMPARE(Rows(*m_db, u"SELECT ID, Name, GlassType, Marked FROM Drinks ORDER BY ID"_s),
                 (QStringList{u"2|Sour Note|4|0"_s, u"3|GIMLET|3|0"_s}));
        // The kept line keeps its (empty) amount forms except that a metric text is worked out.
        QCOMPARE(Rows(*m_db, u"SELECT seq, IngID, amount, MetricAmount FROM DrinkRel ORDER BY DrinkID, seq"_s),
                 (QStringList{u"1|2|0.5 Ounce|1.5 cl"_s, u"2|1|2 Ounces|6 cl"_s}));
    }

    void editKeepsMetricOfUnchangedLines()
    {
        // The amount of 0.5 ounce would work out at 1.5 cl. Storing 2 cl instead shows whether the
        // save keeps the text it finds or replaces it with its own.
        QVERIFY(test::Exec(*m_db, u"UPDATE DrinkRel SET MetricAmount = '2 cl' WHERE DrinkID = 1 AND seq = 2"_s));
        Result<std::optional<EditorDrink>> d = LoadDrinkForEdit(*m_db, u"Gimlet"_s);
        QVERIFY(d && d.value());
        DrinkStore store(*m_db);
        DrinkForm f;
        f.mode = EditorMode::Edit;
        f.formerName = u"Gimlet"_s;
        f.name = u"Gimlet"_s;
        // The lines go back just as they were loaded, which is what makes them count as unchanged.
        f.lines = d.value()->lines;
        QVERIFY(SaveDrink(store, f));
        QCOMPARE(Rows(*m_db, u"SELECT amount, MetricAmount FROM DrinkRel ORDER BY seq"_s),
                 (QStringList{u"2 Ounces|6 cl"_s, u"0.5 Ounce|2 cl"_s}));
    }

    // With no drink left there is no greatest ID to add one to, and the numbering has to start at
    // 1.
    void emptyDatabaseGivesIdOne()
    {
        QVERIFY(test::Exec(*m_db, u"DELETE FROM DrinkRel"_s));
        QVERIFY(test::Exec(*m_db, u"DELETE FROM Drinks"_s));
        DrinkStore store(*m_db);
        DrinkForm f;
        f.name = u"First"_s;
        f.lines = {Typed(u"Gin"_s, u"1"_s)};
        Result<SavedDrink> saved = SaveDrink(store, f);
        QVERIFY(saved);
        QCOMPARE(saved->id, qint64(1));
    }

    void failedSaveChangesNothing_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("add") << int(EditorMode::Add);
        QTest::newRow("edit") << int(EditorMode::Edit);
    }
    void failedSaveChangesNothing()
    {
        QFETCH(int, mode);
        // The engine refuses the third line: the drink, its first lines, the new ingredient
        // and (in edit mode) the deletion of the old drink all go back.
        QVERIFY(test::Exec(*m_db, u"CREATE TRIGGER refuse_third BEFORE INSERT ON DrinkRel WHEN NEW.seq = 3 "
                                  "BEGIN SELECT RAISE(ABORT, 'disk quota reached'); END"_s));
        // Puts three tables into one list. The letter in front tells them apart, the ingredients
        // are padded with 0 to the same four columns, and the sorting makes two readings
        // comparable.
        const QString everything = u"SELECT 'D', ID, Name, Marked FROM Drinks UNION ALL SELECT 'R', DrinkID, IngID, "
                                   "seq FROM DrinkRel UNION ALL SELECT 'I', ID, Ingredient, 0 FROM Ingredients "
                                   "ORDER BY 1, 2, 3, 4"_s;
        const QStringList before = Rows(*m_db, everything);
        DrinkStore store(*m_db);
        DrinkForm f;
        f.mode = EditorMode(mode);
        f.formerName = u"Gimlet"_s;
        // A name that no drink has yet, so neither mode is stopped by the editor's rules and the
        // save gets as far as the trigger.
        f.name = u"Gimlet Deluxe"_s;
        // Three lines are needed to set off the trigger. Two of them name new ingredients, so
        // there are rows in that table to take back as well.
        f.lines = {Typed(u"Gin"_s, u"2"_s), Typed(u"Elderflower"_s, u"1"_s), Typed(u"Soda"_s, u"3"_s)};
        Result<SavedDrink> saved = SaveDrink(store, f);
        QVERIFY(!saved);
        // The engine's own words must reach the caller, as they tell the user why the save failed.
        QVERIFY2(saved.error().text.contains(u"disk quota reached"_s), qPrintable(saved.error().text));
        QCOMPARE(Rows(*m_db, everything), before);
    }
};

QTEST_GUILESS_MAIN(TestDrinkEditor)
#include "test_drinkeditor.moc"
