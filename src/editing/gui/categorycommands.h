// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace qfx::gui {

class CommandTable;

// Tools > "Edit Drink &Categories..." (mnuToolsDrinkCat).
void AddCategoryCommands(CommandTable& table);

} // namespace qfx::gui
