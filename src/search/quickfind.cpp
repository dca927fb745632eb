// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/quickfind.h"

#include "database/engine.h"
#include "database/knownschema.h"
#include "database/textmatch.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>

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

// A line of a drink as the index reads it: its place among the drink's lines (its seq as
// stored, then its row) and its ingredient's name, kept in the drink's name buffer.
struct IndexLine
{
    db::ColumnType seqType = db::ColumnType::Null;
    qint64 seqInteger = 0;
    double seqReal = 0.0;
    QByteArray seqBytes; // a seq stored as text or bytes (another tool's doing)
    qint64 row = 0;
    qsizetype nameFrom = 0;
    qsizetype nameSize = -1; // -1: the ingredient has no name
};

// Orders two seq values as the engine's ORDER BY does: none first, then numbers by value,
// then text and then bytes, byte by byte.
int compareSeq(const IndexLine& a, const IndexLine& b)
{
    const auto rankOf = [](db::ColumnType t) {
        switch (t) {
        case db::ColumnType::Null:
            return 0;
        case db::ColumnType::Integer:
        case db::ColumnType::Real:
            return 1;
        case db::ColumnType::Text:
            return 2;
        case db::ColumnType::Blob:
            return 3;
        }
        return 0;
    };
    const int ra = rankOf(a.seqType), rb = rankOf(b.seqType);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    if (ra == 0)
        return 0;
    if (ra == 1) {
        if (a.seqType == db::ColumnType::Integer && b.seqType == db::ColumnType::Integer)
            return a.seqInteger < b.seqInteger ? -1 : a.seqInteger > b.seqInteger ? 1 : 0;
        const double x = a.seqType == db::ColumnType::Integer ? double(a.seqInteger) : a.seqReal;
        const double y = b.seqType == db::ColumnType::Integer ? double(b.seqInteger) : b.seqReal;
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const int c = std::memcmp(a.seqBytes.constData(), b.seqBytes.constData(),
                              size_t(std::min(a.seqBytes.size(), b.seqBytes.size())));
    if (c != 0)
        return c < 0 ? -1 : 1;
    return a.seqBytes.size() < b.seqBytes.size() ? -1 : a.seqBytes.size() > b.seqBytes.size() ? 1 : 0;
}

// Takes the current line of lines (drink, seq, row, ingredient name) for the drink at hand.
void takeLine(const db::Statement& lines, QList<IndexLine>& mine, QByteArray& names)
{
    IndexLine line;
    line.seqType = lines.columnType(1);
    if (line.seqType == db::ColumnType::Integer)
        line.seqInteger = lines.integer(1);
    else if (line.seqType == db::ColumnType::Real)
        line.seqReal = lines.real(1);
    else if (line.seqType != db::ColumnType::Null)
        line.seqBytes = lines.utf8(1).toByteArray();
    line.row = lines.integer(2);
    if (lines.columnType(3) != db::ColumnType::Null) {
        const QByteArrayView name = lines.utf8(3);
        line.nameFrom = names.size();
        line.nameSize = name.size();
        names.append(name);
    }
    mine.append(std::move(line));
}

// Binds a column of the current row of from to a parameter of to, as it is stored.
bool bindColumn(db::Statement& to, int parameter, const db::Statement& from, int column)
{
    if (from.columnType(column) == db::ColumnType::Text)
        return to.bindText(parameter, from.utf8(column));
    return to.bindValue(parameter, from.value(column));
}

// Fills the index in one pass over the drinks in ID order beside one over their lines in
// the same order; each drink's ingredient names are joined with blanks in line order, as
// rowSource() gives them.
Status fillIndex(db::Database& db, const IndexProgress& progress)
{
    Result<QVariant> total = db.scalar(u"SELECT count(*) FROM Drinks"_s);
    if (!total)
        return total.error();
    if (progress.start)
        progress.start(total->toLongLong());
    Result<db::Statement> drinks = db.prepare(u"SELECT D.ID, D.Name, D.Description FROM Drinks AS D ORDER BY D.ID"_s);
    if (!drinks)
        return drinks.error();
    // Only a whole-number drink reference can name a drink (ID is the row number).
    Result<db::Statement> lines =
        db.prepare(u"SELECT R.DrinkID, R.seq, R.rowid, I.Ingredient FROM DrinkRel AS R CROSS JOIN Ingredients AS I "
                   "ON I.ID = R.IngID WHERE R.DrinkID IS NOT NULL ORDER BY R.DrinkID"_s);
    if (!lines)
        return lines.error();
    Result<db::Statement> insert =
        db.prepare(u"INSERT INTO DrinkWords (rowid, Name, Ingredients, Recipe) VALUES (?1, ?2, ?3, ?4)"_s,
                   {{QString(), qint64(0)}, {QString(), QVariant()}, {QString(), QVariant()}, {QString(), QVariant()}});
    if (!insert)
        return insert.error();

    db::Step lineStep = lines->step();
    QList<IndexLine> mine; // the lines of the drink at hand
    QByteArray names;      // their ingredients' names, one after another
    QByteArray joined;
    qint64 done = 0;
    db::Step drinkStep;
    while ((drinkStep = drinks->step()) == db::Step::Row) {
        const qint64 id = drinks->integer(0);
        mine.clear();
        names.clear();
        // The lines come in the order of their drink references: numbers by value, then
        // text and bytes, which name no drink. Those below this drink's ID name none.
        while (lineStep == db::Step::Row) {
            const db::ColumnType refType = lines->columnType(0);
            if (refType == db::ColumnType::Integer) {
                if (lines->integer(0) > id)
                    break;
                if (lines->integer(0) == id)
                    takeLine(*lines, mine, names);
            } else if (refType != db::ColumnType::Real || lines->real(0) > double(id)) {
                break;
            }
            lineStep = lines->step();
        }
        if (lineStep == db::Step::Error)
            return db.lastError();
        std::sort(mine.begin(), mine.end(), [](const IndexLine& a, const IndexLine& b) {
            const int c = compareSeq(a, b);
            return c != 0 ? c < 0 : a.row < b.row;
        });
        joined.clear();
        bool anyName = false;
        for (const IndexLine& line : std::as_const(mine)) {
            if (line.nameSize < 0)
                continue;
            if (anyName)
                joined.append(' ');
            joined.append(names.constData() + line.nameFrom, line.nameSize);
            anyName = true;
        }
        insert->reset();
        if (!insert->bindInteger(1, id) || !bindColumn(*insert, 2, *drinks, 1) ||
            !insert->bindText(3, anyName ? QByteArrayView(joined.isNull() ? "" : joined.constData(), joined.size())
                                         : QByteArrayView()) ||
            !bindColumn(*insert, 4, *drinks, 2))
            return db.lastError();
        if (insert->step() != db::Step::Done)
            return db.lastError();
        ++done;
        if (progress.step && done % 20000 == 0)
            progress.step(done);
    }
    if (drinkStep == db::Step::Error)
        return db.lastError();
    if (progress.step)
        progress.step(done);
    return {};
}

Status createIndex(db::Database& db, const IndexProgress& progress)
{
    if (db.isReadOnly())
        return Error{ErrReadOnly, QCoreApplication::translate("QuickFind", "The word index of Quick Find cannot be "
                                                                           "made: the database is open for reading "
                                                                           "only.")};
    // Every drink is read and the index written in one go: more of the file in memory pays.
    db::LargeCache cache(db);
    db::Transaction t(db);
    if (!t.started())
        return t.started();
    if (Status s = db.executeScript(
            u"CREATE VIRTUAL TABLE DrinkWords USING fts5(Name, Ingredients, Recipe, "
            "tokenize = 'unicode61 remove_diacritics 2', prefix = '2 3', columnsize = 0);"
            "CREATE TABLE IF NOT EXISTS DrinkWordsStale (ID INTEGER PRIMARY KEY);"
            "DELETE FROM DrinkWordsStale;"_s +
            QString(db::QuickFindStaleTriggers()).replace(u"CREATE TRIGGER "_s, u"CREATE TRIGGER IF NOT EXISTS "_s));
        !s)
        return s;
    // Filled in one go, the index is written as fewer, larger pieces (words gathered in 32 MB
    // of memory rather than 1 MB before each is written) merged once at the end rather than
    // merged again and again along the way; then it keeps its usual upkeep.
    if (Status s = db.executeScript(u"INSERT INTO DrinkWords (DrinkWords, rank) VALUES ('automerge', 0);"
                                    "INSERT INTO DrinkWords (DrinkWords, rank) VALUES ('crisismerge', 64);"
                                    "INSERT INTO DrinkWords (DrinkWords, rank) VALUES ('hashsize', 33554432);"_s);
        !s)
        return s;
    if (Status s = fillIndex(db, progress); !s)
        return s;
    if (Status s = db.executeScript(u"INSERT INTO DrinkWords (DrinkWords, rank) VALUES ('automerge', 4);"
                                    "INSERT INTO DrinkWords (DrinkWords, rank) VALUES ('crisismerge', 16);"
                                    "INSERT INTO DrinkWords (DrinkWords, rank) VALUES ('hashsize', 1048576);"
                                    "INSERT INTO DrinkWords (DrinkWords, rank) VALUES ('merge', 500);"_s);
        !s)
        return s;
    return t.commit();
}

// Where the drinks of a text come from, with their rank (t: 0 every word in the name, 1
// every word in the name or the ingredients, 2 the rest): one match of the word index
// (":m"), ranked by the engine's wordrank(); or, on a file without the index, three lists
// of drink IDs (":r0" to ":r2", JSON arrays).
enum class RankSource { Index, List };

QString rankedIds(RankSource source)
{
    if (source == RankSource::Index)
        return u"SELECT W.rowid AS id, wordrank(DrinkWords) AS t FROM DrinkWords AS W WHERE DrinkWords MATCH :m"_s;
    QStringList parts;
    for (int r = 0; r < 3; ++r)
        parts << u"SELECT CAST(J%1.value AS INTEGER) AS id, %1 AS t FROM json_each(:r%1) AS J%1"_s.arg(r);
    return parts.join(u" UNION ALL "_s);
}

bool isFlat(ViewKind kind)
{
    return kind == ViewKind::Names || kind == ViewKind::Marked || kind == ViewKind::LiqCab;
}

// The columns a flat arrangement gives and the drinks it holds.
QString flatColumns(ViewKind kind)
{
    return kind == ViewKind::LiqCab ? u"D.Name AS Name, D.LiqCab AS LiqCab"_s : u"D.Name AS Name, D.Marked AS Marked"_s;
}

QString flatFilter(ViewKind kind)
{
    switch (kind) {
    case ViewKind::Marked:
        return u"D.Marked <> 0"_s;
    case ViewKind::LiqCab:
        return u"D.LiqCab IN (1, 2, 3)"_s;
    default:
        return {};
    }
}

QString where(const QString& filter, const QString& also = {})
{
    QStringList terms;
    if (!filter.isEmpty())
        terms << filter;
    if (!also.isEmpty())
        terms << also;
    return terms.isEmpty() ? QString() : u" WHERE "_s + terms.join(u" AND "_s);
}

// A flat arrangement: the ranks in turn, each in name order.
QString flatSql(ViewKind kind, RankSource source)
{
    return u"SELECT "_s + flatColumns(kind) + u" FROM ("_s + rankedIds(source) +
           u") AS W CROSS JOIN Drinks AS D ON D.ID = W.id"_s + where(flatFilter(kind)) +
           u" ORDER BY W.t, D.NameKey, D.Name"_s;
}

// A grouped arrangement: the headings in the view's order, the ranks within each.
QString groupedSql(ViewKind kind, RankSource source)
{
    const QString ranked = rankedIds(source);
    switch (kind) {
    case ViewKind::Liquors:
        return u"SELECT P.Ingredient AS Ingredient, D.Name AS Name, D.Marked AS Marked FROM ("_s + ranked +
               u") AS W CROSS JOIN Drinks AS D ON D.ID = W.id CROSS JOIN Ingredients AS P ON P.ID = D.FirstIngID "
               "ORDER BY P.IngredientKey, P.Ingredient COLLATE BINARY, P.ID, W.t, D.NameKey, D.Name, D.ID"_s;
    case ViewKind::Glasses:
        return u"SELECT COALESCE(D.GlassType, 0) AS GlassType, D.Name AS Name, D.Marked AS Marked FROM ("_s + ranked +
               u") AS W CROSS JOIN Drinks AS D ON D.ID = W.id ORDER BY COALESCE(D.GlassType, 0), W.t, D.NameKey, "
               "D.Name"_s;
    case ViewKind::Categories:
        return u"WITH W AS MATERIALIZED ("_s + ranked +
               u") SELECT T.Type AS Type, T.TypeID AS TypeID, D.Name AS Name, D.Marked AS Marked, "
               "T.TypeKey AS qfx_TypeKey, D.NameKey AS qfx_NameKey, W.t AS qfx_Tier "
               "FROM W CROSS JOIN Drinks AS D ON D.ID = W.id CROSS JOIN DrinkTypes AS T ON T.TypeID = D.drinkType "
               "UNION ALL "
               "SELECT COALESCE((SELECT Z.Type FROM DrinkTypes AS Z WHERE Z.TypeID = 0), 'Unknown / Other'), 0, "
               "D.Name, D.Marked, sortkey(COALESCE((SELECT Z.Type FROM DrinkTypes AS Z WHERE Z.TypeID = 0), "
               "'Unknown / Other')), D.NameKey, W.t "
               "FROM W CROSS JOIN Drinks AS D ON D.ID = W.id WHERE (D.drinkType IS NULL OR NOT EXISTS "
               "(SELECT 1 FROM DrinkTypes AS X WHERE X.TypeID = D.drinkType)) "
               "ORDER BY 5, 1, 2, 7, 6, 3"_s;
    default:
        return {};
    }
}

// The ranked drinks as one of the two sources gives them.
struct Ranks
{
    RankSource source = RankSource::Index;
    QString match;     // the match of the index
    QStringList lists; // the lists of the three ranks

    db::Params params() const
    {
        if (source == RankSource::Index)
            return {{u"m"_s, match}};
        db::Params p;
        for (qsizetype r = 0; r < lists.size(); ++r)
            p.append({u"r%1"_s.arg(r), QVariant(lists[r])});
        return p;
    }
};

// The entries of the arrangement, every rank in full.
Result<QList<views::TreeEntry>> readRanked(db::Database& db, ViewKind kind, const Ranks& ranks,
                                           const views::EntryRules& rules)
{
    return views::ReadEntries(db, isFlat(kind) ? flatSql(kind, ranks.source) : groupedSql(kind, ranks.source),
                              ranks.params(), rules);
}

QString idList(const QList<qint64>& ids)
{
    QString list;
    for (const qint64 id : ids)
        list += (list.isEmpty() ? u'[' : u',') + QString::number(id);
    return list.isEmpty() ? u"[]"_s : list + u']';
}

// The words of a text as the word index splits them: each word a run of tokens (letters
// and digits, folded as the sort keys fold), the last token of the last word a prefix.
struct Phrase
{
    QStringList tokens;
    bool prefix = false;
};

QStringList tokens(QStringView text)
{
    QStringList out;
    const QString key = SortKey(text);
    QString token;
    for (const char32_t c : QStringView(key).toUcs4()) {
        if (QChar::isLetterOrNumber(c)) {
            token += QString::fromUcs4(&c, 1);
        } else if (!token.isEmpty()) {
            out << token;
            token.clear();
        }
    }
    if (!token.isEmpty())
        out << token;
    return out;
}

QList<Phrase> phrases(const QStringList& words)
{
    QList<Phrase> out;
    for (qsizetype i = 0; i < words.size(); ++i) {
        Phrase p{tokens(words[i]), i + 1 == words.size()};
        if (!p.tokens.isEmpty()) // a word of no letters or digits asks for nothing
            out << p;
    }
    return out;
}

bool holds(const QStringList& field, const Phrase& p)
{
    const qsizetype n = p.tokens.size();
    for (qsizetype at = 0; at + n <= field.size(); ++at) {
        bool all = true;
        for (qsizetype k = 0; all && k < n; ++k) {
            const QString& want = p.tokens[k];
            all = (p.prefix && k + 1 == n) ? field[at + k].startsWith(want) : field[at + k] == want;
        }
        if (all)
            return true;
    }
    return false;
}

// The ranks of a file without the word index, found by reading every drink: JSON arrays
// of the drink IDs of each rank.
Result<QStringList> rankLists(db::Database& db, const QStringList& words)
{
    const QList<Phrase> wanted = phrases(words);
    QStringList lists(3);
    if (wanted.isEmpty())
        return QStringList(3, u"[]"_s);
    Result<db::Statement> stmt = db.prepare(rowSource(false));
    if (!stmt)
        return stmt.error();
    db::Step step;
    while ((step = stmt->step()) == db::Step::Row) {
        const QStringList fields[3] = {tokens(stmt->text(1)), tokens(stmt->text(2)), tokens(stmt->text(3))};
        int rank = 0;
        for (const Phrase& p : wanted) {
            int in = 0;
            while (in < 3 && !holds(fields[in], p))
                ++in;
            rank = std::max(rank, in);
            if (rank == 3)
                break;
        }
        if (rank == 3)
            continue;
        QString& list = lists[rank];
        list += (list.isEmpty() ? u'[' : u',') + QString::number(stmt->integer(0));
    }
    if (step == db::Step::Error)
        return db.lastError();
    for (QString& list : lists)
        list = list.isEmpty() ? u"[]"_s : list + u']';
    return lists;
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

namespace {

// The ranked drinks of the words: a match of the word index, or, on a file that lacks it
// and cannot get it, the lists of the drinks of each rank.
Result<Ranks> findRanks(db::Database& db, const QStringList& words)
{
    if (!HasWordIndex(db)) {
        if (db.isReadOnly()) {
            Result<QStringList> lists = rankLists(db, words);
            if (!lists)
                return lists.error();
            return Ranks{RankSource::List, QString(), lists.value()};
        }
        if (Status s = BuildWordIndex(db); !s)
            return s.error();
    } else if (Result<qint64> u = UpdateWordIndex(db); !u) {
        return u.error();
    }
    return Ranks{RankSource::Index, MatchExpression(words), {}};
}

SearchResult emptyResult(ViewKind kind, const views::EntryRules& rules)
{
    SearchResult result;
    result.kind = kind;
    result.pictures = rules.pictures;
    return result;
}

// Up to rows drinks of one rank (its IDs ascending) of a flat arrangement, in name order. A
// rank of few drinks is sorted; through a large one the drinks are walked in name order and
// each looked up among the rank's, which stops as soon as the screen is full.
Status firstOfRank(db::Database& db, ViewKind kind, const QList<qint64>& found, double span, qsizetype rows,
                   QList<qint64>& ids)
{
    if (found.isEmpty() || rows <= 0)
        return {};
    // A walk meets about rows * span / found drinks before the screen is full; a sort reads
    // every drink of the rank, at several times the cost of a step of the walk.
    const double count = double(found.size());
    const QString filter = flatFilter(kind);
    const bool sort = count * count * 8.0 < double(rows) * span;
    Result<db::Statement> stmt =
        sort ? db.prepare(u"SELECT D.ID FROM json_each(:ids) AS J CROSS JOIN Drinks AS D ON D.ID = J.value"_s +
                              where(filter) + u" ORDER BY D.NameKey, D.Name LIMIT :n"_s,
                          {{u"ids"_s, idList(found)}, {u"n"_s, qint64(rows)}})
             : db.prepare(u"SELECT D.ID FROM Drinks AS D"_s + where(filter) + u" ORDER BY D.NameKey, D.Name"_s);
    if (!stmt)
        return stmt.error();
    db::Step step = db::Step::Done;
    qsizetype taken = 0;
    while (taken < rows && (step = stmt->step()) == db::Step::Row) {
        const qint64 id = stmt->integer(0);
        if (sort || std::binary_search(found.cbegin(), found.cend(), id)) {
            ids << id;
            ++taken;
        }
    }
    return taken < rows && step == db::Step::Error ? Status(db.lastError()) : Status();
}

// The entries down to the rows-th drink, headings kept.
QList<views::TreeEntry> firstDrinks(const QList<views::TreeEntry>& entries, qsizetype rows)
{
    const bool grouped = std::any_of(entries.cbegin(), entries.cend(), [](const auto& e) { return e.indent > 1; });
    QList<views::TreeEntry> out;
    qsizetype drinks = 0;
    for (const views::TreeEntry& e : entries) {
        const bool drink = !grouped || e.indent > 1;
        if (drink && drinks == rows)
            break;
        drinks += drink ? 1 : 0;
        out << e;
    }
    return out;
}

} // namespace

Result<SearchResult> RunQuickFind(db::Database& db, ViewKind kind, const QString& text)
{
    const views::EntryRules rules = views::SearchEntryRules(kind);
    SearchResult result = emptyResult(kind, rules);
    const QStringList words = QuickFindWords(text);
    if (words.isEmpty())
        return result;
    Result<Ranks> ranks = findRanks(db, words);
    if (!ranks)
        return ranks.error();
    Result<QList<views::TreeEntry>> entries = readRanked(db, kind, ranks.value(), rules);
    if (!entries)
        return entries.error();
    result.entries = std::move(entries.value());
    result.status = QuickFindStatus(DrinkCount(result.entries), text);
    return result;
}

namespace {

// The drinks found, by rank, their IDs ascending as the index gives them.
Status readFound(db::Database& db, const Ranks& ranks, QList<qint64> (&found)[3])
{
    Result<db::Statement> stmt = db.prepare(rankedIds(RankSource::Index), ranks.params());
    if (!stmt)
        return stmt.error();
    db::Step step;
    while ((step = stmt->step()) == db::Step::Row)
        found[std::clamp<qint64>(stmt->integer(1), 0, 2)] << stmt->integer(0);
    return step == db::Step::Error ? Status(db.lastError()) : Status();
}

// The rank of a drink among those found; -1 when it is not one of them.
int rankOf(const QList<qint64> (&found)[3], qint64 id)
{
    for (int r = 0; r < 3; ++r) {
        if (std::binary_search(found[r].cbegin(), found[r].cend(), id))
            return r;
    }
    return -1;
}

// The first screen of the liquors and glassware arrangements, walked heading by heading
// through the drinks' indexes: every drink under a heading is looked up among those found
// and put in rank order; the walk stops after the heading that fills the screen.
Status firstOfGroups(db::Database& db, ViewKind kind, const QList<qint64> (&found)[3], qsizetype rows,
                     QList<qint64>& ids)
{
    // The headings: the ingredients in the order the view lists them, or the glass numbers
    // one after the other (each the least above the one before, found in the index); the
    // drinks of a heading in name order.
    const bool liquors = kind == ViewKind::Liquors;
    const QString members = liquors ? u"SELECT D.ID FROM Drinks AS D WHERE D.FirstIngID = ?1 "
                                      "ORDER BY D.NameKey, D.Name, D.ID"_s
                                    : u"SELECT D.ID FROM Drinks AS D WHERE COALESCE(D.GlassType, 0) = ?1 "
                                      "ORDER BY D.NameKey, D.Name"_s;
    const auto walk = [&](qint64 heading) -> Status {
        Result<db::Statement> drinks = db.prepare(members, {{QString(), heading}});
        if (!drinks)
            return drinks.error();
        QList<qint64> byRank[3];
        db::Step step;
        while ((step = drinks->step()) == db::Step::Row) {
            const qint64 id = drinks->integer(0);
            if (const int r = rankOf(found, id); r >= 0)
                byRank[r] << id;
        }
        if (step == db::Step::Error)
            return db.lastError();
        for (const QList<qint64>& r : byRank)
            ids += r;
        return {};
    };
    if (!liquors) {
        std::optional<qint64> last;
        while (ids.size() <= rows) {
            Result<QVariant> next = last ? db.scalar(u"SELECT min(COALESCE(D.GlassType, 0)) FROM Drinks AS D WHERE "
                                                     "COALESCE(D.GlassType, 0) > ?1"_s,
                                                     {{QString(), *last}})
                                         : db.scalar(u"SELECT min(COALESCE(D.GlassType, 0)) FROM Drinks AS D"_s);
            if (!next)
                return next.error();
            if (next->isNull())
                break;
            last = next->toLongLong();
            if (Status s = walk(*last); !s)
                return s;
        }
        return {};
    }
    Result<db::Statement> groups =
        db.prepare(u"SELECT P.ID FROM Ingredients AS P ORDER BY P.IngredientKey, P.Ingredient COLLATE BINARY, P.ID"_s);
    if (!groups)
        return groups.error();
    db::Step step = db::Step::Done;
    while (ids.size() <= rows && (step = groups->step()) == db::Step::Row) {
        if (Status s = walk(groups->integer(0)); !s)
            return s;
    }
    return ids.size() <= rows && step == db::Step::Error ? Status(db.lastError()) : Status();
}

} // namespace

Result<QuickFindScreen> QuickFindFirstScreen(db::Database& db, ViewKind kind, const QString& text, qsizetype rows)
{
    const views::EntryRules rules = views::SearchEntryRules(kind);
    QuickFindScreen screen{emptyResult(kind, rules), true};
    const QStringList words = QuickFindWords(text);
    if (words.isEmpty())
        return screen;
    Result<Ranks> ranks = findRanks(db, words);
    if (!ranks)
        return ranks.error();
    if (ranks->source == RankSource::List) {
        // Searched without the index: the whole result at once.
        Result<QList<views::TreeEntry>> entries = readRanked(db, kind, ranks.value(), rules);
        if (!entries)
            return entries.error();
        screen.result.entries = std::move(entries.value());
        screen.result.status = QuickFindStatus(DrinkCount(screen.result.entries), text);
        return screen;
    }
    QList<qint64> found[3];
    if (Status s = readFound(db, ranks.value(), found); !s)
        return s.error();
    const double count = double(found[0].size() + found[1].size() + found[2].size());
    Result<QVariant> maxId = db.scalar(u"SELECT max(ID) FROM Drinks"_s);
    if (!maxId)
        return maxId.error();
    const double span = std::max(1.0, maxId->toDouble());
    // Few drinks found: sorting them all costs less than a walk through the drinks.
    const bool few = count * count * 8.0 < double(rows) * span;
    if (!isFlat(kind) && (few || kind == ViewKind::Categories)) {
        // A grouped arrangement's first screen: its first rows, which a sort of every
        // drink found gives.
        db::Params params = ranks->params();
        params.append({u"n"_s, qint64(rows) + 1});
        Result<QList<views::TreeEntry>> entries =
            views::ReadEntries(db, groupedSql(kind, ranks->source) + u" LIMIT :n"_s, params, rules);
        if (!entries)
            return entries.error();
        screen.result.entries = std::move(entries.value());
        screen.complete = DrinkCount(screen.result.entries) <= rows;
        if (!screen.complete)
            screen.result.entries = firstDrinks(screen.result.entries, rows);
    } else {
        QList<qint64> ids;
        if (isFlat(kind)) {
            for (const QList<qint64>& rank : found) {
                if (Status s = firstOfRank(db, kind, rank, span, rows + 1 - ids.size(), ids); !s)
                    return s.error();
            }
        } else if (Status s = firstOfGroups(db, kind, found, rows, ids); !s) {
            return s.error();
        }
        screen.complete = ids.size() <= rows;
        if (!screen.complete)
            ids.resize(rows);
        const QString columns =
            kind == ViewKind::Liquors   ? u"P.Ingredient AS Ingredient, D.Name AS Name, D.Marked AS Marked"_s
            : kind == ViewKind::Glasses ? u"COALESCE(D.GlassType, 0) AS GlassType, D.Name AS Name, D.Marked AS Marked"_s
                                        : flatColumns(kind);
        const QString heading =
            kind == ViewKind::Liquors ? u" CROSS JOIN Ingredients AS P ON P.ID = D.FirstIngID"_s : QString();
        Result<QList<views::TreeEntry>> entries = views::ReadEntries(
            db,
            u"SELECT "_s + columns + u" FROM json_each(:ids) AS J CROSS JOIN Drinks AS D ON D.ID = J.value"_s +
                heading + u" ORDER BY J.key"_s,
            {{u"ids"_s, idList(ids)}}, rules);
        if (!entries)
            return entries.error();
        screen.result.entries = std::move(entries.value());
    }
    if (screen.complete)
        screen.result.status = QuickFindStatus(DrinkCount(screen.result.entries), text);
    return screen;
}

} // namespace qfx::search
