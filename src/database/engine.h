// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The database engine layer: an open drink database, recordsets of three kinds, index
// seeks, stored queries with named parameters, action queries and transactions, over the
// SQLite C API. Errors come back as values (Result / Status) carrying the engine's text
// and number; nothing here throws.

#include "common/money.h"
#include "common/result.h"

#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QDate>
#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <utility>

#include <sqlite3.h>

namespace qfx::db {

// Stored text as the engine gives it (UTF-8). QString::fromUtf8 takes a U+FEFF at the start
// for a byte-order mark and drops it; in a stored value it is a character like any other.
inline QString TextFromUtf8(QByteArrayView bytes)
{
    QString out;
    while (bytes.startsWith("\xEF\xBB\xBF")) {
        out += QChar(0xFEFF);
        bytes = bytes.sliced(3);
    }
    return out.isEmpty() ? QString::fromUtf8(bytes) : out + QString::fromUtf8(bytes);
}

enum class RecordsetKind {
    Table,    // a whole table: updatable, seekable on a named index
    Dynaset,  // a query result that can be updated when its query names its base table
    Snapshot, // a read-only copy of a query result
};

// How a database file is opened. Every connection, whatever its mode, runs guarded: an
// authorizer refuses ATTACH, DETACH, VACUUM, pragmas that change anything and loading
// extensions; SQLite's defensive configuration is on and the schema is not trusted (its
// views and triggers may call only harmless functions).
// - ReadWrite: the program's own database. A file (or folder) that cannot be written is
//   still opened, for reading: isReadOnly() then tells so and every write fails with
//   ErrReadOnly and a message that says the file cannot be changed.
// - ReadOnly: the file is never changed, with one exception: a rollback journal left by a
//   write that was interrupted (a crash, a kill) is rolled back first, which puts the file
//   back as it was before that write; the connection then stays query-only. A journal that
//   cannot be rolled back (the file or its folder cannot be written) gives a message
//   saying so.
enum class OpenMode { ReadWrite, ReadOnly };

// How a stored query is about to be used, for Database::checkStoredQuery.
enum class QueryUse {
    Select, // its rows are read: one statement that only reads and gives columns
    Action, // it is run for its effect: one statement that changes only the drink tables
};

// Named parameters, names without the leading ':'; an entry with an empty name binds the
// next positional '?' of the statement.
using Params = QList<std::pair<QString, QVariant>>;

// The program's own error numbers (common/result.h), under the names this layer used.
using qfx::ErrDamaged;
using qfx::ErrFileMissing;
using qfx::ErrMissingParameter;
using qfx::ErrNoCurrentRow;
using qfx::ErrNoSuchField;
using qfx::ErrNoSuchIndex;
using qfx::ErrNoSuchQuery;
using qfx::ErrNotTable;
using qfx::ErrNotUpdatable;
using qfx::ErrorCode;
using qfx::ErrQueryRefused;
using qfx::ErrReadOnly;

class Database;
class Recordset;

// Whether a select gives the rowid of each row (its "qfx_rowid" column).
enum class RowIds { Skip, Keep };

// The rows of a select, read in full: the column names, then the values row after row.
struct Rows
{
    QStringList columns;    // the selected columns, a "qfx_rowid" column left out
    QList<QVariant> values; // row-major: columns.size() values for each row
    QList<qint64> rowIds;   // with RowIds::Keep: the "qfx_rowid" of each row (0 without one)
    qint64 count = 0;

