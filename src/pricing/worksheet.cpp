#include "pricing/worksheet.h"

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
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace qfx::pricing {

namespace {

Error entryError(const QString& message)
{
    return Error{ErrWorksheetEntry, message};
}

Error engineError(db::Database& db)
{
    return db.lastError();
}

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
    explicit Steps(const RunProgress& progress) : m_progress(progress) {}
    void start(qint64 total) const
    {
        if (m_progress.start)
            m_progress.start(total);
    }
    // One more step done; false when the run is to stop.
    bool next()
    {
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
        stmt.reset();
        if (step != db::Step::Done)
            return engineError(db);
        ++outcome.drinks;
        if (!steps.next())
            return RunOutcome{0, true};
    }
    return outcome;
}

} // namespace

QString MsgMarkupNotNumber()
{
    return u"The markup precentage is not a valid number"_s;
}
QString MsgMarkupNegative()
{
    return u"The markup percentage must be greater than or equal to zero."_s;
}
QString MsgIncreaseNotNumber()
{
    return u"The precent increase is not a valid number"_s;
}
QString MsgMinimumNotValid()
{
    return u"The minimum price is not valid.  You do not need to put a currency symbol in the price field."_s;
}
QString MsgMinimumNegative()
{
    return u"The minimum price must be greater than or equal to zero."_s;
}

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

std::optional<int> ReadRoundToIndex(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    const qsizetype digitsFrom = end;
    while (end < t.size() && t[end].unicode() >= u'0' && t[end].unicode() <= u'9' && end - digitsFrom < 9)
        ++end;
    if (end == digitsFrom)
        return std::nullopt;
    return t.left(end).toInt();
}

Result<StoredRules> ReadStoredRules(db::Database& db)
{
    StoredRules rules;
    const std::pair<QString, std::optional<QString>*> keys[] = {
        {settings::KeyMarkupOpt(), &rules.markupOpt}, {settings::KeyMarkupPct(), &rules.markupPct},
        {settings::KeyApplyZero(), &rules.applyZero}, {settings::KeyRoundTo(), &rules.roundTo},
        {settings::KeyMinPrice(), &rules.minPrice},
    };
    for (const auto& [key, value] : keys) {
        Result<std::optional<QString>> read = settings::LookupSetting(db, key);
        if (!read)
            return read.error();
        *value = read.value();
    }
    return rules;
}

