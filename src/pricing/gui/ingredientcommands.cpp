// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of the ingredient price and ingredient type dialogs. Both dialogs are made
// for one use and discarded.

#include "pricing/gui/ingredientcommands.h"

#include "gui/commandtable.h"
#include "platform/platform.h"
#include "pricing/gui/frmIngredientPrices.h"
#include "pricing/gui/frmIngredientTypes.h"

#include <QWidget>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

void AddIngredientCommands(CommandTable& t)
{
    t.Add({.name = u"mnuToolsIngPrice"_s,
           .menu = u"mnuTools"_s,
           .position = 210,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "Edit Ingredient &Prices...")),
           .run = [](CommandContext& c) {
               frmIngredientPrices dialog(c.session, c.host, c.platform, &c.window);
               dialog.exec();
           }});
    t.Add({.name = u"mnuToolsIngTypes"_s,
           .menu = u"mnuTools"_s,
           .position = 220,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "Edit Ingredient &Types...")),
           .run = [](CommandContext& c) {
               std::unique_ptr<frmIngredientTypes> dialog;
               {
                   // The wait pointer while the dialog reads its lists.
                   platform::WaitCursor wait(c.platform);
                   dialog = std::make_unique<frmIngredientTypes>(c.session, c.host, c.platform, &c.window);
               }
               dialog->exec();
           }});
}

} // namespace qfx::gui
