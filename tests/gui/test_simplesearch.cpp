// SPDX-License-Identifier: GPL-3.0-or-later
// The simple searches from the main window's Search menu and toolbar: the dialogs driven by
// their controls' names, the tree, display, status and count panels they leave, the beep
// when nothing is found, and Show All Drinks / Undo Search bringing the view back.

#include "support/gui/mainwindow.h"

#include "common/glasses.h"
#include "gui/shared/SelectGlass.h"
#include "search/gui/IngSearch.h"
#include "search/gui/NameSearch.h"
#include "search/gui/frmSearchCategory.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;
using namespace qfx;
using gui::Mixomat;

// Starts the searches from the main window as a user would, fills in the modal dialog that comes
// up, and checks what the search leaves in the tree, the drink display and the panels. A command
// does not return while its dialog is open, so the work on the dialog is queued on a timer
// beforehand and runs inside the dialog's event loop. A hit closes the dialog and narrows the
// current view; a miss beeps and leaves it open. The dialogs stay with the window between uses, so
// choices and history carry over within a slot, while init and cleanup open and close the window
// around it.
class TestSimpleSearchWindows : public QObject, private test::SharedFolderMainWindowFixture
{
    Q_OBJECT

    QTreeView* tree() const { return m_w->DrinkList(); }
    // The panels and the display are read by control name, as the user sees them, not from the
    // window's state.
    QString status() const { return test::Text(*m_w, u"StatusBar"_s); }
    QString count() const { return test::Text(*m_w, u"DrinkCount"_s); }
    QString shown() const { return test::Text(*m_w, u"DrinkName"_s); }

    // Runs a command whose modal dialog `act` then drives; act runs once the dialog is up
    // and must close it (or leave it to be cancelled here).
    template <class Dialog>
    void runWith(const QString& command, const std::function<void(Dialog&)>& act)
    {
        // Tells whether the callback found its dialog. A QVERIFY2 that fails inside the callback
        // returns from the callback alone, so the check after the command is needed too.
        bool acted = false;
        // Must be queued before the command: RunCommand blocks while the dialog is up, and the
        // zero timer fires once the dialog's event loop runs.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            QVERIFY2(dialog, qPrintable(command));
            // Set before act runs, so a check that fails in act is not also reported as a dialog
            // that did not appear.
            acted = true;
            act(*dialog);
            // A dialog still open after a miss would keep RunCommand from returning, so it is
            // rejected here.
            if (dialog->isVisible())
                dialog->reject();
        });
        m_w->RunCommand(command);
        QVERIFY2(acted, qPrintable(command));
    }

    static void typeAndSearch(QDialog& d, const QString& text, bool first = false)
    {
        // One of the two choices is clicked on each call, because the dialog keeps the choice of
        // its last use.
        d.findChild<QRadioButton*>(first ? u"MatchFirst"_s : u"MatchAll"_s)->click();
        auto* box = d.findChild<QLineEdit*>(u"SearchText"_s);
        // The keys are added to whatever the box holds, so this relies on the dialog opening with
        // an empty box.
        QTest::keyClicks(box, text);
        // After a hit the dialog is closed, after a miss it is still visible. Callers that expect
        // a miss look at isVisible() and cancel.
        d.findChild<QPushButton*>(u"OK"_s)->click();
    }

