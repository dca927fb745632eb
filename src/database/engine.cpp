#include "database/engine.h"

#include "database/textmatch.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace qfx::db {
namespace {

QString fold(const QString& s)
{
    return s.toCaseFolded();
}

QString quoteIdent(const QString& name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

Error errorOf(sqlite3* db)
{
    if (!db)
        return {SQLITE_CANTOPEN, QStringLiteral("unable to open database file")};
    return {sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db))};
}

// like(pattern, text[, escape]) replaced by the program's pattern comparison.
void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc < 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int pn = sqlite3_value_bytes(argv[0]);
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const int tn = sqlite3_value_bytes(argv[1]);
    sqlite3_result_int(ctx, PatternMatchesUtf8(p ? p : "", pn, t ? t : "", tn) ? 1 : 0);
}

int noCaseCollation(void*, int an, const void* a, int bn, const void* b)
{
    return CompareNoCaseUtf8(static_cast<const char*>(a), an, static_cast<const char*>(b), bn);
}

// lower()/upper() that know accented letters.
void foldFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                                             sqlite3_value_bytes(argv[0]))
                               .toCaseFolded()
                               .toUtf8();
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
constexpr KeyedName kKeyedNames[] = {
    {u"Drinks", u"Name", u"NameKey"},
    {u"Ingredients", u"Ingredient", u"IngredientKey"},
    {u"DrinkTypes", u"Type", u"TypeKey"},
};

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

