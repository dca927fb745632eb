#pragma once

namespace qfx::gui {

class CommandTable;

// "&Drink Price Worksheet..." (mnuToolsDrinkPrice): gives the pricing row its handler.
void AddWorksheetCommands(CommandTable& table);

} // namespace qfx::gui
