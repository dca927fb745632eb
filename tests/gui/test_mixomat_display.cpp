// SPDX-License-Identifier: GPL-3.0-or-later
// The drink display of the main window: ShowDrink's fields and coloured ingredient lines,
// ShowMark's controls and tree picture, DrawGlass.

#include "support/gui/mainwindow.h"

#include "common/money.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>

using namespace Qt::StringLiterals;
using namespace qfx;
using gui::Mixomat;

// Checks what the main window shows for a drink: its fields, the coloured ingredient lines, the
// mark controls, the glass picture and the entry's picture in the tree. Each test gets a freshly
// opened window from init, calls ShowDrink or DrawGlass or clicks a tree entry, and reads the
// controls back by name. Settings are changed on the session m_s before the drink is shown,
// because the lines are written with the settings of that moment. Expected values come from the
// small fixture database.
class TestMixomatDisplay : public QObject, private test::SharedFolderMainWindowFixture
{
    Q_OBJECT

    QString text(const QString& name) const { return test::Text(*m_w, name); }
    QPushButton* markButton() const { return test::Child<QPushButton>(*m_w, u"cmdMarkDrink"_s); }
    QString markMenu() const { return test::Command(*m_w, u"mnuMarkMark"_s)->text(); }

    // Each line of Ingredients with its colour: "text #rrggbb".
    QStringList ingredientLines() const
    {
        QStringList lines;
        const QTextDocument* doc = test::Child<QTextEdit>(*m_w, u"Ingredients"_s)->document();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            // An empty block holds no fragment, so there would be no colour to read below.
            if (b.text().isEmpty())
                continue;
            // Only the first fragment's colour is read, so each line is taken to be of one colour
            // throughout.
            const QColor c = b.begin().fragment().charFormat().foreground().color();
            lines << b.text() + u" "_s + c.name();
        }
        return lines;
    }

