/*
 * Runs the drink database on SQLite: it opens and prepares connections, lends out cached
 * statements, checks stored queries, and gives row-by-row reading and editing plus nested
 * transactions. SQL text goes through Database::prepare, which borrows a compiled statement and
 * binds its values; the Statement handle returns it to the cache when it is destroyed. An
 * authorizer is asked while a statement compiles and judges it by the guard in force, which is
 * Setup during opening, Program afterwards, and one of the stored-query guards during a check.
 * Connection settings therefore have to be made before opening ends, or through configure().
 * Recordset builds on the same calls and reads a table lazily, starting from a single row. One
 * connection and its cache, guard and savepoint depth are shared by the objects made from a
 * Database.
 */
#include "database/engine.h"

#include "database/textmatch.h"

#include <QFileInfo>

#include <algorithm>

#include <sqlite3.h>

namespace qfx::db {
namespace {

// Folds column names both when they are indexed and when they are looked up, so setColumns() and
// fieldIndex() have to go on using the same function.
QString fold(const QString& s)
{
    return s.toCaseFolded();
}

// Identifiers cannot be bound as parameters, so they are quoted into the SQL text. A quote inside
// the name is doubled to keep it from ending the identifier: a"b becomes "a""b".
QString quoteIdent(const QString& name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// Gives an empty name for a null handle and for a database without a file name, so an error text
// can be built in either case.
QString fileNameOf(sqlite3* db)
{
    const char* f = db ? sqlite3_db_filename(db, "main") : nullptr;
    return QFileInfo(QString::fromUtf8(f ? f : "")).fileName();
}

// Must run right after the failing call, because the code and the text are those of the
// connection's latest call. A null handle means that SQLite could not even create the connection
// object.
Error errorOf(sqlite3* db)
{
    if (!db)
        return {SQLITE_CANTOPEN, QStringLiteral("unable to open database file")};
    // The extended code keeps the primary code in its low byte. SQLITE_READONLY_ROLLBACK is 776,
    // and 776 & 0xff is 8, plain SQLITE_READONLY. It is left out of the translation below because
    // openReadOnly() looks for that exact code to start its repair path.
    const int code = sqlite3_extended_errcode(db);
    const QString text = QString::fromUtf8(sqlite3_errmsg(db));
    // A write refused because the file cannot be changed says so, with the engine's words.
    if ((code & 0xff) == SQLITE_READONLY && code != SQLITE_READONLY_ROLLBACK)
        return {ErrReadOnly, QStringLiteral("The drink database '%1' is read-only: it can be read, but it cannot be "
                                            "changed (%2)")
                                 .arg(fileNameOf(db), text)};
    return {code, text};
}

// ---------------------------------------------------------------------------------------
// The guard every connection runs under.

// Pragmas that only read; with a value, those marked 'setter' would change something and
// are refused.
struct ReadPragma
{
    const char* name;
    bool setter; // "PRAGMA x = v" changes the file or the connection
};
constexpr ReadPragma kReadPragmas[] = {
    {"table_info", false},      {"table_xinfo", false},    {"table_list", false},       {"index_info", false},
    {"index_xinfo", false},     {"index_list", false},     {"foreign_key_list", false}, {"foreign_key_check", false},
    {"integrity_check", false}, {"quick_check", false},    {"database_list", false},    {"collation_list", false},
    {"function_list", false},   {"module_list", false},    {"pragma_list", false},      {"compile_options", false},
    {"page_count", false},      {"freelist_count", false}, {"data_version", false},     {"encoding", true},
    {"page_size", true},        {"user_version", true},    {"application_id", true},    {"schema_version", true},
    {"journal_mode", true},     {"foreign_keys", true},    {"query_only", true},        {"trusted_schema", true},
    {"writable_schema", true},  {"cache_size", true},      {"synchronous", true},       {"busy_timeout", true},
    {"max_page_count", true},
};

// The first word of a statement, after blanks and comments, in capitals.
QByteArray firstKeyword(const char* sql)
{
    const char* p = sql;
    for (;;) {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '\f' || *p == '\v')
            ++p;
        if (p[0] == '-' && p[1] == '-') {
            while (*p && *p != '\n')
                ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            p += 2;
            while (*p && !(p[0] == '*' && p[1] == '/'))
                ++p;
            // A comment that is never closed stops at the terminating zero. Skipping two
            // characters there would read past the end of the text.
            if (*p)
                p += 2;
        } else {
            break;
        }
    }
    QByteArray word;
    while ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z'))
        word += *p++;
    return word.toUpper();
}

// Compares with letter case ignored, as SQLite does for ASCII table names. A null table counts as
// not in the list, so the caller refuses it.
bool isDataModelTable(const char* table)
{
    if (!table)
        return false;
    const QString t = QString::fromUtf8(table);
    for (const QString& name : Database::dataModelTables())
        if (name.compare(t, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int authorize(void* self, int action, const char* a1, const char* a2, const char* dbName, const char* trigger)
{
    auto* db = static_cast<Database*>(self);
    const Database::Guard guard = db->guard();
    const auto deny = [&](const QString& why) {
        db->noteDenial(why);
        return SQLITE_DENY;
    };
    // The first switch applies under every guard, so attaching and extension loading are refused
    // even during Setup.
    switch (action) {
    case SQLITE_ATTACH: // VACUUM asks for this too: VACUUM INTO would write a new file
    case SQLITE_DETACH:
        return deny(QStringLiteral("it attaches or detaches files, or vacuums the database"));
    case SQLITE_FUNCTION:
        if (a2 && qstricmp(a2, "load_extension") == 0)
            return deny(QStringLiteral("it loads an extension"));
        return SQLITE_OK;
    case SQLITE_PRAGMA: {
        if (guard == Database::Guard::Setup)
            return SQLITE_OK;
        for (const ReadPragma& p : kReadPragmas)
            if (a1 && qstricmp(a1, p.name) == 0 && (!p.setter || !a2))
                return SQLITE_OK;
        return deny(QStringLiteral("it runs the pragma '%1'").arg(QString::fromUtf8(a1 ? a1 : "")));
    }
    default:
        break;
    }
    // Setup and Program end here with permission. The rules below bind stored queries only while
    // checkStoredQuery() compiles them.
    if (guard != Database::Guard::StoredSelect && guard != Database::Guard::StoredAction)
        return SQLITE_OK;
    // A stored query: reading is always allowed; what it may change depends on its kind.
    switch (action) {
    case SQLITE_READ:
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        // Triggers of the file (and the program's own temporary ones) keep derived columns
        // of the drink tables: what they write is checked like the statement itself.
        if (guard == Database::Guard::StoredAction && isDataModelTable(a1) &&
            (!dbName || qstricmp(dbName, "main") == 0 || trigger))
            return SQLITE_OK;
        return deny(QStringLiteral("it changes '%1', which is not one of the drink tables")
                        .arg(QString::fromUtf8(a1 ? a1 : "")));
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        return deny(QStringLiteral("it begins or ends a transaction"));
    default:
        // CREATE, DROP, ALTER, REINDEX, ANALYZE, virtual tables: the schema is not a stored
        // query's to change.
        return deny(QStringLiteral("it changes the structure of the database"));
    }
}

// like(pattern, text[, escape]) replaced by the program's pattern comparison.
void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // A null operand gives null, as the SQL operator does, so a row with a null text is matched
    // neither by LIKE nor by NOT LIKE.
    if (argc < 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // SQLite turns "text LIKE pattern" into like(pattern, text), so the pattern is the first
    // argument. The text is fetched before its length because fetching may convert the value to
    // UTF-8, and the length has to be that of the converted form.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int pn = sqlite3_value_bytes(argv[0]);
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const int tn = sqlite3_value_bytes(argv[1]);
    sqlite3_result_int(ctx, PatternMatchesUtf8(p ? p : "", pn, t ? t : "", tn) ? 1 : 0);
}

// The lengths are in bytes and the buffers are not zero-terminated, so they have to be passed on
// with the pointers.
int noCaseCollation(void*, int an, const void* a, int bn, const void* b)
{
    return CompareNoCaseUtf8(static_cast<const char*>(a), an, static_cast<const char*>(b), bn);
}

// lower()/upper() that know accented letters.
void foldFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Null stays null, so a comparison such as fold(Name) = fold(?1) does not match rows without a
    // name.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray out =
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]))
            .toCaseFolded()
            .toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes before the call returns; `out` is gone after
    // this function.
    sqlite3_result_text(ctx, out.constData(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

// sortkey(text): the key names are listed by (textmatch.h).
void sortKeyFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray out = SortKeyUtf8(t ? t : "", sqlite3_value_bytes(argv[0]));
    sqlite3_result_text(ctx, out.constData(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

// The name columns that carry a sort key column (see schema.sql).
struct KeyedName
{
    const char16_t* table;
    const char16_t* name;
    const char16_t* key;
};
// Read in two places: keepNameKeys() builds the triggers that fill the key columns from it, and
// Recordset::seek() uses it to recognise an index that begins with a key. A new key column needs
// its row here for both.
constexpr KeyedName kKeyedNames[] = {
    {u"Drinks", u"Name", u"NameKey"},
    {u"Ingredients", u"Ingredient", u"IngredientKey"},
    {u"DrinkTypes", u"Type", u"TypeKey"},
};

// Parameter indexes count from 1. An invalid or null variant is bound as SQL null, which is also
// what columnValue() gives back for null, so such a value survives a round trip. Types without a
// case of their own are stored as their text form.
Status bindValue(sqlite3* db, sqlite3_stmt* stmt, int index, const QVariant& v)
{
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, index, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            // SQLite copies the bytes (SQLITE_TRANSIENT), since this local array ends with the
            // block while the statement is stepped later.
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(stmt, index, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray u = v.toString().toUtf8();
            rc = sqlite3_bind_text(stmt, index, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        return errorOf(db);
    return {};
}

} // namespace

// The statement must stand on a row. Integers of any declared column type come back as qlonglong,
// so a yes/no column reads as 0 or 1, not as a bool; null gives an invalid variant.
QVariant columnValue(sqlite3_stmt* stmt, int column)
{
    // The type is asked before any value is fetched, because a fetch that converts the value can
    // change what the type call reports.
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                          sqlite3_column_bytes(stmt, column)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                                   sqlite3_column_bytes(stmt, column)));
    default:
        return QVariant();
    }
}

namespace {

// The columns a statement gives: the names to show, and which one carries the rowid.
struct ColumnPlan
{
    // names[i] is the value read from statement column keep[i]; the two lists grow together.
    QStringList names;
    QList<int> keep;
    // Stays -1 when the statement gives no qfx_rowid, and readers then report 0 as the row
    // identifier.
    int rowIdColumn = -1;
};

// "SELECT rowid AS qfx_rowid, * FROM ..." over a table with ID and Name gives names ID and Name,
// keep 1 and 2, and rowIdColumn 0. Callers number fields by names, never by the statement's own
// columns.
ColumnPlan planColumns(sqlite3_stmt* stmt)
{
    ColumnPlan plan;
    const int n = sqlite3_column_count(stmt);
    for (int c = 0; c < n; ++c) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt, c));
        // Columns named qfx_... are for this layer only: qfx_rowid is the row to update,
        // any other (a sort key a compound query orders by) is never read.
        if (name.startsWith(u"qfx_", Qt::CaseInsensitive)) {
            if (name.compare(u"qfx_rowid", Qt::CaseInsensitive) == 0)
                plan.rowIdColumn = c;
            continue;
        }
        plan.names << name;
        plan.keep << c;
    }
    return plan;
}

} // namespace

// Values lie row after row in one flat list: with three columns, row 2 column 1 is at 2 * 3 + 1 =
// 7. A position outside the result gives an invalid variant instead of an out-of-range read.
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
// Statement

Statement::~Statement()
{
    // The destructor is what returns a statement to the cache, so error paths that simply leave a
    // function do not lose it.
    giveBack();
}

// The source is left with null pointers, so its destructor gives nothing back and one handle is
// not returned twice.
Statement::Statement(Statement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_sql(std::move(other.m_sql))
{}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        // The statement held so far goes back first; overwriting the handle would leak it.
        giveBack();
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_sql = std::move(other.m_sql);
    }
    return *this;
}

