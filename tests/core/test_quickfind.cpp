// SPDX-License-Identifier: GPL-3.0-or-later
// Quick Find: every word in any field and any order, the last word as a prefix, accents
// and case ignored, ranked names > ingredients > recipe, in each arrangement; the word
// index kept up to date whoever writes the file, and a client without full-text support
// still reading and writing every ordinary table.

#include "search/quickfind.h"
#include "support/cli.h"
#include "support/fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace qfx;
using namespace Qt::Literals::StringLiterals;
using views::ViewKind;

Q_DECLARE_METATYPE(qfx::views::ViewKind)

namespace {

// Twelve drinks:
//   id name             cat marked cab lines                       recipe
//   1  Gin Lime Rickey  1   yes    1   Gin, Lime Juice             "Build over ice."
//   2  Lime Gin Fizz    1   no     0   Gin, Soda                   "Shake, top with soda."
//   3  Southside        2   no     2   Gin, Lime Juice, Mint       "Shake with mint."
//   4  Gimlet           2   yes    0   Gin, Cordial                "Stir; garnish with lime."
//   5  Crème Brûlée     1   no     0   Crème de Cacao, Vodka       "Shake."
//   6  creme soda       0   no     0   Soda                        "Pour the crème on top."
//   7  Éclair           2   yes    3   Rum, Lime Juice             "Serve with an eclair."
//   8  Café Noir        1   no     0   Café Liqueur                "Stir."
//   9  Mojito           2   no     0   Rum, Mint, Lime Juice       "Muddle mint."
//   10 Daiquiri         2   no     0   Rum, Lime Juice             "Shake hard."
//   11 Juice Box        0   no     0   Orange Juice                "Pour."
//   12 Gin and Tonic    1   no     0   Gin, Tonic                  "Squeeze a lime wedge."
std::unique_ptr<db::Database> makeDatabase(const QString& path)
{
    using namespace test;
    std::unique_ptr<db::Database> d = MakeBareFixtureDatabase(path);
    if (!d)
        return d;
    struct Drink
    {
        int id;
        QString name;
        int type;
        bool marked;
        int cab;
        QList<int> lines;
        QString recipe;
    };
    const QStringList ingredients{u"Gin"_s,          u"Lime Juice"_s,     u"Soda"_s,  u"Mint"_s,
                                  u"Cordial"_s,      u"Crème de Cacao"_s, u"Vodka"_s, u"Rum"_s,
                                  u"Café Liqueur"_s, u"Orange Juice"_s,   u"Tonic"_s};
    const QList<Drink> drinks{
        {1, u"Gin Lime Rickey"_s, 1, true, 1, {1, 2}, u"Build over ice."_s},
        {2, u"Lime Gin Fizz"_s, 1, false, 0, {1, 3}, u"Shake, top with soda."_s},
        {3, u"Southside"_s, 2, false, 2, {1, 2, 4}, u"Shake with mint."_s},
        {4, u"Gimlet"_s, 2, true, 0, {1, 5}, u"Stir; garnish with lime."_s},
        {5, u"Crème Brûlée"_s, 1, false, 0, {6, 7}, u"Shake."_s},
        {6, u"creme soda"_s, 0, false, 0, {3}, u"Pour the crème on top."_s},
        {7, u"Éclair"_s, 2, true, 3, {8, 2}, u"Serve with an eclair."_s},
        {8, u"Café Noir"_s, 1, false, 0, {9}, u"Stir."_s},
        {9, u"Mojito"_s, 2, false, 0, {8, 4, 2}, u"Muddle mint."_s},
        {10, u"Daiquiri"_s, 2, false, 0, {8, 2}, u"Shake hard."_s},
        {11, u"Juice Box"_s, 0, false, 0, {10}, u"Pour."_s},
        {12, u"Gin and Tonic"_s, 1, false, 0, {1, 11}, u"Squeeze a lime wedge."_s},
    };
    bool ok = AddCategory(*d, 1, u"Cocktail"_s) && AddCategory(*d, 2, u"Sour"_s);
    for (qsizetype i = 0; ok && i < ingredients.size(); ++i)
        ok = AddIngredient(*d, int(i) + 1, ingredients[i]);
    for (const Drink& k : drinks) {
        ok = ok && AddDrink(*d, k.id, k.name, 1, k.type, k.marked, k.cab, {}, {}, k.recipe);
        for (qsizetype s = 0; ok && s < k.lines.size(); ++s)
            ok = AddLine(*d, k.id, k.lines[s], int(s) + 1);
    }
    return ok ? std::move(d) : nullptr;
}

QStringList texts(const QList<views::TreeEntry>& entries)
{
    QStringList out;
    for (const views::TreeEntry& e : entries)
        out << QString(2 * (e.indent - 1), u' ') + e.text;
    return out;
}

} // namespace

