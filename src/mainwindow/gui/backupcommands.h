// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/commandtable.h"

namespace qfx::gui {

// File > "Back Up Database..." and "Restore Database...": a checked copy of the drink
// database, and a copy put in its place (the window then opens it as at start-up).
void AddBackupCommands(CommandTable& table);

// The handlers, for the tests.
void BackUpDatabase(CommandContext& c);
void RestoreDatabase(CommandContext& c);

} // namespace qfx::gui