QVariant columnValue(sqlite3_stmt* stmt, int column)
{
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

// ---------------------------------------------------------------------------------------
// Database

Database::~Database()
{
    for (sqlite3_stmt* s : std::as_const(m_cache))
        sqlite3_finalize(s);
    m_cache.clear();
    if (m_db)
        sqlite3_close_v2(m_db);
}

Result<std::unique_ptr<Database>> Database::openWith(const QString& path, int flags, bool readOnly)
{
    std::unique_ptr<Database> d(new Database());
    d->m_path = path;
    d->m_readOnly = readOnly;
    const QByteArray p = path.toUtf8();
    const int rc = sqlite3_open_v2(p.constData(), &d->m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        Error e = errorOf(d->m_db);
        if (e.code == 0)
            e.code = rc;
        return e;
    }
    sqlite3_extended_result_codes(d->m_db, 1);
    constexpr int textFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(d->m_db, "like", 2, textFlags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(d->m_db, "like", 3, textFlags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(d->m_db, "fold", 1, textFlags, nullptr, foldFunction, nullptr, nullptr);
    sqlite3_create_function(d->m_db, "sortkey", 1, textFlags, nullptr, sortKeyFunction, nullptr, nullptr);
    // Files of earlier versions declared their names with this collation.
    sqlite3_create_collation(d->m_db, "QNOCASE", SQLITE_UTF8, nullptr, noCaseCollation);
    // A file that is not a database fails here, on its first read.
    Result<QVariant> probe = d->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    if (!probe)
        return probe.error();
    if (!readOnly) {
        Result<qint64> fk = d->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        if (!fk)
            return fk.error();
        Status keys = d->keepNameKeys();
        if (!keys)
            return keys.error();
    }
    return d;
}

Result<std::unique_ptr<Database>> Database::open(const QString& path, OpenMode mode)
{
    if (!QFileInfo(path).isFile())
        return Error{ErrFileMissing, QStringLiteral("file not found: ") + path};
    const bool ro = mode == OpenMode::ReadOnly;
    return openWith(path, ro ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, ro);
}

Result<std::unique_ptr<Database>> Database::create(const QString& path)
{
    return openWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false);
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
        // Temporary triggers live in this connection only: the file keeps no trigger that
        // another program could not run. They set the key of every row this connection
        // writes, whatever statement wrote it.
        const QString t = quoteIdent(table), n = quoteIdent(name), kq = quoteIdent(key);
        const QString trigger = QStringLiteral("qfx_key_") + table;
        const QString body = QStringLiteral(" WHEN NEW.%1 IS NOT sortkey(NEW.%2) BEGIN UPDATE %3 SET %1 = "
                                            "sortkey(NEW.%2) WHERE rowid = NEW.rowid; END")
                                 .arg(kq, n, t);
        Status s = executeScript(QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1_ins AFTER INSERT ON main.%2")
                                     .arg(trigger, t) +
                                 body + u';' +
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

Error Database::lastError() const
{
    return errorOf(m_db);
}

Result<sqlite3_stmt*> Database::prepare(const QString& sql, const Params& params)
{
    sqlite3_stmt* stmt = m_cache.take(sql);
    if (!stmt) {
        const QByteArray s = sql.toUtf8();
        if (sqlite3_prepare_v3(m_db, s.constData(), static_cast<int>(s.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                               nullptr) != SQLITE_OK) {
            Error e = errorOf(m_db);
            sqlite3_finalize(stmt);
            return e;
        }
        if (!stmt)
            return Error{SQLITE_MISUSE, QStringLiteral("empty statement")};
    }
    const int n = sqlite3_bind_parameter_count(stmt);
    qsizetype positional = 0;
    for (int i = 1; i <= n; ++i) {
        const char* raw = sqlite3_bind_parameter_name(stmt, i);
        const QVariant* value = nullptr;
        QString name;
        if (raw && raw[0] != '?') {
            name = QString::fromUtf8(raw + 1);
            for (const auto& [key, v] : params) {
                if (!key.isEmpty() && key.compare(name, Qt::CaseInsensitive) == 0) {
                    value = &v;
                    break;
                }
            }
        } else {
            while (positional < params.size() && !params[positional].first.isEmpty())
                ++positional;
            if (positional < params.size())
                value = &params[positional++].second;
            name = QString::number(i);
        }
        if (!value) {
            release(stmt);
            return Error{ErrMissingParameter, QStringLiteral("No value given for the parameter '%1'").arg(name)};
        }
        Status b = bindValue(m_db, stmt, i, *value);
        if (!b) {
            release(stmt);
            return b.error();
        }
    }
    return stmt;
}

void Database::release(sqlite3_stmt* stmt)
{
    if (!stmt)
        return;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    const QString sql = QString::fromUtf8(sqlite3_sql(stmt));
    if (m_cache.contains(sql)) {
        sqlite3_finalize(stmt);
        return;
    }
    // A full cache makes room: program-built statements with numbers in them come and go,
    // and must not keep the statements used over and over from being kept.
    if (m_cache.size() >= kStatementCacheSize) {
        auto victim = m_cache.begin();
        sqlite3_finalize(victim.value());
        m_cache.erase(victim);
    }
    m_cache.insert(sql, stmt);
}

Status Database::runSelect(const QString& sql, const Params& params, bool withRowIds, QStringList& columns,
                           QList<QVariant>& values, QList<qint64>& rowIds, qint64& rows)
{
    Result<sqlite3_stmt*> prepared = prepare(sql, params);
    if (!prepared)
        return prepared.error();
    sqlite3_stmt* stmt = prepared.value();
    const int n = sqlite3_column_count(stmt);
    int rowIdColumn = -1;
    columns.clear();
    QList<int> keep;
    for (int c = 0; c < n; ++c) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt, c));
        // Columns named qfx_... are for this layer only: qfx_rowid is the row to update,
        // any other (a sort key a compound query orders by) is never read.
        if (name.startsWith(u"qfx_", Qt::CaseInsensitive)) {
            if (name.compare(u"qfx_rowid", Qt::CaseInsensitive) == 0)
                rowIdColumn = c;
            continue;
        }
        columns << name;
        keep << c;
    }
    values.clear();
    rowIds.clear();
    rows = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int c : std::as_const(keep))
            values.append(columnValue(stmt, c));
        if (withRowIds)
            rowIds.append(rowIdColumn >= 0 ? sqlite3_column_int64(stmt, rowIdColumn) : 0);
        ++rows;
    }
    Status out;
    if (rc != SQLITE_DONE)
        out = errorOf(m_db);
    release(stmt);
    return out;
}

