// SPDX-License-Identifier: GPL-3.0-or-later
// The bounds every statement runs under: a stored query that never ends, or that makes more
// than the program will hold, is stopped with a message naming it; the watch may cancel a
// long one; a writer waits for another program's lock and then says the file is busy.

#include "drinks/drinkviews.h"
#include "support/cli.h"
#include "support/fixtures.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qfx;

// Most tests here put a hostile statement into the stored query ShowAllName and check the error
// that comes back. makeDb writes the database file and returns its path, and the test then opens
// that path itself or hands it to quaffix-cli. The tests share one temporary folder, so each
// passes a file name of its own. The last two leave the stored query alone and set several
// connections or processes against one file.
class TestBounds : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The database gets one drink, Gimlet with ID 1, and one line; later counts of 1 rest on this.
    // An empty result means a step failed, so callers check it before opening anything.
    QString makeDb(const QString& name, const QString& showAllName)
    {
        const QString path = m_dir.filePath(name);
        auto db = test::MakeFixtureDatabase(path);
        if (!db || !test::AddDrink(*db, 1, u"Gimlet"_s) || !test::AddLine(*db, 1, 1, 1, u"2 oz"_s, 2.0))
            return {};
        // An empty showAllName keeps the fixture's own query. The text goes in as a bound value,
        // so quotes inside the SQL need no escaping.
        if (!showAllName.isEmpty() &&
            !test::Exec(*db, u"UPDATE QueryDefs SET SqlText = ?1 WHERE Name = 'ShowAllName'"_s,
                        {{QString(), showAllName}}))
            return {};
        return path;
    }

