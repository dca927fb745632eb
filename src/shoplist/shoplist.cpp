// SPDX-License-Identifier: GPL-3.0-or-later
#include "shoplist/shoplist.h"

#include "common/checkedfile.h"
#include "common/measures.h"
#include "database/drinkstore.h"
#include "database/engine.h"
#include "common/textfile.h"
#include "printing/pageprinter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace qfx::shoplist {

namespace {

// One row of a table that fromSteps scans from the top. The first row whose threshold lies below
// the total supplies the unit, so each table has to run from the largest unit to the smallest.
struct Step
{
    // Kept in single precision because t is. 25.6f is slightly more than the double 25.6, so
    // against a double threshold a total of exactly 25.6f would already count as above a fifth.
    float threshold; // t must be greater than this
    double size;     // ounces of one unit
    const char16_t* singular;
    const char16_t* plural;
    // With size 1, a total of 3.5 gives floor(3.5) + 1 = 4, and exactly 3 gives 4 as well. With
    // rounding, 0.1 ounces in dashes is 3.2 + 1 = 4.2, so 4.
    bool roundedCount; // the count is t / size + 1 rounded, not its whole part + 1
};

// A total at or below the last threshold, 0.03125, matches no row and gets an empty text.
constexpr Step kBar[] = {
    {25.6f, 25.6, u"Fifth", u"Fifths", false},
    {16.0f, 16.0, u"Pint", u"Pints", false},
    {1.0f, 1.0, u"Ounce", u"Ounces", false},
    {0.03125f, 0.03125, u"Dash", u"Dashes", true},
};

constexpr Step kEnglish[] = {
    {128.0f, 128.0, u"Gallon", u"Gallons", false}, {32.0f, 32.0, u"Quart", u"Quarts", false},
    {16.0f, 16.0, u"Pint", u"Pints", false},       {8.0f, 8.0, u"Cup", u"Cups", false},
    {1.0f, 1.0, u"Ounce", u"Ounces", false},       {0.5f, 0.5, u"Tbsp.", u"Tbsp.", false},
    {0.125f, 0.125, u"Tsp.", u"Tsp.", true},
};

// Halves go to the even number.
qint64 roundEven(double v)
{
    // nearbyint follows the current rounding mode, which is ties-to-even unless the program
    // changes it: 2.5 becomes 2 and 3.5 becomes 4. The value must fit qint64 before the cast.
    return static_cast<qint64>(std::nearbyint(v));
}

QString countText(qint64 k, const char16_t* singular, const char16_t* plural)
{
    // The leading blank belongs to the column text. PurchaseText trims it off again before it
    // joins several parts.
    return u' ' + QString::number(k) + u' ' + QString::fromUtf16(k < 2 ? singular : plural);
}

// N is deduced from the array, so a row can be added to a table without a count to keep in step.
template <std::size_t N>
QString fromSteps(float t, const Step (&steps)[N])
{
    for (const Step& s : steps) {
        if (t > s.threshold) {
            // Division is in double; only the comparison above needs the precision of t.
            const double q = static_cast<double>(t) / s.size;
            const qint64 k = s.roundedCount ? roundEven(q + 1.0) : static_cast<qint64>(std::floor(q)) + 1;
            return countText(k, s.singular, s.plural);
        }
    }
    return {};
}

// These three lines are the file format: ListFileBytes writes them and ParseListFile compares them
// exactly, case included. They stay untranslated so that a list saved under one language opens
// under another.
constexpr auto kSelectedLine = u"Selected Drinks:";
constexpr auto kCountLine = u"Num Drinks:";
constexpr auto kOwnCountsLine = u"Drink Counts:";

} // namespace

// The total is compared strictly with each step, so the caller decides what happens to small
// totals; ShoppingAmountText is the variant that never gives an empty text for a positive one.
QString AmountText(float t, MeasureSystem system)
{
    switch (system) {
    case MeasureSystem::Bar:
        return fromSteps(t, kBar);
    case MeasureSystem::English:
        return fromSteps(t, kEnglish);
    case MeasureSystem::Metric:
        // Above one liter the count is whole liters plus one: 40 / 33.8 is 1.18, which gives 2
        // Liters.
        if (t > 33.8f)
            return countText(static_cast<qint64>(std::floor(static_cast<double>(t) / 33.8)) + 1, u"Liter", u"Liters");
        // 30 ounces give 30 * 29.6 = 888 ml. A tiny positive total can round to 0 ml here;
        // ShoppingAmountText raises that to 1.
        if (t > 0.0f)
            return u' ' + QString::number(roundEven(static_cast<double>(t) * 29.6)) + QStringLiteral(" ml");
        return {};
    }
    return {};
}

