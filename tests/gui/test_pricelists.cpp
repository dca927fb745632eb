// SPDX-License-Identifier: GPL-3.0-or-later
// The ingredient prices and ingredient types dialogs and the two list editors, driven by
// their controls' names on small fixture databases.

#include "gui/shared/frmMetricConvert.h"
#include "editing/gui/frmDrinkCats.h"
#include "gui/shared/frmEditIngTypes.h"
#include "gui/commandtable.h"
#include "mainwindow/gui/mainwindowcommands.h"
#include "drinks/drinkhost.h"
#include "drinks/session.h"
#include "platform/scripted/scriptedplatform.h"
#include "pricing/gui/frmIngredientPrices.h"
#include "pricing/gui/frmIngredientTypes.h"
#include "support/fixtures.h"
#include "support/stubhost.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace qfx;

namespace {

// The drink window: records the drinks it is asked to show.
class RecordingHost : public test::StubHost
{
public:
    // The current drink is Gimlet, the fixture's drink 1. The categories row of
    // commandsOpenTheDialogs expects this name in `shown` once the command has run.
    RecordingHost() { current = QStringLiteral("Gimlet"); }
};

// Searches the whole tree below `parent` for an object of class W with that name and gives null
// when either differs. Most callers use the result unchecked, so a control renamed or changed to
// another class must be followed here.
template <class W>
W* child(QWidget& parent, const QString& name)
{
    return parent.findChild<W*>(name);
}

// Each row as its cell texts joined by "|", in the order the grid shows them, so that one
// comparison checks both the content and the sorting.
QStringList gridRows(QTableWidget& grid)
{
    QStringList rows;
    for (int r = 0; r < grid.rowCount(); ++r) {
        QStringList cells;
        // columnCount() counts the hidden columns as well, so the ids they hold appear in the
        // text. A cell without an item gives an empty part: Lime, with no unit type, price or
        // ounces, reads "Lime||||3".
        for (int c = 0; c < grid.columnCount(); ++c)
            cells << (grid.item(r, c) ? grid.item(r, c)->text() : QString());
        rows << cells.join(u'|');
    }
    return rows;
}

// The row of the entry with that text (-1 when none).
int rowNamed(QListWidget& list, const QString& text)
{
    for (int i = 0; i < list.count(); ++i) {
        if (list.item(i)->text() == text)
            return i;
    }
    return -1;
}

// The entries from top to bottom. Not sorted here, so the comparisons check the order the editor
// keeps.
QStringList listTexts(QListWidget& list)
{
    QStringList t;
    for (int i = 0; i < list.count(); ++i)
        t << list.item(i)->text();
    return t;
}

} // namespace

