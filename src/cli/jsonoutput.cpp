// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/jsonoutput.h"

#include <QJsonDocument>

#include <cmath>

namespace qfx::cli {

// Builds and prints the JSON of the commands that take --json. The flag is first taken out of the
// arguments; query rows go through JsonRows, which converts each field with JsonValue, and drink
// trees through JsonTree. PrintJson then writes the finished document as one line.
bool TakeJsonFlag(QStringList& args)
{
    return args.removeAll(QStringLiteral("--json")) > 0;
}

QJsonValue JsonValue(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QJsonValue::Null;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QJsonValue(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // JSON has no infinity or NaN.
        return std::isfinite(d) ? QJsonValue(d) : QJsonValue(QJsonValue::Null);
    }
    // JSON has no type for bytes, so they go out as Base64 text.
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray().toBase64());
    default:
        return v.toString();
    }
}

QJsonArray JsonRows(db::Recordset& rs)
{
    const QStringList names = rs.fieldNames();
    QJsonArray rows;
    // Moves the recordset to its end, so the rows can be read this way only once unless it is
    // moved back.
    for (; !rs.isEof(); rs.moveNext()) {
        QJsonObject row;
        // When two columns share a name the first one is kept; a plain insert would overwrite it
        // with the later value.
        for (int c = 0; c < rs.fieldCount(); ++c)
            if (!row.contains(names.value(c)))
                row.insert(names.value(c), JsonValue(rs.field(c)));
        rows.append(row);
    }
    return rows;
}

QJsonArray JsonTree(const QList<views::TreeEntry>& entries)
{
    QJsonArray out;
    for (const views::TreeEntry& e : entries) {
        const char* picture = e.picture == views::PictureKind::Closed ? "closed"
                              : e.picture == views::PictureKind::Open ? "open"
                              : e.picture == views::PictureKind::Leaf ? "leaf"
                                                                      : "not set";
        out.append(QJsonObject{{QStringLiteral("text"), e.text},
                               {QStringLiteral("indent"), e.indent},
                               {QStringLiteral("picture"), QString::fromLatin1(picture)}});
    }
    return out;
}

void PrintJson(CliContext& ctx, const QJsonValue& document)
{
    // Whatever is not an array is written as an object, so a bare string or number would come out
    // as {}.
    const QJsonDocument doc =
        document.isArray() ? QJsonDocument(document.toArray()) : QJsonDocument(document.toObject());
    ctx.out << QString::fromUtf8(doc.toJson(QJsonDocument::Compact)) << '\n';
}

} // namespace qfx::cli
