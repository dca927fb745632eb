// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Export All Drinks: the whole drink database as a readable text listing, or as three
// comma-separated files that mirror the tables Drinks, DrinkRel and Ingredients.

#include "common/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace qfx::db {
class Database;
}

namespace qfx::exchange {

// The number forms of written files. Plain: the number as text (7, 4.5, no zeros after the
// last digit). Signed: one leading blank for a number that is not negative, a minus sign
// otherwise, and no zero before the decimal point (" .25", "-.5", " 7").
QString PlainNumber(double value);
QString SignedNumber(double value);
// The same forms appended as bytes (ASCII), as the CSV writer writes them.
void AppendPlainNumber(QByteArray& out, double value);
void AppendSignedNumber(QByteArray& out, double value);
// An ounce count (DrinkRel.measure) in the signed form, as short as single precision allows:
// " 25.6", " .25", "-2".
void AppendSignedMeasure(QByteArray& out, double value);

// CSV fields: a text between double quotes, its blanks at both ends taken off, a quote
// inside doubled; nothing for a null value.
QString CsvText(const QVariant& value);
QString CsvPlain(const QVariant& value);
QString CsvSigned(const QVariant& value);

// Progress: the text of the dialog's Status label, shown at every step that changes it.
using ExportProgress = std::function<void(const QString& status)>;

// The text listing of every drink, in name order: name, recipe, glass name, one line per
// ingredient, "Category: ", "Price: ", "Cost: ", an empty line. Windows-1252, CR LF; UTF-8
// behind a byte-order mark when a character has no Windows-1252 byte (*wroteUtf8 then
// true). The file is written whole or not at all; a failure to create it gives the
// could-not-create message, any later failure the unrecoverable-error message followed by
// the reason.
Status WriteTextListing(db::Database& db, const QString& path, const ExportProgress& progress = {},
                        bool* wroteUtf8 = nullptr);

// The comma-separated files one export wrote (file names without the folder), and those of
// them written as UTF-8.
struct CsvWritten
{
    QStringList files;
    QStringList utf8;
};

// DRINKS.CSV, DRINKING.CSV and INGREDNT.CSV in folder, each written whole or not at all; a
// table without rows leaves its old file alone. A folder that cannot be written is refused
// before anything is written. Each file is Windows-1252 unless it needs UTF-8 (as the text
// listing); *written tells which files were written, and how.
Status WriteCsvFiles(db::Database& db, const QString& folder, const ExportProgress& progress = {},
                     CsvWritten* written = nullptr);

QString EmptyFileNameMessage();
QString CouldNotCreateMessage(const QString& name);
QString CouldNotCreateTitle();
QString UnrecoverableMessage(const QString& description);
QString FolderNotWritableMessage(const QString& folder);

} // namespace qfx::exchange
