// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/commandtable.h"

namespace qfx::gui {

// Marking, deleting and the clipboard: the Mark menu's commands, Edit > Delete, Copy to
// Clipboard and Append to Clipboard.
void AddMarkingCommands(CommandTable& table);

} // namespace qfx::gui
