// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/gui/frmDrinkCats.h"

#include "gui/keptdialog.h"

namespace qfx::gui {

// The base class does the editing, steered by the list kind; the host is accepted but not used.
frmDrinkCats::frmDrinkCats(Session& session, DrinkHost& /*host*/, platform::Platform& platform, QWidget* parent)
    : ListEditorDialog(editing::ListKind::DrinkCategories, session, platform, parent)
{
    setObjectName(QStringLiteral("frmDrinkCats"));
}

frmDrinkCats& frmDrinkCats::Shared(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* owner)
{
    // The owner goes in twice: to KeptDialog itself and as the new editor's parent.
    return KeptDialog<frmDrinkCats>(owner, session, host, platform, owner);
}

} // namespace qfx::gui