// Reads only as far as the number goes and ignores the rest: "12 drinks" gives 12, "2.5" gives 2
// (half to even), and "abc" reads as 0 and is refused.
std::optional<int> DrinkCount(const QString& text)
{
    // The number at the start: blanks, a sign, digits, a decimal point and digits.
    const QString s = text.trimmed();
    qsizetype end = 0;
    if (end < s.size() && (s[end] == u'+' || s[end] == u'-'))
        ++end;
    // Tells a real number from a lone sign or point: "+" and "." leave it false and count as 0.
    bool digits = false;
    while (end < s.size() && s[end].isDigit() && s[end].unicode() < 128) {
        ++end;
        digits = true;
    }
    if (end < s.size() && s[end] == u'.') {
        ++end;
        while (end < s.size() && s[end].isDigit() && s[end].unicode() < 128) {
            ++end;
            digits = true;
        }
    }
    const double value = digits ? s.left(end).toDouble() : 0.0;
    // A first, coarse range check that keeps infinities and huge values away from the integer cast
    // in roundEven.
    if (!std::isfinite(value) || value < 0.5 || value > 32767.5)
        return std::nullopt;
    const qint64 n = roundEven(value);
    // The edges of the coarse check still need this one: 0.5 passes it but rounds to 0, and
    // 32767.5 rounds to 32768.
    if (n < 1 || n > 32767)
        return std::nullopt;
    return static_cast<int>(n);
}

bool CountFitsBox(const QString& text)
{
    // Blanks around the text are free, but a sign or a point takes one of the places. A text that
    // passes both this and DrinkCount is therefore at most 9999.
    return text.trimmed().size() <= kCountBoxLength;
}

QString DrinkCountMessage()
{
    return QCoreApplication::translate(
        "ShopList", "Please enter a number greater than or equal to 1 for the number of drinks to make.");
}

namespace {

// Looks a text up at run time in the context "ShopList". Literals reach it through
// QT_TRANSLATE_NOOP with the same context, which is what lets the translation tools find them.
QString translated(const char* text)
{
    return QCoreApplication::translate("ShopList", text);
}

// Rounded to that many decimals, trailing zeros dropped.
QString decimalText(double v, int decimals)
{
    // Rounds halves away from zero before formatting, so the digits don't depend on how the
    // formatter treats a half.
    const double scale = std::pow(10.0, decimals);
    QString t = QString::number(std::round(v * scale) / scale, 'f', decimals);
    // Zeros are dropped only behind a decimal point; without this test a text such as "10" would
    // shrink to "1". 1.40 becomes "1.4" and 2.00 becomes "2".
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t;
}

// Ounces in the words of a system, for what is left over: ounces, or ml under Metric.
QString ouncesText(double oz, MeasureSystem system)
{
    if (system == MeasureSystem::Metric)
        return QString::number(std::llround(oz * 29.6)) + u" ml"_s;
    return decimalText(oz, 1) + u" oz"_s;
}

// Uses the same rounding as ouncesText, so a remainder that would print as 0 is not mentioned.
// 0.04 ounces is nothing in tenths of an ounce, but 1 ml under Metric. A slightly negative
// remainder gives false too.
bool hasLeftOver(double oz, MeasureSystem system)
{
    return system == MeasureSystem::Metric ? std::llround(oz * 29.6) > 0 : std::round(oz * 10.0) > 0;
}

// The words of the counted measures as a shopping list writes them.
struct PieceWord
{
    // Must equal the name amountMeasure gives, which is also the key in Need::pieces. A counted
    // measure without an entry in this table would vanish from the text.
    const char* measure;
    const char* singular;
    const char* plural;
};
// The table holds the untranslated literals; piecesText translates them on each call, so the
// language in force at that moment counts.
constexpr PieceWord kPieceWords[] = {
    {"Sprig", QT_TRANSLATE_NOOP("ShopList", "sprig"), QT_TRANSLATE_NOOP("ShopList", "sprigs")},
    {"Piece", QT_TRANSLATE_NOOP("ShopList", "piece"), QT_TRANSLATE_NOOP("ShopList", "pieces")},
    {"Wedge", QT_TRANSLATE_NOOP("ShopList", "wedge"), QT_TRANSLATE_NOOP("ShopList", "wedges")},
    {"Slice", QT_TRANSLATE_NOOP("ShopList", "slice"), QT_TRANSLATE_NOOP("ShopList", "slices")},
};

// Joins the measures in the order they were first met, as in "3 slices, 2 wedges". Fractions are
// kept to two decimals, and only a number above 1 takes the plural: "0.5 wedge", "1.5 wedges".
QString piecesText(const QList<std::pair<QString, double>>& pieces)
{
    QStringList parts;
    for (const auto& [measure, n] : pieces) {
        for (const PieceWord& w : kPieceWords) {
            if (measure == QLatin1StringView(w.measure))
                parts << decimalText(n, 2) + u' ' + translated(n > 1.0 ? w.plural : w.singular);
        }
    }
    return parts.join(u", "_s);
}

// The measure an amount's word names, read leniently: any letter case, singular or plural,
// "Pinch" with the dashes. Gives the measure's name ("Wedge", "Dash") and the number before
// the word (1 when there is none).
std::optional<std::pair<QString, double>> amountMeasure(const QString& amount)
{
    static const struct
    {
        // The name is the fixed spelling AddLine tests for; the other two are the spellings
        // accepted in an amount.
        const char16_t* name;
        const char16_t* singular;
        const char16_t* plural;
    } kWords[] = {
        {u"Sprig", u"sprig", u"sprigs"},  {u"Piece", u"piece", u"pieces"}, {u"Wedge", u"wedge", u"wedges"},
        {u"Slice", u"slice", u"slices"},  {u"Dash", u"dash", u"dashes"},   {u"Splash", u"splash", u"splashes"},
        {u"Pinch", u"pinch", u"pinches"},
    };
    const QStringView text = QStringView(amount).trimmed();
    // Splits at the first blank: "2 wedges" gives "2" and "wedges". Without a blank the whole text
    // is the word, so "Wedge" alone counts as 1.
    const qsizetype blank = text.indexOf(u' ');
    const QStringView word = blank < 0 ? text : text.mid(blank + 1).trimmed();
    // The word first: most amounts are ounces, which need nothing more here.
    const char16_t* kind = nullptr;
    for (const auto& w : kWords) {
        if (word.compare(QStringView(w.singular), Qt::CaseInsensitive) == 0 ||
            word.compare(QStringView(w.plural), Qt::CaseInsensitive) == 0) {
            kind = w.name;
            break;
        }
    }
    if (!kind)
        return std::nullopt;
    double value = 1.0;
    if (blank >= 0) {
        const std::optional<double> read = ReadDecimal(text.left(blank).toString());
        // A known word behind an unreadable number is treated like an unknown word, so AddLine
        // falls back on the line's ounce count, if it has one.
        if (!read)
            return std::nullopt;
        value = *read;
    }
    return std::pair{QString::fromUtf16(kind), value};
}

} // namespace

