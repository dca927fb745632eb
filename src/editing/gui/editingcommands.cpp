// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of this subsystem: one row each, with its handler.

#include "editing/gui/editingcommands.h"

#include "editing/gui/AddDrink.h"
#include "editing/gui/AddIngredient.h"
#include "gui/shared/SelectGlass.h"
#include "editing/gui/categorycommands.h"
#include "gui/commandtable.h"
#include "gui/keptdialog.h"
#include "pricing/gui/frmDrinkPrices.h"
#include "drinks/drinkhost.h"
#include "drinks/session.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

namespace {

// The ingredient entry and glassware dialogs are created once and kept with the main window,
// hidden between uses, so that they keep their tree and their last choice.
AddDrink::Helpers KeptDialogs(CommandContext& c)
{
    AddDrink::Helpers h;
    h.ingredientEntry = &KeptDialog<AddIngredient>(&c.window, c.session, c.platform, &c.window, UserGuide(c));
    h.glassware = &KeptDialog<SelectGlass>(&c.window, c.platform, &c.window, UserGuide(c));
    return h;
}

void RunEditor(CommandContext& c, editing::EditorMode mode)
{
    AddDrink dialog(c.session, c.host, c.platform, &c.window, mode, KeptDialogs(c), UserGuide(c));
    if (!dialog.Opened())
        return;
    // "Price &Settings" opens the price worksheet in its settings mode.
    QObject::connect(&dialog, &AddDrink::priceSettingsRequested, &dialog,
                     [&c] { frmDrinkPrices::Kept(c.session, c.host, c.platform, &c.window).ShowSettings(); });
    dialog.exec();
}

} // namespace

void AddEditingCommands(CommandTable& t)
{
    const QKeySequence ctrlA(Qt::CTRL | Qt::Key_A);
    const QKeySequence ctrlE(Qt::CTRL | Qt::Key_E);
    // Add and Edit are enabled only while the view allows them (the names view).
    const CommandRule byView = [](const CommandContext& c) { return c.host.AddEditAllowedByView(); };
    t.Add({.name = u"EditAdd"_s,
           .menu = u"mnuEdit"_s,
           .position = 110,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Add...")),
           .shortcut = ctrlA,
           .toolKey = u"toolAdd"_s,
           .toolTip = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "Add")),
           .toolPosition = 110,
           .enabledWhen = byView,
           .run = [](CommandContext& c) {
               // Only the names view takes new drinks.
               if (!c.session.IsView(views::ViewKind::Names))
                   return;
               RunEditor(c, editing::EditorMode::Add);
               c.host.SetDrinkIndex();
           }});
    t.Add({.name = u"EditEdit"_s,
           .menu = u"mnuEdit"_s,
           .position = 120,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Edit...")),
           .shortcut = ctrlE,
           .toolKey = u"toolEdit"_s,
           .toolTip = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "Edit")),
           .toolPosition = 120,
           .enabledWhen = byView,
           .run = [](CommandContext& c) {
               if (!c.session.IsView(views::ViewKind::Names) && !c.session.IsView(views::ViewKind::Marked))
                   return;
               if (c.host.CurrentDrinkName().isEmpty())
                   return;
               RunEditor(c, editing::EditorMode::Edit);
           }});
    AddCategoryCommands(t);
}

} // namespace qfx::gui
