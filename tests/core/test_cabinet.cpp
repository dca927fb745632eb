// SPDX-License-Identifier: GPL-3.0-or-later
// The liquor cabinet without its window: the rating rules, the stores of a run (kept when
// stopped, nothing kept when a write fails), the two lists of the dialog, saved lists and
// the ranking of what to buy next.

#include "cabinet/cabinet.h"
#include "cabinet/liqfile.h"
#include "support/cli.h"
#include "testing/liqfuzz.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qfx;
using cabinet::AvailableEntry;
using cabinet::CabinetLists;

namespace {

// Ingredients 1 Gin and 2 Lime Juice are on hand in the rating fixture; 4 Vermouth and
// 5 Bitters are not. The drinks, listed here by ID (their names sort the other way):
//    2 Rex  Gin, Lime Juice           all on hand
//    3 Wok  Vermouth                  one ingredient, not on hand: never rated
//    4 Vat  Vermouth, Bitters         nothing on hand: never rated
//    5 Yam  Gin, Vermouth             one missing
//    6 Sol  (no lines)                never rated
//    7 Xu   Gin, Vermouth, Bitters    two missing
//    8 Urn  Gin, Vermouth x2, Bitters three missing: never rated
//    9 Tam  Gin, Vermouth x2          the same ingredient twice: two missing
//   10 Zed  Gin                       all on hand
// and relation rows of a drink 99 that does not exist.
std::unique_ptr<db::Database> makeRatingDatabase(const QString& path)
{
    // A null result means the fixture file could not be made. It is passed on as null, and each
    // test checks the pointer before it uses the database.
    std::unique_ptr<db::Database> d = test::MakeBareFixtureDatabase(path);
    if (!d)
        return d;
    // The && chain stops at the first insert that fails, and ok carries that result down to the
    // return. The two settings start with values unlike those the tests store, so a later 1 or
    // 65280 can only come from the run.
    bool ok = test::AddIngredient(*d, 1, u"Gin"_s) && test::AddIngredient(*d, 2, u"Lime Juice"_s) &&
              test::AddIngredient(*d, 4, u"Vermouth"_s) && test::AddIngredient(*d, 5, u"Bitters"_s) &&
              test::SetSetting(*d, u"HiIng"_s, u"0"_s) && test::SetSetting(*d, u"Highlight"_s, u" 255"_s);
    // Each entry of lines becomes one relation row, so an ingredient listed twice, as in Urn and
    // Tam, gives two rows. Sol has an empty list and gets no row at all.
    const struct
    {
        int id;
        const char16_t* name;
        QList<int> lines;
    } drinks[] = {{2, u"Rex", {1, 2}},       {3, u"Wok", {4}},       {4, u"Vat", {4, 5}},
                  {5, u"Yam", {1, 4}},       {6, u"Sol", {}},        {7, u"Xu", {1, 4, 5}},
                  {8, u"Urn", {1, 4, 4, 5}}, {9, u"Tam", {1, 4, 4}}, {10, u"Zed", {1}}};
    for (const auto& drink : drinks) {
        ok = ok && test::AddDrink(*d, drink.id, QString::fromUtf16(drink.name), 1, 0, false, 0);
        int seq = 0;
        // The sequence restarts for each drink and is raised before use, so the lines of a drink
        // are numbered from 1.
        for (int ing : drink.lines)
            ok = ok && test::AddLine(*d, drink.id, ing, ++seq);
    }
    // Both lines of drink 99 are ingredients on hand. A run that failed to look for the drink
    // itself would list it with rating 1, which makes these rows a real trap.
    ok = ok && test::AddLine(*d, 99, 1, 1) && test::AddLine(*d, 99, 2, 2);
    // A half-filled database is not handed out: if one insert failed, the caller gets null and the
    // database is destroyed here.
    return ok ? std::move(d) : nullptr;
}

// The describe overloads flatten a list into one string such as "Rex 1, Yam 2", so a single
// comparison checks the content, the order and the length, and a failure prints both lists in
// readable form.
QString describe(const QList<cabinet::Match>& matches)
{
    QStringList out;
    for (const cabinet::Match& m : matches)
        out << u"%1 %2"_s.arg(m.name).arg(m.rating);
    return out.join(u", "_s);
}

QString describe(const QList<cabinet::Suggestion>& list)
{
    QStringList out;
    for (const cabinet::Suggestion& s : list)
        out << u"%1 %2"_s.arg(s.name).arg(s.drinks);
    return out.join(u", "_s);
}

// Headings are put in square brackets, so an expected string also tells a heading from an
// ingredient with the same text.
QString describe(const QList<AvailableEntry>& entries)
{
    QStringList out;
    for (const AvailableEntry& e : entries)
        out << (e.heading ? u"["_s + e.text + u"]"_s : e.text);
    return out.join(u", "_s);
}

QString describe(const QList<cabinet::Ingredient>& list)
{
    QStringList out;
    for (const cabinet::Ingredient& i : list)
        out << i.name;
    return out.join(u", "_s);
}

// Returns one string per record with the cells joined by a bar, for example "Rex|1". A NULL cell
// becomes an empty string, which the plain walk below relies on to notice missing names and
// ingredients.
QStringList rows(db::Database& d, const QString& sql)
{
    // A query that fails does not return an empty list, which could match an expectation of no
    // rows. It returns one row with the error text, so the comparison fails and shows the reason.
    Result<std::unique_ptr<db::Recordset>> rs = d.openSql(sql);
    if (!rs)
        return {u"error: "_s + rs.error().text};
    QStringList out;
    for (; !rs.value()->isEof(); rs.value()->moveNext()) {
        QStringList cells;
        for (int c = 0; c < rs.value()->fieldCount(); ++c)
            cells << rs.value()->field(c).toString();
        out << cells.join(u'|');
    }
    return out;
}

// Reads from Drinks and not from the relation rows, so drinks without a rating appear with their
// 0, while drink 99 cannot appear. The order by ID is the order of the expected lists.
QStringList ratings(db::Database& d)
{
    return rows(d, u"SELECT Name, LiqCab FROM Drinks ORDER BY ID"_s);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot whose name ends in
// _data supplies the rows for the slot of the same name. Tests share the folder and the file
// counter but fill their own databases, so none depends on the ratings or selections left by
// another.
class TestCabinet : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Raised for each database made through the helpers and for each round of the plain walk. A
    // slot runs once per data row, so a fixed name would make the second row meet the file of the
    // first.
    int m_files = 0;

    std::unique_ptr<db::Database> ratingDatabase()
    {
        return makeRatingDatabase(m_dir.filePath(u"rating%1.mdb"_s.arg(++m_files)));
    }

    // Types 1 Spirit and 2 Juice; Gin, gin liqueur and Rum are spirits, Lime Juice a
    // juice on hand, Salt has the type 0 that the database lacks ("Undefined").
    std::unique_ptr<db::Database> listDatabase()
    {
        std::unique_ptr<db::Database> d =
            test::MakeBareFixtureDatabase(m_dir.filePath(u"lists%1.mdb"_s.arg(++m_files)));
        // The pointer is tested first because the later operands dereference it; if the file could
        // not be made, the chain ends there and null is returned.
        const bool ok = d && test::AddIngType(*d, 1, u"Spirit"_s) && test::AddIngType(*d, 2, u"Juice"_s) &&
                        test::AddIngredient(*d, 1, u"Gin"_s, 1) && test::AddIngredient(*d, 2, u"Rum"_s, 1) &&
                        test::AddIngredient(*d, 3, u"Lime Juice"_s, 2, {}, {}, {}, true) &&
                        test::AddIngredient(*d, 4, u"gin liqueur"_s, 1) && test::AddIngredient(*d, 7, u"Salt"_s, 0);
        return ok ? std::move(d) : nullptr;
    }

private Q_SLOTS:
    // Qt Test runs this before the other slots and skips them if it fails, so the tests can build
    // paths in the folder without checking it again.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // ---- the rating run ---------------------------------------------------------------

    void ratingRules_data()
    {
        // The first two columns are the options of the run. The column matches holds only the
        // rated drinks in the order listed, while stored holds every drink of the table, so a
        // wrongly kept or wrongly written 0 shows up too.
        QTest::addColumn<bool>("missing1");
        QTest::addColumn<bool>("missing2");
        QTest::addColumn<QString>("matches");
        QTest::addColumn<QStringList>("stored");

        // A rating is 1 plus the number of missing lines, up to two. Yam has Gin but no Vermouth,
        // so 1 + 1 = 2; Tam has Gin and two lines of Vermouth, so 1 + 2 = 3; Urn misses three
        // lines and stays at 0.
        QTest::newRow("both included: ID order, duplicate lines count twice")
            << true << true << u"Rex 1, Yam 2, Xu 3, Tam 3, Zed 1"_s
            << QStringList{u"Rex|1"_s, u"Wok|0"_s, u"Vat|0"_s, u"Yam|2"_s, u"Sol|0"_s,
                           u"Xu|3"_s,  u"Urn|0"_s, u"Tam|3"_s, u"Zed|1"_s};
        // With the second option off, Xu and Tam drop to 0. They are not moved to the next lower
        // rating.
        QTest::newRow("one missing only") << true << false << u"Rex 1, Yam 2, Zed 1"_s
                                          << QStringList{u"Rex|1"_s, u"Wok|0"_s, u"Vat|0"_s, u"Yam|2"_s, u"Sol|0"_s,
                                                         u"Xu|0"_s,  u"Urn|0"_s, u"Tam|0"_s, u"Zed|1"_s};
        // The options are independent and not a limit on the number missing: Yam with one missing
        // is left out although Xu with two missing is listed.
        QTest::newRow("two missing only") << false << true << u"Rex 1, Xu 3, Tam 3, Zed 1"_s
                                          << QStringList{u"Rex|1"_s, u"Wok|0"_s, u"Vat|0"_s, u"Yam|0"_s, u"Sol|0"_s,
                                                         u"Xu|3"_s,  u"Urn|0"_s, u"Tam|3"_s, u"Zed|1"_s};
        QTest::newRow("both cleared: every ingredient on hand")
            << false << false << u"Rex 1, Zed 1"_s
            << QStringList{u"Rex|1"_s, u"Wok|0"_s, u"Vat|0"_s, u"Yam|0"_s, u"Sol|0"_s,
                           u"Xu|0"_s,  u"Urn|0"_s, u"Tam|0"_s, u"Zed|1"_s};
    }
    void ratingRules()
    {
        QFETCH(bool, missing1);
        QFETCH(bool, missing2);
        QFETCH(QString, matches);
        QFETCH(QStringList, stored);
        std::unique_ptr<db::Database> d = ratingDatabase();
        QVERIFY(d);
        // Ratings of an earlier run are cleared.
        QVERIFY(test::Exec(*d, u"UPDATE Drinks SET LiqCab = 2 WHERE ID IN (3, 6)"_s));
        // An empty old rating must become a stored 0 too. A NULL left in place would be read back
        // as "Vat|" and not match "Vat|0".
        QVERIFY(test::Exec(*d, u"UPDATE Drinks SET LiqCab = NULL WHERE ID = 4"_s));
        // These two already hold the rating the run will give them, so the result must also be
        // right where the old and the new value agree.
        QVERIFY(test::Exec(*d, u"UPDATE Drinks SET LiqCab = 1 WHERE ID IN (2, 10)"_s));
        // Bitters is marked as on hand in the database but not passed to the run. The selection
        // passed in replaces the stored one, so only 1 and 2 may be marked afterwards.
        QVERIFY(test::Exec(*d, u"UPDATE Ingredients SET Selected = 1 WHERE ID = 5"_s));

        cabinet::RatingOptions o;
        o.includeMissing1 = missing1;
        o.includeMissing2 = missing2;
        o.useHighlight = true;
        o.highlightColor = 0xFF00;
        // Ingredient 3 does not exist: it is stored nowhere but still counts as on hand.
        Result<cabinet::RatingOutcome> run = cabinet::RunRating(*d, {2, 1, 3}, o);
        // The conditional reads the error only when the run failed, because the message argument
        // can be evaluated on success as well.
        QVERIFY2(run, qPrintable(run ? QString() : run.error().text));
        QCOMPARE(describe(run->matches), matches);
        QCOMPARE(ratings(*d), stored);
        QVERIFY(!run->stopped);
        QCOMPARE(run->drinksChecked, 7); // the drinks with a line on hand, and drink 99's rows
        // The three counters split the matches by rating, so each match is counted once and the
        // sum equals the length of the list.
        const qint64 found = run->counts[0] + run->counts[1] + run->counts[2];
        QCOMPARE(found, run->matches.size());
        QCOMPARE(rows(*d, u"SELECT ID FROM Ingredients WHERE Selected <> 0 ORDER BY ID"_s),
                 (QStringList{u"1"_s, u"2"_s}));
        QCOMPARE(rows(*d, u"SELECT Var, Val FROM Constants ORDER BY Var"_s),
                 (QStringList{u"Highlight| 65280"_s, u"HiIng|1"_s}));
    }

    void highlightOffKeepsTheColour()
    {
        std::unique_ptr<db::Database> d = ratingDatabase();
        QVERIFY(d);
        // Without the row, the run has to insert the setting and cannot get by with an update of
        // an existing one.
        QVERIFY(test::RemoveSetting(*d, u"HiIng"_s));
        cabinet::RatingOptions o;
        // Switching the highlight off must still write HiIng as 0, but the colour given on the
        // next line must not replace the stored 255.
        o.useHighlight = false;
        o.highlightColor = 0xFF0000;
        QVERIFY(cabinet::RunRating(*d, {1}, o));
        // A missing row is added; the colour is not stored.
        QCOMPARE(rows(*d, u"SELECT Var, Val FROM Constants ORDER BY Var"_s),
                 (QStringList{u"Highlight| 255"_s, u"HiIng|0"_s}));
    }

    void emptySelectionStoresNothing()
    {
        std::unique_ptr<db::Database> d = ratingDatabase();
        QVERIFY(d);
        // An old rating is planted so that the last check can tell a refusal made before anything
        // was cleared from one made after it.
        QVERIFY(test::Exec(*d, u"UPDATE Drinks SET LiqCab = 1 WHERE ID = 10"_s));
        Result<cabinet::RatingOutcome> run = cabinet::RunRating(*d, {}, {});
        QVERIFY(!run);
        QCOMPARE(run.error().code, int(ErrEmptyCabinet));
        QCOMPARE(run.error().text, cabinet::EmptyCabinetText());
        QCOMPARE(rows(*d, u"SELECT LiqCab FROM Drinks WHERE ID = 10"_s), QStringList{u"1"_s});
    }

    void stoppedRunKeepsWhatItStored()
    {
        std::unique_ptr<db::Database> d = ratingDatabase();
        QVERIFY(d);
        QVERIFY(test::Exec(*d, u"UPDATE Drinks SET LiqCab = 1 WHERE ID = 9"_s));
        QStringList seen;
        // The callback records each drink it is told about and asks for a stop at the second one.
        // The drink reported at that moment still counts: Yam is expected among the matches and in
        // the stored ratings with its 2.
        const cabinet::RatingTick tick = [&seen](const cabinet::RatingProgress& p) {
            seen << p.currentDrink;
            return p.drinksChecked == 2 ? cabinet::RatingStep::Stop : cabinet::RatingStep::Continue;
        };
        // With 0 as the last argument the test expects one call per checked drink, and the list of
        // seen names depends on that.
        Result<cabinet::RatingOutcome> run = cabinet::RunRating(*d, {1, 2}, {}, tick, 0);
        QVERIFY(run);
        QVERIFY(run->stopped);
        // Only the drinks with a line on hand are looked at.
        QCOMPARE(seen, (QStringList{u"Rex"_s, u"Yam"_s}));
        QCOMPARE(describe(run->matches), u"Rex 1, Yam 2"_s);
        // Drinks after the stop are at 0, the old rating of Tam included.
        QCOMPARE(ratings(*d), (QStringList{u"Rex|1"_s, u"Wok|0"_s, u"Vat|0"_s, u"Yam|2"_s, u"Sol|0"_s, u"Xu|0"_s,
                                           u"Urn|0"_s, u"Tam|0"_s, u"Zed|0"_s}));
        // A stop is a normal end and not a failure, so the selection is stored just as after a
        // full run.
        QCOMPARE(rows(*d, u"SELECT ID FROM Ingredients WHERE Selected <> 0 ORDER BY ID"_s),
                 (QStringList{u"1"_s, u"2"_s}));
    }

    void failedStoreChangesNothing()
    {
        std::unique_ptr<db::Database> d = ratingDatabase();
        QVERIFY(d);
        // The old rating of Vat and the old mark on Bitters are values the run would overwrite, so
        // their return proves that the clearing was undone together with the new ratings.
        QVERIFY(test::Exec(*d, u"UPDATE Drinks SET LiqCab = 3 WHERE ID = 4"_s));
        QVERIFY(test::Exec(*d, u"UPDATE Ingredients SET Selected = 1 WHERE ID = 5"_s));
        // The store of the fourth rated drink fails.
        QVERIFY(test::Exec(*d, u"CREATE TEMP TRIGGER refuse BEFORE UPDATE OF LiqCab ON Drinks "
                               u"WHEN NEW.ID = 9 AND NEW.LiqCab <> 0 BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s));
        // Both snapshots are taken after the old values were planted and before the run, so they
        // include "Vat|3".
        const QStringList before = ratings(*d);
        const QStringList settingsBefore = rows(*d, u"SELECT Var, Val FROM Constants ORDER BY Var"_s);
        cabinet::RatingOptions o;
        o.highlightColor = 0x123456;
        Result<cabinet::RatingOutcome> run = cabinet::RunRating(*d, {1, 2}, o);
        QVERIFY(!run);
        // The text raised by the trigger has to reach the caller, which shows that the run failed
        // at the intended write and not earlier for some other reason.
        QVERIFY2(run.error().text.contains(u"disk full"_s), qPrintable(run.error().text));
        QCOMPARE(ratings(*d), before);
        QCOMPARE(rows(*d, u"SELECT ID FROM Ingredients WHERE Selected <> 0 ORDER BY ID"_s), QStringList{u"5"_s});
        QCOMPARE(rows(*d, u"SELECT Var, Val FROM Constants ORDER BY Var"_s), settingsBefore);
    }

    // Thousands of drinks, so that the run writes and names its matches over many slices:
    // the ratings stored and the matches listed are those a plain count gives, in a whole
    // run and in one stopped half-way (every drink after the stop back at 0).
    void ratingOverManySlices()
    {
        std::unique_ptr<db::Database> d = test::MakeBareFixtureDatabase(m_dir.filePath(u"slices.mdb"_s));
        QVERIFY(d);
        // One transaction around the fill saves a commit per statement, which matters with 12000
        // drinks and their lines.
        QVERIFY(test::Exec(*d, u"BEGIN"_s));
        for (int ing = 1; ing <= 6; ++ing)
            QVERIFY(test::AddIngredient(*d, ing, u"Ing %1"_s.arg(ing)));
        // Old ratings 0 to 4 (4 is no rating); one to four lines of ingredients 1 to 6.
        QVERIFY(test::Exec(*d, u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12000) "
                               u"INSERT INTO Drinks (ID, Name, LiqCab) SELECT i, 'Drink ' || i, i % 5 FROM n"_s));
        // Drink i gets 1 + (i * 7919) % 4 lines. For drink 1 that is 4, and the formula gives it
        // ingredients 5, 2, 5 and 2. With 1, 2 and 3 on hand, two lines are present and two
        // missing, so its rating is 3.
        QVERIFY(test::Exec(*d, u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12000), "
                               u"k(j) AS (VALUES (1), (2), (3), (4)) "
                               u"INSERT INTO DrinkRel (DrinkID, IngID, seq) SELECT i, 1 + (i * 2654435761 + j * 40503) "
                               u"% 6, j FROM n, k WHERE j <= 1 + (i * 7919) % 4 ORDER BY i, j"_s));
        QVERIFY(test::Exec(*d, u"COMMIT"_s));
        // The independent count to compare with: h is the number of lines on hand, as SQLite
        // yields 1 or 0 for the IN test, and n is the number of all lines. Drinks with nothing on
        // hand or more than two missing are left out, and 1 + n - h is the rating.
        const QString plain = u"SELECT D.ID, D.Name, 1 + c.n - c.h FROM Drinks AS D JOIN (SELECT DrinkID, "
                              u"SUM(IngID IN (1, 2, 3)) AS h, COUNT(*) AS n FROM DrinkRel GROUP BY DrinkID) AS c "
                              u"ON c.DrinkID = D.ID WHERE c.h > 0 AND c.n - c.h <= 2 ORDER BY D.ID"_s;
        const QStringList expected = rows(*d, plain);
        // Guards the test data: more than 8192 matches are needed for the run to be worth the
        // name. These formulas give 10000, since only the drinks whose ID leaves 0 or 8 when
        // divided by 12 have nothing on hand.
        QVERIFY(expected.size() > 2 * 4096);
        // Writes a match in the form that rows gives for ID, name and rating, so both sides can be
        // compared as string lists.
        const auto listed = [](const QList<cabinet::Match>& matches) {
            QStringList out;
            for (const cabinet::Match& m : matches)
                out << u"%1|%2|%3"_s.arg(m.id).arg(m.name).arg(m.rating);
            return out;
        };
        // IS NOT 0 also returns a NULL rating, which <> 0 would silently drop. Anything the run
        // failed to reset therefore appears as an extra row.
        const auto stored = [&d](qint64 upTo) {
            return rows(*d, u"SELECT D.ID, D.Name, D.LiqCab FROM Drinks AS D WHERE D.LiqCab IS NOT 0 AND D.ID <= %1 "
                            u"ORDER BY D.ID"_s.arg(upTo));
        };

        Result<cabinet::RatingOutcome> run = cabinet::RunRating(*d, {1, 2, 3}, {});
        QVERIFY(run);
        QCOMPARE(listed(run->matches), expected);
        QCOMPARE(stored(12000), expected);

        qint64 stopAt = 0;
        const cabinet::RatingTick tick = [&stopAt](const cabinet::RatingProgress& p) {
            // The test is for fewer than 6000 and not for an exact number, so the stop happens at
            // the first call that has reached the count.
            if (p.drinksChecked < 6000)
                return cabinet::RatingStep::Continue;
            // Dropping the six characters of "Drink " leaves the ID, so "Drink 7199" gives 7199.
            // The stop point is thus taken from the run itself and not assumed.
            stopAt = p.currentDrink.mid(6).toLongLong();
            return cabinet::RatingStep::Stop;
        };
        // The first run left only valid ratings behind. Old values are planted again so that the
        // drinks after the stop have something to be cleared.
        QVERIFY(test::Exec(*d, u"UPDATE Drinks SET LiqCab = ID % 5"_s));
        run = cabinet::RunRating(*d, {1, 2, 3}, {}, tick, 0);
        QVERIFY(run);
        QVERIFY(run->stopped);
        // If the callback never asked for a stop, stopAt would still be 0 and the filtered list
        // below would be empty.
        QVERIFY(stopAt > 0);
        QStringList before;
        // The drink at which the run stopped is included, as its rating was settled before the
        // callback was told of it.
        for (const QString& row : expected)
            if (row.section(u'|', 0, 0).toLongLong() <= stopAt)
                before << row;
        QCOMPARE(listed(run->matches), before);
        QCOMPARE(stored(12000), before);
    }

    // Generated drinks: every relation row is walked the plain way, drink by drink, and
    // each drink's rating worked out from it; the run must store and list the same, whatever
    // was stored before (odd values and empty ones included) and whatever is selected
    // (IDs twice, IDs of no ingredient).
    void ratingMatchesAPlainWalk()
    {
        // The fixed seed makes each test run generate the same databases, so a failure can be
        // repeated.
        QRandomGenerator gen(27);
        for (int round = 0; round < 12; ++round) {
            std::unique_ptr<db::Database> d =
                test::MakeBareFixtureDatabase(m_dir.filePath(u"walk%1.mdb"_s.arg(++m_files)));
            QVERIFY(d);
            QVERIFY(test::Exec(*d, u"BEGIN"_s));
            for (int ing = 1; ing <= 10; ++ing)
                QVERIFY(test::AddIngredient(*d, ing, u"Ing %1"_s.arg(ing)));
            // The bound is exclusive, so a round has 40 to 79 possible drink IDs.
            const int drinks = 40 + gen.bounded(40);
            for (int id = 1; id <= drinks; ++id) {
                if (gen.bounded(10) == 0)
                    continue; // a gap in the IDs
                // Besides the ratings 0 to 3 there are an unknown number, an empty value, a text
                // and a fraction. The run must replace all of these with 0 or a real rating.
                const QVariant oldRatings[] = {0, 0, 1, 2, 3, 7, QVariant(), u"x"_s, 2.5};
                QVERIFY(test::AddDrink(*d, id, u"Drink %1"_s.arg(id), 1, 0, false, 0));
                // The bound has to equal the number of values in oldRatings: a larger one reads
                // past the array, and a smaller one leaves values untried.
                const QVariant old = oldRatings[gen.bounded(9)];
                QVERIFY(test::Exec(*d, u"UPDATE Drinks SET LiqCab = ?1 WHERE ID = ?2"_s,
                                   {{QString(), old}, {QString(), QVariant(id)}}));
            }
            // Lines of existing and missing drinks, ingredients 1 to 12 (11 and 12 exist
            // nowhere), some without an ingredient.
            const int lines = drinks * 3;
            for (int k = 0; k < lines; ++k) {
                // IDs run up to three past the last possible drink, and may also hit one of the
                // gaps, so some lines belong to no drink.
                const int drink = 1 + gen.bounded(drinks + 3);
                // Values are 0 to 12, and 0 is stored as NULL below to make a line without an
                // ingredient.
                const int ing = gen.bounded(13);
                QVERIFY(test::Exec(*d, u"INSERT INTO DrinkRel (DrinkID, IngID, seq) VALUES (?1, ?2, ?3)"_s,
                                   {{QString(), QVariant(drink)},
                                    {QString(), ing == 0 ? QVariant() : QVariant(ing)},
                                    {QString(), QVariant(k)}}));
            }
            QVERIFY(test::Exec(*d, u"COMMIT"_s));
            QList<qint64> selected;
            // At least one pick is made, because an empty selection is refused with an error and
            // would not test the rating.
            const int picks = 1 + gen.bounded(6);
            for (int k = 0; k < picks; ++k)
                selected << 1 + gen.bounded(12);
            cabinet::RatingOptions o;
            o.includeMissing1 = gen.bounded(2) == 0;
            o.includeMissing2 = gen.bounded(2) == 0;

            // The plain walk over every relation row in DrinkID order.
            const QStringList walked = rows(*d, u"SELECT R.DrinkID, R.IngID, D.Name FROM DrinkRel AS R "
                                                u"LEFT JOIN Drinks AS D ON D.ID = R.DrinkID "
                                                u"WHERE R.DrinkID IS NOT NULL ORDER BY R.DrinkID"_s);
            // QMap iterates by ascending key, which puts the expected matches in the ID order the
            // run must produce.
            QMap<qint64, std::pair<int, int>> counted; // drink -> on hand, missing
            QMap<qint64, QString> names;
            for (const QString& row : walked) {
                const QStringList cells = row.split(u'|');
                const qint64 drink = cells[0].toLongLong();
                // An empty cell is a line without an ingredient. It is never on hand, so it counts
                // as a missing one and can push a drink to a worse rating.
                const bool onHand = !cells[1].isEmpty() && selected.contains(cells[1].toLongLong());
                (onHand ? counted[drink].first : counted[drink].second) += 1;
                // The outer join gives an empty name for a drink that does not exist. Such drinks
                // are counted but get no entry here, and that keeps them out of the expected
                // matches.
                if (!cells[2].isEmpty())
                    names[drink] = cells[2];
            }
            QList<cabinet::Match> expected;
            std::array<qint64, 3> counts{};
            for (auto it = counted.cbegin(); it != counted.cend(); ++it) {
                const auto [have, miss] = it.value();
                // Nothing on hand comes first, as it rules out a rating whatever is missing. With
                // two on hand and one missing the result is 2 if the first option is set and 0 if
                // not; three or more missing always end at 0.
                const int rating = have == 0                        ? 0
                                   : miss == 0                      ? 1
                                   : miss == 1 && o.includeMissing1 ? 2
                                   : miss == 2 && o.includeMissing2 ? 3
                                                                    : 0;
                if (rating > 0 && names.contains(it.key())) {
                    expected.append({it.key(), names.value(it.key()), rating});
                    // Ratings 1 to 3 map to positions 0 to 2.
                    ++counts[static_cast<std::size_t>(rating - 1)];
                }
            }
            QStringList stored;
            for (const cabinet::Match& m : std::as_const(expected))
                stored << u"%1|%2"_s.arg(m.id).arg(m.rating);

            Result<cabinet::RatingOutcome> run = cabinet::RunRating(*d, selected, o);
            QVERIFY2(run, qPrintable(run ? QString() : run.error().text));
            QCOMPARE(run->matches, expected);
            QCOMPARE(run->counts, counts);
            // Comparing only what is not 0 covers the drinks without a match as well: a leftover
            // NULL, text or fraction would add a row that stored does not have.
            QCOMPARE(rows(*d, u"SELECT ID, LiqCab FROM Drinks WHERE LiqCab IS NOT 0 ORDER BY ID"_s), stored);
        }
    }

    // ---- the dialog's lists -----------------------------------------------------------

    void loadGroupsByType()
    {
        std::unique_ptr<db::Database> d = listDatabase();
        QVERIFY(d);
        CabinetLists lists;
        QVERIFY(lists.Load(*d));
        // Every heading stays, also the one whose only ingredient is on hand.
        QCOMPARE(describe(lists.Possible()), u"[Juice], [Spirit], Gin, gin liqueur, Rum, [Undefined], Salt"_s);
        QCOMPARE(describe(lists.Selected()), u"Lime Juice"_s);
        // The first heading is followed directly by another heading because Lime Juice is on hand,
        // while the second has Gin below it.
        QVERIFY(!lists.HasEntriesBelow(0));
        QVERIFY(lists.HasEntriesBelow(1));
        // A heading is never moved, also one with nothing under it.
        QCOMPARE(lists.Select(0), qsizetype(-1));
        // Refused although this heading has ingredients under it; the result -1 stands for nothing
        // moved.
        QCOMPARE(lists.Select(1), qsizetype(-1));
        // The list has seven entries, so this index is past its end and must be refused in the
        // same way.
        QCOMPARE(lists.Select(99), qsizetype(-1));
    }

    void returnToHeading_data()
    {
        QTest::addColumn<QStringList>("moved"); // moved across, in this order
        QTest::addColumn<QString>("returned");  // then returned
        QTest::addColumn<QString>("possible");
        QTest::addColumn<qsizetype>("at");

        // By plain character codes "gin liqueur" would come after "Rum", since small letters
        // follow capitals. Position 3 therefore shows that case is ignored.
        QTest::newRow("between two, letter case ignored")
            << QStringList{u"gin liqueur"_s} << u"gin liqueur"_s
            << u"[Juice], [Spirit], Gin, gin liqueur, Rum, [Undefined], Salt"_s << qsizetype(3);
        QTest::newRow("first under its heading")
            << QStringList{u"Gin"_s} << u"Gin"_s << u"[Juice], [Spirit], Gin, gin liqueur, Rum, [Undefined], Salt"_s
            << qsizetype(2);
        // The entry must stop before the next heading, at position 4, and not slip into the group
        // of Salt.
        QTest::newRow("after the last of its heading")
            << QStringList{u"Rum"_s} << u"Rum"_s << u"[Juice], [Spirit], Gin, gin liqueur, Rum, [Undefined], Salt"_s
            << qsizetype(4);
        // Nothing is moved first, because Lime Juice is already selected when the lists are
        // loaded. The empty group still has its heading, so the entry has a place to go.
        QTest::newRow("alone under its heading, directly below it")
            << QStringList{} << u"Lime Juice"_s
            << u"[Juice], Lime Juice, [Spirit], Gin, gin liqueur, Rum, [Undefined], Salt"_s << qsizetype(1);
        // No heading follows this group, so the search for a place ends at the end of the list and
        // not at a next heading.
        QTest::newRow("the last group: at the end of the list")
            << QStringList{u"Salt"_s} << u"Salt"_s << u"[Juice], [Spirit], Gin, gin liqueur, Rum, [Undefined], Salt"_s
            << qsizetype(6);
    }
    void returnToHeading()
    {
        QFETCH(QStringList, moved);
        QFETCH(QString, returned);
        QFETCH(QString, possible);
        QFETCH(qsizetype, at);
        std::unique_ptr<db::Database> d = listDatabase();
        QVERIFY(d);
        CabinetLists lists;
        QVERIFY(lists.Load(*d));
        // Positions shift with every move, so each name is looked up afresh. A name not found
        // leaves i at the size of the list, which Select refuses, and the check fails.
        for (const QString& name : moved) {
            qsizetype i = 0;
            while (i < lists.Possible().size() && lists.Possible()[i].text != name)
                ++i;
            QVERIFY(lists.Select(i) >= 0);
        }
        // The extra one is Lime Juice, selected by the load itself.
        QCOMPARE(lists.Selected().size(), moved.size() + 1);
        qsizetype sel = 0;
        // This loop has no end check, so the name in the returned column must be selected: either
        // listed in moved or Lime Juice.
        while (lists.Selected()[sel].name != returned)
            ++sel;
        Result<std::optional<qsizetype>> r = lists.Return(*d, sel);
        QVERIFY(r);
        // The result has two levels: the outer one reports database errors, the inner one holds
        // the new position, or nothing if the entry could not be placed.
        QCOMPARE(r.value(), std::optional<qsizetype>(at));
        QCOMPARE(describe(lists.Possible()), possible);
        QCOMPARE(lists.Selected().size(), moved.size());
    }

    void returnWithoutItsHeadingStays()
    {
        std::unique_ptr<db::Database> d = listDatabase();
        QVERIFY(d);
        CabinetLists lists;
        QVERIFY(lists.Load(*d));
        // The type was renamed after the dialog was filled: no heading of that text.
        QVERIFY(test::Exec(*d, u"UPDATE IngTypes SET IngType = 'Citrus' WHERE IngTypeID = 2"_s));
        Result<std::optional<qsizetype>> r = lists.Return(*d, 0);
        QVERIFY(r);
        // Finding no heading is not an error. The call succeeds with an empty position, and the
        // entry stays selected so that it does not vanish from both lists.
        QVERIFY(!r.value());
        QCOMPARE(describe(lists.Selected()), u"Lime Juice"_s);
        // An ingredient deleted meanwhile gives no type either.
        QVERIFY(test::Exec(*d, u"DELETE FROM Ingredients WHERE ID = 3"_s));
        r = lists.Return(*d, 0);
        QVERIFY(r && !r.value());
        QCOMPARE(describe(lists.Selected()), u"Lime Juice"_s);
    }

    void selectedListStaysSorted()
    {
        CabinetLists lists;
        // The lists can be filled without a database. Each entry is a text, an ID and whether it
        // is a heading; the second argument leaves the selected list empty.
        lists.SetEntries({{u"All"_s, 0, true},
                          {u"Zest"_s, 1, false},
                          {u"apple"_s, 2, false},
                          {u"Éclair"_s, 3, false},
                          {u"Banana"_s, 4, false}},
                         {});
        // Position 1 is used each time because the next entry moves up after a selection, so the
        // order of moving is Zest, apple, Éclair, Banana.
        for (int k = 0; k < 4; ++k)
            QVERIFY(lists.Select(1) >= 0);
        // The order follows the alphabet and not the character codes, which would put apple after
        // Zest and Éclair last.
        QCOMPARE(describe(lists.Selected()), u"apple, Banana, Éclair, Zest"_s);
        // The IDs come in numerical order and not in list order, which would be 2, 4, 3, 1.
        QCOMPARE(lists.SortedSelectedIds(), (QList<qint64>{1, 2, 3, 4}));
    }

    void savedList_data()
    {
        // The bytes are given raw, as line ends and byte-order marks are part of the test. In the
        // first row only "1" with its blanks trimmed and "7" are IDs of the fixture; 99 is
        // unknown, and the line "Salt" matches nothing because names are not looked up.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("possible");

        // Lime Juice (3) was selected before the load; it returns to the end of the list.
        QTest::newRow("CRLF, blanks around, unknown lines skipped")
            << QByteArray("  1 \r\n99\r\nSalt\r\n\r\n7\r\n") << u"Gin, Salt"_s
            << u"[Juice], [Spirit], gin liqueur, Rum, [Undefined], Lime Juice"_s;
        // Lime Juice first goes back to the possible list and is then picked again by the line
        // "3", so a loaded list may name entries that were selected before.
        QTest::newRow("LF only, last line without an end")
            << QByteArray("2\n3") << u"Lime Juice, Rum"_s
            << u"[Juice], [Spirit], Gin, gin liqueur, [Undefined], Salt"_s;
        // Lines are compared as text with the ID, not converted to numbers: "01" is not "1". Only
        // the old selection is given back.
        QTest::newRow("leading zeros and signs match nothing")
            << QByteArray("01\r\n+2\r\n4.0\r\n") << QString()
            << u"[Juice], [Spirit], Gin, gin liqueur, Rum, [Undefined], Salt, Lime Juice"_s;
        // The second "4" finds no entry left among the possible ones and has no effect.
        QTest::newRow("a line twice moves one entry")
            << QByteArray("4\r\n4\r\n") << u"gin liqueur"_s
            << u"[Juice], [Spirit], Gin, Rum, [Undefined], Salt, Lime Juice"_s;
        // The literal is split after the mark because a hexadecimal escape takes in following
        // digits, so the 1 would otherwise become part of the last byte.
        QTest::newRow("byte-order mark of a UTF-8 editor")
            << QByteArray("\xEF\xBB\xBF"
                          "1\r\n7\r\n")
            << u"Gin, Salt"_s << u"[Juice], [Spirit], gin liqueur, Rum, [Undefined], Lime Juice"_s;
        // An empty list still replaces the selection, so nothing stays on hand.
        QTest::newRow("empty file") << QByteArray() << QString()
                                    << u"[Juice], [Spirit], Gin, gin liqueur, Rum, [Undefined], Salt, Lime Juice"_s;
    }
    void savedList()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, selected);
        QFETCH(QString, possible);
        std::unique_ptr<db::Database> d = listDatabase();
        QVERIFY(d);
        CabinetLists lists;
        QVERIFY(lists.Load(*d));
        // Unlike Return, this takes no database: the former selection is appended to the end of
        // the possible list instead of being sorted in under its heading.
        lists.ApplySavedList(cabinet::ParseLiqList(file));
        QCOMPARE(describe(lists.Selected()), selected);
        QCOMPARE(describe(lists.Possible()), possible);
    }

    void savedListRoundTrip()
    {
        const QString path = m_dir.filePath(u"home.liq"_s);
        QVERIFY(cabinet::WriteLiqFile(path, {12, 3, 250}));
        QFile f(path);
        // The file is opened without text mode, so the line ends arrive unchanged and the CRLF can
        // be checked on every platform. The IDs keep the order given and are not sorted.
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("12\r\n3\r\n250\r\n"));
        f.close();
        Result<QStringList> lines = cabinet::ReadLiqFile(path);
        QVERIFY(lines);
        QCOMPARE(lines.value(), (QStringList{u"12"_s, u"3"_s, u"250"_s}));

        // A list that cannot be written says so, naming the file; a folder in the way of
        // the file leaves that folder alone.
        const Status refused = cabinet::WriteLiqFile(m_dir.filePath(u"no/such/folder/x.liq"_s), {1});
        QVERIFY(!refused);
        QVERIFY(refused.error().text.contains(u"x.liq"_s));
        QVERIFY(QDir(m_dir.path()).mkdir(u"taken.liq"_s));
        QVERIFY(!cabinet::WriteLiqFile(m_dir.filePath(u"taken.liq"_s), {1}));
        QVERIFY(QFileInfo(m_dir.filePath(u"taken.liq"_s)).isDir());

        Result<QStringList> missing = cabinet::ReadLiqFile(m_dir.filePath(u"missing.liq"_s));
        QVERIFY(!missing);
        QCOMPARE(missing.error().code, int(ErrFile));
    }

    void fuzzEntryTakesAnyBytes()
    {
        // The input with zero bytes needs its length of 7, since without it the array would end at
        // the first zero and be empty. The last input is a hundred thousand empty lines.
        const QByteArray inputs[] = {QByteArray(), QByteArray("\r\r\n\n"), QByteArray("7\r\n7\r\n12\n5"),
                                     QByteArray("\x00\xff\x81 2 \x00", 7), QByteArray(100000, '\n')};
        for (const QByteArray& in : inputs)
            QCOMPARE(cabinet::FuzzLiqList(reinterpret_cast<const std::uint8_t*>(in.constData()),
                                          static_cast<std::size_t>(in.size())),
                     0);
    }

    // ---- quaffix-cli cabinet -----------------------------------------------------------

    void commandLine()
    {
        const QString dbPath = m_dir.filePath(u"cli.mdb"_s);
        // The pointer returned here is destroyed at the end of the statement, so the database
        // object is gone before the command line tool opens the same file.
        QVERIFY(makeRatingDatabase(dbPath));
        // Output and error text are joined, so a comparison also catches an unexpected message.
        // The exit code is written only if the caller asks for it.
        const auto cli = [&dbPath](const QStringList& args, int* code = nullptr) {
            const test::CliRun r = test::RunCli(dbPath, QStringList{u"cabinet"_s} + args);
            if (code)
                *code = r.exitCode;
            return QString(r.out + r.err);
        };
        int code = -1;
        QCOMPARE(cli({}, &code), u"0 ingredients on hand\n"_s);
        QCOMPARE(cli({u"rate"_s}, &code),
                 u"quaffix-cli: You must select at least one ingredient for the Liquor Cabinet feature to work.\n"_s);
        QCOMPARE(code, 1);
        // Names are found without regard to letter case, and the reply shows them as stored, with
        // their IDs.
        QCOMPARE(cli({u"set"_s, u"gin"_s, u"LIME JUICE"_s}, &code),
                 u"1\tGin\n2\tLime Juice\n2 ingredients on hand\n"_s);
        QCOMPARE(code, 0);
        // Each rating has its own picture: leaf 5 for everything on hand, closed 8 for one
        // missing, open 9 for two. The counts 2, 1 and 2 give the five drinks listed; Urn and
        // drink 99 make up the seven checked.
        QCOMPARE(cli({u"rate"_s}, &code),
                 u"View LiqCab (cabinet run), pictures closed 8, open 9, leaf 5\n"
                 u"[leaf 5]      Rex\n[closed 8]    Yam\n[open 9]      Xu\n[open 9]      Tam\n[leaf 5]      Zed\n"
                 u"Drinks checked: 7\nEvery ingredient on hand: 2\nOne ingredient missing: 1\n"
                 u"Two ingredients missing: 2\n"_s);
        // The exact form drops the drinks with something missing from the list, but the number
        // checked stays at 7 because the same drinks are looked at.
        QVERIFY(
            cli({u"rate"_s, u"--exact"_s}).contains(u"[leaf 5]      Rex\n[leaf 5]      Zed\nDrinks checked: 7\n"_s));
        // The 3 is the number of drinks gained and not an ID, as Vermouth has the ID 4.
        QCOMPARE(cli({u"suggest"_s, u"1"_s}), u"3\tVermouth\n"_s);
        const QString list = m_dir.filePath(u"cli.liq"_s);
        QCOMPARE(cli({u"save"_s, list}, &code), u"Ingredients written: 2\n"_s);
        QCOMPARE(code, 0);
        // The set command replaces the selection and does not add to it, so one ingredient
        // remains. The saved file still holds the earlier two, which the load further down must
        // bring back.
        QVERIFY(cli({u"set"_s, u"Vermouth"_s}).endsWith(u"1 ingredients on hand\n"_s));
        // An unknown name changes nothing.
        QVERIFY(cli({u"set"_s, u"Gin"_s, u"Unobtainium"_s}, &code).contains(u"'Unobtainium'"_s));
        QCOMPARE(code, 1);
        // Gin was valid in the refused command but was not stored either, so the names are all
        // resolved before the selection is touched.
        QCOMPARE(cli({}), u"4\tVermouth\n1 ingredients on hand\n"_s);
        QCOMPARE(cli({u"load"_s, list}), u"1\tGin\n2\tLime Juice\n2 ingredients on hand\n"_s);
        // Wrong usage ends with 2, unlike the 1 of a command that was understood but could not be
        // done: an unknown option, a count of 0, a set without names and an unknown command.
        for (const QStringList& wrong : {QStringList{u"rate"_s, u"--fast"_s}, QStringList{u"suggest"_s, u"0"_s},
                                         QStringList{u"set"_s}, QStringList{u"fill"_s}}) {
            cli(wrong, &code);
            QCOMPARE(code, 2);
        }
    }

    // ---- what to buy next -------------------------------------------------------------

    void suggestions_data()
    {
        QTest::addColumn<QList<qint64>>("onHand");
        QTest::addColumn<QString>("expected");
        // With Gin and Lime Juice: Yam lacks only Vermouth, Tam lacks Vermouth twice (one
        // bottle still makes it), Wok is Vermouth alone; Xu and Urn lack two ingredients,
        // Vat lacks two.
        QTest::newRow("gin and lime") << QList<qint64>{1, 2} << u"Vermouth 3"_s;
        // With Gin, Lime Juice and Vermouth: Xu and Urn lack only Bitters, Vat too.
        QTest::newRow("and vermouth") << QList<qint64>{1, 2, 4} << u"Bitters 3"_s;
        // Nothing on hand: Zed is Gin alone, Wok Vermouth alone; ties by name.
        QTest::newRow("nothing on hand") << QList<qint64>{} << u"Gin 1, Vermouth 1"_s;
        // An empty string stands for an empty list: with nothing left to buy there is no
        // suggestion, and that is not an error.
        QTest::newRow("everything") << QList<qint64>{1, 2, 4, 5} << QString();
    }
    void suggestions()
    {
        QFETCH(QList<qint64>, onHand);
        QFETCH(QString, expected);
        std::unique_ptr<db::Database> d = ratingDatabase();
        QVERIFY(d);
        Result<QList<cabinet::Suggestion>> s = cabinet::SuggestNext(*d, onHand);
        QVERIFY(s);
        QCOMPARE(describe(s.value()), expected);
    }

    void suggestionsSkipMissingRows()
    {
        std::unique_ptr<db::Database> d = ratingDatabase();
        QVERIFY(d);
        // Drink 99 does not exist; a line of an ingredient no one can buy is no suggestion.
        QVERIFY(test::AddLine(*d, 99, 4, 3));
        QVERIFY(test::AddDrink(*d, 11, u"Odd"_s, 1, 0, false, 0));
        // Drink 11 has Gin and lacks only ingredient 42, which has no row. Without a check for the
        // ingredient it would give a suggestion without a name.
        QVERIFY(test::AddLine(*d, 11, 1, 1) && test::AddLine(*d, 11, 42, 2));
        Result<QList<cabinet::Suggestion>> s = cabinet::SuggestNext(*d, {1, 2});
        QVERIFY(s);
        // Drink 99 now lacks only Vermouth as well, so counting it would give 4. The 3 are Wok,
        // Yam and Tam.
        QCOMPARE(describe(s.value()), u"Vermouth 3"_s);
    }
};

// This main function creates a QCoreApplication only, so the tests need no display. The include
// after it brings in the generated code for Q_OBJECT, which is needed because the class is
// declared in a source file.
QTEST_GUILESS_MAIN(TestCabinet)
#include "test_cabinet.moc"
