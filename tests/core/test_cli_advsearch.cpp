// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-cli advsearch, saved and similar, run as a program against a small database.

#include "support/cli.h"
#include "support/fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qfx;

// Runs quaffix-cli as a child process on a two-drink database and compares exit code, standard
// output and standard error. The database is built once in initTestCase and shared by the slots
// after it, each of which reaches the program through cli(). Exit code 0 stands for a result, 1
// for a request that finds or changes nothing, and 2 for arguments that can't be understood. Saved
// searches stay in the database between runs, so the slots that save one delete it again before
// they end.
class TestCliAdvSearch : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_dbPath;

    using Run = test::CliRun;

    Run cli(const QStringList& args) { return test::RunCli(m_dbPath, args); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QFile::exists(test::BinDir() + u"/quaffix-cli"_s));
        m_dbPath = m_dir.filePath(u"cli.mdb"_s);
        // The handle is local, so it is gone before the first program run opens the same file.
        auto db = test::MakeBareFixtureDatabase(m_dbPath);
        QVERIFY(db);
        QVERIFY(test::AddCategory(*db, 1, u"Sour"_s));
        QVERIFY(test::AddIngredient(*db, 1, u"Gin"_s) && test::AddIngredient(*db, 2, u"Lime Juice"_s));
        // The two drinks differ in glass (15 and 2), category (1 and none), mark and price (6.5
        // and 4.0), so a condition on one of these can tell them apart. Both contain gin, but only
        // the Gimlet has lime juice.
        QVERIFY(test::AddDrink(*db, 1, u"Gimlet"_s, 15, 1, true, 0, 6.5));
        QVERIFY(test::AddDrink(*db, 2, u"Gin Neat"_s, 2, 0, false, 0, 4.0));
        QVERIFY(test::AddLine(*db, 1, 1, 1) && test::AddLine(*db, 1, 2, 2) && test::AddLine(*db, 2, 1, 1));
    }

    void advsearch_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("ingredient") << QStringList{u"Ingredient"_s, u"Contains the word(s)"_s, u"gin"_s} << 0
                                    << u"Gimlet\nGin Neat\n"_s << QString();
        // Each side of the "or" brings in one drink: the category finds the Gimlet, and the glass
        // finds Gin Neat, whose glass number 2 is the Shot Glass.
        QTest::newRow("list values by their text, any case")
            << QStringList{u"category"_s,  u"is equal to"_s, u"sour"_s,      u"or"_s,
                           u"Glassware"_s, u"Is Equal To"_s, u"Shot Glass"_s}
            << 0 << u"Gimlet\nGin Neat\n"_s << QString();
        QTest::newRow("marked and price") << QStringList{u"Marked"_s, u"Is Equal To"_s,  u"Unmarked"_s, u"and"_s,
                                                         u"Price"_s,  u"Is Less Than"_s, u"5"_s}
                                          << 0 << u"Gin Neat\n"_s << QString();
        // The bounds are given high to low and still work, and they are inclusive: 4.0 and 6.5
        // both lie in 4 to 7. The condition after "and" then drops the Gimlet for its lime juice,
        // which also shows that exactly two values were taken before the joining word.
        QTest::newRow("between, then more")
            << QStringList{u"Price"_s,      u"Is Between"_s,       u"7"_s,   u"4"_s, u"and"_s,
                           u"Ingredient"_s, u"Does Not Contain"_s, u"lime"_s}
            << 0 << u"Gin Neat\n"_s << QString();
        QTest::newRow("between needs two values")
            << QStringList{u"Cost"_s, u"Is Between"_s, u"1"_s} << 2 << QString()
            << u"quaffix-cli: There was a problem with the search: 'Is Between' takes two values\n"_s;
        // The quotes must stay part of the text compared. Read as query syntax, "1"="1" would hold
        // for both drinks and the search would list them. A valid search without matches prints
        // nothing and exits with 1.
        QTest::newRow("nothing found") << QStringList{u"Name"_s, u"Is Equal To"_s, u"x\" OR \"1\"=\"1"_s} << 1
                                       << QString() << QString();
        QTest::newRow("price not a number")
            << QStringList{u"Price"_s, u"Is Equal To"_s, u"cheap"_s} << 2 << QString()
            << u"quaffix-cli: There was a problem with the search: row 1: the price value 'cheap' is not a number\n"_s;
        QTest::newRow("unknown category")
            << QStringList{u"Category"_s, u"Is Equal To"_s, u"Tiki"_s} << 2 << QString()
            << u"quaffix-cli: There was a problem with the search: 'Tiki' is not an entry of the "
               u"Category list\n"_s;
        QTest::newRow("incomplete condition")
            << QStringList{u"Name"_s, u"Starts With"_s} << 2 << QString()
            << u"quaffix-cli: There was a problem with the search: a condition is FIELD "
               u"COMPARISON VALUE\n"_s;
    }

    void advsearch()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Run r = cli(QStringList{u"advsearch"_s} + args);
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(r.out, out);
        QCOMPARE(r.err, err);
    }

    // The two amounts of "Is Between" are saved as one value and run back the same.
    void savedBetween()
    {
        Run r = cli({u"saved"_s, u"save"_s, u"Mid"_s, u"Price"_s, u"Is Between"_s, u"4"_s, u"6"_s});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(
            cli({u"saved"_s, u"show"_s, u"Mid"_s}).out.contains(u"row 1: Price | Is Between | \"4\" and \"6\"\n"_s));
        // Gin Neat at 4.0 sits on the lower bound and is found; the Gimlet at 6.5 is just above
        // the upper one.
        QCOMPARE(cli({u"saved"_s, u"run"_s, u"Mid"_s}).out, u"Gin Neat\n"_s);
        // savedRoundTrip runs next and expects its search to get number 1 and to be alone in the
        // list.
        QCOMPARE(cli({u"saved"_s, u"delete"_s, u"Mid"_s}).exitCode, 0);
    }

    void savedRoundTrip()
    {
        Run r = cli({u"saved"_s, u"save"_s, u"Sours"_s, u"Category"_s, u"Is Equal To"_s, u"Sour"_s, u"and"_s,
                     u"Marked"_s, u"Is Equal To"_s, u"Marked"_s});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, u"Saved 'Sours' as search 1\n"_s);
        QCOMPARE(cli({u"saved"_s, u"list"_s}).out, u"1\tSours\n"_s);
        // The name is looked up in any letter case, while the heading prints the stored spelling.
        QCOMPARE(cli({u"saved"_s, u"show"_s, u"sours"_s}).out,
                 u"Search 1 'Sours', 7 definition rows\nrow 1: Category | Is Equal To | Sour (1)\n"
                 u"row 2: And Marked | Is Equal To | Marked (1)\n"_s);
        r = cli({u"saved"_s, u"run"_s, u"Sours"_s});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, u"Gimlet\n"_s);
        r = cli({u"saved"_s, u"rename"_s, u"sours"_s, u"Marked Sours"_s});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(cli({u"saved"_s, u"list"_s}).out, u"1\tMarked Sours\n"_s);
        // An empty new name is refused and leaves the search as it was: the next rename still
        // finds it under "Marked Sours".
        QCOMPARE(cli({u"saved"_s, u"rename"_s, u"Marked Sours"_s, u""_s}).exitCode, 1);
        QCOMPARE(cli({u"saved"_s, u"rename"_s, u"Marked Sours"_s, u"Sours"_s}).exitCode, 0);
        QCOMPARE(cli({u"saved"_s, u"delete"_s, u"Sours"_s}).exitCode, 0);
        QCOMPARE(cli({u"saved"_s, u"list"_s}).out, QString());
        r = cli({u"saved"_s, u"run"_s, u"Sours"_s});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains(u"no saved search is named 'Sours'"_s));
        // Missing arguments give 2, unlike the 1 of a well-formed command whose name isn't found.
        QCOMPARE(cli({u"saved"_s, u"rename"_s}).exitCode, 2);
    }

    void similar()
    {
        // The drink's ingredients become one condition each, joined with And, and the matches
        // follow after a blank line. Gin Neat has no lime juice, so only the Gimlet itself
        // matches.
        Run r = cli({u"similar"_s, u"gimlet"_s});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, u"row 1: Ingredient | Contains the word(s) | \"Gin\"\n"
                        u"row 2: And Ingredient | Contains the word(s) | \"Lime Juice\"\n\nGimlet\n"_s);
        r = cli({u"similar"_s, u"No Such Drink"_s});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QString());
    }
};

// The macro supplies a main without a GUI application, so the test needs no display.
QTEST_GUILESS_MAIN(TestCliAdvSearch)
#include "test_cli_advsearch.moc"