// Keeps the order and any repeated names; MakeList is where repeats are dropped.
QList<Choice> SameCount(const QStringList& drinks, int nCount)
{
    QList<Choice> choices;
    choices.reserve(drinks.size());
    for (const QString& d : drinks)
        choices.append({d, nCount});
    return choices;
}

QString ChoiceText(const Choice& choice, int commonCount)
{
    if (choice.count == commonCount)
        return choice.drink;
    return choice.drink + u" × "_s + QString::number(choice.count);
}

double Need::pieceCount() const
{
    // Adds up different measures: 12 wedges and 5 slices are 17 pieces, and that sum is what
    // PurchaseText divides by the size of a unit sold by the piece.
    double n = 0;
    for (const auto& p : pieces)
        n += p.second;
    return n;
}

// Sorts one line into one of three kinds: counted pieces, measured ounces or unmeasured. A piece
// amount ends here whatever its ounce count says, so an ingredient is never counted both ways for
// the same line.
void AddLine(Need& need, const QString& amount, const QVariant& measure, int nCount)
{
    const std::optional<std::pair<QString, double>> read = amountMeasure(amount);
    const QString kind = read ? read->first : QString();
    if (kind == u"Sprig" || kind == u"Piece" || kind == u"Wedge" || kind == u"Slice") {
        const double n = read->second * nCount;
        // Written as a negation so that a NaN is dropped along with zero and negative numbers.
        // Such a line leaves the need untouched; it is not marked unmeasured.
        if (!(n > 0.0))
            return;
        for (auto& p : need.pieces) {
            // One entry per measure, so piecesText names each measure once with its total.
            if (p.first == kind) {
                p.second += n;
                return;
            }
        }
        need.pieces.append({kind, n});
        return;
    }
    // True only when amountMeasure found a word, which is what makes reading its number below
    // valid.
    const bool small = kind == u"Dash" || kind == u"Splash" || kind == u"Pinch";
    double ounces = 0;
    bool measured = false;
    // A stored ounce count wins even for a dash or a splash; the number of the amount is used only
    // when the count is null. A stored 0 still counts as measured.
    if (!measure.isNull()) {
        ounces = static_cast<double>(measure.toFloat()); // stored in single precision
        measured = true;
    } else if (small) {
        // A dash or a pinch with no ounce count: the dash's own measure.
        ounces = static_cast<double>(
                     GetMeasureInfo(kind == u"Splash" ? MeasureUnit::Splash : MeasureUnit::Dash).ouncesPerUnit) *
                 read->second;
        measured = true;
    }
    // An unmeasured line leaves the ounces and smallOnly alone, so it matters to PurchaseText only
    // when nothing else gives an amount.
    if (!measured) {
        need.unmeasured = true;
        return;
    }
    need.ounces += ounces * nCount;
    // One larger measured amount is enough to make the ingredient a normal purchase. A zero amount
    // doesn't count as one.
    if (!small && ounces > 0.0)
        need.smallOnly = false;
}

