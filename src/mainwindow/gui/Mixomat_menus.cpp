// The menus, the toolbar, the dispatch of their commands and the help commands.

#include "mainwindow/gui/Mixomat.h"

#include "conversion/gui/frmMetricConvert.h"
#include "mainwindow/gui/AboutBox.h"
#include "platform/platform.h"

#include <QAction>
#include <QList>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QToolBar>

namespace qfx::gui {

using views::ViewKind;

namespace {

// Commands whose dialogs are not part of the program yet: present, but disabled.
const QSet<QString>& pendingCommands()
{
    static const QSet<QString> pending = {
        QStringLiteral("mnuFileDXImport"), QStringLiteral("mnuFileDXExport"), QStringLiteral("Merge"),
        QStringLiteral("Export"), QStringLiteral("FilePrint"), QStringLiteral("mnuFilePrintMarked"),
        QStringLiteral("EditAdd"), QStringLiteral("EditEdit"), QStringLiteral("EditDelete"),
        QStringLiteral("mnuEditCopy"), QStringLiteral("mnuEditAppend"), QStringLiteral("SearchName"),
        QStringLiteral("SearchIng"), QStringLiteral("SearchDesc"), QStringLiteral("SearchGlass"),
        QStringLiteral("SearchCat"), QStringLiteral("mnuSrchAdv"), QStringLiteral("nmuSearchSimilar"),
        QStringLiteral("mnuMarkMark"), QStringLiteral("mnuMarkAll"), QStringLiteral("mnuMarkUnMrk"),
        QStringLiteral("mnuMarkConv"), QStringLiteral("LiquorCabinet"), QStringLiteral("ShoppingList"),
        QStringLiteral("mnuToolsIngPrice"), QStringLiteral("mnuToolsIngTypes"), QStringLiteral("mnuToolsDrinkPrice"),
        QStringLiteral("mnuToolsDrinkCat"), QStringLiteral("mnuToolsOptions"),
    };
    return pending;
}

// Commands that work without a database.
bool worksWithoutDatabase(const QString& name)
{
    static const QSet<QString> free = {
        QStringLiteral("FileExit"), QStringLiteral("HelpContents"), QStringLiteral("HelpSearch"),
        QStringLiteral("BeerGuide"), QStringLiteral("HelpAbout"), QStringLiteral("mnuToolsConvert"),
    };
    return free.contains(name);
}

struct MenuItem
{
    const char16_t* name; // nullptr: a separator line
    const char16_t* caption;
    QKeyCombination shortcut;
};

constexpr QKeyCombination kNone{};
constexpr MenuItem kSeparator{nullptr, nullptr, kNone};

struct MenuDef
{
    const char16_t* name;
    const char16_t* caption;
    QList<MenuItem> items;
};

struct ToolDef
{
    const char16_t* key;
    const char16_t* tooltip;
    const char16_t* command; // the menu item it runs
};

constexpr ToolDef kTools[] = {
    {u"toolAdd", u"Add", u"EditAdd"},
    {u"toolEdit", u"Edit", u"EditEdit"},
    {u"toolPrint", u"Print", u"FilePrint"},
    {u"toolUndoSearch", u"Undo Search", u"ShowAll"},
    {u"toolViewName", u"View by Name", u"mnuSortName"},
    {u"toolViewLiq", u"View by Liquor", u"mnuSortPrimary"},
    {u"toolViewGlass", u"View by Glassware", u"mnuSortGlass"},
    {u"toolViewMarked", u"View Marked", u"mnuSortMarked"},
    {u"toolViewCat", u"View by Category", u"mnuViewCategory"},
    {u"toolViewLQ", u"Liquor Cabinet View", u"mnuSortLiqCab"},
    {u"toolSearchName", u"Name Search", u"SearchName"},
    {u"toolSearchIng", u"Ingredient Search", u"SearchIng"},
    {u"toolSearchRec", u"Recipe Search", u"SearchDesc"},
    {u"toolSearchGlass", u"Glassware Search", u"SearchGlass"},
    {u"toolSearchCat", u"Category Search", u"SearchCat"},
    {u"toolSearchAdv", u"Advanced Search", u"mnuSrchAdv"},
    {u"toolSearchSimilar", u"Find Similar Drinks", u"nmuSearchSimilar"},
};

QString toolCommand(const QString& key)
{
    for (const ToolDef& t : kTools) {
        if (key == QStringView(t.key))
            return QString::fromUtf16(t.command);
    }
    return {};
}

} // namespace

bool Mixomat::CommandAvailable(const QString& name)
{
    return !pendingCommands().contains(name);
}

QAction* Mixomat::addCommand(QMenu* menu, const QString& name, const QString& text, const QKeySequence& shortcut)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    connect(action, &QAction::triggered, this, [this, name] { runCommand(name); });
    m_commands.insert(name, action);
    return action;
}

