// SPDX-License-Identifier: GPL-3.0-or-later
// Edit > Undo and Redo in the main window: each change is taken back and made again exactly
// (the drink tables compared as dumps), three steps deep, the menu naming the step; a step
// whose rows another program changed is refused and changes nothing.

#include "drinks/session.h"
#include "editing/gui/AddDrink.h"
#include "editing/gui/frmDrinkCats.h"
#include "gui/shared/frmEditIngTypes.h"
#include "mainwindow/gui/frmConvToCat.h"
#include "pricing/gui/frmDrinkPrices.h"
#include "pricing/gui/frmIngredientPrices.h"
#include "pricing/gui/frmIngredientTypes.h"
#include "support/dump.h"
#include "support/gui/mainwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <functional>

using namespace qfx;
using namespace Qt::Literals::StringLiterals;

// Drives a real window through named changes and compares text dumps of its database after each
// undo and redo. act() turns a name such as "retype" into a menu command with its dialog clicks,
// and a dump taken right after it must already show the change. The fixture's window, session and
// scripted platform are shared by the test and act(), and are opened and closed around each test.
// The macro below reports the difference between two dumps; its QVERIFY2 returns from the calling
// function on failure, so it belongs directly in a test function.
#define COMPARE_DUMPS(actual, expected)                                                                                \
    do {                                                                                                               \
        const QString diff = test::DumpDifference(actual, expected);                                                   \
        QVERIFY2(diff.isEmpty(), qPrintable(diff));                                                                    \
    } while (false)

class TestUndo : public QObject, private test::MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init and cleanup around each test function and around each data row too, so the
    // undo history of one row does not reach the next.
    void init();
    void cleanup();
    void undoRedoThreeDeep_data();
    void undoRedoThreeDeep();
    void changedByAnotherProgramIsRefused();
    void undoShowsTheDrinkTheTreeSelects();
    void deleteCountsAtOnce();

private:
    QTreeView* tree() { return test::Child<QTreeView>(*m_w, u"DrinkList"_s); }
    QString dump() { return test::DumpDrinkTables(m_session->Db()); }
    // Runs one of the window's changes by its name.
    void act(const QString& what);
};

void TestUndo::init()
{
    QVERIFY(OpenWindow());
}

void TestUndo::cleanup()
{
    // Runs even when a test left early through a failed QVERIFY, so the window is closed on that
    // path as well.
    CloseWindow();
}

