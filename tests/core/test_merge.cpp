// SPDX-License-Identifier: GPL-3.0-or-later
// The merge of drink databases: the three layouts of earlier releases and the program's own
// format, told apart by version and tables; duplicates, categories, the seq of old slots;
// hostile sources (stored queries that write, attach or fail, malformed rows, huge values).

#include "database/sqlguard.h"
#include "exchange/merge.h"
#include "testing/mergefuzz.h"
#include "support/fixtures.h"
#include "support/mergesources.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qfx;
using namespace Qt::Literals::StringLiterals;
using test::OldLayout;

// Merges small databases, built on disk by each test, into a target that init() makes anew. A
// source is typically written and closed inside a block, then handed to MergeDatabase by path. The
// returned MergeEnd gives the kind of ending, the counts and the messages, and the target is then
// queried through Rows(), Lines() and Drink(), so that what is reported and what is stored are
// checked apart. Some tests hash a file before and after the merge to show that its bytes did not
// change. The registration lets MergeLayout be a column of test data.
Q_DECLARE_METATYPE(qfx::MergeLayout)

namespace {

// Gives an empty array when the file cannot be opened; a file that is readable but empty still
// gives a digest of 32 bytes.
QByteArray FileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Rows of a select as text, cells joined by '|'.
QStringList Rows(db::Database& db, const QString& sql, const db::Params& params = {})
{
    Result<db::Rows> r = db.select(sql, params);
    // A failed select becomes one row that starts with "error: ", so the caller's QCOMPARE shows
    // the reason instead of an empty list that looks like no rows.
    if (!r)
        return {u"error: "_s + r.error().text};
    QStringList out;
    for (qint64 i = 0; i < r->count; ++i) {
        QStringList cells;
        for (const QVariant& v : r->row(i))
            cells << v.toString();
        // A NULL cell turns into empty text here. A query that must show the difference has to use
        // coalesce, as Lines() does for MetricAmount.
        out << cells.join(u'|');
    }
    return out;
}

// The lines of a drink of the target: seq|ingredient|amount|measure|metric.
QStringList Lines(db::Database& db, const QString& drink)
{
    // The inner joins leave out a line whose drink or ingredient row does not exist. The order by
    // seq lets callers compare the whole list at once: the Margarita from init() gives the single
    // row "1|Tequila|2 oz|2|-".
    return Rows(db,
                u"SELECT R.seq, I.Ingredient, R.amount, R.measure, coalesce(R.MetricAmount, '-') FROM DrinkRel R "
                "JOIN Drinks D ON D.ID = R.DrinkID JOIN Ingredients I ON I.ID = R.IngID WHERE D.Name = ?1 "
                "ORDER BY R.seq"_s,
                {{QString(), drink}});
}

// name|description|glass|category name|price|cost|LiqCab|Marked
QString Drink(db::Database& db, const QString& drink)
{
    // The test for type 0 stands in the ON clause, not in WHERE: a drink without a category stays
    // in the result and shows "-", even if DrinkTypes has a row with TypeID 0.
    const QStringList r =
        Rows(db,
             u"SELECT D.Name, D.Description, D.GlassType, coalesce(T.Type, '-'), D.Price, D.cost, D.LiqCab, D.Marked "
             "FROM Drinks D LEFT JOIN DrinkTypes T ON T.TypeID = D.drinkType AND D.drinkType <> 0 "
             "WHERE D.Name = ?1"_s,
             {{QString(), drink}});
    // No match gives empty text, and several matches are joined by " / ", so a drink that is
    // missing or stored twice fails the exact comparison in the caller.
    return r.size() == 1 ? r.first() : r.join(u" / "_s);
}

} // namespace

// Qt Test calls init() and cleanup() around each slot, and around each data row of a slot, so no
// test sees rows merged by another. A slot ending in _data fills the table for the slot of the
// same name.
class TestMerge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void countsAndMessages();
    void layoutIsToldApart_data();
    void layoutIsToldApart();
    void oldestLayout();
    void oldestMalformedRows();
    void oldestBadData_data();
    void oldestBadData();
    void relationalWithoutCategories();
    void relationalWithCategories();
    void ownFormat();
    void mergeIntoItself();
    void notValidSources_data();
    void notValidSources();
    void hostileStoredQueries_data();
    void hostileStoredQueries();
    void readOnlySelectCheck_data();
    void readOnlySelectCheck();
    void stopKeepsWholeDrinks();
    void failedDrinkTakesItsOpenGroup();
    void fuzzEntrySurvivesDamagedFiles();
    void sourceIsBoundedInAll();

private:
    // Usable only between init() and cleanup(), since m_dir is null outside them.
    QString path(const QString& name) const { return m_dir->filePath(name); }

    // Declared before m_target, so that on destruction the database closes first and the folder is
    // removed after it, the same order as in cleanup().
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<db::Database> m_target;
};

// The starting state that the tests count on: one drink, Margarita, with glass 22, category 1 and
// one line of Tequila. Its name is the duplicate in several sources, and totals over Drinks begin
// at 1 because of it.
void TestMerge::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_target = test::MakeFixtureDatabase(path(u"DRINKS96.MDB"_s));
    QVERIFY(m_target);
    QVERIFY(test::AddIngredient(*m_target, 500, u"Tequila"_s));
    QVERIFY(test::AddDrink(*m_target, 1, u"Margarita"_s, 22, 1));
    QVERIFY(test::AddLine(*m_target, 1, 500, 1, u"2 oz"_s, 2.0));
}

