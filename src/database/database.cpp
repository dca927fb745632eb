// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/enginedetail.h"

#include "database/knownschema.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <mutex>

// The connection: opening and creating a file, running statements and scripts, the sort
// keys of the names, transactions.

namespace qfx::db {

namespace {

// SQLite reports no path for a database without a file; that case and a null handle both give an
// empty name, so this can be used while wording any error.
QString fileNameOf(sqlite3* db)
{
    const char* f = db ? sqlite3_db_filename(db, "main") : nullptr;
    return QFileInfo(QString::fromUtf8(f ? f : "")).fileName();
}

// The open connections, so that an error read from a handle can tell which bound stopped
// its statement.
std::mutex g_openMutex;
// The caller holds g_openMutex while it uses the returned reference, as the lock is not taken
// here. The table is built on first use, not during static initialisation.
QHash<sqlite3*, const Database*>& OpenConnections()
{
    static QHash<sqlite3*, const Database*> open;
    return open;
}

// Gives null for a handle that is not registered, so callers test the result before using it.
const Database* ConnectionOf(sqlite3* db)
{
    const std::lock_guard lock(g_openMutex);
    return OpenConnections().value(db);
}

} // namespace

namespace detail {

// Doubles the inner quotes and wraps the name, so that a name cannot end its identifier early: a"b
// becomes "a""b". Table and column names need this because they cannot be bound as parameters.
QString quoteIdent(const QString& name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// Words the last error of the handle, trying the causes in order: one of the connection's own
// bounds, a lock, a refused write, and last the engine's own code and text. Call it before another
// call on the same handle replaces that error.
Error errorOf(sqlite3* db)
{
    if (!db)
        return {SQLITE_CANTOPEN, QStringLiteral("unable to open database file")};
    const int code = sqlite3_extended_errcode(db);
    const QString text = QString::fromUtf8(sqlite3_errmsg(db));
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff gives 5, SQLITE_BUSY. An interrupt for which stopError() knows no reason falls through
    // to the engine's text.
    if ((code & 0xff) == SQLITE_INTERRUPT || (code & 0xff) == SQLITE_NOMEM) {
        if (const Database* d = ConnectionOf(db))
            if (std::optional<Error> stopped = d->stopError(code))
                return *stopped;
    }
    if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED)
        return {ErrBusy, QCoreApplication::translate(
                             "Database", "The drink database '%1' is busy: another program is writing to it. Try "
                                         "again when it has finished (%2).")
                             .arg(fileNameOf(db), text)};
    // A write refused because the file cannot be changed says so, with the engine's words.
    if ((code & 0xff) == SQLITE_READONLY && code != SQLITE_READONLY_ROLLBACK)
        if (const Database* d = ConnectionOf(db); d && !d->readOnlyReason().isEmpty())
            return {ErrReadOnly, d->readOnlyReason()};
    // SQLITE_READONLY_ROLLBACK (776, low byte 8) is passed on unchanged, because openReadOnly()
    // recognises an interrupted write by exactly that code.
    if ((code & 0xff) == SQLITE_READONLY && code != SQLITE_READONLY_ROLLBACK)
        return {ErrReadOnly, QCoreApplication::translate(
                                 "Database", "The drink database '%1' is read-only: it can be read, but it cannot be "
                                             "changed (%2)")
                                 .arg(fileNameOf(db), text)};
    return {code, text};
}

} // namespace detail

using detail::ColumnPlan;
using detail::columnValue;
using detail::errorOf;
using detail::KeyedName;
using detail::kKeyedNames;
using detail::planColumns;
using detail::quoteIdent;

namespace {

// Whether the keyed table of k has its key column (files of other tools may lack it).
Result<bool> hasKeyColumn(Database& db, const KeyedName& k)
{
    Result<QVariant> n =
        db.scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE"),
                  {{QString(), QString::fromUtf16(k.table)}, {QString(), QString::fromUtf16(k.key)}});
    if (!n)
        return n.error();
    return n->toLongLong() > 0;
}

} // namespace

// The cells lie row after row in one list: with 3 columns, row 2 and column 1 are cell 2 * 3 + 1 =
// 7. A position outside the result gives an invalid QVariant.
QVariant Rows::at(qint64 row, int column) const
{
    if (row < 0 || row >= count || column < 0 || column >= columns.size())
        return {};
    return values.at(row * columns.size() + column);
}

