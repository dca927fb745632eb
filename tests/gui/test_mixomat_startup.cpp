// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the main window: the first view by the stored letter, the first drink, the
// missing and damaged database, and the command line.

#include "support/gui/mainwindow.h"

#include "support/unwritable.h"

#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace Qt::StringLiterals;
using namespace qfx;
using gui::Mixomat;

// Starts main windows on prepared program folders and checks what Load leaves behind: the view,
// the first drink, the stored settings, the messages and the enabled commands. Each test makes its
// own temporary folder, changes the fixture database with SQL through prepare, then builds
// platform, session and window in that order, so that the window is destroyed before the objects
// it was given. Load returns no result to the tests, so success and failure are read from the
// recorded messages and the session's state. The data tables pair one change to the database with
// the state expected afterwards.
class TestMixomatStartup : public QObject
{
    Q_OBJECT

    // A program folder with the fixture database, changed by the given statements.
    static bool prepare(const QTemporaryDir& dir, const QStringList& statements)
    {
        // The connection is local and released on return, so the window later opens the file by
        // itself.
        std::unique_ptr<db::Database> d = test::MakeMixomatDatabase(test::DatabaseIn(dir.path()));
        if (!d)
            return false;
        // Stops at the first statement that fails. The caller then gets false and must not go on
        // with a half-changed database.
        for (const QString& sql : statements) {
            if (!test::Exec(*d, sql))
                return false;
        }
        return true;
    }

private Q_SLOTS:
    void firstView_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<views::ViewKind>("view");
        // Counts top-level rows only: drinks in the flat views, headings in the grouped ones.
        QTest::addColumn<int>("topEntries");
        QTest::addColumn<QString>("shownDrink");
        QTest::addColumn<QString>("count");
        // The letter in the database after Load, not the one it started with; the two differ when
        // a fallback is remembered.
        QTest::addColumn<QString>("storedView");

