// The commands of this subsystem: one row each. A row without a handler is not yet
// available (shown disabled); its feature gives it the handler here.

#include "search/gui/searchcommands.h"

#include "gui/commandtable.h"
#include "search/gui/advsearchcommands.h"

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

void AddSearchCommands(CommandTable& t)
{
    t.Add({.name = u"SearchName"_s, .menu = u"mnuSearch"_s, .position = 110, .caption = u"By &Name..."_s,
           .shortcut = QKeySequence(Qt::Key_F4), .toolKey = u"toolSearchName"_s, .toolTip = u"Name Search"_s,
           .toolPosition = 410});
    t.Add({.name = u"SearchIng"_s, .menu = u"mnuSearch"_s, .position = 210, .caption = u"By &Ingredients..."_s,
           .shortcut = QKeySequence(Qt::Key_F5), .toolKey = u"toolSearchIng"_s, .toolTip = u"Ingredient Search"_s,
           .toolPosition = 420});
    t.Add({.name = u"SearchDesc"_s, .menu = u"mnuSearch"_s, .position = 220, .caption = u"By &Recipe..."_s,
           .shortcut = QKeySequence(Qt::Key_F6), .toolKey = u"toolSearchRec"_s, .toolTip = u"Recipe Search"_s,
           .toolPosition = 430});
    t.Add({.name = u"SearchGlass"_s, .menu = u"mnuSearch"_s, .position = 230, .caption = u"By &Glassware"_s,
           .shortcut = QKeySequence(Qt::Key_F7), .toolKey = u"toolSearchGlass"_s, .toolTip = u"Glassware Search"_s,
           .toolPosition = 440});
    t.Add({.name = u"SearchCat"_s, .menu = u"mnuSearch"_s, .position = 240, .caption = u"By &Category..."_s,
           .toolKey = u"toolSearchCat"_s, .toolTip = u"Category Search"_s, .toolPosition = 450});
    AddAdvancedSearchCommands(t);
}

} // namespace qfx::gui