Result<qint64> Database::execute(const QString& sql, const Params& params)
{
    Result<sqlite3_stmt*> prepared = prepare(sql, params);
    if (!prepared)
        return prepared.error();
    sqlite3_stmt* stmt = prepared.value();
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        Error e = errorOf(m_db);
        release(stmt);
        return e;
    }
    const qint64 changed = sqlite3_changes64(m_db);
    release(stmt);
    return changed;
}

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

Result<QVariant> Database::scalar(const QString& sql, const Params& params)
{
    Result<sqlite3_stmt*> prepared = prepare(sql, params);
    if (!prepared)
        return prepared.error();
    sqlite3_stmt* stmt = prepared.value();
    QVariant v;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        v = columnValue(stmt, 0);
    else if (rc != SQLITE_DONE) {
        Error e = errorOf(m_db);
        release(stmt);
        return e;
    }
    release(stmt);
    return v;
}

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

Result<QStringList> Database::indexColumns(const QString& table, const QString& indexName)
{
    QStringList cols;
    if (indexName.compare(u"PrimaryKey", Qt::CaseInsensitive) == 0) {
        QStringList c;
        QList<QVariant> v;
        QList<qint64> ids;
        qint64 rows = 0;
        Status s = runSelect(QStringLiteral("SELECT name, pk FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk"),
                             {{QString(), table}}, false, c, v, ids, rows);
        if (!s)
            return s.error();
        for (qint64 r = 0; r < rows; ++r)
            cols << v[r * 2].toString();
        if (!cols.isEmpty())
            return cols;
    }
    QStringList c;
    QList<QVariant> v;
    QList<qint64> ids;
    qint64 rows = 0;
    Status s = runSelect(QStringLiteral("SELECT ii.name FROM sqlite_master m, pragma_index_info(m.name) ii "
                                        "WHERE m.type = 'index' AND m.tbl_name = ?1 COLLATE NOCASE "
                                        "AND m.name = ?2 COLLATE NOCASE ORDER BY ii.seqno"),
                         {{QString(), table}, {QString(), QString(table + u'_' + indexName)}}, false, c, v, ids, rows);
    if (!s)
        return s.error();
    for (qint64 r = 0; r < rows; ++r)
        cols << v[r].toString();
    if (cols.isEmpty())
        return Error{ErrNoSuchIndex, QStringLiteral("'%1' is not an index of table '%2'").arg(indexName, table)};
    return cols;
}

Result<std::unique_ptr<Recordset>> Database::openTable(const QString& table)
{
    if (!hasTable(table))
        return Error{SQLITE_ERROR, QStringLiteral("no such table: ") + table};
    std::unique_ptr<Recordset> rs(new Recordset(*this));
    rs->m_kind = RecordsetKind::Table;
    rs->m_updateTable = table;
    rs->m_sql = QStringLiteral("SELECT rowid AS qfx_rowid, * FROM ") + quoteIdent(table);
    // The columns are known without reading a row.
    Result<sqlite3_stmt*> prepared = prepare(rs->m_sql + QStringLiteral(" LIMIT 0"), {});
    if (!prepared)
        return prepared.error();
    const int n = sqlite3_column_count(prepared.value());
    for (int c = 1; c < n; ++c)
        rs->m_columns << QString::fromUtf8(sqlite3_column_name(prepared.value(), c));
    release(prepared.value());
    for (int c = 0; c < rs->m_columns.size(); ++c)
        rs->m_columnIndex.insert(fold(rs->m_columns[c]), c);
    rs->m_pos = 0;
    return rs;
}