    // A null QVariant for an empty value or a row or column out of range.
    QVariant at(qint64 row, int column) const;
    QVariantList row(qint64 row) const;
};

// What a step through a statement's rows came to.
enum class Step {
    Row,  // a row is current: its columns can be read
    Done, // the statement has run to its end
    Error // the engine failed: Database::lastError() tells why
};

// The kind of value a column of the current row holds (the engine's storage classes).
enum class ColumnType { Integer = 1, Real = 2, Text = 3, Blob = 4, Null = 5 };

// A prepared statement lent by the database's statement cache, with its parameters bound.
// It goes back to the cache (reset, bindings cleared) when the handle goes out of scope;
// while a handle holds it the statement is never evicted. A handle must not outlive its
// database.
//
// Its rows are read forward only: step() makes the next row current, and the column
// accessors read that row. Columns are numbered from 0; the column -1 (a name columnIndex
// did not find) reads as null. Parameters are numbered from 1, as in the SQL text ("?1").
class Statement
{
public:
    Statement() = default;
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return m_stmt != nullptr; }
    const QString& sql() const { return m_sql; }

    // Runs the statement to its next row (or its end).
    Step step();
    // Puts the statement back before its first row, for another run; bindings are kept.
    void reset();

    // Binds a new value to a parameter of a statement that is run again and again with other
    // values: reset() it first. False when the parameter does not exist or the statement
    // was not reset.
    bool bindInteger(int parameter, qint64 value);
    bool bindReal(int parameter, double value);
    bool bindValue(int parameter, const QVariant& value);
    // Text given as UTF-8, copied by the engine (a null view binds a null).
    bool bindText(int parameter, QByteArrayView utf8);
    int parameterCount() const;
    // The name of a named parameter without its ':' (empty for a positional one).
    QString parameterName(int parameter) const;

    int columnCount() const;
    QString columnName(int column) const;
    // The first column of the name, letter case of A-Z ignored; -1 when there is none.
    int columnIndex(const char* name) const;
    int columnIndex(const QString& name) const;

    // The current row's values.
    ColumnType columnType(int column) const;
    bool isNull(int column) const { return columnType(column) == ColumnType::Null; }
    // A whole number (0 for a null; other values converted as the engine converts them).
    qint64 integer(int column) const;
    // A real number (0.0 for a null; other values converted as the engine converts them).
    double real(int column) const;
    // A stored money amount: none for a null. A stored four-decimal amount is taken as it
    // is; any other number is rounded as every conversion to money rounds.
    std::optional<Money> money(int column) const;
    // The value as text (a null QString for a null).
    QString text(int column) const;
    // The value as the engine's UTF-8 text, without a copy: valid until the next step,
    // reset or read of the same column in another form. Null for a null value.
    QByteArrayView utf8(int column) const;
    // The value as the recordsets give it: null, whole number, real, text or bytes.
    QVariant value(int column) const;

private:
    friend class Database;
    friend class Recordset;
    Statement(Database* db, sqlite3_stmt* stmt, QString sql) : m_db(db), m_stmt(stmt), m_sql(std::move(sql)) {}
    void giveBack();

    Database* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql; // the cache key
};

// A stored query read from the database's query catalogue, with its parameter values.
class QueryDef
{
public:
    const QString& name() const { return m_name; }
    const QString& sql() const { return m_sql; }
    bool isAction() const { return m_action; }
    // The base table whose rows a dynaset of this query may update (empty: read-only).
    const QString& updateTable() const { return m_updateTable; }
    QStringList parameterNames() const;

    // Whether the query's text may run as its kind says (see Database::checkStoredQuery):
    // openRecordset checks it as a select, execute as its kind. Both do this themselves;
    // a caller that runs the text some other way calls it first.
    Status check() const;

    void setParameter(const QString& name, const QVariant& value);
    QVariant parameter(const QString& name) const;
    const Params& parameters() const { return m_params; }

    Result<std::unique_ptr<Recordset>> openRecordset(RecordsetKind kind = RecordsetKind::Dynaset) const;
    // Runs an action query; gives the number of rows it changed.
    Result<qint64> execute() const;

private:
    friend class Database;
    Database* m_db = nullptr;
    QString m_name;
    QString m_sql;
    QString m_updateTable;
    bool m_action = false;
    Params m_params;
};

