// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard type-ahead: the window sees every key stroke before its controls.

#include "mainwindow/gui/Mixomat.h"

#include "mainwindow/gui/DrinkTree.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace qfx::gui {

namespace {

// Whether a text box keeps a key the window has a command for: Ctrl+A selects all in a box
// that can be edited, Ctrl+C copies from any text box that has a selection. Elsewhere the
// window's Add... and Copy to Clipboard take them.
bool TextBoxTakes(const QObject* watched, const QKeyEvent* event)
{
    const QKeySequence pressed(event->keyCombination());
    const bool selectAll = pressed == QKeySequence(Qt::CTRL | Qt::Key_A);
    const bool copy = pressed == QKeySequence(Qt::CTRL | Qt::Key_C);
    if (!selectAll && !copy)
        return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(watched))
        return selectAll ? !line->isReadOnly() : line->hasSelectedText();
    if (const auto* text = qobject_cast<const QTextEdit*>(watched))
        return selectAll ? !text->isReadOnly() : text->textCursor().hasSelection();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(watched))
        return selectAll ? !plain->isReadOnly() : plain->textCursor().hasSelection();
    return false;
}

} // namespace

bool Mixomat::eventFilter(QObject* watched, QEvent* event)
{
    // The window's shortcuts come before a control's own (the read-only text boxes would
    // take Ctrl+A for selecting their text), except where a text box does what the user
    // means: selecting all in an editable box, copying a selection.
    if (event->type() == QEvent::ShortcutOverride && isWindowShortcut(static_cast<QKeyEvent*>(event))) {
        // Accepted, the key goes to the text box as a key press; ignored, to the command.
        if (TextBoxTakes(watched, static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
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
