// SPDX-License-Identifier: GPL-3.0-or-later
// Ingredient prices and ingredient types: reading money back from the currency format,
// the price entry checks, the lists in both orders, and storing a price or a type.

#include "common/money.h"
#include "common/measures.h"
#include "pricing/ingprices.h"
#include "pricing/ingtypes.h"
#include "support/fixtures.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qfx;

// Makes the optional known to Qt's type system so that it can be a column for addColumn and
// QFETCH. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<qint64>)

class TestIngPrices : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Counts the databases made, giving p1.mdb, p2.mdb and so on, so that what one test stores
    // never shows up in another.
    int m_n = 0;

    // Gin 1 (type 4 Gin), Tonic 2 (type 99, missing), Lime 3 (type 0, no price),
    // Syrup 4 (price 0), Vermouth 5 (price 12.5, a unit type of its own).
    std::unique_ptr<db::Database> makeDb()
    {
        auto db = test::MakeBareFixtureDatabase(m_dir.filePath(u"p%1.mdb"_s.arg(++m_n)));
        if (!db)
            return db;
        // The && chain stops at the first insert that fails. Only two unit types go into the
        // UnitTypes table; Pint and Magnum are named by ingredients alone, which listsInBothOrders
        // relies on, and no type 99 is added, so that Tonic's type stays dangling.
        const bool ok = test::AddIngType(*db, 0, u"Undefined"_s) && test::AddIngType(*db, 4, u"Gin"_s) &&
                        test::AddIngType(*db, 2, u"Bitters"_s) &&
                        test::Exec(*db, u"INSERT INTO UnitTypes (UnitType, OzPerUnit) VALUES ('750 ml Bottle', 25.4), "
                                        "('1 Liter Bottle', 33.8)"_s) &&
                        test::AddIngredient(*db, 1, u"Gin"_s, 4, u"750 ml Bottle"_s, 21.99, 25.4) &&
                        test::AddIngredient(*db, 2, u"Tonic"_s, 99, u"1 Liter Bottle"_s, 1.49, 33.8) &&
                        test::AddIngredient(*db, 3, u"Lime"_s, 0) &&
                        test::AddIngredient(*db, 4, u"Syrup"_s, 2, u"Pint"_s, 0.0, 16.0) &&
                        test::AddIngredient(*db, 5, u"Vermouth"_s, 4, u"Magnum"_s, 12.5, 50.7);
        // The move is needed because db is an operand of ?: here, not the whole return expression,
        // so it would otherwise be copied, which a unique_ptr doesn't allow.
        return ok ? std::move(db) : nullptr;
    }

