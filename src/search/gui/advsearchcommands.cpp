// SPDX-License-Identifier: GPL-3.0-or-later
// The advanced search and Find Similar Drinks commands.

#include "search/gui/advsearchcommands.h"

#include "gui/commandtable.h"
#include "gui/keptdialog.h"
#include "drinks/drinkhost.h"
#include "drinks/session.h"
#include "platform/errormessage.h"
#include "platform/platform.h"
#include "search/gui/frmAdvSearch.h"
#include "search/similar.h"

#include <QDir>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

namespace {

// The dialog is created on first use and kept with the main window, so that its rows stay
// between uses.
frmAdvSearch& advancedSearch(CommandContext& c)
{
    return KeptDialog<frmAdvSearch>(&c.window, c.session, c.host, c.platform, &c.window, UserGuide(c));
}

// exec() blocks until the dialog is accepted or rejected, and SetDrinkIndex follows in both cases,
// so a cancelled search runs it too.
void RunAdvancedSearch(CommandContext& c)
{
    advancedSearch(c).exec();
    c.host.SetDrinkIndex();
}

// Builds its conditions from the ingredients of the current drink. With no current drink or no
// ingredients it ends silently; a failed lookup is the one case that shows a message.
void RunSimilarDrinks(CommandContext& c)
{
    const QString name = c.host.CurrentDrinkName();
    if (name.isEmpty())
        return;
    Result<std::optional<display::DrinkDisplay>> shown = c.session.LookupDrink(name);
    if (!shown) {
        platform::ShowError(c.platform, shown.error());
        return;
    }
    // LookupDrink can succeed and still hold no drink, so the optional is tested apart from the
    // error. DrinkRows is dereferenced just below and has to be tested here as well.
    if (!shown.value() || !c.session.DrinkRows())
        return;
    const QStringList ingredients = search::DrinkIngredients(*c.session.DrinkRows());
    if (ingredients.isEmpty())
        return;
    // This is the same kept dialog that Advanced Search uses, so FillSimilar overwrites the rows
    // left there. It is fetched after all the checks, so that an early return leaves those rows
    // untouched.
    frmAdvSearch& dialog = advancedSearch(c);
    dialog.FillSimilar(ingredients);
    dialog.exec();
    c.host.SetDrinkIndex();
}

} // namespace

void AddAdvancedSearchCommands(CommandTable& t)
{
    // QT_TRANSLATE_NOOP just marks the texts for extraction under the context "Commands"; the
    // table receives them in English, and a lookup of the translation has to use that same
    // context.
    t.Add({.name = u"mnuSrchAdv"_s,
           .menu = u"mnuSearch"_s,
           .position = 310,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Advanced Search...")),
           .toolKey = u"toolSearchAdv"_s,
           .toolTip = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "Advanced Search")),
           .toolPosition = 460,
           .run = RunAdvancedSearch});
    t.Add({.name = u"nmuSearchSimilar"_s,
           .menu = u"mnuSearch"_s,
           .position = 410,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "Find &Similar Drinks")),
           .toolKey = u"toolSearchSimilar"_s,
           .toolTip = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "Find Similar Drinks")),
           .toolPosition = 470,
           .run = RunSimilarDrinks});
}

} // namespace qfx::gui
