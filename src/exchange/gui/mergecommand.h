// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace qfx::gui {

struct CommandContext;

// File > "&Merge...": shows the merge dialog, created once and kept with the main window.
void RunMergeCommand(CommandContext& context);

} // namespace qfx::gui