QVariantList Rows::row(qint64 r) const
{
    if (r < 0 || r >= count)
        return {};
    return values.mid(r * columns.size(), columns.size());
}

// ---------------------------------------------------------------------------------------
// Database

Database::~Database()
{
    trimCache(0);
    if (m_db) {
        {
            // The entry goes before the handle is closed: SQLite may give a later connection the
            // same address, and a lookup would then find this destroyed object.
            const std::lock_guard lock(g_openMutex);
            OpenConnections().remove(m_db);
        }
        // sqlite3_close_v2 accepts a connection that still has statements and frees it after the
        // last one is finalized, where sqlite3_close would refuse and leave it open.
        sqlite3_close_v2(m_db);
    }
}

// Restarts the clock that onProgress() measures against as a statement starts, and clears the stop
// reason, so that one left by an earlier statement is not blamed for this one's error.
int Database::onTrace(unsigned type, void* self, void* stmt, void* text)
{
    // A trigger's program reports itself as "-- TRIGGER ...": it is part of the statement
    // that fired it, whose time goes on.
    const auto* t = static_cast<const char*>(text);
    if (type != SQLITE_TRACE_STMT || (t && t[0] == '-' && t[1] == '-'))
        return 0;
    auto* d = static_cast<Database*>(self);
    d->m_running = static_cast<sqlite3_stmt*>(stmt);
    d->m_statementTime.start();
    d->m_nextWatchMs = d->m_watchAfterMs;
    d->m_stop = Stop::None;
    return 0;
}

// A result of 1 makes SQLite try the lock again; 0 makes the statement fail with SQLITE_BUSY,
// which errorOf() words. A count of 0 marks a new wait, so the clock restarts.
int Database::onBusy(void* self, int count)
{
    auto* d = static_cast<Database*>(self);
    if (count == 0 || !d->m_busyTime.isValid())
        d->m_busyTime.start();
    // The wait is measured in elapsed time, not calls, because the sleep below grows: 1 ms at
    // count 0, then 3, 5 and so on, up to 25 ms from count 12.
    if (d->m_busyTime.elapsed() >= d->m_busyWaitMs) {
        if (!d->m_busyOffer || d->m_inBusyOffer)
            return 0;
        d->m_inBusyOffer = true;
        const bool again = d->m_busyOffer(fileNameOf(d->m_db));
        d->m_inBusyOffer = false;
        if (!again)
            return 0;
        // A yes grants a whole new wait, counted from the answer, so the time spent on the
        // question is not charged to it.
        d->m_busyTime.start();
    }
    // Short sleeps first, as a lock is mostly held for a moment.
    sqlite3_sleep(std::min(1 + count * 2, 25));
    return 1;
}

Result<qint64> Database::dataVersion()
{
    Result<QVariant> v = scalar(QStringLiteral("PRAGMA data_version"));
    if (!v)
        return v.error();
    return v->toLongLong();
}

// Runs inside a statement; a result other than 0 interrupts it. The statement then fails with
// SQLITE_INTERRUPT, and errorOf() learns the reason from m_stop through stopError().
int Database::onProgress(void* self)
{
    auto* d = static_cast<Database*>(self);
    if (!d->m_statementTime.isValid())
        return 0;
    const qint64 ms = d->m_statementTime.elapsed();
    const auto stop = [&](Stop why) {
        d->m_stop = why;
        const char* sql = d->m_running ? sqlite3_sql(d->m_running) : nullptr;
        // Copied now, because the text belongs to the statement and goes when that is finalized,
        // while the message is worded later.
        d->m_runningSql = QString::fromUtf8(sql ? sql : "");
        return 1;
    };
    if (d->m_timeLimitMs > 0 && ms > d->m_timeLimitMs)
        return stop(Stop::TimeLimit);
    if (d->m_watch && !d->m_inWatch && ms >= d->m_nextWatchMs) {
        // The next call is due 100 ms after this one: asked at 730 ms, the watch is asked again
        // from 830 ms. m_inWatch keeps a statement run by the watch from asking it again.
        d->m_nextWatchMs = ms + 100;
        const char* sql = d->m_running ? sqlite3_sql(d->m_running) : nullptr;
        d->m_inWatch = true;
        const bool cancel = d->m_watch(d->describeStatement(QString::fromUtf8(sql ? sql : "")), ms);
        d->m_inWatch = false;
        if (cancel)
            return stop(Stop::Watch);
    }
    return 0;
}