void TestMerge::cleanup()
{
    // The database must be closed before its folder goes, as some platforms refuse to delete a
    // file that is still open.
    m_target.reset();
    m_dir.reset();
}

void TestMerge::countsAndMessages()
{
    // A count that is not negative gets a blank in the place of the minus sign. This is where the
    // two blanks in "were  12 new" below come from: one from the sentence, one from the number.
    QCOMPARE(MergeCountText(3), u" 3"_s);
    QCOMPARE(MergeCountText(0), u" 0"_s);
    QCOMPARE(MergeCountText(-2), u"-2"_s);
    QCOMPARE(MergeAddedMessage(12), u"There were  12 new drinks added to the database."_s);
    QCOMPARE(MergeNotValidMessage(u"/x/old.mdb"_s),
             u"The source database '/x/old.mdb' either does not exist or is not a valid Quaffix database."_s);
}

void TestMerge::layoutIsToldApart_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("version");
    // The table count the source is built for. With 0, the test does not compare the count that
    // was found.
    QTest::addColumn<int>("tables");
    QTest::addColumn<qfx::MergeLayout>("layout");
    QTest::newRow("2.0") << "oldest"
                         << "2.0" << 0 << MergeLayout::Oldest;
    QTest::newRow("2.1") << "oldest"
                         << "2.1" << 0 << MergeLayout::Oldest;
    // Without a version text, the tables have to decide: a source with MACKS11 counts as the
    // oldest layout.
    QTest::newRow("no version, MACKS11 only") << "oldest"
                                              << "" << 0 << MergeLayout::Oldest;
    QTest::newRow("3.0, 7 tables") << "plain"
                                   << "3.0" << 0 << MergeLayout::RelationalPlain;
    // This row and the next stand on both sides of a boundary. Both sources are built plain with
    // version 3.0, but 13 tables give RelationalPlain and 14 give RelationalFull, so the count
    // decides here.
    QTest::newRow("3.0, 13 tables") << "plain"
                                    << "3.0" << 13 << MergeLayout::RelationalPlain;
    QTest::newRow("3.0, 14 tables") << "plain"
                                    << "3.0" << 14 << MergeLayout::RelationalFull;
    QTest::newRow("4.0 with categories") << "full"
                                         << "4.0" << 0 << MergeLayout::RelationalFull;
    // An old version text outweighs the tables: the source is built as a relational one with
    // categories and is still read as Oldest.
    QTest::newRow("2.0 with 14 tables") << "full"
                                        << "2.0" << 0 << MergeLayout::Oldest;
    // The version column plays no part for this kind, as the fixture is built from the path alone.
    QTest::newRow("own format, 13 tables") << "own"
                                           << "" << 0 << MergeLayout::Own;
    // Differs from the first plain row in its version text alone. The word after the number must
    // not keep 6.1 from being recognised.
    QTest::newRow("version 6 text") << "plain"
                                    << "6.1 beta" << 0 << MergeLayout::Own;
}

void TestMerge::layoutIsToldApart()
{
    QFETCH(QString, kind);
    QFETCH(QString, version);
    QFETCH(int, tables);
    QFETCH(qfx::MergeLayout, layout);
    const QString file = path(u"source.mdb"_s);
    std::unique_ptr<db::Database> src;
    if (kind == u"oldest"_s)
        src = test::MakeOldestSource(file, version);
    else if (kind == u"own"_s)
        src = test::MakeFixtureDatabase(file);
    else
        src = test::MakeRelationalSource(file, kind == u"full"_s ? OldLayout::WithCategories : OldLayout::Plain,
                                         version, tables);
    QVERIFY(src);
    // Inspects the handle that is already open and merges nothing, so a failure here points to the
    // recognition of the layout and not to the copying.
    Result<MergeSourceInfo> info = InspectMergeSource(*src);
    QVERIFY(info);
    QCOMPARE(info->layout, layout);
    if (tables > 0)
        QCOMPARE(info->tables, tables);
}

