// SPDX-License-Identifier: GPL-3.0-or-later
// Marking, deleting and the clipboard, as the main window's commands run them.

#include "mainwindow/gui/markingcommands.h"

#include "editing/gui/frmDrinkCats.h"
#include "drinks/drinkcommands.h"
#include "drinks/drinkhost.h"
#include "mainwindow/gui/frmConvToCat.h"
#include "drinks/session.h"
#include "platform/errormessage.h"
#include "platform/platform.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

namespace {

// Shows the current drink again by name after its mark or categories may have changed. The tree is
// not rebuilt.
void showAgain(CommandContext& c)
{
    c.host.ShowDrink(c.host.CurrentDrinkName());
}

// Changes the mark of the displayed drink as one recorded step, named for instance "Mark
// 'Daiquiri'". The value returned by SetMark() goes straight to ShowMark(), so the whole drink
// need not be shown again.
void markThisDrink(CommandContext& c)
{
    const QString name = c.host.CurrentDrinkName();
    Result<int> mark = c.session.RecordStep(QCoreApplication::translate("Mixomat", "Mark '%1'").arg(name),
                                            [&] { return marking::SetMark(c.session.Db(), name); });
    if (!mark) {
        platform::ShowError(c.platform, mark.error());
        return;
    }
    c.host.ShowMark(mark.value());
}

void markAll(CommandContext& c)
{
    // The wait cursor belongs to this object's scope and lasts until the function returns, on the
    // error path too.
    platform::WaitCursor wait(c.platform);
    Result<qint64> marked = c.session.RecordStep(QCoreApplication::translate("Mixomat", "Mark All"), [&] {
        // The names come from the tree as it is now, so after a search only the drinks still
        // listed are marked.
        return marking::MarkAll(c.session.Db(), marking::DrinkEntryNames(c.host.TreeEntries()));
    });
    if (!marked) {
        platform::ShowError(c.platform, marked.error());
        return;
    }
    showAgain(c);
}

// Needs no names from the tree, unlike markAll(), so it is not limited to the drinks listed at the
// moment. The count is only checked for an error.
void unmarkAll(CommandContext& c)
{
    Result<qint64> cleared = c.session.RecordStep(QCoreApplication::translate("Mixomat", "Unmark All"),
                                                  [&] { return marking::UnmarkAll(c.session.Db()); });
    if (!cleared) {
        platform::ShowError(c.platform, cleared.error());
        return;
    }
    showAgain(c);
}

void convertToCategory(CommandContext& c)
{
    frmConvToCat dialog(c.session, c.host, c.platform, &c.window);
    dialog.SetCategoryEditorAvailable(true);
    // The editor runs modally inside the signal, so the dialog continues only after the editor has
    // closed. Capturing c by reference works because dialog.exec() below keeps this function alive
    // meanwhile.
    QObject::connect(&dialog, &frmConvToCat::editCategoriesRequested, &dialog,
                     [&c] { frmDrinkCats::Shared(c.session, c.host, c.platform, &c.window).exec(); });
    dialog.exec();
    // Runs however the dialog was closed, since the category editor may have changed something
    // even when the conversion was cancelled.
    showAgain(c);
}

// Deletes the selected drink after a question. The database comes first and the tree second, so an
// error or a refusal leaves the tree as it was.
void deleteDrink(CommandContext& c)
{
    // A negative index means that no entry is selected.
    const qsizetype selected = c.host.SelectedEntry();
    if (selected < 0)
        return;
    // This list is taken before the deletion and is not updated by RemoveEntry(); the size used
    // further down depends on that.
    const QList<views::TreeEntry> entries = c.host.TreeEntries();
    // Group headings are entries of the tree too, but there is no drink behind them to delete.
    if (marking::IsHeading(entries, selected))
        return;
    const QString name = entries[selected].text;
    const platform::MessageAnswer answer =
        c.platform.message({marking::DeleteQuestion(name), marking::DeleteTitle(), platform::MessageIcon::Critical,
                            platform::MessageButtons::YesNo});
    if (answer != platform::MessageAnswer::Yes)
        return;
    Result<bool> deleted = c.session.RecordStep(QCoreApplication::translate("Mixomat", "Delete '%1'").arg(name),
                                                [&] { return marking::DeleteDrink(c.session.Db(), name); });
    if (!deleted) {
        platform::ShowError(c.platform, deleted.error());
        return;
    }
    // False without an error means that no drink was deleted, so its entry has to stay.
    if (!deleted.value())
        return;
    c.host.RemoveEntry(selected);
    // entries still counts the removed drink, hence the minus one: with 10 entries before, the
    // function is given 9. A negative result means there is nothing left to select.
    const qsizetype next = marking::EntryAfterDelete(selected, entries.size() - 1);
    if (next >= 0) {
        c.host.SelectEntry(next);
        c.host.ShowEntry(next);
    }
    // The count panel counts one drink less at once.
    c.host.SetDrinkIndex();
}

// After a step was taken back or made again the tree and the display follow the file.
void showUndone(CommandContext& c, const Status& done)
{
    if (!done) {
        platform::ShowError(c.platform, done.error());
        return;
    }
    // Read before the tree is rebuilt, because the name is needed to find the same drink in the
    // new tree.
    const QString shown = c.host.CurrentDrinkName();
    if (const std::optional<views::ViewKind> view = c.session.View())
        c.host.BuildView(*view);
    // The tree selects the drink shown before, where it now stands, and the display shows
    // the drink the tree selects: a drink brought back or taken away by the step is shown
    // as the tree has it.
    const QList<views::TreeEntry> entries = c.host.TreeEntries();
    // Takes the first entry with the same text and stops there. Headings are skipped, since a
    // category may be called the same as a drink.
    qsizetype at = -1;
    for (qsizetype i = 0; i < entries.size() && at < 0; ++i)
        if (entries[i].text == shown && !marking::IsHeading(entries, i))
            at = i;
    if (at >= 0)
        c.host.SelectEntry(at);
    // Asked again and not taken from at, because when the drink is gone the rebuilt tree may have
    // a selection of its own. With no drink selected the display is given an empty name.
    const qsizetype selected = c.host.SelectedEntry();
    if (selected >= 0 && selected < entries.size() && !marking::IsHeading(entries, selected))
        c.host.ShowDrink(entries[selected].text);
    else
        c.host.ShowDrink(QString());
    c.host.SetDrinkIndex();
}

// Checks for a log and a step itself, so it does nothing when called without either, whatever the
// state of the menu row. log->undo() has finished before showUndone() starts to read the new
// state.
void undoStep(CommandContext& c)
{
    if (db::UndoLog* log = c.session.Undo(); log && log->canUndo()) {
        platform::WaitCursor wait(c.platform);
        showUndone(c, log->undo());
    }
}

// The counterpart of undoStep(), with the same checks; both end in showUndone(), so tree and
// display are refreshed alike in either direction.
void redoStep(CommandContext& c)
{
    if (db::UndoLog* log = c.session.Undo(); log && log->canRedo()) {
        platform::WaitCursor wait(c.platform);
        showUndone(c, log->redo());
    }
}

void copyToClipboard(CommandContext& c)
{
    c.platform.setClipboardText(marking::ClipboardText(c.host.DisplayedTexts()));
}

// Reads the clipboard, joins the displayed texts to what it holds and writes the whole back, so
// several drinks can be collected one after another.
void appendToClipboard(CommandContext& c)
{
    c.platform.setClipboardText(marking::AppendedClipboardText(c.platform.clipboardText(), c.host.DisplayedTexts()));
}

} // namespace