// Tries the exact text of a stored query, then a stored query that the statement begins with, then
// the statement itself in short. Empty texts are skipped in the second step, as every string
// begins with one.
QString Database::describeStatement(const QString& sql) const
{
    const auto named = [](const QString& name) {
        return QCoreApplication::translate("Database", "The stored query '%1'").arg(name);
    };
    if (const auto it = m_queryNames.constFind(sql); it != m_queryNames.cend())
        return named(it.value());
    // A recordset adds its order to the query's text.
    for (auto it = m_queryNames.cbegin(); it != m_queryNames.cend(); ++it)
        if (!it.key().isEmpty() && sql.startsWith(it.key()))
            return named(it.value());
    // Runs of blanks and line breaks become single blanks. A text over 60 characters keeps 57 and
    // gets three dots, which makes 60 again.
    QString start = sql.simplified();
    if (start.size() > 60)
        start = start.left(57) + QStringLiteral("...");
    return QCoreApplication::translate("Database", "The statement '%1'").arg(start);
}

// The shift by 20 turns bytes into MiB: 268435456 >> 20 is 256. The error is built here because
// the engine has none to report: select() stops between two steps.
Error Database::resultTooLarge(const QString& sql) const
{
    return Error{ErrQueryStopped,
                 QCoreApplication::translate(
                     "Database", "%1 was stopped: its rows need more memory than the program allows (%2 MiB).")
                     .arg(describeStatement(sql))
                     .arg(kResultBytesLimit >> 20)};
}

// Returns nothing when none of the connection's own bounds was the cause, and errorOf() goes on.
// Lack of memory is told by the engine's code, the other bounds by m_stop.
std::optional<Error> Database::stopError(int engineCode) const
{
    if ((engineCode & 0xff) == SQLITE_NOMEM) {
        // The statement last started, while it is still one of the connection's.
        const char* sql = nullptr;
        // m_running may point to a statement that has since been finalized, so it is merely
        // compared with the live ones, and the text is read after a match.
        for (sqlite3_stmt* s = sqlite3_next_stmt(m_db, nullptr); s && m_running; s = sqlite3_next_stmt(m_db, s))
            if (s == m_running)
                sql = sqlite3_sql(s);
        return Error{ErrQueryStopped,
                     QCoreApplication::translate(
                         "Database", "%1 was stopped: it needs more memory than the program allows (%2 MiB).")
                         .arg(describeStatement(QString::fromUtf8(sql ? sql : "")))
                         .arg(kHeapLimitBytes >> 20)};
    }
    switch (m_stop) {
    case Stop::TimeLimit:
        return Error{ErrQueryStopped,
                     QCoreApplication::translate("Database", "%1 was stopped: it ran longer than %2 seconds.")
                         .arg(describeStatement(m_runningSql))
                         .arg(m_timeLimitMs / 1000)};
    case Stop::Watch:
        return Error{ErrQueryCancelled,
                     QCoreApplication::translate("Database", "%1 was cancelled.").arg(describeStatement(m_runningSql))};
    case Stop::None:
        break;
    }
    return std::nullopt;
}

