// SPDX-License-Identifier: GPL-3.0-or-later
// The bundled database's liquor cabinet: the home bar of data/lookup/cabinet.tsv on hand
// and the ratings of a cabinet run over it, so that the cabinet view, the highlighting and
// the suggestions make sense from the first start.

#include "dbbuild/dbbuild.h"

#include "dbbuild/buildinternal.h"

#include "cabinet/cabinet.h"
#include "database/drinkstore.h"
#include "database/settings.h"

#include <QDir>

namespace qfx::build {

Status StockCabinet(db::Database& db, const QString& sourceDir, QString* report)
{
    const QString path = QDir(sourceDir).filePath(QStringLiteral("data/lookup/cabinet.tsv"));
    Result<QList<detail::TsvRow>> rows = detail::ReadTsv(path);
    if (!rows)
        return rows.error();
    DrinkStore store(db);
    QList<qint64> ids;
    for (const detail::TsvRow& row : rows.value()) {
        const QString name = row.cells.value(0).trimmed();
        Result<std::optional<qint64>> id = store.IngredientId(name);
        if (!id)
            return id.error();
        if (!id.value())
            return Error{ErrFormat,
                         QStringLiteral("%1:%2: there is no ingredient named '%3'").arg(path).arg(row.line).arg(name)};
        ids.append(*id.value());
    }
    // The run a user makes with the dialog's defaults and the bundled highlight settings.
    const settings::MainSettings stored = settings::ReadMainSettings(db);
    cabinet::RatingOptions options;
    options.useHighlight = stored.highlightMissing;
    options.highlightColor = stored.highlightColor;
    Result<cabinet::RatingOutcome> run = cabinet::RunRating(db, ids, options);
    if (!run)
        return run.error();
    if (report)
        *report +=
            QStringLiteral("cabinet: %1 ingredients on hand; %2 drinks makeable, %3 missing one, %4 missing two\n")
                .arg(ids.size())
                .arg(run->counts[0])
                .arg(run->counts[1])
                .arg(run->counts[2]);
    return {};
}

} // namespace qfx::build
