// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Drink Exchange round trip as the tests and the fuzz target run it: drinks made from a
// stream of bytes (any character of any class in every text, separators and tags at line
// starts, empty and very long lines), stored through the drink store in an empty database,
// exported to a file, imported from it into another empty database and compared field for
// field with what the stored drinks should give.

#include "database/drinkstore.h"
#include "database/engine.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

namespace qfx {

// Drinks made from bytes: the same bytes give the same drinks. Every drink has a name of its
// own (in any letter case) and at least one ingredient line.
QList<DrinkRecord> DXDrinksFromBytes(QByteArrayView bytes);

// What a field of a stored drink is after the trip, by the rules of the format: a line break
// in a one-line value becomes a space and the blanks at its ends go; a bare LF in the
// instructions comes back as CR LF; a measure comes back as the single-precision number
// of the seven significant digits the file carries (compared as written, FormatMeasure).
QString DXExpectedOneLine(const QString& stored);
QString DXExpectedRecipe(const QString& stored);
// A one-line value the store keeps as read: only the spaces at its ends go.
QString DXExpectedSpacesTrimmed(const QString& stored);

// Stores drinks in source, exports every one of them to file, imports file into target (both
// databases empty, made the same way) and compares. Empty when every drink came back field
// for field; otherwise what differed, naming the drink and the field.
QString DXRoundTrip(db::Database& source, db::Database& target, const QString& file, const QList<DrinkRecord>& drinks);

} // namespace qfx