void Statement::giveBack()
{
    // Needs both the handle and the database. Clearing them afterwards makes a second call do
    // nothing.
    if (m_stmt && m_db)
        m_db->giveBack(std::move(m_sql), m_stmt);
    m_stmt = nullptr;
    m_db = nullptr;
}

// ---------------------------------------------------------------------------------------
// Database

Database::~Database()
{
    // The cached statements are finalized before the connection is closed. The handle can be null
    // here when opening failed early.
    trimCache(0);
    if (m_db)
        sqlite3_close_v2(m_db);
}

// Called once for each new connection, before any other statement runs on it. The functions and
// the collation have to be registered before keepNameKeys(), whose triggers call sortkey(), and
// before reading tables whose names use QNOCASE.
Status Database::prepareConnection()
{
    // Has to be on before the first read: openReadOnly() recognises an interrupted write by the
    // extended code SQLITE_READONLY_ROLLBACK, which would otherwise arrive as plain
    // SQLITE_READONLY.
    sqlite3_extended_result_codes(m_db, 1);
    // Defensive: no writing the schema table by hand, no shadow tables, no double-quoted
    // string literal tricks in the schema; an untrusted schema runs only harmless functions.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
    // With no attachments allowed by the limit, ATTACH fails even apart from the authorizer.
    sqlite3_limit(m_db, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_set_authorizer(m_db, authorize, this);
    // The authorizer is already installed, so the guard is set before the first statement below
    // compiles.
    m_guard = Guard::Setup;
    // SQLITE_INNOCUOUS lets the triggers, views and indexes of the file call these functions
    // although the schema is untrusted. SQLITE_DETERMINISTIC is required for their use in an index
    // and promises that equal input gives equal output.
    constexpr int textFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // The LIKE operator is carried out by calling like(), with a third argument when ESCAPE is
    // written. Registering both forms replaces the operator in every statement of this connection.
    sqlite3_create_function(m_db, "like", 2, textFlags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(m_db, "like", 3, textFlags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(m_db, "fold", 1, textFlags, nullptr, foldFunction, nullptr, nullptr);
    sqlite3_create_function(m_db, "sortkey", 1, textFlags, nullptr, sortKeyFunction, nullptr, nullptr);
    // Files of earlier versions declared their names with this collation.
    sqlite3_create_collation(m_db, "QNOCASE", SQLITE_UTF8, nullptr, noCaseCollation);
    // A file that is not a database fails here, on its first read; so does a file whose
    // rollback journal must be rolled back on a connection that cannot write.
    Result<QVariant> probe = scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    if (!probe)
        return probe.error();
    return {};
}

Result<std::unique_ptr<Database>> Database::openWith(const QString& path, int flags, bool readOnly)
{
    std::unique_ptr<Database> d(new Database());
    d->m_path = path;
    d->m_readOnly = readOnly;
    const QByteArray p = path.toUtf8();
    // SQLITE_OPEN_NOMUTEX drops the connection's own lock, so two threads must not use this
    // connection at the same time.
    const int rc = sqlite3_open_v2(p.constData(), &d->m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands out a handle even when opening fails, and the message is read from it.
    // If that handle reports no error, the return code of the call is kept so that the error does
    // not carry code 0.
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
    // The engine itself then refuses writes, which also covers the case where the file could be
    // written but its folder could not.
    if (d->m_readOnly) {
        Status s = d->executeScript(QStringLiteral("PRAGMA query_only = 1"));
        if (!s)
            return s.error();
    } else {
        // Foreign keys declared in the file are not enforced on this connection, so code that
        // deletes rows has to deal with dependent rows itself.
        Result<qint64> fk = d->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        if (!fk)
            return fk.error();
        // Comes after the read-only branch because it writes missing keys. On a read-only
        // connection such rows keep a null key, which Recordset::seek() allows for.
        Status keys = d->keepNameKeys();
        if (!keys)
            return keys.error();
    }
    d->m_guard = Guard::Program;
    return d;
}

// Tries a plain read-only open first and returns its result, good or bad, unless the failure is an
// unfinished rollback. In that one case it reopens the file for writing, lets SQLite roll the
// journal back, and hands out that connection as query-only.
Result<std::unique_ptr<Database>> Database::openReadOnly(const QString& path)
{
    Result<std::unique_ptr<Database>> ro = openWith(path, SQLITE_OPEN_READONLY, true);
    if (ro || ro.error().code != SQLITE_READONLY_ROLLBACK)
        return ro;
    // A write was interrupted and left its rollback journal: the file is not readable until
    // the journal is rolled back, which needs a connection that can write. That connection
    // does the rollback on its first read and is then kept, query-only.
    const QFileInfo file(path);
    // arg() fills the lowest-numbered marker, so the file name takes %1 here and %2 stays open for
    // the cannot.arg() calls below.
    const QString cannot = QStringLiteral("The drink database '%1' was left half-changed by an interrupted write, "
                                          "and it cannot be repaired because %2 cannot be written. Make the file "
                                          "and its folder writable and open it again.")
                               .arg(file.fileName());
    if (!file.isWritable())
        return Error{ErrReadOnly, cannot.arg(QStringLiteral("the file"))};
    if (!QFileInfo(file.absolutePath()).isWritable())
        return Error{ErrReadOnly, cannot.arg(QStringLiteral("its folder"))};
    // Built by hand and not through openWith(), which for a writable connection would go on to
    // create triggers and write name keys into a file asked for read-only.
    std::unique_ptr<Database> d(new Database());
    d->m_path = path;
    d->m_readOnly = true;
    const QByteArray p = path.toUtf8();
    if (sqlite3_open_v2(p.constData(), &d->m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        return errorOf(d->m_db);
    // SQLite opens a file it may not write as read-only without reporting an error, so the flag
    // has to be asked for.
    if (sqlite3_db_readonly(d->m_db, "main") == 1)
        return Error{ErrReadOnly, cannot.arg(QStringLiteral("the file"))};
    // The first read inside prepareConnection() is what makes SQLite roll the journal back.
    Status ready = d->prepareConnection();
    if (!ready) {
        // Both forms are tested because errorOf() translates a read-only error into ErrReadOnly
        // but passes SQLITE_READONLY_ROLLBACK through.
        if ((ready.error().code & 0xff) == SQLITE_READONLY || ready.error().code == ErrReadOnly)
            return Error{ErrReadOnly, cannot.arg(QStringLiteral("the file or its folder"))};
        return ready.error();
    }
    Status s = d->executeScript(QStringLiteral("PRAGMA query_only = 1"));
    if (!s)
        return s.error();
    // Records that opening changed the file although it was asked for read-only.
    d->m_rolledBack = true;
    d->m_guard = Guard::Program;
    return d;
}

// The check comes first so that a missing file, or a path that is a folder, gives ErrFileMissing
// and not the general SQLite open error.
Result<std::unique_ptr<Database>> Database::open(const QString& path, OpenMode mode)
{
    if (!QFileInfo(path).isFile())
        return Error{ErrFileMissing, QStringLiteral("file not found: ") + path};
    if (mode == OpenMode::ReadOnly)
        return openReadOnly(path);
    return openWith(path, SQLITE_OPEN_READWRITE, false);
}

// SQLITE_OPEN_CREATE also opens a file that already exists and does not empty it. In a new file
// keepNameKeys() finds no tables and sets up nothing.
Result<std::unique_ptr<Database>> Database::create(const QString& path)
{
    return openWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false);
}

// Adding a table here gives stored action queries the right to change it, since the authorizer
// decides by this list.
const QStringList& Database::dataModelTables()
{
    static const QStringList tables{
        QStringLiteral("Drinks"),       QStringLiteral("DrinkRel"),    QStringLiteral("Ingredients"),
        QStringLiteral("DrinkTypes"),   QStringLiteral("IngTypes"),    QStringLiteral("UnitTypes"),
        QStringLiteral("Constants"),    QStringLiteral("SavedSearch"), QStringLiteral("SavedSearchDef"),
        QStringLiteral("tmp_ShopList"),
    };
    return tables;
}

// Compiles the text under a stored-query guard without running it, so the authorizer sees each
// thing the statement would do. The caller must then run exactly the text that was checked,
// because later compiles happen under the Program guard.
Status Database::checkStoredQuery(const QString& name, const QString& sql, QueryUse use)
{
    // The use is part of the key: a text that passed as an action must not count as checked when
    // it is opened for rows.
    const QString key = (use == QueryUse::Select ? QStringLiteral("S:") : QStringLiteral("A:")) + sql;
    if (m_checked.contains(key))
        return {};
    const auto refused = [&](const QString& why) {
        return Error{ErrQueryRefused, QStringLiteral("The stored query '%1' was refused: %2.").arg(name, why)};
    };
    const QByteArray text = sql.toUtf8();
    const Guard before = m_guard;
    m_guard = use == QueryUse::Select ? Guard::StoredSelect : Guard::StoredAction;
    // Cleared before compiling so that a reason left by an earlier denial does not end up in this
    // query's message.
    m_denial.clear();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &stmt, &tail);
    // Whatever follows the first statement must be blanks or comments only.
    sqlite3_stmt* next = nullptr;
    int nextRc = SQLITE_OK;
    // "DELETE FROM Drinks; -- all" compiles its rest to no statement and is accepted, while "...;
    // SELECT 1" gives a second one. A rest that does not compile counts as more text too.
    if (rc == SQLITE_OK && tail && *tail)
        nextRc = sqlite3_prepare_v2(m_db, tail, -1, &next, nullptr);
    // The guard goes back before the first return below; leaving it would put the program's own
    // statements under the stored-query rules.
    m_guard = before;
    const QString denial = m_denial;
    m_denial.clear();
    // The second compile is skipped when the first fails, so the connection's error still belongs
    // to the query itself.
    const Error compileError = rc != SQLITE_OK ? errorOf(m_db) : Error();
    const bool more = next != nullptr || nextRc != SQLITE_OK;
    const bool readOnly = stmt && sqlite3_stmt_readonly(stmt) != 0;
    const bool columns = stmt && sqlite3_column_count(stmt) > 0;
    const bool explain = stmt && sqlite3_stmt_isexplain(stmt) != 0;
    // Everything needed from the statements has been copied out by now. Finalizing a null
    // statement does nothing.
    sqlite3_finalize(next);
    sqlite3_finalize(stmt);

    // Tested before the general failure, so a denied query is reported with the authorizer's
    // reason and not as a syntax problem.
    if (rc == SQLITE_AUTH || (rc != SQLITE_OK && !denial.isEmpty()))
        return refused(denial.isEmpty() ? QStringLiteral("it does what a stored query may not do") : denial);
    if (rc != SQLITE_OK)
        return Error{compileError.code,
                     QStringLiteral("The stored query '%1' cannot be run: %2").arg(name, compileError.text)};
    if (!stmt)
        return refused(QStringLiteral("its text holds no statement"));
    if (more)
        return refused(QStringLiteral("its text holds more than one statement"));
    // SQLite's read-only flag alone is not enough: an EXPLAIN is read-only and gives rows as well,
    // but not the rows of the query.
    if (use == QueryUse::Select && (!readOnly || !columns || explain))
        return refused(QStringLiteral("a select query must be one statement that only reads the database and "
                                      "gives rows"));
    // An action changes rows: INSERT, UPDATE, DELETE (or REPLACE), maybe after a WITH. Not
    // VACUUM, which the authorizer would stop only once it runs.
    static const QByteArrayList actionWords{"INSERT", "UPDATE", "DELETE", "REPLACE", "WITH"};
    if (use == QueryUse::Action && !actionWords.contains(firstKeyword(text.constData())))
        return refused(QStringLiteral("an action query must be one INSERT, UPDATE or DELETE statement"));
    // Only a pass is remembered. A refused query is compiled and refused again each time it is
    // used.
    m_checked.insert(key, true);
    return {};
}

Status Database::configure(const QString& pragma)
{
    const Guard before = m_guard;
    m_guard = Guard::Setup;
    Status s = executeScript(pragma);
    m_guard = before;
    return s;
}

// Stored sort keys have to follow their names whichever statement writes them, so each table that
// has a key column gets an insert and an update trigger. A table without the column, or a table
// that does not exist, counts 0 columns and is skipped.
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
        // IS NOT compares nulls as values, so a missing key counts as different. The condition
        // also ends the chain: the UPDATE in the body touches the key column and could fire the
        // update trigger, but by then the key equals sortkey(name).
        const QString body = QStringLiteral(" WHEN NEW.%1 IS NOT sortkey(NEW.%2) BEGIN UPDATE %3 SET %1 = "
                                            "sortkey(NEW.%2) WHERE rowid = NEW.rowid; END")
                                 .arg(kq, n, t);
        // For Drinks this makes qfx_key_Drinks_ins and qfx_key_Drinks_upd. The update trigger also
        // watches the key column, so a wrong key written directly is corrected as well.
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

// Tells about the connection's latest call, so it has to be read before anything else is run.
Error Database::lastError() const
{
    return errorOf(m_db);
}

// Lends a compiled statement, from the cache when the same text is there and not lent, otherwise
// freshly compiled. The match is on the exact text; a different blank makes a different entry.
Result<Statement> Database::acquire(const QString& sql)
{
    // A cached statement stays listed while it is lent (its handle null), so that giving
    // it back costs no new entry.
    const auto cached = m_cacheIndex.constFind(sql);
    if (cached != m_cacheIndex.cend() && cached.value()->stmt) {
        const auto entry = cached.value();
        // The handle is taken out of the entry so that a nested use of the same text compiles its
        // own statement and does not reset this one in mid-read.
        sqlite3_stmt* stmt = std::exchange(entry->stmt, nullptr);
        // Moves the entry to the front of the list, which keeps the least recently used one at the
        // back for trimCache(). Splicing leaves the iterators held by the index valid.
        m_cacheOrder.splice(m_cacheOrder.begin(), m_cacheOrder, entry);
        return Statement(this, stmt, entry->sql);
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray s = sql.toUtf8();
    // No tail pointer is asked for, so only the first statement of the text is compiled. The
    // persistent flag tells SQLite that the statement will be kept for a long time.
    if (sqlite3_prepare_v3(m_db, s.constData(), static_cast<int>(s.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           nullptr) != SQLITE_OK) {
        Error e = errorOf(m_db);
        sqlite3_finalize(stmt);
        return e;
    }
    // A text of blanks or comments compiles without error to no statement, which the callers could
    // not step.
    if (!stmt)
        return Error{SQLITE_MISUSE, QStringLiteral("empty statement")};
    ++m_prepareCount;
    return Statement(this, stmt, sql);
}

// Named parameters (:n) take the value of that name in any letter case; ? and ?1 take the entries
// with an empty name, in list order. For "a = ?1 AND b = :n" with ("", 5) and ("n", 7), a gets 5
// and b gets 7. A parameter without a value is an error, while values nobody asks for are ignored.
Result<Statement> Database::prepare(const QString& sql, const Params& params)
{
    Result<Statement> acquired = acquire(sql);
    if (!acquired)
        return acquired;
    sqlite3_stmt* stmt = acquired->get();
    const int n = sqlite3_bind_parameter_count(stmt);
    qsizetype positional = 0;
    // SQLite counts parameters by number, so a ?1 written three times is one parameter and uses up
    // one value.
    for (int i = 1; i <= n; ++i) {
        const char* raw = sqlite3_bind_parameter_name(stmt, i);
        const QVariant* value = nullptr;
        if (raw && raw[0] != '?') {
            // SQLite reports the name with its leading sign; the callers give it without.
            const QString name = QString::fromUtf8(raw + 1);
            for (const auto& [key, v] : params) {
                if (!key.isEmpty() && key.compare(name, Qt::CaseInsensitive) == 0) {
                    value = &v;
                    break;
                }
            }
        } else {
            // Named entries can stand between the positional ones and must not be taken for them.
            while (positional < params.size() && !params[positional].first.isEmpty())
                ++positional;
            if (positional < params.size())
                value = &params[positional++].second;
        }
        if (!value)
            return Error{ErrMissingParameter,
                         QStringLiteral("No value given for the parameter '%1'")
                             .arg(raw && raw[0] != '?' ? QString::fromUtf8(raw + 1) : QString::number(i))};
        Status b = bindValue(m_db, stmt, i, *value);
        if (!b)
            return b.error();
    }
    return acquired;
}

// Resetting ends the read the statement may still hold open, and clearing the bindings keeps old
// values from reaching the next user of the same text.
void Database::giveBack(QString sql, sqlite3_stmt* stmt)
{
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (m_cacheCapacity > 0) {
        const auto listed = m_cacheIndex.constFind(sql);
        // Not listed means a new text, or an entry trimmed away while its statement was lent. It
        // enters at the front, so with a capacity of at least 1 the trim that follows does not
        // remove it.
        if (listed == m_cacheIndex.cend()) {
            m_cacheOrder.push_front({sql, stmt});
            m_cacheIndex.insert(std::move(sql), m_cacheOrder.begin());
            trimCache(m_cacheCapacity);
            return;
        }
        // The normal return: the entry has waited with a null handle and gets it back, keeping the
        // place acquire() gave it.
        if (!listed.value()->stmt) {
            listed.value()->stmt = stmt;
            return;
        }
    }
    // A second handle on the same text (compiled while the first was lent) is not kept.
    sqlite3_finalize(stmt);
}

void Database::trimCache(qsizetype capacity)
{
    // Entries whose statement is lent count towards the size as well.
    while (m_cacheIndex.size() > std::max<qsizetype>(capacity, 0)) {
        const CachedStatement& oldest = m_cacheOrder.back();
        // A lent statement is finalized by whoever holds it, or listed again when given back.
        if (oldest.stmt)
            sqlite3_finalize(oldest.stmt);
        // The index entry goes first because `oldest` refers into the list node that pop_back()
        // destroys.
        m_cacheIndex.remove(oldest.sql);
        m_cacheOrder.pop_back();
    }
}

// A capacity of 0 or less turns caching off: the listed statements are finalized now, and lent
// ones when they are given back.
void Database::setStatementCacheCapacity(qsizetype capacity)
{
    m_cacheCapacity = std::max<qsizetype>(capacity, 0);
    trimCache(m_cacheCapacity);
}

// Reads the whole result into memory. The statement returns to the cache when `prepared` goes out
// of scope, so the rows stay valid independently of it.
Result<Rows> Database::select(const QString& sql, const Params& params, RowIds rowIds)
{
    Result<Statement> prepared = prepare(sql, params);
    if (!prepared)
        return prepared.error();
    sqlite3_stmt* stmt = prepared->get();
    const ColumnPlan plan = planColumns(stmt);
    const bool withRowIds = rowIds == RowIds::Keep;
    Rows rows;
    rows.columns = plan.names;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Appending in the order of plan.keep gives the flat row-after-row layout that Rows::at()
        // computes with.
        for (int c : plan.keep)
            rows.values.append(columnValue(stmt, c));
        if (withRowIds)
            rows.rowIds.append(plan.rowIdColumn >= 0 ? sqlite3_column_int64(stmt, plan.rowIdColumn) : 0);
        ++rows.count;
    }
    // A failure part-way drops the rows read so far. The error is taken while the statement is
    // still held, before giving it back resets it.
    if (rc != SQLITE_DONE)
        return errorOf(m_db);
    return rows;
}

// Steps over any rows the statement gives, so that it runs to its end.
Result<qint64> Database::execute(const QString& sql, const Params& params)
{
    Result<Statement> prepared = prepare(sql, params);
    if (!prepared)
        return prepared.error();
    sqlite3_stmt* stmt = prepared->get();
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        return errorOf(m_db);
    // SQLite counts the rows of the latest INSERT, UPDATE or DELETE, without those changed by
    // triggers. After a statement of another kind, such as SAVEPOINT, the number is left over from
    // an earlier one and means nothing.
    return sqlite3_changes64(m_db);
}

// Runs several statements in a row, with neither parameters nor cache. When one fails, the effects
// of those before it remain unless the caller has a transaction open.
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

// No row and a null value both give an invalid variant; a caller that must tell them apart needs
// select().
Result<QVariant> Database::scalar(const QString& sql, const Params& params)
{
    Result<Statement> prepared = prepare(sql, params);
    if (!prepared)
        return prepared.error();
    sqlite3_stmt* stmt = prepared->get();
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return columnValue(stmt, 0);
    if (rc != SQLITE_DONE)
        return errorOf(m_db);
    return QVariant();
}

// A failed read also answers false, so this cannot tell a missing table from an unreadable file.
bool Database::hasTable(const QString& table)
{
    Result<QVariant> r = scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1 "
                                               "COLLATE NOCASE"),
                                {{QString(), table}});
    return r && r.value().toLongLong() > 0;
}

Result<int> Database::tableCount()
{
    // SQLite's own tables, such as sqlite_sequence, are left out. LIKE goes through likeFunction()
    // here, so the pattern is written in the program's form and not with SQLite's %.
    Result<QVariant> r = scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                               "AND name NOT LIKE 'sqlite*'"));
    if (!r)
        return r.error();
    return r.value().toInt();
}

// Translates an index name into its columns in index order. "PrimaryKey" means the key columns of
// the table; any other name is looked up as table_name, so "X" on Drinks is the SQLite index
// Drinks_X.
Result<QStringList> Database::indexColumns(const QString& table, const QString& indexName)
{
    QStringList cols;
    // An integer primary key is the rowid itself and has no entry among the indexes, so it is read
    // from the table's columns. A table without a declared key goes on to the lookup by name.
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

// The rowid is selected under the name qfx_rowid, which planColumns() hides from the fields and
// keeps as the row to update.
Result<std::unique_ptr<Recordset>> Database::openTable(const QString& table)
{
    if (!hasTable(table))
        return Error{SQLITE_ERROR, QStringLiteral("no such table: ") + table};
    std::unique_ptr<Recordset> rs(new Recordset(*this));
    rs->m_kind = RecordsetKind::Table;
    rs->m_updateTable = table;
    // Kept without WHERE, ORDER BY or LIMIT, because readFirstRow(), load() and seek() append
    // their own.
    rs->m_sql = QStringLiteral("SELECT rowid AS qfx_rowid, * FROM ") + quoteIdent(table);
    // Reading the first row here makes a table that cannot be read fail now, not look empty
    // later; the rest is read when first moved through.
    Status s = rs->readFirstRow();
    if (!s)
        return s.error();
    return rs;
}

// Reads all rows at once, unlike openTable(). The kind Table is refused because it needs a plain
// table select that conditions can be appended to.
Result<std::unique_ptr<Recordset>> Database::openSql(const QString& sql, RecordsetKind kind, const Params& params,
                                                     const QString& updateTable)
{
    if (kind == RecordsetKind::Table)
        return Error{ErrNotTable, QStringLiteral("a query cannot be opened as a table")};
    std::unique_ptr<Recordset> rs(new Recordset(*this));
    rs->m_kind = kind;
    rs->m_sql = sql;
    rs->m_params = params;
    // A snapshot gets no update table, which makes load() skip the row identifiers and edit()
    // refuse. For a dynaset that is to be edited, the SQL has to give a qfx_rowid column;
    // otherwise the identifiers read as 0.
    if (kind == RecordsetKind::Dynaset)
        rs->m_updateTable = updateTable;
    Status s = rs->load();
    if (!s)
        return s.error();
    return rs;
}

Status Database::checkQueryCatalog()
{
    // A damaged page of the catalogue can read as no row, or as a row with another name.
    Result<Rows> check = select(QStringLiteral("PRAGMA quick_check(QueryDefs)"));
    if (!check)
        return Error{ErrDamaged,
                     QStringLiteral("The stored queries of the database are damaged: ") + check.error().text};
    const QString first = check->count > 0 ? check->at(0, 0).toString() : QString();
    // quick_check answers with a single "ok" when it finds nothing. An empty answer counts as
    // damage too.
    if (first.compare(u"ok", Qt::CaseInsensitive) != 0)
        return Error{ErrDamaged, QStringLiteral("The stored queries of the database are damaged: ") + first};
    return {};
}

Result<std::unique_ptr<Recordset>> Database::openQuery(const QString& name, RecordsetKind kind)
{
    Result<QueryDef> q = queryDef(name);
    if (!q)
        return q.error();
    return q->openRecordset(kind);
}

// Keeps three outcomes apart: no catalogue table or no such name (ErrNoSuchQuery), and a catalogue
// that cannot be read (ErrDamaged). The SQL is only fetched here; it is checked when the query is
// opened or executed.
Result<QueryDef> Database::queryDef(const QString& name)
{
    Result<QVariant> catalog = scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                                     "name = ?1 COLLATE NOCASE"),
                                      {{QString(), queryCatalogTable()}});
    if (!catalog)
        return Error{ErrDamaged,
                     QStringLiteral("The stored queries of the database cannot be read: ") + catalog.error().text};
    if (catalog->toLongLong() == 0)
        return Error{ErrNoSuchQuery, QStringLiteral("The database holds no stored queries")};
    Result<Rows> found = select(QStringLiteral("SELECT Name, Kind, UpdateTable, SqlText FROM QueryDefs WHERE Name = ?1 "
                                               "COLLATE NOCASE"),
                                {{QString(), name}});
    if (!found)
        return Error{ErrDamaged, QStringLiteral("The stored query '%1' cannot be read: %2 (%3)")
                                     .arg(name, found.error().text)
                                     .arg(found.error().code)};
    if (found->count == 0) {
        // A name that is not found is believed only after the catalogue has passed its check.
        if (Status sound = checkQueryCatalog(); !sound)
            return sound.error();
        return Error{ErrNoSuchQuery, QStringLiteral("There is no stored query named '%1'").arg(name)};
    }
    QueryDef q;
    q.m_db = this;
    q.m_name = found->at(0, 0).toString();
    // Any kind other than "action" makes a select query, which gets the stricter check.
    q.m_action = found->at(0, 1).toString().compare(u"action", Qt::CaseInsensitive) == 0;
    q.m_updateTable = found->at(0, 2).toString();
    q.m_sql = found->at(0, 3).toString();
    return q;
}

