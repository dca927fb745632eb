// SPDX-License-Identifier: GPL-3.0-or-later
// The drink store and the identifier rules it gives new rows by.

#include "database/drinkstore.h"
#include "database/ids.h"

#include "support/fixtures.h"

#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;
using namespace qfx;

// Checks DrinkStore and the identifier functions against real database files in a temporary
// directory. Each test run starts with a new fixture from init(), and its identifiers have gaps so
// that "greatest plus one" differs from "number of rows plus one". The tests call the store and
// then read the tables back with plain SQL through Rows(), so a wrong write can't hide behind a
// matching wrong read of the store. Tests of refused writes take a snapshot with everything()
// before the call and compare it afterwards.
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

// This is 9223372036854775807. Adding one to it would overflow a qint64, so it is the boundary the
// identifier tests work around.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();

// The rows of a statement, fields joined by '|', null as "~".
QStringList Rows(db::Database& d, const QString& sql)
{
    // The recordset is owned by the result rs, so the rows must be copied to strings before this
    // function returns.
    Result<std::unique_ptr<db::Recordset>> rs = d.openSql(sql);
    // A QVERIFY can't be used here because it returns without a value on failure; a statement that
    // doesn't run ends the whole test program instead.
    if (!rs)
        qFatal("%s: %s", qPrintable(sql), qPrintable(rs.error().text));
    QStringList out;
    // A statement without rows leaves the list empty, which the comparisons can tell from one row
    // holding an empty field.
    for (rs.value()->moveFirst(); !rs.value()->isEof(); rs.value()->moveNext()) {
        QStringList f;
        for (int c = 0; c < rs.value()->fieldCount(); ++c) {
            const QVariant v = rs.value()->field(c);
            // Null and empty text stay apart this way: a line with empty amount and null measure
            // and metric amount reads "7|2||~|~".
            f << (v.isNull() ? u"~"_s : v.toString());
        }
        out << f.join(u'|');
    }
    return out;
}

// The error text of a result, for the message of a check (empty when it holds a value).
template <class T>
const char* Why(const Result<T>& r)
{
    // The buffer is static so that the returned pointer outlives the call. The next call for the
    // same result type overwrites it, so the text has to be used before then.
    static QByteArray text;
    text = r ? QByteArray() : r.error().text.toUtf8();
    return text.constData();
}

// Neither seq nor ingredientId is set, so a line made here is found by its ingredient name and
// numbered by the store from its place in the list.
DrinkLineRecord Line(const QString& ingredient, const QString& amount = u"1 Ounce"_s, double measure = 1.0)
{
    DrinkLineRecord l;
    l.ingredient = ingredient;
    l.amount = amount;
    l.measure = measure;
    return l;
}

// The default line makes the drink complete enough to be stored. Category, price and mark keep the
// record's own defaults, so tests that need them set them afterwards.
DrinkRecord Drink(const QString& name, const QList<DrinkLineRecord>& lines = {Line(u"Gin"_s)})
{
    DrinkRecord d;
    d.name = name;
    d.description = u"Stir."_s;
    d.glass = 15;
    d.lines = lines;
    return d;
}

} // namespace

