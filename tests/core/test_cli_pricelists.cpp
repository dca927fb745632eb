// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-cli prices, price, types, settype, categories and ingtypes, run as a program on
// a fixture database.

#include "support/cli.h"
#include "support/fixtures.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qfx;

// Runs the price, type and category commands of quaffix-cli, one table row at a time, and compares
// the texts they print exactly. init builds the database anew before each row, so a row may rename
// or remove things without touching the next one. commands() runs the row's command and, where the
// row gives one, a second command that reads the database back, which shows whether the first one
// really stored its change or really left things alone.
class TestCliPriceLists : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_dbPath;

    using Run = test::CliRun;

    // The expected texts hold amounts such as 21.99, so the child gets the C locale, whatever the
    // machine uses; a decimal comma would fail the rows. LC_ALL takes precedence over LANG and the
    // other locale variables.
    Run cli(const QStringList& args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"LC_ALL"_s, u"C"_s);
        env.insert(u"LANG"_s, u"C"_s);
        return test::RunCli(m_dbPath, args, env);
    }

private Q_SLOTS:
    // Qt Test calls init before each data row, where initTestCase would run once. The file name
    // stays the same, so the rows rely on the database starting from nothing: the same IDs are
    // added again each time.
    void init()
    {
        m_dbPath = m_dir.filePath(u"cli.mdb"_s);
        auto db = test::MakeBareFixtureDatabase(m_dbPath);
        QVERIFY(db);
        // Number 0 is the entry that drinks and ingredients fall back to when their category or
        // type is removed. The other numbers leave gaps, so that the number given to a new entry
        // shows how it was chosen. The chain stops at the first step that fails.
        QVERIFY(test::AddIngType(*db, 0, u"Undefined"_s) && test::AddIngType(*db, 4, u"Gin"_s) &&
                test::AddIngType(*db, 9, u"Mixer"_s) && test::AddCategory(*db, 0, u"Unknown / Other"_s) &&
                test::AddCategory(*db, 3, u"Sour"_s) && test::AddCategory(*db, 7, u"Tiki"_s) &&
                test::AddIngredient(*db, 1, u"Gin"_s, 4, u"750 ml Bottle"_s, 21.99, 25.4) &&
                test::AddIngredient(*db, 2, u"Tonic"_s, 9, u"1 Liter Bottle"_s, 1.49, 33.8) &&
                test::AddDrink(*db, 1, u"Gimlet"_s, 15, 3) && test::AddDrink(*db, 2, u"Zombie"_s, 21, 7));
    }

    void commands_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // An empty thenArgs means that the row has no second command.
        QTest::addColumn<QStringList>("thenArgs");
        QTest::addColumn<QString>("thenOut");
        const QString pricesHead = u"Ingredient\tUnit Type\tUnit Cost\tOZ / Unit\tID\n"_s;
        QTest::newRow("prices") << QStringList{u"prices"_s} << 0
                                << pricesHead +
                                       u"Gin\t750 ml Bottle\t21.99\t25.4\t1\nTonic\t1 Liter Bottle\t1.49\t33.8\t2\n"_s
                                << QString() << QStringList() << QString();
        // Cheapest first: Tonic at 1.49 comes before Gin at 21.99, the reverse of the order by
        // name.
        QTest::newRow("prices by price")
            << QStringList{u"prices"_s, u"--by-price"_s} << 0
            << pricesHead + u"Tonic\t1 Liter Bottle\t1.49\t33.8\t2\nGin\t750 ml Bottle\t21.99\t25.4\t1\n"_s << QString()
            << QStringList() << QString();
        // 10 / 33.8 = 0.29586, printed as 0.2959. The reply repeats the name as typed, "gin",
        // while the list read back afterwards still has the stored "Gin".
        QTest::newRow("price") << QStringList{u"price"_s, u"gin"_s, u"1 Liter Bottle"_s, u"10"_s, u"33.8"_s} << 0
                               << u"gin: 1 Liter Bottle, 10.00, 33.8 ounces (or pieces) per unit; 0.2959 an ounce\n"_s
                               << QString() << QStringList{u"prices"_s}
                               << pricesHead +
                                      u"Gin\t1 Liter Bottle\t10.00\t33.8\t1\nTonic\t1 Liter Bottle\t1.49\t33.8\t2\n"_s;
        // A refused price must not be stored in part: the list afterwards has neither the unit
        // type "Each" nor the 1 ounce, though both were acceptable by themselves.
        QTest::newRow("price refused")
            << QStringList{u"price"_s, u"Gin"_s, u"Each"_s, u"ten"_s, u"1"_s} << 1 << QString()
            << u"quaffix-cli: The Unit Cost must be an amount of money of 0 or more, such as 12.99.\n"_s
            << QStringList{u"prices"_s, u"--by-price"_s}
            << pricesHead + u"Tonic\t1 Liter Bottle\t1.49\t33.8\t2\nGin\t750 ml Bottle\t21.99\t25.4\t1\n"_s;
        QTest::newRow("price empty") << QStringList{u"price"_s, u"Gin"_s, u""_s, u"1"_s, u"1"_s} << 1 << QString()
                                     << u"quaffix-cli: Please enter a unit type.\n"_s << QStringList() << QString();
        QTest::newRow("price unknown ingredient")
            << QStringList{u"price"_s, u"Rum"_s, u"Each"_s, u"1"_s, u"1"_s} << 1 << QString()
            << u"quaffix-cli: There is no ingredient named Rum.\n"_s << QStringList() << QString();
        QTest::newRow("types") << QStringList{u"types"_s} << 0
                               << u"Ingredient\tType\tID\tType ID\nGin\tGin\t1\t4\nTonic\tMixer\t2\t9\n"_s << QString()
                               << QStringList() << QString();
        // Type names are found in any letter case, and 0 is a type that can be set like the
        // others.
        QTest::newRow("settype") << QStringList{u"settype"_s, u"Tonic"_s, u"undefined"_s} << 0
                                 << u"Tonic: Undefined (type 0)\n"_s << QString() << QStringList{u"types"_s}
                                 << u"Ingredient\tType\tID\tType ID\nGin\tGin\t1\t4\nTonic\tUndefined\t2\t0\n"_s;
        QTest::newRow("settype unknown") << QStringList{u"settype"_s, u"Tonic"_s, u"Soda"_s} << 1 << QString()
                                         << u"quaffix-cli: There is no ingredient type named Soda.\n"_s << QStringList()
                                         << QString();
        // Entries are listed by name, which puts number 0 last here.
        QTest::newRow("categories list") << QStringList{u"categories"_s, u"list"_s} << 0
                                         << u"3\tSour\n7\tTiki\n0\tUnknown / Other\n"_s << QString() << QStringList()
                                         << QString();
        // The new number is one above the highest in use, 7 + 1 = 8; the gaps at 1, 2 and 4 to 6
        // are not filled.
        QTest::newRow("categories add") << QStringList{u"categories"_s, u"add"_s, u"Highball"_s} << 0
                                        << u"Added the drink category 'Highball' (8).\n"_s << QString()
                                        << QStringList{u"categories"_s, u"list"_s}
                                        << u"8\tHighball\n3\tSour\n7\tTiki\n0\tUnknown / Other\n"_s;
        QTest::newRow("categories add taken") << QStringList{u"categories"_s, u"add"_s, u"Sour"_s} << 1 << QString()
                                              << u"quaffix-cli: There is already a drink category named Sour.  Please "
                                                 u"enter a different name in the text box below "
                                                 "the list of categories.\n"_s
                                              << QStringList() << QString();
        // Names that differ only in letter case count as the same. The message quotes the name as
        // typed, not the stored "Tiki", and the list afterwards shows that nothing was added.
        QTest::newRow("categories add taken in other letters")
            << QStringList{u"categories"_s, u"add"_s, u"TIKI"_s} << 1 << QString()
            << u"quaffix-cli: There is already a drink category named TIKI.  Please enter a different name in the "
               u"text box below the list of categories.\n"_s
            << QStringList{u"categories"_s, u"list"_s} << u"3\tSour\n7\tTiki\n0\tUnknown / Other\n"_s;
        // The rules read back still say Cost and 0, so a dry run doesn't store the markup of 100
        // it was given either. The count covers both drinks of the fixture.
        QTest::newRow("worksheet update dry run")
            << QStringList{u"worksheet"_s, u"update"_s, u"--markup"_s, u"100"_s, u"--dry-run"_s} << 0
            << u"Would update the prices of 2 drinks; nothing was changed.\n"_s << QString()
            << QStringList{u"worksheet"_s, u"rules"_s}
            << u"MarkupOpt\tCost\nMarkupPct\t0\nApplyZero\tFalse\nRoundTo\t 0\nMinPrice\tNone\n"_s;
        // The old name is matched in any letter case, and the reply gives its stored spelling.
        QTest::newRow("categories rename")
            << QStringList{u"categories"_s, u"rename"_s, u"sour"_s, u"Sours"_s} << 0
            << u"Renamed the drink category 'Sour' to 'Sours' (3).\n"_s << QString() << QStringList() << QString();
        // The Zombie is the only drink in category 7, hence the count of 1. It moves to number 0,
        // so that no drink is left pointing at a category that is gone.
        QTest::newRow("categories remove")
            << QStringList{u"categories"_s, u"remove"_s, u"Tiki"_s} << 0
            << u"Removed the drink category 'Tiki' (7); 1 drinks now have the category "
               "'Unknown / Other'.\n"_s
            << QString() << QStringList{u"categories"_s, u"list"_s} << u"3\tSour\n0\tUnknown / Other\n"_s;
        // This entry takes in the drinks of removed categories, so it has to stay.
        QTest::newRow("categories remove protected")
            << QStringList{u"categories"_s, u"remove"_s, u"Unknown / Other"_s} << 1 << QString()
            << u"quaffix-cli: You cannot remove the 'Unknown / Other' drink category.\n"_s << QStringList()
            << QString();
        // Types follow the same rule as categories: Tonic, the one ingredient of type 9, moves to
        // type 0.
        QTest::newRow("ingtypes remove")
            << QStringList{u"ingtypes"_s, u"remove"_s, u"Mixer"_s} << 0
            << u"Removed the ingredient type 'Mixer' (9); 1 ingredients now have the type "
               "'Undefined'.\n"_s
            << QString() << QStringList{u"types"_s}
            << u"Ingredient\tType\tID\tType ID\nGin\tGin\t1\t4\nTonic\tUndefined\t2\t0\n"_s;
        // The check for a taken name makes no exception for the entry being renamed, so its own
        // name is refused too.
        QTest::newRow("ingtypes rename own name")
            << QStringList{u"ingtypes"_s, u"rename"_s, u"Gin"_s, u"Gin"_s} << 1 << QString()
            << u"quaffix-cli: There is already an ingredient type named 'Gin'.  Please enter a different name in the "
               u"text box below "
               "the list of types.\n"_s
            << QStringList() << QString();
        QTest::newRow("ingtypes unknown")
            << QStringList{u"ingtypes"_s, u"remove"_s, u"Rum"_s} << 1 << QString()
            << u"quaffix-cli: There is no ingredient type named 'Rum'.\n"_s << QStringList() << QString();
        // An incomplete command exits with 2 and prints the usage line, while a complete one that
        // is refused exits with 1 and gives the reason.
        QTest::newRow("usage")
            << QStringList{u"ingtypes"_s, u"add"_s} << 2 << QString()
            << u"usage: quaffix-cli [--db FILE] ingtypes list|add NAME|rename OLD NEW|remove NAME\n"_s << QStringList()
            << QString();
    }

    void commands()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(QStringList, thenArgs);
        QFETCH(QString, thenOut);
        const Run r = cli(args);
        // A failed comparison ends the test at once. With standard error first, the report of an
        // unexpected failure shows the program's own message and not just a differing exit code.
        QCOMPARE(r.err, err);
        QCOMPARE(r.out, out);
        QCOMPARE(r.exitCode, exitCode);
        if (thenArgs.isEmpty())
            return;
        const Run then = cli(thenArgs);
        QCOMPARE(then.exitCode, 0);
        // With an empty thenOut only the exit code of the second command counts.
        if (!thenOut.isEmpty())
            QCOMPARE(then.out, thenOut);
    }
};

QTEST_GUILESS_MAIN(TestCliPriceLists)
#include "test_cli_pricelists.moc"
