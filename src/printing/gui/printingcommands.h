// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace qfx::gui {

class CommandTable;

// Printing drinks and marked drinks.
void AddPrintingCommands(CommandTable& table);

} // namespace qfx::gui
