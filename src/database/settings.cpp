// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/settings.h"

#include <QCoreApplication>

namespace qfx::settings {
namespace {

QString primaryKey()
{
    return QStringLiteral("PrimaryKey");
}

QString valField()
{
    return QStringLiteral("Val");
}

// A table recordset of Constants positioned on the key's row; no row when nothing matched.
Result<std::unique_ptr<db::Recordset>> seekKey(db::Database& db, const QString& key, bool& found)
{
    found = false;
    Result<std::unique_ptr<db::Recordset>> rs = db.openTable(QStringLiteral("Constants"));
    if (!rs)
        return rs.error();
    Status s = rs.value()->setIndex(primaryKey());
    if (!s)
        return s.error();
    Result<bool> hit = rs.value()->seek(key);
    if (!hit)
        return hit.error();
    found = hit.value();
    return rs;
}

Status writeFound(db::Recordset& rs, bool found, const QString& key, const QString& value)
{
    // A setting that already holds the value, as text, is not written again: an unchanged
    // setting (the view letter stored at each start) leaves the file as it was and starts
    // no write, so that no day's copy is made for it.
    if (found) {
        const QVariant now = rs.field(valField());
        if (now.typeId() == QMetaType::QString && now.toString() == value)
            return {};
    }
    Status s = found ? rs.edit() : rs.addNew();
    if (s && !found)
        s = rs.setField(QStringLiteral("Var"), key);
    if (s)
        s = rs.setField(valField(), value);
    if (s)
        s = rs.update();
    if (!s)
        rs.cancelUpdate();
    return s;
}

} // namespace

Result<std::optional<QString>> LookupSetting(db::Database& db, const QString& key)
{
    bool found = false;
    Result<std::unique_ptr<db::Recordset>> rs = seekKey(db, key, found);
    if (!rs)
        return rs.error();
    if (!found)
        return std::optional<QString>();
    if (!rs.value()->hasField(valField()))
        return Error{db::ErrNoSuchField,
                     QCoreApplication::translate("Database", "Item not found in this collection: ") + valField()};
    return std::optional<QString>(rs.value()->field(valField()).toString());
}

std::optional<QString> ReadSettingValue(db::Database& db, const QString& key)
{
    Result<std::optional<QString>> v = LookupSetting(db, key);
    return v ? v.value() : std::nullopt;
}

QString ReadSetting(db::Database& db, const QString& key, const QString& defaultValue)
{
    return ReadSettingValue(db, key).value_or(defaultValue);
}

Status WriteSetting(db::Database& db, const QString& key, const QString& value)
{
    bool found = false;
    Result<std::unique_ptr<db::Recordset>> rs = seekKey(db, key, found);
    if (!rs)
        return rs.error();
    return writeFound(*rs.value(), found, key, value);
}

QString FormatHighlightColor(quint32 color)
{
    const auto signedValue = static_cast<qint32>(color);
    return signedValue >= 0 ? u' ' + QString::number(signedValue) : QString::number(signedValue);
}

quint32 ParseHighlightColor(const QString& text)
{
    // The leading number of the text, as a numeric conversion of text reads it.
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    const qsizetype digitsFrom = end;
    while (end < t.size() && t[end].isDigit() && t[end].unicode() < 128)
        ++end;
    if (end == digitsFrom)
        return 0;
    bool ok = false;
    const qlonglong v = t.left(end).toLongLong(&ok);
    if (!ok || v < -2147483648LL || v > 4294967295LL)
        return 0;
    return static_cast<quint32>(v);
}

QString FormatOnOff(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

bool ParseOnOff(const QString& text)
{
    return text != u"0";
}

namespace {

// The value of a row as the program takes it; nullopt is a missing row.
quint32 highlightColorOf(const std::optional<QString>& v)
{
    return v ? ParseHighlightColor(*v) : 0;
}
bool onUnlessZero(const std::optional<QString>& v)
{
    return v ? ParseOnOff(*v) : true;
}
bool metricOf(const std::optional<QString>& v)
{
    return v && *v == u"Metric";
}
QString viewLetterOf(const std::optional<QString>& v)
{
    return v && !v->isEmpty() ? *v : QStringLiteral("N");
}

} // namespace

quint32 ReadHighlightColor(db::Database& db)
{
    return highlightColorOf(ReadSettingValue(db, KeyHighlight()));
}

bool ReadHighlightMissing(db::Database& db)
{
    return onUnlessZero(ReadSettingValue(db, KeyHiIng()));
}

bool ReadRememberView(db::Database& db)
{
    return onUnlessZero(ReadSettingValue(db, KeyRemView()));
}

bool ReadMetricMeasures(db::Database& db)
{
    return metricOf(ReadSettingValue(db, KeyMeas()));
}

QString ReadViewLetter(db::Database& db)
{
    return viewLetterOf(ReadSettingValue(db, KeyView()));
}

namespace {

// The values of the keys in one read, when Constants is keyed by Var as the program makes
// it (each key then names one row at most); false when it is not, when no key has a row, or
// when a key matched twice: the caller then seeks each key as a setting is read alone.
bool readKeysAtOnce(db::Database& db, const QString (&keys)[5], std::optional<QString> (&values)[5])
{
    db::Params params;
    for (const QString& key : keys)
        params.append({QString(), key});
    Result<db::Rows> rows =
        db.select(QStringLiteral("SELECT Var, Val, (SELECT group_concat(name) FROM pragma_table_info('Constants') "
                                 "WHERE pk > 0) FROM Constants WHERE Var IN (?1, ?2, ?3, ?4, ?5)"),
                  params);
    if (!rows || rows->count == 0 || rows->at(0, 2).toString().compare(u"Var", Qt::CaseInsensitive) != 0)
        return false;
    bool seen[5] = {};
    for (qint64 r = 0; r < rows->count; ++r) {
        const QString var = rows->at(r, 0).toString();
        for (int i = 0; i < 5; ++i) {
            if (var.compare(keys[i], Qt::CaseInsensitive) != 0)
                continue;
            if (seen[i])
                return false;
            seen[i] = true;
            values[i] = rows->at(r, 1).toString();
        }
    }
    return true;
}

} // namespace

Result<MainSettings> LoadMainSettings(db::Database& db)
{
    // Each key once, in the start-up order; a table that cannot be read is an error.
    std::optional<QString> values[5];
    const QString keys[5] = {KeyHiIng(), KeyHighlight(), KeyRemView(), KeyMeas(), KeyView()};
    if (!readKeysAtOnce(db, keys, values)) {
        for (int i = 0; i < 5; ++i) {
            values[i].reset();
            Result<std::optional<QString>> v = LookupSetting(db, keys[i]);
            if (!v)
                return v.error();
            values[i] = v.value();
        }
    }
    MainSettings s;
    s.highlightMissing = onUnlessZero(values[0]);
    s.highlightColor = highlightColorOf(values[1]);
    s.rememberView = onUnlessZero(values[2]);
    s.metricMeasures = metricOf(values[3]);
    s.viewLetter = viewLetterOf(values[4]);
    return s;
}

MainSettings ReadMainSettings(db::Database& db)
{
    Result<MainSettings> loaded = LoadMainSettings(db);
    if (loaded)
        return loaded.value();
    // A row that cannot be read takes its default, one key at a time.
    MainSettings s;
    s.highlightMissing = ReadHighlightMissing(db);
    s.highlightColor = ReadHighlightColor(db);
    s.rememberView = ReadRememberView(db);
    s.metricMeasures = ReadMetricMeasures(db);
    s.viewLetter = ReadViewLetter(db);
    return s;
}

Status WriteHighlightColor(db::Database& db, quint32 color)
{
    return WriteSetting(db, KeyHighlight(), FormatHighlightColor(color));
}

Status WriteHighlightMissing(db::Database& db, bool on)
{
    return WriteSetting(db, KeyHiIng(), FormatOnOff(on));
}

Status WriteRememberView(db::Database& db, bool on)
{
    return WriteSetting(db, KeyRemView(), FormatOnOff(on));
}

Status WriteMetricMeasures(db::Database& db, bool metric)
{
    return WriteSetting(db, KeyMeas(), metric ? QStringLiteral("Metric") : QStringLiteral("English"));
}

Status SaveViewSetting(db::Database& db, const QString& letter)
{
    bool found = false;
    Result<std::unique_ptr<db::Recordset>> rs = seekKey(db, KeyView(), found);
    if (!rs)
        return rs.error();
    if (!found)
        return {};
    return writeFound(*rs.value(), true, KeyView(), letter);
}

Status SaveViewSetting(db::Database& db, bool rememberView, const QString& letter)
{
    if (!rememberView)
        return {};
    return SaveViewSetting(db, letter);
}

} // namespace qfx::settings
