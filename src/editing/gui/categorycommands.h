#pragma once

namespace qfx::gui {

class CommandTable;

// Gives Tools > Edit Drink Categories... its handler (the row is added before).
void SetCategoryCommandHandlers(CommandTable& table);

} // namespace qfx::gui
