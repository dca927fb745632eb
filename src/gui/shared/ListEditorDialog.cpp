// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shared/ListEditorDialog.h"

#include "editing/categoryeditors.h"
#include "database/textmatch.h"
#include "drinks/session.h"
#include "platform/errormessage.h"
#include "platform/platform.h"
#include "platform/qt/CenterForm.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

namespace qfx::gui {

namespace {

// Edits one stored list of names, the kind being fixed when the dialog is made. Each showing reads
// the list afresh; after that the list widget serves as the working copy, each row holding its
// entry's ID under this role. Add, Remove and Update first change the database through the editing
// functions, and only on success adjust the rows in place and emit listChanged. Selecting a row
// copies its name into the text box, so code that moves rows blocks the list's signals where that
// copy is unwanted.
constexpr int kIdRole = Qt::UserRole;

// Compares by sort key first and by the plain name only when the keys are equal, which gives names
// that share a key a fixed order.
bool ListsBefore(const editing::ListEntry& a, const QString& bName)
{
    const QString ka = SortKey(a.name);
    const QString kb = SortKey(bName);
    return ka != kb ? ka < kb : a.name < bName;
}

} // namespace

ListEditorDialog::ListEditorDialog(editing::ListKind kind, Session& session, platform::Platform& platform,
                                   QWidget* parent)
    : QDialog(parent), m_kind(kind), m_session(session), m_platform(platform)
{
    setWindowTitle(editing::EditorCaption(kind));

    m_lstTypes = new QListWidget;
    m_lstTypes->setObjectName(QStringLiteral("lstTypes"));
    m_lstTypes->setAccessibleName(editing::EditorCaption(kind));
    m_lstTypes->setSelectionMode(QAbstractItemView::SingleSelection);
    m_txtType = new QLineEdit;
    m_txtType->setObjectName(QStringLiteral("txtType"));
    m_txtType->setAccessibleName(tr("Name"));
    m_txtType->setMaxLength(editing::kMaxListNameLength);

    const auto button = [](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption);
        b->setObjectName(name);
        // Buttons in a QDialog are auto-default unless told otherwise, and a focused one would
        // then take the Enter key. With this off, Enter goes to Close, the default button.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* add = button(QStringLiteral("cmdAdd"), tr("&Add"));
    QPushButton* remove = button(QStringLiteral("cmdRemove"), tr("&Remove"));
    QPushButton* update = button(QStringLiteral("cmdUpdate"), tr("&Update"));
    QPushButton* close = button(QStringLiteral("cmdClose"), tr("&Close"));
    close->setDefault(true);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addWidget(update);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_lstTypes, 0, 0);
    grid->addWidget(m_txtType, 1, 0);
    grid->addLayout(buttons, 0, 1, 2, 1);

    // This signal also comes when code changes the selection, not only on a user's click.
    connect(m_lstTypes, &QListWidget::itemSelectionChanged, this, &ListEditorDialog::lstTypes_Click);
    connect(add, &QPushButton::clicked, this, &ListEditorDialog::cmdAdd_Click);
    connect(remove, &QPushButton::clicked, this, &ListEditorDialog::cmdRemove_Click);
    connect(update, &QPushButton::clicked, this, &ListEditorDialog::cmdUpdate_Click);
    // Close is the cancel button too: Escape closes as well (QDialog's own).
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] {
        if (!m_session.IsOpen())
            return;
        m_platform.showHelp(m_session.UserGuide(), platform::HelpCommand::Search, editing::EditorCaption(m_kind));
    });

    resize(360, 300);
    platform::CenterForm(this);
}

void ListEditorDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Every showing starts from the list as stored.
    if (!event->spontaneous())
        Refill();
}