// The order matters: handle, registration, set-up, schema check, then name keys and upgrade for a
// writable file. On a failure the unique_ptr closes the handle. With repair the check, the keys
// and the upgrade are left out, so the file is opened as it stands.
Result<std::unique_ptr<Database>> Database::openWith(const QString& path, int flags, bool readOnly, bool repair)
{
    std::unique_ptr<Database> d(new Database());
    d->m_path = path;
    d->m_readOnly = readOnly;
    const QByteArray p = path.toUtf8();
    const int rc = sqlite3_open_v2(p.constData(), &d->m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // Comes before the result is tested, as a failed open usually leaves a handle too: errorOf()
    // reads from it and looks its connection up.
    d->registerConnection();
    if (rc != SQLITE_OK) {
        Error e = errorOf(d->m_db);
        if (e.code == 0)
            e.code = rc;
        return e;
    }
    if (!readOnly && (flags & SQLITE_OPEN_CREATE) == 0) {
        // A file or folder that cannot be written still opens, for reading: SQLite falls
        // back to reading a write-protected file, and a folder that cannot take the
        // rollback journal would fail the first write.
        const QFileInfo file(path);
        if (sqlite3_db_readonly(d->m_db, "main") == 1 || !QFileInfo(file.absolutePath()).isWritable())
            d->m_readOnly = true;
    }
    Status ready = d->prepareConnection();
    if (!ready)
        return ready.error();
    if (!d->m_readOnly && !repair && (flags & SQLITE_OPEN_CREATE) == 0) {
        // A trigger planted in the file would run with the program's rights on every write,
        // the first being the sort keys below: such a file is only read.
        Result<QList<UnknownSchemaObject>> unknown = FindUnknownSchemaObjects(*d);
        if (!unknown)
            return unknown.error();
        if (!unknown->isEmpty()) {
            QStringList labels;
            for (const UnknownSchemaObject& o : std::as_const(*unknown))
                labels << o.label();
            // Set before the branch below, which therefore turns on query_only. The reason kept
            // here is what errorOf() answers when a write is refused later.
            d->m_readOnly = true;
            d->m_readOnlyReason = UnknownSchemaMessage(path, labels);
        }
    }
    if (d->m_readOnly) {
        Status s = d->executeScript(QStringLiteral("PRAGMA query_only = 1"));
        if (!s)
            return s.error();
    } else {
        // With enforcement off, deleting a row neither cascades nor is refused, so code that
        // removes rows has to deal with the references itself, as DrinkStore does.
        Result<qint64> fk = d->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        if (!fk)
            return fk.error();
        // The key triggers are in place before bringUpToDate() runs, so rows it writes to a table
        // that is keyed by then get their keys as well.
        Status keys = repair ? Status() : d->keepNameKeys();
        if (!keys)
            return keys.error();
        if (!repair && (flags & SQLITE_OPEN_CREATE) == 0) {
            Result<qint64> upgraded = d->bringUpToDate();
            if (!upgraded)
                return upgraded.error();
        }
    }
    d->m_guard = Guard::Program;
    return d;
}

void Database::registerConnection()
{
    if (!m_db)
        return;
    const std::lock_guard lock(g_openMutex);
    OpenConnections().insert(m_db, this);
}

Result<std::unique_ptr<Database>> Database::openReadOnly(const QString& path)
{
    Result<std::unique_ptr<Database>> ro = openWith(path, SQLITE_OPEN_READONLY, true);
    if (ro || ro.error().code != SQLITE_READONLY_ROLLBACK)
        return ro;
    // A write was interrupted and left its rollback journal: the file is not readable until
    // the journal is rolled back, which needs a connection that can write. That connection
    // does the rollback on its first read and is then kept, query-only.
    const QFileInfo file(path);
    // The first arg() fills %1 and leaves %2 open, so the returns below can name the file, its
    // folder or both in the same sentence.
    const QString cannot = QCoreApplication::translate(
                               "Database", "The drink database '%1' was left half-changed by an interrupted write, "
                                           "and it cannot be repaired because %2 cannot be written. Make the file "
                                           "and its folder writable and open it again.")
                               .arg(file.fileName());
    if (!file.isWritable())
        return Error{ErrReadOnly, cannot.arg(QCoreApplication::translate("Database", "the file"))};
    // The folder counts as well as the file, because finishing the rollback means deleting the
    // journal that lies beside the database.
    if (!QFileInfo(file.absolutePath()).isWritable())
        return Error{ErrReadOnly, cannot.arg(QCoreApplication::translate("Database", "its folder"))};
    std::unique_ptr<Database> d(new Database());
    d->m_path = path;
    d->m_readOnly = true;
    const QByteArray p = path.toUtf8();
    const int opened = sqlite3_open_v2(p.constData(), &d->m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    d->registerConnection();
    if (opened != SQLITE_OK)
        return errorOf(d->m_db);
    // SQLite may fall back to a read-only handle although writing was asked for, and such a handle
    // could not roll the journal back.
    if (sqlite3_db_readonly(d->m_db, "main") == 1)
        return Error{ErrReadOnly, cannot.arg(QCoreApplication::translate("Database", "the file"))};
    Status ready = d->prepareConnection();
    if (!ready) {
        // The refusal can arrive with the engine's code or, once errorOf() has worded it, as
        // ErrReadOnly, so both are tested.
        if ((ready.error().code & 0xff) == SQLITE_READONLY || ready.error().code == ErrReadOnly)
            return Error{ErrReadOnly, cannot.arg(QCoreApplication::translate("Database", "the file or its folder"))};
        return ready.error();
    }
    Status s = d->executeScript(QStringLiteral("PRAGMA query_only = 1"));
    if (!s)
        return s.error();
    d->m_rolledBack = true;
    d->m_guard = Guard::Program;
    return d;
}

// A missing file is told apart here, before SQLite would give its general error. Neither mode
// passes SQLITE_OPEN_CREATE, so a wrong path does not leave a new empty database behind.
Result<std::unique_ptr<Database>> Database::open(const QString& path, OpenMode mode)
{
    if (!QFileInfo(path).isFile())
        return Error{ErrFileMissing, QCoreApplication::translate("Database", "file not found: ") + path};
    if (mode == OpenMode::ReadOnly)
        return openReadOnly(path);
    return openWith(path, SQLITE_OPEN_READWRITE, false);
}

Result<std::unique_ptr<Database>> Database::openForRepair(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return Error{ErrFileMissing, QCoreApplication::translate("Database", "file not found: ") + path};
    return openWith(path, SQLITE_OPEN_READWRITE, false, true);
}

// An existing file is neither refused nor emptied: SQLITE_OPEN_CREATE opens it, and openWith()
// then skips the schema check and the upgrade.
Result<std::unique_ptr<Database>> Database::create(const QString& path)
{
    return openWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false);
}

Status Database::configure(const QString& pragma)
{
    const Guard before = m_guard;
    m_guard = Guard::Setup;
    Status s = executeScript(pragma);
    m_guard = before;
    return s;
}

Status Database::keepNameKeys()
{
    for (const KeyedName& k : kKeyedNames) {
        const QString table = QString::fromUtf16(k.table);
        const QString name = QString::fromUtf16(k.name);
        const QString key = QString::fromUtf16(k.key);
        Result<QVariant> has = scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info(?1) WHERE name = ?2 "
                                                     "COLLATE NOCASE"),
                                      {{QString(), table}, {QString(), key}});
        if (!has)
            return has.error();
        if (has->toLongLong() == 0)
            continue;
        m_keyedTables.insert(table);
        // Temporary triggers live in this connection only: the file keeps no trigger that
        // another program could not run. They set the key of every row this connection
        // writes, whatever statement wrote it.
        const QString t = quoteIdent(table), n = quoteIdent(name), kq = quoteIdent(key);
        const QString trigger = QStringLiteral("qfx_key_") + table;
        // IS NOT treats NULL as a value, so a missing key counts as wrong. The test also ends the
        // chain: the UPDATE in the body fires the _upd trigger, which finds the key already equal
        // to sortkey() of the name.
        const QString body = QStringLiteral(" WHEN NEW.%1 IS NOT sortkey(NEW.%2) BEGIN UPDATE %3 SET %1 = "
                                            "sortkey(NEW.%2) WHERE rowid = NEW.rowid; END")
                                 .arg(kq, n, t);
        // The update trigger watches the key column as well as the name, so a statement that
        // writes a wrong key is corrected too.
        Status s = executeScript(
            QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1_ins AFTER INSERT ON main.%2").arg(trigger, t) + body +
            u';' +
            QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1_upd AFTER UPDATE OF %2, %3 ON "
                           "main.%4")
                .arg(trigger, n, kq, t) +
            body);
        if (!s)
            return s;
        // Rows another program added or renamed have no key: they get theirs now.
        Result<qint64> fixed = execute(QStringLiteral("UPDATE %1 SET %2 = sortkey(%3) WHERE %2 IS NULL AND %3 IS NOT "
                                                      "NULL")
                                           .arg(t, kq, n));
        if (!fixed)
            return fixed.error();
    }
    return {};
}

