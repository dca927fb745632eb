// SPDX-License-Identifier: GPL-3.0-or-later
// Triggers and views planted in a drink database: the file opens for reading only, naming
// them; quaffix-cli mark refuses; check lists them; check --repair backs up, removes them,
// and loses nothing of the drinks. Backups made and restored through quaffix-cli.

#include "database/knownschema.h"
#include "support/cli.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace qfx;

// Plants objects in drink databases and follows each file through opening, refusal, repair and
// renewed use, partly through the database class and partly through the command-line program on
// the same path. A text dump of the drinks and their lines, taken before the first step, is
// compared after the later ones, so a lost or altered line shows up. Each database sits in a
// folder of its own, because repairs put their backups in a folder beside it. Connections that
// could be in the way are closed by inner blocks before the command-line program works on the
// file.
class TestPlantedSchema : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_count = 0;

    // A fixture with a few drinks and lines, and `planted` run on it.
    QString makeDb(const QString& planted)
    {
        // The counter gives each call a new folder, planted1, planted2 and so on. The repair test
        // counts the files in the backups folder beside the database, so a shared folder would mix
        // the copies of several cases.
        const QString path = m_dir.filePath(u"planted%1/drinks.mdb"_s.arg(++m_count));
        QDir().mkpath(QFileInfo(path).absolutePath());
        auto db = test::MakeFixtureDatabase(path);
        if (!db)
            return {};
        // Five drinks with two lines each make the ten rows that plantedObjects() expects from
        // drinkRows().
        for (int i = 1; i <= 5; ++i) {
            if (!test::AddDrink(*db, i, u"Drink %1"_s.arg(i)) || !test::AddLine(*db, i, 1, 1, u"2 oz"_s, 2.0) ||
                !test::AddLine(*db, i, 2, 2, u"1 oz"_s, 1.0))
                return {};
        }
        // Planted last, so that the drinks are already in place when the triggers appear. It runs
        // as a script because one case holds two statements, a DROP and a CREATE. A failure gives
        // an empty path, which the tests check for first.
        if (!planted.isEmpty() && !db->executeScript(planted))
            return {};
        return path;
    }

    static QStringList drinkRows(const QString& path)
    {
        // Read-only mode suffices for the dump and works the same before and after a repair. A
        // file that cannot be opened gives the single entry "error", which cannot pass for the
        // rows of a drink.
        auto db = db::Database::open(path, db::OpenMode::ReadOnly);
        if (!db)
            return {u"error"_s};
        Result<db::Rows> rows = (*db)->select(u"SELECT d.Name, r.IngID, r.seq, r.Amount FROM Drinks d JOIN DrinkRel r "
                                              "ON r.DrinkID = d.ID ORDER BY d.ID, r.seq"_s);
        QStringList out;
        // A failed select skips the loop and leaves the list empty.
        for (qint64 r = 0; rows && r < rows->count; ++r) {
            QStringList cells;
            for (const QVariant& v : rows->row(r))
                cells << v.toString();
            out << cells.join(u'|');
        }
        return out;
    }

