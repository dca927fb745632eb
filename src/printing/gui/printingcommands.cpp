// The commands of this subsystem: one row each. A row without a handler is not yet
// available (shown disabled); its feature gives it the handler here.

#include "printing/gui/printingcommands.h"

#include "gui/commandtable.h"

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

void AddPrintingCommands(CommandTable& t)
{
    t.Add({.name = u"FilePrint"_s, .menu = u"mnuFile"_s, .position = 310, .caption = u"&Print Drinks..."_s,
           .shortcut = QKeySequence(Qt::CTRL | Qt::Key_P), .toolKey = u"toolPrint"_s, .toolTip = u"Print"_s,
           .toolPosition = 130});
    t.Add({.name = u"mnuFilePrintMarked"_s, .menu = u"mnuFile"_s, .position = 320,
           .caption = u"P&rint Marked Drinks..."_s});
}

} // namespace qfx::gui
