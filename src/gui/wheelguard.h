// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace qfx::gui {

// A selection box or list whose change does something (stores a value, proposes one, loads
// a search) changes only on a deliberate choice: the mouse wheel over it acts only once it
// has the focus, and the wheel no longer gives it the focus. A click or Tab still does.
void KeepWheelOff(QWidget* control);

} // namespace qfx::gui
