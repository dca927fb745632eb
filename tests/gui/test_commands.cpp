// The table of commands: the program's table is sound and complete, a faulty table is
// refused, a pending row becomes a command when its feature gives it a handler, and the
// main window answers dialogs through its host interface.

#include "gui/commandtable.h"
#include "mainwindow/gui/mainwindowcommands.h"
#include "support/gui/mainwindow.h"

#include <QPushButton>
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

    static CommandTable smallTable()
    {
        CommandTable t;
        t.AddMenu(u"mnuFile"_s, u"&File"_s);
        t.Add({.name = u"A"_s,
               .menu = u"mnuFile"_s,
               .position = 110,
               .caption = u"&A"_s,
               .toolKey = u"toolA"_s,
               .toolPosition = 110});
        return t;
    }

private Q_SLOTS:
    void programTable()
    {
        const CommandTable t = gui::ProgramCommands();
        QVERIFY2(t.Check(), qPrintable(t.Check() ? QString() : t.Check().error().text));
        // Every command still to come is a row of its subsystem, in a menu of the table.
        for (const CommandRow& row : t.Rows()) {
            if (row.Pending())
                QVERIFY2(!row.menu.isEmpty() && !row.caption.isEmpty(), qPrintable(row.name));
        }
        QCOMPARE(t.FindTool(u"toolUndoSearch"_s)->name, u"ShowAll"_s);
        QVERIFY(!t.Find(u"NoSuchCommand"_s));
    }

    void faultyTable_data()
    {
        QTest::addColumn<CommandRow>("row");
        QTest::addColumn<QString>("fault");
        QTest::newRow("name twice") << CommandRow{.name = u"A"_s,
                                                  .menu = u"mnuFile"_s,
                                                  .position = 120,
                                                  .caption = u"&B"_s}
                                    << u"command A twice"_s;
        QTest::newRow("unknown menu") << CommandRow{.name = u"B"_s,
                                                    .menu = u"mnuFiel"_s,
                                                    .position = 120,
                                                    .caption = u"&B"_s}
                                      << u"unknown menu mnuFiel"_s;
        QTest::newRow("place taken") << CommandRow{.name = u"B"_s,
                                                   .menu = u"mnuFile"_s,
                                                   .position = 110,
                                                   .caption = u"&B"_s}
                                     << u"taken place"_s;
        QTest::newRow("toolbar key twice") << CommandRow{.name = u"B"_s,
                                                         .menu = u"mnuFile"_s,
                                                         .position = 120,
                                                         .caption = u"&B"_s,
                                                         .toolKey = u"toolA"_s,
                                                         .toolPosition = 120}
                                           << u"toolbar key toolA twice"_s;
        QTest::newRow("no caption") << CommandRow{.name = u"B"_s, .menu = u"mnuFile"_s, .position = 120}
                                    << u"without name or caption"_s;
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

    void pendingRowGetsItsHandler()
    {
        CommandTable t = smallTable();
        Session session;
        platform::ScriptedPlatform p;
        QTemporaryDir dir;
        gui::Mixomat w(session, p, dir.path());
        gui::CommandContext ctx{session, w, p, w, dir.path()};
        const CommandRow& row = t.Get(u"A"_s);
        QVERIFY(row.Pending());
        QVERIFY(!CommandTable::Enabled(row, ctx));
        int runs = 0;
        t.SetHandler(u"A"_s, [&runs](gui::CommandContext&) { ++runs; });
        QVERIFY(!row.Pending());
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

    // The main window's commands follow its table: pending ones stay disabled, the mark
    // button follows the mark command.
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
            QCOMPARE(a->isEnabled(), !row.Pending() && (row.name != u"mnuMarkMark" || w->MarkEnabled()));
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
