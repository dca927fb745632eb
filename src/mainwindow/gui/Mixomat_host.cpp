// The tree as the host interface gives it to dialogs: the entries of the tree's model and
// the selection by entry number.

#include "mainwindow/gui/Mixomat.h"

#include "mainwindow/gui/DrinkTree.h"

namespace qfx::gui {

QList<views::TreeEntry> Mixomat::TreeEntries() const
{
    return m_drinkList->drinkModel()->entries();
}

qsizetype Mixomat::SelectedEntry() const
{
    return m_drinkList->drinkModel()->entryAt(m_drinkList->selectedEntry());
}

void Mixomat::SelectEntry(qsizetype entry)
{
    selectEntry(m_drinkList->drinkModel()->indexOf(entry));
}

} // namespace qfx::gui
