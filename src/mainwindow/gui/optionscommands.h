// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace qfx::gui {

class CommandTable;

// Tools > "&Options..." (mnuToolsOptions).
void AddOptionsCommands(CommandTable& table);

} // namespace qfx::gui
