// SPDX-License-Identifier: GPL-3.0-or-later
#include "drinks/drinkviews.h"

#include "common/glasses.h"

#include <QCoreApplication>

#include <algorithm>

namespace qfx::views {

namespace {

// Turns the result of a drink query into the entries of a tree, with headings, indents and picture
// kinds. A table describes the views, and entry rules say how a view groups its rows and picks
// pictures. BuildEntries applies the rules to an open recordset, while EntryStepper applies them
// to a prepared statement for BuildView, ReadEntries and ViewReader, the last of which reads in
// slices into PackedEntries. An EntryStepper has to be opened before it is read, and the rows have
// to arrive sorted by group. The remaining functions work on finished entries: count texts, yes/no
// values and quick find.
ViewInfo info(ViewKind kind, const char16_t* key, const char16_t* letter, const char16_t* query, const char16_t* menu,
              const char16_t* tool, bool grouped, bool addEdit)
{
    return ViewInfo{kind,
                    QString::fromUtf16(key),
                    QString::fromUtf16(letter),
                    QString::fromUtf16(query),
                    QString::fromUtf16(menu),
                    QString::fromUtf16(tool),
                    grouped,
                    addEdit};
}

// The value that decides which heading a row goes under: the text of an ingredient or
// category (an empty value reads as empty text), or a glass number (empty reads as 0).
struct GroupValue
{
    QString text;
    qint64 number = 0;

