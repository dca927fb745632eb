// The commands of this subsystem: one row each. A row without a handler is not yet
// available (shown disabled); its feature gives it the handler here.

#include "cabinet/gui/cabinetcommands.h"

#include "gui/commandtable.h"

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

void AddCabinetCommands(CommandTable& t)
{
    t.Add({.name = u"LiquorCabinet"_s, .menu = u"mnuTools"_s, .position = 110, .caption = u"&Liquor Cabinet..."_s});
}

} // namespace qfx::gui
