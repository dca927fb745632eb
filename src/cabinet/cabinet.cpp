// SPDX-License-Identifier: GPL-3.0-or-later
#include "cabinet/cabinet.h"

#include "database/settings.h"
#include "database/textmatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <limits>
#include <vector>

namespace qfx::cabinet {

namespace {

Error engineError(db::Database& db)
{
    return db.lastError();
}

// Steps a statement that gives at most one row to its end; the first column of its row
// (a null QString when it gives none). False on an engine error.
bool stepOne(db::Statement& stmt, QString* firstColumn, bool* gotRow)
{
    *gotRow = false;
    db::Step step;
    while ((step = stmt.step()) == db::Step::Row) {
        if (!*gotRow && firstColumn)
            *firstColumn = stmt.text(0);
        *gotRow = true;
    }
    stmt.reset();
    return step == db::Step::Done;
}

// Placeholder values for statements whose keys are bound row by row.
const db::Params kOneKey = {{QString(), QVariant(qint64(0))}};
const db::Params kTwoKeys = {{QString(), QVariant(qint64(0))}, {QString(), QVariant(qint64(0))}};

// The relation rows of every drink in DrinkID order, read from the index on DrinkID alone.
const QString kRelationWalk = QStringLiteral("SELECT DrinkID, IngID FROM DrinkRel INDEXED BY DrinkRel_DrinkID "
                                             "WHERE DrinkID IS NOT NULL ORDER BY DrinkID");

} // namespace

bool NameLess(const QString& a, const QString& b)
{
    const QString ka = SortKey(a);
    const QString kb = SortKey(b);
    if (ka != kb)
        return ka < kb;
    return a < b;
}

QString EmptyCabinetText()
{
    return QCoreApplication::translate(
        "Cabinet", "You must select at least one ingredient for the Liquor Cabinet feature to work.");
}

QString NothingFoundText()
{
    return QCoreApplication::translate("Cabinet",
                                       "There were no drinks found that match the ingredients you selected.");
}

// ---- the two lists --------------------------------------------------------------------

Status CabinetLists::Load(db::Database& db)
{
    m_possible.clear();
    m_selected.clear();
    Result<std::unique_ptr<db::Recordset>> rs = db.openQuery(QStringLiteral("GetIngList"));
    if (!rs)
        return rs.error();
    db::Recordset& r = *rs.value();
    const int typeCol = r.fieldIndex(QStringLiteral("IngType"));
    const int nameCol = r.fieldIndex(QStringLiteral("Ingredient"));
    const int idCol = r.fieldIndex(QStringLiteral("ID"));
    const int selCol = r.fieldIndex(QStringLiteral("Selected"));
    bool first = true;
    QString type;
    for (r.moveFirst(); !r.isEof(); r.moveNext()) {
        const QString rowType = r.field(typeCol).toString();
        if (first || rowType != type) {
            m_possible.append({rowType, 0, true});
            type = rowType;
            first = false;
        }
        const Ingredient ing{r.field(idCol).toLongLong(), r.field(nameCol).toString()};
        const QVariant sel = r.field(selCol);
        if (!sel.isNull() && sel.toLongLong() != 0)
            insertSelected(ing);
        else
            m_possible.append({ing.name, ing.id, false});
    }
    return {};
}

void CabinetLists::SetEntries(const QList<AvailableEntry>& possible, const QList<Ingredient>& selected)
{
    m_possible = possible;
    m_selected.clear();
    for (const Ingredient& ing : selected)
        insertSelected(ing);
}

bool CabinetLists::HasEntriesBelow(qsizetype i) const
{
    return i >= 0 && i + 1 < m_possible.size() && m_possible[i].heading && !m_possible[i + 1].heading;
}

qsizetype CabinetLists::PossibleIndexOf(qint64 id) const
{
    for (qsizetype i = 0; i < m_possible.size(); ++i)
        if (!m_possible[i].heading && m_possible[i].id == id)
            return i;
    return -1;
}

qsizetype CabinetLists::insertSelected(const Ingredient& ing)
{
    const auto it = std::upper_bound(m_selected.begin(), m_selected.end(), ing,
                                     [](const Ingredient& a, const Ingredient& b) { return NameLess(a.name, b.name); });
    const qsizetype at = it - m_selected.begin();
    m_selected.insert(at, ing);
    return at;
}

qsizetype CabinetLists::Select(qsizetype i)
{
    if (i < 0 || i >= m_possible.size() || m_possible[i].heading)
        return -1;
    const AvailableEntry e = m_possible.takeAt(i);
    return insertSelected({e.id, e.text});
}

Result<std::optional<qsizetype>> CabinetLists::Return(db::Database& db, qsizetype i)
{
    if (i < 0 || i >= m_selected.size())
        return std::optional<qsizetype>();
    const Ingredient ing = m_selected[i];
    Result<db::QueryDef> q = db.queryDef(QStringLiteral("GetIngLCInfo"));
    if (!q)
        return q.error();
    q->setParameter(QStringLiteral("sIng"), ing.name);
    Result<std::unique_ptr<db::Recordset>> rs = q->openRecordset(db::RecordsetKind::Snapshot);
    if (!rs)
        return rs.error();
    if (rs.value()->isEof())
        return std::optional<qsizetype>();
    const QString type = rs.value()->field(QStringLiteral("IngType")).toString();

    qsizetype heading = -1;
    for (qsizetype k = 0; k < m_possible.size(); ++k) {
        if (m_possible[k].heading && m_possible[k].text == type) {
            heading = k;
            break;
        }
    }
    if (heading < 0)
        return std::optional<qsizetype>();
    const QString key = SortKey(ing.name);
    qsizetype at = heading + 1;
    while (at < m_possible.size() && !m_possible[at].heading && SortKey(m_possible[at].text) <= key)
        ++at;
    m_possible.insert(at, {ing.name, ing.id, false});
    m_selected.removeAt(i);
    return std::optional<qsizetype>(at);
}

qsizetype CabinetLists::ApplySavedList(const QStringList& lines)
{
    for (const Ingredient& ing : std::as_const(m_selected))
        m_possible.append({ing.name, ing.id, false});
    m_selected.clear();
    qsizetype used = 0;
    for (const QString& raw : lines) {
        const QString text = raw.trimmed();
        if (text.isEmpty())
            continue;
        for (qsizetype k = 0; k < m_possible.size(); ++k) {
            if (!m_possible[k].heading && QString::number(m_possible[k].id) == text) {
                Select(k);
                ++used;
                break;
            }
        }
    }
    return used;
}

QList<qint64> CabinetLists::SelectedIds() const
{
    QList<qint64> ids;
    ids.reserve(m_selected.size());
    for (const Ingredient& ing : m_selected)
        ids.append(ing.id);
    return ids;
}

QList<qint64> CabinetLists::SortedSelectedIds() const
{
    QList<qint64> ids = SelectedIds();
    std::sort(ids.begin(), ids.end());
    return ids;
}

// ---- the rating run -------------------------------------------------------------------

namespace {

Status storeSelection(db::Database& db, const QList<qint64>& ids)
{
    Result<db::QueryDef> clear = db.queryDef(QStringLiteral("ClearSelectedIng"));
    if (!clear)
        return clear.error();
    Result<qint64> cleared = clear->execute();
    if (!cleared)
        return cleared.error();
    Result<db::Statement> set =
        db.prepare(QStringLiteral("UPDATE Ingredients SET Selected = 1 WHERE ID = ?1"), kOneKey);
    if (!set)
        return set.error();
    db::Statement& stmt = set.value();
    for (qint64 id : ids) {
        stmt.bindInteger(1, id);
        bool row = false;
        if (!stepOne(stmt, nullptr, &row))
            return engineError(db);
    }
    return {};
}

Status storeHighlight(db::Database& db, const RatingOptions& o)
{
    if (o.useHighlight) {
        Status s = settings::WriteHighlightColor(db, o.highlightColor);
        if (!s)
            return s;
    }
    return settings::WriteHighlightMissing(db, o.useHighlight);
}

} // namespace

namespace {

// A drink with a line on hand and the number of its lines that are on hand.
struct Candidate
{
    qint64 drink = 0;
    qint64 onHandRows = 0;
};

// The drinks with at least one relation row of an ingredient in ids (sorted, no ID twice),
// ascending and each once, with the number of such rows: found through the index on IngID,
// so that a small cabinet reads only its own rows.
Result<std::vector<Candidate>> drinksUsing(db::Database& db, const QList<qint64>& ids)
{
    Result<db::Statement> read =
        db.prepare(QStringLiteral("SELECT DrinkID FROM DrinkRel WHERE IngID = ?1 AND DrinkID IS NOT NULL"), kOneKey);
    if (!read)
        return read.error();
    db::Statement& stmt = read.value();
    std::vector<qint64> rows;
    for (qint64 id : ids) {
        stmt.reset();
        stmt.bindInteger(1, id);
        db::Step step;
        while ((step = stmt.step()) == db::Step::Row)
            rows.push_back(stmt.integer(0));
        if (step != db::Step::Done) {
            stmt.reset();
            return engineError(db);
        }
    }
    stmt.reset();
    std::sort(rows.begin(), rows.end());
    std::vector<Candidate> drinks;
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t j = i + 1;
        while (j < rows.size() && rows[j] == rows[i])
            ++j;
        drinks.push_back({rows[i], qint64(j - i)});
        i = j;
    }
    return drinks;
}

// The stored ratings that are not cleared: 1, 2 or 3 as stored, -1 for anything else (null,
// another number, a text), which the run clears like a rating.
const QString kOldRatings = QStringLiteral(
    "SELECT ID, CASE WHEN LiqCab IN (1, 2, 3) THEN LiqCab ELSE -1 END FROM Drinks WHERE LiqCab IS NOT 0 ORDER BY ID");

// The number of relation rows of a drink, counted in the index on DrinkID.
const QString kLinesOfDrink = QStringLiteral("SELECT COUNT(*) FROM DrinkRel WHERE DrinkID = ?1");

// The cache of a run: a first run writes a rating on most pages of Drinks, and every page
// it changes stays in memory until the commit (one written to the file before would cost a
// sync of the journal and a second write). The engine takes pages as it needs them, so a
// small file uses no more than before.
int ratingCacheKibibytes(const db::Database& db)
{
    const qint64 fileKib = QFileInfo(db.path()).size() / 1024;
    return int(std::clamp<qint64>(fileKib / 2, 128 * 1024, 1024 * 1024));
}

// The writes of a run, gathered and made a slice at a time: one statement per rating for
// the drinks of a slice (a statement per drink costs twice as much at a million drinks), and
// one read of the names of the slice's matches. The slices follow the walk, in ascending
// drink ID order, and so do the matches.
class RatingWrites
{
public:
    explicit RatingWrites(db::Database& db) : m_db(db) {}

