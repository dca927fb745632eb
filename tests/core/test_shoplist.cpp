// SPDX-License-Identifier: GPL-3.0-or-later
// The shopping list: amount texts, the count, making the list, saved choices and printing.

#include "common/measures.h"
#include "database/engine.h"
#include "printing/pageprinter.h"
#include "shoplist/shoplist.h"
#include "support/fixtures.h"
#include "testing/recordingprinter.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace qfx;
using namespace Qt::Literals::StringLiterals;
using shoplist::MeasureSystem;

namespace {

// Keeps every text printed with its font and the column or position it was put at.
class Recorder : public print::PagePrinter
{
public:
    // A text put at a column has the column in front, such as "8|@5 Gin"; "b" after the size marks
    // bold.
    QStringList printed; // "size[b]|text" per text printed
    int ended = 0;

    QStringList printerNames() const override { return {u"Recorder"_s}; }
    QString currentPrinter() const override { return u"Recorder"_s; }
    bool setCurrentPrinter(const QString&) override { return true; }
    void setOrientation(print::Orientation) override {}
    // An 8 by 10 page with 0.1 for each character and 0.2 for each line, so positions don't depend
    // on installed fonts.
    double printableWidth() const override { return 8.0; }
    double printableHeight() const override { return 10.0; }
    // The family is ignored; 10 points in bold becomes "10b".
    void setFont(const QString&, double points, bool bold) override
    {
        m_font = QString::number(points) + (bold ? u"b"_s : QString());
    }
    double textWidth(const QString& text) const override { return 0.1 * static_cast<double>(text.size()); }
    double textHeight(const QString&) const override { return 0.2; }
    double currentX() const override { return m_x; }
    double currentY() const override { return m_y; }
    void setPosition(double x, double y) override
    {
        m_x = x;
        m_y = y;
    }
    // Goes through printText, so the line is recorded once and a waiting column is used up, and
    // then moves to the start of the next line.
    void printLine(const QString& text) override
    {
        printText(text);
        m_x = 0;
        m_y += 0.2;
    }
    void printText(const QString& text) override
    {
        // Empty text leaves no entry, so the positions in the list that print() checks count
        // visible texts only.
        if (!text.isEmpty())
            printed << m_font + u"|"_s + (m_column >= 0 ? u"@"_s + QString::number(m_column) + u" "_s : QString()) +
                           text;
        // A column holds for one text only. Without this reset the next text would be recorded at
        // the same column.
        m_column = -1;
        m_x += textWidth(text);
    }
    // Only remembered for the next printText; m_x isn't moved.
    void moveToColumn(int column) override { m_column = column; }
    void drawPicture(int, const QRectF&) override {}
    int pageNumber() const override { return 1; }
    // Pages aren't modelled: the number stays 1 and the position isn't reset. Lists that run over
    // a page are tested with RecordingPrinter in printOnPages.
    void newPage() override {}
    // Counted so that a test can tell a document ended once from one ended twice or not at all.
    Status endDocument() override
    {
        ++ended;
        return {};
    }

private:
    QString m_font;
    double m_x = 0;
    double m_y = 0;
    // -1 means that no column is waiting.
    int m_column = -1;
};

} // namespace

// Lets the enum be stored in a QVariant, which the data columns and QFETCH need.
Q_DECLARE_METATYPE(MeasureSystem)

class TestShopList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // for each row.
    void amountText_data();
    void amountText();
    void drinkCount_data();
    void drinkCount();
    void makeList();
    void purchaseText_data();
    void purchaseText();
    void bundledMargaritasForAParty_data();
    void bundledMargaritasForAParty();
    void totalsMatchAnIndependentCount();
    void subtractCabinet_data();
    void subtractCabinet();
    void saveAndOpen();
    void namesInAnyScriptComeBack_data();
    void namesInAnyScriptComeBack();
    void ownCountsRoundTrip();
    void ownCountsRefused_data();
    void ownCountsRefused();
    void countFitsBox_data();
    void countFitsBox();
    void openRefusals();
    void print();
    void printOnPages_data();
    void printOnPages();
};

void TestShopList::amountText_data()
{
    QTest::addColumn<float>("ounces");
    QTest::addColumn<MeasureSystem>("system");
    QTest::addColumn<QString>("text");
    const auto bar = MeasureSystem::Bar;
    const auto english = MeasureSystem::English;
    const auto metric = MeasureSystem::Metric;
    // The examples of a user's party: 1.5 oz of a spirit for two drinks, a bottle's worth, ...
    QTest::newRow("3 oz bar") << 3.0f << bar << u" 4 Ounces"_s;
    QTest::newRow("3 oz english") << 3.0f << english << u" 4 Ounces"_s;
    // Millilitres get no extra one: 3 oz at 33.8 oz to the litre is 88.8 ml, given as 89.
    QTest::newRow("3 oz metric") << 3.0f << metric << u" 89 ml"_s;
    QTest::newRow("30 oz bar") << 30.0f << bar << u" 2 Fifths"_s;
    QTest::newRow("30 oz english") << 30.0f << english << u" 2 Pints"_s;
    QTest::newRow("30 oz metric") << 30.0f << metric << u" 888 ml"_s;
    QTest::newRow("40 oz metric") << 40.0f << metric << u" 2 Liters"_s;
    // 0.5 oz is 16 dashes of 0.03125 oz, and one more makes 17.
    QTest::newRow("half ounce bar") << 0.5f << bar << u" 17 Dashes"_s;
    // 0.5 oz is 4 teaspoons of 0.125 oz, and one more makes 5.
    QTest::newRow("half ounce english") << 0.5f << english << u" 5 Tsp."_s;
    // Thresholds: a total equal to a step's threshold falls to the next step.
    QTest::newRow("25.6 single is not above 25.6") << 25.6f << bar << u" 2 Pints"_s;
    QTest::newRow("just above a fifth") << 25.7f << bar << u" 2 Fifths"_s;
    QTest::newRow("exactly 16 bar") << 16.0f << bar << u" 17 Ounces"_s;
    // An ounce isn't above the one-ounce threshold, so it is given as 2 tablespoons of half an
    // ounce, plus one.
    QTest::newRow("exactly 1 english") << 1.0f << english << u" 3 Tbsp."_s;
    // Below an ounce the bar system counts dashes: 0.9 / 0.03125 = 28.8, and 29.8 with the extra
    // one rounds to 30.
    QTest::newRow("one ounce singular") << 0.9f << bar << u" 30 Dashes"_s;
    QTest::newRow("singular pint") << 16.5f << english << u" 2 Pints"_s;
    QTest::newRow("a cup") << 8.5f << english << u" 2 Cups"_s;
    QTest::newRow("one liter") << 33.9f << metric << u" 2 Liters"_s;
    // Exactly a litre stays in millilitres, while the 33.9 oz of the row before is over the
    // threshold and reads as 2 litres.
    QTest::newRow("33.8 single is not above 33.8") << 33.8f << metric << u" 1000 ml"_s;
    QTest::newRow("gallons") << 300.0f << english << u" 3 Gallons"_s;
    // 64 / 32 is exactly 2 quarts, and the extra one makes 3.
    QTest::newRow("quarts") << 64.0f << english << u" 3 Quarts"_s;
    // A total of just one dash, or one teaspoon in the next row, isn't above the smallest step and
    // gives no text at all.
    QTest::newRow("smallest dash") << 0.03125f << bar << QString();
    QTest::newRow("smallest tsp") << 0.125f << english << QString();
    // Metric has no such lower limit, so a trace still gives a text, with 0 in it.
    QTest::newRow("tiny metric") << 0.01f << metric << u" 0 ml"_s;
    QTest::newRow("dash halves to even") << 0.046875f << bar << u" 2 Dashes"_s; // 1.5 + 1 = 2.5 -> 2
}

