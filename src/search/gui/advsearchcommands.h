// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace qfx::gui {

class CommandTable;

// "Advanced Search..." and "Find Similar Drinks", with their toolbar buttons.
void AddAdvancedSearchCommands(CommandTable& table);

} // namespace qfx::gui
