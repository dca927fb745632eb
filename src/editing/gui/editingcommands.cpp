// The commands of this subsystem: one row each. A row without a handler is not yet
// available (shown disabled); its feature gives it the handler here.

#include "editing/gui/editingcommands.h"

#include "editing/gui/categorycommands.h"

#include "gui/commandtable.h"
#include "mainwindow/drinkhost.h"

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

void AddEditingCommands(CommandTable& t)
{
    const QKeySequence ctrlA(Qt::CTRL | Qt::Key_A);
    const QKeySequence ctrlE(Qt::CTRL | Qt::Key_E);
    // Add and Edit are enabled only while the view allows them (the names view).
    const CommandRule byView = [](const CommandContext& c) { return c.host.AddEditAllowedByView(); };
    t.Add({.name = u"EditAdd"_s, .menu = u"mnuEdit"_s, .position = 110, .caption = u"&Add..."_s, .shortcut = ctrlA,
           .toolKey = u"toolAdd"_s, .toolTip = u"Add"_s, .toolPosition = 110, .enabledWhen = byView});
    t.Add({.name = u"EditEdit"_s, .menu = u"mnuEdit"_s, .position = 120, .caption = u"&Edit..."_s, .shortcut = ctrlE,
           .toolKey = u"toolEdit"_s, .toolTip = u"Edit"_s, .toolPosition = 120, .enabledWhen = byView});
    t.Add({.name = u"mnuToolsDrinkCat"_s, .menu = u"mnuTools"_s, .position = 320,
           .caption = u"Edit Drink &Categories..."_s});
    SetCategoryCommandHandlers(t);
}

} // namespace qfx::gui