// Rows of a table or query. Query results are read in full when opened, so the record
// count is exact at once and moving is free. A table recordset reads its first row when
// opened (and again when an index is chosen or it is requeried), so a table that cannot be
// read fails there; it reads the rest only when first moved through and answers seeks from
// the index directly.
class Recordset
{
public:
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    RecordsetKind kind() const { return m_kind; }

    bool isEof() const;
    bool isBof() const;
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();
    qint64 recordCount() const;
    // The outcome of the last read of a table's rows: a table whose rows could not be read
    // when first moved through has no current row, and this gives the reason.
    const Status& readStatus() const { return m_readStatus; }

    int fieldCount() const { return static_cast<int>(m_columns.size()); }
    const QStringList& fieldNames() const { return m_columns; }
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    // The value of a field of the current row; a null (invalid) QVariant for an empty
    // value, an unknown field, or when there is no current row.
    QVariant field(const QString& name) const;
    QVariant field(int index) const;

    // Table recordsets only.
    Status setIndex(const QString& indexName);
    Result<bool> seek(const QVariant& key);
    bool noMatch() const { return m_noMatch; }

    // Changes: addNew or edit, then setField for each changed value, then update.
    Status addNew();
    Status edit();
    Status setField(const QString& name, const QVariant& value);
    Status update();
    void cancelUpdate();
    // The rowid of the row the last update added.
    qint64 lastAddedRowId() const { return m_lastAdded; }

    // Runs the recordset's query again, with new parameter values.
    Status requery(const Params& params);
    Status requery(const QueryDef& query) { return requery(query.parameters()); }
    Status requery() { return requery(m_params); }

private:
    friend class Database;
    friend class QueryDef;
    explicit Recordset(Database& db) : m_db(&db) {}

    Status load();
    Status ensureLoaded() const;
    Status readFirstRow();
    QString orderBy() const;
    void setColumns(const QStringList& columns);
    bool hasCurrent() const;
    void leaveSeekRow();
    const QVariant* currentValues() const;
    qint64 currentRowId() const;

    Database* m_db;
    RecordsetKind m_kind = RecordsetKind::Snapshot;
    QString m_sql;
    Params m_params;
    QString m_updateTable; // base table for updates (table kind: the table itself)
    QStringList m_columns;
    QHash<QString, int> m_columnIndex; // folded name -> column
    QList<QVariant> m_values;          // row-major
    QList<qint64> m_rowIds;            // one per row when updatable
    qint64 m_rows = 0;
    qint64 m_pos = 0; // -1 before first, m_rows past last
    bool m_loaded = false;
    Status m_readStatus;

    // Table recordsets: the current index and the row found by the last seek.
    QStringList m_indexColumns;
    bool m_haveSeekRow = false;
    QList<QVariant> m_seekRow;
    qint64 m_seekRowId = 0;
    bool m_noMatch = false;
    bool m_lostPosition = false; // after a failed seek: no current row

    enum class EditMode { None, Add, Edit };
    EditMode m_editMode = EditMode::None;
    QList<QVariant> m_editValues;
    QList<bool> m_dirty;
    qint64 m_lastAdded = 0;
};

// A transaction that rolls back unless committed; they nest. The outermost one of a
// connection that can write takes the file's write lock at once (BEGIN IMMEDIATE), waiting
// for another program's lock as a statement does: a transaction that first read and only
// then wrote could not wait for the lock. The inner ones, and one that only reads, are
// savepoints.
// What a transaction does with the file: Reads for one that only reads it (temporary tables
// may be written), which takes no write lock and leaves other programs to write meanwhile.
enum class TransactionUse { Writes, Reads };

class Transaction
{
public:
    explicit Transaction(Database& db, TransactionUse use = TransactionUse::Writes);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // The outcome of starting the transaction.
    const Status& started() const { return m_started; }
    Status commit();
    void rollback();

private:
    Database& m_db;
    QString m_name;
    int m_depth = 0;
    Status m_started;
    bool m_active = false;
    bool m_begun = false; // the outermost one of a connection that writes: BEGIN IMMEDIATE
};

