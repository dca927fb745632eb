// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/gui/mergecommand.h"

#include "exchange/gui/frmMerge.h"
#include "gui/commandtable.h"
#include "gui/keptdialog.h"

#include <QDir>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

void RunMergeCommand(CommandContext& c)
{
    // Kept hidden between uses, so that the source path and the counts stay for the run.
    KeptDialog<frmMerge>(&c.window, c.session, c.host, c.platform, &c.window, UserGuide(c)).exec();
}

} // namespace qfx::gui
