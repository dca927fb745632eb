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
#include <QVariant>

#include <optional>
#include <utility>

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
    // What the amount text says, as numbers: the measured ounces (dashes and splashes
    // included), the pieces counted, and the purchase units to buy (0 where the ingredient
    // has no purchase unit that fits).
    double ounces = 0;
    double pieces = 0;
    int units = 0;
};

// One chosen drink and how many of it will be made.
struct Choice
{
    QString drink;
    int count = 1;
};
QList<Choice> SameCount(const QStringList& drinks, int nCount);
// The name as the printed list gives it: with its own count when that is not the common one
// ("Margarita × 3").
QString ChoiceText(const Choice& choice, int commonCount);

// What the chosen drinks need of one ingredient, gathered line by line.
struct Need
{
    double ounces = 0;       // measured amounts times the drink counts
    bool smallOnly = true;   // every measured amount was a dash, a splash or a pinch
    bool unmeasured = false; // a line gives no amount at all (salt for the rim)
    // Counted pieces by their measure ("Wedge", "Slice", ...), in the order first met.
    QList<std::pair<QString, double>> pieces;
    double pieceCount() const;
};
// Adds one ingredient line (its amount text and ounce count) made nCount times. Pieces
// (sprigs, pieces, wedges, slices) are counted by the number of their amount, never by
// ounces; dashes, splashes and pinches are measured but kept apart as small amounts; a line
// with neither an amount nor an ounce count is unmeasured.
void AddLine(Need& need, const QString& amount, const QVariant& measure, int nCount);

// The ingredient's price list entry: what one purchase unit is called and what it holds
// (ounces, or pieces for goods bought by the piece).
struct PurchaseUnit
{
    QString name;
    double size = 0;
};
// Whether a unit type is bought by the piece: "Each", "Dozen", "Bunch", "Box of 100",
// "Pack of 6", "Bag of 12" and the like.
bool CountsPieces(const QString& unitType);

// The "Amount Required" text of a shopping list row in the units a bartender buys:
// - measured amounts in whole purchase units of the ingredient's price list entry, with
//   what is left over (" 1 × 750 ml Bottle (1.4 oz left over)"); without a purchase unit,
//   in the steps of the chosen system, never below one ounce (Bar) or teaspoon (English);
// - pieces as items: whole units of a unit type bought by the piece (" 12 items (12
//   wedges)", " 1 × Bunch (17 pieces)"), or the pieces themselves (" 3 slices");
// - dashes and splashes under one purchase unit, and unmeasured lines, as one unit "to have
//   on hand" (" 1 × 200 ml Bottle to have on hand").
// *units receives the purchase units the text names (0 when none).
QString PurchaseText(const Need& need, const PurchaseUnit& unit, MeasureSystem system, int* units = nullptr);
// A total of t ounces in the steps of a system, for an ingredient without a purchase unit:
// AmountText, but a total at or below the smallest sensible step is one Ounce (Bar), one
// Tsp. (English) or at least 1 ml (Metric).
QString ShoppingAmountText(double t, MeasureSystem system);

// Makes the list for nCount of each drink named (names of no drink are passed over): the
// drinks' IDs go into tmp_ShopList in one transaction, then the lines of those drinks give
// one row per ingredient, in ingredient name order, its amount as PurchaseText says; an
// ingredient whose lines give no positive amount, no piece and no unmeasured line is left out.
Result<QList<Row>> MakeList(db::Database& db, const QStringList& drinks, int nCount, MeasureSystem system);

// The same, leaving out what the liquor cabinet has on hand when subtractCabinet is set:
// those ingredients (with their amounts) go to *onHand, in the list's order, for the short
// "already have" part of the list.
Result<QList<Row>> MakeList(db::Database& db, const QStringList& drinks, int nCount, MeasureSystem system,
                            bool subtractCabinet, QList<Row>* onHand);
// The same with a count for each drink (a drink named twice counts once, with its first count).
Result<QList<Row>> MakeList(db::Database& db, const QList<Choice>& drinks, MeasureSystem system, bool subtractCabinet,
                            QList<Row>* onHand);

// A saved choice: the chosen drinks, the count box's text, and the drinks that have a count
// of their own (each of them is also in drinks).
struct SavedList
{
    QStringList drinks;
    QString count;
    QList<Choice> ownCounts;
};

// The file's content: "Selected Drinks:", the drinks, "Num Drinks:", the count with one
// leading blank, every line ending in CR LF; Windows-1252 when every name fits it, UTF-8
// behind a byte-order mark otherwise (*used tells which).
// A drink whose count is not nCount is written once more after the count, under the line
// "Drink Counts:", as its count, a tab and its name: a reader that stops after the count line
// (as older releases do) makes every drink the common count.
QByteArray ListFileBytes(const QStringList& drinks, int nCount, TextEncoding* used = nullptr);
QByteArray ListFileBytes(const QList<Choice>& drinks, int nCount, TextEncoding* used = nullptr);
// Writes the file whole or not at all (an existing file stays as it was on a failure).
Status SaveListFile(const QString& path, const QStringList& drinks, int nCount, TextEncoding* used = nullptr);
Status SaveListFile(const QString& path, const QList<Choice>& drinks, int nCount, TextEncoding* used = nullptr);
// The drinks of a saved choice with their counts: their own, or nCount.
QList<Choice> SavedChoices(const SavedList& saved, int nCount);

QString FileMissingMessage(const QString& path);
QString WrongFormatMessage();
QString OverwriteQuestion(const QString& path);
QString MessageTitle();

// Reads a saved choice: the drinks up to the "Num Drinks:" line (blanks around each line
// taken off), then the next line as the count text, then the drinks' own counts when a
// "Drink Counts:" line follows. A file that is missing gives the missing-file message, a
// first line other than "Selected Drinks:" or an own count without its tab the format
// message, an own count that is not from 1 to 9999 the count message, a file that cannot be
// read its path and the reason.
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
