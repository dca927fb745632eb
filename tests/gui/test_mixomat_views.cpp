// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menus, toolbar and drink tree: view commands with their check marks
// and enabled states, clicks on entries and headings, type-ahead, Show All Drinks and the
// help commands.

#include "support/gui/mainwindow.h"

#include "search/gui/QuickFind.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QToolBar>

#include <atomic>
#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;
using namespace qfx;
using gui::Mixomat;

namespace {

// The caption of the window that is modal when fn has made one, closed again at once.
QString closeNextModal()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return u"<none>"_s;
    const QString title = modal->windowTitle();
    // A QDialog is ended with reject(), so a blocking exec() returns as if the user had cancelled;
    // a modal window of another class is just closed. Either way the command that opened it can
    // return to the test.
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
    return title;
}

} // namespace

// Each test function, and each data row of one, gets a window of its own from init(). The fixture
// supplies the window as m_w, the state behind it (current view, database) as m_s, the platform
// object that records wait cursors and help requests as m_p, and the folder holding the files as
// m_dir. A test normally triggers a command, then compares what the window shows with that state
// and with the stored settings.
class TestMixomatViews : public QObject, private test::SharedFolderMainWindowFixture
{
    Q_OBJECT

    QTreeView* tree() const { return m_w->DrinkList(); }
    // With no current entry the index is invalid and its data is empty, so this gives an empty
    // string rather than failing.
    QString current() const { return tree()->currentIndex().data().toString(); }
    QString status() const { return test::Text(*m_w, u"StatusBar"_s); }
    // QAction::trigger() runs the handler before it returns, so results can be checked on the next
    // line. It is also why a command that opens a modal dialog blocks here until the dialog is
    // closed. A disabled action does nothing.
    void trigger(const QString& name) { test::Command(*m_w, name)->trigger(); }

private Q_SLOTS:
    // Runs before each data row as well, so no row sees the view, selection or database changes of
    // the one before. If the window can't be opened, QVERIFY fails here and the test body is not
    // run.
    void init() { QVERIFY(OpenWindow()); }
    void cleanup() { CloseWindow(); }

    void window()
    {
        QCOMPARE(m_w->windowTitle(), u"Quaffix 5.0"_s);
        // Resizable, opening at 800 x 560 on a screen with room for it (test_screenfit: one without).
        QVERIFY(m_w->minimumSize() != m_w->maximumSize());
        QCOMPARE(m_w->size(), QSize(800, 560));
        QVERIFY(m_w->windowFlags() & Qt::WindowMaximizeButtonHint);
        auto* name = test::Child<QLineEdit>(*m_w, u"DrinkName"_s);
        // Shows a longer name of an older file whole (new names are limited where typed).
        QVERIFY(name->maxLength() > 50);
        // The box only displays the selected drink.
        QVERIFY(name->isReadOnly());
        // QFont::family() gives the family that was asked for, not the one the system found, so
        // this holds on a machine without Arial too.
        QCOMPARE(name->font().family(), u"Arial"_s);
        QCOMPARE(name->font().pointSize(), 12);
        QCOMPARE(name->palette().color(QPalette::Text), QColor(Qt::blue));
        QCOMPARE(name->palette().color(QPalette::Base), QColor(Qt::white));
        // isHidden() asks whether the box itself was hidden, not whether it happens to be off
        // screen because of a parent.
        QVERIFY(test::Child<QLineEdit>(*m_w, u"GlassType"_s)->isHidden());
        // Each box is reached by the accelerator of its label.
        const QHash<QString, QString> labels{
            {u"&Drink Name"_s, u"DrinkName"_s},      {u"&Ingredients"_s, u"Ingredients"_s},
            {u"&Recipe"_s, u"Description"_s},        {u"Drink &Category"_s, u"txtDrinkType"_s},
            {u"Drink &Price"_s, u"txtDrinkPrice"_s}, {u"&Approx. Pour Cost"_s, u"txtDrinkCost"_s}};
        // Labels with other captions are skipped in the loop, so without this count a renamed or
        // missing label would pass unnoticed. All six captions must be met, each once.
        int found = 0;
        for (QLabel* l : m_w->findChildren<QLabel*>()) {
            if (!labels.contains(l->text()))
                continue;
            ++found;
            // Must come before the next check, which dereferences the buddy.
            QVERIFY(l->buddy());
            QCOMPARE(l->buddy()->objectName(), labels.value(l->text()));
        }
        QCOMPARE(found, labels.size());
    }