void Mixomat::buildMenus()
{
    const Qt::KeyboardModifier ctrl = Qt::ControlModifier;
    const MenuDef menus[] = {
        {u"mnuFile",
         u"&File",
         {{u"mnuFileDXImport", u"Drink Exchange &Import", kNone},
          {u"mnuFileDXExport", u"&Drink Exchange Export", kNone},
          kSeparator,
          {u"Merge", u"&Merge...", kNone},
          {u"Export", u"&Export...", kNone},
          kSeparator,
          {u"FilePrint", u"&Print Drinks...", ctrl | Qt::Key_P},
          {u"mnuFilePrintMarked", u"P&rint Marked Drinks...", kNone},
          kSeparator,
          {u"FileExit", u"E&xit", kNone}}},
        {u"mnuEdit",
         u"&Edit",
         {{u"EditAdd", u"&Add...", ctrl | Qt::Key_A},
          {u"EditEdit", u"&Edit...", ctrl | Qt::Key_E},
          {u"EditDelete", u"&Delete", kNone},
          kSeparator,
          {u"mnuEditCopy", u"&Copy to Clipboard", ctrl | Qt::Key_C},
          {u"mnuEditAppend", u"A&ppend to Clipboard", ctrl | Qt::Key_X}}},
        {u"mnuView",
         u"&View",
         {{u"mnuSortName", u"By &Name", ctrl | Qt::Key_N},
          {u"mnuSortPrimary", u"By &Liquor", ctrl | Qt::Key_L},
          {u"mnuSortGlass", u"By &Glassware", ctrl | Qt::Key_G},
          {u"mnuViewCategory", u"&By Category", ctrl | Qt::Key_B},
          kSeparator,
          {u"mnuSortMarked", u"&Marked Drinks", kNone},
          {u"mnuSortLiqCab", u"Liquor &Cabinet View", kNone},
          kSeparator,
          {u"ShowAll", u"&Show All Drinks", Qt::Key_F9}}},
        {u"mnuSearch",
         u"&Search",
         {{u"SearchName", u"By &Name...", Qt::Key_F4},
          kSeparator,
          {u"SearchIng", u"By &Ingredients...", Qt::Key_F5},
          {u"SearchDesc", u"By &Recipe...", Qt::Key_F6},
          {u"SearchGlass", u"By &Glassware", Qt::Key_F7},
          {u"SearchCat", u"By &Category...", kNone},
          kSeparator,
          {u"mnuSrchAdv", u"&Advanced Search...", kNone},
          kSeparator,
          {u"nmuSearchSimilar", u"Find &Similar Drinks", kNone}}},
        {u"mnuMark",
         u"&Mark",
         {{u"mnuMarkMark", u"&Mark this Drink", ctrl | Qt::Key_M},
          kSeparator,
          {u"mnuMarkAll", u"Mark &All In Current List", kNone},
          {u"mnuMarkUnMrk", u"&Unmark All", kNone},
          {u"mnuMarkConv", u"&Convert to Category...", kNone}}},
        {u"mnuTools",
         u"&Tools",
         {{u"LiquorCabinet", u"&Liquor Cabinet...", kNone},
          {u"ShoppingList", u"&Shopping List...", kNone},
          kSeparator,
          {u"mnuToolsIngPrice", u"Edit Ingredient &Prices...", kNone},
          {u"mnuToolsIngTypes", u"Edit Ingredient &Types...", kNone},
          kSeparator,
          {u"mnuToolsDrinkPrice", u"&Drink Price Worksheet...", kNone},
          {u"mnuToolsDrinkCat", u"Edit Drink &Categories...", kNone},
          kSeparator,
          {u"mnuToolsConvert", u"&Unit Conversions...", kNone},
          kSeparator,
          {u"mnuToolsOptions", u"&Options...", kNone}}},
        {u"mnuHelp",
         u"&Help",
         {{u"HelpContents", u"&Contents", Qt::Key_F1},
          {u"HelpSearch", u"&Search for Help on...", kNone},
          kSeparator,
          {u"BeerGuide", u"&Beer Guide", kNone},
          kSeparator,
          {u"HelpAbout", u"&About Quaffix...", kNone}}},
    };

    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    for (const MenuDef& def : menus) {
        QMenu* menu = bar->addMenu(QString::fromUtf16(def.caption));
        menu->setObjectName(QString::fromUtf16(def.name));
        for (const MenuItem& item : def.items) {
            if (!item.name) {
                menu->addSeparator();
                continue;
            }
            const QKeySequence keys = item.shortcut == kNone ? QKeySequence() : QKeySequence(item.shortcut);
            addCommand(menu, QString::fromUtf16(item.name), QString::fromUtf16(item.caption), keys);
        }
    }
    for (const views::ViewInfo& v : views::ViewTable())
        m_commands.value(v.menuName)->setCheckable(true);
    m_commands.value(QStringLiteral("mnuMarkMark"))->setText(display::InitialMarkMenuText());
}