// Picks the change by comparing names. A dialog keeps the command from returning until it is
// closed, so its clicks are queued with a zero timer before the command is triggered and run from
// the dialog's own event loop. An unknown name does nothing, which undoRedoThreeDeep notices
// because the dump stays the same.
void TestUndo::act(const QString& what)
{
    if (what.startsWith(u"delete "_s)) {
        // The prefix "delete " has seven characters, so "delete Gin Sour" leaves "Gin Sour" as the
        // entry to click.
        test::ClickEntry(*tree(), test::FindEntry(*tree(), what.mid(7)));
        // The answer has to be waiting before the command is triggered, because the question comes
        // up while trigger() is still running.
        m_p.answers = {platform::MessageAnswer::Yes};
        test::Command(*m_w, u"EditDelete"_s)->trigger();
    } else if (what == u"mark all"_s) {
        test::Command(*m_w, u"mnuMarkAll"_s)->trigger();
    } else if (what == u"unmark all"_s) {
        test::Command(*m_w, u"mnuMarkUnMrk"_s)->trigger();
    } else if (what == u"mark"_s) {
        test::ClickEntry(*tree(), test::FindEntry(*tree(), u"Gin Sour"_s));
        test::Command(*m_w, u"mnuMarkMark"_s)->trigger();
    } else if (what == u"edit"_s) {
        // Edit > Edit... on Gimlet: a new recipe, saved.
        test::ClickEntry(*tree(), test::FindEntry(*tree(), u"Gimlet"_s));
        QTimer::singleShot(0, m_w.get(), [this] {
            auto* d = qobject_cast<gui::AddDrink*>(QApplication::activeModalWidget());
            test::Child<QPlainTextEdit>(*d, u"txtDesc"_s)->setPlainText(u"Stir, do not shake."_s);
            test::Child<QPushButton>(*d, u"OK"_s)->click();
        });
        test::Command(*m_w, u"EditEdit"_s)->trigger();
    } else if (what == u"remove category"_s) {
        // Tools > Edit Drink Categories...: Sour removed (its drinks become Unknown / Other).
        QTimer::singleShot(0, m_w.get(), [this] {
            auto* d = qobject_cast<gui::frmDrinkCats*>(QApplication::activeModalWidget());
            auto* list = test::Child<QListWidget>(*d, u"lstTypes"_s);
            // An exact match keeps other names containing "Sour" out; value(0) gives null instead
            // of failing on an empty result.
            list->setCurrentItem(list->findItems(u"Sour"_s, Qt::MatchExactly).value(0));
            m_p.answers = {platform::MessageAnswer::Ok};
            test::Child<QPushButton>(*d, u"cmdRemove"_s)->click();
            test::Child<QPushButton>(*d, u"cmdClose"_s)->click();
        });
        test::Command(*m_w, u"mnuToolsDrinkCat"_s)->trigger();
    } else if (what == u"remove type"_s || what == u"retype"_s) {
        // Tools > Edit Ingredient Types...: Lime Juice given the type Spirit, or the type
        // Juice removed in Edit Types... (its ingredients become Undefined).
        QTimer::singleShot(0, m_w.get(), [this, what] {
            auto* d = qobject_cast<gui::frmIngredientTypes*>(QApplication::activeModalWidget());
            if (what == u"retype"_s) {
                auto* grid = test::Child<QTableWidget>(*d, u"gridIng"_s);
                // Looks the row up by its text, so the order of the grid does not matter. Every
                // row needs an item in column 0, as it is read without a null check.
                for (int r = 0; r < grid->rowCount(); ++r)
                    if (grid->item(r, 0)->text() == u"Lime Juice")
                        grid->setCurrentCell(r, 0);
                auto* types = test::Child<QComboBox>(*d, u"cmbUnitType"_s);
                types->setCurrentIndex(types->findText(u"Spirit"_s));
                // Setting the index from code does not send the activated signal, which Qt keeps
                // for a choice made by the user, so the handler is called here directly with the
                // new index.
                d->cmbUnitType_Click(types->currentIndex());
            } else {
                // A second timer for a dialog opened from the first: it is queued before
                // cmdEditTypes is clicked and runs while the type editor is the active modal
                // widget. Once the editor is closed that click returns, and the outer dialog is
                // then closed with cmdOK.
                QTimer::singleShot(0, m_w.get(), [this] {
                    auto* editor = qobject_cast<gui::frmEditIngTypes*>(QApplication::activeModalWidget());
                    auto* list = test::Child<QListWidget>(*editor, u"lstTypes"_s);
                    list->setCurrentItem(list->findItems(u"Juice"_s, Qt::MatchExactly).value(0));
                    m_p.answers = {platform::MessageAnswer::Ok};
                    test::Child<QPushButton>(*editor, u"cmdRemove"_s)->click();
                    test::Child<QPushButton>(*editor, u"cmdClose"_s)->click();
                });
                test::Child<QPushButton>(*d, u"cmdEditTypes"_s)->click();
            }
            test::Child<QPushButton>(*d, u"cmdOK"_s)->click();
        });
        test::Command(*m_w, u"mnuToolsIngTypes"_s)->trigger();
    } else if (what == u"price"_s) {
        // Tools > Edit Ingredient Prices...: gin bought by the litre at 30.00.
        QTimer::singleShot(0, m_w.get(), [this] {
            auto* d = m_w->findChild<gui::frmIngredientPrices*>();
            auto* grid = test::Child<QTableWidget>(*d, u"gridIng"_s);
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->item(r, 0)->text() == u"Gin")
                    grid->setCurrentCell(r, 0);
            test::Child<QComboBox>(*d, u"cmbUnitType"_s)->setEditText(u"1 Liter Bottle"_s);
            test::Child<QLineEdit>(*d, u"txtOzPerUnit"_s)->setText(u"33.8"_s);
            test::Child<QLineEdit>(*d, u"txtUnitCost"_s)->setText(u"30.00"_s);
            test::Child<QPushButton>(*d, u"cmdUpdate"_s)->click();
            test::Child<QPushButton>(*d, u"cmdOK"_s)->click();
        });
        test::Command(*m_w, u"mnuToolsIngPrice"_s)->trigger();
    } else if (what == u"recalc"_s || what == u"update prices"_s) {
        // Tools > Drink Price Worksheet...: every cost worked out again, or every price from
        // a markup of 200 % (its question answered OK).
        QTimer::singleShot(0, m_w.get(), [this, what] {
            auto* sheet = m_w->findChild<gui::frmDrinkPrices*>();
            if (what == u"recalc"_s) {
                test::Child<QPushButton>(*sheet, u"cmdRecalc"_s)->click();
                // The sheet is left with cmdCancel, yet the test expects the dump to have changed,
                // so the recalculated costs must survive cancelling.
                test::Child<QPushButton>(*sheet, u"cmdCancel"_s)->click();
            } else {
                test::Child<QLineEdit>(*sheet, u"txtMarkupPct"_s)->setText(u"200"_s);
                test::Child<QPushButton>(*sheet, u"cmdUpdate"_s)->click();
            }
        });
        test::Command(*m_w, u"mnuToolsDrinkPrice"_s)->trigger();
    } else if (what == u"convert"_s) {
        QTimer::singleShot(0, m_w.get(), [this] {
            auto* d = m_w->findChild<gui::frmConvToCat*>();
            test::Child<QListWidget>(*d, u"lstCats"_s)->setCurrentRow(0); // "Cocktail"
            test::Child<QPushButton>(*d, u"cmdOK"_s)->click();
        });
        test::Command(*m_w, u"mnuMarkConv"_s)->trigger();
    }
}

