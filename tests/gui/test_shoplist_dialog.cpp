// SPDX-License-Identifier: GPL-3.0-or-later
// The shopping list dialog, driven by its controls' names on the main window's drinks.

#include "drinks/session.h"
#include "shoplist/gui/ShopList.h"
#include "support/gui/mainwindow.h"

#include <QFile>
#include <QFontMetrics>
#include <QStyle>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace qfx;
using namespace Qt::Literals::StringLiterals;

// Builds a ShopList dialog on the fixture's main window for each slot and works it through its
// named child widgets, so the widget names are part of what is tested. Message boxes and file
// dialogs go to the scripted platform: a slot puts its replies into fileAnswers and answers before
// the click that needs them, then reads messages afterwards. The path through the dialog is
// choosing drinks, setting a count, making the list, then saving or opening it. Slots that read a
// file back do so in a second dialog, so what they see cannot be left over from the first.
class TestShopListDialog : public QObject, private test::MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void opensOnTheDrinksOfTheList();
    void movesKeepBothListsSorted();
    void makeList();
    void countRefused();
    void saveOpenRoundTrip();
    void ownCountPerDrink();
    void openRefusals();
    void listsFitLongNamesAndTabLeavesTheGrid();

private:
    // Takes a char16_t pointer so that callers can write plain u"..." names; the string is
    // converted here for the lookup.
    QListWidget* list(const char16_t* name) { return test::Child<QListWidget>(*m_d, QString::fromUtf16(name)); }
    QPushButton* button(const char16_t* name) { return test::Child<QPushButton>(*m_d, QString::fromUtf16(name)); }

    // Built on the session, the window and the platform of the fixture, so it has to be destroyed
    // before CloseWindow() takes the window down.
    std::unique_ptr<gui::ShopList> m_d;
};

void TestShopListDialog::init()
{
    // QVERIFY returns from init when the window does not open, so the line below does not
    // dereference an empty m_w.
    QVERIFY(OpenWindow());
    m_d = std::make_unique<gui::ShopList>(*m_session, *m_w, m_p, m_w.get());
}

void TestShopListDialog::cleanup()
{
    // The dialog goes before the window it was built on, the reverse of the order in init.
    m_d.reset();
    CloseWindow();
}

void TestShopListDialog::opensOnTheDrinksOfTheList()
{
    QCOMPARE(m_d->windowTitle(), u"Make a Shopping List for Selected Drinks"_s);
    // Drinks come sorted by name. Later slots pick them by position, so 0 is Alexander, 1 Gimlet,
    // 2 Gin Sour and 4 Screwdriver.
    QCOMPARE(m_d->AvailableDrinks(), (QStringList{u"Alexander"_s, u"Gimlet"_s, u"Gin Sour"_s, u"Moscow Mule"_s,
                                                  u"Screwdriver"_s, u"Vodka Gimlet"_s}));
    QVERIFY(m_d->SelectedDrinks().isEmpty());
    QVERIFY(test::Child<QRadioButton>(*m_d, u"Bar"_s)->isChecked());
    QCOMPARE(test::Child<QLineEdit>(*m_d, u"NumDrinks"_s)->text(), u"1"_s);
    // As the default button, Add is what Enter presses in this dialog.
    QVERIFY(button(u"Add")->isDefault());
    auto* grid = test::Child<QTableWidget>(*m_d, u"gridShopList"_s);
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), u"Amount Required"_s);

    // A grouped view: headings are not drinks.
    test::Command(*m_w, u"mnuSortGlass"_s)->trigger();
    // m_d was built before the view was regrouped, so a second dialog is needed to read the
    // grouped tree. Six means that no glass heading was taken for a drink.
    gui::ShopList grouped(*m_session, *m_w, m_p);
    QCOMPARE(grouped.AvailableDrinks().size(), 6);
}

