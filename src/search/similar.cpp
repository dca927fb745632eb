// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/similar.h"

using namespace Qt::Literals::StringLiterals;

namespace qfx::search {

// Reads the ingredient names from a drink's lookup rows and makes one advanced search condition
// from each, so that a drink found must meet them all.
QStringList DrinkIngredients(db::Recordset& lookupRows)
{
    QStringList names;
    lookupRows.moveFirst();
    while (!lookupRows.isEof()) {
        names.append(lookupRows.field(u"Ingredient"_s).toString());
        lookupRows.moveNext();
    }
    return names;
}

QList<SearchRow> SimilarRows(const QStringList& ingredients)
{
    QList<SearchRow> rows;
    for (const QString& name : ingredients) {
        if (rows.size() == kAdvancedRows)
            break;
        // The first condition has no connector, since nothing precedes it.
        rows.append({rows.isEmpty() ? QString() : u"And"_s, u"Ingredient"_s, InitialComparison(u"Ingredient"_s), name});
    }
    return rows;
}

} // namespace qfx::search
