// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/merge.h"

#include "common/fieldtext.h"
#include "common/glasses.h"
#include "common/money.h"
#include "database/backup.h"
#include "database/sqlguard.h"
#include "database/textmatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cmath>

namespace qfx {
namespace {

// A text of the source as it stands (null taken as empty); the field rules come later.
QString Text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// A value of the source longer than the guard lets a statement give (SQLITE_TOOBIG).
bool IsTooBig(const Error& e)
{
    return e.domain == ErrorDomain::Engine && (e.code & 0xFF) == 18;
}

// The drink held to the rule of its fields: control characters of one-line fields folded
// (true when anything changed); the first field it still breaks in `why`.
bool FitDrink(MergeDrink& drink, QString& why)
{
    using fieldtext::Field;
    bool folded = false;
    const auto fold = [&folded](Field field, QString& text) { folded = fieldtext::FoldInPlace(field, text) || folded; };
    fold(Field::DrinkName, drink.name);
    fold(Field::Recipe, drink.description);
    fold(Field::Category, drink.category);
    for (MergeLine& line : drink.lines) {
        fold(Field::Ingredient, line.ingredient);
        fold(Field::Amount, line.amount);
        if (line.metricAmount)
            fold(Field::MetricAmount, *line.metricAmount);
    }
    const auto check = [&why](Field field, const QString& text) {
        if (!why.isEmpty())
            return;
        const fieldtext::Problem p = fieldtext::Check(field, text);
        if (p != fieldtext::Problem::None)
            why = fieldtext::ProblemMessage(field, p, text);
    };
    check(Field::DrinkName, drink.name);
    check(Field::Recipe, drink.description);
    check(Field::Category, drink.category);
    for (const MergeLine& line : drink.lines) {
        check(Field::Ingredient, line.ingredient);
        check(Field::Amount, line.amount);
        if (line.metricAmount)
            check(Field::MetricAmount, *line.metricAmount);
    }
    return folded;
}

double Number(const QVariant& v)
{
    if (v.isNull())
        return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

int Glass(const QVariant& v)
{
    const double d = Number(v);
    const double rounded = std::nearbyint(d);
    if (rounded >= 1.0 && rounded <= double(kGlassCount))
        return static_cast<int>(rounded);
    return kUnknownGlass;
}

// The number the text begins with (after blanks); empty when it begins with none.
std::optional<double> LeadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    while (i < t.size() && (t[i].isDigit() || t[i] == u'.'))
        ++i;
    bool ok = false;
    const double d = t.first(i).toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// A statement on the source, stepped row by row, its columns found by name.
class SourceRows
{
public:
    SourceRows(db::Database& db, db::ForeignGuard& guard) : m_db(db), m_guard(guard) {}

    Status Open(const QString& sql, const db::Params& params = {})
    {
        m_guard.startStatement();
        Result<db::Statement> st = m_db.prepare(sql, params);
        if (!st)
            return st.error();
        m_stmt = std::move(st.value());
        m_columns.clear();
        const int n = m_stmt.columnCount();
        for (int c = 0; c < n; ++c) {
            const QString name = FoldCase(m_stmt.columnName(c));
            if (!m_columns.contains(name))
                m_columns.insert(name, c);
        }
        return {};
    }
    int Column(const QString& name) const { return m_columns.value(FoldCase(name), -1); }
    // True for a row, false at the end; an error of the engine (a time limit included).
    Result<bool> Next()
    {
        const db::Step step = m_stmt.step();
        if (step == db::Step::Row)
            return true;
        if (step == db::Step::Done)
            return false;
        Error e = m_db.lastError();
        if (m_guard.totalTimedOut())
            e.text = QCoreApplication::translate("Merge", "reading the file took longer than %1 minutes in all")
                         .arg(m_guard.limits().totalSeconds / 60);
        else if (m_guard.timedOut())
            e.text = QCoreApplication::translate("Merge", "a query of the file ran too long");
        return e;
    }
    QVariant Value(int column) const { return m_stmt.value(column); }
    void Close() { m_stmt = db::Statement(); }

private:
    db::Database& m_db;
    db::ForeignGuard& m_guard;
    db::Statement m_stmt;
    QHash<QString, int> m_columns;
};

// The run: target writes in batches, counts, progress.
class MergeRun
{
public:
    MergeRun(db::Database& target, const MergeProgress& progress, const std::atomic_bool* stop)
        : m_target(target), m_store(target), m_cache(target), m_progress(progress), m_stop(stop)
    {
        m_store.rememberLookups(true); // the run is the target's only writer
        m_store.writeInGroup(true);    // a failed drink takes its whole open group with it
    }

    MergeEnd end;

    Status Begin()
    {
        if (Status s = m_categories.Load(m_target); !s)
            return s;
        m_fileBytes = QFileInfo(m_target.path()).size();
        m_clock.start();
        return {};
    }
    bool StopRequested() const { return m_stop && m_stop->load(); }

    // Whether the target has a drink of that name; counted as a duplicate then.
    Result<bool> Duplicate(const QString& drinkName)
    {
        const QString name = DrinkStore::NormalName(drinkName);
        Result<bool> exists = m_store.DrinkExists(name);
        if (!exists) {
            (void)TargetError(name, exists.error());
            return exists.error();
        }
        if (exists.value())
            ++end.counts.duplicates;
        return exists.value();
    }

    // The drink counts as a duplicate when the target has its name; otherwise it is stored,
    // unless it breaks the rule of its fields or has no ingredient line (skipped, named).
    Status Take(MergeDrink drink, bool checked = false)
    {
        QString why;
        const bool folded = FitDrink(drink, why);
        const QString name = DrinkStore::NormalName(drink.name);
        if (name.isEmpty())
            return {}; // no name: nothing the program could show, counted in neither box
        const bool hasLine = std::any_of(drink.lines.cbegin(), drink.lines.cend(), [](const MergeLine& l) {
            return !DrinkStore::NormalName(l.ingredient).isEmpty();
        });
        if (why.isEmpty() && !hasLine)
            why = QCoreApplication::translate("Merge", "it has no ingredient line.");
        if (!why.isEmpty()) {
            ++end.counts.skipped;
            end.notices << QCoreApplication::translate("Merge", "\"%1\" was not merged: %2").arg(name.left(60), why);
            return {};
        }
        if (!checked) {
            Result<bool> duplicate = Duplicate(name);
            if (!duplicate)
                return duplicate.error();
            if (duplicate.value())
                return {};
        }
        if (!m_batch) {
            m_batch = std::make_unique<db::Transaction>(m_target);
            if (!m_batch->started())
                return TargetError(name, m_batch->started().error());
        }
        // The name was found free just now, in the open batch.
        Result<qint64> id = InsertDrinkRecord(m_store, m_categories, drink, true);
        if (!id) {
            // The drinks of the open group go with it, as after a crash: never half a drink.
            m_batch->rollback();
            m_batch.reset();
            m_pending = 0;
            m_store.forgetLookups();
            return TargetError(name, id.error());
        }
        ++m_pending;
        if (folded)
            end.notices << QCoreApplication::translate(
                               "Merge", "\"%1\": a line break, tab or other control character became a space.")
                               .arg(name);
        if (GroupDue())
            return Commit();
        return {};
    }
    void Shown()
    {
        if (m_progress)
            m_progress(end.counts);
    }
    Status Commit()
    {
        m_clock.restart();
        m_nextLookMs = kLookEveryMs;
        if (!m_batch)
            return {};
        Status s = m_batch->commit();
        m_batch.reset();
        if (!s) {
            m_pending = 0;
            m_store.forgetLookups(); // the batch's new rows are gone
            return TargetError(QString(), s.error());
        }
        end.counts.added += m_pending;
        m_pending = 0;
        return {};
    }

private:
    // How long a group may stay open, and how often its journal is looked at.
    static constexpr qint64 kGroupMaxMs = 5000;
    static constexpr qint64 kLookEveryMs = 100;

    // Whether the open group is committed now. A group holds the original of every page it
    // changes in the journal, and the next group journals most of the same index pages again
    // (new drinks land all over the name and ingredient indexes): so a group goes on until its
    // journal holds half as much as the file did, when further drinks would mostly cost a
    // second copy of pages already held, or until it has been open kGroupMaxMs, which bounds
    // what a crash can take away. Either way a crash loses the open group and nothing else.
    bool GroupDue()
    {
        const qint64 ms = m_clock.elapsed();
        if (ms >= kGroupMaxMs)
            return true;
        if (ms < m_nextLookMs)
            return false;
        m_nextLookMs = ms + kLookEveryMs;
        const QFileInfo journal(m_target.path() + QStringLiteral("-journal"));
        return journal.exists() && journal.size() >= m_fileBytes / 2;
    }

    Status TargetError(const QString& name, const Error& e)
    {
        end.kind = MergeEnd::TargetFailed;
        end.message =
            name.isEmpty()
                ? QCoreApplication::translate("Merge", "The merged drinks could not be stored in your database: %1")
                      .arg(e.text)
                : QCoreApplication::translate("Merge", "The drink \"%1\" could not be stored in your database: %2")
                      .arg(name, e.text);
        end.detail = e.text;
        return e;
    }

    db::Database& m_target;
    DrinkStore m_store;
    db::LargeCache m_cache;
    MergeCategories m_categories;
    const MergeProgress& m_progress;
    const std::atomic_bool* m_stop;
    std::unique_ptr<db::Transaction> m_batch;
    qint64 m_pending = 0;
    QElapsedTimer m_clock;
    qint64 m_nextLookMs = kLookEveryMs;
    qint64 m_fileBytes = 0;
};

const char16_t* const kOldIng[6] = {u"PrimaryLiquor", u"Ing2", u"Ing3", u"Ing4", u"Ing5", u"Ing6"};
const char16_t* const kOldAmt[6] = {u"PrimaryAmount", u"Amt2", u"Amt3", u"Amt4", u"Amt5", u"Amt6"};
const char16_t* const kOldMeasure[6] = {u"Measure1", u"Measure2", u"Measure3", u"Measure4", u"Measure5", u"Measure6"};

// The oldest layout: every row of MACKS11 in stored order.
void MergeOldest(db::Database& source, db::ForeignGuard& guard, MergeRun& run)
{
    const auto bad = [&run](const QString& text) {
        run.end.kind = MergeEnd::BadOldData;
        run.end.message = MergeText(kMergeBadOldData) + text;
        run.end.detail = text;
    };
    Result<QVariant> isTable = source.scalar(
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'MACKS11' COLLATE NOCASE"));
    if (!isTable)
        return bad(isTable.error().text);
    if (isTable->toLongLong() == 0)
        return bad(QCoreApplication::translate("Merge", "The table 'MACKS11' is missing."));

    SourceRows rows(source, guard);
    if (Status s = rows.Open(QStringLiteral("SELECT * FROM MACKS11")); !s)
        return bad(s.error().text);
    const int cName = rows.Column(QStringLiteral("Name"));
    if (cName < 0)
        return bad(QCoreApplication::translate("Merge", "The field 'Name' is missing."));
    const int cDescription = rows.Column(QStringLiteral("Description"));
    const int cGlass = rows.Column(QStringLiteral("GlassType"));
    int cIng[6], cAmt[6], cMeasure[6];
    for (int k = 0; k < 6; ++k) {
        cIng[k] = rows.Column(QString::fromUtf16(kOldIng[k]));
        cAmt[k] = rows.Column(QString::fromUtf16(kOldAmt[k]));
        cMeasure[k] = rows.Column(QString::fromUtf16(kOldMeasure[k]));
    }
    while (true) {
        if (run.StopRequested()) {
            run.end.kind = MergeEnd::Stopped;
            return;
        }
        guard.startStatement();
        Result<bool> more = rows.Next();
        if (!more)
            return bad(more.error().text);
        if (!more.value())
            return;
        MergeDrink drink;
        drink.name = Text(rows.Value(cName));
        drink.description = Text(rows.Value(cDescription));
        drink.glass = Glass(rows.Value(cGlass));
        for (int k = 0; k < 6; ++k) {
            const QVariant ing = rows.Value(cIng[k]);
            if (ing.isNull())
                continue; // an empty slot leaves a gap in seq
            MergeLine line;
            line.ingredient = Text(ing);
            line.amount = Text(rows.Value(cAmt[k]));
            line.measure = Number(rows.Value(cMeasure[k]));
            line.seq = k + 1;
            drink.lines << line;
        }
        if (!run.Take(drink))
            return;
        run.Shown();
    }
}

// The relational layouts: the source's own ShowAllName, then DrinkLookup for each name.
void MergeRelational(db::Database& source, db::ForeignGuard& guard, MergeLayout layout, const QString& path,
                     MergeRun& run)
{
    const auto notValid = [&run, &path](const QString& detail) {
        run.end.kind = MergeEnd::NotValid;
        run.end.message = MergeNotValidMessage(path);
        run.end.detail = detail;
    };
    QString sql[2];
    const QString names[2] = {QStringLiteral("ShowAllName"), QStringLiteral("DrinkLookup")};
    for (int q = 0; q < 2; ++q) {
        Result<db::QueryDef> def = source.queryDef(names[q]);
        if (!def)
            return notValid(def.error().text);
        Result<bool> reads = db::IsReadOnlySelect(source, def->sql());
        if (!reads)
            return notValid(QCoreApplication::translate("Merge", "the stored query %1 does not compile: %2")
                                .arg(names[q], reads.error().text));
        if (!reads.value())
            return notValid(QCoreApplication::translate("Merge", "the stored query %1 is not a single read-only SELECT")
                                .arg(names[q]));
        sql[q] = def->sql();
    }

    // The names first, in full, so that no statement of the source stays open while the
    // target is written (the source may be the target's own file).
    QStringList drinkNames;
    qint64 nameChars = 0;
    {
        SourceRows all(source, guard);
        if (Status s = all.Open(sql[0]); !s)
            return notValid(s.error().text);
        const int cName = all.Column(QStringLiteral("Name"));
        if (cName < 0)
            return notValid(QCoreApplication::translate("Merge", "ShowAllName gives no column Name"));
        while (true) {
            if (run.StopRequested()) {
                run.end.kind = MergeEnd::Stopped;
                return;
            }
            Result<bool> more = all.Next();
            if (!more)
                return notValid(more.error().text);
            if (!more.value())
                break;
            if (drinkNames.size() >= kMergeMaxDrinks)
                return notValid(
                    QCoreApplication::translate("Merge", "ShowAllName lists more than %1 drinks").arg(kMergeMaxDrinks));
            const QVariant v = all.Value(cName);
            if (!v.isNull()) {
                drinkNames << v.toString();
                nameChars += drinkNames.last().size();
                if (nameChars > kMergeMaxNameChars)
                    return notValid(QCoreApplication::translate(
                                        "Merge", "the names ShowAllName lists take more than %1 million characters")
                                        .arg(kMergeMaxNameChars / 1'000'000));
            }
        }
    }

    const bool full = layout != MergeLayout::RelationalPlain;
    const bool metric = layout == MergeLayout::Own;
    const QString parameter = QStringLiteral("DrinkName");
    for (const QString& name : std::as_const(drinkNames)) {
        if (run.StopRequested()) {
            run.end.kind = MergeEnd::Stopped;
            return;
        }
        // The name as the target would store it: its control characters folded.
        const QString shortName = fieldtext::Fold(fieldtext::Field::DrinkName, name);
        if (DrinkStore::NormalName(shortName).isEmpty())
            continue; // no name: counted in neither box
        // A name the target has is a duplicate without reading the drink.
        Result<bool> duplicate = run.Duplicate(shortName);
        if (!duplicate)
            return;
        if (duplicate.value()) {
            run.Shown();
            continue;
        }
        MergeDrink drink;
        drink.name = shortName;
        bool tooBig = false;
        {
            SourceRows rows(source, guard);
            if (Status s = rows.Open(sql[1], {{parameter, name}}); !s)
                return notValid(s.error().text);
            const int cName = rows.Column(QStringLiteral("Name"));
            const int cDescription = rows.Column(QStringLiteral("Description"));
            const int cGlass = rows.Column(QStringLiteral("GlassType"));
            const int cType = rows.Column(QStringLiteral("Type"));
            const int cPrice = rows.Column(QStringLiteral("Price"));
            const int cCost = rows.Column(QStringLiteral("cost"));
            const int cIngredient = rows.Column(QStringLiteral("Ingredient"));
            const int cAmount = rows.Column(QStringLiteral("amount"));
            const int cMeasure = rows.Column(QStringLiteral("measure"));
            const int cMetric = rows.Column(QStringLiteral("MetricAmount"));
            int seq = 0;
            while (true) {
                Result<bool> more = rows.Next();
                if (!more && IsTooBig(more.error())) {
                    tooBig = true; // this drink only: the merge goes on with the next
                    break;
                }
                if (!more)
                    return notValid(more.error().text);
                if (!more.value())
                    break;
                if (++seq == 1) {
                    if (cName >= 0)
                        drink.name = Text(rows.Value(cName));
                    drink.description = Text(rows.Value(cDescription));
                    drink.glass = Glass(rows.Value(cGlass));
                    if (full) {
                        drink.category = Text(rows.Value(cType));
                        drink.price = Number(rows.Value(cPrice));
                        drink.cost = Number(rows.Value(cCost));
                    }
                }
                if (seq > 1000)
                    return notValid(QStringLiteral("DrinkLookup gives more than 1000 lines for \"%1\"").arg(shortName));
                const QVariant ingredient = rows.Value(cIngredient);
                if (ingredient.isNull())
                    continue;
                MergeLine line;
                line.ingredient = Text(ingredient);
                line.amount = Text(rows.Value(cAmount));
                line.measure = Number(rows.Value(cMeasure));
                if (metric) {
                    const QVariant m = rows.Value(cMetric);
                    if (!m.isNull())
                        line.metricAmount = Text(m);
                }
                line.seq = seq;
                drink.lines << line;
            }
            if (tooBig) {
                run.end.counts.skipped++;
                run.end.notices << QCoreApplication::translate("Merge", "\"%1\" was not merged: a text of it is "
                                                                        "longer than a merge reads (1 MB).")
                                       .arg(shortName.left(60));
                run.Shown();
                continue;
            }
            if (seq == 0)
                continue; // DrinkLookup gives no row: counted in neither box
        }
        // DrinkLookup's own Name (the drink in its stored spelling) may differ in letter case.
        if (!run.Take(drink,
                      FoldCase(DrinkStore::NormalName(drink.name)) == FoldCase(DrinkStore::NormalName(shortName))))
            return;
        run.Shown();
    }
}

} // namespace

QString MergeNotValidMessage(const QString& path)
{
    return QCoreApplication::translate(
               "Merge", "The source database '%1' either does not exist or is not a valid Quaffix database.")
        .arg(path);
}

QString MergeText(const QString& text)
{
    return QCoreApplication::translate("Merge", text.toUtf8().constData());
}

QString MergeCountText(qint64 count)
{
    return count < 0 ? QString::number(count) : u' ' + QString::number(count);
}

QString MergeNoticesMessage(const MergeEnd& end)
{
    if (end.notices.isEmpty())
        return {};
    return QCoreApplication::translate("Merge", "Some drinks could not be taken as the source gives them:") + u'\n' +
           end.notices.join(u'\n');
}

QString MergeAddedMessage(qint64 added)
{
    return QCoreApplication::translate("Merge", "There were %1 new drinks added to the database.")
        .arg(MergeCountText(added));
}

// ---- the category table ------------------------------------------------------------------

Status MergeCategories::Load(db::Database& target)
{
    m_byName.clear();
    m_greatest = 0;
    Result<db::Rows> rows = target.select(QStringLiteral("SELECT TypeID, Type FROM DrinkTypes ORDER BY TypeID"));
    if (!rows)
        return rows.error();
    for (qint64 r = 0; r < rows->count; ++r) {
        const qint64 id = rows->at(r, 0).toLongLong();
        m_greatest = std::max(m_greatest, id);
        const QString key = FoldCase(DrinkStore::NormalName(rows->at(r, 1).toString()));
        if (!key.isEmpty() && !m_byName.contains(key))
            m_byName.insert(key, id);
    }
    return {};
}

std::optional<qint64> MergeCategories::Find(const QString& name) const
{
    const auto it = m_byName.constFind(FoldCase(DrinkStore::NormalName(name)));
    if (it == m_byName.cend())
        return std::nullopt;
    return it.value();
}

qint64 MergeCategories::NextId() const
{
    return std::max<qint64>(m_greatest + 1, 1);
}

void MergeCategories::Add(qint64 typeId, const QString& name)
{
    m_greatest = std::max(m_greatest, typeId);
    const QString key = FoldCase(DrinkStore::NormalName(name));
    if (!key.isEmpty() && !m_byName.contains(key))
        m_byName.insert(key, typeId);
}

// ---- writing ------------------------------------------------------------------------------

Result<qint64> InsertDrinkRecord(DrinkStore& store, MergeCategories& categories, const MergeDrink& drink, bool nameFree)
{
    // A new category and the drink are one change; a drink of a known category (or none)
    // is one change of the store's own.
    std::optional<db::Transaction> t;

    DrinkRecord record;
    record.name = drink.name;
    record.description = drink.description;
    record.glass = drink.glass;
    std::optional<qint64> newCategory;
    const QString category = DrinkStore::NormalName(drink.category);
    if (!category.isEmpty()) {
        if (const std::optional<qint64> known = categories.Find(category)) {
            record.categoryId = *known;
        } else {
            t.emplace(store.database());
            if (!t->started())
                return t->started().error();
            const qint64 typeId = categories.NextId();
            Result<qint64> added = store.AddCategory(category, typeId);
            if (!added)
                return added.error();
            record.categoryId = typeId;
            newCategory = typeId;
        }
    }
    record.price = Money::fromDouble(drink.price);
    record.cost = Money::fromDouble(drink.cost);
    for (const MergeLine& l : drink.lines) {
        if (DrinkStore::NormalName(l.ingredient).isEmpty())
            continue; // a line without an ingredient name is skipped, leaving its seq free
        DrinkLineRecord line;
        line.ingredient = l.ingredient; // found or added by the store
        line.amount = l.amount;
        line.metricAmount = l.metricAmount;
        line.measure = l.measure;
        line.seq = l.seq;
        record.lines << line;
    }
    Result<StoredDrink> stored = nameFree ? store.AddDrinkNamedFree(record) : store.AddDrink(record);
    if (!stored)
        return stored.error();
    if (t) {
        if (Status s = t->commit(); !s)
            return s.error();
    }
    if (newCategory)
        categories.Add(*newCategory, category);
    return stored->id;
}

// ---- the source ---------------------------------------------------------------------------

Result<MergeSourceInfo> InspectMergeSource(db::Database& source)
{
    MergeSourceInfo info;
    Result<QVariant> tables = source.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"));
    if (!tables)
        return tables.error();
    // The schema table itself is a table of the file too.
    info.tables = static_cast<int>(std::min<qint64>(tables->toLongLong() + 1, 1'000'000));

    std::optional<double> version;
    if (source.hasTable(QStringLiteral("DbInfo"))) {
        Result<QVariant> v =
            source.scalar(QStringLiteral("SELECT Value FROM DbInfo WHERE Name = 'Version' COLLATE NOCASE"));
        if (!v)
            return v.error();
        if (!v->isNull())
            version = LeadingNumber(v->toString().left(64));
    }
    if (!version) {
        Result<QVariant> uv = source.scalar(QStringLiteral("PRAGMA user_version"));
        if (uv && uv->toLongLong() > 0)
            version = double(uv->toLongLong());
    }
    if (!version) {
        const bool old =
            source.hasTable(QStringLiteral("MACKS11")) && !source.hasTable(db::Database::queryCatalogTable());
        version = old ? 2.0 : kMergeFirstRelationalVersion;
    }
    info.version = *version;
    if (info.version < kMergeFirstRelationalVersion)
        info.layout = MergeLayout::Oldest;
    else if (info.version >= kMergeOwnVersion)
        info.layout = MergeLayout::Own;
    else if (info.tables < kMergeCategoryTables)
        info.layout = MergeLayout::RelationalPlain;
    else
        info.layout = MergeLayout::RelationalFull;
    return info;
}

MergeEnd MergeDatabase(db::Database& target, const QString& sourcePath, const MergeProgress& progress,
                       const std::atomic_bool* stop)
{
    MergeRun run(target, progress, stop);
    const auto notValid = [&](const QString& detail) {
        run.end.kind = MergeEnd::NotValid;
        run.end.message = MergeNotValidMessage(sourcePath);
        run.end.detail = detail;
        return run.end;
    };

    if (sourcePath.trimmed().isEmpty() || !QFileInfo(sourcePath).isFile())
        return notValid(QCoreApplication::translate("Merge", "the file does not exist"));
    Result<std::unique_ptr<db::Database>> opened = db::Database::open(sourcePath, db::OpenMode::ReadOnly);
    if (!opened)
        return notValid(opened.error().text);
    db::Database& source = *opened.value();
    db::ForeignGuard guard(source, {}, stop);
    if (!guard.status())
        return notValid(guard.status().error().text);
    Result<MergeSourceInfo> info = InspectMergeSource(source);
    if (!info)
        return notValid(info.error().text);
    run.end.source = info.value();

    // The target as it was before the merge is kept among the backups.
    if (Result<QString> copy = db::BackupBeforeChange(target); !copy) {
        run.end.kind = MergeEnd::TargetFailed;
        run.end.message = QCoreApplication::translate("Merge", "No copy of your database could be made before the "
                                                               "merge, so nothing was merged: %1")
                              .arg(copy.error().text);
        run.end.detail = copy.error().text;
        return run.end;
    }
    if (Status s = run.Begin(); !s) {
        run.end.kind = MergeEnd::TargetFailed;
        run.end.message = QCoreApplication::translate("Merge", "The categories of your database could not be read: %1")
                              .arg(s.error().text);
        run.end.detail = s.error().text;
        return run.end;
    }
    run.Shown();
    if (info->layout == MergeLayout::Oldest)
        MergeOldest(source, guard, run);
    else
        MergeRelational(source, guard, info->layout, sourcePath, run);

    // The drinks stored before a stop, a bad source row or a drink that could not be stored
    // stay: they are committed now (the failed drink itself was rolled back on its own).
    const MergeEnd before = run.end;
    if (Status s = run.Commit(); s) {
        run.end.kind = before.kind;
        run.end.message = before.message;
        run.end.detail = before.detail;
    }
    run.Shown();
    return run.end;
}

} // namespace qfx
