// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of this subsystem: the ingredient dialogs' and the worksheet's, each file
// adding its rows with their handlers.

#include "pricing/gui/pricingcommands.h"

#include "pricing/gui/ingredientcommands.h"
#include "pricing/gui/worksheetcommands.h"

namespace qfx::gui {

void AddPricingCommands(CommandTable& t)
{
    AddIngredientCommands(t);
    AddWorksheetCommands(t);
}

} // namespace qfx::gui
