// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard type-ahead: the window sees every key stroke before its controls.

#include "mainwindow/gui/Mixomat.h"

#include "mainwindow/gui/DrinkTree.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>

namespace qfx::gui {

bool Mixomat::eventFilter(QObject* watched, QEvent* event)
{
    // The window's shortcuts come before a control's own (the read-only text boxes would
    // take Ctrl+C and Ctrl+A for copying and selecting their text).
    if (event->type() == QEvent::ShortcutOverride && isWindowShortcut(static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

bool Mixomat::isWindowShortcut(const QKeyEvent* event) const
{
    const QKeySequence pressed(event->keyCombination());
    for (const QAction* action : std::as_const(m_commands)) {
        if (action->isEnabled() && action->shortcuts().contains(pressed))
            return true;
    }
    return false;
}

void Mixomat::keyPressEvent(QKeyEvent* event)
{
    if (handleKey(event))
        return;
    QMainWindow::keyPressEvent(event);
}

bool Mixomat::handleKey(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods != Qt::NoModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The arrows end a type-ahead; the tree still moves.
        m_sQuickFind.clear();
        SetStatusText(QString());
        return false;
    case Qt::Key_Delete:
        // Delete on the drink list deletes the selected drink (after its question).
        if (m_drinkList && m_drinkList->hasFocus()) {
            RunCommand(QStringLiteral("EditDelete"));
            return true;
        }
        return false;
    case Qt::Key_Backspace:
        m_sQuickFind.chop(1);
        DoQuickFind();
        return true;
    default:
        break;
    }
    const QString text = event->text();
    if (text.size() == 1 && views::IsQuickFindChar(text.at(0))) {
        m_sQuickFind += text;
        DoQuickFind();
        return true;
    }
    return false;
}

void Mixomat::DoQuickFind()
{
    const std::optional<views::ViewKind> view = m_session.View();
    if (!view || !views::QuickFindSearches(*view)) {
        m_sQuickFind.clear();
        SetStatusText(QString());
        return;
    }
    m_sQuickFind = m_sQuickFind.toUpper();
    SetStatusText(m_sQuickFind);
    // The whole list is searched: a view still being read is read to its end.
    finishTreeLoading();
    const DrinkTreeModel* model = m_drinkList->drinkModel();
    const qsizetype found = model->findVisible(m_sQuickFind);
    if (found >= 0) {
        const QModelIndex index = model->indexOf(found);
        selectEntry(index);
        m_drinkList->scrollTo(index);
    }
    DrinkList_Click();
}

} // namespace qfx::gui