// Lets a long run of writes (an import, a merge) keep more of the file in memory: the
// connection's page cache is raised to `kibibytes` while the object lives, then set back.
class LargeCache
{
public:
    explicit LargeCache(Database& db, int kibibytes = 128 * 1024);
    ~LargeCache();
    LargeCache(const LargeCache&) = delete;
    LargeCache& operator=(const LargeCache&) = delete;

private:
    Database& m_db;
    std::optional<qint64> m_before;
};

// A function of the program's own that the statements of this connection may call while
// the object lives (not from a trigger or a view): lets one statement work out a value per
// row that only the program knows how to work out, e.g. a new price for every drink in a
// single UPDATE. Its arguments come as money (none for a null); it gives a real, none for
// a null, or fails the statement by giving an error text.
class MoneyFunction
{
public:
    struct Outcome
    {
        std::optional<double> value;
        QString error; // when not empty, the statement fails with this text
    };
    using Body = std::function<Outcome(const std::optional<Money>* args, int count)>;
    MoneyFunction(Database& db, const char* name, int argumentCount, Body body);
    ~MoneyFunction();
    MoneyFunction(const MoneyFunction&) = delete;
    MoneyFunction& operator=(const MoneyFunction&) = delete;
    // Whether the function could be defined.
    explicit operator bool() const { return m_defined; }

private:
    static void call(sqlite3_context* context, int count, sqlite3_value** values);
    Database& m_db;
    QByteArray m_name;
    int m_argumentCount = 0;
    Body m_body;
    bool m_defined = false;
};

class Database
{
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing database file. A missing file, or one that is not a database,
    // gives an error.
    static Result<std::unique_ptr<Database>> open(const QString& path, OpenMode mode = OpenMode::ReadWrite);
    // Opens a file whose unknown triggers and views (database/knownschema.h) are to be
    // removed: nothing is written at opening, and the file is not refused for them.
    static Result<std::unique_ptr<Database>> openForRepair(const QString& path);
    // Creates a new, empty database file (the database builder and tests use this).
    static Result<std::unique_ptr<Database>> create(const QString& path);

    const QString& path() const { return m_path; }
    // True when the file was opened ReadOnly, or opened ReadWrite but cannot be written.
    bool isReadOnly() const { return m_readOnly; }
    // Why a file opened ReadWrite is read-only when it is not the file's own permissions:
    // triggers or views the program does not know (database/knownschema.h). Empty otherwise.
    const QString& readOnlyReason() const { return m_readOnlyReason; }
    // True when opening rolled back a journal an interrupted write had left.
    bool rolledBackJournal() const { return m_rolledBack; }

    // Checks the text of a stored query (name is for the message) before it runs, on a
    // statement compiled for the check alone. Select: exactly one statement, which SQLite
    // finds read-only (sqlite3_stmt_readonly) and which gives columns. Action: exactly one
    // statement that writes only the tables of the drink data model (never QueryDefs, the
    // schema or another file) and does not end or begin a transaction. A refusal is
    // ErrQueryRefused with a message that names the query; a text that does not compile
    // gives the engine's error under the query's name. Verdicts are remembered per text.
    Status checkStoredQuery(const QString& name, const QString& sql, QueryUse use);
    // The tables a stored action query may change.
    static const QStringList& dataModelTables();

    // Opens a whole table as a table recordset (updatable, seekable). A table that cannot be
    // read gives the error here.
    Result<std::unique_ptr<Recordset>> openTable(const QString& table);
    // Opens program-built SQL. A dynaset updates rows of updateTable when given; the SQL must
    // then select that table's rowid as the column "qfx_rowid".
    Result<std::unique_ptr<Recordset>> openSql(const QString& sql, RecordsetKind kind = RecordsetKind::Snapshot,
                                               const Params& params = {}, const QString& updateTable = {});
    // A stored query by name (letter case does not matter).
    Result<QueryDef> queryDef(const QString& name);
    // A stored query without parameters, opened as a recordset (checked as a select).
    Result<std::unique_ptr<Recordset>> openQuery(const QString& name, RecordsetKind kind = RecordsetKind::Snapshot);
    bool hasQuery(const QString& name);
    QStringList queryNames();

