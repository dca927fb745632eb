// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ingredient types: every ingredient with the type it belongs to, the list of types, and
// giving an ingredient another type. The ingredient types dialog and quaffix-cli use these.

#include "database/engine.h"

#include <QList>
#include <QString>

#include <optional>

namespace qfx::pricing {

// One row of the ingredient types list. An ingredient whose type is 0, empty or names no
// type shows the name of type 0 ("Undefined") and type ID 0.
struct IngredientTypeRow
{
    QString ingredient;
    QString type;
    qint64 id = 0;
    qint64 typeId = 0;
};

enum class TypeOrder {
    ByIngredient, // ingredient name order
    ByType,       // type name order, then ingredient name order
};

Result<QList<IngredientTypeRow>> ReadIngredientTypes(db::Database& db, TypeOrder order);

// One ingredient type (an IngTypes row).
struct IngTypeEntry
{
    QString name;
    qint64 id = 0;
};

// Every ingredient type in name order.
Result<QList<IngTypeEntry>> ReadIngTypes(db::Database& db);

// Gives the ingredient of that ID the type of that ID. A type that does not exist (other
// than 0, "no type") is refused (ErrNoSuchEntry). False when there is no such ingredient.
Result<bool> SetIngredientType(db::Database& db, qint64 ingredientId, qint64 typeId);

// The entry of the list named `name`: the one of exactly that name, else the only one of
// that name in another letter case; empty when none or several.
std::optional<IngTypeEntry> FindIngType(const QList<IngTypeEntry>& types, const QString& name);

} // namespace qfx::pricing
