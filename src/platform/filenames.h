// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a save dialog makes of the name the user typed.

#include <QString>

namespace qfx::platform {

// The path with the extension of the chosen filter ("Shopping Lists (*.LST)" gives ".LST")
// when the file name the user typed has none; a name with an extension, or a filter of any
// file ("*" or "*.*"), keeps the path as it is.
QString WithFilterExtension(const QString& path, const QString& selectedFilter);

} // namespace qfx::platform