private Q_SLOTS:
    void runawayQueriesAreStopped_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("says");
        QTest::addColumn<int>("seconds"); // the time limit, 0 for none
        // x starts at 1 and only grows, so x < 0 never holds: the query returns no row and never
        // ends. Only the time limit stops it, not a count of rows.
        QTest::newRow("endless recursion") << u"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                                              "SELECT x AS Name FROM c WHERE x < 0"_s
                                           << u"ran longer than 1 seconds"_s << 1;
        // This one is finite but far too long: 3000 x 3000 x 3000 is 27,000,000,000 combinations.
        // The smallest sum is 3, so again no row comes out.
        QTest::newRow("three-way cross join")
            << u"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 3000) "
               "SELECT a.x AS Name FROM c a, c b, c d WHERE a.x + b.x + d.x < 0"_s
            << u"ran longer than 1 seconds"_s << 1;
        // 100,000 rows of 100,000 bytes come to about 10 GB. The time limit is off here, so the
        // stop has to come from the memory bound.
        QTest::newRow("rows of random blobs")
            << u"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 100000) "
               "SELECT randomblob(100000) AS Name FROM c"_s
            << u"need more memory than the program allows"_s << 0;
    }

    // The same stored query is run by two routes, BuildView and openQuery, and both must give
    // ErrQueryStopped. The ordinary count afterwards shows that a stop does not stick to the
    // connection.
    void runawayQueriesAreStopped()
    {
        QFETCH(QString, sql);
        QFETCH(QString, says);
        QFETCH(int, seconds);
        // The row's tag becomes the file name, so "endless recursion" gives endless_recursion.mdb
        // and no two rows share a database.
        const QString path = makeDb(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_') + u".mdb"_s, sql);
        QVERIFY(!path.isEmpty());
        auto db = db::Database::open(path);
        QVERIFY(db);
        (*db)->setTimeLimit(seconds);
        // The view reads the rows itself, the recordset through the engine's select.
        Result<views::ViewBuild> built = views::BuildView(**db, views::ViewKind::Names, {});
        QVERIFY(!built);
        QCOMPARE(built.error().code, int(ErrQueryStopped));
        QVERIFY2(built.error().text.contains(u"'ShowAllName'"_s), qPrintable(built.error().text));
        QVERIFY2(built.error().text.contains(says), qPrintable(built.error().text));
        Result<std::unique_ptr<db::Recordset>> rs = (*db)->openQuery(u"ShowAllName"_s);
        QVERIFY(!rs);
        QCOMPARE(rs.error().code, int(ErrQueryStopped));
        // The connection goes on working.
        Result<QVariant> n = (*db)->scalar(u"SELECT count(*) FROM Drinks"_s);
        QVERIFY(n);
        QCOMPARE(n->toInt(), 1);
    }

    void cliTimeout_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("says");
        QTest::newRow("stopped") << QStringList{u"--timeout"_s, u"1"_s} << 1
                                 << u"quaffix-cli: The stored query 'ShowAllName' was stopped: it ran longer than 1 "
                                    "seconds."_s;
        // Exit code 2 stands for a command line that is refused, 1 for a query that was started
        // and then stopped.
        QTest::newRow("not a number") << QStringList{u"--timeout"_s, u"soon"_s} << 2 << u"--timeout needs"_s;
        // Zero switches the limit off in setTimeLimit, but as a value of --timeout it is refused.
        QTest::newRow("zero") << QStringList{u"--timeout"_s, u"0"_s} << 2 << u"--timeout needs"_s;
    }

    void cliTimeout()
    {
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QString, says);
        // The function runs once for each data row. Being static, the path is built on the first
        // run and reused by the others, which is possible because they only read the database.
        static const QString path =
            makeDb(u"cli.mdb"_s, u"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x AS Name "
                                 "FROM c WHERE x < 0"_s);
        QVERIFY(!path.isEmpty());
        // --timeout after --db, as RunCli puts --db first.
        const test::CliRun r = test::RunCli(path, options + QStringList{u"view"_s, u"N"_s});
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
    }

    void watchCancels()
    {
        const QString path = makeDb(u"watch.mdb"_s, u"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                                                    "SELECT x AS Name FROM c WHERE x < 0"_s);
        QVERIFY(!path.isEmpty());
        auto db = db::Database::open(path);
        QVERIFY(db);
        QStringList asked;
        (*db)->setWatch(
            [&](const QString& what, qint64) {
                asked << what;
                // Returning true cancels the query. The first two calls return false and the query
                // runs on, so asked must hold exactly three entries afterwards: the watch is not
                // called again once it has said yes.
                return asked.size() == 3; // the third offer is taken
            },
            0);
        Result<views::ViewBuild> built = views::BuildView(**db, views::ViewKind::Names, {});
        QVERIFY(!built);
        QCOMPARE(built.error().code, int(ErrQueryCancelled));
        QCOMPARE(built.error().text, u"The stored query 'ShowAllName' was cancelled."_s);
        QCOMPARE(asked.size(), 3);
        QCOMPARE(asked.first(), u"The stored query 'ShowAllName'"_s);
        // A query that ends by itself is not stopped by a watch that says no.
        (*db)->setWatch([](const QString&, qint64) { return false; }, 0);
        QVERIFY((*db)->scalar(u"SELECT count(*) FROM Drinks"_s));
    }

    // A select-kind stored query that writes is refused for what it is.
    void selectThatWritesIsRefused()
    {
        // With RETURNING, the delete yields rows with a Name column just as a select would, so the
        // shape of the result does not give it away.
        const QString path = makeDb(u"selectwrites.mdb"_s, u"DELETE FROM DrinkRel RETURNING DrinkID AS Name"_s);
        QVERIFY(!path.isEmpty());
        auto db = db::Database::open(path);
        QVERIFY(db);
        Result<std::unique_ptr<db::Recordset>> rs = (*db)->openQuery(u"ShowAllName"_s);
        QVERIFY(!rs);
        QCOMPARE(rs.error().code, int(ErrQueryRefused));
        QVERIFY2(rs.error().text.contains(u"a select query may only read"_s), qPrintable(rs.error().text));
        // The line added by makeDb is still there, so the refusal came before anything was
        // deleted.
        QCOMPARE((*db)->scalar(u"SELECT count(*) FROM DrinkRel"_s)->toInt(), 1);
        // Nor is its statement kept for a later run.
        QVERIFY(!(*db)->isStatementCached(u"DELETE FROM DrinkRel RETURNING DrinkID AS Name"_s));
    }

    // A line break in a file name reaches the terminal escaped.
    void lineBreakInAFileNameIsEscaped()
    {
        const QString path = makeDb(u"newline.mdb"_s, {});
        QVERIFY(!path.isEmpty());
        // The path holds a real line break and names a folder that was never made, so the export
        // fails and its message has to quote the path.
        const test::CliRun r = test::RunCli(path, {u"export"_s, m_dir.filePath(u"no\nsuch/x.qdx"_s), u"Gimlet"_s});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(u"no\\nsuch"_s), qPrintable(r.err));
        // An unescaped break would leave a line beginning with "such/x.qdx", without the program's
        // prefix.
        for (const QString& line : r.err.split(u'\n', Qt::SkipEmptyParts))
            QVERIFY2(line.startsWith(u"quaffix-cli: "_s), qPrintable(r.err));
    }

    // Another program holds the write lock: a writer waits, then says the file is busy.
    void busyDatabase()
    {
        const QString path = makeDb(u"busy.mdb"_s, {});
        QVERIFY(!path.isEmpty());
        auto holder = db::Database::open(path);
        auto writer = db::Database::open(path);
        QVERIFY(holder && writer);
        // BEGIN IMMEDIATE takes SQLite's write lock at once, before any write, and holds it until
        // the COMMIT below.
        QVERIFY((*holder)->execute(u"BEGIN IMMEDIATE"_s));
        Result<qint64> w = (*writer)->execute(u"UPDATE Drinks SET Marked = 1"_s);
        QVERIFY(!w);
        QCOMPARE(w.error().code, int(ErrBusy));
        QVERIFY2(w.error().text.contains(u"another program is writing to it"_s), qPrintable(w.error().text));
        QVERIFY((*holder)->execute(u"COMMIT"_s));
        // The same statement on the same connection now succeeds, so only the lock stood in its
        // way.
        QVERIFY((*writer)->execute(u"UPDATE Drinks SET Marked = 1"_s));
    }

    // Forty quaffix-cli mark commands while an import writes for a second or more: every one
    // waits its turn and succeeds, and the import stores every drink.
    void marksDuringAnImport()
    {
        constexpr int kImported = 6000, kMarks = 40;
        const QString target = makeDb(u"marks-target.mdb"_s, {});
        const QString source = makeDb(u"marks-source.mdb"_s, {});
        QVERIFY(!target.isEmpty() && !source.isEmpty());
        {
            auto db = db::Database::open(target);
            QVERIFY(db);
            db::Transaction t(**db);
            // These drinks take IDs 101 to 140. The source database uses the same IDs for its
            // first forty, so the counts at the end also show that neither set displaces the
            // other.
            for (int i = 1; i <= kMarks; ++i)
                QVERIFY(test::AddDrink(**db, 100 + i, u"Mark %1"_s.arg(i)));
            QVERIFY(t.commit());
        }
        {
            auto db = db::Database::open(source);
            QVERIFY(db);
            db::Transaction t(**db);
            for (int i = 1; i <= kImported; ++i)
                QVERIFY(test::AddDrink(**db, 100 + i, u"Imported %1"_s.arg(i), 1, 0, false, 0, {}, {},
                                       u"Stir with ice; strain."_s) &&
                        test::AddLine(**db, 100 + i, 1 + i % 30, 1, u"1 oz"_s, 1.0) &&
                        test::AddLine(**db, 100 + i, 1 + (i + 7) % 30, 2, u"2 oz"_s, 2.0));
            QVERIFY(t.commit());
        }
        const QString file = m_dir.filePath(u"marks.qdx"_s);
        QCOMPARE(test::RunCli(source, {u"export"_s, file, u"--all"_s}).exitCode, 0);

        // Starts a command on the target and returns without waiting, so that several can run at
        // once. The test object is the parent and owns the processes.
        const auto cli = [&](const QStringList& args) {
            auto* p = new QProcess(this);
            p->setProgram(test::BinDir() + u"/quaffix-cli"_s);
            p->setArguments(QStringList{u"--db"_s, target} + args);
            p->start();
            return p;
        };
        QProcess* import = cli({u"import"_s, file});
        QVERIFY(import->waitForStarted());
        int duringImport = 0;
        QList<QProcess*> marks;
        for (int i = 1; i <= kMarks; ++i) {
            if (import->state() != QProcess::NotRunning)
                ++duringImport;
            marks << cli({u"mark"_s, u"Mark %1"_s.arg(i)});
            // After every eighth start all marks so far are waited for, so no more than eight run
            // beside the import. Results are not checked here but in the loop below.
            if (marks.size() % 8 == 0)
                for (QProcess* m : std::as_const(marks))
                    m->waitForFinished(60000);
        }
        for (QProcess* m : std::as_const(marks)) {
            // waitForFinished returns false for a process that has already ended, so it is called
            // only on one still running.
            if (m->state() != QProcess::NotRunning)
                QVERIFY(m->waitForFinished(60000));
            // An exit code means something only after a normal exit, so both are checked.
            QVERIFY2(m->exitStatus() == QProcess::NormalExit && m->exitCode() == 0,
                     qPrintable(QString::fromUtf8(m->readAllStandardError())));
        }
        if (import->state() != QProcess::NotRunning)
            QVERIFY(import->waitForFinished(120000));
        QCOMPARE(import->exitCode(), 0);
        // The number is only reported; no check depends on how many marks overlapped the import.
        qInfo("%d of the %d marks were started while the import ran", duringImport, kMarks);

        auto db = db::Database::open(target, db::OpenMode::ReadOnly);
        QVERIFY(db);
        // Drinks are counted by name prefix, which leaves Gimlet out of both counts.
        QCOMPARE(
            (*db)->scalar(u"SELECT count(*) FROM Drinks WHERE substr(Name, 1, 5) = 'Mark ' AND Marked <> 0"_s)->toInt(),
            kMarks);
        QCOMPARE((*db)->scalar(u"SELECT count(*) FROM Drinks WHERE substr(Name, 1, 9) = 'Imported '"_s)->toInt(),
                 kImported);
    }
};

QTEST_GUILESS_MAIN(TestBounds)
#include "test_bounds.moc"
