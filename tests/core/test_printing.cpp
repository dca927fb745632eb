// SPDX-License-Identifier: GPL-3.0-or-later
// The print layouts drawn through the recording page printer: the card stocks' geometry,
// wrapping by width and by character count, sheets and pages, the heading, the footer and
// the booklet's columns, the index format's paper, the content options, and failures.

#include "common/money.h"
#include "printing/cards.h"
#include "printing/pages.h"
#include "testing/recordingprinter.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qfx;
using namespace qfx::print;
using Item = RecordingPrinter::Item;

// Runs the print layouts against a RecordingPrinter, which keeps each drawn text and picture with
// its page, position and size, and compares these records with the expected geometry in inches.
// Drinks come from an in-memory source or, for the lookup tests, from a database file, through the
// same DrinkSource interface. A method ending in _data fills the rows for the test it is named
// after, and that test runs once per row. Tests that print make their own source, options and
// printer, so they share no state that depends on their order.
Q_DECLARE_METATYPE(qfx::print::Layout)

namespace {

// Drinks held in memory, looked up by name.
class FakeDrinks : public DrinkSource
{
public:
    // The key is the exact name, letter case included, and has to match the name field of the
    // stored drink because the layouts ask by name.
    QMap<QString, DrinkPrintData> drinks;
    std::optional<Error> failOn; // the lookup of "Broken" fails with this
    // Counts each call, found or not, so a test can show that a layout asks once per name.
    int lookups = 0;

    // There are three outcomes: an error, a success without data for an unknown name, and a
    // success with a copy of the drink. Layouts stop at the first and pass over the second.
    Result<std::optional<DrinkPrintData>> SetCurDrink(const QString& sDrink) override
    {
        ++lookups;
        // Tested before the map, so "Broken" fails without ever being added; with failOn unset it
        // is a name like others.
        if (failOn && sDrink == u"Broken")
            return *failOn;
        if (!drinks.contains(sDrink))
            return std::optional<DrinkPrintData>();
        return std::optional<DrinkPrintData>(drinks.value(sDrink));
    }

    // Puts a drink with fixed glass, category, price and cost into the map, replacing one of the
    // same name. The reference returned points into the map, so a test can append ingredients of
    // its own after the call and the layouts will see them.
    DrinkPrintData& add(const QString& name, int ingredients = 2, const QString& recipe = u"Stir."_s)
    {
        DrinkPrintData d;
        d.name = name;
        d.glass = 3;
        d.category = u"Cocktail"_s;
        d.description = recipe;
        d.price = 2.5;
        d.cost = 0.75;
        // Even numbers are on hand and odd ones are not. With three ingredients, Ing1 and Ing3 are
        // the missing ones, which the page layouts mark with "(*)".
        for (int i = 1; i <= ingredients; ++i)
            d.ingredients.append({u"Ing%1"_s.arg(i), u"%1 oz"_s.arg(i), i % 2 == 0});
        // The assignment yields the element in the map, not the local d, so the reference outlives
        // this method.
        return drinks[name] = d;
    }
};

// Numbers are padded to two digits, "Drink 01" to "Drink 12", so names have one length and the
// number starts at the seventh character, where bookletFillsTwoColumns reads it.
QStringList Names(int n, const QString& prefix = u"Drink"_s)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << u"%1 %2"_s.arg(prefix).arg(i, 2, 10, QChar(u'0'));
    return out;
}

// Default options with the print time pinned, so that the date line in the heading is the same on
// each run.
PrintOptions Fixed()
{
    PrintOptions o;
    o.printedAt = QDateTime(QDate(2026, 12, 20), QTime(9, 30));
    return o;
}

// Positions are sums of line heights and fractions of an inch in floating point, so they are
// compared to within a millionth of an inch rather than exactly.
constexpr double kEps = 1e-6;

} // namespace

// Qt Test finds these slots by name: a slot X_data is not a test itself but supplies the rows of
// X. A renamed test without its renamed data slot would find no columns to fetch.
class TestPrinting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void glassPicture_data();
    void glassPicture();
    void paperSizeCheck_data();
    void paperSizeCheck();
    void wrapByWidth_data();
    void wrapByWidth();
    void splitByCount_data();
    void splitByCount();

    void firstCard_data();
    void firstCard();
    void cardsFillSheetsInOrder();
    void cardIngredientsTwoToARow();
    void tallRecipeIsCutAtTheCardsBottom();
    void bundledCardsLoseNoWord_data();
    void bundledCardsLoseNoWord();
    void cardsRefuseLargerPaper();

    void condensedHeadingAndBlock();
    void priceLine_data();
    void priceLine();
    void contentOptions_data();
    void contentOptions();
    void condensedFooterAndNextPage();
    void bookletFillsTwoColumns();
    void longTextStaysInItsColumn_data();
    void longTextStaysInItsColumn();
    void indexFormatUsesThePaperGiven();
    void emptySelection_data();
    void emptySelection();
    void failuresAreReported();
    void lookupSourceReadsTheDatabase();
    void chosenNamesInListOrder_data();
    void chosenNamesInListOrder();
};

// Glasses 1 to 23 map to the picture 24 higher, so 1 gives 25 and 23 gives 47. The rows 0 and 24
// stand just outside that range and fall back to picture 48, as do values further off and negative
// ones.
void TestPrinting::glassPicture_data()
{
    QTest::addColumn<int>("glass");
    QTest::addColumn<int>("picture");
    QTest::addColumn<QString>("name");
    QTest::newRow("1") << 1 << 25 << "Collins Glass";
    QTest::newRow("23") << 23 << 47 << "Coupette Glass";
    QTest::newRow("24") << 24 << 48 << "Unknown Glass Type";
    QTest::newRow("0") << 0 << 48 << "Unknown Glass Type";
    QTest::newRow("31") << 31 << 48 << "Unknown Glass Type";
    QTest::newRow("-2") << -2 << 48 << "Unknown Glass Type";
}

void TestPrinting::glassPicture()
{
    QFETCH(int, glass);
    QFETCH(int, picture);
    QFETCH(QString, name);
    const GlassPict g = SetGlassPict(glass);
    QCOMPARE(g.picture, picture);
    QCOMPARE(g.name, name);
}

// Sizes are given as text, as they would be typed. 8.5 by 11 still passes, while a larger width or
// height, zero, a negative number or text that is no number is refused.
void TestPrinting::paperSizeCheck_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<bool>("passes");
    QTest::newRow("defaults") << "8.5"
                              << "11" << true;
    QTest::newRow("half letter") << "5.5"
                                 << "8.5" << true;
    QTest::newRow("width 9") << "9"
                             << "11" << false;
    QTest::newRow("height 11.5") << "8.5"
                                 << "11.5" << false;
    QTest::newRow("zero width") << "0"
                                << "11" << false;
    QTest::newRow("negative height") << "4"
                                     << "-1" << false;
    QTest::newRow("not a number") << "wide"
                                  << "11" << false;
    QTest::newRow("empty") << ""
                           << "11" << false;
    // The text is read as a number: trailing zeros do not matter, so 8.50 by 11.0 is the same
    // paper as 8.5 by 11.
    QTest::newRow("8.50 checked") << "8.50"
                                  << "11.0" << true;
}

void TestPrinting::paperSizeCheck()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(bool, passes);
    QCOMPARE(CheckPaperSize(width, height).has_value(), passes);
}