void ListEditorDialog::Refill()
{
    // Emptied before anything can fail, so a closed database or a failed read leaves an empty list
    // instead of old rows.
    m_sStored.clear();
    m_lstTypes->clear();
    m_txtType->clear();
    if (!m_session.IsOpen())
        return;
    Result<QList<editing::ListEntry>> entries = editing::ReadListEntries(m_session.Db(), m_kind);
    if (!entries) {
        platform::ShowError(m_platform, entries.error());
        return;
    }
    editing::SortListEntries(entries.value());
    for (const editing::ListEntry& e : entries.value()) {
        auto* item = new QListWidgetItem(e.name);
        item->setData(kIdRole, e.id);
        m_lstTypes->addItem(item);
    }
    // Selecting the first row also fills the text box through lstTypes_Click, so Changed() starts
    // out false.
    if (m_lstTypes->count() > 0)
        m_lstTypes->setCurrentRow(0);
}

QList<editing::ListEntry> ListEditorDialog::entriesShown() const
{
    QList<editing::ListEntry> entries;
    for (int i = 0; i < m_lstTypes->count(); ++i) {
        const QListWidgetItem* item = m_lstTypes->item(i);
        entries.append({item->text(), item->data(kIdRole).toLongLong()});
    }
    return entries;
}

QList<editing::ListEntry> ListEditorDialog::Entries() const
{
    return entriesShown();
}

std::optional<editing::ListEntry> ListEditorDialog::SelectedEntry() const
{
    const QList<QListWidgetItem*> selected = m_lstTypes->selectedItems();
    // Single selection mode means there is at most one item, so the first is the whole answer.
    if (selected.isEmpty())
        return std::nullopt;
    return editing::ListEntry{selected.first()->text(), selected.first()->data(kIdRole).toLongLong()};
}

// Expects the rows to be in ListsBefore order already, and returns the new item so that the caller
// can select it. With rows Gin, Rum, Rum and a new Rum, the first loop stops at row 1, the second
// moves on to row 3, and the item goes in at the end.
QListWidgetItem* ListEditorDialog::insertSorted(const editing::ListEntry& entry)
{
    int row = 0;
    while (row < m_lstTypes->count() && ListsBefore({m_lstTypes->item(row)->text(), 0}, entry.name))
        ++row;
    // Equal names keep the order they were added in.
    while (row < m_lstTypes->count() && m_lstTypes->item(row)->text() == entry.name)
        ++row;
    auto* item = new QListWidgetItem(entry.name);
    item->setData(kIdRole, entry.id);
    m_lstTypes->insertItem(row, item);
    return item;
}

// Tells whether closing would lose typed text. Blank text, the name last stored and the selected
// row's name do not count. With Gin selected, "Gin " is trimmed and gives false, while "Ginger"
// gives true.
bool ListEditorDialog::Changed() const
{
    const QString typed = m_txtType->text().trimmed();
    if (typed.isEmpty())
        return false;
    // After an Add the old row stays selected while the box still holds the new name; without this
    // test, closing would ask about a name already stored.
    if (typed == m_sStored)
        return false;
    const std::optional<editing::ListEntry> selected = SelectedEntry();
    return !selected || selected->name != typed;
}

// The Close button, Escape and the window's own close button all arrive here, as QDialog turns a
// close event into reject(). Any answer but Yes keeps the dialog open with its text.
void ListEditorDialog::reject()
{
    if (Changed()) {
        const platform::MessageAnswer answer = m_platform.message(
            {tr("Discard the changes?"), {}, platform::MessageIcon::Question, platform::MessageButtons::YesNo});
        if (answer != platform::MessageAnswer::Yes)
            return;
    }
    QDialog::reject();
}

void ListEditorDialog::lstTypes_Click()
{
    // With nothing selected the text box is left alone, so a cleared selection does not wipe what
    // was typed.
    if (std::optional<editing::ListEntry> e = SelectedEntry())
        m_txtType->setText(e->name);
}

