// SPDX-License-Identifier: GPL-3.0-or-later
// The command of the drink price worksheet: the kept worksheet in full mode; when it
// closes the main window shows its drink again.

#include "pricing/gui/worksheetcommands.h"

#include "gui/commandtable.h"
#include "pricing/gui/frmDrinkPrices.h"

#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

void AddWorksheetCommands(CommandTable& t)
{
    t.Add(
        {.name = u"mnuToolsDrinkPrice"_s,
         .menu = u"mnuTools"_s,
         .position = 310,
         .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Drink Price Worksheet...")),
         .run = [](CommandContext& c) { frmDrinkPrices::Kept(c.session, c.host, c.platform, &c.window).ShowFull(); }});
}

} // namespace qfx::gui
