// The command of the unit conversion utility.

#include "conversion/gui/conversioncommands.h"

#include "conversion/gui/frmMetricConvert.h"
#include "gui/commandtable.h"

#include <QDir>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

void AddConversionCommands(CommandTable& t)
{
    t.Add({.name = u"mnuToolsConvert"_s,
           .menu = u"mnuTools"_s,
           .position = 410,
           .caption = u"&Unit Conversions..."_s,
           .needsDatabase = false,
           .run = [](CommandContext& c) {
               // Created once and kept with the main window, so that it keeps its amount,
               // units and page between uses.
               auto* dialog = c.window.findChild<frmMetricConvert*>(QString(), Qt::FindDirectChildrenOnly);
               if (!dialog)
                   dialog = new frmMetricConvert(c.platform, &c.window, UserGuide(c));
               dialog->exec();
           }});
}

} // namespace qfx::gui