    // Runs an action statement; gives the number of rows changed.
    Result<qint64> execute(const QString& sql, const Params& params = {});
    // Runs a script of several statements without parameters (schema creation).
    Status executeScript(const QString& sql);
    // Runs one of the program's own pragmas that change the connection or the file
    // ("PRAGMA journal_mode = WAL"), which the guard refuses to any other statement.
    Status configure(const QString& pragma);

    // Reads the single value of a one-row query (null when no row).
    Result<QVariant> scalar(const QString& sql, const Params& params = {});
    // Reads every row of a query.
    Result<Rows> select(const QString& sql, const Params& params = {}, RowIds rowIds = RowIds::Skip);
    // Prepares a statement (or takes it from the cache) and binds the parameters; the
    // handle gives it back when it goes out of scope.
    Result<Statement> prepare(const QString& sql, const Params& params = {});

    // The statement cache keeps up to its capacity of statements not in use and, when
    // full, drops the one used least recently.
    qsizetype statementCacheCapacity() const { return m_cacheCapacity; }
    void setStatementCacheCapacity(qsizetype capacity);
    bool isStatementCached(const QString& sql) const
    {
        const auto it = m_cacheIndex.constFind(sql);
        return it != m_cacheIndex.cend() && it.value()->stmt;
    }
    qsizetype cachedStatementCount() const
    {
        return std::count_if(m_cacheOrder.cbegin(), m_cacheOrder.cend(), [](const auto& c) { return c.stmt; });
    }
    // How many statements were compiled (not taken from the cache) since opening.
    qint64 statementsPrepared() const { return m_prepareCount; }

    bool hasTable(const QString& table);
    Result<int> tableCount();
    // Columns of a table index: "PrimaryKey" is the table's key; other names are looked up
    // as the index "<table>_<name>".
    Result<QStringList> indexColumns(const QString& table, const QString& indexName);

    // Keeps the sort key columns of the names (schema.sql) up to date on every write made
    // through this connection, and gives the rows that lack their key (written by another
    // program) their key. Opening a file for writing does this; the database builder calls
    // it once it has created the tables.
    Status keepNameKeys();
    // Whether the table has its name's sort key column and this connection keeps it: a
    // writer may then store the key (SortKey of the name) with the row itself, which saves
    // the trigger's second write of the row.
    bool keepsNameKey(const QString& table) const { return m_keyedTables.contains(table); }
    // Sets every sort key that is not the key of its name (one another program wrote wrong)
    // to the right one, in the tables that keep keys; gives the number of rows changed.
    Result<qint64> repairNameKeys();
    // How many names have a sort key that is not the one their name gives (nothing changed).
    Result<qint64> countWrongNameKeys();
    // Brings a file up to date at a read-write open, in one transaction, writing only what
    // is due: the indexes and stored query texts of files an earlier version wrote, and the
    // sort keys (all of them when the file's DbInfo row "NameKeys" does not name the key
    // rules of this version, else those of the rows added since the last such open, as
    // the rows "NameKeys.<table>" record). Gives the number of keys set right.
    Result<qint64> bringUpToDate();
    // Records every sort key as worked out by this version's rules (DbInfo "NameKeys" and
    // "NameKeys.<table>"), for a writer that wrote every name through them: the database
    // builder. Nothing without a DbInfo table.
    Status recordNameKeysCurrent();

