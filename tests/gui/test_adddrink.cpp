// SPDX-License-Identifier: GPL-3.0-or-later
// The drink editor with its ingredient entry and glassware dialogs, on the main window of the
// six-drink database, driven by the controls' names.

#include "editing/gui/AddDrink.h"
#include "editing/gui/AddIngredient.h"
#include "gui/shared/SelectGlass.h"

#include "support/dump.h"
#include "support/gui/mainwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

using namespace Qt::StringLiterals;
using namespace qfx;
using namespace qfx::test;

namespace {

// Runs action on the modal dialog of type T once it is up.
template <class T>
void WhenShown(std::function<void(T&)> action)
{
    // Call this before the statement that opens the dialog. That statement blocks in the dialog's
    // own event loop, and the zero timer fires there. The action is copied into the timer, but
    // what it captures by reference must still be alive when the dialog runs.
    QTimer::singleShot(0, [action] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        // With another modal dialog up, that one is closed so that its event loop ends and the
        // test can go on to its own checks. With none up, only the warning is printed.
        if (!d) {
            qWarning("the expected dialog is not up");
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        action(*d);
    });
}

// Fills the entry dialog: a typed name (or a tree entry by its text), an amount, a measure.
void EnterLine(const QString& typed, const QString& pick, const QString& amount, const QString& measure = u"Ounce"_s)
{
    // The captures are copies because this runs after EnterLine has returned. An amount the dialog
    // refuses would leave it open with nobody to close it, so callers pass amounts it accepts.
    WhenShown<gui::AddIngredient>([=](gui::AddIngredient& d) {
        Child<QLineEdit>(d, u"IngName"_s)->setText(typed);
        if (!pick.isEmpty()) {
            auto* tree = Child<QTreeWidget>(d, u"lstIng"_s);
            // The search is recursive because the ingredients sit under headings. If the name is
            // not found, the selection stays as the dialog set it.
            const QList<QTreeWidgetItem*> found = tree->findItems(pick, Qt::MatchExactly | Qt::MatchRecursive);
            if (!found.isEmpty())
                tree->setCurrentItem(found.first());
        }
        Child<QLineEdit>(d, u"IngAmount"_s)->setText(amount);
        // The measure is the object name of its radio button, such as Ounce or Jigger.
        Child<QRadioButton>(d, measure)->setChecked(true);
        Child<QPushButton>(d, u"Done"_s)->click();
    });
}

QStringList ListTexts(const gui::AddDrink& d)
{
    QStringList out;
    const auto* list = Child<QListWidget>(d, u"lstIng"_s);
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QStringList DrinkNames(Session& s)
{
    // The ID is part of the text, so that a drink stored again under a new ID shows. An edited
    // Gimlet, for example, goes from "2 Gimlet" to "7 Gimlet Royale".
    Result<db::Rows> r = s.Db().select(u"SELECT ID || ' ' || Name FROM Drinks ORDER BY ID"_s);
    QStringList out;
    for (qint64 i = 0; r && i < r->count; ++i)
        out << r->at(i, 0).toString();
    return out;
}

} // namespace

class TestAddDrink : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the window goes before the platform and the
    // session it was opened with, and the directory goes last.
    QTemporaryDir m_dir;
    Session m_s;
    platform::ScriptedPlatform m_p;
    std::unique_ptr<gui::Mixomat> m_w;
    // Both dialogs are created in init() with the window as their parent widget. The pointers are
    // stale once cleanup() has destroyed the window and are set anew by the next init().
    gui::AddIngredient* m_entry = nullptr;
    gui::SelectGlass* m_glass = nullptr;

    // Each editor that gets these shares the same two dialogs, so the ingredient tree built for
    // one editor can serve the next.
    gui::AddDrink::Helpers helpers() { return {m_entry, m_glass}; }
    QTreeView& tree() { return *Child<QTreeView>(*m_w, u"DrinkList"_s); }
    void showDrink(const QString& name)
    {
        // The entry is found by its text; with several matches the last one stays selected. The
        // drink is then shown by name as well, because the tests look at both the selected entry
        // and the current drink.
        const QList<views::TreeEntry> entries = m_w->TreeEntries();
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (entries[i].text == name)
                m_w->SelectEntry(i);
        m_w->ShowDrink(name);
    }

private Q_SLOTS:
    void init()
    {
        // The expected texts hold amounts such as $0.89 and 1.5, which read differently under
        // another default locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The platform object lives through all the tests, and many of them count its messages
        // from zero.
        m_p.clear();
        m_w = OpenMixomat(m_s, m_p, m_dir.path());
        QVERIFY(m_w);
        QCOMPARE(m_s.View(), views::ViewKind::Names);
        // The price rules the tests compute with: cost plus 100 percent, whole dollars, no
        // minimum. Ingredient 2 is Gin; at 10 for 33.8 ounces, 2 ounces cost 20 / 33.8, or $0.59.
        QVERIFY(SetSetting(m_s.Db(), u"MarkupOpt"_s, u"Cost"_s) && SetSetting(m_s.Db(), u"MarkupPct"_s, u"100"_s) &&
                SetSetting(m_s.Db(), u"RoundTo"_s, u" 0"_s) && SetSetting(m_s.Db(), u"MinPrice"_s, u"None"_s) &&
                Exec(m_s.Db(), u"UPDATE Ingredients SET UnitPrice = 10, OzPerUnit = 33.8 WHERE ID = 2"_s));
        m_entry = new gui::AddIngredient(m_s, m_p, m_w.get());
        m_glass = new gui::SelectGlass(m_p, m_w.get());
    }
    void cleanup()
    {
        // The window goes first, since it was opened on the session that is closed next.
        m_w.reset();
        m_s.Close();
    }

