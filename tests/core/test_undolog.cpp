// SPDX-License-Identifier: GPL-3.0-or-later
// The undo log: steps of any writes to the drink tables are taken back and made again
// exactly (compared as dumps of the tables), several levels deep; a step whose rows another
// connection changed meanwhile is refused and changes nothing.

#include "database/undolog.h"
#include "support/dump.h"
#include "support/fixtures.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace qfx;
using namespace Qt::Literals::StringLiterals;

namespace {

// Runs SQL writes as recorded steps and compares table dumps taken before and after undo and redo.
// Before each test, init() builds a small database file and installs a log on it; the tests hand
// their writes to record() as callbacks and then move through the log. The database, the log and
// the folder are shared members, renewed for each test and table row. COMPARE_DUMPS is a macro so
// that a failing QVERIFY2 returns from the test function itself and reports the line of the
// caller.
#define COMPARE_DUMPS(actual, expected)                                                                                \
    do {                                                                                                               \
        const QString diff = test::DumpDifference(actual, expected);                                                   \
        QVERIFY2(diff.isEmpty(), qPrintable(diff));                                                                    \
    } while (false)

// Drops the number a successful execute() gives and keeps the error, so a callback for record()
// can return the result directly.
Status Run(db::Database& db, const QString& sql, const db::Params& params = {})
{
    Result<qint64> r = db.execute(sql, params);
    if (!r)
        return r.error();
    return {};
}

} // namespace

class TestUndoLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void undoRedoThreeDeep_data();
    void undoRedoThreeDeep();
    void generatedStepsRoundTrip();
    void failedStepLeavesNothing();
    void changedByAnotherConnectionIsRefused_data();
    void changedByAnotherConnectionIsRefused();
    void newStepForgetsUndoneSteps();

private:
    // The log works on the database and the database lives in the folder, so the members stand in
    // this order: destruction runs backwards and takes the log first.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<db::Database> m_db;
    std::unique_ptr<db::UndoLog> m_log;
    QString path() const { return m_dir->filePath(u"undo.db"_s); }
};

// Qt Test calls this before each test function and each table row, so no row sees the writes of
// another. If a check here fails, the test function itself is not run.
void TestUndoLog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_db = test::MakeFixtureDatabase(path());
    QVERIFY(m_db);
    QVERIFY(m_db->keepNameKeys());
    // The price of 4.5 is what changedByAnotherConnectionIsRefused() expects back after its undo.
    QVERIFY(test::AddDrink(*m_db, 1, u"Margarita"_s, 5, 1, false, 0, 4.5, 1.25));
    QVERIFY(test::AddDrink(*m_db, 2, u"Gimlet"_s, 3, 1, true));
    QVERIFY(test::AddLine(*m_db, 1, 1, 1, u"1 1/2"_s, 1));
    QVERIFY(test::AddLine(*m_db, 1, 2, 2, u"1/2"_s, 1));
    QVERIFY(test::AddLine(*m_db, 2, 1, 1, u"2"_s, 1));
    // Installed after the rows above are added, so they are not part of a step and a test starts
    // with nothing to undo.
    m_log = std::make_unique<db::UndoLog>(*m_db);
    QVERIFY(m_log->install());
}

void TestUndoLog::cleanup()
{
    // The log goes before the database it refers to, and the database is closed before its folder
    // is removed.
    m_log.reset();
    m_db.reset();
    m_dir.reset();
}

void TestUndoLog::undoRedoThreeDeep_data()
{
    QTest::addColumn<QStringList>("steps"); // one statement per step

    QTest::newRow("delete drink and lines")
        << QStringList{u"DELETE FROM DrinkRel WHERE DrinkID = 1"_s, u"DELETE FROM Drinks WHERE ID = 1"_s,
                       u"DELETE FROM Drinks WHERE ID = 2"_s};
    QTest::newRow("marks") << QStringList{u"UPDATE Drinks SET Marked = 1"_s, u"UPDATE Drinks SET Marked = 0"_s,
                                          u"UPDATE Drinks SET Marked = 1 WHERE ID = 2"_s};
    // The third step uses the key 1 that the second one freed. Undo must take "tiki" out before
    // the old category can return under that key.
    QTest::newRow("category removed, drinks moved") << QStringList{
        u"UPDATE Drinks SET drinkType = 0 WHERE drinkType = 1"_s, u"DELETE FROM DrinkTypes WHERE TypeID = 1"_s,
        u"INSERT INTO DrinkTypes (TypeID, Type) VALUES (1, 'tiki')"_s};
    // The names gain a letter outside ASCII and the prices are fractions; both must come back
    // exactly.
    QTest::newRow("prices and names") << QStringList{u"UPDATE Drinks SET Price = Price * 2, cost = 0.1"_s,
                                                     u"UPDATE Drinks SET Name = 'Ärger ' || Name"_s,
                                                     u"UPDATE Ingredients SET UnitPrice = 9.99 WHERE ID = 1"_s};
    // The third step adds a line to drink 9, which exists under that number only after the second
    // step. Undo has to move the row back to 7 before it can remove it.
    QTest::newRow("added rows and moved rowid") << QStringList{
        u"INSERT INTO Drinks (ID, Name) VALUES (7, 'Zombie')"_s, u"UPDATE Drinks SET ID = 9 WHERE ID = 7"_s,
        u"INSERT INTO DrinkRel (DrinkID, IngID, seq) VALUES (9, 1, 1)"_s};
}

