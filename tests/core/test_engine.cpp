// SPDX-License-Identifier: GPL-3.0-or-later
// The engine layer: recordsets of three kinds, index seeks, changes, requery,
// transactions, selects, the statement cache, opening bad files, and the program's
// pattern comparison.

#include "database/engine.h"
#include "database/opendb.h"
#include "database/textmatch.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <limits>

using namespace Qt::StringLiterals;
using namespace qfx;
using db::Database;
using db::RecordsetKind;

namespace {

// Drives the engine layer against a small database that is built anew from this script for each
// test and each data row. Most tests insert rows through addItem, act through a recordset,
// statement, stored query or transaction, and then read the table with a separate query, so that a
// value merely held in memory cannot pass for a stored one. Tests of the statement cache compare
// the engine's count of compiled statements before and after a step. Those on opening files make
// their own damaged or incomplete files, and the last group checks pattern matching and the text
// collation.
const char* const kScript = R"(
CREATE TABLE Items (ID INTEGER PRIMARY KEY, Name TEXT COLLATE QNOCASE, Note TEXT, Qty INTEGER);
CREATE INDEX Items_Name ON Items (Name);
CREATE TABLE QueryDefs (Name TEXT PRIMARY KEY COLLATE NOCASE, Kind TEXT NOT NULL, UpdateTable TEXT,
                        SqlText TEXT NOT NULL);
INSERT INTO QueryDefs VALUES ('ItemsByQty', 'select', 'Items',
  'SELECT rowid AS qfx_rowid, ID, Name, Qty FROM Items WHERE Qty >= :nMin ORDER BY ID');
INSERT INTO QueryDefs VALUES ('ItemNames', 'select', NULL, 'SELECT Name FROM Items ORDER BY Name');
INSERT INTO QueryDefs VALUES ('ClearQty', 'action', NULL, 'UPDATE Items SET Qty = 0 WHERE Qty <> 0');
)";

} // namespace