    Status prepare()
    {
        for (int r = 0; r < 4; ++r) {
            Result<db::Statement> set = m_db.prepare(QStringLiteral("UPDATE Drinks SET LiqCab = %1 WHERE ID IN "
                                                                    "(SELECT value FROM json_each(?1))")
                                                         .arg(r),
                                                     kOneKey);
            if (!set)
                return set.error();
            m_set[r].emplace(std::move(set.value()));
        }
        Result<db::Statement> names = m_db.prepare(
            QStringLiteral("SELECT ID, Name FROM Drinks WHERE ID IN (SELECT value FROM json_each(?1)) ORDER BY ID"),
            kOneKey);
        if (!names)
            return names.error();
        m_names.emplace(std::move(names.value()));
        Result<db::Statement> one = m_db.prepare(QStringLiteral("SELECT Name FROM Drinks WHERE ID = ?1"), kOneKey);
        if (!one)
            return one.error();
        m_one.emplace(std::move(one.value()));
        return {};
    }

    // A drink the run rates (a match when it is there); changed: its stored rating differs.
    void rate(qint64 drink, int rating, bool changed)
    {
        m_rated.push_back(Match{drink, QString(), rating});
        if (changed)
            m_ids[rating].push_back(drink);
    }
    // A drink whose rating is cleared (rating 0), or set.
    bool set(qint64 drink, int rating, RatingOutcome& out)
    {
        m_ids[rating].push_back(drink);
        return !full() || flush(out);
    }
    bool full() const { return m_rated.size() + m_ids[0].size() >= kSlice; }

