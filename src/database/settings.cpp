#include "database/settings.h"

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
        return DbError{db::ErrNoSuchField, QStringLiteral("Item not found in this collection: ") + valField()};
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

quint32 ReadHighlightColor(db::Database& db)
{
    const std::optional<QString> v = ReadSettingValue(db, KeyHighlight());
    return v ? ParseHighlightColor(*v) : 0;
}

bool ReadHighlightMissing(db::Database& db)
{
    const std::optional<QString> v = ReadSettingValue(db, KeyHiIng());
    return v ? ParseOnOff(*v) : true;
}

bool ReadRememberView(db::Database& db)
{
    const std::optional<QString> v = ReadSettingValue(db, KeyRemView());
    return v ? ParseOnOff(*v) : true;
}

bool ReadMetricMeasures(db::Database& db)
{
    const std::optional<QString> v = ReadSettingValue(db, KeyMeas());
    return v && *v == u"Metric";
}

QString ReadViewLetter(db::Database& db)
{
    const std::optional<QString> v = ReadSettingValue(db, KeyView());
    return v && !v->isEmpty() ? *v : QStringLiteral("N");
}

MainSettings ReadMainSettings(db::Database& db)
{
    MainSettings s;
    s.highlightMissing = ReadHighlightMissing(db);
    s.highlightColor = ReadHighlightColor(db);
    s.rememberView = ReadRememberView(db);
    s.metricMeasures = ReadMetricMeasures(db);
    s.viewLetter = ReadViewLetter(db);
    return s;
}

Result<MainSettings> LoadMainSettings(db::Database& db)
{
    // Every key is looked up once first, in the start-up order, so that a table that
    // cannot be read stops the start-up instead of passing for missing rows.
    for (const QString& key : {KeyHiIng(), KeyHighlight(), KeyRemView(), KeyMeas(), KeyView()}) {
        Result<std::optional<QString>> v = LookupSetting(db, key);
        if (!v)
            return v.error();
    }
    return ReadMainSettings(db);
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
