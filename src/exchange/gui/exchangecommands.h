#pragma once

namespace qfx::gui {

class CommandTable;

// Drink Exchange import and export, the merge and the text export.
void AddExchangeCommands(CommandTable& table);

// The Drink Exchange import dialog on a file (the start-up import: the command line's path).
void OpenDXImport(CommandContext& context, const QString& path);

} // namespace qfx::gui
