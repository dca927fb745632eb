// SPDX-License-Identifier: GPL-3.0-or-later
// The simple searches as plain operations: each criterion in each view's arrangement gives
// the tree that view would show of the matching drinks, with the search's pictures and
// status text; the category list of the category search.

#include "common/glasses.h"
#include "search/simplesearch.h"
#include "support/fixtures.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <utility>
#include <QTest>

using namespace qfx;
using namespace Qt::Literals::StringLiterals;
using search::Criterion;
using views::ViewKind;

// Checks every search by running it on small databases built in a temporary directory. Three
// sources supply the expected result: trees written by hand for a fixed set of six drinks, the
// stored query read straight from the database, and plain SQL over generated drinks. The fixed
// database is made once before the tests and shared by those with hand-written results; tests that
// need odd or damaged data build their own file. Requests come from three small builders, and the
// results are flattened to strings where a tree is compared by eye. The metatype declarations let
// requests and views serve as columns of the test tables.
Q_DECLARE_METATYPE(qfx::search::SearchRequest)
Q_DECLARE_METATYPE(qfx::views::ViewKind)

namespace {

// Six drinks:
//   id name          glass cat marked liqCab lines (first = primary liquor) recipe
//   1  Alexander     15    1   yes    1      Brandy                         "Shake with ice."
//   2  Gimlet        15    2   no     2      Gin, Lime Juice                "Stir with ice."
//   3  Gin Sour      17    2   no     3      Gin, Lime Juice                "Shake hard."
//   4  Screwdriver   0     0   no     0      Vodka                          (none)
//   5  Vodka Gimlet  24    1   yes    0      Vodka, Lime Juice              "Build, then shake."
//   6  Moscow Mule   30    9   no     0      (no lines)                     "Build."
// Categories 1 "Cocktail", 2 "Sour", 3 "after dinner" (no drink), no row 0; category 9 is
// missing, so Moscow Mule counts as "Unknown / Other" with Screwdriver.
std::unique_ptr<db::Database> makeDatabase(const QString& path)
{
    using namespace test;
    // A null database is handed on as it is, so the caller's own check reports the failure.
    std::unique_ptr<db::Database> d = MakeBareFixtureDatabase(path);
    if (!d)
        return d;
    // The chain stops at the first insert that fails. The numbers of AddLine are drink, ingredient
    // and position: (2, 4, 2) makes Lime Juice the second line of Gimlet.
    const bool ok = AddCategory(*d, 1, u"Cocktail"_s) && AddCategory(*d, 2, u"Sour"_s) &&
                    AddCategory(*d, 3, u"after dinner"_s) && AddIngredient(*d, 1, u"Brandy"_s) &&
                    AddIngredient(*d, 2, u"Gin"_s) && AddIngredient(*d, 3, u"Vodka"_s) &&
                    AddIngredient(*d, 4, u"Lime Juice"_s) &&
                    AddDrink(*d, 1, u"Alexander"_s, 15, 1, true, 1, {}, {}, u"Shake with ice."_s) &&
                    AddDrink(*d, 2, u"Gimlet"_s, 15, 2, false, 2, {}, {}, u"Stir with ice."_s) &&
                    AddDrink(*d, 3, u"Gin Sour"_s, 17, 2, false, 3, {}, {}, u"Shake hard."_s) &&
                    AddDrink(*d, 4, u"Screwdriver"_s, 0, 0, false, 0) &&
                    AddDrink(*d, 5, u"Vodka Gimlet"_s, 24, 1, true, 0, {}, {}, u"Build, then shake."_s) &&
                    AddDrink(*d, 6, u"Moscow Mule"_s, 30, 9, false, 0, {}, {}, u"Build."_s) && AddLine(*d, 1, 1, 1) &&
                    AddLine(*d, 2, 2, 1) && AddLine(*d, 2, 4, 2) && AddLine(*d, 3, 2, 1) && AddLine(*d, 3, 4, 2) &&
                    AddLine(*d, 4, 3, 1) && AddLine(*d, 5, 3, 1) && AddLine(*d, 5, 4, 2);
    // The move is needed because a unique_ptr cannot be copied into the result of the conditional.
    // After a failed insert the half-filled database is closed with d and the caller gets null.
    return ok ? std::move(d) : nullptr;
}

// Serves the three criteria that search by text: name, ingredient and recipe. With first set, the
// text has to stand at the start of the field instead of anywhere in it.
search::SearchRequest text(Criterion c, const QString& t, bool first = false)
{
    search::SearchRequest r;
    r.criterion = c;
    r.text = t;
    r.matchFirst = first;
    return r;
}

// The id selects the drinks and the name only feeds the status text. The generated test relies on
// this when it passes names such as "gone" that no category has.
search::SearchRequest category(qint64 typeId, const QString& name)
{
    search::SearchRequest r;
    r.criterion = Criterion::Category;
    r.typeId = typeId;
    r.category = name;
    return r;
}

// Numbers 1 to 23 stand for themselves and 24 gathers everything else. 0 means that no glass was
// chosen and finds nothing.
search::SearchRequest glass(int n)
{
    search::SearchRequest r;
    r.criterion = Criterion::Glass;
    r.glass = n;
    return r;
}

// Each entry as "text@picture" (the picture it shows with its heading collapsed), drinks
// under a heading indented by two blanks.
QStringList render(const search::SearchResult& r)
{
    QStringList out;
    // Counts by index because HasChildren needs the position of the entry in the list, not the
    // entry alone.
    for (qsizetype i = 0; i < r.entries.size(); ++i) {
        const views::TreeEntry& e = r.entries[i];
        const int picture = views::PictureShown(r.pictures, e.picture, views::HasChildren(r.entries, i), false);
        // Indents start at 1, so a top entry gets no blanks and a drink at indent 2 gets two, as
        // in "  Gimlet@1".
        out << QString(2 * (e.indent - 1), u' ') + e.text + u'@' + QString::number(picture);
    }
    return out;
}

// The categories list in its plainest form: every drink looked at, its category looked up
// on its own. A search in the categories view gives these rows, kept to the drinks found.
const QString kPlainCategories = test::PlainCategoriesSql();

// "indent text" per entry of a grouped list, keeping only the drinks named in keep and the
// headings that still have one.
QStringList keptGroups(const QList<views::TreeEntry>& entries, const QSet<QString>& keep)
{
    QStringList out;
    // The heading waiting to be written. It goes out only once a drink below it is kept, so a
    // group with no kept drink leaves no trace.
    QString heading;
    for (const views::TreeEntry& e : entries) {
        if (e.indent == 1) {
            // Replaces a heading that is still waiting. The "1 " prefix keeps the string from
            // being empty even for a category with an empty name, so the isEmpty test below means
            // only "already written".
            heading = u"1 "_s + e.text;
        } else if (keep.contains(e.text)) {
            // With Cocktail holding Alexander and Vodka Gimlet, and only Vodka Gimlet in keep, the
            // output is "1 Cocktail", "2 Vodka Gimlet".
            if (!heading.isEmpty())
                out << heading;
            // Cleared so that a second kept drink of the same group does not write the heading
            // again.
            heading.clear();
            out << QString::number(e.indent) + u' ' + e.text;
        }
    }
    return out;
}

} // namespace

