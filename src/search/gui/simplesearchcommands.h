// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace qfx::gui {

class CommandTable;

// The five simple searches of the Search menu and their toolbar buttons.
void AddSimpleSearchCommands(CommandTable& table);

} // namespace qfx::gui
