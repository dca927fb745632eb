// The commands of this subsystem: one row each. A row without a handler is not yet
// available (shown disabled); its feature gives it the handler here.

#include "search/gui/searchcommands.h"

#include "gui/commandtable.h"
#include "search/gui/advsearchcommands.h"
#include "search/gui/simplesearchcommands.h"

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

void AddSearchCommands(CommandTable& t)
{
    AddSimpleSearchCommands(t);
    AddAdvancedSearchCommands(t);
}

} // namespace qfx::gui
