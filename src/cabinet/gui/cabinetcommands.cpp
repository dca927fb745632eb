// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of this subsystem: one row each, with its handler.

#include "cabinet/gui/cabinetcommands.h"

#include "cabinet/gui/Stock.h"
#include "gui/commandtable.h"
#include "drinks/drinkhost.h"

#include <QDir>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

void AddCabinetCommands(CommandTable& t)
{
    t.Add({.name = u"LiquorCabinet"_s,
           .menu = u"mnuTools"_s,
           .position = 110,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Liquor Cabinet...")),
           .run = [](CommandContext& c) {
               // Created for one use: each opening starts afresh.
               Stock dialog(c.session, c.host, c.platform, &c.window, UserGuide(c));
               dialog.exec();
               // The cabinet may have changed what is on hand and the highlighting.
               c.host.ShowDrink(c.host.CurrentDrinkName());
               c.host.SetDrinkIndex();
           }});
}

} // namespace qfx::gui
