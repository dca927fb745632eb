// SPDX-License-Identifier: GPL-3.0-or-later
// Export All Drinks (text listing and CSV files) and the Drink Exchange export choices.

#include "database/engine.h"
#include "exchange/dxexport.h"
#include "common/textfile.h"
#include "exchange/exportall.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace qfx;
using namespace Qt::Literals::StringLiterals;

// Checks the bulk exports and the Drink Exchange export by comparing files on disk with exact
// expected text. init() builds a small database of two drinks, two categories and two ingredients
// inside m_dir. The tests then alter it with SQL, call an exporter on a path in the same folder
// and look at what read() returns. Number and field forms are tested on their own first and then
// as they stand in whole files. The expected bytes are tied to the rows init() adds, so a change
// there reaches several of the tests below.
class TestExportAll : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void numberForms_data();
    void numberForms();
    void csvFields_data();
    void csvFields();
    void textListing();
    void csvFiles();
    void csvReadBackByPython();
    void emptyTableLeavesOldFile();
    void utf8WhenWindows1252LacksACharacter();
    void measureForms_data();
    void measureForms();
    void utf8AfterTheFirstBlock();
    void failureLeavesOldFile();
    void drinkExchangeChoices();

private:
    QByteArray read(const QString& name);
    // Declared before m_db, so it is destroyed after it: the database goes first, then the folder
    // it lives in.
    QTemporaryDir m_dir;
    std::unique_ptr<db::Database> m_db;
};

// Qt Test calls this before each test function and each data row, so changes one case makes with
// UPDATE or DROP TABLE do not reach the next.
void TestExportAll::init()
{
    // The folder outlives the single test, so without this a file such as DRINKS.CSV from an
    // earlier test could satisfy a later one.
    for (const QString& f : QDir(m_dir.path()).entryList(QDir::Files))
        QFile::remove(m_dir.filePath(f));
    m_db = test::MakeBareFixtureDatabase(m_dir.filePath(u"d.mdb"_s));
    QVERIFY(m_db);
    // The IDs run against the alphabet, Sour 1 and Cocktail 2, so that sorting by name can be told
    // from sorting by ID.
    QVERIFY(test::AddCategory(*m_db, 1, u"Sour"_s) && test::AddCategory(*m_db, 2, u"Cocktail"_s));
    QVERIFY(test::AddIngredient(*m_db, 1, u"Gin"_s, 4, u"Fifth"_s, 21.99, 25.4));
    // No price, size or type is given, which exercises the empty columns of INGREDNT.CSV; the
    // quotes in the name exercise their doubling.
    QVERIFY(test::AddIngredient(*m_db, 2, u"Lime \"Key\" Juice"_s));
    // Gimlet has every optional value and is the marked drink. It also has the lower ID but the
    // later name, so ID order and name order differ.
    QVERIFY(test::AddDrink(*m_db, 5, u"Gimlet"_s, 15, 2, true, 0, 4.5, 0.25, u"Shake.\r\nStrain."_s));
    QVERIFY(test::AddDrink(*m_db, 6, u"Alaska"_s, 0, 1, false, 0, {}, {}, {}));
    QVERIFY(test::AddLine(*m_db, 5, 1, 1, u"2 oz"_s, 2.0) && test::AddLine(*m_db, 5, 2, 2, u"1/4 oz"_s, 0.25));
    // Alaska's one line has neither amount nor measure, so both exports must cope with nulls
    // there.
    QVERIFY(test::AddLine(*m_db, 6, 1, 1, {}, {}));
}

QByteArray TestExportAll::read(const QString& name)
{
    QFile f(m_dir.filePath(name));
    // A file that cannot be opened gives a text of its own, so a failed comparison tells an absent
    // file from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The plain form keeps the zero before the point. The signed form keeps one place for the sign, a
// blank or a minus, and drops that zero: 0.25 gives "0.25" and " .25", -0.5 gives "-0.5" and
// "-.5". Zero itself keeps its digit.
void TestExportAll::numberForms_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("signedForm");
    QTest::newRow("whole") << 7.0 << u"7"_s << u" 7"_s;
    QTest::newRow("half") << 4.5 << u"4.5"_s << u" 4.5"_s;
    QTest::newRow("price 4.50") << 4.50 << u"4.5"_s << u" 4.5"_s;
    QTest::newRow("quarter") << 0.25 << u"0.25"_s << u" .25"_s;
    QTest::newRow("zero") << 0.0 << u"0"_s << u" 0"_s;
    QTest::newRow("negative") << -3.0 << u"-3"_s << u"-3"_s;
    QTest::newRow("negative fraction") << -0.5 << u"-0.5"_s << u"-.5"_s;
    QTest::newRow("four places") << 12.3456 << u"12.3456"_s << u" 12.3456"_s;
}

