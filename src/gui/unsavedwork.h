// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace qfx::platform {
class Platform;
}

namespace qfx::gui {

// Whether a window holding changes may close without them: true when nothing changed, or
// when the user answers Yes to "Discard the changes?".
bool MayDiscardChanges(platform::Platform& platform, bool changed);

} // namespace qfx::gui
