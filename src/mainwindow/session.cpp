/*
 * Opens a drink database, takes the display settings from it and keeps its lookup query for use on
 * each drink. Open starts by closing what was open, so LookupDrink finds a query only between a
 * successful Open and the next Close.
 */
#include "mainwindow/session.h"

#include "database/opendb.h"
#include "database/settings.h"

namespace qfx {

Session::Session() = default;
Session::~Session() = default;

Result<QString> Session::Open(const QString& path)
{
    Close();
    Result<std::unique_ptr<db::Database>> opened = OpenDrinkDatabase(path);
    if (!opened)
        return opened.error();
    // Declared before the query, so an early return below destroys the query first.
    std::unique_ptr<db::Database> database = std::move(opened.value());
    Result<db::QueryDef> lookup = database->queryDef(QStringLiteral("DrinkLookup"));
    if (!lookup)
        return lookup.error();
    Result<settings::MainSettings> loaded = settings::LoadMainSettings(*database);
    if (!loaded)
        return loaded.error();

    const settings::MainSettings& s = loaded.value();
    HighlightMissing = s.highlightMissing;
    HighlightColor = s.highlightColor;
    RememberView = s.rememberView;
    MetricMeasures = s.metricMeasures;
    // Members change only after every load has succeeded; a failed Open leaves the session closed.
    m_db = std::move(database);
    m_qdDrinkLookup = std::move(lookup.value());
    return s.viewLetter;
}

void Session::Close()
{
    // The rows and the query belong to the connection: they go first.
    m_ds.reset();
    m_qdDrinkLookup.reset();
    m_db.reset();
    m_sViewMode.clear();
}

Result<std::optional<display::DrinkDisplay>> Session::LookupDrink(const QString& sDrink)
{
    // With no database open the answer is an empty optional, not an error.
    if (!m_qdDrinkLookup)
        return std::optional<display::DrinkDisplay>();
    Status s = display::RunDrinkLookup(*m_qdDrinkLookup, m_ds, sDrink);
    if (!s)
        return s.error();
    return display::ReadDrinkDisplay(*m_ds, DisplaySettings());
}

display::DisplaySettings Session::DisplaySettings() const
{
    return display::DisplaySettings{HighlightMissing, HighlightColor, MetricMeasures};
}

} // namespace qfx