        const QString view = u"UPDATE Constants SET Val = '%1' WHERE Var = 'View'"_s;
        const QString noMarks = u"UPDATE Drinks SET Marked = 0"_s;
        const QString noCabinet = u"UPDATE Drinks SET LiqCab = 0"_s;
        QTest::newRow("N shows the first drink")
            << QStringList{} << views::ViewKind::Names << 6 << u"Alexander"_s << u"6 Drinks"_s << u"N"_s;
        // Brandy, Gin and Vodka make the three headings. Moscow Mule has no ingredient lines, so
        // it is in none of them and the count is 5, not 6.
        QTest::newRow("L: first entry is a heading, no drink")
            << QStringList{view.arg(u"L")} << views::ViewKind::Liquors << 3 << QString() << u"5 Drinks"_s << u"L"_s;
        // The fixture uses five different glass numbers, 0, 15, 17, 24 and 30, and each gets its
        // own heading.
        QTest::newRow("G: no drink") << QStringList{view.arg(u"G")} << views::ViewKind::Glasses << 5 << QString()
                                     << u"6 Drinks"_s << u"G"_s;
        // Two categories exist. Screwdriver (0) and Moscow Mule (9) point to none, and together
        // make the third heading.
        QTest::newRow("A: no drink") << QStringList{view.arg(u"A")} << views::ViewKind::Categories << 3 << QString()
                                     << u"6 Drinks"_s << u"A"_s;
        // Alexander and Vodka Gimlet are the marked ones. This view counts as "Drink 1 of 2" while
        // a drink is shown.
        QTest::newRow("M with marked drinks") << QStringList{view.arg(u"M")} << views::ViewKind::Marked << 2
                                              << u"Alexander"_s << u"Drink 1 of 2"_s << u"M"_s;
        QTest::newRow("M without marked drinks: empty tree")
            << QStringList{view.arg(u"M"), noMarks} << views::ViewKind::Marked << 0 << QString() << u"0 Drinks"_s
            << u"M"_s;
        // Three drinks have a LiqCab value other than 0: Alexander, Gimlet and Gin Sour.
        QTest::newRow("C with makeable drinks") << QStringList{view.arg(u"C")} << views::ViewKind::LiqCab << 3
                                                << u"Alexander"_s << u"Drink 1 of 3"_s << u"C"_s;
        // With no makeable drink the names view is built instead, and since RemView is 1 its
        // letter N replaces the stored C.
        QTest::newRow("C without makeable drinks falls back to names and stores N")
            << QStringList{view.arg(u"C"), noCabinet} << views::ViewKind::Names << 6 << u"Alexander"_s << u"6 Drinks"_s
            << u"N"_s;
        // The same fallback, but RemView 0 forbids the write, so C is still stored.
        QTest::newRow("C fallback with RemView off stores nothing")
            << QStringList{view.arg(u"C"), noCabinet, u"UPDATE Constants SET Val = '0' WHERE Var = 'RemView'"_s}
            << views::ViewKind::Names << 6 << u"Alexander"_s << u"6 Drinks"_s << u"C"_s;
        // RemView is on here, so the unknown Q is overwritten with N.
        QTest::newRow("unknown letter gives names")
            << QStringList{view.arg(u"Q")} << views::ViewKind::Names << 6 << u"Alexander"_s << u"6 Drinks"_s << u"N"_s;
        // The empty expected letter is what StoredSetting returns for a missing row.
        QTest::newRow("no View row: names, and no row is added")
            << QStringList{u"DELETE FROM Constants WHERE Var = 'View'"_s} << views::ViewKind::Names << 6
            << u"Alexander"_s << u"6 Drinks"_s << QString();
    }
    void firstView()
    {
        QFETCH(QStringList, statements);
        QFETCH(views::ViewKind, view);
        QFETCH(int, topEntries);
        QFETCH(QString, shownDrink);
        QFETCH(QString, count);
        QFETCH(QString, storedView);

        QTemporaryDir dir;
        QVERIFY(prepare(dir, statements));
        platform::ScriptedPlatform p;
        Session session;
        Mixomat w(session, p, dir.path());
        w.Load();

        QVERIFY(p.messages.isEmpty());
        QCOMPARE(p.waitDepth, 0);
        QCOMPARE(session.View(), view);
        // The flag for the start-up phase must be down again once Load returns.
        QVERIFY(!session.StartupLoading());
        auto* tree = test::Child<QTreeView>(w, u"DrinkList"_s);
        QVERIFY(tree);
        QCOMPARE(test::TopLevelCount(*tree), topEntries);
        QCOMPARE(test::Text(w, u"DrinkName"_s), shownDrink);
        QCOMPARE(test::Text(w, u"DrinkCount"_s), count);
        // Read on a separate connection, so this sees what was really written and not a value the
        // session holds.
        QCOMPARE(test::StoredSetting(dir.path(), u"View"_s), storedView);
        if (topEntries > 0)
            QCOMPARE(tree->currentIndex(), test::TopLevel(*tree, 0));
        // No drink on display leaves the mark controls disabled.
        if (shownDrink.isEmpty()) {
            // A window that was never given a drink says "Un-mark this Drink"; "Mark Drink" here
            // shows that Load has set the mark controls even without a drink.
            QVERIFY(!test::Child<QPushButton>(w, u"cmdMarkDrink"_s)->isEnabled());
            QCOMPARE(test::Child<QPushButton>(w, u"cmdMarkDrink"_s)->text(), u"Mark Drink"_s);
        } else {
            QCOMPARE(test::Text(w, u"GlassType"_s), u"15"_s);
            QCOMPARE(test::Text(w, u"GlassName"_s), u"Cocktail Glass"_s);
        }
    }

    // A database that cannot be written opens for browsing: the view is built, the first
    // drink shown, and no message appears (the view is then not remembered).
    void readOnlyDatabase_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("write-protected file") << false;
        QTest::newRow("write-protected folder") << true;
    }
    void readOnlyDatabase()
    {
        QFETCH(bool, folder);
        QTemporaryDir dir;
        QVERIFY(prepare(dir, {}));
        // Must come after prepare, which still has to write. Being declared after dir, the lock is
        // also destroyed before the folder is removed.
        test::Unwritable lock(folder ? dir.path() : test::DatabaseIn(dir.path()));
        if (!lock.ok())
            QSKIP("cannot make the database unwritable here");
        platform::ScriptedPlatform p;
        Session session;
        Mixomat w(session, p, dir.path());
        w.Load();
        // The condition keeps first() from being called on an empty list, which Qt does not allow.
        QVERIFY2(p.messages.isEmpty(), qPrintable(p.messages.isEmpty() ? QString() : p.messages.first().text));
        QVERIFY(session.IsReadOnly());
        QCOMPARE(session.View(), views::ViewKind::Names);
        QCOMPARE(test::TopLevelCount(*test::Child<QTreeView>(w, u"DrinkList"_s)), 6);
        QCOMPARE(test::Text(w, u"DrinkName"_s), u"Alexander"_s);
    }

    void settingsAreRead()
    {
        QTemporaryDir dir;
        QVERIFY(prepare(dir, {u"UPDATE Constants SET Val = 'Metric' WHERE Var = 'Meas'"_s,
                              u"UPDATE Constants SET Val = '0' WHERE Var = 'HiIng'"_s,
                              u"UPDATE Constants SET Val = ' 65280' WHERE Var = 'Highlight'"_s}));
        platform::ScriptedPlatform p;
        Session session;
        Mixomat w(session, p, dir.path());
        w.Load();
        QVERIFY(session.MetricMeasures());
        QVERIFY(!session.HighlightMissing());
        // Stored as ' 65280', so the leading blank must not disturb the reading. 65280 is 255 *
        // 256, the middle byte alone, which is green.
        QCOMPARE(session.HighlightColor(), 65280u);
        // Not among the changed settings: it comes from the fixture's RemView of 1.
        QVERIFY(session.RememberView());
        // The first drink is shown with the settings just read.
        QCOMPARE(test::Child<QTextEdit>(w, u"Ingredients"_s)->toPlainText(), u"3 cl Brandy"_s);
    }

    void firstViewReportsOnTheSplashBar()
    {
        QTemporaryDir dir;
        QVERIFY(prepare(dir, {}));
        platform::ScriptedPlatform p;
        QProgressBar splashBar;
        Session session;
        Mixomat w(session, p, dir.path());
        w.Load(&splashBar);
        // The maximum is the number of drinks in the fixture, and the value reaches it when the
        // view is complete.
        QCOMPARE(splashBar.maximum(), 6);
        QCOMPARE(splashBar.value(), 6);
        auto* pbStatus = test::Child<QProgressBar>(w, u"pbStatus"_s);
        // isHidden rather than isVisible, because the window itself is never shown here and
        // isVisible would be false in any case.
        QVERIFY(pbStatus->isHidden());
        // 100 is the maximum a QProgressBar starts with, so it proves that the bar was not
        // touched.
        QCOMPARE(pbStatus->maximum(), 100); // not used for the first view
        // Later views report on the window's own bar.
        w.BuildView(views::ViewKind::Glasses);
        // Now the window's own bar has the six drinks as its maximum, and it is hidden again after
        // the build.
        QCOMPARE(pbStatus->maximum(), 6);
        QCOMPARE(splashBar.maximum(), 6);
        QVERIFY(pbStatus->isHidden());
    }

    void databaseFailures_data()
    {
        // Value 3 renames the column the settings are read from, and value 4 makes the write of
        // the view letter fail.
        QTest::addColumn<int>("damage"); // 0 missing file, 1 not a database, 2 no DrinkLookup query
        QTest::addColumn<QString>("messageStart");
        // The whole message, not just its start: the missing file is compared for equality further
        // down.
        QTest::newRow("missing") << 0 << u"The Drink Database 'DRINKS96.MDB' was not found"_s;
        QTest::newRow("not a database") << 1 << u"Could not find database "_s;
        QTest::newRow("no lookup query") << 2 << u"Could not find database "_s;
        QTest::newRow("settings cannot be read") << 3 << u"Could not find database "_s;
        // The stored C finds no makeable drink, so the names view is built and N is to be stored.
        // The added CHECK accepts only C in the View row, so the write fails after the tree was
        // already filled, and the window must still end up empty.
        QTest::newRow("view letter cannot be stored after the view was built") << 4 << u"Could not find database "_s;
    }
    void databaseFailures()
    {
        QFETCH(int, damage);
        QFETCH(QString, messageStart);
        QTemporaryDir dir;
        const QString path = test::DatabaseIn(dir.path());
        // Damage 0 matches no branch, so the folder stays without a database.
        if (damage == 1) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 4096 bytes of 'x' give a file that exists but has no database header.
            f.write(QByteArray(4096, 'x'));
        } else if (damage == 2) {
            // The file remains a readable database; only the stored query is gone, so a check of
            // the file alone would not notice it.
            QVERIFY(prepare(dir, {u"DELETE FROM QueryDefs WHERE Name = 'DrinkLookup'"_s}));
        } else if (damage == 3) {
            // The table and its rows stay, but a query for Val now names a column that does not
            // exist.
            QVERIFY(prepare(dir, {u"ALTER TABLE Constants RENAME COLUMN Val TO Value"_s}));
        } else if (damage == 4) {
            // A file with a planted trigger opens read-only (test_plantedschema): the write
            // is refused by a constraint of the table instead.
            QVERIFY(prepare(dir, {u"UPDATE Constants SET Val = 'C' WHERE Var = 'View'"_s,
                                  u"UPDATE Constants SET Val = '1' WHERE Var = 'RemView'"_s,
                                  u"UPDATE Drinks SET LiqCab = 0"_s,
                                  u"ALTER TABLE Constants ADD COLUMN Guard INTEGER CONSTRAINT keep_view "
                                  "CHECK (Var <> 'View' OR Val = 'C')"_s}));
        }

        platform::ScriptedPlatform p;
        Session session;
        Mixomat w(session, p, dir.path());
        w.Load();
        QCOMPARE(p.messages.size(), 1);
        const QString message = p.messages.first().text;
        QVERIFY2(message.startsWith(messageStart), qPrintable(message));
        if (damage != 0) {
            // "Could not find database <path>.  <engine text> - <number>"
            QVERIFY2(message.startsWith(u"Could not find database "_s + path + u".  "_s), qPrintable(message));
            // The number may be negative, so both " - 12" and " - -12" match at the end of the
            // message.
            static const QRegularExpression tail(u" - -?\\d+$"_s);
            QVERIFY2(tail.match(message).hasMatch(), qPrintable(message));
        } else {
            QCOMPARE(message, messageStart);
        }
        // A failed start must also end each wait it began.
        QCOMPARE(p.waitDepth, 0);

        // The window opens without data; only the commands that need no database work.
        QVERIFY(!session.IsOpen());
        // Holds for damage 4 as well, where the tree had been built before the failure.
        QCOMPARE(test::TopLevelCount(*test::Child<QTreeView>(w, u"DrinkList"_s)), 0);
        QCOMPARE(test::Text(w, u"DrinkName"_s), QString());
        // View() is empty when no view is set, which is different from the names view.
        QVERIFY(!session.View());
        QCOMPARE(test::Child<QLabel>(w, u"DrinkCount"_s)->text(), QString());
        for (const QString& name : {u"mnuSortName"_s, u"toolViewName"_s})
            QVERIFY2(!test::Command(w, name)->isChecked(), qPrintable(name));
        for (const QString& name : {u"mnuSortName"_s, u"mnuSortPrimary"_s, u"mnuSortLiqCab"_s, u"ShowAll"_s,
                                    u"toolViewName"_s, u"toolUndoSearch"_s})
            QVERIFY2(!test::Command(w, name)->isEnabled(), qPrintable(name));
        for (const QString& name :
             {u"FileExit"_s, u"HelpContents"_s, u"HelpSearch"_s, u"BeerGuide"_s, u"HelpAbout"_s, u"mnuToolsConvert"_s})
            QVERIFY2(test::Command(w, name)->isEnabled(), qPrintable(name));
        // Commands run anyway (a shortcut, say) do nothing.
        w.BuildView(views::ViewKind::Names);
        // Direct calls bypass the disabled actions, so these methods must themselves cope with a
        // closed session. The message count below stays at 1, so they do it silently.
        w.ShowAllDrinks();
        w.ShowDrink(u"Alexander"_s);
        QVERIFY(!session.View());
        QCOMPARE(p.messages.size(), 1);
    }

    void commandLine_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::newRow("existing file is kept for the import") << true;
        QTest::newRow("no such file is ignored") << false;
    }
    void commandLine()
    {
        QFETCH(bool, exists);
        QTemporaryDir dir;
        QVERIFY(prepare(dir, {}));
        // The blank in the name checks that the argument is taken as one path and not split.
        const QString file = dir.filePath(u"my drinks.qdx"_s);
        if (exists) {
            QFile f(file);
            // An empty file is enough, because only its existence counts here: the path is kept
            // and nothing is imported yet.
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        platform::ScriptedPlatform p;
        Session session;
        Mixomat w(session, p, dir.path());
        w.Load();
        w.HandleCommandLine(file);
        // A path to no file is dropped without a message, leaving the import path empty.
        QCOMPARE(w.StartupImportPath(), exists ? file : QString());
        QVERIFY(p.messages.isEmpty());
    }
};

QTEST_MAIN(TestMixomatStartup)
#include "test_mixomat_startup.moc"
