// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One table of the program's commands. Each command is one row: its name (the object name
// of its menu item), where it sits in the menus and on the toolbar, its caption, shortcut
// and tooltip, whether it needs the database, when it is enabled, and its handler. The main
// window builds its menus and toolbar from the rows and runs a command through its row.
//
// Each subsystem adds its rows, each with its handler, from its own gui/ folder
// (AddEditingCommands, ...). A part never reaches into rows another part added, so the
// order in which the parts are added changes nothing but the order of Rows().

#include "common/result.h"

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace qfx {
class DrinkHost;
class Session;
} // namespace qfx

namespace qfx::platform {
class Platform;
}

namespace qfx::gui {

// What a handler and an enabled rule are given: the session/host/platform triple every
// window receives, the main window as the parent of the dialogs a command opens, and the
// program's folder (the help files).
struct CommandContext
{
    Session& session;
    DrinkHost& host;
    platform::Platform& platform;
    QWidget& window;
    QString programDir;
};

// A row's caption or tooltip as the menus show it: the English text of the row, written with
// QT_TRANSLATE_NOOP("Commands", ...), in the user's language.
QString CommandText(const QString& english);

// The user guide in the program's folder, for the F1 key of the dialogs a command opens.
QString UserGuide(const CommandContext& c);

using CommandHandler = std::function<void(CommandContext&)>;
using CommandRule = std::function<bool(const CommandContext&)>;
using CommandCaption = std::function<QString(const CommandContext&)>;

struct CommandRow
{
    QString name{};    // the menu item's object name: "EditAdd"
    QString menu{};    // the object name of its menu: "mnuEdit"
    int position = 0;  // order within the menu; a new hundred starts a group after a separator
    QString caption{}; // "&Add..."
    QKeySequence shortcut{};
    QString toolKey{};                   // the toolbar button's object name ("toolAdd"); empty: no button
    QString toolTip{};                   // the button's tooltip and text
    int toolPosition = 0;                // order on the toolbar, grouped by hundreds as in the menus
    bool needsDatabase = true;           // disabled (and never run) while no database is open
    bool checkable = false;              // a view command: its check mark shows the current view
    CommandRule enabledWhen{};           // empty: enabled whenever the above allow it
    CommandCaption captionNow{};         // empty: the caption; else the caption as things stand now
    QList<QKeySequence> moreShortcuts{}; // further keys of the command
    CommandHandler run{};                // what the command does; every row has one (Check())
};

struct MenuDef
{
    QString name;    // "mnuFile"
    QString caption; // "&File"
};

class CommandTable
{
public:
    // The menus of the menu bar, in the order they are added.
    void AddMenu(const QString& name, const QString& caption);
    void Add(CommandRow row);

    const QList<MenuDef>& Menus() const { return m_menus; }
    // The rows of a menu in their order.
    QList<const CommandRow*> MenuRows(const QString& menu) const;
    // The rows with a toolbar button, in the toolbar's order.
    QList<const CommandRow*> ToolRows() const;
    const QList<CommandRow>& Rows() const { return m_rows; }

    const CommandRow* Find(const QString& name) const;
    const CommandRow* FindTool(const QString& toolKey) const;
    // The row of a name the program itself spells; a name of no row stops the program (a
    // misspelt command is a start-up error, never a silent no-op).
    const CommandRow& Get(const QString& name) const;

    // Whether the row may run now: it has a handler, the database is open when it needs
    // one, and its rule is met.
    static bool Enabled(const CommandRow& row, const CommandContext& ctx);

    // Every fault of the table: a name or toolbar key twice, a row of an unknown menu, a
    // row without a name, caption or handler, two rows at one place, a menu twice. The main
    // window refuses to start on a faulty table.
    Status Check() const;

private:
    QList<MenuDef> m_menus;
    QList<CommandRow> m_rows;
};

} // namespace qfx::gui