void TestPrinting::wrapByWidth_data()
{
    // At 10 pt each character is 10/144 in wide: 1 inch holds 14 characters (the 15th
    // reaches the width).
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("fits") << "Stir well." << 1.0 << QStringList{u"Stir well."_s};
    // The blank at the break stays at the end of its line and does not count against the width.
    // "Shake with ice" is 14 characters, 0.97 in; with its blank it would be 1.04 in and still
    // belongs there.
    QTest::newRow("breaks after blank") << "Shake with ice and strain" << 1.0
                                        << QStringList{u"Shake with ice "_s, u"and strain"_s};
    // A carriage return with its line feed is one break, and two pairs in a row leave an empty
    // line between the texts.
    QTest::newRow("line breaks") << "Shake.\r\nStrain.\r\n\r\nServe." << 1.0
                                 << QStringList{u"Shake."_s, u"Strain."_s, u""_s, u"Serve."_s};
    QTest::newRow("lone line feed keeps the next letter")
        << "Shake.\nStrain." << 1.0 << QStringList{u"Shake."_s, u"Strain."_s};
    // A word of 20 letters has no blank to break at, so it is cut after the 14 that fit and the
    // other 6 go on the next line.
    QTest::newRow("long word") << "Supercalifragilistic" << 1.0 << QStringList{u"Supercalifragi"_s, u"listic"_s};
    // Empty text gives no line at all, unlike the empty line inside a text above, so the caller
    // does not move down for it.
    QTest::newRow("empty") << "" << 1.0 << QStringList{};
    // "Shake it vigorously" is 19 characters. The last word goes down whole, because its 10
    // letters fit on a line of their own.
    QTest::newRow("last word too wide") << "Shake it vigorously" << 1.0 << QStringList{u"Shake it "_s, u"vigorously"_s};
}

void TestPrinting::wrapByWidth()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(QStringList, lines);
    RecordingPrinter p;
    // The font has to be set before wrapping, since widths are measured with the printer's current
    // size; the expected lines hold for 10 pt.
    p.setFont(u"Arial"_s, 10);
    const QStringList got = WrapByWidth(p, text, width);
    QCOMPARE(got, lines);
    // Trimmed, because a blank kept at the end of a line may hang over the width.
    for (const QString& l : got)
        QVERIFY(p.textWidth(l.trimmed()) < width + kEps);
}

// These rows hold for the limit of 70 that the test passes; here characters are counted, so no
// printer or font is involved.
void TestPrinting::splitByCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    const QString seventy = QString(69, u'a') + u'.';
    QTest::newRow("70 characters") << seventy << QStringList{seventy};
    // 40 letters, a blank and 30 letters make 71, one too many. The break comes after the blank,
    // which stays with the first line as in WrapByWidth.
    const QString withBlank = QString(40, u'a') + u' ' + QString(30, u'b');
    QTest::newRow("71 characters with a blank")
        << withBlank << QStringList{QString(40, u'a') + u' ', QString(30, u'b')};
    QTest::newRow("90-character word") << QString(90, u'w') << QStringList{QString(70, u'w'), QString(20, u'w')};
    // Unlike WrapByWidth, line breaks do not end a line here. The carriage return and the line
    // feed each become a blank, hence the two blanks in a row.
    QTest::newRow("line breaks become blanks") << u"Shake.\r\nStrain."_s << QStringList{u"Shake.  Strain."_s};
    QTest::newRow("empty") << QString() << QStringList{};
}

void TestPrinting::splitByCount()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(SplitByCount(text, 70), lines);
}

// Positions are inches on the full sheet: the card's left and right text edges and its top. The
// side is the edge length of the square glass picture, and categoryLine tells whether the category
// is expected in print.
void TestPrinting::firstCard_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<bool>("glasses");
    QTest::addColumn<bool>("category");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("side");
    QTest::addColumn<double>("nameSize");
    QTest::addColumn<double>("textSize");
    QTest::addColumn<bool>("categoryLine");
    // The recording printer's area is 8 x 10.5: the sheet's positions move up and left by 0.25.
    QTest::newRow("business") << Layout::BusinessCards << true << true << 0.85 << 4.15 << 0.6 << 0.25 << 10.0 << 7.0
                              << false;
    QTest::newRow("business, no glasses")
        << Layout::BusinessCards << false << true << 0.85 << 4.15 << 0.6 << 0.25 << 10.0 << 7.0 << false;
    QTest::newRow("small rotary") << Layout::SmallRotaryCards << true << true << 0.35 << 4.15 << 1.27 << 0.375 << 12.0
                                  << 10.0 << false;
    // Large rotary and index cards have the same measures. This row has the category line and the
    // next one switches it off, so the pair shows both states of the option.
    QTest::newRow("large rotary") << Layout::LargeRotaryCards << true << true << 1.85 << 6.65 << 1.1 << 0.5 << 14.0
                                  << 12.0 << true;
    QTest::newRow("index cards, no category")
        << Layout::IndexCards << true << false << 1.85 << 6.65 << 1.1 << 0.5 << 14.0 << 12.0 << false;
}

// Prints one drink and follows its card downwards: the name at the top left, the category where
// there is one, then the ingredients in two columns, with the glass picture at the top right.
void TestPrinting::firstCard()
{
    QFETCH(Layout, layout);
    QFETCH(bool, glasses);
    QFETCH(bool, category);
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(double, top);
    QFETCH(double, side);
    QFETCH(double, nameSize);
    QFETCH(double, textSize);
    QFETCH(bool, categoryLine);

    FakeDrinks drinks;
    drinks.add(u"Gimlet"_s, 3, u"Shake."_s);
    PrintOptions o = Fixed();
    o.glasses = glasses;
    o.category = category;
    RecordingPrinter p;
    const Result<PrintSummary> run = RunLayout(layout, p, drinks, {u"Gimlet"_s}, o);
    QVERIFY(run);
    QCOMPARE(run->drinks, 1);
    QCOMPARE(p.documentsEnded, 1);

    // Half of what the recorder's area lacks from the sheet: (8.5 - 8) / 2 and (11 - 10.5) / 2.
    const double dx = 0.25, dy = 0.25;
    const std::optional<Item> name = p.find(u"Gimlet"_s);
    QVERIFY(name);
    QCOMPARE_LT(std::abs(name->x - (left - dx)), kEps);
    QCOMPARE_LT(std::abs(name->y - (top - dy)), kEps);
    QCOMPARE(name->points, nameSize);
    QCOMPARE(name->typeface, u"Arial"_s);
    QVERIFY(!name->bold);

    // One blank line at the text size, then (index cards) the category and a blank line.
    double y = top - dy + RecordingPrinter::LineHeight(nameSize) + RecordingPrinter::LineHeight(textSize);
    // The business and small rotary rows have the category option on and still expect no line, so
    // the stock decides as well as the option.
    QCOMPARE(p.find(u"Cocktail"_s).has_value(), categoryLine);
    if (categoryLine)
        y += 2 * RecordingPrinter::LineHeight(textSize);
    const std::optional<Item> first = p.find(u"1 oz Ing1"_s);
    const std::optional<Item> second = p.find(u"2 oz Ing2"_s);
    QVERIFY(first && second);
    QCOMPARE_LT(std::abs(first->y - y), kEps);
    // The second column starts halfway between the text edges: on a business card 0.85 - 0.25 +
    // 3.30 / 2 = 2.25 in.
    QCOMPARE_LT(std::abs(second->x - (left - dx + (right - left) / 2)), kEps);
    QCOMPARE(first->points, textSize);
    // Cards never mark the ingredients not on hand.
    QVERIFY(!p.find(u"(*)"_s, true));

    const QList<Item> pictures = p.pictures();
    QCOMPARE(pictures.size(), glasses ? 1 : 0);
    if (glasses) {
        // Glass 3, which add() gives each drink, has picture 3 + 24 = 27.
        QCOMPARE(pictures[0].picture, 27);
        // The picture ends at the card's right text edge and starts level with the name, so on a
        // business card its left side is at 3.90 - 0.25 = 3.65 in.
        QCOMPARE(pictures[0].rect, QRectF(right - dx - side, top - dy, side, side));
    }
}

