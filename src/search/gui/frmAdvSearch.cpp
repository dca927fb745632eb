// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/gui/frmAdvSearch.h"

#include "database/settings.h"
#include "drinks/drinkhost.h"
#include "drinks/session.h"
#include "platform/errormessage.h"
#include "platform/platform.h"
#include "platform/qt/CenterForm.h"
#include "search/savedsearch.h"
#include "search/similar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

namespace {

constexpr int kValueWidth = 220; // the value box of a row

// Appends without clearing, so the caller empties the list first. The number goes into the item
// data, from which RowsInUse and loadRows read it back; the text is for display.
void fillList(QComboBox* list, const QList<search::ListEntry>& entries)
{
    for (const search::ListEntry& e : entries)
        list->addItem(e.text, e.number);
}

// The button has no parent yet; it gets one when its layout is installed in the dialog. Push
// buttons in a QDialog are auto-default unless told otherwise, and would then take Enter when
// focused, so this is turned off here and turned on again for cmdOK alone.
QPushButton* button(const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Builds the rows first, then reads the lists, and lets cmdClear_Click put everything into its
// starting state. That order matters: clearing selects entry 0 of the saved list, which
// fillSavedList has to have added, and the size is fixed last, once each row shows its single text
// box.
frmAdvSearch::frmAdvSearch(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent,
                           const QString& helpFile)
    : QDialog(parent), m_session(session), m_host(host), m_platform(platform)
{
    setObjectName(u"frmAdvSearch"_s);
    setWindowTitle(tr("Advanced Search"));

    auto* grid = new QGridLayout;
    auto* lblField = new QLabel(tr("&Field"));
    auto* lblComp = new QLabel(tr("C&omparison"));
    auto* lblVal = new QLabel(tr("&Value"));
    lblField->setObjectName(u"Label1"_s);
    lblComp->setObjectName(u"Label2"_s);
    lblVal->setObjectName(u"Label3"_s);
    grid->addWidget(lblField, 0, 1);
    grid->addWidget(lblComp, 0, 2);
    grid->addWidget(lblVal, 0, 3);
    for (int n = 1; n <= search::kAdvancedRows; ++n) {
        Row& r = row(n);
        // Row 1 has no connector, so its op stays null. Code that walks over all rows has to test
        // op before using it.
        if (n > 1) {
            r.op = new QComboBox;
            r.op->setObjectName(u"cmbOp%1"_s.arg(n - 1));
            r.op->setAccessibleName(tr("Row %1: And or Or").arg(n));
            // The connector is stored in English; the box shows it translated.
            r.op->addItem(tr("And"), u"And"_s);
            r.op->addItem(tr("Or"), u"Or"_s);
            grid->addWidget(r.op, n, 0);
        }
        r.field = new QComboBox;
        r.field->setObjectName(u"cmbField%1"_s.arg(n));
        r.field->setAccessibleName(tr("Row %1: Field").arg(n));
        // Fields and comparisons are kept in English (rows, saved searches); the boxes show
        // them translated.
        for (const QString& field : search::AdvancedFields())
            r.field->addItem(search::FieldCaption(field), field);
        r.field->setMinimumContentsLength(10);
        r.comp = new QComboBox;
        r.comp->setObjectName(u"cmbComp%1"_s.arg(n));
        r.comp->setAccessibleName(tr("Row %1: Comparison").arg(n));
        r.comp->setMinimumContentsLength(18);
        r.txt = new QLineEdit;
        r.txt->setObjectName(u"txtVal%1"_s.arg(n));
        r.txt->setAccessibleName(tr("Row %1: Value").arg(n));
        r.txt->setMinimumWidth(kValueWidth);
        // "Is Between" takes a second amount, in a box beside the first.
        r.txt2 = new QLineEdit;
        r.txt2->setObjectName(u"txtTo%1"_s.arg(n));
        r.txt2->setAccessibleName(tr("Row %1: Second value").arg(n));
        r.txt2->setPlaceholderText(tr("and"));
        r.txt2->setVisible(false);
        r.val = new QComboBox;
        r.val->setObjectName(u"cmbVal%1"_s.arg(n));
        r.val->setAccessibleName(tr("Row %1: Value").arg(n));
        r.val->setMinimumContentsLength(20);
        grid->addWidget(r.field, n, 1);
        grid->addWidget(r.comp, n, 2);
        // The text box and the value list share one place; only one of them shows.
        auto* texts = new QHBoxLayout;
        texts->setContentsMargins(0, 0, 0, 0);
        texts->addWidget(r.txt, 1);
        texts->addWidget(r.txt2, 1);
        grid->addLayout(texts, n, 3);
        grid->addWidget(r.val, n, 3);
        // activated is emitted for a choice by the user and not for setCurrentIndex, so SetField
        // can select the field itself without being called again. The row number is captured by
        // value because n changes with the loop.
        connect(r.field, &QComboBox::activated, this,
                [this, n](int index) { SetField(n, row(n).field->itemData(index).toString()); });
        // Unlike activated, currentIndexChanged also fires when the program changes or clears the
        // comparison, so the second box follows in loadRows and SetField without an extra call.
        connect(r.comp, &QComboBox::currentIndexChanged, this, [this, n] { showSecondValue(n); });
    }
    // The column captions serve all rows, but a label has one buddy, so their Alt keys lead to row
    // 1.
    lblField->setBuddy(row(1).field);
    lblComp->setBuddy(row(1).comp);
    lblVal->setBuddy(row(1).txt);

    auto* Label4 = new QLabel(tr("&Previously saved searches"));
    Label4->setObjectName(u"Label4"_s);
    cmbSavedSearch = new QComboBox;
    cmbSavedSearch->setObjectName(u"cmbSavedSearch"_s);
    cmbSavedSearch->setMinimumContentsLength(30);
    Label4->setBuddy(cmbSavedSearch);
    // This too answers to the user's choice alone. Code that selects a saved search with
    // setCurrentIndex has to call cmbSavedSearch_Click itself to load it, as cmdSave_Click does.
    connect(cmbSavedSearch, &QComboBox::activated, this, &frmAdvSearch::cmbSavedSearch_Click);

    QPushButton* cmdOK = button(u"cmdOK"_s, tr("&Search"));
    // cmdOK is the button that Enter presses, whichever box has the focus.
    cmdOK->setAutoDefault(true);
    cmdOK->setDefault(true);
    QPushButton* cmdCancel = button(u"cmdCancel"_s, tr("Ca&ncel"));
    QPushButton* cmdClear = button(u"cmdClear"_s, tr("&Clear"));
    QPushButton* cmdSave = button(u"cmdSave"_s, tr("S&ave"));
    QPushButton* cmdDelete = button(u"cmdDelete"_s, tr("&Delete"));
    QPushButton* cmdRename = button(u"cmdRename"_s, tr("&Rename..."));
    connect(cmdOK, &QPushButton::clicked, this, &frmAdvSearch::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAdvSearch::cmdCancel_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmAdvSearch::cmdClear_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmAdvSearch::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmAdvSearch::cmdDelete_Click);
    connect(cmdRename, &QPushButton::clicked, this, &frmAdvSearch::cmdRename_Click);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addSpacing(8);
    buttons->addWidget(cmdClear);
    buttons->addStretch();

    auto* saved = new QHBoxLayout;
    saved->addWidget(cmbSavedSearch, 1);
    saved->addWidget(cmdSave);
    saved->addWidget(cmdRename);
    saved->addWidget(cmdDelete);

    auto* top = new QHBoxLayout;
    top->addLayout(grid, 1);
    top->addSpacing(8);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(6);
    layout->addWidget(Label4);
    layout->addLayout(saved);

    if (!helpFile.isEmpty()) {
        auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
        connect(f1, &QShortcut::activated, this, [this, helpFile] {
            m_platform.showHelp(helpFile, platform::HelpCommand::Search, u"advanced search"_s);
        });
    }

    // The lists are read once: categories added later are offered from the next start.
    if (m_session.IsOpen()) {
        // A failure is reported but does not stop the dialog from opening: m_categories stays
        // empty, and a Category row then offers no entries.
        Result<QList<search::ListEntry>> categories = search::CategoryList(m_session.Db());
        if (categories)
            m_categories = std::move(categories.value());
        else
            platform::ShowError(m_platform, categories.error());
    }
    m_glasses = search::GlassList();
    fillSavedList();
    cmdClear_Click();
    setFixedSize(sizeHint());
    platform::CenterForm(this);
}

// Entry 0 stands for a search that is not saved and has the id 0. It is added even when no
// database is open, so cmdClear_Click can select it, and the other handlers take an index of 0 or
// less to mean that no saved search is chosen.
void frmAdvSearch::fillSavedList()
{
    cmbSavedSearch->clear();
    cmbSavedSearch->addItem(search::UnsavedSearchName(), qint64(0));
    if (!m_session.IsOpen())
        return;
    Result<QList<search::SavedSearchInfo>> saved = search::ReadSavedSearches(m_session.Db());
    if (!saved) {
        platform::ShowError(m_platform, saved.error());
        return;
    }
    for (const search::SavedSearchInfo& s : std::as_const(*saved))
        cmbSavedSearch->addItem(s.name, s.id);
}

// Sets up a whole row for a field: it selects the field, enables the row, opens the next one,
// refills the comparisons and the value list, and shows either the text box or the list. What the
// row held before is lost, so callers set the comparison and the value afterwards.
void frmAdvSearch::SetField(int nRow, const QString& sField)
{
    if (nRow < 1 || nRow > search::kAdvancedRows)
        return;
    Row& r = row(nRow);
    // Looks for the English name in the item data, not for the translated caption. An unknown
    // field, or a row number out of range, changes nothing at all.
    const int index = r.field->findData(sField);
    if (index < 0)
        return;
    r.field->setCurrentIndex(index);
    r.comp->setEnabled(true);
    r.val->setEnabled(true);
    r.txt->setEnabled(true);
    // The last row has no successor to open. The next row is always 2 or higher here, so its op
    // exists. Its connector goes back to "And" even if it was already in use: choosing a field
    // again in row 2 resets an "Or" in front of row 3.
    if (nRow < search::kAdvancedRows) {
        Row& next = row(nRow + 1);
        next.op->setEnabled(true);
        next.op->setCurrentIndex(0); // "And"
        next.field->setEnabled(true);
    }
    r.comp->clear();
    r.val->clear();
    r.txt->clear();
    for (const QString& comparison : search::ComparisonsFor(sField, nRow))
        r.comp->addItem(search::ComparisonCaption(comparison), comparison);
    // The default is looked up by its English name. If it is not among the comparisons just added,
    // findData gives -1 and the box is left without a choice.
    r.comp->setCurrentIndex(r.comp->findData(search::InitialComparison(sField)));
    const bool list = search::FieldUsesList(sField);
    if (sField == u"Category")
        fillList(r.val, m_categories);
    else if (sField == u"Glassware")
        fillList(r.val, m_glasses);
    else if (sField == u"Marked")
        fillList(r.val, search::MarkedList());
    // A list field starts on its first entry. For a text field the list is empty and has no
    // choice.
    r.val->setCurrentIndex(r.val->count() > 0 ? 0 : -1);
    // Visibility is settled before showSecondValue runs, because that method checks whether the
    // text box is hidden to decide if a second one may appear beside it.
    r.txt->setVisible(!list);
    r.val->setVisible(list);
    showSecondValue(nRow);
}

// Brings the second text box into line with the chosen comparison. It runs after each change of
// the comparison and at the end of SetField, which may have swapped the text box for the value
// list.
void frmAdvSearch::showSecondValue(int nRow)
{
    Row& r = row(nRow);
    // isHidden tells whether the box itself was hidden. isVisible would be false for as long as
    // the dialog is not on screen, and FillSimilar fills the rows before exec(). With the
    // comparison cleared, the data is an empty string.
    const bool two = search::TakesTwoValues(r.comp->currentData().toString()) && !r.txt->isHidden();
    // The two boxes share the place of one.
    r.txt->setMinimumWidth(two ? kValueWidth / 2 - 3 : kValueWidth);
    // 220 / 2 - 3 gives 107 for each box; the two take 214 and leave 6 for the gap between them.
    r.txt2->setMinimumWidth(kValueWidth / 2 - 3);
    r.txt2->setVisible(two);
    r.txt2->setEnabled(r.txt->isEnabled());
    // An amount left in the hidden box would come back when the comparison is changed to a
    // two-value one again.
    if (!two)
        r.txt2->clear();
}

// Returns all rows to the starting state: no field, no comparison, an empty text box and no value
// list. The saved searches in the database are not touched, and selecting entry 0 at the end loads
// nothing, since a change by the program does not emit activated.
void frmAdvSearch::cmdClear_Click()
{
    for (int n = 1; n <= search::kAdvancedRows; ++n) {
        Row& r = row(n);
        if (r.op) {
            r.op->setCurrentIndex(-1);
            r.op->setEnabled(false);
        }
        r.field->setCurrentIndex(-1);
        // Only the first row can be started. SetField enables the field box of the row after it,
        // so the user fills the rows from the top without gaps.
        r.field->setEnabled(n == 1);
        r.comp->clear();
        r.comp->setEnabled(false);
        r.val->clear();
        r.val->setEnabled(false);
        r.val->setVisible(false);
        r.txt->clear();
        r.txt->setEnabled(true);
        r.txt->setVisible(true);
        r.txt2->clear();
        r.txt2->setVisible(false);
    }
    cmbSavedSearch->setCurrentIndex(0);
}

// Turns the boxes into conditions, using the English names in the item data, so the result does
// not depend on the display language. cmdOK_Click searches with these rows and cmdSave_Click
// stores them.
QList<search::SearchRow> frmAdvSearch::RowsInUse() const
{
    QList<search::SearchRow> rows;
    for (int n = 1; n <= search::kAdvancedRows; ++n) {
        const Row& r = row(n);
        // The first row without a field ends the search conditions. The row that SetField opened
        // after the last one used is therefore left out, although its connector already says
        // "And".
        if (r.field->currentIndex() < 0)
            break;
        search::SearchRow s;
        // Row 1 has no connector box and keeps the default connector of a new SearchRow.
        if (r.op)
            s.connector = r.op->currentData().toString();
        s.field = r.field->currentData().toString();
        s.comparison = r.comp->currentData().toString();
        // A list value is passed on as the number of its entry: the entry with number 12 gives
        // "12", whatever its text is, and a list without a choice gives an empty value.
        if (search::FieldUsesList(s.field))
            s.value = r.val->currentIndex() >= 0 ? QString::number(r.val->currentData().toLongLong()) : QString();
        else if (search::TakesTwoValues(s.comparison))
            s.value = search::BetweenValue(r.txt->text(), r.txt2->text());
        else
            s.value = r.txt->text();
        rows.append(s);
    }
    return rows;
}

// Runs the search and closes the dialog only when drinks were found. With nothing to search for,
// an error or an empty result, it stays open with its rows unchanged, so that the user can correct
// them.
void frmAdvSearch::cmdOK_Click()
{
    // Nothing typed and no row showing a value list: nothing to search for.
    bool anything = false;
    // A visible value list counts as input even though no text was typed. isHidden is again the
    // box's own state, and the second text box alone does not count.
    for (const Row& r : m_rows)
        anything = anything || !r.txt->text().isEmpty() || !r.val->isHidden();
    if (!anything) {
        m_platform.beep();
        return;
    }
    if (!m_session.IsOpen())
        return;

    // The lambda limits the life of the WaitCursor to the search itself, so it has ended before a
    // message or a beep follows.
    Result<QStringList> found = [&] {
        platform::WaitCursor wait(m_platform);
        return search::RunAdvancedSearch(m_session.Db(), RowsInUse());
    }();
    if (!found) {
        m_platform.inform(search::SearchProblemText(found.error()), platform::MessageIcon::Exclamation);
        return;
    }
    // Tested before the view is changed, so an unsuccessful search leaves the tree as it was. It
    // also guarantees that entry 0 and first() exist further down.
    if (found->isEmpty()) {
        m_platform.beep();
        return;
    }

    platform::WaitCursor wait(m_platform);
    m_session.SetView(views::ViewKind::Names);
    // The outcome is kept and not acted on yet. A setting that could not be stored must not keep
    // the drinks found from being shown, so the error is reported after the tree is filled and the
    // dialog accepted.
    Status stored = settings::SaveViewSetting(m_session.Db(), m_session.RememberView(),
                                              views::GetViewInfo(views::ViewKind::Names).letter);
    QList<views::TreeEntry> entries;
    entries.reserve(found->size());
    for (const QString& name : std::as_const(*found))
        entries.append({name, 1, views::PictureKind::NotSet});
    m_host.FillTree(views::TreePictures{1, 1, 1}, entries);
    // The tree's selection and the drink shown are set separately; both stand for the first name
    // in the result.
    m_host.SelectEntry(0);
    m_host.ShowDrink(found->first());
    m_host.SetStatusText(search::AdvancedSearchStatus());
    accept();
    if (!stored)
        platform::ShowError(m_platform, stored.error());
}

void frmAdvSearch::cmdCancel_Click()
{
    reject();
}

// Stores the rows under a name the user gives, either as a new search or in place of the one with
// that name. Each database step has to succeed before the list is changed, and an error or a
// refusal leaves list and rows alone.
void frmAdvSearch::cmdSave_Click()
{
    const QList<search::SearchRow> rows = RowsInUse();
    if (rows.isEmpty() || !m_session.IsOpen()) {
        m_platform.beep(); // no condition to save
        return;
    }
    // All entry texts are collected, that of the unsaved entry included, because the proposed name
    // is worked out from the names already in the list.
    QStringList texts;
    for (int i = 0; i < cmbSavedSearch->count(); ++i)
        texts << cmbSavedSearch->itemText(i);
    const std::optional<QString> answer = m_platform.inputBox(tr("Please enter a name for this search"),
                                                              tr("Save Search"), search::ProposedSearchName(texts));
    // A cancelled input box gives no value and a confirmed empty one gives an empty string; both
    // end the save without a beep.
    if (!answer || answer->isEmpty())
        return;
    // A name in use: replace that search (when the user agrees) rather than add a second
    // entry of the same name.
    Result<QList<search::SavedSearchInfo>> same = search::FindSavedSearches(m_session.Db(), *answer);
    if (!same) {
        platform::ShowError(m_platform, same.error());
        return;
    }
    if (!same->isEmpty()) {
        // A reference into the result, valid because same lives until the method returns. If
        // several searches match, the first is the one replaced.
        const search::SavedSearchInfo& old = same->first();
        if (!m_platform.askYesNo(
                tr("A saved search named '%1' already exists. Do you want to replace it?").arg(old.name),
                platform::MessageIcon::Question, tr("Save Search")))
            return;
        // The rows are written under the existing id. The list entry therefore stays as it is and
        // is found again by that id, with no second entry added.
        if (Status replaced = search::ReplaceSavedSearch(m_session.Db(), old.id, rows); !replaced) {
            platform::ShowError(m_platform, replaced.error());
            return;
        }
        const int index = cmbSavedSearch->findData(old.id);
        if (index >= 0) {
            cmbSavedSearch->setCurrentIndex(index);
            // setCurrentIndex does not emit activated, so the load is called directly. It reads
            // the definition back from the database, and the rows then show what was stored.
            cmbSavedSearch_Click(index);
        }
        return;
    }
    Result<qint64> id = search::SaveSearch(m_session.Db(), *answer, rows);
    if (!id) {
        platform::ShowError(m_platform, id.error());
        return;
    }
    // The new id becomes the item data, which later loading, renaming and deleting rely on.
    // addItem appends, so the new entry is at count() - 1.
    cmbSavedSearch->addItem(*answer, *id);
    cmbSavedSearch->setCurrentIndex(cmbSavedSearch->count() - 1);
    cmbSavedSearch_Click(cmbSavedSearch->count() - 1);
}

// Also reached with Esc through keyPressEvent. With the unsaved entry selected it returns without
// a beep or a question, so Esc then has no effect.
void frmAdvSearch::cmdDelete_Click()
{
    const int index = cmbSavedSearch->currentIndex();
    if (index <= 0 || !m_session.IsOpen())
        return;
    const QString name = cmbSavedSearch->itemText(index);
    const platform::MessageAnswer answer =
        m_platform.message({tr("Are you sure that you want to delete the '%1'?").arg(name), tr("Delete Saved Search"),
                            platform::MessageIcon::Exclamation, platform::MessageButtons::YesNo});
    if (answer != platform::MessageAnswer::Yes)
        return;
    Status deleted = search::DeleteSavedSearch(m_session.Db(), cmbSavedSearch->itemData(index).toLongLong());
    if (!deleted) {
        platform::ShowError(m_platform, deleted.error());
        return;
    }
    // Removed from the list only once the database has deleted it. Removing the current item makes
    // the combo box pick another one by itself; the clear that follows goes back to entry 0 and
    // empties the rows, so no other search appears to be chosen.
    cmbSavedSearch->removeItem(index);
    cmdClear_Click();
}

// Renames the chosen search in the database first and in the list afterwards. The conditions in
// the rows play no part and stay as they are.
void frmAdvSearch::cmdRename_Click()
{
    const int index = cmbSavedSearch->currentIndex();
    if (index <= 0 || !m_session.IsOpen()) {
        m_platform.beep(); // no saved search chosen
        return;
    }
    const QString name = cmbSavedSearch->itemText(index);
    const std::optional<QString> answer =
        m_platform.inputBox(tr("Please enter a new name for the search '%1'").arg(name), tr("Rename Search"), name);
    if (!answer || answer->trimmed().isEmpty() || *answer == name)
        return;
    if (Status renamed =
            search::RenameSavedSearch(m_session.Db(), cmbSavedSearch->itemData(index).toLongLong(), answer->trimmed());
        !renamed) {
        // This error code is taken to mean that the name is in use, which the user can solve with
        // another name, so it gets its own message. Other errors go through ShowError; in both
        // cases the list keeps the old name.
        if (renamed.error().code == ErrSearchCondition)
            m_platform.inform(
                tr("A saved search named '%1' already exists. Please choose another name.").arg(answer->trimmed()),
                platform::MessageIcon::Exclamation, tr("Rename Search"));
        else
            platform::ShowError(m_platform, renamed.error());
        return;
    }
    // Only the text changes. The id in the item data stays, so the entry can still be loaded,
    // replaced or deleted.
    cmbSavedSearch->setItemText(index, answer->trimmed());
}

// Called by the combo box and directly by cmdSave_Click, so it checks the index and selects the
// entry itself. Entry 0 loads nothing: the rows keep what they hold.
void frmAdvSearch::cmbSavedSearch_Click(int index)
{
    if (index <= 0 || index >= cmbSavedSearch->count() || !m_session.IsOpen())
        return;
    cmbSavedSearch->setCurrentIndex(index);
    Result<QStringList> items =
        search::ReadSearchDefinition(m_session.Db(), cmbSavedSearch->itemData(index).toLongLong());
    if (!items) {
        platform::ShowError(m_platform, items.error());
        return;
    }
    loadRows(search::RowsFromDefinition(*items));
}

// Expects at most kAdvancedRows conditions, because row() indexes the array without a check. The
// steps for each row depend on their order: connector, field, comparison, value.
void frmAdvSearch::loadRows(const QList<search::SearchRow>& rows)
{
    // An item that matches no entry of its list leaves that list as it was; rows after the
    // last one loaded keep what they hold.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const search::SearchRow& s = rows[i];
        Row& r = row(n);
        if (r.op) {
            // "OR" written by another tool is Or, as the search itself reads it.
            int op = -1;
            // Stops at the first match. A stored " OR " is trimmed and compared without case, so
            // it matches "Or" at index 1.
            for (int k = 0; k < r.op->count() && op < 0; ++k) {
                if (r.op->itemData(k).toString().compare(s.connector.trimmed(), Qt::CaseInsensitive) == 0)
                    op = k;
            }
            if (op >= 0)
                r.op->setCurrentIndex(op);
        }
        // Comes before the comparison and the value, which it clears. It also sets the next row's
        // connector to "And", which does no harm to a stored "Or", as the next turn of the loop
        // puts that in place afterwards.
        SetField(n, s.field);
        const int comp = r.comp->findData(s.comparison);
        if (comp >= 0)
            r.comp->setCurrentIndex(comp);
        // Asks the field box and not s.field: when the stored field is unknown, SetField has left
        // the row's earlier field in place, and the value has to go into the kind of box that this
        // field uses.
        if (search::FieldUsesList(r.field->currentData().toString())) {
            // The last entry with the stored number; none: the list is left without a choice.
            bool isNumber = false;
            // A value such as "abc" leaves isNumber false, so the loop does not run at all and its
            // 0 is not mistaken for an entry's number.
            const qint64 number = s.value.trimmed().toLongLong(&isNumber);
            int chosen = -1;
            for (int e = 0; isNumber && e < r.val->count(); ++e) {
                if (r.val->itemData(e).toLongLong() == number)
                    chosen = e;
            }
            r.val->setCurrentIndex(chosen);
        } else if (r.field->currentIndex() >= 0 && search::TakesTwoValues(r.comp->currentData().toString())) {
            // If the stored value cannot be split into two ends, the whole text goes into the
            // first box and the second is left empty, so the user can still see and correct it.
            const std::optional<std::pair<QString, QString>> ends = search::BetweenEnds(s.value);
            r.txt->setText(ends ? ends->first : s.value);
            r.txt2->setText(ends ? ends->second : QString());
        } else if (r.field->currentIndex() >= 0) {
            r.txt->setText(s.value);
        }
    }
}

// Each row keeps the comparison that SetField chooses for its field. The row opened after the last
// ingredient has no field, so RowsInUse does not count it.
void frmAdvSearch::FillSimilar(const QStringList& ingredients)
{
    cmdClear_Click();
    const QList<search::SearchRow> rows = search::SimilarRows(ingredients);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        SetField(n, rows[i].field);
        // Set after SetField, which empties the text box.
        row(n).txt->setText(rows[i].value);
    }
}

// QDialog would close on a plain Esc, so that key is taken here and not passed on. Esc with a
// modifier, and all other keys, keep their usual handling, Enter for the default button included.
void frmAdvSearch::keyPressEvent(QKeyEvent* event)
{
    // Delete is the dialog's cancel button: Esc asks to delete the chosen saved search.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        cmdDelete_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace qfx::gui
