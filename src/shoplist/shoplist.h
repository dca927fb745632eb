// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The shopping list: what must be bought to make a number of each chosen drink, in whole
// purchase quantities of one of three systems of measures; the saved choice (.LST files);
// and the printed list.

#include "common/result.h"
#include "common/textfile.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qfx::db {
class Database;
}
namespace qfx::print {
class PagePrinter;
}

namespace qfx::shoplist {

enum class MeasureSystem { Bar, English, Metric };

// The text of the "Amount Required" column for a total of t ounces: one blank, the count,
// one blank and the unit word (" 4 Ounces", " 2 Fifths", " 888 ml"). Empty when t is at or
// below the smallest step of the Bar or English system.
QString AmountText(float t, MeasureSystem system);

// The count of each drink as the box holds it: the number at the start of the text (0 when
// there is none), rounded to a whole number; nothing when it is not from 1 to 32767.
std::optional<int> DrinkCount(const QString& text);
QString DrinkCountMessage();
// The count box holds at most four characters: a saved or given count text longer than that
// (blanks around it aside) is refused with the count message rather than cut.
inline constexpr int kCountBoxLength = 4;
bool CountFitsBox(const QString& text);

struct Row
{
    QString ingredient;
    QString amount;
};

// Makes the list for nCount of each drink named (names of no drink are passed over): the
// drinks' IDs go into tmp_ShopList in one transaction, then ShoppingListQuery gives one row
// per ingredient; ingredients whose total is not above 0 are left out.
Result<QList<Row>> MakeList(db::Database& db, const QStringList& drinks, int nCount, MeasureSystem system);

// The same, leaving out what the liquor cabinet has on hand when subtractCabinet is set:
// those ingredients (with their amounts) go to *onHand, in the list's order, for the short
// "already have" part of the list.
Result<QList<Row>> MakeList(db::Database& db, const QStringList& drinks, int nCount, MeasureSystem system,
                            bool subtractCabinet, QList<Row>* onHand);

// A saved choice: the chosen drinks and the count box's text.
struct SavedList
{
    QStringList drinks;
    QString count;
};

// The file's content: "Selected Drinks:", the drinks, "Num Drinks:", the count with one
// leading blank, every line ending in CR LF; Windows-1252 when every name fits it, UTF-8
// behind a byte-order mark otherwise (*used tells which).
QByteArray ListFileBytes(const QStringList& drinks, int nCount, TextEncoding* used = nullptr);
// Writes the file whole or not at all (an existing file stays as it was on a failure).
Status SaveListFile(const QString& path, const QStringList& drinks, int nCount, TextEncoding* used = nullptr);

QString FileMissingMessage(const QString& path);
QString WrongFormatMessage();
QString OverwriteQuestion(const QString& path);
QString MessageTitle();

// Reads a saved choice: the drinks up to the "Num Drinks:" line (blanks around each line
// taken off), then the next line as the count text. A file that is missing gives the
// missing-file message, a first line other than "Selected Drinks:" the format message, a
// file that cannot be read its path and the reason.
Result<SavedList> ReadListFile(const QString& path);
// The same from bytes (what the reader does once the file is read).
Result<SavedList> ParseListFile(const QByteArray& bytes);

// The measure words of the printed settings line.
QString SystemText(MeasureSystem system);

// Prints the list: the title, the date line and the credit line, the chosen drinks three
// to a line, the settings and the rows; then ends the document.
// What the liquor cabinet already has (onHand), when given, follows as "Already Have".
Status PrintList(print::PagePrinter& printer, const QStringList& drinks, const QString& countText, MeasureSystem system,
                 const QList<Row>& rows, const QDateTime& now, const QList<Row>& onHand = {});

} // namespace qfx::shoplist
