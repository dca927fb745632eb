// SPDX-License-Identifier: GPL-3.0-or-later
// Letter case and accents are ignored alike in every text comparison of the searches: a
// word spelt with its accents and the same word spelt without them find the same drinks,
// in every arrangement of the simple searches and with every text comparison of the
// advanced search.

#include "search/advsearch.h"
#include "search/simplesearch.h"
#include "support/fixtures.h"

#include <QTemporaryDir>
#include <QTest>

using namespace qfx;
using namespace Qt::Literals::StringLiterals;
using search::Criterion;
using views::ViewKind;

Q_DECLARE_METATYPE(qfx::search::Criterion)

namespace {

// Drinks whose names, ingredients and recipes carry the words in both spellings; a few
// marked and rated so that the marked and cabinet arrangements have drinks to find.
std::unique_ptr<db::Database> makeDatabase(const QString& path)
{
    using namespace test;
    // Null when the bare database could not be made; the caller has to check for it.
    std::unique_ptr<db::Database> d = MakeBareFixtureDatabase(path);
    if (!d)
        return d;
    // The chain stops at the first insertion that fails. Categories and ingredients come before
    // the drinks and lines that name them by number. The crème and éclair words stand accented in
    // one drink and plain in another, in names and recipes alike, so a comparison that did not
    // fold accents would find one of the two and miss the other.
    const bool ok = AddCategory(*d, 1, u"Cocktail"_s) && AddIngredient(*d, 1, u"Crème de Cacao"_s) &&
                    AddIngredient(*d, 2, u"creme de menthe"_s) && AddIngredient(*d, 3, u"Gin"_s) &&
                    AddIngredient(*d, 4, u"CAFÉ liqueur"_s) && AddIngredient(*d, 5, u"Éclair syrup"_s) &&
                    AddDrink(*d, 1, u"Crème Brûlée"_s, 15, 1, true, 1, {}, {}, u"Shake with the crème."_s) &&
                    AddDrink(*d, 2, u"creme soda"_s, 15, 1, false, 2, {}, {}, u"Top with CREME."_s) &&
                    AddDrink(*d, 3, u"Éclair"_s, 17, 1, true, 0, {}, {}, u"Serve after an eclair."_s) &&
                    AddDrink(*d, 4, u"eclair royale"_s, 17, 1, false, 3, {}, {}, u"Pour like an ÉCLAIR."_s) &&
                    AddDrink(*d, 5, u"CAFÉ Noir"_s, 2, 1, true, 1, {}, {}, u"Stir in the café."_s) &&
                    AddDrink(*d, 6, u"Café au lait"_s, 2, 1, false, 2, {}, {}, u"As a CAFE serves it."_s) &&
                    AddDrink(*d, 7, u"Plain Gin"_s, 1, 1, true, 1, {}, {}, u"Stir."_s) && AddLine(*d, 1, 1, 1) &&
                    AddLine(*d, 2, 2, 1) && AddLine(*d, 3, 5, 1) && AddLine(*d, 4, 3, 1) && AddLine(*d, 4, 5, 2) &&
                    AddLine(*d, 5, 4, 1) && AddLine(*d, 6, 3, 1) && AddLine(*d, 6, 4, 2) && AddLine(*d, 7, 3, 1);
    // The move is needed because a conditional expression would otherwise copy d, which a
    // unique_ptr does not allow. On failure d is dropped and the caller gets null.
    return ok ? std::move(d) : nullptr;
}

// Keeps the order and any repeats, so comparing two of these lists compares the sequence of the
// entries, but nothing about an entry except its text.
QStringList texts(const QList<views::TreeEntry>& entries)
{
    QStringList out;
    for (const views::TreeEntry& e : entries)
        out << e.text;
    return out;
}

// The pairs part the two folds: crème and creme differ by accent alone, CAFÉ and café by the case
// of letters that include an accented one, and the other two pairs by both.
const QList<std::pair<QString, QString>> kSpellings = {
    {u"crème"_s, u"creme"_s}, {u"Éclair"_s, u"eclair"_s}, {u"CAFÉ"_s, u"café"_s}, {u"CAFÉ"_s, u"cafe"_s}};

} // namespace

