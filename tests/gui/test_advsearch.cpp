// SPDX-License-Identifier: GPL-3.0-or-later
// The advanced search dialog on the main window: the rows as fields are chosen, the search
// and its result in the names arrangement, the beep and problem cases, saved searches
// through the list, and Find Similar Drinks through its command.

#include "search/gui/frmAdvSearch.h"
#include "search/savedsearch.h"

#include "support/gui/mainwindow.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace qfx;
using gui::frmAdvSearch;

namespace {

// Finds a combo box by its object name, so the tests work on the dialog's own widgets. Callers use
// the result without a null check, so a name passed here has to match a widget in the dialog.
QComboBox* Combo(const QWidget& w, const QString& name)
{
    return test::Child<QComboBox>(w, name);
}

QLineEdit* Edit(const QWidget& w, const QString& name)
{
    return test::Child<QLineEdit>(w, name);
}

// Collects the texts in list order, so a comparison against a literal list checks the order and
// the number of items as well as the wording.
QStringList Items(const QComboBox* c)
{
    QStringList t;
    for (int i = 0; i < c->count(); ++i)
        t << c->itemText(i);
    return t;
}

// Reads the tree through the DrinkHost interface that the main window implements. Order is kept,
// so a test that compares the result also checks how the names are sorted.
QStringList EntryTexts(const DrinkHost& host)
{
    QStringList t;
    for (const views::TreeEntry& e : host.TreeEntries())
        t << e.text;
    return t;
}

} // namespace

