// SPDX-License-Identifier: GPL-3.0-or-later
// Drinks with any stored text go out to a Drink Exchange file and come back field for field.

#include "exchange/dxexport.h"
#include "exchange/dxformat.h"
#include "testing/dxroundtrip.h"

#include "support/cli.h"
#include "support/fixtures.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qfx;

// Builds drinks or whole exchange files, passes them through the export and import code, and
// checks what arrives in a bare fixture database. The round-trip tests send records from a source
// database through a file into a target, and take an empty string back to mean that nothing
// differed. The others write or export a file, read it with ImportFile, and in two cases run the
// command line on it. The databases and files share one temporary directory, so their names must
// differ; a counter numbers the ones made by the helpers.
class TestDxRoundTrip : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_count = 0;

    // The counter goes up before the name is built, so the first file is rt1.db and no two calls
    // share a path. A failure ends the whole program, because a helper that returns a value cannot
    // use QVERIFY.
    std::unique_ptr<db::Database> fresh()
    {
        auto d = test::MakeBareFixtureDatabase(m_dir.filePath(u"rt%1.db"_s.arg(++m_count)));
        if (!d)
            qFatal("no fixture database");
        return d;
    }

    // Returns the difference that DXRoundTrip reports, empty when there is none. If fileBytes is
    // given it receives the raw file, which lets the caller check the encoding as well as the
    // drinks; it is left as it was when the file cannot be opened.
    QString trip(const QList<DrinkRecord>& drinks, QByteArray* fileBytes = nullptr)
    {
        auto source = fresh();
        auto target = fresh();
        // By now m_count belongs to the target: with the counter at 2 on entry, the databases are
        // rt3.db and rt4.db and the file is rt4.qdx.
        const QString file = m_dir.filePath(u"rt%1.qdx"_s.arg(m_count));
        const QString why = DXRoundTrip(*source, *target, file, drinks);
        if (fileBytes) {
            QFile f(file);
            if (f.open(QIODevice::ReadOnly))
                *fileBytes = f.readAll();
        }
        return why;
    }

    // One drink with a single ingredient line. Only the three texts vary, so a failing row points
    // to a text and not to the glass, category or amounts.
    static DrinkRecord Drink(const QString& name, const QString& recipe, const QString& ingredient = u"Gin"_s)
    {
        DrinkRecord d;
        d.name = name;
        d.glass = 3;
        d.category = u"Cocktail"_s;
        d.description = recipe;
        DrinkLineRecord line;
        line.ingredient = ingredient;
        line.amount = u"2 Ounces"_s;
        line.metricAmount = u"6 cl"_s;
        line.measure = 2.0;
        d.lines << line;
        return d;
    }

