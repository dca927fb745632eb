// SPDX-License-Identifier: GPL-3.0-or-later
// The command of the options dialog: the dialog for one use, then the main window brought
// in line with the settings (by OK or Cancel alike).

#include "mainwindow/gui/optionscommands.h"

#include "gui/commandtable.h"
#include "mainwindow/gui/frmOptions.h"
#include "drinks/options.h"
#include "platform/errormessage.h"
#include "platform/platform.h"

#include <QDir>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

void AddOptionsCommands(CommandTable& t)
{
    t.Add({.name = u"mnuToolsOptions"_s,
           .menu = u"mnuTools"_s,
           .position = 510,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Options...")),
           .run = [](CommandContext& c) {
               {
                   frmOptions dlg(c.session, c.host, c.platform, &c.window, UserGuide(c));
                   dlg.ShowModal();
               }
               Status s = options::BringInLine(c.session, c.host, c.platform);
               if (!s)
                   platform::ShowError(c.platform, s.error());
           }});
}

} // namespace qfx::gui
