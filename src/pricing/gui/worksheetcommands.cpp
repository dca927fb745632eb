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
    t.SetHandler(u"mnuToolsDrinkPrice"_s,
                 [](CommandContext& c) { frmDrinkPrices::Kept(c.session, c.host, c.platform, &c.window).ShowFull(); });
}

} // namespace qfx::gui