    // Compares both members. groupValueOf fills just one and leaves the other at its default, so
    // the filled one decides. Text compares case-sensitively: "Gin" and "gin" are different
    // groups.
    bool operator==(const GroupValue&) const = default;
};

GroupValue groupValueOf(const QVariant& v, bool byGlass)
{
    GroupValue g;
    if (byGlass)
        g.number = v.toLongLong();
    else
        g.text = v.toString();
    return g;
}

// The number is clamped before it is narrowed to int: 4294967301 would otherwise wrap to 5 and
// name a real glass. Clamped, it becomes kGlassCount + 1, and a negative number becomes 0.
QString headingText(const GroupValue& g, bool byGlass)
{
    if (!byGlass)
        return g.text;
    // Numbers outside the table (and 0) head the unknown glass group.
    return GlassName(IsGlassNumber(static_cast<int>(std::clamp<qint64>(g.number, 0, kGlassCount + 1)))
                         ? static_cast<int>(g.number)
                         : 0);
}

PictureKind drinkPicture(const EntryRules& rules, const QVariant& value)
{
    switch (rules.drinkRule) {
    case DrinkPictureRule::Fixed:
        return rules.drinkPicture;
    case DrinkPictureRule::ByMarked: {
        const std::optional<bool> marked = ReadYesNo(value);
        // An empty mark leaves the picture open, so PictureShown decides from the entry's place in
        // the tree.
        if (!marked)
            return PictureKind::NotSet;
        return *marked ? PictureKind::Open : PictureKind::Leaf;
    }
    case DrinkPictureRule::ByLiqCab: {
        // Text that is no whole number, such as "abc", leaves ok false and ends at Open, the same
        // as a 3 does.
        bool ok = false;
        const qint64 n = value.toLongLong(&ok);
        if (ok && n == 1)
            return PictureKind::Leaf;
        if (ok && n == 2)
            return PictureKind::Closed;
        return PictureKind::Open;
    }
    }
    return PictureKind::NotSet;
}

// The same for a whole number, as the marked and cabinet fields usually hold.
PictureKind drinkPicture(const EntryRules& rules, qint64 n)
{
    switch (rules.drinkRule) {
    case DrinkPictureRule::Fixed:
        return rules.drinkPicture;
    case DrinkPictureRule::ByMarked:
        // Any non-zero number counts as marked, -1 included, which matches ReadYesNo. The two
        // overloads have to agree, since the column type of a row decides which one EntryStepper
        // calls.
        return n != 0 ? PictureKind::Open : PictureKind::Leaf;
    case DrinkPictureRule::ByLiqCab:
        if (n == 1)
            return PictureKind::Leaf;
        return n == 2 ? PictureKind::Closed : PictureKind::Open;
    }
    return PictureKind::NotSet;
}

} // namespace

const QList<ViewInfo>& ViewTable()
{
    // Built on the first call and kept for the whole run, so references into it stay valid. The
    // rows must stand in the numeric order of ViewKind, because GetViewInfo uses the kind as an
    // index.
    static const QList<ViewInfo> table = {
        info(ViewKind::Names, u"Names", u"N", u"ShowAllName", u"mnuSortName", u"toolViewName", false, true),
        info(ViewKind::Liquors, u"Liquors", u"L", u"ShowAllPL", u"mnuSortPrimary", u"toolViewLiq", true, false),
        info(ViewKind::Glasses, u"Glasses", u"G", u"ShowAllGlass", u"mnuSortGlass", u"toolViewGlass", true, false),
        info(ViewKind::Categories, u"Categories", u"A", u"ShowAllCat", u"mnuViewCategory", u"", true, false),
        info(ViewKind::Marked, u"Marked", u"M", u"ShowAllMarked", u"mnuSortMarked", u"toolViewMarked", false, true),
        info(ViewKind::LiqCab, u"LiqCab", u"C", u"ShowAllLiqCab", u"mnuSortLiqCab", u"toolViewLQ", false, false),
    };
    return table;
}

const ViewInfo& GetViewInfo(ViewKind kind)
{
    return ViewTable()[static_cast<qsizetype>(kind)];
}

std::optional<ViewKind> ViewFromKey(const QString& key)
{
    for (const ViewInfo& v : ViewTable()) {
        if (v.key == key)
            return v.kind;
    }
    return std::nullopt;
}

// The letter is not always the first of the key: "C" gives LiqCab, while Categories answers to
// "A". The comparison is exact, so "n" finds nothing.
std::optional<ViewKind> ViewFromLetter(const QString& letter)
{
    for (const ViewInfo& v : ViewTable()) {
        if (v.letter == letter)
            return v.kind;
    }
    return std::nullopt;
}

ViewKind StartupView(const QString& letter)
{
    // An empty or unknown letter matches no row of the table and starts the names view.
    return ViewFromLetter(letter).value_or(ViewKind::Names);
}

int PictureShown(const TreePictures& pictures, PictureKind kind, bool hasChildren, bool expanded)
{
    switch (kind) {
    case PictureKind::Closed:
        return pictures.closed;
    case PictureKind::Open:
        return pictures.open;
    case PictureKind::Leaf:
        return pictures.leaf;
    case PictureKind::NotSet:
        break;
    }
    // Reached for NotSet, where the picture follows the state of the entry. A childless entry
    // shows the leaf even if expanded is true.
    if (!hasChildren)
        return pictures.leaf;
    return expanded ? pictures.open : pictures.closed;
}

// Each case sets only what differs from a default EntryRules. A view that leaves groupField empty
// comes out flat, with its drinks at indent 1 instead of 2.
EntryRules ViewEntryRules(ViewKind kind)
{
    EntryRules r;
    switch (kind) {
    case ViewKind::Names:
        r.drinkRule = DrinkPictureRule::ByMarked;
        r.pictures = {1, 10, 1};
        break;
    case ViewKind::Liquors:
        r.groupField = QStringLiteral("Ingredient");
        r.headingPicture = PictureKind::Closed;
        r.drinkRule = DrinkPictureRule::ByMarked;
        r.pictures = {3, 10, 1};
        break;
    case ViewKind::Glasses:
        r.groupField = QStringLiteral("GlassType");
        // Makes GlassType compare as a number and turns it into a glass name for the heading,
        // instead of using the field's text.
        r.groupByGlass = true;
        r.headingPicture = PictureKind::Closed;
        r.drinkRule = DrinkPictureRule::ByMarked;
        r.pictures = {2, 10, 1};
        break;
    case ViewKind::Categories:
        r.groupField = QStringLiteral("Type");
        r.drinkPicture = PictureKind::Leaf;
        r.pictures = {6, 7, 1};
        break;
    case ViewKind::Marked:
        // The same number three times, so every picture kind shows the same image.
        r.pictures = {10, 10, 10};
        break;
    case ViewKind::LiqCab:
        r.drinkRule = DrinkPictureRule::ByLiqCab;
        r.pictures = {8, 9, 5};
        break;
    }
    return r;
}

EntryRules SearchEntryRules(ViewKind kind)
{
    // Starts from the view's own rules, so the grouping carries over and the switch only replaces
    // pictures. Views without changes below look the same in a search.
    EntryRules r = ViewEntryRules(kind);
    switch (kind) {
    case ViewKind::Names:
        r.drinkRule = DrinkPictureRule::Fixed;
        r.drinkPicture = PictureKind::NotSet;
        r.pictures = {1, 1, 1};
        break;
    case ViewKind::Liquors:
    case ViewKind::Glasses:
        r.headingPicture = PictureKind::NotSet;
        r.drinkRule = DrinkPictureRule::Fixed;
        r.drinkPicture = PictureKind::Leaf;
        // The headings are NotSet here and would switch pictures when expanded. With open equal to
        // closed they look the same in both states.
        r.pictures.open = r.pictures.closed;
        break;
    case ViewKind::Categories:
    case ViewKind::Marked:
    case ViewKind::LiqCab:
        break;
    }
    return r;
}

QList<TreeEntry> BuildEntries(db::Recordset& rs, const EntryRules& rules, const BuildProgress& progress)
{
    QList<TreeEntry> entries;
    const qint64 rows = rs.recordCount();
    // Called even when there are no rows, with 0; no step follows in that case.
    if (progress.start)
        progress.start(rows);
    if (rows == 0)
        return entries;
    entries.reserve(rows);

    const int nameCol = rs.fieldIndex(QStringLiteral("Name"));
    // Stays -1 under the Fixed rule. drinkPicture is then given an empty value, which that rule
    // does not look at.
    int pictureCol = -1;
    if (rules.drinkRule == DrinkPictureRule::ByMarked)
        pictureCol = rs.fieldIndex(QStringLiteral("Marked"));
    else if (rules.drinkRule == DrinkPictureRule::ByLiqCab)
        pictureCol = rs.fieldIndex(QStringLiteral("LiqCab"));
    const bool grouped = !rules.groupField.isEmpty();
    const int groupCol = grouped ? rs.fieldIndex(rules.groupField) : -1;
    const int drinkIndent = grouped ? 2 : 1;

    qint64 drinks = 0;
    // Empty until the first row, so that row gets a heading even if its group value is empty.
    std::optional<GroupValue> current;
    rs.moveFirst();
    for (; !rs.isEof(); rs.moveNext()) {
        if (grouped) {
            GroupValue g = groupValueOf(rs.field(groupCol), rules.groupByGlass);
            // Compares with the previous row only. Rows in the order gin, gin, rum, gin give the
            // headings gin, rum and gin again, so the query has to sort by the group field.
            if (!current || !(*current == g)) {
                entries.append(TreeEntry{headingText(g, rules.groupByGlass), 1, rules.headingPicture});
                current = std::move(g);
            }
        }
        const PictureKind kind = drinkPicture(rules, pictureCol >= 0 ? rs.field(pictureCol) : QVariant());
        entries.append(TreeEntry{rs.field(nameCol).toString(), drinkIndent, kind});
        // Counts drinks without headings, so the steps end at the row count passed to start.
        ++drinks;
        if (progress.step)
            progress.step(drinks);
    }
    return entries;
}

namespace {

// Steps a view's stored query (or a search's, with its parameter) into tree entries: a
// heading only where its group changes, and each name taken once from the engine's text.
// It may stop after any drink and go on later.
class EntryStepper
{
public:
    // Keeps a reference to the database, which must outlive the stepper.
    EntryStepper(db::Database& db, QString sql, const EntryRules& rules)
        : m_db(db), m_sql(std::move(sql)), m_rules(rules)
    {}

