// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/shared/ListEditorDialog.h"

namespace qfx {
class DrinkHost;
}

namespace qfx::gui {

// "Edit Ingredient Types": the editor of the ingredient types, opened from the ingredient
// types dialog's Edit Types....
// Created once and kept hidden between uses: Shared() gives the one kept by a window.
class frmEditIngTypes : public ListEditorDialog
{
    Q_OBJECT

public:
    frmEditIngTypes(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent = nullptr);

    // The editor kept by owner (the main window; a direct child of it), made on first use.
    // Run it with exec(); it refills its list each time it is shown.
    static frmEditIngTypes& Shared(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* owner);
};

} // namespace qfx::gui