// Each test calls openDb() first and then builds its dialog on the shared session, host and
// platform. Members are destroyed in reverse order, so the session goes before the temporary
// directory that holds its file.
class TestPriceLists : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Numbers the files: g1.mdb, g2.mdb and so on. Each call of openDb(), and so each data row,
    // gets a new file and sees nothing stored by an earlier one.
    int m_n = 0;
    Session m_session;
    // Stands in for the message boxes: a test puts the replies in `answers` before the click that
    // asks, and reads what was asked from `messages` afterwards.
    platform::ScriptedPlatform m_platform;
    // Not reset by openDb(), unlike the platform. A test that compares `shown` has to clear it
    // first.
    RecordingHost m_host;

    // Ingredients Gin 1 (type Gin 4, 750 ml Bottle 21.99 / 25.4), Lime 3 (type 0, no
    // price), Tonic 2 (type 2 Mixer, 1 Liter Bottle 1.49 / 33.8); drinks Gimlet (category 3
    // Sour) and Martini (category 5 Cocktail).
    bool openDb()
    {
        // Ends a session still open on the previous file before the member is used again for the
        // new one.
        m_session.Close();
        // Several tests compare the whole list of messages, so those of an earlier test or data
        // row must be gone.
        m_platform.clear();
        const QString path = m_dir.filePath(u"g%1.mdb"_s.arg(++m_n));
        {
            // The inner block ends the life of `db` before m_session opens the same file below.
            auto db = test::MakeBareFixtureDatabase(path);
            if (!db)
                return false;
            // The chain stops at the first insert that fails, and openDb() then returns false,
            // which fails the test at its QVERIFY. Type 0 and category 0 must be there:
            // ingredients and drinks fall back to them when their own entry is removed.
            const bool ok =
                test::AddIngType(*db, 0, u"Undefined"_s) && test::AddIngType(*db, 4, u"Gin"_s) &&
                test::AddIngType(*db, 2, u"Mixer"_s) && test::AddCategory(*db, 0, u"Unknown / Other"_s) &&
                test::AddCategory(*db, 3, u"Sour"_s) && test::AddCategory(*db, 5, u"Cocktail"_s) &&
                test::Exec(*db, u"INSERT INTO UnitTypes (UnitType, OzPerUnit) VALUES ('750 ml Bottle', 25.4), "
                                "('1 Liter Bottle', 33.8), ('Each', 1)"_s) &&
                test::AddIngredient(*db, 1, u"Gin"_s, 4, u"750 ml Bottle"_s, 21.99, 25.4) &&
                test::AddIngredient(*db, 2, u"Tonic"_s, 2, u"1 Liter Bottle"_s, 1.49, 33.8) &&
                test::AddIngredient(*db, 3, u"Lime"_s, 0) && test::AddDrink(*db, 1, u"Gimlet"_s, 15, 3) &&
                test::AddDrink(*db, 2, u"Martini"_s, 15, 5);
            if (!ok)
                return false;
        }
        return m_session.Open(path).ok();
    }

    // Reads through the session's own connection, so a test can compare what a dialog stored with
    // what it shows.
    QVariant dbValue(const QString& sql) { return m_session.Db().scalar(sql).value(); }

    // Runs action once the dialog's modal loop is running.
    static void whileShown(QObject* context, std::function<void()> action)
    {
        // The timer fires only when an event loop next runs, here the one of the modal dialog. So
        // this has to be called before the click or command that opens the dialog, which blocks
        // until the action closes it. As the caller is still blocked then, the action may capture
        // its locals by reference. If `context` is destroyed first, the action is dropped.
        QTimer::singleShot(0, context, std::move(action));
    }

