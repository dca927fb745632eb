// The commands of this subsystem: one row each. A row without a handler is not yet
// available (shown disabled); its feature gives it the handler here.

#include "exchange/gui/exchangecommands.h"

#include "exchange/gui/mergecommand.h"
#include "gui/commandtable.h"

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

void AddExchangeCommands(CommandTable& t)
{
    t.Add({.name = u"mnuFileDXImport"_s, .menu = u"mnuFile"_s, .position = 110, .caption = u"Drink Exchange &Import"_s});
    t.Add({.name = u"mnuFileDXExport"_s, .menu = u"mnuFile"_s, .position = 120, .caption = u"&Drink Exchange Export"_s});
    t.Add({.name = u"Merge"_s, .menu = u"mnuFile"_s, .position = 210, .caption = u"&Merge..."_s, .run = RunMergeCommand});
    t.Add({.name = u"Export"_s, .menu = u"mnuFile"_s, .position = 220, .caption = u"&Export..."_s});
}

} // namespace qfx::gui