void TestShopList::amountText()
{
    QFETCH(float, ounces);
    QFETCH(MeasureSystem, system);
    QFETCH(QString, text);
    QCOMPARE(shoplist::AmountText(ounces, system), text);
}

void TestShopList::drinkCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count"); // 0: refused
    QTest::newRow("plain") << u"12"_s << 12;
    QTest::newRow("blanks") << u"  3 "_s << 3;
    QTest::newRow("number at the start") << u"5 drinks"_s << 5;
    QTest::newRow("rounded") << u"2.6"_s << 3;
    // A half goes to the even number: 2.5 gives 2, while 2.6 gives 3.
    QTest::newRow("half to even") << u"2.5"_s << 2;
    // The last count accepted; one more is refused, not cut down to fit.
    QTest::newRow("largest") << u"32767"_s << 32767;
    QTest::newRow("too large") << u"32768"_s << 0;
    QTest::newRow("zero") << u"0"_s << 0;
    QTest::newRow("negative") << u"-4"_s << 0;
    QTest::newRow("text") << u"abc"_s << 0;
    QTest::newRow("empty") << QString() << 0;
    // The check for at least 1 comes after rounding, so 0.4 is refused just as 0 is.
    QTest::newRow("rounds to zero") << u"0.4"_s << 0;
}

void TestShopList::drinkCount()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    // A refused text has no value and is compared as 0.
    QCOMPARE(shoplist::DrinkCount(text).value_or(0), count);
}

void TestShopList::makeList()
{
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db = test::MakeBareFixtureDatabase(dir.filePath(u"d.mdb"_s));
    QVERIFY(db);
    QVERIFY(test::AddIngredient(*db, 1, u"Gin"_s) && test::AddIngredient(*db, 2, u"Lime Juice"_s) &&
            test::AddIngredient(*db, 3, u"Lime Wedge"_s));
    QVERIFY(test::AddDrink(*db, 1, u"Gimlet"_s) && test::AddDrink(*db, 2, u"Gin Rickey"_s));
    QVERIFY(test::AddLine(*db, 1, 1, 1, u"1.5 oz"_s, 1.5) && test::AddLine(*db, 1, 2, 2, u"0.5 oz"_s, 0.5));
    // The wedge line has no ounce count, so its amount can only come from the text "1 Wedge".
    QVERIFY(test::AddLine(*db, 2, 1, 1, u"2 oz"_s, 2.0) && test::AddLine(*db, 2, 3, 2, u"1 Wedge"_s));

    // The names test two rules: letter case doesn't matter, and a name that isn't in the database
    // is passed over without an error.
    Result<QList<shoplist::Row>> rows =
        shoplist::MakeList(*db, {u"Gimlet"_s, u"gin rickey"_s, u"No Such Drink"_s}, 2, MeasureSystem::Bar);
    QVERIFY(rows);
    // Gin 2 x 3.5 = 7 oz; lime juice 2 x 0.5 = 1 oz, one ounce rather than 33 dashes; the
    // wedge is counted as a piece. None of them has a purchase unit.
    QCOMPARE(rows->size(), 3);
    QCOMPARE(rows->at(0).ingredient, u"Gin"_s);
    // With no purchase unit the stepped amounts apply, so 7 oz reads as 8.
    QCOMPARE(rows->at(0).amount, u" 8 Ounces"_s);
    QCOMPARE(rows->at(1).ingredient, u"Lime Juice"_s);
    QCOMPARE(rows->at(1).amount, u" 1 Ounce"_s);
    QCOMPARE(rows->at(2).ingredient, u"Lime Wedge"_s);
    QCOMPARE(rows->at(2).amount, u" 2 wedges"_s);

    // The work table holds the last list's drinks only.
    Result<QVariant> n = db->scalar(u"SELECT count(*) FROM tmp_ShopList"_s);
    // Two rows for three names, since the unknown drink adds none.
    QCOMPARE(n->toInt(), 2);
    Result<QList<shoplist::Row>> none = shoplist::MakeList(*db, {u"No Such Drink"_s}, 1, MeasureSystem::Metric);
    QVERIFY(none);
    QVERIFY(none->isEmpty());
    // Even a list that finds no drink must clear out the rows of the one before.
    QCOMPARE(db->scalar(u"SELECT count(*) FROM tmp_ShopList"_s)->toInt(), 0);
}

namespace {

// A need made of lines as a drink gives them: amount text, ounce count, drinks made.
shoplist::Need needOf(const QList<std::tuple<QString, QVariant, int>>& lines)
{
    // Each line adds to the same Need, so lines of several drinks are summed before a text is made
    // from them.
    shoplist::Need need;
    for (const auto& [amount, measure, n] : lines)
        shoplist::AddLine(need, amount, measure, n);
    return need;
}

} // namespace