// Adds the rows of this part to the Edit and Mark menus. enabledWhen and captionNow are functions,
// so a row can follow the current state and not the state at the time the table was built.
void AddMarkingCommands(CommandTable& t)
{
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };

    // Edit: taking back and making again what was done in this run.
    t.Add({.name = u"EditUndo"_s,
           .menu = u"mnuEdit"_s,
           .position = 10,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Undo")),
           .shortcut = ctrl(Qt::Key_Z),
           .enabledWhen = [](const CommandContext& c) { return c.session.Undo() && c.session.Undo()->canUndo(); },
           .captionNow =
               [](const CommandContext& c) {
                   // Without a log or a step name the plain caption is used; a step named "Mark
                   // All" gives "&Undo Mark All". These texts are translated under "Mixomat", the
                   // fixed captions under "Commands", so a translation has to cover both.
                   const QString step = c.session.Undo() ? c.session.Undo()->undoName() : QString();
                   return step.isEmpty() ? QCoreApplication::translate("Mixomat", "&Undo")
                                         : QCoreApplication::translate("Mixomat", "&Undo %1").arg(step);
               },
           .run = undoStep});
    // Redo answers to two key combinations, Ctrl+Shift+Z and, through moreShortcuts, Ctrl+Y.
    t.Add({.name = u"EditRedo"_s,
           .menu = u"mnuEdit"_s,
           .position = 20,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Redo")),
           .shortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
           .enabledWhen = [](const CommandContext& c) { return c.session.Undo() && c.session.Undo()->canRedo(); },
           .captionNow =
               [](const CommandContext& c) {
                   const QString step = c.session.Undo() ? c.session.Undo()->redoName() : QString();
                   return step.isEmpty() ? QCoreApplication::translate("Mixomat", "&Redo")
                                         : QCoreApplication::translate("Mixomat", "&Redo %1").arg(step);
               },
           .moreShortcuts = {ctrl(Qt::Key_Y)},
           .run = redoStep});

    // Edit: deleting and the clipboard.
    t.Add({.name = u"EditDelete"_s,
           .menu = u"mnuEdit"_s,
           .position = 130,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Delete")),
           .run = deleteDrink});
    t.Add({.name = u"mnuEditCopy"_s,
           .menu = u"mnuEdit"_s,
           .position = 210,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Copy to Clipboard")),
           .shortcut = ctrl(Qt::Key_C),
           .run = copyToClipboard});
    // Ctrl+X, usually Cut, appends here; nothing is removed from the display or the database.
    t.Add({.name = u"mnuEditAppend"_s,
           .menu = u"mnuEdit"_s,
           .position = 220,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "A&ppend to Clipboard")),
           .shortcut = ctrl(Qt::Key_X),
           .run = appendToClipboard});

    // Mark.
    t.Add({.name = u"mnuMarkMark"_s,
           .menu = u"mnuMark"_s,
           .position = 110,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Mark this Drink")),
           .shortcut = ctrl(Qt::Key_M),
           .enabledWhen = [](const CommandContext& c) { return c.host.MarkEnabled(); },
           .run = markThisDrink});
    // Has no enabledWhen, unlike the row for a single drink, which depends on MarkEnabled().
    t.Add({.name = u"mnuMarkAll"_s,
           .menu = u"mnuMark"_s,
           .position = 210,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "Mark &All In Current List")),
           .run = markAll});
    t.Add({.name = u"mnuMarkUnMrk"_s,
           .menu = u"mnuMark"_s,
           .position = 220,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Unmark All")),
           .run = unmarkAll});
    t.Add({.name = u"mnuMarkConv"_s,
           .menu = u"mnuMark"_s,
           .position = 230,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Convert to Category...")),
           .run = convertToCategory});
}

} // namespace qfx::gui