// Every test slot runs between init() and cleanup(), with its own session, main window and dialog.
// The directory belongs to the test object and is the same for all slots. The expected lists still
// assume that a slot starts with no saved searches: two slots each save "Mine" and expect to find
// only that one.
class TestAdvSearchDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Answers are queued in inputAnswers and answers before the call that will ask, and what the
    // dialog did is read afterwards from messages, inputPrompts and beeps. Being declared before
    // the window and dialog, it also outlives them.
    platform::ScriptedPlatform m_platform;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<gui::Mixomat> m_w;
    // Has two owners, this pointer and its Qt parent m_w. It must go before the window does,
    // otherwise the window deletes its child first and this pointer deletes it again.
    std::unique_ptr<frmAdvSearch> m_dlg;

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // The platform object lives across slots, so unused answers and counts from the previous
        // slot are dropped here. Tests that compare absolute counts, such as one beep or one
        // message, rely on it.
        m_platform.clear();
        m_session = std::make_unique<Session>();
        m_w = test::OpenMixomat(*m_session, m_platform, m_dir.path());
        QVERIFY(m_w);
        m_dlg = std::make_unique<frmAdvSearch>(*m_session, *m_w, m_platform, m_w.get());
    }

    void cleanup()
    {
        // Reverse order of creation: the dialog refers to the window and the session, and the
        // window was opened on the session.
        m_dlg.reset();
        m_w.reset();
        m_session.reset();
    }

    void rowsFollowTheField()
    {
        const frmAdvSearch& d = *m_dlg;
        // Before anything is chosen only the first field box is open. The second one opens once
        // row 1 has a field, while the text boxes are enabled from the start, even in row 3.
        QVERIFY(Combo(d, u"cmbField1"_s)->isEnabled());
        QVERIFY(!Combo(d, u"cmbField2"_s)->isEnabled());
        QVERIFY(!Combo(d, u"cmbOp1"_s)->isEnabled());
        QVERIFY(!Combo(d, u"cmbComp1"_s)->isEnabled());
        QVERIFY(Edit(d, u"txtVal3"_s)->isEnabled());
        QCOMPARE(Combo(d, u"cmbSavedSearch"_s)->currentText(), u"<<Unsaved Search>>"_s);

        m_dlg->SetField(1, u"Category"_s);
        QCOMPARE(Items(Combo(d, u"cmbComp1"_s)), QStringList{u"Is Equal To"_s});
        // The dialog is not shown in this test, so isVisible() would be false for each child.
        // isHidden() tells whether the widget itself was hidden, which is how the list and the
        // text box swap places.
        QVERIFY(!Combo(d, u"cmbVal1"_s)->isHidden());
        QVERIFY(Edit(d, u"txtVal1"_s)->isHidden());
        QCOMPARE(Items(Combo(d, u"cmbVal1"_s)), (QStringList{u"Cocktail"_s, u"Sour"_s}));
        QCOMPARE(Combo(d, u"cmbVal1"_s)->currentIndex(), 0);
        QVERIFY(Combo(d, u"cmbOp1"_s)->isEnabled());
        QCOMPARE(Combo(d, u"cmbOp1"_s)->currentText(), u"And"_s);
        QVERIFY(Combo(d, u"cmbField2"_s)->isEnabled());

        m_dlg->SetField(2, u"Name"_s);
        QCOMPARE(Items(Combo(d, u"cmbComp2"_s)), (QStringList{u"Is Equal To"_s, u"Is Greater Than"_s, u"Is Less Than"_s,
                                                              u"Contains the word(s)"_s, u"Does Not Contain"_s}));
        // The preselected comparison for a text field is the fourth in the list, not the first.
        QCOMPARE(Combo(d, u"cmbComp2"_s)->currentText(), u"Contains the word(s)"_s);
        QVERIFY(!Edit(d, u"txtVal2"_s)->isHidden());
        m_dlg->SetField(3, u"Glassware"_s);
        QCOMPARE(Combo(d, u"cmbVal3"_s)->count(), 24);
        QCOMPARE(Combo(d, u"cmbVal3"_s)->currentText(), u"Beer Mug"_s);
        m_dlg->SetField(4, u"Marked"_s);
        QCOMPARE(Items(Combo(d, u"cmbVal4"_s)), (QStringList{u"Marked"_s, u"Unmarked"_s}));
        QCOMPARE(Combo(d, u"cmbVal4"_s)->currentText(), u"Marked"_s);
        // A chosen field is enough for a row to count as in use: row 2 has "Name" and an empty
        // text box, and is still among the four.
        QCOMPARE(m_dlg->RowsInUse().size(), 4);

        m_dlg->cmdClear_Click();
        QVERIFY(m_dlg->RowsInUse().isEmpty());
        QVERIFY(!Combo(d, u"cmbField2"_s)->isEnabled());
        // isVisibleTo() asks whether the box would show if the dialog did, so it works while the
        // dialog is closed. Clearing has to bring the text box back in place of the category list.
        QVERIFY(Edit(d, u"txtVal1"_s)->isVisibleTo(m_dlg.get()));
    }

    void searchShowsTheNamesArrangement()
    {
        // Starts from another arrangement on purpose, so that the change to names, and the stored
        // setting going from "L" to "N", can only come from the search.
        m_w->BuildView(views::ViewKind::Liquors);
        QCOMPARE(test::StoredSetting(m_dir.path(), u"View"_s), u"L"_s);
        m_dlg->SetField(1, u"Ingredient"_s);
        // The typed text may be part of a name and in any case: "lime" matches Lime Juice and
        // "GIN" matches Gin, so both rows hold for Gimlet.
        Edit(*m_dlg, u"txtVal1"_s)->setText(u"lime"_s);
        m_dlg->SetField(2, u"Ingredient"_s);
        Edit(*m_dlg, u"txtVal2"_s)->setText(u"GIN"_s);
        // open() returns at once, unlike exec(), so the test can go on and press OK itself. It
        // also makes the isHidden() check below meaningful, as the dialog was showing before.
        m_dlg->open();
        m_dlg->cmdOK_Click();
        QCOMPARE(m_dlg->result(), int(QDialog::Accepted));
        QVERIFY(m_dlg->isHidden());
        QCOMPARE(EntryTexts(*m_w), (QStringList{u"Gimlet"_s, u"Gin Sour"_s}));
        QCOMPARE(m_w->TreePictures(), (views::TreePictures{1, 1, 1}));
        // The first drink found is selected and put on display, not just listed.
        QCOMPARE(m_w->SelectedEntry(), 0);
        QCOMPARE(test::Text(*m_w, u"DrinkName"_s), u"Gimlet"_s);
        QCOMPARE(m_w->StatusText(), u"Advanced Search"_s);
        QCOMPARE(m_session->View(), views::ViewKind::Names);
        QCOMPARE(test::StoredSetting(m_dir.path(), u"View"_s), u"N"_s);
        QCOMPARE(m_platform.beeps, 0);
        QCOMPARE(m_platform.waitDepth, 0);
        // The rows stay for the next use.
        QCOMPARE(m_dlg->RowsInUse().size(), 2);
    }

    void beepsAndProblems()
    {
        // Kept to show that a search which finds nothing or fails leaves the tree as it was.
        const QStringList before = EntryTexts(*m_w);
        m_dlg->cmdOK_Click(); // nothing to search for
        QCOMPARE(m_platform.beeps, 1);
        m_dlg->SetField(1, u"Name"_s);
        Edit(*m_dlg, u"txtVal1"_s)->setText(u"no such drink"_s);
        m_dlg->cmdOK_Click();
        // A search without a match gives the second beep and no message, the same response as
        // having no rows at all.
        QCOMPARE(m_platform.beeps, 2);
        QCOMPARE(EntryTexts(*m_w), before);
        QVERIFY(m_platform.messages.isEmpty());

        m_dlg->SetField(1, u"Price"_s);
        Edit(*m_dlg, u"txtVal1"_s)->setText(u"cheap"_s);
        m_dlg->cmdOK_Click();
        QCOMPARE(m_platform.messages.size(), 1);
        // Only the fixed opening and a part of the reason are compared, so the rest of the
        // reason's wording is free to change.
        QVERIFY(m_platform.messageTexts().first().startsWith(u"There was a problem with the search: "_s));
        QVERIFY(m_platform.messageTexts().first().contains(u"not a number"_s));
        QCOMPARE(EntryTexts(*m_w), before);
        // The wait has to be ended on the failing path too, not only after a search that succeeds.
        QCOMPARE(m_platform.waitDepth, 0);

        // A list row alone is something to search for.
        m_dlg->cmdClear_Click();
        m_dlg->SetField(1, u"Marked"_s);
        m_dlg->cmdOK_Click();
        QCOMPARE(EntryTexts(*m_w), (QStringList{u"Alexander"_s, u"Vodka Gimlet"_s}));
    }

    // Saving under a name in use asks; Yes replaces that search, No keeps it as it was.
    void saveUnderAnExistingNameAsks()
    {
        QComboBox* saved = Combo(*m_dlg, u"cmbSavedSearch"_s);
        m_dlg->SetField(1, u"Name"_s);
        Edit(*m_dlg, u"txtVal1"_s)->setText(u"gim"_s);
        m_platform.inputAnswers << u"Mine"_s;
        m_dlg->cmdSave_Click();
        Edit(*m_dlg, u"txtVal1"_s)->setText(u"sour"_s);
        m_platform.inputAnswers << u"MINE"_s;
        // "MINE" clashes with "Mine", so names are compared without regard to case. Both answers
        // are queued first because the name prompt and the question come up inside the one call to
        // cmdSave_Click().
        m_platform.answers << platform::MessageAnswer::No;
        m_dlg->cmdSave_Click();
        // One message after two saves: the first save, under a new name, asked nothing.
        QCOMPARE(m_platform.messages.size(), 1);
        QCOMPARE(m_platform.messages[0].buttons, platform::MessageButtons::YesNo);
        QCOMPARE(Items(saved), (QStringList{u"<<Unsaved Search>>"_s, u"Mine"_s}));
        // Each entry carries the id of its stored search as item data. The id is read once and
        // used again after the replacement, which shows that Yes updates the same record instead
        // of adding another.
        const qint64 id = saved->itemData(1).toLongLong();
        // Position 2 of the stored definition is the value of the first row.
        QCOMPARE(search::ReadSearchDefinition(m_session->Db(), id)->value(2), u"gim"_s);
        m_platform.inputAnswers << u"mine"_s;
        m_platform.answers << platform::MessageAnswer::Yes;
        m_dlg->cmdSave_Click();
        // Replacing by way of "mine" keeps the spelling of the first save.
        QCOMPARE(Items(saved), (QStringList{u"<<Unsaved Search>>"_s, u"Mine"_s}));
        QCOMPARE(search::ReadSearchDefinition(m_session->Db(), id)->value(2), u"sour"_s);
    }

    // "Is Between" shows a second box; both amounts go into the row, are saved and load
    // back into their boxes.
    void betweenTakesTwoAmounts()
    {
        m_dlg->SetField(1, u"Price"_s);
        QComboBox* comp = Combo(*m_dlg, u"cmbComp1"_s);
        QLineEdit* to = Edit(*m_dlg, u"txtTo1"_s);
        QVERIFY(to->isHidden());
        QVERIFY(!to->accessibleName().isEmpty());
        // Looks the comparison up by its item data, not by its text or position. Changing the
        // index is what brings up the second box.
        comp->setCurrentIndex(comp->findData(u"Is Between"_s));
        QVERIFY(!to->isHidden());
        Edit(*m_dlg, u"txtVal1"_s)->setText(u"9"_s);
        // The larger amount comes first on purpose. The row keeps the order typed, "9;0", and the
        // search must still find drinks with it.
        to->setText(u"0"_s);
        const QList<search::SearchRow> rows = m_dlg->RowsInUse();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value, u"9;0"_s);
        // Runs the same rows directly against the database, so the dialog's result can be compared
        // without naming drinks here.
        Result<QStringList> expected = search::RunAdvancedSearch(m_session->Db(), rows);
        QVERIFY(expected);
        m_platform.inputAnswers << u"Cheap"_s;
        m_dlg->cmdSave_Click();
        m_dlg->cmdClear_Click();
        QVERIFY(Edit(*m_dlg, u"txtTo1"_s)->isHidden());
        // Index 0 is "<<Unsaved Search>>", so 1 is the search just saved. Loading has to restore
        // the comparison as well as the amounts, or the second box would stay hidden.
        m_dlg->cmbSavedSearch_Click(1);
        QCOMPARE(Edit(*m_dlg, u"txtVal1"_s)->text(), u"9"_s);
        QCOMPARE(to->text(), u"0"_s);
        QVERIFY(!to->isHidden());
        // Without this check the comparison below could prove nothing, as two empty lists would be
        // equal.
        QVERIFY(!expected->isEmpty());
        m_dlg->cmdOK_Click();
        QCOMPARE(EntryTexts(*m_w), expected.value());
        // Back to one amount: the second box goes.
        comp->setCurrentIndex(comp->findData(u"Is Less Than"_s));
        QVERIFY(to->isHidden());
        // The second amount no longer takes part: the value is "9", without a separator.
        QCOMPARE(m_dlg->RowsInUse()[0].value, u"9"_s);
    }

    // Rename asks for the new name; a name in use is refused and the list stays.
    void renameSavedSearch()
    {
        QComboBox* saved = Combo(*m_dlg, u"cmbSavedSearch"_s);
        m_dlg->SetField(1, u"Name"_s);
        Edit(*m_dlg, u"txtVal1"_s)->setText(u"gim"_s);
        // The answers are taken in order, one for each save: "gim" is stored as "Mine" and "sour"
        // as "Yours".
        m_platform.inputAnswers << u"Mine"_s << u"Yours"_s;
        m_dlg->cmdSave_Click();
        Edit(*m_dlg, u"txtVal1"_s)->setText(u"sour"_s);
        m_dlg->cmdSave_Click();
        QCOMPARE(Items(saved), (QStringList{u"<<Unsaved Search>>"_s, u"Mine"_s, u"Yours"_s}));
        m_dlg->cmbSavedSearch_Click(1);
        m_platform.inputAnswers << u"Ours"_s;
        // Goes through the button itself, so its connection to the rename code is tested too. The
        // later renames call the slot directly.
        test::Child<QPushButton>(*m_dlg, u"cmdRename"_s)->click();
        QCOMPARE(Items(saved), (QStringList{u"<<Unsaved Search>>"_s, u"Ours"_s, u"Yours"_s}));
        // The new name must be in the table as well as in the list, and the old one gone from it.
        QCOMPARE(search::FindSavedSearches(m_session->Db(), u"ours"_s)->size(), 1);
        QCOMPARE(search::FindSavedSearches(m_session->Db(), u"Mine"_s)->size(), 0);
        // Messages are counted from here, so the check below concerns only the refused rename.
        const qsizetype told = m_platform.messages.size();
        m_platform.inputAnswers << u"YOURS"_s;
        m_dlg->cmdRename_Click();
        QCOMPARE(m_platform.messages.size(), told + 1);
        QVERIFY(m_platform.messages.last().text.contains(u"already exists"_s));
        QCOMPARE(Items(saved), (QStringList{u"<<Unsaved Search>>"_s, u"Ours"_s, u"Yours"_s}));
        // Nothing chosen: nothing to rename.
        m_dlg->cmdClear_Click();
        // An unchanged prompt count shows that the rename stops before asking for a name.
        const qsizetype asked = m_platform.inputPrompts.size();
        m_dlg->cmdRename_Click();
        QCOMPARE(m_platform.inputPrompts.size(), asked);
    }

    // A connector another tool wrote in capitals loads as the search reads it.
    void connectorCaseIgnored()
    {
        Result<qint64> id = search::SaveSearch(
            m_session->Db(), u"Caps"_s,
            {{{}, u"Name"_s, u"Is Equal To"_s, u"Gimlet"_s}, {u"OR"_s, u"Name"_s, u"Is Equal To"_s, u"Kir"_s}});
        QVERIFY(id);
        // The search was written past the dialog, whose list was already filled, so the entry is
        // added by hand. Its id must be the item data, because that is what loading goes by.
        Combo(*m_dlg, u"cmbSavedSearch"_s)->addItem(u"Caps"_s, id.value());
        m_dlg->cmbSavedSearch_Click(Combo(*m_dlg, u"cmbSavedSearch"_s)->count() - 1);
        // The connector belongs to row 2 in the stored search but appears in cmbOp1, the box
        // between rows 1 and 2.
        QCOMPARE(Combo(*m_dlg, u"cmbOp1"_s)->currentText(), u"Or"_s);
    }

    void saveLoadDelete()
    {
        QComboBox* saved = Combo(*m_dlg, u"cmbSavedSearch"_s);
        m_dlg->SetField(1, u"Marked"_s);
        m_dlg->SetField(2, u"Category"_s);
        Combo(*m_dlg, u"cmbVal2"_s)->setCurrentIndex(1); // Sour
        Combo(*m_dlg, u"cmbOp1"_s)->setCurrentIndex(1);  // Or
        m_dlg->SetField(3, u"Name"_s);
        // Both kinds of quote have to come through saving and loading unchanged. The comparison of
        // the loaded rows with these ones checks it.
        Edit(*m_dlg, u"txtVal3"_s)->setText(u"it's \"x\""_s);
        const QList<search::SearchRow> rows = m_dlg->RowsInUse();
        // List rows store a key, not the text shown: "Marked" gives "1", and "Sour", second in its
        // list, gives "2".
        QCOMPARE(rows[0].value, u"1"_s);
        QCOMPARE(rows[1].value, u"2"_s);

        m_platform.inputAnswers << u"Mine"_s;
        m_dlg->cmdSave_Click();
        QCOMPARE(m_platform.inputPrompts, QStringList{u"Please enter a name for this search"_s});
        QCOMPARE(Items(saved), (QStringList{u"<<Unsaved Search>>"_s, u"Mine"_s}));
        // A search just saved becomes the chosen one.
        QCOMPARE(saved->currentIndex(), 1);
        m_platform.inputAnswers << u""_s; // an empty name saves nothing
        m_dlg->cmdSave_Click();
        QCOMPARE(saved->count(), 2);

        // Loading fills the rows it holds; a fourth row stays as it was.
        m_dlg->cmdClear_Click();
        QCOMPARE(saved->currentIndex(), 0);
        // All four rows are given another field first, so the load has to replace the first three.
        // They are filled in ascending order because a row's field box opens only after the row
        // before it has a field.
        for (int n = 1; n <= 4; ++n)
            m_dlg->SetField(n, u"Recipe"_s);
        Edit(*m_dlg, u"txtVal4"_s)->setText(u"kept"_s);
        m_dlg->cmbSavedSearch_Click(1);
        QList<search::SearchRow> loaded = m_dlg->RowsInUse();
        QCOMPARE(loaded.size(), 4);
        QCOMPARE(loaded.mid(0, 3), rows);
        QCOMPARE(loaded[3].value, u"kept"_s);
        QCOMPARE(Combo(*m_dlg, u"cmbVal1"_s)->currentText(), u"Marked"_s);

        // Stored elsewhere: "0" loads as Unmarked; a category no longer there leaves no choice.
        Result<qint64> other = search::SaveSearch(
            m_session->Db(), u"Old"_s,
            {{{}, u"Marked"_s, u"Is Equal To"_s, u"0"_s}, {u"And"_s, u"Category"_s, u"Is Equal To"_s, u"77"_s}});
        QVERIFY(other);
        saved->addItem(u"Old"_s, other.value());
        m_dlg->cmbSavedSearch_Click(2);
        QCOMPARE(Combo(*m_dlg, u"cmbVal1"_s)->currentText(), u"Unmarked"_s);
        QCOMPARE(Combo(*m_dlg, u"cmbVal2"_s)->currentIndex(), -1);

        // Delete asks first; No keeps it.
        m_dlg->cmbSavedSearch_Click(1);
        m_platform.answers << platform::MessageAnswer::No;
        QTest::keyClick(m_dlg.get(), Qt::Key_Escape); // Esc presses Delete
        // The only message so far: neither the save under a new name nor the empty name brought
        // one up.
        QCOMPARE(m_platform.messages.size(), 1);
        QCOMPARE(m_platform.messages[0].text, u"Are you sure that you want to delete the 'Mine'?"_s);
        QCOMPARE(m_platform.messages[0].title, u"Delete Saved Search"_s);
        QCOMPARE(m_platform.messages[0].buttons, platform::MessageButtons::YesNo);
        QCOMPARE(saved->count(), 3);
        m_platform.answers << platform::MessageAnswer::Yes;
        m_dlg->cmdDelete_Click();
        QCOMPARE(Items(saved), (QStringList{u"<<Unsaved Search>>"_s, u"Old"_s}));
        QCOMPARE(saved->currentIndex(), 0);
        // Deleting also empties the rows and goes back to "<<Unsaved Search>>", so nothing of the
        // deleted search stays on screen.
        QVERIFY(m_dlg->RowsInUse().isEmpty());
        QCOMPARE(search::FindSavedSearches(m_session->Db(), u"Mine"_s)->size(), 0);
        // With "<<Unsaved Search>>" chosen, Esc asks nothing.
        QTest::keyClick(m_dlg.get(), Qt::Key_Escape);
        // Still two, one for each earlier delete question, answered No and then Yes.
        QCOMPARE(m_platform.messages.size(), 2);

        // The list of a new dialog comes from the table.
        frmAdvSearch again(*m_session, *m_w, m_platform, m_w.get());
        // "Old" was added to the first dialog's list by hand, so finding it here shows that the
        // constructor reads the table. The local dialog is destroyed before its parent window,
        // which takes it off the window's list of children.
        QCOMPARE(Items(Combo(again, u"cmbSavedSearch"_s)), (QStringList{u"<<Unsaved Search>>"_s, u"Old"_s}));
    }

    void similarDrinksCommand()
    {
        // Gimlet (Gin, Lime Juice) on display: two ingredient rows; the search finds the
        // drinks holding both.
        m_dlg.reset();
        m_w->ShowDrink(u"Gimlet"_s);
        QList<search::SearchRow> filled;
        // Queued before the command, because the result is compared as soon as RunCommand()
        // returns: the callback has to run in the event loop that is active while the dialog is
        // open. It plays the user, noting the rows and then pressing OK.
        QTimer::singleShot(0, m_w.get(), [&] {
            // An empty name matches any child of this type. The fixture's own dialog was destroyed
            // above, so the one found is the one the command made.
            auto* d = m_w->findChild<frmAdvSearch*>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(d);
            filled = d->RowsInUse();
            d->cmdOK_Click();
        });
        m_w->RunCommand(u"nmuSearchSimilar"_s);
        QCOMPARE(filled.size(), 2);
        QCOMPARE(filled[0].field, u"Ingredient"_s);
        QCOMPARE(filled[0].value, u"Gin"_s);
        QCOMPARE(filled[1].connector, u"And"_s);
        QCOMPARE(filled[1].value, u"Lime Juice"_s);
        QCOMPARE(EntryTexts(*m_w), (QStringList{u"Gimlet"_s, u"Gin Sour"_s}));
        QCOMPARE(m_w->StatusText(), u"Advanced Search"_s);

        // Seven ingredients fill five rows.
        auto* d = m_w->findChild<frmAdvSearch*>(QString(), Qt::FindDirectChildrenOnly);
        // The dialog is still a child of the window after OK, only hidden, so it can be filled
        // again here.
        QVERIFY(d);
        d->FillSimilar({u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s, u"g"_s});
        QCOMPARE(d->RowsInUse().size(), 5);
        // The first five are kept in the order given, so the last row holds "e", and "f" and "g"
        // are dropped.
        QCOMPARE(d->RowsInUse().last().value, u"e"_s);

        // No drink on display: nothing opens.
        m_w->ShowDrink(QString());
        bool opened = false;
        QTimer::singleShot(0, m_w.get(), [&] {
            // The earlier dialog still exists, so finding one proves nothing and it must also be
            // visible. If one did open, reject() closes it so that the test cannot hang in it.
            if (auto* shown = m_w->findChild<frmAdvSearch*>(); shown && shown->isVisible()) {
                opened = true;
                shown->reject();
            }
        });
        m_w->RunCommand(u"nmuSearchSimilar"_s);
        // When no dialog opens, nothing may have run the timer yet. This gives it a chance to fire
        // before opened is read, and while the variable it refers to still exists.
        QCoreApplication::processEvents();
        QVERIFY(!opened);
    }
};

// Supplies main() with the application object that widgets need, and runs the private slots as
// tests. The moc file is included below because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(TestAdvSearchDialog)
#include "test_advsearch.moc"