    void addsDrinksOneAfterAnother()
    {
        showDrink(u"Alexander"_s);
        gui::AddDrink d(m_s, *m_w, m_p, m_w.get(), editing::EditorMode::Add, helpers());
        QCOMPARE(d.windowTitle(), u"Add Drink"_s);
        // Nothing is taken over from the drink on show. Alexander has glass 15, but the new drink
        // starts on 24 with an empty number box and no category.
        QCOMPARE(d.GlassShown(), 24);
        QVERIFY(Child<QLineEdit>(d, u"GlassNum"_s)->text().isEmpty());
        QCOMPARE(Child<QComboBox>(d, u"cmbDrinkType"_s)->currentIndex(), -1);
        QCOMPARE(Text(d, u"lblDrinkCalcDesc"_s),
                 u"The Drink Price is being calculated based on a markup of 100% from the cost.  The price is being "
                 "rounded to the nearest $1.00 with no minimum price."_s);
        QVERIFY(Child<QPushButton>(d, u"addIng"_s)->isDefault());

        EnterLine(u"Yuzu Cordial"_s, {}, u"1.5"_s); // a new ingredient typed by hand
        d.addIng_Click();
        // Picked from the tree with nothing typed. A Jigger is 1.5 ounces, so this line counts as
        // 3 ounces.
        EnterLine({}, u"Gin"_s, u"2"_s, u"Jigger"_s);
        d.addIng_Click();
        EnterLine(u"lime juice"_s, {}, u"0.5"_s); // an existing one in other letters
        d.addIng_Click();
        // The unit is plural above 1 and singular below it. The third line shows the stored
        // spelling, not the lower-case one that was typed.
        QCOMPARE(ListTexts(d),
                 (QStringList{u"1.5 Ounces Yuzu Cordial"_s, u"2 Jiggers Gin"_s, u"0.5 Ounce Lime Juice"_s}));
        QCOMPARE(Child<QListWidget>(d, u"lstIng"_s)->currentRow(), 2);
        // 3 ounces at 10 / 33.8, by the rule Recalculate uses
        QCOMPARE(d.Lines()[1].lineCost, Money::fromUnits(8876));
        // 30 / 33.8 is 0.88757, kept as 8876 ten-thousandths and shown as $0.89. The drink costs
        // no more than its Gin line, so the other two lines add nothing.
        QCOMPARE(Text(d, u"txtDrinkCost"_s), u"$0.89"_s);
        // Twice $0.8876 is about $1.78, which goes up to the whole dollar.
        QCOMPARE(Text(d, u"txtDrinkPrice"_s), u"$2.00"_s);
        Child<QListWidget>(d, u"lstIng"_s)->setCurrentRow(1);
        QCOMPARE(Text(d, u"lblIngCost"_s), u"$0.89"_s);

        d.findChild<QLineEdit*>(u"txtName"_s)->setText(u"Yuzu Fizz"_s);
        d.findChild<QPlainTextEdit*>(u"txtDesc"_s)->setPlainText(u"Shake."_s);
        auto* category = Child<QComboBox>(d, u"cmbDrinkType"_s);
        category->setCurrentIndex(category->findText(u"Sour"_s));
        d.OK_Click();
        QVERIFY2(m_p.messages.isEmpty(), qPrintable(m_p.messages.value(0).text));
        // The database starts with six drinks, so the new one gets ID 7.
        QCOMPARE(DrinkNames(m_s).last(), u"7 Yuzu Fizz"_s);
        // The ID column is the ingredient's. Yuzu Cordial got the new ID 5, while Lime Juice kept
        // 4: typing it in other letters found the stored row instead of adding a second one.
        QCOMPARE(QueryRows(m_s.Db(), u"DrinkLookup"_s, {u"Ingredient"_s, u"ID"_s, u"Type"_s, u"GlassType"_s},
                           {{u"DrinkName"_s, u"Yuzu Fizz"_s}}),
                 (QStringList{u"Yuzu Cordial|5|Sour|24"_s, u"Gin|2|Sour|24"_s, u"Lime Juice|4|Sour|24"_s}));
        // In the tree at the end, selected and shown; the entry dialog reads its list again.
        QCOMPARE(m_w->TreeEntries().last().text, u"Yuzu Fizz"_s);
        QCOMPARE(m_w->SelectedEntry(), m_w->TreeEntries().size() - 1);
        QCOMPARE(m_w->CurrentDrinkName(), u"Yuzu Fizz"_s);
        // The save stored a new ingredient, so the tree built earlier is out of date. It is not
        // rebuilt here but at the next showing, which the build counter below confirms.
        QVERIFY(m_entry->ReloadPending());
        // Cleared for the next drink, category and money kept, still open.
        QVERIFY(Text(d, u"txtName"_s).isEmpty());
        QVERIFY(ListTexts(d).isEmpty());
        QCOMPARE(d.GlassShown(), 24);
        QCOMPARE(category->currentText(), u"Sour"_s);
        QCOMPARE(Text(d, u"txtDrinkPrice"_s), u"$2.00"_s);
        QCOMPARE(d.result(), 0);

        // The next drink names the new ingredient: the rebuilt tree has it.
        const int builds = m_entry->TreeBuilds();
        EnterLine({}, u"Yuzu Cordial"_s, u"1"_s);
        d.addIng_Click();
        QCOMPARE(m_entry->TreeBuilds(), builds + 1);
        // ID 5 is the row the save created, so the pick is tied to the stored ingredient and not
        // treated as one more new name.
        QCOMPARE(d.Lines().value(0).ingredientId, qint64(5));
        EnterLine({}, u"Gin"_s, u"1"_s);
        d.addIng_Click();
        QCOMPARE(m_entry->TreeBuilds(), builds + 1); // reused between rebuilds
    }