    // Writes what is gathered and appends the slice's matches to out.
    bool flush(RatingOutcome& out)
    {
        for (int r = 0; r < 4; ++r) {
            if (m_ids[r].empty())
                continue;
            if (!m_set[r]->bindValue(1, idList(m_ids[r])))
                return false;
            const db::Step step = m_set[r]->step();
            m_set[r]->reset();
            if (step != db::Step::Done)
                return false;
            m_ids[r].clear();
        }
        if (m_rated.empty())
            return true;
        std::vector<qint64> ids;
        ids.reserve(m_rated.size());
        for (const Match& m : m_rated)
            ids.push_back(m.id);
        db::Statement& names = *m_names;
        if (!names.bindValue(1, idList(ids)))
            return false;
        std::size_t next = 0;
        db::Step step;
        while ((step = names.step()) == db::Step::Row) {
            const qint64 id = names.integer(0);
            while (next < m_rated.size() && m_rated[next].id < id)
                ++next;
            if (next == m_rated.size() || m_rated[next].id != id)
                continue;
            Match& m = m_rated[next++];
            m.name = names.text(1);
            ++out.counts[static_cast<std::size_t>(m.rating - 1)];
            out.matches.append(std::move(m));
        }
        names.reset();
        m_rated.clear();
        return step == db::Step::Done;
    }

