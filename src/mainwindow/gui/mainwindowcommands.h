// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/commandtable.h"

namespace qfx::gui {

// The menus of the menu bar and the main window's own commands: exit, the views, "Show
// All Drinks" and help (marking, deleting and the clipboard are in markingcommands.h, the
// options in optionscommands.h).
void AddMainWindowCommands(CommandTable& table);

// One part of the table: a function that adds its rows, each with its handler.
using CommandRegistration = void (*)(CommandTable&);

// Every part of the program's table: the main window's and every subsystem's, each kept in
// its own gui/ folder. No part touches another's rows, so their order decides only the
// order of CommandTable::Rows(); the menus and the toolbar sort by position.
const QList<CommandRegistration>& CommandRegistrations();

// The whole table: every part of CommandRegistrations(), in that order.
CommandTable ProgramCommands();

} // namespace qfx::gui
