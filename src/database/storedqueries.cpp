// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/enginedetail.h"

#include <QCoreApplication>

#include <memory>

// Stored queries: the catalogue of the file, the check a query's text passes before it
// runs, and QueryDef.

namespace qfx::db {
namespace {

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
            // A comment that is never closed ends at the terminating zero, and stepping on would
            // leave the text.
            if (*p)
                p += 2;
        } else {
            break;
        }
    }
    // Stays empty when the text goes on with something other than an ASCII letter.
    QByteArray word;
    while ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z'))
        word += *p++;
    return word.toUpper();
}

} // namespace

using detail::errorOf;

// Compiles the text under a guard for the given use, then judges the compiled statement without
// running it. Only texts that pass are remembered; a refused one is examined anew on each call.
Status Database::checkStoredQuery(const QString& name, const QString& sql, QueryUse use)
{
    // The use is part of the key, so a text that passed as an action still has to pass as a
    // select.
    const QString key = (use == QueryUse::Select ? QStringLiteral("S:") : QStringLiteral("A:")) + sql;
    if (m_checked.contains(key))
        return {};
    const auto refused = [&](const QString& why) {
        return Error{ErrQueryRefused,
                     QCoreApplication::translate("Database", "The stored query '%1' was refused: %2.").arg(name, why)};
    };
    const QByteArray text = sql.toUtf8();
    // The guard has to be set while SQLite compiles, because that is when the authorizer is asked
    // about each access. The earlier value is put back once both compilations are done.
    const Guard before = m_guard;
    m_guard = use == QueryUse::Select ? Guard::StoredSelect : Guard::StoredAction;
    m_denial.clear();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    // Compiled directly rather than through acquire, which could return a handle compiled without
    // this guard and does not report where the first statement ends.
    const int rc = sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &stmt, &tail);
    // Whatever follows the first statement must be blanks or comments only.
    sqlite3_stmt* next = nullptr;
    int nextRc = SQLITE_OK;
    // For "SELECT 1; -- end" the rest yields no statement and no error. "SELECT 1; DELETE FROM T"
    // yields a second statement and "SELECT 1; xyz" an error, and both count as more. tail points
    // into text, which must stay alive until here.
    if (rc == SQLITE_OK && tail && *tail)
        nextRc = sqlite3_prepare_v2(m_db, tail, -1, &next, nullptr);
    m_guard = before;
    const QString denial = m_denial;
    m_denial.clear();
    // The tail is compiled only after a success, so on failure the connection still holds the
    // error of the first compilation.
    const Error compileError = rc != SQLITE_OK ? errorOf(m_db) : Error();
    const bool more = next != nullptr || nextRc != SQLITE_OK;
    // These are read now, while the handle is certain to be held; a null stmt leaves all three
    // false.
    const bool readOnly = stmt && sqlite3_stmt_readonly(stmt) != 0;
    const bool columns = stmt && sqlite3_column_count(stmt) > 0;
    const bool explain = stmt && sqlite3_stmt_isexplain(stmt) != 0;
    sqlite3_finalize(next);
    // A query that passes is run next: its statement, compiled here already, goes to the
    // statement cache rather than being compiled again.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> compiled(stmt, sqlite3_finalize);

    // A denial comes before the general compile error, so that the user learns the reason for the
    // refusal. A recorded reason counts even when SQLite reports another code than SQLITE_AUTH.
    if (rc == SQLITE_AUTH || (rc != SQLITE_OK && !denial.isEmpty()))
        return refused(denial.isEmpty()
                           ? QCoreApplication::translate("Database", "it does what a stored query may not do")
                           : denial);
    if (rc != SQLITE_OK)
        return Error{compileError.code,
                     QCoreApplication::translate("Database", "The stored query '%1' cannot be run: %2")
                         .arg(name, compileError.text)};
    if (!stmt)
        return refused(QCoreApplication::translate("Database", "its text holds no statement"));
    if (more)
        return refused(QCoreApplication::translate("Database", "its text holds more than one statement"));
    // Each condition catches what the others let through: BEGIN is read-only but has no columns,
    // INSERT ... RETURNING has columns but writes, and EXPLAIN SELECT is read-only with columns
    // but lists the program instead of the rows.
    if (use == QueryUse::Select && (!readOnly || !columns || explain))
        return refused(QCoreApplication::translate(
            "Database", "a select query must be one statement that only reads the database and "
                        "gives rows"));
    // An action changes rows: INSERT, UPDATE, DELETE (or REPLACE), maybe after a WITH. Not
    // VACUUM, which the authorizer would stop only once it runs.
    static const QByteArrayList actionWords{"INSERT", "UPDATE", "DELETE", "REPLACE", "WITH"};
    if (use == QueryUse::Action && !actionWords.contains(firstKeyword(text.constData())))
        return refused(
            QCoreApplication::translate("Database", "an action query must be one INSERT, UPDATE or DELETE statement"));
    // Reached only when every test has passed, so later calls with this text and use return at the
    // top.
    m_checked.insert(key, true);
    m_queryNames.insert(sql, name);
    // release() hands the handle over to giveBack, which caches or finalizes it. On the earlier
    // returns the unique_ptr finalizes it instead.
    giveBack(sql, compiled.release());
    return {};
}

