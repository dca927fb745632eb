// SPDX-License-Identifier: GPL-3.0-or-later
// Marking, deleting, converting to a category and the clipboard, from the main window.

#include "mainwindow/gui/frmConvToCat.h"
#include "drinks/session.h"
#include "support/gui/mainwindow.h"

#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

using namespace qfx;
using namespace Qt::Literals::StringLiterals;

// Runs the main window's commands for marking, deleting, converting and copying on a sample
// database, and checks the stored rows as well as what the window shows. The fixture opens the
// window before each test and closes it afterwards. Tests click an entry in the tree, trigger a
// menu command or press its key, and answer questions through the scripted platform, which also
// records messages and clipboard text. Several tests depend on the sample's starting marks, which
// storedMarks returns as one string.
class TestMarking : public QObject, private test::MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void markToggles();
    void markAllCountsCollapsedGroups();
    void deleteAsksAndSelectsTheEntryAbove();
    void deleteLastDrinkKeepsTheDisplay();
    void deleteKeyOnTheTreeAsks();
    void deleteIgnoresHeadings();
    void copyAndAppendFromTheTextBoxes();
    void convertToCategory();

private:
    QString storedMarks();
    QTreeView* tree() { return test::Child<QTreeView>(*m_w, u"DrinkList"_s); }
};

void TestMarking::init()
{
    QVERIFY(OpenWindow());
}

void TestMarking::cleanup()
{
    CloseWindow();
}

// The Marked column of drinks 1 to 6, empty as "-".
QString TestMarking::storedMarks()
{
    Result<db::Rows> r = m_session->Db().select(u"SELECT Marked FROM Drinks ORDER BY ID"_s);
    // The error text is returned in place of the marks, so a failed query shows up in the
    // comparison that follows.
    if (!r)
        return r.error().text;
    QString s;
    // One character for each drink in the order of the IDs, so drink n is at index n - 1: "10-010"
    // says that drinks 1 and 5 are marked and drink 3 has no value.
    for (qint64 i = 0; i < r->count; ++i)
        s += r->at(i, 0).isNull() ? u"-"_s : r->at(i, 0).toString();
    return s;
}