    // The stored name of a drink, for the progress line.
    bool nameOf(qint64 drink, QString* name, bool* known)
    {
        m_one->bindInteger(1, drink);
        return stepOne(*m_one, name, known);
    }

private:
    static constexpr std::size_t kSlice = 4096;

    static QVariant idList(const std::vector<qint64>& ids)
    {
        QByteArray text;
        text.reserve(qsizetype(ids.size()) * 8 + 2);
        text += '[';
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (i > 0)
                text += ',';
            text += QByteArray::number(ids[i]);
        }
        text += ']';
        return QString::fromLatin1(text);
    }

    db::Database& m_db;
    std::optional<db::Statement> m_set[4];
    std::optional<db::Statement> m_names;
    std::optional<db::Statement> m_one;
    std::vector<qint64> m_ids[4];
    std::vector<Match> m_rated; // the drinks rated in the slice, in ascending ID order
};

} // namespace

Result<RatingOutcome> RunRating(db::Database& db, const QList<qint64>& selectedIds, const RatingOptions& options,
                                const RatingTick& tick, int tickEveryMs)
{
    if (selectedIds.isEmpty())
        return Error(ErrEmptyCabinet, EmptyCabinetText());
    QList<qint64> onHand = selectedIds;
    std::sort(onHand.begin(), onHand.end());
    onHand.erase(std::unique(onHand.begin(), onHand.end()), onHand.end());

    // Cancel is answered from the start, the stores before the walk included.
    QElapsedTimer sinceTick;
    sinceTick.start();
    db::LargeCache cache(db, ratingCacheKibibytes(db));
    db::Transaction t(db);
    if (!t.started())
        return t.started().error();
    Status s = storeSelection(db, onHand);
    if (s)
        s = storeHighlight(db, options);
    if (!s)
        return s.error();
    // Every rating is cleared, but only where it changes: the drinks rated before are read
    // first, and each is set to 0 as the walk passes it without rating it again (the rest
    // when the walk ends or stops). The outcome is that of clearing them all first, at the
    // cost of the changes alone, and Cancel is answered while the old ratings are cleared.
    std::vector<std::pair<qint64, qint64>> rated; // ID, old rating (-1 for any other value)
    {
        Result<db::Statement> read = db.prepare(kOldRatings);
        if (!read)
            return read.error();
        db::Step step;
        while ((step = read->step()) == db::Step::Row)
            rated.emplace_back(read->integer(0), read->integer(1));
        if (step != db::Step::Done)
            return engineError(db);
    }
    std::size_t nextOld = 0;

    // Only a drink with a line on hand can be rated: those drinks are found through the
    // ingredients on hand, with the number of their lines on hand, and each one's lines are
    // then counted in full. Every other drink keeps no rating.
    Result<std::vector<Candidate>> candidates = drinksUsing(db, onHand);
    if (!candidates)
        return candidates.error();
    Result<db::Statement> linesOf = db.prepare(kLinesOfDrink, kOneKey);
    if (!linesOf)
        return linesOf.error();
    RatingWrites writes(db);
    if (Status ready = writes.prepare(); !ready)
        return ready.error();

    RatingOutcome out;
    const auto clearOldBefore = [&](qint64 limit) -> bool {
        for (; nextOld < rated.size() && rated[nextOld].first < limit; ++nextOld)
            if (!writes.set(rated[nextOld].first, 0, out))
                return false;
        return true;
    };
    db::Statement& lines = linesOf.value();
    for (const Candidate& c : candidates.value()) {
        const qint64 drink = c.drink;
        // Every row counts, so an ingredient listed twice counts twice; a row without an
        // ingredient is missing.
        lines.bindInteger(1, drink);
        if (lines.step() != db::Step::Row) {
            lines.reset();
            return engineError(db);
        }
        const qint64 missingRows = lines.integer(0) - c.onHandRows;
        lines.reset();
        ++out.drinksChecked;

        int rating = 0;
        if (missingRows == 0)
            rating = 1;
        else if (missingRows == 1 && options.includeMissing1)
            rating = 2;
        else if (missingRows == 2 && options.includeMissing2)
            rating = 3;
        if (!clearOldBefore(drink))
            return engineError(db);
        qint64 oldRating = 0;
        if (nextOld < rated.size() && rated[nextOld].first == drink)
            oldRating = rated[nextOld++].second;
        if (rating > 0)
            writes.rate(drink, rating, oldRating != rating);
        else if (oldRating != 0 && !writes.set(drink, 0, out))
            return engineError(db);
        if (writes.full() && !writes.flush(out))
            return engineError(db);
        if (tick && (tickEveryMs <= 0 || sinceTick.elapsed() >= tickEveryMs)) {
            if (!writes.flush(out))
                return engineError(db);
            QString name;
            bool known = false;
            if (!writes.nameOf(drink, &name, &known))
                return engineError(db);
            const RatingStep tickStep = tick({name, out.counts, out.drinksChecked});
            sinceTick.start();
            if (tickStep == RatingStep::Stop) {
                out.stopped = true;
                break;
            }
        }
    }
    // The drinks not rated by this run, stopped or not, keep no rating.
    if (!clearOldBefore(std::numeric_limits<qint64>::max()) || !writes.flush(out))
        return engineError(db);
    s = t.commit();
    if (!s)
        return s.error();
    return out;
}