    // Must succeed before read: it prepares the statement and looks up the columns that read uses
    // for each row.
    Status open(const db::Params& params)
    {
        Result<db::Statement> prepared = m_db.prepare(m_sql, params);
        if (!prepared)
            return prepared.error();
        m_stmt = std::move(prepared.value());
        m_nameCol = m_stmt.columnIndex("Name");
        if (m_rules.drinkRule == DrinkPictureRule::ByMarked)
            m_pictureCol = m_stmt.columnIndex("Marked");
        else if (m_rules.drinkRule == DrinkPictureRule::ByLiqCab)
            m_pictureCol = m_stmt.columnIndex("LiqCab");
        m_grouped = !m_rules.groupField.isEmpty();
        m_groupCol = m_grouped ? m_stmt.columnIndex(m_rules.groupField) : -1;
        m_drinkIndent = m_grouped ? 2 : 1;
        return {};
    }

    // Reads up to maxRows rows (all when negative); add(utf8, indent, picture, isName) takes
    // each entry. True at the end of the rows.
    template <typename Add>
    Result<bool> read(qint64 maxRows, qint64& drinks, Add&& add)
    {
        // Once the end was reached the statement has been dropped, so further calls return here
        // without stepping it.
        if (m_done)
            return true;
        // Starts as Row so that a loop stopped by its limit can be told from one stopped by the
        // end or an error. With maxRows 0 nothing is stepped and the result is false.
        db::Step step = db::Step::Row;
        for (qint64 n = 0; maxRows < 0 || n < maxRows; ++n) {
            if ((step = m_stmt.step()) != db::Step::Row)
                break;
            const QByteArrayView name = m_stmt.utf8(m_nameCol);
            // Estimates the memory of an entry: a 10-byte name adds 84. Twice the UTF-8 length is
            // enough for the same text in UTF-16. The sum runs on across slices, and the limit is
            // tested before the entry is added.
            m_bytes += 64 + 2 * name.size();
            if (m_bytes > db::Database::kResultBytesLimit)
                return m_db.resultTooLarge(m_sql);
            // The heading goes out before its first drink, which keeps the entries in tree order.
            if (m_grouped)
                readGroup(add);
            // Covers the Fixed rule. An integer column takes the whole-number overload without a
            // QVariant being made; other column types go through the general one.
            PictureKind kind = m_rules.drinkPicture;
            if (m_stmt.columnType(m_pictureCol) == db::ColumnType::Integer)
                kind = drinkPicture(m_rules, m_stmt.integer(m_pictureCol));
            else if (m_rules.drinkRule != DrinkPictureRule::Fixed)
                kind = drinkPicture(m_rules, m_stmt.value(m_pictureCol));
            // The name again: reading other columns may have moved the engine's text.
            add(m_stmt.utf8(m_nameCol), m_drinkIndent, kind);
            // The counter belongs to the caller and is added to, never reset, so it runs on from
            // slice to slice.
            ++drinks;
        }
        // The limit was reached and rows may remain. With 5 rows and maxRows 5 the first call
        // returns false, and the next one finds the end, adds nothing and returns true.
        if (step == db::Step::Row)
            return false;
        if (step != db::Step::Done)
            return m_db.lastError();
        m_done = true;
        m_stmt = db::Statement();
        return true;
    }

