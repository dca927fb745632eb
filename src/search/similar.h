// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Find Similar Drinks: one ingredient condition per ingredient of the drink shown, up to
// five, as the advanced search dialog is filled in with them.

#include "database/engine.h"
#include "search/advsearch.h"

#include <QList>
#include <QStringList>

namespace qfx::search {

// The ingredient column of a drink lookup's rows (DrinkLookup), from the first row to the
// last, in the drink's order.
QStringList DrinkIngredients(db::Recordset& lookupRows);

// The rows for a drink's ingredients: "Ingredient", "Contains the word(s)", the name,
// joined by "And", for the first five.
QList<SearchRow> SimilarRows(const QStringList& ingredients);

} // namespace qfx::search