class TestQuickFind : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<db::Database> m_db;

    QString path() const { return m_dir.filePath(u"quick.mdb"_s); }

    // The tests that change the file make it anew.
    void fresh()
    {
        m_db.reset();
        m_db = makeDatabase(path());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        fresh();
        QVERIFY(m_db);
    }

    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<ViewKind>("kind");
        QTest::addColumn<QStringList>("expected");
        // Names holding every word first, then names and ingredients, then the recipe.
        QTest::newRow("two words, ranked")
            << u"lime gin"_s << ViewKind::Names
            << QStringList{u"Gin Lime Rickey"_s, u"Lime Gin Fizz"_s, u"Southside"_s, u"Gimlet"_s, u"Gin and Tonic"_s};
        QTest::newRow("word order ignored")
            << u"gin lime"_s << ViewKind::Names
            << QStringList{u"Gin Lime Rickey"_s, u"Lime Gin Fizz"_s, u"Southside"_s, u"Gimlet"_s, u"Gin and Tonic"_s};
        QTest::newRow("last word a prefix")
            << u"rum lim"_s << ViewKind::Names << QStringList{u"Daiquiri"_s, u"Éclair"_s, u"Mojito"_s};
        QTest::newRow("earlier word whole") << u"lim rum"_s << ViewKind::Names << QStringList{};
        QTest::newRow("accents folded") << u"creme"_s << ViewKind::Names
                                        << QStringList{u"Crème Brûlée"_s, u"creme soda"_s};
        QTest::newRow("accents typed") << u"CRÈME"_s << ViewKind::Names
                                       << QStringList{u"Crème Brûlée"_s, u"creme soda"_s};
        QTest::newRow("accented name, plain word") << u"eclair"_s << ViewKind::Names << QStringList{u"Éclair"_s};
        QTest::newRow("cafe") << u"CAFE"_s << ViewKind::Names << QStringList{u"Café Noir"_s};
        QTest::newRow("three fields") << u"gin mint shake"_s << ViewKind::Names << QStringList{u"Southside"_s};
        QTest::newRow("blanks around") << u"  mojito  "_s << ViewKind::Names << QStringList{u"Mojito"_s};
        // A quote is part of the word, not of the query: the word is the phrase "gin lime".
        QTest::newRow("quote in a word") << u"gin\"lime"_s << ViewKind::Names
                                         << QStringList{u"Gin Lime Rickey"_s, u"Southside"_s};
        QTest::newRow("nothing") << u"zebra"_s << ViewKind::Names << QStringList{};
        QTest::newRow("marked") << u"lime"_s << ViewKind::Marked
                                << QStringList{u"Gin Lime Rickey"_s, u"Éclair"_s, u"Gimlet"_s};
        QTest::newRow("cabinet") << u"lime"_s << ViewKind::LiqCab
                                 << QStringList{u"Gin Lime Rickey"_s, u"Éclair"_s, u"Southside"_s};
        QTest::newRow("categories keep headings")
            << u"rum"_s << ViewKind::Categories
            << QStringList{u"Sour"_s, u"  Daiquiri"_s, u"  Éclair"_s, u"  Mojito"_s};
        QTest::newRow("liquors, ranked in a group")
            << u"lime"_s << ViewKind::Liquors
            << QStringList{u"Gin"_s,         u"  Gin Lime Rickey"_s, u"  Lime Gin Fizz"_s,
                           u"  Southside"_s, u"  Gimlet"_s,          u"  Gin and Tonic"_s,
                           u"Rum"_s,         u"  Daiquiri"_s,        u"  Éclair"_s,
                           u"  Mojito"_s};
    }
    void find()
    {
        QFETCH(QString, text);
        QFETCH(ViewKind, kind);
        QFETCH(QStringList, expected);
        Result<search::SearchResult> found = search::RunQuickFind(*m_db, kind, text);
        QVERIFY2(found, qPrintable(found ? QString() : found.error().text));
        QCOMPARE(texts(found->entries), expected);
        if (!expected.isEmpty())
            QCOMPARE(*found->status, search::QuickFindStatus(search::DrinkCount(found->entries), text));
    }

    void statusText()
    {
        QCOMPARE(search::QuickFindStatus(1, u"gin"_s), u"1 drink matches 'gin'"_s);
        QCOMPARE(search::QuickFindStatus(12, u" lime  gin "_s), u"12 drinks match 'lime gin'"_s);
    }

    // The command line gives the same drinks in the same order.
    void commandLine()
    {
        fresh();
        QVERIFY(m_db);
        m_db.reset();
        test::CliRun run = test::RunCli(path(), {u"find"_s, u"gin"_s, u"lime"_s});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, u"Gin Lime Rickey\nLime Gin Fizz\nSouthside\nGimlet\nGin and Tonic\n"
                          "Status: 5 drinks match 'gin lime'\n"_s);
        run = test::RunCli(path(), {u"find"_s, u"rum"_s, u"--view"_s, u"A"_s});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.startsWith(u"Sour\n    Daiquiri\n    Éclair\n    Mojito\n"_s));
        run = test::RunCli(path(), {u"find"_s, u"zebra"_s});
        QCOMPARE(run.exitCode, 1);
        run = test::RunCli(path(), {u"reindex"_s});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains(u"12 drinks"_s));
    }

    // Changes written by another client (plain SQL, no index upkeep of its own) are found
    // at the next Quick Find: a new drink, a renamed ingredient, a deleted drink, a line.
    void indexFollowsOtherWriters()
    {
        fresh();
        QVERIFY(m_db);
        QVERIFY(search::BuildWordIndex(*m_db));
        m_db.reset();
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(path()).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        // A client whose engine has no full-text tables at all.
        QCOMPARE(sqlite3_drop_modules(raw, nullptr), SQLITE_OK);
        const char* writes = "INSERT INTO Drinks (ID, Name, Description) VALUES (20, 'Zombie', 'Blend.');"
                             "INSERT INTO DrinkRel (DrinkID, IngID, seq) VALUES (20, 8, 1);"
                             "UPDATE Ingredients SET Ingredient = 'Genever' WHERE ID = 1;"
                             "DELETE FROM Drinks WHERE ID = 9;"
                             "DELETE FROM DrinkRel WHERE DrinkID = 10;";
        char* err = nullptr;
        QCOMPARE(sqlite3_exec(raw, writes, nullptr, nullptr, &err), SQLITE_OK);
        // Every ordinary table still reads.
        sqlite3_stmt* tables = nullptr;
        QCOMPARE(sqlite3_prepare_v2(raw,
                                    "SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                    "sql NOT LIKE 'CREATE VIRTUAL TABLE%'",
                                    -1, &tables, nullptr),
                 SQLITE_OK);
        int read = 0;
        while (sqlite3_step(tables) == SQLITE_ROW) {
            const QByteArray sql = "SELECT count(*) FROM \"" +
                                   QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(tables, 0))) + '"';
            QVERIFY2(sqlite3_exec(raw, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK, sql.constData());
            ++read;
        }
        sqlite3_finalize(tables);
        QVERIFY(read > 0);
        // The full-text table itself is what such a client cannot use.
        QVERIFY(sqlite3_exec(raw, "SELECT * FROM DrinkWords", nullptr, nullptr, nullptr) != SQLITE_OK);
        sqlite3_close(raw);

        m_db = db::Database::open(path(), db::OpenMode::ReadWrite).value();
        const auto names = [&](const QString& text) {
            Result<search::SearchResult> found = search::RunQuickFind(*m_db, ViewKind::Names, text);
            return found ? texts(found->entries) : QStringList{u"error: "_s + found.error().text};
        };
        QCOMPARE(names(u"rum blend"_s), QStringList{u"Zombie"_s});
        QCOMPARE(names(u"genever lime"_s), (QStringList{u"Gin Lime Rickey"_s, u"Lime Gin Fizz"_s, u"Southside"_s,
                                                        u"Gimlet"_s, u"Gin and Tonic"_s}));
        QCOMPARE(names(u"gin"_s), (QStringList{u"Gin and Tonic"_s, u"Gin Lime Rickey"_s, u"Lime Gin Fizz"_s}));
        QCOMPARE(names(u"mojito"_s), QStringList{});
        QCOMPARE(names(u"daiquiri rum"_s), QStringList{});
    }

    // The index holds each drink's name and recipe as stored and its ingredients' names in
    // line order (seq, then the order the lines were written), whatever another tool left in
    // the lines: seqs out of order, equal or missing, lines of no ingredient or a nameless
    // one, lines that name no drink, drinks without lines or fields.
    void indexRowsAsTheDrinksHoldThem()
    {
        const QString file = m_dir.filePath(u"lines.mdb"_s);
        std::unique_ptr<db::Database> d = test::MakeBareFixtureDatabase(file);
        QVERIFY(d);
        QVERIFY(d->executeScript(
            u"INSERT INTO Ingredients (ID, Ingredient) VALUES (1, 'Gin'), (2, 'Lime Juice'), (3, NULL), (4, 'Soda'), "
            "(5, 'Crème'), (6, 42);"
            "INSERT INTO Drinks (ID, Name, Description) VALUES (-3, 'Below Zero', 'Stir.'), (1, 'Out of Order', "
            "'Shake.'), (2, 'Same Seq', NULL), (3, NULL, 'No name.'), (4, 'No Lines', ''), (5, 'Odd Lines', "
            "'Pour.'), (7, 'Last', 'Build.');"
            "INSERT INTO DrinkRel (DrinkID, IngID, seq) VALUES (1, 4, 3), (1, 1, 1), (1, 2, 2), (2, 4, 1), "
            "(2, 1, 1), (2, 2, 1), (3, 5, NULL), (3, 1, 2), (3, 2, NULL), (5, 3, 1), (5, 99, 2), (5, 6, 3), "
            "(5, 1, 'x'), (5, 2, 2.5), (-3, 1, 1), (6, 1, 1), (5.5, 2, 1), ('seven', 1, 1), (NULL, 1, 1), "
            "(7, 2, 1);"_s));
        QVERIFY(search::BuildWordIndex(*d));
        Result<db::Rows> index = d->select(u"SELECT rowid, Name, Ingredients, Recipe FROM DrinkWords ORDER BY rowid"_s);
        Result<db::Rows> drinks = d->select(
            u"SELECT D.ID, D.Name, (SELECT group_concat(Ingredient, ' ') FROM (SELECT I.Ingredient AS Ingredient "
            "FROM DrinkRel AS R JOIN Ingredients AS I ON I.ID = R.IngID WHERE R.DrinkID = D.ID ORDER BY R.seq, "
            "R.rowid)), D.Description FROM Drinks AS D ORDER BY D.ID"_s);
        QVERIFY(index && drinks);
        QCOMPARE(index->count, drinks->count);
        for (qint64 r = 0; r < drinks->count; ++r) {
            for (int c = 0; c < 4; ++c)
                QVERIFY2(index->at(r, c) == drinks->at(r, c),
                         qPrintable(u"drink %1, column %2: %3 / %4"_s.arg(drinks->at(r, 0).toString())
                                        .arg(c)
                                        .arg(index->at(r, c).toString(), drinks->at(r, c).toString())));
        }
        // Spot checks of the order itself.
        QCOMPARE(index->at(1, 2).toString(), u"Gin Lime Juice Soda"_s);
        QCOMPARE(index->at(2, 2).toString(), u"Soda Gin Lime Juice"_s);
        QCOMPARE(index->at(3, 2).toString(), u"Crème Lime Juice Gin"_s);
        QVERIFY(index->at(4, 2).isNull());
    }

    // A file opened for reading that lacks the index cannot get one: it is searched without
    // it, by the same rule, with the same ranks.
    void readOnlyWithoutIndex_data() { find_data(); }
    void readOnlyWithoutIndex()
    {
        QFETCH(QString, text);
        QFETCH(ViewKind, kind);
        QFETCH(QStringList, expected);
        const QString copy = m_dir.filePath(u"plain.mdb"_s);
        if (!QFile::exists(copy)) {
            QVERIFY(makeDatabase(copy));
            QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner));
        }
        auto ro = db::Database::open(copy, db::OpenMode::ReadOnly);
        QVERIFY(ro);
        QVERIFY(!search::HasWordIndex(*ro.value()));
        Result<search::SearchResult> found = search::RunQuickFind(*ro.value(), kind, text);
        QVERIFY2(found, qPrintable(found ? QString() : found.error().text));
        QCOMPARE(texts(found->entries), expected);
        QVERIFY(!search::HasWordIndex(*ro.value()));
    }

    // A read-only file with the index is searched through it, ranked as before.
    void readOnlyWithIndex()
    {
        const QString copy = m_dir.filePath(u"indexed-ro.mdb"_s);
        {
            std::unique_ptr<db::Database> d = makeDatabase(copy);
            QVERIFY(d);
            QVERIFY(search::BuildWordIndex(*d));
        }
        QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner));
        auto ro = db::Database::open(copy, db::OpenMode::ReadOnly);
        QVERIFY(ro);
        std::unique_ptr<db::Database> rw = makeDatabase(m_dir.filePath(u"indexed-rw.mdb"_s));
        QVERIFY(rw);
        for (const ViewKind kind : {ViewKind::Names, ViewKind::Liquors}) {
            Result<search::SearchResult> a = search::RunQuickFind(*ro.value(), kind, u"lime gin"_s);
            Result<search::SearchResult> b = search::RunQuickFind(*rw, kind, u"lime gin"_s);
            QVERIFY2(a, qPrintable(a ? QString() : a.error().text));
            QVERIFY(b);
            QCOMPARE(texts(a->entries), texts(b->entries));
        }
    }

    // The first screen is the start of the whole result, headings included, whichever way
    // it is found; it says whether it is all of it.
    void firstScreen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<ViewKind>("kind");
        for (const ViewKind kind : {ViewKind::Names, ViewKind::Marked, ViewKind::LiqCab, ViewKind::Liquors,
                                    ViewKind::Categories, ViewKind::Glasses})
            for (const QString& text : {u"lime"_s, u"gin lime"_s, u"s"_s, u"zebra"_s})
                QTest::addRow("%s, %s", qPrintable(views::GetViewInfo(kind).key), qPrintable(text)) << text << kind;
    }
    void firstScreen()
    {
        QFETCH(QString, text);
        QFETCH(ViewKind, kind);
        Result<search::SearchResult> all = search::RunQuickFind(*m_db, kind, text);
        QVERIFY(all);
        const qint64 total = search::DrinkCount(all->entries);
        for (const qsizetype rows : {1, 2, 3, 5, 40}) {
            Result<search::QuickFindScreen> screen = search::QuickFindFirstScreen(*m_db, kind, text, rows);
            QVERIFY2(screen, qPrintable(screen ? QString() : screen.error().text));
            const QList<views::TreeEntry>& part = screen->result.entries;
            QCOMPARE(search::DrinkCount(part), std::min<qint64>(rows, total));
            QCOMPARE(part, all->entries.first(part.size()));
            QCOMPARE(screen->complete, total <= rows);
            QCOMPARE(screen->result.status.has_value(), screen->complete);
        }
    }

    // Generated drinks: the index and the plain search of a read-only copy find the same
    // drinks in the same order, for words typed whole, as prefixes, accented or not.
    void generatedDrinksAgree()
    {
        const QStringList vocabulary{u"gin"_s,   u"Lime"_s,   u"juice"_s, u"Crème"_s, u"creme"_s,   u"ÉCLAIR"_s,
                                     u"café"_s,  u"rum"_s,    u"mint"_s,  u"shake"_s, u"o'clock"_s, u"7-Up"_s,
                                     u"Straw"_s, u"strain"_s, u"Zoë"_s,   u"ice"_s};
        quint32 seed = 24;
        const auto next = [&seed](quint32 n) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) % n;
        };
        const auto words = [&](int most) {
            QStringList w;
            for (quint32 i = 0, n = 1 + next(quint32(most)); i < n; ++i)
                w << vocabulary[next(quint32(vocabulary.size()))];
            return w.join(next(4) == 0 ? u", "_s : u" "_s);
        };
        const QString path = m_dir.filePath(u"generated.mdb"_s);
        const QString copy = m_dir.filePath(u"generated-plain.mdb"_s);
        {
            std::unique_ptr<db::Database> d = test::MakeBareFixtureDatabase(path);
            QVERIFY(d);
            QVERIFY(test::AddCategory(*d, 1, u"Cocktail"_s));
            for (int i = 1; i <= 12; ++i)
                QVERIFY(test::AddIngredient(*d, i, words(2)));
            for (int id = 1; id <= 80; ++id) {
                QVERIFY(test::AddDrink(*d, id, words(3) + u' ' + QString::number(id), 1, 1, next(3) == 0, int(next(4)),
                                       {}, {}, words(6)));
                for (int s = 1, n = 1 + int(next(4)); s <= n; ++s)
                    QVERIFY(test::AddLine(*d, id, 1 + int(next(12)), s));
            }
        }
        QVERIFY(QFile::copy(path, copy));
        QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner));
        auto rw = db::Database::open(path, db::OpenMode::ReadWrite);
        auto ro = db::Database::open(copy, db::OpenMode::ReadOnly);
        QVERIFY(rw && ro);
        QStringList typed;
        for (const QString& w : vocabulary) {
            typed << w << w.left(2) << w.left(4);
            typed << vocabulary[next(quint32(vocabulary.size()))] + u' ' + w.left(1 + int(next(4)));
        }
        for (const ViewKind kind : {ViewKind::Names, ViewKind::Marked, ViewKind::Categories}) {
            for (const QString& text : std::as_const(typed)) {
                Result<search::SearchResult> a = search::RunQuickFind(*rw.value(), kind, text);
                Result<search::SearchResult> b = search::RunQuickFind(*ro.value(), kind, text);
                QVERIFY(a && b);
                QVERIFY2(a->entries == b->entries, qPrintable(text + u": "_s + texts(a->entries).join(u'|') + u" / "_s +
                                                              texts(b->entries).join(u'|')));
            }
        }
        QVERIFY(search::HasWordIndex(*rw.value()));
        QVERIFY(!search::HasWordIndex(*ro.value()));
    }
};

QTEST_GUILESS_MAIN(TestQuickFind)
#include "test_quickfind.moc"