// A sheet of small rotary cards holds eight, two across and four down. The source is shared by the
// three blocks, so its lookup count adds up to the last line.
void TestPrinting::cardsFillSheetsInOrder()
{
    FakeDrinks drinks;
    for (const QString& n : Names(9))
        drinks.add(n);
    const QStringList nine = Names(9);
    {
        RecordingPrinter p;
        QVERIFY(PrintSmallRotaryCards(p, drinks, nine, Fixed()));
        QCOMPARE(p.pagesStarted(), 2);
        // Left to right, top to bottom: drink 3 opens the second row.
        const Item d2 = *p.find(u"Drink 02"_s), d3 = *p.find(u"Drink 03"_s);
        // The second card lies 4.00 in to the right of the first, 0.35 + 4.00 = 4.35, and the
        // second row 2.17 in down, 1.27 + 2.17 = 3.44.
        QCOMPARE_LT(std::abs(d2.x - (4.35 - 0.25)), kEps);
        QCOMPARE_LT(std::abs(d3.y - (3.44 - 0.25)), kEps);
        const Item ninth = *p.find(u"Drink 09"_s);
        // The ninth drink opens the second sheet at the very place of the first card.
        QCOMPARE(ninth.page, 2);
        QCOMPARE_LT(std::abs(ninth.x - (0.35 - 0.25)), kEps);
        QCOMPARE_LT(std::abs(ninth.y - (1.27 - 0.25)), kEps);
    }
    {
        // Eight cards fill the sheet exactly. A new page may start only when another card needs
        // it, or an empty sheet would follow.
        RecordingPrinter p;
        QVERIFY(PrintSmallRotaryCards(p, drinks, nine.mid(0, 8), Fixed()));
        QCOMPARE(p.pagesStarted(), 1);
    }
    {
        // A name without print data takes no card: the next drink takes its place.
        RecordingPrinter p;
        // Business cards are 3.50 in apart, so 0.85 + 3.50 = 4.35 is the second place; had the
        // unknown name used up a card, the drink would stand at 0.85 in the next row.
        QVERIFY(PrintBusinessCards(p, drinks, {u"Drink 01"_s, u"Nowhere"_s, u"Drink 02"_s}, Fixed()));
        QCOMPARE_LT(std::abs(p.find(u"Drink 02"_s)->x - (4.35 - 0.25)), kEps);
        // One lookup per name, the unknown one included: 9, 8 and 3 make 20.
        QCOMPARE(drinks.lookups, 9 + 8 + 3);
    }
}

// Ingredients run left, right, then down a row, so the first and third share a column. The
// positions are checked in line heights at 7 pt, the text size of a business card.
void TestPrinting::cardIngredientsTwoToARow()
{
    FakeDrinks drinks;
    drinks.add(u"Three"_s, 3, u"Stir."_s);
    RecordingPrinter p;
    QVERIFY(PrintBusinessCards(p, drinks, {u"Three"_s}, Fixed()));
    const Item i1 = *p.find(u"1 oz Ing1"_s), i2 = *p.find(u"2 oz Ing2"_s), i3 = *p.find(u"3 oz Ing3"_s);
    const Item recipe = *p.find(u"Stir."_s);
    const double h = RecordingPrinter::LineHeight(7);
    QCOMPARE_LT(std::abs(i2.y - i1.y), kEps);
    QCOMPARE_LT(std::abs(i3.y - (i1.y + h)), kEps);
    QCOMPARE_LT(std::abs(i3.x - i1.x), kEps);
    // The odd row ends, then one empty line.
    QCOMPARE_LT(std::abs(recipe.y - (i3.y + 2 * h)), kEps);
    // An ingredient without amount begins with the blank.
    DrinkPrintData& bare = drinks.add(u"Bare"_s, 0);
    // The amount is left empty; the printed text is amount, blank, name, which leaves the blank in
    // front.
    bare.ingredients.append({u"Salt"_s, {}, true});
    RecordingPrinter q;
    QVERIFY(PrintBusinessCards(q, drinks, {u"Bare"_s}, Fixed()));
    QVERIFY(q.find(u" Salt"_s));

    // An ingredient too long for its half of the card wraps to a second line in its column
    // (the left one ends before the right one begins, the right one at the card's edge);
    // one too long for two lines is cut with "..." on the second.
    DrinkPrintData& longer = drinks.add(u"Long"_s, 0);
    for (int i = 0; i < 3; ++i)
        longer.ingredients.append(
            {u"Very Old Single Barrel Kentucky Straight Bourbon %1"_s.arg(i), u"1 1/2 oz"_s, true});
    longer.ingredients.append(
        {u"Extraordinarily Old Single Barrel Kentucky Straight Bourbon Whiskey Bottled in Bond"_s, u"1 oz"_s, true});
    RecordingPrinter r;
    QVERIFY(PrintBusinessCards(r, drinks, {u"Long"_s}, Fixed()));
    const double right = 4.15 - 0.25;
    // The recorder gives characters of one size the same width, so a text's right end is its start
    // plus its character count times that width.
    const auto end = [](const Item& i) { return i.x + RecordingPrinter::CharWidth(i.points) * double(i.text.size()); };
    const Item first = *r.find(u"1 1/2 oz Very Old"_s, true);
    const Item second = *r.find(u"Kentucky Straight Bourbon 0"_s, true);
    QCOMPARE_LT(std::abs(second.x - first.x), kEps);
    QCOMPARE_LT(std::abs(second.y - (first.y + h)), kEps);
    QList<Item> row;
    // Collects what stands level with the first ingredient, which must be the first line of the
    // left and the right column and nothing more. Items are in the order drawn, so row[0] is the
    // left one.
    for (const Item& i : r.items)
        if (i.kind == Item::Text && std::abs(i.y - first.y) < kEps)
            row << i;
    QCOMPARE(row.size(), 2);
    QVERIFY2(end(row[0]) < row[1].x, qPrintable(row[0].text));
    QVERIFY2(end(row[1]) <= right + kEps, qPrintable(row[1].text));
    // The right column is narrower (the glass picture sits beside it): its second line is cut,
    // and still ends at the card's edge.
    QStringList printed;
    for (const Item& i : r.items)
        printed << i.text;
    // Being narrower, the right column breaks one word earlier than the left: its second line
    // starts with "Barrel", where the left one starts with "Kentucky".
    const std::optional<Item> cutRight = r.find(u"Barrel Kentucky Straight"_s, true);
    QVERIFY2(cutRight, qPrintable(printed.join(u" | "_s)));
    QVERIFY2(cutRight->text.endsWith(u"..."_s), qPrintable(cutRight->text));
    QVERIFY2(end(*cutRight) <= right + kEps, qPrintable(cutRight->text));
    // The fourth ingredient's second line ends with the mark, a whole word before it.
    const Item overlong = *r.find(u"1 oz Extraordinarily"_s, true);
    // The second line is recognised by its place, at the same x and one line height lower. Exactly
    // one match also rules out a third text drawn over it.
    QList<Item> below;
    for (const Item& i : r.items)
        if (i.kind == Item::Text && std::abs(i.x - overlong.x) < kEps && std::abs(i.y - (overlong.y + h)) < kEps)
            below << i;
    QCOMPARE(below.size(), 1);
    QVERIFY2(below[0].text.endsWith(u"..."_s), qPrintable(below[0].text));
    QVERIFY(!r.find(u"in Bond"_s, true));
}

// The recipe is 60 sentences of 47 characters, 2820 in all, far more than a business card can
// hold. The text has to stop inside the card, end in "..." and leave the neighbouring card alone.
void TestPrinting::tallRecipeIsCutAtTheCardsBottom()
{
    FakeDrinks drinks;
    QString recipe;
    for (int i = 0; i < 60; ++i)
        recipe += u"Stir gently and pour over the back of a spoon. "_s;
    drinks.add(u"Tall"_s, 4, recipe);
    drinks.add(u"Next"_s, 1);
    RecordingPrinter p;
    // "Drink 03" was never added and takes no card, so the second "Tall" becomes the third card
    // and opens the next row.
    QVERIFY(PrintBusinessCards(p, drinks, {u"Tall"_s, u"Next"_s, u"Drink 03"_s, u"Tall"_s}, Fixed()));
    const double bottom = 2.4 - 0.25, right = 4.15 - 0.25;
    QString last;
    double lastY = 0;
    for (const Item& i : p.items) {
        // The second card's text starts at 4.10 in and the row below at 2.35 in, so both are
        // passed over. The limit lies 0.20 in below this card's bottom at 2.15, which leaves text
        // that overruns a little still within the check.
        if (i.kind != Item::Text || i.x > 4.0 || i.y > 2.6 - 0.25 - kEps)
            continue; // the first card only
        QVERIFY2(i.y + RecordingPrinter::LineHeight(i.points) <= bottom + kEps, qPrintable(i.text));
        QVERIFY2(i.x + RecordingPrinter::CharWidth(i.points) * double(i.text.trimmed().size()) <= right + kEps,
                 qPrintable(i.text));
        // With equal heights the later item wins, so this ends with the last text drawn on the
        // lowest line, the one that has to carry the mark.
        if (i.y >= lastY) {
            lastY = i.y;
            last = i.text;
        }
    }
    QVERIFY2(last.endsWith(u"..."_s), qPrintable(last));
    // The card beside it starts at its own top as usual.
    QCOMPARE_LT(std::abs(p.find(u"Next"_s)->y - (0.6 - 0.25)), kEps);
}

