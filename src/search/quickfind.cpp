// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/quickfind.h"

#include "database/engine.h"
#include "database/knownschema.h"

#include <QCoreApplication>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace qfx::search {

using views::ViewKind;

namespace {

// A drink's row of the index; ?1 restricts it to the drinks of the stale list.
QString rowSource(bool staleOnly)
{
    return u"SELECT D.ID, D.Name, "
           "(SELECT group_concat(Ingredient, ' ') FROM (SELECT I.Ingredient AS Ingredient FROM DrinkRel AS R "
           "JOIN Ingredients AS I ON I.ID = R.IngID WHERE R.DrinkID = D.ID ORDER BY R.seq, R.rowid)), "
           "D.Description FROM Drinks AS D"_s +
           (staleOnly ? u" WHERE D.ID IN (SELECT S.ID FROM DrinkWordsStale AS S)"_s : QString());
}

Status fillIndex(db::Database& db, const IndexProgress& progress)
{
    Result<QVariant> total = db.scalar(u"SELECT count(*) FROM Drinks"_s);
    if (!total)
        return total.error();
    if (progress.start)
        progress.start(total->toLongLong());
    // In slices of the ID range, so that the progress moves.
    constexpr qint64 kSlice = 20000;
    Result<QVariant> maxId = db.scalar(u"SELECT max(ID) FROM Drinks"_s);
    if (!maxId)
        return maxId.error();
    Result<QVariant> minId = db.scalar(u"SELECT min(ID) FROM Drinks"_s);
    if (!minId)
        return minId.error();
    if (maxId->isNull())
        return {};
    qint64 done = 0;
    for (qint64 from = minId->toLongLong(); from <= maxId->toLongLong(); from += kSlice) {
        Result<qint64> n = db.execute(u"INSERT INTO DrinkWords (rowid, Name, Ingredients, Recipe) "_s +
                                          rowSource(false) + u" WHERE D.ID >= ?1 AND D.ID < ?2"_s,
                                      {{QString(), from}, {QString(), from + kSlice}});
        if (!n)
            return n.error();
        done += n.value();
        if (progress.step)
            progress.step(done);
    }
    return {};
}

Status createIndex(db::Database& db, const IndexProgress& progress)
{
    if (db.isReadOnly())
        return Error{ErrReadOnly, QCoreApplication::translate("QuickFind", "The word index of Quick Find cannot be "
                                                                           "made: the database is open for reading "
                                                                           "only.")};
    db::Transaction t(db);
    if (!t.started())
        return t.started();
    if (Status s = db.executeScript(
            u"CREATE VIRTUAL TABLE DrinkWords USING fts5(Name, Ingredients, Recipe, "
            "tokenize = 'unicode61 remove_diacritics 2', prefix = '2 3');"
            "CREATE TABLE IF NOT EXISTS DrinkWordsStale (ID INTEGER PRIMARY KEY);"
            "DELETE FROM DrinkWordsStale;"_s +
            QString(db::QuickFindStaleTriggers()).replace(u"CREATE TRIGGER "_s, u"CREATE TRIGGER IF NOT EXISTS "_s));
        !s)
        return s;
    if (Status s = fillIndex(db, progress); !s)
        return s;
    return t.commit();
}

const QString kMatch = u"SELECT W.rowid FROM DrinkWords AS W WHERE DrinkWords MATCH "_s;

QString tierColumn()
{
    return u"CASE WHEN D.ID IN ("_s + kMatch + u":mn) THEN 0 WHEN D.ID IN ("_s + kMatch + u":mni) THEN 1 ELSE 2 END"_s;
}

// The statement of an arrangement: the columns its view gives, the drinks found, ranked.
QString arrangementSql(ViewKind kind)
{
    const QString found = u"D.ID IN ("_s + kMatch + u":m)"_s;
    const QString tier = tierColumn();
    switch (kind) {
    case ViewKind::Names:
        return u"SELECT D.Name AS Name, D.Marked AS Marked, %1 AS qfx_Tier FROM Drinks AS D WHERE %2 "
               "ORDER BY qfx_Tier, D.NameKey, D.Name"_s.arg(tier, found);
    case ViewKind::Marked:
        return u"SELECT D.Name AS Name, %1 AS qfx_Tier FROM Drinks AS D WHERE D.Marked <> 0 AND %2 "
               "ORDER BY qfx_Tier, D.NameKey, D.Name"_s.arg(tier, found);
    case ViewKind::LiqCab:
        return u"SELECT D.Name AS Name, D.LiqCab AS LiqCab, %1 AS qfx_Tier FROM Drinks AS D "
               "WHERE D.LiqCab IN (1, 2, 3) AND %2 ORDER BY qfx_Tier, D.NameKey, D.Name"_s.arg(tier, found);
    case ViewKind::Liquors:
        return u"SELECT P.Ingredient AS Ingredient, D.Name AS Name, D.Marked AS Marked, %1 AS qfx_Tier "
               "FROM Drinks AS D CROSS JOIN Ingredients AS P ON P.ID = D.FirstIngID WHERE %2 "
               "ORDER BY P.IngredientKey, P.Ingredient COLLATE BINARY, P.ID, qfx_Tier, D.NameKey, D.Name, D.ID"_s.arg(
                   tier, found);
    case ViewKind::Glasses:
        return u"SELECT COALESCE(D.GlassType, 0) AS GlassType, D.Name AS Name, D.Marked AS Marked, %1 AS qfx_Tier "
               "FROM Drinks AS D WHERE %2 ORDER BY COALESCE(D.GlassType, 0), qfx_Tier, D.NameKey, D.Name"_s.arg(tier,
                                                                                                                found);
    case ViewKind::Categories:
        return u"SELECT T.Type AS Type, T.TypeID AS TypeID, D.Name AS Name, D.Marked AS Marked, "
               "T.TypeKey AS qfx_TypeKey, D.NameKey AS qfx_NameKey, %1 AS qfx_Tier "
               "FROM Drinks AS D CROSS JOIN DrinkTypes AS T ON T.TypeID = D.drinkType WHERE %2 "
               "UNION ALL "
               "SELECT COALESCE((SELECT Z.Type FROM DrinkTypes AS Z WHERE Z.TypeID = 0), 'Unknown / Other'), 0, "
               "D.Name, D.Marked, sortkey(COALESCE((SELECT Z.Type FROM DrinkTypes AS Z WHERE Z.TypeID = 0), "
               "'Unknown / Other')), D.NameKey, %1 "
               "FROM Drinks AS D WHERE %2 AND (D.drinkType IS NULL OR NOT EXISTS "
               "(SELECT 1 FROM DrinkTypes AS X WHERE X.TypeID = D.drinkType)) "
               "ORDER BY 5, 1, 2, 7, 6, 3"_s.arg(tier, found);
    }
    return {};
}

QString quoted(const QString& word)
{
    QString w = word;
    w.replace(u'"', u"\"\""_s);
    return u'"' + w + u'"';
}

} // namespace