    // One row per menu, with its entries in the order shown. An entry without a shortcut still
    // ends in the bar, as in "EditDelete|&Delete|", because the test joins all three parts in
    // every case.
    void menuTable_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("items"); // "name|caption|shortcut", "-" for a separator
        QTest::newRow("File") << u"&File"_s
                              << QStringList{u"mnuFileDXImport|Drink Exchange &Import|"_s,
                                             u"mnuFileDXExport|&Drink Exchange Export|"_s,
                                             u"-"_s,
                                             u"Merge|&Merge...|"_s,
                                             u"Export|&Export...|"_s,
                                             u"-"_s,
                                             u"FilePrint|&Print Drinks...|Ctrl+P"_s,
                                             u"mnuFilePrintMarked|P&rint Marked Drinks...|"_s,
                                             u"-"_s,
                                             u"mnuFileBackup|&Back Up Database...|"_s,
                                             u"mnuFileRestore|Res&tore Database...|"_s,
                                             u"-"_s,
                                             u"FileExit|E&xit|Ctrl+Q"_s};
        // Ctrl+A and Ctrl+X are bound to Add and Append here, not to the usual Select All and Cut.
        // Delete has no shortcut at all.
        QTest::newRow("Edit") << u"&Edit"_s
                              << QStringList{u"EditUndo|&Undo|Ctrl+Z"_s,
                                             u"EditRedo|&Redo|Ctrl+Shift+Z"_s,
                                             u"-"_s,
                                             u"EditAdd|&Add...|Ctrl+A"_s,
                                             u"EditEdit|&Edit...|Ctrl+E"_s,
                                             u"EditDelete|&Delete|"_s,
                                             u"-"_s,
                                             u"mnuEditCopy|&Copy to Clipboard|Ctrl+C"_s,
                                             u"mnuEditAppend|A&ppend to Clipboard|Ctrl+X"_s};
        QTest::newRow("View") << u"&View"_s
                              << QStringList{u"mnuSortName|By &Name|Ctrl+N"_s,
                                             u"mnuSortPrimary|By &Liquor|Ctrl+L"_s,
                                             u"mnuSortGlass|By &Glassware|Ctrl+G"_s,
                                             u"mnuViewCategory|&By Category|Ctrl+B"_s,
                                             u"-"_s,
                                             u"mnuSortMarked|&Marked Drinks|"_s,
                                             u"mnuSortLiqCab|Liquor &Cabinet View|"_s,
                                             u"-"_s,
                                             u"ShowAll|&Show All Drinks|F9"_s};
        QTest::newRow("Search") << u"&Search"_s
                                << QStringList{u"SearchName|By &Name...|F4"_s,
                                               u"-"_s,
                                               u"SearchIng|By &Ingredients...|F5"_s,
                                               u"SearchDesc|By &Recipe...|F6"_s,
                                               u"SearchGlass|By &Glassware|F7"_s,
                                               u"SearchCat|By &Category...|"_s,
                                               u"-"_s,
                                               u"mnuSrchAdv|&Advanced Search...|"_s,
                                               u"-"_s,
                                               u"nmuSearchSimilar|Find &Similar Drinks|"_s};
        // The first drink's ShowMark has already renamed the first item.
        QTest::newRow("Mark") << u"&Mark"_s
                              << QStringList{u"mnuMarkMark|Un&mark Drink|Ctrl+M"_s, u"-"_s,
                                             u"mnuMarkAll|Mark &All In Current List|"_s, u"mnuMarkUnMrk|&Unmark All|"_s,
                                             u"mnuMarkConv|&Convert to Category...|"_s};
        QTest::newRow("Tools") << u"&Tools"_s
                               << QStringList{u"LiquorCabinet|&Liquor Cabinet...|"_s,
                                              u"ShoppingList|&Shopping List...|"_s,
                                              u"-"_s,
                                              u"mnuToolsIngPrice|Edit Ingredient &Prices...|"_s,
                                              u"mnuToolsIngTypes|Edit Ingredient &Types...|"_s,
                                              u"-"_s,
                                              u"mnuToolsDrinkPrice|&Drink Price Worksheet...|"_s,
                                              u"mnuToolsDrinkCat|Edit Drink &Categories...|"_s,
                                              u"-"_s,
                                              u"mnuToolsConvert|&Unit Conversions...|"_s,
                                              u"-"_s,
                                              u"mnuToolsOptions|&Options...|"_s};
        QTest::newRow("Help") << u"&Help"_s << QStringList{u"HelpContents|&Contents|F1"_s,
                                                           u"HelpSearch|&Search for Help on...|"_s,
                                                           u"-"_s,
                                                           u"BeerGuide|&Beer Guide|"_s,
                                                           u"-"_s,
                                                           u"HelpAbout|&About Quaffix...|"_s};
    }
    // Rebuilds the list of the row from the live menu and compares the two as a whole, so a moved
    // separator, a changed order or an extra entry fails just as a wrong caption does.
    void menuTable()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, items);
        // Stays null when no menu has exactly this caption, ampersand included; the check after
        // the loop then stops the test before found is used.
        QMenu* found = nullptr;
        for (QAction* a : m_w->menuBar()->actions()) {
            if (a->text() == menu)
                found = a->menu();
        }
        QVERIFY(found);
        QStringList actual;
        // QKeySequence::toString() uses the portable form by default, so "Ctrl+P" is spelled the
        // same on every platform and in every language.
        for (QAction* a : found->actions())
            actual << (a->isSeparator() ? u"-"_s
                                        : a->objectName() + u'|' + a->text() + u'|' + a->shortcut().toString());
        QCOMPARE(actual, items);
    }

    void enabledCommands()
    {
        // No command waits for a handler: every row has its own.
        for (const gui::CommandRow& row : m_w->Commands().Rows())
            QVERIFY2(row.run, qPrintable(row.name));
        // The mark button on the window and the menu's mark command must agree, whichever state
        // they are in.
        QCOMPARE(test::Child<QWidget>(*m_w, u"cmdMarkDrink"_s)->isEnabled(),
                 test::Command(*m_w, u"mnuMarkMark"_s)->isEnabled());
        // Commands that must be usable as soon as the window has opened in the names view. Add and
        // Edit belong here only because that view allows them; viewCommands() lists the views that
        // do not.
        const QStringList working{u"FileExit"_s,        u"mnuSortName"_s,
                                  u"mnuSortPrimary"_s,  u"mnuSortGlass"_s,
                                  u"mnuViewCategory"_s, u"mnuSortMarked"_s,
                                  u"mnuSortLiqCab"_s,   u"ShowAll"_s,
                                  u"mnuToolsConvert"_s, u"mnuToolsDrinkPrice"_s,
                                  u"mnuToolsOptions"_s, u"HelpContents"_s,
                                  u"HelpSearch"_s,      u"BeerGuide"_s,
                                  u"HelpAbout"_s,       u"toolUndoSearch"_s,
                                  u"toolViewName"_s,    u"toolViewLiq"_s,
                                  u"toolViewGlass"_s,   u"toolViewMarked"_s,
                                  u"toolViewCat"_s,     u"toolViewLQ"_s,
                                  u"LiquorCabinet"_s,   u"SearchName"_s,
                                  u"SearchIng"_s,       u"SearchDesc"_s,
                                  u"SearchGlass"_s,     u"SearchCat"_s,
                                  u"toolSearchName"_s,  u"toolSearchIng"_s,
                                  u"toolSearchRec"_s,   u"toolSearchGlass"_s,
                                  u"toolSearchCat"_s,   u"EditAdd"_s,
                                  u"EditEdit"_s,        u"toolAdd"_s,
                                  u"toolEdit"_s};
        for (const QString& name : working)
            QVERIFY2(test::Command(*m_w, name)->isEnabled(), qPrintable(name));
    }

    // Collects "key|tooltip" for each button in order, passing over separators and the Quick Find
    // box, and requires a picture on every button.
    void toolbar()
    {
        auto* bar = test::Child<QToolBar>(*m_w, u"toolBar"_s);
        QVERIFY(bar);
        QStringList keys;
        // Becomes true only if the box is found and its action is the last of the bar, so both a
        // missing and a misplaced box fail the check at the end.
        bool quickFind = false;
        for (QAction* a : bar->actions()) {
            if (a->isSeparator())
                continue;
            // The Quick Find box ends the toolbar.
            if (qobject_cast<gui::QuickFind*>(bar->widgetForAction(a))) {
                quickFind = a == bar->actions().last();
                continue;
            }
            keys << a->objectName() + u'|' + a->toolTip();
            QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
        }
        QCOMPARE(keys, (QStringList{u"toolAdd|Add"_s, u"toolEdit|Edit"_s, u"toolPrint|Print"_s,
                                    u"toolUndoSearch|Undo Search"_s, u"toolViewName|View by Name"_s,
                                    u"toolViewLiq|View by Liquor"_s, u"toolViewGlass|View by Glassware"_s,
                                    u"toolViewMarked|View Marked"_s, u"toolViewCat|View by Category"_s,
                                    u"toolViewLQ|Liquor Cabinet View"_s, u"toolSearchName|Name Search"_s,
                                    u"toolSearchIng|Ingredient Search"_s, u"toolSearchRec|Recipe Search"_s,
                                    u"toolSearchGlass|Glassware Search"_s, u"toolSearchCat|Category Search"_s,
                                    u"toolSearchAdv|Advanced Search"_s, u"toolSearchSimilar|Find Similar Drinks"_s}));
        QVERIFY(quickFind);
    }

    // Each row names the command to run, the view it must lead to, the toolbar button that must be
    // pressed afterwards, whether adding and editing are allowed, the letter stored for the view
    // and the text of the drink count.
    void viewCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<views::ViewKind>("view");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<bool>("addEdit");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("count");
        // From the names view.
        QTest::newRow("menu: liquors") << u"mnuSortPrimary"_s << views::ViewKind::Liquors << u"toolViewLiq"_s << false
                                       << u"L"_s << u"5 Drinks"_s;
        QTest::newRow("menu: glasses") << u"mnuSortGlass"_s << views::ViewKind::Glasses << u"toolViewGlass"_s << false
                                       << u"G"_s << u"6 Drinks"_s;
        // The window starts in the names view, so toolViewName is the button still pressed. The
        // category button does not take over the pressed state, from the menu or from its own
        // click.
        QTest::newRow("menu: categories leave the pressed button")
            << u"mnuViewCategory"_s << views::ViewKind::Categories << u"toolViewName"_s << false << u"A"_s
            << u"6 Drinks"_s;
        // Two drinks are marked in the test data and the first entry is selected, which gives
        // "Drink 1 of 2" instead of a plain total.
        QTest::newRow("menu: marked") << u"mnuSortMarked"_s << views::ViewKind::Marked << u"toolViewMarked"_s << true
                                      << u"M"_s << u"Drink 1 of 2"_s;
        // The count has the same form as for marked drinks, yet this view does not allow adding or
        // editing, so the two expectations are independent of each other.
        QTest::newRow("menu: cabinet") << u"mnuSortLiqCab"_s << views::ViewKind::LiqCab << u"toolViewLQ"_s << false
                                       << u"C"_s << u"Drink 1 of 3"_s;
        // Runs the command of the view already shown; it must come out as a full switch and keep
        // its own check mark.
        QTest::newRow("menu: names") << u"mnuSortName"_s << views::ViewKind::Names << u"toolViewName"_s << true
                                     << u"N"_s << u"6 Drinks"_s;
        QTest::newRow("button: glasses") << u"toolViewGlass"_s << views::ViewKind::Glasses << u"toolViewGlass"_s
                                         << false << u"G"_s << u"6 Drinks"_s;
        QTest::newRow("button: categories")
            << u"toolViewCat"_s << views::ViewKind::Categories << u"toolViewName"_s << false << u"A"_s << u"6 Drinks"_s;
        QTest::newRow("button: marked") << u"toolViewMarked"_s << views::ViewKind::Marked << u"toolViewMarked"_s << true
                                        << u"M"_s << u"Drink 1 of 2"_s;
    }
    void viewCommands()
    {
        QFETCH(QString, command);
        QFETCH(views::ViewKind, view);
        QFETCH(QString, pressed);
        QFETCH(bool, addEdit);
        QFETCH(QString, letter);
        QFETCH(QString, count);

        // Planted so that the empty status bar checked below is the command's doing and not just
        // the state the window opened in.
        m_w->SetStatusText(u"something typed"_s);
        const QString shown = test::Text(*m_w, u"DrinkName"_s);
        trigger(command);
        QCOMPARE(m_s->View(), view);
        QCOMPARE(status(), QString());
        QCOMPARE(test::Text(*m_w, u"DrinkCount"_s), count);
        // Read from the settings kept in the folder while the window is still open, so the letter
        // has to be written at the switch and not first on closing.
        QCOMPARE(test::StoredSetting(m_dir.path(), u"View"_s), letter);
        QCOMPARE(m_w->AddEditAllowedByView(), addEdit);
        QVERIFY(test::Child<QProgressBar>(*m_w, u"pbStatus"_s)->isHidden());
        QVERIFY(tree()->isVisible());
        // Zero means that each wait begun during the switch was also ended; a value above zero
        // would leave the wait cursor up.
        QCOMPARE(m_p->waitDepth, 0);
        // The program selects the first entry but shows no drink of its own.
        QCOMPARE(tree()->currentIndex(), test::TopLevel(*tree(), 0));
        QCOMPARE(test::Text(*m_w, u"DrinkName"_s), shown);

        for (const views::ViewInfo& v : views::ViewTable()) {
            // Exactly the entry of the new view may carry the check mark, so the mark of the view
            // left behind must have been cleared.
            QCOMPARE(test::Command(*m_w, v.menuName)->isChecked(), v.kind == view);
            // A view with an empty toolKey has no button to look up and is skipped.
            if (!v.toolKey.isEmpty())
                QCOMPARE(test::Command(*m_w, v.toolKey)->isChecked(), v.toolKey == pressed);
        }
        // Asked separately so that it holds whatever toolKey the table gives for the category
        // view.
        QVERIFY(!test::Command(*m_w, u"toolViewCat"_s)->isChecked());
    }

    // With remembering switched off the view still changes in the running program, but the stored
    // letter stays "N", the view the window opened with.
    void viewsWithoutRememberView()
    {
        m_s->SetRememberView(false);
        trigger(u"mnuSortGlass"_s);
        QCOMPARE(m_s->View(), views::ViewKind::Glasses);
        QCOMPARE(test::StoredSetting(m_dir.path(), u"View"_s), u"N"_s);
    }

    void cabinetViewWithNothingMakeable()
    {
        // Starting from glasses rather than from the opening view tells "nothing changed" apart
        // from a fall back to the names view.
        trigger(u"mnuSortGlass"_s);
        // Clears the flag on every drink, so the cabinet view would have no rows. The command must
        // then leave the view, the tree, the status text, the check marks and the stored letter as
        // they were.
        QVERIFY(test::Exec(m_s->Db(), u"UPDATE Drinks SET LiqCab = 0"_s));
        m_w->SetStatusText(u"kept"_s);
        const QStringList before = test::TreeTexts(*tree());
        trigger(u"mnuSortLiqCab"_s);
        QCOMPARE(m_s->View(), views::ViewKind::Glasses);
        QCOMPARE(test::TreeTexts(*tree()), before);
        QCOMPARE(status(), u"kept"_s);
        QVERIFY(test::Command(*m_w, u"mnuSortGlass"_s)->isChecked());
        // Triggering a checkable action flips its check mark before the handler runs, so a handler
        // that declines the switch has to set the marks back itself.
        QVERIFY(!test::Command(*m_w, u"mnuSortLiqCab"_s)->isChecked());
        QVERIFY(test::Command(*m_w, u"toolViewGlass"_s)->isChecked());
        // The button's own click does not leave it pressed either.
        test::Command(*m_w, u"toolViewLQ"_s)->trigger();
        QVERIFY(!test::Command(*m_w, u"toolViewLQ"_s)->isChecked());
        QVERIFY(test::Command(*m_w, u"toolViewGlass"_s)->isChecked());
        // Still the letter of the glass view: a refused switch must not be remembered either.
        QCOMPARE(test::StoredSetting(m_dir.path(), u"View"_s), u"G"_s);
        QCOMPARE(m_p->waitDepth, 0);
    }

    // Calls the handler with button keys directly instead of going through the actions. A key it
    // does not know must leave the view alone.
    void toolbarKeys()
    {
        m_w->ToolbarClick(u"toolViewLiq"_s);
        QCOMPARE(m_s->View(), views::ViewKind::Liquors);
        m_w->ToolbarClick(u"noSuchKey"_s);
        QCOMPARE(m_s->View(), views::ViewKind::Liquors);
        // Undo Search rebuilds the current view.
        tree()->expand(test::TopLevel(*tree(), 0));
        // The heading was opened just before, so finding it closed afterwards shows that the tree
        // was really built again and not left as it was.
        m_w->ToolbarClick(u"toolUndoSearch"_s);
        QCOMPARE(m_s->View(), views::ViewKind::Liquors);
        // The index is fetched anew, since one taken before the rebuild would no longer be valid.
        QVERIFY(!tree()->isExpanded(test::TopLevel(*tree(), 0)));
        QCOMPARE(test::Text(*m_w, u"DrinkCount"_s), u"5 Drinks"_s);
    }

    // A click on a heading opens or closes it and empties the drink panel; a click on a drink
    // fills the panel. The order matters, because Gin Sour is only on show to be clicked after the
    // Gin heading has been opened.
    void clickDrinkAndHeading()
    {
        trigger(u"mnuSortPrimary"_s);
        const QModelIndex gin = test::FindEntry(*tree(), u"Gin"_s);
        QVERIFY(gin.isValid());
        QVERIFY(!tree()->isExpanded(gin));
        test::ClickEntry(*tree(), gin);
        QVERIFY(tree()->isExpanded(gin));
        QCOMPARE(m_w->EntryPicture(gin), 3); // headings keep the closed picture
        QCOMPARE(test::Text(*m_w, u"DrinkName"_s), QString());
        // With no drink to show, the panel falls back to the unknown glass and picture 24 instead
        // of keeping the last drink's glass.
        QCOMPARE(test::Text(*m_w, u"GlassName"_s), u"Unknown Glass Type"_s);
        QCOMPARE(m_w->GlassShown(), 24);
        QCOMPARE(test::Text(*m_w, u"DrinkCount"_s), u"5 Drinks"_s);

        test::ClickEntry(*tree(), test::FindEntry(*tree(), u"Gin Sour"_s));
        QCOMPARE(test::Text(*m_w, u"DrinkName"_s), u"Gin Sour"_s);
        QCOMPARE(test::Text(*m_w, u"GlassName"_s), u"Whisky Sour Glass"_s);
        // The place is counted within the same total of 5 that the heading click showed, and
        // replaces that total while a drink is selected.
        QCOMPARE(test::Text(*m_w, u"DrinkCount"_s), u"Drink 3 of 5"_s);

        // The second click closes the heading again and must empty the panel too, though Gin Sour
        // was on show until now.
        test::ClickEntry(*tree(), gin);
        QVERIFY(!tree()->isExpanded(gin));
        QCOMPARE(test::Text(*m_w, u"DrinkName"_s), QString());
    }

    // Category headings change their picture with their state, 6 closed and 7 open, unlike the
    // liquor headings that stay at 3. A drink beneath one has picture 1.
    void categoryHeadingPictures()
    {
        trigger(u"mnuViewCategory"_s);
        const QModelIndex sour = test::FindEntry(*tree(), u"Sour"_s);
        QVERIFY(sour.isValid());
        QCOMPARE(m_w->EntryPicture(sour), 6);
        test::ClickEntry(*tree(), sour);
        QCOMPARE(m_w->EntryPicture(sour), 7);
        QCOMPARE(m_w->EntryPicture(tree()->model()->index(0, 0, sour)), 1);
    }

    // A long view shows its first rows and takes the rest in slices while the window waits
    // for events: the rows arrive below those shown, the selection stays, the count is
    // given once the last row is in, and whatever needs every entry reads the rest first.
    void viewArrivesInSlices_data()
    {
        // Three views, each run in both ways, give six rows. The two ways differ in who reads the
        // remaining rows: the event loop, or a call that needs all entries at once.
        QTest::addColumn<views::ViewKind>("kind");
        QTest::addColumn<bool>("finishAtOnce");
        for (const views::ViewKind kind :
             {views::ViewKind::Names, views::ViewKind::Liquors, views::ViewKind::Glasses}) {
            QTest::newRow(qPrintable(views::GetViewInfo(kind).key + u" in slices"_s)) << kind << false;
            QTest::newRow(qPrintable(views::GetViewInfo(kind).key + u" finished at once"_s)) << kind << true;
        }
    }
    void viewArrivesInSlices()
    {
        QFETCH(views::ViewKind, kind);
        QFETCH(bool, finishAtOnce);
        // The same view read in one go, used as the expected result for everything that arrives in
        // pieces.
        Result<views::ViewBuild> whole = views::BuildView(m_s->Db(), kind);
        QVERIFY(whole);
        gui::DrinkTreeModel* model = m_w->DrinkModel();
        // Checks the model's signals and indexes on every change while rows are being added, and
        // reports a broken rule as a failure of this test.
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        Result<std::unique_ptr<views::ViewReader>> reader = views::ViewReader::Open(m_s->Db(), kind);
        QVERIFY(reader);
        views::PackedEntries first;
        // Asking for as little as 1 leaves rows in the reader, so the model is still loading when
        // the checks below begin.
        QVERIFY(reader.value()->Read(1, first));
        // The reader is handed over to the model with std::move, so the test must not use it
        // again.
        model->load(whole->pictures, first, std::move(reader.value()));
        QVERIFY(model->isLoading());
        // -1 stands for a count not known yet, which is different from a view with 0 drinks.
        QCOMPARE(model->drinkCount(), -1);
        const QString firstText = model->entryText(0);
        m_w->SelectEntry(0);
        // Attached before counting starts, so a count that comes early is not missed.
        QSignalSpy counted(model, &gui::DrinkTreeModel::drinkCountChanged);
        // The count runs on a thread of its own; whether it comes before the last row or
        // after it (then it is dropped), the count ends right.
        const qint64 drinks = views::DrinkIndexText(whole->entries, -1).split(u' ')[0].toLongLong();
        // The path and the kind are captured by value, because the function runs on another thread
        // and must not reach into the database object or the locals of the test.
        model->countInBackground([path = m_s->Db().path(), kind] { return views::CountViewRows(path, kind); });
        if (finishAtOnce) {
            // TreeEntries() needs the whole list, so it has to read the remaining rows before it
            // returns, with no event loop running in between.
            QCOMPARE(m_w->TreeEntries(), whole->entries);
        } else {
            // QTRY_VERIFY keeps processing events until the condition holds or its time is up, and
            // those events are what let the slices run.
            QTRY_VERIFY(!model->isLoading());
            QCOMPARE(model->entries(), whole->entries);
        }
        QVERIFY(!counted.isEmpty());
        QCOMPARE(m_w->SelectedEntry(), 0);
        QCOMPARE(model->entryText(0), firstText);
        QCOMPARE(model->drinkCount(), drinks);
        // Gives a count that is still on its way time to arrive; it must not disturb the final
        // number.
        QTest::qWait(50);
        QCOMPARE(model->drinkCount(), drinks);
        // Builds the form TreeTexts() gives: entries below the first level are set in by two
        // spaces, so a drink placed under the wrong level shows up as a difference.
        QStringList fromEntries;
        for (const views::TreeEntry& e : std::as_const(whole->entries))
            fromEntries << (e.indent > 1 ? u"  "_s : QString()) + e.text;
        for (int row = 0; row < model->rowCount(); ++row)
            tree()->expand(model->index(row, 0));
        QCOMPARE(test::TreeTexts(*tree()), fromEntries);
        // Only a grouped view has headings to open, so only there does the tree draw the opening
        // marks at its root.
        QCOMPARE(tree()->rootIsDecorated(), views::GetViewInfo(kind).grouped);
    }

    // While a view is read its count comes from the counting thread; a count of a load that
    // was replaced is dropped.
    void countWhileReading()
    {
        gui::DrinkTreeModel* model = m_w->DrinkModel();
        Result<std::unique_ptr<views::ViewReader>> reader = views::ViewReader::Open(m_s->Db(), views::ViewKind::Names);
        QVERIFY(reader);
        views::PackedEntries first;
        QVERIFY(reader.value()->Read(1, first));
        Result<views::ViewBuild> whole = views::BuildView(m_s->Db(), views::ViewKind::Names);
        // Loaded with a single first read, as above, to hold the model in its loading state for as
        // long as no slice can run.
        model->load(whole->pictures, first, std::move(reader.value()));
        // Counted before any slice runs: the count arrives while the rows are still read.
        std::atomic<bool> release = false;
        // The counting function waits for the flag, so the count cannot arrive before the -1 check
        // below. 4242 is no count this database could give, which shows that the value came from
        // the thread and not from the rows.
        model->countInBackground([&release] {
            while (!release)
                std::this_thread::yield();
            return Result<qint64>(qint64(4242));
        });
        QCOMPARE(model->drinkCount(), -1);
        release = true;
        // The count is posted to the window; posted events come before the next slice.
        QElapsedTimer waited;
        waited.start();
        // Gives up after 5 seconds, so a count that never comes fails the comparison below instead
        // of hanging the test.
        while (model->drinkCount() != 4242 && waited.elapsed() < 5000) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Delivers only queued calls meant for the model. Running the whole event loop would
            // let slices through as well, and the model might be done before the isLoading()
            // check.
            QCoreApplication::sendPostedEvents(model, QEvent::MetaCall);
        }
        QCOMPARE(model->drinkCount(), qint64(4242));
        QVERIFY(model->isLoading());
        QTRY_VERIFY(!model->isLoading());
        // Once the last row is in, the number of rows replaces the 4242 from the thread. In the
        // flat names view each entry is a drink, so the size of the list is the count.
        QCOMPARE(model->drinkCount(), qint64(whole->entries.size()));
        // A count that belongs to a load since replaced changes nothing.
        std::atomic<bool> late = false;
        Result<std::unique_ptr<views::ViewReader>> again = views::ViewReader::Open(m_s->Db(), views::ViewKind::Names);
        QVERIFY(again);
        views::PackedEntries one;
        QVERIFY(again.value()->Read(1, one));
        model->load(whole->pictures, one, std::move(again.value()));
        // Held back in the same way, this time until its load has been replaced.
        model->countInBackground([&late] {
            while (!late)
                std::this_thread::yield();
            return Result<qint64>(qint64(99));
        });
        // Fills the tree with a complete list and so ends the load that the waiting count belongs
        // to. This must happen before the flag is set, or the 99 could arrive while its load is
        // still the current one.
        m_w->FillTree(whole->pictures, whole->entries);
        late = true;
        // Long enough for the late count to be posted and handled. If it were not dropped, the
        // comparison below would find 99.
        QTest::qWait(50);
        QCOMPARE(model->drinkCount(), qint64(whole->entries.size()));
        QVERIFY(!model->isLoading());
    }

    // Entries are numbered straight through, headings and drinks together, while the tree has two
    // levels. The test checks that numbers, tree indexes and texts agree, and that selecting by
    // number differs from a click.
    void treeEntriesAndSelection()
    {
        // The entries read back in order, those under collapsed headings too, and match
        // the rows the view shows; the program's selection runs no click action.
        trigger(u"mnuSortPrimary"_s);
        Result<views::ViewBuild> built = views::BuildView(m_s->Db(), views::ViewKind::Liquors);
        QVERIFY(built);
        QCOMPARE(m_w->TreeEntries(), built->entries);
        const gui::DrinkTreeModel* model = test::TreeModel(*tree());
        QVERIFY(model);
        QStringList fromEntries;
        for (const views::TreeEntry& e : m_w->TreeEntries())
            fromEntries << (e.indent > 1 ? u"  "_s : QString()) + e.text;
        QCOMPARE(test::TreeTexts(*tree()), fromEntries);
        // Turns each number into a tree index and back; any entry that does not come back to its
        // own number would make selection hit the wrong row.
        for (qsizetype i = 0; i < model->entryCount(); ++i)
            QCOMPARE(model->entryAt(model->indexOf(i)), i);

        const QString shown = test::Text(*m_w, u"DrinkName"_s);
        const qsizetype ginSour = model->findEntry(u"Gin Sour"_s);
        // Gin Sour lies beneath the Gin heading, so its number cannot be 0.
        QVERIFY(ginSour > 0);
        m_w->SelectEntry(ginSour);
        QCOMPARE(m_w->SelectedEntry(), ginSour);
        QCOMPARE(current(), u"Gin Sour"_s);
        // The selection has moved but the panel still shows the earlier drink, since SelectEntry()
        // does not do what a click does.
        QCOMPARE(test::Text(*m_w, u"DrinkName"_s), shown);
        // The count does follow the selection, but here through an explicit call.
        m_w->SetDrinkIndex();
        QCOMPARE(test::Text(*m_w, u"DrinkCount"_s), u"Drink 3 of 5"_s);
        // -1 clears the selection and is also what SelectedEntry() gives back when there is none.
        m_w->SelectEntry(-1);
        QCOMPARE(m_w->SelectedEntry(), qsizetype(-1));

        // Type-ahead looks only at the rows on show (here none under a closed heading).
        tree()->collapseAll();
        QCOMPARE(model->visibleEntries().size(), test::TopLevelCount(*tree()));
        tree()->expand(model->indexOf(model->findEntry(u"Gin"_s)));
        // The Gin heading has two drinks, so opening it adds exactly two rows to the headings
        // already visible.
        QCOMPARE(model->visibleEntries().size(), test::TopLevelCount(*tree()) + 2);
    }

    // Moving with the arrow keys counts as the user's choice: the drink is shown and counted as
    // with a click, unlike a selection made by the program.
    void arrowKeysShowTheDrink()
    {
        tree()->setFocus();
        // Stands for letters typed earlier. An arrow key must end the type-ahead and clear both
        // places where its text is kept, or the next letter would be added to "GI".
        m_w->SetQuickFindText(u"GI"_s);
        m_w->SetStatusText(u"GI"_s);
        QTest::keyClick(tree(), Qt::Key_Down);
        QCOMPARE(current(), u"Gimlet"_s);
        QCOMPARE(test::Text(*m_w, u"DrinkName"_s), u"Gimlet"_s);
        QCOMPARE(test::Text(*m_w, u"DrinkCount"_s), u"Drink 2 of 6"_s);
        QCOMPARE(m_w->QuickFindText(), QString());
        QCOMPARE(status(), QString());
    }

    // Follows one typed text as it grows, fails to match, shrinks and is cleared. At each step the
    // status bar shows the text in capitals and the selection is the first name that begins with
    // it.
    void typeAhead()
    {
        tree()->setFocus();
        QTest::keyClicks(tree(), u"gi"_s);
        QCOMPARE(status(), u"GI"_s);
        QCOMPARE(m_w->QuickFindText(), u"GI"_s);
        QCOMPARE(current(), u"Gimlet"_s);
        QCOMPARE(test::Text(*m_w, u"DrinkName"_s), u"Gimlet"_s);
        QCOMPARE(test::Text(*m_w, u"DrinkCount"_s), u"Drink 2 of 6"_s);

        // The space is part of the text and not a command to the tree: "GIN " leaves Gimlet behind
        // and goes to Gin Sour.
        QTest::keyClicks(tree(), u"n "_s);
        QCOMPARE(status(), u"GIN "_s);
        QCOMPARE(current(), u"Gin Sour"_s);

        // No match: the selection stays, the text grows.
        QTest::keyClick(tree(), Qt::Key_Z);
        QCOMPARE(status(), u"GIN Z"_s);
        QCOMPARE(current(), u"Gin Sour"_s);

        // Three steps take "GIN Z" back to "GI". The search is made again for the shorter text, so
        // the selection returns to Gimlet instead of staying on Gin Sour.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(tree(), Qt::Key_Backspace);
        QCOMPARE(status(), u"GI"_s);
        QCOMPARE(current(), u"Gimlet"_s);
        // Two more steps empty the text, so that the one after them meets an empty text.
        QTest::keyClick(tree(), Qt::Key_Backspace);
        QTest::keyClick(tree(), Qt::Key_Backspace);
        // Backspace on an empty text selects and shows the first entry.
        QTest::keyClick(tree(), Qt::Key_Backspace);
        QCOMPARE(status(), QString());
        QCOMPARE(current(), u"Alexander"_s);
        QCOMPARE(test::Text(*m_w, u"DrinkName"_s), u"Alexander"_s);

        // Keys typed elsewhere in the window reach the type-ahead too.
        QTest::keyClicks(test::Child<QWidget>(*m_w, u"Description"_s), u"SC"_s);
        QCOMPARE(current(), u"Screwdriver"_s);
        // Sent to the window and not to the tree: an arrow key arriving there has to end the
        // type-ahead as well.
        QTest::keyClick(m_w.get(), Qt::Key_Up);
        QCOMPARE(status(), QString());
        QCOMPARE(m_w->QuickFindText(), QString());
    }

    // The marked view is a plain list like the names view, so letters search in it too; "v" picks
    // the second of the two marked drinks.
    void typeAheadInMarkedView()
    {
        trigger(u"mnuSortMarked"_s);
        QTest::keyClicks(tree(), u"v"_s);
        QCOMPARE(status(), u"V"_s);
        QCOMPARE(current(), u"Vodka Gimlet"_s);
        QCOMPARE(test::Text(*m_w, u"DrinkName"_s), u"Vodka Gimlet"_s);
    }

    // The views in which typed letters do not search. The cabinet view is among them, although its
    // count has the same form as that of the marked view.
    void typeAheadInOtherViews_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("liquors") << u"mnuSortPrimary"_s;
        QTest::newRow("glasses") << u"mnuSortGlass"_s;
        QTest::newRow("categories") << u"mnuViewCategory"_s;
        QTest::newRow("cabinet") << u"mnuSortLiqCab"_s;
    }
    // Letters clear the old status text here but change neither the selection nor the drink shown,
    // and no text is gathered for a later search.
    void typeAheadInOtherViews()
    {
        QFETCH(QString, command);
        trigger(command);
        const QString selected = current();
        const QString shown = test::Text(*m_w, u"DrinkName"_s);
        m_w->SetStatusText(u"earlier"_s);
        QTest::keyClicks(tree(), u"gin"_s);
        QCOMPARE(status(), QString());
        QCOMPARE(m_w->QuickFindText(), QString());
        QCOMPARE(current(), selected);
        QCOMPARE(test::Text(*m_w, u"DrinkName"_s), shown);
    }

    void showAllDrinks()
    {
        trigger(u"mnuSortGlass"_s);
        // Opened only so that the rebuild can be seen: a new tree has its headings closed.
        tree()->expand(test::TopLevel(*tree(), 1));
        m_w->SetStatusText(u"All drinks with 'x' in the name."_s);
        // Pressed as a key instead of triggered by name, so the shortcut itself is covered as
        // well.
        QTest::keyClick(m_w.get(), Qt::Key_F9);
        // Show All Drinks drops a search, not the view: the glasses stay, with all 6 drinks under
        // 5 headings.
        QCOMPARE(m_s->View(), views::ViewKind::Glasses);
        QCOMPARE(status(), QString());
        QVERIFY(!tree()->isExpanded(test::TopLevel(*tree(), 1)));
        QCOMPARE(test::Text(*m_w, u"DrinkCount"_s), u"6 Drinks"_s);
        QCOMPARE(test::TopLevelCount(*tree()), 5);
        QCOMPARE(m_p->waitDepth, 0);
        // Together with the depth of 0 this shows that the wait cursor was put up during the
        // rebuild and taken down again.
        QVERIFY(m_p->waitCursorShown > 0);
    }

    void helpCommands()
    {
        trigger(u"HelpContents"_s);
        trigger(u"HelpSearch"_s);
        trigger(u"BeerGuide"_s);
        // Checked before the entries are read by number. They stand in the order in which the
        // commands were triggered.
        QCOMPARE(m_p->helpRequests.size(), 3);
        const QDir dir(m_dir.path());
        QCOMPARE(m_p->helpRequests[0].path, dir.filePath(u"quafx50u.hlp"_s));
        QCOMPARE(m_p->helpRequests[0].command, platform::HelpCommand::Contents);
        // Search opens another file than Contents does, and passes an empty keyword so that no
        // topic is chosen beforehand.
        QCOMPARE(m_p->helpRequests[1].path, dir.filePath(u"quafx40.hlp"_s));
        QCOMPARE(m_p->helpRequests[1].command, platform::HelpCommand::Search);
        QCOMPARE(m_p->helpRequests[1].keyword, QString());
        QCOMPARE(m_p->helpRequests[2].path, dir.filePath(u"beerhlp.hlp"_s));
        QCOMPARE(m_p->helpRequests[2].command, platform::HelpCommand::Show);
    }

    void dialogs()
    {
        QString caption;
        // Must be set before the trigger, which does not return while the dialog is open. The
        // timer fires inside the dialog's own event loop, notes the caption and closes it.
        // Capturing by reference is sound because the trigger returns only after that.
        QTimer::singleShot(0, this, [&] { caption = closeNextModal(); });
        trigger(u"HelpAbout"_s);
        QCOMPARE(caption, u"About Quaffix"_s);

        // The conversion dialog is made once and kept.
        QTimer::singleShot(0, this, [&] { caption = closeNextModal(); });
        trigger(u"mnuToolsConvert"_s);
        QCOMPARE(caption, u"English / Metric Conversion Utility and Reference"_s);
        // Taken after the first use. The second use must leave this list of pointers unchanged,
        // which shows that the same dialog was opened again and no further one was made.
        QList<QDialog*> kept = m_w->findChildren<QDialog*>(Qt::FindDirectChildrenOnly);
        QTimer::singleShot(0, this, [&] { caption = closeNextModal(); });
        trigger(u"mnuToolsConvert"_s);
        QCOMPARE(m_w->findChildren<QDialog*>(Qt::FindDirectChildrenOnly), kept);
    }

    // Help, About names the drink database the window has open, where a backup is made from.
    void aboutShowsTheOpenDatabase()
    {
        // Stays empty if no dialog or no label of that name is found, so the comparison at the end
        // fails instead of the timer's function dereferencing null.
        QString shown;
        QTimer::singleShot(0, this, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                if (auto* label = modal->findChild<QLabel*>(u"lblDatabase"_s))
                    shown = label->text();
            }
            // Done whether or not the label was found; a dialog left open would keep the trigger
            // below from returning.
            closeNextModal();
        });
        trigger(u"HelpAbout"_s);
        // The path is converted to the separators of the system, because that is how the dialog
        // shows it.
        QCOMPARE(shown, u"Drink database: "_s + QDir::toNativeSeparators(test::DatabaseIn(m_dir.path())));
    }

    void exitClosesTheWindow()
    {
        // Makes sure the window was on screen first, so that the check after the command means
        // something. The window object itself outlives the exit and can still be asked.
        QVERIFY(m_w->isVisible());
        trigger(u"FileExit"_s);
        QVERIFY(!m_w->isVisible());
    }
};

// Supplies main() with an application object and runs the private slots one after the other. The
// moc file has to be included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestMixomatViews)
#include "test_mixomat_views.moc"