// The left and right edges are the same sheet positions that firstCard uses for these stocks.
void TestPrinting::bundledCardsLoseNoWord_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::newRow("business") << Layout::BusinessCards << 0.85 << 4.15;
    QTest::newRow("small rotary") << Layout::SmallRotaryCards << 0.35 << 4.15;
    QTest::newRow("large rotary") << Layout::LargeRotaryCards << 1.85 << 6.65;
    QTest::newRow("index cards") << Layout::IndexCards << 1.85 << 6.65;
}

// Every drink of the bundled database on a card of every stock: the words of the card's
// left column (name, category, the odd ingredients, the recipe) and of its right column (the
// even ingredients) are the drink's own words in order. A column may stop early only where
// its last printed word ends in "..."; no text passes the card's right edge.
void TestPrinting::bundledCardsLoseNoWord()
{
    QFETCH(Layout, layout);
    QFETCH(double, left);
    QFETCH(double, right);
    const QString bundled = QDir(test::BinDir()).filePath(u"DRINKS96.MDB"_s);
    // A missing file fails the test with its path instead of skipping it, so the check cannot drop
    // out unnoticed.
    QVERIFY2(QFileInfo(bundled).isFile(), qPrintable(bundled + u" has not been built"_s));
    // Opened read-only because the file is part of the build output and is used again for each
    // row.
    Result<std::unique_ptr<db::Database>> d = db::Database::open(bundled, db::OpenMode::ReadOnly);
    QVERIFY(d);
    LookupDrinkSource source(**d);
    const QStringList names = AllDrinkNames(**d).value();
    // Guards against a list that is empty or nearly so, with which the loop below would pass
    // without checking much.
    QCOMPARE_GT(names.size(), 500);

    static const QRegularExpression blanks(u"\\s+"_s);
    // Splitting at blanks of any kind and length removes the effect of wrapping and line breaks;
    // what is left to compare is the words and their order.
    const auto words = [](const QString& s) { return s.split(blanks, Qt::SkipEmptyParts); };
    // The printed words must be the expected ones in order, the last possibly cut to
    // "...": gives what is wrong, or nothing.
    const auto compare = [](const QStringList& printed, const QStringList& expected) -> QString {
        for (qsizetype i = 0; i < printed.size(); ++i) {
            QString w = printed[i];
            // A word counts as cut if it ends in "..." and is not the drink's own word at that
            // place. A recipe that itself says "wait..." is therefore compared like other text.
            const bool cut = w.endsWith(u"..."_s) && (i >= expected.size() || expected[i] != w);
            if (cut) {
                // A cut ends the column, so words after it would mean that text went missing in
                // the middle.
                if (i + 1 != printed.size())
                    return u"\"...\" inside the text at word %1"_s.arg(i);
                w.chop(3);
                // The part before the mark must begin the expected word: "Straig..." is accepted
                // for "Straight", and so is a whole word with the mark after it.
                if (i < expected.size() && expected[i].startsWith(w))
                    return {};
                // A bare "..." leaves an empty word, which begins any expected word and has
                // returned above. It gets here only after the drink's words have run out.
                if (w.isEmpty())
                    return {};
                return u"word %1 \"%2\" for \"%3\""_s.arg(i).arg(printed[i], expected.value(i));
            }
            // expected.value(i) in the message gives empty text past the end of the list, where an
            // index would be out of range.
            if (i >= expected.size() || expected[i] != w)
                return u"word %1 \"%2\" for \"%3\""_s.arg(i).arg(w, expected.value(i));
        }
        // Reached only if no word was cut, so a shorter column means words were dropped without a
        // sign of it.
        if (printed.size() != expected.size())
            return u"stops at word %1 of %2 without \"...\""_s.arg(printed.size()).arg(expected.size());
        return {};
    };

    // Texts starting at or right of the middle belong to the right column. For a business card the
    // line is at 0.60 + 1.65 = 2.25 in.
    const double dx = 0.25, middle = left - dx + (right - left) / 2;
    QStringList problems;
    for (const QString& name : names) {
        Result<std::optional<DrinkPrintData>> got = source.SetCurDrink(name);
        QVERIFY(got);
        // Drinks without print data get no card, so there is nothing to compare.
        if (!got->has_value())
            continue;
        const DrinkPrintData& drink = **got;
        QStringList leftWords = words(drink.name), rightWords;
        if (layout == Layout::LargeRotaryCards || layout == Layout::IndexCards)
            leftWords << words(drink.category);
        // Indexes start at 0 here, so the first, third and fifth ingredients go left and the
        // second and fourth right, as they are printed.
        for (qsizetype i = 0; i < drink.ingredients.size(); ++i)
            ((i % 2 == 0) ? leftWords : rightWords) << words(drink.ingredients[i].text());
        // Added last because the recipe follows the ingredients and starts at the left edge, so
        // its words are found in the left column.
        leftWords << words(drink.description);

        RecordingPrinter p;
        QVERIFY(RunLayout(layout, p, source, {name}, Fixed()));
        QStringList printedLeft, printedRight;
        for (const Item& i : p.items) {
            if (i.kind != Item::Text)
                continue;
            ((i.x > middle - kEps) ? printedRight : printedLeft) << words(i.text);
            // The full length counts here, blanks at the end included.
            const double end = i.x + RecordingPrinter::CharWidth(i.points) * double(i.text.size());
            if (end > right - dx + kEps)
                problems << u"%1: \"%2\" passes the card's edge"_s.arg(name, i.text);
        }
        const QString l = compare(printedLeft, leftWords), r = compare(printedRight, rightWords);
        if (!l.isEmpty())
            problems << u"%1: %2"_s.arg(name, l);
        if (!r.isEmpty())
            problems << u"%1 (right column): %2"_s.arg(name, r);
    }
    // Faults are collected over the whole database and the first 20 shown together, rather than
    // ending at the first drink.
    QVERIFY2(problems.isEmpty(), qPrintable(problems.mid(0, 20).join(u'\n')));
}

void TestPrinting::cardsRefuseLargerPaper()
{
    FakeDrinks drinks;
    drinks.add(u"Gimlet"_s);
    // One printable area is too tall at 13.5 in and the other too wide at 8.57 in, each with the
    // other side no larger than the usual 8 by 10.5, so both directions are checked separately.
    for (const auto& [w, h] : {std::pair{8.0, 13.5}, std::pair{8.27 + 0.3, 10.5}}) {
        RecordingPrinter p(w, h);
        const Result<PrintSummary> run = PrintIndexCards(p, drinks, {u"Gimlet"_s}, Fixed());
        QVERIFY(!run);
        QCOMPARE(run.error().code, int(ErrPaperSize));
        QCOMPARE(PrintFailureMessage(Layout::IndexCards, run.error()),
                 u"Your printer is not configured for the correct paper size (8.5 x 11)."_s);
        // The size is checked before drawing: no item is recorded and no document ended, so no
        // partly printed sheet comes out.
        QVERIFY(p.items.isEmpty());
        QCOMPARE(p.documentsEnded, 0);
    }
}

