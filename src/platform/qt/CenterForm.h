// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace qfx::platform {

// Centres a window on its screen, 100 twips from an edge where it would not fit.
void CenterForm(QWidget* window);

} // namespace qfx::platform