void Mixomat::buildToolbar()
{
    toolBar = addToolBar(QStringLiteral("Toolbar"));
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setIconSize(QSize(24, 24));
    toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    QStringList files;
    for (const ToolDef& t : kTools)
        files << QStringLiteral(":/art/toolbar/%1.svg").arg(QString::fromUtf16(t.key));
    imgToolbar = ImageList(files, QSize(24, 24));

    int n = 0;
    for (const ToolDef& t : kTools) {
        ++n;
        const QString key = QString::fromUtf16(t.key);
        QAction* button = toolBar->addAction(imgToolbar.icon(n), QString::fromUtf16(t.tooltip));
        button->setObjectName(key);
        button->setToolTip(QString::fromUtf16(t.tooltip));
        for (const views::ViewInfo& v : views::ViewTable()) {
            if (v.toolKey == key)
                button->setCheckable(true);
        }
        connect(button, &QAction::triggered, this, [this, key] { ToolbarClick(key); });
        m_tools.insert(key, button);
        // Groups of buttons: editing and printing, the views, the searches.
        if (key == u"toolUndoSearch" || key == u"toolViewLQ")
            toolBar->addSeparator();
        else if (key == u"toolPrint")
            toolBar->addSeparator();
    }
}

void Mixomat::ToolbarClick(const QString& key)
{
    const QString command = toolCommand(key);
    if (!command.isEmpty())
        runCommand(command);
    // A click may have toggled a view button; the pressed button is the current view's.
    syncToolbarPressed();
}

void Mixomat::runCommand(const QString& name)
{
    if (m_bBuilding || !CommandAvailable(name))
        return;
    if (name == u"FileExit") {
        close();
        return;
    }
    if (name == u"HelpContents")
        return helpContents();
    if (name == u"HelpSearch")
        return helpSearch();
    if (name == u"BeerGuide")
        return beerGuide();
    if (name == u"HelpAbout")
        return helpAbout();
    if (name == u"mnuToolsConvert")
        return toolsConvert();
    if (!m_db)
        return;
    if (name == u"ShowAll")
        return ShowAllDrinks();
    for (const views::ViewInfo& v : views::ViewTable()) {
        if (v.menuName == name) {
            BuildView(v.kind);
            // The item's own click toggled its check; the checked item is the current view's.
            for (const views::ViewInfo& other : views::ViewTable())
                m_commands.value(other.menuName)->setChecked(other.key == m_sViewMode);
            return;
        }
    }
}

void Mixomat::updateCommandStates()
{
    for (auto it = m_commands.cbegin(); it != m_commands.cend(); ++it) {
        const QString& name = it.key();
        bool enabled = CommandAvailable(name) && (m_db || worksWithoutDatabase(name));
        if (name == u"EditAdd" || name == u"EditEdit")
            enabled = enabled && m_bAddEditByView;
        else if (name == u"mnuMarkMark")
            enabled = enabled && m_bMarkEnabled;
        it.value()->setEnabled(enabled);
    }
    for (const ToolDef& t : kTools) {
        const QString command = QString::fromUtf16(t.command);
        m_tools.value(QString::fromUtf16(t.key))->setEnabled(CommandAvailable(command) && m_db != nullptr);
    }
    cmdMarkDrink->setEnabled(m_bMarkEnabled && CommandAvailable(QStringLiteral("mnuMarkMark")));
}

void Mixomat::setViewChecks(ViewKind kind)
{
    const views::ViewInfo& view = views::GetViewInfo(kind);
    for (const views::ViewInfo& v : views::ViewTable())
        m_commands.value(v.menuName)->setChecked(v.kind == kind);
    m_bAddEditByView = view.addEditEnabled;
    // The categories view has no button and leaves the pressed one as it was.
    if (!view.toolKey.isEmpty())
        m_sPressedTool = view.toolKey;
    syncToolbarPressed();
    updateCommandStates();
}

void Mixomat::syncToolbarPressed()
{
    for (const views::ViewInfo& v : views::ViewTable()) {
        if (QAction* button = m_tools.value(v.toolKey))
            button->setChecked(v.toolKey == m_sPressedTool);
    }
}

QString Mixomat::programFile(const QString& fileName) const
{
    return QDir(m_sProgramDir).filePath(fileName);
}

void Mixomat::helpContents()
{
    m_platform.showHelp(programFile(QStringLiteral("quafx50u.hlp")), platform::HelpCommand::Contents);
}

void Mixomat::helpSearch()
{
    m_platform.showHelp(programFile(QStringLiteral("quafx40.hlp")), platform::HelpCommand::Search, QString());
}

void Mixomat::beerGuide()
{
    m_platform.showHelp(programFile(QStringLiteral("beerhlp.hlp")), platform::HelpCommand::Show);
}

void Mixomat::helpAbout()
{
    AboutBox box(this);
    box.exec();
}

void Mixomat::toolsConvert()
{
    // Created once and kept, so that it keeps its amount, units and page between uses.
    frmMetricConvert* dialog = m_frmMetricConvert;
    if (!dialog) {
        dialog = new frmMetricConvert(m_platform, this, programFile(QStringLiteral("quafx50u.hlp")));
        m_frmMetricConvert = dialog;
    }
    dialog->exec();
}

} // namespace qfx::gui