void TestExportAll::numberForms()
{
    QFETCH(double, value);
    QFETCH(QString, plain);
    QFETCH(QString, signedForm);
    QCOMPARE(exchange::PlainNumber(value), plain);
    QCOMPARE(exchange::SignedNumber(value), signedForm);
}

void TestExportAll::csvFields_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("blanks trimmed") << QVariant(u"  Gin "_s) << u"\"Gin\""_s;
    // The field ends in three quotes: two for the doubled inner one and one that closes the field.
    QTest::newRow("quotes doubled") << QVariant(u"a \"b\""_s) << u"\"a \"\"b\"\"\""_s;
    QTest::newRow("line break kept") << QVariant(u"one\r\ntwo"_s) << u"\"one\r\ntwo\""_s;
    // Null gives no characters at all, not even a pair of quotes.
    QTest::newRow("null is nothing") << QVariant() << QString();
    QTest::newRow("empty text") << QVariant(QString(u""_s)) << u"\"\""_s;
    // A spreadsheet takes a cell that begins with =, +, - or @ as a formula; the apostrophe put in
    // front makes it text.
    QTest::newRow("formula =") << QVariant(u"=1+2"_s) << u"\"'=1+2\""_s;
    // The first character is judged after trimming. Judged before, the blanks would hide the sign
    // and "+1" would be written without its apostrophe.
    QTest::newRow("formula + after blanks") << QVariant(u"  +1"_s) << u"\"'+1\""_s;
    QTest::newRow("formula -") << QVariant(u"-2+3"_s) << u"\"'-2+3\""_s;
    QTest::newRow("formula @") << QVariant(u"@SUM(A1)"_s) << u"\"'@SUM(A1)\""_s;
    QTest::newRow("formula after a tab") << QVariant(u"\t=HYPERLINK(1)"_s) << u"\"'=HYPERLINK(1)\""_s;
    QTest::newRow("sign inside is text") << QVariant(u"Gin + Tonic"_s) << u"\"Gin + Tonic\""_s;
}

void TestExportAll::csvFields()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QCOMPARE(exchange::CsvText(value), text);
}

void TestExportAll::textListing()
{
    QVERIFY(exchange::WriteTextListing(*m_db, m_dir.filePath(u"all.txt"_s)));
    // Drinks come by name, so Alaska precedes Gimlet despite its higher ID. Missing values keep
    // their place: an empty recipe leaves an empty line, glass 0 reads as unknown, and a line
    // without an amount still has the blank before the ingredient.
    QCOMPARE(read(u"all.txt"_s),
             QByteArray("Alaska\r\n\r\nUnknown Glass Type\r\n Gin\r\nCategory: Sour\r\nPrice: \r\n"
                        "Cost: \r\n\r\n"
                        "Gimlet\r\nShake.\r\nStrain.\r\nCocktail Glass\r\n2 oz Gin\r\n"
                        "1/4 oz Lime \"Key\" Juice\r\nCategory: Cocktail\r\nPrice: 4.5\r\nCost: 0.25\r\n\r\n"));
    // The parent folder does not exist, and the failure must come back as an error whose text says
    // so.
    Status bad = exchange::WriteTextListing(*m_db, m_dir.filePath(u"no/such/folder/all.txt"_s));
    QVERIFY(!bad);
    QVERIFY(bad.error().text.contains(u"could not be created"_s));
}