// Decides how PurchaseUnit::size is read: as a number of pieces when true, as ounces when false.
// "Box of 100" is true, "750 ml Bottle" is false.
bool CountsPieces(const QString& unitType)
{
    // Read without a copy: this runs once for every row of a list.
    const QStringView u = QStringView(unitType).trimmed();
    // These must be the whole name. A longer name that merely begins like one of them, such as
    // "Box Wine", is not sold by the piece.
    static constexpr QStringView kWhole[] = {u"each",  u"dozen", u"bunch", u"piece",  u"pieces", u"item",
                                             u"items", u"box",   u"pack",  u"packet", u"carton"};
    // The blank at the end of each start keeps it to whole words. Some containers count only with
    // "of": "Jar of 20" matches, "Jar" alone does not.
    static constexpr QStringView kStarts[] = {u"box of ",   u"pack of ",   u"packet of ", u"bag of ", u"case of ",
                                              u"bunch of ", u"carton of ", u"dozen ",     u"jar of ", u"tin of "};
    for (const QStringView w : kWhole) {
        if (u.compare(w, Qt::CaseInsensitive) == 0)
            return true;
    }
    for (const QStringView w : kStarts) {
        if (u.startsWith(w, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString ShoppingAmountText(double t, MeasureSystem system)
{
    // Turns away NaN as well as zero and negative totals.
    if (!(t > 0.0))
        return {};
    // Narrowed so that the limits below are compared in the same precision AmountText uses;
    // otherwise a total next to a limit could pass here and come back empty there.
    const float f = static_cast<float>(t);
    switch (system) {
    case MeasureSystem::Bar:
        // Without this floor 0.5 ounces would come out as 0.5 / 0.03125 + 1 = 17 Dashes, which is
        // no quantity to shop for.
        return f > 1.0f ? AmountText(f, system) : u" 1 Ounce"_s;
    case MeasureSystem::English:
        return f > 0.125f ? AmountText(f, system) : u" 1 Tsp."_s;
    case MeasureSystem::Metric:
        return f > 33.8f ? AmountText(f, system)
                         : u' ' + QString::number(std::max<qint64>(1, roundEven(t * 29.6))) + u" ml"_s;
    }
    return {};
}

// Builds up to two parts, pieces first and ounces second, because drinks may use the same
// ingredient both ways. The unmeasured case is looked at only when neither gave a part, and an
// empty result tells MakeList to leave the ingredient out.
QString PurchaseText(const Need& need, const PurchaseUnit& unit, MeasureSystem system, int* units)
{
    const QStringView unitName = QStringView(unit.name).trimmed();
    // Both a name and a positive size are needed; this is also what keeps wholeUnits from dividing
    // by zero.
    const bool known = unit.size > 0.0 && !unitName.isEmpty();
    const bool byPiece = known && CountsPieces(unit.name);
    const bool each = byPiece && unitName.compare(u"each", Qt::CaseInsensitive) == 0;
    // "12 items", "1 × Bunch".
    const auto unitsText = [&](qint64 k) -> QString {
        if (each)
            return QString::number(k) + u' ' +
                   (k == 1 ? translated(QT_TRANSLATE_NOOP("ShopList", "item"))
                           : translated(QT_TRANSLATE_NOOP("ShopList", "items")));
        // The name is filled in last, so a percent sign in it can't be taken for a place marker.
        return translated(QT_TRANSLATE_NOOP("ShopList", "%1 × %2")).arg(k).arg(unitName);
    };
    const auto wholeUnits = [](double wanted, double size) {
        // The small allowance absorbs rounding in the summed amounts: a quotient of 3.0000001 buys
        // 3 units, not 4. However little is wanted, at least one unit is bought.
        return std::max<qint64>(1, static_cast<qint64>(std::ceil(wanted / size - 1e-6)));
    };
    int bought = 0;
    QStringList parts;
    const double pieces = need.pieceCount();
    if (pieces > 0.0) {
        const QString which = piecesText(need.pieces);
        // 14 wedges of a fruit sold as "Dozen" with size 12 give ceil(14 / 12) = 2, so "2 × Dozen
        // (14 wedges)".
        if (byPiece) {
            const qint64 k = wholeUnits(pieces, unit.size);
            bought += static_cast<int>(k);
            parts << unitsText(k) + u" ("_s + which + u')';
        } else {
            // The unit is missing or holds ounces, so pieces can't be turned into units; the text
            // names the pieces and the unit count stays as it is.
            parts << which;
        }
    }
    if (need.ounces > 0.0) {
        // Small amounts are worded as a stock item while one unit covers them, or while there is
        // no ounce unit to compare them with. Dashes that add up to more than one bottle are
        // bought like anything else.
        const bool onHand = need.smallOnly && (!known || byPiece || need.ounces <= unit.size);
        if (known && !byPiece) {
            // 24 ounces from a bottle of 25.4 give one bottle and 1.4 ounces left over.
            const qint64 k = wholeUnits(need.ounces, unit.size);
            bought += static_cast<int>(k);
            // Can fall a hair below zero because of the allowance in wholeUnits; hasLeftOver
            // rounds that away.
            const double left = static_cast<double>(k) * unit.size - need.ounces;
            // No remainder is given here: one unit covers the need, so nearly the whole bottle
            // would be left.
            if (onHand)
                parts << unitsText(k) + u' ' + translated(QT_TRANSLATE_NOOP("ShopList", "to have on hand"));
            else if (hasLeftOver(left, system))
                parts << unitsText(k) + u" ("_s +
                             translated(QT_TRANSLATE_NOOP("ShopList", "%1 left over")).arg(ouncesText(left, system)) +
                             u')';
            else
                parts << unitsText(k);
        } else if (onHand && need.ounces <= 1.0) {
            // Reached without an ounce unit. Above one ounce the amount itself is given instead,
            // even when it is all dashes.
            parts << translated(QT_TRANSLATE_NOOP("ShopList", "some to have on hand"));
        } else {
            // Trimmed because the one leading blank of the column is added at the end, in front of
            // the joined parts.
            parts << ShoppingAmountText(need.ounces, system).trimmed();
        }
    }
    if (parts.isEmpty() && need.unmeasured) {
        if (known) {
            // Nothing says how much is needed, so a single unit stands for it.
            bought = 1;
            parts << unitsText(1) + u' ' + translated(QT_TRANSLATE_NOOP("ShopList", "to have on hand"));
        } else {
            parts << translated(QT_TRANSLATE_NOOP("ShopList", "some to have on hand"));
        }
    }
    // Set before the empty return below, so the caller's number is written in every case.
    if (units)
        *units = bought;
    if (parts.isEmpty())
        return {};
    return u' ' + parts.join(u"; "_s);
}

Result<QList<Row>> MakeList(db::Database& db, const QStringList& drinks, int nCount, MeasureSystem system)
{
    return MakeList(db, SameCount(drinks, nCount), system, false, nullptr);
}

Result<QList<Row>> MakeList(db::Database& db, const QStringList& drinks, int nCount, MeasureSystem system,
                            bool subtractCabinet, QList<Row>* onHand)
{
    return MakeList(db, SameCount(drinks, nCount), system, subtractCabinet, onHand);
}

// Works in three stages: the chosen IDs go into tmp_ShopList, the lines of those drinks are summed
// into one Entry per ingredient, and the sorted entries become rows. Any database error ends it
// with that error and no list.
Result<QList<Row>> MakeList(db::Database& db, const QList<Choice>& drinks, MeasureSystem system, bool subtractCabinet,
                            QList<Row>* onHand)
{
    // Lives outside the transaction's block because the summing further down needs each drink's
    // count by its ID.
    QHash<qint64, int> counts;
    {
        // The block ends tx before the lines are read, so the query below runs on the committed
        // table.
        db::Transaction tx(db);
        if (!tx.started())
            return tx.started().error();
        // Rows of an earlier list would otherwise bring their drinks into this one.
        if (Result<qint64> cleared = db.execute(QStringLiteral("DELETE FROM tmp_ShopList")); !cleared)
            return cleared.error();
        DrinkStore store(db);
        for (const Choice& c : drinks) {
            Result<std::optional<qint64>> id = store.DrinkId(c.drink);
            if (!id)
                return id.error();
            // Repeats are found by ID, not by name, so two names that lead to the same drink also
            // count once. Skipping here keeps the first count and avoids inserting the ID twice.
            if (!id.value() || counts.contains(**id))
                continue;
            counts.insert(**id, c.count);
            Result<qint64> added =
                db.execute(QStringLiteral("INSERT INTO tmp_ShopList (ID) VALUES (?1)"), {{QString(), **id}});
            if (!added)
                return added.error();
        }
        if (Status s = tx.commit(); !s)
            return s.error();
    }
    // Every line of the chosen drinks with its ingredient's price list entry, in the list's
    // order: by ingredient name, each ingredient's lines together.
    // Every line of the chosen drinks with its ingredient. The lines are gathered by
    // ingredient here and the ingredients then put in the list's order, as the engine orders
    // names: by name key (its bytes; none first), then by name with ASCII letters of either
    // case alike, then by ID. That spares the engine sorting every line.
    Result<db::Statement> lines = db.prepare(
        QStringLiteral("SELECT R.IngID, R.DrinkID, R.amount, R.measure, I.IngredientKey, I.Ingredient, I.UnitType, "
                       "I.OzPerUnit, I.Selected "
                       "FROM DrinkRel AS R JOIN Ingredients AS I ON I.ID = R.IngID "
                       "WHERE R.DrinkID IN (SELECT S.ID FROM tmp_ShopList AS S)"));
    if (!lines)
        return lines.error();
    db::Statement& s = lines.value();
    // The running total of one ingredient, with the values the sort needs. The ingredient's own
    // columns are taken from its first line, since they are the same on each.
    struct Entry
    {
        qint64 id = 0;
        // Kept apart from the key bytes because a null key and an empty one look alike there, yet
        // null sorts first.
        bool keyNull = true;
        QByteArray key;
        QByteArray nameBytes;
        QString name;
        PurchaseUnit unit;
        bool had = false;
        Need need;
    };
    QList<Entry> entries;
    // Maps an ingredient ID to an index, not a pointer, since entries may move as the list grows.
    // The sort makes the indexes stale, so the map must not be used after it.
    QHash<qint64, qsizetype> at;
    db::Step step;
    while ((step = s.step()) == db::Step::Row) {
        const qint64 id = s.integer(0);
        auto found = at.constFind(id);
        if (found == at.constEnd()) {
            Entry e;
            e.id = id;
            e.keyNull = s.isNull(4);
            e.key = s.utf8(4).toByteArray();
            e.nameBytes = s.utf8(5).toByteArray();
            e.name = QString::fromUtf8(e.nameBytes);
            e.unit = {s.text(6), s.real(7)};
            e.had = s.integer(8) != 0;
            // The size before the append is the index the new entry is about to get, so these two
            // lines can't be swapped.
            found = at.insert(id, entries.size());
            entries.append(std::move(e));
        }
        // A null column is passed on as a null QVariant; read as a number it would be 0, and
        // AddLine would take the line for measured. The count is found for each line, as the query
        // returns only drinks recorded in counts.
        AddLine(entries[*found].need, s.text(2), s.isNull(3) ? QVariant() : QVariant(s.real(3)),
                counts.value(s.integer(1)));
    }
    // The loop also ends on an error. Without this test a list cut short would be handed back as
    // complete.
    if (step != db::Step::Done)
        return db.lastError();
    // Compares like a three-way operator, giving -1, 0 or 1. Only A to Z are folded, so accented
    // letters of different case remain different.
    const auto noCase = [](const QByteArray& x, const QByteArray& y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        const qsizetype n = std::min(x.size(), y.size());
        for (qsizetype i = 0; i < n; ++i) {
            // Plain char may be signed, which would put the bytes of non-ASCII letters before the
            // ASCII ones.
            const auto cx = static_cast<unsigned char>(lower(x[i]));
            const auto cy = static_cast<unsigned char>(lower(y[i]));
            if (cx != cy)
                return cx < cy ? -1 : 1;
        }
        return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
    };
    std::sort(entries.begin(), entries.end(), [&noCase](const Entry& x, const Entry& y) {
        if (x.keyNull != y.keyNull)
            return x.keyNull;
        // memcmp covers only the shared length; when that part is equal, the shorter key comes
        // first.
        if (const int k = std::memcmp(x.key.constData(), y.key.constData(),
                                      static_cast<std::size_t>(std::min(x.key.size(), y.key.size())));
            k != 0)
            return k < 0;
        if (x.key.size() != y.key.size())
            return x.key.size() < y.key.size();
        if (const int c = noCase(x.nameBytes, y.nameBytes); c != 0)
            return c < 0;
        // The ID settles every remaining tie. std::sort doesn't keep equal elements in order, so
        // without it two ingredients of the same name could change places.
        return x.id < y.id;
    });
    QList<Row> list;
    for (const Entry& e : std::as_const(entries)) {
        // The unit count starts at 0 and is filled in by PurchaseText on the next line.
        Row row{e.name, {}, e.need.ounces > 0.0 ? e.need.ounces : 0.0, e.need.pieceCount(), 0};
        row.amount = PurchaseText(e.need, e.unit, system, &row.units);
        if (row.amount.isEmpty())
            continue;
        if (subtractCabinet && e.had) {
            if (onHand)
                onHand->append(row);
            // Outside the test for onHand, so what the cabinet holds is left out of the list even
            // when the caller doesn't ask for it.
            continue;
        }
        list.append(row);
    }
    return list;
}

QByteArray ListFileBytes(const QStringList& drinks, int nCount, TextEncoding* used)
{
    return ListFileBytes(SameCount(drinks, nCount), nCount, used);
}

// Builds the whole text first and encodes it once at the end, because the encoding depends on
// every name in it.
QByteArray ListFileBytes(const QList<Choice>& drinks, int nCount, TextEncoding* used)
{
    QString text;
    const auto line = [&text](QStringView l) {
        text += l;
        text += u"\r\n";
    };
    line(kSelectedLine);
    for (const Choice& d : drinks)
        line(d.drink);
    line(kCountLine);
    line(QString(u' ' + QString::number(nCount)));
    // When all counts agree the extra part is left out and the file ends with the common count.
    const bool own =
        std::any_of(drinks.cbegin(), drinks.cend(), [nCount](const Choice& c) { return c.count != nCount; });
    if (own) {
        line(kOwnCountsLine);
        for (const Choice& d : drinks) {
            // With a common count of 10, a drink wanted 3 times gets the line "3", tab, name;
            // drinks at 10 are not repeated.
            if (d.count != nCount)
                line(QString(QString::number(d.count) + u'\t' + d.drink));
        }
    }
    return EncodeTextFile(text, used);
}

Status SaveListFile(const QString& path, const QStringList& drinks, int nCount, TextEncoding* used)
{
    return SaveListFile(path, SameCount(drinks, nCount), nCount, used);
}

Status SaveListFile(const QString& path, const QList<Choice>& drinks, int nCount, TextEncoding* used)
{
    const auto failed = [&path](const QString& why) {
        return Error{ErrFile,
                     QCoreApplication::translate("ShopList", "The file '%1' could not be written: %2").arg(path, why)};
    };
    std::unique_ptr<CheckedFile> file = CheckedFile::Open(path);
    file->Write(ListFileBytes(drinks, nCount, used));
    // The outcome is looked at once, at the commit, and the file object supplies the reason for
    // the message.
    if (Status s = file->Commit(); !s)
        return failed(file->Why());
    return {};
}

// Matches by exact name. A drink listed twice gets the same own count both times, and an own count
// for a name not among the drinks has no effect.
QList<Choice> SavedChoices(const SavedList& saved, int nCount)
{
    QList<Choice> choices = SameCount(saved.drinks, nCount);
    for (Choice& c : choices) {
        for (const Choice& own : saved.ownCounts) {
            if (own.drink == c.drink) {
                // The first entry for a name wins, in keeping with MakeList, which uses the first
                // count of a repeated drink.
                c.count = own.count;
                break;
            }
        }
    }
    return choices;
}

QString FileMissingMessage(const QString& path)
{
    return QCoreApplication::translate("ShopList", "The file '%1' Could not be found.").arg(path);
}

QString WrongFormatMessage()
{
    return QCoreApplication::translate("ShopList", "This file is not in the correct format for a saved shopping list.");
}

QString OverwriteQuestion(const QString& path)
{
    return QCoreApplication::translate("ShopList", "The file '%1' already exists.  Do you want ot overwrite it?")
        .arg(path);
}

QString MessageTitle()
{
    return QCoreApplication::translate("ShopList", "Shopping List");
}

Result<SavedList> ParseListFile(const QByteArray& bytes)
{
    // Splitting at the line feed and then cutting a carriage return accepts files with either kind
    // of line end.
    QStringList lines = DecodeTextFile(bytes).split(u'\n');
    for (QString& l : lines) {
        if (l.endsWith(u'\r'))
            l.chop(1);
    }
    if (lines.isEmpty() || lines.first().trimmed() != kSelectedLine)
        return Error{ErrFormat, WrongFormatMessage()};
    SavedList saved;
    qsizetype i = 1;
    // If the count line is missing, the loop runs to the end: every line is taken as a drink and
    // the count stays empty, without an error.
    for (; i < lines.size(); ++i) {
        const QString l = lines[i].trimmed();
        if (l == kCountLine)
            break;
        if (!l.isEmpty())
            saved.drinks.append(l);
    }
    // The count is handed on as text, unchecked; only the drinks' own counts are validated here.
    if (i + 1 < lines.size())
        saved.count = lines[i + 1].trimmed();
    // Steps over the count line and the count itself. This may lead past the end, so the code
    // below tests i before each access.
    i += 2;
    while (i < lines.size() && lines[i].trimmed().isEmpty())
        ++i;
    // Anything else found after the count is ignored.
    if (i < lines.size() && lines[i].trimmed() == kOwnCountsLine) {
        for (++i; i < lines.size(); ++i) {
            const QString l = lines[i].trimmed();
            if (l.isEmpty())
                continue;
            // Searched after trimming, so a line holding a count and a tab but no name has lost
            // its tab and gets the format error.
            const qsizetype tab = l.indexOf(u'\t');
            if (tab < 0)
                return Error{ErrFormat, WrongFormatMessage()};
            const QString count = l.left(tab).trimmed();
            // The length is tested first: "10000" is within DrinkCount's range but has five
            // characters, so it is refused with the count message.
            const std::optional<int> n = CountFitsBox(count) ? DrinkCount(count) : std::nullopt;
            if (!n)
                return Error{ErrFormat, DrinkCountMessage()};
            saved.ownCounts.append({l.mid(tab + 1).trimmed(), *n});
        }
    }
    return saved;
}

Result<SavedList> ReadListFile(const QString& path)
{
    // Tested ahead of opening so that a missing file gets its own error code and message.
    if (!QFileInfo::exists(path))
        return Error{ErrFileMissing, FileMissingMessage(path)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error{ErrFile, QCoreApplication::translate("ShopList", "The file '%1' could not be read: %2")
                                  .arg(path, file.errorString())};
    // A saved choice is a few lines; a file far larger is not one.
    constexpr qint64 kMaxBytes = 16 * 1024 * 1024;
    // Checked before reading, so an oversized file never gets loaded into memory.
    if (file.size() > kMaxBytes)
        return Error{ErrFormat, WrongFormatMessage()};
    const QByteArray bytes = file.readAll();
    // readAll can return part of the file when it fails; without this test that part would be
    // parsed as a whole list.
    if (file.error() != QFileDevice::NoError)
        return Error{ErrFile, QCoreApplication::translate("ShopList", "The file '%1' could not be read: %2")
                                  .arg(path, file.errorString())};
    return ParseListFile(bytes);
}

QString SystemText(MeasureSystem system)
{
    switch (system) {
    case MeasureSystem::Bar:
        return QCoreApplication::translate("ShopList", "Bar measurements.");
    case MeasureSystem::English:
        return QCoreApplication::translate("ShopList", "English measurements.");
    case MeasureSystem::Metric:
        return QCoreApplication::translate("ShopList", "Metric measurements.");
    }
    return {};
}

namespace {

// The printed list's pages: a line that would run into the foot of the page starts a new
// page, which repeats the title and the heading of the part that goes on; every page, the
// last included, gets its number at the foot.
class ListPages
{
public:
    // Keeps only a reference, so the printer must outlive this object. PrintList draws through the
    // same printer, and both share its position and font.
    explicit ListPages(print::PagePrinter& p) : m_p(p) {}

    void title()
    {
        m_p.setFont(kArial, 18);
        centred(QCoreApplication::translate("ShopList", "Quaffix Shopping List"));
    }

    // The heading of a part of the list, kept for the pages it goes on to.
    void heading(const QString& text)
    {
        m_heading = text;
        room(2);
        m_p.setFont(kArial, 10, true);
        m_p.printLine(text);
        // Leaves the small font set for the lines that follow; callers rely on that.
        m_p.setFont(kArial, 8);
    }

    // Before a line of the current 8-point text: a new page when it would not fit.
    void room(int lines = 1)
    {
        // Set before measuring, since the text height depends on the current font.
        m_p.setFont(kArial, 8);
        const double h = m_p.textHeight(QStringLiteral("Xy"));
        if (m_p.currentY() + (lines + kFootLines) * h <= m_p.printableHeight() + 1e-9)
            return;
        // Must come before newPage, because the number belongs on the page being left.
        footer();
        m_p.newPage();
        title();
        // title() has switched to the large font, so the small one is restored before the line
        // feed.
        m_p.setFont(kArial, 8);
        m_p.newLine();
        // Empty until the first heading, when there is no part to continue.
        if (!m_heading.isEmpty()) {
            m_p.setFont(kArial, 10, true);
            m_p.printLine(translated(QT_TRANSLATE_NOOP("ShopList", "%1 (continued)")).arg(m_heading));
            m_p.setFont(kArial, 8);
            m_p.newLine();
        }
    }

    // "Page n" centred at the foot of the page.
    void footer()
    {
        m_p.setFont(kArial, 8);
        const double h = m_p.textHeight(QStringLiteral("Xy"));
        const QString text = QCoreApplication::translate("ShopList", "Page %1").arg(m_p.pageNumber());
        // Starts one text height above the bottom edge, wherever the last line ended. The width is
        // measured in the font set above, so the font has to come first.
        m_p.setPosition(m_p.printableWidth() / 2 - m_p.textWidth(text) / 2, m_p.printableHeight() - h);
        m_p.printLine(text);
    }

    void centred(const QString& text)
    {
        // Changes only the horizontal position; the caller sets the font beforehand, because the
        // width is measured with it.
        m_p.setPosition(m_p.printableWidth() / 2 - m_p.textWidth(text) / 2, m_p.currentY());
        m_p.printLine(text);
    }

private:
    static constexpr int kFootLines = 2; // the page number and a line above it
    inline static const QString kArial = QStringLiteral("Arial");
    print::PagePrinter& m_p;
    QString m_heading;
};

} // namespace

// Lays the document out from top to bottom in one pass. Each line of a part asks pages.room() for
// space first, which may turn the page and repeat the heading.
Status PrintList(print::PagePrinter& p, const QStringList& drinks, const QString& countText, MeasureSystem system,
                 const QList<Row>& rows, const QDateTime& now, const QList<Row>& onHand)
{
    const QString arial = QStringLiteral("Arial");
    const auto at = [&p](int column, const QString& text) {
        p.moveToColumn(column);
        p.printText(text);
    };
    ListPages pages(p);
    // Letter paper, portrait, as every page layout asks the printer for it.
    p.setPaperSize(8.5, 11);
    // Set before anything is drawn, since the centring and the page breaks depend on the size of
    // the printable area.
    p.setOrientation(print::Orientation::Portrait);

    pages.title();
    p.setFont(arial, 8);
    p.newLine();
    // The default locale supplies the day and month names and the form of the time.
    const QLocale locale;
    pages.centred(locale.toString(now, QStringLiteral("dddd, MMMM d, yyyy")) + QStringLiteral(" - ") +
                  locale.toString(now.time(), QLocale::LongFormat));
    pages.centred(QCoreApplication::translate("ShopList", "Printed with Quaffix"));
    p.newLine();

    pages.heading(QCoreApplication::translate("ShopList", "Selected Drinks"));
    p.newLine();
    constexpr int kColumns[] = {5, 50, 95};
    for (qsizetype i = 0; i < drinks.size(); ++i) {
        // Asked only at the start of a row, so three drinks that share a line are never split
        // between two pages.
        if (i % 3 == 0)
            pages.room();
        at(kColumns[i % 3], drinks[i]);
        if (i % 3 == 2)
            p.newLine();
    }
    // Two line ends: the first ends a row still open.
    p.newLine();
    p.newLine();

    pages.heading(QCoreApplication::translate("ShopList", "Settings"));
    p.newLine();
    pages.room();
    // Shows the count as the text it was given, not as a number worked out here.
    at(5, QCoreApplication::translate("ShopList", "%1 drinks using %2").arg(countText, SystemText(system)));
    p.newLine();

    p.newLine();
    pages.heading(QCoreApplication::translate("ShopList", "Shopping List"));
    p.newLine();
    for (const Row& r : rows) {
        pages.room();
        at(5, r.ingredient);
        at(50, r.amount);
        p.newLine();
    }
    if (!onHand.isEmpty()) {
        p.newLine();
        pages.heading(QCoreApplication::translate("ShopList", "Already Have"));
        p.newLine();
        for (const Row& r : onHand) {
            pages.room();
            at(5, r.ingredient);
            at(50, r.amount);
            p.newLine();
        }
    }
    // room() adds a foot only when it turns a page, so the last page needs its own.
    pages.footer();
    // The status of ending the document is the only result the caller gets for the whole print.
    return p.endDocument();
}

} // namespace qfx::shoplist
