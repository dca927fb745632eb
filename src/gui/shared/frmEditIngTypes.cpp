// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shared/frmEditIngTypes.h"

#include "editing/categoryeditors.h"
#include "gui/keptdialog.h"

namespace qfx::gui {

frmEditIngTypes::frmEditIngTypes(Session& session, DrinkHost& /*host*/, platform::Platform& platform, QWidget* parent)
    : ListEditorDialog(editing::ListKind::IngredientTypes, session, platform, parent)
{
    setObjectName(QStringLiteral("frmEditIngTypes"));
}

frmEditIngTypes& frmEditIngTypes::Shared(Session& session, DrinkHost& host, platform::Platform& platform,
                                         QWidget* owner)
{
    return KeptDialog<frmEditIngTypes>(owner, session, host, platform, owner);
}

} // namespace qfx::gui