    Result<qint64> countRows()
    {
        // The query's own text inside: a closing semicolon or a comment at its end would
        // end the count too.
        QString inner = m_sql.trimmed();
        // Repeats because blanks and semicolons can alternate: "SELECT 1; ;" needs two rounds to
        // become "SELECT 1".
        while (inner.endsWith(u';'))
            inner = inner.chopped(1).trimmed();
        // The line break before the closing bracket ends a trailing "--" comment, which would
        // otherwise swallow the bracket. The count has a statement of its own, so it does not move
        // the reading position of m_stmt.
        Result<db::Statement> counted = m_db.prepare(QStringLiteral("SELECT COUNT(*) FROM (%1\n)").arg(inner));
        if (!counted)
            return counted.error();
        if (counted->step() != db::Step::Row)
            return m_db.lastError();
        return counted->integer(0);
    }

private:
    template <typename Add>
    void readGroup(Add& add)
    {
        // The first row always opens a group, even if its value equals the initial empty text or
        // 0.
        bool changed = !m_haveGroup;
        if (m_rules.groupByGlass) {
            const qint64 n = m_stmt.value(m_groupCol).toLongLong();
            changed = changed || n != m_groupNumber;
            m_groupNumber = n;
        } else if (const db::ColumnType type = m_stmt.columnType(m_groupCol);
                   type != db::ColumnType::Text && type != db::ColumnType::Null) {
            // A number in a text field reads as the value's own text.
            const QByteArray t = m_stmt.value(m_groupCol).toString().toUtf8();
            changed = changed || t != m_groupText;
            m_groupText = t;
        } else {
            // This view points into the engine's memory, so a changed text is copied to outlast
            // the row. NULL and empty text compare equal and share one heading; the "" makes the
            // copy an empty text, not a null one.
            const QByteArrayView t = m_stmt.utf8(m_groupCol);
            changed = changed || t != QByteArrayView(m_groupText);
            if (changed)
                m_groupText = QByteArray(t.data() ? t.data() : "", t.size());
        }
        if (!changed)
            return;
        m_haveGroup = true;
        // The converted bytes are a temporary that lives until the call returns, so add has to
        // copy what it wants to keep.
        if (m_rules.groupByGlass)
            add(headingText(GroupValue{{}, m_groupNumber}, true).toUtf8(), 1, m_rules.headingPicture);
        else
            add(QByteArrayView(m_groupText), 1, m_rules.headingPicture);
    }

