// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-cli print, run as a program: the PDF it writes, its refusals, and a run that has
// nothing to print.

#include "support/cli.h"
#include "support/fixtures.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qfx;

// Runs the print and shoplist commands of quaffix-cli on a two-drink database that is built once,
// and checks exit codes, messages and the files left behind. What a PDF says is read back through
// pdftotext, so those checks depend on that tool, while the checks on the exit code and on the
// file do not. Shopping lists are tested both ways: one written by hand is opened by the program,
// and one the program saves is compared with the expected text and opened again.
class TestCliPrint : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_db;

    using Run = test::CliRun;
    Run cli(const QStringList& args) { return test::RunCli(m_db, args); }
    // The "-" makes pdftotext write to standard output and not to a file. Without the tool the
    // result is empty, which writesThePdf turns into a skip.
    QString pdfText(const QString& path)
    {
        const QString tool = QStandardPaths::findExecutable(u"pdftotext"_s);
        if (tool.isEmpty())
            return {};
        QProcess p;
        p.start(tool, {path, u"-"_s});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_db = m_dir.filePath(u"cli.mdb"_s);
        auto db = test::MakeBareFixtureDatabase(m_db);
        QVERIFY(db);
        QVERIFY(test::AddCategory(*db, 1, u"Sour"_s));
        QVERIFY(test::AddIngredient(*db, 1, u"Gin"_s));
        // The Gimlet is marked and the Bramble is not; the row with --marked depends on that
        // difference.
        QVERIFY(test::AddDrink(*db, 1, u"Gimlet"_s, 15, 1, true, 0, 6.5, 1.25, u"Shake."_s));
        QVERIFY(test::AddDrink(*db, 2, u"Bramble"_s, 4, 1, false, 0, 7.0, 1.5, u"Build."_s));
        QVERIFY(test::AddLine(*db, 1, 1, 1, u"2 oz"_s, 2.0));
        QVERIFY(test::AddLine(*db, 2, 1, 1, u"1.5 oz"_s, 1.5));
    }

    void writesThePdf_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // No drink is named here, so the mark alone selects: the Gimlet must be in the PDF and the
        // Bramble must not.
        QTest::newRow("marked, condensed")
            << QStringList{u"condensed"_s, u"--marked"_s, u"--title"_s, u"Bar Menu"_s}
            << QStringList{u"Gimlet"_s, u"Bar Menu"_s, u"Category: Sour"_s} << QStringList{u"Bramble"_s};
        // The names are typed as gimlet, Bramble, in mixed letter case, and must be printed with
        // the Bramble first. Leaving out the price does not leave out the cost.
        QTest::newRow("names in list order, no category")
            << QStringList{u"booklet"_s, u"--no-category"_s, u"--no-price"_s, u"gimlet"_s, u"Bramble"_s}
            << QStringList{u"Gimlet"_s, u"Bramble"_s, u"Cost:"_s} << QStringList{u"Category:"_s, u"Price:"_s};
        QTest::newRow("index on half letter")
            << QStringList{u"index"_s, u"--width"_s, u"5.5"_s, u"--height"_s, u"8.5"_s, u"Bramble"_s}
            << QStringList{u"Bramble"_s} << QStringList{u"Gimlet"_s};
        // Cards carry the amount together with its ingredient, and no price even though no option
        // turns it off.
        QTest::newRow("business cards") << QStringList{u"business"_s, u"Gimlet"_s, u"Bramble"_s}
                                        << QStringList{u"Gimlet"_s, u"Bramble"_s, u"2 oz Gin"_s}
                                        << QStringList{u"Price:"_s};
    }

    void writesThePdf()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        // Each row gets a file of its own, so the check that it exists can't be met by the PDF of
        // an earlier row. "business cards" becomes business_cards.pdf.
        const QString pdf =
            m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_') + u".pdf"_s);
        // The layout has to come first, so --pdf and its file go in between it and the rest: print
        // index --pdf FILE --width 5.5 and so on.
        const Run r = cli(QStringList{u"print"_s} + args.mid(0, 1) + QStringList{u"--pdf"_s, pdf} + args.mid(1));
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.startsWith(u"Printed "_s), qPrintable(r.out + r.err));
        QVERIFY(QFile::exists(pdf));
        const QString text = pdfText(pdf);
        // The skip comes after the checks above, so they count even on a machine without the tool.
        if (text.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        for (const QString& t : present)
            QVERIFY2(text.contains(t), qPrintable(t + u" in\n"_s + text));
        for (const QString& t : absent)
            QVERIFY2(!text.contains(t), qPrintable(t));
        // Only the row that types a lower-case "gimlet" after or before "Bramble" gets here; the
        // business card row spells it "Gimlet" and is not held to an order.
        if (args.contains(u"Bramble"_s) && args.contains(u"gimlet"_s))
            QCOMPARE_LT(text.indexOf(u"Bramble"_s), text.indexOf(u"Gimlet"_s));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown layout") << QStringList{u"poster"_s, u"--pdf"_s, u"x.pdf"_s, u"Gimlet"_s}
                                        << u"unknown layout"_s;
        QTest::newRow("no pdf") << QStringList{u"condensed"_s, u"Gimlet"_s} << u"--pdf FILE"_s;
        // Exactly one way of choosing drinks is allowed. Giving both and giving neither lead to
        // the same message.
        QTest::newRow("marked and names")
            << QStringList{u"condensed"_s, u"--pdf"_s, u"x.pdf"_s, u"--marked"_s, u"Gimlet"_s} << u"either --marked"_s;
        QTest::newRow("neither") << QStringList{u"condensed"_s, u"--pdf"_s, u"x.pdf"_s} << u"either --marked"_s;
        // A width of 5.5 passes in writesThePdf, while 9 is refused for the same layout.
        QTest::newRow("index too wide") << QStringList{u"index"_s,   u"--pdf"_s, u"x.pdf"_s,
                                                       u"--width"_s, u"9"_s,     u"Gimlet"_s}
                                        << u"paper"_s;
        QTest::newRow("unknown option") << QStringList{u"condensed"_s, u"--pdf"_s, u"x.pdf"_s, u"--colour"_s,
                                                       u"Gimlet"_s}
                                        << u"unknown option"_s;
    }

    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Run r = cli(QStringList{u"print"_s} + args);
        // These are errors in the arguments, so the exit code is 2 and the usage text comes along
        // with the specific message.
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(r.err.contains(u"usage: quaffix-cli [--db FILE] print LAYOUT"_s));
    }

    void nothingToPrint()
    {
        const QString pdf = m_dir.filePath(u"none.pdf"_s);
        const Run r = cli({u"print"_s, u"indexcards"_s, u"--pdf"_s, pdf, u"Nowhere"_s});
        // An unknown drink is only warned about on standard error. Ending up with nothing to print
        // counts as success, but no empty PDF may be left behind.
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.err.contains(u"no drink is named 'Nowhere'"_s));
        QVERIFY(r.out.startsWith(u"Nothing printed"_s));
        QVERIFY(!QFile::exists(pdf));
        // A folder that does not exist: the failure is reported, never a success.
        const Run bad = cli({u"print"_s, u"condensed"_s, u"--pdf"_s, m_dir.filePath(u"no/dir/x.pdf"_s), u"Gimlet"_s});
        QCOMPARE(bad.exitCode, 1);
        QVERIFY2(bad.err.contains(u"There was an error during printing"_s), qPrintable(bad.err));
    }
    // quaffix-cli shoplist refuses a count longer than the window's box, given or saved,
    // with the window's count message; a four-digit one makes the list.
    void shoplistCountLikeTheWindow_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("made");
        QTest::newRow("four digits") << u"9999"_s << true;
        QTest::newRow("five digits") << u"40000"_s << false;
        QTest::newRow("five digits under the limit") << u"12345"_s << false;
    }

    void shoplistCountLikeTheWindow()
    {
        QFETCH(QString, count);
        QFETCH(bool, made);
        const QString list = m_dir.filePath(u"count.LST"_s);
        // Opening for writing empties the file, so the rows can share one name. The list has CRLF
        // line ends and a space before the count.
        QFile f(list);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Selected Drinks:\r\nGimlet\r\nNum Drinks:\r\n " + count.toLatin1() + "\r\n");
        f.close();
        // The same count goes in through a saved list and through the option, and both must be
        // judged alike.
        for (const QStringList& args : {QStringList{u"shoplist"_s, u"--open"_s, list},
                                        QStringList{u"shoplist"_s, u"--count"_s, count, u"Gimlet"_s}}) {
            const Run r = cli(args);
            QCOMPARE(r.exitCode == 0, made);
            if (made)
                QVERIFY2(r.out.contains(u"Gin"_s), qPrintable(r.out));
            else
                QVERIFY2(r.err.contains(u"Please enter a number greater than or equal to 1"_s), qPrintable(r.err));
        }
    }

    // --for gives one drink a count of its own; --save keeps it and --open brings it back.
    void shoplistOwnCounts()
    {
        const QString list = m_dir.filePath(u"own.LST"_s);
        // --for takes a count and then a drink, and it also puts that drink on the list: the
        // Bramble is not among the plain names. The total is printed in whole ounces, so 11.5
        // comes out as 12.
        const Run r = cli(
            {u"shoplist"_s, u"--count"_s, u"2"_s, u"Gimlet"_s, u"--for"_s, u"5"_s, u"Bramble"_s, u"--save"_s, list});
        QCOMPARE(r.exitCode, 0);
        // Gin: 2 x 2 oz + 5 x 1.5 oz = 11.5 oz.
        QCOMPARE(r.out, u"Gin\t 12 Ounces\n"_s);
        QFile f(list);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Only the drink with its own count gets a line under "Drink Counts:"; the Gimlet goes by
        // the general count of 2.
        QVERIFY(f.readAll().endsWith("Num Drinks:\r\n 2\r\nDrink Counts:\r\n5\tBramble\r\n"));
        const Run back = cli({u"shoplist"_s, u"--open"_s, list});
        QCOMPARE(back.exitCode, 0);
        // Equal output shows that the 5 came back with the list. With the general count for both
        // drinks it would be 2 x 2 + 2 x 1.5 = 7 ounces.
        QCOMPARE(back.out, r.out);
        // A count of 0 is a refused value and not a malformed command, so the exit code is 1.
        const Run refused = cli({u"shoplist"_s, u"Gimlet"_s, u"--for"_s, u"0"_s, u"Bramble"_s});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains(u"Please enter a number greater than or equal to 1"_s), qPrintable(refused.err));
    }
};

QTEST_GUILESS_MAIN(TestCliPrint)
#include "test_cli_print.moc"
