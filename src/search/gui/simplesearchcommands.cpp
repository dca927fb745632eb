// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of the simple searches: by name (F4), ingredient (F5), recipe (F6),
// glassware (F7) and category, with their toolbar buttons.

#include "search/gui/simplesearchcommands.h"

#include "gui/keptdialog.h"
#include "gui/shared/SelectGlass.h"
#include "gui/commandtable.h"
#include "drinks/drinkhost.h"
#include "platform/errormessage.h"
#include "platform/platform.h"
#include "search/gui/DescSearch.h"
#include "search/gui/IngSearch.h"
#include "search/gui/NameSearch.h"
#include "search/gui/frmSearchCategory.h"
#include "search/simplesearch.h"

#include <QDir>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

namespace {

// The search dialogs are created once and kept with the main window, so that they keep
// their choices between uses.
template <class Dialog>
CommandHandler openSearch()
{
    // The lambda captures nothing and takes all it needs from the context passed at each run, so
    // one handler per dialog type can stay in the command table.
    return [](CommandContext& c) {
        KeptDialog<Dialog>(&c.window, c.session, c.host, c.platform, &c.window, UserGuide(c)).exec();
        // The result of exec() is ignored, so this also runs after a cancelled search.
        c.host.SetDrinkIndex();
    };
}

// The glassware dialog is one for the program: the drink editor and this search share
// it, so that it offers the glass last chosen in either.
SelectGlass& glassDialog(CommandContext& c)
{
    return KeptDialog<SelectGlass>(&c.window, c.platform, &c.window, UserGuide(c));
}

// Lends the shared dialog a search handler for one showing: each searchRequested signal runs a
// search while the dialog is open, and its outcome goes back through SetSearchFound().
void searchGlass(CommandContext& c)
{
    SelectGlass& dialog = glassDialog(c);
    // The handler holds c by reference, so the connection must not outlive this call; the dialog
    // does, which is why the handle is kept for the disconnect below.
    const QMetaObject::Connection searching =
        QObject::connect(&dialog, &SelectGlass::searchRequested, &dialog, [&c, &dialog](int nGlass) {
            search::SearchRequest request;
            request.criterion = search::Criterion::Glass;
            request.glass = nGlass;
            // Declared outside the block so that the outcome outlives the wait cursor, which ends
            // with the block, before a message or beep.
            Result<bool> found = false;
            {
                platform::WaitCursor wait(c.platform);
                found = search::SearchAndShow(c.session, c.host, request);
            }
            // A failed search and an empty one differ: !found means an error to show, while a
            // success holding false means no drink matched and only beeps.
            if (!found)
                platform::ShowError(c.platform, found.error());
            else if (!found.value())
                c.platform.beep();
            // The success test comes first, so value() is read only when there is one; an error
            // and an empty search both report false.
            dialog.SetSearchFound(found && found.value());
        });
    dialog.ShowSearch(); // back in selection mode when it closes
    // Left connected, the next showing would run this handler beside the new one, with a stale c.
    QObject::disconnect(searching);
    c.host.SetDrinkIndex();
}

} // namespace

void AddSimpleSearchCommands(CommandTable& t)
{
    // Designated initializers must keep the order of the struct's members. QT_TRANSLATE_NOOP only
    // marks the text for extraction, so the table receives it untranslated, to be looked up under
    // "Commands".
    t.Add({.name = u"SearchName"_s,
           .menu = u"mnuSearch"_s,
           .position = 110,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "By &Name...")),
           .shortcut = QKeySequence(Qt::Key_F4),
           .toolKey = u"toolSearchName"_s,
           .toolTip = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "Name Search")),
           .toolPosition = 410,
           .run = openSearch<NameSearch>()});
    t.Add({.name = u"SearchIng"_s,
           .menu = u"mnuSearch"_s,
           .position = 210,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "By &Ingredients...")),
           .shortcut = QKeySequence(Qt::Key_F5),
           .toolKey = u"toolSearchIng"_s,
           .toolTip = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "Ingredient Search")),
           .toolPosition = 420,
           .run = openSearch<IngSearch>()});
    t.Add({.name = u"SearchDesc"_s,
           .menu = u"mnuSearch"_s,
           .position = 220,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "By &Recipe...")),
           .shortcut = QKeySequence(Qt::Key_F6),
           .toolKey = u"toolSearchRec"_s,
           .toolTip = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "Recipe Search")),
           .toolPosition = 430,
           .run = openSearch<DescSearch>()});
    // Runs searchGlass rather than openSearch, because the shared dialog needs its signal
    // connected for each showing.
    t.Add({.name = u"SearchGlass"_s,
           .menu = u"mnuSearch"_s,
           .position = 230,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "By &Glassware")),
           .shortcut = QKeySequence(Qt::Key_F7),
           .toolKey = u"toolSearchGlass"_s,
           .toolTip = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "Glassware Search")),
           .toolPosition = 440,
           .run = searchGlass});
    // Sets no shortcut, so that member keeps its default.
    t.Add({.name = u"SearchCat"_s,
           .menu = u"mnuSearch"_s,
           .position = 240,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "By &Category...")),
           .toolKey = u"toolSearchCat"_s,
           .toolTip = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "Category Search")),
           .toolPosition = 450,
           .run = openSearch<frmSearchCategory>()});
}

} // namespace qfx::gui
