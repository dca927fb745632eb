// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace qfx::gui {

class CommandTable;

// Ingredient prices, ingredient types and the drink price worksheet.
void AddPricingCommands(CommandTable& table);

} // namespace qfx::gui
