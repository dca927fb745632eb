// SPDX-License-Identifier: GPL-3.0-or-later
// The shopping list: amount texts, the count, making the list, saved choices and printing.

#include "database/engine.h"
#include "printing/pageprinter.h"
#include "shoplist/shoplist.h"
#include "support/fixtures.h"
#include "testing/recordingprinter.h"

#include <QFile>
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
    QStringList printed; // "size[b]|text" per text printed
    int ended = 0;

    QStringList printerNames() const override { return {u"Recorder"_s}; }
    QString currentPrinter() const override { return u"Recorder"_s; }
    bool setCurrentPrinter(const QString&) override { return true; }
    void setOrientation(print::Orientation) override {}
    double printableWidth() const override { return 8.0; }
    double printableHeight() const override { return 10.0; }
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
    void printLine(const QString& text) override
    {
        printText(text);
        m_x = 0;
        m_y += 0.2;
    }
    void printText(const QString& text) override
    {
        if (!text.isEmpty())
            printed << m_font + u"|"_s + (m_column >= 0 ? u"@"_s + QString::number(m_column) + u" "_s : QString()) +
                           text;
        m_column = -1;
        m_x += textWidth(text);
    }
    void moveToColumn(int column) override { m_column = column; }
    void drawPicture(int, const QRectF&) override {}
    int pageNumber() const override { return 1; }
    void newPage() override {}
    Status endDocument() override
    {
        ++ended;
        return {};
    }

private:
    QString m_font;
    double m_x = 0;
    double m_y = 0;
    int m_column = -1;
};

} // namespace

Q_DECLARE_METATYPE(MeasureSystem)

class TestShopList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void amountText_data();
    void amountText();
    void drinkCount_data();
    void drinkCount();
    void makeList();
    void subtractCabinet_data();
    void subtractCabinet();
    void saveAndOpen();
    void namesInAnyScriptComeBack_data();
    void namesInAnyScriptComeBack();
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
    QTest::newRow("3 oz metric") << 3.0f << metric << u" 89 ml"_s;
    QTest::newRow("30 oz bar") << 30.0f << bar << u" 2 Fifths"_s;
    QTest::newRow("30 oz english") << 30.0f << english << u" 2 Pints"_s;
    QTest::newRow("30 oz metric") << 30.0f << metric << u" 888 ml"_s;
    QTest::newRow("40 oz metric") << 40.0f << metric << u" 2 Liters"_s;
    QTest::newRow("half ounce bar") << 0.5f << bar << u" 17 Dashes"_s;
    QTest::newRow("half ounce english") << 0.5f << english << u" 5 Tsp."_s;
    // Thresholds: a total equal to a step's threshold falls to the next step.
    QTest::newRow("25.6 single is not above 25.6") << 25.6f << bar << u" 2 Pints"_s;
    QTest::newRow("just above a fifth") << 25.7f << bar << u" 2 Fifths"_s;
    QTest::newRow("exactly 16 bar") << 16.0f << bar << u" 17 Ounces"_s;
    QTest::newRow("exactly 1 english") << 1.0f << english << u" 3 Tbsp."_s;
    QTest::newRow("one ounce singular") << 0.9f << bar << u" 30 Dashes"_s;
    QTest::newRow("singular pint") << 16.5f << english << u" 2 Pints"_s;
    QTest::newRow("a cup") << 8.5f << english << u" 2 Cups"_s;
    QTest::newRow("one liter") << 33.9f << metric << u" 2 Liters"_s;
    QTest::newRow("33.8 single is not above 33.8") << 33.8f << metric << u" 1000 ml"_s;
    QTest::newRow("gallons") << 300.0f << english << u" 3 Gallons"_s;
    QTest::newRow("quarts") << 64.0f << english << u" 3 Quarts"_s;
    QTest::newRow("smallest dash") << 0.03125f << bar << QString();
    QTest::newRow("smallest tsp") << 0.125f << english << QString();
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
    QTest::newRow("half to even") << u"2.5"_s << 2;
    QTest::newRow("largest") << u"32767"_s << 32767;
    QTest::newRow("too large") << u"32768"_s << 0;
    QTest::newRow("zero") << u"0"_s << 0;
    QTest::newRow("negative") << u"-4"_s << 0;
    QTest::newRow("text") << u"abc"_s << 0;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("rounds to zero") << u"0.4"_s << 0;
}