private Q_SLOTS:
    void init() { QVERIFY(OpenWindow()); }
    void cleanup() { CloseWindow(); }

    // Builds a second window that is neither loaded nor given a drink, so the captions are those
    // of construction. They differ from the "Unmark Drink" and "Mark Drink" that the other tests
    // see after a drink was shown.
    void captionsBeforeTheFirstShowMark()
    {
        platform::ScriptedPlatform p;
        Session session;
        Mixomat fresh(session, p, m_dir.path());
        QCOMPARE(test::Child<QPushButton>(fresh, u"cmdMarkDrink"_s)->text(), u"Un-mark this Drink"_s);
        QCOMPARE(test::Command(fresh, u"mnuMarkMark"_s)->text(), u"&Mark this Drink"_s);
    }

    void fields()
    {
        m_w->ShowDrink(u"Alexander"_s);
        QCOMPARE(text(u"DrinkName"_s), u"Alexander"_s);
        QCOMPARE(text(u"txtDrinkType"_s), u"Cocktail"_s);
        // A unit is a ten-thousandth: the stored price 6.5 is 65000 units and the cost 1.75 is
        // 17500.
        QCOMPARE(text(u"txtDrinkPrice"_s), Money::fromUnits(65000).toCurrencyString());
        QCOMPARE(text(u"txtDrinkCost"_s), Money::fromUnits(17500).toCurrencyString());
        // The description is stored with CR LF line ends; the text box gives back a single \n for
        // each.
        QCOMPARE(test::Child<QTextEdit>(*m_w, u"Description"_s)->toPlainText(),
                 u"Shake with ice.\nStrain into a cocktail glass."_s);
        QCOMPARE(text(u"GlassType"_s), u"15"_s);
        QCOMPARE(text(u"GlassName"_s), u"Cocktail Glass"_s);
        QCOMPARE(m_w->GlassShown(), 15);
        QVERIFY(!test::Child<QLabel>(*m_w, u"Holder"_s)->pixmap().isNull());

        m_w->ShowDrink(u"Gin Sour"_s);
        QCOMPARE(text(u"txtDrinkType"_s), u"Sour"_s);
        // Gin Sour has no price, cost or description. The money boxes say so in words, while the
        // description must lose the text Alexander left there.
        QCOMPARE(text(u"txtDrinkPrice"_s), u"Not Set"_s);
        QCOMPARE(text(u"txtDrinkCost"_s), u"Not Set"_s);
        QCOMPARE(test::Child<QTextEdit>(*m_w, u"Description"_s)->toPlainText(), QString());

        // Glass 0 shows the unknown glass; the hidden box keeps the number as stored.
        m_w->ShowDrink(u"Screwdriver"_s);
        // Category 0 has no row in the category table, which gives an empty type.
        QCOMPARE(text(u"txtDrinkType"_s), QString());
        QCOMPARE(text(u"GlassType"_s), u"0"_s);
        QCOMPARE(text(u"GlassName"_s), u"Unknown Glass Type"_s);
        QCOMPARE(m_w->GlassShown(), 24);
    }

    void ingredientColours_data()
    {
        QTest::addColumn<bool>("highlight");
        // The number keeps red in its lowest byte and blue in its third, the reverse of #rrggbb:
        // 255 is #ff0000.
        QTest::addColumn<quint32>("color");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QStringList>("lines");
        // Gin is on hand, lime juice is not.
        QTest::newRow("missing ingredient in red")
            << true << 255u << false << QStringList{u"2 oz Gin #000000"_s, u"1/2 oz Lime Juice #ff0000"_s};
        QTest::newRow("blue is 65536 times 255")
            << true << 0xFF0000u << false << QStringList{u"2 oz Gin #000000"_s, u"1/2 oz Lime Juice #0000ff"_s};
        QTest::newRow("colour 0 writes missing ingredients in black")
            << true << 0u << false << QStringList{u"2 oz Gin #000000"_s, u"1/2 oz Lime Juice #000000"_s};
        // The switch wins over the colour: 255 is still set, yet the missing ingredient stays
        // black.
        QTest::newRow("highlighting off")
            << false << 255u << false << QStringList{u"2 oz Gin #000000"_s, u"1/2 oz Lime Juice #000000"_s};
        // Gimlet's lime juice has an English amount but no metric one. The blank between amount
        // and name is still written, so the line begins with it.
        QTest::newRow("metric, no metric amount: one blank")
            << true << 255u << true << QStringList{u"6 cl Gin #000000"_s, u" Lime Juice #ff0000"_s};
    }
    void ingredientColours()
    {
        QFETCH(bool, highlight);
        QFETCH(quint32, color);
        QFETCH(bool, metric);
        QFETCH(QStringList, lines);
        m_s->SetHighlightMissing(highlight);
        m_s->SetHighlightColor(color);
        m_s->SetMetricMeasures(metric);
        m_w->ShowDrink(u"Gimlet"_s);
        QCOMPARE(ingredientLines(), lines);
    }

    // Vodka Gimlet's lime juice has no amount at all. In English measures its line starts with the
    // name, without the leading blank of the metric case above.
    void lineWithoutAmount()
    {
        m_s->SetHighlightMissing(false);
        m_w->ShowDrink(u"Vodka Gimlet"_s);
        QCOMPARE(test::Child<QTextEdit>(*m_w, u"Ingredients"_s)->toPlainText(), u"2 oz Vodka\nLime Juice"_s);
    }

    void unknownNameKeepsTheDisplay()
    {
        m_w->ShowDrink(u"Alexander"_s);
        // Establishes that the button starts in the marked state, so the change checked below is a
        // real one.
        QVERIFY(markButton()->text() == u"Unmark Drink"_s);
        m_w->ShowDrink(u"Cocktail Glass"_s); // a heading's text
        QCOMPARE(text(u"DrinkName"_s), u"Alexander"_s);
        QCOMPARE(text(u"GlassName"_s), u"Cocktail Glass"_s);
        // The fields keep Alexander, but the mark controls fall back to unmarked and disabled,
        // because the name asked for is no drink.
        QCOMPARE(markButton()->text(), u"Mark Drink"_s);
        QCOMPARE(markMenu(), u"&Mark Drink"_s);
        QVERIFY(!markButton()->isEnabled());
        QVERIFY(!m_w->MarkedPictureShown());
    }

    // Unlike an unknown name, an empty one clears the fields and draws the unknown glass, 24.
    void emptyNameClearsTheDisplay()
    {
        m_w->ShowDrink(u"Alexander"_s);
        m_w->ShowDrink(QString());
        for (const QString& name : {u"DrinkName"_s, u"txtDrinkType"_s, u"txtDrinkPrice"_s, u"txtDrinkCost"_s})
            QCOMPARE(text(name), QString());
        QCOMPARE(test::Child<QTextEdit>(*m_w, u"Ingredients"_s)->toPlainText(), QString());
        QCOMPARE(test::Child<QTextEdit>(*m_w, u"Description"_s)->toPlainText(), QString());
        QCOMPARE(text(u"GlassName"_s), u"Unknown Glass Type"_s);
        QCOMPARE(m_w->GlassShown(), 24);
        QCOMPARE(markButton()->text(), u"Mark Drink"_s);
    }

    // Gin Sour's Marked is NULL, neither yes nor no, so the mark controls keep the state of the
    // drink shown before it. The "marked" column is therefore the state of that earlier drink.
    void emptyMarkKeepsTheMarkControls_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("marked");
        QTest::newRow("after a marked drink") << u"Alexander"_s << true;
        QTest::newRow("after an unmarked drink") << u"Gimlet"_s << false;
    }
    void emptyMarkKeepsTheMarkControls()
    {
        QFETCH(QString, before);
        QFETCH(bool, marked);
        m_w->ShowDrink(before);
        m_w->ShowDrink(u"Gin Sour"_s); // Marked is empty
        QCOMPARE(text(u"DrinkName"_s), u"Gin Sour"_s);
        QCOMPARE(m_w->MarkedPictureShown(), marked);
        QCOMPARE(markButton()->text(), marked ? u"Unmark Drink"_s : u"Mark Drink"_s);
        QCOMPARE(markMenu(), marked ? u"Un&mark Drink"_s : u"&Mark Drink"_s);
    }

    // Numbers outside the range are ignored. The test draws glass 15 first, so an expected 15
    // means that the second call changed nothing.
    void drawGlass_data()
    {
        QTest::addColumn<int>("glass");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("name");
        QTest::newRow("0 is the unknown glass") << 0 << 24 << u"Unknown Glass Type"_s;
        QTest::newRow("24") << 24 << 24 << u"Unknown Glass Type"_s;
        QTest::newRow("23") << 23 << 23 << u"Coupette Glass"_s;
        QTest::newRow("25 changes nothing") << 25 << 15 << u"Cocktail Glass"_s;
        QTest::newRow("-1 changes nothing") << -1 << 15 << u"Cocktail Glass"_s;
    }
    void drawGlass()
    {
        QFETCH(int, glass);
        QFETCH(int, shown);
        QFETCH(QString, name);
        m_w->DrawGlass(15);
        m_w->DrawGlass(glass);
        QCOMPARE(m_w->GlassShown(), shown);
        QCOMPARE(text(u"GlassName"_s), name);
        // The picture is centred across the well.
        auto* well = test::Child<QWidget>(*m_w, u"GlassWell"_s);
        auto* holder = test::Child<QWidget>(*m_w, u"Holder"_s);
        // Each width is halved on its own, as integer division can differ from halving the
        // difference: for 100 and 41 this gives 50 - 20 = 30, but (100 - 41) / 2 is 29.
        QCOMPARE(holder->x(), well->width() / 2 - holder->width() / 2);
    }

    // The name and glass views swap the entry's picture from 1 to 10 once the drink is marked; the
    // category and cabinet views keep the one they had.
    void markChangesTheSelectedPicture_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("names") << u"mnuSortName"_s << 1 << 10;
        QTest::newRow("glasses") << u"mnuSortGlass"_s << 1 << 10;
        QTest::newRow("categories leave the tree") << u"mnuViewCategory"_s << 1 << 1;
        QTest::newRow("cabinet leaves the tree") << u"mnuSortLiqCab"_s << 8 << 8;
    }
    void markChangesTheSelectedPicture()
    {
        QFETCH(QString, command);
        QFETCH(int, before);
        QFETCH(int, after);
        test::Command(*m_w, command)->trigger();
        QTreeView* tree = m_w->DrinkList();
        // A plain index, not a persistent one: it is used again after the click, which holds only
        // while showing a drink does not rebuild the tree.
        const QModelIndex gimlet = test::FindEntry(*tree, u"Gimlet"_s);
        QVERIFY(gimlet.isValid());
        QCOMPARE(m_w->EntryPicture(gimlet), before);
        const QModelIndex other = test::FindEntry(*tree, u"Alexander"_s);
        QVERIFY(other.isValid());
        const int otherPicture = m_w->EntryPicture(other);
        // The drink was marked after the tree was built: showing it re-sets its picture.
        QVERIFY(test::Exec(m_s->Db(), u"UPDATE Drinks SET Marked = 1 WHERE Name = 'Gimlet'"_s));
        // A real click rather than ShowDrink, since the picture is changed on the selected entry.
        test::ClickEntry(*tree, gimlet);
        QCOMPARE(text(u"DrinkName"_s), u"Gimlet"_s);
        // The mark picture follows the database in all four views, even where the tree's picture
        // stays.
        QVERIFY(m_w->MarkedPictureShown());
        QCOMPARE(m_w->EntryPicture(gimlet), after);
        // Only the selected entry changes.
        QCOMPARE(m_w->EntryPicture(other), otherPicture);
    }
};

QTEST_MAIN(TestMixomatDisplay)
#include "test_mixomat_display.moc"
