// Marking, deleting and the clipboard, as the main window's commands run them.

#include "mainwindow/gui/markingcommands.h"

#include "editing/gui/frmDrinkCats.h"
#include "drinks/drinkcommands.h"
#include "drinks/drinkhost.h"
#include "mainwindow/gui/frmConvToCat.h"
#include "drinks/session.h"
#include "platform/errormessage.h"
#include "platform/platform.h"

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

namespace {

void showAgain(CommandContext& c)
{
    c.host.ShowDrink(c.host.CurrentDrinkName());
}

void markThisDrink(CommandContext& c)
{
    Result<int> mark = marking::SetMark(c.session.Db(), c.host.CurrentDrinkName());
    if (!mark) {
        platform::ShowError(c.platform, mark.error());
        return;
    }
    c.host.ShowMark(mark.value());
}

void markAll(CommandContext& c)
{
    platform::WaitCursor wait(c.platform);
    Result<qint64> marked = marking::MarkAll(c.session.Db(), marking::DrinkEntryNames(c.host.TreeEntries()));
    if (!marked) {
        platform::ShowError(c.platform, marked.error());
        return;
    }
    showAgain(c);
}

void unmarkAll(CommandContext& c)
{
    Result<qint64> cleared = marking::UnmarkAll(c.session.Db());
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
    QObject::connect(&dialog, &frmConvToCat::editCategoriesRequested, &dialog,
                     [&c] { frmDrinkCats::Shared(c.session, c.host, c.platform, &c.window).exec(); });
    dialog.exec();
    showAgain(c);
}

void deleteDrink(CommandContext& c)
{
    const qsizetype selected = c.host.SelectedEntry();
    if (selected < 0)
        return;
    const QList<views::TreeEntry> entries = c.host.TreeEntries();
    if (marking::IsHeading(entries, selected))
        return;
    const QString name = entries[selected].text;
    const platform::MessageAnswer answer =
        c.platform.message({marking::DeleteQuestion(name), marking::DeleteTitle(), platform::MessageIcon::Critical,
                            platform::MessageButtons::YesNo});
    if (answer != platform::MessageAnswer::Yes)
        return;
    Result<bool> deleted = marking::DeleteDrink(c.session.Db(), name);
    if (!deleted) {
        platform::ShowError(c.platform, deleted.error());
        return;
    }
    if (!deleted.value())
        return;
    c.host.RemoveEntry(selected);
    const qsizetype next = marking::EntryAfterDelete(selected, entries.size() - 1);
    if (next < 0)
        return;
    c.host.SelectEntry(next);
    c.host.ShowDrink(c.host.TreeEntries().at(next).text);
}

void copyToClipboard(CommandContext& c)
{
    c.platform.setClipboardText(marking::ClipboardText(c.host.DisplayedTexts()));
}

void appendToClipboard(CommandContext& c)
{
    c.platform.setClipboardText(marking::AppendedClipboardText(c.platform.clipboardText(), c.host.DisplayedTexts()));
}

} // namespace

void AddMarkingCommands(CommandTable& t)
{
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };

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