void TestMerge::oldestLayout()
{
    const QString file = path(u"old.mdb"_s);
    {
        std::unique_ptr<db::Database> src = test::MakeOldestSource(file);
        QVERIFY(src);
        // Slots 1, 2 and 4 set, 3 empty: seq 1, 2 and 4.
        QVERIFY(test::AddOldDrink(*src, u"Zombie"_s, u"Shake.\r\nServe."_s, 21,
                                  {{u"Light Rum"_s, u"1 oz"_s, 1.0},
                                   {u"Dark Rum"_s, u"1 oz"_s, 1.0},
                                   {{}, u"ignored"_s, 3.0},
                                   {u"Lime Juice"_s, {}, {}}}));
        // Differs in letter case from the target's Margarita, and must still count as a duplicate.
        QVERIFY(test::AddOldDrink(*src, u"MARGARITA"_s, u"dup"_s, 22, {{u"Tequila"_s, u"1 oz"_s, 1.0}}));
        // Both the description and the glass are missing here; the checks below expect empty text
        // and glass 24.
        QVERIFY(test::AddOldDrink(*src, u"Rum Punch"_s, {}, {}, {{u"Pineapple Juice"_s, u"4 oz"_s, 4.0}}));
    }
    // Taken after the block has closed the source, so the builder's own writes are already in the
    // file and only the merge could change it.
    const QByteArray before = FileHash(file);
    QList<MergeCounts> seen;
    const MergeEnd end = MergeDatabase(*m_target, file, [&seen](const MergeCounts& c) { seen << c; });
    QCOMPARE(end.kind, MergeEnd::Done);
    QCOMPARE(end.source->layout, MergeLayout::Oldest);
    QCOMPARE(end.counts.added, 2);
    QCOMPARE(end.counts.duplicates, 1);
    // Three source drinks must bring at least three progress reports, the duplicate included, and
    // the last report must carry the final number.
    QVERIFY(seen.size() >= 3);
    QCOMPARE(seen.last().added, 2);

    QCOMPARE(Drink(*m_target, u"Zombie"_s), u"Zombie|Shake.\r\nServe.|21|-|0|0|0|0"_s);
    // The third slot has a measure but no ingredient, so it gives no line, and its number is not
    // passed on to the next one. Lime Juice has neither amount nor measure: they become empty text
    // and 0.
    QCOMPARE(Lines(*m_target, u"Zombie"_s),
             (QStringList{u"1|Light Rum|1 oz|1|-"_s, u"2|Dark Rum|1 oz|1|-"_s, u"4|Lime Juice||0|-"_s}));
    // A missing glass is the unknown glass; the new ingredient is added once by name.
    QCOMPARE(Drink(*m_target, u"Rum Punch"_s), u"Rum Punch||24|-|0|0|0|0"_s);
    QCOMPARE(Rows(*m_target, u"SELECT count(*) FROM Ingredients WHERE Ingredient = 'Pineapple Juice'"_s),
             QStringList{u"1"_s});
    // The duplicate is left as it was.
    QCOMPARE(Lines(*m_target, u"Margarita"_s), QStringList{u"1|Tequila|2 oz|2|-"_s});
    QCOMPARE(FileHash(file), before);
}

void TestMerge::oldestMalformedRows()
{
    const QString file = path(u"old.mdb"_s);
    {
        std::unique_ptr<db::Database> src = test::MakeOldestSource(file);
        QVERIFY(src);
        // A missing name and a name of blanks give no drink and are not counted as skipped either.
        // Of the five rows here, two are added, one is skipped and these two leave no trace in the
        // counts.
        QVERIFY(test::AddOldDrink(*src, {}, u"no name"_s, 1, {{u"Gin"_s, u"1 oz"_s, 1.0}}));
        QVERIFY(test::AddOldDrink(*src, u"   "_s, u"blank name"_s, 1, {}));
        QVERIFY(test::AddOldDrink(*src, QString(80, u'W'), u"long name"_s, u"abc"_s,
                                  {{u"Gin"_s, u"x"_s, u"many"_s}, {u"  "_s, u"1 oz"_s, 1.0}}));
        // A SQLite column can hold values of other types than expected. Here the name 42 becomes
        // the text "42", the blob becomes its text, ingredient 7 and amount 1.5 become text, the
        // measure "2" becomes a number, and the glass 99.7 ends as the unknown glass 24.
        QVERIFY(test::AddOldDrink(*src, 42, QByteArray("blob"), 99.7, {{7, 1.5, u"2"_s}}));
        QVERIFY(test::AddOldDrink(*src, u"Blank line"_s, u"short name"_s, u"abc"_s,
                                  {{u"Gin"_s, u"x"_s, u"many"_s}, {u"  "_s, u"1 oz"_s, 1.0}}));
    }
    const MergeEnd end = MergeDatabase(*m_target, file);
    QCOMPARE(end.kind, MergeEnd::Done);
    QCOMPARE(end.counts.added, 2);
    QCOMPARE(end.counts.duplicates, 0);
    // A name over its field's length is never cut: the drink is skipped and named.
    QCOMPARE(end.counts.skipped, 1);
    // One notice for the one skipped drink; the rows without a usable name add none.
    QCOMPARE(end.notices.size(), 1);
    QVERIFY2(end.notices.first().contains(u"at most 50 characters"_s), qPrintable(end.notices.first()));
    QCOMPARE(Rows(*m_target, u"SELECT count(*) FROM Drinks WHERE Name LIKE 'WWW%'"_s), QStringList{u"0"_s});
    // A glass that is no number is the unknown glass; a measure that is no number is 0; a
    // blank ingredient is no line.
    QCOMPARE(Drink(*m_target, u"Blank line"_s), u"Blank line|short name|24|-|0|0|0|0"_s);
    QCOMPARE(Lines(*m_target, u"Blank line"_s), QStringList{u"1|Gin|x|0|-"_s});
    QCOMPARE(Drink(*m_target, u"42"_s), u"42|blob|24|-|0|0|0|0"_s);
    // The three odd values of the slot, in the order of the line: ingredient 7, amount 1.5 and the
    // measure read from the text "2".
    QCOMPARE(Lines(*m_target, u"42"_s), QStringList{u"1|7|1.5|2|-"_s});
}

void TestMerge::oldestBadData_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("reason");
    // Each script changes a source that already holds one good drink, and the reason has to occur
    // in the detail of the result.
    QTest::newRow("no MACKS11") << "DROP TABLE MACKS11"
                                << "The table 'MACKS11' is missing.";
    // A view that has the right name and the right field is not taken for the table, and the
    // reason is the same as for no table at all.
    QTest::newRow("MACKS11 a view") << "DROP TABLE MACKS11; CREATE VIEW MACKS11 AS SELECT 'x' AS Name"
                                    << "The table 'MACKS11' is missing.";
    // The new table has a row, so the refusal comes from its missing field and not from having
    // nothing to read.
    QTest::newRow("no Name field") << "DROP TABLE MACKS11; CREATE TABLE MACKS11 (Title TEXT); "
                                      "INSERT INTO MACKS11 VALUES ('x')"
                                   << "The field 'Name' is missing.";
    // The builder's connection can store these 3,000,000 bytes, but the merge reads the source
    // under a lower length limit. SQLite's own error text then arrives as the detail.
    QTest::newRow("huge text") << "INSERT INTO MACKS11 (Name, Description) VALUES ('Big', zeroblob(3000000))"
                               << "string or blob too big";
}

