// The commands of this subsystem: one row each. A row without a handler is not yet
// available (shown disabled); its feature gives it the handler here.

#include "shoplist/gui/shoplistcommands.h"

#include "gui/commandtable.h"

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

void AddShoplistCommands(CommandTable& t)
{
    t.Add({.name = u"ShoppingList"_s, .menu = u"mnuTools"_s, .position = 120, .caption = u"&Shopping List..."_s});
}

} // namespace qfx::gui