void ApplyStoredRules(const StoredRules& stored, WorksheetEntries& entries)
{
    if (stored.markupOpt)
        entries.base = *stored.markupOpt == u"Cost" ? MarkupBase::Cost : MarkupBase::Current;
    if (stored.markupPct)
        entries.percentText() = *stored.markupPct;
    if (stored.applyZero)
        entries.zeroOnly = *stored.applyZero == u"True";
    if (stored.roundTo) {
        const std::optional<int> index = ReadRoundToIndex(*stored.roundTo);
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
    QString minimum = entries.minPrice;
    if (const std::optional<Money> m = ReadMoneyEntry(entries.minPrice))
        minimum = m->units() % 100 == 0 ? m->toPlainString(2) : numbers::WriteNumber(m->toDouble());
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
    rule.percent = ReadPercentEntry(entries.percentText()).value_or(0.0);
    if (entries.forceMinimum)
        rule.minimum = ReadMoneyEntry(entries.minPrice);
    rule.rounding = entries.rounding;
    rule.zeroOnly = entries.zeroOnly;
    return rule;
}

Money NewDrinkPrice(const PriceUpdateRule& rule, std::optional<Money> cost, std::optional<Money> price)
{
    const Money base = (rule.base == MarkupBase::Cost ? cost : price).value_or(Money());
    return DrinkPrice(base, rule.percent, rule.minimum, rule.rounding);
}

Result<RunOutcome> RecalculateAllCosts(db::Database& db, const RunProgress& progress)
{
    db::Transaction tx(db);
    if (!tx.started())
        return tx.started().error();

    // The steps: each drink read, each line read, each drink written.
    Steps steps(progress);
    {
        Result<db::Rows> counts = db.select(u"SELECT (SELECT count(*) FROM Drinks), (SELECT count(*) FROM DrinkRel)"_s);
        if (!counts)
            return counts.error();
        steps.start(2 * counts->at(0, 0).toLongLong() + counts->at(0, 1).toLongLong());
    }

    // The ingredients' prices, by ID.
    QHash<qint64, std::pair<std::optional<double>, std::optional<Money>>> priceOfIngredient;
    {
        Result<db::Statement> read = db.prepare(u"SELECT ID, OzPerUnit, UnitPrice FROM Ingredients"_s);
        if (!read)
            return read.error();
        db::Statement& stmt = read.value();
        db::Step step;
        while ((step = stmt.step()) == db::Step::Row) {
            if (stmt.columnType(0) == db::ColumnType::Integer) {
                const std::optional<double> ozPerUnit =
                    stmt.isNull(1) ? std::nullopt : std::optional<double>(stmt.real(1));
                priceOfIngredient.insert(stmt.integer(0), {ozPerUnit, stmt.money(2)});
            }
        }
        if (step != db::Step::Done)
            return engineError(db);
    }

    // The drinks in ID order, each with the group of the drinks that share its name: the
    // cost lookup finds every drink of a name, so they all get the cost of all their lines.
    // (The names are read from an index, which is far smaller than the table.)
    std::vector<std::pair<qint64, int>> drinks; // ID, group (-1: no name, so no line is found)
    QHash<qint64, int> groupOfDrink;
    int groupCount = 0;
    {
        Result<db::Statement> read = db.prepare(u"SELECT ID, Name FROM Drinks"_s);
        if (!read)
            return read.error();
        db::Statement& stmt = read.value();
        QHash<QString, int> groupOfName;
        db::Step step;
        while ((step = stmt.step()) == db::Step::Row) {
            const qint64 id = stmt.integer(0);
            int group = -1;
            if (!stmt.isNull(1)) {
                const QString name = FoldCase(stmt.text(1));
                group = groupOfName.value(name, -1);
                if (group < 0) {
                    group = groupCount++;
                    groupOfName.insert(name, group);
                }
            }
            drinks.emplace_back(id, group);
            groupOfDrink.insert(id, group);
            if (!steps.next())
                return RunOutcome{0, true};
        }
        if (step != db::Step::Done)
            return engineError(db);
    }
    std::sort(drinks.begin(), drinks.end());

    // Every line of a drink, read in the table's own order and then put in the order the
    // cost lookup gives them: by drink, then position (an empty position first), then as
    // stored.
    struct Line
    {
        qint64 drinkId;
        int seqRank; // 0 empty, 1 a number, 2 anything else
        double seq;
        qint64 rowId;
        int group;
        CostLine cost;
    };
    std::vector<Line> lines;
    {
        Result<db::Statement> read = db.prepare(u"SELECT DrinkID, seq, rowid, measure, IngID FROM DrinkRel"_s);
        if (!read)
            return read.error();
        db::Statement& stmt = read.value();
        db::Step step;
        while ((step = stmt.step()) == db::Step::Row) {
            if (!steps.next())
                return RunOutcome{0, true};
            if (stmt.isNull(0))
                continue;
            const qint64 drinkId = stmt.integer(0);
            const int group = groupOfDrink.value(drinkId, -1);
            if (group < 0)
                continue;
            Line line{drinkId, 0, 0.0, stmt.integer(2), group, {}};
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
            if (!stmt.isNull(3))
                line.cost.measure = static_cast<float>(stmt.real(3));
            // A line whose ingredient is missing has no price.
            if (!stmt.isNull(4)) {
                const auto price = priceOfIngredient.constFind(stmt.integer(4));
                if (price != priceOfIngredient.cend()) {
                    line.cost.ozPerUnit = price->first;
                    line.cost.unitPrice = price->second;
                }
            }
            lines.push_back(line);
        }
        if (step != db::Step::Done)
            return engineError(db);
    }
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        if (a.drinkId != b.drinkId)
            return a.drinkId < b.drinkId;
        if (a.seqRank != b.seqRank)
            return a.seqRank < b.seqRank;
        if (a.seqRank == 1 && a.seq != b.seq)
            return a.seq < b.seq;
        return a.rowId < b.rowId;
    });

    std::vector<QList<CostLine>> linesOfGroup(static_cast<std::size_t>(groupCount));
    for (const Line& line : lines)
        linesOfGroup[static_cast<std::size_t>(line.group)].append(line.cost);
    std::vector<Money> costOfGroup;
    costOfGroup.reserve(linesOfGroup.size());
    for (const QList<CostLine>& groupLines : linesOfGroup)
        costOfGroup.push_back(Money::fromDouble(static_cast<double>(RecalculatedCost(groupLines))));
    std::vector<std::pair<qint64, Money>> costs;
    costs.reserve(drinks.size());
    for (const auto& [id, group] : drinks)
        costs.emplace_back(id, group < 0 ? Money() : costOfGroup[static_cast<std::size_t>(group)]);

    Result<RunOutcome> written = writeDrinkField(db, u"cost", costs, steps);
    if (!written || written->cancelled)
        return written;
    Status committed = tx.commit();
    if (!committed)
        return committed.error();
    return written;
}

Result<RunOutcome> UpdatePrices(db::Database& db, const WorksheetEntries& entries, const RunProgress& progress)
{
    Result<PriceUpdateRule> rule = UpdateRuleFrom(entries);
    if (!rule)
        return rule.error();

    db::Transaction tx(db);
    if (!tx.started())
        return tx.started().error();
    Status stored = StoreWorksheetRules(db, entries);
    if (!stored)
        return stored.error();

    // The drinks to update, read in full before any is written.
    QString sql = u"SELECT rowid AS qfx_rowid, cost, Price FROM Drinks ORDER BY ID"_s;
    if (rule->zeroOnly) {
        Result<db::QueryDef> zero = db.queryDef(u"GetZeroPriceDrinks"_s);
        if (!zero)
            return zero.error();
        // The query's text comes from the file: it must pass the stored query check.
        if (Status allowed = zero->check(); !allowed)
            return allowed.error();
        sql = zero->sql();
    }
    std::vector<std::pair<qint64, Money>> prices;
    {
        Result<db::Statement> read = db.prepare(sql);
        if (!read)
            return read.error();
        db::Statement& stmt = read.value();
        const int rowIdCol = stmt.columnIndex("qfx_rowid");
        const int costCol = stmt.columnIndex("cost");
        const int priceCol = stmt.columnIndex("Price");
        if (rowIdCol < 0)
            return Error{ErrNotUpdatable, u"The drinks to price cannot be updated"_s};
        db::Step step;
        while ((step = stmt.step()) == db::Step::Row) {
            prices.emplace_back(stmt.integer(rowIdCol),
                                NewDrinkPrice(rule.value(), stmt.money(costCol), stmt.money(priceCol)));
        }
        if (step != db::Step::Done)
            return engineError(db);
    }

    Steps steps(progress);
    steps.start(static_cast<qint64>(prices.size()));
    Result<RunOutcome> written = writeDrinkField(db, u"Price", prices, steps);
    if (!written || written->cancelled)
        return written;
    Status committed = tx.commit();
    if (!committed)
        return committed.error();
    return written;
}

} // namespace qfx::pricing
