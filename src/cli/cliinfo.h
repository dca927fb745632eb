// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Texts made from the table of commands, so that they cannot drift from it: the manual page
// and the bash completion script (both written at build time), and the version line.

#include <QString>

namespace qfx::cli {

QString VersionText();
// The manual page quaffix-cli(1), in roff.
QString ManualPage();
// A bash completion script for quaffix-cli: the commands, the view letters, the print
// layouts, the words of the commands with fixed choices, and file names elsewhere.
QString BashCompletion();

} // namespace qfx::cli
