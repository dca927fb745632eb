// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Saved liquor cabinet lists (.liq): Windows-1252 text, one ingredient ID per line written
// in decimal without leading zeros, every line ending with CR LF. Reading is lenient: a
// line may end with LF alone, blanks around the number are ignored, and a line that is no
// ID of the database simply matches nothing.

#include "common/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace qfx::cabinet {

// The lines of a saved list, each without its line end and the blanks around it.
QStringList ParseLiqList(QByteArrayView bytes);
// Reads a saved list; a file that cannot be read gives an error naming it.
Result<QStringList> ReadLiqFile(const QString& path);

// The text of a saved list of these IDs, in their order.
QByteArray FormatLiqList(const QList<qint64>& ids);
// Writes a saved list through a save file: a failure leaves an existing file whole.
Status WriteLiqFile(const QString& path, const QList<qint64>& ids);

// The file dialogs' texts.
QString OpenLiqTitle(); // "Open Saved Liquor Cabinet List"
QString SaveLiqTitle();
QString LiqPattern(); // "*.liq"
QString LiqFilter();

} // namespace qfx::cabinet
