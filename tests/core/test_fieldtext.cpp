// SPDX-License-Identifier: GPL-3.0-or-later
// The rule for the texts a drink is stored with: one-line fields never hold a control
// character, no field holds more than its length, and every writer keeps to it.

#include "common/fieldtext.h"
#include "database/drinkstore.h"
#include "editing/categoryeditors.h"
#include "exchange/dxexport.h"
#include "exchange/dxformat.h"
#include "exchange/merge.h"

#include "support/cli.h"
#include "support/fixtures.h"
#include "support/mergesources.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qfx;
using fieldtext::Field;
using fieldtext::Problem;

// Follows the same kinds of bad text, such as line breaks, tabs, NULs and excess length, through
// each way into the database. fieldtext::Check and Fold are tested first as the bare rule.
// DrinkStore and the category editor must then refuse such texts, while merge, import and the
// repair command fold control characters into spaces and go on. Each test works on database files
// of its own in m_dir, and looks both at the rows stored and at the messages given to the user.
Q_DECLARE_METATYPE(fieldtext::Field)
Q_DECLARE_METATYPE(fieldtext::Problem)

namespace {

// Gives a string of length one that holds U+0000, to be joined between ordinary literals.
QString Nul()
{
    return QString(QChar(0));
}

// Builds a drink the store accepts. Its recipe holds a line break and a tab on purpose, since
// those are allowed there; a refusal in a test therefore comes from the one field that test
// spoils.
DrinkRecord Drink(const QString& name, const QString& ingredient = u"Gin"_s)
{
    DrinkRecord d;
    d.name = name;
    d.description = u"Stir.\r\n\tServe."_s;
    d.glass = 3;
    DrinkLineRecord line;
    line.ingredient = ingredient;
    line.amount = u"2 Ounces"_s;
    line.measure = 2.0;
    d.lines << line;
    return d;
}

// Meant for count(*) queries, which return a row even when nothing matches, so 0 is a real answer.
qint64 Count(db::Database& d, const QString& sql)
{
    return d.scalar(sql).value().toLongLong();
}

} // namespace

class TestFieldText : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Shared by fresh() and the merge tests. It is raised before each use, so no two files
    // numbered from it have the same name.
    int m_count = 0;

    // A new file on each call, because m_dir lasts for the whole run and the rows of a data-driven
    // test would otherwise meet in one database.
    std::unique_ptr<db::Database> fresh()
    {
        auto d = test::MakeBareFixtureDatabase(m_dir.filePath(u"f%1.db"_s.arg(++m_count)));
        // QVERIFY returns without a value and cannot be used in a function that returns one, so a
        // failure here ends the run.
        if (!d)
            qFatal("no fixture database");
        return d;
    }

