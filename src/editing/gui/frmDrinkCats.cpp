#include "editing/gui/frmDrinkCats.h"

namespace qfx::gui {

frmDrinkCats::frmDrinkCats(Session& session, DrinkHost& /*host*/, platform::Platform& platform, QWidget* parent)
    : ListEditorDialog(editing::ListKind::DrinkCategories, session, platform, parent)
{
    setObjectName(QStringLiteral("frmDrinkCats"));
}

frmDrinkCats& frmDrinkCats::Shared(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* owner)
{
    if (owner) {
        if (auto* kept = owner->findChild<frmDrinkCats*>(QString(), Qt::FindDirectChildrenOnly))
            return *kept;
    }
    return *new frmDrinkCats(session, host, platform, owner);
}

} // namespace qfx::gui
