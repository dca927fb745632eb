/*
 * Sets up the common list editor for ingredient types and finds or creates the one belonging to an
 * owner window.
 */
#include "editing/gui/frmEditIngTypes.h"

namespace qfx::gui {

frmEditIngTypes::frmEditIngTypes(Session& session, DrinkHost& /*host*/, platform::Platform& platform, QWidget* parent)
    : ListEditorDialog(editing::ListKind::IngredientTypes, session, platform, parent)
{
    setObjectName(QStringLiteral("frmEditIngTypes"));
}

frmEditIngTypes& frmEditIngTypes::Shared(Session& session, DrinkHost& host, platform::Platform& platform,
                                         QWidget* owner)
{
    if (owner) {
        // The null name matches any object name. A new editor gets owner as parent, so later calls
        // find it here.
        if (auto* kept = owner->findChild<frmEditIngTypes*>(QString(), Qt::FindDirectChildrenOnly))
            return *kept;
    }
    return *new frmEditIngTypes(session, host, platform, owner);
}

} // namespace qfx::gui
