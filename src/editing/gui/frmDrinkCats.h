// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/categoryeditors.h"
#include "gui/shared/ListEditorDialog.h"

namespace qfx {
class DrinkHost;
}

namespace qfx::gui {

// "Edit Drink Categories": the editor of the drink categories, opened from Tools > Edit
// Drink Categories..., the drink editor and Convert to Category.
// Created once and kept hidden between uses: Shared() gives the one kept by a window.
class frmDrinkCats : public ListEditorDialog
{
    Q_OBJECT

public:
    frmDrinkCats(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent = nullptr);

    // The editor kept by owner (the main window; a direct child of it), made on first use.
    // Run it with exec(); it refills its list each time it is shown.
    static frmDrinkCats& Shared(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* owner);
};

} // namespace qfx::gui