void ListEditorDialog::cmdAdd_Click()
{
    if (!m_session.IsOpen())
        return;
    Result<editing::ListEdit> done = editing::AddListEntry(m_session.Db(), m_kind, entriesShown(), m_txtType->text());
    if (!done) {
        platform::ShowError(m_platform, done.error());
        return;
    }
    // A message means the name was not taken; the text stays in the box to be corrected.
    if (!done->message.isEmpty()) {
        m_platform.inform(done->message, platform::MessageIcon::Exclamation);
        return;
    }
    if (done->entry) {
        // The selection and the text box stay as they were.
        const QSignalBlocker quiet(m_lstTypes);
        insertSorted(*done->entry);
        m_sStored = done->entry->name;
        // The blocker silences the list widget only, so the dialog's own signal still goes out.
        Q_EMIT listChanged();
    }
}

void ListEditorDialog::cmdRemove_Click()
{
    const QList<QListWidgetItem*> selected = m_lstTypes->selectedItems();
    if (selected.isEmpty() || !m_session.IsOpen())
        return;
    QListWidgetItem* item = selected.first();
    // Copied out of the item, because the name and ID are needed for the questions and the removal
    // below.
    const editing::ListEntry entry{item->text(), item->data(kIdRole).toLongLong()};
    // Asked before the confirmation, so the user is not made to confirm a removal that is then
    // refused.
    if (const QString refusal = editing::RemoveRefusal(m_kind, entry); !refusal.isEmpty()) {
        m_platform.inform(refusal, platform::MessageIcon::Exclamation);
        return;
    }
    const platform::MessageAnswer answer = m_platform.message({editing::MsgRemoveQuestion(m_kind, entry.name),
                                                               {},
                                                               platform::MessageIcon::Question,
                                                               platform::MessageButtons::OkCancel});
    if (answer != platform::MessageAnswer::Ok)
        return;
    Result<bool> removed = m_session.RecordStep(
        tr("Remove '%1'").arg(entry.name), [&] { return editing::RemoveListEntry(m_session.Db(), m_kind, entry.id); });
    if (!removed) {
        platform::ShowError(m_platform, removed.error());
        return;
    }
    {
        const QSignalBlocker quiet(m_lstTypes);
        // takeItem hands ownership to the caller, hence the delete; item must not be used after
        // this.
        delete m_lstTypes->takeItem(m_lstTypes->row(item));
        // Taking a row out can make a neighbour current. Clearing that means a second press of
        // Remove finds no selection and does nothing, instead of starting on the next entry.
        m_lstTypes->clearSelection();
        m_lstTypes->setCurrentRow(-1);
    }
    // The removed name goes from the text box too.
    m_txtType->clear();
    Q_EMIT listChanged();
}

void ListEditorDialog::cmdUpdate_Click()
{
    if (!m_session.IsOpen())
        return;
    const std::optional<editing::ListEntry> selected = SelectedEntry();
    Result<editing::ListEdit> done =
        editing::UpdateListEntry(m_session.Db(), m_kind, entriesShown(), selected, m_txtType->text());
    if (!done) {
        platform::ShowError(m_platform, done.error());
        return;
    }
    // The message is tested before the entry; a result with neither ends quietly further down,
    // with the list untouched.
    if (!done->message.isEmpty()) {
        m_platform.inform(done->message, platform::MessageIcon::Exclamation);
        return;
    }
    if (!done->entry)
        return;
    QListWidgetItem* item = nullptr;
    {
        const QSignalBlocker quiet(m_lstTypes);
        // The row is taken out and inserted again because a new name may belong elsewhere in the
        // order. first() needs a selected row, so an entry may come back from UpdateListEntry only
        // when a selection was passed in.
        delete m_lstTypes->takeItem(m_lstTypes->row(m_lstTypes->selectedItems().first()));
        item = insertSorted(*done->entry);
    }
    // Done after the blocker has ended, so lstTypes_Click runs and the text box shows the name as
    // stored.
    m_lstTypes->setCurrentItem(item);
    item->setSelected(true);
    m_sStored = done->entry->name;
    Q_EMIT listChanged();
}

} // namespace qfx::gui
