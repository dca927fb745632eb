#pragma once

// New identifiers: one more than the greatest in use, 1 for an empty table.

#include "database/engine.h"

namespace qfx::ids {

// Drinks.ID: the stored query GetMaxDrinkID (column MaxID) plus 1.
Result<int> NextDrinkId(db::Database& db);
// Ingredients.ID: the stored query GetMaxIngID plus 1.
Result<int> NextIngredientId(db::Database& db);
// DrinkTypes.TypeID: the greatest TypeID plus 1 (never 0, which is "no category").
Result<int> NextTypeId(db::Database& db);
// IngTypes.IngTypeID: the greatest IngTypeID plus 1 (never 0, which is "Undefined").
Result<int> NextIngTypeId(db::Database& db);

} // namespace qfx::ids
