// SPDX-License-Identifier: GPL-3.0-or-later
// The table of commands: the program's table is sound and complete, and the same whatever
// the order its parts are added in; a faulty table is refused; a row runs by its rules; and
// the main window answers dialogs through its host interface.

#include "gui/commandtable.h"
#include "mainwindow/gui/mainwindowcommands.h"
#include "support/gui/mainwindow.h"

#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qfx;
using gui::CommandRow;
using gui::CommandTable;

Q_DECLARE_METATYPE(qfx::gui::CommandRow)

class TestCommands : public QObject
{
    Q_OBJECT

    static void noop(gui::CommandContext&) {}

    static CommandTable smallTable()
    {
        CommandTable t;
        t.AddMenu(u"mnuFile"_s, u"&File"_s);
        t.Add({.name = u"A"_s,
               .menu = u"mnuFile"_s,
               .position = 110,
               .caption = u"&A"_s,
               .toolKey = u"toolA"_s,
               .toolPosition = 110,
               .run = noop});
        return t;
    }

    // What the menus and the toolbar show of a table, in their order: each menu with its
    // rows (name, position, caption, shortcut, button), then the toolbar's buttons.
    static QStringList shownTable(const CommandTable& t)
    {
        QStringList shown;
        const auto describe = [](const CommandRow& row) {
            return QStringList{row.name,
                               row.menu,
                               QString::number(row.position),
                               row.caption,
                               row.shortcut.toString(),
                               row.toolKey,
                               row.toolTip,
                               QString::number(row.toolPosition),
                               row.needsDatabase ? u"db"_s : u"-"_s,
                               row.checkable ? u"check"_s : u"-"_s,
                               row.enabledWhen ? u"rule"_s : u"-"_s,
                               row.run ? u"run"_s : u"-"_s}
                .join(u'|');
        };
        for (const gui::MenuDef& menu : t.Menus()) {
            shown << menu.name + u'|' + menu.caption;
            for (const CommandRow* row : t.MenuRows(menu.name))
                shown << describe(*row);
        }
        for (const CommandRow* row : t.ToolRows())
            shown << u"tool "_s + describe(*row);
        return shown;
    }

private Q_SLOTS:
    void programTable()
    {
        const CommandTable t = gui::ProgramCommands();
        QVERIFY2(t.Check(), qPrintable(t.Check() ? QString() : t.Check().error().text));
        // Every command is a row of its subsystem with its handler, in a menu of the table.
        for (const CommandRow& row : t.Rows())
            QVERIFY2(row.run && !row.menu.isEmpty() && !row.caption.isEmpty(), qPrintable(row.name));
        QCOMPARE(t.FindTool(u"toolUndoSearch"_s)->name, u"ShowAll"_s);
        QVERIFY(!t.Find(u"NoSuchCommand"_s));
    }

    // Each part adds only rows of its own: added in reverse order the parts give the same
    // menus and toolbar, and each part added alone beside the menus is a sound table.
    void orderOfPartsDoesNotMatter()
    {
        const QList<gui::CommandRegistration>& parts = gui::CommandRegistrations();
        QVERIFY(parts.size() > 2);
        CommandTable reversed;
        for (auto it = parts.crbegin(); it != parts.crend(); ++it)
            (*it)(reversed);
        const CommandTable forward = gui::ProgramCommands();
        QVERIFY2(reversed.Check(), qPrintable(reversed.Check() ? QString() : reversed.Check().error().text));
        QCOMPARE(reversed.Rows().size(), forward.Rows().size());
        QVERIFY(reversed.Rows().first().name != forward.Rows().first().name);
        QCOMPARE(shownTable(reversed), shownTable(forward));

        for (const gui::CommandRegistration add : parts) {
            CommandTable alone;
            gui::AddMainWindowCommands(alone);
            if (add != &gui::AddMainWindowCommands)
                add(alone);
            QVERIFY2(alone.Check(), qPrintable(alone.Check() ? QString() : alone.Check().error().text));
        }
    }

    void faultyTable_data()
    {
        QTest::addColumn<CommandRow>("row");
        QTest::addColumn<QString>("fault");
        QTest::newRow("name twice")
            << CommandRow{.name = u"A"_s, .menu = u"mnuFile"_s, .position = 120, .caption = u"&B"_s, .run = noop}
            << u"command A twice"_s;
        QTest::newRow("unknown menu")
            << CommandRow{.name = u"B"_s, .menu = u"mnuFiel"_s, .position = 120, .caption = u"&B"_s, .run = noop}
            << u"unknown menu mnuFiel"_s;
        QTest::newRow("place taken")
            << CommandRow{.name = u"B"_s, .menu = u"mnuFile"_s, .position = 110, .caption = u"&B"_s, .run = noop}
            << u"taken place"_s;
        QTest::newRow("toolbar key twice") << CommandRow{.name = u"B"_s,
                                                         .menu = u"mnuFile"_s,
                                                         .position = 120,
                                                         .caption = u"&B"_s,
                                                         .toolKey = u"toolA"_s,
                                                         .toolPosition = 120,
                                                         .run = noop}
                                           << u"toolbar key toolA twice"_s;
        QTest::newRow("no caption") << CommandRow{.name = u"B"_s, .menu = u"mnuFile"_s, .position = 120, .run = noop}
                                    << u"without name or caption"_s;
        QTest::newRow("no handler") << CommandRow{.name = u"B"_s,
                                                  .menu = u"mnuFile"_s,
                                                  .position = 120,
                                                  .caption = u"&B"_s}
                                    << u"command B without a handler"_s;
    }
    void faultyTable()
    {
        QFETCH(CommandRow, row);
        QFETCH(QString, fault);
        CommandTable t = smallTable();
        QVERIFY(t.Check());
        t.Add(row);
        const Status s = t.Check();
        QVERIFY(!s);
        QCOMPARE(s.error().code, int(ErrCommandTable));
        QVERIFY2(s.error().text.contains(fault), qPrintable(s.error().text));
    }