void TestUndoLog::undoRedoThreeDeep()
{
    QFETCH(QStringList, steps);
    // Holds one dump more than there are steps: states.at(0) is the start and states.at(i) the
    // tables after step i. Three steps give four dumps.
    QStringList states{test::DumpDrinkTables(*m_db)};
    for (const QString& sql : steps) {
        QVERIFY(m_log->record(u"step"_s, [&] { return Run(*m_db, sql); }));
        states << test::DumpDrinkTables(*m_db);
        // A step must change the dump, or the comparisons after undo and redo would prove nothing.
        QVERIFY(states.last() != states.at(states.size() - 2));
    }
    // Taking back step i must give the dump before it: with three steps, the first undo is
    // compared with states.at(2) and the last with states.at(0).
    for (qsizetype i = steps.size(); i > 0; --i) {
        QVERIFY(m_log->canUndo());
        QVERIFY(m_log->undo());
        COMPARE_DUMPS(test::DumpDrinkTables(*m_db), states.at(i - 1));
    }
    QVERIFY(!m_log->canUndo());
    for (qsizetype i = 1; i <= steps.size(); ++i) {
        QVERIFY(m_log->redo());
        COMPARE_DUMPS(test::DumpDrinkTables(*m_db), states.at(i));
    }
    QVERIFY(!m_log->canRedo());
}

// Random writes in random steps: undoing every step gives back the first dump, and
// redoing them the last, whatever the writes were.
void TestUndoLog::generatedStepsRoundTrip()
{
    QRandomGenerator rng(22);
    // The rounds share one database and one log, so a round starts from the rows and steps the
    // last one left.
    for (int round = 0; round < 20; ++round) {
        QStringList states{test::DumpDrinkTables(*m_db)};
        // Steps of earlier rounds lie below this count and must stay untouched by the undo loop.
        const qsizetype depth = m_log->undoCount();
        const int stepCount = 1 + rng.bounded(4);
        for (int s = 0; s < stepCount; ++s) {
            const Status done = m_log->record(u"step"_s, [&]() -> Status {
                const int writes = 1 + rng.bounded(5);
                for (int w = 0; w < writes; ++w) {
                    // Just twelve IDs, so that writes often meet the same row, even within one
                    // step, such as an insert followed by a delete.
                    const int id = 1 + rng.bounded(12);
                    Status st;
                    switch (rng.bounded(5)) {
                    case 0:
                        // The ID may be taken already; OR IGNORE then makes the insert do nothing
                        // instead of failing the step.
                        st = Run(*m_db, u"INSERT OR IGNORE INTO Drinks (ID, Name, Marked) VALUES (?1, ?2, 0)"_s,
                                 {{{}, id}, {{}, u"Drink %1"_s.arg(rng.bounded(1000))}});
                        break;
                    case 1:
                        st = Run(*m_db, u"DELETE FROM Drinks WHERE ID = ?1"_s, {{{}, id}});
                        break;
                    case 2:
                        // Prices are quarters from 0 to 24.75, which a double holds exactly.
                        st = Run(*m_db, u"UPDATE Drinks SET Marked = 1 - Marked, Price = ?2 WHERE ID = ?1"_s,
                                 {{{}, id}, {{}, rng.bounded(100) / 4.0}});
                        break;
                    case 3:
                        st = Run(*m_db, u"INSERT INTO DrinkRel (DrinkID, IngID, seq, Amount) VALUES (?1, 1, ?2, '1')"_s,
                                 {{{}, id}, {{}, w}});
                        break;
                    default:
                        // Removes at most one line of the drink. The inner SELECT carries the
                        // LIMIT because SQLite accepts it on DELETE itself only when built with
                        // that option.
                        st = Run(*m_db,
                                 u"DELETE FROM DrinkRel WHERE rowid IN (SELECT rowid FROM DrinkRel WHERE "
                                 "DrinkID = ?1 LIMIT 1)"_s,
                                 {{{}, id}});
                        break;
                    }
                    if (!st)
                        return st;
                }
                return {};
            });
            QVERIFY2(done, qPrintable(done ? QString() : done.error().text));
            states << test::DumpDrinkTables(*m_db);
        }
        // Counts by the log and not by stepCount: a step whose writes hit no row is not recorded,
        // so there may be fewer steps to undo than were run.
        while (m_log->undoCount() > depth)
            QVERIFY(m_log->undo());
        COMPARE_DUMPS(test::DumpDrinkTables(*m_db), states.first());
        // Redoing until nothing is left also makes the next round start without undone steps.
        while (m_log->canRedo())
            QVERIFY(m_log->redo());
        COMPARE_DUMPS(test::DumpDrinkTables(*m_db), states.last());
    }
}

