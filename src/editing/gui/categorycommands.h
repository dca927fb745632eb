#pragma once

namespace qfx::gui {

class CommandTable;

// Tools > "Edit Drink &Categories..." (mnuToolsDrinkCat).
void AddCategoryCommands(CommandTable& table);

} // namespace qfx::gui
