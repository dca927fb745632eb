// SPDX-License-Identifier: GPL-3.0-or-later
// What the drink display shows: the fields, the ingredient lines with their colours, the
// mark controls and the glass.

#include "common/money.h"
#include "drinks/drinkdisplay.h"
#include "support/fixtures.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qfx;
using display::DisplaySettings;
using display::DrinkDisplay;

namespace {

// "text" for a line in the window text colour, "text #colour" for a highlighted one.
QStringList describeLines(const DrinkDisplay& d)
{
    // The tests compare a line's text and colour as one string, so a wrong colour shows up in the
    // failure output next to the text it belongs to.
    QStringList lines;
    // It is the presence of a colour that counts, not its value: a colour of 0 still adds " #0",
    // while a line without one stays bare.
    for (const display::IngredientLine& l : d.lines)
        lines << (l.color ? l.text + u" #"_s + QString::number(*l.color) : l.text);
    return lines;
}

} // namespace

// All tests share the one database that initTestCase() fills, and they only read from it. A test
// that wrote to it would change what the later ones see.
class TestDrinkDisplay : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Members are destroyed in reverse order, so the recordset goes first, then the query, then
    // the database, and last the directory with the file. Keep them declared in this order.
    std::unique_ptr<db::Database> m_db;
    std::optional<db::QueryDef> m_lookup;
    std::unique_ptr<db::Recordset> m_ds;

    // Looks a drink up by name and reads the row found into a DrinkDisplay. An empty result stands
    // both for a name without a drink and for a failed lookup; only the latter logs a warning.
    std::optional<DrinkDisplay> show(const QString& name, const DisplaySettings& settings = {})
    {
        // The query and the recordset pointer are members, so one call's recordset is handed to
        // the next. That lets the tests check that nothing of the drink shown before is left over.
        Status s = display::RunDrinkLookup(*m_lookup, m_ds, name);
        if (!s) {
            qWarning("DrinkLookup failed: %s", qPrintable(s.error().text));
            return std::nullopt;
        }
        return display::ReadDrinkDisplay(*m_ds, settings);
    }

