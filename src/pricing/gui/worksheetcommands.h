// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace qfx::gui {

class CommandTable;

// Tools > "&Drink Price Worksheet..." (mnuToolsDrinkPrice).
void AddWorksheetCommands(CommandTable& table);

} // namespace qfx::gui
