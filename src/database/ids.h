// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// New identifiers: one more than the greatest in use, 1 for an empty table. Identifier 0
// of the two lookup lists (categories, ingredient types) means "none" and is never given.
// Every identifier the program gives comes from NextId; the drink store and the saved
// searches are its callers outside the tests.

#include "database/engine.h"

#include <limits>
#include <optional>

namespace qfx::ids {

// The identifier columns, all SQLite integers (64-bit).
enum class IdKind {
    Drink,          // Drinks.ID
    Ingredient,     // Ingredients.ID
    Category,       // DrinkTypes.TypeID
    IngredientType, // IngTypes.IngTypeID
    SavedSearch,    // SavedSearch.SearchID
};

// The greatest identifier a column can hold.
inline constexpr qint64 kMaxId = std::numeric_limits<qint64>::max();

// The rule itself: one more than `greatest`, and at least 1; 1 when nothing is in use. When
// the greatest identifier in use is already kMaxId there is none left: the error
// ErrNoIdentifierLeft, whose text names the kind of row that cannot be added.
Result<qint64> NextAfter(std::optional<qint64> greatest, IdKind kind);

// The next identifier for a new row of the kind's table.
Result<qint64> NextId(db::Database& db, IdKind kind);

inline Result<qint64> NextDrinkId(db::Database& db)
{
    return NextId(db, IdKind::Drink);
}
inline Result<qint64> NextIngredientId(db::Database& db)
{
    return NextId(db, IdKind::Ingredient);
}
inline Result<qint64> NextTypeId(db::Database& db)
{
    return NextId(db, IdKind::Category);
}
inline Result<qint64> NextIngTypeId(db::Database& db)
{
    return NextId(db, IdKind::IngredientType);
}

} // namespace qfx::ids