void TestExportAll::csvFiles()
{
    QStringList status;
    QVERIFY(exchange::WriteCsvFiles(*m_db, m_dir.path(), [&](const QString& s) { status << s; }));
    // Rows go by ID here. The recipe is a seventh field that the header line does not name, and
    // Alaska's null price, cost and recipe leave nothing between or after the commas.
    QCOMPARE(read(u"DRINKS.CSV"_s), QByteArray("\"ID\",\"Name\",\"Glass\",\"Category\",\"Price\",\"Cost\"\r\n"
                                               " 5,\"Gimlet\",15,2,4.5,0.25,\"Shake.\r\nStrain.\"\r\n"
                                               " 6,\"Alaska\",0,1,,,\r\n"));
    // All numbers in this file take the signed form, hence the blank before each ID and " .25" for
    // the quarter ounce.
    QCOMPARE(read(u"DRINKING.CSV"_s), QByteArray("\"DrinkID\",\"IngID\",\"Sequence\",\"Measure\",\"Amount\"\r\n"
                                                 " 5, 1, 1, 2,\"2 oz\"\r\n 5, 2, 2, .25,\"1/4 oz\"\r\n 6, 1, 1,,\r\n"));
    // Price, size and type are quoted as text while the ID is a signed number. A missing price
    // becomes a pair of quotes, a missing type "0".
    QCOMPARE(read(u"INGREDNT.CSV"_s), QByteArray("\"Ingredient\",\"UnitPrice\",\"OzPerUnit\",\"Type\",\"ID\"\r\n"
                                                 "\"Gin\",\"21.99\",\"25.4\",\"4\", 1\r\n"
                                                 "\"Lime \"\"Key\"\" Juice\",\"\",\"\",\"0\", 2\r\n"));
    // Fewer than ten rows a table: no progress text, only the emptied label at the end.
    QCOMPARE(status, QStringList{QString()});
}

