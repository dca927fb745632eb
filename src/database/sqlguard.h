// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Guards for reading a database file that someone else made (the merge's source): its
// stored query texts run only when each is a single statement that reads, and the
// connection runs with SQLite's defensive settings and bounded values.

#include "database/engine.h"

#include <QString>

#include <atomic>

namespace qfx::db {

// Whether sql is exactly one SELECT statement (WITH ... SELECT and VALUES included) that
// SQLite finds read-only and that gives columns. A text that does not compile gives the
// engine's error; a text that compiles but is not such a select gives false.
Result<bool> IsReadOnlySelect(Database& db, const QString& sql);

// What a guarded foreign connection allows.
struct ForeignLimits
{
    int maxValueBytes = 1 << 20; // the longest text or blob a statement may produce
    int statementSeconds = 60;   // a statement that runs longer is interrupted
    int totalSeconds = 3600;     // the whole read: no statement runs once the guard is this old
};

// Turns a connection opened on a foreign file into a guarded one, for as long as the object
// lives: defensive configuration on, schema not trusted (its views may call only harmless
// functions), no extension loading, no database attached, values bounded, and every
// statement interrupted when it runs too long or when stop is set.
class ForeignGuard
{
public:
    ForeignGuard(Database& db, const ForeignLimits& limits = {}, const std::atomic_bool* stop = nullptr);
    ~ForeignGuard();
    ForeignGuard(const ForeignGuard&) = delete;
    ForeignGuard& operator=(const ForeignGuard&) = delete;

    // The outcome of setting the guard up.
    const Status& status() const { return m_status; }
    // Starts the time of the next statement.
    void startStatement();
    // Whether the last interruption came from a time limit; from the limit of the whole read.
    bool timedOut() const { return m_timedOut; }
    bool totalTimedOut() const { return m_totalTimedOut; }
    const ForeignLimits& limits() const { return m_limits; }

private:
    static int progress(void* self);

    Database& m_db;
    ForeignLimits m_limits;
    const std::atomic_bool* m_stop;
    qint64 m_deadline = 0;
    qint64 m_totalDeadline = 0;
    bool m_timedOut = false;
    bool m_totalTimedOut = false;
    Status m_status;
};

} // namespace qfx::db
