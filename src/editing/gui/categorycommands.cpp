// SPDX-License-Identifier: GPL-3.0-or-later
// The command of the drink category editor.

#include "editing/gui/categorycommands.h"

#include "editing/gui/frmDrinkCats.h"
#include "gui/commandtable.h"
#include "drinks/drinkhost.h"
#include "drinks/session.h"

#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

void AddCategoryCommands(CommandTable& t)
{
    t.Add({.name = u"mnuToolsDrinkCat"_s,
           .menu = u"mnuTools"_s,
           .position = 320,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "Edit Drink &Categories...")),
           .run = [](CommandContext& c) {
               frmDrinkCats& editor = frmDrinkCats::Shared(c.session, c.host, c.platform, &c.window);
               bool changed = false;
               const QMetaObject::Connection watch =
                   QObject::connect(&editor, &frmDrinkCats::listChanged, &editor, [&changed] { changed = true; });
               editor.exec();
               QObject::disconnect(watch);
               const QString shown = c.host.CurrentDrinkName();
               // The categories view shows its headings as they now are: a removed category
               // goes, a renamed one shows its new name.
               if (changed && c.session.IsView(views::ViewKind::Categories))
                   c.host.BuildView(views::ViewKind::Categories);
               // A renamed category shows at once.
               c.host.ShowDrink(shown);
           }});
}

} // namespace qfx::gui
