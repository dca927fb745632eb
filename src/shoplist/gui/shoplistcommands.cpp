// The commands of this subsystem: one row each.

#include "shoplist/gui/shoplistcommands.h"

#include "gui/commandtable.h"
#include "mainwindow/drinkhost.h"
#include "platform/platform.h"
#include "shoplist/gui/ShopList.h"

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

namespace {

void shoppingList(CommandContext& c)
{
    std::unique_ptr<ShopList> dialog;
    {
        platform::WaitCursor wait(c.platform);
        dialog = std::make_unique<ShopList>(c.session, c.host, c.platform, &c.window);
    }
    dialog->SetPrintAvailable(false);
    dialog->exec();
    c.host.SetDrinkIndex();
}

} // namespace

void AddShoplistCommands(CommandTable& t)
{
    t.Add({.name = u"ShoppingList"_s, .menu = u"mnuTools"_s, .position = 120, .caption = u"&Shopping List..."_s,
           .run = shoppingList});
}

} // namespace qfx::gui
