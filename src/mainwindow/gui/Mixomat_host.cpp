// The tree as the host interface gives it to dialogs: core entries, read through the
// window's tree-facing operations.

#include "mainwindow/gui/Mixomat.h"

#include <QTreeWidget>

namespace qfx::gui {

namespace {

// Calls visit(item, indent) for every entry top to bottom, collapsed groups included.
template <class Visit>
void forEachEntry(const QTreeWidget& tree, Visit visit)
{
    for (int t = 0; t < tree.topLevelItemCount(); ++t) {
        const QTreeWidgetItem* item = tree.topLevelItem(t);
        visit(item, 1);
        for (int c = 0; c < item->childCount(); ++c)
            visit(item->child(c), 2);
    }
}

} // namespace

QList<views::TreeEntry> Mixomat::TreeEntries() const
{
    QList<views::TreeEntry> entries;
    forEachEntry(*DrinkList(), [&](const QTreeWidgetItem* item, int indent) {
        entries.append(views::TreeEntry{item->text(0), indent, EntryPictureKind(item)});
    });
    return entries;
}

qsizetype Mixomat::SelectedEntry() const
{
    const QTreeWidgetItem* current = DrinkList()->currentItem();
    if (!current || !current->isSelected())
        return -1;
    qsizetype index = 0;
    qsizetype found = -1;
    forEachEntry(*DrinkList(), [&](const QTreeWidgetItem* item, int) {
        if (item == current)
            found = index;
        ++index;
    });
    return found;
}

} // namespace qfx::gui
