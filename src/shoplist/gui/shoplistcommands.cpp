// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of this subsystem: one row each.

#include "shoplist/gui/shoplistcommands.h"

#include "gui/commandtable.h"
#include "drinks/drinkhost.h"
#include "platform/errormessage.h"
#include "platform/platform.h"
#include "printing/gui/qtpageprinter.h"
#include "shoplist/gui/ShopList.h"

#include <QDateTime>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

namespace {

// Print: the list in the print preview, from which it goes to any printer or a PDF file.
void printList(CommandContext& c, QWidget* parent, const QStringList& drinks, const QString& countText,
               shoplist::MeasureSystem system, const QList<shoplist::Row>& rows, const QList<shoplist::Row>& onHand)
{
    // The system's printer, on the paper the print layouts ask for.
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    print::QtPagePrinter::ApplyPaper(printer, QPageSize(QPageSize::Letter), QPageLayout::Portrait);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(shoplist::MessageTitle());
    // Filled by the handler below and read after the preview has closed. The handler may hold it
    // by reference because exec does not return before then.
    Status result;
    // The preview asks for the pages whenever it has to draw them and again when it prints, so
    // this can run several times and result holds the outcome of the latest run.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
        print::QtPagePrinter pages(*target);
        result = shoplist::PrintList(pages, drinks, countText, system, rows, QDateTime::currentDateTime(), onHand);
    });
    preview.exec();
    // Reported after closing, so that repeated drawing does not raise one message after another.
    if (!result)
        platform::ShowError(c.platform, result.error(), shoplist::MessageTitle());
}

void shoppingList(CommandContext& c)
{
    // Declared outside the block so that the dialog outlives the wait cursor, which covers only
    // the building of the dialog and its drink list.
    std::unique_ptr<ShopList> dialog;
    {
        platform::WaitCursor wait(c.platform);
        dialog = std::make_unique<ShopList>(c.session, c.host, c.platform, &c.window);
    }
    ShopList* d = dialog.get();
    // The handler refers to c and the dialog, and both live until exec has returned. The dialog is
    // also the parent of the preview, which therefore opens above it.
    QObject::connect(d, &ShopList::printRequested, d,
                     [&c, d](const QStringList& drinks, const QString& countText, shoplist::MeasureSystem system,
                             const QList<shoplist::Row>& rows, const QList<shoplist::Row>& onHand) {
                         printList(c, d, drinks, countText, system, rows, onHand);
                     });
    dialog->exec();
    // Runs after the dialog has closed, whichever way it was closed.
    c.host.SetDrinkIndex();
}

} // namespace

void AddShoplistCommands(CommandTable& t)
{
    // The macro only marks the caption for the translation tools and leaves the English text in
    // the table.
    t.Add({.name = u"ShoppingList"_s,
           .menu = u"mnuTools"_s,
           .position = 120,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Shopping List...")),
           .run = shoppingList});
}

} // namespace qfx::gui
