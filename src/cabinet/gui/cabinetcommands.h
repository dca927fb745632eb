// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace qfx::gui {

class CommandTable;

// The liquor cabinet.
void AddCabinetCommands(CommandTable& table);

} // namespace qfx::gui