void TestMerge::oldestBadData()
{
    QFETCH(QString, script);
    QFETCH(QString, reason);
    const QString file = path(u"old.mdb"_s);
    {
        std::unique_ptr<db::Database> src = test::MakeOldestSource(file);
        QVERIFY(src);
        // Stands before the row with the huge text, so it is merged before that row fails. The
        // scripts that drop MACKS11 remove it together with the table.
        QVERIFY(test::AddOldDrink(*src, u"First"_s, {}, 1, {{u"Gin"_s, u"1 oz"_s, 1.0}}));
        QVERIFY(src->executeScript(script));
    }
    const MergeEnd end = MergeDatabase(*m_target, file);
    QCOMPARE(end.kind, MergeEnd::BadOldData);
    // The message is the fixed text with the detail put after it, so the cause found in the source
    // is part of what is shown.
    QCOMPARE(end.message, kMergeBadOldData + end.detail);
    QVERIFY2(end.detail.contains(reason), qPrintable(end.detail));
    // The drinks read before the bad row stay.
    if (reason.startsWith(u"string"_s))
        QCOMPARE(end.counts.added, 1);
}

void TestMerge::relationalWithoutCategories()
{
    const QString file = path(u"v3.mdb"_s);
    {
        std::unique_ptr<db::Database> src = test::MakeRelationalSource(file, OldLayout::Plain);
        QVERIFY(src);
        // The middle line has no ingredient and is dropped, but the numbering keeps its place:
        // Orgeat is expected with seq 3, not 2.
        QVERIFY(
            test::AddRelationalDrink(*src, 1, u"Mai Tai"_s, u"Shake."_s, 4, {}, {}, {},
                                     {{u"Light Rum"_s, u"2 oz"_s, 2.0}, {{}, u"lost"_s, 1.0}, {u"Orgeat"_s, {}, {}}}));
        // Written in lower case, and a duplicate of the target's Margarita all the same.
        QVERIFY(test::AddRelationalDrink(*src, 2, u"margarita"_s, u"dup"_s, 22, {}, {}, {},
                                         {{u"Tequila"_s, u"1 oz"_s, 1.0}}));
        // A drink without lines gives no DrinkLookup row: counted in neither box.
        QVERIFY(test::AddRelationalDrink(*src, 3, u"Empty"_s, {}, 1, {}, {}, {}, {}));
    }
    const MergeEnd end = MergeDatabase(*m_target, file);
    QCOMPARE(end.kind, MergeEnd::Done);
    QCOMPARE(end.source->layout, MergeLayout::RelationalPlain);
    QCOMPARE(end.counts.added, 1);
    QCOMPARE(end.counts.duplicates, 1);
    // The lookup's Type and Price columns are not taken from this layout.
    QCOMPARE(Drink(*m_target, u"Mai Tai"_s), u"Mai Tai|Shake.|4|-|0|0|0|0"_s);
    QCOMPARE(Lines(*m_target, u"Mai Tai"_s), (QStringList{u"1|Light Rum|2 oz|2|-"_s, u"3|Orgeat||0|-"_s}));
    QCOMPARE(Rows(*m_target, u"SELECT count(*) FROM Drinks WHERE Name = 'Empty'"_s), QStringList{u"0"_s});
}

void TestMerge::relationalWithCategories()
{
    const QString file = path(u"v4.mdb"_s);
    {
        std::unique_ptr<db::Database> src = test::MakeRelationalSource(file, OldLayout::WithCategories, u"4.0"_s);
        QVERIFY(src);
        QVERIFY(test::AddRelationalDrink(*src, 1, u"Basil Smash"_s, {}, 4, u"Smash"_s, 8.5, 1.25,
                                         {{u"Gin"_s, u"2 oz"_s, 2.0}}));
        // Uses the same new category as the drink before it, so the merge has to find the one it
        // has just made. The missing price and cost are stored as 0.
        QVERIFY(test::AddRelationalDrink(*src, 2, u"Whiskey Smash"_s, {}, 4, u"Smash"_s, {}, {},
                                         {{u"Bourbon"_s, u"2 oz"_s, 2.0}}));
        // A category the target has in another letter case is the target's.
        QVERIFY(test::AddRelationalDrink(*src, 3, u"Jungle Bird"_s, {}, 4, u"TIKI"_s, 9.0, 2.0,
                                         {{u"Dark Rum"_s, u"1.5 oz"_s, 1.5}}));
    }
    // Has to be read before the merge, because the merge adds a category and so raises this
    // maximum. The new one is expected at this value plus one.
    const qint64 greatest = Rows(*m_target, u"SELECT max(TypeID) FROM DrinkTypes"_s).first().toLongLong();
    const MergeEnd end = MergeDatabase(*m_target, file);
    QCOMPARE(end.kind, MergeEnd::Done);
    QCOMPARE(end.source->layout, MergeLayout::RelationalFull);
    QCOMPARE(end.counts.added, 3);
    QCOMPARE(Drink(*m_target, u"Basil Smash"_s), u"Basil Smash||4|Smash|8.5|1.25|0|0"_s);
    QCOMPARE(Drink(*m_target, u"Whiskey Smash"_s), u"Whiskey Smash||4|Smash|0|0|0|0"_s);
    QCOMPARE(Drink(*m_target, u"Jungle Bird"_s), u"Jungle Bird||4|Tiki|9|2|0|0"_s);
    // The new category is made once, under the next TypeID.
    QCOMPARE(Rows(*m_target, u"SELECT TypeID FROM DrinkTypes WHERE Type = 'Smash'"_s),
             QStringList{QString::number(greatest + 1)});
    // LIKE takes no account of letter case here, so a second category stored as "TIKI" would be
    // counted too and give 2.
    QCOMPARE(Rows(*m_target, u"SELECT count(*) FROM DrinkTypes WHERE Type LIKE 'tiki'"_s), QStringList{u"1"_s});
}

