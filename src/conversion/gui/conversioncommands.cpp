// SPDX-License-Identifier: GPL-3.0-or-later
// The command of the unit conversion utility.

#include "conversion/gui/conversioncommands.h"

#include "gui/shared/frmMetricConvert.h"
#include "gui/commandtable.h"
#include "gui/keptdialog.h"

#include <QDir>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

void AddConversionCommands(CommandTable& t)
{
    t.Add({.name = u"mnuToolsConvert"_s,
           .menu = u"mnuTools"_s,
           .position = 410,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Unit Conversions...")),
           .needsDatabase = false,
           .run = [](CommandContext& c) {
               // Created once and kept with the main window, so that it keeps its amount,
               // units and page between uses.
               KeptDialog<frmMetricConvert>(&c.window, c.platform, &c.window, UserGuide(c)).exec();
           }});
}

} // namespace qfx::gui
