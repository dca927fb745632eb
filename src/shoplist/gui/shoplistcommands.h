// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace qfx::gui {

class CommandTable;

// The shopping list.
void AddShoplistCommands(CommandTable& table);

} // namespace qfx::gui