private Q_SLOTS:
    void rule_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Problem>("problem");
        QTest::addColumn<QString>("folded");
        QTest::newRow("plain name") << Field::DrinkName << u"Café Brûlot"_s << Problem::None << u"Café Brûlot"_s;
        // CR and LF are two characters but one run, and a run folds to a single space.
        QTest::newRow("CR LF in a name") << Field::DrinkName << u"Two\r\nLines"_s << Problem::ControlCharacter
                                         << u"Two Lines"_s;
        QTest::newRow("lone LF") << Field::Ingredient << u"Gin\nTonic"_s << Problem::ControlCharacter << u"Gin Tonic"_s;
        QTest::newRow("lone CR") << Field::Category << u"A\rB"_s << Problem::ControlCharacter << u"A B"_s;
        QTest::newRow("tab") << Field::Amount << u"2\tOunces"_s << Problem::ControlCharacter << u"2 Ounces"_s;
        QTest::newRow("NUL") << Field::DrinkName << u"Nul"_s + Nul() + u"Name"_s << Problem::ControlCharacter
                             << u"Nul Name"_s;
        // The literal is split because a hex escape takes every hex digit that follows: written
        // together, the c of "cl" would become part of \x7F.
        QTest::newRow("escape and DEL") << Field::MetricAmount
                                        << u"6\x1B\x7F"
                                           u"cl"_s
                                        << Problem::ControlCharacter << u"6 cl"_s;
        QTest::newRow("C1 control") << Field::IngredientType << u"x\u0085y"_s << Problem::ControlCharacter << u"x y"_s;
        // U+2028 is a separator and not a control character in Unicode, yet the rule counts it as
        // a line break.
        QTest::newRow("line separator") << Field::DrinkName << u"a\u2028b"_s << Problem::ControlCharacter << u"a b"_s;
        // Check overlooks a break at the very end, but Fold still turns it into a space, so a text
        // that passes is not always left unchanged.
        QTest::newRow("a break at the end only") << Field::DrinkName << u"Gin\r\n"_s << Problem::None << u"Gin "_s;
        QTest::newRow("byte-order mark is text")
            << Field::DrinkName << u"\uFEFFGin"_s << Problem::None << u"\uFEFFGin"_s;
        QTest::newRow("recipe keeps its lines and tabs") << Field::Recipe << u"Shake.\r\n\tStrain.\nServe.\r"_s
                                                         << Problem::None << u"Shake.\r\n\tStrain.\nServe.\r"_s;
        // A recipe may keep CR, LF and tab but not NUL, and here a place at the end does not
        // excuse it.
        QTest::newRow("NUL in a recipe") << Field::Recipe << u"Shake."_s + Nul() << Problem::ControlCharacter
                                         << u"Shake. "_s;
        QTest::newRow("name of 50") << Field::DrinkName << QString(50, u'n') << Problem::None << QString(50, u'n');
        // The limit of 50 is inclusive. Fold does not cut, so the text comes back with all 51
        // characters.
        QTest::newRow("name of 51") << Field::DrinkName << QString(51, u'n') << Problem::TooLong << QString(51, u'n');
        // The text has 54 characters, of which the 50 between the blanks count.
        QTest::newRow("blanks at the ends do not count") << Field::DrinkName << u"  "_s + QString(50, u'n') + u"  "_s
                                                         << Problem::None << u"  "_s + QString(50, u'n') + u"  "_s;
        QTest::newRow("category of 31") << Field::Category << QString(31, u'c') << Problem::TooLong
                                        << QString(31, u'c');
        QTest::newRow("recipe of 32001") << Field::Recipe << QString(32001, u'r') << Problem::TooLong
                                         << QString(32001, u'r');
    }
    void rule()
    {
        QFETCH(Field, field);
        QFETCH(QString, text);
        QFETCH(Problem, problem);
        QFETCH(QString, folded);
        QCOMPARE(fieldtext::Check(field, text), problem);
        QCOMPARE(fieldtext::Fold(field, text), folded);
        // Folding leaves nothing for the rule to refuse but the length.
        QVERIFY(fieldtext::Check(field, fieldtext::Fold(field, text)) != Problem::ControlCharacter);
        // Only rows with a problem have a message, and it must begin with the name of the field at
        // fault.
        if (problem != Problem::None)
            QVERIFY(fieldtext::ProblemMessage(field, problem, text).startsWith(fieldtext::FieldName(field)));
    }

    // The store is the last guard: it refuses such a drink whole and stores nothing of it.
    void storeRefusesAndStoresNothing_data()
    {
        QTest::addColumn<DrinkRecord>("drink");
        QTest::addColumn<QString>("says");
        QTest::newRow("break in the name") << Drink(u"Two\nLines"_s) << u"drink name"_s;
        QTest::newRow("NUL in the name") << Drink(u"Nul"_s + Nul() + u"Name"_s) << u"drink name"_s;
        QTest::newRow("name of 51") << Drink(QString(51, u'n')) << u"at most 50"_s;
        QTest::newRow("tab in an ingredient") << Drink(u"Tabbed"_s, u"Gin\tTonic"_s) << u"ingredient"_s;
        DrinkRecord category = Drink(u"Cat"_s);
        // Each case from here on spoils one field of a good drink, so the words expected in the
        // error can be tied to that field.
        category.category = QString(31, u'c');
        QTest::newRow("category of 31") << category << u"at most 30"_s;
        DrinkRecord amount = Drink(u"Amt"_s);
        amount.lines[0].amount = u"2\r\nOunces"_s;
        QTest::newRow("break in an amount") << amount << u"amount"_s;
        DrinkRecord recipe = Drink(u"Rec"_s);
        recipe.description += Nul();
        QTest::newRow("NUL in the recipe") << recipe << u"recipe"_s;
    }
    void storeRefusesAndStoresNothing()
    {
        QFETCH(DrinkRecord, drink);
        QFETCH(QString, says);
        auto d = fresh();
        DrinkStore store(*d);
        const Result<StoredDrink> stored = store.AddDrink(drink);
        QVERIFY(!stored);
        // All the cases share one error code, whether the text is too long or holds a control
        // character; the wording tells them apart.
        QCOMPARE(stored.error().code, int(ErrTextRefused));
        QVERIFY2(stored.error().text.contains(says), qPrintable(stored.error().text));
        QCOMPARE(Count(*d, u"SELECT count(*) FROM Drinks"_s), 0);
        QCOMPARE(Count(*d, u"SELECT count(*) FROM DrinkRel"_s), 0);
        // Catches a category row that was added before the drink was refused; such a row would
        // outlast the refusal.
        QCOMPARE(Count(*d, u"SELECT count(*) FROM DrinkTypes WHERE length(Type) > 30"_s), 0);
        // The recipe's own line breaks and tabs are taken.
        QVERIFY(store.AddDrink(Drink(u"Fine"_s)));
    }

    // A drink is a name with at least one ingredient line.
    void storeRefusesADrinkWithoutLines()
    {
        auto d = fresh();
        DrinkStore store(*d);
        DrinkRecord bare = Drink(u"Bare"_s);
        // The name and the other fields stay good, so the missing lines are the only ground for
        // refusal.
        bare.lines.clear();
        const Result<StoredDrink> stored = store.AddDrink(bare);
        QVERIFY(!stored);
        // A code other than the one for refused texts, so a caller can tell the two cases apart.
        QCOMPARE(stored.error().code, int(ErrIncompleteDrink));
        QCOMPARE(Count(*d, u"SELECT count(*) FROM Drinks"_s), 0);
    }

    // The category editors refuse a name with a control character, saying why.
    void categoryEditorRefusesControlCharacters()
    {
        auto d = fresh();
        Result<editing::ListEdit> edit =
            editing::AddListEntry(*d, editing::ListKind::DrinkCategories, {}, u"Hot\nDrinks"_s);
        // The call itself succeeds: a refused name is an answer for the user, given as a message
        // without an entry, and not an error of the database.
        QVERIFY(edit);
        QVERIFY(!edit->entry);
        QVERIFY2(edit->message.contains(u"line break"_s), qPrintable(edit->message));
        QCOMPARE(Count(*d, u"SELECT count(*) FROM DrinkTypes WHERE Type LIKE 'Hot%'"_s), 0);
    }

    // A merge source whose names hold CR, LF, tabs and NULs: each drink arrives with a space
    // for each run of them and is named in the notices; a name too long is skipped, named.
    void mergeFoldsAndNames()
    {
        const QString path = m_dir.filePath(u"src%1.mdb"_s.arg(++m_count));
        {
            // The inner block ends the life of src, so this handle is gone before MergeDatabase
            // opens the same path.
            auto src = test::MakeRelationalSource(path, test::OldLayout::WithCategories);
            QVERIFY(src);
            const QList<test::OldLine> gin{{u"Gin"_s, u"2 Ounces"_s, 2.0}};
            // One drink covers three cases: a CR in the name, a tab in the category, and a recipe
            // whose line break must survive.
            QVERIFY(test::AddRelationalDrink(*src, 1, u"Carriage\rReturn"_s, u"a\r\nb"_s, 3, u"Hot\tOnes"_s, 1.0, 0.5,
                                             gin));
            QVERIFY(test::AddRelationalDrink(*src, 2, u"Line\r\nFeed"_s, u"x"_s, 3, QVariant(), 1.0, 0.5,
                                             {{u"Lime\nJuice"_s, u"1\tOunce"_s, 1.0}}));
            QVERIFY(
                test::AddRelationalDrink(*src, 3, u"Nul"_s + Nul() + u"Name"_s, u"x"_s, 3, QVariant(), 1.0, 0.5, gin));
            // Sixty characters against a limit of 50. Folding cannot help here, so this drink is
            // the one skipped.
            QVERIFY(test::AddRelationalDrink(*src, 4, QString(60, u'L'), u"x"_s, 3, QVariant(), 1.0, 0.5, gin));
            QVERIFY(test::AddRelationalDrink(*src, 5, u"Plain"_s, u"x"_s, 3, QVariant(), 1.0, 0.5, gin));
        }
        auto d = fresh();
        const MergeEnd end = MergeDatabase(*d, path);
        QVERIFY2(!end.failed(), qPrintable(end.message + u' ' + end.detail));
        QCOMPARE(end.counts.added, 4);
        QCOMPARE(end.counts.skipped, 1);
        QCOMPARE(Count(*d, u"SELECT count(*) FROM Drinks WHERE Name IN ('Carriage Return', 'Line Feed', "
                           "'Nul Name', 'Plain')"_s),
                 4);
        // The category arrives under its folded name and as one row.
        QCOMPARE(Count(*d, u"SELECT count(*) FROM DrinkTypes WHERE Type = 'Hot Ones'"_s), 1);
        QCOMPARE(Count(*d, u"SELECT count(*) FROM Ingredients WHERE Ingredient = 'Lime Juice'"_s), 1);
        QCOMPARE(Count(*d, u"SELECT count(*) FROM DrinkRel WHERE amount = '1 Ounce'"_s), 1);
        // The recipe keeps its line break.
        QCOMPARE(d->scalar(u"SELECT Description FROM Drinks WHERE Name = 'Carriage Return'"_s).value().toString(),
                 u"a\r\nb"_s);
        // Nothing stored holds a control character in a one-line field.
        QCOMPARE(Count(*d, u"SELECT count(*) FROM Drinks WHERE Name <> replace(replace(replace(Name, char(13), ''), "
                           "char(10), ''), char(9), '') OR instr(Name, char(0)) > 0"_s),
                 0);
        const QString notices = end.notices.join(u'\n');
        // The skipped drink is looked for by 50 of its 60 letters, so a notice may show the name
        // shortened.
        for (const QString& name : {u"Carriage Return"_s, u"Line Feed"_s, u"Nul Name"_s, QString(50, u'L')})
            QVERIFY2(notices.contains(name), qPrintable(notices));
        // A drink that needed no change must not be mentioned, or the notices would bury the ones
        // that matter.
        QVERIFY(!notices.contains(u"Plain"_s));
        QVERIFY(MergeNoticesMessage(end).contains(u"Line Feed"_s));
    }

    // A recipe over its length, even one over what a merge reads at all, skips that drink
    // only, naming it; the drinks after it are merged.
    void mergeSkipsLongTextsAndGoesOn()
    {
        const QString path = m_dir.filePath(u"long%1.mdb"_s.arg(++m_count));
        {
            auto src = test::MakeRelationalSource(path, test::OldLayout::WithCategories);
            QVERIFY(src);
            const QList<test::OldLine> gin{{u"Gin"_s, u"2 Ounces"_s, 2.0}};
            // Over the recipe limit of 32000, but still short enough for the merge to read and
            // judge it by the field rule.
            QVERIFY(test::AddRelationalDrink(*src, 1, u"Long"_s, QString(40000, u'r'), 3, QVariant(), 1.0, 0.5, gin));
            // 1048576 + 10 characters, more than the merge reads of any text, so this drink takes
            // a different path from the one before and gets a different notice.
            QVERIFY(test::AddRelationalDrink(*src, 2, u"Huge"_s, QString((1 << 20) + 10, u'h'), 3, QVariant(), 1.0, 0.5,
                                             gin));
            // Placed after both long ones, so it is stored only if the merge goes on past each of
            // them.
            QVERIFY(test::AddRelationalDrink(*src, 3, u"Short"_s, u"Stir."_s, 3, QVariant(), 1.0, 0.5, gin));
        }
        auto d = fresh();
        const MergeEnd end = MergeDatabase(*d, path);
        QVERIFY2(!end.failed(), qPrintable(end.message + u' ' + end.detail));
        QCOMPARE(end.counts.added, 1);
        QCOMPARE(end.counts.skipped, 2);
        QCOMPARE(Count(*d, u"SELECT count(*) FROM Drinks WHERE Name = 'Short'"_s), 1);
        const QString notices = end.notices.join(u'\n');
        QVERIFY2(notices.contains(u"\"Long\""_s) && notices.contains(u"at most 32000"_s), qPrintable(notices));
        QVERIFY2(notices.contains(u"\"Huge\" was not merged: a text of it is longer than a merge reads"_s),
                 qPrintable(notices));
    }

    // The import folds the same way and names the drink; a name too long is not imported,
    // and the drinks after it still are; the command line prints the notices.
    void importFoldsAndNames()
    {
        const QString path = m_dir.filePath(u"in.qdx"_s);
        QByteArray bytes = "Quaffix Drink Exchange File\r\nVersion:  1.0\r\n";
        // Appends one drink in the exchange format, opened by its line of dashes. Name and
        // ingredient are byte arrays so that a NUL inside them is kept.
        const auto block = [&bytes](const QByteArray& name, const QByteArray& ing) {
            bytes += "----------\r\nName:     " + name + "\r\nGlass:    3\r\nCategory: \r\nIng:      " + ing +
                     "\r\nMAmount:  \r\nAmount:   2 Ounces\r\nMeasure:  2\r\nRecipe:   Stir.\r\n";
        };
        // The length is given because a constructor that reads up to the first NUL would stop
        // after "Nul": 3 + 1 + 4 bytes make 8.
        block(QByteArray("Nul\0Name", 8), "Gin");
        block("Tab\tName", "Lime\x01Juice");
        block(QByteArray(51, 'L'), "Gin");
        block("After", "Gin");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        // Closing writes out what is still buffered; the import opens the file by its path and
        // must find all of it.
        f.close();

        auto d = fresh();
        DXCounters counters;
        const QString message = exchange::ImportFile(*d, path, counters);
        // Of the four blocks, the two with control characters are folded and added along with
        // "After"; only the name of 51 is ignored.
        QCOMPARE(counters.added, 3);
        QCOMPARE(counters.ignored, 1);
        QCOMPARE(Count(*d, u"SELECT count(*) FROM Drinks WHERE Name IN ('Nul Name', 'Tab Name', 'After')"_s), 3);
        QCOMPARE(Count(*d, u"SELECT count(*) FROM Ingredients WHERE Ingredient = 'Lime Juice'"_s), 1);
        // The last text is the reason given for the name that was too long; the others are the
        // folded names, in quotes.
        for (const QString& says : {u"\"Nul Name\""_s, u"\"Tab Name\""_s, u"at most 50"_s})
            QVERIFY2(message.contains(says), qPrintable(message));

        const QString dbPath = m_dir.filePath(u"cli.db"_s);
        // A second database, since the drinks are already in the first. The returned handle is
        // dropped at the end of this statement, before the command opens the file.
        QVERIFY(test::MakeBareFixtureDatabase(dbPath));
        const test::CliRun run = test::RunCli(dbPath, {u"import"_s, path});
        // An ignored drink does not make the command fail; it is told on the error stream instead.
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.contains(u"\"Tab Name\""_s) && run.err.contains(u"at most 50"_s), qPrintable(run.err));
    }

    // A database another program wrote: `check` names the one-line texts with control
    // characters and the drinks without lines; --repair folds the texts as the import does.
    void checkFindsAndFoldsWhatOthersStored()
    {
        const QString dbPath = m_dir.filePath(u"legacy.db"_s);
        {
            auto d = test::MakeBareFixtureDatabase(dbPath);
            QVERIFY(d);
            // The fixture helpers write the rows as given, without the refusal DrinkStore would
            // make, and so stand in for another program.
            QVERIFY(test::AddIngredient(*d, 1, u"Lime\nJuice"_s));
            QVERIFY(test::AddDrink(*d, 1, u"Two\r\nLines"_s));
            QVERIFY(test::AddLine(*d, 1, 1, 1, u"1\tOunce"_s, 1.0));
            QVERIFY(test::AddDrink(*d, 2, u"No Lines"_s));
        }
        test::CliRun run = test::RunCli(dbPath, {u"check"_s});
        // Findings alone give exit code 1.
        QCOMPARE(run.exitCode, 1);
        // The report shows control characters as escapes, so the CR LF in the name appears as the
        // visible text \x0d\x0a and does not break the output line.
        for (const QString& says : {u"Drinks.Name of ID 1"_s, u"Two\\x0d\\x0aLines"_s, u"Ingredients.Ingredient"_s,
                                    u"DrinkRel.amount"_s, u"drink 2 \"No Lines\" has no ingredient line"_s})
            QVERIFY2(run.out.contains(says), qPrintable(run.out));
        run = test::RunCli(dbPath, {u"check"_s, u"--repair"_s});
        // A plain success is not asked for, because the drink without lines is still there after
        // the repair.
        QVERIFY2(run.exitCode != 2, qPrintable(run.err));
        run = test::RunCli(dbPath, {u"check"_s});
        // The heading of the folded texts must be gone from the second report, while the next line
        // expects "No Lines" to be named still: the repair does not invent an ingredient line or
        // drop the drink.
        QVERIFY2(!run.out.contains(u"one-line texts"_s), qPrintable(run.out));
        QVERIFY(run.out.contains(u"No Lines"_s));
        // Looks at the stored rows directly, so the repair is not judged by the command's own
        // report alone.
        auto d = db::Database::open(dbPath, db::OpenMode::ReadOnly);
        QVERIFY(d);
        QCOMPARE(Count(*d.value(), u"SELECT count(*) FROM Drinks WHERE Name = 'Two Lines'"_s), 1);
        QCOMPARE(Count(*d.value(), u"SELECT count(*) FROM Ingredients WHERE Ingredient = 'Lime Juice'"_s), 1);
        QCOMPARE(Count(*d.value(), u"SELECT count(*) FROM DrinkRel WHERE amount = '1 Ounce'"_s), 1);
        // The folded name is found by name again.
        QVERIFY(test::RunCli(dbPath, {u"show"_s, u"Two Lines"_s}).exitCode == 0);
    }
};

// Supplies main() with a QCoreApplication. The moc output is included after it because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestFieldText)
#include "test_fieldtext.moc"