private Q_SLOTS:
    // Qt Test runs this once before the first test. A failed QVERIFY here leaves the function at
    // once and the tests are not run.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_db = test::MakeBareFixtureDatabase(m_dir.filePath(u"display.mdb"_s));
        QVERIFY(m_db);
        db::Database& d = *m_db;
        QVERIFY(test::AddCategory(d, 1, u"Cocktail"_s));
        // The closing true puts Gin on hand. The other two ingredients leave it out, which is why
        // they are the highlighted ones in lines().
        QVERIFY(test::AddIngredient(d, 1, u"Gin"_s, 0, {}, {}, {}, true));
        QVERIFY(test::AddIngredient(d, 2, u"Dry Vermouth"_s));
        QVERIFY(test::AddIngredient(d, 3, u"Olive"_s));
        // The price is 5.50 and the cost is left empty; the next drink has it the other way round,
        // so fields() sees "Not Set" in both places.
        QVERIFY(test::AddDrink(d, 1, u"Martini"_s, 15, 1, true, 0, 5.5, {}, u"Stir with ice.\r\nStrain."_s));
        QVERIFY(test::AddLine(d, 1, 1, 1, u"2 oz"_s, 2.0, u"6 cl"_s));
        QVERIFY(test::AddLine(d, 1, 2, 2, u"1/2 oz"_s, 0.5)); // no metric amount
        QVERIFY(test::AddLine(d, 1, 3, 3));                   // no amount at all
        // Empty price, empty mark, no category, glass 0, no recipe.
        QVERIFY(test::AddDrink(d, 2, u"Gin Neat"_s, 0, 0, false, 0, {}, 1.25));
        // AddDrink() is given true or false for the mark, so the empty mark has to be written
        // afterwards.
        QVERIFY(test::Exec(d, u"UPDATE Drinks SET Marked = NULL WHERE ID = 2"_s));
        QVERIFY(test::AddLine(d, 2, 1, 1, u"2 oz"_s, 2.0, u"6 cl"_s));
        Result<db::QueryDef> lookup = m_db->queryDef(u"DrinkLookup"_s);
        QVERIFY(lookup.ok());
        m_lookup = std::move(lookup.value());
    }

    void fields()
    {
        std::optional<DrinkDisplay> d = show(u"Martini"_s);
        QVERIFY(d);
        QCOMPARE(d->name, u"Martini"_s);
        QCOMPARE(d->type, u"Cocktail"_s);
        // Money counts in ten-thousandths: the 5.5 stored for the Martini is 55000 units.
        QCOMPARE(d->price, Money::fromUnits(55000).toCurrencyString());
        QCOMPARE(d->cost, u"Not Set"_s);
        QCOMPARE(d->description, u"Stir with ice.\r\nStrain."_s);
        QCOMPARE(d->glassNumber, 15);
        QCOMPARE(d->glassTypeText, u"15"_s);
        QCOMPARE(d->marked, std::optional<bool>(true));

        // The same recordset is run again for the next drink.
        d = show(u"Gin Neat"_s);
        QVERIFY(d);
        QCOMPARE(d->name, u"Gin Neat"_s);
        QCOMPARE(d->type, QString());
        QCOMPARE(d->price, u"Not Set"_s);
        QCOMPARE(d->cost, Money::fromUnits(12500).toCurrencyString());
        QCOMPARE(d->description, QString());
        QCOMPARE(d->glassNumber, 0);
        QCOMPARE(d->glassTypeText, u"0"_s);
        // An empty mark leaves the mark controls as they were.
        QVERIFY(!d->marked.has_value());
    }

    void lines_data()
    {
        QTest::addColumn<bool>("highlight");
        QTest::addColumn<int>("color");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QStringList>("lines");
        // Gin is on hand; the vermouth and the olive are not.
        QTest::newRow("english, highlighted in red")
            << true << 255 << false << QStringList{u"2 oz Gin"_s, u"1/2 oz Dry Vermouth #255"_s, u"Olive #255"_s};
        // The vermouth has an amount but no metric text, so its line begins with the separating
        // blank. The olive has no amount in either form and gets no blank.
        QTest::newRow("metric: empty metric amount leaves one blank")
            << true << 255 << true << QStringList{u"6 cl Gin"_s, u" Dry Vermouth #255"_s, u"Olive #255"_s};
        // The colour is still 255 here, which shows that the switch alone decides whether lines
        // are coloured.
        QTest::newRow("highlighting off")
            << false << 255 << false << QStringList{u"2 oz Gin"_s, u"1/2 oz Dry Vermouth"_s, u"Olive"_s};
        QTest::newRow("colour 0 is black, still a highlight")
            << true << 0 << false << QStringList{u"2 oz Gin"_s, u"1/2 oz Dry Vermouth #0"_s, u"Olive #0"_s};
    }
    void lines()
    {
        QFETCH(bool, highlight);
        QFETCH(int, color);
        QFETCH(bool, metric);
        QFETCH(QStringList, lines);
        std::optional<DrinkDisplay> d = show(u"Martini"_s, DisplaySettings{highlight, quint32(color), metric});
        QVERIFY(d);
        QCOMPARE(describeLines(*d), lines);
    }

    void ingredientsTextEndsEveryLine()
    {
        std::optional<DrinkDisplay> d = show(u"Martini"_s, DisplaySettings{false, 0, false});
        QVERIFY(d);
        // The last line ends in CR LF too, so the text is not a plain join with separators between
        // the lines.
        QCOMPARE(d->ingredientsText(), u"2 oz Gin\r\n1/2 oz Dry Vermouth\r\nOlive\r\n"_s);
    }

    void noDrink_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("unknown name") << u"Manhattan"_s;
        QTest::newRow("group heading") << u"Cocktail Glass"_s;
        QTest::newRow("empty name") << QString();
    }
    void noDrink()
    {
        QFETCH(QString, name);
        // Fills the shared recordset with a row first. Without this step a lookup that kept the
        // old row could go unnoticed.
        QVERIFY(show(u"Martini"_s)); // a drink was on display before
        QVERIFY(!show(name).has_value());
    }

    void markControls_data()
    {
        QTest::addColumn<int>("nMark");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("markedPicture");
        QTest::addColumn<int>("treePicture"); // -1: the tree is left alone
        QTest::newRow("not marked") << 0 << u"Mark Drink"_s << u"&Mark Drink"_s << true << false
                                    << int(views::PictureKind::Leaf);
        QTest::newRow("marked") << 1 << u"Unmark Drink"_s << u"Un&mark Drink"_s << true << true
                                << int(views::PictureKind::Open);
        QTest::newRow("any positive is marked")
            << 7 << u"Unmark Drink"_s << u"Un&mark Drink"_s << true << true << int(views::PictureKind::Open);
        // The closing -1 means that no tree picture is given; it is not the nMark value of the
        // same row.
        QTest::newRow("no drink") << -1 << u"Mark Drink"_s << u"&Mark Drink"_s << false << false << -1;
        QTest::newRow("any negative is no drink") << -5 << u"Mark Drink"_s << u"&Mark Drink"_s << false << false << -1;
    }
    void markControls()
    {
        QFETCH(int, nMark);
        QFETCH(QString, button);
        QFETCH(QString, menu);
        QFETCH(bool, enabled);
        QFETCH(bool, markedPicture);
        QFETCH(int, treePicture);
        const display::MarkControls c = display::MarkControlsFor(nMark);
        QCOMPARE(c.buttonText, button);
        QCOMPARE(c.menuText, menu);
        QCOMPARE(c.enabled, enabled);
        QCOMPARE(c.markedPicture, markedPicture);
        // An absent picture is turned into -1 so that both cases fit the one int column.
        QCOMPARE(c.treePicture ? int(*c.treePicture) : -1, treePicture);
    }

    void glassToDraw_data()
    {
        QTest::addColumn<int>("glass");
        QTest::addColumn<int>("drawn"); // -1: nothing changes
        QTest::newRow("0 is the unknown glass") << 0 << 24;
        QTest::newRow("24") << 24 << 24;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("23") << 23 << 23;
        QTest::newRow("25 leaves the picture") << 25 << -1;
        // The first -1 is the glass asked for, the second says that there is nothing to draw.
        // Glasses 1 to 24 stand for themselves and 0 is drawn as 24.
        QTest::newRow("negative leaves the picture") << -1 << -1;
    }
    void glassToDraw()
    {
        QFETCH(int, glass);
        QFETCH(int, drawn);
        QCOMPARE(display::GlassToDraw(glass).value_or(-1), drawn);
    }
};

// Makes a main() with a QCoreApplication only, so the tests run without a display.
QTEST_GUILESS_MAIN(TestDrinkDisplay)
#include "test_drinkdisplay.moc"