// Also false when the catalogue is damaged; queryDef() gives the reason.
bool Database::hasQuery(const QString& name)
{
    return queryDef(name).ok();
}

// Gives an empty list for a missing catalogue and for a failed read alike.
QStringList Database::queryNames()
{
    QStringList names;
    if (!hasTable(queryCatalogTable()))
        return names;
    Result<Rows> all = select(QStringLiteral("SELECT Name FROM QueryDefs ORDER BY Name COLLATE NOCASE"));
    if (all)
        for (const QVariant& n : std::as_const(all->values))
            names << n.toString();
    return names;
}

// ---------------------------------------------------------------------------------------
// QueryDef

QStringList QueryDef::parameterNames() const
{
    // Lists named parameters without their leading sign; unnamed ones are skipped. A query that
    // does not compile gives an empty list, not an error.
    QStringList names;
    if (!m_db)
        return names;
    // The statement compiled here stays in the cache for the query's first run.
    Result<Statement> stmt = m_db->acquire(m_sql);
    if (!stmt)
        return names;
    const int n = sqlite3_bind_parameter_count(stmt->get());
    for (int i = 1; i <= n; ++i) {
        const char* raw = sqlite3_bind_parameter_name(stmt->get(), i);
        if (raw && raw[0] != '?')
            names << QString::fromUtf8(raw + 1);
    }
    return names;
}

