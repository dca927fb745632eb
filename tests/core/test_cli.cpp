// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-cli query and settings, run as a program against small fixture databases.

#include "support/cli.h"
#include "support/fixtures.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qfx;

namespace {

using Run = test::CliRun;

} // namespace

// Runs quaffix-cli as a separate process and checks what a script would see: exit code, standard
// output, standard error and the effect on the database file. initTestCase fills one fixture
// database, which the tests that only read share through cli(). Tests that change data or schema
// work on a copy or on a database of their own, so the expected outputs do not depend on the order
// of the tests. In the runs checked here, 0 stands for success, 1 for a failure or an empty
// search, and 2 for arguments the program does not accept.
class TestCli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set once by initTestCase and not to be changed afterwards: many expected outputs below list
    // the complete contents of this file.
    QString m_dbPath;

    // An empty dbPath stands for the shared fixture, so a test that works on its own file has to
    // pass that path in every call.
    Run cli(const QStringList& args, const QString& dbPath = {})
    {
        return test::RunCli(dbPath.isEmpty() ? m_dbPath : dbPath, args);
    }
    // A file that is missing or cannot be opened gives empty bytes. That lets failures() treat a
    // missing database like the others, but it also means that empty bytes do not prove a file
    // exists.
    QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    // QTest runs this before the other tests and skips them if it fails, so they may take the
    // fixture for granted.
    void initTestCase()
    {
        // Checked first, so that a program that was not built gives one clear failure here and not
        // a series of odd ones later.
        QVERIFY(QFile::exists(test::BinDir() + u"/quaffix-cli"_s));
        m_dbPath = m_dir.filePath(u"cli.mdb"_s);
        auto db = test::MakeFixtureDatabase(m_dbPath);
        QVERIFY(db);
        QVERIFY(test::AddIngredient(*db, 9001, u"Test Gin"_s, 0, {}, 20.0, 25.4));
        // The drinks cover different cases. Gimlet has every field filled, with four decimals in
        // the cost and a line break and tab in the text. Bramble has nulls and no ingredient line.
        // 007 has a name that looks like a number and an ingredient line without amounts.
        QVERIFY(test::AddDrink(*db, 9001, u"Gimlet"_s, 15, 1, true, 0, 6.5, 1.2345, u"Shake.\r\nStrain\tnow."_s));
        QVERIFY(test::AddDrink(*db, 9002, u"Bramble"_s, 4, 1, false, 0, {}, {}, {}));
        QVERIFY(test::AddLine(*db, 9001, 9001, 1, u"2 oz"_s, 2.0, u"60 ml"_s));
        QVERIFY(test::AddDrink(*db, 9003, u"007"_s, 4, 1, false, 0, {}, {}, {}));
        QVERIFY(test::AddLine(*db, 9003, 9001, 1, {}, {}, {}));
    }

    void selectQueries_data()
    {
        // The expected output is a line of column names followed by one line per row, with tabs
        // between the fields. The names are sorted, so 007 comes before Bramble.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        QTest::newRow("no parameters") << QStringList{u"query"_s, u"ShowAllName"_s}
                                       << u"Name\tMarked\n007\t0\nBramble\t0\nGimlet\t1\n"_s;
        QTest::newRow("name ignores case")
            << QStringList{u"query"_s, u"showallname"_s} << u"Name\tMarked\n007\t0\nBramble\t0\nGimlet\t1\n"_s;
        // Were the value turned into the number 7, it would no longer match the name 007 and only
        // the header would be printed.
        QTest::newRow("a text parameter that looks like a number stays text")
            << QStringList{u"query"_s, u"GetDrinkID"_s, u"sName=007"_s} << u"ID\n9003\n"_s;
        // The carriage return, line feed and tab in the description are printed as backslash
        // escapes, because the real characters would split the row or shift its columns. The
        // doubled backslashes in the literal stand for single ones in the output.
        QTest::newRow("text parameter, escapes, money and nulls")
            << QStringList{u"query"_s, u"DrinkLookup"_s, u"DrinkName=gimlet"_s}
            << u"Name\tType\tPrice\tcost\tGlassType\tDescription\tMarked\tIngredient\tamount\tMetricAmount\t"
               u"measure\tID\tSelected\n"
               u"Gimlet\tCocktail\t6.5\t1.2345\t15\tShake.\\r\\nStrain\\tnow.\t1\tTest Gin\t2 oz\t60 ml\t2\t9001\t0\n"_s;
        QTest::newRow("number parameter") << QStringList{u"query"_s, u"GlassSearchByName"_s, u"nGlass=4"_s}
                                          << u"Name\tMarked\n007\t0\nBramble\t0\n"_s;
        // The stars stand for any run of characters, and case is ignored here too: LET finds
        // Gimlet.
        QTest::newRow("pattern parameter")
            << QStringList{u"query"_s, u"NameSearchByName"_s, u"aName=*LET*"_s} << u"Name\tMarked\nGimlet\t1\n"_s;
        // Nothing after the equals sign is still a value, so the query runs, matches no drink and
        // prints its header with exit code 0. Leaving the parameter out altogether is an error, as
        // failures_data shows.
        QTest::newRow("no rows") << QStringList{u"query"_s, u"DrinkLookup"_s, u"DrinkName="_s}
                                 << u"Name\tType\tPrice\tcost\tGlassType\tDescription\tMarked\tIngredient\tamount\t"
                                    u"MetricAmount\tmeasure\tID\tSelected\n"_s;
        // Null cost and price are printed as empty fields, so these rows end in tabs that must not
        // be trimmed.
        QTest::newRow("empty value") << QStringList{u"query"_s, u"GetZeroPriceDrinks"_s}
                                     << u"ID\tName\tcost\tPrice\n9002\tBramble\t\t\n9003\t007\t\t\n"_s;
    }
    void selectQueries()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        // The whole file is compared before and after, since a query that only reads must not
        // alter a single byte of the database.
        const QByteArray before = fileBytes(m_dbPath);
        const Run r = cli(args);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, out);
        QCOMPARE(fileBytes(m_dbPath), before);
    }

    void search_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        // M is the text to look for here, found in Bramble and Gimlet but not in 007. After
        // --view, as in the glass row below, the same letter selects the Marked view.
        QTest::newRow("name, names view")
            << QStringList{u"search"_s, u"name"_s, u"M"_s} << 0
            << u"Search NameSearchByName in the Names view, pictures closed 1, open 1, leaf 1\n"
               u"[not set 1]   Bramble\n[not set 1]   Gimlet\nDrink 1 of 2\n"
               u"Status: All drinks with 'M' in the name.\n"_s;
        // The search finds the ingredient Test Gin, and the drinks that use it are listed beneath
        // it. Bramble is absent because it has no ingredient line.
        QTest::newRow("ingredient, first letters, liquors view")
            << QStringList{u"search"_s, u"ingredient"_s, u"test"_s, u"--first"_s, u"--view"_s, u"L"_s} << 0
            << u"Search IngSearchByPL in the Liquors view, pictures closed 3, open 3, leaf 1\n"
               u"[not set 3]   Test Gin\n    [leaf 1]      007\n    [leaf 1]      Gimlet\n2 Drinks\n"
               u"Status: All drinks with ingredients containing the string 'test'\n"_s;
        QTest::newRow("glass, marked view: no status")
            << QStringList{u"search"_s, u"glass"_s, u"15"_s, u"--view"_s, u"M"_s} << 0
            << u"Search GlassSearchByMark in the Marked view, pictures closed 10, open 10, leaf 10\n"
               u"[not set 10]  Gimlet\nDrink 1 of 1\n"_s;
        // Finding nothing is told apart from a mistake in the arguments: it exits with 1 and
        // prints no usage text, while the two rows below exit with 2.
        QTest::newRow("nothing found") << QStringList{u"search"_s, u"recipe"_s, u"stir"_s} << 1 << QString();
        QTest::newRow("unknown criterion") << QStringList{u"search"_s, u"colour"_s, u"red"_s} << 2 << QString();
        QTest::newRow("unknown view") << QStringList{u"search"_s, u"name"_s, u"a"_s, u"--view"_s, u"X"_s} << 2
                                      << QString();
    }

    void search()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        const Run r = cli(args);
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(r.out, out);
        // The comparison works both ways: usage must be shown when the exit code is 2 and must not
        // be shown for any other code.
        QCOMPARE(r.err.startsWith(u"usage: "_s), exitCode == 2);
    }

    // The commands build on one another in one copy of the fixture, so their order matters. An
    // action query prints the number of rows it changed.
    void actionQuery()
    {
        const QString path = m_dir.filePath(u"action.mdb"_s);
        QVERIFY(QFile::copy(m_dbPath, path));
        Run r = cli({u"query"_s, u"UnMarkAll"_s}, path);
        QCOMPARE(r.exitCode, 0);
        // One row, because Gimlet is the only marked drink in the fixture. The second run prints
        // 0: drinks that are already unmarked are not counted.
        QCOMPARE(r.out, u"1\n"_s);
        r = cli({u"query"_s, u"UnMarkAll"_s}, path);
        QCOMPARE(r.out, u"0\n"_s);
        r = cli({u"query"_s, u"DeleteDrink"_s, u"lID=9002"_s}, path);
        QCOMPARE(r.out, u"1\n"_s);
        r = cli({u"query"_s, u"ShowAllName"_s}, path);
        // Both changes were stored, since each command is a new process: Bramble is gone, and
        // Gimlet's mark went from 1 to 0.
        QCOMPARE(r.out, u"Name\tMarked\n007\t0\nGimlet\t0\n"_s);
    }

    // The usage text is built from the table every command file registers into.
    void usage()
    {
        Run r = cli({u"--help"_s});
        QCOMPARE(r.exitCode, 0);
        // Only three lines are looked for, so a new command does not break the test. The spaces
        // that align the descriptions are part of the text that must match.
        for (const QString& line : {u"  query NAME [PARAM=VALUE ...]  run a stored query"_s,
                                    u"  view N|L|G|A|M|C              print the drink tree"_s,
                                    u"  convert AMOUNT FROM TO        convert an amount"_s})
            QVERIFY2(r.out.contains(line), qPrintable(r.out));
        r = cli({u"frobnicate"_s});
        QCOMPARE(r.exitCode, 2);
        // An unknown command gets an error line and then the general usage. A known command with a
        // wrong argument, as below, gets only its own usage line, which is why that text can be
        // compared whole.
        QVERIFY(r.err.startsWith(u"quaffix-cli: unknown command 'frobnicate'\nusage: "_s));
        r = cli({u"view"_s, u"X"_s});
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.err, u"usage: quaffix-cli [--db FILE] view N|L|G|A|M|C\n"_s);
    }

    // Without --db a command reads the program's own database, the one beside it in a build
    // folder: what it prints is what it prints with that file named.
    void withoutDbThePrograms()
    {
        const QString bundled = test::BinDir() + u"/DRINKS96.MDB"_s;
        QVERIFY(QFile::exists(bundled));
        QString name;
        {
            // The block closes this connection before the program is started on the same file.
            auto db = db::Database::open(bundled, db::OpenMode::ReadOnly);
            QVERIFY(db);
            // Takes the first drink by sort key that has a row in DrinkRel, so the test depends on
            // no particular name in the bundled data.
            name = db.value()
                       ->scalar(u"SELECT Name FROM Drinks WHERE ID IN (SELECT DrinkID FROM DrinkRel) "
                                u"ORDER BY NameKey LIMIT 1"_s)
                       .value()
                       .toString();
        }
        QVERIFY(!name.isEmpty());
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Both variables point into an empty temporary folder, so that a database or settings
        // belonging to whoever runs the tests cannot take the place of the bundled file.
        env.insert(u"HOME"_s, home.path());
        env.insert(u"XDG_DATA_HOME"_s, home.filePath(u"data"_s));
        QProcess p;
        p.setProcessEnvironment(env);
        // The program is started directly because RunCli takes a database path, and this run has
        // to do without one.
        p.start(test::BinDir() + u"/quaffix-cli"_s, {u"show"_s, name});
        // Gives up after 60 seconds, so a program that hangs fails the test and does not block the
        // whole run.
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        // The environment is the same as in the first run, so that naming the file is the only
        // difference between the two.
        const Run named = test::RunCli(bundled, {u"show"_s, name}, env);
        QCOMPARE(named.exitCode, 0);
        // Compares the raw bytes of both outputs, so no decoding step can hide a difference.
        QCOMPARE(p.readAllStandardOutput(), named.data);
    }

    // Failures: a message on stderr, nothing on stdout, a non-zero exit, no change.
    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("database"); // "" the fixture, "missing", "damaged"
        QTest::addColumn<QString>("message");  // stderr begins with it (%1: the database path)
        QTest::newRow("unknown query") << QStringList{u"query"_s, u"NoSuchQuery"_s} << QString()
                                       << u"quaffix-cli: there is no stored query named 'NoSuchQuery'"_s;
        QTest::newRow("missing parameter") << QStringList{u"query"_s, u"DrinkLookup"_s} << QString()
                                           << u"quaffix-cli: the query 'DrinkLookup' needs the parameter 'DrinkName'"_s;
        QTest::newRow("missing parameter of an action query")
            << QStringList{u"query"_s, u"DeleteDrink"_s} << QString()
            << u"quaffix-cli: the query 'DeleteDrink' needs the parameter 'lID'"_s;
        QTest::newRow("unknown parameter") << QStringList{u"query"_s, u"UnMarkAll"_s, u"lID=1"_s} << QString()
                                           << u"quaffix-cli: the query 'UnMarkAll' has no parameter 'lID'"_s;
        QTest::newRow("not a parameter") << QStringList{u"query"_s, u"ShowAllName"_s, u"Name"_s} << QString()
                                         << u"quaffix-cli: 'Name' is not of the form PARAM=VALUE"_s;
        QTest::newRow("no query name") << QStringList{u"query"_s} << QString() << u"usage: "_s;
        // A missing database is reported by its file name alone, while the message for a damaged
        // one contains the full path, filled in for %1.
        QTest::newRow("missing database") << QStringList{u"query"_s, u"ShowAllName"_s} << u"missing"_s
                                          << u"quaffix-cli: The Drink Database 'missing.mdb' was not found"_s;
        // An action query opens the database in order to change it, so it is tried separately: it
        // must not create the missing file either.
        QTest::newRow("missing database, action") << QStringList{u"query"_s, u"UnMarkAll"_s} << u"missing"_s
                                                  << u"quaffix-cli: The Drink Database 'missing.mdb' was not found"_s;
        QTest::newRow("damaged database") << QStringList{u"query"_s, u"ShowAllName"_s} << u"damaged"_s
                                          << u"quaffix-cli: Could not find database %1.  "_s;
        QTest::newRow("settings, missing database") << QStringList{u"settings"_s} << u"missing"_s
                                                    << u"quaffix-cli: The Drink Database 'missing.mdb' was not found"_s;
        QTest::newRow("settings, damaged database")
            << QStringList{u"settings"_s} << u"damaged"_s << u"quaffix-cli: Could not find database %1.  "_s;
    }
    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, database);
        QFETCH(QString, message);
        QString path = m_dbPath;
        if (database == u"missing") {
            path = m_dir.filePath(u"missing.mdb"_s);
        } else if (database == u"damaged") {
            path = m_dir.filePath(u"damaged.mdb"_s);
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The bytes come from a fixed formula, so the damaged file is the same in every run.
            // The first is 13 and the second (7919 + 13) % 251 = 151.
            QByteArray junk(4096, '\0');
            for (qsizetype i = 0; i < junk.size(); ++i)
                junk[i] = static_cast<char>((i * 7919 + 13) % 251);
            // The file object ends with this block, which writes out and closes the file before
            // its bytes are read below and the program opens it.
            f.write(junk);
        }
        const QByteArray before = fileBytes(path);
        const Run r = cli(args, path);
        QVERIFY(r.exitCode > 0);
        QCOMPARE(r.out, QString());
        // Only the beginning is compared, because more text may follow it. The path is filled in
        // only where there is a %1, since QString::arg prints a warning when it finds no
        // placeholder.
        QVERIFY2(r.err.startsWith(message.contains(u"%1"_s) ? message.arg(path) : message), qPrintable(r.err));
        QVERIFY(r.err.endsWith(u'\n'));
        QCOMPARE(fileBytes(path), before);
        // The byte comparison above cannot tell a missing file from an empty one, so this check
        // makes sure that the failed command has not created the database.
        QCOMPARE(QFile::exists(path), database != u"missing");
    }

    // quaffix-cli installs no translator: under a German locale its messages stay the English
    // ones scripts read.
    void messagesStayEnglishUnderGerman()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // All three variables are set because LC_ALL takes precedence over LANG, and LANGUAGE is a
        // separate list of preferred languages. One left over from the surrounding environment
        // could otherwise decide the language.
        env.insert(u"LANG"_s, u"de_DE.UTF-8"_s);
        env.insert(u"LC_ALL"_s, u"de_DE.UTF-8"_s);
        env.insert(u"LANGUAGE"_s, u"de"_s);
        // No test creates missing.mdb, so the failure is certain and its whole text can be
        // compared.
        const test::CliRun r = test::RunCli(m_dir.filePath(u"missing.mdb"_s), {u"settings"_s}, env);
        QVERIFY(r.exitCode > 0);
        QCOMPARE(r.err, u"quaffix-cli: The Drink Database 'missing.mdb' was not found\n"_s);
    }

    // A failure of the database engine is the one message that carries a number: its own.
    void engineFailureCarriesItsNumber()
    {
        const QString path = m_dir.filePath(u"locked.mdb"_s);
        // QFile::copy does not overwrite an existing file, so any earlier one has to go first.
        QFile::remove(path);
        QVERIFY(QFile::copy(m_dbPath, path));
        {
            // Opened for writing to add the constraint, and closed at the end of the block before
            // the program uses the file.
            auto db = db::Database::open(path);
            QVERIFY(db);
            // (A planted trigger would make the file read-only: a constraint refuses instead.)
            QVERIFY(test::Exec(*db.value(), u"ALTER TABLE Drinks ADD COLUMN Guard INTEGER CONSTRAINT "
                                            "drinks_are_locked CHECK (Name <> 'Bramble' OR Marked = 0)"_s));
        }
        // Bramble is unmarked in the fixture, so the existing rows satisfy the constraint and the
        // column can be added. Marking Bramble makes both halves of the condition false, and
        // SQLite refuses the update.
        const Run r = cli({u"mark"_s, u"Bramble"_s}, path);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QString());
        QCOMPARE(r.err,
                 u"quaffix-cli: CHECK constraint failed: drinks_are_locked (275)\n"_s); // SQLITE_CONSTRAINT_CHECK
        // This failure is found by the program and not by the engine, so its message ends without
        // a number in brackets.
        const Run missing = cli({u"mark"_s, u"Nowhere"_s}, path);
        QCOMPARE(missing.err, u"quaffix-cli: no drink is named 'Nowhere'\n"_s);
    }

    void settings_data()
    {
        QTest::addColumn<QString>("rows"); // "" the bundled settings, "none" no rows, else Var=Val;...
        QTest::addColumn<QString>("out");
        QTest::newRow("bundled") << QString()
                                 << u"HiIng\t1\nHighlight\t255\nRemView\t1\nMeas\tEnglish\nView\tN\nMarkupOpt\tCost\n"
                                    u"MarkupPct\t300\nApplyZero\tFalse\nRoundTo\t 2\nMinPrice\t4.00\n"_s;
        // Without rows the program falls back on its own defaults. HiIng and RemView default to 1
        // and not to 0, and MinPrice is printed as None.
        QTest::newRow("every row missing")
            << u"none"_s
            << u"HiIng\t1\nHighlight\t0\nRemView\t1\nMeas\tEnglish\nView\tN\nMarkupOpt\tCost\nMarkupPct\t0\n"
               u"ApplyZero\tFalse\nRoundTo\t 0\nMinPrice\tNone\n"_s;
        // The values are cleaned up as they are read: yes becomes 1, the blank before 16711680 is
        // dropped, and an empty View becomes N. The settings not listed get the same defaults as
        // in the row above.
        QTest::newRow("values as read")
            << u"HiIng=yes;Highlight= 16711680;RemView=0;Meas=Metric;View="_s
            << u"HiIng\t1\nHighlight\t16711680\nRemView\t0\nMeas\tMetric\nView\tN\nMarkupOpt\tCost\nMarkupPct\t0\n"
               u"ApplyZero\tFalse\nRoundTo\t 0\nMinPrice\tNone\n"_s;
    }
    void settings()
    {
        QFETCH(QString, rows);
        QFETCH(QString, out);
        // Static, so that it keeps counting across the data rows. Each row needs a new file name,
        // or QFile::copy would fail from the second row on.
        static int n = 0;
        const QString path = m_dir.filePath(u"settings%1.mdb"_s.arg(++n));
        QVERIFY(QFile::copy(m_dbPath, path));
        if (!rows.isEmpty()) {
            auto opened = db::Database::open(path);
            QVERIFY(opened);
            // The bundled rows are removed first, so that a setting the data row does not list is
            // really absent and not left at its bundled value.
            QVERIFY(test::Exec(*opened.value(), u"DELETE FROM Constants"_s));
            if (rows != u"none") {
                for (const QString& kv : rows.split(u';')) {
                    // Splits at the first equals sign, so each pair must contain one. For View=
                    // the part behind it is empty, which stores a row with an empty value and not
                    // a missing row.
                    const qsizetype eq = kv.indexOf(u'=');
                    QVERIFY(test::SetSetting(*opened.value(), kv.left(eq), kv.mid(eq + 1)));
                }
            }
        }
        const Run r = cli({u"settings"_s}, path);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, out);
    }

    // A key another program wrote wrong (lower() leaves the accent) hides nothing, and
    // check sets it right.
    void wrongKeyFromAnotherProgram()
    {
        const QString path = m_dir.filePath(u"wrongkey.mdb"_s);
        const QString name = u"Imported Aviation Frosé"_s;
        {
            auto db = test::MakeFixtureDatabase(path);
            QVERIFY(db);
            QVERIFY(test::AddIngredient(*db, 9001, u"Test Gin"_s));
            QVERIFY(test::AddDrink(*db, 9001, name, 15, 1));
            QVERIFY(test::AddLine(*db, 9001, 9001, 1, u"2 oz"_s, 2.0));
            // The trigger lives in the temp schema, so it belongs to this connection only. It is
            // dropped so that it cannot act on the UPDATE below, which has to leave a wrong key
            // behind.
            QVERIFY(test::Exec(*db, u"DROP TRIGGER temp.qfx_key_Drinks_upd"_s));
            QVERIFY(test::Exec(*db, u"UPDATE Drinks SET NameKey = lower(Name) WHERE ID = 9001"_s));
        }
        // The drink must be found by its name even though its stored key does not fit the name.
        const Run shown = cli({u"show"_s, name}, path);
        QCOMPARE(shown.exitCode, 0);
        QVERIFY2(shown.out.contains(u"Test Gin"_s), qPrintable(shown.out + shown.err));
        const Run exported = cli({u"export"_s, m_dir.filePath(u"all.txt"_s), u"--all"_s}, path);
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
        // The file is read as Latin-1 and searched only for the part of the name before the
        // accent, so the check does not depend on how the é was encoded.
        QVERIFY(QString::fromLatin1(fileBytes(m_dir.filePath(u"all.txt"_s))).contains(u"Imported Aviation Fros"_s));
        // A plain check only reports and exits with 1 when it has found something. With --repair
        // it corrects the key and exits with 0, and the further check after that proves that the
        // correction was stored in the file.
        const Run found = cli({u"check"_s}, path);
        QCOMPARE(found.exitCode, 1);
        QVERIFY2(found.out.contains(u"name keys: 1 names have a sort key"_s), qPrintable(found.out));
        const Run repaired = cli({u"check"_s, u"--repair"_s}, path);
        QCOMPARE(repaired.exitCode, 0);
        QVERIFY2(repaired.out.contains(u"Repaired: name keys\n"_s), qPrintable(repaired.out + repaired.err));
        QCOMPARE(cli({u"check"_s}, path).out, u"No problems found\n"_s);
        QCOMPARE(cli({u"show"_s, name}, path).exitCode, 0);
    }
};

// Creates a QCoreApplication without any graphical part, so the tests run on a machine without a
// display.
QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
