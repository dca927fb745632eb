// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/enginedetail.h"

#include <cmath>

#include <QCoreApplication>

// Prepared statements: the cache that lends them, binding their parameters, and reading
// their rows.

namespace qfx::db {

// Hands out compiled SQLite statements and takes them back, so that a text used again need not be
// compiled again. Database::prepare gets a handle from acquire, binds the given values and returns
// a Statement that owns the handle for a while. When that Statement is destroyed or assigned over,
// the handle goes back through Database::giveBack, which resets it and either lists it in the
// cache or finalizes it. The cache is a list in order of use with an index by SQL text, and the
// two must always hold the same entries. The assertion lets ColumnType and SQLite's type codes be
// converted by a plain cast.
static_assert(int(ColumnType::Integer) == SQLITE_INTEGER && int(ColumnType::Real) == SQLITE_FLOAT &&
              int(ColumnType::Text) == SQLITE_TEXT && int(ColumnType::Blob) == SQLITE_BLOB &&
              int(ColumnType::Null) == SQLITE_NULL);

namespace detail {

// The type held in the variant picks the SQLite type. Types not named here are bound as the UTF-8
// of their toString().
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
            // SQLITE_TRANSIENT makes SQLite copy the bytes at once; b is gone before the statement
            // is stepped. The same holds for the text below.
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

// Splits the result columns into those shown and those used by this layer. Columns qfx_rowid,
// Name, qfx_sort, Kind give rowIdColumn 0, names Name and Kind, and keep 1 and 3, so keep maps a
// shown position to the statement's own column number.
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

} // namespace detail

using detail::errorOf;

// ---------------------------------------------------------------------------------------
// Statement

Statement::~Statement()
{
    giveBack();
}

// The source is left with null pointers, so its destructor gives nothing back and the handle keeps
// a single owner.
Statement::Statement(Statement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_sql(std::move(other.m_sql))
{}

Statement& Statement::operator=(Statement&& other) noexcept
{
    // The handle held so far goes back first. Without the self test, assigning an object to itself
    // would give its own handle away.
    if (this != &other) {
        giveBack();
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_sql = std::move(other.m_sql);
    }
    return *this;
}

// Clearing both pointers makes a second call do nothing. The text moves along with the handle
// because it is the cache's key.
void Statement::giveBack()
{
    if (m_stmt && m_db)
        m_db->giveBack(std::move(m_sql), m_stmt);
    m_stmt = nullptr;
    m_db = nullptr;
}

// Makes the statement ready to run from its first row again. The bound values stay; only
// Database::giveBack clears them.
void Statement::reset()
{
    sqlite3_reset(m_stmt);
}

// Parameters count from 1, while columns count from 0. SQLite refuses to bind to a statement that
// has been stepped and not reset, which gives false here.
bool Statement::bindInteger(int parameter, qint64 value)
{
    return sqlite3_bind_int64(m_stmt, parameter, value) == SQLITE_OK;
}

bool Statement::bindReal(int parameter, double value)
{
    return sqlite3_bind_double(m_stmt, parameter, value) == SQLITE_OK;
}

bool Statement::bindValue(int parameter, const QVariant& value)
{
    return detail::bindValue(sqlite3_db_handle(m_stmt), m_stmt, parameter, value).ok();
}

bool Statement::bindText(int parameter, QByteArrayView utf8)
{
    // A view without data binds NULL, whereas an empty view that has a data pointer binds a text
    // of length zero.
    if (!utf8.data())
        return sqlite3_bind_null(m_stmt, parameter) == SQLITE_OK;
    return sqlite3_bind_text64(m_stmt, parameter, utf8.data(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                               SQLITE_UTF8) == SQLITE_OK;
}

int Statement::parameterCount() const
{
    return sqlite3_bind_parameter_count(m_stmt);
}

QString Statement::parameterName(int parameter) const
{
    const char* raw = sqlite3_bind_parameter_name(m_stmt, parameter);
    // Drops the prefix character, so ":step" gives "step". A bare "?" has no name in SQLite and
    // "?3" is only a number; both give an empty string.
    return raw && raw[0] != '?' ? QString::fromUtf8(raw + 1) : QString();
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

// Letter case is ignored for ASCII letters. Of several columns with the same name the first is
// found; -1 means none.
int Statement::columnIndex(const char* name) const
{
    const int n = sqlite3_column_count(m_stmt);
    for (int c = 0; c < n; ++c) {
        if (sqlite3_stricmp(sqlite3_column_name(m_stmt, c), name) == 0)
            return c;
    }
    return -1;
}

int Statement::columnIndex(const QString& name) const
{
    return columnIndex(name.toUtf8().constData());
}

std::optional<Money> Statement::money(int column) const
{
    if (isNull(column))
        return std::nullopt;
    const double v = sqlite3_column_double(m_stmt, column);
    // Stored money holds four decimals: such a value is a whole number of ten-thousandths
    // but for the last bits of the double, and is taken at once. Anything else is rounded
    // as every conversion to money rounds.
    const double scaled = v * 10000.0;
    // The bound keeps the cast to a 64-bit integer in range. 2.5 scales to 25000 and is taken
    // directly; 0.12345 scales to about 1234.5, is half a unit from a whole number, and goes to
    // fromDouble.
    if (std::fabs(scaled) < 1e12) {
        const double whole = std::nearbyint(scaled);
        if (std::fabs(scaled - whole) < 1e-6)
            return Money::fromUnits(static_cast<std::int64_t>(whole));
    }
    return Money::fromDouble(v);
}

QVariant Statement::value(int column) const
{
    // A negative column, such as the -1 of columnIndex, reads as an invalid QVariant.
    return column < 0 ? QVariant() : detail::columnValue(m_stmt, column);
}

// ---------------------------------------------------------------------------------------
// The statement cache

Result<Statement> Database::acquire(const QString& sql)
{
    // A cached statement stays listed while it is lent (its handle null), so that giving
    // it back costs no new entry.
    const auto cached = m_cacheIndex.constFind(sql);
    // An entry whose handle is null is lent out already, so the text is compiled a second time
    // below; two holders never share one handle.
    if (cached != m_cacheIndex.cend() && cached.value()->stmt) {
        const auto entry = cached.value();
        sqlite3_stmt* stmt = std::exchange(entry->stmt, nullptr);
        // splice moves the entry to the front without invalidating its iterator, so the one stored
        // in m_cacheIndex stays good.
        m_cacheOrder.splice(m_cacheOrder.begin(), m_cacheOrder, entry);
        return Statement(this, stmt, entry->sql);
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray s = sql.toUtf8();
    if (sqlite3_prepare_v3(m_db, s.constData(), static_cast<int>(s.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           nullptr) != SQLITE_OK) {
        Error e = errorOf(m_db);
        sqlite3_finalize(stmt);
        return e;
    }
    // A text of blanks or comments compiles without an error but yields no statement.
    if (!stmt)
        return Error{SQLITE_MISUSE, QStringLiteral("empty statement")};
    ++m_prepareCount;
    return Statement(this, stmt, sql);
}

Result<Statement> Database::prepare(const QString& sql, const Params& params)
{
    Result<Statement> acquired = acquire(sql);
    if (!acquired)
        return acquired;
    sqlite3_stmt* stmt = acquired->m_stmt;
    // Outside a transaction, a statement that writes triggers runBeforeWrite first, before any
    // value is bound or any row changed.
    if (m_beforeWrite && !m_inBeforeWrite && sqlite3_get_autocommit(m_db) && !sqlite3_stmt_readonly(stmt))
        runBeforeWrite();
    // SQLite gives the highest parameter number, not how many are written. A text with only "?2"
    // counts 2, and the unused number 1 takes a positional value too.
    const int n = sqlite3_bind_parameter_count(stmt);
    qsizetype positional = 0;
    for (int i = 1; i <= n; ++i) {
        const char* raw = sqlite3_bind_parameter_name(stmt, i);
        const QVariant* value = nullptr;
        // Named parameters look up their key without the prefix, and the first match wins.
        if (raw && raw[0] != '?') {
            const QString name = QString::fromUtf8(raw + 1);
            for (const auto& [key, v] : params) {
                if (!key.isEmpty() && key.compare(name, Qt::CaseInsensitive) == 0) {
                    value = &v;
                    break;
                }
            }
        } else {
            // Parameters without a name take the values with an empty key in order, passing over
            // named ones. With values ("", 5), ("kind", "x"), ("", 7), the first such parameter
            // gets 5 and the second 7. Values left over are ignored.
            while (positional < params.size() && !params[positional].first.isEmpty())
                ++positional;
            if (positional < params.size())
                value = &params[positional++].second;
        }
        // Returning an error here destroys acquired, which gives the statement back with its
        // bindings cleared.
        if (!value)
            return Error{ErrMissingParameter,
                         QCoreApplication::translate("Database", "No value given for the parameter '%1'")
                             .arg(raw && raw[0] != '?' ? QString::fromUtf8(raw + 1) : QString::number(i))};
        Status b = detail::bindValue(m_db, stmt, i, *value);
        if (!b)
            return b.error();
    }
    return acquired;
}

void Database::giveBack(QString sql, sqlite3_stmt* stmt)
{
    sqlite3_reset(stmt);
    // A reset keeps the bindings, so without this the next borrower would inherit old values, and
    // the copied texts and blobs would stay in memory.
    sqlite3_clear_bindings(stmt);
    if (m_cacheCapacity > 0) {
        const auto listed = m_cacheIndex.constFind(sql);
        if (listed == m_cacheIndex.cend()) {
            // The list gets its own copy of the text, since the next line moves sql into the
            // index.
            m_cacheOrder.push_front({sql, stmt});
            m_cacheIndex.insert(std::move(sql), m_cacheOrder.begin());
            trimCache(m_cacheCapacity);
            return;
        }
        // The entry was lent from here, and takes its handle back in place; acquire had already
        // moved it to the front.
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
    // The lower bound of zero ends the loop at an empty cache; a negative capacity would otherwise
    // reach back() on an empty list.
    while (m_cacheIndex.size() > std::max<qsizetype>(capacity, 0)) {
        const CachedStatement& oldest = m_cacheOrder.back();
        // A lent statement is finalized by whoever holds it, or listed again when given back.
        if (oldest.stmt)
            sqlite3_finalize(oldest.stmt);
        // The index entry goes first, because oldest refers into the list node that pop_back
        // destroys.
        m_cacheIndex.remove(oldest.sql);
        m_cacheOrder.pop_back();
    }
}

void Database::setStatementCacheCapacity(qsizetype capacity)
{
    // Zero turns caching off: idle handles are finalized now, lent ones when they are given back.
    m_cacheCapacity = std::max<qsizetype>(capacity, 0);
    trimCache(m_cacheCapacity);
}

} // namespace qfx::db