using Lines = QList<std::tuple<QString, QVariant, int>>;
// The alias is needed as well as handy: the commas in the full type would be taken as separators
// between macro arguments.
Q_DECLARE_METATYPE(Lines)

void TestShopList::purchaseText_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QString>("unitType");
    QTest::addColumn<double>("size");
    QTest::addColumn<MeasureSystem>("system");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("units");
    const auto bar = MeasureSystem::Bar;
    const QString bottle = u"750 ml Bottle"_s;
    // 12 x 2 = 24 oz fits in one bottle of 25.4 oz and leaves 1.4.
    QTest::newRow("a bottle and what is left")
        << Lines{{u"2 Ounces"_s, 2.0, 12}} << bottle << 25.4 << bar << u" 1 × 750 ml Bottle (1.4 oz left over)"_s << 1;
    // The same 1.4 oz, given as 41 ml.
    QTest::newRow("left over in ml") << Lines{{u"2 Ounces"_s, 2.0, 12}} << bottle << 25.4 << MeasureSystem::Metric
                                     << u" 1 × 750 ml Bottle (41 ml left over)"_s << 1;
    // 26 oz is 0.6 more than a bottle holds, so two are bought: 50.8 - 26 = 24.8 oz left over.
    QTest::newRow("just over a bottle") << Lines{{u"1 Ounce"_s, 1.0, 26}} << bottle << 25.4 << bar
                                        << u" 2 × 750 ml Bottle (24.8 oz left over)"_s << 2;
    // 64 oz is exactly two quarts. There must be no third one from rounding and no note of
    // anything left over.
    QTest::newRow("exactly two quarts") << Lines{{u"2 Ounces"_s, 2.0, 32}} << u"Quart"_s << 32.0 << bar
                                        << u" 2 × Quart"_s << 2;
    QTest::newRow("one ounce is not 33 dashes")
        << Lines{{u"1 Ounce"_s, 1.0, 1}} << bottle << 25.4 << bar << u" 1 × 750 ml Bottle (24.4 oz left over)"_s << 1;
    // 0.75 + 0.375 = 1.125 oz, all of it in dashes: one bottle is enough, and the text gives no
    // left-over amount.
    QTest::newRow("dashes: a bottle on hand")
        << Lines{{u"2 Dashes"_s, 0.0625, 12}, {u"1 Dash"_s, 0.03125, 12}} << u"200 ml Bottle"_s << 6.8 << bar
        << u" 1 × 200 ml Bottle to have on hand"_s << 1;
    // 200 x 0.0625 = 12.5 oz is more than one bottle of 6.8 oz, so dashes are now counted like any
    // volume: 13.6 - 12.5 = 1.1 oz left over.
    QTest::newRow("dashes past a bottle") << Lines{{u"2 Dashes"_s, 0.0625, 200}} << u"200 ml Bottle"_s << 6.8 << bar
                                          << u" 2 × 200 ml Bottle (1.1 oz left over)"_s << 2;
    // With no ounce count there is nothing to divide by the size of the bag, so one bag stands for
    // the need.
    QTest::newRow("a pinch with no ounce count") << Lines{{u"1 Pinch"_s, QVariant(), 3}} << u"1 lb Bag"_s << 16.0 << bar
                                                 << u" 1 × 1 lb Bag to have on hand"_s << 1;
    QTest::newRow("salt for the rim: one bag") << Lines{{QString(), QVariant(), 12}} << u"1 lb Bag"_s << 16.0 << bar
                                               << u" 1 × 1 lb Bag to have on hand"_s << 1;
    // Nothing measured and nothing to buy it in: the text still names the need, but the units are
    // 0.
    QTest::newRow("unmeasured, no unit") << Lines{{QString(), QVariant(), 12}} << QString() << 0.0 << bar
                                         << u" some to have on hand"_s << 0;
    // Pieces count by the number of their amount, never as an ounce each.
    QTest::newRow("wedges of limes bought each")
        << Lines{{u"1 Wedge"_s, 1.0, 12}} << u"Each"_s << 1.0 << bar << u" 12 items (12 wedges)"_s << 12;
    // For pieces the size means pieces in one unit: 5 x 3 = 15 slices out of 20 to a cucumber make
    // one item.
    QTest::newRow("slices of a cucumber")
        << Lines{{u"3 Slices"_s, 1.0, 5}} << u"Each"_s << 20.0 << bar << u" 1 item (15 slices)"_s << 1;
    // Kinds of piece are listed apart but bought together: 4 slices + 3 x 2 wedges = 10 items.
    QTest::newRow("mixed pieces") << Lines{{u"1 Slice"_s, 1.0, 4}, {u"2 Wedges"_s, 1.0, 3}} << u"Each"_s << 1.0 << bar
                                  << u" 10 items (4 slices, 6 wedges)"_s << 10;
    // 70 pieces at 20 to the bunch are 3.5, rounded up to 4.
    QTest::newRow("leaves by the bunch") << Lines{{u"10 Pieces"_s, 1.0, 7}} << u"Bunch"_s << 20.0 << bar
                                         << u" 4 × Bunch (70 pieces)"_s << 4;
    QTest::newRow("a dozen exactly") << Lines{{u"1 Piece"_s, 1.0, 12}} << u"Dozen"_s << 12.0 << bar
                                     << u" 1 × Dozen (12 pieces)"_s << 1;
    // Pieces can't be turned into ounces for a bag sold by weight, so they stand before it on
    // their own. The bag covers the two half cups alone: 2 x 4 = 8 oz of its 16.
    QTest::newRow("pieces of a bag bought by weight")
        << Lines{{u"6 Pieces"_s, 1.0, 1}, {u"0.5 Cup"_s, 4.0, 2}} << u"1 lb Bag"_s << 16.0 << bar
        << u" 6 pieces; 1 × 1 lb Bag (8 oz left over)"_s << 1;
    QTest::newRow("pieces, no unit") << Lines{{u"1 Sprig"_s, 1.0, 2}} << QString() << 0.0 << bar << u" 2 sprigs"_s << 0;
    // Without a purchase unit the system's own steps, never a count of dashes.
    QTest::newRow("no unit, bar") << Lines{{u"0.5 Ounce"_s, 0.5, 2}} << QString() << 0.0 << bar << u" 1 Ounce"_s << 0;
    QTest::newRow("no unit, english") << Lines{{u"1 tsp"_s, 0.125, 1}} << QString() << 0.0 << MeasureSystem::English
                                      << u" 1 Tsp."_s << 0;
    // 1.03125 oz at 33.8 oz to the litre is 30.5 ml, just past the half, so it rounds up to 31.
    QTest::newRow("no unit, metric") << Lines{{u"1 Dash"_s, 0.03125, 1}, {u"1 Ounce"_s, 1.0, 1}} << QString() << 0.0
                                     << MeasureSystem::Metric << u" 31 ml"_s << 0;
    QTest::newRow("no unit, big") << Lines{{u"2 Ounces"_s, 2.0, 12}} << QString() << 0.0 << bar << u" 2 Pints"_s << 0;
    QTest::newRow("dashes, no unit") << Lines{{u"2 Dashes"_s, 0.0625, 4}} << QString() << 0.0 << bar
                                     << u" some to have on hand"_s << 0;
    // A unit with size 0 can't be divided into, so the need falls back to the stepped amounts (2
    // oz reads as 3) and the units are 0.
    QTest::newRow("no price entry size") << Lines{{u"2 Ounces"_s, 2.0, 1}} << bottle << 0.0 << bar << u" 3 Ounces"_s
                                         << 0;
    // A total below zero gives neither a text nor a unit to buy.
    QTest::newRow("nothing at all") << Lines{{u"-2 Ounce"_s, -2.0, 1}} << bottle << 25.4 << bar << QString() << 0;
}

