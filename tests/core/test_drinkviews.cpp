// SPDX-License-Identifier: GPL-3.0-or-later
// The six drink views as plain entries, the count panel text and the type-ahead search.

#include "drinks/drinkviews.h"
#include "support/fixtures.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qfx;
using views::PictureKind;
using views::TreeEntry;
using views::ViewKind;

// Builds the drink views from one small database and compares them with expected lists written as
// compact text lines. The database is filled once in initTestCase() and then read by the tests;
// those that need other rows make a file of their own. A view is checked as a whole, in slices,
// and against a plain query over generated data. Below that, the tests cover the rules that turn
// rows into entries, the packed form of the entries, the picture choice, the count text and the
// type-ahead search, mostly on hand-made input.
Q_DECLARE_METATYPE(ViewKind)

namespace {

// Turns a kind into a word so that a failed comparison can be read without knowing the enum's
// numbers.
QString kindText(PictureKind k)
{
    // There is no default branch, so a compiler that checks enums in switches can report a kind
    // added later. NotSet leaves the switch and gets the text after it.
    switch (k) {
    case PictureKind::Closed:
        return u"closed"_s;
    case PictureKind::Open:
        return u"open"_s;
    case PictureKind::Leaf:
        return u"leaf"_s;
    case PictureKind::NotSet:
        break;
    }
    return u"notset"_s;
}

// "indent kind text" per entry, for compact comparisons.
QStringList describe(const QList<TreeEntry>& entries)
{
    // A drink under a heading becomes for example "2 leaf Gimlet", a heading "1 closed Gin"; a
    // wrong level, picture or order all show in one string comparison.
    QStringList lines;
    for (const TreeEntry& e : entries)
        lines << QString::number(e.indent) + u' ' + kindText(e.picture) + u' ' + e.text;
    return lines;
}

// The numbers stand in the order closed, open, leaf, so "3/10/1" means 3 for closed, 10 for open
// and 1 for leaf.
QString pictures(const views::TreePictures& p)
{
    return u"%1/%2/%3"_s.arg(p.closed).arg(p.open).arg(p.leaf);
}

// The categories list in its plainest form: every drink looked at, its category looked up
// on its own, the whole sorted. The view's own query must give the same rows.
const QString kPlainCategories = test::PlainCategoriesSql();

} // namespace