Result<std::unique_ptr<Recordset>> Database::openSql(const QString& sql, RecordsetKind kind, const Params& params,
                                                     const QString& updateTable)
{
    if (kind == RecordsetKind::Table)
        return Error{ErrNotTable, QStringLiteral("a query cannot be opened as a table")};
    std::unique_ptr<Recordset> rs(new Recordset(*this));
    rs->m_kind = kind;
    rs->m_sql = sql;
    rs->m_params = params;
    if (kind == RecordsetKind::Dynaset)
        rs->m_updateTable = updateTable;
    Status s = rs->load();
    if (!s)
        return s.error();
    return rs;
}

Result<QueryDef> Database::queryDef(const QString& name)
{
    if (!hasTable(queryCatalogTable()))
        return Error{ErrNoSuchQuery, QStringLiteral("The database holds no stored queries")};
    QStringList c;
    QList<QVariant> v;
    QList<qint64> ids;
    qint64 rows = 0;
    Status s = runSelect(QStringLiteral("SELECT Name, Kind, UpdateTable, SqlText FROM QueryDefs WHERE Name = ?1 "
                                        "COLLATE NOCASE"),
                         {{QString(), name}}, false, c, v, ids, rows);
    if (!s)
        return s.error();
    if (rows == 0)
        return Error{ErrNoSuchQuery, QStringLiteral("There is no stored query named '%1'").arg(name)};
    QueryDef q;
    q.m_db = this;
    q.m_name = v[0].toString();
    q.m_action = v[1].toString().compare(u"action", Qt::CaseInsensitive) == 0;
    q.m_updateTable = v[2].toString();
    q.m_sql = v[3].toString();
    return q;
}

bool Database::hasQuery(const QString& name)
{
    return queryDef(name).ok();
}

QStringList Database::queryNames()
{
    QStringList names;
    if (!hasTable(queryCatalogTable()))
        return names;
    QStringList c;
    QList<QVariant> v;
    QList<qint64> ids;
    qint64 rows = 0;
    if (runSelect(QStringLiteral("SELECT Name FROM QueryDefs ORDER BY Name COLLATE NOCASE"), {}, false, c, v, ids,
                  rows))
        for (const QVariant& n : std::as_const(v))
            names << n.toString();
    return names;
}

// ---------------------------------------------------------------------------------------
// QueryDef

QStringList QueryDef::parameterNames() const
{
    QStringList names;
    if (!m_db)
        return names;
    const QByteArray s = m_sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db->handle(), s.constData(), static_cast<int>(s.size()), &stmt, nullptr) == SQLITE_OK &&
        stmt) {
        const int n = sqlite3_bind_parameter_count(stmt);
        for (int i = 1; i <= n; ++i) {
            const char* raw = sqlite3_bind_parameter_name(stmt, i);
            if (raw && raw[0] != '?')
                names << QString::fromUtf8(raw + 1);
        }
    }
    sqlite3_finalize(stmt);
    return names;
}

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

Result<std::unique_ptr<Recordset>> QueryDef::openRecordset(RecordsetKind kind) const
{
    if (!m_db)
        return Error{ErrNoSuchQuery, QStringLiteral("no query")};
    return m_db->openSql(m_sql, kind, m_params, m_updateTable);
}

Result<qint64> QueryDef::execute() const
{
    if (!m_db)
        return Error{ErrNoSuchQuery, QStringLiteral("no query")};
    return m_db->execute(m_sql, m_params);
}

// ---------------------------------------------------------------------------------------
// Recordset

Recordset::~Recordset() = default;