void TestPrinting::condensedHeadingAndBlock()
{
    FakeDrinks drinks;
    drinks.add(u"Gimlet"_s, 3, u"Shake with ice."_s);
    PrintOptions o = Fixed();
    o.title = u"Garden Party"_s;
    RecordingPrinter p;
    QVERIFY(PrintCondensed(p, drinks, {u"Gimlet"_s}, o));
    QCOMPARE(p.orientation, Orientation::Portrait);
    const double W = 8.0;

    const Item title = *p.find(u"Garden Party"_s);
    QCOMPARE(title.points, 14.0);
    // The title is centred: half of its 12 characters' width lies to the left of the page's middle
    // at 4.0 in.
    QCOMPARE_LT(std::abs(title.x - (W / 2 - 12 * RecordingPrinter::CharWidth(14) / 2)), kEps);
    const Item date = *p.find(DateLine(o.printedAt));
    QVERIFY(date.text.startsWith(u"Sunday, December 20, 2026 - "_s));
    QCOMPARE(date.points, 8.0);
    QCOMPARE_LT(std::abs(date.y - (title.y + RecordingPrinter::LineHeight(14))), kEps);

    const Item name = *p.find(u"Gimlet"_s);
    QVERIFY(name.bold);
    QCOMPARE(name.points, 14.0);
    QCOMPARE(name.x, 0.0);
    // Two empty 8 pt lines after the date.
    QCOMPARE_LT(std::abs(name.y - (date.y + 3 * RecordingPrinter::LineHeight(8))), kEps);
    const Item picture = p.pictures().value(0);
    // The picture is half an inch square, starts at 0.75 * 8 = 6.0 in and has its top level with
    // the name.
    QCOMPARE(picture.rect, QRectF(0.75 * W, name.y, 0.5, 0.5));

    // Ingredients: the 1st and 3rd at the left with four blanks, the 2nd at W / 2.
    const double h = RecordingPrinter::LineHeight(10);
    const Item i1 = *p.find(u"(*) 1 oz Ing1    "_s);
    const Item i2 = *p.find(u"2 oz Ing2"_s);
    const Item i3 = *p.find(u"(*) 3 oz Ing3    "_s);
    QCOMPARE_LT(std::abs(i1.y - (name.y + 2 * h)), kEps);
    QCOMPARE(i2.x, W / 2);
    QCOMPARE_LT(std::abs(i3.y - (i1.y + h)), kEps);
    const Item recipe = *p.find(u"Shake with ice."_s);
    // The recipe follows after one empty line and is indented by three characters, 3 * 10 / 144 =
    // 0.21 in.
    QCOMPARE_LT(std::abs(recipe.y - (i3.y + 2 * h)), kEps);
    QCOMPARE_LT(std::abs(recipe.x - 3 * RecordingPrinter::CharWidth(10)), kEps);
    const Item category = *p.find(u"    Category: Cocktail"_s);
    QCOMPARE_LT(std::abs(category.y - (recipe.y + 2 * h)), kEps);
    QVERIFY(p.find(u"    Price: "_s, true));
    // A single page, numbered at its foot like every page.
    QVERIFY(p.find(u"Page 1"_s));
    QCOMPARE(p.pagesStarted(), 1);
}

void TestPrinting::priceLine_data()
{
    QTest::addColumn<bool>("price");
    QTest::addColumn<bool>("cost");
    QTest::addColumn<QString>("line");
    // The expected amounts are formatted by Money itself, so the rows fix the words and their
    // order around the amounts and not the currency format.
    const QString p = Money::fromDouble(2.5).toCurrencyString();
    const QString c = Money::fromDouble(0.75).toCurrencyString();
    QTest::newRow("both") << true << true << u"    Price: "_s + p + u", Cost: "_s + c;
    QTest::newRow("cost") << false << true << u"    Cost: "_s + c;
    QTest::newRow("price") << true << false << u"    Price: "_s + p;
    QTest::newRow("neither") << false << false << QString();
}

void TestPrinting::priceLine()
{
    QFETCH(bool, price);
    QFETCH(bool, cost);
    QFETCH(QString, line);
    FakeDrinks drinks;
    const DrinkPrintData d = drinks.add(u"Gimlet"_s);
    PrintOptions o = Fixed();
    o.price = price;
    o.cost = cost;
    QCOMPARE(PriceLine(d, o), line);
    DrinkPrintData unset = d;
    // An invalid QVariant stands for a price that was never entered. It is printed as "Not Set",
    // so it cannot be mistaken for a price of zero.
    unset.price = QVariant();
    o.price = o.cost = true;
    QVERIFY(PriceLine(unset, o).startsWith(u"    Price: Not Set, Cost: "_s));
}

// Three rows for each of the three page layouts. Each row turns options off against the first one,
// which has everything on.
void TestPrinting::contentOptions_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<bool>("glasses");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<bool>("category");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<bool>("glassName");
    for (Layout l : {Layout::Condensed, Layout::Booklet, Layout::Index}) {
        const QString w = LayoutWord(l);
        const bool nameWithout = l != Layout::Index; // the index format prints nothing instead
        QTest::addRow("%s all", qPrintable(w)) << l << true << true << true << 1 << false;
        QTest::addRow("%s no glasses", qPrintable(w)) << l << false << true << true << 0 << nameWithout;
        QTest::addRow("%s no mark, no category", qPrintable(w)) << l << true << false << false << 1 << false;
    }
}

void TestPrinting::contentOptions()
{
    QFETCH(Layout, layout);
    QFETCH(bool, glasses);
    QFETCH(bool, mark);
    QFETCH(bool, category);
    QFETCH(int, pictures);
    QFETCH(bool, glassName);
    FakeDrinks drinks;
    drinks.add(u"Gimlet"_s, 2);
    PrintOptions o = Fixed();
    o.glasses = glasses;
    o.markMissing = mark;
    o.category = category;
    RecordingPrinter p;
    QVERIFY(RunLayout(layout, p, drinks, {u"Gimlet"_s}, o));
    QCOMPARE(p.pictures().size(), pictures);
    // Condensed and booklet name the glass in words when its picture is turned off. With pictures
    // on, the name must not appear as well.
    QCOMPARE(p.find(SetGlassPict(3).name).has_value(), glassName);
    // Ing1 is not on hand, Ing2 is.
    QCOMPARE(p.find(u"(*) 1 oz Ing1"_s, true).has_value(), mark);
    QVERIFY(!p.find(u"(*) 2 oz Ing2"_s, true));
    QCOMPARE(p.find(u"    Category: Cocktail"_s).has_value(), category);
}

void TestPrinting::condensedFooterAndNextPage()
{
    FakeDrinks drinks;
    // Twelve drinks of four ingredients are needed to pass the end of the first page; the check
    // for at least two pages makes sure of that.
    for (const QString& n : Names(12))
        drinks.add(n, 4, u"Shake with ice and strain."_s);
    PrintOptions o = Fixed();
    o.title = u"Party"_s;
    RecordingPrinter p;
    const Result<PrintSummary> run = PrintCondensed(p, drinks, Names(12), o);
    QVERIFY(run);
    QVERIFY(run->pages >= 2);
    QCOMPARE(run->pages, p.pagesStarted());
    const double H = 10.5;
    for (int page = 1; page <= p.pagesStarted(); ++page) {
        const QList<Item> items = p.onPage(page);
        const auto has = [&](const QString& t) {
            return std::any_of(items.begin(), items.end(), [&](const Item& i) { return i.text == t; });
        };
        // Every page has the heading and the footer, the last one too.
        QVERIFY(has(u"Party"_s));
        QVERIFY(has(u"Page %1"_s.arg(page)));
        QVERIFY(has(CreditLine()));
        // No drink's name is the last text above the footer.
        double lowest = -1;
        QString lastText;
        // Looks for the lowest text with the page number and the credit line left out. If that
        // were a drink's name, the name would stand alone at the foot with its ingredients on the
        // next page.
        for (const Item& i : items)
            if (i.kind == Item::Text && i.text != u"Page %1"_s.arg(page) && i.text != CreditLine() && i.y > lowest) {
                lowest = i.y;
                lastText = i.text;
            }
        QVERIFY2(!lastText.startsWith(u"Drink "_s), qPrintable(lastText));
        for (const Item& i : items) {
            if (i.kind == Item::Text)
                QVERIFY2(i.y + RecordingPrinter::LineHeight(i.points) <= H + kEps, qPrintable(i.text));
            if (i.text == u"Page %1"_s.arg(page)) {
                // The page number stands two of its own line heights above the page's end and is
                // centred on 4.0, half of the 8 in width.
                QCOMPARE_LT(std::abs(i.y - (H - 2 * RecordingPrinter::LineHeight(i.points))), kEps);
                QCOMPARE_LT(std::abs(i.x + double(i.text.size()) * RecordingPrinter::CharWidth(i.points) / 2 - 4.0),
                            kEps);
            }
        }
    }
    // The later pages' titles are 14 pt too.
    QCOMPARE(p.onPage(2).value(1).text, u"Party"_s);
    // The title is the second item on a page, because the heading draws a single blank text first,
    // as emptySelection shows.
    QCOMPARE(p.onPage(2).value(1).points, 14.0);
}