// Replaces the value when the name is already set in any letter case, so the list holds one entry
// per name. The name is not compared with the SQL here.
void QueryDef::setParameter(const QString& name, const QVariant& value)
{
    for (auto& [key, v] : m_params) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    }
    m_params.append({name, value});
}

QVariant QueryDef::parameter(const QString& name) const
{
    for (const auto& [key, v] : m_params)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

Status QueryDef::check() const
{
    if (!m_db)
        return Error{ErrNoSuchQuery, QStringLiteral("no query")};
    return m_db->checkStoredQuery(m_name, m_sql, m_action ? QueryUse::Action : QueryUse::Select);
}

Result<std::unique_ptr<Recordset>> QueryDef::openRecordset(RecordsetKind kind) const
{
    if (!m_db)
        return Error{ErrNoSuchQuery, QStringLiteral("no query")};
    // Rows are read only from a query that cannot change anything, whatever its kind says.
    if (Status ok = m_db->checkStoredQuery(m_name, m_sql, QueryUse::Select); !ok)
        return ok.error();
    return m_db->openSql(m_sql, kind, m_params, m_updateTable);
}

Result<qint64> QueryDef::execute() const
{
    // The check and the run use the same m_sql, which is what makes the check count.
    if (Status ok = check(); !ok)
        return ok.error();
    return m_db->execute(m_sql, m_params);
}

// ---------------------------------------------------------------------------------------
// Recordset

Recordset::~Recordset() = default;

// Only a table with a chosen index is ordered. An index over NameKey gives ORDER BY "NameKey",
// rowid.
QString Recordset::orderBy() const
{
    if (m_kind != RecordsetKind::Table || m_indexColumns.isEmpty())
        return {};
    // The rowid last makes the order total (it is the index's own order), so the first row
    // read alone and the first of all rows are the same row.
    QStringList order;
    for (const QString& c : std::as_const(m_indexColumns))
        order << quoteIdent(c);
    return QStringLiteral(" ORDER BY ") + order.join(u", ") + QStringLiteral(", rowid");
}

// When two columns share a name, as in a join, a lookup by name finds the first; the other can be
// reached by its number.
void Recordset::setColumns(const QStringList& columns)
{
    m_columns = columns;
    m_columnIndex.clear();
    for (int c = 0; c < m_columns.size(); ++c)
        if (!m_columnIndex.contains(fold(m_columns[c])))
            m_columnIndex.insert(fold(m_columns[c]), c);
}

// Reads one row and leaves the table unloaded, which makes opening a large table or changing its
// index cheap. Any position, loaded rows and pending edit are dropped first.
Status Recordset::readFirstRow()
{
    m_values.clear();
    m_rowIds.clear();
    m_rows = 0;
    m_pos = 0;
    m_loaded = false;
    m_haveSeekRow = false;
    m_lostPosition = false;
    m_editMode = EditMode::None;
    Result<Statement> prepared = m_db->prepare(m_sql + orderBy() + QStringLiteral(" LIMIT 1"), m_params);
    if (!prepared)
        return m_readStatus = prepared.error();
    sqlite3_stmt* stmt = prepared->get();
    const ColumnPlan plan = planColumns(stmt);
    if (m_columns != plan.names)
        setColumns(plan.names);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        // The first row is current as if found by a seek: moving on continues from it.
        m_seekRow.clear();
        for (int c : plan.keep)
            m_seekRow.append(columnValue(stmt, c));
        // The identifier is what leaveSeekRow() later uses to find this row again among all rows.
        m_seekRowId = plan.rowIdColumn >= 0 ? sqlite3_column_int64(stmt, plan.rowIdColumn) : 0;
        m_haveSeekRow = true;
    } else if (rc == SQLITE_DONE) {
        m_loaded = true; // an empty table is read in full
    } else {
        return m_readStatus = errorOf(m_db->handle());
    }
    return m_readStatus = Status();
}

