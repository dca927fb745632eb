// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/editorsnapshot.h"

namespace qfx::editing {

namespace {

// Turns a drink's row and its ingredient lines into one text, so that two readings can be compared
// as plain strings. StoredDrinkState reads both tables in rowid order, and AppendRows writes each
// value followed by U+001F and ends each row with a line feed.
void AppendRows(QString& out, const db::Rows& rows)
{
    for (qint64 r = 0; r < rows.count; ++r) {
        for (const QVariant& v : rows.row(r)) {
            // The type counts as well: 2 and '2' are different values to the file.
            out += v.isNull() ? QStringLiteral("<null>") : QString::fromLatin1(v.typeName()) + u':' + v.toString();
            out += u'\x1f';
        }
        out += u'\n';
    }
}

} // namespace

Result<QString> StoredDrinkState(db::Database& db, qint64 id)
{
    const db::Params byId{{QString(), id}};
    Result<db::Rows> drink = db.select(QStringLiteral("SELECT * FROM Drinks WHERE ID = ?1 ORDER BY rowid"), byId);
    if (!drink)
        return drink.error();
    if (drink->count == 0)
        return QString();
    Result<db::Rows> lines =
        db.select(QStringLiteral("SELECT * FROM DrinkRel WHERE DrinkID = ?1 ORDER BY rowid"), byId);
    if (!lines)
        return lines.error();
    QString out;
    AppendRows(out, drink.value());
    // Parts the drink row from its lines, and keeps the text of a drink without lines distinct
    // from the empty one for no drink.
    out += QStringLiteral("--\n");
    AppendRows(out, lines.value());
    return out;
}

} // namespace qfx::editing