// keepNameKeys() fills empty keys at opening; this also replaces keys that differ from sortkey()
// of the name. An error in a later table leaves the earlier ones corrected unless the caller holds
// a transaction.
Result<qint64> Database::repairNameKeys()
{
    qint64 changed = 0;
    for (const KeyedName& k : kKeyedNames) {
        Result<bool> has = hasKeyColumn(*this, k);
        if (!has)
            return has.error();
        if (!has.value())
            continue;
        const QString t = quoteIdent(QString::fromUtf16(k.table)), n = quoteIdent(QString::fromUtf16(k.name)),
                      kq = quoteIdent(QString::fromUtf16(k.key));
        Result<qint64> fixed =
            execute(QStringLiteral("UPDATE %1 SET %2 = sortkey(%3) WHERE %2 IS NOT sortkey(%3)").arg(t, kq, n));
        if (!fixed)
            return fixed.error();
        changed += fixed.value();
    }
    return changed;
}

// Uses the condition of repairNameKeys() in a SELECT, so it also works on a read-only connection.
// The two conditions have to stay alike for the count to match the repair.
Result<qint64> Database::countWrongNameKeys()
{
    qint64 wrong = 0;
    for (const KeyedName& k : kKeyedNames) {
        Result<bool> has = hasKeyColumn(*this, k);
        if (!has)
            return has.error();
        if (!has.value())
            continue;
        const QString t = quoteIdent(QString::fromUtf16(k.table)), n = quoteIdent(QString::fromUtf16(k.name)),
                      kq = quoteIdent(QString::fromUtf16(k.key));
        Result<Rows> rows = select(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NOT sortkey(%3)").arg(t, kq, n));
        if (!rows)
            return rows.error();
        wrong += rows->at(0, 0).toLongLong();
    }
    return wrong;
}

void Database::runBeforeWrite()
{
    const QDate today = QDate::currentDate();
    if (m_readOnly || today == m_beforeWriteDay)
        return;
    // The day is noted before the hook runs, so a hook that fails is not tried again that day. Its
    // status is kept, and the write that caused the call goes on.
    m_beforeWriteDay = today;
    m_inBeforeWrite = true;
    m_beforeWriteStatus = m_beforeWrite(*this);
    m_inBeforeWrite = false;
}

Error Database::lastError() const
{
    return errorOf(m_db);
}

Error Database::engineError() const
{
    if (!m_db)
        return {SQLITE_CANTOPEN, QStringLiteral("unable to open database file")};
    return {sqlite3_extended_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db))};
}

