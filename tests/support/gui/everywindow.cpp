// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/gui/everywindow.h"

#include <QTest>

#include "cabinet/gui/Stock.h"
#include "editing/gui/AddDrink.h"
#include "editing/gui/AddIngredient.h"
#include "editing/gui/frmDrinkCats.h"
#include "exchange/gui/frmDXExport.h"
#include "exchange/gui/frmDXImport.h"
#include "exchange/gui/frmExportAll.h"
#include "exchange/gui/frmMerge.h"
#include "gui/shared/SelectGlass.h"
#include "gui/shared/frmEditIngTypes.h"
#include "gui/shared/frmMetricConvert.h"
#include "mainwindow/gui/AboutBox.h"
#include "mainwindow/gui/Splash.h"
#include "mainwindow/gui/frmConvToCat.h"
#include "mainwindow/gui/frmOptions.h"
#include "platform/qt/helpviewer.h"
#include "pricing/gui/frmDrinkPrices.h"
#include "pricing/gui/frmIngredientPrices.h"
#include "pricing/gui/frmIngredientTypes.h"
#include "printing/gui/frmPrint.h"
#include "search/gui/DescSearch.h"
#include "search/gui/IngSearch.h"
#include "search/gui/NameSearch.h"
#include "search/gui/frmAdvSearch.h"
#include "search/gui/frmSearchCategory.h"
#include "shoplist/gui/ShopList.h"

#include <QAccessible>
#include <QComboBox>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace qfx::test {

namespace {

// Makes the program's windows for tests that go through all of them, and checks two things in a
// window: accessible names and text contrast. EveryWindow pairs a name with a function that makes
// the window; the data rows hold positions in that list, and ShowEveryWindowRow turns a position
// back into a window on screen. The two checks take any widget, change nothing in it and return
// their findings as texts, so an empty list means that nothing was found.
template <class T>
WindowMaker hosted(const char* name)
{
    return {QString::fromLatin1(name), [](Session& s, gui::Mixomat& w, platform::Platform& p) {
                // The main window is passed twice, as the host the form works with and as its Qt
                // parent. The unique_ptr owns the form too, so it must be let go before the main
                // window is destroyed; deleting a child first takes it off its parent's list, and
                // it is not deleted twice.
                return std::unique_ptr<QWidget>(new T(s, w, p, &w));
            }};
}

// For forms whose constructor takes the main window only as the parent.
template <class T>
WindowMaker unhosted(const char* name)
{
    return {QString::fromLatin1(name), [](Session& s, gui::Mixomat& w, platform::Platform& p) {
                return std::unique_ptr<QWidget>(new T(s, p, &w));
            }};
}

// Goes depth first through the accessible tree and adds a text to faults for each control without
// a usable name. The depth limit ends the recursion should the interfaces ever lead back to
// themselves.
void walk(QAccessibleInterface* iface, QStringList& faults, int depth)
{
    if (!iface || depth > 64)
        return;
    // Null for interfaces that stand for no widget, such as the items of a list; these are not
    // tested, but their children are still visited.
    auto* widget = qobject_cast<QWidget*>(iface->object());
    // A combo box's popup list and line edit are parts of the box, which is named itself.
    for (QWidget* up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget()) {
        // Returning leaves out the whole branch. The search starts at the parent, so the box
        // itself is still tested.
        if (qobject_cast<QComboBox*>(up))
            return;
    }
    if (widget && iface->state().focusable) {
        // A name such as "..." is a fault, while "OK" or a single letter of any script passes.
        // Being static, the expression is built once for the whole walk.
        static const QRegularExpression letterOrDigit(QStringLiteral("[\\p{L}\\p{N}]"));
        if (!iface->text(QAccessible::Name).contains(letterOrDigit))
            faults << QStringLiteral("%1 (%2)").arg(widget->objectName(),
                                                    QString::fromLatin1(widget->metaObject()->className()));
    }
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), faults, depth + 1);
}

} // namespace

// The position in this list is the row index of the tests, and the list is built anew on each
// call, so its order must not vary between calls. A new window is covered by those tests once it
// has an entry here.
QList<WindowMaker> EveryWindow()
{
    using namespace gui;
    return {
        {QStringLiteral("Mixomat"), {}},
        {QStringLiteral("AboutBox"),
         [](Session&, Mixomat& w, platform::Platform&) { return std::unique_ptr<QWidget>(new AboutBox(&w)); }},
        {QStringLiteral("Splash"),
         [](Session&, Mixomat& w, platform::Platform&) { return std::unique_ptr<QWidget>(new Splash(&w)); }},
        {QStringLiteral("HelpViewer"),
         [](Session&, Mixomat&, platform::Platform&) {
             // Built without a parent, unlike the dialogs around it, and given its book before it
             // is shown. The macro and the literal after it join to one path at compile time.
             auto help = std::make_unique<HelpViewer>();
             help->openBook(QStringLiteral(QFX_SOURCE_DIR "/data/help/quafx50u.hlp"));
             return std::unique_ptr<QWidget>(std::move(help));
         }},
        {QStringLiteral("SelectGlass"),
         [](Session&, Mixomat& w, platform::Platform& p) { return std::unique_ptr<QWidget>(new SelectGlass(p, &w)); }},
        {QStringLiteral("frmMetricConvert"),
         [](Session&, Mixomat& w, platform::Platform& p) {
             return std::unique_ptr<QWidget>(new frmMetricConvert(p, &w));
         }},
        hosted<AddDrink>("AddDrink"),
        unhosted<AddIngredient>("AddIngredient"),
        hosted<frmDrinkCats>("frmDrinkCats"),
        hosted<frmEditIngTypes>("frmEditIngTypes"),
        hosted<Stock>("Stock"),
        hosted<frmConvToCat>("frmConvToCat"),
        hosted<frmOptions>("frmOptions"),
        hosted<NameSearch>("NameSearch"),
        hosted<IngSearch>("IngSearch"),
        hosted<DescSearch>("DescSearch"),
        hosted<frmSearchCategory>("frmSearchCategory"),
        hosted<frmAdvSearch>("frmAdvSearch"),
        unhosted<frmExportAll>("frmExportAll"),
        hosted<frmDXExport>("frmDXExport"),
        unhosted<frmDXImport>("frmDXImport"),
        hosted<frmMerge>("frmMerge"),
        hosted<ShopList>("ShopList"),
        hosted<frmPrint>("frmPrint"),
        hosted<frmIngredientPrices>("frmIngredientPrices"),
        hosted<frmDrinkPrices>("frmDrinkPrices"),
        hosted<frmIngredientTypes>("frmIngredientTypes"),
    };
}