void TestMerge::ownFormat()
{
    const QString file = path(u"friend.mdb"_s);
    {
        std::unique_ptr<db::Database> src = test::MakeBareFixtureDatabase(file);
        QVERIFY(src);
        QVERIFY(test::AddCategory(*src, 0, u"Unknown / Other"_s));
        QVERIFY(test::AddCategory(*src, 7, u"Classics"_s));
        // The IDs belong to this source alone and need not mean the same in the target. The merge
        // has to carry ingredients and categories over by name, which is why the checks below
        // compare names.
        QVERIFY(test::AddIngredient(*src, 1, u"Rye"_s));
        QVERIFY(test::AddIngredient(*src, 2, u"Sweet Vermouth"_s));
        // The mark and the cabinet rating are set here, to true and 1, so that the two zeros
        // expected at the end of the row show that they were left behind.
        QVERIFY(test::AddDrink(*src, 10, u"Manhattan"_s, 15, 7, true, 1, 11.0, 2.5, u"Stir."_s));
        QVERIFY(test::AddLine(*src, 10, 1, 1, u"2 oz"_s, 2.0, u"60 ml"_s));
        QVERIFY(test::AddLine(*src, 10, 2, 2, u"1 oz"_s, 1.0));
        QVERIFY(test::AddDrink(*src, 11, u"Margarita"_s, 22));
        // The line differs from the 2 oz in the target. The drink is a duplicate all the same, as
        // the name alone decides.
        QVERIFY(test::AddLine(*src, 11, 1, 1, u"9 oz"_s, 9.0));
    }
    const MergeEnd end = MergeDatabase(*m_target, file);
    QCOMPARE(end.kind, MergeEnd::Done);
    QCOMPARE(end.source->layout, MergeLayout::Own);
    QCOMPARE(end.counts.added, 1);
    QCOMPARE(end.counts.duplicates, 1);
    // Category, price, cost and metric amounts come along; the mark and the cabinet rating not.
    QCOMPARE(Drink(*m_target, u"Manhattan"_s), u"Manhattan|Stir.|15|Classics|11|2.5|0|0"_s);
    QCOMPARE(Lines(*m_target, u"Manhattan"_s), (QStringList{u"1|Rye|2 oz|2|60 ml"_s, u"2|Sweet Vermouth|1 oz|1|-"_s}));
    // The new drink is found through the program's own lookup (its sort key is set).
    QCOMPARE(test::QueryRows(*m_target, u"DrinkLookup"_s, {u"Name"_s}, {{u"DrinkName"_s, u"MANHATTAN"_s}}).size(), 2);
}

void TestMerge::mergeIntoItself()
{
    // This name and the one two rows below differ in the accent alone. Both are in the target, and
    // both have to be found again as duplicates.
    QVERIFY(test::AddDrink(*m_target, 2, u"Éclair"_s, 1));
    QVERIFY(test::AddLine(*m_target, 2, 500, 1));
    QVERIFY(test::AddDrink(*m_target, 3, u"Eclair"_s, 1));
    QVERIFY(test::AddLine(*m_target, 3, 500, 1));
    const QByteArray before = FileHash(m_target->path());
    // The same file serves as target and as source, while m_target still has it open.
    const MergeEnd end = MergeDatabase(*m_target, m_target->path());
    QCOMPARE(end.kind, MergeEnd::Done);
    QCOMPARE(end.counts.added, 0);
    // Margarita from init() and the two drinks added above.
    QCOMPARE(end.counts.duplicates, 3);
    QCOMPARE(FileHash(m_target->path()), before);
}

void TestMerge::notValidSources_data()
{
    QTest::addColumn<QString>("what");
    // The word picks a branch in notValidSources() that prepares the path. "missing" has no
    // branch, so its path names a file that was never made.
    QTest::newRow("missing file") << "missing";
    QTest::newRow("empty path") << "empty";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("text file") << "text";
    QTest::newRow("empty SQLite file") << "bare";
    QTest::newRow("no stored queries") << "noqueries";
    QTest::newRow("no DrinkLookup") << "nolookup";
}

