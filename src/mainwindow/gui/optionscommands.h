#pragma once

namespace qfx::gui {

class CommandTable;

// Tools > "&Options..." (mnuToolsOptions).
void AddOptionsCommands(CommandTable& table);

} // namespace qfx::gui
