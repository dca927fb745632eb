// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of this subsystem: one row each, with its handler.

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