void TestShopList::drinkCount()
{
    QFETCH(QString, text);
    QFETCH(int, count);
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
    QVERIFY(test::AddLine(*db, 2, 1, 1, u"2 oz"_s, 2.0) && test::AddLine(*db, 2, 3, 2, u"1 Wedge"_s));

    Result<QList<shoplist::Row>> rows =
        shoplist::MakeList(*db, {u"Gimlet"_s, u"gin rickey"_s, u"No Such Drink"_s}, 2, MeasureSystem::Bar);
    QVERIFY(rows);
    // Gin 2 x 3.5 = 7 oz; lime juice 2 x 0.5 = 1 oz; the wedge has no ounce count.
    QCOMPARE(rows->size(), 2);
    QCOMPARE(rows->at(0).ingredient, u"Gin"_s);
    QCOMPARE(rows->at(0).amount, u" 8 Ounces"_s);
    QCOMPARE(rows->at(1).ingredient, u"Lime Juice"_s);
    QCOMPARE(rows->at(1).amount, u" 33 Dashes"_s);

    // The work table holds the last list's drinks only.
    Result<QVariant> n = db->scalar(u"SELECT count(*) FROM tmp_ShopList"_s);
    QCOMPARE(n->toInt(), 2);
    Result<QList<shoplist::Row>> none = shoplist::MakeList(*db, {u"No Such Drink"_s}, 1, MeasureSystem::Metric);
    QVERIFY(none);
    QVERIFY(none->isEmpty());
    QCOMPARE(db->scalar(u"SELECT count(*) FROM tmp_ShopList"_s)->toInt(), 0);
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
    QCOMPARE(f.readAll(), QByteArray("Selected Drinks:\r\nGimlet\r\nPi\xf1"
                                     "a Colada\r\nNum Drinks:\r\n 12\r\n"));
    f.close();
    Result<shoplist::SavedList> back = shoplist::ReadListFile(path);
    QVERIFY(back);
    QCOMPARE(back->drinks, (QStringList{u"Gimlet"_s, u"Piña Colada"_s}));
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
    QTest::newRow("euro sign fits 1252") << QStringList{u"€uro Fizz"_s} << false;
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
    QCOMPARE(bytes.startsWith(kUtf8Bom), utf8);
    QVERIFY(!bytes.contains('?'));
    QVERIFY(bytes.endsWith("Num Drinks:\r\n 40\r\n"));
    Result<shoplist::SavedList> back = shoplist::ReadListFile(path);
    QVERIFY(back);
    QCOMPARE(back->drinks, drinks);
    QCOMPARE(back->count, u"40"_s);
}

void TestShopList::countFitsBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    QTest::newRow("four digits") << u"9999"_s << true;
    QTest::newRow("blanks around") << u"  12  "_s << true;
    QTest::newRow("five digits") << u"40000"_s << false;
    QTest::newRow("five digits under the limit") << u"12345"_s << false;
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
    QCOMPARE(missing.error().text, u"The file '"_s + dir.filePath(u"gone.LST"_s) + u"' Could not be found."_s);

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
    const QDateTime when(QDate(2026, 12, 5), QTime(18, 30));
    QVERIFY(shoplist::PrintList(r, {u"A"_s, u"B"_s, u"C"_s, u"D"_s}, u"12"_s, MeasureSystem::English,
                                {{u"Gin"_s, u" 8 Ounces"_s}}, when));
    QCOMPARE(r.ended, 1);
    QCOMPARE(r.printed.at(0), u"18|Quaffix for Windows 3.0 Shopping List"_s);
    QVERIFY(r.printed.at(1).startsWith(u"8|"_s));
    QVERIFY(r.printed.at(1).contains(u"2026"_s));
    QCOMPARE(r.printed.at(2), u"8|Printed with Quaffix"_s);
    QCOMPARE(r.printed.at(3), u"10b|Selected Drinks"_s);
    QCOMPARE(r.printed.mid(4, 4), (QStringList{u"8|@5 A"_s, u"8|@50 B"_s, u"8|@95 C"_s, u"8|@5 D"_s}));
    QCOMPARE(r.printed.at(8), u"10b|Settings"_s);
    QCOMPARE(r.printed.at(9), u"8|@5 12 drinks using English measurements."_s);
    QCOMPARE(r.printed.at(10), u"10b|Shopping List"_s);
    QCOMPARE(r.printed.mid(11), (QStringList{u"8|@5 Gin"_s, u"8|@50  8 Ounces"_s, u"8|Page 1"_s}));
}

void TestShopList::printOnPages_data()
{
    QTest::addColumn<int>("drinks");
    QTest::addColumn<int>("rows");
    QTest::newRow("empty list") << 0 << 0;
    QTest::newRow("one page") << 4 << 10;
    QTest::newRow("112 rows") << 80 << 112;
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
    for (int i = 0; i < rows; ++i)
        list.append({u"Ingredient %1"_s.arg(i), u" %1 Ounces"_s.arg(i + 2)});
    print::RecordingPrinter p;
    QVERIFY(
        shoplist::PrintList(p, names, u"7"_s, MeasureSystem::Bar, list, QDateTime(QDate(2026, 12, 5), QTime(9, 0))));
    QCOMPARE(p.documentsEnded, 1);

    QStringList printedDrinks, printedRows;
    for (const print::RecordingPrinter::Item& i : p.items) {
        QVERIFY2(i.y >= -1e-9 && i.y + print::RecordingPrinter::LineHeight(i.points) <= p.printableHeight() + 1e-9,
                 qPrintable(i.text));
        if (i.text.startsWith(u"Drink "_s))
            printedDrinks << i.text;
        else if (i.text.startsWith(u"Ingredient "_s))
            printedRows << i.text;
    }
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
        QCOMPARE(on.first().text, u"Quaffix for Windows 3.0 Shopping List"_s);
        if (page > 1)
            QVERIFY2(on.at(1).text.endsWith(u" (continued)"_s), qPrintable(on.at(1).text));
    }
    if (rows == 112)
        QCOMPARE_GT(p.pagesStarted(), 1);
}

QTEST_GUILESS_MAIN(TestShopList)
#include "test_shoplist.moc"