    db::Database& m_db;
    QString m_sql;
    EntryRules m_rules;
    db::Statement m_stmt;
    int m_nameCol = -1;
    int m_pictureCol = -1;
    int m_groupCol = -1;
    int m_drinkIndent = 1;
    bool m_grouped = false;
    bool m_haveGroup = false;
    bool m_done = false;
    QByteArray m_groupText;   // the text of the current group as stored
    qint64 m_groupNumber = 0; // the glass number of the current group
    qint64 m_bytes = 0;       // what the entries hold, bounded as every result is
};

// Reads the whole result in one go. If reading fails midway, entries keeps what was added up to
// then; both callers drop it and return the error.
Status readEntries(db::Database& db, const QString& sql, const db::Params& params, const EntryRules& rules,
                   QList<TreeEntry>& entries, qint64& drinks)
{
    EntryStepper stepper(db, sql, rules);
    if (Status opened = stepper.open(params); !opened)
        return opened;
    Result<bool> read = stepper.read(-1, drinks, [&entries](QByteArrayView utf8, int indent, PictureKind kind) {
        entries.append(TreeEntry{utf8.data() ? db::TextFromUtf8(utf8) : QString(), indent, kind});
    });
    if (!read)
        return read.error();
    return {};
}

// The view's stored query, read straight from the file: it must pass the stored query check.
Result<QString> viewSql(db::Database& db, ViewKind kind)
{
    Result<db::QueryDef> query = db.queryDef(GetViewInfo(kind).query);
    if (!query)
        return query.error();
    if (Status allowed = query->check(); !allowed)
        return allowed.error();
    return query->sql();
}

} // namespace

Result<ViewBuild> BuildView(db::Database& db, ViewKind kind, const BuildProgress& progress)
{
    Result<QString> sql = viewSql(db, kind);
    if (!sql)
        return sql.error();

    ViewBuild build;
    build.kind = kind;
    const EntryRules rules = ViewEntryRules(kind);
    build.pictures = rules.pictures;
    qint64 drinks = 0;
    Status read = readEntries(db, *sql, {}, rules, build.entries, drinks);
    if (!read)
        return read.error();
    // An empty LiqCab view reports changed as false, while an empty Marked view below returns as a
    // normal build without entries. Both leave before any progress call; the other views report a
    // start of 0.
    if (drinks == 0 && kind == ViewKind::LiqCab) {
        build.changed = false;
        build.entries.clear();
        return build;
    }
    if (drinks == 0 && kind == ViewKind::Marked)
        return build;
    // The rows are read; the progress follows the drinks as they are handed on.
    if (progress.start)
        progress.start(drinks);
    if (progress.step) {
        for (qint64 n = 1; n <= drinks; ++n)
            progress.step(n);
    }
    return build;
}

Result<QList<TreeEntry>> ReadEntries(db::Database& db, const QString& sql, const db::Params& params,
                                     const EntryRules& rules)
{
    QList<TreeEntry> entries;
    qint64 drinks = 0;
    Status read = readEntries(db, sql, params, rules, entries, drinks);
    if (!read)
        return read.error();
    return entries;
}

// ---- packed entries ------------------------------------------------------------------------

void PackedEntries::reserve(qsizetype entries)
{
    m_end.reserve(entries);
    m_meta.reserve(entries);
}

void PackedEntries::clear()
{
    m_text.clear();
    m_end.clear();
    m_meta.clear();
}

// The names lie end to end in m_text, and m_end holds where each one stops: "Gin" and "Lime" give
// the ends 3 and 7. The three containers must change together, one end and one meta byte per
// entry.
void PackedEntries::append(QByteArrayView utf8, int indent, PictureKind picture)
{
    m_text.append(utf8);
    m_end.append(m_text.size());
    // The level and the picture share one byte. Indent 2 is level 1, stored as 4 plus the picture
    // in the low two bits. The limit of 64 gives level 63, or 252 when shifted, which still fits.
    const int level = std::clamp(indent, 1, 64) - 1;
    m_meta.append(static_cast<char>((level << 2) | (static_cast<int>(picture) & 3)));
}

void PackedEntries::append(const TreeEntry& entry)
{
    append(entry.text.toUtf8(), entry.indent, entry.picture);
}

void PackedEntries::append(const PackedEntries& more)
{
    // Taken before the text grows: the ends in more count from its own start. With 7 bytes already
    // here, an end of 3 becomes 10.
    const qsizetype base = m_text.size();
    m_text.append(more.m_text);
    m_end.reserve(m_end.size() + more.m_end.size());
    for (const qsizetype e : more.m_end)
        m_end.append(base + e);
    m_meta.append(more.m_meta);
}

// With the ends 3, 7 and 10, removing entry 1 cuts 4 bytes at offset 3 and leaves the ends 3 and
// 6. Every later end has to move, so the cost grows with the entries behind i, which must be a
// valid index.
void PackedEntries::removeAt(qsizetype i)
{
    const qsizetype from = i == 0 ? 0 : m_end[i - 1];
    const qsizetype length = m_end[i] - from;
    m_text.remove(from, length);
    m_end.removeAt(i);
    for (qsizetype k = i; k < m_end.size(); ++k)
        m_end[k] -= length;
    m_meta.remove(i, 1);
}

// An entry starts where the one before it ends. The view points into m_text, so it must not be
// used after entries are appended or removed.
QByteArrayView PackedEntries::utf8(qsizetype i) const
{
    const qsizetype from = i == 0 ? 0 : m_end[i - 1];
    return QByteArrayView(m_text.constData() + from, m_end[i] - from);
}

void PackedEntries::setPicture(qsizetype i, PictureKind kind)
{
    // Clears the two picture bits and leaves the level above them as it was.
    m_meta[i] = static_cast<char>((static_cast<quint8>(m_meta[i]) & ~3) | (static_cast<int>(kind) & 3));
}

QList<TreeEntry> PackedEntries::toList() const
{
    QList<TreeEntry> list;
    list.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        list.append(at(i));
    return list;
}

// Indents outside 1 to 64 are clamped on the way in, so toList gives back the clamped value.
PackedEntries PackedEntries::fromList(const QList<TreeEntry>& entries)
{
    PackedEntries packed;
    packed.reserve(entries.size());
    for (const TreeEntry& e : entries)
        packed.append(e);
    return packed;
}

bool PackedEntries::startsWith(qsizetype i, const QString& typed) const
{
    const QByteArrayView bytes = utf8(i);
    // Counted in UTF-16 units while bytes counts UTF-8. A text never has fewer bytes than units,
    // so a name too short in bytes cannot match and fails the length test at the end.
    const qsizetype n = typed.size();
    // Plain letters compare byte by byte; any other character takes the full comparison.
    bool ascii = bytes.size() >= n;
    // Looks at the first n bytes only: "Crème" with "cr" typed stays on the quick path, but "crè"
    // takes the full comparison. An empty typed text matches every entry.
    for (qsizetype k = 0; ascii && k < n; ++k)
        ascii = static_cast<unsigned char>(bytes[k]) < 0x80 && typed[k].unicode() < 0x80;
    if (ascii) {
        for (qsizetype k = 0; k < n; ++k) {
            if (QChar::toCaseFolded(char16_t(static_cast<unsigned char>(bytes[k]))) !=
                QChar::toCaseFolded(typed[k].unicode()))
                return false;
        }
        return true;
    }
    const QString t = text(i);
    return t.size() >= n && QStringView(t).left(n).compare(typed, Qt::CaseInsensitive) == 0;
}

// ---- reading a view a slice at a time ------------------------------------------------------

struct ViewReader::Impl
{
    EntryStepper stepper;
};

// Defined here, where Impl is a complete type, because destroying m_impl needs its full
// definition.
ViewReader::~ViewReader() = default;

Result<std::unique_ptr<ViewReader>> ViewReader::Open(db::Database& db, ViewKind kind)
{
    Result<QString> sql = viewSql(db, kind);
    if (!sql)
        return sql.error();
    std::unique_ptr<ViewReader> reader(new ViewReader);
    reader->m_kind = kind;
    reader->m_rules = ViewEntryRules(kind);
    reader->m_impl.reset(new Impl{EntryStepper(db, *sql, reader->m_rules)});
    // A reader is handed out only once its statement is open, so Read never meets an unopened one.
    // It refers to db, which must outlive it.
    if (Status opened = reader->m_impl->stepper.open({}); !opened)
        return opened.error();
    return reader;
}

// Appends up to rows rows to entries without clearing them, or the rest when rows is negative.
// Headings come on top of that number. Call it until it returns true.
Result<bool> ViewReader::Read(qint64 rows, PackedEntries& entries)
{
    if (m_atEnd)
        return true;
    Result<bool> read =
        m_impl->stepper.read(rows, m_drinks, [&entries](QByteArrayView utf8, int indent, PictureKind kind) {
            entries.append(utf8, indent, kind);
        });
    // An error leaves m_atEnd false, so it is not taken for the end of the view.
    if (read && *read)
        m_atEnd = true;
    return read;
}

Result<qint64> ViewReader::CountRows()
{
    return m_impl->stepper.countRows();
}

Result<qint64> CountViewRows(const QString& databasePath, ViewKind kind)
{
    // Opens a connection of its own, so no open database is needed from the caller. It is declared
    // before the reader and so destroyed after it, as the reader refers to it.
    Result<std::unique_ptr<db::Database>> opened = db::Database::open(databasePath, db::OpenMode::ReadOnly);
    if (!opened)
        return opened.error();
    Result<std::unique_ptr<ViewReader>> reader = ViewReader::Open(*opened.value(), kind);
    if (!reader)
        return reader.error();
    return reader.value()->CountRows();
}

std::optional<bool> ReadYesNo(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    if (value.typeId() == QMetaType::QString) {
        const QString s = value.toString().trimmed();
        if (s.isEmpty())
            return std::nullopt;
        if (s.compare(u"true", Qt::CaseInsensitive) == 0 || s.compare(u"yes", Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(u"false", Qt::CaseInsensitive) == 0 || s.compare(u"no", Qt::CaseInsensitive) == 0)
            return false;
        // Text that is not one of the words is read as a number: "-1" is true and "0" false. Other
        // text, such as "abc", is false, not empty.
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok && d != 0.0;
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    return value.toDouble() != 0.0;
}

// An entry has children when the next one is indented deeper, so the last entry never has any, and
// neither does an index of -1.
bool HasChildren(const QList<TreeEntry>& entries, qsizetype i)
{
    return i >= 0 && i + 1 < entries.size() && entries[i + 1].indent > entries[i].indent;
}

// The position counts from 1; 0 stands for no drink selected and gives the plain total.
QString DrinkIndexText(qint64 drinkCount, qint64 position)
{
    if (position == 0)
        return QCoreApplication::translate("Drinks", "%1 Drinks").arg(drinkCount);
    return QCoreApplication::translate("Drinks", "Drink %1 of %2").arg(position).arg(drinkCount);
}

// Entries without children count as drinks. For a heading followed by two drinks, selecting index
// 2 gives "Drink 2 of 2", while the heading at index 0 is skipped and gives "2 Drinks".
QString DrinkIndexText(const QList<TreeEntry>& entries, qsizetype selected)
{
    qint64 count = 0;
    qint64 position = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (HasChildren(entries, i))
            continue;
        ++count;
        if (i == selected)
            position = count;
    }
    return DrinkIndexText(count, position);
}

QString CountTextAfterBuild(ViewKind kind, const QList<TreeEntry>& entries)
{
    // The names view writes the panel before it selects the first entry.
    const qsizetype selected = kind == ViewKind::Names || entries.isEmpty() ? -1 : 0;
    return DrinkIndexText(entries, selected);
}

bool QuickFindSearches(ViewKind kind)
{
    return kind == ViewKind::Names || kind == ViewKind::Marked;
}

// Accepts unaccented Latin letters and the blank; digits and letters such as é are refused.
bool IsQuickFindChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u' ';
}

// Returns the first match from the top, or -1. An empty typed text gives the first entry, but
// still -1 when there are none. textAt is called for one index after another until a match is
// found.
qsizetype QuickFindIndex(qsizetype count, const std::function<QString(qsizetype)>& textAt, const QString& typed)
{
    if (count <= 0)
        return -1;
    if (typed.isEmpty())
        return 0;
    const qsizetype n = typed.size();
    for (qsizetype i = 0; i < count; ++i) {
        const QString text = textAt(i);
        if (text.size() >= n && QStringView(text).left(n).compare(typed, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qsizetype QuickFindIndex(const QStringList& visibleTexts, const QString& typed)
{
    return QuickFindIndex(
        visibleTexts.size(), [&visibleTexts](qsizetype i) { return visibleTexts[i]; }, typed);
}

} // namespace qfx::views
