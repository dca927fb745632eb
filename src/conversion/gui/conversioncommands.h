#pragma once

namespace qfx::gui {

class CommandTable;

// Tools > Unit Conversions.
void AddConversionCommands(CommandTable& table);

} // namespace qfx::gui