    void editsInPlace()
    {
        showDrink(u"Gimlet"_s);
        // Noted before the edit, because the renamed drink is stored under a new ID and must still
        // take the old one's place in the tree.
        const qsizetype position = m_w->SelectedEntry();
        gui::AddDrink d(m_s, *m_w, m_p, m_w.get(), editing::EditorMode::Edit, helpers());
        QVERIFY(d.Opened());
        QCOMPARE(d.windowTitle(), u"Edit Drink"_s);
        QCOMPARE(Text(d, u"txtName"_s), u"Gimlet"_s);
        QCOMPARE(ListTexts(d), (QStringList{u"2 oz Gin"_s, u"1/2 oz Lime Juice"_s}));
        QCOMPARE(Child<QComboBox>(d, u"cmbDrinkType"_s)->currentText(), u"Sour"_s);
        // This is the cost as first opened. Removing and adding lines below brings it down to
        // $0.59 for the same ingredients, so opening does not recalculate.
        QCOMPARE(Text(d, u"txtDrinkCost"_s), u"$1.10"_s);
        // Edit mode starts without the price rules, so the label shows only this caption where add
        // mode spells the rules out.
        QCOMPARE(Text(d, u"lblDrinkCalcDesc"_s), u"Price Settings"_s);
        QCOMPARE(d.GlassShown(), 15);

        // Reorder by removing and adding again; rules not read yet, so the price stays.
        Child<QListWidget>(d, u"lstIng"_s)->setCurrentRow(0);
        // Removal works on the selected row, which is why row 0 is chosen first.
        d.delIng_Click();
        EnterLine(u"Gin"_s, {}, u"2"_s);
        d.addIng_Click();
        // The line from the database keeps its stored wording, "1/2 oz", while the one entered
        // anew is worded by the entry dialog, "2 Ounces".
        QCOMPARE(ListTexts(d), (QStringList{u"1/2 oz Lime Juice"_s, u"2 Ounces Gin"_s}));
        // 2 ounces at 10 / 33.8 are $0.59; the Lime Juice adds nothing.
        QCOMPARE(Text(d, u"txtDrinkCost"_s), u"$0.59"_s);
        QCOMPARE(Text(d, u"txtDrinkPrice"_s), u"$0.00"_s);
        // Price Settings reads the rules and prices the drink.
        QSignalSpy asked(&d, &gui::AddDrink::priceSettingsRequested);
        Child<QPushButton>(d, u"Command1"_s)->click();
        QCOMPARE(asked.count(), 1);
        // Twice $0.59 is $1.18, and the expected $2.00 is the next whole dollar up. The button has
        // both emitted its signal and applied the rules.
        QCOMPARE(Text(d, u"txtDrinkPrice"_s), u"$2.00"_s);

        Child<QLineEdit>(d, u"txtName"_s)->setText(u"Gimlet Royale"_s);
        d.OK_Click();
        QVERIFY2(m_p.messages.isEmpty(), qPrintable(m_p.messages.value(0).text));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // An edited drink is not updated under its old number: ID 2 is gone and the new name
        // stands under ID 7.
        QVERIFY(!DrinkNames(m_s).contains(u"2 Gimlet"_s));
        QCOMPARE(DrinkNames(m_s).last(), u"7 Gimlet Royale"_s);
        QCOMPARE(m_w->TreeEntries().at(position).text, u"Gimlet Royale"_s);
        QCOMPARE(m_w->SelectedEntry(), position);
        QCOMPARE(m_w->CurrentDrinkName(), u"Gimlet Royale"_s);
        // The kept line kept its metric text; the new one got one.
        QCOMPARE(QueryRows(m_s.Db(), u"DrinkLookup"_s, {u"amount"_s, u"MetricAmount"_s},
                           {{u"DrinkName"_s, u"Gimlet Royale"_s}}),
                 (QStringList{u"1/2 oz|1.5 cl"_s, u"2 Ounces|6 cl"_s}));
    }

    void linesAreChangedWhereTheyStand()
    {
        showDrink(u"Gimlet"_s);
        gui::AddDrink d(m_s, *m_w, m_p, m_w.get(), editing::EditorMode::Edit, helpers());
        d.show(); // for the double click
        // The list needs its layout on screen before the rectangle of an item can be used as a
        // target for the mouse.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto* list = Child<QListWidget>(d, u"lstIng"_s);
        QCOMPARE(ListTexts(d), (QStringList{u"2 oz Gin"_s, u"1/2 oz Lime Juice"_s}));
        QVERIFY(!Child<QPushButton>(d, u"cmdLineUp"_s)->isEnabled()); // the first line is selected

        // Enter opens the entry on the line; OK with nothing changed gives the same line.
        list->setCurrentRow(0);
        // Filled while the dialog is up and compared after it has closed, since a failing QCOMPARE
        // inside the lambda would return from the lambda only.
        QString seen;
        WhenShown<gui::AddIngredient>([&](gui::AddIngredient& e) {
            seen = QStringList{e.windowTitle(), Text(e, u"IngName"_s), Text(e, u"IngAmount"_s),
                               Child<QTreeWidget>(e, u"lstIng"_s)->currentItem()->text(0)}
                       .join(u'|');
            Child<QPushButton>(e, u"Done"_s)->click();
        });
        QTest::keyClick(list, Qt::Key_Return);
        // The name box is empty because a stored ingredient is shown by selecting it in the tree.
        // The amount box holds the text as stored, unit included.
        QCOMPARE(seen, u"Change an Ingredient||2 oz|Gin"_s);
        QCOMPARE(ListTexts(d), (QStringList{u"2 oz Gin"_s, u"1/2 oz Lime Juice"_s}));
        // Pressing OK on an untouched line is no change, so closing the editor afterwards would
        // raise no question.
        QVERIFY(!d.Changed());
        QVERIFY(m_p.messages.isEmpty());

        // F2 on the second line: a new amount, in its place.
        list->setCurrentRow(1);
        // With nothing typed and nothing picked, the tree keeps the line's own ingredient, and
        // only the amount and the measure are replaced.
        EnterLine({}, {}, u"0.75"_s);
        QTest::keyClick(list, Qt::Key_F2);
        QCOMPARE(ListTexts(d), (QStringList{u"2 oz Gin"_s, u"0.75 Ounce Lime Juice"_s}));
        QCOMPARE(list->currentRow(), 1);
        QVERIFY(d.Changed());

        // A double click on the first line: another ingredient, the amount kept as stored.
        const QRect first = list->visualItemRect(list->item(0));
        EnterLine(u"Vodka"_s, {}, u"2 oz"_s);
        // What a double click delivers: a click, then the double click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
        // visualItemRect gives viewport coordinates, so the events go to the viewport and not to
        // the list. The entry was queued above because the dialog opens, and blocks, inside these
        // clicks.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first.center());
        // The typed name replaces the ingredient selected in the tree. The amount stays "2 oz"
        // although the Ounce button is checked too: the unchanged text is not given a second unit.
        QCOMPARE(ListTexts(d), (QStringList{u"2 oz Vodka"_s, u"0.75 Ounce Lime Juice"_s}));
        QCOMPARE(d.Lines()[0].ingredientId, qint64(3));
        QCOMPARE(d.Lines()[0].ounces, std::optional<float>(2.0f));

        // A new line at the end, moved to the top by Alt+Up and one down by the button.
        EnterLine({}, u"Gin"_s, u"1"_s, u"Dash"_s);
        d.addIng_Click();
        // A new line goes to the end and becomes the current one, so the moves below start from
        // row 2.
        QCOMPARE(list->currentRow(), 2);
        QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
        QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
        QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier); // already first: stays
        // The three key presses take Gin from row 2 to 1, to 0, and then nowhere. The selection
        // travels with the line, which is what lets the presses be repeated.
        QCOMPARE(ListTexts(d), (QStringList{u"1 Dash Gin"_s, u"2 oz Vodka"_s, u"0.75 Ounce Lime Juice"_s}));
        QCOMPARE(list->currentRow(), 0);
        Child<QPushButton>(d, u"cmdLineDown"_s)->click();
        QCOMPARE(ListTexts(d), (QStringList{u"2 oz Vodka"_s, u"1 Dash Gin"_s, u"0.75 Ounce Lime Juice"_s}));
        QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
        // Gin went from row 1 to row 2, the last, where the button has nowhere left to move it.
        QVERIFY(!Child<QPushButton>(d, u"cmdLineDown"_s)->isEnabled());

