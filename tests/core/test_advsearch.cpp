// SPDX-License-Identifier: GPL-3.0-or-later
// The advanced search (single-table and ingredient forms, the line minimum K, the recheck
// by connectors, hostile values), saved searches and similar drinks.

#include "search/advsearch.h"
#include "search/savedsearch.h"
#include "search/similar.h"

#include "support/fixtures.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qfx;
using search::SearchRow;

Q_DECLARE_METATYPE(QList<qfx::search::SearchRow>)

namespace {

// Holds the characters that mean something in SQL text or in a pattern: both quotes, percent,
// underscore, brackets, two hyphens and a semicolon. It begins with T, so it comes last in the
// name-ordered results below.
const QString kHostile = u"Tom's \"100%\" [Special]_--;"_s;

// Drinks (glass, category, marked, price, cost), lines:
//   1 Daiquiri      15 1 yes 6.5  -     Light Rum, Lime Juice, Sugar
//   2 Gimlet        15 2 no  5    -     Gin, Lime Juice
//   3 Lime Shot      2 1 no  4    -     Lime Rum Liqueur (one line holding both texts)
//   4 Rum Neat       0 0 yes -    -     Light Rum
//   5 kHostile      24 9 no  -    -     Say "When", 100% Agave, O'Neil_s [x] --;
//   6 Plain          1 2 no  -    1.25  Sugar
//   7 Double Rum     1 2 no  -    -     Light Rum, Lime Rum Liqueur
// Categories 1 "Cocktail", 2 "Sour"; drink 5's category 9 names no category.
std::unique_ptr<db::Database> MakeSearchDatabase(const QString& path)
{
    std::unique_ptr<db::Database> d = test::MakeBareFixtureDatabase(path);
    if (!d)
        return d;
    using test::AddDrink;
    using test::AddIngredient;
    using test::AddLine;
    // The chain stops at the first insertion that fails, and leaves a price or cost given as {}
    // without a value. The expected lists in search_data rest on these rows: a drink, line or
    // price changed here has to be followed through them.
    const bool ok = test::AddCategory(*d, 1, u"Cocktail"_s) && test::AddCategory(*d, 2, u"Sour"_s) &&
                    AddIngredient(*d, 1, u"Light Rum"_s) && AddIngredient(*d, 2, u"Lime Juice"_s) &&
                    AddIngredient(*d, 3, u"Gin"_s) && AddIngredient(*d, 4, u"Lime Rum Liqueur"_s) &&
                    AddIngredient(*d, 5, u"Sugar"_s) && AddIngredient(*d, 6, u"Say \"When\""_s) &&
                    AddIngredient(*d, 7, u"100% Agave"_s) && AddIngredient(*d, 8, u"O'Neil_s [x] --;"_s) &&
                    AddDrink(*d, 1, u"Daiquiri"_s, 15, 1, true, 0, 6.5, {}, u"Shake with ice."_s) &&
                    AddDrink(*d, 2, u"Gimlet"_s, 15, 2, false, 0, 5.0) &&
                    AddDrink(*d, 3, u"Lime Shot"_s, 2, 1, false, 0, 4.0) &&
                    AddDrink(*d, 4, u"Rum Neat"_s, 0, 0, true) &&
                    AddDrink(*d, 5, kHostile, 24, 9, false, 0, {}, {}, u"Stir \"well\"; 50% of ice_cubes"_s) &&
                    AddDrink(*d, 6, u"Plain"_s, 1, 2, false, 0, {}, 1.25, u"Stir."_s) &&
                    AddDrink(*d, 7, u"Double Rum"_s, 1, 2) && AddLine(*d, 7, 1, 1) && AddLine(*d, 7, 4, 2) &&
                    AddLine(*d, 1, 1, 1) && AddLine(*d, 1, 2, 2) && AddLine(*d, 1, 5, 3) && AddLine(*d, 2, 3, 1) &&
                    AddLine(*d, 2, 2, 2) && AddLine(*d, 3, 4, 1) && AddLine(*d, 4, 1, 1) && AddLine(*d, 5, 6, 1) &&
                    AddLine(*d, 5, 7, 2) && AddLine(*d, 5, 8, 3) && AddLine(*d, 6, 5, 1);
    // A conditional expression would copy d without the move, and a unique_ptr cannot be copied.
    // Any failed insertion gives null.
    return ok ? std::move(d) : nullptr;
}

// Takes the connector last, though SearchRow holds it first, so that a first row, which has
// nothing before it to join, can leave it out.
SearchRow Row(const QString& field, const QString& comparison, const QString& value, const QString& connector = {})
{
    return {connector, field, comparison, value};
}

// These texts are the comparisons themselves, as ComparisonsFor gives them in lists(). A text that
// is not offered for the field and row is refused as "not a comparison", see problems_data.
const QString kContains = u"Contains the word(s)"_s;
const QString kEqual = u"Is Equal To"_s;
const QString kNotContains = u"Does Not Contain"_s;
const QString kBetween = u"Is Between"_s;

} // namespace

