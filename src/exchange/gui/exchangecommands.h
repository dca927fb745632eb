// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace qfx::gui {

class CommandTable;
struct CommandContext;

// Drink Exchange import and export, the merge and the text export.
void AddExchangeCommands(CommandTable& table);

// The Drink Exchange import dialog on a file (the start-up import: the command line's path).
void OpenDXImport(CommandContext& context, const QString& path);

} // namespace qfx::gui
