// SPDX-License-Identifier: GPL-3.0-or-later
// The drink database as other SQLite clients see it: the sqlite3 shell and Python's sqlite3
// module read every table and check every index; rows they write leave the file sound and
// the program working. And the order of names: accented letters with their base letter.

#include "database/engine.h"
#include "database/textmatch.h"

#include "dbbuild/dbbuild.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qfx;
using test::QueryRows;

namespace {

struct ToolRun
{
    bool started = false;
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs an outside SQLite client on file: "sqlite3" takes the statements as its command
// line, "python3" runs them through its sqlite3 module, printing each row's cells joined
// by '|'.
ToolRun RunTool(const QString& tool, const QString& file, const QString& sql)
{
    QProcess p;
    if (tool == u"sqlite3") {
        p.start(u"sqlite3"_s, {u"-batch"_s, u"-bail"_s, file, sql});
    } else {
        const QString script = uR"(import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
for stmt in [s for s in sys.argv[2].split(';') if s.strip()]:
    for row in c.execute(stmt).fetchall():
        print('|'.join('' if v is None else str(v) for v in row))
c.commit()
c.close()
)"_s;
        p.start(u"python3"_s, {u"-c"_s, script, file, sql});
    }
    ToolRun r;
    r.started = p.waitForStarted(10000);
    if (!r.started)
        return r;
    p.waitForFinished(60000);
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    r.err = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return r;
}

bool HaveTool(const QString& tool)
{
    if (QStandardPaths::findExecutable(tool).isEmpty())
        return false;
    // Python without its sqlite3 module counts as missing too.
    return tool != u"python3" || QProcess::execute(u"python3"_s, {u"-c"_s, u"import sqlite3"_s}) == 0;
}

} // namespace