// Both tests search the one database that initTestCase builds. The simple searches are compared
// with each other, accented against plain; the advanced ones are compared with a fixed list of
// drinks.
class TestAccents : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir so that it is destroyed first: the database is closed before its
    // directory is removed.
    std::unique_ptr<db::Database> m_db;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_db = makeDatabase(m_dir.filePath(u"accents.mdb"_s));
        QVERIFY(m_db);
    }

    void simpleSearches_data()
    {
        QTest::addColumn<Criterion>("criterion");
        QTest::addColumn<bool>("matchFirst");
        const std::pair<const char*, Criterion> criteria[] = {
            {"name", Criterion::Name}, {"ingredient", Criterion::Ingredient}, {"recipe", Criterion::Recipe}};
        for (const auto& [label, c] : criteria) {
            QTest::addRow("%s, anywhere", label) << c << false;
            // The recipe has no row for first letters, which leaves five rows for the three
            // criteria.
            if (c != Criterion::Recipe)
                QTest::addRow("%s, first letters", label) << c << true;
        }
    }
    // Both spellings give the same tree in every arrangement, and it is not empty in the
    // names arrangement: the fold does not merely make both miss.
    void simpleSearches()
    {
        QFETCH(Criterion, criterion);
        QFETCH(bool, matchFirst);
        for (const auto& [accented, plain] : kSpellings) {
            for (const views::ViewInfo& view : views::ViewTable()) {
                const ViewKind kind = view.kind;
                search::SearchRequest a;
                a.criterion = criterion;
                a.text = accented;
                a.matchFirst = matchFirst;
                // Copied from a, so that the two requests differ in their text and in nothing
                // else.
                search::SearchRequest b = a;
                b.text = plain;
                auto ra = search::RunSearch(*m_db, kind, a);
                auto rb = search::RunSearch(*m_db, kind, b);
                // error() is asked for only after a failed search, as QVERIFY2 may build its
                // message for a passing check too.
                QVERIFY2(ra, qPrintable(ra ? QString() : ra.error().text));
                QVERIFY2(rb, qPrintable(rb ? QString() : rb.error().text));
                const QString where = accented + u" / "_s + plain + u" in view "_s + view.key;
                QVERIFY2(texts(ra->entries) == texts(rb->entries), qPrintable(where));
                if (kind == ViewKind::Names && !matchFirst)
                    QVERIFY2(ra->Found(), qPrintable(where));
            }
        }
    }

    void advancedSearch_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("comparison");
        QTest::addColumn<QString>("accented");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QStringList>("expected");
        // The stored name is CAFÉ Noir, which neither value spells exactly, so both have to go
        // through the fold to be equal to it.
        QTest::newRow("name equal") << u"Name"_s << u"Is Equal To"_s << u"CAFÉ NOIR"_s << u"cafe noir"_s
                                    << QStringList{u"CAFÉ Noir"_s};
        // The order is part of the check: with accents folded, Éclair is the beginning of eclair
        // royale and comes before it, whereas by character code É would come after e.
        QTest::newRow("name starts") << u"Name"_s << u"Starts With"_s << u"Éclair"_s << u"eclair"_s
                                     << QStringList{u"Éclair"_s, u"eclair royale"_s};
        // Only ingredient 2 is creme de menthe, and only drink 2 has a line with it; Crème de
        // Cacao shares the first words but is not equal.
        QTest::newRow("ingredient equal") << u"Ingredient"_s << u"Is Equal To"_s << u"Crème de Menthe"_s
                                          << u"CREME DE MENTHE"_s << QStringList{u"creme soda"_s};
        QTest::newRow("ingredient contains") << u"Ingredient"_s << u"Contains the word(s)"_s << u"crème"_s << u"creme"_s
                                             << QStringList{u"Crème Brûlée"_s, u"creme soda"_s};
        QTest::newRow("recipe contains") << u"Recipe"_s << u"Contains the word(s)"_s << u"ÉCLAIR"_s << u"eclair"_s
                                         << QStringList{u"Éclair"_s, u"eclair royale"_s};
        // The value is the whole recipe with its full stop; equality does not look for a part of
        // the text.
        QTest::newRow("recipe equal") << u"Recipe"_s << u"Is Equal To"_s << u"stir in the CAFÉ."_s
                                      << u"Stir in the cafe."_s << QStringList{u"CAFÉ Noir"_s};
    }
    void advancedSearch()
    {
        QFETCH(QString, field);
        QFETCH(QString, comparison);
        QFETCH(QString, accented);
        QFETCH(QString, plain);
        QFETCH(QStringList, expected);
        // Each spelling is held against the same fixed list, so two spellings that both found
        // nothing would fail here.
        for (const QString& value : {accented, plain}) {
            auto found = search::RunAdvancedSearch(*m_db, {search::SearchRow{u"And"_s, field, comparison, value}});
            QVERIFY2(found, qPrintable(found ? QString() : found.error().text));
            QCOMPARE(found.value(), expected);
        }
    }
};

QTEST_GUILESS_MAIN(TestAccents)
#include "test_accents.moc"