        // Delete removes the selected line; the next one is selected.
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Delete);
        // After the last move the order was Vodka, Lime Juice, Gin, so removing row 0 leaves these
        // two.
        QCOMPARE(ListTexts(d), (QStringList{u"0.75 Ounce Lime Juice"_s, u"1 Dash Gin"_s}));
        QCOMPARE(list->currentRow(), 0);
        // The cost label has to follow the line that moved up into the selection, not keep the
        // removed one's cost.
        QCOMPARE(Text(d, u"lblIngCost"_s), d.Lines()[0].lineCost.toCurrencyString());

        // Stored in the order shown, seq counting from 1, and shown so when opened again.
        const QStringList shown = ListTexts(d);
        d.OK_Click();
        QVERIFY2(m_p.messages.isEmpty(), qPrintable(m_p.messages.value(0).text));
        QCOMPARE(QueryRows(m_s.Db(), u"DrinkLookup"_s, {u"amount"_s, u"Ingredient"_s}, {{u"DrinkName"_s, u"Gimlet"_s}}),
                 (QStringList{u"0.75 Ounce|Lime Juice"_s, u"1 Dash|Gin"_s}));
        // The lookup above shows the order but not the numbers. They are read from the table
        // itself to see that the moves and the removal left no gap: 1, 2.
        Result<db::Rows> seq = m_s.Db().select(u"SELECT R.seq FROM DrinkRel R JOIN Drinks D ON D.ID = R.DrinkID "
                                               "WHERE D.Name = 'Gimlet' ORDER BY R.seq"_s);
        QVERIFY(seq && seq->count == 2);
        QCOMPARE(seq->at(0, 0).toInt(), 1);
        QCOMPARE(seq->at(1, 0).toInt(), 2);
        gui::AddDrink again(m_s, *m_w, m_p, m_w.get(), editing::EditorMode::Edit, helpers());
        QCOMPARE(ListTexts(again), shown);
    }

    // Random additions, changes, moves and removals: the drink saved is the drink the
    // editor showed, line for line, when it is opened again.
    void savedDrinkIsTheDrinkShown()
    {
        // The seed is fixed, so a failing run can be repeated step for step.
        QRandomGenerator random(4242);
        const QStringList ingredients{u"Gin"_s, u"Vodka"_s, u"Lime Juice"_s, u"Brandy"_s, u"Ginger Beer"_s};
        const QStringList measures{u"Dash"_s, u"Ounce"_s, u"Jigger"_s, u"Cup"_s, u"Slice"_s, u"CL"_s};
        // init() does not run between the rounds, so each round after the first edits the drink
        // the one before it saved.
        for (int round = 0; round < 4; ++round) {
            showDrink(u"Gin Sour"_s);
            gui::AddDrink d(m_s, *m_w, m_p, m_w.get(), editing::EditorMode::Edit, helpers());
            auto* list = Child<QListWidget>(d, u"lstIng"_s);
            for (int step = 0; step < 12; ++step) {
                const QString ingredient = ingredients[random.bounded(int(ingredients.size()))];
                // The upper bound is exclusive, so the draw is 1 to 39 and the amounts run from
                // 0.25 to 9.75 in quarters.
                const QString amount = QString::number(random.bounded(1, 40) / 4.0);
                const QString measure = measures[random.bounded(int(measures.size()))];
                if (list->count() > 0)
                    list->setCurrentRow(random.bounded(list->count()));
                // With fewer than two lines only case 0 can be drawn. A removal therefore always
                // leaves at least one line, and the moves and changes always have a line to work
                // on.
                switch (random.bounded(list->count() > 1 ? 5 : 1)) {
                case 0:
                    // Half of the time the name is also typed; otherwise it comes from the tree
                    // alone. Both ways have to end in the same stored ingredient.
                    EnterLine(random.bounded(2) ? ingredient : QString(), ingredient, amount, measure);
                    d.addIng_Click();
                    break;
                case 1:
                    EnterLine({}, ingredient, amount, measure);
                    // Return opens the entry dialog on the current row, so as with the button the
                    // filling has to be queued first.
                    QTest::keyClick(list, Qt::Key_Return);
                    break;
                case 2:
                    QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
                    break;
                case 3:
                    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
                    break;
                case 4:
                    QTest::keyClick(list, Qt::Key_Delete);
                    break;
                }
            }
            const QStringList shown = ListTexts(d);
            // Copied before the save, to be held against what a fresh editor reads back.
            QList<editing::IngredientEntry> lines = d.Lines();
            d.OK_Click();
            QVERIFY2(m_p.messages.isEmpty(), qPrintable(m_p.messages.value(0).text));
            gui::AddDrink again(m_s, *m_w, m_p, m_w.get(), editing::EditorMode::Edit, helpers());
            QCOMPARE(ListTexts(again), shown);
            QCOMPARE(again.Lines().size(), lines.size());
            // The list texts do not show the ounces behind an amount, so the fields are compared
            // one by one as well.
            for (qsizetype i = 0; i < lines.size(); ++i) {
                QCOMPARE(again.Lines()[i].amountText, lines[i].amountText);
                QCOMPARE(again.Lines()[i].ingredient, lines[i].ingredient);
                QCOMPARE(again.Lines()[i].ounces, lines[i].ounces);
            }
            again.reject();
        }
    }

    // Cancel, Esc and the close box: without changes the editor closes at once; with
    // changes it asks, No keeps it open as it was, Yes closes and stores nothing.
    void closingAsksAboutChanges_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("how");
        // Two modes by three ways of closing give six rows. The mode travels as an int and is cast
        // back where the editor is built.
        for (const int mode : {int(editing::EditorMode::Add), int(editing::EditorMode::Edit)})
            for (const QString& how : {u"cancel"_s, u"esc"_s, u"close box"_s})
                QTest::addRow("%s, %s", mode == int(editing::EditorMode::Add) ? "add" : "edit", qPrintable(how))
                    << mode << how;
    }
    void closingAsksAboutChanges()
    {
        QFETCH(int, mode);
        QFETCH(QString, how);
        showDrink(u"Gimlet"_s);
        const QString before = test::DumpDrinkTables(m_s.Db());
        // All three ways must lead through the same question. Escape is sent to the name box, as
        // when the user is typing there, and has to reach the dialog from that child.
        const auto close = [&](gui::AddDrink& d) {
            if (how == u"cancel")
                Child<QPushButton>(d, u"Cancel"_s)->click();
            else if (how == u"esc")
                QTest::keyClick(Child<QLineEdit>(d, u"txtName"_s), Qt::Key_Escape);
            else
                d.close();
        };
        {
            // The first editor is left untouched and lives in its own block, so it is gone before
            // the second one is built.
            gui::AddDrink d(m_s, *m_w, m_p, m_w.get(), editing::EditorMode(mode), helpers());
            d.show();
            QSignalSpy finished(&d, &QDialog::finished);
            close(d);
            QCOMPARE(finished.count(), 1);
            QVERIFY(m_p.messages.isEmpty());
        }
        gui::AddDrink d(m_s, *m_w, m_p, m_w.get(), editing::EditorMode(mode), helpers());
        // Shown so that isVisible() below can tell an editor that stayed open from one that
        // closed.
        d.show();
        QSignalSpy finished(&d, &QDialog::finished);
        Child<QPlainTextEdit>(d, u"txtDesc"_s)->setPlainText(u"Shake hard."_s);
        QVERIFY(d.Changed());
        // The answer has to be in place before close() runs, because the question is asked and
        // answered inside that call.
        m_p.answers = {platform::MessageAnswer::No};
        close(d);
        QCOMPARE(m_p.messageTexts(), QStringList{u"Discard the changes?"_s});
        QCOMPARE(m_p.messages[0].buttons, platform::MessageButtons::YesNo);
        // After No the dialog must not have finished in any way, and the typed text must still be
        // there.
        QCOMPARE(finished.count(), 0);
        QVERIFY(d.isVisible());
        QCOMPARE(Child<QPlainTextEdit>(d, u"txtDesc"_s)->toPlainText(), u"Shake hard."_s);
        m_p.answers = {platform::MessageAnswer::Yes};
        close(d);
        QCOMPARE(finished.count(), 1);
        // The dump was taken before either editor existed, so it covers both the plain close and
        // the discarded changes.
        QCOMPARE(test::DumpDifference(test::DumpDrinkTables(m_s.Db()), before), QString());
    }

    // After a save in add mode the form is the new starting point: Cancel asks nothing.
    void addModeSaveIsTheNewStart()
    {
        gui::AddDrink d(m_s, *m_w, m_p, m_w.get(), editing::EditorMode::Add, helpers());
        Child<QLineEdit>(d, u"txtName"_s)->setText(u"Tonic Water"_s);
        EnterLine(u"Tonic"_s, {}, u"4"_s);
        d.addIng_Click();
        auto* category = Child<QComboBox>(d, u"cmbDrinkType"_s);
        category->setCurrentIndex(category->findText(u"Sour"_s));
        d.OK_Click();
        QVERIFY2(m_p.messages.isEmpty(), qPrintable(m_p.messages.value(0).text));
        // The form is not blank at this point, since add mode keeps the category for the next
        // drink. What is kept must not count as a change.
        QVERIFY(!d.Changed());
        Child<QPushButton>(d, u"Cancel"_s)->click();
        QVERIFY(m_p.messages.isEmpty());
    }

    // Another program changed the drink after the editor opened it: the save asks. Yes
    // stores the editor's drink over it, No reads the stored drink into the editor, Cancel
    // goes back to editing; only Yes changes the file.
    void staleSaveAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("edited"); // the recipe changed in the editor
        QTest::newRow("overwrite") << int(platform::MessageAnswer::Yes) << true;
        // Here the user changed nothing, yet the save still has to ask, because writing the form
        // as opened would undo the other program's change.
        QTest::newRow("overwrite, form as opened") << int(platform::MessageAnswer::Yes) << false;
        QTest::newRow("reload") << int(platform::MessageAnswer::No) << true;
        QTest::newRow("back to editing") << int(platform::MessageAnswer::Cancel) << true;
    }
    void staleSaveAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, edited);
        showDrink(u"Gimlet"_s);
        gui::AddDrink d(m_s, *m_w, m_p, m_w.get(), editing::EditorMode::Edit, helpers());
        // Kept for the row without an edit, where Yes must write back exactly this text.
        const QString opened = Child<QPlainTextEdit>(d, u"txtDesc"_s)->toPlainText();
        if (edited)
            Child<QPlainTextEdit>(d, u"txtDesc"_s)->setPlainText(u"Mine."_s);
        {
            // A second connection to the same file plays the other program. It is closed at the
            // end of the block, before the editor saves.
            Result<std::unique_ptr<db::Database>> other = db::Database::open(test::DatabaseIn(m_dir.path()));
            QVERIFY(other);
            QVERIFY((*other)->execute(u"UPDATE Drinks SET Description = 'Theirs.' WHERE ID = 2"_s));
            // A line is changed besides the drink's own row, so that a reload or an overwrite that
            // handles only one of the two tables is noticed.
            QVERIFY((*other)->execute(u"UPDATE DrinkRel SET amount = '3 oz' WHERE DrinkID = 2 AND seq = 1"_s));
        }
        // Taken after the other program's change: this is the state that No and Cancel must leave
        // alone.
        const QString theirs = test::DumpDrinkTables(m_s.Db());
        m_p.answers = {platform::MessageAnswer(answer)};
        d.OK_Click();
        QCOMPARE(m_p.messages.size(), 1);
        QVERIFY2(m_p.messages[0].text.contains(u"changed by another program"_s), qPrintable(m_p.messages[0].text));
        QCOMPARE(m_p.messages[0].buttons, platform::MessageButtons::YesNoCancel);
        // Queried afresh on each call, so it gives what is stored at that moment and not what the
        // editor shows.
        const auto description = [&] {
            return QueryRows(m_s.Db(), u"DrinkLookup"_s, {u"Description"_s}, {{u"DrinkName"_s, u"Gimlet"_s}}).value(0);
        };
        switch (platform::MessageAnswer(answer)) {
        case platform::MessageAnswer::Yes:
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(description(), edited ? u"Mine."_s : opened);
            // The other program had made this 3 oz. Yes writes the whole drink, so the lines the
            // user never touched go back to the editor's state too.
            QCOMPARE(QueryRows(m_s.Db(), u"DrinkLookup"_s, {u"amount"_s}, {{u"DrinkName"_s, u"Gimlet"_s}}).value(0),
                     u"2 oz"_s);
            break;
        case platform::MessageAnswer::No:
            QCOMPARE(test::DumpDifference(test::DumpDrinkTables(m_s.Db()), theirs), QString());
            QCOMPARE(Child<QPlainTextEdit>(d, u"txtDesc"_s)->toPlainText(), u"Theirs."_s);
            QCOMPARE(ListTexts(d).value(0), u"3 oz Gin"_s);
            // The form now equals the stored drink, so the user's own edit is gone and closing
            // would ask nothing.
            QVERIFY(!d.Changed());
            // The drink now read is the one the next save is checked against.
            m_p.messages.clear();
            d.OK_Click();
            QVERIFY2(m_p.messages.isEmpty(), qPrintable(m_p.messages.value(0).text));
            QCOMPARE(description(), u"Theirs."_s);
            break;
        default:
            QCOMPARE(test::DumpDifference(test::DumpDrinkTables(m_s.Db()), theirs), QString());
            // The only row that gets here has edited set, so the user's text is the one to expect.
            // Nothing is stored and the editor is not accepted.
            QCOMPARE(Child<QPlainTextEdit>(d, u"txtDesc"_s)->toPlainText(), u"Mine."_s);
            QCOMPARE(d.result(), 0);
            break;
        }
    }

    void staleSaveOfADeletedDrink()
    {
        showDrink(u"Gimlet"_s);
        gui::AddDrink d(m_s, *m_w, m_p, m_w.get(), editing::EditorMode::Edit, helpers());
        {
            // The drink is deleted through a second connection, its lines first and then the row
            // they refer to.
            Result<std::unique_ptr<db::Database>> other = db::Database::open(test::DatabaseIn(m_dir.path()));
            QVERIFY(other);
            QVERIFY((*other)->execute(u"DELETE FROM DrinkRel WHERE DrinkID = 2"_s));
            QVERIFY((*other)->execute(u"DELETE FROM Drinks WHERE ID = 2"_s));
        }
        const QString gone = test::DumpDrinkTables(m_s.Db());
        m_p.answers = {platform::MessageAnswer::No};
        d.OK_Click();
        QVERIFY(m_p.messageTexts().value(0).contains(u"deleted by another program"_s));
        QCOMPARE(test::DumpDifference(test::DumpDrinkTables(m_s.Db()), gone), QString());
        m_p.answers = {platform::MessageAnswer::Yes};
        // The second OK on the same editor shows that No left the form intact. Yes then stores the
        // drink anew with both its lines, although nothing of it was left in the file.
        d.OK_Click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(QueryRows(m_s.Db(), u"DrinkLookup"_s, {u"Ingredient"_s}, {{u"DrinkName"_s, u"Gimlet"_s}}),
                 (QStringList{u"Gin"_s, u"Lime Juice"_s}));
    }

    // A name over 50 characters is not cut; the label beside the box says how long it is.
    void longNameBoxSaysSo()
    {
        gui::AddDrink d(m_s, *m_w, m_p, m_w.get(), editing::EditorMode::Add, helpers());
        auto* name = Child<QLineEdit>(d, u"txtName"_s);
        QVERIFY(Text(d, u"lblNameLimit"_s).isEmpty());
        name->setFocus();
        // Exactly 50 characters are still within the limit, so the label stays empty; it speaks up
        // only beyond that.
        QTest::keyClicks(name, QString(50, u'x'));
        QVERIFY(Text(d, u"lblNameLimit"_s).isEmpty());
        QTest::keyClicks(name, u"yz"_s);
        QCOMPARE(name->text().size(), 52);
        QCOMPARE(Text(d, u"lblNameLimit"_s), u"52 characters: at most 50"_s);
        // Two steps back, from 52 to 51 to 50, and the label clears again at the limit itself.
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClick(name, Qt::Key_Backspace);
        QVERIFY(Text(d, u"lblNameLimit"_s).isEmpty());
    }

    void refusesAndKeepsTheForm_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << int(editing::EditorMode::Add) << QString() << u"You must enter a drink name."_s;
        // The stored name is "Gin Sour", so names are compared without regard to case, while the
        // message quotes the name as typed.
        QTest::newRow("add duplicate") << int(editing::EditorMode::Add) << u"gin sour"_s
                                       << u"A drink with the name 'gin sour' already exists in the drink list.  "
                                          "Please use a different name."_s;
        QTest::newRow("edit to another's name") << int(editing::EditorMode::Edit) << u"Gin Sour"_s
                                                << u"A drink with the name 'Gin Sour' already exists in the drink "
                                                   "list.  Please use a different name."_s;
    }
    void refusesAndKeepsTheForm()
    {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(QString, message);
        showDrink(u"Gimlet"_s);
        const QStringList before = DrinkNames(m_s);
        const QList<views::TreeEntry> treeBefore = m_w->TreeEntries();
        gui::AddDrink d(m_s, *m_w, m_p, m_w.get(), editing::EditorMode(mode), helpers());
        // Add mode starts without lines. One is entered so that the name is the only thing left to
        // refuse; Gimlet in edit mode already has its own.
        if (d.Lines().isEmpty()) {
            EnterLine(u"Gin"_s, {}, u"1"_s);
            d.addIng_Click();
        }
        Child<QLineEdit>(d, u"txtName"_s)->setText(name);
        const QStringList lines = ListTexts(d);
        d.OK_Click();
        QCOMPARE(m_p.messages.size(), 1);
        QCOMPARE(m_p.messages[0].text, message);
        // A refusal must leave the database, the window's tree and the form untouched, with the
        // editor still open for another try.
        QCOMPARE(DrinkNames(m_s), before);
        QCOMPARE(m_w->TreeEntries(), treeBefore);
        QCOMPARE(Text(d, u"txtName"_s), name);
        QCOMPARE(ListTexts(d), lines);
        QCOMPARE(d.result(), 0);
    }

    void failedSaveSaysWhyAndChangesNothing()
    {
        // The trigger lets a line with seq 1 in and aborts the one with seq 2, so the save breaks
        // off partway and has to take back whatever it had written.
        QVERIFY(Exec(m_s.Db(), u"CREATE TRIGGER refuse_lines BEFORE INSERT ON DrinkRel WHEN NEW.seq = 2 "
                               "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"_s));
        showDrink(u"Gimlet"_s);
        const QStringList before = DrinkNames(m_s);
        // Falernum below is new to the database. This list shows whether the failed save left it
        // behind without a drink.
        const QStringList ingredients = QueryRows(m_s.Db(), u"GetIngList"_s, {u"Ingredient"_s});
        gui::AddDrink d(m_s, *m_w, m_p, m_w.get(), editing::EditorMode::Edit, helpers());
        EnterLine(u"Falernum"_s, {}, u"0.25"_s);
        d.addIng_Click();
        Child<QLineEdit>(d, u"txtName"_s)->setText(u"Gimlet No. 2"_s);
        d.OK_Click();
        QCOMPARE(m_p.messages.size(), 1);
        QVERIFY2(m_p.messages[0].text.contains(u"the disk is full"_s), qPrintable(m_p.messages[0].text));
        QCOMPARE(DrinkNames(m_s), before); // the old drink is still there, nothing new
        QCOMPARE(QueryRows(m_s.Db(), u"GetIngList"_s, {u"Ingredient"_s}), ingredients);
        QCOMPARE(Text(d, u"txtName"_s), u"Gimlet No. 2"_s);
        // Gimlet's two lines and the Falernum line: the form keeps what could not be stored.
        QCOMPARE(ListTexts(d).size(), 3);
        QCOMPARE(m_w->CurrentDrinkName(), u"Gimlet"_s);
        // Since no ingredient was stored, a tree that has already been built needs no second
        // reading. A pending reload is accepted only when no tree was ever built.
        QVERIFY(!m_entry->ReloadPending() || m_entry->TreeBuilds() == 0);
        QCOMPARE(d.result(), 0);
    }

    void ingredientEntryRules()
    {
        gui::AddDrink d(m_s, *m_w, m_p, m_w.get(), editing::EditorMode::Add, helpers());
        // A failed check inside the lambda returns from the lambda only. The flag is set after the
        // last check there, so testing it afterwards shows that all of them were reached.
        bool checked = false;
        WhenShown<gui::AddIngredient>([&](gui::AddIngredient& e) {
            auto* done = Child<QPushButton>(e, u"Done"_s);
            auto* tree = Child<QTreeWidget>(e, u"lstIng"_s);
            QCOMPARE(e.windowTitle(), u"Enter an Ingredient"_s);
            QVERIFY(Child<QRadioButton>(e, u"Ounce"_s)->isChecked());
            // The first entry, a heading, is selected and nothing typed: OK is off.
            QCOMPARE(tree->currentItem()->text(0), u"Undefined"_s);
            QVERIFY(!done->isEnabled());
            // An ingredient below the heading can be chosen, a heading cannot. The selection then
            // goes back to the heading so that the typed name alone is what turns OK on.
            tree->setCurrentItem(tree->currentItem()->child(0));
            QVERIFY(done->isEnabled());
            tree->setCurrentItem(tree->topLevelItem(0));
            Child<QLineEdit>(e, u"IngName"_s)->setText(u"Bitters"_s);
            QVERIFY(done->isEnabled());
            // A refused amount leaves the dialog open as it was.
            Child<QLineEdit>(e, u"IngAmount"_s)->setText(u"1 1/2"_s);
            done->click();
            QVERIFY(e.isVisible());
            QCOMPARE(m_p.messages.value(0).text, u"Please enter a valid Amount"_s);
            QCOMPARE(Text(e, u"IngAmount"_s), u"1 1/2"_s);
            checked = true;
            Child<QPushButton>(e, u"Command1"_s)->click();
        });
        d.addIng_Click();
        QVERIFY(checked);
        QVERIFY(ListTexts(d).isEmpty());

        // Every showing starts empty with Ounce chosen.
        WhenShown<gui::AddIngredient>([&](gui::AddIngredient& e) {
            QVERIFY(Text(e, u"IngName"_s).isEmpty());
            QVERIFY(Text(e, u"IngAmount"_s).isEmpty());
            QVERIFY(Child<QRadioButton>(e, u"Ounce"_s)->isChecked());
            // The dialog is left by its cancelling button again, so neither showing adds a line.
            e.Command1_Click();
        });
        // The kept dialog is put on Cup while hidden, and the queued check expects Ounce: the
        // reset must happen at each showing, not just when the dialog is made. No event loop runs
        // between the queuing and addIng_Click(), so the check waits for the dialog.
        Child<QRadioButton>(*m_entry, u"Cup"_s)->setChecked(true);
        d.addIng_Click();
        // Two showings but one build, since no save changed the ingredients in between.
        QCOMPARE(m_entry->TreeBuilds(), 1);
    }

    void emptyIngredientList()
    {
        QVERIFY(Exec(m_s.Db(), u"DELETE FROM Ingredients"_s));
        gui::AddDrink d(m_s, *m_w, m_p, m_w.get(), editing::EditorMode::Add, helpers());
        WhenShown<gui::AddIngredient>([&](gui::AddIngredient& e) {
            // Without ingredients there are no headings either, so nothing is selected and only a
            // typed name can turn OK on.
            QCOMPARE(Child<QTreeWidget>(e, u"lstIng"_s)->topLevelItemCount(), 0);
            QVERIFY(!Child<QPushButton>(e, u"Done"_s)->isEnabled());
            Child<QLineEdit>(e, u"IngName"_s)->setText(u"Tonic"_s);
            Child<QLineEdit>(e, u"IngAmount"_s)->setText(u"4"_s);
            Child<QPushButton>(e, u"Done"_s)->click();
        });
        d.addIng_Click();
        QCOMPARE(ListTexts(d), QStringList{u"4 Ounces Tonic"_s});
    }

    void glassware()
    {
        showDrink(u"Alexander"_s); // glass 15, but a new drink has none yet
        gui::AddDrink d(m_s, *m_w, m_p, m_w.get(), editing::EditorMode::Add, helpers());
        QCOMPARE(Child<QLabel>(d, u"Holder"_s)->accessibleName(), u"Unknown Glass Type"_s);
        // The flag starts false, so the check below also fails when the dialog never comes up.
        bool opened = false;
        WhenShown<gui::SelectGlass>([&](gui::SelectGlass& g) {
            // The number in the button's name is the glass number. The dialog opens on the
            // editor's glass, here the 24 of a new drink.
            opened = Child<QRadioButton>(g, u"Option1(24)"_s)->isChecked();
            Child<QRadioButton>(g, u"Option1(3)"_s)->click();
            Child<QPushButton>(g, u"Done"_s)->click();
        });
        d.getGlassType_Click();
        QVERIFY(opened);
        // The glass dialog's OK hands the choice to the editor, which updates both the picture and
        // the number box.
        QCOMPARE(d.GlassShown(), 3);
        QCOMPARE(Text(d, u"GlassNum"_s), u"3"_s);
        // The chosen glass is named for a screen reader, and on its picture's tooltip.
        QCOMPARE(Child<QLabel>(d, u"Holder"_s)->accessibleName(), u"Highball Glass"_s);
        QCOMPARE(Child<QLabel>(d, u"Holder"_s)->toolTip(), u"Highball Glass"_s);
        // Cancel keeps the editor's glass; the dialog opens on the editor's glass again.
        opened = false;
        WhenShown<gui::SelectGlass>([&](gui::SelectGlass& g) {
            opened = Child<QRadioButton>(g, u"Option1(3)"_s)->isChecked();
            Child<QRadioButton>(g, u"Option1(5)"_s)->click();
            Child<QPushButton>(g, u"Command1"_s)->click();
        });
        d.getGlassType_Click();
        QVERIFY(opened);
        QCOMPARE(d.GlassShown(), 3);
        QCOMPARE(Text(d, u"GlassNum"_s), u"3"_s);

        // Editing opens on the edited drink's glass, not on the one the window shows.
        showDrink(u"Gin Sour"_s); // 17
        // The editor is built while Gin Sour is on show, and only then does the window go to
        // Alexander with glass 15. The dialog opening on 17 shows that the editor kept its own
        // drink's glass.
        gui::AddDrink e(m_s, *m_w, m_p, m_w.get(), editing::EditorMode::Edit, helpers());
        showDrink(u"Alexander"_s);
        opened = false;
        WhenShown<gui::SelectGlass>([&](gui::SelectGlass& g) {
            opened = Child<QRadioButton>(g, u"Option1(17)"_s)->isChecked();
            Child<QPushButton>(g, u"Command1"_s)->click();
        });
        e.getGlassType_Click();
        QVERIFY(opened);
    }

    void commandsFollowTheView()
    {
        // Not in the liquors view; in the names view the editor opens, with the kept dialogs.
        m_w->BuildView(views::ViewKind::Liquors);
        bool opened = false;
        // WhenShown is not used because it would warn when no dialog comes up, which is the
        // expected outcome here.
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<gui::AddDrink*>(QApplication::activeModalWidget())) {
                opened = true;
                d->reject();
            }
        });
        m_w->RunCommand(u"EditAdd"_s);
        QVERIFY(!opened);
        // Lets the timer above run out while no dialog is up. Still pending, it would fire in the
        // next editor's event loop and reject that one.
        QTest::qWait(10);
        m_w->BuildView(views::ViewKind::Names);
        showDrink(u"Gimlet"_s);
        for (const QString& command : {u"EditAdd"_s, u"EditEdit"_s}) {
            opened = false;
            QString title;
            WhenShown<gui::AddDrink>([&](gui::AddDrink& d) {
                opened = true;
                title = d.windowTitle();
                // Nothing was changed, so the editor closes without a question and RunCommand()
                // returns.
                d.reject();
            });
            m_w->RunCommand(command);
            QVERIFY2(opened, qPrintable(command));
            // The title tells the two modes apart, so each command is seen to open the right one.
            QCOMPARE(title, command == u"EditAdd" ? u"Add Drink"_s : u"Edit Drink"_s);
        }
    }
};

QTEST_MAIN(TestAddDrink)
#include "test_adddrink.moc"
