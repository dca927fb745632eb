#pragma once

namespace qfx::gui {

class CommandTable;

// Drink Exchange import and export, the merge and the text export.
void AddExchangeCommands(CommandTable& table);

} // namespace qfx::gui
