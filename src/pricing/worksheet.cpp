// SPDX-License-Identifier: GPL-3.0-or-later
#include "pricing/worksheet.h"

#include "database/backup.h"
#include "database/settings.h"
#include "database/textmatch.h"
#include "common/measures.h"
#include "common/numbers.h"
#include "pricing/pricerule.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace qfx::pricing {

namespace {

// Gives a refused entry its own error code, so that a caller can tell it from a database failure;
// the text is the check's message, ready to show.
Error entryError(const QString& message)
{
    return Error{ErrWorksheetEntry, message};
}

Error engineError(db::Database& db)
{
    return db.lastError();
}

// Turns infinity and NaN into "no number". A NaN would otherwise pass the range checks further
// down, since both NaN < 0 and NaN > limit are false.
std::optional<double> finite(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

// Counts the steps of a run and asks its progress whether to go on.
class Steps
{
public:
    // Only a reference is kept, so the RunProgress must outlive this object. A default argument
    // does, because it lives until the call that received it has ended.
    explicit Steps(const RunProgress& progress) : m_progress(progress) {}
    void start(qint64 total) const
    {
        if (m_progress.start)
            m_progress.start(total);
    }
    // One more step done; false when the run is to stop.
    bool next()
    {
        // Counted before the question is asked, so the first call reports 1. Without a step
        // function the answer is always to go on.
        ++m_done;
        return !m_progress.step || m_progress.step(m_done);
    }

private:
    const RunProgress& m_progress;
    qint64 m_done = 0;
};

// Gives each drink (rowid, value) its value of the field, a step after each; a row that
// holds the value already is left alone. Gives a cancelled outcome when the run is stopped.
Result<RunOutcome> writeDrinkField(db::Database& db, const char16_t* field,
                                   const std::vector<std::pair<qint64, Money>>& values, Steps& steps)
{
    // A column name cannot be bound, so it is put into the SQL text and must come from a constant
    // in the code. IS NOT treats NULL as a value that differs from a number, so an empty field is
    // written too; with <> such a row would be skipped.
    Result<db::Statement> update =
        db.prepare(u"UPDATE Drinks SET %1 = ?1 WHERE rowid = ?2 AND %1 IS NOT ?1"_s.arg(QString::fromUtf16(field)),
                   {{{}, 0.0}, {{}, 0}});
    if (!update)
        return update.error();
    db::Statement& stmt = update.value();
    RunOutcome outcome;
    for (const auto& [rowId, value] : values) {
        stmt.bindReal(1, value.toDouble());
        stmt.bindInteger(2, rowId);
        const db::Step step = stmt.step();
        // Reset before the next round, because a statement that has been stepped takes new
        // bindings only after a reset.
        stmt.reset();
        if (step != db::Step::Done)
            return engineError(db);
        // Counts the drinks passed, including those that held the value already and were left
        // alone.
        ++outcome.drinks;
        if (!steps.next())
            return RunOutcome{0, true};
    }
    return outcome;
}

} // namespace

// Translated on each call, so the message follows the language installed at that moment. The
// English text is also the key of the translation: a changed letter here needs the same change in
// the translation files.
QString MsgMarkupNotNumber()
{
    return QCoreApplication::translate("Worksheet", "The markup precentage is not a valid number");
}
QString MsgMarkupNegative()
{
    return QCoreApplication::translate("Worksheet", "The markup percentage must be greater than or equal to zero.");
}
QString MsgIncreaseNotNumber()
{
    return QCoreApplication::translate("Worksheet", "The precent increase is not a valid number");
}
QString MsgMinimumNotValid()
{
    return QCoreApplication::translate(
        "Worksheet", "The minimum price is not valid.  You do not need to put a currency symbol in the price field.");
}
QString MsgMinimumNegative()
{
    return QCoreApplication::translate("Worksheet", "The minimum price must be greater than or equal to zero.");
}

// The first reading that succeeds decides. If it gives a number that is not finite, the result is
// nothing and the second reading is not tried.
std::optional<double> ReadPercentEntry(const QString& text)
{
    // The locale's form or the C form; stored text (older entries) with a decimal comma too.
    if (const std::optional<double> typed = numbers::ReadNumber(text))
        return finite(*typed);
    if (const std::optional<double> stored = numbers::ReadStoredNumber(text))
        return finite(*stored);
    return std::nullopt;
}

std::optional<Money> ReadMoneyEntry(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return numbers::ReadMoney(text);
}

// Reads an optional sign and up to nine digits and ignores whatever follows: " 2" gives 2, "3abc"
// gives 3 and "-1" gives -1. The range is left to the caller, which has to refuse the -1.
std::optional<int> ReadRoundToIndex(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    const qsizetype digitsFrom = end;
    // Nine digits are at most 999,999,999, which fits an int, so the conversion cannot overflow. A
    // longer run of digits is cut: "1234567890" reads as 123456789.
    while (end < t.size() && t[end].unicode() >= u'0' && t[end].unicode() <= u'9' && end - digitsFrom < 9)
        ++end;
    if (end == digitsFrom)
        return std::nullopt;
    return t.left(end).toInt();
}

Result<StoredRules> ReadStoredRules(db::Database& db)
{
    StoredRules rules;
    // Pairs each settings key with the member that receives its value, so one loop reads all five.
    // The pointers lead into the local rules and are used only before it is returned.
    const std::pair<QString, std::optional<QString>*> keys[] = {
        {settings::KeyMarkupOpt(), &rules.markupOpt}, {settings::KeyMarkupPct(), &rules.markupPct},
        {settings::KeyApplyZero(), &rules.applyZero}, {settings::KeyRoundTo(), &rules.roundTo},
        {settings::KeyMinPrice(), &rules.minPrice},
    };
    for (const auto& [key, value] : keys) {
        // A missing row is not an error: it arrives as an empty optional and is kept as one. Only
        // a failed lookup ends the reading.
        Result<std::optional<QString>> read = settings::LookupSetting(db, key);
        if (!read)
            return read.error();
        *value = read.value();
    }
    return rules;
}

void ApplyStoredRules(const StoredRules& stored, WorksheetEntries& entries)
{
    // Has to come before the percent, because percentText() picks its box by base. With "Cur" and
    // "10" stored, the 10 goes into increasePct; in the other order it could land in markupPct.
    // Without a "MarkupOpt" row the base already in entries decides.
    if (stored.markupOpt)
        entries.base = *stored.markupOpt == u"Cost" ? MarkupBase::Cost : MarkupBase::Current;
    if (stored.markupPct)
        entries.percentText() = *stored.markupPct;
    if (stored.applyZero)
        entries.zeroOnly = *stored.applyZero == u"True";
    if (stored.roundTo) {
        const std::optional<int> index = ReadRoundToIndex(*stored.roundTo);
        // An index outside the list, such as 7 or -1, leaves the rounding as it was, so a stored
        // value cannot select a step that does not exist.
        if (index && *index >= 0 && *index < RoundingSteps().size())
            entries.rounding = *index;
    }
    if (stored.minPrice) {
        if (*stored.minPrice == u"None") {
            entries.forceMinimum = false;
            entries.minPrice.clear();
        } else {
            entries.forceMinimum = true;
            entries.minPrice = *stored.minPrice;
        }
    }
}

// All five rows are read before the first is applied, so a failed read leaves entries untouched.
Status LoadWorksheetRules(db::Database& db, WorksheetEntries& entries)
{
    Result<StoredRules> stored = ReadStoredRules(db);
    if (!stored)
        return stored.error();
    ApplyStoredRules(stored.value(), entries);
    return {};
}

std::optional<QString> CheckWorksheetEntries(const WorksheetEntries& entries)
{
    // Only the percent of the chosen option is checked; the other box may hold any text, as it is
    // neither stored nor used. A markup must lie between 0 and the limit, while an increase may
    // also be negative, down to minus the limit.
    if (entries.base == MarkupBase::Cost) {
        const std::optional<double> markup = ReadPercentEntry(entries.markupPct);
        if (!markup)
            return MsgMarkupNotNumber();
        if (*markup < 0)
            return MsgMarkupNegative();
        if (*markup > numbers::kMaxPercent)
            return numbers::OutOfRangeMessage(QCoreApplication::translate("Worksheet", "The markup"), 0,
                                              numbers::kMaxPercent);
    } else if (const std::optional<double> increase = ReadPercentEntry(entries.increasePct); !increase) {
        return MsgIncreaseNotNumber();
    } else if (std::fabs(*increase) > numbers::kMaxPercent) {
        return numbers::OutOfRangeMessage(QCoreApplication::translate("Worksheet", "The increase"),
                                          -numbers::kMaxPercent, numbers::kMaxPercent);
    }
    // The text of the minimum matters only while its box is checked. Unreadable, negative and too
    // large are told apart in that order, each with its own message.
    if (entries.forceMinimum) {
        const std::optional<Money> minimum = ReadMoneyEntry(entries.minPrice);
        if (!minimum)
            return MsgMinimumNotValid();
        if (*minimum < Money())
            return MsgMinimumNegative();
        if (minimum->toDouble() > numbers::kMaxMoney)
            return numbers::OutOfRangeMessage(QCoreApplication::translate("Worksheet", "The minimum price"), 0,
                                              numbers::kMaxMoney);
    }
    return std::nullopt;
}

QList<std::pair<QString, QString>> RuleRows(const WorksheetEntries& entries)
{
    // Numbers are stored in the C form, whatever the locale they were typed in.
    const std::optional<double> percent = ReadPercentEntry(entries.percentText());
    // Starts as the typed text, so a minimum that cannot be read as a price is passed on
    // unchanged. StoreWorksheetRules refuses such an entry before it asks for the rows.
    QString minimum = entries.minPrice;
    if (const std::optional<Money> m = ReadMoneyEntry(entries.minPrice))
        minimum = m->units() % 100 == 0 ? m->toPlainString(2) : numbers::WriteNumber(m->toDouble());
    // These forms must stay in step with ApplyStoredRules, which compares "Cost", "True" and
    // "None" letter by letter. With the minimum box clear, "None" replaces whatever text the box
    // still holds.
    return {
        {settings::KeyMarkupOpt(), entries.base == MarkupBase::Cost ? u"Cost"_s : u"Cur"_s},
        {settings::KeyMarkupPct(), percent ? numbers::WriteNumber(*percent) : entries.percentText()},
        {settings::KeyApplyZero(), entries.zeroOnly ? u"True"_s : u"False"_s},
        {settings::KeyRoundTo(), u' ' + QString::number(entries.rounding)},
        {settings::KeyMinPrice(), entries.forceMinimum ? minimum : u"None"_s},
    };
}

Status StoreWorksheetRules(db::Database& db, const WorksheetEntries& entries)
{
    if (const std::optional<QString> refused = CheckWorksheetEntries(entries))
        return entryError(*refused);
    // UpdatePrices calls this function while its own transaction is open, so this one must be able
    // to run inside another.
    db::Transaction tx(db);
    if (!tx.started())
        return tx.started();
    for (const auto& [key, value] : RuleRows(entries)) {
        Status s = settings::WriteSetting(db, key, value);
        if (!s)
            return s;
    }
    return tx.commit();
}

Result<PriceUpdateRule> UpdateRuleFrom(const WorksheetEntries& entries)
{
    if (const std::optional<QString> refused = CheckWorksheetEntries(entries))
        return entryError(*refused);
    PriceUpdateRule rule;
    rule.base = entries.base;
    // The checks have just read the same text successfully, so the fallback of 0.0 does not come
    // into play here.
    rule.percent = ReadPercentEntry(entries.percentText()).value_or(0.0);
    if (entries.forceMinimum)
        rule.minimum = ReadMoneyEntry(entries.minPrice);
    rule.rounding = entries.rounding;
    rule.zeroOnly = entries.zeroOnly;
    return rule;
}

// Worked example: a cost of 1.30 at 150 percent gives 1.30 * 1.5 + 1.30 = 3.25, and with rounding
// index 1 (steps of 0.50) that is raised to 3.50. With a minimum of 4.00 the result is 4.00. An
// empty cost or price starts from zero, so only a minimum can lift it.
Money NewDrinkPrice(const PriceUpdateRule& rule, std::optional<Money> cost, std::optional<Money> price)
{
    const Money base = (rule.base == MarkupBase::Cost ? cost : price).value_or(Money());
    return DrinkPrice(base, rule.percent, rule.minimum, rule.rounding);
}

namespace {

// A line of a drink as the cost sum takes it: a drink's lines are summed by position (an
// empty position first, then numbers, then anything else), then as stored.
struct OrderedLine
{
    int seqRank; // 0 empty, 1 a number, 2 anything else
    double seq;
    qint64 rowId;
    CostLine cost;
};

// The row id settles every tie, so the order is the same on each run. That matters because a
// single-precision sum depends on its order: 16777216 + 1 + 1 stays at 16777216, while 1 + 1 +
// 16777216 gives 16777218.
bool lineBefore(const OrderedLine& a, const OrderedLine& b)
{
    if (a.seqRank != b.seqRank)
        return a.seqRank < b.seqRank;
    if (a.seqRank == 1 && a.seq != b.seq)
        return a.seq < b.seq;
    return a.rowId < b.rowId;
}

using PriceTable = QHash<qint64, std::pair<std::optional<double>, std::optional<Money>>>;

// A line read from "SELECT DrinkID, seq, rowid, measure, IngID ..." with its ingredient's price.
OrderedLine readLine(const db::Statement& stmt, const PriceTable& prices)
{
    OrderedLine line{0, 0.0, stmt.integer(2), {}};
    switch (stmt.columnType(1)) {
    case db::ColumnType::Null:
        break;
    case db::ColumnType::Integer:
    case db::ColumnType::Real:
        line.seqRank = 1;
        line.seq = stmt.real(1);
        break;
    default:
        line.seqRank = 2;
        break;
    }
    // An empty measure stays unset and is not read as 0: without a measure the line counts with
    // its price per ounce alone, while a measure of 0 makes it cost nothing.
    if (!stmt.isNull(3))
        line.cost.measure = static_cast<float>(stmt.real(3));
    // A line whose ingredient is missing has no price.
    if (!stmt.isNull(4)) {
        const auto price = prices.constFind(stmt.integer(4));
        if (price != prices.cend()) {
            line.cost.ozPerUnit = price->first;
            line.cost.unitPrice = price->second;
        }
    }
    return line;
}

// A large change is made only after a copy of the database as it was.
Error NoCopyError(const Error& why)
{
    // Keeps the code of the original error, so callers can still react to the cause; only the text
    // is wrapped.
    return Error{why.code, QCoreApplication::translate("Worksheet", "No copy of the database could be made before the "
                                                                    "change, so nothing was changed: %1")
                               .arg(why.text)};
}

// The drinks read and written together: small enough to keep memory flat at any size.
constexpr qint64 kCostBatch = 4096;

} // namespace

Result<RunOutcome> RecalculateAllCosts(db::Database& db, const RunProgress& progress)
{
    // Made before the transaction opens, so the copy holds the drinks as they were and a failure
    // here leaves nothing to undo.
    if (Result<QString> copy = db::BackupBeforeChange(db); !copy)
        return NoCopyError(copy.error());
    db::Transaction tx(db);
    if (!tx.started())
        return tx.started().error();

    // The steps: each drink read, each line read, each drink written.
    Steps steps(progress);
    qint64 lineCount = 0;
    {
        Result<db::Rows> counts = db.select(u"SELECT (SELECT count(*) FROM Drinks), (SELECT count(*) FROM DrinkRel)"_s);
        if (!counts)
            return counts.error();
        lineCount = counts->at(0, 1).toLongLong();
        // Each drink counts twice, once read and once written, and each line once: 3 drinks with
        // 10 lines make 16 steps. The pass over drinks that share a name takes no steps, so its
        // lines are not counted double.
        steps.start(2 * counts->at(0, 0).toLongLong() + lineCount);
    }

    // The ingredients' prices, by ID.
    PriceTable priceOfIngredient;
    {
        Result<db::Statement> read = db.prepare(u"SELECT ID, OzPerUnit, UnitPrice FROM Ingredients"_s);
        if (!read)
            return read.error();
        db::Statement& stmt = read.value();
        db::Step step;
        while ((step = stmt.step()) == db::Step::Row) {
            // Prices are looked up by integer ID, so an ingredient with any other kind of ID is
            // passed over.
            if (stmt.columnType(0) == db::ColumnType::Integer) {
                const std::optional<double> ozPerUnit =
                    stmt.isNull(1) ? std::nullopt : std::optional<double>(stmt.real(1));
                priceOfIngredient.insert(stmt.integer(0), {ozPerUnit, stmt.money(2)});
            }
        }
        if (step != db::Step::Done)
            return engineError(db);
    }

    // The cost lookup finds every drink of a name, so the drinks that share a name (letter
    // case ignored) all get the cost of all their lines, in drink order. Such drinks share
    // their name key; they, the drinks without a key or a name and those whose key another
    // keyless drink's name would have, are worked out first, the few of them in full. Every other drink is costed alone, as it is passed.
    const QString linesOfDrink = u"SELECT DrinkID, seq, rowid, measure, IngID FROM DrinkRel WHERE DrinkID = ?1"_s;
    // Being in this table is what counts, not the amount: a drink found here takes the stored cost
    // even when it is zero, and its lines are not summed again.
    QHash<qint64, Money> sharedCost;
    {
        // NameKey only narrows the choice; the groups themselves are formed by the folded name
        // below. A drink picked here that matches no other is a group of one and gets the cost of
        // its own lines. ORDER BY ID fixes the order in which a group's lines are added up.
        Result<db::Rows> shared = db.select(
            u"SELECT ID, Name FROM Drinks WHERE Name IS NULL OR NameKey IS NULL OR NameKey IN "
            "(SELECT NameKey FROM Drinks WHERE NameKey IS NOT NULL GROUP BY NameKey HAVING count(*) > 1) OR NameKey IN "
            "(SELECT sortkey(Name) FROM Drinks WHERE NameKey IS NULL AND Name IS NOT NULL) ORDER BY ID"_s);
        if (!shared)
            return shared.error();
        QHash<QString, QList<CostLine>> linesOfName;
        QList<std::pair<qint64, QString>> named;
        Result<db::Statement> read = db.prepare(linesOfDrink, {{{}, 0}});
        if (!read)
            return read.error();
        for (qint64 r = 0; r < shared->count; ++r) {
            const qint64 id = shared->at(r, 0).toLongLong();
            const QVariant name = shared->at(r, 1);
            if (name.isNull()) {
                sharedCost.insert(id, Money()); // no name, so no line is found
                continue;
            }
            const QString folded = FoldCase(name.toString());
            named.append({id, folded});
            read->reset();
            read->bindInteger(1, id);
            std::vector<OrderedLine> lines;
            db::Step step;
            while ((step = read->step()) == db::Step::Row)
                lines.push_back(readLine(read.value(), priceOfIngredient));
            if (step != db::Step::Done)
                return engineError(db);
            // Sorted within the drink before being appended, so a group's lines run by drink ID
            // first and by position second.
            std::sort(lines.begin(), lines.end(), lineBefore);
            QList<CostLine>& group = linesOfName[folded];
            for (const OrderedLine& l : lines)
                group.append(l.cost);
        }
        read->reset();
        // A second loop is needed because a group is complete only when all its drinks have been
        // read. If drink 3 "Mojito" has lines worth 1.00 and drink 8 "MOJITO" lines worth 1.25,
        // both get 2.25; costed during the first loop, drink 3 would miss the 1.25.
        for (const auto& [id, folded] : std::as_const(named))
            sharedCost.insert(id, DrinkPourCost(linesOfName.value(folded)));
    }

    // Every drink in ID order, a batch at a time: its drinks, their lines, then their costs
    // written (the reading statements are done before the first write).
    Result<db::Statement> readDrinks =
        db.prepare(u"SELECT ID FROM Drinks WHERE ID > ?1 ORDER BY ID LIMIT ?2"_s, {{{}, 0}, {{}, kCostBatch}});
    // INDEXED BY makes the preparation fail when that index does not exist or cannot be used, so
    // the DrinkRel_DrinkID index is a precondition. The walk below depends on the order by
    // DrinkID; the order within a drink is left to the sort in finish.
    Result<db::Statement> readLines =
        db.prepare(u"SELECT DrinkID, seq, rowid, measure, IngID FROM DrinkRel INDEXED BY DrinkRel_DrinkID "
                   "WHERE DrinkID BETWEEN ?1 AND ?2 ORDER BY DrinkID"_s,
                   {{{}, 0}, {{}, 0}});
    Result<db::Statement> update =
        db.prepare(u"UPDATE Drinks SET cost = ?1 WHERE rowid = ?2 AND cost IS NOT ?1"_s, {{{}, 0.0}, {{}, 0}});
    if (!readDrinks || !readLines || !update)
        return (!readDrinks ? readDrinks.error() : !readLines ? readLines.error() : update.error());
    qint64 linesRead = 0;

    RunOutcome outcome;
    std::vector<qint64> ids;
    std::vector<std::pair<qint64, Money>> costs;
    std::vector<OrderedLine> lines;
    ids.reserve(kCostBatch);
    costs.reserve(kCostBatch);
    qint64 after = std::numeric_limits<qint64>::min();
    // Each batch begins above the last ID of the one before. With IDs 1 to 5000 the batches are 1
    // to 4096 and 4097 to 5000, and a third, empty one ends the loop. The lowest 64-bit value as
    // the start lets negative IDs take part.
    for (;;) {
        ids.clear();
        readDrinks->reset();
        // Only the starting ID is bound anew; the limit keeps the value it was given at
        // preparation, across each reset.
        readDrinks->bindInteger(1, after);
        db::Step step;
        while ((step = readDrinks->step()) == db::Step::Row) {
            ids.push_back(readDrinks->integer(0));
            if (!steps.next())
                return RunOutcome{0, true};
        }
        readDrinks->reset();
        if (step != db::Step::Done)
            return engineError(db);
        if (ids.empty())
            break;
        after = ids.back();

        costs.clear();
        readLines->reset();
        // The range can also return lines whose drink does not exist, when their DrinkID falls
        // into a gap between two IDs. They count as steps but are not collected.
        readLines->bindInteger(1, ids.front());
        readLines->bindInteger(2, ids.back());
        std::size_t next = 0; // the drink of ids whose lines come next
        lines.clear();
        // Closes one drink and empties lines for the next, so it must run once for each ID, in the
        // order of ids, before a line of a later drink is collected.
        const auto finish = [&](qint64 drink) {
            const auto shared = sharedCost.constFind(drink);
            if (shared != sharedCost.cend()) {
                costs.emplace_back(drink, shared.value());
            } else {
                std::sort(lines.begin(), lines.end(), lineBefore);
                QList<CostLine> cost;
                cost.reserve(static_cast<qsizetype>(lines.size()));
                for (const OrderedLine& l : lines)
                    cost.append(l.cost);
                costs.emplace_back(drink, DrinkPourCost(cost));
            }
            lines.clear();
        };
        while ((step = readLines->step()) == db::Step::Row) {
            ++linesRead;
            if (!steps.next())
                return RunOutcome{0, true};
            const qint64 drink = readLines->integer(0);
            // Both lists are in ID order, so they are walked side by side. With ids 4, 6, 9 and
            // lines for 4, 4, 9, the line of 9 first closes 4 with its two lines, then 6 with
            // none, which costs zero. Drink 9 is closed by the loop after the reading.
            while (next < ids.size() && ids[next] < drink) {
                finish(ids[next]);
                ++next;
            }
            if (next < ids.size() && ids[next] == drink)
                lines.push_back(readLine(readLines.value(), priceOfIngredient));
        }
        readLines->reset();
        if (step != db::Step::Done)
            return engineError(db);
        for (; next < ids.size(); ++next)
            finish(ids[next]);

        // The ID read above is used as the rowid here, so the update depends on the two being the
        // same number.
        for (const auto& [rowId, value] : costs) {
            update->reset();
            update->bindReal(1, value.toDouble());
            update->bindInteger(2, rowId);
            const db::Step written = update->step();
            update->reset();
            if (written != db::Step::Done)
                return engineError(db);
            ++outcome.drinks;
            if (!steps.next())
                return RunOutcome{0, true};
        }
    }
    // The lines the batches did not pass (of no drink, or none at all) are a step each too.
    for (qint64 k = linesRead; k < lineCount; ++k)
        if (!steps.next())
            return RunOutcome{0, true};
    // The commit comes after the last step, so a cancel during the trailing steps still changes no
    // drink.
    Status committed = tx.commit();
    if (!committed)
        return committed.error();
    return outcome;
}

namespace {

// The drinks an update writes: every drink, or the stored query of the drinks without a price.
Result<QString> repriceSql(db::Database& db, bool zeroOnly)
{
    // UpdatePrices finds the columns by name, so a text given here has to supply qfx_rowid, cost
    // and Price, in whatever order.
    if (!zeroOnly)
        return u"SELECT rowid AS qfx_rowid, cost, Price FROM Drinks ORDER BY ID"_s;
    Result<db::QueryDef> zero = db.queryDef(u"GetZeroPriceDrinks"_s);
    if (!zero)
        return zero.error();
    // The query's text comes from the file: it must pass the stored query check.
    if (Status allowed = zero->check(); !allowed)
        return allowed.error();
    return zero->sql();
}

} // namespace

Result<qint64> DrinksToReprice(db::Database& db, bool zeroOnly)
{
    Result<QString> sql = repriceSql(db, zeroOnly);
    if (!sql)
        return sql.error();
    Result<db::Statement> read = db.prepare(sql.value());
    if (!read)
        return read.error();
    qint64 count = 0;
    db::Step step;
    // Steps through the query itself instead of wrapping it in a count, so the stored query's text
    // runs just as it is when the prices are updated.
    while ((step = read->step()) == db::Step::Row)
        ++count;
    if (step != db::Step::Done)
        return engineError(db);
    return count;
}

Result<RunOutcome> UpdatePrices(db::Database& db, const WorksheetEntries& entries, const RunProgress& progress)
{
    // Comes first, so a refused entry ends the run before a copy is made or a transaction is
    // opened.
    Result<PriceUpdateRule> rule = UpdateRuleFrom(entries);
    if (!rule)
        return rule.error();
    if (Result<QString> copy = db::BackupBeforeChange(db); !copy)
        return NoCopyError(copy.error());

    db::Transaction tx(db);
    if (!tx.started())
        return tx.started().error();
    // Stored inside the transaction of the run, so the rules and the prices they produced are
    // committed together.
    Status stored = StoreWorksheetRules(db, entries);
    if (!stored)
        return stored.error();

    Steps steps(progress);
    if (!rule->zeroOnly) {
        // Every drink: one statement, in which the program works out each new price as the
        // row is passed. A cancel or a failure stops the statement, and the transaction
        // changes nothing.
        Result<QVariant> count = db.scalar(u"SELECT count(*) FROM Drinks"_s);
        if (!count)
            return count.error();
        steps.start(count->toLongLong());
        RunOutcome outcome;
        const PriceUpdateRule& r = rule.value();
        // The function captures steps, outcome and r by reference. They are declared before it and
        // so destroyed after it, an order that must be kept while the function is registered.
        db::MoneyFunction newPrice(db, "qfx_new_price", 2,
                                   [&](const std::optional<Money>* args, int) -> db::MoneyFunction::Outcome {
                                       // An error text is the only way to stop the statement from
                                       // inside a row. The flag records that it was a cancel, as
                                       // the statement itself ends like any failed one.
                                       if (!steps.next()) {
                                           outcome.cancelled = true;
                                           return {std::nullopt, u"cancelled"_s};
                                       }
                                       ++outcome.drinks;
                                       return {NewDrinkPrice(r, args[0], args[1]).toDouble(), {}};
                                   });
        // When the function could not be registered, control falls through to the slower way
        // below, which reads the prices first and writes them row by row. The progress is then
        // told its total a second time, with no step taken in between.
        if (newPrice) {
            Result<qint64> written = db.execute(u"UPDATE Drinks SET Price = qfx_new_price(cost, Price)"_s);
            // Tested before written, because a cancelled statement also reports an error and would
            // otherwise be returned as a failure.
            if (outcome.cancelled)
                return RunOutcome{0, true};
            if (!written)
                return written.error();
            Status committed = tx.commit();
            if (!committed)
                return committed.error();
            return outcome;
        }
    }

    // The drinks to update, read in full before any is written.
    Result<QString> sql = repriceSql(db, rule->zeroOnly);
    if (!sql)
        return sql.error();
    // Collected first because the stored query chooses drinks by their price: changing Price while
    // it is still being read could change which rows it returns.
    std::vector<std::pair<qint64, Money>> prices;
    {
        Result<db::Statement> read = db.prepare(sql.value());
        if (!read)
            return read.error();
        db::Statement& stmt = read.value();
        const int rowIdCol = stmt.columnIndex("qfx_rowid");
        const int costCol = stmt.columnIndex("cost");
        const int priceCol = stmt.columnIndex("Price");
        // Without a row id there is nothing to address the update by, so the run ends here, before
        // any price is written.
        if (rowIdCol < 0)
            return Error{ErrNotUpdatable,
                         QCoreApplication::translate("Worksheet", "The drinks to price cannot be updated")};
        db::Step step;
        while ((step = stmt.step()) == db::Step::Row) {
            prices.emplace_back(stmt.integer(rowIdCol),
                                NewDrinkPrice(rule.value(), stmt.money(costCol), stmt.money(priceCol)));
        }
        if (step != db::Step::Done)
            return engineError(db);
    }

    // Only the writes are steps on this path, so the total is the number of drinks collected.
    steps.start(static_cast<qint64>(prices.size()));
    Result<RunOutcome> written = writeDrinkField(db, u"Price", prices, steps);
    // Returning before the commit leaves the prices written so far, and the rules stored above,
    // uncommitted.
    if (!written || written->cancelled)
        return written;
    Status committed = tx.commit();
    if (!committed)
        return committed.error();
    return written;
}

} // namespace qfx::pricing
