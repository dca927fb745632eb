// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace qfx::gui {

class CommandTable;

// The drink editor (Edit > Add, Edit) and the drink category editor.
void AddEditingCommands(CommandTable& table);

} // namespace qfx::gui
