// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/sqlguard.h"

#include <QDateTime>

#include <algorithm>

#include <sqlite3.h>

namespace qfx::db {
namespace {

// Skips blanks and SQL comments.
qsizetype SkipBlanks(const QByteArray& s, qsizetype i)
{
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
            ++i;
        } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            while (i < s.size() && s[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const qsizetype end = s.indexOf("*/", i + 2);
            i = end < 0 ? s.size() : end + 2;
        } else {
            break;
        }
    }
    return i;
}

bool StartsWithWord(const QByteArray& s, qsizetype at, const char* word)
{
    const QByteArray w(word);
    if (s.size() - at < w.size() || s.mid(at, w.size()).toUpper() != w)
        return false;
    const qsizetype after = at + w.size();
    if (after >= s.size())
        return true;
    const char c = s[after];
    return !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_');
}

} // namespace

Result<bool> IsReadOnlySelect(Database& db, const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    const qsizetype start = SkipBlanks(text, 0);
    if (!StartsWithWord(text, start, "SELECT") && !StartsWithWord(text, start, "WITH") &&
        !StartsWithWord(text, start, "VALUES"))
        return false;
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    // Compiled for the check alone, never stepped.
    const int rc = sqlite3_prepare_v2(db.handle(), text.constData(), static_cast<int>(text.size()), &stmt, &tail);
    if (rc != SQLITE_OK) {
        const Error e = db.lastError();
        sqlite3_finalize(stmt);
        return e;
    }
    if (!stmt)
        return false; // only blanks and comments
    const bool reads =
        sqlite3_stmt_readonly(stmt) != 0 && sqlite3_column_count(stmt) > 0 && sqlite3_stmt_isexplain(stmt) == 0;
    sqlite3_finalize(stmt);
    if (!reads)
        return false;
    // Nothing but blanks and comments may follow the one statement.
    const QByteArray rest(tail ? tail : "");
    qsizetype i = SkipBlanks(rest, 0);
    while (i < rest.size() && rest[i] == ';')
        i = SkipBlanks(rest, i + 1);
    return i == rest.size();
}

ForeignGuard::ForeignGuard(Database& db, const ForeignLimits& limits, const std::atomic_bool* stop)
    : m_db(db), m_limits(limits), m_stop(stop)
{
    sqlite3* h = db.handle();
    int on = 0;
    if (sqlite3_db_config(h, SQLITE_DBCONFIG_DEFENSIVE, 1, &on) != SQLITE_OK || on != 1 ||
        sqlite3_db_config(h, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &on) != SQLITE_OK || on != 0 ||
        sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, &on) != SQLITE_OK || on != 0) {
        m_status = Error{SQLITE_MISUSE, QStringLiteral("the engine's defensive settings could not be turned on")};
        return;
    }
    sqlite3_limit(h, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_limit(h, SQLITE_LIMIT_LENGTH, m_limits.maxValueBytes);
    sqlite3_limit(h, SQLITE_LIMIT_SQL_LENGTH, m_limits.maxValueBytes);
    m_totalDeadline = QDateTime::currentMSecsSinceEpoch() + qint64(m_limits.totalSeconds) * 1000;
    startStatement();
    sqlite3_progress_handler(h, 1000, &ForeignGuard::progress, this);
}

ForeignGuard::~ForeignGuard()
{
    sqlite3_progress_handler(m_db.handle(), 0, nullptr, nullptr);
}

void ForeignGuard::startStatement()
{
    m_deadline =
        std::min(QDateTime::currentMSecsSinceEpoch() + qint64(m_limits.statementSeconds) * 1000, m_totalDeadline);
    m_timedOut = false;
    m_totalTimedOut = false;
}

int ForeignGuard::progress(void* self)
{
    auto* g = static_cast<ForeignGuard*>(self);
    if (g->m_stop && g->m_stop->load())
        return 1;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now > g->m_deadline) {
        g->m_timedOut = true;
        g->m_totalTimedOut = now > g->m_totalDeadline;
        return 1;
    }
    return 0;
}

} // namespace qfx::db
