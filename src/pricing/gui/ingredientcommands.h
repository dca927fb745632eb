// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace qfx::gui {

class CommandTable;

// Tools > "Edit Ingredient &Prices..." and "Edit Ingredient &Types...".
void AddIngredientCommands(CommandTable& table);

} // namespace qfx::gui
