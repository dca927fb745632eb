// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's pre-update hook is declared only with this.
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include "database/undolog.h"

#include "database/enginedetail.h"

#include <QCoreApplication>

// The log keeps, per logged table T, the temporary table qfx_undo_T: one row per step, image
// (0: before the step, 1: after it) and rowid, with the row's columns as they were; `present`
// is 0 where the row did not exist (before an insert, after a delete). While a step runs the
// engine's pre-update hook keeps the image of each row at its first change, whichever
// statement or trigger made it; at the end of the step those images and the rows as they
// now are go into the log.

namespace qfx::db {

using detail::quoteIdent;

namespace {

QString logTable(const QString& table)
{
    return quoteIdent(QStringLiteral("qfx_undo_") + table);
}

QString prefixed(const QStringList& columns, const QString& prefix)
{
    QStringList out;
    out.reserve(columns.size());
    for (const QString& c : columns)
        out << prefix + c;
    return out.join(u", ");
}

} // namespace

const QStringList& UndoLog::loggedTables()
{
    static const QStringList tables{
        QStringLiteral("Drinks"),     QStringLiteral("DrinkRel"), QStringLiteral("Ingredients"),
        QStringLiteral("DrinkTypes"), QStringLiteral("IngTypes"), QStringLiteral("Constants"),
    };
    return tables;
}

UndoLog::UndoLog(Database& db) : m_db(db) {}

UndoLog::~UndoLog()
{
    m_tx.reset();
    if (m_db.handle())
        sqlite3_preupdate_hook(m_db.handle(), nullptr, nullptr);
}

Status UndoLog::install(const QStringList& tables)
{
    for (const QString& table : tables) {
        if (!m_db.hasTable(table))
            continue;
        Result<Rows> info = m_db.select(QStringLiteral("SELECT name FROM pragma_table_info(?1)"), {{QString(), table}});
        if (!info)
            return info.error();
        Table t{table, {}};
        for (qint64 r = 0; r < info->count; ++r)
            t.columns << quoteIdent(info->at(r, 0).toString());
        Status s = m_db.executeScript(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (step INTEGER, image INTEGER, "
                                                     "rid INTEGER, present INTEGER, %2, PRIMARY KEY (step, image, "
                                                     "rid));")
                                          .arg(logTable(table), t.columns.join(u", ")));
        if (!s)
            return s;
        m_tableIndex.insert(table.toLower().toUtf8(), static_cast<int>(m_tables.size()));
        m_tables << t;
    }
    sqlite3_preupdate_hook(m_db.handle(), &UndoLog::changeHook, this);
    return {};
}

// Called by the engine before each row of a main table changes, in the order of the
// changes (those of triggers included): the first change of a row in a step keeps its image.
void UndoLog::changeHook(void* self, sqlite3* h, int op, const char* dbName, const char* table, sqlite3_int64 oldKey,
                         sqlite3_int64 newKey)
{
    auto* log = static_cast<UndoLog*>(self);
    if (!log->m_recording || qstrcmp(dbName, "main") != 0)
        return;
    const auto it = log->m_tableIndex.constFind(QByteArray(table).toLower());
    if (it == log->m_tableIndex.cend())
        return;
    auto& rows = log->m_before[it.value()];
    if (op != SQLITE_INSERT && !rows.contains(oldKey)) {
        Image image;
        const int n = sqlite3_preupdate_count(h);
        image.values.reserve(n);
        for (int i = 0; i < n; ++i) {
            sqlite3_value* v = nullptr;
            sqlite3_preupdate_old(h, i, &v);
            image.values.push_back(v ? sqlite3_value_dup(v) : nullptr);
        }
        image.present = true;
        rows.emplace(oldKey, std::move(image));
    }
    if (op != SQLITE_DELETE && !rows.contains(newKey))
        rows.emplace(newKey, Image{});
}

UndoLog::Image::~Image()
{
    for (sqlite3_value* v : values)
        sqlite3_value_free(v);
}

Status UndoLog::beginStep()
{
    if (m_recording)
        return Error{SQLITE_MISUSE, QStringLiteral("a step is already being recorded")};
    m_tx.emplace(m_db);
    if (!m_tx->started()) {
        Status s = m_tx->started();
        m_tx.reset();
        return s;
    }
    m_recording = m_nextId++;
    m_before.clear();
    m_before.resize(m_tables.size());
    return {};
}

Status UndoLog::endStep(const QString& name, bool keep)
{
    const qint64 id = *m_recording;
    m_recording.reset();
    std::vector<std::unordered_map<qint64, Image>> before = std::move(m_before);
    m_before.clear();
    if (!keep) {
        m_tx.reset(); // rolls back whatever the op left
        return {};
    }
    Status written = writeImages(id, before);
    if (!written) {
        m_tx.reset();
        return written;
    }
    bool changed = false;
    for (const auto& rows : before)
        changed = changed || !rows.empty();
    if (changed && !m_undone.isEmpty()) {
        Status f = forget(m_undone);
        if (!f) {
            m_tx.reset();
            return f;
        }
    }
    Status c = m_tx->commit();
    m_tx.reset();
    if (!c)
        return c;
    if (changed) {
        m_undone.clear();
        m_done << Step{id, name};
    }
    return {};
}

// The images before the step as the hook kept them, then the rows as the step left them.
Status UndoLog::writeImages(qint64 id, const std::vector<std::unordered_map<qint64, Image>>& before)
{
    for (qsizetype ti = 0; ti < m_tables.size(); ++ti) {
        const auto& rows = before[static_cast<size_t>(ti)];
        if (rows.empty())
            continue;
        const Table& t = m_tables[ti];
        QStringList marks;
        for (qsizetype c = 0; c < t.columns.size(); ++c)
            marks << QStringLiteral("?%1").arg(c + 5);
        const QByteArray sql = QStringLiteral("INSERT INTO %1 (step, image, rid, present, %2) VALUES (?1, 0, ?2, ?3, "
                                              "%3)")
                                   .arg(logTable(t.name), t.columns.join(u", "), marks.join(u", "))
                                   .toUtf8();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db.handle(), sql.constData(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK)
            return m_db.lastError();
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(st, &sqlite3_finalize);
        for (const auto& [rid, image] : rows) {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            sqlite3_bind_int64(st, 1, id);
            sqlite3_bind_int64(st, 2, rid);
            sqlite3_bind_int(st, 3, image.present ? 1 : 0);
            for (size_t c = 0; c < image.values.size() && c < static_cast<size_t>(t.columns.size()); ++c)
                if (image.values[c])
                    sqlite3_bind_value(st, static_cast<int>(c) + 5, image.values[c]);
            if (sqlite3_step(st) != SQLITE_DONE)
                return m_db.lastError();
        }
        Result<qint64> after = m_db.execute(
            QStringLiteral("INSERT INTO %1 (step, image, rid, present, %2) SELECT :step, 1, b.rid, t.rowid IS NOT "
                           "NULL, %3 FROM %1 b LEFT JOIN main.%4 t ON t.rowid = b.rid WHERE b.step = :step AND b.image "
                           "= 0")
                .arg(logTable(t.name), t.columns.join(u", "), prefixed(t.columns, QStringLiteral("t.")),
                     quoteIdent(t.name)),
            {{QStringLiteral("step"), id}});
        if (!after)
            return after.error();
    }
    return {};
}

Status UndoLog::forget(const QList<Step>& steps)
{
    for (const Step& s : steps)
        for (const Table& t : m_tables) {
            Result<qint64> r = m_db.execute(QStringLiteral("DELETE FROM %1 WHERE step = ?1").arg(logTable(t.name)),
                                            {{QString(), s.id}});
            if (!r)
                return r.error();
        }
    return {};
}

Status UndoLog::apply(qint64 step, int from, int to)
{
    Transaction tx(m_db);
    if (!tx.started())
        return tx.started();
    // First every table is checked: a step is applied whole or not at all.
    for (const Table& t : m_tables) {
        QStringList same;
        for (const QString& c : t.columns)
            same << QStringLiteral("t.%1 IS i.%1 COLLATE BINARY").arg(c);
        const QString src = QStringLiteral("main.") + quoteIdent(t.name);
        Result<QVariant> differs = m_db.scalar(
            QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 i WHERE i.step = ?1 AND i.image = ?2 AND CASE WHEN "
                           "i.present THEN NOT EXISTS (SELECT 1 FROM %2 t WHERE t.rowid = i.rid AND %3) ELSE "
                           "EXISTS (SELECT 1 FROM %2 t WHERE t.rowid = i.rid) END)")
                .arg(logTable(t.name), src, same.join(u" AND ")),
            {{QString(), step}, {QString(), from}});
        if (!differs)
            return differs.error();
        if (differs->toBool())
            return Error{ErrChangedSince,
                         QCoreApplication::translate("UndoLog", "The rows this step changed have been changed "
                                                                "since (by another program?): it cannot be applied.")};
    }
    // The images are written as they are: the file's own triggers and the program's (the
    // sort keys, this log) are off meanwhile, since the images already hold what they wrote.
    sqlite3* h = m_db.handle();
    sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    struct TriggersBack
    {
        sqlite3* h;
        ~TriggersBack() { sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr); }
    } back{h};
    // Rows the target lacks go, rows both hold get the columns the step changed in any of
    // them (so that an index on another column is left alone), rows only the target holds
    // come back with their rowid.
    const Params p{{QStringLiteral("step"), step}, {QStringLiteral("to"), to}};
    for (const Table& t : m_tables) {
        const QString src = QStringLiteral("main.") + quoteIdent(t.name);
        const QString log = logTable(t.name);
        Result<qint64> del =
            m_db.execute(QStringLiteral("DELETE FROM %1 WHERE rowid IN (SELECT rid FROM %2 WHERE step = "
                                        ":step AND image = :to AND NOT present)")
                             .arg(src, log),
                         p);
        if (!del)
            return del.error();
        QStringList differs;
        for (const QString& c : t.columns)
            differs << QStringLiteral("max(a.%1 IS NOT b.%1 COLLATE BINARY)").arg(c);
        Result<Rows> changed =
            m_db.select(QStringLiteral("SELECT %1 FROM %2 a JOIN %2 b ON b.step = a.step AND b.image = 1 AND b.rid = "
                                       "a.rid WHERE a.step = :step AND a.image = 0 AND a.present AND b.present")
                            .arg(differs.join(u", "), log),
                        {{QStringLiteral("step"), step}});
        if (!changed)
            return changed.error();
        QStringList set;
        for (qsizetype c = 0; c < t.columns.size(); ++c)
            if (changed->count > 0 && changed->at(0, static_cast<int>(c)).toLongLong() != 0)
                set << QStringLiteral("%1 = i.%1").arg(t.columns[c]);
        if (!set.isEmpty()) {
            Result<qint64> upd =
                m_db.execute(QStringLiteral("UPDATE %1 SET %2 FROM %3 i WHERE i.step = :step AND i.image "
                                            "= :to AND i.present AND %1.rowid = i.rid")
                                 .arg(src, set.join(u", "), log),
                             p);
            if (!upd)
                return upd.error();
        }
        const QString cols = t.columns.join(u", ");
        Result<qint64> ins = m_db.execute(
            QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rid, %2 FROM %3 i WHERE step = :step AND image = :to AND "
                           "present AND NOT EXISTS (SELECT 1 FROM %1 t WHERE t.rowid = i.rid) ORDER BY rid")
                .arg(src, cols, log),
            p);
        if (!ins)
            return ins.error();
    }
    return tx.commit();
}

Status UndoLog::undo()
{
    if (m_done.isEmpty() || m_recording)
        return {};
    const Step s = m_done.last();
    Status a = apply(s.id, 1, 0);
    if (!a)
        return a;
    m_done.removeLast();
    m_undone << s;
    return {};
}

Status UndoLog::redo()
{
    if (m_undone.isEmpty() || m_recording)
        return {};
    const Step s = m_undone.last();
    Status a = apply(s.id, 0, 1);
    if (!a)
        return a;
    m_undone.removeLast();
    m_done << s;
    return {};
}

} // namespace qfx::db