// Replaces the rows only after the read has succeeded; on failure the old ones stay and
// m_readStatus holds the error. Success puts the position on the first row and ends a pending
// edit.
Status Recordset::load()
{
    Result<Rows> read =
        m_db->select(m_sql + orderBy(), m_params, m_updateTable.isEmpty() ? RowIds::Skip : RowIds::Keep);
    if (!read)
        return m_readStatus = read.error();
    m_readStatus = Status();
    Rows& rows = read.value();
    if (m_kind != RecordsetKind::Table || m_columns.isEmpty())
        setColumns(rows.columns);
    m_values = std::move(rows.values);
    m_rowIds = std::move(rows.rowIds);
    m_rows = rows.count;
    m_loaded = true;
    m_pos = 0;
    m_haveSeekRow = false;
    m_lostPosition = false;
    m_editMode = EditMode::None;
    return {};
}

// Loading is put off behind the const readers, hence the cast. A failed load leaves m_loaded
// false, so the next call tries again.
Status Recordset::ensureLoaded() const
{
    if (m_loaded)
        return {};
    return const_cast<Recordset*>(this)->load();
}

bool Recordset::hasCurrent() const
{
    return currentValues() != nullptr;
}

// Looks first at the row found by a seek, then at the lost state after a failed one, then at the
// loaded rows. The pointer goes stale with the next move, seek, load or added row.
const QVariant* Recordset::currentValues() const
{
    if (m_haveSeekRow)
        return m_seekRow.constData();
    if (m_lostPosition)
        return nullptr;
    // A table just opened has its first row current.
    if (!m_loaded && !ensureLoaded())
        return nullptr;
    if (m_pos < 0 || m_pos >= m_rows)
        return nullptr;
    return m_values.constData() + m_pos * m_columns.size();
}

