// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace qfx::gui {

class CommandTable;

// Tools > Unit Conversions.
void AddConversionCommands(CommandTable& table);

} // namespace qfx::gui