void TestPrinting::bookletFillsTwoColumns()
{
    FakeDrinks drinks;
    for (const QString& n : Names(30))
        drinks.add(n, 4, u"Shake with ice and strain."_s);
    PrintOptions o = Fixed();
    o.title = u"Booklet"_s;
    RecordingPrinter p;
    QVERIFY(PrintBooklet(p, drinks, Names(30), o));
    QCOMPARE(p.orientation, Orientation::Landscape);
    // Landscape swaps the recorder's sides, so the page is 10.5 wide and 8.0 high and each column
    // gets 5.25 in.
    const double W = 10.5, H = 8.0;
    // The first page's title is 12 pt; later pages have it at 14 pt, which is checked further
    // down.
    QCOMPARE(p.find(u"Booklet"_s)->points, 12.0);
    QVERIFY(p.pagesStarted() >= 2);

    // The column top: where the first drink's name stands.
    const double columnTop = p.find(u"Drink 01"_s)->y;
    bool sawSecond = false;
    int secondPageDrink = 0;
    for (const Item& i : p.items) {
        // Drink names are printed in bold, which is how they are told from ingredients and recipes
        // here.
        if (i.kind != Item::Text || !i.bold)
            continue;
        if (i.page == 1 && i.x >= W / 2 - kEps) {
            if (!sawSecond) {
                // The first name of the second column (or a drink continued there) is at its top
                // or below it.
                QVERIFY(i.y >= columnTop - kEps);
                QCOMPARE(i.x, W / 2);
            }
            sawSecond = true;
        }
        // Reads the number behind "Drink ", 17 from "Drink 17". Text without a number there gives
        // 0, so the search goes on to the next bold item.
        if (i.page == 2 && !secondPageDrink)
            secondPageDrink = i.text.mid(6).toInt();
    }
    QVERIFY(sawSecond);
    // The second page must go on with a later drink, not begin again with the first.
    QVERIFY(secondPageDrink > 1);
    // The second column's body text is shifted by W / 2, the picture too.
    for (const Item& pic : p.pictures())
        if (pic.page == 1 && pic.x > W / 2)
            QCOMPARE_LT(std::abs(pic.x - (W / 2 + 0.375 * W)), kEps);
    // The footer of page 1, a heading (14 pt title) on page 2.
    QVERIFY(
        std::any_of(p.items.begin(), p.items.end(), [](const Item& i) { return i.page == 1 && i.text == u"Page 1"; }));
    QCOMPARE(p.onPage(2).value(1).points, 14.0);
    for (const Item& i : p.items)
        if (i.kind == Item::Text)
            QVERIFY(i.y + RecordingPrinter::LineHeight(i.points) <= H + kEps);
}

void TestPrinting::longTextStaysInItsColumn_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<bool>("glasses");
    QTest::addColumn<double>("paperWidth"); // the index format's
    QTest::newRow("condensed") << Layout::Condensed << true << 8.5;
    QTest::newRow("condensed, no glasses") << Layout::Condensed << false << 8.5;
    QTest::newRow("booklet") << Layout::Booklet << true << 8.5;
    QTest::newRow("booklet, no glasses") << Layout::Booklet << false << 8.5;
    QTest::newRow("index") << Layout::Index << true << 8.5;
    // On 4.25 in paper the second column starts at 2.125 in, which forces far more wrapping and
    // cutting of words than the wide paper does.
    QTest::newRow("index, narrow paper") << Layout::Index << true << 4.25;
}

// Generated drinks with long names, long ingredients in both columns, long recipes and words
// longer than a line, printed one at a time in each page layout: every letter of the name, of each ingredient
// column and of the recipe is printed, in order; no text leaves its column or the page, no
// two texts overprint each other, and no text lies under the glass picture.
void TestPrinting::longTextStaysInItsColumn()
{
    QFETCH(Layout, layout);
    QFETCH(bool, glasses);
    QFETCH(double, paperWidth);
    const bool booklet = layout == Layout::Booklet;
    const bool index = layout == Layout::Index;
    // A fixed seed gives the same texts on each run, so a failure reported for a round can be
    // repeated.
    QRandomGenerator rng(21);
    const auto word = [&rng](int longest) {
        QString w;
        const int n = 1 + rng.bounded(longest);
        for (int i = 0; i < n; ++i)
            w += QChar(u'a' + rng.bounded(26));
        return w;
    };
    // About one word in six may have up to 130 letters. At 10 pt that is 130 * 10 / 144 = 9.0 in,
    // wider than the page, so the layouts have to break inside words too.
    const auto words = [&](int count, int longest) {
        QStringList ws;
        for (int i = 0; i < count; ++i)
            ws << (rng.bounded(6) == 0 ? word(130) : word(longest));
        return ws.join(u' ');
    };
    static const QRegularExpression blanks(u"\\s+"_s);
    const auto letters = [](QString t) { return t.remove(blanks); };
    for (int round = 0; round < 25; ++round) {
        FakeDrinks drinks;
        // A copy of the default drink, used for its glass; the entry "x" itself is cleared below
        // before the finished drink goes in.
        DrinkPrintData d = drinks.add(u"x"_s, 0);
        d.name = words(1 + rng.bounded(14), 12);
        // bounded(60) gives 0 to 59 and the ingredient count below 0 to 6, so drinks without a
        // recipe or without ingredients come up as well.
        d.description = words(rng.bounded(60), 12);
        const int n = rng.bounded(7);
        for (int i = 0; i < n; ++i)
            d.ingredients.append({words(1 + rng.bounded(10), 12), u"%1 oz"_s.arg(i + 1), rng.bounded(2) == 0});
        drinks.drinks.clear();
        // Key and name field must both be the generated name, since the layout looks the drink up
        // by it.
        drinks.drinks.insert(d.name, d);
        PrintOptions o = Fixed();
        o.glasses = glasses;
        // Category, price and cost are turned off so that their lines do not mix with the texts
        // that are sorted into name, ingredients and recipe below.
        o.category = false;
        o.price = false;
        o.cost = false;
        o.paperWidth = paperWidth;
        RecordingPrinter p;
        QVERIFY(RunLayout(layout, p, drinks, {d.name}, o));
        // The index format takes its width from the paper given, but no more than the printer can
        // reach: 8.5 in paper gives 8.0, 4.25 in paper gives 4.25.
        const double W = index ? std::min(paperWidth, p.printableWidth()) : p.printableWidth();
        const double H = p.printableHeight();
        const double columnWidth = booklet ? W / 2 : W;
        // The second ingredient column, from the left of its own text column: 8.5 / 2 = 4.25 in on
        // index paper, 0.25 * 10.5 = 2.625 in the booklet and 0.5 * 8 = 4.0 condensed.
        const double second = index ? paperWidth / 2 : (booklet ? 0.25 : 0.5) * W;
        const double body = booklet || index ? 8.0 : 10.0;

        QString name, left, right, recipe;
        QList<QRectF> inked;
        QList<int> pages;
        for (const Item& i : p.items) {
            const QString what = i.text.left(40) + u" on round "_s + QString::number(round);
            // Pictures join the overlap check with their whole rectangle but hold no text to
            // collect.
            if (i.kind == Item::Picture) {
                inked << i.rect;
                pages << i.page;
                continue;
            }
            // The heading and the foot of the page span the page; the rest keeps to its column.
            const bool pageWide =
                i.text == DateLine(o.printedAt) || i.text == CreditLine() || i.text.startsWith(u"Page "_s);
            // Text in the right half of a booklet page is measured from that half's left edge, so
            // one set of offsets serves both columns.
            const int column = booklet && i.x >= W / 2 - kEps ? 2 : 1;
            const double columnLeft = pageWide ? 0 : (column - 1) * columnWidth;
            const double columnRight = pageWide ? W : columnLeft + columnWidth;
            // The inked part of the text: its letters, not the blanks around them.
            qsizetype first = 0;
            // Blanks in front of a text shift its letters to the right; without this count the
            // inked rectangle would begin too far left.
            while (first < i.text.size() && i.text.at(first).isSpace())
                ++first;
            const QString ink = i.text.trimmed();
            if (ink.isEmpty())
                continue;
            const double x = i.x + static_cast<double>(first) * RecordingPrinter::CharWidth(i.points);
            const QRectF r(x, i.y, static_cast<double>(ink.size()) * RecordingPrinter::CharWidth(i.points),
                           RecordingPrinter::LineHeight(i.points));
            QVERIFY2(r.left() >= columnLeft - kEps && r.right() <= columnRight + kEps, qPrintable(what));
            QVERIFY2(r.top() >= -kEps && r.bottom() <= H + kEps, qPrintable(what));
            inked << r;
            pages << i.page;
            // Sorting goes by where the text was drawn, its blanks included, and not by where its
            // ink starts.
            const double at = i.x - columnLeft;
            // Bold text is the name, and the others are told apart by their distance from the
            // column's left edge. Text at other places, such as the glass name printed without
            // pictures, is checked for bounds and overlap but not collected.
            if (i.bold)
                name += i.text;
            else if (i.points == body && std::abs(at) < kEps)
                left += i.text;
            else if (std::abs(at - second) < kEps)
                right += i.text;
            else if (std::abs(at - RecordingPrinter::CharWidth(body) * (booklet ? 4 : 3)) < kEps)
                recipe += i.text;
        }
        // Compares each pair of rectangles on the same page. Ones that merely touch, like two
        // lines directly below each other, have an intersection without height and pass.
        for (qsizetype a = 0; a < inked.size(); ++a) {
            for (qsizetype b = a + 1; b < inked.size(); ++b) {
                const QRectF both = inked[a].intersected(inked[b]);
                QVERIFY2(pages[a] != pages[b] || both.width() < 1e-6 || both.height() < 1e-6,
                         qPrintable(u"overprint on round %1"_s.arg(round)));
            }
        }
        // The expected text comes from the same helper and options as the print, so the "(*)"
        // marks and the amounts are part of the comparison.
        QString wantLeft, wantRight;
        for (qsizetype i = 0; i < d.ingredients.size(); ++i)
            (i % 2 == 0 ? wantLeft : wantRight) += PageIngredientText(d.ingredients[i], o);
        // Wrapping may add or drop blanks, so these are removed on both sides; a letter lost,
        // doubled or out of order still shows.
        QCOMPARE(letters(name), letters(d.name));
        QCOMPARE(letters(left), letters(wantLeft));
        QCOMPARE(letters(right), letters(wantRight));
        QCOMPARE(letters(recipe), letters(d.description));
    }
}