Status Recordset::load()
{
    QString sql = m_sql;
    if (m_kind == RecordsetKind::Table && !m_indexColumns.isEmpty()) {
        QStringList order;
        for (const QString& c : std::as_const(m_indexColumns))
            order << quoteIdent(c);
        sql += QStringLiteral(" ORDER BY ") + order.join(u", ");
    }
    QStringList cols;
    Status s = m_db->runSelect(sql, m_params, !m_updateTable.isEmpty(), cols, m_values, m_rowIds, m_rows);
    if (!s)
        return s;
    if (m_kind != RecordsetKind::Table || m_columns.isEmpty()) {
        m_columns = cols;
        m_columnIndex.clear();
        for (int c = 0; c < m_columns.size(); ++c)
            if (!m_columnIndex.contains(fold(m_columns[c])))
                m_columnIndex.insert(fold(m_columns[c]), c);
    }
    m_loaded = true;
    m_pos = 0;
    m_haveSeekRow = false;
    m_lostPosition = false;
    m_editMode = EditMode::None;
    return {};
}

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

qint64 Recordset::currentRowId() const
{
    if (m_haveSeekRow)
        return m_seekRowId;
    if (m_pos >= 0 && m_pos < m_rowIds.size())
        return m_rowIds[m_pos];
    return 0;
}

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
    if (ensureLoaded() && m_pos < m_rows)
        ++m_pos;
}

void Recordset::movePrevious()
{
    if (m_lostPosition)
        return;
    leaveSeekRow();
    if (ensureLoaded() && m_pos >= 0)
        --m_pos;
}

void Recordset::moveLast()
{
    m_haveSeekRow = false;
    m_lostPosition = false;
    if (ensureLoaded())
        m_pos = m_rows > 0 ? m_rows - 1 : 0;
}

qint64 Recordset::recordCount() const
{
    if (m_loaded)
        return m_rows;
    Result<QVariant> n = m_db->scalar(QStringLiteral("SELECT count(*) FROM ") + quoteIdent(m_updateTable));
    return n ? n.value().toLongLong() : 0;
}

int Recordset::fieldIndex(const QString& name) const
{
    return m_columnIndex.value(fold(name), -1);
}

QVariant Recordset::field(int index) const
{
    if (index < 0 || index >= m_columns.size())
        return {};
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
    m_indexColumns = cols.value();
    m_loaded = false;
    m_lostPosition = false;
    m_haveSeekRow = false;
    m_values.clear();
    m_rowIds.clear();
    m_rows = 0;
    return {};
}

Result<bool> Recordset::seek(const QVariant& key)
{
    if (m_kind != RecordsetKind::Table)
        return Error{ErrNotTable, QStringLiteral("only a table recordset can seek")};
    if (m_indexColumns.isEmpty())
        return Error{ErrNoSuchIndex, QStringLiteral("no index chosen for the seek")};
    QStringList order;
    for (const QString& c : std::as_const(m_indexColumns))
        order << quoteIdent(c);
    // An index that starts with a name's sort key is sought by the name: the key narrows
    // the rows, the name compared with letter case ignored decides (a row another program
    // wrote may not have its key yet).
    QString where = quoteIdent(m_indexColumns.first()) + QStringLiteral(" = ?1");
    for (const KeyedName& k : kKeyedNames) {
        if (m_updateTable.compare(QString::fromUtf16(k.table), Qt::CaseInsensitive) == 0 &&
            m_indexColumns.first().compare(QString::fromUtf16(k.key), Qt::CaseInsensitive) == 0) {
            const QString kq = quoteIdent(QString::fromUtf16(k.key));
            where = QStringLiteral("(%1 = sortkey(?1) OR %1 IS NULL) AND fold(%2) = fold(?1)")
                        .arg(kq, quoteIdent(QString::fromUtf16(k.name)));
        }
    }
    const QString sql = m_sql + QStringLiteral(" WHERE ") + where + QStringLiteral(" ORDER BY ") + order.join(u", ") +
                        QStringLiteral(" LIMIT 1");
    QStringList cols;
    QList<QVariant> values;
    QList<qint64> ids;
    qint64 rows = 0;
    m_editMode = EditMode::None;
    Status s = m_db->runSelect(sql, {{QString(), key}}, true, cols, values, ids, rows);
    if (!s)
        return s.error();
    m_noMatch = rows == 0;
    m_haveSeekRow = !m_noMatch;
    // After a failed seek there is no current row until the next move to the first or last.
    m_lostPosition = m_noMatch;
    if (m_haveSeekRow) {
        m_seekRow = values;
        m_seekRowId = ids.value(0);
    }
    return !m_noMatch;
}

