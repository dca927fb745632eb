// SPDX-License-Identifier: GPL-3.0-or-later
// The tree as the host interface gives it to dialogs: the entries of the tree's model and
// the selection by entry number.

#include "mainwindow/gui/Mixomat.h"

#include "mainwindow/gui/DrinkTree.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

namespace qfx::gui {

QList<views::TreeEntry> Mixomat::TreeEntries() const
{
    // Every entry: a view still being read is read to its end.
    const_cast<Mixomat*>(this)->finishTreeLoading();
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

void Mixomat::RemoveEntry(qsizetype entry)
{
    finishTreeLoading();
    m_drinkList->drinkModel()->removeEntry(entry);
}

display::DisplayTexts Mixomat::DisplayedTexts() const
{
    display::DisplayTexts t;
    t.name = DrinkName->text();
    const QString lines = Ingredients->toPlainText();
    if (!lines.isEmpty()) {
        for (const QString& line : lines.split(u'\n'))
            t.ingredients += line + QStringLiteral("\r\n");
    }
    t.description = Description->toPlainText().remove(u'\r').replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    t.glassName = GlassName->text();
    t.type = txtDrinkType->text();
    t.price = txtDrinkPrice->text();
    t.cost = txtDrinkCost->text();
    return t;
}

void Mixomat::PutTreeEntry(qsizetype nPosition, const QString& sDrink)
{
    finishTreeLoading();
    DrinkTreeModel* model = m_drinkList->drinkModel();
    QList<views::TreeEntry> entries = model->entries();
    const views::TreeEntry entry{sDrink, 1, views::PictureKind::NotSet};
    if (nPosition >= 0 && nPosition < entries.size()) {
        entries[nPosition] = views::TreeEntry{sDrink, entries[nPosition].indent, views::PictureKind::NotSet};
    } else {
        nPosition = entries.size();
        entries << entry;
    }
    model->setEntries(model->pictures(), std::move(entries));
    SelectEntry(nPosition);
}

} // namespace qfx::gui