// Follows the same order as currentValues(), so both speak of the same row. The result is 0 when
// there is no row or the identifiers were not kept.
qint64 Recordset::currentRowId() const
{
    if (m_haveSeekRow)
        return m_seekRowId;
    if (m_pos >= 0 && m_pos < m_rowIds.size())
        return m_rowIds[m_pos];
    return 0;
}

// A row found by a seek answers without loading the table. After a failed seek or a failed read
// both isEof() and isBof() are true, so a loop ends; m_readStatus tells a failed read from an
// empty result.
bool Recordset::isEof() const
{
    if (m_haveSeekRow)
        return false;
    if (m_lostPosition)
        return true;
    if (!ensureLoaded())
        return true;
    return m_pos >= m_rows;
}

bool Recordset::isBof() const
{
    if (m_haveSeekRow)
        return false;
    if (m_lostPosition)
        return true;
    if (!ensureLoaded())
        return true;
    return m_pos < 0 || m_rows == 0;
}

void Recordset::moveFirst()
{
    m_haveSeekRow = false;
    m_lostPosition = false;
    if (ensureLoaded())
        m_pos = 0;
}

void Recordset::leaveSeekRow()
{
    // Moving on from a row found by a seek continues in index order from that row.
    if (!m_haveSeekRow)
        return;
    // Saved before loading, because load() resets the seek state. The row is then found by its
    // identifier in the loaded order; if it is gone, the position becomes the end.
    const qint64 id = m_seekRowId;
    m_haveSeekRow = false;
    if (!ensureLoaded())
        return;
    const qsizetype at = m_rowIds.indexOf(id);
    m_pos = at >= 0 ? at : m_rows;
}