private Q_SLOTS:
    // Qt Test runs this after each test and each data row, also after a failed one. Dialogs that
    // are locals of the test are destroyed by then, before their session closes.
    void cleanup() { m_session.Close(); }

    // Follows one edit through a sort, a refused close, a store and a close. The dialog is never
    // run modally, so clicks return at once and the finished() signal tells whether it closed.
    void pricesOpenOnTheFirstRow()
    {
        QVERIFY(openDb());
        gui::frmIngredientPrices d(m_session, m_host, m_platform);
        QCOMPARE(d.windowTitle(), u"Ingredient Prices"_s);
        auto* grid = child<QTableWidget>(d, u"gridIng"_s);
        QVERIFY(grid);
        // Columns 3 and 4 hold the ounces per unit and the ingredient's id. They are hidden from
        // the user but still appear in gridRows().
        QVERIFY(grid->isColumnHidden(3) && grid->isColumnHidden(4));
        QCOMPARE(grid->horizontalHeaderItem(3)->text(), u"OZ / Unit"_s);
        QVERIFY(child<QRadioButton>(d, u"optSortIng"_s)->isChecked());
        // Name order, not id order: Gin 1, Lime 3, Tonic 2.
        QCOMPARE(gridRows(*grid), (QStringList{u"Gin|750 ml Bottle|21.99|25.4|1"_s, u"Lime||||3"_s,
                                               u"Tonic|1 Liter Bottle|1.49|33.8|2"_s}));
        // The first row is selected and in the boxes.
        QCOMPARE(grid->currentRow(), 0);
        QCOMPARE(d.CurrentIngredientId(), 1);
        QCOMPARE(child<QLabel>(d, u"lblCurIng"_s)->text(), u"Gin"_s);
        QCOMPARE(child<QComboBox>(d, u"cmbUnitType"_s)->currentText(), u"750 ml Bottle"_s);
        QCOMPARE(child<QLineEdit>(d, u"txtOzPerUnit"_s)->text(), u"25.4"_s);
        QCOMPARE(child<QLineEdit>(d, u"txtUnitCost"_s)->text(), u"21.99"_s);
        // The known unit types in name order.
        auto* units = child<QComboBox>(d, u"cmbUnitType"_s);
        QStringList unitNames;
        for (int i = 0; i < units->count(); ++i)
            unitNames << units->itemText(i);
        // Name order puts the digits before the letters. The fixture inserts the 750 ml Bottle
        // first, so this is not the order of insertion.
        QCOMPARE(unitNames, (QStringList{u"1 Liter Bottle"_s, u"750 ml Bottle"_s, u"Each"_s}));

        // Sorting by unit price refills the grid but keeps the ingredient being edited, its row
        // selected where it now stands, and what was typed in the boxes.
        child<QLineEdit>(d, u"txtUnitCost"_s)->setText(u"19.50"_s);
        // The box now says 19.50 while 21.99 is stored for Gin.
        QVERIFY(d.Changed());
        // By price, Lime without one comes first, then Tonic at 1.49, then Gin at 21.99, so Gin
        // moves from row 0 to row 2. The grid goes on showing the stored 21.99, and only the box
        // has 19.50.
        child<QRadioButton>(d, u"optSortCost"_s)->click();
        QCOMPARE(gridRows(*grid).first(), u"Lime||||3"_s);
        QCOMPARE(d.CurrentIngredientId(), 1);
        QCOMPARE(grid->currentRow(), 2);
        QCOMPARE(gridRows(*grid).at(2), u"Gin|750 ml Bottle|21.99|25.4|1"_s);
        QCOMPARE(child<QLabel>(d, u"lblCurIng"_s)->text(), u"Gin"_s);
        QCOMPARE(units->currentText(), u"750 ml Bottle"_s);
        QCOMPARE(child<QLineEdit>(d, u"txtUnitCost"_s)->text(), u"19.50"_s);

        // Closing with the typed value not stored asks; No keeps the dialog open.
        QSignalSpy finished(&d, &QDialog::finished);
        // The answer has to be in place before the click, as the question is asked during it.
        m_platform.answers = {platform::MessageAnswer::No};
        child<QPushButton>(d, u"cmdOK"_s)->click();
        QCOMPARE(m_platform.messageTexts(), QStringList{u"Discard the changes?"_s});
        QCOMPARE(finished.count(), 0);
        // Stored, it closes without a question.
        child<QPushButton>(d, u"cmdUpdate"_s)->click();
        QVERIFY(!d.Changed());
        // Drops the earlier question, so that the check below sees only what Esc brings up.
        m_platform.messages.clear();
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(m_platform.messages.isEmpty());
        // The count is 1 and not 2, since the close refused with No emitted no finished().
        QCOMPARE(finished.count(), 1);
    }

    // Stores Lime twice, first with a known unit type and then with a new one, and checks the
    // grid, the database and the list of units after it.
    void pricesStore()
    {
        QVERIFY(openDb());
        gui::frmIngredientPrices d(m_session, m_host, m_platform);
        auto* grid = child<QTableWidget>(d, u"gridIng"_s);
        auto* units = child<QComboBox>(d, u"cmbUnitType"_s);
        auto* oz = child<QLineEdit>(d, u"txtOzPerUnit"_s);
        auto* cost = child<QLineEdit>(d, u"txtUnitCost"_s);
        auto* update = child<QPushButton>(d, u"cmdUpdate"_s);
        grid->setCurrentCell(1, 0); // Lime
        QCOMPARE(d.CurrentIngredientId(), 3);

        // A known unit type proposes its ounces; the box may be changed before storing.
        units->setCurrentIndex(units->findText(u"Each"_s));
        // QComboBox emits activated() only when the user picks an entry, not for
        // setCurrentIndex(), so the test calls the handler itself with the chosen index.
        d.cmbUnitType_Click(units->currentIndex());
        QCOMPARE(oz->text(), u"1"_s);
        oz->setText(u"2"_s);
        cost->setText(u"0.30"_s);
        update->click();
        QVERIFY(m_platform.messages.isEmpty());
        // The grid shows the price with two decimals, 0.30, while the number stored reads 0.3 in
        // the query below. The ounces are the typed 2, not the proposed 1.
        QCOMPARE(gridRows(*grid).at(1), u"Lime|Each|0.30|2|3"_s);
        QCOMPARE(dbValue(u"SELECT UnitType || '/' || UnitPrice || '/' || OzPerUnit FROM Ingredients WHERE ID = 3"_s)
                     .toString(),
                 u"Each/0.3/2.0"_s);

        // A new unit type is offered at once, with the ounces stored with it.
        units->setEditText(u"Crate"_s);
        oz->setText(u"24"_s);
        cost->setText(u"12"_s);
        update->click();
        QVERIFY(units->findText(u"Crate"_s) >= 0);
        grid->setCurrentCell(0, 0); // Gin
        QCOMPARE(units->currentText(), u"750 ml Bottle"_s);
        // The box still shows the 750 ml Bottle here. The ounces follow from the index passed in,
        // which gives the 24 stored along with Crate.
        d.cmbUnitType_Click(units->findText(u"Crate"_s));
        QCOMPARE(oz->text(), u"24"_s);

        // Storing does not move the selection, and sorting keeps the stored values.
        QCOMPARE(d.CurrentIngredientId(), 1);
        child<QRadioButton>(d, u"optSortCost"_s)->click();
        // By price: Tonic 1.49, Lime 12.00, Gin 21.99. Gin keeps its 25.4 ounces although the box
        // now says 24, because nothing was stored for it.
        QCOMPARE(gridRows(*grid), (QStringList{u"Tonic|1 Liter Bottle|1.49|33.8|2"_s, u"Lime|Crate|12.00|24|3"_s,
                                               u"Gin|750 ml Bottle|21.99|25.4|1"_s}));
    }

    // Each row has exactly one bad value, so exactly one message can be expected. The columns are
    // fetched by name in pricesRefuse().
    void pricesRefuse_data()
    {
        QTest::addColumn<QString>("unitType");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("oz");
        QTest::addColumn<QString>("message");
        QTest::newRow("no unit type") << u""_s << u"1"_s << u"1"_s << u"Please enter a unit type."_s;
        QTest::newRow("no cost") << u"Each"_s << u""_s << u"1"_s << u"Please enter a cost per unit."_s;
        QTest::newRow("no ounces")
            << u"Each"_s << u"1"_s << u""_s
            << u"Please enter the number of ounces, pieces, slices or whatever found in each unit."_s;
        // A decimal comma does not count as a number here.
        QTest::newRow("cost not a number") << u"Each"_s << u"1,50"_s << u"1"_s << pricing::MsgBadUnitCost();
        // The value is a number, but one below zero is refused too.
        QTest::newRow("negative ounces") << u"Each"_s << u"1"_s << u"-1"_s << pricing::MsgBadOzPerUnit();
    }

    // The boxes are filled while the first row, Gin, is selected. A value let through by mistake
    // would therefore show up in ingredient 1, which is read back below.
    void pricesRefuse()
    {
        QFETCH(QString, unitType);
        QFETCH(QString, cost);
        QFETCH(QString, oz);
        QFETCH(QString, message);
        QVERIFY(openDb());
        gui::frmIngredientPrices d(m_session, m_host, m_platform);
        child<QComboBox>(d, u"cmbUnitType"_s)->setEditText(unitType);
        child<QLineEdit>(d, u"txtUnitCost"_s)->setText(cost);
        child<QLineEdit>(d, u"txtOzPerUnit"_s)->setText(oz);
        child<QPushButton>(d, u"cmdUpdate"_s)->click();
        QCOMPARE(m_platform.messageTexts(), QStringList{message});
        // Nothing is stored.
        QCOMPARE(dbValue(u"SELECT UnitType || '/' || UnitPrice FROM Ingredients WHERE ID = 1"_s).toString(),
                 u"750 ml Bottle/21.99"_s);
        QCOMPARE(gridRows(*child<QTableWidget>(d, u"gridIng"_s)).first(), u"Gin|750 ml Bottle|21.99|25.4|1"_s);
    }

    void pricesOpenTheConversionUtility()
    {
        QVERIFY(openDb());
        // Declared before the dialog and so destroyed after it. The converter is a child of this
        // widget and not of the dialog, so it outlives the dialog.
        QWidget owner;
        gui::frmIngredientPrices d(m_session, m_host, m_platform, &owner);
        bool shown = false;
        // Runs while the click below is still blocked. The cast gives null if another kind of
        // window is on top, and `shown` then stays false.
        whileShown(&d, [&] {
            auto* convert = qobject_cast<gui::frmMetricConvert*>(QApplication::activeModalWidget());
            shown = convert != nullptr;
            if (convert)
                convert->reject();
        });
        child<QPushButton>(d, u"Command1"_s)->click();
        // An empty name matches any object name. Looking only at direct children proves that the
        // parent is `owner` itself, and finding the converter after its reject() proves that
        // closing does not delete it.
        QVERIFY(shown);
        // Kept by the owning window for the next time.
        QVERIFY(owner.findChild<gui::frmMetricConvert*>(QString(), Qt::FindDirectChildrenOnly));
    }

    // Unlike the prices dialog, a type is stored as soon as it is picked, with no Update click.
    void typesSelectAndStore()
    {
        QVERIFY(openDb());
        gui::frmIngredientTypes d(m_session, m_host, m_platform);
        QCOMPARE(d.windowTitle(), u"Ingredient Types"_s);
        auto* grid = child<QTableWidget>(d, u"gridIng"_s);
        auto* types = child<QComboBox>(d, u"cmbUnitType"_s);
        // The hidden columns are the ingredient's id and its type id, so "Gin|Gin|1|4" is
        // ingredient 1 with type 4.
        QVERIFY(grid->isColumnHidden(2) && grid->isColumnHidden(3));
        QCOMPARE(gridRows(*grid), (QStringList{u"Gin|Gin|1|4"_s, u"Lime|Undefined|3|0"_s, u"Tonic|Mixer|2|2"_s}));
        QCOMPARE(types->count(), 3);
        QCOMPARE(d.CurrentIngredientId(), 1);
        QCOMPARE(types->currentText(), u"Gin"_s);

        // Lime gets Mixer: stored at once and shown in its row.
        grid->setCurrentCell(1, 0);
        QCOMPARE(types->currentText(), u"Undefined"_s);
        const int mixer = types->findText(u"Mixer"_s);
        types->setCurrentIndex(mixer);
        d.cmbUnitType_Click(mixer);
        // The stored value is Mixer's type id 2, not its position in the list.
        QCOMPARE(dbValue(u"SELECT Type FROM Ingredients WHERE ID = 3"_s).toInt(), 2);
        QCOMPARE(gridRows(*grid).at(1), u"Lime|Mixer|3|2"_s);
        // Another row and back: the new type in the grid and the list.
        grid->setCurrentCell(2, 0);
        grid->setCurrentCell(1, 0);
        QCOMPARE(types->currentText(), u"Mixer"_s);

        child<QRadioButton>(d, u"optSortType"_s)->click();
        // Lime and Tonic now share the type Mixer and stand in name order within it.
        QCOMPARE(gridRows(*grid), (QStringList{u"Gin|Gin|1|4"_s, u"Lime|Mixer|3|2"_s, u"Tonic|Mixer|2|2"_s}));
    }

    void typesStoreNothingBeforeARowIsSelected()
    {
        QVERIFY(openDb());
        // Emptied before the dialog is built, so no row can be selected and the current id is 0.
        // The type list still has its entries, which makes index 0 a valid pick with no ingredient
        // to store it for.
        QVERIFY(test::Exec(m_session.Db(), u"DELETE FROM Ingredients"_s));
        gui::frmIngredientTypes d(m_session, m_host, m_platform);
        QCOMPARE(d.CurrentIngredientId(), 0);
        auto* types = child<QComboBox>(d, u"cmbUnitType"_s);
        types->setCurrentIndex(0);
        d.cmbUnitType_Click(0);
        QVERIFY(m_platform.messages.isEmpty());
    }

    void typesEditTypesRefills()
    {
        QVERIFY(openDb());
        QWidget owner;
        gui::frmIngredientTypes d(m_session, m_host, m_platform, &owner);
        // Works through the type editor while the click on cmdEditTypes is blocked: renames Mixer,
        // removes Gin, then closes it. A QVERIFY that fails in here leaves only the lambda, not
        // the test.
        whileShown(&d, [&] {
            auto* editor = qobject_cast<gui::frmEditIngTypes*>(QApplication::activeModalWidget());
            QVERIFY(editor);
            auto* list = child<QListWidget>(*editor, u"lstTypes"_s);
            list->setCurrentRow(rowNamed(*list, u"Mixer"_s));
            child<QLineEdit>(*editor, u"txtType"_s)->setText(u"Soft Drink"_s);
            child<QPushButton>(*editor, u"cmdUpdate"_s)->click();
            list->setCurrentRow(rowNamed(*list, u"Gin"_s));
            // Removing asks first, so the Ok must be ready before the click.
            m_platform.answers = {platform::MessageAnswer::Ok};
            child<QPushButton>(*editor, u"cmdRemove"_s)->click();
            child<QPushButton>(*editor, u"cmdClose"_s)->click();
        });
        // Returns only once the editor is closed, so the grid compared below has been refilled.
        child<QPushButton>(d, u"cmdEditTypes"_s)->click();
        // The renamed type shows on every row of it, the removed one's rows are Undefined.
        QCOMPARE(gridRows(*child<QTableWidget>(d, u"gridIng"_s)),
                 (QStringList{u"Gin|Undefined|1|0"_s, u"Lime|Undefined|3|0"_s, u"Tonic|Soft Drink|2|2"_s}));
        // Of the three types, Undefined and the renamed Soft Drink are left.
        QCOMPARE(child<QComboBox>(d, u"cmbUnitType"_s)->count(), 2);
        QVERIFY(owner.findChild<gui::frmEditIngTypes*>(QString(), Qt::FindDirectChildrenOnly));
    }

    // One long run of Add, Update and Remove on the category editor, where each step starts from
    // the list the last one left. The editor is shown without a modal loop, so the clicks need no
    // whileShown().
    void editorCommands()
    {
        QVERIFY(openDb());
        QWidget owner;
        gui::frmDrinkCats& d = gui::frmDrinkCats::Shared(m_session, m_host, m_platform, &owner);
        // A second call with the same owner gives the same editor, not a new one.
        QCOMPARE(&gui::frmDrinkCats::Shared(m_session, m_host, m_platform, &owner), &d);
        QCOMPARE(d.windowTitle(), u"Edit Drink Categories"_s);
        auto* list = child<QListWidget>(d, u"lstTypes"_s);
        auto* text = child<QLineEdit>(d, u"txtType"_s);
        QCOMPARE(text->maxLength(), 30);
        QVERIFY(child<QPushButton>(d, u"cmdClose"_s)->isDefault());
        d.show();
        QCOMPARE(listTexts(*list), (QStringList{u"Cocktail"_s, u"Sour"_s, u"Unknown / Other"_s}));
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(text->text(), u"Cocktail"_s);

        // Add: the new entry sorts in; the selection and the box stay.
        text->setText(u"Highball"_s);
        child<QPushButton>(d, u"cmdAdd"_s)->click();
        QCOMPARE(listTexts(*list), (QStringList{u"Cocktail"_s, u"Highball"_s, u"Sour"_s, u"Unknown / Other"_s}));
        QCOMPARE(d.SelectedEntry()->name, u"Cocktail"_s);
        QCOMPARE(text->text(), u"Highball"_s);
        // The highest category id in the fixture is 5, so the new entry gets 6.
        QCOMPARE(dbValue(u"SELECT TypeID FROM DrinkTypes WHERE Type = 'Highball'"_s).toInt(), 6);
        // The box still holds Highball, so a second click tries to add the same name again and is
        // refused.
        child<QPushButton>(d, u"cmdAdd"_s)->click();
        QCOMPARE(m_platform.messageTexts().last(),
                 editing::MsgAddExists(editing::ListKind::DrinkCategories, u"Highball"_s));

        // Update: renamed, sorted, selected.
        list->setCurrentRow(rowNamed(*list, u"Sour"_s));
        QCOMPARE(text->text(), u"Sour"_s);
        text->setText(u"Apertif"_s);
        child<QPushButton>(d, u"cmdUpdate"_s)->click();
        QCOMPARE(listTexts(*list).first(), u"Apertif"_s);
        // Sour's id 3 stays with the entry through the renaming, so the drinks in that category
        // still belong to it.
        QCOMPARE(d.SelectedEntry()->id, 3);

        // Remove, cancelled, then confirmed; then Update has nothing selected.
        m_platform.answers = {platform::MessageAnswer::Cancel};
        child<QPushButton>(d, u"cmdRemove"_s)->click();
        QCOMPARE(m_platform.messages.last().buttons, platform::MessageButtons::OkCancel);
        QCOMPARE(m_platform.messages.last().text,
                 editing::MsgRemoveQuestion(editing::ListKind::DrinkCategories, u"Apertif"_s));
        // Cancel leaves all four entries: Apertif, Cocktail, Highball and Unknown / Other.
        QCOMPARE(list->count(), 4);
        m_platform.answers = {platform::MessageAnswer::Ok};
        child<QPushButton>(d, u"cmdRemove"_s)->click();
        QCOMPARE(listTexts(*list), (QStringList{u"Cocktail"_s, u"Highball"_s, u"Unknown / Other"_s}));
        QVERIFY(!d.SelectedEntry());
        QVERIFY(text->text().isEmpty()); // the removed name goes from the box as well
        // Gimlet was in category 3, the one removed, and now falls back to 0, Unknown / Other.
        QCOMPARE(dbValue(u"SELECT drinkType FROM Drinks WHERE ID = 1"_s).toInt(), 0);
        // Taken before the click so that the comparison after it proves Update without a selection
        // brings up no message.
        const qsizetype shown = m_platform.messages.size();
        text->setText(u"Sours"_s);
        child<QPushButton>(d, u"cmdUpdate"_s)->click();
        QCOMPARE(m_platform.messages.size(), shown);
        QCOMPARE(listTexts(*list), (QStringList{u"Cocktail"_s, u"Highball"_s, u"Unknown / Other"_s}));

        // The protected entry.
        list->setCurrentRow(2);
        // Row 2 is Unknown / Other, the last of the three. The last message is the refusal and not
        // the question whether to remove.
        child<QPushButton>(d, u"cmdRemove"_s)->click();
        QCOMPARE(m_platform.messageTexts().last(), u"You cannot remove the 'Unknown / Other' drink category."_s);
        QCOMPARE(list->count(), 3);

        // Closed and shown again: the list as stored, first entry selected.
        d.hide();
        // Written directly to the database while the editor is hidden, so Tiki can appear only if
        // show() reads the list again.
        QVERIFY(test::Exec(m_session.Db(), u"INSERT INTO DrinkTypes (TypeID, Type) VALUES (9, 'Tiki')"_s));
        d.show();
        QCOMPARE(listTexts(*list), (QStringList{u"Cocktail"_s, u"Highball"_s, u"Tiki"_s, u"Unknown / Other"_s}));
        QCOMPARE(text->text(), u"Cocktail"_s);
        d.hide();
    }

    // A name equal to another but for letter case is refused; a name typed and not stored
    // is asked about on closing (Close, Esc), and No keeps the editor open.
    void editorNamesIgnoreCaseAndClosingAsks()
    {
        QVERIFY(openDb());
        QWidget owner;
        gui::frmDrinkCats& d = gui::frmDrinkCats::Shared(m_session, m_host, m_platform, &owner);
        auto* list = child<QListWidget>(d, u"lstTypes"_s);
        auto* text = child<QLineEdit>(d, u"txtType"_s);
        d.show();
        // Differs from the stored Cocktail only in its first letter's case, which is enough for
        // Add to refuse it.
        text->setText(u"cocktail"_s);
        child<QPushButton>(d, u"cmdAdd"_s)->click();
        QCOMPARE(m_platform.messageTexts(),
                 QStringList{editing::MsgAddExists(editing::ListKind::DrinkCategories, u"cocktail"_s)});
        QCOMPARE(listTexts(*list), (QStringList{u"Cocktail"_s, u"Sour"_s, u"Unknown / Other"_s}));
        // The entry itself may take its name in other letters.
        list->setCurrentRow(rowNamed(*list, u"Sour"_s));
        // When renaming, the entry is not compared with itself, or SOUR would clash with its own
        // old name Sour.
        text->setText(u"SOUR"_s);
        child<QPushButton>(d, u"cmdUpdate"_s)->click();
        QCOMPARE(listTexts(*list), (QStringList{u"Cocktail"_s, u"SOUR"_s, u"Unknown / Other"_s}));
        // The box and the stored name agree after Update, so closing would have nothing to ask.
        QVERIFY(!d.Changed());

        // From here only the question asked on closing is to be counted.
        m_platform.messages.clear();
        text->setText(u"Tiki"_s);
        QSignalSpy finished(&d, &QDialog::finished);
        m_platform.answers = {platform::MessageAnswer::No};
        child<QPushButton>(d, u"cmdClose"_s)->click();
        QCOMPARE(m_platform.messageTexts(), QStringList{u"Discard the changes?"_s});
        QVERIFY(d.isVisible());
        m_platform.answers = {platform::MessageAnswer::Yes};
        QTest::keyClick(&d, Qt::Key_Escape);
        // Only the close answered with Yes finishes the dialog. The one answered with No emitted
        // nothing.
        QCOMPARE(finished.count(), 1);
        QVERIFY(!d.isVisible());
        // Yes discards the typed name: it was never added.
        QCOMPARE(dbValue(u"SELECT COUNT(*) FROM DrinkTypes WHERE Type = 'Tiki'"_s).toInt(), 0);
        // Shown again on the list as stored: nothing to ask about.
        d.show();
        m_platform.messages.clear();
        child<QPushButton>(d, u"cmdClose"_s)->click();
        QVERIFY(m_platform.messages.isEmpty());
    }

    // `shownAfter` lists the drinks the host must have been asked to show once the command
    // returns. For the two ingredient dialogs that is none.
    void commandsOpenTheDialogs_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("shownAfter");
        QTest::newRow("prices") << u"mnuToolsIngPrice"_s << u"frmIngredientPrices"_s << QStringList();
        QTest::newRow("types") << u"mnuToolsIngTypes"_s << u"frmIngredientTypes"_s << QStringList();
        // The main window shows its drink again, so that a renamed category shows.
        QTest::newRow("categories") << u"mnuToolsDrinkCat"_s << u"frmDrinkCats"_s << QStringList{u"Gimlet"_s};
    }

    void commandsOpenTheDialogs()
    {
        QFETCH(QString, command);
        QFETCH(QString, dialog);
        QFETCH(QStringList, shownAfter);
        QVERIFY(openDb());
        // The host is shared by all rows, so a drink recorded by an earlier one has to go.
        m_host.shown.clear();
        QWidget window;
        gui::CommandContext context{m_session, m_host, m_platform, window, m_dir.path()};
        const gui::CommandTable table = gui::ProgramCommands();
        const gui::CommandRow* row = table.Find(command);
        // Checked before use: the row could be missing or have no function to run.
        QVERIFY(row && row->run);
        QVERIFY(gui::CommandTable::Enabled(*row, context));
        QString opened;
        // Notes the name of the dialog on top and rejects it whatever its class, so a wrong dialog
        // fails the comparison below instead of keeping run() blocked.
        whileShown(&window, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            opened = modal ? modal->objectName() : QString();
            if (auto* d = qobject_cast<QDialog*>(modal))
                d->reject();
        });
        row->run(context);
        QCOMPARE(opened, dialog);
        // The drink is shown again even though the dialog was rejected with nothing changed.
        QCOMPARE(m_host.shown, shownAfter);
        // Back at 0, so the command leaves no wait open behind it.
        QCOMPARE(m_platform.waitDepth, 0);
    }
};

// Supplies main(), with the application object that widgets need, and runs the private slots as
// tests. The .moc file is included below because the class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(TestPriceLists)
#include "test_pricelists.moc"