// The data functions feed the test of the same name without the _data suffix. Qt Test runs init()
// and cleanup() around every data row, so rows can't see each other's writes.
class TestDrinkStore : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Numbers the fixture files store1.db, store2.db and so on; without it a later fixture would
    // reuse the file of an earlier one in the same directory.
    int m_count = 0;
    // Declared after m_dir, so it is destroyed first and the database is closed before the
    // directory is removed.
    std::unique_ptr<db::Database> m_db;

    // Every table empty but for Gin (ID 1), Lime Juice (ID 4), Crème de Menthe (ID 6), the
    // categories Cocktail (TypeID 2) and Sour (TypeID 5), and the drink Margarita (ID 3)
    // with two lines.
    std::unique_ptr<db::Database> fixture()
    {
        // The counter is raised before use, which gives each call a path of its own even when the
        // previous database has been closed.
        auto d = test::MakeBareFixtureDatabase(m_dir.filePath(u"store%1.db"_s.arg(++m_count)));
        if (!d)
            qFatal("no fixture database");
        // The chain stops at the first row that can't be added. The gaps matter to later tests:
        // with ingredients 1, 4 and 6 the next identifier is 7, with categories 2 and 5 it is 6,
        // and with the drink 3 it is 4.
        const bool ok = test::AddIngredient(*d, 1, u"Gin"_s) && test::AddIngredient(*d, 4, u"Lime Juice"_s) &&
                        test::AddIngredient(*d, 6, u"Crème de Menthe"_s) && test::AddCategory(*d, 2, u"Cocktail"_s) &&
                        test::AddCategory(*d, 5, u"Sour"_s) && test::AddDrink(*d, 3, u"Margarita"_s, 22, 5, true) &&
                        test::AddLine(*d, 3, 1, 1, u"2 Ounces"_s, 2.0) && test::AddLine(*d, 3, 4, 2, u"1 Ounce"_s, 1.0);
        if (!ok)
            qFatal("fixture rows");
        return d;
    }

    // Everything the store writes, for comparing before and after a refused write.
    QStringList everything(db::Database& d)
    {
        // Each table is read in key order, so two snapshots are equal whenever the rows are,
        // whatever order the engine would return them in by itself.
        return Rows(d, u"SELECT ID, Name, drinkType FROM Drinks ORDER BY ID"_s) +
               Rows(d, u"SELECT DrinkID, IngID, seq FROM DrinkRel ORDER BY DrinkID, seq"_s) +
               Rows(d, u"SELECT ID, Ingredient FROM Ingredients ORDER BY ID"_s) +
               Rows(d, u"SELECT TypeID, Type FROM DrinkTypes ORDER BY TypeID"_s);
    }