Status Database::checkQueryCatalog()
{
    // A damaged page of the catalogue can read as no row, or as a row with another name.
    Result<Rows> check = select(QStringLiteral("PRAGMA quick_check(QueryDefs)"));
    if (!check)
        return Error{ErrDamaged,
                     QCoreApplication::translate("Database", "The stored queries of the database are damaged: ") +
                         check.error().text};
    // A sound table gives the single row "ok"; otherwise the rows describe the problems and the
    // first is reported. No row at all leaves first empty, which also counts as damage.
    const QString first = check->count > 0 ? check->at(0, 0).toString() : QString();
    if (first.compare(u"ok", Qt::CaseInsensitive) != 0)
        return Error{ErrDamaged,
                     QCoreApplication::translate("Database", "The stored queries of the database are damaged: ") +
                         first};
    return {};
}

Result<std::unique_ptr<Recordset>> Database::openQuery(const QString& name, RecordsetKind kind)
{
    Result<QueryDef> q = queryDef(name);
    if (!q)
        return q.error();
    return q->openRecordset(kind);
}

Result<QueryDef> Database::queryDef(const QString& name)
{
    // Looking for the table first lets a file without a catalogue be told apart from one whose
    // catalogue cannot be read.
    Result<QVariant> catalog = scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                                     "name = ?1 COLLATE NOCASE"),
                                      {{QString(), queryCatalogTable()}});
    if (!catalog)
        return Error{ErrDamaged,
                     QCoreApplication::translate("Database", "The stored queries of the database cannot be read: ") +
                         catalog.error().text};
    if (catalog->toLongLong() == 0)
        return Error{ErrNoSuchQuery, QCoreApplication::translate("Database", "The database holds no stored queries")};
    Result<Rows> found = select(QStringLiteral("SELECT Name, Kind, UpdateTable, SqlText FROM QueryDefs WHERE Name = ?1 "
                                               "COLLATE NOCASE"),
                                {{QString(), name}});
    if (!found)
        return Error{ErrDamaged,
                     QCoreApplication::translate("Database", "The stored query '%1' cannot be read: %2 (%3)")
                         .arg(name, found.error().text)
                         .arg(found.error().code)};
    // A missing row may be the result of damage, so the table is checked before the query is
    // declared absent. Lookups that succeed are spared the cost of that check.
    if (found->count == 0) {
        if (Status sound = checkQueryCatalog(); !sound)
            return sound.error();
        return Error{ErrNoSuchQuery,
                     QCoreApplication::translate("Database", "There is no stored query named '%1'").arg(name)};
    }
    QueryDef q;
    q.m_db = this;
    // The name is taken as stored, which may differ in letter case from the one asked for.
    q.m_name = found->at(0, 0).toString();
    // Any kind other than "action" is treated as a select. The text itself is not checked here but
    // in check, openRecordset and execute.
    q.m_action = found->at(0, 1).toString().compare(u"action", Qt::CaseInsensitive) == 0;
    q.m_updateTable = found->at(0, 2).toString();
    q.m_sql = found->at(0, 3).toString();
    return q;
}

bool Database::hasQuery(const QString& name)
{
    // False also covers a catalogue that is damaged or cannot be read, not just a missing name;
    // queryDef gives the error that tells them apart.
    return queryDef(name).ok();
}

QStringList Database::queryNames()
{
    QStringList names;
    // A missing catalogue and a failed read both give an empty list, without an error.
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
    QStringList names;
    if (!m_db)
        return names;
    // The statement compiled here stays in the cache for the query's first run.
    Result<Statement> stmt = m_db->acquire(m_sql);
    if (!stmt)
        return names;
    const int n = stmt->parameterCount();
    // SQLite numbers parameters from 1 and gives a repeated ":a" a single number, so it is listed
    // once. Unnamed and "?1" style parameters are left out.
    for (int i = 1; i <= n; ++i) {
        if (QString name = stmt->parameterName(i); !name.isEmpty())
            names << name;
    }
    return names;
}

void QueryDef::setParameter(const QString& name, const QVariant& value)
{
    // Replacing a value whatever the letter case keeps one entry per name: setting "Type" and then
    // "type" leaves a single entry with the second value. This matters because Database::prepare
    // takes the first key that matches.
    for (auto& [key, v] : m_params) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    }
    m_params.append({name, value});
}

// A name that was never set gives an invalid QVariant.
QVariant QueryDef::parameter(const QString& name) const
{
    for (const auto& [key, v] : m_params)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

// Checks the text against the query's own kind, so a select that writes is refused, as is an
// action that starts with another word than the permitted ones.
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
    // m_updateTable is passed along as the catalogue gives it; the check above covers the query
    // text only.
    return m_db->openSql(m_sql, kind, m_params, m_updateTable);
}

Result<qint64> QueryDef::execute() const
{
    // The check comes before every run but costs little after the first, since a text that passed
    // is found in m_checked.
    if (Status ok = check(); !ok)
        return ok.error();
    return m_db->execute(m_sql, m_params);
}

} // namespace qfx::db