// Starts at the window's own interface, so the window is tested as well if it can take the focus.
QStringList UnnamedControls(QWidget& window)
{
    QStringList faults;
    walk(QAccessible::queryAccessibleInterface(&window), faults, 0);
    return faults;
}

} // namespace qfx::test

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace qfx::test {

namespace {

// Undoes the gamma curve of each channel before weighting it. The weights add up to 1, so black
// gives 0, white gives 1, and a grey with all channels at 0.5 gives about 0.21, not 0.5.
double luminance(const QColor& c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The order of the colours does not matter. Black and white give 1.05 / 0.05 = 21, two equal
// colours give 1; the added 0.05 also keeps the divisor above zero.
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour a widget is drawn on: that of the nearest widget (itself included) that fills
// its background, or the window's.
QColor backgroundOf(const QWidget* w)
{
    // A dialog counts as a window even with a parent, so the climb ends there and does not pick up
    // the main window's colour.
    for (const QWidget* up = w; up; up = up->parentWidget()) {
        if (up->autoFillBackground() || up->isWindow())
            return up->palette().color(up->backgroundRole());
    }
    return w->palette().color(QPalette::Window);
}

} // namespace

// Works from palettes and text formats, not from pixels, so widgets on hidden pages are checked
// too.
QStringList LowContrastTexts(QWidget& window)
{
    QStringList faults;
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (const QWidget* w : widgets) {
        QColor fg, bg;
        // Input fields and lists draw with the Text and Base pair of the palette. A label may use
        // other roles and often has no background of its own, so its colours are looked up
        // separately below.
        if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
            qobject_cast<const QAbstractItemView*>(w)) {
            fg = w->palette().color(QPalette::Text);
            bg = w->palette().color(QPalette::Base);
        } else if (const auto* label = qobject_cast<const QLabel*>(w); label && !label->text().isEmpty()) {
            fg = label->palette().color(label->foregroundRole());
            bg = backgroundOf(label);
        } else {
            continue;
        }
        const double ratio = contrast(fg, bg);
        // Exactly 4.5 passes. The ratio is rounded for the message only, so 4.46 is reported, and
        // reads 4.5:1.
        if (ratio < 4.5)
            faults << QStringLiteral("%1 (%2:1)").arg(w->objectName()).arg(ratio, 0, 'f', 1);
        // The colours inside rich text: every run of text against its own background.
        if (const auto* edit = qobject_cast<const QTextEdit*>(w)) {
            // A document is a chain of blocks, and each fragment in a block is a run of text with
            // one format, so one comparison a fragment is enough.
            for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next()) {
                for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
                    const QTextFragment run = it.fragment();
                    const QTextCharFormat f = run.charFormat();
                    // A run of spaces shows no letters, so its text colour does not matter.
                    if (run.text().trimmed().isEmpty())
                        continue;
                    // An unset brush would give black whatever the palette, so a colour counts
                    // only if the format sets it. A run with only a text colour is measured
                    // against the background of the box.
                    const QColor runFg = f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : fg;
                    const QColor runBg = f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color() : bg;
                    const double runRatio = contrast(runFg, runBg);
                    if (runRatio < 4.5)
                        faults << QStringLiteral("%1 '%2' (%3:1)")
                                      .arg(w->objectName(), run.text().left(30))
                                      .arg(runRatio, 0, 'f', 1);
                }
            }
        }
    }
    return faults;
}

} // namespace qfx::test

namespace qfx::test {

// To be called from a test's _data function, where QTest takes columns and rows; the column has to
// exist before the first row is filled.
void AddEveryWindowRows()
{
    QTest::addColumn<int>("index");
    const QList<WindowMaker> windows = EveryWindow();
    for (int i = 0; i < windows.size(); ++i)
        QTest::newRow(qPrintable(windows[i].name)) << i;
}

QWidget* ShowEveryWindowRow(int index, Session& session, gui::Mixomat& main, platform::Platform& platform,
                            std::unique_ptr<QWidget>& made)
{
    // Copied, because the list is a temporary that is gone after this statement. at() needs an
    // index inside the list.
    const WindowMaker maker = EveryWindow().at(index);
    // Assigning destroys the window of an earlier call that is still in made. For the main window
    // made becomes null, which selects main on the next line; calling an empty function would
    // throw.
    made = maker.make ? maker.make(session, main, platform) : nullptr;
    QWidget& window = made ? *made : static_cast<QWidget&>(main);
    window.show();
    // The pointer is only borrowed: it is valid as long as made, or the main window, lives.
    return QTest::qWaitForWindowExposed(&window) ? &window : nullptr;
}

} // namespace qfx::test
