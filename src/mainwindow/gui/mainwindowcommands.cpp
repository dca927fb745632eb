// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's own commands and the table of every command of the program.

#include "mainwindow/gui/mainwindowcommands.h"

#include "cabinet/gui/cabinetcommands.h"
#include "conversion/gui/conversioncommands.h"
#include "editing/gui/editingcommands.h"
#include "exchange/gui/exchangecommands.h"
#include "drinks/drinkhost.h"
#include "drinks/session.h"
#include "mainwindow/gui/AboutBox.h"
#include "mainwindow/gui/backupcommands.h"
#include "mainwindow/gui/markingcommands.h"
#include "mainwindow/gui/optionscommands.h"
#include "platform/platform.h"
#include "pricing/gui/pricingcommands.h"
#include "printing/gui/printingcommands.h"
#include "search/gui/searchcommands.h"
#include "shoplist/gui/shoplistcommands.h"

#include <QDir>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

namespace {

// Joins the name to the program's folder without checking that the file exists; filePath() returns
// an absolute name unchanged.
QString programFile(const CommandContext& c, const QString& fileName)
{
    return QDir(c.programDir).filePath(fileName);
}

// Makes the handler shared by the view rows. The kind is captured by value, because the handler
// runs long after this call has ended, while the context is supplied afresh on each run.
CommandHandler buildView(views::ViewKind kind)
{
    return [kind](CommandContext& c) { c.host.BuildView(kind); };
}

} // namespace