void TestMerge::notValidSources()
{
    QFETCH(QString, what);
    QString file = path(u"other.mdb"_s);
    if (what == u"empty"_s) {
        file.clear();
    } else if (what == u"folder"_s) {
        file = m_dir->path();
    } else if (what == u"text"_s) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Readable text with a plausible heading, but no SQLite database.
        f.write("Quaffix Drink Exchange File\r\nVersion:  1.0\r\n");
    } else if (what == u"bare"_s) {
        QVERIFY(db::Database::create(file));
    } else if (what == u"noqueries"_s || what == u"nolookup"_s) {
        std::unique_ptr<db::Database> src = test::MakeRelationalSource(file, OldLayout::Plain);
        QVERIFY(src);
        // A complete drink in a layout that merges well otherwise, so the stored query taken away
        // next is the one reason for the refusal.
        QVERIFY(test::AddRelationalDrink(*src, 1, u"Mai Tai"_s, {}, 4, {}, {}, {}, {{u"Rum"_s, {}, {}}}));
        // Two depths of the same lack: the table of stored queries without its DrinkLookup row, or
        // no such table at all.
        QVERIFY(test::Exec(*src, what == u"nolookup"_s ? u"DELETE FROM QueryDefs WHERE Name = 'DrinkLookup'"_s
                                                       : u"DROP TABLE QueryDefs"_s));
    }
    const MergeEnd end = MergeDatabase(*m_target, file);
    QCOMPARE(end.kind, MergeEnd::NotValid);
    // The message names the path just as it was given, also for a folder or an empty path.
    QCOMPARE(end.message, MergeNotValidMessage(file));
    QCOMPARE(end.counts.added, 0);
}

void TestMerge::hostileStoredQueries_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("added"); // drinks stored before the failure
    // ShowAllName lists the names and DrinkLookup fetches the rows for one name. A refused
    // ShowAllName therefore ends the merge before a drink is stored, which is why its cases expect
    // 0.
    QTest::newRow("delete") << "ShowAllName"
                            << "DELETE FROM Drinks" << 0;
    // The first statement is a harmless select, so a check that looks no further than the first
    // statement would let the deletion through.
    QTest::newRow("select then delete") << "ShowAllName"
                                        << "SELECT Name FROM Drinks; DELETE FROM Drinks" << 0;
    // Begins with WITH and hands back a Name column through RETURNING, so neither the first word
    // nor the columns of the result show that it writes.
    QTest::newRow("CTE that deletes") << "ShowAllName"
                                      << "WITH x AS (SELECT 1) DELETE FROM Drinks RETURNING Name" << 0;
    QTest::newRow("attach") << "ShowAllName"
                            << "ATTACH DATABASE 'evil.db' AS evil" << 0;
    // Writes nothing and returns rows with a name column, but it is no select and has to be
    // refused all the same.
    QTest::newRow("pragma") << "ShowAllName"
                            << "PRAGMA table_info(Drinks)" << 0;
    QTest::newRow("writing pragma") << "ShowAllName"
                                    << "PRAGMA journal_mode = DELETE" << 0;
    QTest::newRow("explain") << "ShowAllName"
                             << "EXPLAIN SELECT Name FROM Drinks" << 0;
    QTest::newRow("does not compile") << "DrinkLookup"
                                      << "SELECT * FROM Nowhere" << 0;
    // A select in form; the harm would lie in the function it calls.
    QTest::newRow("extension") << "ShowAllName"
                               << "SELECT load_extension('evil') AS Name" << 0;
    QTest::newRow("no Name column") << "ShowAllName"
                                    << "SELECT ID FROM Drinks" << 0;
    // In SQLite, abs() of the smallest 64-bit integer is an error, and -9223372036854775807 - 1
    // builds that integer. The CASE does so for ID 2 alone: the query compiles, Alpha is stored,
    // then Beta fails, so 1 is expected.
    QTest::newRow("fails when run")
        << "DrinkLookup"
        << "SELECT D.Name, I.Ingredient, CASE WHEN D.ID = 2 THEN abs(-9223372036854775807 - 1) END AS measure "
           "FROM Drinks D JOIN DrinkRel R ON R.DrinkID = D.ID JOIN Ingredients I ON I.ID = R.IngID "
           "WHERE D.Name = :DrinkName"
        << 1;
    // The recursion has no end condition, so the merge finishes only if a limit stops the reading.
    QTest::newRow("endless names")
        << "ShowAllName"
        << "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x AS Name FROM c" << 0;
    // Zero padding makes each name 1000 characters long, so the total text grows much faster than
    // the number of rows. sourceIsBoundedInAll() checks the reason given for this query.
    QTest::newRow("endless names of a kilobyte")
        << "ShowAllName"
        << "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT printf('%01000d', x) AS Name FROM c"
        << 0;
    // DrinkLookup may ask for the drink's name; a parameter beyond :DrinkName, for which the merge
    // has no value, makes the source not valid.
    QTest::newRow("another parameter") << "DrinkLookup"
                                       << "SELECT Name, :Other AS Ingredient FROM Drinks WHERE Name = :DrinkName" << 0;
}