void TestExportAll::csvReadBackByPython()
{
    const QString python = QStandardPaths::findExecutable(u"python3"_s);
    if (python.isEmpty())
        QSKIP("python3 is not installed");
    QVERIFY(exchange::WriteCsvFiles(*m_db, m_dir.path()));
    QProcess p;
    // An independent reader parses the files. newline='' keeps Python from changing the CR LF
    // inside the quoted recipe, and rows[1] is the first row after the header.
    p.start(python, {u"-c"_s,
                     u"import csv,sys\n"
                     "for f in ('DRINKS.CSV','DRINKING.CSV','INGREDNT.CSV'):\n"
                     "  rows=list(csv.reader(open(sys.argv[1]+'/'+f,newline='',encoding='cp1252')))\n"
                     "  print(f, len(rows), '|'.join(rows[1]))\n"_s,
                     m_dir.path()});
    QVERIFY(p.waitForFinished(30000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    // The count includes the header, so two drinks give 3. Of the two blanks after it, one comes
    // from print and one is the sign place of " 5".
    QVERIFY2(out.contains(u"DRINKS.CSV 3  5|Gimlet|15|2|4.5|0.25|Shake.\r\nStrain."_s), qPrintable(out));
    QVERIFY2(out.contains(u"DRINKING.CSV 4  5| 1| 1| 2|2 oz"_s), qPrintable(out));
    QVERIFY2(out.contains(u"INGREDNT.CSV 3 Gin|21.99|25.4|4| 1"_s), qPrintable(out));
}

void TestExportAll::emptyTableLeavesOldFile()
{
    QFile old(m_dir.filePath(u"DRINKING.CSV"_s));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old lines\r\n");
    old.close();
    // With no rows to write the export still succeeds, but it must not replace the file already
    // there.
    QVERIFY(test::Exec(*m_db, u"DELETE FROM DrinkRel"_s));
    QVERIFY(exchange::WriteCsvFiles(*m_db, m_dir.path()));
    QCOMPARE(read(u"DRINKING.CSV"_s), QByteArray("old lines\r\n"));
}

// Only the file whose text needs it is UTF-8; the others stay Windows-1252, the list of
// written files leaves out a table without rows, and every file reads back by the rule of
// the program's readers.
void TestExportAll::utf8WhenWindows1252LacksACharacter()
{
    // Cyrillic letters have no place in Windows-1252, so this one name decides the encoding of
    // DRINKS.CSV.
    QVERIFY(test::Exec(*m_db, u"UPDATE Drinks SET Name = 'Жжёный' WHERE ID = 6"_s));
    QVERIFY(test::Exec(*m_db, u"UPDATE Drinks SET Name = '=1+2' WHERE ID = 5"_s));
    QVERIFY(test::Exec(*m_db, u"DELETE FROM Ingredients WHERE ID = 2"_s));
    QVERIFY(test::Exec(*m_db, u"UPDATE Ingredients SET Ingredient = 'Café Gin' WHERE ID = 1"_s));
    exchange::CsvWritten written;
    QVERIFY(exchange::WriteCsvFiles(*m_db, m_dir.path(), {}, &written));
    QCOMPARE(written.files, (QStringList{u"DRINKS.CSV"_s, u"DRINKING.CSV"_s, u"INGREDNT.CSV"_s}));
    QCOMPARE(written.utf8, QStringList{u"DRINKS.CSV"_s});
    QVERIFY(read(u"DRINKS.CSV"_s).startsWith(kUtf8Bom));
    QVERIFY(DecodeTextFile(read(u"DRINKS.CSV"_s)).contains(u"\"Жжёный\""_s));
    QVERIFY(DecodeTextFile(read(u"DRINKS.CSV"_s)).contains(u"\"'=1+2\""_s));
    // The é is in Windows-1252 and stays the single byte E9; in UTF-8 it would be two bytes.
    QVERIFY(read(u"INGREDNT.CSV"_s).contains("\"Caf\xE9 Gin\""));

    QVERIFY(test::Exec(*m_db, u"DELETE FROM DrinkRel"_s));
    // The same object is passed again, so the call has to replace the earlier lists and not add to
    // them.
    QVERIFY(exchange::WriteCsvFiles(*m_db, m_dir.path(), {}, &written));
    QCOMPARE(written.files, (QStringList{u"DRINKS.CSV"_s, u"INGREDNT.CSV"_s}));

    // The lines were all deleted above; the listing is expected to open with the one drink that
    // has a line again.
    QVERIFY(test::AddLine(*m_db, 6, 1, 1, u"2 oz"_s, 2.0));
    bool utf8 = false;
    QVERIFY(exchange::WriteTextListing(*m_db, m_dir.filePath(u"all.txt"_s), {}, &utf8));
    QVERIFY(utf8);
    QVERIFY(DecodeTextFile(read(u"all.txt"_s)).startsWith(u"Жжёный\r\n"_s));
}

// DRINKING.CSV writes ounce counts as the Drink Exchange file does: single precision, no noise.
void TestExportAll::measureForms_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("written");
    // The nearest float to 25.6 widens to about 25.6000004 as a double. Written with double
    // precision, those extra digits would show in the file.
    QTest::newRow("a fifth") << double(25.6f) << QByteArray(" 25.6");
    QTest::newRow("half gallon") << double(59.15f) << QByteArray(" 59.15");
    QTest::newRow("ml") << double(0.0338f) << QByteArray(" .0338");
    QTest::newRow("quarter") << 0.25 << QByteArray(" .25");
    QTest::newRow("whole") << 2.0 << QByteArray(" 2");
    QTest::newRow("negative") << double(-0.5f) << QByteArray("-.5");
    QTest::newRow("zero") << 0.0 << QByteArray(" 0");
    // 1e300 is far above the largest float, about 3.4e38, so narrowing it would lose the value;
    // the form of SignedNumber is expected.
    QTest::newRow("beyond a float: as the other numbers") << 1e300 << exchange::SignedNumber(1e300).toLatin1();
}

void TestExportAll::measureForms()
{
    QFETCH(double, value);
    QFETCH(QByteArray, written);
    QByteArray out;
    exchange::AppendSignedMeasure(out, value);
    QCOMPARE(out, written);
    QVERIFY(test::Exec(*m_db, u"UPDATE DrinkRel SET measure = ?1 WHERE DrinkID = 6"_s, {{QString(), value}}));
    QVERIFY(exchange::WriteCsvFiles(*m_db, m_dir.path()));
    // Drink 6 has the last row of the file, and its null amount leaves nothing after the final
    // comma.
    const QByteArray row = QByteArray(" 6, 1, 1,") + written + QByteArray(",\r\n");
    QVERIFY2(read(u"DRINKING.CSV"_s).endsWith(row), read(u"DRINKING.CSV"_s).right(80).constData());
}

// A character without a place in Windows-1252 that comes after the first block is on disk:
// the file starts again as UTF-8, every row in it once.
void TestExportAll::utf8AfterTheFirstBlock()
{
    // Adds 1301 drinks, IDs 100 to 1400, each with a 1000-character recipe: about 1.3 million
    // bytes in all.
    QVERIFY(test::Exec(*m_db, u"WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 1400) "
                              "INSERT INTO Drinks (ID, Name, Description, GlassType) SELECT i, 'Drink ' || i, "
                              "printf('%.1000c', 'x'), 1 FROM n"_s));
    QVERIFY(test::Exec(*m_db, u"WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 1400) "
                              "INSERT INTO DrinkRel (DrinkID, IngID, seq, amount, measure) SELECT i, 1, 1, '1 oz', 1 "
                              "FROM n"_s));
    // The highest ID is the last row written, so the character turns up only after everything
    // else.
    QVERIFY(test::Exec(*m_db, u"UPDATE Drinks SET Name = 'Жжёный' WHERE ID = 1400"_s));
    exchange::CsvWritten written;
    QVERIFY(exchange::WriteCsvFiles(*m_db, m_dir.path(), {}, &written));
    QCOMPARE(written.utf8, QStringList{u"DRINKS.CSV"_s});
    const QByteArray drinks = read(u"DRINKS.CSV"_s);
    // Guards the premise of the test: should the rows ever shrink below 1 MiB, it fails here and
    // does not pass for the wrong reason.
    QVERIFY(drinks.size() > (1 << 20));
    QVERIFY(drinks.startsWith(kUtf8Bom));
    QCOMPARE(drinks.count(kUtf8Bom), 1);
    const QString text = DecodeTextFile(drinks);
    // An early row counted once shows that the second start replaced the first attempt; rows
    // appended to it would give 2.
    QCOMPARE(text.count(u"\r\n 5,\"Gimlet\""_s), 1);
    QCOMPARE(text.count(u"\"Drink 1399\""_s), 1);
    QVERIFY(text.contains(u" 1400,\"Жжёный\""_s));
    QCOMPARE(text.count(u"\"ID\",\"Name\""_s), 1);

    bool utf8 = false;
    QVERIFY(exchange::WriteTextListing(*m_db, m_dir.filePath(u"all.txt"_s), {}, &utf8));
    QVERIFY(utf8);
    const QString listing = DecodeTextFile(read(u"all.txt"_s));
    QCOMPARE(listing.count(u"\r\nDrink 1399\r\n"_s), 1);
    QVERIFY(listing.contains(u"Жжёный\r\n"_s));
}

void TestExportAll::failureLeavesOldFile()
{
    // A read failure part-way (a table the export cannot read) leaves the old file whole.
    QFile old(m_dir.filePath(u"all.txt"_s));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the old listing\r\n");
    old.close();
    QVERIFY(test::Exec(*m_db, u"DROP TABLE DrinkRel"_s));
    Status s = exchange::WriteTextListing(*m_db, m_dir.filePath(u"all.txt"_s));
    QVERIFY(!s);
    // Only the opening is compared, which leaves room for further detail after it.
    QVERIFY(s.error().text.startsWith(u"There was an unrecoverable error that occurred while attempting to export the "
                                      "drink list.  No data was lost as a result of this error."_s));
    QCOMPARE(read(u"all.txt"_s), QByteArray("the old listing\r\n"));
}

void TestExportAll::drinkExchangeChoices()
{
    Result<QStringList> marked = exchange::MarkedDrinkNames(*m_db);
    QVERIFY(marked);
    QCOMPARE(marked.value(), QStringList{u"Gimlet"_s});
    Result<QStringList> sours = exchange::CategoryDrinkNames(*m_db, 1);
    QCOMPARE(sours.value(), QStringList{u"Alaska"_s});
    Result<QList<exchange::Category>> cats = exchange::SortedCategories(*m_db);
    // Cocktail has ID 2 but comes first by name.
    QCOMPARE(cats->at(0).name, u"Cocktail"_s);

    const QString path = m_dir.filePath(u"drinks.qdx"_s);
    // A name that is not in the database does not fail the export: the drink found is written and
    // the other is reported in missing.
    Result<exchange::ExportCount> written = exchange::ExportDrinkFile(*m_db, path, {u"Gimlet"_s, u"Zombie"_s});
    QVERIFY(written);
    QCOMPARE(written->written, 1);
    QCOMPARE(written->missing, QStringList{u"Zombie"_s});
    // Nothing selected: the two header lines.
    QVERIFY(exchange::ExportDrinkFile(*m_db, path, {}));
    QCOMPARE(read(u"drinks.qdx"_s).count("\r\n"), 2);
    // The question shows the file name without its folder.
    QCOMPARE(exchange::ReplaceQuestion(path),
             u"The file drinks.qdx already exists.  Do you want to replace this file?"_s);
}

// Supplies a main() with a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestExportAll)
#include "test_exportall.moc"