// Data functions supply the rows for the test of the same name without the _data suffix. No test
// may change m_db, because all later ones expect the rows from initTestCase().
class TestDrinkViews : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir, so the database is closed before the directory with its file is
    // removed.
    std::unique_ptr<db::Database> m_db;

    // A database without settings or lookup rows; each test adds what it needs.
    std::unique_ptr<db::Database> freshDatabase(const QString& name)
    {
        // All files share one directory, so every caller has to pass a name not used before.
        return test::MakeBareFixtureDatabase(m_dir.filePath(name));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Without a usable directory no database can be created; a failure here makes Qt Test skip
        // the tests that follow.
        QVERIFY(m_dir.isValid());
        m_db = freshDatabase(u"views.mdb"_s);
        QVERIFY(m_db);
        db::Database& d = *m_db;
        // There is deliberately no category 0 or 9, so the drinks below that carry these numbers
        // have to be listed under the fallback heading.
        QVERIFY(test::AddCategory(d, 1, u"Cocktail"_s));
        QVERIFY(test::AddCategory(d, 2, u"Sour"_s));
        QVERIFY(test::AddIngredient(d, 1, u"Brandy"_s));
        QVERIFY(test::AddIngredient(d, 2, u"Gin"_s, 0, {}, {}, {}, true));
        QVERIFY(test::AddIngredient(d, 3, u"Vodka"_s));
        QVERIFY(test::AddIngredient(d, 4, u"Lime Juice"_s));
        // id, name, glass, category, marked, liqCab
        QVERIFY(test::AddDrink(d, 1, u"Alexander"_s, 15, 1, true, 1));
        QVERIFY(test::AddDrink(d, 2, u"Gimlet"_s, 15, 2, false, 2));
        QVERIFY(test::AddDrink(d, 3, u"Gin Sour"_s, 17, 2, false, 3));
        // Glass 0 and category 0 both lead to an "unknown" heading, and LiqCab 0 keeps the drink
        // out of the cabinet view.
        QVERIFY(test::AddDrink(d, 4, u"Screwdriver"_s, 0, 0, false, 0));
        QVERIFY(test::AddDrink(d, 5, u"Vodka Gimlet"_s, 24, 1, true, 0));
        // No lines (so no primary liquor), a glass number past the table, a missing category.
        QVERIFY(test::AddDrink(d, 6, u"Moscow Mule"_s, 30, 9, false, 0));
        // An empty mark is a third state beside marked and unmarked: the names view is expected to
        // show this drink with no kind.
        QVERIFY(test::Exec(d, u"UPDATE Drinks SET Marked = NULL WHERE ID = 3"_s));
        // The fourth number is the line's place in the drink. The first line decides the liquor
        // heading, so Lime Juice, which stands second wherever it occurs, heads none.
        QVERIFY(test::AddLine(d, 1, 1, 1, u"1 oz"_s));
        QVERIFY(test::AddLine(d, 2, 2, 1, u"2 oz"_s));
        QVERIFY(test::AddLine(d, 2, 4, 2, u"1/2 oz"_s));
        QVERIFY(test::AddLine(d, 3, 2, 1, u"2 oz"_s));
        QVERIFY(test::AddLine(d, 3, 4, 2, u"1 oz"_s));
        QVERIFY(test::AddLine(d, 4, 3, 1, u"2 oz"_s));
        QVERIFY(test::AddLine(d, 5, 3, 1, u"2 oz"_s));
        QVERIFY(test::AddLine(d, 5, 4, 2, u"1 oz"_s));
    }

    void buildView_data()
    {
        QTest::addColumn<ViewKind>("kind");
        QTest::addColumn<QString>("treePictures");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("count");

        // Six drinks sorted by name. The marked ones are open, the unmarked ones leaf, and Gin
        // Sour has the empty mark.
        QTest::newRow("names: marks give open and leaf, an empty mark no kind")
            << ViewKind::Names << u"1/10/1"_s
            << QStringList{u"1 open Alexander"_s,   u"1 leaf Gimlet"_s,      u"1 notset Gin Sour"_s,
                           u"1 leaf Moscow Mule"_s, u"1 leaf Screwdriver"_s, u"1 open Vodka Gimlet"_s}
            << u"6 Drinks"_s;
        // Moscow Mule has no lines and thus no liquor to stand under, which is why this view
        // counts 5 drinks and the names view 6.
        QTest::newRow("liquors: a heading per primary liquor; drinks without lines left out")
            << ViewKind::Liquors << u"3/10/1"_s
            << QStringList{u"1 closed Brandy"_s,    u"2 open Alexander"_s,   u"1 closed Gin"_s,
                           u"2 leaf Gimlet"_s,      u"2 notset Gin Sour"_s,  u"1 closed Vodka"_s,
                           u"2 leaf Screwdriver"_s, u"2 open Vodka Gimlet"_s}
            << u"5 Drinks"_s;
        // Headings follow the glass number, 0, 15, 17, 24, 30, and not their text. The last two
        // have the same text one after the other and still stay apart.
        QTest::newRow("glasses: 0, 24 and 30 each head an unknown glass of their own")
            << ViewKind::Glasses << u"2/10/1"_s
            << QStringList{u"1 closed Unknown Glass Type"_s,
                           u"2 leaf Screwdriver"_s,
                           u"1 closed Cocktail Glass"_s,
                           u"2 open Alexander"_s,
                           u"2 leaf Gimlet"_s,
                           u"1 closed Whisky Sour Glass"_s,
                           u"2 notset Gin Sour"_s,
                           u"1 closed Unknown Glass Type"_s,
                           u"2 open Vodka Gimlet"_s,
                           u"1 closed Unknown Glass Type"_s,
                           u"2 leaf Moscow Mule"_s}
            << u"6 Drinks"_s;
        // Category 0 and the missing category 9 share one heading here, unlike the unknown
        // glasses, and the drinks below it are sorted together by name.
        QTest::newRow("categories: headings without kind, drinks leaf, marks not shown")
            << ViewKind::Categories << u"6/7/1"_s << QStringList{u"1 notset Cocktail"_s,
                                                                 u"2 leaf Alexander"_s,
                                                                 u"2 leaf Vodka Gimlet"_s,
                                                                 u"1 notset Sour"_s,
                                                                 u"2 leaf Gimlet"_s,
                                                                 u"2 leaf Gin Sour"_s,
                                                                 u"1 notset Unknown / Other"_s,
                                                                 u"2 leaf Moscow Mule"_s,
                                                                 u"2 leaf Screwdriver"_s}
            << u"6 Drinks"_s;
        // The first drink counts as selected after the build, so the text gives a position and not
        // a total.
        QTest::newRow("marked: only marked drinks, count after the first is selected")
            << ViewKind::Marked << u"10/10/10"_s << QStringList{u"1 notset Alexander"_s, u"1 notset Vodka Gimlet"_s}
            << u"Drink 1 of 2"_s;
        // The three drinks with LiqCab 0 are left out, and the picture comes from LiqCab instead
        // of the mark.
        QTest::newRow("liquor cabinet: 1 leaf, 2 closed, 3 open")
            << ViewKind::LiqCab << u"8/9/5"_s
            << QStringList{u"1 leaf Alexander"_s, u"1 closed Gimlet"_s, u"1 open Gin Sour"_s} << u"Drink 1 of 3"_s;
    }
    void buildView()
    {
        QFETCH(ViewKind, kind);
        QFETCH(QString, treePictures);
        QFETCH(QStringList, entries);
        QFETCH(QString, count);

        // Starts at -1 so that a callback that is never called can't be mistaken for a maximum of
        // 0.
        qint64 maximum = -1;
        QList<qint64> steps;
        // The first callback receives the number of rows to come, the second the number of drinks
        // done so far.
        views::BuildProgress progress{[&](qint64 m) { maximum = m; }, [&](qint64 n) { steps << n; }};
        Result<views::ViewBuild> built = views::BuildView(*m_db, kind, progress);
        // The condition is repeated in the message so that error() isn't read from a result that
        // holds a value.
        QVERIFY2(built.ok(), built.ok() ? "" : qPrintable(built.error().text));
        QVERIFY(built->changed);
        QCOMPARE(pictures(built->pictures), treePictures);
        QCOMPARE(describe(built->entries), entries);
        QCOMPARE(views::CountTextAfterBuild(kind, built->entries), count);

        // The bar's maximum is the number of rows; it counts drinks, not headings.
        QList<qint64> expectedSteps;
        for (const TreeEntry& e : std::as_const(built->entries)) {
            // In a grouped view a drink is recognised by indent 2; in a flat one every entry is a
            // drink at indent 1. The liquors view has 8 entries with 3 headings, so the expected
            // steps are 1 to 5.
            if (e.indent == 2 || !views::GetViewInfo(kind).grouped)
                expectedSteps << expectedSteps.size() + 1;
        }
        // The expected list is built from the entries, so the maximum and the last step both have
        // to equal the number of drinks.
        QCOMPARE(maximum, expectedSteps.size());
        QCOMPARE(steps, expectedSteps);
    }

    // A view read a slice at a time gives the entries of the whole read, whatever the slice:
    // a heading never ends a slice without its first drink.
    void viewReadInSlices_data()
    {
        QTest::addColumn<ViewKind>("kind");
        // Taking the rows from the view table means that a view added there is tested without a
        // change here.
        for (const views::ViewInfo& v : views::ViewTable())
            QTest::newRow(qPrintable(v.key)) << v.kind;
    }
    void viewReadInSlices()
    {
        QFETCH(ViewKind, kind);
        Result<views::ViewBuild> whole = views::BuildView(*m_db, kind);
        QVERIFY(whole.ok());
        // Sizes 1, 2 and 3 cut through the groups at different places; 100 takes each view in one
        // read.
        for (const qint64 slice : {1, 2, 3, 100}) {
            Result<std::unique_ptr<views::ViewReader>> reader = views::ViewReader::Open(*m_db, kind);
            QVERIFY(reader.ok());
            views::PackedEntries packed;
            qsizetype before = 0;
            bool atEnd = false;
            // The guard ends the loop after 100 reads if the reader doesn't report its end. The
            // test then fails at AtEnd() below instead of hanging.
            for (int guard = 0; !atEnd && guard < 100; ++guard) {
                // Read() adds its entries to those already in packed and gives true once the view
                // is finished.
                Result<bool> read = reader.value()->Read(slice, packed);
                QVERIFY(read.ok());
                atEnd = *read;
                // Every slice ends on a drink.
                if (packed.size() > before)
                    QVERIFY(packed.size() == 1 || !views::HasChildren(packed.toList(), packed.size() - 1));
                // Remembering the size lets the check above pass over a read that added nothing,
                // as may happen at the end.
                before = packed.size();
            }
            QVERIFY(reader.value()->AtEnd());
            // The slices are compared as one joined list, so a heading repeated at the start of a
            // slice, or one left out, would show.
            QCOMPARE(describe(packed.toList()), describe(whole->entries));
            // With nothing selected the text is for example "5 Drinks"; its first word is the
            // number of drinks without headings.
            QCOMPARE(reader.value()->Drinks(),
                     qint64(views::DrinkIndexText(whole->entries, -1).split(u' ')[0].toLongLong()));
        }
        Result<std::unique_ptr<views::ViewReader>> counted = views::ViewReader::Open(*m_db, kind);
        QVERIFY(counted.ok());
        const qint64 drinks = views::DrinkIndexText(whole->entries, -1).split(u' ')[0].toLongLong();
        // This reader hasn't read any entry yet: the count doesn't depend on going through the
        // rows first.
        QCOMPARE(counted.value()->CountRows().value(), drinks);
        // The same on a connection of its own, as a thread of the window counts.
        QCOMPARE(views::CountViewRows(m_db->path(), kind).value(), drinks);
    }

    // Generated databases whose drinks have every kind of category value: a category that
    // exists, none, 0 with and without a row 0, one that no row has, a text, a fraction. The
    // categories view lists them as the plain form does, whole and a slice at a time.
    void categoriesOfGeneratedDrinks_data()
    {
        QTest::addColumn<quint32>("seed");
        // The seeds are fixed, so each data row generates the same database on every run and a
        // failure can be repeated by its name.
        for (quint32 seed = 1; seed <= 12; ++seed)
            QTest::newRow(qPrintable(u"seed %1"_s.arg(seed))) << seed;
    }
    void categoriesOfGeneratedDrinks()
    {
        QFETCH(quint32, seed);
        QRandomGenerator rng(seed);
        auto d = freshDatabase(u"categories-%1.mdb"_s.arg(seed));
        QVERIFY(d);
        // The names mix accents, lower case and capitals to put the sort order to the test. One
        // equals the fallback heading, so a stored category and the missing ones may meet under
        // the same text.
        const QStringList typeNames{u"Cocktail"_s,        u"Éclat"_s,    u"sour"_s, u"Zombie Punch"_s,
                                    u"Unknown / Other"_s, u"apéritif"_s, u"Über"_s};
        QList<int> typeIds;
        for (int t = 0; t < typeNames.size(); ++t) {
            // Row 0 in half the files; the others now and then left out.
            const int id = t == 0 ? 0 : t * 3;
            // Row 0 is left out in about half the cases and each other row in about a quarter. The
            // identifiers kept are multiples of 3 up to 18.
            if ((t == 0 && rng.bounded(2) == 0) || (t > 0 && rng.bounded(4) == 0))
                continue;
            // The name is drawn at random and not taken by position, so two categories can bear
            // the same name.
            QVERIFY(test::AddCategory(*d, id, typeNames.at(rng.bounded(typeNames.size()))));
            typeIds << id;
        }
        const QStringList stems{u"Alpha"_s, u"beta"_s, u"Ćuba"_s, u"Daiquiri"_s, u"éclair"_s, u"zest"_s, u"Mojito"_s};
        // Between 20 and 79 drinks, enough to put several into most kinds of category value.
        const int drinks = 20 + rng.bounded(60);
        for (int i = 1; i <= drinks; ++i) {
            // The number at the end makes each name unique, so drinks with the same stem don't tie
            // in the sort.
            const QString name = stems.at(rng.bounded(stems.size())) + u' ' + QString::number(i);
            QVERIFY(test::AddDrink(*d, i, name, 1, 0, rng.bounded(2) == 0));
            QString value;
            // Values 0 to 5 each give one unusual case; 6 and 7 fall to the default and give an
            // ordinary category, about a quarter of the drinks.
            switch (rng.bounded(8)) {
            case 0:
                value = u"NULL"_s;
                break;
            case 1:
                value = u"0"_s;
                break;
            case 2:
                value = u"''"_s;
                break;
            case 3:
                value = u"'Sour'"_s;
                break;
            case 4:
                value = u"2.5"_s;
                break;
            case 5:
                // Gives 100, 101 or 102, which no category has, as the identifiers end at 18.
                value = QString::number(100 + rng.bounded(3));
                break;
            default:
                // With no category in the file the number 1 is used, another one without a row;
                // otherwise one of the existing identifiers is drawn.
                value = QString::number(typeIds.isEmpty() ? 1 : typeIds.at(rng.bounded(typeIds.size())));
            }
            // The value goes in as SQL text because null, a string and a fraction have to reach
            // the column as they are.
            QVERIFY(test::Exec(*d, u"UPDATE Drinks SET drinkType = %1 WHERE ID = %2"_s.arg(value).arg(i)));
        }
        // Both sides use the same entry rules, so any difference between the lists comes from the
        // queries.
        const views::EntryRules rules = views::ViewEntryRules(ViewKind::Categories);
        Result<QList<TreeEntry>> plain = views::ReadEntries(*d, kPlainCategories, {}, rules);
        QVERIFY2(plain.ok(), plain.ok() ? "" : qPrintable(plain.error().text));
        Result<views::ViewBuild> whole = views::BuildView(*d, ViewKind::Categories);
        QVERIFY2(whole.ok(), whole.ok() ? "" : qPrintable(whole.error().text));
        QCOMPARE(describe(whole->entries), describe(*plain));
        Result<std::unique_ptr<views::ViewReader>> reader = views::ViewReader::Open(*d, ViewKind::Categories);
        QVERIFY(reader.ok());
        views::PackedEntries packed;
        // The slice size changes with every read, from 1 to 5 drinks, so the cuts fall at places
        // the fixed sizes above don't reach.
        while (!reader.value()->AtEnd())
            QVERIFY(reader.value()->Read(1 + rng.bounded(5), packed).ok());
        QCOMPARE(describe(packed.toList()), describe(*plain));
        // Every drink has to be listed exactly once: an inner join to the categories would lose
        // those without a matching row, and duplicate matches would raise the count.
        QCOMPARE(reader.value()->CountRows().value(), qint64(drinks));
    }

    // Generated entries survive packing, removal and the type-ahead comparison as the plain
    // list gives them.
    void packedEntriesRoundTrip()
    {
        // The pieces are awkward on purpose: an empty text, a byte order mark, the Kelvin sign and
        // the long s, whose case folding leads to plain k and s, and a character that takes two
        // UTF-16 units.
        const QStringList pieces{u"Gin"_s,       u"gin "_s,        u"Ünder"_s,     u"\u00e9clair"_s,       QString(),
                                 u"\uFEFFBom"_s, u"\u212Aelvin"_s, u"\u017Four"_s, u"Zombie \U0001F9DF"_s, u"a"_s};
        quint32 seed = 27;
        // A small generator of its own keeps the sequence the same on every platform. The unsigned
        // product wraps by definition, and the result is 0 to 32767, taken from the upper bits
        // because the low ones of such a generator repeat quickly.
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
        for (int round = 0; round < 50; ++round) {
            QList<TreeEntry> list;
            // From 0 to 11 entries, so empty lists are packed as well.
            const int n = int(next() % 12);
            for (int i = 0; i < n; ++i) {
                QString text = pieces[next() % pieces.size()];
                // Joining two pieces in half the cases puts the special characters into the middle
                // of a text, not just at its start.
                if (next() % 2)
                    text += pieces[next() % pieces.size()];
                // The level is 1 or 2. The cast relies on the four kinds having the values 0 to 3.
                list.append(TreeEntry{text, int(next() % 2) + 1, PictureKind(next() % 4)});
            }
            views::PackedEntries packed = views::PackedEntries::fromList(list);
            QCOMPARE(packed.toList(), list);
            // "K" and "S" are there for the Kelvin sign and the long s: the packed comparison must
            // decide about them exactly as the plain search does.
            for (const QString& typed : {u"G"_s, u"GIN "_s, u"K"_s, u"S"_s, u"Z"_s, u"A"_s}) {
                qsizetype first = -1;
                // Stops at the first match and leaves -1 if there is none, which is how
                // QuickFindIndex() reports it too.
                for (qsizetype i = 0; i < packed.size() && first < 0; ++i)
                    first = packed.startsWith(i, typed) ? i : -1;
                QStringList texts;
                for (const TreeEntry& e : list)
                    texts << e.text;
                QCOMPARE(first, views::QuickFindIndex(texts, typed.isEmpty() ? u"x"_s : typed));
            }
            // An empty list has nothing to remove, and the remainder below would divide by zero.
            if (!list.isEmpty()) {
                const qsizetype gone = next() % list.size();
                list.removeAt(gone);
                // The entry is removed from both forms, so entries after the gap have to keep
                // their own text, level and kind in the packed one.
                packed.removeAt(gone);
                QCOMPARE(packed.toList(), list);
                // Appending one packed list to another must shift the positions of the second.
                // After removing the sole entry of a list both parts are empty, which has to work
                // as well.
                views::PackedEntries joined = views::PackedEntries::fromList(list);
                joined.append(packed);
                QCOMPARE(joined.toList(), list + list);
            }
        }
    }

    void emptyMarkedAndCabinetViews()
    {
        std::unique_ptr<db::Database> d = freshDatabase(u"empty.mdb"_s);
        QVERIFY(d);
        // The drink is neither marked nor makeable, so both views find no row although the
        // database isn't empty.
        QVERIFY(test::AddDrink(*d, 1, u"Gimlet"_s, 15, 0, false, 0));

        bool started = false;
        // The flag is set by the first callback, the one that would announce the number of rows;
        // the step callback is left empty.
        views::BuildProgress progress{[&](qint64) { started = true; }, {}};
        // No marked drink: the view is still built, empty, and reports no progress.
        Result<views::ViewBuild> marked = views::BuildView(*d, ViewKind::Marked, progress);
        QVERIFY(marked.ok());
        QVERIFY(marked->changed);
        QVERIFY(marked->entries.isEmpty());
        QVERIFY(!started);
        QCOMPARE(views::CountTextAfterBuild(ViewKind::Marked, marked->entries), u"0 Drinks"_s);

        // No makeable drink: nothing may change at all.
        Result<views::ViewBuild> cabinet = views::BuildView(*d, ViewKind::LiqCab, progress);
        QVERIFY(cabinet.ok());
        // This is the difference between the two empty views: the marked one replaces what was
        // shown by an empty list, the cabinet one tells the caller to leave everything as it is.
        QVERIFY(!cabinet->changed);
        QVERIFY(cabinet->entries.isEmpty());
        QVERIFY(!started);
    }

    // Rows as a search hands them over: a group value that comes back after another starts
    // a second heading, and the searches' own pictures apply.
    void buildEntries_data()
    {
        // The statements consist of VALUES lists, so each case controls order and content of its
        // rows exactly and needs no table.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("searchRules");
        QTest::addColumn<ViewKind>("kind");
        QTest::addColumn<QStringList>("entries");

        // A heading is started when the value differs from that of the row before. Gin, Rum, Gin
        // therefore gives three headings, not two.
        QTest::newRow("repeated group value")
            << u"SELECT column1 AS Ingredient, column2 AS Name, column3 AS Marked "
               "FROM (VALUES ('Gin', 'A', 0), ('Rum', 'B', 1), ('Gin', 'C', NULL))"_s
            << false << ViewKind::Liquors << QStringList{u"1 closed Gin"_s, u"2 leaf A"_s,     u"1 closed Rum"_s,
                                                         u"2 open B"_s,     u"1 closed Gin"_s, u"2 notset C"_s};
        // Null and empty text count as the same value, so B stays under the heading of A, and the
        // heading's text is empty.
        QTest::newRow("empty group values share one heading")
            << u"SELECT column1 AS Type, column2 AS Name FROM (VALUES (NULL, 'A'), ('', 'B'), ('Sour', 'C'))"_s << false
            << ViewKind::Categories
            << QStringList{u"1 notset "_s, u"2 leaf A"_s, u"2 leaf B"_s, u"1 notset Sour"_s, u"2 leaf C"_s};
        // The number is compared, not the heading's text: 0 and 24 read the same but get two
        // headings, while the second 24 joins the first.
        QTest::newRow("glass numbers 0 and 24 stay apart")
            << u"SELECT column1 AS GlassType, column2 AS Name, 0 AS Marked "
               "FROM (VALUES (0, 'A'), (24, 'B'), (24, 'C'), (23, 'D'))"_s
            << false << ViewKind::Glasses << QStringList{u"1 closed Unknown Glass Type"_s,
                                                         u"2 leaf A"_s,
                                                         u"1 closed Unknown Glass Type"_s,
                                                         u"2 leaf B"_s,
                                                         u"2 leaf C"_s,
                                                         u"1 closed Coupette Glass"_s,
                                                         u"2 leaf D"_s};
        // The same rows under the view's own rules would give A the open picture; under the search
        // rules the mark has no effect.
        QTest::newRow("search in names: marked drinks get no picture of their own")
            << u"SELECT column1 AS Name, column2 AS Marked FROM (VALUES ('A', 1), ('B', 0))"_s << true
            << ViewKind::Names << QStringList{u"1 notset A"_s, u"1 notset B"_s};
        QTest::newRow("search in liquors: headings without kind, drinks leaf")
            << u"SELECT column1 AS Ingredient, column2 AS Name, column3 AS Marked "
               "FROM (VALUES ('Gin', 'A', 1), ('Gin', 'B', 0))"_s
            << true << ViewKind::Liquors << QStringList{u"1 notset Gin"_s, u"2 leaf A"_s, u"2 leaf B"_s};
        // Null gives the same open picture as 3 does in the cabinet view, with 2 closed and 1
        // leaf.
        QTest::newRow("search in the cabinet: pictures by LiqCab, empty counts as open")
            << u"SELECT column1 AS Name, column2 AS LiqCab FROM (VALUES ('A', 2), ('B', NULL), ('C', 1))"_s << true
            << ViewKind::LiqCab << QStringList{u"1 closed A"_s, u"1 open B"_s, u"1 leaf C"_s};
    }
    void buildEntries()
    {
        QFETCH(QString, sql);
        QFETCH(bool, searchRules);
        QFETCH(ViewKind, kind);
        QFETCH(QStringList, entries);
        // The shared database serves as the engine for the statement; none of its rows are
        // involved.
        Result<std::unique_ptr<db::Recordset>> rs = m_db->openSql(sql);
        QVERIFY2(rs.ok(), rs.ok() ? "" : qPrintable(rs.error().text));
        // The kind picks the columns and the grouping, and the flag picks between the rules of a
        // view and those of a search in it.
        const views::EntryRules rules = searchRules ? views::SearchEntryRules(kind) : views::ViewEntryRules(kind);
        QCOMPARE(describe(views::BuildEntries(*rs.value(), rules)), entries);
    }

    void searchPictures()
    {
        // The searches show every names entry with picture 1 and keep headings' pictures
        // the same open or shut.
        QCOMPARE(pictures(views::SearchEntryRules(ViewKind::Names).pictures), u"1/1/1"_s);
        QCOMPARE(pictures(views::SearchEntryRules(ViewKind::Liquors).pictures), u"3/3/1"_s);
        QCOMPARE(pictures(views::SearchEntryRules(ViewKind::Glasses).pictures), u"2/2/1"_s);
        // Categories are the exception: their headings keep a different picture for open, 7 beside
        // 6, as in the view itself.
        QCOMPARE(pictures(views::SearchEntryRules(ViewKind::Categories).pictures), u"6/7/1"_s);
    }

    void pictureShown_data()
    {
        // The kind travels as an int, as PictureKind isn't declared as a metatype here, and is
        // cast back in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("hasChildren");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<int>("picture");
        // Pictures of the categories view: closed 6, open 7, leaf 1.
        QTest::newRow("heading collapsed") << int(PictureKind::NotSet) << true << false << 6;
        // Without a kind the state decides: children and expanded give open, children alone
        // closed, no children leaf.
        QTest::newRow("heading expanded") << int(PictureKind::NotSet) << true << true << 7;
        QTest::newRow("drink without kind") << int(PictureKind::NotSet) << false << false << 1;
        // A kind that is set wins over the state, so this expanded heading still shows 6.
        QTest::newRow("set kind ignores expansion") << int(PictureKind::Closed) << true << true << 6;
        QTest::newRow("open kind on a drink") << int(PictureKind::Open) << false << false << 7;
    }
    void pictureShown()
    {
        QFETCH(int, kind);
        QFETCH(bool, hasChildren);
        QFETCH(bool, expanded);
        QFETCH(int, picture);
        QCOMPARE(views::PictureShown({6, 7, 1}, static_cast<PictureKind>(kind), hasChildren, expanded), picture);
    }

    void drinkIndexText_data()
    {
        // Each entry is written as one digit, a space and the text.
        QTest::addColumn<QStringList>("entries"); // indent and text
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("text");
        const QStringList grouped{u"1 Gin"_s, u"2 Gimlet"_s, u"2 Gin Sour"_s, u"1 Rum"_s, u"2 Daiquiri"_s};
        QTest::newRow("nothing selected") << grouped << -1 << u"3 Drinks"_s;
        // Index 3 is the heading Rum. A heading has no position among the drinks, so the total is
        // shown as if nothing were selected.
        QTest::newRow("heading selected") << grouped << 3 << u"3 Drinks"_s;
        // Entries 1, 2 and 4 are drinks, so index 4 is the third of three.
        QTest::newRow("drink under the second heading") << grouped << 4 << u"Drink 3 of 3"_s;
        QTest::newRow("one drink, no singular") << QStringList{u"1 Gimlet"_s} << -1 << u"1 Drinks"_s;
        QTest::newRow("empty tree") << QStringList{} << -1 << u"0 Drinks"_s;
        // A heading left without drinks counts as a drink entry.
        QTest::newRow("empty heading counts")
            << QStringList{u"1 Gin"_s, u"1 Rum"_s, u"2 Daiquiri"_s} << 2 << u"Drink 2 of 2"_s;
    }
    void drinkIndexText()
    {
        QFETCH(QStringList, entries);
        QFETCH(int, selected);
        QFETCH(QString, text);
        // "2 Gin Sour" is split into the level 2 and the text from the third character on.
        QList<TreeEntry> list;
        for (const QString& e : std::as_const(entries))
            list.append(TreeEntry{e.mid(2), e.left(1).toInt(), PictureKind::NotSet});
        QCOMPARE(views::DrinkIndexText(list, selected), text);
        // The second form takes the numbers directly, total first; a position of 0 means that no
        // drink is selected.
        QCOMPARE(views::DrinkIndexText(245, 12), u"Drink 12 of 245"_s);
        QCOMPARE(views::DrinkIndexText(245, 0), u"245 Drinks"_s);
    }

    void quickFind_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("index");
        // The order isn't strictly alphabetical by case, and several names share a beginning, so
        // the result depends on taking the first match from the top.
        const QStringList names{u"Alexander"_s, u"Gimlet"_s, u"Gin Fizz"_s, u"gin rickey"_s, u"Ginger Ale"_s};
        QTest::newRow("empty text selects the first") << names << QString() << 0;
        QTest::newRow("typed capitals match mixed case") << names << u"GI"_s << 1;
        QTest::newRow("first of several matches") << names << u"GIN"_s << 2;
        // The space rules out "Ginger Ale" and the R rules out "Gin Fizz", which leaves index 3
        // although the name is in lower case.
        QTest::newRow("space is part of the text") << names << u"GIN R"_s << 3;
        QTest::newRow("lower-case name found") << names << u"GIN RI"_s << 3;
        // A name that is merely the beginning of the typed text isn't a match.
        QTest::newRow("longer than every name") << names << u"ALEXANDERS"_s << -1;
        QTest::newRow("no match") << names << u"Z"_s << -1;
        // An empty text selects the first entry if there is one; with no entries the answer is -1
        // and not 0.
        QTest::newRow("empty tree") << QStringList{} << QString() << -1;
    }
    void quickFind()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, typed);
        QFETCH(int, index);
        QCOMPARE(views::QuickFindIndex(texts, typed), qsizetype(index));
    }

    void quickFindKeysAndViews()
    {
        // Plain letters in both cases and the space may be typed into the search.
        for (QChar c : u"AZaz "_s)
            QVERIFY(views::IsQuickFindChar(c));
        // Digits, punctuation, the tab and accented letters are refused, so a name can be searched
        // up to its first such character.
        for (QChar c : u"09-'\u00e9\t"_s)
            QVERIFY(!views::IsQuickFindChar(c));
        QVERIFY(views::QuickFindSearches(ViewKind::Names));
        QVERIFY(views::QuickFindSearches(ViewKind::Marked));
        // The cabinet view is among those not searched although it is a flat list like the marked
        // one, so being grouped isn't the criterion.
        for (ViewKind k : {ViewKind::Liquors, ViewKind::Glasses, ViewKind::Categories, ViewKind::LiqCab})
            QVERIFY(!views::QuickFindSearches(k));
    }

    void startupView_data()
    {
        // The letter is text and not a single character, because a setting may be empty.
        QTest::addColumn<QString>("letter");
        QTest::addColumn<ViewKind>("kind");
        QTest::newRow("G") << u"G"_s << ViewKind::Glasses;
        QTest::newRow("L") << u"L"_s << ViewKind::Liquors;
        // C opens the liquor cabinet and not the categories, which have the letter A.
        QTest::newRow("C") << u"C"_s << ViewKind::LiqCab;
        QTest::newRow("A") << u"A"_s << ViewKind::Categories;
        QTest::newRow("M") << u"M"_s << ViewKind::Marked;
        QTest::newRow("N") << u"N"_s << ViewKind::Names;
        QTest::newRow("unknown letter") << u"X"_s << ViewKind::Names;
        // Letters are compared with their case, so this one is unknown and falls back to the names
        // view like any other.
        QTest::newRow("lower case is another letter") << u"g"_s << ViewKind::Names;
        QTest::newRow("empty") << QString() << ViewKind::Names;
    }
    void startupView()
    {
        QFETCH(QString, letter);
        QFETCH(ViewKind, kind);
        QCOMPARE(views::StartupView(letter), kind);
    }
};

// The views are plain data here, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(TestDrinkViews)
#include "test_drinkviews.moc"
