// SPDX-License-Identifier: GPL-3.0-or-later
// What a read-write open brings up to date in a file an earlier version or another program
// wrote: the name index, the stored queries, the sort keys; and that it writes nothing when
// nothing is due.

#include "database/engine.h"
#include "database/querycatalog.h"
#include "support/fixtures.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qfx;

namespace {

QString scalarText(db::Database& d, const QString& sql)
{
    Result<QVariant> v = d.scalar(sql);
    return v ? v->toString() : u"error: "_s + v.error().text;
}

QByteArray digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The stored text of a query, blanks collapsed.
QString queryText(db::Database& d, const QString& name)
{
    Result<QVariant> v = d.scalar(u"SELECT SqlText FROM QueryDefs WHERE Name = ?1"_s, {{QString(), QVariant(name)}});
    return v ? v->toString().simplified() : QString();
}

// Writes a key as another program would, past this connection's own key triggers.
bool writeKeyLikeAnotherProgram(db::Database& d, const QString& sql)
{
    return test::Exec(d, u"DROP TRIGGER IF EXISTS temp.qfx_key_Drinks_upd"_s) &&
           test::Exec(d, u"DROP TRIGGER IF EXISTS temp.qfx_key_Drinks_ins"_s) && test::Exec(d, sql);
}

// Texts earlier versions stored, exactly as they stored them.
const QString kOldRecipeSearchByMark =
    u"SELECT D.Name AS Name\nFROM Drinks AS D\nWHERE D.Marked <> 0\n  AND D.ID IN (SELECT MD.ID FROM Drinks AS MD NOT "
    u"INDEXED WHERE ((MD.Description IS NOT NULL AND trim(:sName, '*') = '') OR MD.Description LIKE :sName))\n"
    u"ORDER BY D.NameKey, D.Name"_s;
const QString kOldUnmarkAll = u"UPDATE Drinks SET Marked = 0 WHERE Marked IS NOT 0"_s;

QString rawQueryText(db::Database& d, const QString& name)
{
    Result<QVariant> v = d.scalar(u"SELECT SqlText FROM QueryDefs WHERE Name = ?1"_s, {{QString(), QVariant(name)}});
    return v ? v->toString() : QString();
}

} // namespace