void TestMarking::markToggles()
{
    test::ClickEntry(*tree(), test::FindEntry(*tree(), u"Gin Sour"_s));
    QCOMPARE(test::Text(*m_w, u"DrinkName"_s), u"Gin Sour"_s);
    QCOMPARE(storedMarks(), u"10-010"_s);
    auto* button = test::Child<QPushButton>(*m_w, u"cmdMarkDrink"_s);
    QVERIFY(button->isEnabled());
    button->click(); // an empty mark becomes a mark
    QCOMPARE(storedMarks(), u"101010"_s);
    QVERIFY(m_w->MarkedPictureShown());
    // The key toggles the same drink back. Its mark is now a stored 0 at index 2, not the empty
    // value it started with.
    QTest::keyClick(m_w.get(), Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(storedMarks().at(2), u'0');
    QVERIFY(!m_w->MarkedPictureShown());
}

void TestMarking::markAllCountsCollapsedGroups()
{
    QVERIFY(m_w->session().IsOpen());
    test::Command(*m_w, u"mnuSortGlass"_s)->trigger(); // grouped, every heading collapsed
    // Fewer rows than the six drinks shows that the view is grouped, so marking all has to reach
    // drinks that have no visible row.
    QVERIFY(test::TopLevelCount(*tree()) < 6);
    test::Command(*m_w, u"mnuMarkAll"_s)->trigger();
    QCOMPARE(storedMarks(), u"111111"_s);
    QVERIFY(m_p.messages.isEmpty());

    test::Command(*m_w, u"mnuMarkUnMrk"_s)->trigger();
    QCOMPARE(storedMarks(), u"000000"_s);
}

void TestMarking::deleteAsksAndSelectsTheEntryAbove()
{
    const QStringList before = test::TreeTexts(*tree());
    test::ClickEntry(*tree(), test::FindEntry(*tree(), u"Gin Sour"_s));
    // Answering No must leave the tree exactly as it was, which the comparison with the earlier
    // texts proves.
    m_p.answers = {platform::MessageAnswer::No};
    test::Command(*m_w, u"EditDelete"_s)->trigger();
    QCOMPARE(m_p.messages.size(), 1);
    QCOMPARE(m_p.messages[0].text, u"Are you sure you want to delete 'Gin Sour' from the drink list?"_s);
    QCOMPARE(m_p.messages[0].title, u"Delete Drink"_s);
    QCOMPARE(m_p.messages[0].buttons, platform::MessageButtons::YesNo);
    QCOMPARE(test::TreeTexts(*tree()), before);

    m_p.answers = {platform::MessageAnswer::Yes};
    test::Command(*m_w, u"EditDelete"_s)->trigger();
    QVERIFY(!test::TreeTexts(*tree()).contains(u"Gin Sour"_s));
    QCOMPARE(test::Text(*m_w, u"DrinkName"_s), u"Gimlet"_s); // the entry above
    // Deleting drink 3 must take its rows in DrinkRel along, or they would refer to a drink that
    // is gone.
    Result<QVariant> left = m_session->Db().scalar(u"SELECT count(*) FROM DrinkRel WHERE DrinkID = 3"_s);
    QCOMPARE(left->toInt(), 0);

    // The first drink: the new first is selected and shown.
    test::ClickEntry(*tree(), test::TopLevel(*tree(), 0));
    // Read before the deletion, because row 1 becomes row 0 as soon as the first drink is gone.
    const QString second = test::TopLevel(*tree(), 1).data().toString();
    test::Command(*m_w, u"EditDelete"_s)->trigger();
    QCOMPARE(test::Text(*m_w, u"DrinkName"_s), second);
    QCOMPARE(m_w->SelectedEntry(), 0);
}

void TestMarking::deleteLastDrinkKeepsTheDisplay()
{
    // The starting marks "10-010" put just two drinks in this view, so two deletions empty the
    // tree.
    test::Command(*m_w, u"mnuSortMarked"_s)->trigger(); // Alexander, Vodka Gimlet
    m_p.answers = {platform::MessageAnswer::Yes, platform::MessageAnswer::Yes};
    test::ClickEntry(*tree(), test::TopLevel(*tree(), 0));
    test::Command(*m_w, u"EditDelete"_s)->trigger();
    test::ClickEntry(*tree(), test::TopLevel(*tree(), 0));
    // Kept for the check below: with no entry left to select, the window goes on showing the drink
    // deleted last.
    const QString last = test::Text(*m_w, u"DrinkName"_s);
    test::Command(*m_w, u"EditDelete"_s)->trigger();
    QCOMPARE(test::TopLevelCount(*tree()), 0);
    QCOMPARE(test::Text(*m_w, u"DrinkName"_s), last);
}

void TestMarking::deleteKeyOnTheTreeAsks()
{
    test::ClickEntry(*tree(), test::FindEntry(*tree(), u"Gin Sour"_s));
    tree()->setFocus();
    m_p.answers = {platform::MessageAnswer::Yes};
    QTest::keyClick(tree(), Qt::Key_Delete);
    QCOMPARE(m_p.messages.size(), 1);
    QCOMPARE(m_p.messages[0].title, u"Delete Drink"_s);
    QVERIFY(!test::TreeTexts(*tree()).contains(u"  Gin Sour"_s));
    QVERIFY(!test::TreeTexts(*tree()).contains(u"Gin Sour"_s));
}

void TestMarking::deleteIgnoresHeadings()
{
    test::Command(*m_w, u"mnuViewCategory"_s)->trigger();
    test::ClickEntry(*tree(), test::TopLevel(*tree(), 0));
    // A heading is no drink, so the command ends without even asking; the empty message list shows
    // that.
    test::Command(*m_w, u"EditDelete"_s)->trigger();
    QVERIFY(m_p.messages.isEmpty());
}

void TestMarking::copyAndAppendFromTheTextBoxes()
{
    test::ClickEntry(*tree(), test::FindEntry(*tree(), u"Alexander"_s));
    // Ctrl+C with the focus in a read-only box and nothing selected there is the window's
    // Copy (with a selection the box copies it: test_keys).
    auto* ingredients = test::Child<QTextEdit>(*m_w, u"Ingredients"_s);
    ingredients->setFocus();
    QTest::keyClick(ingredients, Qt::Key_C, Qt::ControlModifier);
    // Name, ingredients, recipe, glass, category and prices, each parted from the next by a blank
    // line. Price and cost are taken from the window's own boxes, so the test does not depend on
    // their amounts.
    const QString expected = u"Alexander\r\n\r\n1 oz Brandy\r\n\r\nShake with ice.\r\nStrain into a cocktail glass."
                             "\r\n\r\nCocktail Glass\r\n\r\nCocktail\r\n\r\nPrice: "_s +
                             test::Text(*m_w, u"txtDrinkPrice"_s) + u",  Cost: "_s +
                             test::Text(*m_w, u"txtDrinkCost"_s) + u"\r\n\r\n"_s;
    QCOMPARE(m_p.clipboard, expected);

    // Emptied so that the first append starts from nothing.
    m_p.clipboard.clear();
    test::Command(*m_w, u"mnuEditAppend"_s)->trigger();
    QCOMPARE(m_p.clipboard, u"\r\n"_s + expected); // an empty clipboard: the text begins with a break
    test::Command(*m_w, u"mnuEditAppend"_s)->trigger();
    // Each append adds a line break and then the text, so two of them give break, text, break,
    // text.
    QCOMPARE(m_p.clipboard, u"\r\n"_s + expected + u"\r\n"_s + expected);
}

void TestMarking::convertToCategory()
{
    // No category chosen: the dialog only closes.
    QTimer::singleShot(0, m_w.get(), [this] {
        auto* d = m_w->findChild<gui::frmConvToCat*>();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), u"Convert to Category"_s);
        auto* list = test::Child<QListWidget>(*d, u"lstCats"_s);
        QCOMPARE(list->count(), 2);
        QVERIFY(test::Child<QPushButton>(*d, u"cmdEditCats"_s)->isEnabled());
        test::Child<QPushButton>(*d, u"cmdOK"_s)->click();
    });
    test::Command(*m_w, u"mnuMarkConv"_s)->trigger();
    Result<db::Rows> types = m_session->Db().select(u"SELECT drinkType FROM Drinks WHERE Marked <> 0 ORDER BY ID"_s);
    // Drinks 1 and 5 are the marked ones, so the query gives two rows, and both must still have
    // type 1 after the dialog closed without a choice.
    QCOMPARE(types->at(0, 0).toInt(), 1);
    QCOMPARE(types->at(1, 0).toInt(), 1);

    QTimer::singleShot(0, m_w.get(), [this] {
        auto* d = m_w->findChild<gui::frmConvToCat*>();
        auto* list = test::Child<QListWidget>(*d, u"lstCats"_s);
        list->setCurrentRow(1); // "Sour"
        test::Child<QPushButton>(*d, u"cmdOK"_s)->click();
    });
    test::Command(*m_w, u"mnuMarkConv"_s)->trigger();
    types = m_session->Db().select(u"SELECT drinkType FROM Drinks WHERE Marked <> 0 ORDER BY ID"_s);
    // Both marked drinks change type, not just the one on display.
    QCOMPARE(types->at(0, 0).toInt(), 2);
    QCOMPARE(types->at(1, 0).toInt(), 2);
}

QTEST_MAIN(TestMarking)
#include "test_marking.moc"