Status Recordset::addNew()
{
    if (m_updateTable.isEmpty() || m_kind == RecordsetKind::Snapshot)
        return Error{ErrNotUpdatable, QStringLiteral("this recordset cannot be updated")};
    m_editMode = EditMode::Add;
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

Status Recordset::update()
{
    if (m_editMode == EditMode::None)
        return Error{ErrNotUpdatable, QStringLiteral("Update without AddNew or Edit.")};
    QStringList names;
    Params params;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (!m_dirty[i])
            continue;
        names << quoteIdent(m_columns[i]);
        params.append({QString(), m_editValues[i]});
    }
    if (m_editMode == EditMode::Add) {
        QString sql;
        if (names.isEmpty()) {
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
        if (m_loaded && !m_haveSeekRow) {
            QStringList cols;
            QList<QVariant> values;
            QList<qint64> ids;
            qint64 rows = 0;
            Status s = m_db->runSelect(QStringLiteral("SELECT rowid AS qfx_rowid, * FROM ") +
                                           quoteIdent(m_updateTable) + QStringLiteral(" WHERE rowid = ?1"),
                                       {{QString(), m_lastAdded}}, true, cols, values, ids, rows);
            if (s && rows == 1 && values.size() == m_columns.size() && m_kind == RecordsetKind::Table) {
                const qint64 keepPos = m_pos;
                m_values.append(values);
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
            params.append({QString(), currentRowId()});
            const QString sql = QStringLiteral("UPDATE ") + quoteIdent(m_updateTable) + QStringLiteral(" SET ") +
                                sets.join(u", ") + QStringLiteral(" WHERE rowid = ?");
            Result<qint64> r = m_db->execute(sql, params);
            if (!r)
                return r.error();
        }
        if (m_haveSeekRow) {
            m_seekRow = m_editValues;
        } else if (m_pos >= 0 && m_pos < m_rows) {
            for (int i = 0; i < m_columns.size(); ++i)
                m_values[m_pos * m_columns.size() + i] = m_editValues[i];
        }
    }
    m_editMode = EditMode::None;
    return {};
}

void Recordset::cancelUpdate()
{
    m_editMode = EditMode::None;
}

Status Recordset::requery(const Params& params)
{
    if (m_kind == RecordsetKind::Table) {
        m_loaded = false;
        m_lostPosition = false;
        m_haveSeekRow = false;
        return {};
    }
    m_params = params;
    return load();
}

// ---------------------------------------------------------------------------------------
// Transaction

Transaction::Transaction(Database& db) : m_db(db)
{
    // Savepoint statements bypass the statement cache: every one has its own name.
    m_name = QStringLiteral("qfx_sp%1").arg(++m_db.m_savepointCounter);
    Status s = m_db.executeScript(QStringLiteral("SAVEPOINT ") + m_name);
    if (s)
        m_active = true;
    else
        m_started = s;
}

Transaction::~Transaction()
{
    rollback();
}

Status Transaction::commit()
{
    if (!m_active)
        return m_started.ok() ? Status(Error{SQLITE_MISUSE, QStringLiteral("transaction already ended")}) : m_started;
    Status s = m_db.executeScript(QStringLiteral("RELEASE ") + m_name);
    if (!s) {
        rollback();
        return s;
    }
    m_active = false;
    return {};
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    (void)m_db.executeScript(QStringLiteral("ROLLBACK TO ") + m_name);
    (void)m_db.executeScript(QStringLiteral("RELEASE ") + m_name);
}

} // namespace qfx::db