// The amount of a row in what a bartender buys: bottles of the stored size with what is left
// over, pieces as items, dashes and garnishes as one unit to have on hand.
void TestShopList::purchaseText()
{
    QFETCH(Lines, lines);
    QFETCH(QString, unitType);
    QFETCH(double, size);
    QFETCH(MeasureSystem, system);
    QFETCH(QString, text);
    QFETCH(int, units);
    // -1 is never an expected value, so the rows with 0 units also prove that PurchaseText sets
    // the number.
    int got = -1;
    QCOMPARE(shoplist::PurchaseText(needOf(lines), {unitType, size}, system, &got), text);
    QCOMPARE(got, units);
}

void TestShopList::bundledMargaritasForAParty_data()
{
    QTest::addColumn<MeasureSystem>("system");
    QTest::newRow("bar") << MeasureSystem::Bar;
    QTest::newRow("english") << MeasureSystem::English;
    QTest::newRow("metric") << MeasureSystem::Metric;
}

// Twelve Margaritas of the bundled database: limes as twelve items, the salt as one bag,
// every liquid in bottles; with the cabinet option what it has on hand leaves the list.
void TestShopList::bundledMargaritasForAParty()
{
    QFETCH(MeasureSystem, system);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"d.mdb"_s);
    // Works on a copy, because the Selected marks are changed below.
    QVERIFY(QFile::copy(QDir(test::BinDir()).filePath(u"DRINKS96.MDB"_s), path));
    // QFile::copy carries the permissions over, and a read-only original would leave a copy that
    // can't be changed.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    Result<std::unique_ptr<db::Database>> d = db::Database::open(path, db::OpenMode::ReadWrite);
    QVERIFY(d);
    db::Database& db = **d;
    // Takes everything out of the cabinet, so that only the marks set further down count.
    QVERIFY(test::Exec(db, u"UPDATE Ingredients SET Selected = 0"_s));

    Result<QList<shoplist::Row>> rows = shoplist::MakeList(db, {u"Margarita"_s}, 12, system);
    QVERIFY(rows);
    QHash<QString, shoplist::Row> by;
    for (const shoplist::Row& r : *rows) {
        by.insert(r.ingredient, r);
        // Holds for all three systems: no row may be given in dashes, and none may be left without
        // an amount.
        QVERIFY2(!r.amount.contains(u"Dash"_s, Qt::CaseInsensitive), qPrintable(r.ingredient + r.amount));
        QVERIFY2(!r.amount.trimmed().isEmpty(), qPrintable(r.ingredient));
    }
    // Checked before the lookups by name, since by[...] on a missing name would quietly insert an
    // empty row.
    QCOMPARE(by.keys().size(), 5);
    QCOMPARE(by[u"Lime"_s].amount, u" 12 items (12 wedges)"_s);
    QCOMPARE(by[u"Lime"_s].units, 12);
    QCOMPARE(by[u"Salt"_s].amount, u" 1 × 1 lb Bag to have on hand"_s);
    QCOMPARE(by[u"Tequila"_s].units, 1);
    // Only the beginning is compared, because what follows is in ounces or millilitres depending
    // on the system.
    QVERIFY(by[u"Tequila"_s].amount.startsWith(u" 1 × 750 ml Bottle ("_s));
    QCOMPARE(by[u"Triple Sec"_s].ounces, 12.0);
    QCOMPARE(by[u"Lime Juice"_s].units, 1);

    // Tequila and salt are on the shelf: they move to what is already there.
    QVERIFY(test::Exec(db, u"UPDATE Ingredients SET Selected = 1 WHERE Ingredient IN ('Tequila', 'Salt')"_s));
    QList<shoplist::Row> had;
    // The flag takes out what is marked Selected, and the rows taken out go into the list passed
    // last.
    Result<QList<shoplist::Row>> left = shoplist::MakeList(db, {u"Margarita"_s}, 12, system, true, &had);
    QVERIFY(left);
    QStringList listed, onHand;
    for (const shoplist::Row& r : *left)
        listed << r.ingredient;
    for (const shoplist::Row& r : had)
        onHand << r.ingredient;
    // Both parts are expected in order of ingredient name.
    QCOMPARE(listed, (QStringList{u"Lime"_s, u"Lime Juice"_s, u"Triple Sec"_s}));
    QCOMPARE(onHand, (QStringList{u"Salt"_s, u"Tequila"_s}));
    // Moving a row to the other part keeps its amount as it was.
    QCOMPARE(had.at(1).amount, by[u"Tequila"_s].amount);
}

