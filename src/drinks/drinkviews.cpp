// SPDX-License-Identifier: GPL-3.0-or-later
#include "drinks/drinkviews.h"

#include "common/glasses.h"

#include <QCoreApplication>

namespace qfx::views {

namespace {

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
        if (!marked)
            return PictureKind::NotSet;
        return *marked ? PictureKind::Open : PictureKind::Leaf;
    }
    case DrinkPictureRule::ByLiqCab: {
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
    if (!hasChildren)
        return pictures.leaf;
    return expanded ? pictures.open : pictures.closed;
}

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
    if (progress.start)
        progress.start(rows);
    if (rows == 0)
        return entries;
    entries.reserve(rows);

    const int nameCol = rs.fieldIndex(QStringLiteral("Name"));
    int pictureCol = -1;
    if (rules.drinkRule == DrinkPictureRule::ByMarked)
        pictureCol = rs.fieldIndex(QStringLiteral("Marked"));
    else if (rules.drinkRule == DrinkPictureRule::ByLiqCab)
        pictureCol = rs.fieldIndex(QStringLiteral("LiqCab"));
    const bool grouped = !rules.groupField.isEmpty();
    const int groupCol = grouped ? rs.fieldIndex(rules.groupField) : -1;
    const int drinkIndent = grouped ? 2 : 1;

    qint64 drinks = 0;
    std::optional<GroupValue> current;
    rs.moveFirst();
    for (; !rs.isEof(); rs.moveNext()) {
        if (grouped) {
            GroupValue g = groupValueOf(rs.field(groupCol), rules.groupByGlass);
            if (!current || !(*current == g)) {
                entries.append(TreeEntry{headingText(g, rules.groupByGlass), 1, rules.headingPicture});
                current = std::move(g);
            }
        }
        const PictureKind kind = drinkPicture(rules, pictureCol >= 0 ? rs.field(pictureCol) : QVariant());
        entries.append(TreeEntry{rs.field(nameCol).toString(), drinkIndent, kind});
        ++drinks;
        if (progress.step)
            progress.step(drinks);
    }
    return entries;
}

namespace {

// Steps a view's stored query (or a search's, with its parameter) straight into tree entries: each name is made once, as the
// QString the tree keeps, and a heading only where its group changes.
Status readEntries(db::Database& db, const QString& sql, const db::Params& params, const EntryRules& rules,
                   QList<TreeEntry>& entries, qint64& drinks)
{
    Result<db::Statement> prepared = db.prepare(sql, params);
    if (!prepared)
        return prepared.error();
    db::Statement& stmt = prepared.value();

    const int nameCol = stmt.columnIndex("Name");
    int pictureCol = -1;
    if (rules.drinkRule == DrinkPictureRule::ByMarked)
        pictureCol = stmt.columnIndex("Marked");
    else if (rules.drinkRule == DrinkPictureRule::ByLiqCab)
        pictureCol = stmt.columnIndex("LiqCab");
    const bool grouped = !rules.groupField.isEmpty();
    const int groupCol = grouped ? stmt.columnIndex(rules.groupField) : -1;
    const int drinkIndent = grouped ? 2 : 1;

    bool haveGroup = false;
    QByteArray groupText;   // the text of the current group as stored
    qint64 groupNumber = 0; // the glass number of the current group
    db::Step step;
    qint64 bytes = 0; // what the entries hold, bounded as every result is
    while ((step = stmt.step()) == db::Step::Row) {
        bytes += 64 + 2 * stmt.utf8(nameCol).size();
        if (bytes > db::Database::kResultBytesLimit)
            return db.resultTooLarge(sql);
        if (grouped) {
            bool changed = !haveGroup;
            if (rules.groupByGlass) {
                const qint64 n = stmt.value(groupCol).toLongLong();
                changed = changed || n != groupNumber;
                groupNumber = n;
            } else if (const db::ColumnType type = stmt.columnType(groupCol);
                       type != db::ColumnType::Text && type != db::ColumnType::Null) {
                // A number in a text field reads as the value's own text.
                const QByteArray t = stmt.value(groupCol).toString().toUtf8();
                changed = changed || t != groupText;
                groupText = t;
            } else {
                const QByteArrayView t = stmt.utf8(groupCol);
                changed = changed || t != QByteArrayView(groupText);
                if (changed)
                    groupText = QByteArray(t.data() ? t.data() : "", t.size());
            }
            if (changed) {
                haveGroup = true;
                entries.append(TreeEntry{rules.groupByGlass ? headingText(GroupValue{{}, groupNumber}, true)
                                                            : QString::fromUtf8(groupText),
                                         1, rules.headingPicture});
            }
        }
        PictureKind kind = rules.drinkPicture;
        if (stmt.columnType(pictureCol) == db::ColumnType::Integer)
            kind = drinkPicture(rules, stmt.integer(pictureCol));
        else if (rules.drinkRule != DrinkPictureRule::Fixed)
            kind = drinkPicture(rules, stmt.value(pictureCol));
        entries.append(TreeEntry{stmt.text(nameCol), drinkIndent, kind});
        ++drinks;
    }
    if (step != db::Step::Done)
        return db.lastError();
    return {};
}

} // namespace

Result<ViewBuild> BuildView(db::Database& db, ViewKind kind, const BuildProgress& progress)
{
    const ViewInfo& view = GetViewInfo(kind);
    Result<db::QueryDef> query = db.queryDef(view.query);
    if (!query)
        return query.error();

    // The view's text is read straight from the file: it must pass the stored query check.
    if (Status allowed = query->check(); !allowed)
        return allowed.error();

    ViewBuild build;
    build.kind = kind;
    const EntryRules rules = ViewEntryRules(kind);
    build.pictures = rules.pictures;
    qint64 drinks = 0;
    Status read = readEntries(db, query->sql(), {}, rules, build.entries, drinks);
    if (!read)
        return read.error();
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
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok && d != 0.0;
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    return value.toDouble() != 0.0;
}

bool HasChildren(const QList<TreeEntry>& entries, qsizetype i)
{
    return i >= 0 && i + 1 < entries.size() && entries[i + 1].indent > entries[i].indent;
}

QString DrinkIndexText(qint64 drinkCount, qint64 position)
{
    if (position == 0)
        return QCoreApplication::translate("Drinks", "%1 Drinks").arg(drinkCount);
    return QCoreApplication::translate("Drinks", "Drink %1 of %2").arg(position).arg(drinkCount);
}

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

bool IsQuickFindChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u' ';
}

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