// Collects the whole result in memory, which is why its size is bounded. An error at a later row
// drops the rows read so far.
Result<Rows> Database::select(const QString& sql, const Params& params, RowIds rowIds)
{
    Result<Statement> prepared = prepare(sql, params);
    if (!prepared)
        return prepared.error();
    sqlite3_stmt* stmt = prepared->m_stmt;
    const ColumnPlan plan = planColumns(stmt);
    const bool withRowIds = rowIds == RowIds::Keep;
    Rows rows;
    rows.columns = plan.names;
    int rc;
    qint64 bytes = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int c : plan.keep) {
            const int type = sqlite3_column_type(stmt, c);
            // An estimate: 16 bytes for a value plus its content, doubled for text because a
            // QString holds UTF-16. A 10-byte text counts 36, a 10-byte blob 26, a number 16.
            bytes += 16 + (type == SQLITE_TEXT ? 2 : type == SQLITE_BLOB ? 1 : 0) * sqlite3_column_bytes(stmt, c);
            rows.values.append(columnValue(stmt, c));
        }
        if (bytes > kResultBytesLimit)
            return resultTooLarge(sql);
        // Without a row identifier column a 0 is added, which keeps rowIds as long as the number
        // of rows.
        if (withRowIds)
            rows.rowIds.append(plan.rowIdColumn >= 0 ? sqlite3_column_int64(stmt, plan.rowIdColumn) : 0);
        ++rows.count;
    }
    if (rc != SQLITE_DONE)
        return errorOf(m_db);
    return rows;
}

Result<qint64> Database::execute(const QString& sql, const Params& params)
{
    Result<Statement> prepared = prepare(sql, params);
    if (!prepared)
        return prepared.error();
    sqlite3_stmt* stmt = prepared->m_stmt;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        return errorOf(m_db);
    // Counts the rows changed by the statement itself, not by triggers. After a statement such as
    // BEGIN the number is still that of the last INSERT, UPDATE or DELETE.
    return sqlite3_changes64(m_db);
}

