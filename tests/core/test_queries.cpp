// SPDX-License-Identifier: GPL-3.0-or-later
// The stored query catalogue: every query's contract on a small fixture.

#include "database/engine.h"
#include "database/textmatch.h"

#include "dbbuild/buildinternal.h"
#include "dbbuild/dbbuild.h"
#include "support/cli.h"
#include "support/fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace qfx;
using test::QueryRows;

namespace {

// The fixture's drinks, each with what the searches look at.
//   ID name           glass cat marked liqcab price cost  recipe                   lines (seq: ingredient)
//   1  Gimlet         15    2   yes    1      6.5   1.2   "Shake with ice."         1 Gin, 2 Lime Juice
//   2  daiquiri       15    2   no     2      0     0.9   "Shake hard; strain."     2 Lime Juice, 1 rum (stored in that order)
//   3  Gin Sour       17    1   yes    0      -     -     "Shake with egg white."   1 Gin, 2 Lime Juice, 3 Sugar Syrup
//   4  El Presidente  0     0   no     3      7     -     -                         1 rum, 2 Crème de Cassis
//   5  Zombie         24    77  no     0      8     2     "Crushed ice; 100% fun"  1 rum, 2 Lime Juice
//   6  Kir            11    1   no     0      5     -     "Pour."                   none
//   7  Éclair Fizz    99    2   yes    0      6     -     "Top with soda."          1 Crème de Cassis
// Categories: 0 Unknown / Other, 1 Sour, 2 cocktail, 3 Tiki (no drinks); 77 does not exist.
// Ingredient types: 0 Undefined, 1 Gin, 2 Rum, 3 Juice.
// Ingredients: 1 Gin (Gin, on hand), 2 rum (Rum), 3 Lime Juice (Juice), 4 Crème de Cassis (0),
// 5 Sugar Syrup (type 99, missing), 6 Unused (0).
bool BuildFixture(db::Database& db)
{
    using test::AddDrink;
    using test::AddIngredient;
    using test::AddLine;
    // The && chains stop at the first insert that fails, and every later group starts with ok &&,
    // so one failure skips the rest and the function returns false. The lookup rows go in before
    // the ingredients and drinks that name them by number.
    bool ok = test::AddCategory(db, 0, u"Unknown / Other"_s) && test::AddCategory(db, 1, u"Sour"_s) &&
              test::AddCategory(db, 2, u"cocktail"_s) && test::AddCategory(db, 3, u"Tiki"_s) &&
              test::AddIngType(db, 0, u"Undefined"_s) && test::AddIngType(db, 1, u"Gin"_s) &&
              test::AddIngType(db, 2, u"Rum"_s) && test::AddIngType(db, 3, u"Juice"_s);
    // After the name come the type, unit, unit price, ounces per unit and the on-hand flag;
    // GetIngList shows Gin's as 25.4, 21.99 and Selected 1. Sugar Syrup gets no unit, price or
    // ounces, which the unit queries must report as empty, while Crème de Cassis has a real 0.0
    // ounces that must read as 0.
    ok = ok && AddIngredient(db, 1, u"Gin"_s, 1, u"750 ml Bottle"_s, 21.99, 25.4, true) &&
         AddIngredient(db, 2, u"rum"_s, 2, u"1 Liter Bottle"_s, 15.0, 33.8) &&
         AddIngredient(db, 3, u"Lime Juice"_s, 3, u"quart"_s, 4.0, 32.0) &&
         AddIngredient(db, 4, u"Crème de Cassis"_s, 0, u"Each"_s, 12.5, 0.0) &&
         AddIngredient(db, 5, u"Sugar Syrup"_s, 99) && AddIngredient(db, 6, u"Unused"_s, 0, {}, 2.0, 16.0);
    // An empty {} and 0.0 are different inputs here: daiquiri has price 0 and Gin Sour no price at
    // all. DrinkLookup must show them as "0" and as an empty cell, yet GetZeroPriceDrinks has to
    // return both.
    ok = ok && AddDrink(db, 1, u"Gimlet"_s, 15, 2, true, 1, 6.5, 1.2, u"Shake with ice."_s) &&
         AddDrink(db, 2, u"daiquiri"_s, 15, 2, false, 2, 0.0, 0.9, u"Shake hard; strain."_s) &&
         AddDrink(db, 3, u"Gin Sour"_s, 17, 1, true, 0, {}, {}, u"Shake with egg white."_s) &&
         AddDrink(db, 4, u"El Presidente"_s, 0, 0, false, 3, 7.0, {}, {}) &&
         AddDrink(db, 5, u"Zombie"_s, 24, 77, false, 0, 8.0, 2.0, u"Crushed ice; 100% fun"_s) &&
         AddDrink(db, 6, u"Kir"_s, 11, 1, false, 0, 5.0, {}, u"Pour."_s) &&
         AddDrink(db, 7, u"Éclair Fizz"_s, 99, 2, true, 0, 6.0, {}, u"Top with soda."_s);
    // The arguments run drink, ingredient, seq, amount text, measure and an optional metric text.
    // Drink 6 gets no line, so it shows how a query treats a drink without ingredients: it is
    // missing from ShowAllPL and DrinkLookup but present in the other drink lists.
    ok = ok && AddLine(db, 1, 1, 1, u"2 oz"_s, 2.0, u"60 ml"_s) && AddLine(db, 1, 3, 2, u"1/2 oz"_s, 0.5) &&
         AddLine(db, 2, 3, 2, u"3/4 oz"_s, 0.75) && AddLine(db, 2, 2, 1, u"2 oz"_s, 2.0) &&
         AddLine(db, 3, 1, 1, u"1 1/2 oz"_s, 1.5) && AddLine(db, 3, 3, 2, u"3/4 oz"_s, 0.75) &&
         AddLine(db, 3, 5, 3, u"1/2 oz"_s, 0.5) && AddLine(db, 4, 2, 1, u"1 1/2 oz"_s, 1.5) &&
         AddLine(db, 4, 4, 2, u"1/4 oz"_s, 0.25) && AddLine(db, 5, 2, 1, u"1 oz"_s, 1.0) &&
         AddLine(db, 5, 3, 2, u"1 oz"_s, 1.0) && AddLine(db, 7, 4, 1, u"1 tsp"_s, 0.1667);
    // 'Quart' differs only in case from the unit "quart" of Lime Juice, so GetUnitTypes must list
    // it once. "Each" is left out on purpose of the expected result: it reaches that list through
    // Crème de Cassis alone.
    ok = ok && test::Exec(db, u"INSERT INTO UnitTypes (UnitType, OzPerUnit) VALUES ('750 ml Bottle', 25.4), "
                              u"('Quart', 32), ('1 Liter Bottle', 33.8)"_s);
    return ok;
}

// The six views on the fixture, as "group|Name" (flat views: Name, LiqCab view "Name|LiqCab").
struct View
{
    // Appended to a search prefix to form a stored query name: "NameSearch" and "ByPL" give
    // NameSearchByPL. The catalogue and search tests both build their names this way.
    const char* suffix;
    // Stored query that returns the whole view and takes no parameters.
    const char* query;
    // Fields read from each record, in the order in which they are joined with '|'. One of them
    // has to be Name, since NameOf finds the drink through it.
    QStringList columns;
    // Expected rows in the query's own order. They are compared as a list, so a change in sorting
    // fails a test just as a missing row does.
    QStringList rows;
};

// Built once on first use and returned by reference, so the loops that call it repeatedly share
// one table. The first entry must stay the view that lists all seven drinks by plain name, because
// searches_data takes its rows as the full list of names.
const QList<View>& Views()
{
    // The order within a view ignores case and accents: "daiquiri" precedes "Gimlet", and "Éclair
    // Fizz" sorts as if spelled with a plain E, ahead of "El Presidente". A byte-wise sort would
    // put both daiquiri and Éclair Fizz after Zombie.
    static const QList<View> views = {
        {"ByName",
         "ShowAllName",
         {u"Name"_s},
         {u"daiquiri"_s, u"Éclair Fizz"_s, u"El Presidente"_s, u"Gimlet"_s, u"Gin Sour"_s, u"Kir"_s, u"Zombie"_s}},
        {"ByMark", "ShowAllMarked", {u"Name"_s}, {u"Éclair Fizz"_s, u"Gimlet"_s, u"Gin Sour"_s}},
        {"ByLiqCab", "ShowAllLiqCab", {u"Name"_s, u"LiqCab"_s}, {u"daiquiri|2"_s, u"El Presidente|3"_s, u"Gimlet|1"_s}},
        // Primary liquor: the line of the lowest seq; Kir has none. Groups by name ignoring case.
        {"ByPL",
         "ShowAllPL",
         {u"Ingredient"_s, u"Name"_s},
         {u"Crème de Cassis|Éclair Fizz"_s, u"Gin|Gimlet"_s, u"Gin|Gin Sour"_s, u"rum|daiquiri"_s,
          u"rum|El Presidente"_s, u"rum|Zombie"_s}},
        // Category 0 and the missing category 77 both under row 0's name; Tiki has no drink.
        {"ByCat",
         "ShowAllCat",
         {u"Type"_s, u"Name"_s},
         {u"cocktail|daiquiri"_s, u"cocktail|Éclair Fizz"_s, u"cocktail|Gimlet"_s, u"Sour|Gin Sour"_s, u"Sour|Kir"_s,
          u"Unknown / Other|El Presidente"_s, u"Unknown / Other|Zombie"_s}},
        {"ByGlass",
         "ShowAllGlass",
         {u"GlassType"_s, u"Name"_s},
         {u"0|El Presidente"_s, u"11|Kir"_s, u"15|daiquiri"_s, u"15|Gimlet"_s, u"17|Gin Sour"_s, u"24|Zombie"_s,
          u"99|Éclair Fizz"_s}},
    };
    return views;
}

// The drink name of a view row.
QString NameOf(const View& v, const QString& row)
{
    // The Name column's position in the view picks the cell: for ByCat it is 1, so
    // "cocktail|daiquiri" gives "daiquiri", while for ByLiqCab it is 0 and "daiquiri|2" gives the
    // same. A drink name or heading that contained '|' would shift the cells.
    const QStringList cells = row.split(u'|');
    const qsizetype at = v.columns.indexOf(u"Name"_s);
    // value() returns an empty string for a position outside the list, where at() would assert.
    return cells.value(at);
}

// Keeps the view's rows whose drink is in names. The result follows the view's order and not that
// of names, so a criterion can list its matches in any order. Names are compared exactly,
// including case and accents; a misspelt one simply leaves its row out of the expectation.
QStringList Filtered(const View& v, const QStringList& names)
{
    QStringList out;
    for (const QString& row : v.rows)
        if (names.contains(NameOf(v, row)))
            out << row;
    return out;
}

} // namespace