// Tests that search share m_db. Those whose result depends on which saved searches exist, or that
// drop a table, build a database of their own; savedRoundTrip uses the shared one and deletes what
// it saved.
class TestAdvSearch : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Destroyed before m_dir, being declared after it, so the file is closed when the directory is
    // removed.
    std::unique_ptr<db::Database> m_db;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_db = MakeSearchDatabase(m_dir.filePath(u"search.mdb"_s));
        QVERIFY(m_db);
    }

    // ingredientForm and k describe the statement built from the rows: whether it asks about drink
    // lines, and how many matching lines a drink needs at least. The expected drinks are in name
    // order, and the order is compared too.
    void search_data()
    {
        QTest::addColumn<QList<SearchRow>>("rows");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("ingredientForm");
        QTest::addColumn<int>("k");
        const QStringList none;

        // The single-table form, in name order.
        QTest::newRow("name contains, any case")
            << QList{Row(u"Name"_s, kContains, u"GIM"_s)} << QStringList{u"Gimlet"_s} << false << 0;
        QTest::newRow("name starts") << QList{Row(u"Name"_s, u"Starts With"_s, u"da"_s)} << QStringList{u"Daiquiri"_s}
                                     << false << 0;
        QTest::newRow("name ends") << QList{Row(u"Name"_s, u"Ends With"_s, u"NEAT"_s)} << QStringList{u"Rum Neat"_s}
                                   << false << 0;
        QTest::newRow("name equal ignores case")
            << QList{Row(u"Name"_s, kEqual, u"gimlet"_s)} << QStringList{u"Gimlet"_s} << false << 0;
        // "Is Greater Than" is not offered for a name in row 1, so row 1 holds a condition that
        // each name meets and the tested one stands in row 2. The drink Plain equals the value
        // once case is ignored, so it is not greater.
        QTest::newRow("name greater, in list order")
            << QList{Row(u"Name"_s, kContains, QString()), Row(u"Name"_s, u"Is Greater Than"_s, u"plain"_s, u"And"_s)}
            << QStringList{u"Rum Neat"_s, kHostile} << false << 0;
        QTest::newRow("empty contains: every name")
            << QList{Row(u"Name"_s, kContains, QString())}
            << QStringList{u"Daiquiri"_s, u"Double Rum"_s, u"Gimlet"_s, u"Lime Shot"_s,
                           u"Plain"_s,    u"Rum Neat"_s,   kHostile}
            << false << 0;
        QTest::newRow("category") << QList{Row(u"Category"_s, kEqual, u"1"_s)}
                                  << QStringList{u"Daiquiri"_s, u"Lime Shot"_s} << false << 0;
        // Rum Neat has category 0 itself; the other drink has 9, which no category carries, and
        // counts as 0.
        QTest::newRow("category 0 holds unknown categories")
            << QList{Row(u"Category"_s, kEqual, u"0"_s)} << QStringList{u"Rum Neat"_s, kHostile} << false << 0;
        // One drink has glass 24 and Rum Neat has glass 0; both are found under 24.
        QTest::newRow("glass 24 holds glass 0")
            << QList{Row(u"Glassware"_s, kEqual, u"24"_s)} << QStringList{u"Rum Neat"_s, kHostile} << false << 0;
        QTest::newRow("marked") << QList{Row(u"Marked"_s, kEqual, u"1"_s)} << QStringList{u"Daiquiri"_s, u"Rum Neat"_s}
                                << false << 0;
        QTest::newRow("unmarked") << QList{Row(u"Marked"_s, kEqual, u"0"_s)}
                                  << QStringList{u"Double Rum"_s, u"Gimlet"_s, u"Lime Shot"_s, u"Plain"_s, kHostile}
                                  << false << 0;
        // Gimlet costs exactly 5 and is left out, as the comparison is strict; the drinks without
        // a price are not taken as 0 or as anything else.
        QTest::newRow("price greater: no price is not found")
            << QList{Row(u"Price"_s, u"Is Greater Than"_s, u"5"_s)} << QStringList{u"Daiquiri"_s} << false << 0;
        // The value is read as a number, spaces around it ignored: " 5.00 " equals the stored 5.
        QTest::newRow("price equal") << QList{Row(u"Price"_s, kEqual, u" 5.00 "_s)} << QStringList{u"Gimlet"_s} << false
                                     << 0;
        // Plain, at 1.25, is the one drink with a cost; the six without one are not less than 2.
        QTest::newRow("cost less") << QList{Row(u"Cost"_s, u"Is Less Than"_s, u"2"_s)} << QStringList{u"Plain"_s}
                                   << false << 0;
        QTest::newRow("recipe equal ignores case")
            << QList{Row(u"Recipe"_s, kEqual, u"stir."_s)} << QStringList{u"Plain"_s} << false << 0;
        // Lime Shot costs 4 and meets the first condition; Daiquiri is marked and has glass 15.
        // Read from left to right instead, as (price or marked) and glass, Lime Shot with its
        // glass 2 would drop out.
        QTest::newRow("And binds before Or")
            << QList{Row(u"Price"_s, u"Is Less Than"_s, u"5"_s), Row(u"Marked"_s, kEqual, u"1"_s, u"Or"_s),
                     Row(u"Glassware"_s, kEqual, u"15"_s, u"And"_s)}
            << QStringList{u"Daiquiri"_s, u"Lime Shot"_s} << false << 0;

        // The ingredient form.
        QTest::newRow("one ingredient") << QList{Row(u"Ingredient"_s, kContains, u"rum"_s)}
                                        << QStringList{u"Daiquiri"_s, u"Double Rum"_s, u"Lime Shot"_s, u"Rum Neat"_s}
                                        << true << 1;
        // Lime Shot meets both conditions with its single line Lime Rum Liqueur, but that is one
        // line where K asks for two. Double Rum has a second line, Light Rum, and is found.
        QTest::newRow("And needs two lines")
            << QList{Row(u"Ingredient"_s, kContains, u"rum"_s), Row(u"Ingredient"_s, kContains, u"lime"_s, u"And"_s)}
            << QStringList{u"Daiquiri"_s, u"Double Rum"_s} << true << 2;
        // An Or row adds nothing to K, so Gimlet with its one matching line, Lime Juice, is found
        // as well.
        QTest::newRow("Or: either is met")
            << QList{Row(u"Ingredient"_s, kContains, u"rum"_s), Row(u"Ingredient"_s, kContains, u"lime"_s, u"Or"_s)}
            << QStringList{u"Daiquiri"_s, u"Double Rum"_s, u"Gimlet"_s, u"Lime Shot"_s, u"Rum Neat"_s} << true << 1;
        // Double Rum has two lines that match "rum", which satisfies the count of 2 although it
        // has no sugar. The recheck by connectors is what removes it; Daiquiri has a line for each
        // condition.
        QTest::newRow("recheck: two lines of one condition are not two conditions")
            << QList{Row(u"Ingredient"_s, kContains, u"rum"_s), Row(u"Ingredient"_s, kContains, u"sugar"_s, u"And"_s)}
            << QStringList{u"Daiquiri"_s} << true << 2;
        // Gimlet's two lines meet one condition each. The other drinks with lime have a single
        // matching line and no gin.
        QTest::newRow("recheck: each And condition met")
            << QList{Row(u"Ingredient"_s, kContains, u"lime"_s), Row(u"Ingredient"_s, kContains, u"gin"_s, u"And"_s)}
            << QStringList{u"Gimlet"_s} << true << 2;
        // No ingredient begins with "rum": it comes last in Light Rum and second in Lime Rum
        // Liqueur. A recheck that took row 1 as containment would let Daiquiri and Double Rum
        // through.
        QTest::newRow("starts with is not containment") << QList{Row(u"Ingredient"_s, u"Starts With"_s, u"rum"_s),
                                                                 Row(u"Ingredient"_s, kContains, u"lime"_s, u"And"_s)}
                                                        << none << true << 2;
        // Lime Shot is left out, since Lime Rum Liqueur contains "rum" but is not the whole name
        // asked for.
        QTest::newRow("ingredient equal ignores case")
            << QList{Row(u"Ingredient"_s, kEqual, u"LIGHT RUM"_s)}
            << QStringList{u"Daiquiri"_s, u"Double Rum"_s, u"Rum Neat"_s} << true << 1;
        // Daiquiri has rum and costs 6.5; Rum Neat has no price and comes in by the Or, being
        // marked. The ingredient in row 1 makes K 1.
        QTest::newRow("ingredient And price Or marked")
            << QList{Row(u"Ingredient"_s, kContains, u"rum"_s), Row(u"Price"_s, u"Is Greater Than"_s, u"5"_s, u"And"_s),
                     Row(u"Marked"_s, kEqual, u"1"_s, u"Or"_s)}
            << QStringList{u"Daiquiri"_s, u"Rum Neat"_s} << true << 1;
        // Daiquiri is found by its price and has no gin, so no matching line may be demanded. K
        // has to be 0 here, or the join with the lines would lose it.
        QTest::newRow("drink condition Or ingredient: K 0")
            << QList{Row(u"Price"_s, u"Is Greater Than"_s, u"6"_s), Row(u"Ingredient"_s, kContains, u"gin"_s, u"Or"_s)}
            << QStringList{u"Daiquiri"_s, u"Gimlet"_s} << true << 0;

        // "Does Not Contain": where "Contains the word(s)" is not met, empty values included;
        // for an ingredient, no ingredient of the drink may contain it, and no line is asked.
        QTest::newRow("name does not contain")
            << QList{Row(u"Name"_s, kNotContains, u"RUM"_s)}
            << QStringList{u"Daiquiri"_s, u"Gimlet"_s, u"Lime Shot"_s, u"Plain"_s, kHostile} << false << 0;
        // Gimlet, Lime Shot, Rum Neat and Double Rum have no recipe and are found. Left out are
        // Daiquiri and the drink whose recipe has "ice" within "ice_cubes".
        QTest::newRow("recipe does not contain, no recipe included")
            << QList{Row(u"Recipe"_s, kNotContains, u"ice"_s)}
            << QStringList{u"Double Rum"_s, u"Gimlet"_s, u"Lime Shot"_s, u"Plain"_s, u"Rum Neat"_s} << false << 0;
        // The condition is on the drink as a whole: Daiquiri has two lines without rum, Lime Juice
        // and Sugar, and is still left out because of Light Rum. K is 0, as there is no line to
        // look for.
        QTest::newRow("no ingredient contains") << QList{Row(u"Ingredient"_s, kNotContains, u"rum"_s)}
                                                << QStringList{u"Gimlet"_s, u"Plain"_s, kHostile} << true << 0;
        // A drink is left out when one ingredient holds both words, in either order: Lime Juice in
        // Daiquiri and Gimlet. Lime Shot has lime without juice and stays.
        QTest::newRow("no ingredient holds both words")
            << QList{Row(u"Ingredient"_s, kNotContains, u"juice lime"_s)}
            << QStringList{u"Double Rum"_s, u"Lime Shot"_s, u"Plain"_s, u"Rum Neat"_s, kHostile} << true << 0;
        // Three of the four drinks with lime also have an ingredient with rum, which leaves
        // Gimlet. Only the "Contains" row counts towards K.
        QTest::newRow("contains And does not contain")
            << QList{Row(u"Ingredient"_s, kContains, u"lime"_s), Row(u"Ingredient"_s, kNotContains, u"rum"_s, u"And"_s)}
            << QStringList{u"Gimlet"_s} << true << 1;
        // "Is Between": both ends included, either order.
        QTest::newRow("price between") << QList{Row(u"Price"_s, kBetween, u"4;5"_s)}
                                       << QStringList{u"Gimlet"_s, u"Lime Shot"_s} << false << 0;
        // The ends may come in either order and with spaces: " 6.50 ; 5 " is the range 5 to 6.5,
        // and both drinks found lie exactly on an end.
        QTest::newRow("price between, high first") << QList{Row(u"Price"_s, kBetween, u" 6.50 ; 5 "_s)}
                                                   << QStringList{u"Daiquiri"_s, u"Gimlet"_s} << false << 0;
        // Plain costs 1.25, the upper end itself.
        QTest::newRow("cost between") << QList{Row(u"Cost"_s, kBetween, u"1;1.25"_s)} << QStringList{u"Plain"_s}
                                      << false << 0;

        // Values are searched for literally: only '*' is a wildcard.
        QTest::newRow("quotes and percent")
            << QList{Row(u"Name"_s, kContains, u"\"100%\""_s)} << QStringList{kHostile} << false << 0;
        // As a LIKE wildcard a lone percent sign would match all seven names; taken literally it
        // is in one.
        QTest::newRow("percent alone") << QList{Row(u"Name"_s, kContains, u"%"_s)} << QStringList{kHostile} << false
                                       << 0;
        // In LIKE an underscore stands for any one character, so without escaping it this would
        // find every drink as well.
        QTest::newRow("underscore") << QList{Row(u"Name"_s, kContains, u"_"_s)} << QStringList{kHostile} << false << 0;
        // Taken as a set of characters the brackets would match other names too, Daiquiri by its a
        // for one. As plain text, with case ignored, they are in one name.
        QTest::newRow("brackets") << QList{Row(u"Name"_s, kContains, u"[special]"_s)} << QStringList{kHostile} << false
                                  << 0;
        QTest::newRow("comment and semicolon")
            << QList{Row(u"Name"_s, kEqual, kHostile)} << QStringList{kHostile} << false << 0;
        // The star spans the space, the quote and 100 between "m's" and the percent sign, which is
        // itself literal.
        QTest::newRow("apostrophe, star")
            << QList{Row(u"Name"_s, kContains, u"m's*%"_s)} << QStringList{kHostile} << false << 0;
        // The whole value is a text to look for, and no name contains it. search() also checks
        // afterwards that the table Drinks is still there.
        QTest::newRow("injection attempt")
            << QList{Row(u"Name"_s, kContains, u"x') OR 1=1; DROP TABLE Drinks; --"_s)} << none << false << 0;
        QTest::newRow("ingredient quote")
            << QList{Row(u"Ingredient"_s, kContains, u"\"when\""_s)} << QStringList{kHostile} << true << 1;
        QTest::newRow("ingredient hostile")
            << QList{Row(u"Ingredient"_s, kContains, u"_s [x] --;"_s)} << QStringList{kHostile} << true << 1;
        // The recipe reads 50% of ice_cubes, so percent and underscore both have to match as
        // themselves.
        QTest::newRow("recipe percent, underscore")
            << QList{Row(u"Recipe"_s, kContains, u"50% of ice_"_s)} << QStringList{kHostile} << false << 0;
    }

    void search()
    {
        QFETCH(QList<SearchRow>, rows);
        QFETCH(QStringList, expected);
        QFETCH(bool, ingredientForm);
        QFETCH(int, k);
        // The statement is checked apart from the result: with a K that is too low the recheck
        // could still bring out the right drinks, and the mistake would not show in the names.
        Result<search::SearchStatement> s = search::BuildAdvancedSearch(rows);
        QVERIFY(s);
        QCOMPARE(s->ingredientForm, ingredientForm);
        QCOMPARE(s->minimumLines, k);
        Result<QStringList> found = search::RunAdvancedSearch(*m_db, rows);
        QVERIFY2(found, found ? "" : qPrintable(found.error().text));
        QCOMPARE(*found, expected);
        // Nothing a value says is run.
        QVERIFY(m_db->hasTable(u"Drinks"_s));
    }

    // "Contains the word(s)": every word, in any order, not the words as one piece.
    void containsWords_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("reordered");
        QTest::newRow("ingredient") << u"Ingredient"_s << u"lime juice"_s << u"juice LIME"_s;
        // Daiquiri's recipe is "Shake with ice.", so "with shake" is not in it as one piece. The
        // two spaces in the reordered text must make no difference.
        QTest::newRow("recipe") << u"Recipe"_s << u"with shake"_s << u"shake  with"_s;
    }
    void containsWords()
    {
        QFETCH(QString, field);
        QFETCH(QString, words);
        QFETCH(QString, reordered);
        auto a = search::RunAdvancedSearch(*m_db, {Row(field, kContains, words)});
        auto b = search::RunAdvancedSearch(*m_db, {Row(field, kContains, reordered)});
        QVERIFY(a && b);
        // Two empty results would be equal as well, so the first must hold a drink before the
        // comparison means anything.
        QVERIFY(!a->isEmpty());
        QCOMPARE(b.value(), a.value());
        // With a word no drink has, nothing is found.
        auto none = search::RunAdvancedSearch(*m_db, {Row(field, kContains, words + u" zebra"_s)});
        QVERIFY(none);
        QVERIFY(none->isEmpty());
    }

    // A price in the locale's decimal form.
    void localeDecimals()
    {
        // A default-constructed QLocale is the default of the moment, kept here to be put back.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Read with the decimal comma, 4,25 lies above Lime Shot's 4 and below Gimlet's 5. The
        // ends of a range are parted by a semicolon, which leaves the comma free: 4.25 to 6.5
        // takes in Gimlet and, at the end, Daiquiri.
        auto found = search::RunAdvancedSearch(*m_db, {Row(u"Price"_s, u"Is Less Than"_s, u"4,25"_s)});
        auto between = search::RunAdvancedSearch(*m_db, {Row(u"Price"_s, kBetween, u"4,25;6,50"_s)});
        // Put back before the checks: a failed one returns from the test, and the tests after it
        // would run with the German locale.
        QLocale::setDefault(before);
        QVERIFY2(found, qPrintable(found ? QString() : found.error().text));
        QCOMPARE(found.value(), QStringList{u"Lime Shot"_s});
        QVERIFY2(between, qPrintable(between ? QString() : between.error().text));
        QCOMPARE(between.value(), (QStringList{u"Daiquiri"_s, u"Gimlet"_s}));
    }

    void minimumLines_data()
    {
        QTest::addColumn<QList<SearchRow>>("rows");
        QTest::addColumn<int>("k");
        const SearchRow ing = Row(u"Ingredient"_s, kContains, u"a"_s);
        const SearchRow orIng = Row(u"Ingredient"_s, kContains, u"b"_s, u"Or"_s);
        const SearchRow andIng = Row(u"Ingredient"_s, kContains, u"c"_s, u"And"_s);
        const SearchRow price = Row(u"Price"_s, kEqual, u"1"_s);
        QTest::newRow("none") << QList{price} << 0;
        QTest::newRow("row 1") << QList{ing} << 1;
        // An ingredient in row 1 counts one, each ingredient row joined by And one more, and one
        // joined by Or none: 1 + 1 + 0 + 1 = 3.
        QTest::newRow("And, Or, And") << QList{ing, andIng, orIng, andIng} << 3;
        // The price is no line, the And ingredient counts one and the Or ingredient none.
        QTest::newRow("not in row 1") << QList{price, andIng, orIng} << 1;
        // "Does Not Contain" adds nothing, in row 1 or after an And: 0 + 1 + 0.
        QTest::newRow("does not contain asks no line") << QList{Row(u"Ingredient"_s, kNotContains, u"a"_s), andIng,
                                                                Row(u"Ingredient"_s, kNotContains, u"d"_s, u"And"_s)}
                                                       << 1;
    }

    void minimumLines()
    {
        QFETCH(QList<SearchRow>, rows);
        QFETCH(int, k);
        QCOMPARE(search::MinimumLines(rows), k);
    }

    // text is a part of the expected message, enough to tell which check refused the rows and not
    // merely that one did.
    void problems_data()
    {
        QTest::addColumn<QList<SearchRow>>("rows");
        QTest::addColumn<QString>("text");
        QTest::newRow("no condition") << QList<SearchRow>{} << u"no condition"_s;
        QTest::newRow("price not a number") << QList{Row(u"Price"_s, kEqual, u"five"_s)} << u"not a number"_s;
        QTest::newRow("empty cost") << QList{Row(u"Cost"_s, kEqual, QString())} << u"not a number"_s;
        QTest::newRow("unknown field") << QList{Row(u"Colour"_s, kEqual, u"red"_s)} << u"not a field"_s;
        // The row's number decides: "Starts With" is offered for a name in row 1 but not in the
        // rows after it.
        QTest::newRow("row 2 has no Starts With")
            << QList{Row(u"Name"_s, kContains, u"a"_s), Row(u"Name"_s, u"Starts With"_s, u"b"_s, u"And"_s)}
            << u"not a comparison"_s;
        // "Is Between" needs exactly two numbers with a semicolon between them; one, three or a
        // word in place of a number are refused alike.
        QTest::newRow("between one number") << QList{Row(u"Price"_s, kBetween, u"4"_s)} << u"not two numbers"_s;
        QTest::newRow("between a word") << QList{Row(u"Cost"_s, kBetween, u"1;many"_s)} << u"not two numbers"_s;
        QTest::newRow("between three") << QList{Row(u"Cost"_s, kBetween, u"1;2;3"_s)} << u"not two numbers"_s;
        QTest::newRow("recipe is not between") << QList{Row(u"Recipe"_s, kBetween, u"1;2"_s)} << u"not a comparison"_s;
        QTest::newRow("no category chosen") << QList{Row(u"Category"_s, kEqual, QString())} << u"no category"_s;
    }

    void problems()
    {
        QFETCH(QList<SearchRow>, rows);
        QFETCH(QString, text);
        Result<QStringList> found = search::RunAdvancedSearch(*m_db, rows);
        QVERIFY(!found);
        // The different problems share one error code, so callers can tell a bad condition from a
        // database failure by the code, and the conditions from each other only by the text.
        QCOMPARE(found.error().code, int(ErrSearchCondition));
        QVERIFY2(found.error().text.contains(text), qPrintable(found.error().text));
        QVERIFY(search::SearchProblemText(found.error()).startsWith(u"There was a problem with the search: "_s));
    }

    void lists()
    {
        Result<QList<search::ListEntry>> cats = search::CategoryList(*m_db);
        QVERIFY(cats);
        QCOMPARE(*cats, (QList<search::ListEntry>{{u"Cocktail"_s, 1}, {u"Sour"_s, 2}}));
        const QList<search::ListEntry> glasses = search::GlassList();
        // The entries are not in order of their numbers: the first has 5 and the last 11. A place
        // in this list is therefore not the number that a Glassware condition takes as its value.
        QCOMPARE(glasses.size(), 24);
        QCOMPARE(glasses.first(), (search::ListEntry{u"Beer Mug"_s, 5}));
        QCOMPARE(glasses.last(), (search::ListEntry{u"White Wine Glass"_s, 11}));
        QVERIFY(glasses.contains(search::ListEntry{u"Whiskey Sour Glass"_s, 17}));
        // For a text field the row matters: row 1 has "Starts With" and "Ends With", and row 3
        // below has greater and less in their place. A price in row 2 offers a range but no
        // comparison of words.
        QCOMPARE(search::ComparisonsFor(u"Name"_s, 1),
                 (QStringList{u"Is Equal To"_s, u"Starts With"_s, u"Ends With"_s, kContains, kNotContains}));
        QCOMPARE(search::ComparisonsFor(u"Ingredient"_s, 3),
                 (QStringList{u"Is Equal To"_s, u"Is Greater Than"_s, u"Is Less Than"_s, kContains, kNotContains}));
        QCOMPARE(search::ComparisonsFor(u"Price"_s, 2),
                 (QStringList{u"Is Equal To"_s, u"Is Greater Than"_s, u"Is Less Than"_s, kBetween}));
        QCOMPARE(search::InitialComparison(u"Cost"_s), kEqual);
    }

    // -- Saved searches --------------------------------------------------------------------

    void savedRoundTrip_data()
    {
        // A definition is a flat list: field, comparison and value for row 1, then connector,
        // field, comparison and value for each row after it. So n rows make 4n - 1 items: 3 for
        // one row, 11 for three and 19 for five.
        QTest::addColumn<QList<SearchRow>>("rows");
        QTest::addColumn<int>("defRows");
        // Spaces at both ends and quotes belong to the value and have to come back unchanged.
        QTest::newRow("one row") << QList{Row(u"Name"_s, u"Starts With"_s, u" a \"b\" "_s)} << 3;
        QTest::newRow("five rows, text fields")
            << QList{Row(u"Ingredient"_s, kContains, u"rum"_s), Row(u"Recipe"_s, kEqual, u"Stir."_s, u"Or"_s),
                     Row(u"Price"_s, u"Is Less Than"_s, u"5.5"_s, u"And"_s), Row(u"Cost"_s, kEqual, u"1"_s, u"And"_s),
                     Row(u"Name"_s, u"Is Greater Than"_s, u"M"_s, u"Or"_s)}
            << 19;
        QTest::newRow("list fields, Marked")
            << QList{Row(u"Category"_s, kEqual, u"2"_s), Row(u"Glassware"_s, kEqual, u"15"_s, u"And"_s),
                     Row(u"Marked"_s, kEqual, u"1"_s, u"Or"_s)}
            << 11;
    }

    void savedRoundTrip()
    {
        QFETCH(QList<SearchRow>, rows);
        QFETCH(int, defRows);
        Result<qint64> id = search::SaveSearch(*m_db, u"Trip"_s, rows);
        QVERIFY(id);
        Result<QStringList> items = search::ReadSearchDefinition(*m_db, *id);
        QVERIFY(items);
        QCOMPARE(items->size(), defRows);
        QCOMPARE(*items, search::DefinitionItems(rows));
        QList<SearchRow> back = search::RowsFromDefinition(*items);
        // The stored list has no place for a connector before row 1, so it is taken from the input
        // before the rows are compared as a whole.
        back.first().connector = rows.first().connector;
        QCOMPARE(back, rows);
        // Leaves the shared database without saved searches, so the next data row starts as this
        // one did.
        QVERIFY(search::DeleteSavedSearch(*m_db, *id));
        // Reading the definition of a search that is gone is not an error but gives an empty list.
        QCOMPARE(search::ReadSearchDefinition(*m_db, *id)->size(), 0);
    }

    void savedIdentifiers()
    {
        QTemporaryDir dir;
        std::unique_ptr<db::Database> d = MakeSearchDatabase(dir.filePath(u"ids.mdb"_s));
        QVERIFY(d);
        const QList<SearchRow> one{Row(u"Name"_s, kContains, u"a"_s)};
        // The numbers begin at 1 in a database without saved searches, which is why this test
        // makes its own.
        QCOMPARE(search::SaveSearch(*d, u"Saved Search 1"_s, one).value(), 1);
        QCOMPARE(search::SaveSearch(*d, u"Saved Search 2"_s, one).value(), 2);
        // The highest deleted: its number comes back; a gap below the highest is not filled.
        QVERIFY(search::DeleteSavedSearch(*d, 2));
        // A new search gets the highest number in use plus one: with 2 deleted the highest is 1,
        // so 2 is given again.
        QCOMPARE(search::SaveSearch(*d, u"Again"_s, one).value(), 2);
        // Put in directly, with the higher number first. The next number is 7 + 1 = 8, not one
        // more than the row added last.
        QVERIFY(test::Exec(*d, u"INSERT INTO SavedSearch (SearchID, SearchName) VALUES (7, 'Outside'), (3, 'Low')"_s));
        QCOMPARE(search::SaveSearch(*d, u"After"_s, one).value(), 8);
        Result<QList<search::SavedSearchInfo>> all = search::ReadSavedSearches(*d);
        QVERIFY(all);
        QStringList names;
        for (const search::SavedSearchInfo& s : std::as_const(*all))
            names << s.name;
        // The list is in the order in which the searches were added, not by number: Outside with 7
        // stands before Low with 3.
        QCOMPARE(names, (QStringList{u"Saved Search 1"_s, u"Again"_s, u"Outside"_s, u"Low"_s, u"After"_s}));
        QCOMPARE(search::FindSavedSearches(*d, u"again"_s)->size(), 1);
        // Refused: no name, no row.
        QVERIFY(!search::SaveSearch(*d, QString(), one));
        QVERIFY(!search::SaveSearch(*d, u"Empty"_s, {}));
    }

    void savedReplaceAndRename()
    {
        QTemporaryDir dir;
        std::unique_ptr<db::Database> d = MakeSearchDatabase(dir.filePath(u"rename.mdb"_s));
        QVERIFY(d);
        const qint64 a = search::SaveSearch(*d, u"First"_s, {Row(u"Name"_s, kContains, u"a"_s)}).value();
        const qint64 b = search::SaveSearch(*d, u"Second"_s, {Row(u"Name"_s, kContains, u"b"_s)}).value();
        const QList<SearchRow> two{Row(u"Name"_s, kEqual, u"Gimlet"_s), Row(u"Name"_s, kEqual, u"Kir"_s, u"Or"_s)};
        // The new definition is longer than the old, 7 items for 3, so this covers rows being
        // added and not just overwritten.
        QVERIFY(search::ReplaceSavedSearch(*d, a, two));
        QCOMPARE(search::RowsFromDefinition(search::ReadSearchDefinition(*d, a).value()), two);
        // Item 2 is the value of row 1. It is still "b", so replacing the one search did not touch
        // the definition of the other.
        QCOMPARE(search::ReadSearchDefinition(*d, b)->value(2), u"b"_s);
        // As in SaveSearch, a search without rows is refused.
        QVERIFY(!search::ReplaceSavedSearch(*d, a, {}));
        QVERIFY(search::RenameSavedSearch(*d, a, u"Renamed"_s));
        // Found by its new name, in other letter case, and still under the same number.
        QCOMPARE(search::FindSavedSearches(*d, u"renamed"_s)->value(0).id, a);
        // A case variant of its own name is fine; another search's name, no name and a
        // missing search are refused.
        QVERIFY(search::RenameSavedSearch(*d, a, u"RENAMED"_s));
        // Names are compared without regard to case, so "second" clashes with Second, while a
        // search does not clash with itself.
        QVERIFY(!search::RenameSavedSearch(*d, a, u"second"_s));
        QVERIFY(!search::RenameSavedSearch(*d, a, QString()));
        QVERIFY(!search::RenameSavedSearch(*d, 99, u"Nobody"_s));
        QCOMPARE(search::ReadSavedSearches(*d)->size(), 2);
    }

    void savedFailureWritesNothing()
    {
        QTemporaryDir dir;
        std::unique_ptr<db::Database> d = MakeSearchDatabase(dir.filePath(u"fail.mdb"_s));
        QVERIFY(d);
        // Without this table the name can be written but not its rows. The save must then fail as
        // a whole, leaving no name in the list that has no definition behind it.
        QVERIFY(test::Exec(*d, u"DROP TABLE SavedSearchDef"_s));
        QVERIFY(!search::SaveSearch(*d, u"Lost"_s, {Row(u"Name"_s, kContains, u"a"_s)}));
        QCOMPARE(search::ReadSavedSearches(*d)->size(), 0);
    }

    void damagedDefinition_data()
    {
        // Row 1 takes three items and each later row four; an unfinished group at the end is
        // dropped, and five rows are the most that are loaded. So 9 items give 2 rows, with 2
        // items left over, and 23 items, enough for 6, give 5.
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("rows");
        QTest::newRow("two items") << 2 << 0;
        QTest::newRow("one row") << 3 << 1;
        QTest::newRow("incomplete second group") << 6 << 1;
        QTest::newRow("two rows and a piece") << 9 << 2;
        QTest::newRow("more than five rows") << 23 << 5;
    }

    void damagedDefinition()
    {
        QFETCH(int, items);
        QFETCH(int, rows);
        QStringList def{u"Name"_s, kContains, u"a"_s};
        // Grows by whole groups past the wanted length, and mid() then cuts it to size: for 6
        // items the list reaches 7 and loses the last value.
        while (def.size() < items)
            def << u"And"_s << u"Name"_s << kContains << u"b"_s;
        def = def.mid(0, items);
        const QList<SearchRow> loaded = search::RowsFromDefinition(def);
        QCOMPARE(loaded.size(), rows);
        // The second row's connector is the first item of its own group, so this also catches a
        // reader that is off by one item.
        if (rows > 1)
            QCOMPARE(loaded[1], Row(u"Name"_s, kContains, u"b"_s, u"And"_s));
    }

    void proposedName()
    {
        // The name that stands for an unsaved search has no number and does not count.
        QCOMPARE(search::ProposedSearchName({search::UnsavedSearchName()}), u"Saved Search 1"_s);
        QCOMPARE(search::ProposedSearchName({search::UnsavedSearchName(), u"Saved Search 1"_s, u"Saved Search 2"_s}),
                 u"Saved Search 3"_s);
        // One more than the highest number after "Saved Search " in just that spelling: the 9 in
        // lower case is passed over, as is "Saved Searches", and the free number 1 is not used.
        QCOMPARE(search::ProposedSearchName({u"Saved Search 2"_s, u"saved search 9"_s, u"Saved Searches"_s}),
                 u"Saved Search 3"_s);
    }

    // -- Similar drinks --------------------------------------------------------------------

    void similarRows_data()
    {
        QTest::addColumn<int>("ingredients");
        QTest::addColumn<int>("rows");
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("five") << 5 << 5;
        // A search has at most five rows, so the ingredients after the fifth are left out.
        QTest::newRow("seven") << 7 << 5;
    }

    void similarRows()
    {
        QFETCH(int, ingredients);
        QFETCH(int, rows);
        QStringList names;
        for (int i = 1; i <= ingredients; ++i)
            names << u"Ing %1"_s.arg(i);
        const QList<SearchRow> r = search::SimilarRows(names);
        QCOMPARE(r.size(), rows);
        for (qsizetype i = 0; i < r.size(); ++i) {
            // The order of the ingredients is kept, and each row after the first is joined by And,
            // so a similar drink has to meet them all.
            QCOMPARE(r[i], Row(u"Ingredient"_s, kContains, names[i], i == 0 ? QString() : u"And"_s));
        }
        // With an ingredient in row 1 and And before the rest, K equals the number of rows: a
        // drink needs at least as many matching lines.
        QCOMPARE(search::MinimumLines(r), rows);
    }

    void similarFindsTheDrink()
    {
        // A seven-line drink: its first five ingredients; it finds itself and the drink
        // holding all five, not the one holding only "Rum Cream" (a stem of "Rum").
        QTemporaryDir dir;
        std::unique_ptr<db::Database> d = test::MakeBareFixtureDatabase(dir.filePath(u"similar.mdb"_s));
        QVERIFY(d);
        const QStringList ings{u"Rum"_s, u"Rum Cream"_s, u"Cola"_s, u"Lime"_s, u"Ice"_s, u"Mint"_s, u"Salt"_s};
        for (int i = 0; i < ings.size(); ++i)
            QVERIFY(test::AddIngredient(*d, i + 1, ings[i]));
        QVERIFY(test::AddDrink(*d, 1, u"Seven"_s) && test::AddDrink(*d, 2, u"Five Plus"_s) &&
                test::AddDrink(*d, 3, u"Cream Only"_s));
        for (int i = 1; i <= 7; ++i)
            QVERIFY(test::AddLine(*d, 1, i, i));
        for (int i : {5, 4, 3, 2, 1})
            QVERIFY(test::AddLine(*d, 2, i, 6 - i));
        // The line Rum Cream contains "Rum" and "Rum Cream", so these four lines meet all five
        // conditions by connectors alone. It is K, which asks for five lines, that keeps the drink
        // out.
        QVERIFY(test::AddLine(*d, 3, 2, 1) && test::AddLine(*d, 3, 3, 2) && test::AddLine(*d, 3, 4, 3) &&
                test::AddLine(*d, 3, 5, 4));
        Result<db::QueryDef> lookup = d->queryDef(u"DrinkLookup"_s);
        QVERIFY(lookup);
        // The parameter is in lower case though the drink is named Seven; the lookup finds it all
        // the same.
        lookup->setParameter(u"DrinkName"_s, u"seven"_s);
        Result<std::unique_ptr<db::Recordset>> rows = lookup->openRecordset();
        QVERIFY(rows);
        // The ingredients come in the order of the drink's lines, which decides which five of them
        // are used.
        QCOMPARE(search::DrinkIngredients(*rows.value()), ings);
        const QList<SearchRow> similar = search::SimilarRows(ings);
        // Ice is the fifth of the seven; Mint and Salt, which Five Plus does not have, are not
        // asked for.
        QCOMPARE(similar.last().value, u"Ice"_s);
        QCOMPARE(search::RunAdvancedSearch(*d, similar).value(), (QStringList{u"Five Plus"_s, u"Seven"_s}));
        // One ingredient: every drink with an ingredient containing it.
        QCOMPARE(search::RunAdvancedSearch(*d, search::SimilarRows({u"rum"_s})).value(),
                 (QStringList{u"Cream Only"_s, u"Five Plus"_s, u"Seven"_s}));
    }
};

QTEST_GUILESS_MAIN(TestAdvSearch)
#include "test_advsearch.moc"