private Q_SLOTS:
    // QtTest calls this after each test, so a default locale set in one can't change how the next
    // reads or shows numbers.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Units are ten-thousandths of the currency unit: 12.99 is 129900 and 0.2959 is 2959. A row
    // with none expects the text to be refused.
    void parseCurrency_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint64>>("units");
        const auto some = [](qint64 u) { return std::optional<qint64>(u); };
        const std::optional<qint64> none;
        QTest::newRow("plain") << u"C"_s << u"12.99"_s << some(129900);
        QTest::newRow("plain whole") << u"C"_s << u"7"_s << some(70000);
        QTest::newRow("plain four places") << u"C"_s << u"0.2959"_s << some(2959);
        QTest::newRow("C refuses a symbol") << u"C"_s << u"$1.50"_s << none;
        QTest::newRow("C grouping") << u"C"_s << u"1,234.5"_s << some(12345000);
        QTest::newRow("us symbol") << u"en_US"_s << u"$12.99"_s << some(129900);
        QTest::newRow("us grouping") << u"en_US"_s << u"$1,024.99"_s << some(10249900);
        // A group must have three digits, so this is refused instead of being read as 102.50.
        QTest::newRow("us bad grouping") << u"en_US"_s << u"1,02.50"_s << none;
        // The comma only groups in en_US, and one digit after it is no group. The text is refused
        // and read neither as 12.5 nor as 125.
        QTest::newRow("us comma as point") << u"en_US"_s << u"12,5"_s << none;
        QTest::newRow("us negative") << u"en_US"_s << u"-$2.00"_s << some(-20000);
        QTest::newRow("us parentheses") << u"en_US"_s << u"($2.00)"_s << some(-20000);
        // The shown text has two decimals, so a round trip drops the rest: 16836 units show as
        // $1.68 and come back as 16800.
        QTest::newRow("us as shown") << u"en_US"_s << Money::fromUnits(16836).toCurrencyString(QLocale(u"en_US"_s))
                                     << some(16800);
        QTest::newRow("de symbol after") << u"de_DE"_s << u"24,99 €"_s << some(249900);
        QTest::newRow("de grouping") << u"de_DE"_s << u"1.299,50 €"_s << some(12995000);
        // The point groups thousands in de_DE, yet with two digits after it this one is taken as a
        // decimal point. The comma in en_US gets no such leniency.
        QTest::newRow("de point typed") << u"de_DE"_s << u"12.99"_s << some(129900);
        // 12345678 units are 1234.5678, shown rounded to 1.234,57 € and read back as 12345700.
        QTest::newRow("de as shown") << u"de_DE"_s << Money::fromUnits(12345678).toCurrencyString(QLocale(u"de_DE"_s))
                                     << some(12345700);
        // QLocale writes this text itself, since the blank it groups with is a special space that
        // is easily mistyped in a literal.
        QTest::newRow("fr blank grouping")
            << u"fr_FR"_s << QLocale(u"fr_FR"_s).toCurrencyString(1234.5) << some(12345000);
        QTest::newRow("empty") << u"en_US"_s << u"  "_s << none;
        QTest::newRow("words") << u"en_US"_s << u"twelve"_s << none;
        QTest::newRow("two points") << u"en_US"_s << u"1.2.3"_s << none;
        QTest::newRow("symbol alone") << u"en_US"_s << u"$"_s << none;
        // Parentheses already mean a negative amount, so a minus inside them is refused and
        // doesn't turn the value positive again.
        QTest::newRow("two signs") << u"en_US"_s << u"(-2)"_s << none;
    }

    void parseCurrency()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, units);
        const std::optional<Money> m = Money::parseCurrency(text, QLocale(locale));
        // A mismatch ends the test here, so below, units is known to hold a value whenever m does.
        QCOMPARE(m.has_value(), units.has_value());
        if (m)
            QCOMPARE(m->units(), *units);
    }

    void currencyTextHasTwoDecimals()
    {
        QCOMPARE(Money::fromUnits(129900).toCurrencyString(QLocale::c()), u"12.99"_s);
        QCOMPARE(Money::fromUnits(70000).toCurrencyString(QLocale::c()), u"7.00"_s);
        // -5 units are -0.0005, which rounds to zero and must not show as "-0.00".
        QCOMPARE(Money::fromUnits(-5).toCurrencyString(QLocale::c()), u"0.00"_s);
        QCOMPARE(Money::fromUnits(16836).toCurrencyString(QLocale(u"en_US"_s)), u"$1.68"_s);
    }

    // Each row gives the three entry texts and the message expected, with an empty message for an
    // accepted entry. The first two rows leave several fields blank and so fix the order of the
    // checks: the unit type is reported before the cost, and the cost before the ounces.
    void priceChecks_data()
    {
        QTest::addColumn<QString>("unitType");
        QTest::addColumn<QString>("unitCost");
        QTest::addColumn<QString>("oz");
        QTest::addColumn<QString>("message");
        QTest::newRow("no unit type") << u" "_s << u""_s << u""_s << pricing::MsgNoUnitType();
        QTest::newRow("no cost") << u"Each"_s << u""_s << u""_s << pricing::MsgNoUnitCost();
        QTest::newRow("no ounces") << u"Each"_s << u"1"_s << u" "_s << pricing::MsgNoOzPerUnit();
        QTest::newRow("cost not a number") << u"Each"_s << u"abc"_s << u"1"_s << pricing::MsgBadUnitCost();
        QTest::newRow("negative cost") << u"Each"_s << u"-1"_s << u"1"_s << pricing::MsgBadUnitCost();
        // Ounces must be a plain decimal number; a mixed fraction such as 1 1/2 is not taken.
        QTest::newRow("ounces not a number") << u"Each"_s << u"1"_s << u"1 1/2"_s << pricing::MsgBadOzPerUnit();
        QTest::newRow("negative ounces") << u"Each"_s << u"1"_s << u"-3"_s << pricing::MsgBadOzPerUnit();
        QTest::newRow("infinite ounces") << u"Each"_s << u"1"_s << u"inf"_s << pricing::MsgBadOzPerUnit();
        // Being above zero is not enough. This tiny amount is refused although a plain 0 is
        // accepted further down.
        QTest::newRow("ounces 1e-300") << u"Bottle"_s << u"17.99"_s << u"1e-300"_s << pricing::MsgBadOzPerUnit();
        // At 17.99 a unit, this size would make an ounce cost 17.99 / 0.00000001 = 1,799,000,000.
        QTest::newRow("ounces that round every price away")
            << u"Bottle"_s << u"17.99"_s << u"0.00000001"_s << pricing::MsgBadOzPerUnit();
        QTest::newRow("ounces beyond any unit")
            << u"Bottle"_s << u"17.99"_s << u"99999999999999999999"_s << pricing::MsgBadOzPerUnit();
        // About 1e20, more than a qint64 can hold even before scaling to ten-thousandths, so it
        // must be refused before it can overflow.
        QTest::newRow("cost beyond money")
            << u"Bottle"_s << u"99999999999999999999"_s << u"25.4"_s << pricing::MsgBadUnitCost();
        QTest::newRow("line break in the unit type")
            << u"750 ml\nBottle"_s << u"1"_s << u"25.4"_s
            << u"The unit type may not hold a line break, a tab or another control character."_s;
        // One character over the limit of 30; the message gives both the limit and the actual
        // length.
        QTest::newRow("unit type of 31") << QString(31, u'u') << u"1"_s << u"25.4"_s
                                         << u"The unit type may be at most 30 characters long; it has 31."_s;
        // Zero is valid for both the cost and the ounces. Only blank, negative, unreadable or
        // out-of-range entries are refused.
        QTest::newRow("zero is a price") << u"Each"_s << u"0"_s << u"0"_s << QString();
        // The blanks around Dozen are trimmed, so the price must carry the unit type without them.
        QTest::newRow("accepted") << u" Dozen "_s << u"3.60"_s << u"12"_s << QString();
    }

    void priceChecks()
    {
        QFETCH(QString, unitType);
        QFETCH(QString, unitCost);
        QFETCH(QString, oz);
        QFETCH(QString, message);
        const pricing::PriceCheck check = pricing::CheckPriceEntry({unitType, unitCost, oz}, QLocale::c());
        QCOMPARE(check.message, message);
        // A check gives either a message or a price, never both and never neither, so callers can
        // go by either one.
        QCOMPARE(check.price.has_value(), message.isEmpty());
        if (check.price)
            QCOMPARE(check.price->unitType, unitType.trimmed());
    }

    void messagesNameTheirField()
    {
        QVERIFY(pricing::MsgBadUnitCost().contains(u"Unit Cost"_s));
        QVERIFY(pricing::MsgBadOzPerUnit().contains(u"Ounces (or pieces)/Unit"_s));
    }

    void listsInBothOrders()
    {
        auto db = makeDb();
        QVERIFY(db);
        const auto names = [](const QList<pricing::IngredientPriceRow>& rows) {
            QStringList n;
            for (const auto& r : rows)
                n << r.ingredient;
            return n;
        };
        Result<QList<pricing::IngredientPriceRow>> byName =
            pricing::ReadIngredientPrices(*db, pricing::PriceOrder::ByIngredient);
        QVERIFY(byName);
        QCOMPARE(names(*byName), (QStringList{u"Gin"_s, u"Lime"_s, u"Syrup"_s, u"Tonic"_s, u"Vermouth"_s}));
        // By price the fixture runs Lime (none), Syrup 0, Tonic 1.49, Vermouth 12.5, Gin 21.99.
        // Lime before Syrup shows that a missing price is kept apart from a price of zero.
        Result<QList<pricing::IngredientPriceRow>> byPrice =
            pricing::ReadIngredientPrices(*db, pricing::PriceOrder::ByUnitPrice);
        QVERIFY(byPrice);
        // Without a price first, then the cheapest.
        QCOMPARE(names(*byPrice), (QStringList{u"Lime"_s, u"Syrup"_s, u"Tonic"_s, u"Vermouth"_s, u"Gin"_s}));
        const pricing::IngredientPriceRow& gin = byName->at(0);
        QCOMPARE(gin.id, 1);
        QCOMPARE(pricing::UnitPriceText(gin.unitPrice, QLocale::c()), u"21.99"_s);
        QCOMPARE(pricing::OzPerUnitText(gin.ozPerUnit, QLocale::c()), u"25.4"_s);
        const pricing::IngredientPriceRow& lime = byName->at(1);
        // A missing price or size gives empty text, not "0.00" or "0", so that it can't be taken
        // for a real zero.
        QCOMPARE(pricing::UnitPriceText(lime.unitPrice, QLocale::c()), QString());
        QCOMPARE(pricing::OzPerUnitText(lime.ozPerUnit, QLocale::c()), QString());
        QCOMPARE(lime.unitType, QString());

        // The table's unit types in table order, then those only ingredients name.
        Result<QList<pricing::UnitTypeEntry>> units = pricing::ReadUnitTypes(*db);
        QVERIFY(units);
        QStringList unitNames;
        for (const auto& u : *units)
            unitNames << u.unitType + u'=' + pricing::OzPerUnitText(u.ozPerUnit, QLocale::c());
        // The two extra units follow in name order: Magnum comes before Pint although Syrup, which
        // uses Pint, has the lower id.
        QCOMPARE(unitNames,
                 (QStringList{u"750 ml Bottle=25.4"_s, u"1 Liter Bottle=33.8"_s, u"Magnum=50.7"_s, u"Pint=16"_s}));
    }

    // Takes a price the whole way: typed text through CheckPriceEntry, into the database with
    // StoreIngredientPrice, back out through a query, and on into the cost of an ounce and of a
    // recipe line.
    void storePrice()
    {
        auto db = makeDb();
        QVERIFY(db);
        const pricing::PriceCheck check = pricing::CheckPriceEntry({u"Fifth"_s, u"10"_s, u"33.8"_s}, QLocale::c());
        QVERIFY(check.price);
        // The result says two things: whether the database work succeeded, and in its value
        // whether there was an ingredient with that id to change.
        Result<bool> stored = pricing::StoreIngredientPrice(*db, 3, *check.price);
        QVERIFY(stored && stored.value());
        QCOMPARE(test::QueryRows(*db, u"GetIngUnitInfoByIng"_s,
                                 {u"Ingredient"_s, u"UnitType"_s, u"UnitPrice"_s, u"OzPerUnit"_s})
                     .at(1),
                 u"Lime|Fifth|10|33.8"_s);
        // 10 / 33.8 an ounce; two ounces of it.
        const Money perOunce = PricePerOunce(check.price->unitPrice, check.price->ozPerUnit);
        // 10 / 33.8 = 0.29586, rounded to 0.2959, which is 2959 units.
        QCOMPARE(perOunce.units(), 2959);
        // The line cost multiplies the price per ounce after rounding: 2 x 2959 = 5918. Working
        // from the unrounded price would give 5917.
        QCOMPARE(LineCost(perOunce, 2.0f).units(), 5918);
        // No such ingredient: nothing stored.
        stored = pricing::StoreIngredientPrice(*db, 77, *check.price);
        QVERIFY(stored && !stored.value());
        // Zero ounces per unit: the ingredient costs nothing an ounce.
        const pricing::PriceCheck zero = pricing::CheckPriceEntry({u"Fifth"_s, u"10"_s, u"0"_s}, QLocale::c());
        // Zero ounces would mean dividing by zero, so PricePerOunce has to handle it and return
        // zero, even with a unit price of 10.
        QVERIFY(zero.price);
        QVERIFY(pricing::StoreIngredientPrice(*db, 3, *zero.price).value());
        QVERIFY(PricePerOunce(zero.price->unitPrice, zero.price->ozPerUnit).isZero());
    }

    void typesList()
    {
        auto db = makeDb();
        QVERIFY(db);
        // Flattens each row to ingredient|type|id|type id, so that one comparison covers both the
        // order and the contents.
        const auto rows = [&](pricing::TypeOrder order) {
            QStringList out;
            const Result<QList<pricing::IngredientTypeRow>> read = pricing::ReadIngredientTypes(*db, order);
            for (const auto& r : read.value())
                out << u"%1|%2|%3|%4"_s.arg(r.ingredient, r.type).arg(r.id).arg(r.typeId);
            return out;
        };
        // A type of 0 and a type that names no row both read as 'Undefined', type 0.
        QCOMPARE(rows(pricing::TypeOrder::ByIngredient),
                 (QStringList{u"Gin|Gin|1|4"_s, u"Lime|Undefined|3|0"_s, u"Syrup|Bitters|4|2"_s,
                              u"Tonic|Undefined|2|0"_s, u"Vermouth|Gin|5|4"_s}));
        // Sorted by type name, then by ingredient within a type: Gin before Vermouth, and Lime
        // before Tonic under Undefined.
        QCOMPARE(rows(pricing::TypeOrder::ByType),
                 (QStringList{u"Syrup|Bitters|4|2"_s, u"Gin|Gin|1|4"_s, u"Vermouth|Gin|5|4"_s, u"Lime|Undefined|3|0"_s,
                              u"Tonic|Undefined|2|0"_s}));
        Result<QList<pricing::IngTypeEntry>> types = pricing::ReadIngTypes(*db);
        QVERIFY(types);
        QCOMPARE(types->size(), 3);
        // The types come sorted by name. By id or in the order they were added, Undefined would be
        // first.
        QCOMPARE(types->at(0).name, u"Bitters"_s);
        // The lookup ignores case: "gin" finds the type stored as Gin.
        QCOMPARE(pricing::FindIngType(*types, u"gin"_s)->id, 4);
        QVERIFY(!pricing::FindIngType(*types, u"Rum"_s));
    }

    void setType()
    {
        auto db = makeDb();
        QVERIFY(db);
        Result<bool> set = pricing::SetIngredientType(*db, 3, 2);
        QVERIFY(set && set.value());
        QCOMPARE(test::QueryRows(*db, u"GetIngTypeInfoByIng"_s, {u"Ingredient"_s, u"IngType"_s}).at(1),
                 u"Lime|Bitters"_s);
        // 0 is a type that can be set like the others, which puts Lime back to Undefined.
        QVERIFY(pricing::SetIngredientType(*db, 3, 0).value());
        // A type that does not exist is refused; nothing changes.
        set = pricing::SetIngredientType(*db, 1, 55);
        QVERIFY(!set);
        QCOMPARE(set.error().code, int(ErrNoSuchEntry));
        QCOMPARE(test::QueryRows(*db, u"GetIngTypeInfoByIng"_s, {u"Ingredient"_s, u"IngTypeID"_s}).at(0), u"Gin|4"_s);
        // An unknown ingredient is no error, unlike an unknown type: the call succeeds with false,
        // just as StoreIngredientPrice does.
        set = pricing::SetIngredientType(*db, 77, 2);
        QVERIFY(set && !set.value());
    }
};

// Runs without an application object, which these tests don't need. The moc include has to follow
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestIngPrices)
#include "test_ingprices.moc"
