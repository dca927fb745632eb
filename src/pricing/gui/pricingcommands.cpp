// The commands of this subsystem: one row each. A row without a handler is not yet
// available (shown disabled); its feature gives it the handler here.

#include "pricing/gui/pricingcommands.h"

#include "pricing/gui/ingredientcommands.h"

#include "gui/commandtable.h"

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

void AddPricingCommands(CommandTable& t)
{
    t.Add({.name = u"mnuToolsIngPrice"_s,
           .menu = u"mnuTools"_s,
           .position = 210,
           .caption = u"Edit Ingredient &Prices..."_s});
    t.Add({.name = u"mnuToolsIngTypes"_s,
           .menu = u"mnuTools"_s,
           .position = 220,
           .caption = u"Edit Ingredient &Types..."_s});
    t.Add({.name = u"mnuToolsDrinkPrice"_s,
           .menu = u"mnuTools"_s,
           .position = 310,
           .caption = u"&Drink Price Worksheet..."_s});
    SetIngredientCommandHandlers(t);
}

} // namespace qfx::gui
