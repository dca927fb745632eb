// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace qfx::gui {

class CommandTable;

// The simple searches, the advanced search and the similar drinks.
void AddSearchCommands(CommandTable& table);

} // namespace qfx::gui