void TestShopListDialog::movesKeepBothListsSorted()
{
    // The lower entry is selected first, but the chosen list must still come out by name.
    // Selecting moves nothing, so both positions stay valid until Add is clicked.
    list(u"SourceList")->item(4)->setSelected(true); // Screwdriver
    list(u"SourceList")->item(0)->setSelected(true); // Alexander
    button(u"Add")->click();
    QCOMPARE(m_d->SelectedDrinks(), (QStringList{u"Alexander"_s, u"Screwdriver"_s}));
    QCOMPARE(m_d->AvailableDrinks().size(), 4);
    // A double click moves one entry back.
    QListWidget* selected = list(u"SelectedList");
    // The signal is emitted by hand with the entry it carries, here Screwdriver at position 1, so
    // no mouse position has to be worked out.
    Q_EMIT selected->itemDoubleClicked(selected->item(1));
    QCOMPARE(m_d->SelectedDrinks(), QStringList{u"Alexander"_s});
    // With Alexander still chosen, the five others are Gimlet, Gin Sour, Moscow Mule, Screwdriver
    // and Vodka Gimlet. Position 3 shows sorting; a drink put at the end would be at 4.
    QCOMPARE(m_d->AvailableDrinks().at(3), u"Screwdriver"_s);
    button(u"AddAll")->click();
    // Alexander was chosen already and five more arrive, which makes six without a duplicate.
    QCOMPARE(m_d->SelectedDrinks().size(), 6);
    QVERIFY(m_d->AvailableDrinks().isEmpty());
    button(u"RemoveAll")->click();
    QCOMPARE(m_d->AvailableDrinks().size(), 6);
}

void TestShopListDialog::makeList()
{
    button(u"AddAll")->click();
    // Count and units are set before the click, because the list is worked out when MakeList is
    // pressed.
    test::Child<QLineEdit>(*m_d, u"NumDrinks"_s)->setText(u"2"_s);
    test::Child<QRadioButton>(*m_d, u"English"_s)->setChecked(true);
    button(u"MakeList")->click();
    // Brandy 2 x 1; Gin 2 x 2; Lime Juice 2 x 0.5; the lines without an ounce count (the
    // vodka of the fixture, which has no purchase unit) are something to have on hand.
    const QList<shoplist::Row> rows = m_d->ListRows();
    // Six drinks give four rows: ingredients shared by several drinks are added up in one row, and
    // the rows are ordered by ingredient name.
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0].ingredient, u"Brandy"_s);
    // The text shows one unit more than the plain total: 2 ounces of brandy read as 3, and 4
    // ounces of gin as 5. The leading space belongs to the text.
    QCOMPARE(rows[0].amount, u" 3 Ounces"_s);
    QCOMPARE(rows[1].ingredient, u"Gin"_s);
    QCOMPARE(rows[1].amount, u" 5 Ounces"_s);
    QCOMPARE(rows[2].ingredient, u"Lime Juice"_s);
    // Lime juice is given in tablespoons: 2 x 0.5 is 1 ounce, which is 2 tablespoons, and the text
    // reads 3.
    QCOMPARE(rows[2].amount, u" 3 Tbsp."_s);
    QCOMPARE(rows[3].ingredient, u"Vodka"_s);
    QCOMPARE(rows[3].amount, u" some to have on hand"_s);

    button(u"ClearList")->click();
    QVERIFY(m_d->ListRows().isEmpty());
    // Clearing empties the choice of drinks along with the rows.
    QVERIFY(m_d->SelectedDrinks().isEmpty());
}

void TestShopListDialog::countRefused()
{
    // With drinks chosen, the count of 0 is the one thing left to refuse.
    button(u"AddAll")->click();
    test::Child<QLineEdit>(*m_d, u"NumDrinks"_s)->setText(u"0"_s);
    button(u"MakeList")->click();
    QCOMPARE(m_p.messageTexts(),
             QStringList{u"Please enter a number greater than or equal to 1 for the number of drinks to make."_s});
    QVERIFY(m_d->ListRows().isEmpty());

    // Saving checks the count first and writes nothing.
    const QString path = m_dir->filePath(u"bad.LST"_s);
    // A usable path is ready, so a save that got as far as writing would leave the file behind.
    m_p.fileAnswers = {path};
    button(u"Command2")->click();
    QVERIFY(!QFile::exists(path));
    // One refusal from MakeList and one from the save.
    QCOMPARE(m_p.messages.size(), 2);
}

