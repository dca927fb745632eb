#pragma once

namespace qfx::gui {

class CommandTable;

// The liquor cabinet.
void AddCabinetCommands(CommandTable& table);

} // namespace qfx::gui