void TestUndoLog::failedStepLeavesNothing()
{
    const QString before = test::DumpDrinkTables(*m_db);
    // The callback first deletes every drink and then reports an error, so record() has to take
    // back a write that had already succeeded.
    const Status failed = m_log->record(u"broken"_s, [&]() -> Status {
        if (Status s = Run(*m_db, u"DELETE FROM Drinks"_s); !s)
            return s;
        return Error{ErrEditorRefused, u"refused"_s};
    });
    QVERIFY(!failed);
    COMPARE_DUMPS(test::DumpDrinkTables(*m_db), before);
    QVERIFY(!m_log->canUndo());
    // A step that changed nothing is no step either.
    QVERIFY(m_log->record(u"nothing"_s, [&] { return Run(*m_db, u"UPDATE Drinks SET Marked = 1 WHERE ID = 99"_s); }));
    QVERIFY(!m_log->canUndo());
}

void TestUndoLog::changedByAnotherConnectionIsRefused_data()
{
    QTest::addColumn<QString>("other"); // what another program does after the step
    QTest::addColumn<bool>("refused");

    QTest::newRow("row of the step changed") << u"UPDATE Drinks SET Marked = 5 WHERE ID = 1"_s << true;
    // The step did not write Name, yet the change counts: the row as a whole must be as the step
    // left it, compared letter for letter.
    QTest::newRow("only letter case changed") << u"UPDATE Drinks SET Name = 'MARGARITA' WHERE ID = 1"_s << true;
    // The step deleted row 2, and undo would put it back where another row now stands.
    QTest::newRow("deleted row added again") << u"INSERT INTO DrinkRel (rowid, DrinkID) VALUES (2, 1)"_s << true;
    // The step did not touch drink 2, so undo may go ahead.
    QTest::newRow("another row changed") << u"UPDATE Drinks SET Marked = 5 WHERE ID = 2"_s << false;
}

void TestUndoLog::changedByAnotherConnectionIsRefused()
{
    QFETCH(QString, other);
    QFETCH(bool, refused);
    // One step with writes to two tables: if either row was changed, neither write may be taken
    // back.
    QVERIFY(m_log->record(u"step"_s, [&]() -> Status {
        if (Status s = Run(*m_db, u"UPDATE Drinks SET Marked = 1, Price = 9 WHERE ID = 1"_s); !s)
            return s;
        return Run(*m_db, u"DELETE FROM DrinkRel WHERE rowid = 2"_s);
    }));
    {
        // A second connection to the same file plays the other program. It closes at the end of
        // the block, before the undo.
        Result<std::unique_ptr<db::Database>> second = db::Database::open(path());
        QVERIFY(second);
        QVERIFY(Run(**second, other));
    }
    // Taken after the foreign write, since a refused undo must keep that write as well.
    const QString changed = test::DumpDrinkTables(*m_db);
    const Status undone = m_log->undo();
    if (refused) {
        QVERIFY(!undone);
        QCOMPARE(undone.error().code, int(ErrChangedSince));
        COMPARE_DUMPS(test::DumpDrinkTables(*m_db), changed);
        QVERIFY(m_log->canUndo()); // still there, for nothing was applied
    } else {
        QVERIFY(undone);
        // The step had set 9; undo must bring back the 4.5 from init().
        Result<QVariant> price = m_db->scalar(u"SELECT Price FROM Drinks WHERE ID = 1"_s);
        QCOMPARE(price->toDouble(), 4.5);
    }
}

void TestUndoLog::newStepForgetsUndoneSteps()
{
    QVERIFY(m_log->record(u"first"_s, [&] { return Run(*m_db, u"UPDATE Drinks SET Marked = 1"_s); }));
    QVERIFY(m_log->undo());
    QCOMPARE(m_log->redoName(), u"first"_s);
    // Recording after an undo drops what could be redone, since those steps no longer fit the
    // tables.
    QVERIFY(m_log->record(u"second"_s, [&] { return Run(*m_db, u"DELETE FROM Drinks WHERE ID = 2"_s); }));
    QVERIFY(!m_log->canRedo());
    QCOMPARE(m_log->undoName(), u"second"_s);
    // The rows logged for the dropped step must be gone too, not just its name. The table is in
    // SQLite's temp schema, which is private to this connection.
    Result<QVariant> logged = m_db->scalar(u"SELECT count(*) FROM temp.qfx_undo_Drinks WHERE step = 1"_s);
    QCOMPARE(logged->toInt(), 0);
}

QTEST_GUILESS_MAIN(TestUndoLog)
#include "test_undolog.moc"