void TestShopListDialog::saveOpenRoundTrip()
{
    list(u"SourceList")->item(1)->setSelected(true);
    list(u"SourceList")->item(2)->setSelected(true);
    button(u"Add")->click();
    // Differs from the 1 a new dialog starts with, so reading 12 later proves that it came from
    // the file.
    test::Child<QLineEdit>(*m_d, u"NumDrinks"_s)->setText(u"12"_s);
    const QString path = m_dir->filePath(u"party.LST"_s);
    m_p.fileAnswers = {path};
    // Command2 saves and Command1 opens. The list has not been made here; choice and count are
    // enough for a save.
    button(u"Command2")->click();
    QVERIFY(QFile::exists(path));
    QCOMPARE(m_p.fileRequests.last().title, u"Save Shopping List as"_s);

    // Saving over it asks first; No keeps the file.
    m_p.fileAnswers = {path};
    m_p.answers = {platform::MessageAnswer::No};
    button(u"Command2")->click();
    QCOMPARE(m_p.messages.last().text, u"The file '"_s + path + u"' already exists.  Do you want ot overwrite it?"_s);

    // Starts with nothing chosen, so the two drinks found below were read from the file.
    gui::ShopList fresh(*m_session, *m_w, m_p);
    m_p.fileAnswers = {path};
    test::Child<QPushButton>(fresh, u"Command1"_s)->click();
    QCOMPARE(fresh.SelectedDrinks(), (QStringList{u"Gimlet"_s, u"Gin Sour"_s}));
    QCOMPARE(test::Child<QLineEdit>(fresh, u"NumDrinks"_s)->text(), u"12"_s);
    QCOMPARE(fresh.ListRows().size(), 2); // made again on opening
}

// A chosen drink can have its own count: the list uses it, a saved list keeps it, a count out
// of range is refused, an empty box gives the drink the common count again, and a drink moved
// back loses it.
void TestShopListDialog::ownCountPerDrink()
{
    list(u"SourceList")->item(0)->setSelected(true); // Alexander: 1 oz brandy
    list(u"SourceList")->item(1)->setSelected(true); // Gimlet: 2 oz gin
    button(u"Add")->click();
    // The common count, used for Gimlet, which gets no count of its own in this slot.
    test::Child<QLineEdit>(*m_d, u"NumDrinks"_s)->setText(u"2"_s);
    auto* own = test::Child<QLineEdit>(*m_d, u"txtDrinkCount"_s);
    QVERIFY(!own->accessibleName().isEmpty());
    // cmdSetCount works on the entry selected in the chosen list, so Alexander is selected first.
    list(u"SelectedList")->item(0)->setSelected(true);
    own->setText(u"0"_s);
    button(u"cmdSetCount")->click();
    QCOMPARE(m_p.messageTexts().last(),
             u"Please enter a number greater than or equal to 1 for the number of drinks to make."_s);
    // OwnCount() gives 0 for a drink without its own count, so the refused value was not kept.
    QCOMPARE(m_d->OwnCount(u"Alexander"_s), 0);
    own->setText(u"5"_s);
    button(u"cmdSetCount")->click();
    QCOMPARE(m_d->OwnCount(u"Alexander"_s), 5);
    // The selection must survive setting a count: the clearing further down presses cmdSetCount
    // again without selecting Alexander anew.
    QVERIFY(list(u"SelectedList")->item(0)->isSelected());
    button(u"MakeList")->click();
    QList<shoplist::Row> rows = m_d->ListRows();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].ingredient, u"Brandy"_s);
    // Alexander's own 5 x 1 ounce; with the common count it would be 2. Gin below keeps the common
    // count, 2 x 2 ounces.
    QCOMPARE(rows[0].ounces, 5.0);
    QCOMPARE(rows[1].ingredient, u"Gin"_s);
    QCOMPARE(rows[1].ounces, 4.0);

    const QString path = m_dir->filePath(u"own.LST"_s);
    m_p.fileAnswers = {path};
    button(u"Command2")->click();
    gui::ShopList fresh(*m_session, *m_w, m_p);
    m_p.fileAnswers = {path};
    test::Child<QPushButton>(fresh, u"Command1"_s)->click();
    QCOMPARE(fresh.SelectedDrinks(), (QStringList{u"Alexander"_s, u"Gimlet"_s}));
    QCOMPARE(fresh.OwnCount(u"Alexander"_s), 5);
    // Gimlet must come back without an own count, not with the common 2 written down as its own.
    QCOMPARE(fresh.OwnCount(u"Gimlet"_s), 0);
    QCOMPARE(fresh.ListRows().first().ounces, 5.0);

    own->clear();
    button(u"cmdSetCount")->click();
    QCOMPARE(m_d->OwnCount(u"Alexander"_s), 0);
    // Gives Alexander a count again, so that the 0 at the end can come from the move back and not
    // from the clearing above.
    own->setText(u"7"_s);
    button(u"cmdSetCount")->click();
    button(u"Remove")->click();
    // Alexander is at position 0 again, since a returned drink goes to its sorted place.
    list(u"SourceList")->item(0)->setSelected(true);
    button(u"Add")->click();
    QCOMPARE(m_d->OwnCount(u"Alexander"_s), 0);
}

