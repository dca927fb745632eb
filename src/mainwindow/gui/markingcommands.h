#pragma once

#include "gui/commandtable.h"

namespace qfx::gui {

// Marking, deleting and the clipboard: the handlers of the Mark menu's commands, Delete,
// Copy to Clipboard and Append to Clipboard.
void AddMarkingHandlers(CommandTable& table);

} // namespace qfx::gui