void TestUndo::undoRedoThreeDeep_data()
{
    // Each row holds three changes done in order, and each must alter the dump when its turn
    // comes. The captions include the "&" of the menu mnemonic, since they are compared with the
    // raw action text.
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("lastCaption"); // the Undo item after the last one

    QTest::newRow("deletes and marks") << QStringList{u"delete Gin Sour"_s, u"mark all"_s, u"delete Alexander"_s}
                                       << u"&Undo Delete 'Alexander'"_s;
    // Only Gin Sour is marked when the conversion runs, because everything is unmarked first.
    QTest::newRow("marks and convert") << QStringList{u"unmark all"_s, u"mark"_s, u"convert"_s}
                                       << u"&Undo Convert to Category 'Cocktail'"_s;
    QTest::newRow("edit and categories") << QStringList{u"edit"_s, u"remove category"_s, u"delete Alexander"_s}
                                         << u"&Undo Delete 'Alexander'"_s;
    // Lime Juice is the one ingredient set up with type Juice, so after "retype" has moved it to
    // Spirit the removal finds no ingredient of that type.
    QTest::newRow("ingredient types") << QStringList{u"retype"_s, u"remove type"_s, u"mark all"_s}
                                      << u"&Undo Mark All"_s;
    // The new gin price comes first so that the recalculation has a changed price to work from.
    QTest::newRow("prices and costs") << QStringList{u"price"_s, u"recalc"_s, u"update prices"_s}
                                      << u"&Undo Update Prices"_s;
}

void TestUndo::undoRedoThreeDeep()
{
    QFETCH(QStringList, actions);
    QFETCH(QString, lastCaption);
    // Ingredient types for the type changes: Spirit for the spirits, Juice for lime juice.
    QVERIFY(test::AddIngType(m_session->Db(), 0, u"Undefined"_s) && test::AddIngType(m_session->Db(), 1, u"Spirit"_s) &&
            test::AddIngType(m_session->Db(), 2, u"Juice"_s) &&
            test::Exec(m_session->Db(),
                       u"UPDATE Ingredients SET Type = CASE WHEN Ingredient = 'Lime Juice' THEN 2 ELSE 1 END"_s));
    QAction* undo = test::Command(*m_w, u"EditUndo"_s);
    QAction* redo = test::Command(*m_w, u"EditRedo"_s);
    // The ingredient types above were written straight to the database, so they must not count as
    // a step to undo.
    QVERIFY(!undo->isEnabled());
    // states[0] is the dump before any change and states[i] the one after i changes. It is taken
    // after the setup, so undoing everything leads back to the types just added.
    QStringList states{dump()};
    for (const QString& a : actions) {
        act(a);
        states << dump();
        // Without this check a change that did nothing would pass, since undoing it would
        // trivially give the same dump.
        QVERIFY2(states.last() != states.at(states.size() - 2), qPrintable(a));
    }
    QCOMPARE(undo->text(), lastCaption);
    QVERIFY(m_p.messages.size() <= 2); // the delete questions, or the update's question, only
    // Walks back from the newest step: with three changes, i is 3, 2, 1 and the dumps must equal
    // states 2, 1 and 0.
    for (qsizetype i = actions.size(); i > 0; --i) {
        QVERIFY(undo->isEnabled());
        undo->trigger();
        COMPARE_DUMPS(dump(), states.at(i - 1));
    }
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());
    // A drink deleted and brought back is in the tree again.
    QCOMPARE(test::TopLevelCount(*tree()), 6);
    // Goes forward again, so i is 1, 2, 3 and each redo must give states[i]. A disabled action
    // ignores trigger(), so a step missing from the history shows up as a dump difference.
    for (qsizetype i = 1; i <= actions.size(); ++i) {
        redo->trigger();
        COMPARE_DUMPS(dump(), states.at(i));
    }
    QVERIFY(!redo->isEnabled());
}