private Q_SLOTS:
    // Rebuilding the fixture each time lets every test rely on the next drink being 4, the next
    // ingredient 7 and the next category 6.
    void init() { m_db = fixture(); }
    void cleanup() { m_db.reset(); }

    // ---- identifiers ------------------------------------------------------------------

    void nextAfter_data()
    {
        // An empty optional is the greatest identifier of a table without rows, which is different
        // from a table whose greatest identifier is 0.
        QTest::addColumn<std::optional<qint64>>("greatest");
        QTest::addColumn<qint64>("next"); // 0: refused
        QTest::newRow("empty table") << std::optional<qint64>() << qint64(1);
        QTest::newRow("only entry 0") << std::optional<qint64>(0) << qint64(1);
        // New identifiers start at 1 even below it: -7 gives 1 and not -6, so a new row can't land
        // on 0 or a negative number.
        QTest::newRow("only negative") << std::optional<qint64>(-7) << qint64(1);
        QTest::newRow("41") << std::optional<qint64>(41) << qint64(42);
        // The greatest int, 2147483647, must be followed by 2147483648. The value is widened to
        // qint64 before one is added, since the sum would overflow an int.
        QTest::newRow("past 32-bit") << std::optional<qint64>(std::numeric_limits<int>::max())
                                     << qint64(std::numeric_limits<int>::max()) + 1;
        // The last identifier may still be given out; the refusal begins one step later, when it
        // is already in use.
        QTest::newRow("one below the last") << std::optional<qint64>(kMax - 1) << kMax;
        QTest::newRow("the last in use") << std::optional<qint64>(kMax) << qint64(0);
    }
    void nextAfter()
    {
        QFETCH(std::optional<qint64>, greatest);
        QFETCH(qint64, next);
        const Result<qint64> id = ids::NextAfter(greatest, ids::IdKind::Drink);
        // Zero can stand for "refused" in the data because the accepted rows expect 1 or more.
        if (next == 0) {
            QVERIFY(!id);
            QCOMPARE(id.error().code, int(ErrNoIdentifierLeft));
            QVERIFY2(id.error().text.contains(u"No identifier is left for a new drink"_s), qPrintable(id.error().text));
        } else {
            QVERIFY2(id, Why(id));
            QCOMPARE(id.value(), next);
        }
    }

    void nextIdFromTheTables()
    {
        // The file name has no number, so it can't collide with the fixture that init() has
        // already opened in the same directory.
        auto bare = test::MakeBareFixtureDatabase(m_dir.filePath(u"bare.db"_s));
        QVERIFY(bare);
        for (ids::IdKind k :
             {ids::IdKind::Drink, ids::IdKind::Ingredient, ids::IdKind::Category, ids::IdKind::IngredientType})
            QCOMPARE(ids::NextId(*bare, k).value(), 1);
        // The three tables count separately, and gaps are left alone: ingredients 1, 4, 6 give 7
        // although 2 is free.
        QCOMPARE(ids::NextDrinkId(*m_db).value(), 4);
        QCOMPARE(ids::NextIngredientId(*m_db).value(), 7);
        QCOMPARE(ids::NextTypeId(*m_db).value(), 6);
        // An empty table gives 1 to the store's first drink too.
        DrinkStore store(*bare);
        // The default line names Gin, which the bare database lacks, so this single call gives out
        // identifier 1 in both Drinks and Ingredients.
        Result<StoredDrink> first = store.AddDrink(Drink(u"First"_s));
        QVERIFY2(first, Why(first));
        QCOMPARE(first->id, 1);
        QCOMPARE(first->ingredientsAdded, QList<qint64>{1});
    }

    // A greatest identifier of 2^63-1 leaves none: the write is refused, nothing is stored.
    void noIdentifierLeft_data()
    {
        // The statement carries %1 for the identifier, so the test can put the greatest possible
        // value into one table at a time.
        QTest::addColumn<QString>("row"); // the row holding the last identifier
        QTest::addColumn<QString>("what");
        QTest::newRow("drink") << u"INSERT INTO Drinks (ID, Name) VALUES (%1, 'Last')"_s << u"drink"_s;
        QTest::newRow("ingredient") << u"INSERT INTO Ingredients (ID, Ingredient) VALUES (%1, 'Last')"_s
                                    << u"ingredient"_s;
        QTest::newRow("category") << u"INSERT INTO DrinkTypes (TypeID, Type) VALUES (%1, 'Last')"_s
                                  << u"drink category"_s;
    }
    void noIdentifierLeft()
    {
        QFETCH(QString, row);
        QFETCH(QString, what);
        // The row is inserted before the snapshot is taken, so the snapshot holds it and a refused
        // write must leave it in place.
        QVERIFY(test::Exec(*m_db, row.arg(kMax)));
        const QStringList before = everything(*m_db);
        DrinkStore store(*m_db);
        // The drink needs a new identifier in each of the three tables: its own, one for the
        // bitters and one for the category. Whichever table the data row has filled up is
        // therefore reached, while the other two could still give a number.
        DrinkRecord d = Drink(u"Newcomer"_s, {Line(u"Gin"_s), Line(u"Brand New Bitters"_s)});
        d.category = u"Brand New Category"_s;
        const Result<StoredDrink> r = store.AddDrink(d);
        QVERIFY(!r);
        QCOMPARE(r.error().code, int(ErrNoIdentifierLeft));
        // The colon is part of the check. Without it the text for "drink category" would also pass
        // where "drink" is expected.
        QVERIFY2(r.error().text.contains(u"No identifier is left for a new "_s + what + u':'),
                 qPrintable(r.error().text));
        // The category or the bitters may have been added before the refusal came, so equality
        // here means that such rows were taken back as well.
        QCOMPARE(everything(*m_db), before);
    }

    // ---- names ------------------------------------------------------------------------

    // A name is found whatever its letter case (accented letters too) and blanks at its
    // ends; a name not there is added once, under max + 1, without those blanks.
    void findOrAdd_data()
    {
        // The id column is the one expected after the call, whether the row was found or added;
        // for new names it is 7 for an ingredient and 6 for a category.
        QTest::addColumn<bool>("category");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<bool>("added");
        QTest::newRow("ingredient as stored") << false << u"Gin"_s << qint64(1) << false;
        // Leading spaces, a trailing space and a tab go, and case is ignored, so the text finds
        // Lime Juice under 4.
        QTest::newRow("ingredient other case, blanks") << false << u"  lIME juice \t"_s << qint64(4) << false;
        QTest::newRow("ingredient accented, other case") << false << u"CRÈME DE MENTHE"_s << qint64(6) << false;
        QTest::newRow("ingredient new") << false << u" Orgeat "_s << qint64(7) << true;
        // The whole name has to match. Finding Gin by its beginning would give 1 and lose the new
        // ingredient.
        QTest::newRow("ingredient that only starts alike") << false << u"Gin Fizz"_s << qint64(7) << true;
        QTest::newRow("category other case") << true << u"sOUR"_s << qint64(5) << false;
        QTest::newRow("category new") << true << u"\tTiki"_s << qint64(6) << true;
    }
    void findOrAdd()
    {
        QFETCH(bool, category);
        QFETCH(QString, name);
        QFETCH(qint64, id);
        QFETCH(bool, added);
        DrinkStore store(*m_db);
        // One call is wrapped so that it can be made twice with the same untrimmed name; the
        // second has to find the row by the same rules the first stored it under.
        const auto call = [&] { return category ? store.FindOrAddCategory(name) : store.FindOrAddIngredient(name); };
        Result<FoundOrAdded> r = call();
        QVERIFY2(r, Why(r));
        QCOMPARE(r->id, id);
        QCOMPARE(r->added, added);
        // A second call finds what the first added.
        Result<FoundOrAdded> again = call();
        QCOMPARE(again->id, id);
        QVERIFY(!again->added);
        // Table and key column are kept in one string, so the query becomes for example "SELECT
        // count(*) FROM Ingredients WHERE ID = 7".
        const QString table = category ? u"DrinkTypes WHERE TypeID"_s : u"Ingredients WHERE ID"_s;
        const QString column = category ? u"Type"_s : u"Ingredient"_s;
        QCOMPARE(Rows(*m_db, u"SELECT count(*) FROM %1 = %2"_s.arg(table).arg(id)), QStringList{u"1"_s});
        // A found row may be spelled differently from the text given, such as "Lime Juice" for
        // "lIME juice", so the stored spelling is compared for added rows alone. NormalName()
        // gives "Orgeat" for " Orgeat ".
        if (added)
            QCOMPARE(Rows(*m_db, u"SELECT %1 FROM %2 = %3"_s.arg(column, table).arg(id)),
                     QStringList{DrinkStore::NormalName(name)});
    }

    void reads()
    {
        DrinkStore store(*m_db);
        QCOMPARE(store.DrinkId(u" margarita "_s).value(), std::optional<qint64>(3));
        QCOMPARE(store.DrinkExists(u"MARGARITA"_s).value(), true);
        // One letter short of a stored name is no match, just as an empty name is none and is
        // answered with false, not with an error.
        QCOMPARE(store.DrinkExists(u"Margarit"_s).value(), false);
        QCOMPARE(store.DrinkExists(u""_s).value(), false);
        QCOMPARE(store.CategoryId(u"cocktail"_s).value(), std::optional<qint64>(2));
        // A missing name is a successful lookup that holds an empty optional; an error in the
        // result is kept for a lookup that couldn't be made.
        QCOMPARE(store.IngredientId(u"Tonic"_s).value(), std::optional<qint64>());
        // A pattern character is only itself.
        QCOMPARE(store.DrinkExists(u"Marg*"_s).value(), false);
    }

    // ---- adding a drink ---------------------------------------------------------------

    void addStoresEveryField()
    {
        DrinkStore store(*m_db);
        // Three ways to give a line are mixed in one drink: by identifier, by a new name without
        // amount, and by a known name with a metric amount.
        DrinkRecord d;
        d.name = u"  Gimlet  "_s;
        // The blanks at both ends and the line break are expected back unchanged, whereas the name
        // above loses its blanks.
        d.description = u"  Shake.\r\nStrain.  "_s;
        d.glass = 15;
        d.category = u"cocktail"_s;
        // Ten thousand units make one: 65000 is stored as 6.5 and 8418 as 0.8418.
        d.price = Money::fromUnits(65000);
        d.cost = Money::fromUnits(8418);
        d.marked = true;
        DrinkLineRecord byId;
        byId.ingredientId = 1;
        // Had the text been used, it would have been added as an ingredient and have shown up in
        // ingredientsAdded.
        byId.ingredient = u"ignored when the ID is given"_s;
        byId.amount = u" 2 Ounces "_s;
        byId.measure = 2.0;
        DrinkLineRecord noAmount;
        // Amount and measure stay unset, which is expected to be stored as an empty text and a
        // null.
        noAmount.ingredient = u"Sugar Syrup"_s;
        DrinkLineRecord metric = Line(u"lime juice"_s, u"1 Ounce"_s, 1.0);
        metric.metricAmount = u"3 cl"_s;
        d.lines = {byId, noAmount, metric};
        Result<StoredDrink> r = store.AddDrink(d);
        QVERIFY2(r, Why(r));
        QCOMPARE(r->id, 4);
        QCOMPARE(r->categoryId, 2);
        QVERIFY(!r->categoryAdded);
        // Sugar Syrup is the sole name not in the fixture, so one ingredient is added, under 6 + 1
        // = 7.
        QCOMPARE(r->ingredientsAdded, QList<qint64>{7});
        QCOMPARE(Rows(*m_db, u"SELECT Name, Description, GlassType, drinkType, Price, cost, Marked, LiqCab "
                             "FROM Drinks WHERE ID = 4"_s),
                 QStringList{u"Gimlet|  Shake.\r\nStrain.  |15|2|6.5|0.8418|1|0"_s});
        // No line had a seq, so they are numbered 1, 2, 3 in list order. The amount " 2 Ounces "
        // has lost its blanks, and unset metric amounts are null.
        QCOMPARE(Rows(*m_db, u"SELECT IngID, seq, amount, measure, MetricAmount FROM DrinkRel WHERE DrinkID = 4 "
                             "ORDER BY seq"_s),
                 (QStringList{u"1|1|2 Ounces|2|~"_s, u"7|2||~|~"_s, u"4|3|1 Ounce|1|3 cl"_s}));
    }

    void categoryByIdAndNone()
    {
        DrinkStore store(*m_db);
        DrinkRecord byId = Drink(u"By Id"_s);
        byId.categoryId = 5;
        DrinkRecord none = Drink(u"None"_s);
        none.category = u"   "_s; // blanks only: no category, none added
        QCOMPARE(store.AddDrink(byId)->categoryId, 5);
        // Zero is what a drink without category reports and stores.
        QCOMPARE(store.AddDrink(none)->categoryId, 0);
        // The count is still the fixture's two, so the blank text hasn't made a category with an
        // empty name.
        QCOMPARE(Rows(*m_db, u"SELECT count(*) FROM DrinkTypes"_s), QStringList{u"2"_s});
    }

    void explicitSeqKeepsGaps()
    {
        DrinkStore store(*m_db);
        DrinkLineRecord first = Line(u"Gin"_s);
        first.seq = 1;
        DrinkLineRecord third = Line(u"Tonic"_s);
        third.seq = 3;
        QVERIFY(store.AddDrink(Drink(u"Gappy"_s, {first, third})));
        QCOMPARE(Rows(*m_db, u"SELECT seq FROM DrinkRel WHERE DrinkID = 4 ORDER BY seq"_s),
                 (QStringList{u"1"_s, u"3"_s}));
    }

    void twoNewIngredientsGetConsecutiveIds()
    {
        DrinkStore store(*m_db);
        // The last line has to find the Falernum that the first line added in the same call,
        // though nothing is committed yet and case and blanks differ. Two ingredients are added
        // for three lines, so the lines point to 7, 8 and 7.
        Result<StoredDrink> r =
            store.AddDrink(Drink(u"Twice New"_s, {Line(u"Falernum"_s), Line(u"Orgeat"_s), Line(u"falernum "_s)}));
        QVERIFY(r);
        QCOMPARE(r->ingredientsAdded, (QList<qint64>{7, 8}));
        QCOMPARE(Rows(*m_db, u"SELECT IngID FROM DrinkRel WHERE DrinkID = 4 ORDER BY seq"_s),
                 (QStringList{u"7"_s, u"8"_s, u"7"_s}));
    }

    // A refused drink leaves the database as it was.
    void refused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("lineWithoutIngredient");
        QTest::addColumn<int>("code");
        QTest::newRow("empty name") << u""_s << false << int(ErrIncompleteDrink);
        QTest::newRow("blank name") << u" \t "_s << false << int(ErrIncompleteDrink);
        QTest::newRow("line without ingredient") << u"Fine"_s << true << int(ErrIncompleteDrink);
        // The duplicate check follows the same rules as the lookups, so this text collides with
        // the stored Margarita.
        QTest::newRow("name exists, other case and blanks") << u" MARGARITA "_s << false << int(ErrDrinkExists);
    }
    void refused()
    {
        QFETCH(QString, name);
        QFETCH(bool, lineWithoutIngredient);
        QFETCH(int, code);
        const QStringList before = everything(*m_db);
        DrinkStore store(*m_db);
        // A new ingredient and a new category go with each refused drink, so either of them being
        // written before the check would show in the snapshot.
        DrinkRecord d = Drink(name, {Line(u"Brand New"_s)});
        d.category = u"New Category"_s;
        // The bad line comes after a good one: the refusal has to cover the whole drink, not just
        // the lines from the bad one on.
        if (lineWithoutIngredient)
            d.lines << Line(u"  "_s);
        const Result<StoredDrink> r = store.AddDrink(d);
        QVERIFY(!r);
        QCOMPARE(r.error().code, code);
        QVERIFY(!r.error().text.isEmpty());
        QCOMPARE(everything(*m_db), before);
    }

    // An engine failure part-way (here the third line) leaves nothing of the drink: no
    // drink row, no line, not the category or ingredients it added before the failure. A
    // store that remembers its lookups forgets the rows the failure took away.
    void failureInTheMiddleLeavesNothing_data()
    {
        QTest::addColumn<bool>("remember");
        QTest::newRow("looking up every name") << false;
        QTest::newRow("remembering lookups") << true;
    }
    void failureInTheMiddleLeavesNothing()
    {
        QFETCH(bool, remember);
        // The trigger lets the first two lines in and aborts the third, so the engine fails when
        // part of the drink is already written.
        QVERIFY(test::Exec(*m_db, u"CREATE TRIGGER no_third_line BEFORE INSERT ON DrinkRel WHEN NEW.seq = 3 "
                                  "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"_s));
        const QStringList before = everything(*m_db);
        DrinkStore store(*m_db);
        // With remembering on, the store could still hold identifiers of rows that the rollback
        // removed, and the retry below would then point to rows that don't exist.
        store.rememberLookups(remember);
        DrinkRecord d = Drink(u"Half"_s, {Line(u"New One"_s), Line(u"Gin"_s), Line(u"New Two"_s)});
        d.category = u"Brand New"_s;
        const Result<StoredDrink> r = store.AddDrink(d);
        QVERIFY(!r);
        QVERIFY2(r.error().text.contains(u"refused by the test"_s), qPrintable(r.error().text));
        QCOMPARE(everything(*m_db), before);
        // No transaction was left open: the next write works and is kept.
        QVERIFY(test::Exec(*m_db, u"DROP TRIGGER no_third_line"_s));
        // The same record is stored again, so each name that was new before the failure has to be
        // looked up and added afresh.
        QVERIFY(store.AddDrink(d));
        QCOMPARE(m_db->scalar(u"SELECT count(*) FROM DrinkRel WHERE DrinkID = 4"_s).value().toInt(), 3);
        // The join drops a line whose ingredient row is missing. Three here, equal to the plain
        // count above, means that no line refers to a forgotten identifier.
        QCOMPARE(m_db->scalar(u"SELECT count(*) FROM DrinkRel R JOIN Ingredients I ON I.ID = R.IngID "
                              "WHERE R.DrinkID = 4"_s)
                     .value()
                     .toInt(),
                 3);
        // The same test for the category: a stale identifier in drinkType would make this count 0.
        QCOMPARE(m_db->scalar(u"SELECT count(*) FROM Drinks D JOIN DrinkTypes T ON T.TypeID = D.drinkType "
                              "WHERE D.ID = 4"_s)
                     .value()
                     .toInt(),
                 1);
        // A drink after it finds what the retry added.
        QCOMPARE(store.AddDrink(Drink(u"After"_s, {Line(u"new one"_s)}))->ingredientsAdded.size(), 0);
    }

    // Several store calls in one outer transaction are kept or dropped together.
    void callsComposeInOneTransaction()
    {
        DrinkStore store(*m_db);
        const QStringList before = everything(*m_db);
        {
            // The store calls have to take part in this open transaction. If one committed by
            // itself, the comparison after the block would find the drink One or miss the
            // Margarita.
            db::Transaction t(*m_db);
            QVERIFY(t.started());
            QVERIFY(store.AddDrink(Drink(u"One"_s, {Line(u"New"_s)})));
            QVERIFY(store.DeleteDrinkNamed(u"Margarita"_s).value());
            QVERIFY(store.AddDrink(Drink(u"Two"_s)));
            // Not committed: rolled back when t goes.
        }
        QCOMPARE(everything(*m_db), before);
        {
            db::Transaction t(*m_db);
            // The drink One gets 4 again because the rollback freed it, and Two gets 5 because it
            // sees the uncommitted row of One.
            QCOMPARE(store.AddDrink(Drink(u"One"_s))->id, 4);
            QCOMPARE(store.AddDrink(Drink(u"Two"_s))->id, 5);
            QVERIFY(t.commit());
        }
        QCOMPARE(Rows(*m_db, u"SELECT Name FROM Drinks ORDER BY ID"_s),
                 (QStringList{u"Margarita"_s, u"One"_s, u"Two"_s}));
    }

    // ---- deleting and replacing -------------------------------------------------------

    void deleteTakesTheLinesWithIt()
    {
        DrinkStore store(*m_db);
        // The second drink, stored as 4, shows that deletion is limited to the lines of the drink
        // named.
        QVERIFY(store.AddDrink(Drink(u"Keeper"_s, {Line(u"Gin"_s), Line(u"Lime Juice"_s)})));
        QCOMPARE(store.DeleteDrinkNamed(u"  margarita"_s).value(), true);
        QCOMPARE(Rows(*m_db, u"SELECT ID, Name FROM Drinks"_s), QStringList{u"4|Keeper"_s});
        QCOMPARE(Rows(*m_db, u"SELECT DrinkID, seq FROM DrinkRel ORDER BY seq"_s), (QStringList{u"4|1"_s, u"4|2"_s}));
        // Ingredients and categories stay.
        QCOMPARE(Rows(*m_db, u"SELECT count(*) FROM Ingredients"_s), QStringList{u"3"_s});
        // Deleting what isn't there is answered with false and isn't an error, by name as well as
        // by identifier.
        QCOMPARE(store.DeleteDrinkNamed(u"Margarita"_s).value(), false);
        QCOMPARE(store.DeleteDrink(99).value(), false);
        QCOMPARE(store.DeleteDrink(4).value(), true);
        QCOMPARE(Rows(*m_db, u"SELECT count(*) FROM DrinkRel"_s), QStringList{u"0"_s});
    }

    // The editor's save: the drink is stored anew under max + 1 read after the deletion
    // (so the drink with the greatest ID gets its ID again), its mark gone.
    void replaceStoresTheDrinkAnew()
    {
        // An identifier below the Margarita's 3 makes the greatest one fall to 2 once the
        // Margarita is deleted.
        QVERIFY(test::AddDrink(*m_db, 2, u"Daiquiri"_s));
        DrinkStore store(*m_db);
        // The new name equals the old one but for case. It isn't refused as a duplicate, since the
        // drink that holds it is the one being replaced.
        Result<StoredDrink> r = store.ReplaceDrink(u"Margarita"_s, Drink(u"margarita"_s, {Line(u"Tequila"_s)}));
        QVERIFY2(r, Why(r));
        QCOMPARE(r->id, 3);
        // The old Margarita was marked and in category 5; both are 0 now because the new record
        // sets neither and nothing is carried over.
        QCOMPARE(Rows(*m_db, u"SELECT ID, Name, Marked, drinkType FROM Drinks ORDER BY ID"_s),
                 (QStringList{u"2|Daiquiri|0|0"_s, u"3|margarita|0|0"_s}));
        QCOMPARE(Rows(*m_db, u"SELECT DrinkID, IngID, seq FROM DrinkRel"_s), QStringList{u"3|7|1"_s});

        // Under another name, while a drink with a greater ID exists.
        QCOMPARE(store.AddDrink(Drink(u"Other"_s))->id, 4);
        // Deleting 3 leaves 4 as the greatest identifier, so the replacement gets 5 and the next
        // drink 6.
        QCOMPARE(store.ReplaceDrink(u"margarita"_s, Drink(u"Tommy's Margarita"_s))->id, 5);
        // A drink the name no longer finds is simply added.
        QCOMPARE(store.ReplaceDrink(u"Gone"_s, Drink(u"Fresh"_s))->id, 6);
    }

    void replaceRefusedKeepsTheOldDrink()
    {
        DrinkStore store(*m_db);
        QVERIFY(store.AddDrink(Drink(u"Daiquiri"_s)));
        // Adding Tequila fails inside the engine, which happens after the checks on the record
        // itself have passed.
        QVERIFY(test::Exec(*m_db, u"CREATE TRIGGER no_tequila BEFORE INSERT ON Ingredients WHEN NEW.Ingredient = "
                                  "'Tequila' BEGIN SELECT RAISE(ABORT, 'no tequila'); END"_s));
        const QStringList before = everything(*m_db);
        // Another drink's name, a failure part-way, an incomplete drink.
        Result<StoredDrink> taken = store.ReplaceDrink(u"Margarita"_s, Drink(u"DAIQUIRI"_s));
        // The Daiquiri isn't the drink being replaced, so its name is taken, whatever the case.
        QCOMPARE(taken.error().code, int(ErrDrinkExists));
        QVERIFY(!store.ReplaceDrink(u"Margarita"_s, Drink(u"Margarita"_s, {Line(u"Tequila"_s)})));
        QCOMPARE(store.ReplaceDrink(u"Margarita"_s, Drink(u""_s)).error().code, int(ErrIncompleteDrink));
        // After all three refusals the Margarita and its lines must still be there under the same
        // identifiers.
        QCOMPARE(everything(*m_db), before);
    }

    // ---- the category editors' writes -------------------------------------------------

    void lookupListEditing()
    {
        DrinkStore store(*m_db);
        // Entry 0 is the one that references fall back to, so both lists need it before anything
        // is removed.
        QVERIFY(test::AddCategory(*m_db, 0, u"Unknown / Other"_s));
        QVERIFY(test::AddIngType(*m_db, 0, u"Undefined"_s));
        QVERIFY(test::AddIngType(*m_db, 7, u"Gin"_s));
        // Two ingredients get the type that is removed later; Lime Juice stays out of it.
        QVERIFY(test::Exec(*m_db, u"UPDATE Ingredients SET Type = 7 WHERE ID IN (1, 6)"_s));
        // Add gives max + 1 and does not look for the name (the editor decides).
        QCOMPARE(store.AddCategory(u"cocktail"_s).value(), 6);
        QCOMPARE(store.AddIngType(u"Liqueur"_s).value(), 8);
        // A blank name is refused with the same code as an incomplete drink.
        QCOMPARE(store.AddCategory(u"  "_s).error().code, int(ErrIncompleteDrink));
        QCOMPARE(store.RenameCategory(6, u"Highball"_s).value(), true);
        // Renaming an entry that doesn't exist gives false, as deleting a missing drink does.
        QCOMPARE(store.RenameIngType(99, u"Nothing"_s).value(), false);
        // Removing moves the references to entry 0 first; entry 0 stays.
        QCOMPARE(store.RemoveCategory(5).value(), true);
        QCOMPARE(Rows(*m_db, u"SELECT ID, drinkType, Name FROM Drinks"_s), QStringList{u"3|0|Margarita"_s});
        QCOMPARE(store.RemoveIngType(7).value(), true);
        // DISTINCT folds all ingredients into one row if none is left with type 7.
        QCOMPARE(Rows(*m_db, u"SELECT DISTINCT Type FROM Ingredients"_s), QStringList{u"0"_s});
        QCOMPARE(store.RemoveCategory(0).error().code, int(ErrProtectedEntry));
        QCOMPARE(store.RemoveIngType(0).error().code, int(ErrProtectedEntry));
        QCOMPARE(Rows(*m_db, u"SELECT TypeID, Type FROM DrinkTypes ORDER BY TypeID"_s),
                 (QStringList{u"0|Unknown / Other"_s, u"2|Cocktail"_s, u"6|Highball"_s}));
        QCOMPARE(Rows(*m_db, u"SELECT IngTypeID, IngType FROM IngTypes ORDER BY IngTypeID"_s),
                 (QStringList{u"0|Undefined"_s, u"8|Liqueur"_s}));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestDrinkStore)
#include "test_drinkstore.moc"