// Adds the menus and then the rows that name them by key, such as u"mnuView"; a misspelt key would
// not match the menu meant. The positions leave gaps, so a row at 115 fits between 110 and 120
// without renumbering.
void AddMainWindowCommands(CommandTable& t)
{
    // QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves the English in
    // place. Whoever displays it has to look it up under the same context, "Commands".
    t.AddMenu(u"mnuFile"_s, QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&File")));
    t.AddMenu(u"mnuEdit"_s, QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Edit")));
    t.AddMenu(u"mnuView"_s, QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&View")));
    t.AddMenu(u"mnuSearch"_s, QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Search")));
    t.AddMenu(u"mnuMark"_s, QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Mark")));
    t.AddMenu(u"mnuTools"_s, QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Tools")));
    t.AddMenu(u"mnuHelp"_s, QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Help")));

    using views::ViewKind;
    // Qt::CTRL stands for the Command key on macOS, so ctrl(Qt::Key_N) is Ctrl+N elsewhere and
    // Command+N there.
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };

    // File.
    t.Add({.name = u"FileExit"_s,
           .menu = u"mnuFile"_s,
           .position = 910,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "E&xit")),
           .shortcut = QKeySequence(Qt::CTRL | Qt::Key_Q),
           .needsDatabase = false,
           .run = [](CommandContext& c) { c.window.close(); }});

    // View.
    t.Add({.name = u"mnuSortName"_s,
           .menu = u"mnuView"_s,
           .position = 110,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "By &Name")),
           .shortcut = ctrl(Qt::Key_N),
           .toolKey = u"toolViewName"_s,
           .toolTip = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "View by Name")),
           .toolPosition = 310,
           .checkable = true,
           .run = buildView(ViewKind::Names)});
    // Designated initialisers must follow the order in which the row's fields are declared. A
    // field may be left out and then keeps its default, but it cannot be moved.
    t.Add({.name = u"mnuSortPrimary"_s,
           .menu = u"mnuView"_s,
           .position = 120,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "By &Liquor")),
           .shortcut = ctrl(Qt::Key_L),
           .toolKey = u"toolViewLiq"_s,
           .toolTip = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "View by Liquor")),
           .toolPosition = 320,
           .checkable = true,
           .run = buildView(ViewKind::Liquors)});
    t.Add({.name = u"mnuSortGlass"_s,
           .menu = u"mnuView"_s,
           .position = 130,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "By &Glassware")),
           .shortcut = ctrl(Qt::Key_G),
           .toolKey = u"toolViewGlass"_s,
           .toolTip = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "View by Glassware")),
           .toolPosition = 330,
           .checkable = true,
           .run = buildView(ViewKind::Glasses)});
    // Menu and toolbar have separate positions: the category view comes before the marked drinks
    // in the menu (140 and 210) but after them on the toolbar (350 and 340).
    t.Add({.name = u"mnuViewCategory"_s,
           .menu = u"mnuView"_s,
           .position = 140,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&By Category")),
           .shortcut = ctrl(Qt::Key_B),
           .toolKey = u"toolViewCat"_s,
           .toolTip = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "View by Category")),
           .toolPosition = 350,
           .checkable = true,
           .run = buildView(ViewKind::Categories)});
    // This view and the cabinet view have no shortcut, so they are reached through the menu or the
    // toolbar.
    t.Add({.name = u"mnuSortMarked"_s,
           .menu = u"mnuView"_s,
           .position = 210,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Marked Drinks")),
           .toolKey = u"toolViewMarked"_s,
           .toolTip = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "View Marked")),
           .toolPosition = 340,
           .checkable = true,
           .run = buildView(ViewKind::Marked)});
    t.Add({.name = u"mnuSortLiqCab"_s,
           .menu = u"mnuView"_s,
           .position = 220,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "Liquor &Cabinet View")),
           .toolKey = u"toolViewLQ"_s,
           .toolTip = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "Liquor Cabinet View")),
           .toolPosition = 360,
           .checkable = true,
           .run = buildView(ViewKind::LiqCab)});
    // Unlike the views this row is not checkable, since it carries out an action and is not a
    // state that stays on. Its toolbar position, 210, puts it ahead of the view buttons, which
    // start at 310.
    t.Add({.name = u"ShowAll"_s,
           .menu = u"mnuView"_s,
           .position = 310,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Show All Drinks")),
           .shortcut = QKeySequence(Qt::Key_F9),
           .toolKey = u"toolUndoSearch"_s,
           .toolTip = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "Undo Search")),
           .toolPosition = 210,
           .run = [](CommandContext& c) { c.host.ShowAllDrinks(); }});

    // Help.
    t.Add({.name = u"HelpContents"_s,
           .menu = u"mnuHelp"_s,
           .position = 110,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Contents")),
           .shortcut = QKeySequence(Qt::Key_F1),
           .needsDatabase = false,
           .run = [](CommandContext& c) { c.platform.showHelp(UserGuide(c), platform::HelpCommand::Contents); }});
    // The help rows set needsDatabase to false, as does Exit, because their handlers work without
    // an open drink database.
    t.Add({.name = u"HelpSearch"_s,
           .menu = u"mnuHelp"_s,
           .position = 120,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Search for Help on...")),
           .needsDatabase = false,
           .run = [](CommandContext& c) {
               // The file name is resolved when the command runs, from the programDir of the
               // context it is given, so the table itself holds no path.
               c.platform.showHelp(programFile(c, u"quafx40.hlp"_s), platform::HelpCommand::Search, QString());
           }});
    t.Add({.name = u"BeerGuide"_s,
           .menu = u"mnuHelp"_s,
           .position = 210,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Beer Guide")),
           .needsDatabase = false,
           .run = [](CommandContext& c) {
               // The beer guide is a help file of its own, opened with Show, where the user guide
               // is opened at its Contents.
               c.platform.showHelp(programFile(c, u"beerhlp.hlp"_s), platform::HelpCommand::Show);
           }});
    t.Add({.name = u"HelpAbout"_s,
           .menu = u"mnuHelp"_s,
           .position = 310,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&About Quaffix...")),
           .needsDatabase = false,
           .run = [](CommandContext& c) {
               // IsOpen() is asked first, so Db() is only used while a database is open; otherwise
               // the box gets an empty path. exec() blocks, so the box can live on the stack.
               AboutBox box(&c.window, c.session.IsOpen() ? c.session.Db().path() : QString());
               box.exec();
           }});
}

// The list is built on the first call and kept for the rest of the run, so the returned reference
// stays valid. A subsystem's commands reach the program only if its function is listed here.
const QList<CommandRegistration>& CommandRegistrations()
{
    static const QList<CommandRegistration> parts{
        AddMainWindowCommands, AddMarkingCommands, AddOptionsCommands,    AddExchangeCommands,
        AddPrintingCommands,   AddEditingCommands, AddSearchCommands,     AddCabinetCommands,
        AddShoplistCommands,   AddPricingCommands, AddConversionCommands, AddBackupCommands,
    };
    return parts;
}

// Each call builds a new table by running every registered function once on it. The main window's
// part comes first, so its rows lead in Rows().
CommandTable ProgramCommands()
{
    CommandTable t;
    for (const CommandRegistration add : CommandRegistrations())
        add(t);
    return t;
}

} // namespace qfx::gui
