// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the drink editor remembers of the drink it opened, so that a save can find whether
// another program changed the drink in the meantime.

#include "common/result.h"
#include "database/engine.h"

#include <QString>

namespace qfx::editing {

// The stored state of drink `id`: its row and its lines, every value with its type, in a
// text that is equal for equal rows. Empty when there is no such drink.
Result<QString> StoredDrinkState(db::Database& db, qint64 id);

} // namespace qfx::editing