    // Bounds on every statement the connection runs. A statement that runs longer than the
    // time limit fails with ErrQueryStopped, one the watch stops with ErrQueryCancelled; the
    // rows a select reads are bounded by kResultBytesLimit and the engine's own memory by a
    // heap limit (ErrQueryStopped); each message names the stored query the statement is
    // (or the start of its text). Every connection waits up to kBusyWaitMilliseconds for a
    // lock another program holds; after that a statement fails with ErrBusy.
    static constexpr qint64 kResultBytesLimit = qint64(512) << 20;
    static constexpr qint64 kHeapLimitBytes = qint64(1024) << 20;
    static constexpr int kBusyWaitMilliseconds = 5000;
    // When another program has held its lock for the whole wait, the offer is asked (with
    // the file's name) whether to wait once more; without one, or when it says no, the
    // statement fails with ErrBusy. The window asks the user (Retry / Cancel).
    using BusyOffer = std::function<bool(const QString& fileName)>;
    void setBusyOffer(BusyOffer offer) { m_busyOffer = std::move(offer); }
    void setBusyWait(int milliseconds) { m_busyWaitMs = std::max(0, milliseconds); }
    int busyWait() const { return m_busyWaitMs; }
    // The engine's count of changes other connections committed to the file (PRAGMA
    // data_version): a new value means another program changed it since the last read.
    Result<qint64> dataVersion();
    // 0: no time limit (the window's way; quaffix-cli sets one).
    void setTimeLimit(int seconds) { m_timeLimitMs = qint64(seconds) * 1000; }
    int timeLimit() const { return static_cast<int>(m_timeLimitMs / 1000); }
    // Asked about every tenth of a second once one statement has run `afterMs`, with the
    // statement's description and its time so far; true stops it. None: no watch.
    using Watch = std::function<bool(const QString& what, qint64 elapsedMs)>;
    void setWatch(Watch watch, qint64 afterMs = 2000)
    {
        m_watch = std::move(watch);
        m_watchAfterMs = afterMs;
    }
    // "The stored query 'ShowAllName'" for the text of a stored query that was checked,
    // "The statement 'SELECT ...'" (its start) for any other.
    QString describeStatement(const QString& sql) const;
    // The error for a statement stopped by one of the bounds (engine code INTERRUPT or
    // NOMEM), when one of them stopped it.
    std::optional<Error> stopError(int engineCode) const;
    // The error of a reader that stops because the rows of sql grew past kResultBytesLimit.
    Error resultTooLarge(const QString& sql) const;

    // Run before the first write this connection makes on each calendar day (a transaction
    // begun, or a statement that writes run outside one): the day's copy (database/backup.h).
    // A failure does not stop the write; beforeWriteStatus() keeps it.
    using BeforeWrite = std::function<Status(Database&)>;
    void setBeforeWriteOfDay(BeforeWrite hook)
    {
        m_beforeWrite = std::move(hook);
        m_beforeWriteDay = QDate();
    }
    const Status& beforeWriteStatus() const { return m_beforeWriteStatus; }

    // The connection, for the database tools and the benchmarks' direct measures.
    sqlite3* handle() const { return m_db; }
    // The last error of the connection; a write refused because the file cannot be changed
    // is worded so.
    Error lastError() const;
    // The last error of the connection in the engine's own code and words.
    Error engineError() const;