// ---- what to buy next -----------------------------------------------------------------

Result<QList<Suggestion>> SuggestNext(db::Database& db, const QList<qint64>& onHandIds)
{
    QList<qint64> onHand = onHandIds;
    std::sort(onHand.begin(), onHand.end());
    const auto isSelected = [&onHand](qint64 id) { return std::binary_search(onHand.cbegin(), onHand.cend(), id); };

    Result<db::Statement> walk = db.prepare(kRelationWalk);
    if (!walk)
        return walk.error();
    Result<db::Statement> exists = db.prepare(QStringLiteral("SELECT 1 FROM Drinks WHERE ID = ?1"), kOneKey);
    if (!exists)
        return exists.error();

    QHash<qint64, qint64> counts;
    db::Statement& w = walk.value();
    db::Step walked = w.step();
    while (walked == db::Step::Row) {
        const qint64 drink = w.integer(0);
        // The one ingredient the drink lacks, as long as it lacks only one (listed once or
        // more); a line without an ingredient can be bought by no one.
        std::optional<qint64> lacking;
        bool buyable = true;
        do {
            if (w.isNull(1)) {
                buyable = false;
            } else {
                const qint64 ing = w.integer(1);
                if (!isSelected(ing)) {
                    if (lacking && *lacking != ing)
                        buyable = false;
                    lacking = ing;
                }
            }
            walked = w.step();
        } while (walked == db::Step::Row && w.integer(0) == drink);
        if (buyable && lacking) {
            exists->bindInteger(1, drink);
            bool known = false;
            if (!stepOne(exists.value(), nullptr, &known))
                return engineError(db);
            if (known)
                ++counts[*lacking];
        }
    }
    if (walked != db::Step::Done)
        return engineError(db);

    QList<Suggestion> out;
    Result<db::Statement> nameOf =
        db.prepare(QStringLiteral("SELECT Ingredient FROM Ingredients WHERE ID = ?1"), kOneKey);
    if (!nameOf)
        return nameOf.error();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        nameOf->bindInteger(1, it.key());
        QString name;
        bool known = false;
        if (!stepOne(nameOf.value(), &name, &known))
            return engineError(db);
        if (known)
            out.append({it.key(), name, it.value()});
    }
    std::sort(out.begin(), out.end(), [](const Suggestion& a, const Suggestion& b) {
        if (a.drinks != b.drinks)
            return a.drinks > b.drinks;
        if (a.name != b.name)
            return NameLess(a.name, b.name);
        return a.id < b.id;
    });
    return out;
}

Status StoreSelection(db::Database& db, const QList<qint64>& ids)
{
    db::Transaction t(db);
    if (!t.started())
        return t.started();
    Status s = storeSelection(db, ids);
    if (!s)
        return s;
    return t.commit();
}

Result<QList<Ingredient>> StoredSelection(db::Database& db)
{
    Result<db::Rows> rows = db.select(QStringLiteral("SELECT ID, Ingredient FROM Ingredients WHERE Selected <> 0 "
                                                     "ORDER BY IngredientKey, Ingredient, ID"));
    if (!rows)
        return rows.error();
    QList<Ingredient> out;
    for (qint64 r = 0; r < rows->count; ++r)
        out.append({rows->at(r, 0).toLongLong(), rows->at(r, 1).toString()});
    return out;
}

} // namespace qfx::cabinet