class TestFileUpgrade : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void oldFormFileIsBroughtUpToDate_data()
    {
        // The name match of the lookups in the files of earlier versions.
        QTest::addColumn<QString>("oldWhere");
        QTest::newRow("through the key alone")
            << u"WHERE (D.NameKey = sortkey(:DrinkName) OR D.NameKey IS NULL) AND fold(D.Name) = fold(:DrinkName)\n"
               u"ORDER BY"_s;
        QTest::newRow("every name compared on every lookup")
            << u"WHERE D.ID IN (SELECT K.ID FROM Drinks AS K\n"
               u"  WHERE (K.NameKey = sortkey(:DrinkName) OR K.NameKey IS NULL) AND fold(K.Name) = fold(:DrinkName)\n"
               u"  UNION ALL\n"
               u"  SELECT A.ID FROM Drinks AS A\n"
               u"  WHERE NOT EXISTS (SELECT 1 FROM Drinks AS E WHERE (E.NameKey = sortkey(:DrinkName) OR "
               u"E.NameKey IS NULL)\n"
               u"    AND fold(E.Name) = fold(:DrinkName)))\n"
               u"  AND fold(D.Name) = fold(:DrinkName)\nORDER BY"_s;
    }
    void oldFormFileIsBroughtUpToDate()
    {
        QFETCH(QString, oldWhere);
        const QString path = m_dir.filePath(u"old%1.mdb"_s.arg(QTest::currentDataTag()[0] == 't' ? 1 : 2));
        QString bundledLookup, bundledCost;
        {
            auto d = test::MakeFixtureDatabase(path);
            QVERIFY(d);
            bundledLookup = queryText(*d, u"DrinkLookup"_s);
            bundledCost = queryText(*d, u"DrinkCostLookup"_s);
            QVERIFY(test::AddIngredient(*d, 9001, u"Test Gin"_s));
            QVERIFY(test::AddDrink(*d, 9001, u"Imported Aviation Frosé"_s, 15, 1));
            QVERIFY(test::AddLine(*d, 9001, 9001, 1, u"2 oz"_s, 2.0));
            // The form an earlier version wrote: the cabinet rating in the name index, name
            // lookups through the key alone, no record of the key rules; and a key another
            // program wrote wrong.
            QVERIFY(test::Exec(*d, u"DROP INDEX Drinks_Name"_s));
            QVERIFY(test::Exec(*d, u"CREATE INDEX Drinks_Name ON Drinks (NameKey, Name, Marked, LiqCab, GlassType, "
                                   u"drinkType)"_s));
            const QRegularExpression match(u"WHERE D\\.ID IN .* ORDER BY"_s);
            for (const QString& name : {u"DrinkLookup"_s, u"DrinkCostLookup"_s}) {
                QString text = queryText(*d, name);
                QVERIFY(text.contains(match));
                text.replace(match, oldWhere);
                QVERIFY(test::Exec(*d, u"UPDATE QueryDefs SET SqlText = ?1 WHERE Name = ?2"_s,
                                   {{QString(), text}, {QString(), name}}));
            }
            QVERIFY(test::Exec(*d, u"DELETE FROM DbInfo WHERE Name LIKE 'NameKeys%'"_s));
            QVERIFY(writeKeyLikeAnotherProgram(*d, u"UPDATE Drinks SET NameKey = lower(Name) WHERE ID = 9001"_s));
        }

        {
            Result<std::unique_ptr<db::Database>> opened = db::Database::open(path, db::OpenMode::ReadWrite);
            QVERIFY2(opened, qPrintable(opened ? QString() : opened.error().text));
            db::Database& d = *opened.value();
            Result<QStringList> cols = d.indexColumns(u"Drinks"_s, u"Name"_s);
            QVERIFY(cols);
            QCOMPARE(*cols, (QStringList{u"NameKey"_s, u"Name"_s, u"Marked"_s, u"GlassType"_s, u"drinkType"_s}));
            QCOMPARE(queryText(d, u"DrinkLookup"_s), bundledLookup);
            QCOMPARE(queryText(d, u"DrinkCostLookup"_s), bundledCost);
            Result<qint64> wrong = d.countWrongNameKeys();
            QVERIFY(wrong);
            QCOMPARE(wrong.value(), qint64(0));
            QCOMPARE(scalarText(d, u"SELECT Value FROM DbInfo WHERE Name = 'NameKeys'"_s), u"1"_s);
            QCOMPARE(scalarText(d, u"SELECT Value FROM DbInfo WHERE Name = 'NameKeys.Drinks'"_s), u"9001"_s);
        }

        // Up to date: another open writes nothing.
        const QByteArray before = digest(path);
        QVERIFY(db::Database::open(path, db::OpenMode::ReadWrite));
        QCOMPARE(digest(path), before);

        // A drink another program adds with a wrong key gets its key at the next open; a key
        // it rewrites in a row seen before is left to the lookups' fallback and to check.
        {
            Result<std::unique_ptr<db::Database>> opened = db::Database::open(path, db::OpenMode::ReadWrite);
            QVERIFY(opened);
            QVERIFY(writeKeyLikeAnotherProgram(
                *opened.value(),
                u"INSERT INTO Drinks (ID, Name, NameKey) VALUES (9002, 'Crème Sour', 'crème sour')"_s));
            QVERIFY(test::Exec(*opened.value(), u"UPDATE Drinks SET NameKey = 'x' WHERE ID = 9001"_s));
        }
        {
            Result<std::unique_ptr<db::Database>> opened = db::Database::open(path, db::OpenMode::ReadWrite);
            QVERIFY(opened);
            QCOMPARE(scalarText(*opened.value(), u"SELECT NameKey FROM Drinks WHERE ID = 9002"_s), u"creme sour"_s);
            Result<qint64> wrong = opened.value()->countWrongNameKeys();
            QVERIFY(wrong);
            QCOMPARE(wrong.value(), qint64(1));
        }
    }

    // Other key rules than this version's (a record naming another one): every key is
    // worked out again.
    void otherKeyRulesRecomputeEveryKey()
    {
        const QString path = m_dir.filePath(u"rules.mdb"_s);
        {
            auto d = test::MakeBareFixtureDatabase(path);
            QVERIFY(d);
            QVERIFY(test::AddDrink(*d, 1, u"Éclair"_s) && test::AddDrink(*d, 2, u"Zombie"_s));
            QVERIFY(writeKeyLikeAnotherProgram(*d, u"UPDATE Drinks SET NameKey = upper(Name)"_s));
            QVERIFY(test::Exec(*d, u"INSERT OR REPLACE INTO DbInfo (Name, Value) VALUES ('NameKeys', '0'), "
                                   u"('NameKeys.Drinks', '2')"_s));
        }
        Result<std::unique_ptr<db::Database>> opened = db::Database::open(path, db::OpenMode::ReadWrite);
        QVERIFY(opened);
        Result<qint64> wrong = opened.value()->countWrongNameKeys();
        QVERIFY(wrong);
        QCOMPARE(wrong.value(), qint64(0));
        QCOMPARE(scalarText(*opened.value(), u"SELECT Value FROM DbInfo WHERE Name = 'NameKeys'"_s), u"1"_s);
    }

    // A file opened for reading is never changed, also when it is not up to date.
    void readOnlyOpenChangesNothing()
    {
        const QString path = m_dir.filePath(u"ro.mdb"_s);
        {
            auto d = test::MakeBareFixtureDatabase(path);
            QVERIFY(d);
            QVERIFY(test::Exec(*d, u"DELETE FROM DbInfo WHERE Name LIKE 'NameKeys%'"_s));
        }
        const QByteArray before = digest(path);
        QVERIFY(db::Database::open(path, db::OpenMode::ReadOnly));
        QCOMPARE(digest(path), before);
    }

    // Every query the program ships has its text in the record of shipped texts: a change to
    // queries.sql that leaves the record behind would leave the files of this version with
    // a text no later open recognises.
    void everyShippedTextIsRecorded()
    {
        QVERIFY(!db::BundledQueries().isEmpty());
        QStringList missing;
        for (const db::CatalogueQuery& q : db::BundledQueries())
            if (!db::IsShippedQueryText(q.name, q.sql))
                missing << db::ShippedQueryLine(q.name, q.sql);
        QVERIFY2(missing.isEmpty(), qPrintable(u"add to data/schema/querytexts.txt:\n"_s + missing.join(u'\n')));
        // The catalogue built in is the one the builder reads.
        QFile source(QStringLiteral(QFX_SOURCE_DIR "/data/schema/queries.sql"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        Result<QList<db::CatalogueQuery>> parsed =
            db::ParseQueryCatalogue(QString::fromUtf8(source.readAll()).replace(u"\r\n"_s, u"\n"_s), u"queries.sql"_s);
        QVERIFY(parsed);
        QCOMPARE(parsed->size(), db::BundledQueries().size());
    }

    // A stored query gets the current text when it holds, byte for byte, a text an earlier
    // version shipped, and the file can run the current one; any other text stays.
    void storedQueriesOfEarlierVersions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("rewritten");
        QTest::newRow("an earlier search") << u"DescSearchByMark"_s << kOldRecipeSearchByMark << QString() << true;
        QTest::newRow("an earlier action") << u"UnMarkAll"_s << kOldUnmarkAll << QString() << true;
        QTest::newRow("the lookup as the last version's open left it")
            << u"DrinkLookup"_s << u"(current, blanks collapsed)"_s << QString() << true;
        QTest::newRow("changed by a user")
            << u"DescSearchByMark"_s << kOldRecipeSearchByMark + u" "_s << QString() << false;
        QTest::newRow("changed only in letter case")
            << u"UnMarkAll"_s << u"update Drinks SET Marked = 0 WHERE Marked IS NOT 0"_s << QString() << false;
        QTest::newRow("the current text needs an index the file lacks")
            << u"DescSearchByMark"_s << kOldRecipeSearchByMark << u"DROP INDEX Drinks_Marked"_s << false;
        QTest::newRow("a query of the user's own")
            << u"MyMarked"_s << u"SELECT Name FROM Drinks WHERE Marked <> 0"_s << QString() << false;
    }
    void storedQueriesOfEarlierVersions()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        QFETCH(QString, setup);
        QFETCH(bool, rewritten);
        const db::CatalogueQuery* shipped = db::BundledQuery(name);
        if (stored.startsWith(u'('))
            stored = shipped->sql.simplified();
        const QString path =
            m_dir.filePath(u"queries-%1.mdb"_s.arg(QString::fromUtf8(QTest::currentDataTag())).replace(u' ', u'-'));
        {
            auto d = test::MakeFixtureDatabase(path);
            QVERIFY(d);
            QVERIFY(test::AddDrink(*d, 9001, u"Old Fashioned Shake"_s, 1, 0, true, 0, {}, {}, u"Shake well"_s));
            QVERIFY(test::Exec(
                *d, u"INSERT OR REPLACE INTO QueryDefs (Name, Kind, SqlText) VALUES (?1, ?2, ?3)"_s,
                {{QString(), name},
                 {QString(), stored.startsWith(u"UPDATE"_s, Qt::CaseInsensitive) ? u"action"_s : u"select"_s},
                 {QString(), stored}}));
            if (!setup.isEmpty())
                QVERIFY(test::Exec(*d, setup));
        }
        {
            Result<std::unique_ptr<db::Database>> opened = db::Database::open(path, db::OpenMode::ReadWrite);
            QVERIFY2(opened, qPrintable(opened ? QString() : opened.error().text));
            const QString now = rawQueryText(*opened.value(), name);
            QCOMPARE(now, rewritten ? shipped->sql : stored);
            // Whatever it holds, the query runs on this file and finds what the stored text
            // found.
            if (shipped && name.contains(u"Search"_s)) {
                const db::Params shake{{u"sName"_s, u"*shake*"_s}};
                Result<db::Rows> found = opened.value()->select(now, shake);
                QVERIFY2(found, qPrintable(found ? QString() : found.error().text));
                Result<db::Rows> before = opened.value()->select(stored, shake);
                QVERIFY(before);
                QCOMPARE(found->values, before->values);
                QCOMPARE(found->count, qint64(1));
            }
        }
        // Brought up to date once: the next open writes nothing.
        const QByteArray before = digest(path);
        QVERIFY(db::Database::open(path, db::OpenMode::ReadWrite));
        QCOMPARE(digest(path), before);
    }

    void initTestCase() { QVERIFY(m_dir.isValid()); }
};

QTEST_GUILESS_MAIN(TestFileUpgrade)
#include "test_fileupgrade.moc"