// Stops at the first statement that fails; what ran before it stays in effect unless a transaction
// is rolled back. The error holds the engine's own code, not the wording of errorOf().
Status Database::executeScript(const QString& sql)
{
    char* err = nullptr;
    const QByteArray s = sql.toUtf8();
    if (sqlite3_exec(m_db, s.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        Error e{sqlite3_extended_errcode(m_db), QString::fromUtf8(err ? err : sqlite3_errmsg(m_db))};
        sqlite3_free(err);
        return e;
    }
    return {};
}

// Reads the first column of the first row and no further. A result without rows is not an error:
// it gives a null QVariant.
Result<QVariant> Database::scalar(const QString& sql, const Params& params)
{
    Result<Statement> prepared = prepare(sql, params);
    if (!prepared)
        return prepared.error();
    sqlite3_stmt* stmt = prepared->m_stmt;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return columnValue(stmt, 0);
    if (rc != SQLITE_DONE)
        return errorOf(m_db);
    return QVariant();
}

// A failed query also answers false, so false does not prove that the table is missing.
bool Database::hasTable(const QString& table)
{
    Result<QVariant> r = scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1 "
                                               "COLLATE NOCASE"),
                                {{QString(), table}});
    return r && r.value().toLongLong() > 0;
}

Result<int> Database::tableCount()
{
    Result<QVariant> r = scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                               "AND name NOT LIKE 'sqlite*'"));
    if (!r)
        return r.error();
    return r.value().toInt();
}

// An index is stored under table, underscore and name: ByName of Drinks is looked up as
// Drinks_ByName. PrimaryKey is first answered from the table's definition, as a primary key need
// not have an index of its own.
Result<QStringList> Database::indexColumns(const QString& table, const QString& indexName)
{
    QStringList cols;
    if (indexName.compare(u"PrimaryKey", Qt::CaseInsensitive) == 0) {
        Result<Rows> key = select(QStringLiteral("SELECT name FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk"),
                                  {{QString(), table}});
        if (!key)
            return key.error();
        for (const QVariant& name : std::as_const(key->values))
            cols << name.toString();
        if (!cols.isEmpty())
            return cols;
    }
    Result<Rows> index = select(QStringLiteral("SELECT ii.name FROM sqlite_master m, pragma_index_info(m.name) ii "
                                               "WHERE m.type = 'index' AND m.tbl_name = ?1 COLLATE NOCASE "
                                               "AND m.name = ?2 COLLATE NOCASE ORDER BY ii.seqno"),
                                {{QString(), table}, {QString(), QString(table + u'_' + indexName)}});
    if (!index)
        return index.error();
    for (const QVariant& name : std::as_const(index->values))
        cols << name.toString();
    if (cols.isEmpty())
        return Error{ErrNoSuchIndex, QStringLiteral("'%1' is not an index of table '%2'").arg(indexName, table)};
    return cols;
}

// ---------------------------------------------------------------------------------------
// Transaction

LargeCache::LargeCache(Database& db, int kibibytes) : m_db(db)
{
    Result<QVariant> before = db.scalar(QStringLiteral("PRAGMA cache_size"));
    if (!before || before->isNull())
        return;
    // A negative size is in KiB, a positive one in pages: 65536 becomes -65536, which is 64 MiB.
    // The old value is kept only if the change worked, and goes back as it was read.
    if (db.configure(QStringLiteral("PRAGMA cache_size = -%1").arg(kibibytes)))
        m_before = before->toLongLong();
}

LargeCache::~LargeCache()
{
    if (m_before)
        (void)m_db.configure(QStringLiteral("PRAGMA cache_size = %1").arg(*m_before));
}

// SQLite holds the pointer to this object until the function is removed, so the object must stay
// at its address. SQLITE_DIRECTONLY keeps triggers and views from calling the function.
MoneyFunction::MoneyFunction(Database& db, const char* name, int argumentCount, Body body)
    : m_db(db), m_name(name), m_argumentCount(argumentCount), m_body(std::move(body))
{
    m_defined =
        sqlite3_create_function_v2(db.handle(), m_name.constData(), m_argumentCount, SQLITE_UTF8 | SQLITE_DIRECTONLY,
                                   this, &MoneyFunction::call, nullptr, nullptr, nullptr) == SQLITE_OK;
}

MoneyFunction::~MoneyFunction()
{
    // Registering null callbacks under the same name, count and encoding removes the function.
    // Running statements must end first, as SQLite refuses the removal while one is active.
    if (m_defined)
        sqlite3_create_function_v2(m_db.handle(), m_name.constData(), m_argumentCount, SQLITE_UTF8, nullptr, nullptr,
                                   nullptr, nullptr, nullptr);
}