// Generated drinks with a count each, over ingredients of every kind of purchase unit: each
// row's ounces, pieces and units to buy agree with a count made here from the drinks as
// generated, and what the text says of bottles and what is left over agrees with them.
void TestShopList::totalsMatchAnIndependentCount()
{
    // size is the ounces in one unit, or the number of pieces when byPiece is set.
    struct Unit
    {
        QString name;
        double size;
        bool byPiece;
    };
    // "Each" appears with 1 and with 20 pieces, so the count must use the size and not the name.
    // The last entry stands for an ingredient without a purchase unit.
    const QList<Unit> units = {{u"750 ml Bottle"_s, 25.4, false},
                               {u"200 ml Bottle"_s, 6.8, false},
                               {u"Quart"_s, 32, false},
                               {u"1 lb Bag"_s, 16, false},
                               {u"Each"_s, 1, true},
                               {u"Each"_s, 20, true},
                               {u"Bunch"_s, 20, true},
                               {u"Box of 100"_s, 100, true},
                               {QString(), 0, false}};
    // What one ingredient needs over all drinks. small stays true until a volume line is added, so
    // it marks needs made of nothing larger than dashes.
    struct Expected
    {
        double ounces = 0;
        bool small = true;
        qint64 pieces = 0;
        bool unmeasured = false;
    };
    // The fixed seed makes every run generate the same drinks.
    QRandomGenerator rng(8);
    for (int round = 0; round < 12; ++round) {
        QTemporaryDir dir;
        std::unique_ptr<db::Database> db = test::MakeBareFixtureDatabase(dir.filePath(u"d.mdb"_s));
        QVERIFY(db);
        const int ingredients = 12;
        QList<Unit> unitOf;
        for (int i = 1; i <= ingredients; ++i) {
            const Unit u = units[rng.bounded(static_cast<int>(units.size()))];
            unitOf << u;
            // Numbers are padded to two digits, such as "Ingredient 07". Size 0 goes in as a null
            // value, not as a number.
            QVERIFY(test::AddIngredient(*db, i, u"Ingredient %1"_s.arg(QString::number(i).rightJustified(2, u'0')), 0,
                                        u.name, 10.0, u.size > 0 ? QVariant(u.size) : QVariant()));
        }
        // Filled only for ingredients that some line uses, so its size is also the number of rows
        // expected.
        QHash<int, Expected> expected;
        QList<shoplist::Choice> choices;
        const int drinks = 1 + rng.bounded(15);
        for (int d = 1; d <= drinks; ++d) {
            const int count = 1 + rng.bounded(40);
            QVERIFY(test::AddDrink(*db, d, u"Drink %1"_s.arg(d)));
            choices.append({u"Drink %1"_s.arg(d), count});
            // The limit is drawn again on each pass, so a drink has from one to five lines, with
            // later ones less and less likely. The same ingredient may come up twice in one drink.
            for (int seq = 1; seq <= 1 + rng.bounded(5); ++seq) {
                const int ing = 1 + rng.bounded(ingredients);
                Expected& e = expected[ing];
                const int kind = rng.bounded(4);
                const int value = 1 + rng.bounded(4);
                if (kind == 0) { // pieces
                    const MeasureUnit m = std::array{MeasureUnit::Wedge, MeasureUnit::Slice, MeasureUnit::Sprig,
                                                     MeasureUnit::Peice}[rng.bounded(4u)];
                    // The line stores 1.0 ounce, but only e.pieces is raised. If MakeList took
                    // that ounce as a volume, the check of the ounces would fail.
                    QVERIFY(test::AddLine(*db, d, ing, seq, AmountText(QString::number(value), m, value), 1.0));
                    e.pieces += static_cast<qint64>(value) * count;
                } else if (kind == 1) { // a volume
                    const MeasureUnit m = std::array{MeasureUnit::Ounce, MeasureUnit::Cup, MeasureUnit::Teaspoon,
                                                     MeasureUnit::ML, MeasureUnit::Jigger}[rng.bounded(5u)];
                    const float oz = OunceCount(m, value);
                    QVERIFY(test::AddLine(*db, d, ing, seq, AmountText(QString::number(value), m, value), oz));
                    // The same single-precision value that is stored is widened and multiplied
                    // here, so both sums start from equal numbers.
                    e.ounces += static_cast<double>(oz) * count;
                    e.small = false;
                } else if (kind == 2) { // dashes
                    const float oz = OunceCount(MeasureUnit::Dash, value);
                    QVERIFY(test::AddLine(*db, d, ing, seq,
                                          AmountText(QString::number(value), MeasureUnit::Dash, value), oz));
                    // Adds ounces but leaves small alone, unlike the volume lines.
                    e.ounces += static_cast<double>(oz) * count;
                } else { // nothing measured
                    // Neither an amount nor an ounce count: the ingredient must still get a row.
                    QVERIFY(test::AddLine(*db, d, ing, seq));
                    e.unmeasured = true;
                }
            }
        }
        Result<QList<shoplist::Row>> rows = shoplist::MakeList(*db, choices, MeasureSystem::Bar, false, nullptr);
        QVERIFY(rows);
        QCOMPARE(rows->size(), expected.size());
        // Captures the number of units and the ounces left over, as in " 2 × 750 ml Bottle (24.8
        // oz left over)".
        static const QRegularExpression leftOver(u"(\\d+) × [^(]*\\(([\\d.]+) oz left over\\)"_s);
        for (const shoplist::Row& r : *rows) {
            // "Ingredient " is 11 characters long, so the rest is the number.
            const int ing = r.ingredient.mid(11).toInt();
            const Expected e = expected.value(ing);
            const Unit u = unitOf[ing - 1];
            const QString what = r.ingredient + r.amount;
            QVERIFY2(qAbs(r.ounces - e.ounces) < 1e-6, qPrintable(what));
            QCOMPARE(r.pieces, static_cast<double>(e.pieces));
            // Units: whole purchase units covering what is measured in the unit's own terms.
            qint64 want = 0;
            // Division rounded up in whole numbers: 70 pieces at 20 give (70 + 19) / 20 = 4.
            if (u.size > 0 && u.byPiece && e.pieces > 0)
                want = (e.pieces + static_cast<qint64>(u.size) - 1) / static_cast<qint64>(u.size);
            else if (u.size > 0 && !u.byPiece && e.ounces > 0)
                want = std::max<qint64>(1, static_cast<qint64>(std::ceil(e.ounces / u.size - 1e-9)));
            // A single unit to have on hand applies only when nothing at all is measured. Pieces
            // of something sold by weight leave the units at 0.
            if (want == 0 && u.size > 0 && e.unmeasured && e.pieces == 0 && e.ounces == 0)
                want = 1;
            QVERIFY2(r.units == want, qPrintable(what + u" wants %1"_s.arg(want)));
            const double bought = static_cast<double>(want) * u.size;
            // Whatever is bought covers the need; a unit less would not.
            if (u.size > 0 && !u.byPiece && e.ounces > 0) {
                // Two bounds: the units cover the need, and one unit fewer would fall short of it.
                QVERIFY2(bought + 1e-6 >= e.ounces && bought - u.size < e.ounces, qPrintable(what));
                const QRegularExpressionMatch m = leftOver.match(r.amount);
                if (m.hasMatch()) {
                    QCOMPARE(m.captured(1).toLongLong(), want);
                    // The text has one decimal, so it may be off by up to 0.05.
                    QVERIFY2(qAbs(m.captured(2).toDouble() - (bought - e.ounces)) <= 0.05 + 1e-9, qPrintable(what));
                } else {
                    // No left-over note is right in two cases only: one unit on hand for a need in
                    // dashes that fits in it, or units used up to within the 0.05 that one decimal
                    // can't show.
                    QVERIFY2(r.amount.contains(u"to have on hand"_s) ? e.small && e.ounces <= u.size
                                                                     : qAbs(bought - e.ounces) < 0.05,
                             qPrintable(what));
                }
            }
            QVERIFY2(!r.amount.contains(u"Dash"_s), qPrintable(what));
        }
    }
}