void TestShopListDialog::openRefusals()
{
    const QString missing = m_dir->filePath(u"missing.LST"_s);
    m_p.fileAnswers = {missing};
    button(u"Command1")->click();
    QCOMPARE(m_p.messages.last().text, u"The file '"_s + missing + u"' Could not be found."_s);
    QCOMPARE(m_p.messages.last().title, u"Shopping List"_s);

    const QString wrong = m_dir->filePath(u"wrong.LST"_s);
    // The same file object is used for three contents. Opening a QFile with WriteOnly alone
    // truncates it, so nothing of the earlier content remains.
    QFile f(wrong);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Not a list\r\n");
    f.close();
    // Chooses all six drinks, so that a refused file would show if it disturbed the choice.
    button(u"AddAll")->click();
    m_p.fileAnswers = {wrong};
    button(u"Command1")->click();
    QCOMPARE(m_p.messages.last().text, u"This file is not in the correct format for a saved shopping list."_s);
    QCOMPARE(m_d->SelectedDrinks().size(), 6); // nothing changed

    // Drinks the list does not hold are passed over.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Selected Drinks:\r\nZombie\r\nNum Drinks:\r\n 2\r\n");
    f.close();
    m_p.fileAnswers = {wrong};
    button(u"Command1")->click();
    // Opening replaces the choice: the six drinks go, and the one name in the file is unknown.
    QVERIFY(m_d->SelectedDrinks().isEmpty());
    QVERIFY(m_d->ListRows().isEmpty());

    // A five-digit count is refused with the count message, not cut to four digits; the
    // choice stays as it was and no list is made.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Selected Drinks:\r\nGimlet\r\nNum Drinks:\r\n 40000\r\n");
    f.close();
    const qsizetype before = m_p.messages.size();
    m_p.fileAnswers = {wrong};
    button(u"Command1")->click();
    QCOMPARE(m_p.messages.size(), before + 1);
    QCOMPARE(m_p.messages.last().text,
             u"Please enter a number greater than or equal to 1 for the number of drinks to make."_s);
    // Gimlet is a known drink, so an empty choice shows that the bad count stopped the whole file,
    // names included.
    QVERIFY(m_d->SelectedDrinks().isEmpty());
    QVERIFY(m_d->ListRows().isEmpty());
    // The 2 comes from the file opened before. Cutting 40000 to four digits would have left 4000.
    QCOMPARE(test::Child<QLineEdit>(*m_d, u"NumDrinks"_s)->text(), u"2"_s);
}

void TestShopListDialog::listsFitLongNamesAndTabLeavesTheGrid()
{
    // A name of 40 characters fits both lists without being cut.
    const QString longName = u"Adult Root Beer Float with Vanilla Vodka"_s;
    QCOMPARE(longName.size(), 40);
    for (const char16_t* name : {u"SourceList", u"SelectedList"}) {
        QListWidget* l = list(name);
        // The scroll bar's width is taken off, so the name has to fit even when a long list shows
        // one.
        const int room = l->minimumWidth() - l->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        QVERIFY2(QFontMetrics(l->font()).horizontalAdvance(longName) < room, qPrintable(QString::fromUtf16(name)));
    }
    auto* grid = test::Child<QTableWidget>(*m_d, u"gridShopList"_s);
    // With this off, Tab moves the focus out of the table instead of from cell to cell.
    QVERIFY(!grid->tabKeyNavigation());
}

QTEST_MAIN(TestShopListDialog)
#include "test_shoplist_dialog.moc"