void MoneyFunction::call(sqlite3_context* context, int count, sqlite3_value** values)
{
    auto* self = static_cast<MoneyFunction*>(sqlite3_user_data(context));
    constexpr int kMost = 8;
    std::optional<Money> args[kMost];
    if (count > kMost) {
        sqlite3_result_error(context, "too many arguments", -1);
        return;
    }
    for (int k = 0; k < count; ++k) {
        if (sqlite3_value_type(values[k]) == SQLITE_NULL)
            continue;
        // As a column is read as money (Statement::money): four stored decimals are taken as
        // they are, anything else rounded.
        const double v = sqlite3_value_double(values[k]);
        // 1.25 gives 12500, which is whole and is taken as units; 1.23456 gives 12345.6 and goes
        // to fromDouble(). The 1e-6 allows for the error of binary fractions, and 1e12 limits the
        // exact route to amounts under 100 million.
        const double scaled = v * 10000.0;
        const double whole = std::nearbyint(scaled);
        if (std::fabs(scaled) < 1e12 && std::fabs(scaled - whole) < 1e-6)
            args[k] = Money::fromUnits(static_cast<std::int64_t>(whole));
        else
            args[k] = Money::fromDouble(v);
    }
    const Outcome out = self->m_body(args, count);
    if (!out.error.isEmpty()) {
        const QByteArray text = out.error.toUtf8();
        sqlite3_result_error(context, text.constData(), static_cast<int>(text.size()));
    } else if (out.value) {
        sqlite3_result_double(context, *out.value);
    } else {
        sqlite3_result_null(context);
    }
}

Transaction::Transaction(Database& db, TransactionUse use) : m_db(db)
{
    const bool outermost = m_db.m_savepointDepth == 0 && sqlite3_get_autocommit(m_db.m_db);
    // Runs before the depth is counted up, so a transaction opened by the hook is an outermost one
    // and ends before this one begins.
    if (outermost && use == TransactionUse::Writes && m_db.m_beforeWrite && !m_db.m_inBeforeWrite)
        m_db.runBeforeWrite();
    // A savepoint is named by its depth: names repeat, so the statements come from the
    // statement cache, and the innermost savepoint of a name is always this one.
    m_depth = ++m_db.m_savepointDepth;
    m_name = QStringLiteral("qfx_sp%1").arg(m_depth);
    // BEGIN IMMEDIATE takes the write lock at once, so a busy file shows here and not halfway
    // through the work. A Transaction nested in it gets depth 2 and the savepoint qfx_sp2.
    m_begun = outermost && !m_db.isReadOnly() && use == TransactionUse::Writes;
    Result<qint64> s =
        m_db.execute(m_begun ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT ") + m_name);
    if (s) {
        m_active = true;
    } else {
        // The error is kept for started(), and commit() returns it too; the depth goes back as if
        // this object had not been made.
        m_started = s.error();
        m_db.m_savepointDepth = m_depth - 1;
    }
}

// Leaving the scope without commit() undoes the work, so an early return needs no clean-up. After
// a commit this does nothing.
Transaction::~Transaction()
{
    rollback();
}

Status Transaction::commit()
{
    if (!m_active)
        return m_started.ok() ? Status(Error{SQLITE_MISUSE, QStringLiteral("transaction already ended")}) : m_started;
    Result<qint64> s = m_db.execute(m_begun ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + m_name);
    // A commit refused because the file is busy leaves the transaction open, so it is rolled back
    // here. The returned error was taken before that and still names the first cause.
    if (!s) {
        rollback();
        return s.error();
    }
    m_active = false;
    m_db.m_savepointDepth = m_depth - 1;
    return {};
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    // A savepoint needs both statements of the else branch: ROLLBACK TO undoes the changes but
    // leaves the savepoint open, and RELEASE then removes it.
    if (m_begun) {
        // The engine may have rolled back already (a full disk, for one): then there is
        // nothing left to roll back.
        if (!sqlite3_get_autocommit(m_db.m_db))
            (void)m_db.execute(QStringLiteral("ROLLBACK"));
    } else {
        (void)m_db.execute(QStringLiteral("ROLLBACK TO ") + m_name);
        (void)m_db.execute(QStringLiteral("RELEASE ") + m_name);
    }
    // The depth is set from this object's own number, which requires nested transactions to end
    // innermost first, as scopes do.
    m_db.m_savepointDepth = m_depth - 1;
}

} // namespace qfx::db