// Qt Test runs the private slots in declaration order and calls each slot once per row of the
// _data slot that shares its name. Tests that only read share m_db, which is opened read-only; a
// test that writes takes its own file from copy(). This keeps the fixture the same for the tests
// that follow, whatever runs before them.
class TestQueries : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set in initTestCase and then used as the source of each copy(), so nothing may write to this
    // file after the fixture is built.
    QString m_fixturePath;
    // Declared after m_dir, so it is destroyed first and the file is closed before the directory
    // is removed, even if cleanupTestCase has not released it.
    std::unique_ptr<db::Database> m_db; // the fixture, for the queries that only read

    // A copy of the fixture for a test that changes it.
    std::unique_ptr<db::Database> copy()
    {
        // The counter lasts for the whole run, so names go copy1.mdb, copy2.mdb and so on. A fresh
        // name is needed because QFile::copy refuses to overwrite an existing file.
        static int n = 0;
        const QString path = m_dir.filePath(u"copy%1.mdb"_s.arg(++n));
        if (!QFile::copy(m_fixturePath, path))
            return nullptr;
        // Opened without a mode, which means read and write, unlike the shared m_db.
        auto opened = db::Database::open(path);
        // Failure to open and failure to copy both come back as a null pointer, so callers check
        // the result with QVERIFY before they dereference it.
        return opened ? std::move(opened.value()) : nullptr;
    }
    // Runs an action query and returns the number of rows it changed. A query that cannot be found
    // or that fails gives -1, which cannot be mistaken for an expected count, since those are 0 or
    // more.
    qint64 run(db::Database& db, const QString& query, const db::Params& params = {})
    {
        auto qd = db.queryDef(query);
        if (!qd)
            return -1;
        // Parameters have to be set before execute(), as the query definition carries their values
        // into the run.
        for (const auto& [k, v] : params)
            qd->setParameter(k, v);
        auto r = qd->execute();
        return r ? r.value() : -1;
    }
    // For checks on the tables themselves, in plain SQL, so that the result of one stored query
    // need not be judged by another.
    QVariant scalarOf(db::Database& db, const QString& sql) { return db.scalar(sql).value(); }