// The index format prints each drink on a page of its own, in the size set in the options, and
// repeats the title there.
void TestPrinting::indexFormatUsesThePaperGiven()
{
    FakeDrinks drinks;
    drinks.add(u"Gimlet"_s, 3);
    drinks.add(u"Sour"_s, 2);
    PrintOptions o = Fixed();
    o.title = u"Bar"_s;
    o.paperWidth = 5.5;
    o.paperHeight = 8.5;
    RecordingPrinter p;
    const Result<PrintSummary> run = PrintIndex(p, drinks, {u"Gimlet"_s, u"Missing"_s, u"Sour"_s}, o);
    QVERIFY(run);
    // The unknown name counts neither as a drink nor as a page.
    QCOMPARE(run->drinks, 2);
    QCOMPARE(run->pages, 2);
    QCOMPARE(p.paperWidth, 5.5);
    QCOMPARE(p.paperHeight, 8.5);
    const Item title = *p.find(u"Bar"_s);
    QCOMPARE(title.points, 10.0);
    // The title is centred on the paper given, 5.5 / 2 = 2.75 in, which is also where the second
    // ingredient column starts.
    QCOMPARE_LT(std::abs(title.x + 3 * RecordingPrinter::CharWidth(10) / 2 - 2.75), kEps);
    QCOMPARE(p.find(u"2 oz Ing2"_s)->x, 2.75);
    QCOMPARE(p.pictures().value(0).rect, QRectF(0.75 * 5.5, p.find(u"Gimlet"_s)->y, 0.25, 0.25));
    QCOMPARE(p.find(u"Gimlet"_s)->page, 1);
    // The missing drink leaves nothing: the next drink takes the second page, under one title.
    QCOMPARE(p.find(u"Sour"_s)->page, 2);
    const QList<Item> second = p.onPage(2);
    QCOMPARE(std::count_if(second.begin(), second.end(), [](const Item& i) { return i.text == u"Bar"; }), 1);
    QCOMPARE(p.texts().count(u"Bar"_s), 2);

    // A drink taller than the paper goes on on a new page.
    FakeDrinks tall;
    // 80 ingredients, two to a row, make 40 rows, which cannot fit on paper 3 in high.
    tall.add(u"Tall"_s, 80);
    RecordingPrinter q;
    o.paperHeight = 3;
    QVERIFY(PrintIndex(q, tall, {u"Tall"_s}, o));
    QVERIFY(q.pagesStarted() >= 3);
    for (const Item& i : q.items)
        if (i.kind == Item::Text)
            QVERIFY(i.y + RecordingPrinter::LineHeight(i.points) <= 3 + kEps);
}

void TestPrinting::emptySelection_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<bool>("headingOnly");
    // Condensed and booklet draw their heading before the first drink and so give one page even
    // for no drinks. The other layouts start a page only when a drink needs it.
    QTest::newRow("condensed") << Layout::Condensed << true;
    QTest::newRow("booklet") << Layout::Booklet << true;
    QTest::newRow("index") << Layout::Index << false;
    QTest::newRow("business") << Layout::BusinessCards << false;
    QTest::newRow("small rotary") << Layout::SmallRotaryCards << false;
    QTest::newRow("large rotary") << Layout::LargeRotaryCards << false;
    QTest::newRow("index cards") << Layout::IndexCards << false;
}

void TestPrinting::emptySelection()
{
    QFETCH(Layout, layout);
    QFETCH(bool, headingOnly);
    FakeDrinks drinks;
    PrintOptions o = Fixed();
    o.title = u"Nothing"_s;
    RecordingPrinter p;
    const Result<PrintSummary> run = RunLayout(layout, p, drinks, {}, o);
    QVERIFY(run);
    // An empty selection is a success with a count of zero, not an error.
    QCOMPARE(run->drinks, 0);
    QCOMPARE(run->pages, headingOnly ? 1 : 0);
    // With no page, no document is ended either, so no empty job reaches the printer.
    QCOMPARE(p.documentsEnded, headingOnly ? 1 : 0);
    if (headingOnly) // the heading, and the page's number at its foot
        QCOMPARE(p.texts(), (QStringList{u" "_s, u"Nothing"_s, DateLine(o.printedAt), u"Page 1"_s, CreditLine()}));
    else
        QVERIFY(p.items.isEmpty());
}