private Q_SLOTS:
    // The program's own schema is known: a fixture built from it opens for writing.
    void ownSchemaIsKnown()
    {
        const QString path = makeDb({});
        QVERIFY(!path.isEmpty());
        auto db = db::Database::open(path);
        QVERIFY(db);
        QVERIFY(!(*db)->isReadOnly());
        Result<QList<db::UnknownSchemaObject>> unknown = db::FindUnknownSchemaObjects(**db);
        QVERIFY(unknown);
        QVERIFY(unknown->isEmpty());
        const test::CliRun r = test::RunCli(path, {u"check"_s});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, u"No problems found\n"_s);
        // What the program knows of the schema is the schema's own text: every trigger and
        // view of schema.sql, and each as the file stores it.
        QFile schema(test::SourceDir() + u"/data/schema/schema.sql"_s);
        QVERIFY(schema.open(QIODevice::ReadOnly));
        const QList<db::KnownSchemaObject> fromSchema = db::SchemaObjectsOf(QString::fromUtf8(schema.readAll()));
        // A lower bound, so that the loop below cannot pass simply because nothing was found in
        // the schema text.
        QVERIFY(fromSchema.size() >= 8);
        // Triggers alone are read here, so each object taken from the schema has to match a stored
        // trigger row.
        Result<db::Rows> stored = (*db)->select(u"SELECT name, sql FROM sqlite_master WHERE type = 'trigger'"_s);
        QVERIFY(stored);
        for (const db::KnownSchemaObject& o : fromSchema) {
            // SQLite keeps the statement without its closing semicolon, so the text cut from the
            // schema must have that form for the plain comparison below to match.
            QVERIFY2(o.sql.startsWith(u"CREATE "_s) && !o.sql.endsWith(u';'), qPrintable(o.sql));
            bool inFile = false;
            // Name and whole text must agree in the same row; even a different space in the body
            // would count as another trigger.
            for (qint64 row = 0; row < stored->count; ++row)
                inFile = inFile || (stored->at(row, 0).toString() == o.name && stored->at(row, 1).toString() == o.sql);
            QVERIFY2(inFile, qPrintable(o.name));
            // The list built into the program must hold the same text too, or a newly made
            // database would be taken for one with planted objects.
            QVERIFY(std::any_of(db::KnownSchemaObjects().cbegin(), db::KnownSchemaObjects().cend(),
                                [&](const db::KnownSchemaObject& k) { return k.name == o.name && k.sql == o.sql; }));
        }
    }

    void plantedObjects_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<QString>("label");
        // This one makes a slipped write visible: a single update of Drinks would empty DrinkRel
        // and take the dump from ten rows to none.
        QTest::newRow("deletes the lines")
            << u"CREATE TRIGGER wipe AFTER UPDATE ON Drinks BEGIN DELETE FROM DrinkRel; END"_s << u"trigger 'wipe'"_s;
        QTest::newRow("endless") << u"CREATE TRIGGER loop AFTER UPDATE ON Drinks BEGIN UPDATE Drinks SET Marked = "
                                    "1 - Marked; END"_s
                                 << u"trigger 'loop'"_s;
        QTest::newRow("blocks writes")
            << u"CREATE TRIGGER block BEFORE UPDATE ON Drinks BEGIN SELECT RAISE(ABORT, 'no'); END"_s
            << u"trigger 'block'"_s;
        // Recognising objects by name alone would let this case through, so the body has to be
        // compared as well.
        QTest::newRow("a known name, another body")
            << u"DROP TRIGGER Drinks_NameKey; CREATE TRIGGER Drinks_NameKey AFTER UPDATE OF Name ON Drinks BEGIN "
               "DELETE FROM DrinkRel; END"_s
            << u"trigger 'Drinks_NameKey'"_s;
        // A view changes nothing by itself, yet an unknown one also makes the file read-only.
        QTest::newRow("a view") << u"CREATE VIEW Everything AS SELECT * FROM Drinks"_s << u"view 'Everything'"_s;
    }

    void plantedObjects()
    {
        QFETCH(QString, planted);
        QFETCH(QString, label);
        const QString path = makeDb(planted);
        QVERIFY(!path.isEmpty());
        const QStringList before = drinkRows(path);
        QCOMPARE(before.size(), 10);

        {
            auto db = db::Database::open(path);
            QVERIFY(db);
            QVERIFY((*db)->isReadOnly());
            QVERIFY2((*db)->readOnlyReason().contains(label), qPrintable((*db)->readOnlyReason()));
            // The refusal must carry the read-only code and name the object, so an error raised by
            // a trigger body while the update runs is not enough.
            Result<qint64> w = (*db)->execute(u"UPDATE Drinks SET Marked = 1"_s);
            QVERIFY(!w);
            QCOMPARE(w.error().code, int(ErrReadOnly));
            QVERIFY(w.error().text.contains(label));
        }
        const test::CliRun mark = test::RunCli(path, {u"mark"_s, u"Drink 1"_s});
        QCOMPARE(mark.exitCode, 1);
        QVERIFY2(mark.err.contains(label), qPrintable(mark.err));
        // The refused command must not have written anything; with the first case's trigger, even
        // one update would have removed the lines.
        QCOMPARE(drinkRows(path), before);

        // Without --repair the findings go to standard output and the exit code is 1, while the
        // refused mark above reports on the error stream.
        const test::CliRun check = test::RunCli(path, {u"check"_s});
        QCOMPARE(check.exitCode, 1);
        QVERIFY2(check.out.contains(label), qPrintable(check.out));

        const test::CliRun repair = test::RunCli(path, {u"check"_s, u"--repair"_s});
        QCOMPARE(repair.exitCode, 0);
        QVERIFY2(repair.out.contains(u"Backup: "_s), qPrintable(repair.out));
        const QStringList copies = QDir(QFileInfo(path).absolutePath() + u"/backups"_s).entryList(QDir::Files);
        QCOMPARE(copies.size(), 1);
        // The backup still holds what was planted; the database no longer does.
        auto copy = db::Database::open(QFileInfo(path).absolutePath() + u"/backups/"_s + copies.first());
        QVERIFY(copy);
        // Opening read-only shows that the planted object is still in the copy, so the backup was
        // made before the removal.
        QVERIFY((*copy)->isReadOnly());
        QCOMPARE(drinkRows(path), before);
        QCOMPARE(test::RunCli(path, {u"check"_s}).exitCode, 0);

        // The command refused before now succeeds. The rows stay equal because the dump does not
        // read the Marked column, and because no trigger is left to delete lines on the update.
        const test::CliRun marked = test::RunCli(path, {u"mark"_s, u"Drink 1"_s});
        QCOMPARE(marked.exitCode, 0);
        QCOMPARE(drinkRows(path), before);
    }

    void backupAndRestore()
    {
        const QString path = makeDb({});
        QVERIFY(!path.isEmpty());
        const QStringList before = drinkRows(path);
        const QString copy = m_dir.filePath(u"copy.mdb"_s);
        QCOMPARE(test::RunCli(path, {u"backup"_s, copy}).exitCode, 0);
        QCOMPARE(test::RunCli(path, {u"delete"_s, u"Drink 2"_s}).exitCode, 0);
        // Deleting one drink takes its two lines along, so ten rows become eight.
        QCOMPARE(drinkRows(path).size(), before.size() - 2);
        const test::CliRun restored = test::RunCli(path, {u"restore"_s, copy});
        QCOMPARE(restored.exitCode, 0);
        QCOMPARE(drinkRows(path), before);

        // A file that is not a sound database is refused, and the database stays.
        const QString junk = m_dir.filePath(u"junk.mdb"_s);
        // The junk file begins as a real backup, so it looks like a database until its content is
        // read.
        QVERIFY(test::RunCli(path, {u"backup"_s, junk}).exitCode == 0);
        {
            // ReadWrite keeps the existing content, where opening for writing alone would cut the
            // file to nothing. The block closes the file, and so flushes the bytes, before the
            // restore reads it.
            QFile f(junk);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // The SQLite header takes the first 100 bytes and stays intact; bytes 100 to 4195 are
            // overwritten, which ruins the content behind a valid header.
            f.seek(100);
            f.write(QByteArray(4096, '\x5a'));
        }
        const test::CliRun refused = test::RunCli(path, {u"restore"_s, junk});
        QCOMPARE(refused.exitCode, 1);
        // The rows are still those of the successful restore above, so the refused file replaced
        // nothing.
        QCOMPARE(drinkRows(path), before);
    }
};

QTEST_GUILESS_MAIN(TestPlantedSchema)
#include "test_plantedschema.moc"
