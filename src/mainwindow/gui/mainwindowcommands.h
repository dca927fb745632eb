#pragma once

#include "gui/commandtable.h"

namespace qfx::gui {

// The menus of the menu bar and the main window's own commands: exit, the views, "Show
// All Drinks", marking, deleting, the clipboard, the options and help.
void AddMainWindowCommands(CommandTable& table);

// The whole table: the main window's rows and every subsystem's. A subsystem whose
// commands are added here keeps its rows in its own gui/ folder.
CommandTable ProgramCommands();

} // namespace qfx::gui
