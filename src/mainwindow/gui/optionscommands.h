#pragma once

namespace qfx::gui {

class CommandTable;

// "&Options..." (mnuToolsOptions): gives the main window's row its handler.
void AddOptionsCommands(CommandTable& table);

} // namespace qfx::gui