void TestShopList::subtractCabinet_data()
{
    QTest::addColumn<bool>("subtract");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("had");
    QTest::newRow("everything") << false << QStringList{u"Gin"_s, u"Lime Juice"_s} << QStringList{};
    QTest::newRow("cabinet left out") << true << QStringList{u"Lime Juice"_s} << QStringList{u"Gin"_s};
}

// With the option, what the cabinet has on hand leaves the list for the "already have" part,
// with its amount; nothing else changes.
void TestShopList::subtractCabinet()
{
    QFETCH(bool, subtract);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, had);
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db = test::MakeBareFixtureDatabase(dir.filePath(u"d.mdb"_s));
    QVERIFY(db);
    // The last argument puts the gin in the cabinet; the lime juice isn't there.
    QVERIFY(test::AddIngredient(*db, 1, u"Gin"_s, 0, {}, {}, {}, true));
    QVERIFY(test::AddIngredient(*db, 2, u"Lime Juice"_s));
    QVERIFY(test::AddDrink(*db, 1, u"Gimlet"_s));
    QVERIFY(test::AddLine(*db, 1, 1, 1, u"1.5 oz"_s, 1.5) && test::AddLine(*db, 1, 2, 2, u"0.5 oz"_s, 0.5));
    QList<shoplist::Row> onHand;
    Result<QList<shoplist::Row>> rows =
        shoplist::MakeList(*db, {u"Gimlet"_s}, 2, MeasureSystem::Bar, subtract, &onHand);
    QVERIFY(rows);
    QStringList got, gotHad;
    for (const shoplist::Row& r : *rows)
        got << r.ingredient;
    for (const shoplist::Row& r : onHand)
        gotHad << r.ingredient;
    QCOMPARE(got, listed);
    QCOMPARE(gotHad, had);
    // 2 x 1.5 = 3 oz, which reads as 4. The comparison of gotHad has already returned if the list
    // is empty, so first() has a row.
    if (subtract)
        QCOMPARE(onHand.first().amount, u" 4 Ounces"_s);
}

void TestShopList::saveAndOpen()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"party.LST"_s);
    QVERIFY(shoplist::SaveListFile(path, {u"Gimlet"_s, u"Piña Colada"_s}, 12));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The literal is split after \xf1 because the "a" that follows is a hex digit and would be
    // read as part of the escape. The byte is the n with tilde in Windows-1252.
    QCOMPARE(f.readAll(), QByteArray("Selected Drinks:\r\nGimlet\r\nPi\xf1"
                                     "a Colada\r\nNum Drinks:\r\n 12\r\n"));
    f.close();
    Result<shoplist::SavedList> back = shoplist::ReadListFile(path);
    QVERIFY(back);
    QCOMPARE(back->drinks, (QStringList{u"Gimlet"_s, u"Piña Colada"_s}));
    // The blank written before the number is gone when the file is read back.
    QCOMPARE(back->count, u"12"_s);

    // A failed write leaves the old file whole.
    QVERIFY(!shoplist::SaveListFile(dir.filePath(u"no/such/folder/x.LST"_s), {u"Gimlet"_s}, 1));
    // Lines with blanks around them and bare line feeds read the same.
    Result<shoplist::SavedList> loose = shoplist::ParseListFile("  Selected Drinks:  \n  Gimlet \nNum Drinks:\n 3\n");
    QVERIFY(loose);
    QCOMPARE(loose->drinks, QStringList{u"Gimlet"_s});
    QCOMPARE(loose->count, u"3"_s);
}

void TestShopList::namesInAnyScriptComeBack_data()
{
    QTest::addColumn<QStringList>("drinks");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("Windows-1252") << QStringList{u"Gimlet"_s, u"Piña Colada"_s, u"Café Brûlot"_s} << false;
    QTest::newRow("Cyrillic") << QStringList{u"Gimlet"_s, u"Белый русский"_s} << true;
    QTest::newRow("Japanese") << QStringList{u"梅酒サワー"_s} << true;
    QTest::newRow("emoji and accents") << QStringList{u"Café 🍹"_s, u"Piña Colada"_s} << true;
    // Windows-1252 has a byte for the euro sign, so no UTF-8 is needed.
    QTest::newRow("euro sign fits 1252") << QStringList{u"€uro Fizz"_s} << false;
    // Windows-1252 bytes of these letters would read back as UTF-8 ("é").
    QTest::newRow("1252 that reads as UTF-8") << QStringList{u"GiÃ©t"_s, u"Gi\u00ef\u00bb\u00bft"_s} << true;
}