// Qt Test runs the private slots as tests, with initTestCase before all others and each _data slot
// supplying the rows of the test it is named after.
class TestSimpleSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A failure here keeps Qt Test from running the other tests, so they can dereference m_db
    // without checking it.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_db = makeDatabase(m_dir.filePath(u"DRINKS96.MDB"_s));
        QVERIFY(m_db);
    }

    // An empty text finds what the stored query of the search finds, in every view: drinks
    // with a line of a named ingredient (not only the first), or with a recipe (an empty one
    // too), and no others.
    void emptyTextAsTheStoredQuery_data()
    {
        QTest::addColumn<Criterion>("criterion");
        QTest::addColumn<bool>("first");
        // Two criteria times two ways of matching give four rows, from "ingredient" to "recipe,
        // first".
        for (const Criterion c : {Criterion::Ingredient, Criterion::Recipe}) {
            for (const bool first : {false, true})
                QTest::addRow("%s%s", c == Criterion::Ingredient ? "ingredient" : "recipe", first ? ", first" : "")
                    << c << first;
        }
    }
    void emptyTextAsTheStoredQuery()
    {
        QFETCH(Criterion, criterion);
        QFETCH(bool, first);
        const QString path = m_dir.filePath(u"empty-text.mdb"_s);
        // Static, so the file is built for the first row and the remaining rows read the same
        // database.
        static std::unique_ptr<db::Database> odd;
        if (!odd) {
            odd = makeDatabase(path);
            QVERIFY(odd);
            // A line of an ingredient without a name, a line of no ingredient, an empty recipe.
            QVERIFY(odd->execute(u"INSERT INTO Ingredients (ID, Ingredient) VALUES (6, NULL)"_s));
            // The only line of this drink points to ingredient 6, which has a row but a NULL name,
            // so it is no line of a named ingredient.
            QVERIFY(test::AddDrink(*odd, 7, u"Nameless"_s, 1, 1, true, 1, {}, {}, QString()));
            QVERIFY(test::AddLine(*odd, 7, 6, 1));
            // Its line points to ingredient 99, which has no row at all. Together with drink 7
            // this covers both ways a line can lack a name.
            QVERIFY(test::AddDrink(*odd, 8, u"Lost Line"_s, 2, 2, false, 2));
            QVERIFY(test::AddLine(*odd, 8, 99, 1));
            QVERIFY(odd->execute(u"UPDATE Drinks SET Description = '' WHERE ID = 8"_s));
            // A nameless first line before a named one; no category, no glass, no recipe.
            QVERIFY(test::AddDrink(*odd, 9, u"Second Line"_s, 1, 1, false, 2));
            QVERIFY(test::AddLine(*odd, 9, 6, 1));
            // Gin as the second line should be enough for the ingredient search to find the drink,
            // although its first line has no name.
            QVERIFY(test::AddLine(*odd, 9, 2, 2));
            // AddDrink takes numbers for category and glass, so the NULLs are put in afterwards.
            // They matter in the views that group by these two fields.
            QVERIFY(odd->execute(u"UPDATE Drinks SET drinkType = NULL, GlassType = NULL WHERE ID = 9"_s));
        }
        for (const views::ViewInfo& v : views::ViewTable()) {
            const search::SearchRequest r = text(criterion, QString(), first);
            // The message asks for the error only when there is no value, since its text may be
            // worked out for a successful result as well.
            Result<search::SearchResult> found = search::RunSearch(*odd, v.kind, r);
            QVERIFY2(found, qPrintable(found ? QString() : found.error().text));
            // The stored query is looked up under the name that belongs to this criterion and
            // view, so each view is held against its own query.
            Result<db::QueryDef> stored = odd->queryDef(search::SearchQueryName(criterion, v.kind));
            QVERIFY(stored);
            // Runs the stored SQL directly, with the pattern for an empty text ("**" when matching
            // anywhere) and the same entry rules as the search. Any difference must therefore come
            // from the rows that RunSearch finds.
            Result<QList<views::TreeEntry>> expected = views::ReadEntries(
                *odd, stored->sql(), {{search::ParameterName(criterion), search::SearchPattern({}, first)}},
                views::SearchEntryRules(v.kind));
            QVERIFY(expected);
            // Compares the whole lists, so order and headings count as well as the drinks. The
            // view's key in the message tells which pass of the loop failed.
            QVERIFY2(found->entries == expected.value(), qPrintable(v.key));
        }
    }

    void criterionByView_data()
    {
        QTest::addColumn<search::SearchRequest>("request");
        QTest::addColumn<ViewKind>("view");
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<QString>("status"); // "-": the status panel is left alone

        // Glass 0, 24 and 30 all show this name, so the expected headings below reuse it for each
        // of them.
        const QString unknownGlass = GlassName(0);
        const auto name = [](const QString& t, bool first = false) { return text(Criterion::Name, t, first); };

        // The name search in every arrangement.
        QTest::newRow("name, names: picture 1, marked too")
            << name(u"gi"_s) << ViewKind::Names << QStringList{u"Gimlet@1"_s, u"Gin Sour@1"_s, u"Vodka Gimlet@1"_s}
            << u"All drinks with 'gi' in the name."_s;
        // Brandy has no heading because Alexander, its only drink, does not contain "gi". Headings
        // show picture 3 in this view and drinks picture 1.
        QTest::newRow("name, liquors: headings of matching groups only")
            << name(u"gi"_s) << ViewKind::Liquors
            << QStringList{u"Gin@3"_s, u"  Gimlet@1"_s, u"  Gin Sour@1"_s, u"Vodka@3"_s, u"  Vodka Gimlet@1"_s}
            << u"All drinks with 'gi' in the name."_s;
        QTest::newRow("name, glasses") << name(u"gi"_s) << ViewKind::Glasses
                                       << QStringList{GlassName(15) + u"@2"_s, u"  Gimlet@1"_s,
                                                      GlassName(17) + u"@2"_s, u"  Gin Sour@1"_s,
                                                      unknownGlass + u"@2"_s,  u"  Vodka Gimlet@1"_s}
                                       << u"All drinks with 'gi' in the name."_s;
        // "after dinner" is absent because no drink belongs to it; the two other headings come in
        // order of name.
        QTest::newRow("name, categories")
            << name(u"gi"_s) << ViewKind::Categories
            << QStringList{u"Cocktail@6"_s, u"  Vodka Gimlet@1"_s, u"Sour@6"_s, u"  Gimlet@1"_s, u"  Gin Sour@1"_s}
            << u"All drinks with 'gi' in the name."_s;
        // Vodka Gimlet is the only marked drink with "gi" in its name. Alexander is marked too but
        // does not match.
        QTest::newRow("name, marked: marked drinks only, marked status")
            << name(u"gi"_s) << ViewKind::Marked << QStringList{u"Vodka Gimlet@10"_s}
            << u"All marked drinks with 'gi' in the name."_s;
        // Ratings 2 and 3 give pictures 8 and 9. Vodka Gimlet matches the text but has rating 0,
        // so this view leaves it out.
        QTest::newRow("name, cabinet: rated drinks only, picture by rating")
            << name(u"gi"_s) << ViewKind::LiqCab << QStringList{u"Gimlet@8"_s, u"Gin Sour@9"_s}
            << u"All drinks with 'gi' in the name."_s;
        // Capitals in the text still match "Gimlet" and "Gin Sour". Vodka Gimlet drops out because
        // its "Gim" does not start the name. The status text quotes the search as it was typed.
        QTest::newRow("name, first letters only")
            << name(u"GI"_s, true) << ViewKind::Names << QStringList{u"Gimlet@1"_s, u"Gin Sour@1"_s}
            << u"All drinks with 'GI' in the name."_s;
        QTest::newRow("name, empty text lists the whole view")
            << name(QString()) << ViewKind::Names
            << QStringList{u"Alexander@1"_s,   u"Gimlet@1"_s,      u"Gin Sour@1"_s,
                           u"Moscow Mule@1"_s, u"Screwdriver@1"_s, u"Vodka Gimlet@1"_s}
            << u"All drinks with '' in the name."_s;
        // Drinks 1 to 3 are the rated ones; rating 1 shows picture 5.
        QTest::newRow("name, empty text, first letters, cabinet")
            << name(QString(), true) << ViewKind::LiqCab
            << QStringList{u"Alexander@5"_s, u"Gimlet@8"_s, u"Gin Sour@9"_s} << u"All drinks with '' in the name."_s;
        // The star stands for any run of letters, here the "odka " between "V" and "Gim".
        QTest::newRow("name, '*' inside the text")
            << name(u"v*gim"_s) << ViewKind::Names << QStringList{u"Vodka Gimlet@1"_s}
            << u"All drinks with 'v*gim' in the name."_s;
        // No name holds these two characters. If they acted as SQL wildcards, the text would match
        // every name instead of none.
        QTest::newRow("name, '%' and '_' are literal") << name(u"%_"_s) << ViewKind::Names << QStringList() << u"-"_s;
        // Gin Sour matches the text but is not marked, so the tree is empty and no status is set.
        QTest::newRow("name, nothing in the marked view")
            << name(u"sour"_s) << ViewKind::Marked << QStringList() << u"-"_s;

        // The ingredient search.
        QTest::newRow("ingredient, names") << text(Criterion::Ingredient, u"lime"_s) << ViewKind::Names
                                           << QStringList{u"Gimlet@1"_s, u"Gin Sour@1"_s, u"Vodka Gimlet@1"_s}
                                           << u"All drinks with ingredients containing the string 'lime'"_s;
        QTest::newRow("ingredient, marked")
            << text(Criterion::Ingredient, u"lime"_s) << ViewKind::Marked << QStringList{u"Vodka Gimlet@10"_s}
            << u"All marked drinks with ingredients containing the string 'lime'"_s;
        // Lime Juice is the second line of all three drinks, yet the headings are Gin and Vodka,
        // their first lines.
        QTest::newRow("ingredient, liquors: grouped by primary liquor, not by the match")
            << text(Criterion::Ingredient, u"lime"_s) << ViewKind::Liquors
            << QStringList{u"Gin@3"_s, u"  Gimlet@1"_s, u"  Gin Sour@1"_s, u"Vodka@3"_s, u"  Vodka Gimlet@1"_s}
            << u"All drinks with ingredients containing the string 'lime'"_s;
        // Moscow Mule has no lines and is the one drink missing from the list.
        QTest::newRow("ingredient, empty text: every drink with a line")
            << text(Criterion::Ingredient, QString(), true) << ViewKind::Names
            << QStringList{u"Alexander@1"_s, u"Gimlet@1"_s, u"Gin Sour@1"_s, u"Screwdriver@1"_s, u"Vodka Gimlet@1"_s}
            << u"All drinks with ingredients containing the string ''"_s;

        // The recipe search.
        QTest::newRow("recipe, anywhere") << text(Criterion::Recipe, u"shake"_s) << ViewKind::Names
                                          << QStringList{u"Alexander@1"_s, u"Gin Sour@1"_s, u"Vodka Gimlet@1"_s}
                                          << u"All drinks with 'shake' in the description"_s;
        // "Build, then shake." has the word, but not at its start. Alexander and Gin Sour begin
        // with it and are both rated.
        QTest::newRow("recipe, first letters only, cabinet")
            << text(Criterion::Recipe, u"shake"_s, true) << ViewKind::LiqCab
            << QStringList{u"Alexander@5"_s, u"Gin Sour@9"_s} << u"All drinks with 'shake' in the description"_s;
        // Five drinks have a recipe, all but Screwdriver; of these only Alexander and Vodka Gimlet
        // are marked.
        QTest::newRow("recipe, empty text: every drink with a recipe")
            << text(Criterion::Recipe, QString()) << ViewKind::Marked
            << QStringList{u"Alexander@10"_s, u"Vodka Gimlet@10"_s}
            << u"All marked drinks with '' in the description"_s;

        // The category search.
        QTest::newRow("category, names") << category(2, u"Sour"_s) << ViewKind::Names
                                         << QStringList{u"Gimlet@1"_s, u"Gin Sour@1"_s}
                                         << u"All drinks with 'Sour' as the category"_s;
        QTest::newRow("category, categories") << category(2, u"Sour"_s) << ViewKind::Categories
                                              << QStringList{u"Sour@6"_s, u"  Gimlet@1"_s, u"  Gin Sour@1"_s}
                                              << u"All drinks with 'Sour' as the category"_s;
        // Screwdriver stores category 0 and Moscow Mule category 9, and neither has a row. The
        // groups follow the stored glass number, so the same heading text appears twice.
        QTest::newRow("category 0 takes the missing categories; glasses head 0 and 30 apart")
            << category(0, u"Unknown / Other"_s) << ViewKind::Glasses
            << QStringList{unknownGlass + u"@2"_s, u"  Screwdriver@1"_s, unknownGlass + u"@2"_s, u"  Moscow Mule@1"_s}
            << u"All drinks with 'Unknown / Other' as the category"_s;
        QTest::newRow("category without drinks")
            << category(3, u"after dinner"_s) << ViewKind::Names << QStringList() << u"-"_s;
        // Both drinks of category 1 happen to be marked, so the view removes none of them and only
        // picture and status text change.
        QTest::newRow("category, marked")
            << category(1, u"Cocktail"_s) << ViewKind::Marked << QStringList{u"Alexander@10"_s, u"Vodka Gimlet@10"_s}
            << u"All marked drinks with 'Cocktail' as the category"_s;

        // The glass search leaves the status panel alone.
        QTest::newRow("glass 24 takes 0, 24 and numbers past 23")
            << glass(24) << ViewKind::Names << QStringList{u"Moscow Mule@1"_s, u"Screwdriver@1"_s, u"Vodka Gimlet@1"_s}
            << u"-"_s;
        QTest::newRow("glass, liquors") << glass(15) << ViewKind::Liquors
                                        << QStringList{u"Brandy@3"_s, u"  Alexander@1"_s, u"Gin@3"_s, u"  Gimlet@1"_s}
                                        << u"-"_s;
        QTest::newRow("glass, cabinet") << glass(17) << ViewKind::LiqCab << QStringList{u"Gin Sour@9"_s} << u"-"_s;
        // Screwdriver stores glass 0, but a request for 0 must not find it; only a request for 24
        // does.
        QTest::newRow("no glass chosen finds nothing") << glass(0) << ViewKind::Names << QStringList() << u"-"_s;
    }

    void criterionByView()
    {
        QFETCH(search::SearchRequest, request);
        QFETCH(ViewKind, view);
        QFETCH(QStringList, tree);
        QFETCH(QString, status);

        Result<search::SearchResult> r = search::RunSearch(*m_db, view, request);
        QVERIFY2(r, qPrintable(r ? QString() : r.error().text));
        QCOMPARE(r->kind, view);
        QCOMPARE(render(*r), tree);
        // Found must agree with the tree, so a search without matches is a success with no
        // entries, not an error.
        QCOMPARE(r->Found(), !tree.isEmpty());
        // A result without a status text is turned into "-", the mark used in the table, so "no
        // status" and an empty status stay distinct.
        QCOMPARE(r->status.value_or(u"-"_s), status);
        QCOMPARE(r->pictures, views::SearchEntryRules(view).pictures);
        // In a grouped view the first entry is a heading, not a drink, so there is no first drink
        // to show even when the search found some.
        QCOMPARE(r->ShowsFirstDrink(), !tree.isEmpty() && !views::GetViewInfo(view).grouped);
    }

    void queryChosenByView_data()
    {
        QTest::addColumn<Criterion>("criterion");
        // Optional, so that a row can stand for the state in which no view has been built.
        QTest::addColumn<std::optional<ViewKind>>("view");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("parameter");
        QTest::newRow("name, names") << Criterion::Name << std::optional(ViewKind::Names) << u"NameSearchByName"_s
                                     << u"aName"_s;
        QTest::newRow("ingredient, liquors")
            << Criterion::Ingredient << std::optional(ViewKind::Liquors) << u"IngSearchByPL"_s << u"sName"_s;
        QTest::newRow("recipe, glasses") << Criterion::Recipe << std::optional(ViewKind::Glasses)
                                         << u"DescSearchByGlass"_s << u"sName"_s;
        QTest::newRow("category, categories")
            << Criterion::Category << std::optional(ViewKind::Categories) << u"CatSearchByCat"_s << u"nType"_s;
        QTest::newRow("glass, marked") << Criterion::Glass << std::optional(ViewKind::Marked) << u"GlassSearchByMark"_s
                                       << u"nGlass"_s;
        QTest::newRow("name, cabinet") << Criterion::Name << std::optional(ViewKind::LiqCab) << u"NameSearchByLiqCab"_s
                                       << u"aName"_s;
        QTest::newRow("no view built yet: names")
            << Criterion::Name << std::optional<ViewKind>() << u"NameSearchByName"_s << u"aName"_s;
    }

    void queryChosenByView()
    {
        QFETCH(Criterion, criterion);
        QFETCH(std::optional<ViewKind>, view);
        QFETCH(QString, query);
        QFETCH(QString, parameter);
        // SearchView settles which view is meant before the query is named; an empty optional ends
        // up at the names view.
        QCOMPARE(search::SearchQueryName(criterion, search::SearchView(view)), query);
        QCOMPARE(search::ParameterName(criterion), parameter);
        // Every query is in the database and takes that parameter.
        Result<db::QueryDef> q = m_db->queryDef(query);
        QVERIFY(q);
        // Compares the whole list, so a query with a second parameter fails as well as one with a
        // wrong name.
        QCOMPARE(q->parameterNames(), QStringList{parameter});
    }

    void patterns()
    {
        QCOMPARE(search::SearchPattern(u"sour"_s, false), u"*sour*"_s);
        QCOMPARE(search::SearchPattern(u"sour"_s, true), u"sour*"_s);
        // An empty text keeps both stars instead of shrinking to one or to nothing.
        QCOMPARE(search::SearchPattern(QString(), false), u"**"_s);
        QCOMPARE(search::SearchPattern(u" a "_s, true), u" a *"_s); // not trimmed
    }

    void categoriesInListOrder()
    {
        Result<QList<search::CategoryChoice>> c = search::SearchCategories(*m_db);
        QVERIFY(c);
        // "after dinner" comes before "Cocktail", so case is ignored: by character code the small
        // "a" would sort last. The ids 3, 1, 2 show that the order is not that of the table.
        const QList<search::CategoryChoice> expected{{u"after dinner"_s, 3}, {u"Cocktail"_s, 1}, {u"Sour"_s, 2}};
        QCOMPARE(c.value(), expected);
    }

    // Generated databases whose drinks have every kind of category and glass value (one that
    // exists, none, 0 with and without a row 0, one no row has, a text, a fraction) and names
    // with accents and ligatures: every search in the categories view lists the drinks the
    // same search finds in the names view, grouped as the plain categories list groups them.
    void searchesOfGeneratedDrinks_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 8; ++seed)
            QTest::newRow(qPrintable(u"seed %1"_s.arg(seed))) << seed;
    }
    void searchesOfGeneratedDrinks()
    {
        QFETCH(quint32, seed);
        // A fixed seed gives the same sequence on each run, so a failing row can be repeated.
        // Adding or removing a draw shifts all values drawn after it.
        QRandomGenerator rng(seed);
        std::unique_ptr<db::Database> d =
            test::MakeBareFixtureDatabase(m_dir.filePath(u"generated-%1.mdb"_s.arg(seed)));
        QVERIFY(d);
        // "Unknown / Other" is offered as a real category name too, so it can meet the label that
        // drinks without a category get.
        const QStringList typeNames{u"Cocktail"_s, u"Éclat"_s, u"sour"_s, u"Unknown / Other"_s, u"Über"_s};
        QList<qint64> typeIds;
        for (int t = 0; t < typeNames.size(); ++t) {
            // The ids are 0, 3, 6, 9 and 12, which leaves gaps between them.
            const int id = t * 3;
            // Row 0 is left out about half the time and each other row about a quarter of the
            // time, so both cases of category 0 come up.
            if ((t == 0 && rng.bounded(2) == 0) || (t > 0 && rng.bounded(4) == 0))
                continue;
            // The name is drawn separately for each id, so two categories of one database may
            // share a name and must still group as the plain list does.
            QVERIFY(test::AddCategory(*d, id, typeNames.at(rng.bounded(typeNames.size()))));
            typeIds << id;
        }
        const QStringList ingredients{u"Gin"_s, u"Vodka"_s, u"Äpfelkorn"_s};
        for (int i = 0; i < ingredients.size(); ++i)
            QVERIFY(test::AddIngredient(*d, i + 1, ingredients.at(i)));
        const QStringList stems{u"Alpha"_s,  u"beta"_s,     u"Ćuba"_s,   u"éclair"_s,
                                u"Mojito"_s, u"\uFB01zz"_s, u"Eclipse"_s};
        const QStringList recipes{u"Shake."_s, u"Stir, then shake."_s, u"Build."_s, QString()};
        // Pieces of SQL, pasted into the UPDATE below as they are, which is why the texts carry
        // their own quotes. 101 lies above the highest possible id, 12, so no category row has it.
        const QStringList values{u"NULL"_s, u"0"_s, u"''"_s, u"'Sour'"_s, u"2.5"_s, u"101"_s};
        // 2.5 lies between 1 and 23 and keeps its own value, so no whole glass number finds it.
        // -1, 23.5 and 'Tall' fall outside that range and count as glass 24.
        const QStringList glassValues{u"NULL"_s, u"0"_s, u"-1"_s, u"2.5"_s, u"23.5"_s, u"24"_s, u"'Tall'"_s};
        const int drinks = 20 + rng.bounded(40);
        for (int i = 1; i <= drinks; ++i) {
            // The number makes each name unique. The comparison with the plain list depends on it,
            // because keptGroups knows drinks by name alone.
            const QString name = stems.at(rng.bounded(stems.size())) + u' ' + QString::number(i);
            QVERIFY(test::AddDrink(*d, i, name, 1 + rng.bounded(26), 0, rng.bounded(2) == 0, 0, {}, {},
                                   recipes.at(rng.bounded(recipes.size()))));
            // The limit is drawn anew on each pass and is at most 2, so a drink gets no line, one
            // or two.
            for (int line = 1; line <= int(rng.bounded(3)); ++line)
                QVERIFY(test::AddLine(*d, i, 1 + int(rng.bounded(3)), line));
            // Six odd values and three more numbers: a pick of 6, 7 or 8 means a category that
            // exists.
            const quint32 pick = rng.bounded(quint32(values.size()) + 3);
            // When no category was made there is no id to draw from, and 1 stands in; as the ids
            // are multiples of 3, it never has a row.
            const QString value = pick < quint32(values.size()) ? values.at(pick)
                                  : typeIds.isEmpty()           ? u"1"_s
                                                      : QString::number(typeIds.at(rng.bounded(typeIds.size())));
            QVERIFY(test::Exec(*d, u"UPDATE Drinks SET drinkType = %1 WHERE ID = %2"_s.arg(value).arg(i)));
            // Seven of the eleven outcomes overwrite the glass with an odd value; the other four
            // keep the number from 1 to 26 given to AddDrink.
            const quint32 oddGlass = rng.bounded(quint32(glassValues.size()) + 4);
            if (oddGlass < quint32(glassValues.size()))
                QVERIFY(test::Exec(
                    *d, u"UPDATE Drinks SET GlassType = %1 WHERE ID = %2"_s.arg(glassValues.at(oddGlass)).arg(i)));
        }
        // Read once without any condition; each request below then cuts this list down to its own
        // drinks.
        Result<QList<views::TreeEntry>> plain =
            views::ReadEntries(*d, kPlainCategories, {}, views::SearchEntryRules(ViewKind::Categories));
        QVERIFY2(plain, qPrintable(plain ? QString() : plain.error().text));

        QList<search::SearchRequest> requests{text(Criterion::Name, u"a"_s),
                                              text(Criterion::Name, u"b"_s, true),
                                              text(Criterion::Name, QString()),
                                              text(Criterion::Ingredient, u"gin"_s),
                                              text(Criterion::Ingredient, QString()),
                                              text(Criterion::Recipe, u"shake"_s),
                                              text(Criterion::Recipe, u"*"_s),
                                              category(0, u"none"_s),
                                              category(101, u"gone"_s),
                                              glass(1 + rng.bounded(24)),
                                              glass(24),
                                              text(Criterion::Name, u"É"_s, true),
                                              text(Criterion::Name, u"ć"_s, true),
                                              text(Criterion::Name, u"ALP"_s, true),
                                              text(Criterion::Name, u"fi"_s, true),
                                              text(Criterion::Name, u"\uFB01"_s, true),
                                              text(Criterion::Name, u"zz"_s, true),
                                              text(Criterion::Name, u"*"_s, true)};
        // Adds a search for each category that was made, so existing ids are tested next to 0 and
        // the absent 101.
        for (const qint64 id : typeIds)
            requests << category(id, u"kept"_s);
        for (const search::SearchRequest& r : requests) {
            const QString what = u"%1 '%2' %3 %4"_s.arg(int(r.criterion)).arg(r.text).arg(r.typeId).arg(r.glass);
            Result<search::SearchResult> names = search::RunSearch(*d, ViewKind::Names, r);
            QVERIFY2(names, qPrintable(what));
            // A name, category or glass search in the names, glasses and liquors views lists
            // what the plainest form of its condition finds, every drink looked at.
            if (r.criterion == Criterion::Category || r.criterion == Criterion::Glass ||
                r.criterion == Criterion::Name) {
                // A pattern of stars alone finds each drink that has a name. For a category, the
                // id must have a row: 101 finds nothing, and drinks storing 101 turn up under 0
                // instead. NULL needs its own test there, because NULL NOT IN a filled list is not
                // true.
                const QString condition =
                    r.criterion == Criterion::Name
                        ? u"((D.Name IS NOT NULL AND trim(:p, '*') = '') OR D.Name LIKE :p)"_s
                    : r.criterion == Criterion::Category
                        ? u"(D.drinkType = :p AND :p IN (SELECT MT.TypeID FROM DrinkTypes AS MT)) OR (:p = 0 AND "
                          u"(D.drinkType IS NULL OR D.drinkType NOT IN (SELECT MT.TypeID FROM DrinkTypes AS MT)))"_s
                        : u"(CASE WHEN D.GlassType BETWEEN 1 AND 23 THEN D.GlassType ELSE 24 END) = :p"_s;
                const QVariant value = r.criterion == Criterion::Name
                                           ? QVariant(search::SearchPattern(r.text, r.matchFirst))
                                       : r.criterion == Criterion::Category ? QVariant(r.typeId)
                                                                            : QVariant(r.glass);
                // NOT INDEXED makes SQLite scan the drinks instead of using an index, so the
                // expected rows do not rest on the indexes. The condition contains an OR without
                // outer brackets; that works only while it is the whole WHERE clause.
                const QString names0 =
                    u"SELECT D.Name AS Name, D.Marked AS Marked FROM Drinks AS D NOT INDEXED WHERE %1 "_s
                    u"ORDER BY D.NameKey, D.Name"_s;
                // A missing glass counts as 0 both in the output and in the sort order, so these
                // drinks share one group with those that store 0.
                const QString glasses0 = u"SELECT COALESCE(D.GlassType, 0) AS GlassType, D.Name AS Name, D.Marked AS "_s
                                         u"Marked FROM Drinks AS D NOT INDEXED WHERE %1 "_s
                                         u"ORDER BY COALESCE(D.GlassType, 0), D.NameKey, D.Name"_s;
                // The join drops drinks whose FirstIngID matches no ingredient. P.ID in the order
                // keeps apart ingredients that have the same name.
                const QString liquors0 =
                    u"SELECT P.Ingredient AS Ingredient, D.Name AS Name, D.Marked AS Marked "_s
                    u"FROM Drinks AS D NOT INDEXED CROSS JOIN Ingredients AS P ON P.ID = D.FirstIngID "_s
                    u"WHERE %1 ORDER BY P.IngredientKey, P.Ingredient COLLATE BINARY, P.ID, "_s
                    u"D.NameKey, D.Name, D.ID"_s;
                for (const auto& [kind, sql] :
                     {std::pair{ViewKind::Names, names0}, std::pair{ViewKind::Glasses, glasses0},
                      std::pair{ViewKind::Liquors, liquors0}}) {
                    // The condition takes the place of %1, while the searched value is bound as p
                    // and never pasted into the SQL.
                    Result<QList<views::TreeEntry>> flat =
                        views::ReadEntries(*d, sql.arg(condition), {{u"p"_s, value}}, views::SearchEntryRules(kind));
                    QVERIFY(flat);
                    Result<search::SearchResult> inView = search::RunSearch(*d, kind, r);
                    QVERIFY2(inView, qPrintable(what));
                    QVERIFY2(inView->entries == flat.value(), qPrintable(what));
                }
            }
            // The names view has no headings, so each entry's text is a drink. Ingredient and
            // recipe searches skip the SQL comparison above and are tested here only for agreement
            // between the two views.
            QSet<QString> found;
            for (const views::TreeEntry& e : names->entries)
                found.insert(e.text);
            Result<search::SearchResult> grouped = search::RunSearch(*d, ViewKind::Categories, r);
            QVERIFY2(grouped, qPrintable(what));
            // Brings the result into the "indent text" form that keptGroups returns, so headings,
            // drinks and their order are compared together.
            QStringList shown;
            for (const views::TreeEntry& e : grouped->entries)
                shown << QString::number(e.indent) + u' ' + e.text;
            QVERIFY2(shown == keptGroups(*plain, found), qPrintable(what));
        }
    }

    void missingQueryIsAnError()
    {
        // A directory and database of its own, because the deletion below would spoil the shared
        // one for other tests.
        QTemporaryDir dir;
        std::unique_ptr<db::Database> bare = test::MakeBareFixtureDatabase(dir.filePath(u"x.mdb"_s));
        QVERIFY(bare);
        // Removes just the query that a name search in the liquors view runs.
        QVERIFY(test::Exec(*bare, u"DELETE FROM QueryDefs WHERE Name = 'NameSearchByPL'"_s));
        Result<search::SearchResult> r = search::RunSearch(*bare, ViewKind::Liquors, text(Criterion::Name, u"a"_s));
        // The search has to fail outright; a success with no entries would look the same as a
        // search that matched nothing.
        QVERIFY(!r);
    }

private:
    // Declared before the database, so it is destroyed after it: the file is closed before its
    // directory is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<db::Database> m_db;
};

// Runs the tests with a core application only, without a GUI. The moc file is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestSimpleSearch)
#include "test_simplesearch.moc"
