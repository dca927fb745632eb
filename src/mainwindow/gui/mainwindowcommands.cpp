// The main window's own commands and the table of every command of the program.

#include "mainwindow/gui/mainwindowcommands.h"

#include "cabinet/gui/cabinetcommands.h"
#include "conversion/gui/conversioncommands.h"
#include "editing/gui/editingcommands.h"
#include "exchange/gui/exchangecommands.h"
#include "drinks/drinkhost.h"
#include "mainwindow/gui/AboutBox.h"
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

QString programFile(const CommandContext& c, const QString& fileName)
{
    return QDir(c.programDir).filePath(fileName);
}

CommandHandler buildView(views::ViewKind kind)
{
    return [kind](CommandContext& c) { c.host.BuildView(kind); };
}

} // namespace

void AddMainWindowCommands(CommandTable& t)
{
    t.AddMenu(u"mnuFile"_s, u"&File"_s);
    t.AddMenu(u"mnuEdit"_s, u"&Edit"_s);
    t.AddMenu(u"mnuView"_s, u"&View"_s);
    t.AddMenu(u"mnuSearch"_s, u"&Search"_s);
    t.AddMenu(u"mnuMark"_s, u"&Mark"_s);
    t.AddMenu(u"mnuTools"_s, u"&Tools"_s);
    t.AddMenu(u"mnuHelp"_s, u"&Help"_s);

    using views::ViewKind;
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };

    // File.
    t.Add({.name = u"FileExit"_s,
           .menu = u"mnuFile"_s,
           .position = 910,
           .caption = u"E&xit"_s,
           .shortcut = QKeySequence(Qt::CTRL | Qt::Key_Q),
           .needsDatabase = false,
           .run = [](CommandContext& c) { c.window.close(); }});

    // View.
    t.Add({.name = u"mnuSortName"_s,
           .menu = u"mnuView"_s,
           .position = 110,
           .caption = u"By &Name"_s,
           .shortcut = ctrl(Qt::Key_N),
           .toolKey = u"toolViewName"_s,
           .toolTip = u"View by Name"_s,
           .toolPosition = 310,
           .checkable = true,
           .run = buildView(ViewKind::Names)});
    t.Add({.name = u"mnuSortPrimary"_s,
           .menu = u"mnuView"_s,
           .position = 120,
           .caption = u"By &Liquor"_s,
           .shortcut = ctrl(Qt::Key_L),
           .toolKey = u"toolViewLiq"_s,
           .toolTip = u"View by Liquor"_s,
           .toolPosition = 320,
           .checkable = true,
           .run = buildView(ViewKind::Liquors)});
    t.Add({.name = u"mnuSortGlass"_s,
           .menu = u"mnuView"_s,
           .position = 130,
           .caption = u"By &Glassware"_s,
           .shortcut = ctrl(Qt::Key_G),
           .toolKey = u"toolViewGlass"_s,
           .toolTip = u"View by Glassware"_s,
           .toolPosition = 330,
           .checkable = true,
           .run = buildView(ViewKind::Glasses)});
    t.Add({.name = u"mnuViewCategory"_s,
           .menu = u"mnuView"_s,
           .position = 140,
           .caption = u"&By Category"_s,
           .shortcut = ctrl(Qt::Key_B),
           .toolKey = u"toolViewCat"_s,
           .toolTip = u"View by Category"_s,
           .toolPosition = 350,
           .checkable = true,
           .run = buildView(ViewKind::Categories)});
    t.Add({.name = u"mnuSortMarked"_s,
           .menu = u"mnuView"_s,
           .position = 210,
           .caption = u"&Marked Drinks"_s,
           .toolKey = u"toolViewMarked"_s,
           .toolTip = u"View Marked"_s,
           .toolPosition = 340,
           .checkable = true,
           .run = buildView(ViewKind::Marked)});
    t.Add({.name = u"mnuSortLiqCab"_s,
           .menu = u"mnuView"_s,
           .position = 220,
           .caption = u"Liquor &Cabinet View"_s,
           .toolKey = u"toolViewLQ"_s,
           .toolTip = u"Liquor Cabinet View"_s,
           .toolPosition = 360,
           .checkable = true,
           .run = buildView(ViewKind::LiqCab)});
    t.Add({.name = u"ShowAll"_s,
           .menu = u"mnuView"_s,
           .position = 310,
           .caption = u"&Show All Drinks"_s,
           .shortcut = QKeySequence(Qt::Key_F9),
           .toolKey = u"toolUndoSearch"_s,
           .toolTip = u"Undo Search"_s,
           .toolPosition = 210,
           .run = [](CommandContext& c) { c.host.ShowAllDrinks(); }});

    // Help.
    t.Add({.name = u"HelpContents"_s,
           .menu = u"mnuHelp"_s,
           .position = 110,
           .caption = u"&Contents"_s,
           .shortcut = QKeySequence(Qt::Key_F1),
           .needsDatabase = false,
           .run = [](CommandContext& c) { c.platform.showHelp(UserGuide(c), platform::HelpCommand::Contents); }});
    t.Add({.name = u"HelpSearch"_s,
           .menu = u"mnuHelp"_s,
           .position = 120,
           .caption = u"&Search for Help on..."_s,
           .needsDatabase = false,
           .run = [](CommandContext& c) {
               c.platform.showHelp(programFile(c, u"quafx40.hlp"_s), platform::HelpCommand::Search, QString());
           }});
    t.Add({.name = u"BeerGuide"_s,
           .menu = u"mnuHelp"_s,
           .position = 210,
           .caption = u"&Beer Guide"_s,
           .needsDatabase = false,
           .run = [](CommandContext& c) {
               c.platform.showHelp(programFile(c, u"beerhlp.hlp"_s), platform::HelpCommand::Show);
           }});
    t.Add({.name = u"HelpAbout"_s,
           .menu = u"mnuHelp"_s,
           .position = 310,
           .caption = u"&About Quaffix..."_s,
           .needsDatabase = false,
           .run = [](CommandContext& c) {
               AboutBox box(&c.window);
               box.exec();
           }});
}

const QList<CommandRegistration>& CommandRegistrations()
{
    static const QList<CommandRegistration> parts{
        AddMainWindowCommands, AddMarkingCommands, AddOptionsCommands,    AddExchangeCommands,
        AddPrintingCommands,   AddEditingCommands, AddSearchCommands,     AddCabinetCommands,
        AddShoplistCommands,   AddPricingCommands, AddConversionCommands,
    };
    return parts;
}

CommandTable ProgramCommands()
{
    CommandTable t;
    for (const CommandRegistration add : CommandRegistrations())
        add(t);
    return t;
}

} // namespace qfx::gui