// A saved choice gives back exactly the names stored, in any script: Windows-1252 when they
// fit it, UTF-8 behind a byte-order mark when not; the count line as ever.
void TestShopList::namesInAnyScriptComeBack()
{
    QFETCH(QStringList, drinks);
    QFETCH(bool, utf8);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"any.LST"_s);
    TextEncoding used = TextEncoding::Cp1252;
    QVERIFY(shoplist::SaveListFile(path, drinks, 40, &used));
    QCOMPARE(used == TextEncoding::Utf8, utf8);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The mark must be there exactly when UTF-8 is reported, since it tells a reader which
    // encoding to use.
    QCOMPARE(bytes.startsWith(kUtf8Bom), utf8);
    // A letter lost in conversion would turn into a question mark, and no name here has one of its
    // own.
    QVERIFY(!bytes.contains('?'));
    // Every drink has the common count, so the file ends with the count line and no section of own
    // counts follows.
    QVERIFY(bytes.endsWith("Num Drinks:\r\n 40\r\n"));
    Result<shoplist::SavedList> back = shoplist::ReadListFile(path);
    QVERIFY(back);
    QCOMPARE(back->drinks, drinks);
    QCOMPARE(back->count, u"40"_s);
}

// Generated choices, every drink with its own count or the common one, names in several
// scripts: saving and opening gives the same drinks and counts back. What a reader that stops
// after the count line sees (the drinks and the common count) is the file an older release
// writes for the same drinks, byte for byte.
void TestShopList::ownCountsRoundTrip()
{
    // Some names look like parts of the file: one has a tab, which also stands between an own
    // count and its name, one equals the heading of the counts section, and one starts with a
    // number.
    const QStringList pool = {u"Margarita"_s, u"Piña Colada"_s, u"Белый русский"_s, u"梅酒サワー"_s,
                              u"Café 🍹"_s,    u"Gin\tTonic"_s,  u"Drink Counts:"_s, u"12 Mile Limo"_s};
    QRandomGenerator rng(10);
    QTemporaryDir dir;
    for (int round = 0; round < 40; ++round) {
        const int common = 1 + rng.bounded(9999);
        QList<shoplist::Choice> choices;
        QStringList names;
        for (const QString& name : pool) {
            // About a third of the names are left out each round, so the number of drinks varies.
            if (rng.bounded(3) == 0)
                continue;
            // About half the drinks keep the common count, so files with and without own counts
            // both occur.
            const int count = rng.bounded(2) == 0 ? common : 1 + rng.bounded(9999);
            choices.append({name, count});
            names << name;
        }
        const QString path = dir.filePath(u"r%1.LST"_s.arg(round));
        QVERIFY(shoplist::SaveListFile(path, choices, common));
        Result<shoplist::SavedList> back = shoplist::ReadListFile(path);
        QVERIFY(back);
        QCOMPARE(back->drinks, names);
        QCOMPARE(back->count, QString::number(common));
        // Drinks without an own count get the common one here. The result of DrinkCount can be
        // used unchecked, because common lies between 1 and 9999.
        const QList<shoplist::Choice> got = shoplist::SavedChoices(*back, *shoplist::DrinkCount(back->count));
        QCOMPARE(got.size(), choices.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            QCOMPARE(got[i].drink, choices[i].drink);
            QCOMPARE(got[i].count, choices[i].count);
        }
        const QByteArray bytes = shoplist::ListFileBytes(choices, common);
        const QByteArray old = shoplist::ListFileBytes(names, common);
        // The own counts may only be added at the end; everything before them has to stay as it is
        // for names alone.
        QVERIFY(bytes.startsWith(old));
        const bool own = std::any_of(choices.cbegin(), choices.cend(),
                                     [common](const shoplist::Choice& c) { return c.count != common; });
        // The extra section is there exactly when at least one count differs from the common one.
        QCOMPARE(bytes.size() > old.size(), own);
    }
}

void TestShopList::ownCountsRefused_data()
{
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<QString>("message");
    const QString format = u"This file is not in the correct format for a saved shopping list."_s;
    const QString count = u"Please enter a number greater than or equal to 1 for the number of drinks to make."_s;
    // Without a tab the line can't be split into count and name, so the format is at fault and not
    // the number.
    QTest::newRow("no tab") << QByteArray("Drink Counts:\r\nGimlet\r\n") << format;
    QTest::newRow("zero") << QByteArray("Drink Counts:\r\n0\tGimlet\r\n") << count;
    // 40000 is above the largest count, 32767, and has more digits than the count box takes.
    QTest::newRow("five digits") << QByteArray("Drink Counts:\r\n40000\tGimlet\r\n") << count;
    QTest::newRow("not a number") << QByteArray("Drink Counts:\r\nmany\tGimlet\r\n") << count;
}

// An own count that is not a count is refused as the common count is, never cut or dropped.
void TestShopList::ownCountsRefused()
{
    QFETCH(QByteArray, tail);
    QFETCH(QString, message);
    Result<shoplist::SavedList> read =
        shoplist::ParseListFile("Selected Drinks:\r\nGimlet\r\nNum Drinks:\r\n 3\r\n" + tail);
    QVERIFY(!read);
    QCOMPARE(read.error().text, message);
}

void TestShopList::countFitsBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    QTest::newRow("four digits") << u"9999"_s << true;
    // Only the text between the blanks is measured; the whole has six characters.
    QTest::newRow("blanks around") << u"  12  "_s << true;
    QTest::newRow("five digits") << u"40000"_s << false;
    // Under the 32767 that DrinkCount allows, but still five digits, so the box sets the tighter
    // limit.
    QTest::newRow("five digits under the limit") << u"12345"_s << false;
    // Empty text fits the box; it is DrinkCount that refuses it.
    QTest::newRow("empty") << QString() << true;
}

// The count box holds four characters: a longer count is refused, never cut to four.
void TestShopList::countFitsBox()
{
    QFETCH(QString, text);
    QFETCH(bool, fits);
    QCOMPARE(shoplist::CountFitsBox(text), fits);
}