void TestMerge::hostileStoredQueries()
{
    QFETCH(QString, query);
    QFETCH(QString, sql);
    QFETCH(int, added);
    const QString file = path(u"hostile.mdb"_s);
    {
        std::unique_ptr<db::Database> src = test::MakeRelationalSource(file, OldLayout::WithCategories, u"4.0"_s);
        QVERIFY(src);
        QVERIFY(test::AddRelationalDrink(*src, 1, u"Alpha"_s, {}, 1, {}, {}, {}, {{u"Gin"_s, u"1 oz"_s, 1.0}}));
        QVERIFY(test::AddRelationalDrink(*src, 2, u"Beta"_s, {}, 1, {}, {}, {}, {{u"Gin"_s, u"1 oz"_s, 1.0}}));
        // Put in place after the drinks are written, so each source is sound but for this one
        // query.
        QVERIFY(test::SetSourceQuery(*src, query, sql));
    }
    const QByteArray before = FileHash(file);
    const MergeEnd end = MergeDatabase(*m_target, file);
    QCOMPARE(end.kind, MergeEnd::NotValid);
    QCOMPARE(end.message, MergeNotValidMessage(file));
    QCOMPARE(end.counts.added, added);
    // The 1 is the Margarita from init(). It also shows that a DELETE FROM Drinks taken from the
    // source did not run on the target.
    QCOMPARE(Rows(*m_target, u"SELECT count(*) FROM Drinks"_s), QStringList{QString::number(1 + added)});
    QCOMPARE(FileHash(file), before);
    // A relative name in ATTACH could end up in the folder of the source or in the working
    // directory, so both places are looked at.
    QVERIFY(!QFile::exists(m_dir->filePath(u"evil.db"_s)));
    QVERIFY(!QFile::exists(u"evil.db"_s));
}

void TestMerge::readOnlySelectCheck_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("reads");
    QTest::newRow("select") << "SELECT Name FROM Drinks" << true;
    // Comments and lower-case keywords do not hide the select, and a semicolon followed by nothing
    // but a comment does not begin a second statement.
    QTest::newRow("comment and semicolon") << "-- names\n  select Name from Drinks ; -- done" << true;
    QTest::newRow("with") << "WITH n AS (SELECT Name FROM Drinks) SELECT * FROM n" << true;
    QTest::newRow("two selects") << "SELECT 1; SELECT 2" << false;
    QTest::newRow("insert") << "INSERT INTO Drinks (Name) VALUES ('x')" << false;
    // SQLite itself reports BEGIN as a read-only statement, so that report alone is not enough;
    // the statement must be a select as well.
    QTest::newRow("begin") << "BEGIN" << false;
    // Leaves the open database as it is, but writes a new file.
    QTest::newRow("vacuum into") << "VACUUM INTO '/tmp/x.db'" << false;
    QTest::newRow("empty") << "" << false;
    // Begins with the letters of SELECT without being that keyword.
    QTest::newRow("selection word") << "SELECTION" << false;
}

void TestMerge::readOnlySelectCheck()
{
    QFETCH(QString, sql);
    QFETCH(bool, reads);
    Result<bool> r = db::IsReadOnlySelect(*m_target, sql);
    // Asks for an answer first: text that does not compile must come back as false, not as an
    // error.
    QVERIFY(r);
    QCOMPARE(r.value(), reads);
}

void TestMerge::stopKeepsWholeDrinks()
{
    const QString file = path(u"old.mdb"_s);
    {
        std::unique_ptr<db::Database> src = test::MakeOldestSource(file);
        QVERIFY(src);
        for (int i = 0; i < 10; ++i)
            QVERIFY(test::AddOldDrink(*src, u"Drink %1"_s.arg(i), {}, 1,
                                      {{u"Gin"_s, u"1 oz"_s, 1.0}, {u"Tonic"_s, u"4 oz"_s, 4.0}}));
    }
    // The merge gets a pointer to this flag, so it has to live until MergeDatabase returns.
    std::atomic_bool stopNow{false};
    int calls = 0;
    const MergeEnd stopped = MergeDatabase(
        *m_target, file,
        [&](const MergeCounts&) {
            // Set from within the progress report, at the fourth call, so the stop falls in the
            // midst of the ten drinks. The check below accepts 1 to 9 added, since the exact
            // number depends on when the merge looks at the flag.
            if (++calls == 4)
                stopNow = true;
        },
        &stopNow);
    QCOMPARE(stopped.kind, MergeEnd::Stopped);
    QVERIFY(stopped.counts.added >= 1 && stopped.counts.added < 10);
    // What is counted is stored, every drink whole.
    QCOMPARE(Rows(*m_target, u"SELECT count(*) FROM Drinks WHERE Name LIKE 'Drink *'"_s),
             QStringList{QString::number(stopped.counts.added)});
    // Each source drink has two lines, so 3 stored drinks would need 6 lines here. An odd or
    // smaller number would mean that the stop had cut a drink apart.
    QCOMPARE(Rows(*m_target, u"SELECT count(*) FROM DrinkRel R JOIN Drinks D ON D.ID = R.DrinkID WHERE D.Name LIKE "
                             "'Drink *'"_s),
             QStringList{QString::number(2 * stopped.counts.added)});
}

