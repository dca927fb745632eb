// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The settings rows of the Constants table: reading with the defaults of a missing row,
// writing, the view letter, and the settings the main window reads once at start-up.
// Every read seeks the key on the index "PrimaryKey" of a table recordset of Constants; the
// start-up settings come from one statement when Constants is keyed by Var, and give the
// same values.

#include "database/engine.h"

#include <QString>

#include <optional>

namespace qfx::settings {

// The keys (Constants.Var).
inline QString KeyHighlight()
{
    return QStringLiteral("Highlight");
}
inline QString KeyHiIng()
{
    return QStringLiteral("HiIng");
}
inline QString KeyMeas()
{
    return QStringLiteral("Meas");
}
inline QString KeyRemView()
{
    return QStringLiteral("RemView");
}
inline QString KeyView()
{
    return QStringLiteral("View");
}
inline QString KeyMarkupOpt()
{
    return QStringLiteral("MarkupOpt");
}
inline QString KeyMarkupPct()
{
    return QStringLiteral("MarkupPct");
}
inline QString KeyApplyZero()
{
    return QStringLiteral("ApplyZero");
}
inline QString KeyRoundTo()
{
    return QStringLiteral("RoundTo");
}
inline QString KeyMinPrice()
{
    return QStringLiteral("MinPrice");
}

// The value of a settings row: nullopt when the row is missing; an engine error (Constants
// cannot be read) is an error. An empty Val reads as empty text.
Result<std::optional<QString>> LookupSetting(db::Database& db, const QString& key);
// The same with an engine error read as a missing row.
std::optional<QString> ReadSettingValue(db::Database& db, const QString& key);
// The value, or defaultValue when the row is missing.
QString ReadSetting(db::Database& db, const QString& key, const QString& defaultValue);

// Writes a setting: edits the row of the key, or adds one when it is missing.
Status WriteSetting(db::Database& db, const QString& key, const QString& value);

// The five start-up settings, each with the default of a missing row.
quint32 ReadHighlightColor(db::Database& db); // "Highlight": 0 (black)
bool ReadHighlightMissing(db::Database& db);  // "HiIng": on; anything but "0" is on
bool ReadRememberView(db::Database& db);      // "RemView": on; anything but "0" is on
bool ReadMetricMeasures(db::Database& db);    // "Meas": English; only "Metric" is metric
QString ReadViewLetter(db::Database& db);     // "View": "N", also for an empty value

// The in-memory settings of the main window, read at start-up in the order "HiIng",
// "Highlight", "RemView", "Meas", "View".
struct MainSettings
{
    quint32 highlightColor = 0;
    bool highlightMissing = true;
    bool rememberView = true;
    bool metricMeasures = false;
    QString viewLetter = QStringLiteral("N");
};
MainSettings ReadMainSettings(db::Database& db);
// The same, but a settings row that cannot be read is an error rather than its default
// (start-up reports it and opens the window without data).
Result<MainSettings> LoadMainSettings(db::Database& db);

// Value texts as they are stored.
// The colour (red + 256 * green + 65536 * blue) in decimal, with one leading blank when
// it is not negative as a signed 32-bit number (" 255", "-2147483640").
QString FormatHighlightColor(quint32 color);
// Reads a stored colour: the leading number of the text after blanks; 0 when none.
quint32 ParseHighlightColor(const QString& text);
// "1" / "0".
QString FormatOnOff(bool on);
// Any text but "0" is on.
bool ParseOnOff(const QString& text);

Status WriteHighlightColor(db::Database& db, quint32 color);
Status WriteHighlightMissing(db::Database& db, bool on);
Status WriteRememberView(db::Database& db, bool on);
Status WriteMetricMeasures(db::Database& db, bool metric); // "Metric" / "English"

// Stores the view letter in the existing "View" row; a missing row is left missing (no row
// is added) and that is not an error. The first form leaves the RememberView test to the
// caller; the second writes only when rememberView is on.
Status SaveViewSetting(db::Database& db, const QString& letter);
Status SaveViewSetting(db::Database& db, bool rememberView, const QString& letter);

} // namespace qfx::settings