private Q_SLOTS:
    // Runs once before the tests; if a check in it fails, Qt Test does not run them. It writes the
    // fixture, closes it and opens it again read-only, in that order.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_fixturePath = m_dir.filePath(u"fixture.mdb"_s);
        {
            // The inner block limits the life of the writing connection: it is closed at the
            // brace, before the file is opened again below.
            auto db = test::MakeBareFixtureDatabase(m_fixturePath);
            QVERIFY(db);
            // The fixture is written in one transaction, and commit is reached only if
            // BuildFixture returned true, because QVERIFY leaves the function on failure.
            db::Transaction t(*db);
            QVERIFY(BuildFixture(*db));
            QVERIFY(t.commit());
        }
        // With a read-only connection a test that tries to change the shared fixture by mistake
        // gets an error, instead of altering what later tests see.
        auto opened = db::Database::open(m_fixturePath, db::OpenMode::ReadOnly);
        QVERIFY(opened);
        m_db = std::move(opened.value());
    }
    // Closes the file while the temporary directory still exists. On Windows an open file could
    // not be deleted with it.
    void cleanupTestCase() { m_db.reset(); }

    // Every query of the catalogue exists with its kind and parameters.
    void catalogue_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("action");
        QTest::addColumn<QStringList>("parameters");
        // Uses the query name both as the row's tag and as its data, so a failing row names the
        // query at once.
        auto row = [](const char* name, bool action, QStringList params) {
            QTest::newRow(name) << QString::fromUtf8(name) << action << params;
        };
        row("DrinkLookup", false, {u"DrinkName"_s});
        // The six views take no parameters; their names come from the shared table, so a view
        // added there is checked here as well.
        for (const View& v : Views())
            row(v.query, false, {});
        row("UnMarkAll", true, {});
        row("ConvertToCat", true, {u"aType"_s});
        row("GetDrinkID", false, {u"sName"_s});
        row("DeleteDrinkRel", true, {u"lID"_s});
        row("DeleteDrink", true, {u"lID"_s});
        // Eleven queries that read without parameters. With the 17 rows given outside this loop
        // and the 30 searches below, the catalogue comes to 58, the number that the tests on whole
        // databases compare with queryNames().
        for (const char* q : {"GetMaxDrinkID", "GetMaxIngID", "GetIngTypes", "GetIngTypeInfoByIng",
                              "GetIngTypeInfoByType", "GetIngUnitInfoByIng", "GetIngUnitInfoByUnitPrice",
                              "GetUnitTypes", "GetIngList", "GetZeroPriceDrinks", "ShoppingListQuery"})
            row(q, false, {});
        row("GetIngLCInfo", false, {u"sIng"_s});
        row("ClearSelectedIng", true, {});
        row("ClearLiqCabDrinks", true, {});
        row("DrinkCostLookup", false, {u"DrinkName"_s});
        row("DrinkIngLookup", false, {u"sName"_s});
        // Each search prefix with the name of its one parameter. The names differ between
        // searches, and a caller has to use the exact one: NameSearch takes aName, but IngSearch
        // and DescSearch take sName.
        const std::pair<const char*, const char*> prefixes[] = {{"NameSearch", "aName"},
                                                                {"IngSearch", "sName"},
                                                                {"DescSearch", "sName"},
                                                                {"CatSearch", "nType"},
                                                                {"GlassSearch", "nGlass"}};
        // Five prefixes times six view suffixes give the thirty search queries, from
        // NameSearchByName to GlassSearchByGlass.
        for (const auto& [prefix, param] : prefixes)
            for (const View& v : Views())
                QTest::addRow("%s%s", prefix, v.suffix) << QString::fromUtf8(prefix) + QString::fromUtf8(v.suffix)
                                                        << false << QStringList{QString::fromUtf8(param)};
    }
    void catalogue()
    {
        QFETCH(QString, name);
        QFETCH(bool, action);
        QFETCH(QStringList, parameters);
        // Only the definition is looked up and nothing is executed, so action queries can be
        // checked on the read-only database too.
        auto qd = m_db->queryDef(name);
        QVERIFY2(qd, qPrintable(name));
        QCOMPARE(qd->isAction(), action);
        // Compared as a list, so an extra parameter fails as surely as a missing or renamed one.
        QCOMPARE(qd->parameterNames(), parameters);
    }

    void views_data()
    {
        // A row carries only the index into Views(); the test fetches the view itself from there.
        QTest::addColumn<int>("view");
        for (int i = 0; i < Views().size(); ++i)
            QTest::newRow(Views().at(i).query) << i;
    }
    void views()
    {
        QFETCH(int, view);
        const View& v = Views().at(view);
        QCOMPARE(QueryRows(*m_db, QString::fromUtf8(v.query), v.columns), v.rows);
        // Opened as the views open them, the count is right at once.
        auto qd = m_db->queryDef(QString::fromUtf8(v.query));
        QVERIFY(qd);
        // recordCount() is asked directly after opening, with no moveLast() first, so the count
        // may not depend on how far the records have been read.
        auto rs = qd->openRecordset(db::RecordsetKind::Dynaset);
        QVERIFY(rs);
        QCOMPARE(rs.value()->recordCount(), qint64(v.rows.size()));
    }

    // The thirty searches: each view's rows, in the view's arrangement, kept to the drinks
    // that meet the criterion.
    void searches_data()
    {
        // The value column is a QVariant because name, ingredient and recipe searches take text
        // patterns while category and glass searches take numbers.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("expected");
        // One search with its value and the names of the drinks it should find. Matches need no
        // particular order, as Filtered puts them into each view's.
        struct Criterion
        {
            const char* prefix;
            const char* parameter;
            QVariant value;
            QStringList matches;
        };
        // The ByName rows hold nothing but names, so they serve as the list of all drinks. Where
        // "**" should miss one drink, a negative lookahead removes exactly that name: Kir has no
        // ingredient to match, and El Presidente has no recipe text.
        const QStringList all = Views().at(0).rows;
        // The asterisk is the only wildcard: "gin" without one must equal the whole name, so it
        // does not find Gin Sour, and "%" is an ordinary character, which "*100%*" finds in
        // Zombie's recipe. Category 0 also collects the missing category 77, and glass 24 collects
        // glasses 0 and 99, so searching for 77, 0 or 99 directly finds nothing.
        const Criterion criteria[] = {
            {"NameSearch", "aName", u"*gi*"_s, {u"Gimlet"_s, u"Gin Sour"_s}},
            {"NameSearch", "aName", u"*GI*"_s, {u"Gimlet"_s, u"Gin Sour"_s}},
            // Accents are folded as the sort keys fold them, in either direction.
            {"NameSearch", "aName", u"e*"_s, {u"Éclair Fizz"_s, u"El Presidente"_s}},
            {"NameSearch", "aName", u"É*"_s, {u"Éclair Fizz"_s, u"El Presidente"_s}},
            {"NameSearch", "aName", u"ECLAIR*"_s, {u"Éclair Fizz"_s}},
            {"NameSearch", "aName", u"**"_s, all},
            {"NameSearch", "aName", u"*"_s, all},
            {"NameSearch", "aName", u"gin"_s, {}},
            {"NameSearch", "aName", u"%"_s, {}},
            {"IngSearch", "sName", u"*lime*"_s, {u"Gimlet"_s, u"daiquiri"_s, u"Gin Sour"_s, u"Zombie"_s}},
            {"IngSearch", "sName", u"*CRÈME*"_s, {u"Éclair Fizz"_s, u"El Presidente"_s}},
            {"IngSearch", "sName", u"rum*"_s, {u"daiquiri"_s, u"El Presidente"_s, u"Zombie"_s}},
            {"IngSearch", "sName", u"**"_s, QStringList(all).filter(QRegularExpression(u"^(?!Kir$)"_s))},
            {"IngSearch", "sName", u"*unused*"_s, {}},
            {"DescSearch", "sName", u"*shake*"_s, {u"Gimlet"_s, u"daiquiri"_s, u"Gin Sour"_s}},
            {"DescSearch", "sName", u"*100%*"_s, {u"Zombie"_s}},
            {"DescSearch", "sName", u"*;*"_s, {u"daiquiri"_s, u"Zombie"_s}},
            {"DescSearch", "sName", u"**"_s, QStringList(all).filter(QRegularExpression(u"^(?!El Presidente$)"_s))},
            {"CatSearch", "nType", 2, {u"Gimlet"_s, u"daiquiri"_s, u"Éclair Fizz"_s}},
            {"CatSearch", "nType", 1, {u"Gin Sour"_s, u"Kir"_s}},
            {"CatSearch", "nType", 0, {u"El Presidente"_s, u"Zombie"_s}},
            {"CatSearch", "nType", 3, {}},
            {"CatSearch", "nType", 77, {}},
            {"GlassSearch", "nGlass", 15, {u"Gimlet"_s, u"daiquiri"_s}},
            {"GlassSearch", "nGlass", 11, {u"Kir"_s}},
            {"GlassSearch", "nGlass", 24, {u"Éclair Fizz"_s, u"El Presidente"_s, u"Zombie"_s}},
            {"GlassSearch", "nGlass", 0, {}},
            {"GlassSearch", "nGlass", 99, {}},
        };
        for (const Criterion& c : criteria) {
            // The same criterion runs against all six views, 28 criteria giving 168 rows. A view
            // still applies its own restriction: "*gi*" matches Gimlet and Gin Sour, but ByLiqCab
            // expects only "Gimlet|1", since Gin Sour is not in that view.
            for (const View& v : Views()) {
                const QString query = QString::fromUtf8(c.prefix) + QString::fromUtf8(v.suffix);
                // The grouping columns keep the view's values whatever was searched: "*lime*" in
                // ByPL expects "rum|daiquiri", headed by the primary liquor and not by the
                // matching ingredient. A drink appears once even if several of its lines match.
                QTest::addRow("%s %s", qPrintable(query), qPrintable(c.value.toString()))
                    << query << QString::fromUtf8(c.parameter) << c.value << v.columns << Filtered(v, c.matches);
            }
        }
    }
    void searches()
    {
        QFETCH(QString, query);
        QFETCH(QString, parameter);
        QFETCH(QVariant, value);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, expected);
        // The whole list is compared, so a search must keep the view's order as well as find the
        // right drinks.
        QCOMPARE(QueryRows(*m_db, query, columns, {{parameter, value}}), expected);
    }

    void drinkLookup_data()
    {
        // The result has one row per ingredient line, with the drink's own fields repeated in
        // each. A null field becomes an empty cell, so "||" marks a missing value and "|0|" a
        // stored zero.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("expected");
        // Name|Type|Price|cost|GlassType|Marked|Ingredient|amount|MetricAmount|measure|ID|Selected
        QTest::newRow("drink") << u"Gimlet"_s
                               << QStringList{u"Gimlet|cocktail|6.5|1.2|15|1|Gin|2 oz|60 ml|2|1|1"_s,
                                              u"Gimlet|cocktail|6.5|1.2|15|1|Lime Juice|1/2 oz||0.5|3|0"_s};
        // The lookup ignores case, and the returned Name is the stored spelling, not the one asked
        // for.
        QTest::newRow("name in other case")
            << u"GIMLET"_s
            << QStringList{u"Gimlet|cocktail|6.5|1.2|15|1|Gin|2 oz|60 ml|2|1|1"_s,
                           u"Gimlet|cocktail|6.5|1.2|15|1|Lime Juice|1/2 oz||0.5|3|0"_s};
        // The fixture stores seq 2 before seq 1 for this drink, so the rum line comes first only
        // if the query sorts.
        QTest::newRow("lines in seq order, not stored order")
            << u"daiquiri"_s
            << QStringList{u"daiquiri|cocktail|0|0.9|15|0|rum|2 oz||2|2|0"_s,
                           u"daiquiri|cocktail|0|0.9|15|0|Lime Juice|3/4 oz||0.75|3|0"_s};
        // The Type cell is empty here although category 0 has a row named "Unknown / Other"; only
        // the category view shows that heading.
        QTest::newRow("no category, empty price and cost")
            << u"El Presidente"_s
            << QStringList{u"El Presidente||7||0|0|rum|1 1/2 oz||1.5|2|0"_s,
                           u"El Presidente||7||0|0|Crème de Cassis|1/4 oz||0.25|4|0"_s};
        // Category 77 has no row, but the drink and its lines must still be returned, with an
        // empty Type. An inner join to the categories would lose them.
        QTest::newRow("missing category")
            << u"Zombie"_s
            << QStringList{u"Zombie||8|2|24|0|rum|1 oz||1|2|0"_s, u"Zombie||8|2|24|0|Lime Juice|1 oz||1|3|0"_s};
        // A null string and, in the next row, an empty one that is not null: both must find no
        // drink and cause no error.
        QTest::newRow("empty name") << QString() << QStringList();
        QTest::newRow("empty text") << u""_s << QStringList();
        // Headings that the views group under are not drinks, so looking one up gives nothing,
        // even though Gin exists as an ingredient and Gin Sour starts with it.
        QTest::newRow("group heading") << u"Gin"_s << QStringList();
        QTest::newRow("glass heading") << u"Unknown Glass Type"_s << QStringList();
        // Kir exists, but rows come from ingredient lines, so a drink without lines gives an empty
        // result, the same as an unknown name.
        QTest::newRow("no lines") << u"Kir"_s << QStringList();
        // The asterisk is a wildcard in the searches only; here it is compared as a plain
        // character.
        QTest::newRow("pattern is no pattern") << u"Gim*"_s << QStringList();
    }
    void drinkLookup()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        // Must stay in the order of the cells in the expected rows. Description is left out here
        // and covered by the test below.
        const QStringList columns = {u"Name"_s,         u"Type"_s,    u"Price"_s,      u"cost"_s,
                                     u"GlassType"_s,    u"Marked"_s,  u"Ingredient"_s, u"amount"_s,
                                     u"MetricAmount"_s, u"measure"_s, u"ID"_s,         u"Selected"_s};
        QCOMPARE(QueryRows(*m_db, u"DrinkLookup"_s, columns, {{u"DrinkName"_s, name}}), expected);
    }

    void drinkLookupColumnsAndRequery()
    {
        auto qd = m_db->queryDef(u"DrinkLookup"_s);
        QVERIFY(qd);
        qd->setParameter(u"DrinkName"_s, u"Gin Sour"_s);
        auto rs = qd->openRecordset(db::RecordsetKind::Snapshot);
        QVERIFY(rs);
        // All thirteen fields in their exact order, so code that reads fields by position is
        // covered along with code that reads them by name.
        QCOMPARE(rs.value()->fieldNames(), (QStringList{u"Name"_s, u"Type"_s, u"Price"_s, u"cost"_s, u"GlassType"_s,
                                                        u"Description"_s, u"Marked"_s, u"Ingredient"_s, u"amount"_s,
                                                        u"MetricAmount"_s, u"measure"_s, u"ID"_s, u"Selected"_s}));
        QCOMPARE(rs.value()->recordCount(), qint64(3));
        QVERIFY(!rs.value()->field(u"Price"_s).isValid()); // empty price reads as null
        QCOMPARE(rs.value()->field(u"Description"_s).toString(), u"Shake with egg white."_s);
        // Moves to the line with seq 3, which confirms that the recordset ends where the drink's
        // own order ends.
        rs.value()->moveLast();
        QCOMPARE(rs.value()->field(u"Ingredient"_s).toString(), u"Sugar Syrup"_s);
        // The main window re-runs the one query on one recordset for each drink.
        qd->setParameter(u"DrinkName"_s, u"Kir"_s);
        QVERIFY(rs.value()->requery(*qd));
        QCOMPARE(rs.value()->recordCount(), qint64(0));
        QVERIFY(rs.value()->isEof());
        // Goes from an empty result to a filled one, so a requery must also clear the end state
        // left by Kir. The field is then read without a move, which needs the recordset to stand
        // on the first record.
        qd->setParameter(u"DrinkName"_s, u"Éclair Fizz"_s);
        QVERIFY(rs.value()->requery(*qd));
        QCOMPARE(rs.value()->recordCount(), qint64(1));
        // The stored glass number comes through unchanged, although the glass search counts 99
        // under 24.
        QCOMPARE(rs.value()->field(u"GlassType"_s).toInt(), 99);
    }

    void drinkLookupLineWithMissingIngredient()
    {
        auto db = copy();
        QVERIFY(db);
        QVERIFY(test::AddDrink(*db, 8, u"Ghost"_s));
        // No ingredient has ID 999. The line must still appear, with an empty Ingredient and the
        // ID taken from the line itself, hence "Ghost||999"; the drink is looked up in lower case
        // as well.
        QVERIFY(test::AddLine(*db, 8, 999, 1, u"1 oz"_s, 1.0));
        QCOMPARE(
            QueryRows(*db, u"DrinkLookup"_s, {u"Name"_s, u"Ingredient"_s, u"ID"_s}, {{u"DrinkName"_s, u"ghost"_s}}),
            QStringList{u"Ghost||999"_s});
        // Without an existing first ingredient the drink has no primary liquor.
        QVERIFY(!QueryRows(*db, u"ShowAllPL"_s, {u"Name"_s}).contains(u"Ghost"_s));
    }

    void readQueries_data()
    {
        // One table covers the reading queries with and without a parameter. An empty parameter
        // name marks those that take none, and the value beside it is then ignored.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("GetDrinkID") << u"GetDrinkID"_s << u"sName"_s << QVariant(u"gin sour"_s) << QStringList{u"ID"_s}
                                    << QStringList{u"3"_s};
        // A whole-name comparison: Gin Sour begins with this text but must not be returned.
        QTest::newRow("GetDrinkID, none")
            << u"GetDrinkID"_s << u"sName"_s << QVariant(u"Gin"_s) << QStringList{u"ID"_s} << QStringList{};
        QTest::newRow("GetMaxDrinkID") << u"GetMaxDrinkID"_s << QString() << QVariant() << QStringList{u"MaxID"_s}
                                       << QStringList{u"7"_s};
        QTest::newRow("GetMaxIngID") << u"GetMaxIngID"_s << QString() << QVariant() << QStringList{u"MaxID"_s}
                                     << QStringList{u"6"_s};
        QTest::newRow("GetIngTypes") << u"GetIngTypes"_s << QString() << QVariant()
                                     << QStringList{u"IngType"_s, u"IngTypeID"_s}
                                     << QStringList{u"Gin|1"_s, u"Juice|3"_s, u"Rum|2"_s, u"Undefined|0"_s};
        const QStringList typeInfo = {u"Ingredient"_s, u"ID"_s, u"IngType"_s, u"IngTypeID"_s};
        // Sorted by ingredient name without regard to case, so "rum" falls between Lime Juice and
        // Sugar Syrup. Sugar Syrup's missing type 99 is reported as row 0, name and number alike:
        // "Undefined|0", not 99.
        QTest::newRow("GetIngTypeInfoByIng")
            << u"GetIngTypeInfoByIng"_s << QString() << QVariant() << typeInfo
            << QStringList{u"Crème de Cassis|4|Undefined|0"_s, u"Gin|1|Gin|1"_s,
                           u"Lime Juice|3|Juice|3"_s,          u"rum|2|Rum|2"_s,
                           u"Sugar Syrup|5|Undefined|0"_s,     u"Unused|6|Undefined|0"_s};
        // The same rows sorted by type name first and by ingredient within a type, so the three
        // under Undefined come last, in name order.
        QTest::newRow("GetIngTypeInfoByType") << u"GetIngTypeInfoByType"_s << QString() << QVariant() << typeInfo
                                              << QStringList{u"Gin|1|Gin|1"_s,
                                                             u"Lime Juice|3|Juice|3"_s,
                                                             u"rum|2|Rum|2"_s,
                                                             u"Crème de Cassis|4|Undefined|0"_s,
                                                             u"Sugar Syrup|5|Undefined|0"_s,
                                                             u"Unused|6|Undefined|0"_s};
        const QStringList unitInfo = {u"Ingredient"_s, u"ID"_s, u"UnitType"_s, u"UnitPrice"_s, u"OzPerUnit"_s};
        // The figures are those stored with each ingredient. An empty cell and a 0 stay apart:
        // Crème de Cassis has 0 ounces per unit, Sugar Syrup has no value.
        QTest::newRow("GetIngUnitInfoByIng") << u"GetIngUnitInfoByIng"_s << QString() << QVariant() << unitInfo
                                             << QStringList{u"Crème de Cassis|4|Each|12.5|0"_s,
                                                            u"Gin|1|750 ml Bottle|21.99|25.4"_s,
                                                            u"Lime Juice|3|quart|4|32"_s,
                                                            u"rum|2|1 Liter Bottle|15|33.8"_s,
                                                            u"Sugar Syrup|5|||"_s,
                                                            u"Unused|6||2|16"_s};
        // Prices ascend as numbers with the empty one first: none, 2, 4, 12.5, 15, 21.99. Sorted
        // as text, 12.5 would come before 2.
        QTest::newRow("GetIngUnitInfoByUnitPrice")
            << u"GetIngUnitInfoByUnitPrice"_s << QString() << QVariant() << unitInfo
            << QStringList{u"Sugar Syrup|5|||"_s,
                           u"Unused|6||2|16"_s,
                           u"Lime Juice|3|quart|4|32"_s,
                           u"Crème de Cassis|4|Each|12.5|0"_s,
                           u"rum|2|1 Liter Bottle|15|33.8"_s,
                           u"Gin|1|750 ml Bottle|21.99|25.4"_s};
        // The table's unit types in table order, then those only ingredients name.
        QTest::newRow("GetUnitTypes") << u"GetUnitTypes"_s << QString() << QVariant()
                                      << QStringList{u"UnitType"_s, u"OzPerUnit"_s}
                                      << QStringList{u"750 ml Bottle|25.4"_s, u"Quart|32"_s, u"1 Liter Bottle|33.8"_s,
                                                     u"Each|0"_s};
        // Ordered by type name and then by ingredient. The ingredient whose type is missing is
        // kept and listed under Undefined.
        QTest::newRow("GetIngList") << u"GetIngList"_s << QString() << QVariant()
                                    << QStringList{u"IngType"_s,  u"Ingredient"_s, u"ID"_s,
                                                   u"Selected"_s, u"OzPerUnit"_s,  u"UnitPrice"_s}
                                    << QStringList{
                                           u"Gin|Gin|1|1|25.4|21.99"_s,      u"Juice|Lime Juice|3|0|32|4"_s,
                                           u"Rum|rum|2|0|33.8|15"_s,         u"Undefined|Crème de Cassis|4|0|0|12.5"_s,
                                           u"Undefined|Sugar Syrup|5|0||"_s, u"Undefined|Unused|6|0|16|2"_s};
        QTest::newRow("GetIngLCInfo") << u"GetIngLCInfo"_s << u"sIng"_s << QVariant(u"LIME JUICE"_s)
                                      << QStringList{u"IngType"_s} << QStringList{u"Juice"_s};
        // An ingredient that exists but has a missing type still gives one row, while the unknown
        // name in the next case gives none. A caller can tell the two apart.
        QTest::newRow("GetIngLCInfo, missing type") << u"GetIngLCInfo"_s << u"sIng"_s << QVariant(u"Sugar Syrup"_s)
                                                    << QStringList{u"IngType"_s} << QStringList{u"Undefined"_s};
        QTest::newRow("GetIngLCInfo, unknown")
            << u"GetIngLCInfo"_s << u"sIng"_s << QVariant(u"Lime"_s) << QStringList{u"IngType"_s} << QStringList{};
        // One row per line of the drink, with the raw figures and no cost worked out. Sugar Syrup
        // has no unit data, yet its line must remain as "0.5||"; dropping it would hide that a
        // price is missing.
        QTest::newRow("DrinkCostLookup") << u"DrinkCostLookup"_s << u"DrinkName"_s << QVariant(u"gin sour"_s)
                                         << QStringList{u"measure"_s, u"OzPerUnit"_s, u"UnitPrice"_s}
                                         << QStringList{u"1.5|25.4|21.99"_s, u"0.75|32|4"_s, u"0.5||"_s};
        QTest::newRow("DrinkCostLookup, no lines") << u"DrinkCostLookup"_s << u"DrinkName"_s << QVariant(u"Kir"_s)
                                                   << QStringList{u"measure"_s} << QStringList{};
        QTest::newRow("DrinkIngLookup") << u"DrinkIngLookup"_s << u"sName"_s << QVariant(u"Gin Sour"_s)
                                        << QStringList{u"Ingredient"_s}
                                        << QStringList{u"Gin"_s, u"Lime Juice"_s, u"Sugar Syrup"_s};
        QTest::newRow("GetZeroPriceDrinks: 0 and empty")
            << u"GetZeroPriceDrinks"_s << QString() << QVariant() << QStringList{u"Name"_s, u"Price"_s, u"cost"_s}
            << QStringList{u"daiquiri|0|0.9"_s, u"Gin Sour||"_s};
    }
    void readQueries()
    {
        QFETCH(QString, query);
        QFETCH(QString, parameter);
        QFETCH(QVariant, value);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, expected);
        db::Params params;
        // Only a row that names a parameter passes one, so the other queries run with an empty
        // parameter list.
        if (!parameter.isEmpty())
            params.append({parameter, value});
        QCOMPARE(QueryRows(*m_db, query, columns, params), expected);
    }

    void maxIdsOfEmptyTables()
    {
        QTemporaryDir dir;
        auto empty = test::MakeBareFixtureDatabase(dir.filePath(u"empty.mdb"_s));
        QVERIFY(empty);
        // A maximum over no rows is still one row holding null, so the expected list has one empty
        // string in it. An empty list would mean that the query returned no row at all.
        QCOMPARE(QueryRows(*empty, u"GetMaxDrinkID"_s, {u"MaxID"_s}), QStringList{QString()});
        QCOMPARE(QueryRows(*empty, u"GetMaxIngID"_s, {u"MaxID"_s}), QStringList{QString()});
        // A plain listing, unlike the maximum, has no rows when there are no drinks.
        QCOMPARE(QueryRows(*empty, u"ShowAllCat"_s, {u"Type"_s}), QStringList{});
    }

    // Without a DrinkTypes row 0 the drinks without category are still listed.
    void categoryViewWithoutRowZero()
    {
        auto db = copy();
        QVERIFY(db);
        // Takes away the row that names the heading, so "Unknown / Other" below can no longer come
        // from the table.
        QVERIFY(test::Exec(*db, u"DELETE FROM DrinkTypes WHERE TypeID = 0"_s));
        // Kir now has a null category, which adds a third case beside the stored 0 and the number
        // 77 that has no row.
        QVERIFY(test::Exec(*db, u"UPDATE Drinks SET drinkType = NULL WHERE ID = 6"_s));
        QCOMPARE(
            QueryRows(*db, u"ShowAllCat"_s, {u"Type"_s, u"Name"_s}),
            (QStringList{u"cocktail|daiquiri"_s, u"cocktail|Éclair Fizz"_s, u"cocktail|Gimlet"_s, u"Sour|Gin Sour"_s,
                         u"Unknown / Other|El Presidente"_s, u"Unknown / Other|Kir"_s, u"Unknown / Other|Zombie"_s}));
        // The search for category 0 must agree with the view and return the 0, the null and the
        // missing category together.
        QCOMPARE(QueryRows(*db, u"CatSearchByName"_s, {u"Name"_s}, {{u"nType"_s, 0}}),
                 (QStringList{u"El Presidente"_s, u"Kir"_s, u"Zombie"_s}));
    }

    void shoppingList()
    {
        auto db = copy();
        QVERIFY(db);
        // Drink 3 twice: each chosen drink counts once.
        QVERIFY(test::Exec(*db, u"INSERT INTO tmp_ShopList (ID) VALUES (1), (3), (3), (42)"_s));
        // Gin is 2 from Gimlet plus 1.5 from Gin Sour, 3.5; Lime Juice is 0.5 plus 0.75, 1.25.
        // Counting drink 3 twice would make Gin 5. ID 42 belongs to no drink and adds nothing.
        QCOMPARE(QueryRows(*db, u"ShoppingListQuery"_s, {u"Ingredient"_s, u"SumOfMeasure"_s}),
                 (QStringList{u"Gin|3.5"_s, u"Lime Juice|1.25"_s, u"Sugar Syrup|0.5"_s}));
        QVERIFY(test::Exec(*db, u"DELETE FROM tmp_ShopList"_s));
        // An empty list gives no rows, not one row with an empty sum.
        QCOMPARE(QueryRows(*db, u"ShoppingListQuery"_s, {u"Ingredient"_s}), QStringList{});
    }

    void actionQueries_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QVariant>("value");
        // The rows the query reports as changed. The column type is qint64, and Qt Test requires
        // data of exactly the column's type, so the numbers below are written as qint64(3) and not
        // as a plain 3.
        QTest::addColumn<qint64>("changed");
        QTest::addColumn<QString>("check"); // SQL giving the state afterwards
        QTest::addColumn<QString>("expected");
        // Three because drinks 1, 3 and 7 are marked; a query that rewrote all seven drinks would
        // leave the same state but report 7.
        QTest::newRow("UnMarkAll") << u"UnMarkAll"_s << QString() << QVariant() << qint64(3)
                                   << u"SELECT count(*) FROM Drinks WHERE Marked <> 0"_s << u"0"_s;
        // Moves the marked drinks, and only those, to the given category. Category 3 has no drinks
        // beforehand, so the check lists exactly the ones moved: 1, 3 and 7.
        QTest::newRow("ConvertToCat") << u"ConvertToCat"_s << u"aType"_s << QVariant(3) << qint64(3)
                                      << u"SELECT group_concat(ID) FROM (SELECT ID FROM Drinks WHERE drinkType = 3 "
                                         u"ORDER BY ID)"_s
                                      << u"1,3,7"_s;
        QTest::newRow("DeleteDrinkRel") << u"DeleteDrinkRel"_s << u"lID"_s << QVariant(3) << qint64(3)
                                        << u"SELECT count(*) FROM DrinkRel WHERE DrinkID = 3"_s << u"0"_s;
        // Same call as the row above, checked on the other table: deleting a drink's lines must
        // leave the drink itself.
        QTest::newRow("DeleteDrinkRel keeps the drink") << u"DeleteDrinkRel"_s << u"lID"_s << QVariant(3) << qint64(3)
                                                        << u"SELECT count(*) FROM Drinks WHERE ID = 3"_s << u"1"_s;
        // Six of the seven drinks remain. The reported count covers the drink only, 1.
        QTest::newRow("DeleteDrink") << u"DeleteDrink"_s << u"lID"_s << QVariant(3) << qint64(1)
                                     << u"SELECT count(*) FROM Drinks"_s << u"6"_s;
        // Deleting an ID that does not exist is no error: it changes 0 rows, which run() keeps
        // distinct from its -1.
        QTest::newRow("DeleteDrink, none")
            << u"DeleteDrink"_s << u"lID"_s << QVariant(42) << qint64(0) << u"SELECT count(*) FROM Drinks"_s << u"7"_s;
        QTest::newRow("ClearSelectedIng") << u"ClearSelectedIng"_s << QString() << QVariant() << qint64(1)
                                          << u"SELECT count(*) FROM Ingredients WHERE Selected <> 0"_s << u"0"_s;
        // Drinks 1, 2 and 4 have a non-zero LiqCab, hence three changes.
        QTest::newRow("ClearLiqCabDrinks") << u"ClearLiqCabDrinks"_s << QString() << QVariant() << qint64(3)
                                           << u"SELECT count(*) FROM Drinks WHERE LiqCab <> 0"_s << u"0"_s;
    }
    void actionQueries()
    {
        QFETCH(QString, query);
        QFETCH(QString, parameter);
        QFETCH(QVariant, value);
        QFETCH(qint64, changed);
        QFETCH(QString, check);
        QFETCH(QString, expected);
        // Each row gets a fresh copy, because the expected counts assume the untouched fixture:
        // after UnMarkAll, for instance, ConvertToCat would find no marked drink to move.
        auto db = copy();
        QVERIFY(db);
        db::Params params;
        if (!parameter.isEmpty())
            params.append({parameter, value});
        QCOMPARE(run(*db, query, params), changed);
        QCOMPARE(scalarOf(*db, check).toString(), expected);
    }

    void zeroPriceDrinksAreUpdatable()
    {
        auto db = copy();
        QVERIFY(db);
        auto qd = db->queryDef(u"GetZeroPriceDrinks"_s);
        QVERIFY(qd);
        auto rs = qd->openRecordset(db::RecordsetKind::Dynaset);
        QVERIFY(rs);
        int n = 0;
        // Each update gives the current drink a price and so takes it out of the query's own
        // condition. The loop must still reach the second drink, which the count n == 2 confirms.
        for (; !rs.value()->isEof(); rs.value()->moveNext(), ++n) {
            // A change to a record goes through edit(), setField() and update() in this order; the
            // price differs per record, 4.25 and then 5.25, so the checks below show which row
            // each write reached.
            QVERIFY(rs.value()->edit());
            QVERIFY(rs.value()->setField(u"Price"_s, 4.25 + n));
            QVERIFY(rs.value()->update());
        }
        QCOMPARE(n, 2);
        QCOMPARE(scalarOf(*db, u"SELECT Price FROM Drinks WHERE ID = 2"_s).toDouble(), 4.25);
        QCOMPARE(scalarOf(*db, u"SELECT Price FROM Drinks WHERE ID = 3"_s).toDouble(), 5.25);
        // Gimlet had a price from the start and is not in the recordset, so it has to keep 6.5.
        QCOMPARE(scalarOf(*db, u"SELECT Price FROM Drinks WHERE ID = 1"_s).toDouble(), 6.5);
        QCOMPARE(QueryRows(*db, u"GetZeroPriceDrinks"_s, {u"Name"_s}), QStringList{});
    }

    // A drink whose glass or category is empty is still listed.
    void emptyGlassAndCategory()
    {
        auto db = copy();
        QVERIFY(db);
        // Kir loses both values at once; the checks below follow it through the glass view, the
        // category view and the glass search.
        QVERIFY(test::Exec(*db, u"UPDATE Drinks SET GlassType = NULL, drinkType = NULL WHERE ID = 6"_s));
        // A null glass is listed as 0. El Presidente, which stores a real 0, stays ahead of Kir in
        // that group by name.
        QVERIFY(QueryRows(*db, u"ShowAllGlass"_s, {u"GlassType"_s, u"Name"_s}).startsWith(u"0|El Presidente"_s));
        QVERIFY(QueryRows(*db, u"ShowAllGlass"_s, {u"GlassType"_s, u"Name"_s}).contains(u"0|Kir"_s));
        QVERIFY(QueryRows(*db, u"ShowAllCat"_s, {u"Type"_s, u"Name"_s}).contains(u"Unknown / Other|Kir"_s));
        // Null joins 0 and 99 in the search for glass 24, so Kir now appears beside the three
        // drinks that the fixture gives there.
        QCOMPARE(QueryRows(*db, u"GlassSearchByName"_s, {u"Name"_s}, {{u"nGlass"_s, 24}}),
                 (QStringList{u"Éclair Fizz"_s, u"El Presidente"_s, u"Kir"_s, u"Zombie"_s}));
    }

    // The bundled lookup data loads and every query runs on it.
    void everyQueryRunsOnTheLookupData()
    {
        QTemporaryDir dir;
        auto full = test::MakeFixtureDatabase(dir.filePath(u"full.mdb"_s));
        QVERIFY(full);
        QVERIFY(scalarOf(*full, u"SELECT count(*) FROM Ingredients"_s).toInt() > 0);
        QCOMPARE(scalarOf(*full, u"SELECT Type FROM DrinkTypes WHERE TypeID = 0"_s).toString(), u"Unknown / Other"_s);
        QCOMPARE(scalarOf(*full, u"SELECT IngType FROM IngTypes WHERE IngTypeID = 0"_s).toString(), u"Undefined"_s);
        QVERIFY(scalarOf(*full, u"SELECT count(*) FROM UnitTypes"_s).toInt() > 0);
        // Every ingredient type a lookup ingredient names exists.
        QCOMPARE(
            scalarOf(*full, u"SELECT count(*) FROM Ingredients WHERE Type NOT IN (SELECT IngTypeID FROM IngTypes)"_s)
                .toInt(),
            0);
        for (const QString& name : full->queryNames()) {
            auto qd = full->queryDef(name);
            QVERIFY(qd);
            // Action queries are only looked up and not run, so the lookup data stays whole for
            // the queries that follow in the loop.
            if (qd->isAction())
                continue;
            // The same text goes to every parameter, even those compared with numbers. The test
            // asks only that the query opens without error and does not look at the rows.
            for (const QString& p : qd->parameterNames())
                qd->setParameter(p, u"x"_s);
            auto rs = qd->openRecordset(db::RecordsetKind::Snapshot);
            // The error text is read only when there is an error, so building the message is
            // harmless if the macro evaluates it on success as well.
            QVERIFY2(rs, qPrintable(name + u": "_s + (rs ? QString() : rs.error().text)));
        }
        QCOMPARE(full->queryNames().size(), 58);
    }
    // The block format of queries.sql.
    void queryFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("parsed"); // name/kind/table/sql;... or "error"
        // Text before the first directive is skipped, comment lines inside a query are dropped,
        // and the closing semicolon is not part of the SQL. The action has no update table, which
        // shows as the empty part between two slashes in "B/action//".
        QTest::newRow("select, action, update table, comments and semicolons")
            << u"-- header text\n-- @query A select\n-- @update Drinks\nSELECT rowid AS qfx_rowid, ID\n"
               u"-- inside\nFROM Drinks;\n\n-- @query B action\nDELETE FROM Drinks;\n"_s
            << u"A/select/Drinks/SELECT rowid AS qfx_rowid, ID\nFROM Drinks;B/action//DELETE FROM Drinks"_s;
        // The kind is stored in lower case however it was written, and the last query needs
        // neither a semicolon nor a newline.
        QTest::newRow("kind letter case") << u"-- @query A SELECT\nSELECT 1"_s << u"A/select//SELECT 1"_s;
        // A directive counts only at the start of a comment; the words "-- @query" further along
        // the line do not begin a query.
        QTest::newRow("a directive in a comment is commentary")
            << u"-- see the -- @query lines below\n-- @query A select\nSELECT 1"_s << u"A/select//SELECT 1"_s;
        QTest::newRow("unknown kind") << u"-- @query A table\nSELECT 1"_s << u"error"_s;
        // Names clash regardless of case: "A" and "a" are the same query.
        QTest::newRow("defined twice") << u"-- @query A select\nSELECT 1\n-- @query a select\nSELECT 2"_s << u"error"_s;
        // Comments and a lone semicolon do not count as text, so query A is empty and the whole
        // file is rejected, even though B is complete.
        QTest::newRow("no text") << u"-- @query A select\n-- nothing\n;\n-- @query B select\nSELECT 1"_s << u"error"_s;
        // An update table is accepted for a select only, and, as the next row shows, only ahead of
        // the query's SQL.
        QTest::newRow("update table of an action")
            << u"-- @query A action\n-- @update Drinks\nDELETE FROM Drinks"_s << u"error"_s;
        QTest::newRow("update after the text") << u"-- @query A select\nSELECT 1\n-- @update Drinks"_s << u"error"_s;
    }
    void queryFile()
    {
        QFETCH(QString, text);
        QFETCH(QString, parsed);
        auto r = build::detail::ParseQueryFile(text, u"queries.sql"_s);
        if (parsed == u"error") {
            QVERIFY(!r);
            // The file name passed to the parser must open the error message, so that someone
            // building the database can see which file to look at.
            QVERIFY(r.error().text.startsWith(u"queries.sql:"_s));
            // Ends the test here, since a failed parse has no value to read below.
            return;
        }
        QVERIFY2(r, qPrintable(r ? QString() : r.error().text));
        QStringList got;
        // Flattens each parsed query to name/kind/table/sql, which lets one string comparison
        // cover the fields, the order and the number of queries.
        for (const auto& q : r.value())
            got << q.name + u'/' + q.kind + u'/' + q.updateTable + u'/' + q.sql;
        QCOMPARE(got.join(u';'), parsed);
    }

    void bareDatabaseReplacesAFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"bare.mdb"_s);
        {
            // The inner block closes the file, and so writes its contents out, before the builder
            // replaces it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("an old file that is no database");
        }
        QVERIFY(build::CreateBareDatabase(path, test::SourceDir()));
        auto db = db::Database::open(path);
        QVERIFY(db);
        // A bare database already holds the full catalogue of 58 queries; only the tables are
        // empty, as the loop below verifies.
        QCOMPARE(db.value()->queryNames().size(), 58);
        for (const char* table : {"Drinks", "DrinkRel", "Ingredients", "DrinkTypes", "IngTypes", "Constants",
                                  "UnitTypes", "SavedSearch", "SavedSearchDef", "tmp_ShopList"}) {
            QVERIFY2(db.value()->hasTable(QString::fromUtf8(table)), table);
            QCOMPARE(scalarOf(*db.value(), u"SELECT count(*) FROM "_s + QString::fromUtf8(table)).toInt(), 0);
        }
    }

    void syntheticDatabase()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath(u"a.mdb"_s), b = dir.filePath(u"b.mdb"_s), c = dir.filePath(u"c.mdb"_s);
        // The last three arguments are the number of drinks, the lines per drink to aim at and the
        // seed. Databases a and b share all three, while c differs in the seed alone.
        QVERIFY(build::BuildSyntheticDatabase(a, test::SourceDir(), 400, 5, 11));
        QVERIFY(build::BuildSyntheticDatabase(b, test::SourceDir(), 400, 5, 11));
        QVERIFY(build::BuildSyntheticDatabase(c, test::SourceDir(), 400, 5, 12));
        auto da = db::Database::open(a, db::OpenMode::ReadOnly);
        auto db2 = db::Database::open(b, db::OpenMode::ReadOnly);
        auto dc = db::Database::open(c, db::OpenMode::ReadOnly);
        QVERIFY(da && db2 && dc);
        // Packs the chosen columns of all drinks into one string, so two databases can be compared
        // in a single step.
        const QString digest = u"SELECT group_concat(ID || ':' || Name || ':' || GlassType || ':' || drinkType, ';') "
                               u"FROM Drinks"_s;
        const QString lines = u"SELECT group_concat(DrinkID || ':' || IngID || ':' || seq, ';') FROM DrinkRel"_s;
        // The same seed gives the same database, another seed another one.
        QCOMPARE(scalarOf(*da.value(), digest), scalarOf(*db2.value(), digest));
        QCOMPARE(scalarOf(*da.value(), lines), scalarOf(*db2.value(), lines));
        QVERIFY(scalarOf(*da.value(), digest) != scalarOf(*dc.value(), digest));
        db::Database& d = *da.value();
        QCOMPARE(scalarOf(d, u"SELECT count(*) FROM Drinks"_s).toInt(), 400);
        // Names have to be distinct, because the lookup queries find a drink by its name.
        QCOMPARE(scalarOf(d, u"SELECT count(DISTINCT Name) FROM Drinks"_s).toInt(), 400);
        const int lineCount = scalarOf(d, u"SELECT count(*) FROM DrinkRel"_s).toInt();
        // The line count varies from drink to drink, so only the average is bounded: between 4 and
        // 6 per drink, which is 1600 to 2400 lines for 400 drinks.
        QVERIFY(lineCount > 400 * 4 && lineCount < 400 * 6);
        // Every drink has at least one line, and by the next check every line names an existing
        // ingredient. Together they are why ShowAllPL can be expected to list all 400 drinks
        // below.
        QCOMPARE(scalarOf(d, u"SELECT count(*) FROM Drinks WHERE ID NOT IN (SELECT DrinkID FROM DrinkRel)"_s).toInt(),
                 0);
        QCOMPARE(
            scalarOf(d, u"SELECT count(*) FROM DrinkRel WHERE IngID NOT IN (SELECT ID FROM Ingredients)"_s).toInt(), 0);
        QCOMPARE(scalarOf(d, u"SELECT count(*) FROM Drinks WHERE GlassType NOT BETWEEN 0 AND 24"_s).toInt(), 0);
        QVERIFY(scalarOf(d, u"SELECT count(*) FROM Ingredients"_s).toInt() >= 1000);
        QVERIFY(scalarOf(d, u"SELECT count(*) FROM Drinks WHERE Marked <> 0"_s).toInt() > 0);
        QVERIFY(scalarOf(d, u"SELECT count(*) FROM Drinks WHERE LiqCab IN (1, 2, 3)"_s).toInt() > 0);
        QVERIFY(scalarOf(d, u"SELECT count(*) FROM Ingredients WHERE Selected <> 0"_s).toInt() > 0);
        QCOMPARE(QueryRows(d, u"ShowAllPL"_s, {u"Name"_s}).size(), 400);
        QCOMPARE(QueryRows(d, u"ShowAllCat"_s, {u"Name"_s}).size(), 400);
    }

    // The builder writes its rows directly, without the triggers and indexes a program's
    // write goes through; the file must come out as if it had: the objects of an empty
    // database, every key the program's, each drink's primary liquor its first line's,
    // nothing left for the next open to do, and the triggers at work afterwards.
    void syntheticDatabaseAsTheProgramWouldWriteIt_data()
    {
        QTest::addColumn<int>("drinks");
        QTest::addColumn<int>("lines");
        // The seeds below carry a u suffix because the data must have the column's exact type,
        // uint.
        QTest::addColumn<uint>("seed");
        QTest::newRow("300 drinks of about 5 lines") << 300 << 5 << 1u;
        QTest::newRow("one line each") << 150 << 1 << 4u;
        QTest::newRow("about 9 lines") << 80 << 9 << 23u;
    }
    void syntheticDatabaseAsTheProgramWouldWriteIt()
    {
        QFETCH(int, drinks);
        QFETCH(int, lines);
        QFETCH(uint, seed);
        QTemporaryDir dir;
        const QString empty = dir.filePath(u"empty.mdb"_s), path = dir.filePath(u"synthetic.mdb"_s);
        // The reference for the comparison of objects: a database from the normal builder with no
        // synthetic rows in it.
        QVERIFY(build::CreateEmptyDatabase(empty, test::SourceDir()));
        QVERIFY(build::BuildSyntheticDatabase(path, test::SourceDir(), drinks, lines, seed));
        // Sorting by type and name makes the result independent of the order in which objects were
        // created. Automatic indexes have a null sql in sqlite_master, so their joined text is
        // null and group_concat leaves them out.
        const QString objects = u"SELECT group_concat(type || ' ' || name || ' ' || tbl_name || ' ' || sql, '\n') "
                                u"FROM (SELECT * FROM sqlite_master ORDER BY type, name)"_s;
        QString emptyObjects;
        {
            auto e = db::Database::open(empty, db::OpenMode::ReadOnly);
            QVERIFY(e);
            emptyObjects = scalarOf(*e.value(), objects).toString();
        }
        QByteArray bytes;
        {
            // Read-only on purpose: the file's bytes are taken inside this block, before any
            // connection that could write has been opened.
            auto opened = db::Database::open(path, db::OpenMode::ReadOnly);
            QVERIFY(opened);
            db::Database& d = *opened.value();
            QCOMPARE(scalarOf(d, objects).toString(), emptyObjects);
            QCOMPARE(scalarOf(d, u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
            QCOMPARE(scalarOf(d, u"SELECT count(*) FROM Drinks"_s).toInt(), drinks);
            QCOMPARE(scalarOf(d, u"SELECT count(DISTINCT NameKey) FROM Drinks"_s).toInt(), drinks);
            auto rs = d.openSql(u"SELECT Name, NameKey FROM Drinks"_s);
            QVERIFY(rs);
            // Each stored key is recomputed from its name with the program's own SortKey, so a
            // builder that formed keys in another way would fail even if they were distinct.
            for (; !rs.value()->isEof(); rs.value()->moveNext())
                QCOMPARE(rs.value()->field(1).toString(), SortKey(rs.value()->field(0).toString()));
            // Counts the drinks whose stored first ingredient differs from the line with the
            // lowest seq, ties going to the lower ingredient ID. IS NOT treats null as a value, so
            // a drink with lines but a null FirstIngID is counted, where <> would pass over it.
            QCOMPARE(scalarOf(d, u"SELECT count(*) FROM Drinks AS D WHERE FirstIngID IS NOT (SELECT IngID FROM "
                                 u"DrinkRel WHERE DrinkID = D.ID ORDER BY seq, IngID LIMIT 1)"_s)
                         .toInt(),
                     0);
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            bytes = f.readAll();
        }
        {
            // A read-write open finds every key written and nothing to bring up to date.
            auto opened = db::Database::open(path);
            QVERIFY(opened);
            // Confirms that the open really was able to write; otherwise the unchanged bytes below
            // would show nothing.
            QVERIFY(!opened.value()->isReadOnly());
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compared after the block above has closed its connection, so anything written on closing
        // is included.
        QVERIFY2(f.readAll() == bytes, "a read-write open changed the file");
        // Releases the file before the command-line check is run on it.
        f.close();
        const test::CliRun check = test::RunCli(path, {u"check"_s});
        QVERIFY2(check.exitCode == 0, qPrintable(check.out + check.err));

        // The schema's triggers are back: a line put first by another tool sets the primary
        // liquor, and a drink's new name gets its key.
        auto opened = db::Database::open(path);
        QVERIFY(opened);
        db::Database& d = *opened.value();
        // Any existing ingredient would serve; the highest ID is simply easy to find without
        // knowing the generated data.
        const qint64 other = scalarOf(d, u"SELECT max(ID) FROM Ingredients"_s).toLongLong();
        // The value is bound to the ? placeholder, which is why its parameter name is empty. With
        // seq 0 the line sorts ahead of the drink's others, so the primary liquor has to change to
        // it.
        QVERIFY(test::Exec(d, u"INSERT INTO DrinkRel (DrinkID, IngID, seq) VALUES (1, ?, 0)"_s, {{QString(), other}}));
        QCOMPARE(scalarOf(d, u"SELECT FirstIngID FROM Drinks WHERE ID = 1"_s).toLongLong(), other);
        QVERIFY(test::Exec(d, u"UPDATE Drinks SET Name = 'Crème Brûlée' WHERE ID = 1"_s));
        // The key is the name in lower case with its accents removed. The plain UPDATE did not
        // mention NameKey, so the value can only come from the trigger.
        QCOMPARE(scalarOf(d, u"SELECT NameKey FROM Drinks WHERE ID = 1"_s).toString(), u"creme brulee"_s);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestQueries)
#include "test_queries.moc"
