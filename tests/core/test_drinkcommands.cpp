// SPDX-License-Identifier: GPL-3.0-or-later
// Marking, unmarking, converting to a category, deleting and the clipboard text, on a small
// database.

#include "database/engine.h"
#include "drinks/drinkcommands.h"
#include "support/fixtures.h"

#include <QTemporaryDir>
#include <QTest>

using namespace qfx;
using namespace Qt::Literals::StringLiterals;

// The tests that need storage change a three-drink database through the marking functions and then
// read the tables back with SQL, so the stored state is checked along with the returned value.
// init sets that database up before each test function and data row, so the expected marks and
// counts start from the same drinks. The last three tests, on the selection after a delete, entry
// names and clipboard text, work on plain values and leave the database alone.
class TestDrinkCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void setMark_data();
    void setMark();
    void markAllMarksListedDrinksInOneTransaction();
    void unmarkAllAndConvert();
    void deleteTakesTheLines();
    void entryAfterDelete_data();
    void entryAfterDelete();
    void drinkEntryNamesSkipHeadings();
    void clipboardText();

private:
    QString marks();
    QTemporaryDir m_dir;
    // Declared after m_dir, so it is destroyed first and the database is released before its
    // directory is removed.
    std::unique_ptr<db::Database> m_db;
};

// The starting marks are "01-": Gimlet unmarked, Gin Sour marked, Éclair empty. The empty mark is
// set by SQL because AddDrink is given a plain true or false. If a check here fails, Qt Test skips
// the test that would follow.
void TestDrinkCommands::init()
{
    m_db = test::MakeBareFixtureDatabase(m_dir.filePath(u"d.mdb"_s));
    QVERIFY(m_db);
    QVERIFY(test::AddCategory(*m_db, 1, u"Cocktail"_s) && test::AddCategory(*m_db, 2, u"Sour"_s));
    QVERIFY(test::AddIngredient(*m_db, 1, u"Gin"_s) && test::AddIngredient(*m_db, 2, u"Lime Juice"_s));
    QVERIFY(test::AddDrink(*m_db, 1, u"Gimlet"_s, 15, 1, false));
    QVERIFY(test::AddDrink(*m_db, 2, u"Gin Sour"_s, 17, 2, true));
    QVERIFY(test::AddDrink(*m_db, 3, u"Éclair"_s, 15, 1, false));
    QVERIFY(test::Exec(*m_db, u"UPDATE Drinks SET Marked = NULL WHERE ID = 3"_s));
    QVERIFY(test::AddLine(*m_db, 1, 1, 1, u"2 oz"_s) && test::AddLine(*m_db, 1, 2, 2, u"1/2 oz"_s));
    QVERIFY(test::AddLine(*m_db, 2, 1, 1, u"2 oz"_s));
}

// The Marked column of drinks 1, 2, 3 as "010" (empty as "-").
QString TestDrinkCommands::marks()
{
    Result<db::Rows> r = m_db->select(u"SELECT Marked FROM Drinks ORDER BY ID"_s);
    if (!r)
        return r.error().text;
    QString s;
    for (qint64 i = 0; i < r->count; ++i)
        s += r->at(i, 0).isNull() ? u"-"_s : r->at(i, 0).toString();
    return s;
}

void TestDrinkCommands::setMark_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("marks");
    QTest::newRow("unmarked becomes marked") << u"Gimlet"_s << 1 << u"11-"_s;
    QTest::newRow("marked becomes unmarked") << u"Gin Sour"_s << 0 << u"00-"_s;
    QTest::newRow("empty becomes marked") << u"Éclair"_s << 1 << u"011"_s;
    QTest::newRow("other letter case") << u"ÉCLAIR"_s << 1 << u"011"_s;
    // An unknown or empty name is no error: the state is -1 and no mark changes.
    QTest::newRow("no such drink") << u"Zombie"_s << -1 << u"01-"_s;
    QTest::newRow("no drink on display") << QString() << -1 << u"01-"_s;
}

void TestDrinkCommands::setMark()
{
    QFETCH(QString, name);
    QFETCH(int, state);
    QFETCH(QString, marks);
    Result<int> r = marking::SetMark(*m_db, name);
    QVERIFY(r);
    QCOMPARE(r.value(), state);
    QCOMPARE(this->marks(), marks);
}

void TestDrinkCommands::markAllMarksListedDrinksInOneTransaction()
{
    // Cocktail is a category, not a drink, and is passed over, so the count is 2. The name éclair
    // finds Éclair, which means that case is ignored for accented letters too.
    Result<qint64> r = marking::MarkAll(*m_db, {u"Gimlet"_s, u"Cocktail"_s, u"éclair"_s});
    QVERIFY(r);
    QCOMPARE(r.value(), 2);
    QCOMPARE(marks(), u"111"_s);

    // A write that fails part-way leaves every mark as it was.
    QVERIFY(test::Exec(*m_db, u"UPDATE Drinks SET Marked = 0"_s));
    // The trigger refuses drink 3, the last one listed. The marks are cleared before it exists,
    // since it would refuse that update as well, and a mark left on either of the first two drinks
    // would then show as 1.
    QVERIFY(test::Exec(*m_db, u"CREATE TRIGGER refuse BEFORE UPDATE OF Marked ON Drinks WHEN NEW.ID = 3 "
                              "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END"_s));
    Result<qint64> failed = marking::MarkAll(*m_db, {u"Gimlet"_s, u"Gin Sour"_s, u"Éclair"_s});
    QVERIFY(!failed);
    QVERIFY(failed.error().text.contains(u"disk trouble"_s));
    QCOMPARE(marks(), u"000"_s);
}