void Recordset::moveNext()
{
    if (m_lostPosition)
        return;
    leaveSeekRow();
    // The position stops at m_rows, one past the last row, which is where isEof() becomes true.
    if (ensureLoaded() && m_pos < m_rows)
        ++m_pos;
}

void Recordset::movePrevious()
{
    if (m_lostPosition)
        return;
    leaveSeekRow();
    // The position can go down to -1, which isBof() reports; from there moveNext() returns to row
    // 0.
    if (ensureLoaded() && m_pos >= 0)
        --m_pos;
}

void Recordset::moveLast()
{
    m_haveSeekRow = false;
    m_lostPosition = false;
    // In an empty result the position is 0, which is both the beginning and the end because m_rows
    // is 0 as well.
    if (ensureLoaded())
        m_pos = m_rows > 0 ? m_rows - 1 : 0;
}

// Counts in the database while a table is still unloaded. Other kinds are loaded on opening, so
// m_updateTable is set whenever the query runs. A failed count gives 0.
qint64 Recordset::recordCount() const
{
    if (m_loaded)
        return m_rows;
    Result<QVariant> n = m_db->scalar(QStringLiteral("SELECT count(*) FROM ") + quoteIdent(m_updateTable));
    return n ? n.value().toLongLong() : 0;
}

int Recordset::fieldIndex(const QString& name) const
{
    // An unknown name gives -1, for which field() returns an invalid variant and setField() an
    // error.
    return m_columnIndex.value(fold(name), -1);
}

QVariant Recordset::field(int index) const
{
    if (index < 0 || index >= m_columns.size())
        return {};
    // While adding or editing, reads show the pending values, including those already changed by
    // setField().
    if (m_editMode != EditMode::None)
        return m_editValues.value(index);
    const QVariant* row = currentValues();
    return row ? row[index] : QVariant();
}

QVariant Recordset::field(const QString& name) const
{
    return field(fieldIndex(name));
}

Status Recordset::setIndex(const QString& indexName)
{
    if (m_kind != RecordsetKind::Table)
        return Error{ErrNotTable, QStringLiteral("only a table recordset has an index")};
    Result<QStringList> cols = m_db->indexColumns(m_updateTable, indexName);
    if (!cols)
        return cols.error();
    // The first row in the index's order is current; an order that cannot be read fails
    // here and keeps the index chosen before.
    QStringList before = std::exchange(m_indexColumns, cols.value());
    Status s = readFirstRow();
    if (!s)
        m_indexColumns = std::move(before);
    return s;
}

// Finds the first row, in index order, whose leading index column equals the key; further index
// columns are not compared. The table is not loaded for this: the row is held apart until a move
// needs its neighbours.
Result<bool> Recordset::seek(const QVariant& key)
{
    if (m_kind != RecordsetKind::Table)
        return Error{ErrNotTable, QStringLiteral("only a table recordset can seek")};
    if (m_indexColumns.isEmpty())
        return Error{ErrNoSuchIndex, QStringLiteral("no index chosen for the seek")};
    // An index that starts with a name's sort key is sought by the name: the key narrows
    // the rows, the name compared with letter case ignored decides (a row another program
    // wrote may not have its key yet).
    QString where = quoteIdent(m_indexColumns.first()) + QStringLiteral(" = ?1");
    // For Drinks with an index on NameKey and the key "mojito", the condition keeps rows whose
    // NameKey is sortkey('mojito') or null, and of those the ones with fold(Name) =
    // fold('mojito').
    for (const KeyedName& k : kKeyedNames) {
        if (m_updateTable.compare(QString::fromUtf16(k.table), Qt::CaseInsensitive) == 0 &&
            m_indexColumns.first().compare(QString::fromUtf16(k.key), Qt::CaseInsensitive) == 0) {
            const QString kq = quoteIdent(QString::fromUtf16(k.key));
            where = QStringLiteral("(%1 = sortkey(?1) OR %1 IS NULL) AND fold(%2) = fold(?1)")
                        .arg(kq, quoteIdent(QString::fromUtf16(k.name)));
        }
    }
    const QString sql = m_sql + QStringLiteral(" WHERE ") + where + orderBy() + QStringLiteral(" LIMIT 1");
    m_editMode = EditMode::None;
    Result<Rows> found = m_db->select(sql, {{QString(), key}}, RowIds::Keep);
    // A failed read is not the same as no match: the error is returned and the current row stays
    // as it was.
    if (!found)
        return found.error();
    m_noMatch = found->count == 0;
    m_haveSeekRow = !m_noMatch;
    // After a failed seek there is no current row until the next move to the first or last.
    m_lostPosition = m_noMatch;
    if (m_haveSeekRow) {
        m_seekRow = std::move(found->values);
        m_seekRowId = found->rowIds.value(0);
    }
    return !m_noMatch;
}

Status Recordset::addNew()
{
    if (m_updateTable.isEmpty() || m_kind == RecordsetKind::Snapshot)
        return Error{ErrNotUpdatable, QStringLiteral("this recordset cannot be updated")};
    m_editMode = EditMode::Add;
    // The fields start as invalid variants. The marks beside them tell a field set to null on
    // purpose from one never set, which is left out of the INSERT and so gets its column default.
    m_editValues = QList<QVariant>(m_columns.size());
    m_dirty = QList<bool>(m_columns.size(), false);
    return {};
}

