#pragma once

namespace qfx::gui {

class CommandTable;

// Gives Tools > Edit Ingredient Prices... and Edit Ingredient Types... their handlers (the
// rows are added before).
void SetIngredientCommandHandlers(CommandTable& table);

} // namespace qfx::gui