void TestPrinting::failuresAreReported()
{
    FakeDrinks drinks;
    drinks.add(u"Gimlet"_s);
    drinks.failOn = Error(5, u"database is locked"_s);
    {
        RecordingPrinter p;
        // The lookup of the second name fails, after the first drink has been drawn and with a
        // third name still to come.
        const Result<PrintSummary> run = PrintCondensed(p, drinks, {u"Gimlet"_s, u"Broken"_s, u"Gimlet"_s}, Fixed());
        QVERIFY(!run);
        QCOMPARE(PrintFailureMessage(Layout::Condensed, run.error()),
                 u"There was an error during printing and all of the selected drinks could not be printed.  "
                 u"Error Number: 5,  Description: database is locked"_s);
        // What was drawn before is sent.
        QCOMPARE(p.documentsEnded, 1);
        QVERIFY(p.find(u"Gimlet"_s));
    }
    for (Layout l : {Layout::Booklet, Layout::Index, Layout::SmallRotaryCards}) {
        RecordingPrinter p;
        // Here the lookup works and ending the document fails, so the error from the printer has
        // to reach the caller after the drawing went well.
        p.failEnd = Error(ErrPrinter, u"No space left on device"_s);
        const Result<PrintSummary> run = RunLayout(l, p, drinks, {u"Gimlet"_s}, Fixed());
        QVERIFY2(!run, qPrintable(LayoutWord(l)));
        QCOMPARE(PrintFailureMessage(l, run.error()),
                 u"There was an error during printing.  Error Number: -401,  Description: No space left on device"_s);
    }
}

void TestPrinting::lookupSourceReadsTheDatabase()
{
    // Declared before the database, so it is destroyed after it: the file is closed by the time
    // the directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<db::Database> d = test::MakeBareFixtureDatabase(dir.filePath(u"print.mdb"_s));
    QVERIFY(d);
    QVERIFY(test::AddCategory(*d, 1, u"Sour"_s));
    QVERIFY(test::AddIngredient(*d, 1, u"Gin"_s, 0, {}, {}, {}, true));
    QVERIFY(test::AddIngredient(*d, 2, u"Lime Juice"_s));
    QVERIFY(test::AddDrink(*d, 1, u"Gimlet"_s, 15, 1, true, 0, 6.5, 1.25, u"Shake.\r\nStrain."_s));
    QVERIFY(test::AddDrink(*d, 2, u"Empty Glass"_s, 0, 0, true));
    // No category 9 exists, so the lookup has to cope with a drink whose category is missing.
    QVERIFY(test::AddDrink(*d, 3, u"Aviation"_s, 2, 9, false));
    QVERIFY(test::AddLine(*d, 1, 1, 1, u"2 oz"_s, 2.0, u"6 cl"_s));
    // No amount is given for the lime juice, which leads to the leading blank checked below.
    QVERIFY(test::AddLine(*d, 1, 2, 2));
    QVERIFY(test::AddLine(*d, 3, 1, 1, u"2 oz"_s, 2.0));

    LookupDrinkSource source(*d);
    // Asked for in lower case, the drink is found and comes back with its name as stored.
    Result<std::optional<DrinkPrintData>> g = source.SetCurDrink(u"gimlet"_s);
    QVERIFY(g && g->has_value());
    const DrinkPrintData& gimlet = **g;
    QCOMPARE(gimlet.name, u"Gimlet"_s);
    QCOMPARE(gimlet.glass, 15);
    QCOMPARE(gimlet.category, u"Sour"_s);
    QCOMPARE(gimlet.description, u"Shake.\r\nStrain."_s);
    QCOMPARE(gimlet.ingredients.size(), 2);
    QCOMPARE(gimlet.ingredients[0].text(), u"2 oz Gin"_s);
    QVERIFY(gimlet.ingredients[0].onHand);
    QCOMPARE(gimlet.ingredients[1].text(), u" Lime Juice"_s);
    QVERIFY(!gimlet.ingredients[1].onHand);
    // No lines, no drink: no print data. A missing category prints as empty text.
    QVERIFY(!source.SetCurDrink(u"Empty Glass"_s)->has_value());
    QVERIFY(!source.SetCurDrink(u"Nowhere"_s)->has_value());
    QCOMPARE(source.SetCurDrink(u"Aviation"_s)->value().category, QString());

    QCOMPARE(AllDrinkNames(*d).value(), (QStringList{u"Aviation"_s, u"Empty Glass"_s, u"Gimlet"_s}));
    // Aviation was added with its mark off. Empty Glass is listed although it has no lines, since
    // the name lists do not look at ingredients.
    QCOMPARE(MarkedDrinkNames(*d).value(), (QStringList{u"Empty Glass"_s, u"Gimlet"_s}));

    RecordingPrinter p;
    QVERIFY(PrintCondensed(p, source, AllDrinkNames(*d).value(), Fixed()));
    // The mark and a blank are followed by the empty amount and its own blank, which makes the two
    // blanks.
    QVERIFY(p.find(u"(*)  Lime Juice"_s));
    QVERIFY(p.find(u"2 oz Gin    "_s));
    QVERIFY(p.find(u"Shake.  Strain."_s, true));
    // Its name is in the list handed over, but without ingredient lines it has no print data, so
    // the layout passes over it.
    QVERIFY(!p.find(u"Empty Glass"_s));
}

// The chosen drinks come out as the full list would give them, whatever the letter case and
// order they were named in; names no drink has are given back in the order named.
void TestPrinting::chosenNamesInListOrder_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("ordered");
    QTest::addColumn<QStringList>("missing");
    QTest::newRow("named out of order") << QStringList{u"Eclipse"_s, u"Eagle"_s}
                                        << QStringList{u"Eagle"_s, u"Eclipse"_s} << QStringList{};
    // The accent counts for nothing in the order: "eclair" comes before "eclipse" because a comes
    // before i. A plain comparison of character codes would put the accented name last. The
    // lower-case spelling has to match as well.
    QTest::newRow("accent sorts with its letter")
        << QStringList{u"Eclipse"_s, u"éclair"_s, u"Eagle"_s} << QStringList{u"Eagle"_s, u"Éclair"_s, u"Eclipse"_s}
        << QStringList{};
    QTest::newRow("letter case and repeats: each drink once, as stored")
        << QStringList{u"GIMLET"_s, u"gimlet"_s, u"Gimlet"_s} << QStringList{u"Gimlet"_s} << QStringList{};
    // Zombie is the drink whose NameKey is emptied below. It must still be found without regard to
    // letter case and take its place in the order.
    QTest::newRow("a drink without its key")
        << QStringList{u"zombie"_s, u"Eagle"_s} << QStringList{u"Eagle"_s, u"Zombie"_s} << QStringList{};
    QTest::newRow("missing names, in the order named")
        << QStringList{u"Nowhere"_s, u"Gimlet"_s, u"Atlantis"_s} << QStringList{u"Gimlet"_s}
        << QStringList{u"Nowhere"_s, u"Atlantis"_s};
    QTest::newRow("nothing named") << QStringList{} << QStringList{} << QStringList{};
}

void TestPrinting::chosenNamesInListOrder()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, ordered);
    QFETCH(QStringList, missing);
    QTemporaryDir dir;
    std::unique_ptr<db::Database> d = test::MakeBareFixtureDatabase(dir.filePath(u"chosen.mdb"_s));
    QVERIFY(d);
    int id = 0;
    // The drinks get their numbers out of alphabetical order, so a result sorted by number instead
    // of by name would not pass.
    for (const QString& n : {u"Gimlet"_s, u"Eclipse"_s, u"Éclair"_s, u"Eagle"_s, u"Zombie"_s})
        QVERIFY(test::AddDrink(*d, ++id, n));
    // Another tool wrote a drink without its key.
    QVERIFY(test::Exec(*d, u"DROP TRIGGER IF EXISTS temp.qfx_key_Drinks_upd"_s));
    // The trigger has to be gone before this update, so that it cannot act on the change.
    QVERIFY(test::Exec(*d, u"UPDATE Drinks SET NameKey = NULL WHERE Name = 'Zombie'"_s));
    Result<ChosenNames> chosen = ChosenDrinkNames(*d, names);
    // The error text is asked for only when the result holds an error.
    QVERIFY2(chosen, qPrintable(chosen ? QString() : chosen.error().text));
    QCOMPARE(chosen->ordered, ordered);
    QCOMPARE(chosen->missing, missing);
}

// Runs with a QCoreApplication and no window system, which is enough because drawing and text
// measuring go through the RecordingPrinter.
QTEST_GUILESS_MAIN(TestPrinting)
#include "test_printing.moc"