private Q_SLOTS:
    void init() { QVERIFY(OpenWindow()); }

    void cleanup() { CloseWindow(); }

    void nameSearchShowsFirstDrinkAndShowAllUndoes()
    {
        runWith<gui::NameSearch>(u"SearchName"_s, [&](gui::NameSearch& d) {
            QCOMPARE(d.windowTitle(), u"Search Drinks By Name"_s);
            QVERIFY(d.findChild<QRadioButton*>(u"MatchAll"_s)->isChecked());
            QCOMPARE(test::Text(d, u"Label1"_s), u"Enter the text to search for and click on Ok."_s);
            // Without a close button in the title bar, the dialog is left through its own buttons
            // or the keyboard.
            QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
            typeAndSearch(d, u"gi"_s);
            QVERIFY(!d.isVisible());
        });
        // MatchAll finds the text anywhere and ignores case: 'gi' is in Gimlet, Gin Sour and Vodka
        // Gimlet.
        QCOMPARE(test::TreeTexts(*tree()), (QStringList{u"Gimlet"_s, u"Gin Sour"_s, u"Vodka Gimlet"_s}));
        QCOMPARE(tree()->currentIndex().data().toString(), u"Gimlet"_s);
        QCOMPARE(shown(), u"Gimlet"_s);
        QCOMPARE(status(), u"All drinks with 'gi' in the name. (3 drinks)"_s);
        QCOMPARE(count(), u"Drink 1 of 3"_s);
        // A search narrows the tree but does not count as another view, so undoing it has a view
        // to go back to.
        QCOMPARE(m_s->View(), views::ViewKind::Names);
        QCOMPARE(m_p->beeps, 0);

        // A second search searches the whole view again.
        runWith<gui::NameSearch>(u"SearchName"_s, [&](gui::NameSearch& d) { typeAndSearch(d, u"screw"_s); });
        // Screwdriver was not among the three drinks of the first search, so finding it shows that
        // the search did not run on those results.
        QCOMPARE(test::TreeTexts(*tree()), QStringList{u"Screwdriver"_s});

        m_w->ToolbarClick(u"toolUndoSearch"_s);
        // Undo brings back the six drinks after two searches in a row, not the result of the first
        // one.
        QCOMPARE(test::TopLevelCount(*tree()), 6);
        QCOMPARE(status(), QString());
        QCOMPARE(m_s->View(), views::ViewKind::Names);
    }

    void nothingFoundBeepsAndKeepsTheTree()
    {
        const QStringList before = test::TreeTexts(*tree());
        // A text no search would write, so finding it again at the end proves that the miss left
        // the status panel alone.
        m_w->SetStatusText(u"as it was"_s);
        runWith<gui::NameSearch>(u"SearchName"_s, [&](gui::NameSearch& d) {
            typeAndSearch(d, u"zzz"_s);
            QCOMPARE(m_p->beeps, 1);
            QVERIFY(d.isVisible());
            // The miss empties the box, so the next text can be typed straight away.
            QCOMPARE(test::Text(d, u"SearchText"_s), QString());
            d.findChild<QPushButton*>(u"Cancel"_s)->click();
            QVERIFY(!d.isVisible());
        });
        QCOMPARE(test::TreeTexts(*tree()), before);
        QCOMPARE(status(), u"as it was"_s);
        // The count panel is written again when the dialog closes: the first drink is selected.
        QCOMPARE(count(), u"Drink 1 of 6"_s);
    }

    // The drop-down holds the texts searched for in this run, newest first, found or not,
    // each once, at most ten; choosing one puts it back into the box.
    void historyOfTexts()
    {
        QStringList typed;
        // Odd numbers give gi1, gi3 and so on up to gi11, and the six even ones give zzz: twelve
        // searches with seven different texts.
        for (int i = 1; i <= 12; ++i) {
            const QString text = i % 2 ? u"gi"_s + QString::number(i) : u"zzz"_s;
            runWith<gui::NameSearch>(u"SearchName"_s, [&](gui::NameSearch& d) {
                typeAndSearch(d, text);
                // A miss leaves the dialog open, and it has to close before the command can
                // return.
                if (d.isVisible())
                    d.Cancel_Click();
            });
        }
        // The closed dialog is still a child of the window. The pointer is used to the end of the
        // slot, since the searches below open this same dialog.
        gui::NameSearch* d = m_w->findChild<gui::NameSearch*>();
        QVERIFY(d);
        // The last search, number 12, was zzz, so that text moves to the front instead of
        // appearing six times.
        QCOMPARE(d->History(), (QStringList{u"zzz"_s, u"gi11"_s, u"gi9"_s, u"gi7"_s, u"gi5"_s, u"gi3"_s, u"gi1"_s}));
        runWith<gui::NameSearch>(u"SearchName"_s, [&](gui::NameSearch& dlg) {
            auto* history = dlg.findChild<QComboBox*>(u"SearchHistory"_s);
            QVERIFY(history);
            QVERIFY(!history->accessibleName().isEmpty());
            QCOMPARE(test::Text(dlg, u"SearchText"_s), QString());
            // Position 1 is gi11, the second newest text, after zzz.
            history->setCurrentIndex(1);
            QCOMPARE(test::Text(dlg, u"SearchText"_s), u"gi11"_s);
            dlg.Cancel_Click();
        });
        // Twelve new texts, t0 to t11, on top of the seven already there, to go past the limit.
        for (int i = 0; i < 12; ++i) {
            runWith<gui::NameSearch>(u"SearchName"_s, [&](gui::NameSearch& dlg) {
                typeAndSearch(dlg, u"t"_s + QString::number(i));
                if (dlg.isVisible())
                    dlg.Cancel_Click();
            });
        }
        QCOMPARE(d->History().size(), gui::TextSearchDialog::kHistoryTexts);
        // The newest text is kept, so the ones dropped come from the old end.
        QCOMPARE(d->History().first(), u"t11"_s);
    }

    void dialogKeepsItsChoiceAndEmptiesItsText()
    {
        // The last argument picks MatchFirst: 'gi' must begin the name, which leaves Vodka Gimlet
        // out.
        runWith<gui::NameSearch>(u"SearchName"_s, [&](gui::NameSearch& d) { typeAndSearch(d, u"gi"_s, true); });
        QCOMPARE(test::TreeTexts(*tree()), (QStringList{u"Gimlet"_s, u"Gin Sour"_s}));
        // Remembers the dialog seen while it was open, to be compared with the window's child
        // afterwards.
        gui::NameSearch* first = nullptr;
        runWith<gui::NameSearch>(u"SearchName"_s, [&](gui::NameSearch& d) {
            first = &d;
            QVERIFY(d.findChild<QRadioButton*>(u"MatchFirst"_s)->isChecked());
            QCOMPARE(test::Text(d, u"SearchText"_s), QString());
            // The text box, or the drop-down of earlier texts it belongs to.
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus == d.findChild<QLineEdit*>(u"SearchText"_s) ||
                    focus == d.findChild<QComboBox*>(u"SearchHistory"_s));
            // The scripted platform records the help request instead of showing help, so the
            // keyword can be checked.
            QTest::keyClick(&d, Qt::Key_F1);
            QCOMPARE(m_p->helpRequests.size(), 1);
            QCOMPARE(m_p->helpRequests.last().keyword, u"search by name"_s);
        });
        // The same dialog every time, kept with the main window.
        QCOMPARE(m_w->findChildren<gui::NameSearch*>().size(), 1);
        QCOMPARE(m_w->findChild<gui::NameSearch*>(), first);
    }

    void groupedSearchFromToolbarShowsNoDrink()
    {
        m_w->BuildView(views::ViewKind::Liquors);
        // Puts a drink without lime on display, so that a search result shown by mistake would be
        // noticed.
        m_w->ShowDrink(u"Screwdriver"_s);
        bool ran = false;
        // runWith starts commands by name. This search starts from a toolbar button, so the same
        // timer steps are written out here.
        QTimer::singleShot(0, this, [&] {
            auto* d = qobject_cast<gui::IngSearch*>(QApplication::activeModalWidget());
            QVERIFY(d);
            ran = true;
            QCOMPARE(d->windowTitle(), u"Search Drinks By Ingredient"_s);
            // Capitals find 'Lime Juice', while the status text repeats the search text as it was
            // typed.
            typeAndSearch(*d, u"LIME"_s);
        });
        m_w->ToolbarClick(u"toolSearchIng"_s);
        QVERIFY(ran);
        // Headings remain where a drink below them matches: Brandy disappears, Gin and Vodka stay.
        QCOMPARE(test::TreeTexts(*tree()),
                 (QStringList{u"Gin"_s, u"  Gimlet"_s, u"  Gin Sour"_s, u"Vodka"_s, u"  Vodka Gimlet"_s}));
        // The first entry of a grouped result is a heading, so no drink is picked and the count
        // panel gives a plain total instead of a position.
        QCOMPARE(tree()->currentIndex().data().toString(), u"Gin"_s);
        QVERIFY(!tree()->isExpanded(test::TopLevel(*tree(), 0)));
        QCOMPARE(shown(), u"Screwdriver"_s); // a heading is selected: the display stays
        QCOMPARE(status(), u"All drinks with ingredients containing the string 'LIME' (3 drinks)"_s);
        QCOMPARE(count(), u"3 Drinks"_s);
        QCOMPARE(m_w->TreePictures(), (views::TreePictures{3, 3, 1}));
        QCOMPARE(m_s->View(), views::ViewKind::Liquors);

        m_w->RunCommand(u"ShowAll"_s);
        QCOMPARE(m_w->TreePictures(), (views::TreePictures{3, 10, 1}));
        QCOMPARE(status(), QString());
        // Brandy had no match and was gone from the tree; its return shows that the full grouping
        // was built again.
        QVERIFY(test::TreeTexts(*tree()).contains(u"Brandy"_s));
    }

    void categorySearch()
    {
        m_w->BuildView(views::ViewKind::Categories);
        runWith<gui::frmSearchCategory>(u"SearchCat"_s, [&](gui::frmSearchCategory& d) {
            QCOMPARE(d.windowTitle(), u"Search Drinks By Category"_s);
            auto* list = d.findChild<QComboBox*>(u"cmbCat"_s);
            QVERIFY(!list->isEditable());
            // The fixture's drinks use two categories, Cocktail and Sour, and the first is chosen
            // on opening.
            QCOMPARE(list->count(), 2);
            QCOMPARE(list->itemText(0), u"Cocktail"_s);
            QCOMPARE(list->currentIndex(), 0);
            list->setCurrentIndex(1);
            d.findChild<QPushButton*>(u"OK"_s)->click();
        });
        QCOMPARE(test::TreeTexts(*tree()), (QStringList{u"Sour"_s, u"  Gimlet"_s, u"  Gin Sour"_s}));
        QCOMPARE(status(), u"All drinks with 'Sour' as the category (2 drinks)"_s);

        // In the marked view, no marked drink is a "Sour": beep, the dialog stays.
        m_w->BuildView(views::ViewKind::Marked);
        runWith<gui::frmSearchCategory>(u"SearchCat"_s, [&](gui::frmSearchCategory& d) {
            auto* list = d.findChild<QComboBox*>(u"cmbCat"_s);
            QCOMPARE(list->currentIndex(), 0); // the list is read again: first entry
            list->setCurrentIndex(1);
            d.findChild<QPushButton*>(u"OK"_s)->click();
            // The first beep of this slot, since the category search above was a hit.
            QCOMPARE(m_p->beeps, 1);
            QVERIFY(d.isVisible());
        });
        // The tree still holds the two marked drinks; the miss did not empty it.
        QCOMPARE(test::TreeTexts(*tree()), (QStringList{u"Alexander"_s, u"Vodka Gimlet"_s}));
    }

    void glassSearchLeavesTheStatusPanel()
    {
        m_w->BuildView(views::ViewKind::Marked);
        m_w->SetStatusText(u"as it was"_s);
        runWith<gui::SelectGlass>(u"SearchGlass"_s, [&](gui::SelectGlass& d) {
            QCOMPARE(d.windowTitle(), u"Search by Glassware"_s);
            auto* done = d.findChild<QPushButton*>(u"Done"_s);
            done->click(); // no glass chosen yet
            QCOMPARE(m_p->beeps, 1);
            // The search stays within the marked view, so a glass used just by an unmarked drink
            // counts as a miss.
            d.findChild<QRadioButton*>(u"Option1(17)"_s)->click(); // only an unmarked drink
            done->click();
            QCOMPARE(m_p->beeps, 2);
            QVERIFY(d.isVisible());
            d.findChild<QRadioButton*>(u"Option1(15)"_s)->click();
            done->click();
            QVERIFY(!d.isVisible());
        });
        QCOMPARE(test::TreeTexts(*tree()), QStringList{u"Alexander"_s});
        QCOMPARE(shown(), u"Alexander"_s);
        // Unlike the name, ingredient and category searches, a hit by glass writes nothing to the
        // status panel.
        QCOMPARE(status(), u"as it was"_s);
        QCOMPARE(count(), u"Drink 1 of 1"_s);
        auto* glass = m_w->findChild<gui::SelectGlass*>();
        // The window keeps one SelectGlass dialog, and this search uses it in its Selection mode.
        QCOMPARE(glass->CurrentMode(), gui::SelectGlass::Mode::Selection);

        // Opened again, it keeps its glass; glass 24 takes the drinks of glass 0 and 30 too.
        m_w->BuildView(views::ViewKind::Glasses);
        runWith<gui::SelectGlass>(u"SearchGlass"_s, [&](gui::SelectGlass& d) {
            QCOMPARE(d.ChosenGlass(), 15);
            d.findChild<QRadioButton*>(u"Option1(24)"_s)->click();
            d.findChild<QPushButton*>(u"Done"_s)->click();
        });
        // Glasses 0, 24 and 30 have the same name, so three headings with equal text appear, with
        // one drink under each.
        const QString unknown = GlassName(0);
        QCOMPARE(test::TreeTexts(*tree()),
                 (QStringList{unknown, u"  Screwdriver"_s, unknown, u"  Vodka Gimlet"_s, unknown, u"  Moscow Mule"_s}));
        // Both searches in this slot used one dialog, which is why glass 15 was still chosen.
        QCOMPARE(m_w->findChildren<gui::SelectGlass*>().size(), 1);
    }
};

QTEST_MAIN(TestSimpleSearchWindows)
#include "test_simplesearch.moc"
