// SPDX-License-Identifier: GPL-3.0-or-later
// The menus and the toolbar, built from the table of commands, and the running of a command.

#include "mainwindow/gui/Mixomat.h"

#include "mainwindow/gui/mainwindowcommands.h"
#include "platform/platform.h"
#include "search/gui/QuickFind.h"

#include <QActionGroup>
#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

#include <algorithm>

namespace qfx::gui {

using views::ViewKind;

CommandContext Mixomat::commandContext()
{
    return CommandContext{m_session, *this, m_platform, *this, m_sProgramDir};
}

QAction* Mixomat::command(const QString& name) const
{
    QAction* action = m_commands.value(name);
    if (!action)
        qFatal("main window: no command named %s", qPrintable(name));
    return action;
}

void Mixomat::buildMenus()
{
    // A faulty table (a name twice, a row of no menu, ...) is the program's own fault.
    if (Status checked = m_table.Check(); !checked)
        qFatal("main window: %s", qPrintable(checked.error().text));

    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    for (const MenuDef& def : m_table.Menus()) {
        QMenu* menu = bar->addMenu(CommandText(def.caption));
        menu->setObjectName(def.name);
        int group = -1;
        for (const CommandRow* row : m_table.MenuRows(def.name)) {
            // Each hundred of positions is a group of its own, set off by a separator line.
            if (group >= 0 && row->position / 100 != group)
                menu->addSeparator();
            group = row->position / 100;
            QAction* action = menu->addAction(CommandText(row->caption));
            action->setObjectName(row->name);
            if (!row->shortcut.isEmpty()) {
                action->setShortcut(row->shortcut);
                action->setShortcutContext(Qt::WindowShortcut);
            }
            if (!row->moreShortcuts.isEmpty()) {
                QList<QKeySequence> keys{row->shortcut};
                keys << row->moreShortcuts;
                action->setShortcuts(keys);
                action->setShortcutContext(Qt::WindowShortcut);
            }
            action->setCheckable(row->checkable);
            const QString name = row->name;
            connect(action, &QAction::triggered, this, [this, name] { RunCommand(name); });
            m_commands.insert(name, action);
        }
        connect(menu, &QMenu::aboutToShow, this, &Mixomat::updateChangingCommands);
    }
    command(QStringLiteral("mnuMarkMark"))->setText(display::InitialMarkMenuText());
    // Every view has its menu item; the items are one group, marked on the current view.
    auto* viewGroup = new QActionGroup(this);
    viewGroup->setObjectName(QStringLiteral("ViewGroup"));
    viewGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (const views::ViewInfo& v : views::ViewTable())
        viewGroup->addAction(command(v.menuName));
}

void Mixomat::buildToolbar()
{
    toolBar = addToolBar(tr("Toolbar"));
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setIconSize(QSize(24, 24));
    toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    const QList<const CommandRow*> rows = m_table.ToolRows();
    QStringList files;
    for (const CommandRow* row : rows)
        files << QStringLiteral(":/art/toolbar/%1.svg").arg(row->toolKey);
    imgToolbar = ImageList(files, QSize(24, 24));

    int n = 0;
    int group = -1;
    for (const CommandRow* row : rows) {
        ++n;
        // Groups of buttons: editing and printing, undoing a search, the views, the searches.
        if (group >= 0 && row->toolPosition / 100 != group)
            toolBar->addSeparator();
        group = row->toolPosition / 100;
        const QString key = row->toolKey;
        QAction* button = toolBar->addAction(imgToolbar.icon(n), CommandText(row->toolTip));
        button->setObjectName(key);
        button->setToolTip(CommandText(row->toolTip));
        for (const views::ViewInfo& v : views::ViewTable()) {
            if (v.toolKey == key)
                button->setCheckable(true);
        }
        connect(button, &QAction::triggered, this, [this, key] { ToolbarClick(key); });
        m_tools.insert(key, button);
    }
    // Quick Find at the end of the toolbar.
    toolBar->addSeparator();
    toolBar->addWidget(new QuickFind(m_session, *this, m_platform, this));
    // Every view's pressed button is a button of the toolbar.
    for (const views::ViewInfo& v : views::ViewTable()) {
        if (!v.toolKey.isEmpty() && !m_tools.contains(v.toolKey))
            qFatal("main window: no toolbar button %s", qPrintable(v.toolKey));
    }
}

void Mixomat::ToolbarClick(const QString& key)
{
    if (const CommandRow* row = m_table.FindTool(key))
        RunCommand(row->name);
    // A click may have toggled a view button; the pressed button is the current view's.
    syncToolbarPressed();
}

void Mixomat::RunCommand(const QString& name)
{
    const CommandRow& row = m_table.Get(name);
    // A view asked for while another is still being built is built next; of several, the
    // last one asked for.
    if (m_bBuilding) {
        if (row.checkable)
            m_sPendingView = name;
        return;
    }
    if (row.needsDatabase && !m_session.IsOpen())
        return;
    // A command acts on the database as it is: what another program changed is shown first.
    RefreshIfChangedElsewhere();
    // A command works on the whole tree and may write: a view still being read is read to
    // its end first (a view command and Show All Drinks build a new one instead).
    const bool buildsView =
        name == u"ShowAll" || std::any_of(views::ViewTable().cbegin(), views::ViewTable().cend(),
                                          [&name](const views::ViewInfo& v) { return v.menuName == name; });
    if (!buildsView)
        finishTreeLoading();
    CommandContext ctx = commandContext();
    row.run(ctx);
    updateChangingCommands();
    // The item's own click toggled its check; the checked item is the current view's.
    if (row.checkable)
        syncViewChecks();
}

void Mixomat::updateCommandStates()
{
    const CommandContext ctx = commandContext();
    for (auto it = m_commands.cbegin(); it != m_commands.cend(); ++it) {
        const CommandRow& row = m_table.Get(it.key());
        it.value()->setEnabled(CommandTable::Enabled(row, ctx));
        if (row.captionNow)
            it.value()->setText(row.captionNow(ctx));
    }
    // The toolbar's buttons follow the database.
    for (const CommandRow* row : m_table.ToolRows())
        m_tools.value(row->toolKey)->setEnabled(m_session.IsOpen());
    cmdMarkDrink->setEnabled(m_bMarkEnabled);
}

void Mixomat::updateChangingCommands()
{
    const CommandContext ctx = commandContext();
    for (const CommandRow& row : m_table.Rows()) {
        if (!row.captionNow)
            continue;
        if (QAction* action = m_commands.value(row.name)) {
            action->setEnabled(CommandTable::Enabled(row, ctx));
            action->setText(row.captionNow(ctx));
        }
    }
}

void Mixomat::setViewChecks(ViewKind kind)
{
    const views::ViewInfo& view = views::GetViewInfo(kind);
    for (const views::ViewInfo& v : views::ViewTable())
        command(v.menuName)->setChecked(v.kind == kind);
    m_bAddEditByView = view.addEditEnabled;
    // The categories view has no button and leaves the pressed one as it was.
    if (!view.toolKey.isEmpty())
        m_sPressedTool = view.toolKey;
    syncToolbarPressed();
    updateCommandStates();
}

void Mixomat::syncViewChecks()
{
    for (const views::ViewInfo& v : views::ViewTable())
        command(v.menuName)->setChecked(m_session.IsView(v.kind));
}

void Mixomat::syncToolbarPressed()
{
    for (const views::ViewInfo& v : views::ViewTable()) {
        if (QAction* button = m_tools.value(v.toolKey))
            button->setChecked(v.toolKey == m_sPressedTool);
    }
}

} // namespace qfx::gui