// The three stored queries of the script play different parts: ItemsByQty names an update table
// and selects qfx_rowid, so its rows can be written back; ItemNames has neither and is read-only;
// ClearQty is an action. The Name column uses the collation QNOCASE, while the names of the stored
// queries use SQLite's own NOCASE.
class TestEngine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Filled by init and closed by cleanup. It is declared after m_dir, so it would also be
    // destroyed before the directory is removed.
    std::unique_ptr<Database> m_db;

    // The table name is joined into the text because SQL cannot take a name as a bound parameter.
    qint64 count(const QString& table) { return m_db->scalar(u"SELECT count(*) FROM "_s + table).value().toLongLong(); }
    // Values are bound by position, and an invalid variant for the note is stored as null. A
    // failed QVERIFY here returns only from this helper: the test is marked as failed, but its
    // caller runs on.
    void addItem(int id, const QString& name, const QVariant& note, int qty)
    {
        QVERIFY(m_db->execute(u"INSERT INTO Items (ID, Name, Note, Qty) VALUES (?, ?, ?, ?)"_s,
                              {{{}, id}, {{}, name}, {{}, note}, {{}, qty}}));
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row, so every one
    // starts with an empty Items table.
    void init()
    {
        QVERIFY(m_dir.isValid());
        const QString path = m_dir.filePath(u"engine.db"_s);
        // The path is the same each time, so the file left by the test before has to go first, or
        // the script would meet tables that already exist.
        QFile::remove(path);
        auto created = Database::create(path);
        QVERIFY2(created, qPrintable(created ? QString() : created.error().text));
        m_db = std::move(created.value());
        QVERIFY(m_db->executeScript(QString::fromUtf8(kScript)));
    }
    // Runs after a failed test too, and closes the database so that the next init removes a file
    // no longer in use.
    void cleanup() { m_db.reset(); }

    // Record count and end test on empty and filled sources of every kind.
    void countAndEnd_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("kind"); // 0 table, 1 dynaset, 2 snapshot
        // Three sizes by three kinds give nine rows, each named after its pair.
        for (int rows : {0, 1, 3})
            for (int kind : {0, 1, 2})
                QTest::addRow("%d rows, kind %d", rows, kind) << rows << kind;
    }
    void countAndEnd()
    {
        QFETCH(int, rows);
        QFETCH(int, kind);
        for (int i = 1; i <= rows; ++i)
            addItem(i, u"item %1"_s.arg(i), {}, i);
        // Only kind 0 is opened by table name; the other two run the same SELECT and differ in the
        // recordset kind alone.
        auto rs = kind == 0 ? m_db->openTable(u"Items"_s)
                            : m_db->openSql(u"SELECT * FROM Items ORDER BY ID"_s,
                                            kind == 1 ? RecordsetKind::Dynaset : RecordsetKind::Snapshot);
        QVERIFY(rs);
        db::Recordset& r = *rs.value();
        // Zero exactly when empty, right after opening.
        QCOMPARE(r.recordCount() == 0, rows == 0);
        QCOMPARE(r.isEof(), rows == 0);
        // The exact count is asked for only after moveLast. Before it, the test relies on no more
        // than whether the count is zero.
        r.moveLast();
        QCOMPARE(r.recordCount(), qint64(rows));
        QCOMPARE(r.isEof(), rows == 0);
        r.moveFirst();
        int seen = 0;
        // The IDs were given out as 1, 2, 3 in order, so the running number is also the ID
        // expected at each step.
        for (; !r.isEof(); r.moveNext())
            QCOMPARE(r.field(u"ID"_s).toInt(), ++seen);
        QCOMPARE(seen, rows);
        r.moveNext(); // past the end stays there
        QVERIFY(r.isEof());
        r.moveLast();
        // Walks back from the last row: with three rows it reads 3, 2, 1, and the final
        // movePrevious steps before the first. With no rows the loop is skipped, and isBof must
        // hold all the same. The lower-case field name checks that case is ignored.
        for (int back = rows; back > 0; --back, r.movePrevious())
            QCOMPARE(r.field(u"id"_s).toInt(), back);
        QVERIFY(r.isBof());
    }

    void nullAndUnknownFieldsReadAsInvalid()
    {
        addItem(1, u"a"_s, {}, 0);
        // Names only the ID, so the other columns of row 2 are null without a null ever being
        // bound.
        QVERIFY(m_db->execute(u"INSERT INTO Items (ID) VALUES (2)"_s));
        auto rs = m_db->openSql(u"SELECT ID, Name, Note, Qty FROM Items ORDER BY ID"_s);
        QVERIFY(rs);
        QVERIFY(!rs.value()->field(u"Note"_s).isValid());
        QCOMPARE(rs.value()->field(u"Qty"_s).toInt(), 0);
        // A stored zero must remain distinct from a null: both give 0 through toInt, and only
        // isValid tells them apart.
        QVERIFY(rs.value()->field(u"Qty"_s).isValid());
        QVERIFY(!rs.value()->field(u"NoSuchField"_s).isValid());
        rs.value()->moveNext();
        QVERIFY(!rs.value()->field(u"Name"_s).isValid());
        rs.value()->moveNext();
        QVERIFY(rs.value()->isEof());
        // Past the last row even a column that exists reads as invalid, so callers need no end
        // test before reading a field.
        QVERIFY(!rs.value()->field(u"ID"_s).isValid());
    }

    // Index names are matched without regard to case; a seek finds by the index's key.
    void seek_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<int>("expectedId"); // 0: no match
        QTest::newRow("primary key") << u"PrimaryKey"_s << QVariant(2) << 2;
        QTest::newRow("primary key, other case") << u"primarykey"_s << QVariant(3) << 3;
        QTest::newRow("primary key, no match") << u"PrimaryKey"_s << QVariant(99) << 0;
        // The index is called Name here although the script creates it as Items_Name; the
        // recordset's name for it leaves out the table.
        QTest::newRow("name") << u"Name"_s << QVariant(u"beta"_s) << 2;
        QTest::newRow("name, index case and key case") << u"NAME"_s << QVariant(u"GAMMA"_s) << 3;
        QTest::newRow("name, no match") << u"Name"_s << QVariant(u"delta"_s) << 0;
    }
    void seek()
    {
        QFETCH(QString, index);
        QFETCH(QVariant, key);
        QFETCH(int, expectedId);
        addItem(1, u"alpha"_s, {}, 1);
        addItem(2, u"Beta"_s, {}, 2);
        addItem(3, u"gamma"_s, {}, 3);
        auto rs = m_db->openTable(u"items"_s);
        QVERIFY(rs);
        QVERIFY(rs.value()->setIndex(index));
        // The result has two layers: whether the seek could be carried out at all, and inside it
        // whether a row was found. A key without a match is a successful seek that holds false.
        auto hit = rs.value()->seek(key);
        QVERIFY(hit);
        QCOMPARE(hit.value(), expectedId != 0);
        QCOMPARE(rs.value()->noMatch(), expectedId == 0);
        if (expectedId) {
            QCOMPARE(rs.value()->field(u"ID"_s).toInt(), expectedId);
            // The found row is current: edit it.
            QVERIFY(rs.value()->edit());
            QVERIFY(rs.value()->setField(u"note"_s, u"seen"_s));
            QVERIFY(rs.value()->update());
            // Reads the table itself and not the recordset, which shows that the edit reached the
            // row that was found and was stored.
            QCOMPARE(m_db->scalar(u"SELECT Note FROM Items WHERE ID = ?"_s, {{{}, expectedId}}).value().toString(),
                     u"seen"_s);
        } else {
            QVERIFY(!rs.value()->field(u"ID"_s).isValid());
            // With no current row there is nothing to edit, so the call has to fail and must not
            // fall back to some other row.
            QVERIFY(!rs.value()->edit());
        }
    }

    void tableCurrentRow()
    {
        addItem(1, u"alpha"_s, {}, 1);
        addItem(2, u"beta"_s, {}, 2);
        auto rs = m_db->openTable(u"Items"_s);
        QVERIFY(rs);
        // A table just opened has its first row current.
        QCOMPARE(rs.value()->field(u"Name"_s).toString(), u"alpha"_s);
        QVERIFY(rs.value()->setIndex(u"Name"_s));
        // After a failed seek there is no current row, whether or not rows were read.
        QVERIFY(!rs.value()->seek(u"zeta"_s).value());
        QVERIFY(rs.value()->isEof());
        QVERIFY(!rs.value()->field(u"Name"_s).isValid());
        // Moving on from a failed seek must not land on a row either; it takes moveFirst, or a
        // seek that succeeds, to have a current row again.
        rs.value()->moveNext();
        QVERIFY(!rs.value()->field(u"Name"_s).isValid());
        rs.value()->moveFirst();
        QCOMPARE(rs.value()->field(u"Name"_s).toString(), u"alpha"_s);
        // Moving on from a found row continues in index order.
        QVERIFY(rs.value()->seek(u"alpha"_s).value());
        rs.value()->moveNext();
        QCOMPARE(rs.value()->field(u"Name"_s).toString(), u"beta"_s);
        rs.value()->moveNext();
        QVERIFY(rs.value()->isEof());
    }

    // The row current after opening or choosing an index is the first of the walk, also
    // among equal keys: walking on from it meets every row once.
    void walkFromFirstRowMeetsEveryRow()
    {
        // The IDs go in out of order, and three of the four rows share one name, so that equal
        // index keys occur.
        for (int id : {5, 2, 9, 7})
            addItem(id, id == 9 ? u"other"_s : u"same"_s, {}, id);
        auto rs = m_db->openTable(u"Items"_s);
        QVERIFY(rs);
        // The empty name stands for the first pass, which walks the table as it was opened,
        // without choosing an index.
        for (const QString& index : {QString(), u"Name"_s}) {
            if (!index.isEmpty())
                QVERIFY(rs.value()->setIndex(index));
            QList<int> seen;
            for (; !rs.value()->isEof(); rs.value()->moveNext())
                seen << rs.value()->field(u"ID"_s).toInt();
            // Without an index the rows come by ID. Through Name, "other" sorts before "same", so
            // 9 comes first, and the rows with equal names follow by row number: 2, 5, 7.
            QCOMPARE(seen, index.isEmpty() ? (QList<int>{2, 5, 7, 9}) : (QList<int>{9, 2, 5, 7}));
            // The walk has ended past the last row. Requery must work from there, and the next
            // pass then chooses its index and starts at that index's first row.
            QVERIFY(rs.value()->requery());
        }
    }

    void manyTransactionsKeepStatementsCached()
    {
        // Savepoint statements come from the statement cache; hundreds of transactions
        // must not crowd out the statements in use, nor break them.
        for (int i = 0; i < 500; ++i) {
            db::Transaction t(*m_db);
            QVERIFY(t.started());
            addItem(100 + i, u"x%1"_s.arg(i), {}, i);
            QVERIFY(t.commit());
        }
        QCOMPARE(count(u"Items"_s), qint64(500));
        // The number is part of the text and not bound, so these are 300 different statements for
        // the cache.
        for (int i = 0; i < 300; ++i)
            QVERIFY(m_db->scalar(u"SELECT count(*) FROM Items WHERE Qty > %1"_s.arg(i)));
        // ID 101 was added in the round with i = 1, hence x1. The query has to work after
        // everything that has passed through the cache.
        QCOMPARE(m_db->scalar(u"SELECT Name FROM Items WHERE ID = ?"_s, {{{}, 101}}).value().toString(), u"x1"_s);
    }

    void seekErrors()
    {
        auto table = m_db->openTable(u"Items"_s);
        QVERIFY(table);
        QCOMPARE(table.value()->setIndex(u"Nonsense"_s).error().code, int(db::ErrNoSuchIndex));
        // No index has been chosen, since the call before failed. That is an error of the seek
        // itself, not a search without a match.
        auto noIndex = table.value()->seek(1);
        QVERIFY(!noIndex);
        // Indexes belong to recordsets opened on a table, so even the name that works there is
        // refused on a snapshot.
        auto snap = m_db->openSql(u"SELECT * FROM Items"_s);
        QVERIFY(snap);
        QVERIFY(!snap.value()->setIndex(u"PrimaryKey"_s));
        QVERIFY(!m_db->openTable(u"NoSuchTable"_s));
    }

    // A table that cannot be read fails where it is opened, not later as an empty table.
    void unreadableTableFailsWhenOpened()
    {
        for (int i = 1; i <= 3; ++i)
            addItem(i, u"item %1"_s.arg(i), {}, i);
        // The root page is the top of the table's tree in the file. It has to be looked up now,
        // while the database can still be read.
        const qint64 root =
            m_db->scalar(u"SELECT rootpage FROM sqlite_master WHERE name = 'Items'"_s).value().toLongLong();
        const qint64 pageSize = m_db->scalar(u"PRAGMA page_size"_s).value().toLongLong();
        const QString path = m_db->path();
        // Closes the connection first, so that the page is changed in a file nobody holds open and
        // is read afresh after reopening.
        m_db.reset();
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // SQLite numbers pages from 1, so page n starts at (n - 1) times the page size: page 3
            // with pages of 4096 bytes starts at byte 8192.
            QVERIFY(f.seek((root - 1) * pageSize));
            f.write(QByteArray(static_cast<int>(pageSize), '\xff'));
        }
        // Opening succeeds because only the page of Items was overwritten. The schema is on page 1
        // and is still intact.
        auto reopened = Database::open(path);
        QVERIFY(reopened);
        m_db = std::move(reopened.value());
        auto rs = m_db->openTable(u"Items"_s);
        QVERIFY(!rs);
        // An extended SQLite result code keeps the primary code in its low eight bits: 779 & 0xff
        // is 11, which is SQLITE_CORRUPT. The mask accepts either form.
        QCOMPARE(rs.error().code & 0xff, SQLITE_CORRUPT);
    }

    // A read that fails after the table was opened (here: another connection dropped it)
    // leaves no current row and says why.
    void laterReadFailureIsKept()
    {
        addItem(1, u"a"_s, {}, 1);
        addItem(2, u"b"_s, {}, 2);
        auto rs = m_db->openTable(u"Items"_s);
        QVERIFY(rs);
        QVERIFY(rs.value()->readStatus());
        QCOMPARE(rs.value()->field(u"Name"_s).toString(), u"a"_s); // read when opened
        {
            // A second connection to the same file, closed at the end of this block, so the
            // recordset gets no notice of the change through its own connection.
            auto other = Database::open(m_db->path());
            QVERIFY(other);
            QVERIFY(other.value()->executeScript(u"DROP TABLE Items"_s));
        }
        // This is the first read after the table has gone. It reports nothing itself: the
        // recordset simply stands at its end, and only readStatus tells this from a normal end of
        // the rows.
        rs.value()->moveNext();
        QVERIFY(rs.value()->isEof());
        QVERIFY(!rs.value()->field(u"Name"_s).isValid());
        QVERIFY(!rs.value()->readStatus());
        QVERIFY(rs.value()->readStatus().error().text.contains(u"Items"_s));
        // Requery has to fail as well, and not present the missing table as an empty one.
        QVERIFY(!rs.value()->requery());
    }

    void selectGivesRows()
    {
        addItem(1, u"a"_s, u"x"_s, 4);
        addItem(2, u"b"_s, {}, 5);
        // With RowIds::Keep the column qfx_rowid is taken out of the result and delivered in
        // rowIds, so column 0 below is Name.
        auto rows = m_db->select(u"SELECT rowid AS qfx_rowid, Name, Note FROM Items WHERE Qty >= ? ORDER BY ID"_s,
                                 {{{}, 4}}, db::RowIds::Keep);
        QVERIFY(rows);
        QCOMPARE(rows->columns, (QStringList{u"Name"_s, u"Note"_s}));
        QCOMPARE(rows->count, qint64(2));
        QCOMPARE(rows->rowIds, (QList<qint64>{1, 2}));
        QCOMPARE(rows->at(1, 0).toString(), u"b"_s);
        QVERIFY(!rows->at(1, 1).isValid()); // empty value
        QVERIFY(!rows->at(2, 0).isValid()); // out of range
        QCOMPARE(rows->row(0), (QVariantList{u"a"_s, u"x"_s}));
        auto none = m_db->select(u"SELECT Name FROM Items WHERE Qty > 99"_s);
        QVERIFY(none);
        QCOMPARE(none->count, qint64(0));
        // The column names are known even when no row matches, so a caller can still show
        // headings.
        QCOMPARE(none->columns, QStringList{u"Name"_s});
        QVERIFY(none->rowIds.isEmpty());
        auto bad = m_db->select(u"SELECT Nope FROM Items"_s);
        QVERIFY(!bad);
        QVERIFY(bad.error().text.contains(u"Nope"_s));
        // A parameter without a value is an error of its own. Binding a null silently would make
        // comparisons with it match nothing and hide the mistake.
        QCOMPARE(m_db->select(u"SELECT :nMin"_s).error().code, int(db::ErrMissingParameter));
    }

    // A statement goes back to the cache when its handle ends, reset: a second use is not
    // compiled again and starts from its first row.
    void statementHandleReturnsToCache()
    {
        addItem(1, u"a"_s, {}, 1);
        addItem(2, u"b"_s, {}, 2);
        const QString sql = u"SELECT Name FROM Items WHERE Qty >= ? ORDER BY ID"_s;
        // Only differences from this count matter, since opening the database and filling the
        // table have compiled statements too.
        const qint64 compiled = m_db->statementsPrepared();
        {
            auto st = m_db->prepare(sql, {{{}, 1}});
            QVERIFY(st);
            QVERIFY(!m_db->isStatementCached(sql)); // lent out
            // After the move the first handle must be empty; if both still owned the statement, it
            // would go back to the cache twice.
            db::Statement moved = std::move(st.value());
            QVERIFY(!st.value());
            // Leaves the statement standing on "a". Were it cached without a reset, the select
            // below would carry on from there and miss that row.
            QCOMPARE(moved.step(), db::Step::Row); // left after its first row
        }
        QVERIFY(m_db->isStatementCached(sql));
        QCOMPARE(m_db->statementsPrepared(), compiled + 1);
        auto rows = m_db->select(sql, {{{}, 1}});
        QVERIFY(rows);
        QCOMPARE(rows->values, (QVariantList{u"a"_s, u"b"_s}));
        QCOMPARE(m_db->statementsPrepared(), compiled + 1);
        // A parameter left without a value gives the statement back as well.
        QVERIFY(!m_db->prepare(sql));
        QVERIFY(m_db->isStatementCached(sql));
        QCOMPARE(m_db->statementsPrepared(), compiled + 1);
    }

    // A stored query is compiled once for its check and its first run together; its next
    // run takes the same statement.
    void storedQueryCompiledOnce()
    {
        addItem(1, u"b"_s, {}, 1);
        addItem(2, u"a"_s, {}, 2);
        Result<db::QueryDef> q = m_db->queryDef(u"ItemNames"_s);
        QVERIFY(q);
        // Taken after queryDef, which has already compiled the text for its check. Both runs below
        // must therefore add nothing to the count.
        const qint64 compiled = m_db->statementsPrepared();
        for (int run = 0; run < 2; ++run) {
            auto rs = q->openRecordset(db::RecordsetKind::Snapshot);
            QVERIFY(rs);
            QStringList names;
            for (; !rs.value()->isEof(); rs.value()->moveNext())
                names << rs.value()->field(u"Name"_s).toString();
            // The rows were stored as b, then a, so the sorted result also shows that the stored
            // text with its ORDER BY was run.
            QCOMPARE(names, (QStringList{u"a"_s, u"b"_s}));
            QCOMPARE(m_db->statementsPrepared(), compiled);
        }
        // The cache goes by the SQL text, so the stored query's text finds the statement without
        // any mention of the query's name.
        QVERIFY(m_db->isStatementCached(u"SELECT Name FROM Items ORDER BY Name"_s));
    }

    // A full cache drops the statement used least recently; a lent statement is never
    // dropped, and a statement dropped is compiled again on its next use.
    void statementCacheDropsLeastRecentlyUsed()
    {
        m_db->setStatementCacheCapacity(3);
        // Each number gives a text of its own, such as "SELECT 2 AS n", and so an entry of its own
        // in the cache; the value returned shows that the right statement ran.
        const auto sql = [](int i) { return u"SELECT %1 AS n"_s.arg(i); };
        const auto run = [&](int i) { QCOMPARE(m_db->scalar(sql(i)).value().toInt(), i); };
        for (int i = 0; i < 3; ++i)
            run(i);
        run(0); // 1 is now the least recently used
        // The order of last use is now 1, 2, 0, and there is room for three, so adding 3 pushes
        // out 1.
        run(3);
        QCOMPARE(m_db->cachedStatementCount(), qsizetype(3));
        QVERIFY(!m_db->isStatementCached(sql(1)));
        for (int i : {0, 2, 3})
            QVERIFY(m_db->isStatementCached(sql(i)));
        qint64 compiled = m_db->statementsPrepared();
        // A cached statement is used without compiling. The order of last use becomes 2, 3, 0,
        // which makes 2 the next to go.
        run(0);
        QCOMPARE(m_db->statementsPrepared(), compiled);
        run(1); // compiled again; 2 goes
        QCOMPARE(m_db->statementsPrepared(), compiled + 1);
        QVERIFY(!m_db->isStatementCached(sql(2)));

        // A statement in use through many others keeps working and is kept afterwards.
        addItem(1, u"a"_s, {}, 1);
        addItem(2, u"b"_s, {}, 2);
        const QString held = u"SELECT Name FROM Items ORDER BY ID"_s;
        {
            auto st = m_db->prepare(held);
            QVERIFY(st);
            QCOMPARE(st->step(), db::Step::Row);
            // Ten other statements pass through a cache of three while this one is lent out and
            // stands on its first row. It must keep its place and go on to "b".
            for (int i = 10; i < 20; ++i)
                run(i);
            QCOMPARE(st->step(), db::Step::Row);
            QCOMPARE(st->value(0).toString(), u"b"_s);
            QCOMPARE(st->step(), db::Step::Done);
        }
        // Coming back counts as a use, so the returned statement stays and the total settles at
        // three again.
        QVERIFY(m_db->isStatementCached(held));
        QCOMPARE(m_db->cachedStatementCount(), qsizetype(3));
        compiled = m_db->statementsPrepared();
        QCOMPARE(m_db->select(held)->count, qint64(2));
        QCOMPARE(m_db->statementsPrepared(), compiled);

        // Lowering the capacity takes effect at once and empties the cache. Statements still run
        // afterwards; each is let go when its use ends.
        m_db->setStatementCacheCapacity(0); // nothing kept
        QCOMPARE(m_db->cachedStatementCount(), qsizetype(0));
        run(1);
        QCOMPARE(m_db->cachedStatementCount(), qsizetype(0));
    }

    // A stepped row read column by column, each value in every form it can be read in.
    void statementReadsRow_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<int>("type");
        QTest::addColumn<qint64>("integer");
        QTest::addColumn<double>("real");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("value");
        // Units are ten-thousandths, so 42 is 420000. No row expects a negative amount, which
        // leaves -1 free to mean none.
        QTest::addColumn<qint64>("moneyUnits"); // -1: no money (a null)
        using T = db::ColumnType;
        QTest::newRow("null") << u"NULL"_s << int(T::Null) << qint64(0) << 0.0 << QString() << QVariant() << qint64(-1);
        QTest::newRow("integer") << u"42"_s << int(T::Integer) << qint64(42) << 42.0 << u"42"_s
                                 << QVariant(qlonglong(42)) << qint64(420000);
        QTest::newRow("four decimals") << u"1.2345"_s << int(T::Real) << qint64(1) << 1.2345 << u"1.2345"_s
                                       << QVariant(1.2345) << qint64(12345);
        // 0.123456 is 1234.56 units and rounds to 1235, while reading it as an integer cuts it
        // down to 0.
        QTest::newRow("more decimals, rounded") << u"0.123456"_s << int(T::Real) << qint64(0) << 0.123456
                                                << u"0.123456"_s << QVariant(0.123456) << qint64(1235);
        // Text that does not start with a number reads as 0 in the numeric forms and as an amount
        // of zero, not as a missing one.
        QTest::newRow("text in any script") << u"'Crème 日本 🍸'"_s << int(T::Text) << qint64(0) << 0.0
                                            << u"Crème 日本 🍸"_s << QVariant(u"Crème 日本 🍸"_s) << qint64(0);
        QTest::newRow("empty text") << u"''"_s << int(T::Text) << qint64(0) << 0.0 << u""_s << QVariant(u""_s)
                                    << qint64(0);
        // The length is passed because the first byte is zero and would end the literal. The
        // second is not valid UTF-8, so the expected text holds a replacement character, and the
        // comparison of raw bytes with the text's UTF-8 leaves this row out.
        QTest::newRow("bytes") << u"x'00ff'"_s << int(T::Blob) << qint64(0) << 0.0
                               << QString::fromUtf8(QByteArray("\x00\xff", 2)) << QVariant(QByteArray("\x00\xff", 2))
                               << qint64(0);
    }
    void statementReadsRow()
    {
        QFETCH(QString, expr);
        QFETCH(int, type);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QFETCH(qint64, moneyUnits);
        // The expression is put into the text and not bound, so the engine itself decides the
        // type. The second column shows that reading the first in many forms leaves its neighbour
        // alone.
        auto st = m_db->prepare(u"SELECT "_s + expr + u" AS Value, 7 AS other"_s);
        QVERIFY(st);
        QCOMPARE(st->columnCount(), 2);
        QCOMPARE(st->columnName(0), u"Value"_s);
        QCOMPARE(st->step(), db::Step::Row);
        QCOMPARE(int(st->columnType(0)), type);
        QCOMPARE(st->isNull(0), type == int(db::ColumnType::Null));
        QTEST(st->integer(0), "integer");
        QTEST(st->real(0), "real");
        QCOMPARE(st->value(0), value);
        const std::optional<Money> money = st->money(0);
        QCOMPARE(money.has_value(), moneyUnits >= 0);
        if (money)
            QCOMPARE(money->units(), moneyUnits);
        QCOMPARE(st->text(0), text);
        // QCOMPARE treats a null QString and an empty one as equal, so whether the text is null
        // has to be compared separately.
        QCOMPARE(st->text(0).isNull(), text.isNull());
        // The engine's bytes are the text's UTF-8, null for a null.
        if (type != int(db::ColumnType::Blob))
            QCOMPARE(st->utf8(0).toByteArray(), text.toUtf8());
        QCOMPARE(st->utf8(0).isNull(), type == int(db::ColumnType::Null));
        QCOMPARE(st->integer(1), qint64(7));
        QCOMPARE(st->step(), db::Step::Done);
    }

    // Columns found by name; a column not found reads as null in every form.
    void statementColumnsByName()
    {
        // Two columns answer to the same name when case is ignored, at positions 1 and 3.
        auto st = m_db->prepare(u"SELECT ID, Name AS name, Qty, Qty AS NAME FROM Items"_s);
        QVERIFY(st);
        QCOMPARE(st->columnIndex("id"), 0);
        QCOMPARE(st->columnIndex(u"NAME"_s), 1); // the first of the name
        QCOMPARE(st->columnIndex("Qty"), 2);
        // Note is a column of the table but is not selected, and only the statement's own columns
        // count.
        QCOMPARE(st->columnIndex("Note"), -1);
        // The row is added after the statement was prepared and is still found, because SQLite
        // starts reading at the first step.
        addItem(1, u"a"_s, {}, 3);
        QCOMPARE(st->step(), db::Step::Row);
        // The -1 that columnIndex returns for an unknown name may go straight into each reader, so
        // an optional column needs no test of its own.
        QVERIFY(st->isNull(-1));
        QCOMPARE(st->integer(-1), qint64(0));
        QCOMPARE(st->real(-1), 0.0);
        QVERIFY(st->text(-1).isNull());
        QVERIFY(st->utf8(-1).isNull());
        QVERIFY(!st->value(-1).isValid());
        QVERIFY(!st->money(-1));
    }

    // A statement run again and again with new values: bound after a reset, refused before
    // one; a failed step says so and leaves the engine's message.
    void statementRebound()
    {
        for (int id = 1; id <= 3; ++id)
            addItem(id, u"item %1"_s.arg(id), {}, id * 10);
        // Parameters are numbered from 1: ?1 takes the first place and has no name, and :least
        // gets the next number, 2. The values given here are only a start; the loop binds the ID
        // anew each time.
        auto st =
            m_db->prepare(u"SELECT Name, Qty FROM Items WHERE ID = ?1 AND Qty >= :least"_s, {{{}, 0}, {u"least"_s, 0}});
        QVERIFY(st);
        QCOMPARE(st->parameterCount(), 2);
        QCOMPARE(st->parameterName(1), QString());
        QCOMPARE(st->parameterName(2), u"least"_s);
        // Only the ID is bound in each round. The value 0 for least stays, as SQLite keeps
        // bindings through a reset.
        for (int id : {3, 1, 2}) {
            QVERIFY(st->bindInteger(1, id));
            QCOMPARE(st->step(), db::Step::Row);
            QCOMPARE(st->text(0), u"item %1"_s.arg(id));
            QCOMPARE(st->step(), db::Step::Done);
            st->reset();
        }
        QVERIFY(st->bindInteger(1, 2));
        QVERIFY(st->bindReal(2, 20.5));
        QCOMPARE(st->step(), db::Step::Done); // 20 < 20.5
        QVERIFY(!st->bindInteger(1, 3));      // not reset
        st->reset();
        QVERIFY(st->bindValue(2, QVariant()));
        QCOMPARE(st->step(), db::Step::Done); // Qty >= NULL holds for no row
        // Without this reset the next call would be refused for being too early, and would say
        // nothing about the parameter number.
        st->reset();
        QVERIFY(!st->bindInteger(3, 1)); // no such parameter

        // The lowest 64-bit integer, -9223372036854775808, has no positive counterpart in 64 bits,
        // so SQLite's abs raises an overflow. That happens when the statement runs, so prepare
        // succeeds and the step fails.
        auto overflow = m_db->prepare(u"SELECT abs(?1)"_s, {{{}, std::numeric_limits<qint64>::min()}});
        QVERIFY(overflow);
        QCOMPARE(overflow->step(), db::Step::Error);
        QVERIFY2(m_db->lastError().text.contains(u"overflow"_s), qPrintable(m_db->lastError().text));
        QVERIFY(m_db->engineError().text.contains(u"overflow"_s));
    }

    void addNewAndEdit()
    {
        auto rs = m_db->openTable(u"Items"_s);
        QVERIFY(rs);
        db::Recordset& r = *rs.value();
        // A new row is built in a buffer: addNew opens it, setField fills it, and update writes it
        // to the table.
        QVERIFY(r.addNew());
        QVERIFY(r.setField(u"ID"_s, 7));
        QVERIFY(r.setField(u"Name"_s, u"new"_s));
        QVERIFY(r.update());
        QCOMPARE(count(u"Items"_s), qint64(1));
        // Unset fields take their defaults (here: empty).
        QVERIFY(m_db->scalar(u"SELECT Note FROM Items WHERE ID = 7"_s).value().isNull());
        QCOMPARE(r.recordCount(), qint64(1));
        // Makes the new row current before it is edited; the recordset was opened on an empty
        // table.
        r.moveFirst();
        QCOMPARE(r.field(u"Name"_s).toString(), u"new"_s);
        QVERIFY(r.edit());
        QVERIFY(r.setField(u"Qty"_s, 5));
        QCOMPARE(r.field(u"Qty"_s).toInt(), 5); // the edit buffer is what a read sees
        QVERIFY(r.update());
        QCOMPARE(m_db->scalar(u"SELECT Qty FROM Items WHERE ID = 7"_s).value().toInt(), 5);
        QCOMPARE(r.field(u"Qty"_s).toInt(), 5);
        // A cancelled edit writes nothing.
        QVERIFY(r.edit());
        QVERIFY(r.setField(u"Qty"_s, 9));
        r.cancelUpdate();
        QCOMPARE(m_db->scalar(u"SELECT Qty FROM Items WHERE ID = 7"_s).value().toInt(), 5);
        // After the cancel no change is open, so both update and setField must refuse and not
        // write to the current row.
        QVERIFY(!r.update()); // update without addNew or edit
        QVERIFY(!r.setField(u"Qty"_s, 1));
        QVERIFY(r.edit());
        // A wrong field name is reported while the edit stays open, which is why it is cancelled
        // afterwards.
        QCOMPARE(r.setField(u"NoSuchField"_s, 1).error().code, int(db::ErrNoSuchField));
        r.cancelUpdate();
    }

    void dynasetWritesBackSnapshotDoesNot()
    {
        addItem(1, u"a"_s, {}, 4);
        addItem(2, u"b"_s, {}, 1);
        addItem(3, u"c"_s, {}, 6);
        auto qd = m_db->queryDef(u"itemsbyqty"_s); // stored query names ignore case
        QVERIFY(qd);
        QCOMPARE(qd->parameterNames(), QStringList{u"nMin"_s});
        // With a minimum of 3, the rows with quantities 4 and 6 qualify, IDs 1 and 3. The second
        // row of the result is thus ID 3, and a write that went by position would hit ID 2.
        qd->setParameter(u"nMin"_s, 3);
        auto dyn = qd->openRecordset(RecordsetKind::Dynaset);
        QVERIFY(dyn);
        QCOMPARE(dyn.value()->recordCount(), qint64(2));
        // The row number is needed for writing back but is kept out of the fields that callers
        // see.
        QVERIFY(!dyn.value()->hasField(u"qfx_rowid"_s));
        dyn.value()->moveNext();
        QVERIFY(dyn.value()->edit());
        QVERIFY(dyn.value()->setField(u"Qty"_s, 60));
        QVERIFY(dyn.value()->update());
        QCOMPARE(m_db->scalar(u"SELECT Qty FROM Items WHERE ID = 3"_s).value().toInt(), 60);
        QCOMPARE(m_db->scalar(u"SELECT Qty FROM Items WHERE ID = 1"_s).value().toInt(), 4);

        auto snap = qd->openRecordset(RecordsetKind::Snapshot);
        QVERIFY(snap);
        // The same query with the same parameter is refused here only because of the kind it was
        // opened as.
        QCOMPARE(snap.value()->edit().error().code, int(db::ErrNotUpdatable));
        QCOMPARE(snap.value()->addNew().error().code, int(db::ErrNotUpdatable));
        auto names = m_db->queryDef(u"ItemNames"_s);
        QVERIFY(names);
        // This query may be opened as a dynaset, but it has neither an update table nor row
        // numbers, so the refusal comes at the edit and not at the opening.
        auto readOnlyDynaset = names->openRecordset(RecordsetKind::Dynaset);
        QVERIFY(readOnlyDynaset);
        QVERIFY(!readOnlyDynaset.value()->edit());
    }

    void requeryTakesNewValues()
    {
        addItem(1, u"a"_s, {}, 1);
        addItem(2, u"b"_s, {}, 5);
        auto qd = m_db->queryDef(u"ItemsByQty"_s);
        QVERIFY(qd);
        // Parameter names ignore case: this spelling and the one used further down set the same
        // value.
        qd->setParameter(u"nmin"_s, 10);
        auto rs = qd->openRecordset(RecordsetKind::Snapshot);
        QVERIFY(rs);
        QCOMPARE(rs.value()->recordCount(), qint64(0));
        QVERIFY(rs.value()->isEof());
        qd->setParameter(u"nMin"_s, 2);
        // Passing the definition hands its present values to the open recordset: the minimum drops
        // from 10 to 2, and the row with quantity 5 appears.
        QVERIFY(rs.value()->requery(*qd));
        QCOMPARE(rs.value()->recordCount(), qint64(1));
        QCOMPARE(rs.value()->field(u"Name"_s).toString(), u"b"_s);
        // Changed data shows after a requery with the same values.
        addItem(3, u"c"_s, {}, 9);
        // Keeps the minimum of 2, so the rows with 5 and 9 are both counted.
        QVERIFY(rs.value()->requery());
        QCOMPARE(rs.value()->recordCount(), qint64(2));
    }

    void storedQueryErrors()
    {
        QCOMPARE(m_db->queryDef(u"NoSuchQuery"_s).error().code, int(db::ErrNoSuchQuery));
        auto qd = m_db->queryDef(u"ItemsByQty"_s);
        QVERIFY(qd);
        auto rs = qd->openRecordset();
        QVERIFY(!rs);
        QCOMPARE(rs.error().code, int(db::ErrMissingParameter));
        // The message has to name the parameter, as the code alone would not tell which value was
        // left out.
        QVERIFY(rs.error().text.contains(u"nMin"_s));
        addItem(1, u"a"_s, {}, 3);
        // Items is no table of the drink data model: a stored action query may not change it.
        auto clear = m_db->queryDef(u"ClearQty"_s);
        QVERIFY(clear);
        QVERIFY(clear->isAction());
        QCOMPARE(clear->execute().error().code, int(db::ErrQueryRefused));
        QVERIFY(clear->execute().error().text.contains(u"'ClearQty'"_s));
        // The quantity would be 0 had either of the two attempts gone through.
        QCOMPARE(m_db->scalar(u"SELECT Qty FROM Items WHERE ID = 1"_s).value().toInt(), 3);
    }

    void transactions_data()
    {
        QTest::addColumn<bool>("commitOuter");
        QTest::addColumn<bool>("commitInner");
        QTest::addColumn<qint64>("rowsAfter");
        QTest::newRow("both committed") << true << true << qint64(2);
        QTest::newRow("inner rolled back") << true << false << qint64(1);
        // An inner commit only hands its rows to the outer transaction; nothing is final until the
        // outer one commits.
        QTest::newRow("outer rolled back takes the committed inner along") << false << true << qint64(0);
        QTest::newRow("neither committed") << false << false << qint64(0);
    }
    void transactions()
    {
        QFETCH(bool, commitOuter);
        QFETCH(bool, commitInner);
        QFETCH(qint64, rowsAfter);
        {
            // The block makes the transactions end before the rows are counted, since ending is
            // what rolls back one that was not committed.
            db::Transaction outer(*m_db);
            QVERIFY(outer.started());
            addItem(1, u"outer"_s, {}, 0);
            {
                db::Transaction inner(*m_db);
                QVERIFY(inner.started());
                addItem(2, u"inner"_s, {}, 0);
                if (commitInner)
                    QVERIFY(inner.commit());
            } // an uncommitted transaction rolls back when it ends
            if (commitOuter) {
                QVERIFY(outer.commit());
                // Once committed, the transaction is over, and a second commit has to report
                // failure.
                QVERIFY(!outer.commit());
            }
        }
        QCOMPARE(count(u"Items"_s), rowsAfter);
    }

    // Transactions side by side at one depth share a savepoint name: rolling back the
    // second must not take the first, already committed, along.
    void siblingTransactions()
    {
        db::Transaction outer(*m_db);
        {
            db::Transaction first(*m_db);
            addItem(1, u"first"_s, {}, 0);
            QVERIFY(first.commit());
        }
        {
            // Left without a commit, so only Item 2 is undone when this block ends.
            db::Transaction second(*m_db);
            QVERIFY(second.started());
            addItem(2, u"second"_s, {}, 0);
        }
        {
            // Opens the same savepoint name once more after a rollback, to show that the depth is
            // usable again.
            db::Transaction third(*m_db);
            addItem(3, u"third"_s, {}, 0);
            QVERIFY(third.commit());
        }
        QVERIFY(outer.commit());
        QCOMPARE(m_db->select(u"SELECT Name FROM Items ORDER BY ID"_s)->values, (QVariantList{u"first"_s, u"third"_s}));
    }

    // Files that are no drink database give errors, never a crash.
    void badFiles_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<bool>("missing");
        QTest::newRow("missing") << QByteArray() << true;
        QByteArray noise(8192, '\0');
        // The fixed seed makes the noise the same in every run.
        QRandomGenerator gen(7);
        for (char& c : noise)
            c = static_cast<char>(gen.bounded(256));
        QTest::newRow("random bytes") << noise << false;
        QTest::newRow("text") << QByteArray("not a database\r\n") << false;
        // The 15 characters and the zero added after them form the 16-byte mark that opens an
        // SQLite file. With 4080 bytes of x the file is 4096 bytes long and looks right only at
        // its very start.
        QByteArray header("SQLite format 3");
        header.append('\0');
        header.append(QByteArray(4080, 'x'));
        QTest::newRow("damaged header") << header << false;
    }
    void badFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, missing);
        const QString path = m_dir.filePath(u"bad.mdb"_s);
        QFile::remove(path);
        if (!missing) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // Read-write comes first on purpose for the missing file: if opening created it, the
        // read-only pass would find a file and the check of the error code would fail.
        for (auto mode : {db::OpenMode::ReadWrite, db::OpenMode::ReadOnly}) {
            auto plain = Database::open(path, mode);
            QVERIFY(!plain);
            QCOMPARE(plain.error().code == db::ErrFileMissing, missing);
            auto guarded = OpenDrinkDatabase(path, mode);
            QVERIFY(!guarded);
            const QString message = OpenFailureMessage(path, guarded.error());
            if (missing) {
                // A missing file is named without its folder. Other failures give the whole path
                // and end with the error code.
                QCOMPARE(message, u"The Drink Database 'bad.mdb' was not found"_s);
            } else {
                QVERIFY2(message.startsWith(u"Could not find database "_s + path + u".  "_s), qPrintable(message));
                QVERIFY(message.endsWith(u" - "_s + QString::number(guarded.error().code)));
            }
        }
    }

    // A real database that lacks the drink tables is refused as well.
    void foreignDatabaseIsRefused()
    {
        // This database has Items and QueryDefs but lacks the drink tables, so a plain open works
        // and only the guarded one refuses.
        auto guarded = OpenDrinkDatabase(m_db->path());
        QVERIFY(!guarded);
        QVERIFY(OpenFailureMessage(m_db->path(), guarded.error()).startsWith(u"Could not find database "_s));
    }

    // A file lacking one of the drink tables is refused naming the first one it lacks, in
    // whatever letter case the others are written.
    void missingDrinkTableIsNamed_data()
    {
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<QString>("missing"); // empty: the file opens
        // The order counts: it is the order in which a missing table is expected to be reported.
        const QStringList all{u"Drinks"_s, u"DrinkRel"_s, u"Ingredients"_s, u"Constants"_s, u"QueryDefs"_s};
        QTest::newRow("all") << all << QString();
        QTest::newRow("all, other letter case")
            << QStringList{u"DRINKS"_s, u"drinkrel"_s, u"Ingredients"_s, u"constants"_s, u"QUERYDEFS"_s} << QString();
        for (const QString& t : all) {
            QStringList tables = all;
            tables.removeAll(t);
            QTest::newRow(qPrintable(u"no "_s + t)) << tables << t;
        }
        // DrinkRel and Ingredients are both absent, and the one that comes first in the list is
        // named.
        QTest::newRow("two missing") << QStringList{u"Drinks"_s, u"Constants"_s, u"QueryDefs"_s} << u"DrinkRel"_s;
    }
    void missingDrinkTableIsNamed()
    {
        QFETCH(QStringList, tables);
        QFETCH(QString, missing);
        // A directory for each data row, so that no tables are left over from the row before.
        QTemporaryDir dir;
        const QString path = dir.filePath(u"tables.mdb"_s);
        {
            auto made = Database::create(path);
            QVERIFY(made);
            // The tables have nothing but an ID column, so the check can rest on their names
            // alone.
            for (const QString& t : tables)
                QVERIFY(made.value()->execute(u"CREATE TABLE \"%1\" (ID INTEGER)"_s.arg(t)));
        }
        auto guarded = OpenDrinkDatabase(path, db::OpenMode::ReadOnly);
        QCOMPARE(bool(guarded), missing.isEmpty());
        if (!missing.isEmpty())
            QCOMPARE(guarded.error().text, u"The file holds no table '%1'"_s.arg(missing));
    }

    void patternMatching_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        QTest::newRow("empty text, any") << u"**"_s << u""_s << true;
        QTest::newRow("empty text, star") << u"*"_s << u""_s << true;
        QTest::newRow("empty text, letter") << u"*a*"_s << u""_s << false;
        QTest::newRow("empty pattern") << u""_s << u""_s << true;
        QTest::newRow("empty pattern, text") << u""_s << u"a"_s << false;
        QTest::newRow("contains") << u"*gin*"_s << u"Sloe Gin Fizz"_s << true;
        QTest::newRow("begins") << u"gin*"_s << u"Gin Fizz"_s << true;
        QTest::newRow("begins, not inside") << u"gin*"_s << u"Sloe Gin"_s << false;
        // A pattern without a star has to cover the whole text.
        QTest::newRow("whole text only") << u"gin"_s << u"Gin Fizz"_s << false;
        QTest::newRow("star in the middle") << u"s*z"_s << u"Sloe Gin Fizz"_s << true;
        QTest::newRow("stars everywhere") << u"*l*e*i*z*"_s << u"Sloe Gin Fizz"_s << true;
        // The first fit for the closing "abc" ends at the seventh of ten characters, with "abc"
        // left over. The matcher has to go back to the last star and try further on, where the
        // pattern ends together with the text.
        QTest::newRow("backtracking") << u"*ab*abc"_s << u"xxababcabc"_s << true;
        QTest::newRow("upper pattern") << u"*MARTINI*"_s << u"Dry martini"_s << true;
        QTest::newRow("accented, case") << u"*CRÈME*"_s << u"Crème de Menthe"_s << true;
        QTest::newRow("accented, lower pattern") << u"é*"_s << u"Éclair"_s << true;
        QTest::newRow("accent folded, plain pattern") << u"*creme*"_s << u"Crème de Menthe"_s << true;
        QTest::newRow("accent folded, accented pattern") << u"*crème*"_s << u"Creme de Cacao"_s << true;
        QTest::newRow("capital accent, plain pattern") << u"eclair*"_s << u"Éclair"_s << true;
        QTest::newRow("accents on both sides") << u"*CAFÉ*"_s << u"Iced café"_s << true;
        // U+FB01 is one character that decomposes into f and i, which makes the text "Refined",
        // and that contains "fine".
        QTest::newRow("ligature decomposed") << u"*fine*"_s << u"Re\uFB01ned"_s << true;
        QTest::newRow("folded, still no match") << u"*crème*"_s << u"Cream"_s << false;
        // Percent and underscore are wildcards in standard SQL LIKE. In these patterns only the
        // star is, so the next rows treat them as plain characters.
        QTest::newRow("percent is literal") << u"100%*"_s << u"100% Agave"_s << true;
        QTest::newRow("percent is no wildcard") << u"a%"_s << u"abc"_s << false;
        QTest::newRow("underscore is literal") << u"a_c"_s << u"abc"_s << false;
        QTest::newRow("underscore matches itself") << u"*a_c*"_s << u"xa_cx"_s << true;
        QTest::newRow("question mark is literal") << u"a?c"_s << u"abc"_s << false;
        QTest::newRow("brackets are literal") << u"[a]*"_s << u"a"_s << false;
        QTest::newRow("brackets match themselves") << u"*[x]*"_s << u"mix [x] up"_s << true;
        QTest::newRow("hash is literal") << u"#1"_s << u"51"_s << false;
        QTest::newRow("apostrophe") << u"*o'*"_s << u"Pat O'Brien's"_s << true;
        QTest::newRow("double quote") << u"*\"*"_s << u"The \"Best\""_s << true;
        // The blank in the pattern is part of it, and the text has none before "Gin".
        QTest::newRow("blank kept") << u"* gin*"_s << u"Gin"_s << false;
    }
    void patternMatching()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        QCOMPARE(PatternMatches(pattern, text), matches);
        // The engine's LIKE is the same comparison.
        auto r = m_db->scalar(u"SELECT ?1 LIKE ?2"_s, {{{}, text}, {{}, pattern}});
        QVERIFY(r);
        QCOMPARE(r.value().toInt() == 1, matches);
        // Checks the negated form as well, which must give the opposite answer for each row.
        auto n = m_db->scalar(u"SELECT ?1 NOT LIKE ?2"_s, {{{}, text}, {{}, pattern}});
        QCOMPARE(n.value().toInt() == 1, !matches);
    }

    void nullNeverMatches()
    {
        QVERIFY(!PatternMatches(u"**", QStringView()));
        auto r = m_db->scalar(u"SELECT count(*) FROM Items WHERE Note LIKE '**'"_s);
        QVERIFY(r);
        addItem(1, u"a"_s, {}, 0);
        addItem(2, u"b"_s, u""_s, 0);
        // The note of item 1 is null and that of item 2 is a text, so even a pattern that matches
        // anything counts one row.
        QCOMPARE(m_db->scalar(u"SELECT count(*) FROM Items WHERE Note LIKE '**'"_s).value().toInt(), 1);
    }

    void noCaseOrderAndEquality()
    {
        addItem(1, u"banana"_s, {}, 0);
        addItem(2, u"Apple"_s, {}, 0);
        addItem(3, u"cherry"_s, {}, 0);
        addItem(4, u"Éclair"_s, {}, 0);
        addItem(5, u"apricot"_s, {}, 0);
        // No collation is named here, so the order comes from the QNOCASE declared on the column.
        auto rs = m_db->openSql(u"SELECT Name FROM Items ORDER BY Name"_s);
        QVERIFY(rs);
        QStringList names;
        for (; !rs.value()->isEof(); rs.value()->moveNext())
            names << rs.value()->field(0).toString();
        QCOMPARE(names, (QStringList{u"Apple"_s, u"apricot"_s, u"banana"_s, u"cherry"_s, u"Éclair"_s}));
        // Finding this needs É and é to be equal. SQLite's built-in NOCASE folds only the letters
        // A to Z and would miss it.
        QCOMPARE(m_db->scalar(u"SELECT ID FROM Items WHERE Name = ?"_s, {{{}, u"éCLAIR"_s}}).value().toInt(), 4);
        QCOMPARE(m_db->scalar(u"SELECT ID FROM Items WHERE Name = ?"_s, {{{}, u"APPLE"_s}}).value().toInt(), 2);
    }
};

// The moc output included below has to come after the class, as it defines the class's
// meta-object.
QTEST_GUILESS_MAIN(TestEngine)
#include "test_engine.moc"