void TestDrinkCommands::unmarkAllAndConvert()
{
    QVERIFY(test::Exec(*m_db, u"UPDATE Drinks SET Marked = 1 WHERE ID = 3"_s));
    // Drinks 2 and 3 are marked. Both count as converted although drink 2 is in category 2
    // already, and the unmarked drink 1 keeps category 1.
    Result<qint64> converted = marking::ConvertToCategory(*m_db, 2);
    QVERIFY(converted);
    QCOMPARE(converted.value(), 2);
    Result<db::Rows> types = m_db->select(u"SELECT drinkType FROM Drinks ORDER BY ID"_s);
    QVERIFY(types);
    QCOMPARE(types->at(0, 0).toInt(), 1);
    QCOMPARE(types->at(1, 0).toInt(), 2);
    QCOMPARE(types->at(2, 0).toInt(), 2);

    QVERIFY(marking::UnmarkAll(*m_db));
    QCOMPARE(marks(), u"000"_s);

    Result<QList<marking::Category>> cats = marking::Categories(*m_db);
    QVERIFY(cats);
    QCOMPARE(cats->size(), 2);
    QCOMPARE(cats->at(1).name, u"Sour"_s);
    QCOMPARE(cats->at(1).id, 2);
}

void TestDrinkCommands::deleteTakesTheLines()
{
    Result<bool> gone = marking::DeleteDrink(*m_db, u"gimlet"_s);
    QVERIFY(gone);
    QVERIFY(gone.value());
    Result<QVariant> lines = m_db->scalar(u"SELECT count(*) FROM DrinkRel WHERE DrinkID = 1"_s);
    QVERIFY(lines);
    QCOMPARE(lines->toInt(), 0);
    Result<QVariant> drinks = m_db->scalar(u"SELECT count(*) FROM Drinks"_s);
    QCOMPARE(drinks->toInt(), 2);
    // Deleting a drink that is gone succeeds with the value false, which keeps it apart from a
    // database error.
    Result<bool> none = marking::DeleteDrink(*m_db, u"Gimlet"_s);
    QVERIFY(none);
    QVERIFY(!none.value());
}

// remaining is the count after the deletion. The selection moves to removed - 1, so 3 gives 2, but
// not below 0 while entries remain; an empty tree gives -1.
void TestDrinkCommands::entryAfterDelete_data()
{
    QTest::addColumn<qsizetype>("removed");
    QTest::addColumn<qsizetype>("remaining");
    QTest::addColumn<qsizetype>("selected");
    QTest::newRow("first of many: the new first") << qsizetype(0) << qsizetype(4) << qsizetype(0);
    QTest::newRow("middle: the one above") << qsizetype(3) << qsizetype(4) << qsizetype(2);
    QTest::newRow("last: the one above") << qsizetype(4) << qsizetype(4) << qsizetype(3);
    QTest::newRow("only one: empty tree") << qsizetype(0) << qsizetype(0) << qsizetype(-1);
}

void TestDrinkCommands::entryAfterDelete()
{
    QFETCH(qsizetype, removed);
    QFETCH(qsizetype, remaining);
    QFETCH(qsizetype, selected);
    QCOMPARE(marking::EntryAfterDelete(removed, remaining), selected);
}

void TestDrinkCommands::drinkEntryNamesSkipHeadings()
{
    using views::TreeEntry;
    // The picture kind decides, not the number beside it: Lonely has a 1 like the headings Gin and
    // Vodka, yet is a Leaf and is returned.
    QList<TreeEntry> entries{
        {u"Gin"_s, 1, views::PictureKind::Closed},    {u"Gimlet"_s, 2, views::PictureKind::Leaf},
        {u"Gin Sour"_s, 2, views::PictureKind::Leaf}, {u"Lonely"_s, 1, views::PictureKind::Leaf},
        {u"Vodka"_s, 1, views::PictureKind::Closed},  {u"Screwdriver"_s, 2, views::PictureKind::Leaf}};
    QCOMPARE(marking::DrinkEntryNames(entries),
             (QStringList{u"Gimlet"_s, u"Gin Sour"_s, u"Lonely"_s, u"Screwdriver"_s}));
}

void TestDrinkCommands::clipboardText()
{
    display::DisplayTexts t;
    t.name = u"Gimlet"_s;
    t.ingredients = u"2 oz Gin\r\n1/2 oz Lime Juice\r\n"_s;
    t.description = u"Shake.\r\nStrain."_s;
    t.glassName = u"Cocktail Glass"_s;
    t.type = u"Cocktail"_s;
    t.price = u"Not Set"_s;
    t.cost = u"1.10"_s;
    // The ingredients already end in a line break, so one more makes the blank line; the
    // description has none and gets two.
    const QString text = u"Gimlet\r\n\r\n2 oz Gin\r\n1/2 oz Lime Juice\r\n\r\nShake.\r\nStrain.\r\n\r\n"
                         "Cocktail Glass\r\n\r\nCocktail\r\n\r\nPrice: Not Set,  Cost: 1.10\r\n\r\n"_s;
    QCOMPARE(marking::ClipboardText(t), text);
    // A line break goes in front even when nothing was there before.
    QCOMPARE(marking::AppendedClipboardText(QString(), t), u"\r\n"_s + text);
    QCOMPARE(marking::AppendedClipboardText(u"before"_s, t), u"before\r\n"_s + text);
}

QTEST_GUILESS_MAIN(TestDrinkCommands)
#include "test_drinkcommands.moc"
