// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// quaffix-cli's --json: one JSON document, UTF-8, on standard output, for scripts. Fields
// are named after the columns they come from; a recipe with line breaks or tabs is one
// string, so it cannot break a row.

#include "cli/commands.h"
#include "cli/jsonoutput.h"
#include "drinks/drinkviews.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>
#include <QVariant>

namespace qfx::cli {

// Takes "--json" out of args; true when it was there.
bool TakeJsonFlag(QStringList& args);
// A stored value as JSON: null for null, numbers as numbers, text as text.
QJsonValue JsonValue(const QVariant& v);
// Every row of the recordset from where it stands, as objects keyed by the column names.
QJsonArray JsonRows(db::Recordset& rs);
// The entries of a drink tree: {"text", "indent", "picture": "closed" | "open" | "leaf"}.
QJsonArray JsonTree(const QList<views::TreeEntry>& entries);
// Writes the document on ctx.out, compact, with a line feed after it.
void PrintJson(CliContext& ctx, const QJsonValue& document);

} // namespace qfx::cli