bool HasWordIndex(db::Database& db)
{
    Result<QVariant> r = db.scalar(u"SELECT count(*) FROM sqlite_master WHERE name IN ('DrinkWords', "
                                   "'DrinkWordsStale') AND type = 'table'"_s);
    return r && r->toLongLong() == 2;
}

Status BuildWordIndex(db::Database& db, const IndexProgress& progress)
{
    if (HasWordIndex(db))
        return {};
    return createIndex(db, progress);
}

Status RebuildWordIndex(db::Database& db, const IndexProgress& progress)
{
    if (db.isReadOnly())
        return createIndex(db, progress); // tells that the file is read-only
    if (Status s = db.executeScript(u"DROP TABLE IF EXISTS DrinkWords;"_s); !s)
        return s;
    return createIndex(db, progress);
}

Result<qint64> UpdateWordIndex(db::Database& db)
{
    if (db.isReadOnly())
        return qint64(0);
    Result<QVariant> stale = db.scalar(u"SELECT count(*) FROM DrinkWordsStale"_s);
    if (!stale)
        return stale.error();
    if (stale->toLongLong() == 0)
        return qint64(0);
    db::Transaction t(db);
    if (!t.started())
        return t.started().error();
    if (Result<qint64> r =
            db.execute(u"DELETE FROM DrinkWords WHERE rowid IN (SELECT S.ID FROM DrinkWordsStale AS S)"_s);
        !r)
        return r.error();
    Result<qint64> added =
        db.execute(u"INSERT INTO DrinkWords (rowid, Name, Ingredients, Recipe) "_s + rowSource(true));
    if (!added)
        return added.error();
    if (Result<qint64> r = db.execute(u"DELETE FROM DrinkWordsStale"_s); !r)
        return r.error();
    if (Status s = t.commit(); !s)
        return s.error();
    return stale->toLongLong();
}

QStringList QuickFindWords(const QString& text)
{
    return text.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
}

QString MatchExpression(const QStringList& words)
{
    QStringList phrases;
    for (qsizetype i = 0; i < words.size(); ++i)
        phrases << quoted(words[i]) + (i + 1 == words.size() ? u"*"_s : QString());
    return phrases.join(u' ');
}

QString QuickFindStatus(qint64 count, const QString& text)
{
    const QString shown = text.simplified();
    if (count == 1)
        return QCoreApplication::translate("QuickFind", "1 drink matches '%1'").arg(shown);
    return QCoreApplication::translate("QuickFind", "%1 drinks match '%2'").arg(count).arg(shown);
}

qint64 DrinkCount(const QList<views::TreeEntry>& entries)
{
    bool grouped = false;
    for (const views::TreeEntry& e : entries)
        grouped = grouped || e.indent > 1;
    if (!grouped)
        return entries.size();
    qint64 n = 0;
    for (const views::TreeEntry& e : entries)
        n += e.indent > 1 ? 1 : 0;
    return n;
}

Result<SearchResult> RunQuickFind(db::Database& db, ViewKind kind, const QString& text)
{
    SearchResult result;
    result.kind = kind;
    const views::EntryRules rules = views::SearchEntryRules(kind);
    result.pictures = rules.pictures;
    const QStringList words = QuickFindWords(text);
    if (words.isEmpty())
        return result;
    if (!HasWordIndex(db)) {
        if (Status s = BuildWordIndex(db); !s)
            return s.error();
    } else if (Result<qint64> u = UpdateWordIndex(db); !u) {
        return u.error();
    }
    const QString all = MatchExpression(words);
    const QString group = u"("_s + all + u')';
    const db::Params params{{u"m"_s, QVariant(all)},
                            {u"mn"_s, QVariant(u"{Name} : "_s + group)},
                            {u"mni"_s, QVariant(u"{Name Ingredients} : "_s + group)}};
    Result<QList<views::TreeEntry>> entries = views::ReadEntries(db, arrangementSql(kind), params, rules);
    if (!entries)
        return entries.error();
    result.entries = std::move(entries.value());
    result.status = QuickFindStatus(DrinkCount(result.entries), text);
    return result;
}

} // namespace qfx::search