void TestMerge::failedDrinkTakesItsOpenGroup()
{
    const QString file = path(u"failing.mdb"_s);
    {
        std::unique_ptr<db::Database> src = test::MakeOldestSource(file);
        QVERIFY(src);
        for (int i = 0; i < 10; ++i)
            QVERIFY(test::AddOldDrink(*src, u"Drink %1"_s.arg(i), {}, 1,
                                      {{u"Gin"_s, u"1 oz"_s, 1.0}, {u"Tonic"_s, u"4 oz"_s, 4.0}}));
    }
    // The drink row of the sixth drink is refused after its lines went in.
    QVERIFY(test::Exec(*m_target, u"CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.Drinks WHEN NEW.Name = 'Drink 5' "
                                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s));
    const MergeEnd end = MergeDatabase(*m_target, file);
    QCOMPARE(end.kind, MergeEnd::TargetFailed);
    // The message names the drink at which it stopped, and the detail carries the text raised by
    // the trigger.
    QVERIFY2(end.message.contains(u"\"Drink 5\""_s) && end.detail.contains(u"disk full"_s), qPrintable(end.message));
    // What is counted is stored, every drink whole: no line is left without its drink.
    QCOMPARE(Rows(*m_target, u"SELECT count(*) FROM Drinks WHERE Name LIKE 'Drink *'"_s),
             QStringList{QString::number(end.counts.added)});
    QCOMPARE(Rows(*m_target, u"SELECT count(*) FROM DrinkRel WHERE DrinkID NOT IN (SELECT ID FROM Drinks)"_s),
             QStringList{u"0"_s});
    // The target takes writes afterwards.
    QVERIFY(test::Exec(*m_target, u"DROP TRIGGER temp.refuse"_s));
    // Runs over all ten names again. The drinks kept from the first run are now duplicates and the
    // rest are added, so the total is 10 with none stored twice.
    QCOMPARE(MergeDatabase(*m_target, file).kind, MergeEnd::Done);
    QCOMPARE(Rows(*m_target, u"SELECT count(*) FROM Drinks WHERE Name LIKE 'Drink *'"_s), QStringList{u"10"_s});
}

void TestMerge::fuzzEntrySurvivesDamagedFiles()
{
    // A sound source and every cut and flipped copy of it: no crash, the target untouched.
    const QString file = path(u"seed.mdb"_s);
    {
        std::unique_ptr<db::Database> src = test::MakeRelationalSource(file, OldLayout::WithCategories, u"4.0"_s);
        QVERIFY(src);
        QVERIFY(
            test::AddRelationalDrink(*src, 1, u"Alpha"_s, u"x"_s, 1, u"Cat"_s, 1.0, 1.0, {{u"Gin"_s, u"1 oz"_s, 1.0}}));
    }
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray seed = f.readAll();
    f.close();
    const QString scratch = path(u"scratch.mdb"_s);
    // The undamaged seed goes first: one added drink shows that the entry does read a source, so
    // the refusals that follow mean something. The target still has one drink at the end, so
    // nothing merged here stays in it.
    QCOMPARE(FuzzMergeSource(*m_target, seed, scratch).counts.added, 1);
    // Cuts at telling places: nothing at all, the first 15 bytes of the file's signature, the 100
    // bytes of a SQLite header with no page content after them, and half of the file.
    QList<QByteArray> inputs{QByteArray(), QByteArray("SQLite format 3"), seed.left(100), seed.left(seed.size() / 2)};
    // 509 divides no page size, so the place within a page shifts as the loop goes on. With pages
    // of 4096 bytes, the flip at 8 * 509 = 4072 is still on the first page and the next, at 4581,
    // falls 485 bytes into the second.
    for (qsizetype at = 0; at < seed.size(); at += 509) {
        QByteArray flipped = seed;
        // The mask has four bits set, so the byte is certain to change whatever it held.
        flipped[at] = char(flipped[at] ^ 0x5a);
        inputs << flipped;
    }
    // The result is dropped on purpose, as a flipped byte may or may not spoil the source. What
    // matters is that each call returns and that the target stays as it was.
    for (const QByteArray& input : std::as_const(inputs))
        (void)FuzzMergeSource(*m_target, input, scratch);
    QCOMPARE(Rows(*m_target, u"SELECT count(*) FROM Drinks"_s), QStringList{u"1"_s});
}

// A source is bounded in all, not only value by value: the names it lists together, and the
// time its whole read takes (a second statement after the total runs out stops at once).
void TestMerge::sourceIsBoundedInAll()
{
    const QString file = path(u"bounded.mdb"_s);
    {
        std::unique_ptr<db::Database> src = test::MakeRelationalSource(file, OldLayout::WithCategories, u"4.0"_s);
        QVERIFY(src);
        // With 1000 characters a name, every 1000 rows bring another million characters, so the
        // bound on the names together is soon reached.
        QVERIFY(test::SetSourceQuery(*src, u"ShowAllName"_s,
                                     u"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                                     "SELECT printf('%01000d', x) AS Name FROM c"_s));
    }
    const MergeEnd end = MergeDatabase(*m_target, file);
    QCOMPARE(end.kind, MergeEnd::NotValid);
    // Tells the bound on text apart from a time limit, which would also end in NotValid.
    QVERIFY2(end.detail.contains(u"million characters"_s), qPrintable(end.detail));

    auto source = db::Database::open(file, db::OpenMode::ReadOnly);
    QVERIFY(source);
    db::ForeignLimits limits;
    limits.totalSeconds = 1;
    // The guard works on the open database, so it is declared after source and is destroyed before
    // it.
    db::ForeignGuard guard(**source, limits);
    QVERIFY(guard.status());
    // count(*) gives its row only after the recursion has ended, which never happens, so nothing
    // but the guard can bring this select back.
    const QString endless = u"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c"_s;
    QVERIFY(!(*source)->scalar(endless));
    QVERIFY(guard.totalTimedOut());
    // Begins a new statement but must not grant a new total: the second select has to fail too,
    // and the total must still read as used up.
    guard.startStatement();
    QVERIFY(!(*source)->scalar(endless));
    QVERIFY(guard.totalTimedOut());
}

// Runs the tests under a QCoreApplication, with no need for a display. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestMerge)
#include "test_merge.moc"
