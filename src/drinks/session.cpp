// SPDX-License-Identifier: GPL-3.0-or-later
#include "drinks/session.h"

#include "common/datapaths.h"
#include "database/opendb.h"
#include "database/settings.h"

#include <QFileInfo>

namespace qfx {

// Keeps one open drink database together with the objects that depend on its connection: the
// DrinkLookup query, the rows of its last run and the undo log. Open builds these in local
// variables and moves them into the members only once every step has succeeded; Close releases the
// dependents before the connection. LookupDrink runs the prepared query into m_ds and falls back
// to a direct select for a drink without ingredient lines. The settings in memory shape what each
// lookup displays, through DisplaySettings.
Session::Session() = default;
Session::~Session() = default;

Result<QString> Session::Open(const QString& path)
{
    // The old database goes before the new one is tried, so a failed Open leaves the session with
    // none rather than with the previous one.
    Close();
    Result<std::unique_ptr<db::Database>> opened = OpenDrinkDatabase(path);
    if (!opened)
        return opened.error();
    std::unique_ptr<db::Database> database = std::move(opened.value());
    // Declared after the database, so that an early return destroys the query before the
    // connection it belongs to.
    Result<db::QueryDef> lookup = database->queryDef(QStringLiteral("DrinkLookup"));
    if (!lookup)
        return lookup.error();
    Result<settings::MainSettings> loaded = settings::LoadMainSettings(*database);
    if (!loaded)
        return loaded.error();

    const settings::MainSettings& s = loaded.value();
    m_highlightMissing = s.highlightMissing;
    m_highlightColor = s.highlightColor;
    m_rememberView = s.rememberView;
    m_metricMeasures = s.metricMeasures;
    std::unique_ptr<db::UndoLog> undo;
    if (!database->isReadOnly()) {
        undo = std::make_unique<db::UndoLog>(*database);
        Status installed = undo->install();
        if (!installed)
            return installed.error();
    }
    // This is the baseline ChangedElsewhere compares with.
    Result<qint64> version = database->dataVersion();
    if (!version)
        return version.error();
    m_dataVersion = version.value();
    m_db = std::move(database);
    m_undo = std::move(undo);
    m_qdDrinkLookup = std::move(lookup.value());
    return s.viewLetter;
}

void Session::Close()
{
    // The rows and the query belong to the connection: they go first.
    m_ds.reset();
    m_qdDrinkLookup.reset();
    m_undo.reset();
    m_db.reset();
    m_view.reset();
}

bool Session::ChangedElsewhere()
{
    if (!m_db)
        return false;
    Result<qint64> version = m_db->dataVersion();
    // A failed read counts as no change and keeps the old baseline for the next call.
    if (!version || version.value() == m_dataVersion)
        return false;
    // Each new version is reported once: a move from 7 to 9 gives true, then false for as long as
    // it stays 9.
    m_dataVersion = version.value();
    return true;
}

Result<std::optional<display::DrinkDisplay>> Session::LookupDrink(const QString& sDrink, NameMatch match)
{
    // No drink is named by empty text, even where a file holds a drink without a name.
    if (!m_qdDrinkLookup || sDrink.isEmpty())
        return std::optional<display::DrinkDisplay>();
    // The probe accepts a matching or a NULL key, so a drink with a wrong key counts as not found.
    // On a miss DrinkLookup does not run and m_ds keeps the rows of the lookup before.
    if (match == NameMatch::KeyOnly) {
        Result<std::unique_ptr<db::Recordset>> keyed = m_db->openSql(
            QStringLiteral("SELECT 1 FROM Drinks AS D WHERE (D.NameKey = sortkey(?1) OR D.NameKey IS NULL) "
                           "AND fold(D.Name) = fold(?1) LIMIT 1"),
            db::RecordsetKind::Snapshot, {{QString(), sDrink}});
        if (!keyed)
            return keyed.error();
        if (keyed.value()->isEof())
            return std::optional<display::DrinkDisplay>();
    }
    Status s = display::RunDrinkLookup(*m_qdDrinkLookup, m_ds, sDrink);
    if (!s)
        return s.error();
    Result<std::optional<display::DrinkDisplay>> shown = display::ReadDrinkDisplay(*m_ds, DisplaySettings());
    // Errors and found drinks both leave here; only a successful read that gave no drink goes on.
    if (!shown || shown.value())
        return shown;
    // DrinkLookup gives rows by ingredient line; a drink stored without any line (by an
    // earlier import or another program) is still shown, with no ingredients.
    Result<std::unique_ptr<db::Recordset>> bare = m_db->openSql(
        QStringLiteral("SELECT D.Name AS Name, T.Type AS Type, D.Price AS Price, D.cost AS cost, "
                       "D.GlassType AS GlassType, D.Description AS Description, D.Marked AS Marked, "
                       "NULL AS Ingredient, NULL AS ID FROM Drinks AS D "
                       "LEFT JOIN DrinkTypes AS T ON T.TypeID = D.drinkType AND D.drinkType <> 0 "
                       "WHERE (D.NameKey = sortkey(?1) OR D.NameKey IS NULL) AND fold(D.Name) = fold(?1) "
                       "AND NOT EXISTS (SELECT 1 FROM DrinkRel AS R WHERE R.DrinkID = D.ID) ORDER BY D.ID LIMIT 1"),
        db::RecordsetKind::Snapshot, {{QString(), sDrink}});
    if (!bare)
        return bare.error();
    // These rows are local: DrinkRows() still gives what DrinkLookup left in m_ds.
    return display::ReadDrinkDisplay(*bare.value(), DisplaySettings());
}

QString Session::ReadOnlyMessage() const
{
    if (m_db && !m_db->readOnlyReason().isEmpty())
        return m_db->readOnlyReason();
    return ReadOnlyDatabaseMessage(m_db ? m_db->path() : QString());
}

display::DisplaySettings Session::DisplaySettings() const
{
    return display::DisplaySettings{m_highlightMissing, m_highlightColor, m_metricMeasures};
}

QString Session::UserGuide() const
{
    return m_db ? paths::UserGuideIn(QFileInfo(m_db->path()).absolutePath()) : QString();
}

} // namespace qfx
