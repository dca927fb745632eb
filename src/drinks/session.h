// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The state one run of the program shares between its windows: the open drink database,
// the drink lookup query with the rows of the drink on display, the settings held in
// memory, and the view the drink tree shows. main() owns it and hands it to the
// main window, which hands it on to every dialog.

#include "database/engine.h"
#include "database/undolog.h"
#include "drinks/drinkdisplay.h"
#include "drinks/drinkviews.h"

#include <QString>

#include <memory>
#include <optional>

namespace qfx {

class Session
{
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Opens the drink database at path, prepares its DrinkLookup query and reads the settings
    // into memory. Gives the stored view letter. On any failure nothing stays open.
    Result<QString> Open(const QString& path);
    // Closes everything Open opened and forgets the view; the settings keep their values.
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    // The database file cannot be written (a write-protected file or folder): it is open for
    // reading and browsing, and every command that would change it shows ReadOnlyMessage()
    // instead (or the message of the write's ErrReadOnly error).
    bool IsReadOnly() const { return m_db && m_db->isReadOnly(); }
    QString ReadOnlyMessage() const;

    // The open database; only while IsOpen().
    db::Database& Db() { return *m_db; }
    // The user guide beside the open database (empty when none is open).
    QString UserGuide() const;
    db::Database* DbOrNull() { return m_db.get(); }

    // The undo log of the run (null while no database is open or it cannot be written).
    db::UndoLog* Undo() { return m_undo.get(); }
    // Runs op, a change of the drinks that gives a Status or a Result, in one transaction
    // recorded as the undo step `name` ("Delete 'Margarita'").
    template <class F>
    auto RecordStep(const QString& name, F&& op) -> std::invoke_result_t<F>
    {
        if (m_undo)
            return m_undo->record(name, std::forward<F>(op));
        return op();
    }

    // Whether another program changed the database since it was opened or this was last
    // asked (the engine's data version); the program's own changes do not count.
    bool ChangedElsewhere();

    // How a lookup matches the name. AnyKey also finds a drink whose stored key another
    // program wrote wrong, by comparing every name when the key finds none; KeyOnly does
    // not, for a tree heading's text, which names a drink only by chance: comparing every
    // name for it would read the whole file each time a heading is shown.
    enum class NameMatch { AnyKey, KeyOnly };
    // Runs DrinkLookup for sDrink; its rows stay in DrinkRows() until the next lookup. Gives
    // what the drink display shows, or nothing when no drink has that name.
    Result<std::optional<display::DrinkDisplay>> LookupDrink(const QString& sDrink,
                                                             NameMatch match = NameMatch::AnyKey);
    // The rows of the last lookup (null before the first).
    db::Recordset* DrinkRows() { return m_ds.get(); }

    // How ingredient lines are shown, from the settings in memory.
    display::DisplaySettings DisplaySettings() const;

    // The view the tree shows; none before the first view is built, after Close() and after
    // a failed start-up.
    std::optional<views::ViewKind> View() const { return m_view; }
    bool IsView(views::ViewKind kind) const { return m_view == kind; }
    void SetView(views::ViewKind kind) { m_view = kind; }

    // The settings in memory (read at Open, changed by the options dialog and the cabinet).
    quint32 HighlightColor() const { return m_highlightColor; }
    void SetHighlightColor(quint32 color) { m_highlightColor = color; }
    bool HighlightMissing() const { return m_highlightMissing; }
    void SetHighlightMissing(bool on) { m_highlightMissing = on; }
    bool RememberView() const { return m_rememberView; }
    void SetRememberView(bool on) { m_rememberView = on; }
    bool MetricMeasures() const { return m_metricMeasures; }
    void SetMetricMeasures(bool metric) { m_metricMeasures = metric; }
    // On while start-up builds its first view (the view reports on the splash window).
    bool StartupLoading() const { return m_startupLoading; }
    void SetStartupLoading(bool on) { m_startupLoading = on; }

private:
    std::unique_ptr<db::Database> m_db;
    std::unique_ptr<db::UndoLog> m_undo;
    std::optional<db::QueryDef> m_qdDrinkLookup;
    std::unique_ptr<db::Recordset> m_ds;
    std::optional<views::ViewKind> m_view;
    quint32 m_highlightColor = 0;
    bool m_highlightMissing = true;
    bool m_rememberView = true;
    bool m_metricMeasures = false;
    bool m_startupLoading = false;
    qint64 m_dataVersion = 0;
};

} // namespace qfx