    // A row runs only with its handler, with the database it needs, and by its rule.
    void rowRunsByItsRules()
    {
        CommandTable t;
        t.AddMenu(u"mnuFile"_s, u"&File"_s);
        int runs = 0;
        t.Add({.name = u"A"_s,
               .menu = u"mnuFile"_s,
               .position = 110,
               .caption = u"&A"_s,
               .run = [&runs](gui::CommandContext&) { ++runs; }});
        Session session;
        platform::ScriptedPlatform p;
        QTemporaryDir dir;
        gui::Mixomat w(session, p, dir.path());
        gui::CommandContext ctx{session, w, p, w, dir.path()};
        const CommandRow& row = t.Get(u"A"_s);
        CommandRow bare = row;
        bare.run = {};
        bare.needsDatabase = false;
        QVERIFY(!CommandTable::Enabled(bare, ctx));
        // Needs a database, and none is open.
        QVERIFY(!CommandTable::Enabled(row, ctx));
        CommandRow free = row;
        free.needsDatabase = false;
        QVERIFY(CommandTable::Enabled(free, ctx));
        free.enabledWhen = [](const gui::CommandContext&) { return false; };
        QVERIFY(!CommandTable::Enabled(free, ctx));
        row.run(ctx);
        QCOMPARE(runs, 1);
    }

    // The main window's commands follow its table: with a database open every one is
    // enabled but the mark command, which follows the drink shown; the mark button follows
    // the mark command. Undo and Redo are disabled while nothing was done.
    void windowFollowsTable()
    {
        QTemporaryDir dir;
        platform::ScriptedPlatform p;
        Session session;
        std::unique_ptr<gui::Mixomat> w = test::OpenMixomat(session, p, dir.path());
        QVERIFY(w);
        for (const CommandRow& row : w->Commands().Rows()) {
            QAction* a = test::Command(*w, row.name);
            QVERIFY(a);
            const bool undoRedo = row.name == u"EditUndo" || row.name == u"EditRedo";
            QCOMPARE(a->isEnabled(), row.run && !undoRedo && (row.name != u"mnuMarkMark" || w->MarkEnabled()));
        }
        QCOMPARE(test::Child<QPushButton>(*w, u"cmdMarkDrink"_s)->isEnabled(),
                 test::Command(*w, u"mnuMarkMark"_s)->isEnabled());
    }

    // What a dialog reads through the host: every entry in order, collapsed groups
    // included, the selection, the drink on display.
    void hostTree()
    {
        QTemporaryDir dir;
        platform::ScriptedPlatform p;
        Session session;
        std::unique_ptr<gui::Mixomat> w = test::OpenMixomat(session, p, dir.path());
        QVERIFY(w);
        DrinkHost& host = *w;
        test::Command(*w, u"mnuSortPrimary"_s)->trigger();
        const QList<views::TreeEntry> entries = host.TreeEntries();
        QStringList texts;
        for (const views::TreeEntry& e : entries)
            texts << QString(2 * (e.indent - 1), u' ') + e.text;
        QCOMPARE(texts, test::TreeTexts(*w->DrinkList()));
        QVERIFY(entries.size() > test::TopLevelCount(*w->DrinkList()));
        QCOMPARE(host.SelectedEntry(), 0);
        QCOMPARE(entries.first().picture, w->EntryPictureKind(test::TopLevel(*w->DrinkList(), 0)));

        test::Command(*w, u"mnuSortName"_s)->trigger();
        const QModelIndex gimlet = test::FindEntry(*w->DrinkList(), u"Gimlet"_s);
        test::ClickEntry(*w->DrinkList(), gimlet);
        QCOMPARE(host.CurrentDrinkName(), u"Gimlet"_s);
        QCOMPARE(host.TreeEntries().at(host.SelectedEntry()).text, u"Gimlet"_s);
        host.ShowDrink(QString());
        QCOMPARE(host.CurrentDrinkName(), QString());
        w->DrinkList()->clearSelection();
        QCOMPARE(host.SelectedEntry(), -1);
    }
};

QTEST_MAIN(TestCommands)
#include "test_commands.moc"
