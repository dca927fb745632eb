// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of this subsystem: one row each.

#include "printing/gui/printingcommands.h"

#include "gui/commandtable.h"
#include "gui/keptdialog.h"
#include "drinks/session.h"
#include "platform/errormessage.h"
#include "platform/platform.h"
#include "printing/gui/frmPrint.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

namespace {

// The print dialog is created once and kept with the main window, so that the printer, the
// format and the options stay for the rest of the run. Every opening lists every drink of
// the database once; the marked command preselects the marked ones.
void OpenPrintDialog(CommandContext& c, bool marked)
{
    Result<QStringList> names = print::AllDrinkNames(c.session.Db());
    Result<QStringList> preselect =
        marked ? print::MarkedDrinkNames(c.session.Db()) : Result<QStringList>(QStringList());
    if (!names || !preselect) {
        const Error& e = !names ? names.error() : preselect.error();
        platform::ShowError(c.platform, QCoreApplication::translate("Commands", "The drinks cannot be listed: "), e);
        return;
    }
    frmPrint& dialog = KeptDialog<frmPrint>(&c.window, c.session, c.host, c.platform, &c.window, UserGuide(c));
    dialog.Fill(names.value(), preselect.value());
    dialog.exec();
}

} // namespace

void AddPrintingCommands(CommandTable& t)
{
    t.Add({.name = u"FilePrint"_s,
           .menu = u"mnuFile"_s,
           .position = 310,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Print Drinks...")),
           .shortcut = QKeySequence(Qt::CTRL | Qt::Key_P),
           .toolKey = u"toolPrint"_s,
           .toolTip = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "Print")),
           .toolPosition = 130,
           .run = [](CommandContext& c) { OpenPrintDialog(c, false); }});
    t.Add({.name = u"mnuFilePrintMarked"_s,
           .menu = u"mnuFile"_s,
           .position = 320,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "P&rint Marked Drinks...")),
           .run = [](CommandContext& c) { OpenPrintDialog(c, true); }});
}

} // namespace qfx::gui
