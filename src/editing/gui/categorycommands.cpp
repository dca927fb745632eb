// SPDX-License-Identifier: GPL-3.0-or-later
// The command of the drink category editor.

#include "editing/gui/categorycommands.h"

#include "editing/gui/frmDrinkCats.h"
#include "gui/commandtable.h"
#include "drinks/drinkhost.h"

#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

void AddCategoryCommands(CommandTable& t)
{
    t.Add({.name = u"mnuToolsDrinkCat"_s,
           .menu = u"mnuTools"_s,
           .position = 320,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "Edit Drink &Categories...")),
           .run = [](CommandContext& c) {
               frmDrinkCats::Shared(c.session, c.host, c.platform, &c.window).exec();
               // A renamed category shows at once.
               c.host.ShowDrink(c.host.CurrentDrinkName());
           }});
}

} // namespace qfx::gui
