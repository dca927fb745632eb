// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of this subsystem: one row each, with its handler.

#include "exchange/gui/exchangecommands.h"

#include "exchange/gui/frmDXExport.h"
#include "exchange/gui/frmDXImport.h"
#include "exchange/gui/frmExportAll.h"
#include "exchange/gui/mergecommand.h"
#include "gui/commandtable.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

namespace {

// Adds four rows to the command table under the File menu and opens the dialogs behind them. The
// handlers here build their dialog on the stack with the context's window as parent, and exec()
// runs it modally, so the dialog is gone by the time the handler returns.
void exportDrinks(CommandContext& c)
{
    frmDXExport dialog(c.session, c.host, c.platform, &c.window, UserGuide(c));
    dialog.exec();
}

void exportAll(CommandContext& c)
{
    frmExportAll dialog(c.session, c.platform, &c.window, UserGuide(c));
    dialog.exec();
}

} // namespace

// Only fills in the name; the import itself waits for the user to press the button. An empty path
// leaves the box blank.
void OpenDXImport(CommandContext& c, const QString& path)
{
    frmDXImport dialog(c.session, c.platform, &c.window, UserGuide(c));
    dialog.SetFileName(path);
    dialog.exec();
}

void AddExchangeCommands(CommandTable& t)
{
    // The menu has no file to offer, so the lambda passes an empty path and fits the two-argument
    // function to the one-argument handler.
    t.Add({.name = u"mnuFileDXImport"_s,
           .menu = u"mnuFile"_s,
           .position = 110,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "Drink Exchange &Import")),
           .run = [](CommandContext& c) { OpenDXImport(c, QString()); }});
    t.Add({.name = u"mnuFileDXExport"_s,
           .menu = u"mnuFile"_s,
           .position = 120,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Drink Exchange Export")),
           .run = exportDrinks});
    t.Add({.name = u"Merge"_s,
           .menu = u"mnuFile"_s,
           .position = 210,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Merge...")),
           .run = RunMergeCommand});
    t.Add({.name = u"Export"_s,
           .menu = u"mnuFile"_s,
           .position = 220,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Export...")),
           .run = exportAll});
}

} // namespace qfx::gui