    // Name of the table that stores the stored queries.
    static QString queryCatalogTable() { return QStringLiteral("QueryDefs"); }

private:
    friend class Recordset;
    friend class QueryDef;
    friend class Transaction;
    friend class Statement;
    Database() = default;
    static Result<std::unique_ptr<Database>> openWith(const QString& path, int flags, bool readOnly,
                                                      bool repair = false);
    static Result<std::unique_ptr<Database>> openReadOnly(const QString& path);
    void registerConnection();
    // Turns on the guard and the connection's functions; the first read of the file.
    Status prepareConnection();
    // Runs a quick check of the stored query catalogue: ErrDamaged when it is not sound.
    Status checkQueryCatalog();

public:
    // What the authorizer allows at the moment (the engine's own set-up, ordinary work, the
    // check of a stored query). Public only for the authorizer callback.
    enum class Guard { Setup, Program, StoredSelect, StoredAction };
    Guard guard() const { return m_guard; }
    void noteDenial(QString why)
    {
        if (m_denial.isEmpty())
            m_denial = std::move(why);
    }

private:
    // A statement for the SQL, from the cache or compiled, without parameters bound.
    Result<Statement> acquire(const QString& sql);
    // Runs the day's before-write hook when it has not run today.
    void runBeforeWrite();
    // Takes a statement back from a handle that goes out of scope.
    void giveBack(QString sql, sqlite3_stmt* stmt);
    void trimCache(qsizetype capacity);

    sqlite3* m_db = nullptr;
    QString m_path;
    bool m_readOnly = false;
    bool m_rolledBack = false;
    QString m_readOnlyReason;
    Guard m_guard = Guard::Setup;
    QString m_denial;               // why the authorizer refused, during a check
    QHash<QString, bool> m_checked; // "<use>:<text>" -> allowed (only allowed ones kept)
    // The statements not in use, the most recently used first.
    struct CachedStatement
    {
        QString sql;
        sqlite3_stmt* stmt; // null while lent to a handle
    };
    std::list<CachedStatement> m_cacheOrder;
    QHash<QString, std::list<CachedStatement>::iterator> m_cacheIndex;
    qsizetype m_cacheCapacity = 200;
    qint64 m_prepareCount = 0;
    int m_savepointDepth = 0;    // open Transactions
    QSet<QString> m_keyedTables; // tables whose sort key this connection keeps
    BeforeWrite m_beforeWrite;
    QDate m_beforeWriteDay; // the day the hook last ran
    bool m_inBeforeWrite = false;
    Status m_beforeWriteStatus;

    // The bounds of the running statement.
    enum class Stop { None, TimeLimit, Watch };
    static int onProgress(void* self);
    static int onBusy(void* self, int count);
    BusyOffer m_busyOffer;
    int m_busyWaitMs = kBusyWaitMilliseconds;
    QElapsedTimer m_busyTime;
    bool m_inBusyOffer = false;
    static int onTrace(unsigned type, void* self, void* stmt, void* text);
    qint64 m_timeLimitMs = 0;
    Watch m_watch;
    qint64 m_watchAfterMs = 2000;
    qint64 m_nextWatchMs = 0;
    bool m_inWatch = false;
    QElapsedTimer m_statementTime;
    sqlite3_stmt* m_running = nullptr;
    QString m_runningSql; // kept when a bound stops the statement
    Stop m_stop = Stop::None;
    QHash<QString, QString> m_queryNames; // checked stored query text -> its name
};

// The accessors of a row are read for every column of every row of a large result (an
// export, a view of every drink): they are defined here, to be inlined.

inline Step Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    return rc == SQLITE_ROW ? Step::Row : rc == SQLITE_DONE ? Step::Done : Step::Error;
}

inline ColumnType Statement::columnType(int column) const
{
    return column < 0 ? ColumnType::Null : static_cast<ColumnType>(sqlite3_column_type(m_stmt, column));
}

inline qint64 Statement::integer(int column) const
{
    return column < 0 ? 0 : sqlite3_column_int64(m_stmt, column);
}

inline double Statement::real(int column) const
{
    return column < 0 ? 0.0 : sqlite3_column_double(m_stmt, column);
}

inline QByteArrayView Statement::utf8(int column) const
{
    if (column < 0)
        return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return text ? QByteArrayView(text, sqlite3_column_bytes(m_stmt, column)) : QByteArrayView();
}

inline QString Statement::text(int column) const
{
    const QByteArrayView bytes = utf8(column);
    return bytes.data() ? TextFromUtf8(bytes) : QString();
}

} // namespace qfx::db