private Q_SLOTS:
    // Generated drinks of every character class, in many mixes.
    void generatedDrinksComeBack()
    {
        // A fixed seed gives the same bytes on every run, so a round that fails can be repeated by
        // its number.
        QRandomGenerator rng(20);
        // Two empty databases for every round: each round's writes are rolled back.
        auto source = fresh();
        auto target = fresh();
        const QString file = m_dir.filePath(u"generated.qdx"_s);
        for (int round = 0; round < 40; ++round) {
            // bounded() leaves out its upper limit, so a round gets 200 to 599 bytes.
            QByteArray bytes(200 + rng.bounded(400), Qt::Uninitialized);
            for (char& b : bytes)
                b = char(rng.bounded(256));
            // Neither transaction is committed, so both roll back when the round's scope ends,
            // also on an early return from QVERIFY2. Without that, the drinks of round 0 would
            // still be stored in round 1.
            db::Transaction s(*source);
            db::Transaction t(*target);
            const QString why = DXRoundTrip(*source, *target, file, DXDrinksFromBytes(bytes));
            QVERIFY2(why.isEmpty(), qPrintable(u"round %1: %2"_s.arg(round).arg(why)));
        }
    }

    // The texts that once broke the file, one drink each, with a plain drink after it that
    // must come back too.
    void breakingTextsComeBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("recipe");
        QTest::addColumn<QString>("ingredient");
        // Tells whether the exported file must begin with the UTF-8 mark.
        QTest::addColumn<bool>("utf8");
        // The middle line of this recipe is the same ten hyphens that part one drink from the next
        // in the file.
        QTest::newRow("separator inside the recipe")
            << u"Sep"_s << u"Shake.\r\n----------\r\nStrain."_s << u"Gin"_s << false;
        QTest::newRow("spaced separator inside the recipe")
            << u"Sep2"_s << u"Shake.\r\n ----------\r\n  ----------"_s << u"Gin"_s << false;
        QTest::newRow("separator as the recipe's last line")
            << u"Sep3"_s << u"Shake.\r\n----------"_s << u"Gin"_s << false;
        // Each recipe line after the first looks like a field of the file, with its tag padded to
        // ten columns, so reading it back must not take it for a new name, recipe or ingredient.
        QTest::newRow("tags at line starts")
            << u"Tags"_s << u"x\r\nName:     y\r\nRecipe:   z\r\nIng:      w"_s << u"Gin"_s << false;
        QTest::newRow("line break inside the name, ten characters after it")
            << u"Broken\r\nName after it"_s << u"Stir."_s << u"Gin"_s << false;
        QTest::newRow("line break inside an ingredient")
            << u"Ing break"_s << u"Stir."_s << u"Gin\nand tonic"_s << false;
        QTest::newRow("Cyrillic name") << u"Жжёный"_s << u"Поджечь."_s << u"Водка"_s << true;
        // Windows-1252 has ó but not Ż, and one such letter in an ingredient is enough to need
        // UTF-8.
        QTest::newRow("Polish ingredient") << u"Szarlotka"_s << u"Stir."_s << u"Żubrówka"_s << true;
        // The mark character is data here, at the start of two values, and must not be dropped as
        // if it opened the file.
        QTest::newRow("mark character as a value") << u"Mark"_s << u"\uFEFF"_s << u"\uFEFFGin"_s << true;
        // Each of these characters has a Windows-1252 code, the dash and the euro sign included,
        // so the file is expected to stay without a mark.
        QTest::newRow("Windows-1252 only") << u"Café Brûlot"_s << u"Flame it – €5"_s << u"Cognac"_s << false;
        // Its Windows-1252 bytes are UTF-8 for "Café": the file would read back changed.
        QTest::newRow("Windows-1252 bytes that read as UTF-8") << u"CafÃ© Zero"_s << u"Stir."_s << u"Gin"_s << true;
    }
    void breakingTextsComeBack()
    {
        QFETCH(QString, name);
        QFETCH(QString, recipe);
        QFETCH(QString, ingredient);
        QFETCH(bool, utf8);
        QByteArray bytes;
        const QString why = trip({Drink(name, recipe, ingredient), Drink(u"After"_s, u"Last."_s)}, &bytes);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QCOMPARE(bytes.startsWith(kUtf8Bom), utf8);
    }

    // A file another program wrote in UTF-8, with and without a byte-order mark, reads with
    // its accents; the same text in Windows-1252 too.
    void encodingsOfAFile_data()
    {
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("UTF-8 with a mark") << QByteArray(kUtf8Bom) << true;
        // This row and the next have the same empty prefix; only the flag tells the test which
        // bytes to write.
        QTest::newRow("UTF-8 without a mark") << QByteArray() << true;
        QTest::newRow("Windows-1252") << QByteArray() << false;
    }
    void encodingsOfAFile()
    {
        QFETCH(QByteArray, prefix);
        QFETCH(bool, utf8);
        const QString text = u"Quaffix Drink Exchange File\r\nVersion:  1.0\r\n----------\r\nName:     Café Brûlot\r\n"
                             "Glass:    7\r\nCategory: Hot\r\nIng:      Cognac\r\nMAmount:  \r\nAmount:   \r\n"
                             "Measure:  1.5\r\nRecipe:   Flame it.\r\n"_s;
        QByteArray bytes = prefix + (utf8 ? text.toUtf8() : QByteArray());
        // One byte per character, taken from its code point: é is U+00E9 and becomes E9, the same
        // value as in Windows-1252.
        if (!utf8)
            for (const QChar c : text)
                bytes += char(c.unicode()); // every character here is Latin-1
        const QString path = m_dir.filePath(u"enc.qdx"_s);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        // Closing writes out what is still buffered, so the import below sees the complete file.
        f.close();
        auto d = fresh();
        DXCounters counters;
        QCOMPARE(exchange::ImportFile(*d, path, counters), QString());
        QCOMPARE(counters.added, 1);
        QCOMPARE(d->scalar(u"SELECT Name FROM Drinks"_s).value().toString(), u"Café Brûlot"_s);
    }

    // A file that breaks part-way says why and after which drink.
    void stopSaysWhereAndAfterWhichDrink()
    {
        const QByteArray bytes = "Quaffix Drink Exchange File\r\nVersion:  1.0\r\n----------\r\nName:     First\r\n"
                                 "Glass:    7\r\nCategory: Hot\r\nIng:      Gin\r\nMAmount:  \r\nAmount:   \r\n"
                                 "Measure:  1\r\nRecipe:   Stir.\r\n----------\r\nName:     Second\r\n"
                                 "Glass:    99\r\nCategory: Hot\r\n";
        const QString path = m_dir.filePath(u"stop.qdx"_s);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        // Shared by the direct import and the command line, so both are held to the same three
        // facts: the drink that failed, the line, and the last drink before it.
        const auto saysWhere = [](const QString& message) {
            return message.contains(u"\"Second\""_s) && message.contains(u"line 14"_s) &&
                   message.contains(u"\"First\""_s);
        };
        auto d = fresh();
        DXCounters counters;
        const QString message = exchange::ImportFile(*d, path, counters);
        // The drink read before the stop still counts as added, although the import as a whole
        // reports an error.
        QCOMPARE(counters.added, 1);
        QVERIFY2(saysWhere(message), qPrintable(message));

        // The command line says the same and does not report success.
        const QString dbPath = m_dir.filePath(u"cli.db"_s);
        // The returned database is a temporary that ends with this statement, so the file is
        // closed before the command line opens it.
        QVERIFY(test::MakeBareFixtureDatabase(dbPath));
        const test::CliRun run = test::RunCli(dbPath, {u"import"_s, path});
        QVERIFY2(run.exitCode != 0, qPrintable(run.err));
        QVERIFY2(saysWhere(run.err), qPrintable(run.err));
        QVERIFY(run.out.contains(u"Drinks added: 1"_s));
    }

    // A drink that needs UTF-8: the command line says so once and the file reads back.
    void cliSaysOnceWhenUtf8WasNeeded()
    {
        const QString dbPath = m_dir.filePath(u"cliutf8.db"_s);
        {
            // The inner block closes the store and the database before the command line is run on
            // the same file.
            auto d = test::MakeBareFixtureDatabase(dbPath);
            QVERIFY(d);
            DrinkStore store(*d);
            QVERIFY(store.AddDrink(Drink(u"Жжёный"_s, u"Поджечь."_s)));
            QVERIFY(store.AddDrink(Drink(u"Żubrówka Tonic"_s, u"Build."_s, u"Żubrówka"_s)));
        }
        const QString file = m_dir.filePath(u"cliutf8.qdx"_s);
        const test::CliRun run = test::RunCli(dbPath, {u"export"_s, file, u"--all"_s});
        QCOMPARE(run.exitCode, 0);
        // Both drinks need UTF-8, yet the notice must appear once for the file and not once per
        // drink.
        QCOMPARE(run.err.count(u"UTF-8"_s), 1);
        auto target = fresh();
        DXCounters counters;
        QCOMPARE(exchange::ImportFile(*target, file, counters), QString());
        QCOMPARE(counters.added, 2);
        QCOMPARE(
            target->scalar(u"SELECT count(*) FROM Drinks WHERE Name IN ('Жжёный', 'Żubrówka Tonic')"_s).value().toInt(),
            2);
    }
};

// Runs the tests on a core application, without a GUI. The include after it brings in the moc
// output, which a Q_OBJECT class declared in a .cpp file needs.
QTEST_GUILESS_MAIN(TestDxRoundTrip)
#include "test_dxroundtrip.moc"