Status Recordset::edit()
{
    if (m_updateTable.isEmpty() || m_kind == RecordsetKind::Snapshot)
        return Error{ErrNotUpdatable, QStringLiteral("this recordset cannot be updated")};
    const QVariant* row = currentValues();
    if (!row)
        return Error{ErrNoCurrentRow, QStringLiteral("No current record.")};
    m_editMode = EditMode::Edit;
    // Works on a copy, so cancelUpdate() has nothing to undo in the rows already read.
    m_editValues = QList<QVariant>(row, row + m_columns.size());
    m_dirty = QList<bool>(m_columns.size(), false);
    return {};
}

Status Recordset::setField(const QString& name, const QVariant& value)
{
    const int i = fieldIndex(name);
    if (i < 0)
        return Error{ErrNoSuchField, QStringLiteral("Item not found in this collection: ") + name};
    if (m_editMode == EditMode::None)
        return Error{ErrNotUpdatable, QStringLiteral("Update without AddNew or Edit.")};
    m_editValues[i] = value;
    m_dirty[i] = true;
    return {};
}

// Writes only the fields marked by setField(), so columns nobody touched are not overwritten. When
// the statement fails, the edit stays open with its values and can be corrected, tried again or
// cancelled.
Status Recordset::update()
{
    if (m_editMode == EditMode::None)
        return Error{ErrNotUpdatable, QStringLiteral("Update without AddNew or Edit.")};
    QStringList names;
    Params params;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (!m_dirty[i])
            continue;
        // Names and values are collected in step, since the statement binds its plain ? marks by
        // position.
        names << quoteIdent(m_columns[i]);
        params.append({QString(), m_editValues[i]});
    }
    if (m_editMode == EditMode::Add) {
        QString sql;
        if (names.isEmpty()) {
            // SQLite does not accept an empty column list, so a row with no field set needs this
            // form.
            sql = QStringLiteral("INSERT INTO ") + quoteIdent(m_updateTable) + QStringLiteral(" DEFAULT VALUES");
        } else {
            QStringList marks(names.size(), QStringLiteral("?"));
            sql = QStringLiteral("INSERT INTO ") + quoteIdent(m_updateTable) + QStringLiteral(" (") +
                  names.join(u", ") + QStringLiteral(") VALUES (") + marks.join(u", ") + u')';
        }
        Result<qint64> r = m_db->execute(sql, params);
        if (!r)
            return r.error();
        m_lastAdded = sqlite3_last_insert_rowid(m_db->handle());
        // The new row joins the rows already read, at the end, with its stored values.
        if (m_loaded && !m_haveSeekRow && m_kind == RecordsetKind::Table) {
            // Read back and not copied from the edit, because column defaults and the sort key
            // triggers fill in values the caller never set.
            Result<Rows> added = m_db->select(QStringLiteral("SELECT rowid AS qfx_rowid, * FROM ") +
                                                  quoteIdent(m_updateTable) + QStringLiteral(" WHERE rowid = ?1"),
                                              {{QString(), m_lastAdded}});
            if (added && added->count == 1 && added->values.size() == m_columns.size()) {
                const qint64 keepPos = m_pos;
                m_values.append(added->values);
                m_rowIds.append(m_lastAdded);
                ++m_rows;
                m_pos = keepPos;
            }
        }
    } else {
        if (!names.isEmpty()) {
            QStringList sets;
            for (const QString& n : std::as_const(names))
                sets << n + QStringLiteral(" = ?");
            // The row identifier comes last, to match the final ? after WHERE.
            params.append({QString(), currentRowId()});
            const QString sql = QStringLiteral("UPDATE ") + quoteIdent(m_updateTable) + QStringLiteral(" SET ") +
                                sets.join(u", ") + QStringLiteral(" WHERE rowid = ?");
            Result<qint64> r = m_db->execute(sql, params);
            if (!r)
                return r.error();
        }
        // The rows already read show the change too, also when the row was found by a seek.
        qint64 at = m_pos;
        if (m_haveSeekRow) {
            m_seekRow = m_editValues;
            // The row found by a seek may also be among the loaded rows and is looked up there by
            // its identifier. With nothing loaded, -1 skips the copy below.
            at = m_loaded ? m_rowIds.indexOf(m_seekRowId) : -1;
        }
        if (at >= 0 && at < m_rows) {
            for (int i = 0; i < m_columns.size(); ++i)
                m_values[at * m_columns.size() + i] = m_editValues[i];
        }
    }
    m_editMode = EditMode::None;
    return {};
}

void Recordset::cancelUpdate()
{
    // The pending values stay in memory but are not read again, because field() looks at them only
    // in an edit mode, and starting one replaces them.
    m_editMode = EditMode::None;
}

Status Recordset::requery(const Params& params)
{
    // A table takes no parameters and starts over at its first row, unloaded. For other kinds the
    // new list replaces the old one whole, so values left out are missing.
    if (m_kind == RecordsetKind::Table)
        return readFirstRow();
    m_params = params;
    return load();
}

// ---------------------------------------------------------------------------------------
// Transaction

LargeCache::LargeCache(Database& db, int kibibytes) : m_db(db)
{
    // SQLite reads a positive cache_size as pages and a negative one as kibibytes, hence the minus
    // sign below. The old value is read first and kept with its sign, so restoring it means the
    // same unit.
    Result<QVariant> before = db.scalar(QStringLiteral("PRAGMA cache_size"));
    if (!before || before->isNull())
        return;
    if (db.configure(QStringLiteral("PRAGMA cache_size = -%1").arg(kibibytes)))
        m_before = before->toLongLong();
}

LargeCache::~LargeCache()
{
    if (m_before)
        (void)m_db.configure(QStringLiteral("PRAGMA cache_size = %1").arg(*m_before));
}

Transaction::Transaction(Database& db) : m_db(db)
{
    // A savepoint is named by its depth: names repeat, so the statements come from the
    // statement cache, and the innermost savepoint of a name is always this one.
    m_depth = ++m_db.m_savepointDepth;
    // The outermost transaction is qfx_sp1 and one opened inside it is qfx_sp2. Transactions must
    // end in the reverse order of their start, since ending one sets the shared depth to one below
    // its own.
    m_name = QStringLiteral("qfx_sp%1").arg(m_depth);
    Result<qint64> s = m_db.execute(QStringLiteral("SAVEPOINT ") + m_name);
    if (s) {
        m_active = true;
    } else {
        // The constructor cannot return the error, so it is kept for commit() to report. The depth
        // goes back because no savepoint was made.
        m_started = s.error();
        m_db.m_savepointDepth = m_depth - 1;
    }
}

Transaction::~Transaction()
{
    // Does nothing after a successful commit, so leaving a scope early is what undoes the work.
    rollback();
}

Status Transaction::commit()
{
    if (!m_active)
        return m_started.ok() ? Status(Error{SQLITE_MISUSE, QStringLiteral("transaction already ended")}) : m_started;
    // Releasing an inner savepoint only merges it into the one around it. Releasing the outermost
    // is the real commit if no other transaction encloses it, and can fail, for instance on a full
    // disk.
    Result<qint64> s = m_db.execute(QStringLiteral("RELEASE ") + m_name);
    if (!s) {
        // A failed release leaves the savepoint open, so it is rolled back here, before the error
        // is returned.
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
    // Cleared first so that a second call does nothing. ROLLBACK TO undoes the changes but leaves
    // the savepoint standing, and the RELEASE after it removes it; without that the enclosing
    // transaction would keep a stale level.
    m_active = false;
    (void)m_db.execute(QStringLiteral("ROLLBACK TO ") + m_name);
    (void)m_db.execute(QStringLiteral("RELEASE ") + m_name);
    m_db.m_savepointDepth = m_depth - 1;
}

} // namespace qfx::db
