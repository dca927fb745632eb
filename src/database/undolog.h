// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The undo log of one connection: the changes the program makes to the drink tables are
// kept as steps that can be taken back and made again for the length of a run.
//
// While a step is being recorded, the connection keeps the image of each row the step
// touches as it was before its first change and as it is after its last one, in temporary
// tables (they live in this connection only; the file and every other program see nothing
// of them). Undo checks that the rows still hold the after images, then puts the before
// images back in one transaction; Redo does the same the other way round. A row changed
// since by another program (or by a write of this one that was no step) fails the check,
// and the step is refused whole: nothing is applied.

#include "common/result.h"
#include "database/engine.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace qfx::db {

class UndoLog
{
public:
    // The tables a drink operation changes.
    static const QStringList& loggedTables();

    explicit UndoLog(Database& db);
    ~UndoLog();
    UndoLog(const UndoLog&) = delete;
    UndoLog& operator=(const UndoLog&) = delete;

    // Creates the log's temporary tables and triggers on the connection.
    Status install(const QStringList& tables = loggedTables());

    // Runs op (giving a Status or a Result) in one transaction recorded as the step `name`.
    // A failed op leaves nothing recorded and nothing changed; an op that changed no row
    // leaves no step. A new step forgets the steps that were undone.
    template <class F>
    auto record(const QString& name, F&& op) -> std::invoke_result_t<F>
    {
        Status begun = beginStep();
        if (!begun)
            return begun.error();
        auto outcome = op();
        Status ended = endStep(name, outcome.ok());
        if (outcome.ok() && !ended)
            return ended.error();
        return outcome;
    }

    bool canUndo() const { return !m_done.isEmpty(); }
    bool canRedo() const { return !m_undone.isEmpty(); }
    // How many steps Undo can take back one after the other.
    qsizetype undoCount() const { return m_done.size(); }
    // The name of the step Undo (Redo) would take back (make again); empty when none.
    QString undoName() const { return m_done.isEmpty() ? QString() : m_done.last().name; }
    QString redoName() const { return m_undone.isEmpty() ? QString() : m_undone.last().name; }
    bool isRecording() const { return m_recording.has_value(); }

    // Takes the last step back. ErrChangedSince when its rows were changed since: then
    // nothing changes and the step stays where it was.
    Status undo();
    Status redo();

private:
    struct Step
    {
        qint64 id = 0;
        QString name;
    };
    struct Table
    {
        QString name;
        QStringList columns; // quoted
    };
    Status beginStep();
    Status endStep(const QString& name, bool keep);
    // Brings the rows of the step from the image `from` to the image `to` (0 before, 1 after).
    Status apply(qint64 step, int from, int to);
    Status forget(const QList<Step>& steps);
    // A row as it was before the step: its values, or none when it did not exist.
    struct Image
    {
        Image() = default;
        Image(Image&& o) noexcept : values(std::move(o.values)), present(o.present) { o.values.clear(); }
        Image(const Image&) = delete;
        Image& operator=(const Image&) = delete;
        ~Image();
        std::vector<sqlite3_value*> values;
        bool present = false;
    };
    Status writeImages(qint64 id, const std::vector<std::unordered_map<qint64, Image>>& before);
    static void changeHook(void* self, sqlite3* h, int op, const char* dbName, const char* table, sqlite3_int64 oldKey,
                           sqlite3_int64 newKey);

    Database& m_db;
    QList<Table> m_tables;
    QHash<QByteArray, int> m_tableIndex;                     // lower-case name -> m_tables
    std::vector<std::unordered_map<qint64, Image>> m_before; // per table, while recording
    QList<Step> m_done;
    QList<Step> m_undone;
    std::optional<qint64> m_recording;
    std::optional<Transaction> m_tx;
    qint64 m_nextId = 1;
};

} // namespace qfx::db