void TestShopList::openRefusals()
{
    QTemporaryDir dir;
    Result<shoplist::SavedList> missing = shoplist::ReadListFile(dir.filePath(u"gone.LST"_s));
    QVERIFY(!missing);
    // The message gives the full path that was asked for.
    QCOMPARE(missing.error().text, u"The file '"_s + dir.filePath(u"gone.LST"_s) + u"' Could not be found."_s);

    // The first line has to be the exact heading: this one has a small "d" and no colon.
    Result<shoplist::SavedList> wrong = shoplist::ParseListFile("Selected drinks\r\nGimlet\r\n");
    QVERIFY(!wrong);
    QCOMPARE(wrong.error().text, u"This file is not in the correct format for a saved shopping list."_s);
    QVERIFY(!shoplist::ParseListFile(QByteArray()));

    // No count line: the drinks, and an empty count.
    Result<shoplist::SavedList> cut = shoplist::ParseListFile("Selected Drinks:\r\nGimlet\r\n");
    QVERIFY(cut);
    QCOMPARE(cut->count, QString());
}

void TestShopList::print()
{
    Recorder r;
    // A fixed time keeps the printed date the same on every run.
    const QDateTime when(QDate(2026, 12, 5), QTime(18, 30));
    QVERIFY(shoplist::PrintList(r, {u"A"_s, u"B"_s, u"C"_s, u"D"_s}, u"12"_s, MeasureSystem::English,
                                {{u"Gin"_s, u" 8 Ounces"_s}}, when));
    QCOMPARE(r.ended, 1);
    QCOMPARE(r.printed.at(0), u"18|Quaffix Shopping List"_s);
    QVERIFY(r.printed.at(1).startsWith(u"8|"_s));
    // Only the year is checked, so the form of the date is left open.
    QVERIFY(r.printed.at(1).contains(u"2026"_s));
    QCOMPARE(r.printed.at(2), u"8|Printed with Quaffix"_s);
    QCOMPARE(r.printed.at(3), u"10b|Selected Drinks"_s);
    // Drinks fill three columns, at 5, 50 and 95, and the fourth starts again at 5.
    QCOMPARE(r.printed.mid(4, 4), (QStringList{u"8|@5 A"_s, u"8|@50 B"_s, u"8|@95 C"_s, u"8|@5 D"_s}));
    QCOMPARE(r.printed.at(8), u"10b|Settings"_s);
    QCOMPARE(r.printed.at(9), u"8|@5 12 drinks using English measurements."_s);
    QCOMPARE(r.printed.at(10), u"10b|Shopping List"_s);
    // The amount keeps its own leading blank, hence the two blanks after "@50". Comparing
    // everything from 11 on also shows that nothing follows the page number.
    QCOMPARE(r.printed.mid(11), (QStringList{u"8|@5 Gin"_s, u"8|@50  8 Ounces"_s, u"8|Page 1"_s}));
}

void TestShopList::printOnPages_data()
{
    QTest::addColumn<int>("drinks");
    QTest::addColumn<int>("rows");
    QTest::newRow("empty list") << 0 << 0;
    QTest::newRow("one page") << 4 << 10;
    // Enough to need a second page, which the last check of the test asks for by this number.
    QTest::newRow("112 rows") << 80 << 112;
    // The drinks alone go past a page, so the break falls in the part before the shopping rows.
    QTest::newRow("drinks over a page") << 400 << 5;
    QTest::newRow("many rows") << 3 << 400;
}

// However long the list, every drink and every row is printed once, in order, inside the
// printable area; each page has its number at its foot; a page after the first repeats the
// title and the heading of the part that goes on.
void TestShopList::printOnPages()
{
    QFETCH(int, drinks);
    QFETCH(int, rows);
    QStringList names;
    for (int i = 0; i < drinks; ++i)
        names << u"Drink %1"_s.arg(i);
    QList<shoplist::Row> list;
    // Amounts start at 2, so the plural is right in every row.
    for (int i = 0; i < rows; ++i)
        list.append({u"Ingredient %1"_s.arg(i), u" %1 Ounces"_s.arg(i + 2)});
    print::RecordingPrinter p;
    QVERIFY(
        shoplist::PrintList(p, names, u"7"_s, MeasureSystem::Bar, list, QDateTime(QDate(2026, 12, 5), QTime(9, 0))));
    QCOMPARE(p.documentsEnded, 1);

    QStringList printedDrinks, printedRows;
    for (const print::RecordingPrinter::Item& i : p.items) {
        // The whole height of the text must fit, not just its upper edge; the small margins allow
        // for rounding in added positions.
        QVERIFY2(i.y >= -1e-9 && i.y + print::RecordingPrinter::LineHeight(i.points) <= p.printableHeight() + 1e-9,
                 qPrintable(i.text));
        // The blank at the end of each prefix keeps headings from being taken for drinks or rows.
        if (i.text.startsWith(u"Drink "_s))
            printedDrinks << i.text;
        else if (i.text.startsWith(u"Ingredient "_s))
            printedRows << i.text;
    }
    // Comparing whole lists catches items lost, printed twice or out of order at a page break.
    QCOMPARE(printedDrinks, names);
    QStringList rowNames;
    for (const shoplist::Row& r : list)
        rowNames << r.ingredient;
    QCOMPARE(printedRows, rowNames);

    for (int page = 1; page <= p.pagesStarted(); ++page) {
        const QList<print::RecordingPrinter::Item> on = p.onPage(page);
        QVERIFY(!on.isEmpty());
        double lowest = 0;
        QString last;
        for (const print::RecordingPrinter::Item& i : on)
            if (i.y >= lowest) {
                lowest = i.y;
                last = i.text;
            }
        QCOMPARE(last, u"Page %1"_s.arg(page));
        QCOMPARE(on.first().text, u"Quaffix Shopping List"_s);
        // The item after the title has to be the heading of the part that was cut by the page
        // break.
        if (page > 1)
            QVERIFY2(on.at(1).text.endsWith(u" (continued)"_s), qPrintable(on.at(1).text));
    }
    if (rows == 112)
        QCOMPARE_GT(p.pagesStarted(), 1);
}

// A core application is enough, since the printers used here don't draw on a screen.
QTEST_GUILESS_MAIN(TestShopList)
#include "test_shoplist.moc"
