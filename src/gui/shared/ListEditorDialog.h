// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/result.h"

#include <QDialog>
#include <QList>

#include <optional>

class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace qfx {
class Session;
}

namespace qfx::platform {
class Platform;
}

// The lists and their entries are the category editors' (editing/categoryeditors.h); a
// window that only opens an editor needs nothing of them.
namespace qfx::editing {
enum class ListKind;
struct ListEntry;
} // namespace qfx::editing

namespace qfx::gui {

// The design the category editor and the ingredient type editor share: a sorted list of
// the names, a text box and Add, Remove, Update and Close. The list is read again every
// time the dialog is shown; every command changes the database at once and Close only
// hides the dialog, so that one dialog can be kept and shown again.
class ListEditorDialog : public QDialog
{
    Q_OBJECT

public:
    // The list's entries top to bottom.
    QList<editing::ListEntry> Entries() const;
    // The selected entry, if any.
    std::optional<editing::ListEntry> SelectedEntry() const;
    editing::ListKind Kind() const { return m_kind; }

    // Handlers, public so that tests can drive them as the user would.
    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdUpdate_Click();
    // Empties the list and fills it from the database; the first entry is selected.
    void Refill();
    // Whether the text box holds a name not yet added or given (other than the selected
    // entry's own).
    bool Changed() const;
    // Close, Esc and the close box: with a name typed and not stored, asks "Discard the
    // changes?" first.
    void reject() override;

Q_SIGNALS:
    // A command changed the list (an entry added, renamed or removed).
    void listChanged();

protected:
    ListEditorDialog(editing::ListKind kind, Session& session, platform::Platform& platform, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    QListWidgetItem* insertSorted(const editing::ListEntry& entry);
    QList<editing::ListEntry> entriesShown() const;
    void lstTypes_Click();

    editing::ListKind m_kind;
    Session& m_session;
    platform::Platform& m_platform;
    QListWidget* m_lstTypes = nullptr;
    QLineEdit* m_txtType = nullptr;
    // The name the last Add or Update stored.
    QString m_sStored;
};

} // namespace qfx::gui