class TestSqliteTools : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_synthetic;

    // Drinks whose names test the order; the ingredient lines make ShowAllPL list them.
    std::unique_ptr<db::Database> MakeNamesDb(const QString& file)
    {
        auto db = test::MakeBareFixtureDatabase(m_dir.filePath(file));
        if (!db)
            return db;
        bool ok = test::AddIngredient(*db, 1, u"Gin"_s) && test::AddIngredient(*db, 2, u"Crème de Cassis"_s) &&
                  test::AddIngredient(*db, 3, u"Cointreau"_s) && test::AddIngredient(*db, 4, u"Dubonnet"_s);
        const QStringList names = {u"Zombie"_s, u"Éclair"_s, u"Eagle"_s, u"Eclipse"_s, u"Edelweiss"_s, u"Ëlan"_s};
        for (int i = 0; ok && i < names.size(); ++i)
            ok = test::AddDrink(*db, i + 1, names[i]) && test::AddLine(*db, i + 1, 1 + i % 2, 1) &&
                 test::AddLine(*db, i + 1, 3, 2);
        if (!ok)
            db.reset();
        return db;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_synthetic = m_dir.filePath(u"synthetic.mdb"_s);
        QVERIFY(build::BuildSyntheticDatabase(m_synthetic, test::SourceDir(), 300, 5, 7));
    }

    void sortKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("ascii") << u"Gin Sour"_s << u"gin sour"_s;
        QTest::newRow("accent") << u"Éclair"_s << u"eclair"_s;
        QTest::newRow("accents, capitals") << u"CRÈME BRÛLÉE"_s << u"creme brulee"_s;
        QTest::newRow("ligature") << u"ﬁzz"_s << u"fizz"_s;
        QTest::newRow("decomposed input") << u"Cre\u0300me"_s << u"creme"_s;
        QTest::newRow("empty") << u""_s << u""_s;
    }
    void sortKey()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QCOMPARE(SortKey(text), key);
        QCOMPARE(QString::fromUtf8(SortKeyUtf8(text.toUtf8().constData(), int(text.toUtf8().size()))), key);
        QVERIFY(!SortKey(text).isNull());
        QVERIFY(SortKey(QString()).isNull());
    }

    void readableByOutsideTools_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("file");
        const QString bundled = QDir(test::BinDir()).filePath(u"DRINKS96.MDB"_s);
        for (const QString& tool : {u"sqlite3"_s, u"python3"_s}) {
            QTest::newRow(qPrintable(tool + u", bundled"_s)) << tool << bundled;
            QTest::newRow(qPrintable(tool + u", synthetic"_s)) << tool << m_synthetic;
        }
    }
    void readableByOutsideTools()
    {
        QFETCH(QString, tool);
        QFETCH(QString, file);
        if (!HaveTool(tool))
            QSKIP(qPrintable(tool + u" is not installed"_s));
        QVERIFY2(QFile::exists(file), qPrintable(file));
        // Every table with its row count, as the program counts it.
        auto db = db::Database::open(file, db::OpenMode::ReadOnly);
        QVERIFY(db);
        auto tables = db.value()->openSql(
            u"SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_*' ORDER BY name"_s);
        QVERIFY(tables);
        const QStringList names = test::ReadRows(*tables.value(), {u"name"_s});
        QVERIFY(names.contains(u"Drinks"_s) && names.contains(u"QueryDefs"_s));
        QStringList counts, reads;
        for (const QString& t : names) {
            counts << t + u'|' + db.value()->scalar(u"SELECT count(*) FROM \"%1\""_s.arg(t)).value().toString();
            reads << u"SELECT '%1', count(*) FROM \"%1\""_s.arg(t);
        }
        db.value().reset();

        // The counts (read through the indexes the planner picks), the check of every
        // index, and every row of every table in full.
        const ToolRun r = RunTool(tool, file, reads.join(u"; ") + u"; PRAGMA integrity_check"_s);
        QVERIFY2(r.started, qPrintable(tool));
        QVERIFY2(r.exitCode == 0 && r.err.isEmpty(), qPrintable(r.err));
        QCOMPARE(r.out.split(u'\n'), counts + QStringList{u"ok"_s});
        QStringList selects;
        for (const QString& t : names)
            selects << u"SELECT * FROM \"%1\""_s.arg(t);
        const ToolRun all = RunTool(tool, file, selects.join(u"; "));
        QVERIFY2(all.exitCode == 0 && all.err.isEmpty(), qPrintable(all.err));

        // A simple query of the user's own: names in order and one looked up.
        const ToolRun q = RunTool(tool, file,
                                  u"SELECT count(*) FROM Drinks AS D JOIN DrinkRel AS R ON R.DrinkID = D.ID "
                                  "WHERE D.Name = (SELECT Name FROM Drinks ORDER BY NameKey LIMIT 1)"_s);
        QVERIFY2(q.exitCode == 0 && q.err.isEmpty(), qPrintable(q.err));
        QVERIFY(q.out.toInt() > 0);
    }

    void accentedNamesSortWithBaseLetter()
    {
        auto db = MakeNamesDb(u"names.mdb"_s);
        QVERIFY(db);
        const QStringList order = {u"Eagle"_s, u"Éclair"_s, u"Eclipse"_s, u"Edelweiss"_s, u"Ëlan"_s, u"Zombie"_s};
        QCOMPARE(QueryRows(*db, u"ShowAllName"_s, {u"Name"_s}), order);
        QCOMPARE(QueryRows(*db, u"NameSearchByName"_s, {u"Name"_s}, {{u"aName"_s, u"*l*"_s}}),
                 (QStringList{u"Eagle"_s, u"Éclair"_s, u"Eclipse"_s, u"Edelweiss"_s, u"Ëlan"_s}));
        QCOMPARE(QueryRows(*db, u"ShowAllGlass"_s, {u"Name"_s}), order);
        QCOMPARE(QueryRows(*db, u"ShowAllCat"_s, {u"Name"_s}), order);
        // Groups by liquor name, accent ignored too: Crème de Cassis before Gin.
        QCOMPARE(QueryRows(*db, u"ShowAllPL"_s, {u"Ingredient"_s, u"Name"_s}),
                 (QStringList{u"Crème de Cassis|Éclair"_s, u"Crème de Cassis|Eclipse"_s, u"Crème de Cassis|Ëlan"_s,
                              u"Gin|Eagle"_s, u"Gin|Edelweiss"_s, u"Gin|Zombie"_s}));
        QCOMPARE(QueryRows(*db, u"GetIngUnitInfoByIng"_s, {u"Ingredient"_s}),
                 (QStringList{u"Cointreau"_s, u"Crème de Cassis"_s, u"Dubonnet"_s, u"Gin"_s}));
    }

    void namesFoundWithCaseIgnored_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("found");
        QTest::newRow("same") << u"Éclair"_s << u"Éclair"_s;
        QTest::newRow("capitals") << u"ÉCLAIR"_s << u"Éclair"_s;
        QTest::newRow("accent differs") << u"Eclair"_s << QString();
        QTest::newRow("other accent") << u"ëLAN"_s << u"Ëlan"_s;
    }
    void namesFoundWithCaseIgnored()
    {
        QFETCH(QString, asked);
        QFETCH(QString, found);
        auto db = MakeNamesDb(u"lookup.mdb"_s);
        QVERIFY(db);
        const QStringList rows = QueryRows(*db, u"GetDrinkID"_s, {u"ID"_s}, {{u"sName"_s, asked}});
        QCOMPARE(rows.size(), found.isEmpty() ? 0 : 1);
        // The table seek the Drink Exchange import uses.
        auto t = db->openTable(u"Drinks"_s);
        QVERIFY(t);
        QVERIFY(t.value()->setIndex(u"Name"_s));
        auto hit = t.value()->seek(asked);
        QVERIFY(hit);
        QCOMPARE(hit.value(), !found.isEmpty());
        if (hit.value())
            QCOMPARE(t.value()->field(u"Name"_s).toString(), found);
    }

    // Another tool writes names without their keys, renames a drink and changes a drink's
    // lines; the file stays sound and the program lists and finds every drink, at once
    // and after opening the file again.
    void outsideWritesKeepFileAndProgramWorking()
    {
        if (!HaveTool(u"sqlite3"_s))
            QSKIP("sqlite3 is not installed");
        const QString file = m_dir.filePath(u"outside.mdb"_s);
        auto db = MakeNamesDb(u"outside.mdb"_s);
        QVERIFY(db);
        const ToolRun w = RunTool(u"sqlite3"_s, file,
                                  u"INSERT INTO Drinks (ID, Name, GlassType, drinkType) VALUES (20, 'Écume', 1, 0);"
                                  "INSERT INTO DrinkRel (DrinkID, IngID, seq) VALUES (20, 4, 1);"
                                  "UPDATE Drinks SET Name = 'Abricot' WHERE Name = 'Zombie';"
                                  "DELETE FROM DrinkRel WHERE DrinkID = 1 AND seq = 1;"
                                  "INSERT INTO Ingredients (ID, Ingredient) VALUES (9, 'Ábsinthe');"
                                  "UPDATE DrinkRel SET IngID = 9 WHERE DrinkID = 3 AND seq = 1;"
                                  "PRAGMA integrity_check;"_s);
        QVERIFY2(w.exitCode == 0 && w.err.isEmpty(), qPrintable(w.err));
        QCOMPARE(w.out, u"ok"_s);

        // While the program still has the file open: the new and renamed drinks are found.
        QCOMPARE(QueryRows(*db, u"GetDrinkID"_s, {u"ID"_s}, {{u"sName"_s, u"ÉCUME"_s}}), QStringList{u"20"_s});
        QCOMPARE(QueryRows(*db, u"GetDrinkID"_s, {u"ID"_s}, {{u"sName"_s, u"abricot"_s}}), QStringList{u"1"_s});
        QCOMPARE(QueryRows(*db, u"GetDrinkID"_s, {u"ID"_s}, {{u"sName"_s, u"Zombie"_s}}), QStringList{});
        // The liquor of each drink follows its lines.
        QCOMPARE(QueryRows(*db, u"ShowAllPL"_s, {u"Ingredient"_s, u"Name"_s}),
                 (QStringList{u"Ábsinthe|Eagle"_s, u"Cointreau|Abricot"_s, u"Crème de Cassis|Éclair"_s,
                              u"Crème de Cassis|Eclipse"_s, u"Crème de Cassis|Ëlan"_s, u"Dubonnet|Écume"_s,
                              u"Gin|Edelweiss"_s}));
        db.reset();

        auto reopened = db::Database::open(file);
        QVERIFY(reopened);
        QCOMPARE(reopened.value()->scalar(u"SELECT count(*) FROM Drinks WHERE NameKey IS NULL"_s).value().toInt(), 0);
        QCOMPARE(
            QueryRows(*reopened.value(), u"ShowAllName"_s, {u"Name"_s}),
            (QStringList{u"Abricot"_s, u"Eagle"_s, u"Éclair"_s, u"Eclipse"_s, u"Écume"_s, u"Edelweiss"_s, u"Ëlan"_s}));
        // The program's own rename sets the key again, also for a change of letter case only.
        QVERIFY(test::Exec(*reopened.value(), u"UPDATE Drinks SET Name = 'ÉCLAIR' WHERE ID = 2"_s));
        QVERIFY(test::Exec(*reopened.value(), u"UPDATE Drinks SET Name = 'Zed' WHERE ID = 3"_s));
        QCOMPARE(reopened.value()
                     ->scalar(u"SELECT group_concat(NameKey, ',') FROM Drinks WHERE ID IN (2, 3)"_s)
                     .value()
                     .toString(),
                 u"eclair,zed"_s);
        reopened.value().reset();
        const ToolRun check = RunTool(u"sqlite3"_s, file, u"PRAGMA integrity_check"_s);
        QCOMPARE(check.out, u"ok"_s);
    }
};

QTEST_GUILESS_MAIN(TestSqliteTools)
#include "test_sqlitetools.moc"