void TestUndo::changedByAnotherProgramIsRefused()
{
    act(u"mark all"_s);
    {
        // A second connection to the same database file plays the other program. The inner block
        // destroys it before the next dump is taken.
        Result<std::unique_ptr<db::Database>> other = db::Database::open(test::DatabaseIn(m_dir->path()));
        QVERIFY(other);
        QVERIFY((*other)->execute(u"UPDATE Drinks SET Marked = 0 WHERE ID = 4"_s));
    }
    const QString changed = dump();
    // Drops earlier messages, so the count of one below belongs to the refused undo alone.
    m_p.messages.clear();
    tree()->setFocus();
    // Undo is asked for by its key here, with the focus in the tree, so the shortcut is tried as
    // well as the command.
    QTest::keyClick(tree(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_p.messages.size(), 1);
    QVERIFY(m_p.messages[0].text.contains(u"changed since"_s));
    // The whole step is refused: the drinks the other program left alone stay marked too.
    COMPARE_DUMPS(dump(), changed);
    QVERIFY(test::Command(*m_w, u"EditUndo"_s)->isEnabled()); // the step is still there
}

// After an undo the tree selects the drink shown, where it now stands, and the display
// shows the drink the tree selects.
void TestUndo::undoShowsTheDrinkTheTreeSelects()
{
    act(u"delete Gin Sour"_s);
    test::ClickEntry(*tree(), test::FindEntry(*tree(), u"Screwdriver"_s));
    QCOMPARE(m_w->CurrentDrinkName(), u"Screwdriver"_s);
    test::Command(*m_w, u"EditUndo"_s)->trigger();
    // An index into TreeEntries(), negative when nothing is selected. It is read after the undo
    // because the returning Gin Sour can move the other entries.
    const qsizetype selected = m_w->SelectedEntry();
    QVERIFY(selected >= 0);
    QCOMPARE(m_w->TreeEntries().at(selected).text, u"Screwdriver"_s);
    QCOMPARE(m_w->CurrentDrinkName(), u"Screwdriver"_s);
    // The drink shown taken away again by Redo: the display follows the tree's selection.
    test::ClickEntry(*tree(), test::FindEntry(*tree(), u"Gin Sour"_s));
    test::Command(*m_w, u"EditRedo"_s)->trigger();
    QVERIFY(!test::FindEntry(*tree(), u"Gin Sour"_s).isValid());
    const qsizetype now = m_w->SelectedEntry();
    // Either outcome is accepted: another drink is selected and shown, or nothing is selected and
    // the name is empty.
    QCOMPARE(m_w->CurrentDrinkName(), now >= 0 ? m_w->TreeEntries().at(now).text : QString());
}

// The count panel counts a deleted drink at once.
void TestUndo::deleteCountsAtOnce()
{
    auto* count = test::Child<QLabel>(*m_w, u"DrinkCount"_s);
    QVERIFY(count);
    QVERIFY2(count->text().contains(u"6"_s), qPrintable(count->text()));
    act(u"delete Gin Sour"_s);
    // Read straight after the delete with no wait in the test, so a panel refreshed only by a
    // later event would fail here.
    QVERIFY2(count->text().contains(u"of 5"_s), qPrintable(count->text()));
    test::Command(*m_w, u"EditUndo"_s)->trigger();
    QVERIFY2(count->text().contains(u"of 6"_s), qPrintable(count->text()));
}

// Supplies main() with the QApplication that widgets need. The moc output is included after the
// class because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestUndo)
#include "test_undo.moc"
