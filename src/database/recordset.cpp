// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/enginedetail.h"

#include <QCoreApplication>

// Recordsets: a whole table (read as it is moved through, sought on an index) or a query's
// rows read in full; their changes.

namespace qfx::db {

using detail::ColumnPlan;
using detail::columnValue;
using detail::errorOf;
using detail::fold;
using detail::KeyedName;
using detail::kKeyedNames;
using detail::planColumns;
using detail::quoteIdent;

Result<std::unique_ptr<Recordset>> Database::openTable(const QString& table)
{
    if (!hasTable(table))
        return Error{SQLITE_ERROR, QStringLiteral("no such table: ") + table};
    std::unique_ptr<Recordset> rs(new Recordset(*this));
    rs->m_kind = RecordsetKind::Table;
    rs->m_updateTable = table;
    rs->m_sql = QStringLiteral("SELECT rowid AS qfx_rowid, * FROM ") + quoteIdent(table);
    // Reading the first row here makes a table that cannot be read fail now, not look empty
    // later; the rest is read when first moved through.
    Status s = rs->readFirstRow();
    if (!s)
        return s.error();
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

// ---------------------------------------------------------------------------------------
// Recordset

Recordset::~Recordset() = default;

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

void Recordset::setColumns(const QStringList& columns)
{
    m_columns = columns;
    m_columnIndex.clear();
    for (int c = 0; c < m_columns.size(); ++c)
        if (!m_columnIndex.contains(fold(m_columns[c])))
            m_columnIndex.insert(fold(m_columns[c]), c);
}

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
    sqlite3_stmt* stmt = prepared->m_stmt;
    const ColumnPlan plan = planColumns(stmt);
    if (m_columns != plan.names)
        setColumns(plan.names);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        // The first row is current as if found by a seek: moving on continues from it.
        m_seekRow.clear();
        for (int c : plan.keep)
            m_seekRow.append(columnValue(stmt, c));
        m_seekRowId = plan.rowIdColumn >= 0 ? sqlite3_column_int64(stmt, plan.rowIdColumn) : 0;
        m_haveSeekRow = true;
    } else if (rc == SQLITE_DONE) {
        m_loaded = true; // an empty table is read in full
    } else {
        return m_readStatus = errorOf(m_db->handle());
    }
    return m_readStatus = Status();
}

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
    // The first row in the index's order is current; an order that cannot be read fails
    // here and keeps the index chosen before.
    QStringList before = std::exchange(m_indexColumns, cols.value());
    Status s = readFirstRow();
    if (!s)
        m_indexColumns = std::move(before);
    return s;
}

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
        return Error{ErrNoCurrentRow, QCoreApplication::translate("Database", "No current record.")};
    m_editMode = EditMode::Edit;
    m_editValues = QList<QVariant>(row, row + m_columns.size());
    m_dirty = QList<bool>(m_columns.size(), false);
    return {};
}

Status Recordset::setField(const QString& name, const QVariant& value)
{
    const int i = fieldIndex(name);
    if (i < 0)
        return Error{ErrNoSuchField,
                     QCoreApplication::translate("Database", "Item not found in this collection: ") + name};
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
        if (m_loaded && !m_haveSeekRow && m_kind == RecordsetKind::Table) {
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
    m_editMode = EditMode::None;
}

Status Recordset::requery(const Params& params)
{
    if (m_kind == RecordsetKind::Table)
        return readFirstRow();
    m_params = params;
    return load();
}

} // namespace qfx::db
