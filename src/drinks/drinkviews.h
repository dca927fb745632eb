// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The drink tree as plain data: the six views, how the rows of their stored queries become
// tree entries (headings and drinks, indent levels, picture kinds), the text of the drink
// count panel and the type-ahead search. The main window and the command-line tool both
// build their trees from here; the searches reuse BuildEntries with their own rules.

#include "database/engine.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace qfx::views {

enum class ViewKind { Names, Liquors, Glasses, Categories, Marked, LiqCab };

struct ViewInfo
{
    ViewKind kind;
    QString key;      // the view's name in texts and reports: "Names", "Liquors", ...
    QString letter;   // the letter stored in the "View" setting: "N", "L", ...
    QString query;    // the stored query the view is built from
    QString menuName; // the View menu item
    QString toolKey;  // the toolbar button shown pressed; empty for the categories view
    bool grouped;
    bool addEditEnabled; // the state the view gives the Edit menu's Add and Edit items
};

// The six views in the View menu's order.
const QList<ViewInfo>& ViewTable();
const ViewInfo& GetViewInfo(ViewKind kind);
std::optional<ViewKind> ViewFromKey(const QString& key);
// "G", "L", "C", "A", "M" or "N" (letter case matters); nothing for any other text.
std::optional<ViewKind> ViewFromLetter(const QString& letter);
// The view start-up builds for a stored letter: any unknown letter gives the names view.
ViewKind StartupView(const QString& letter);

// The three pictures of the tree, as numbers of the image list TreeImage (1 to 10).
struct TreePictures
{
    int closed = 1;
    int open = 1;
    int leaf = 1;
    bool operator==(const TreePictures&) const = default;
};

// An entry whose kind is NotSet shows the leaf picture when nothing is under it, otherwise
// the closed or open picture as it is collapsed or expanded.
enum class PictureKind { NotSet, Closed, Open, Leaf };

struct TreeEntry
{
    QString text;
    int indent = 1; // 1 at the top, 2 for a drink under a heading
    PictureKind picture = PictureKind::NotSet;
    bool operator==(const TreeEntry&) const = default;
};

} // namespace qfx::views

// Entries are moved as plain memory when a list of them grows.
Q_DECLARE_TYPEINFO(qfx::views::TreeEntry, Q_RELOCATABLE_TYPE);

namespace qfx::views {

// The picture number an entry shows.
int PictureShown(const TreePictures& pictures, PictureKind kind, bool hasChildren, bool expanded);

// How the rows of a source become entries.
enum class DrinkPictureRule {
    Fixed,    // every drink gets drinkPicture
    ByMarked, // Marked yes: open; no: leaf; empty: not set
    ByLiqCab, // LiqCab 1: leaf; 2: closed; any other value: open
};

struct EntryRules
{
    QString groupField;        // "Ingredient", "Type" or "GlassType"; empty for a flat list
    bool groupByGlass = false; // headings are glass names of the glass number in groupField
    PictureKind headingPicture = PictureKind::NotSet;
    DrinkPictureRule drinkRule = DrinkPictureRule::Fixed;
    PictureKind drinkPicture = PictureKind::NotSet;
    TreePictures pictures;
};

// The arrangement and pictures a view command gives.
EntryRules ViewEntryRules(ViewKind kind);
// The arrangement and pictures a simple search gives its result in the arrangement of the
// view kind (the searches differ from the view commands in their pictures).
EntryRules SearchEntryRules(ViewKind kind);

// Progress of a build: start is told the number of rows before the first entry, step the
// running count (from 1) after each drink entry. Either may be empty.
struct BuildProgress
{
    std::function<void(qint64 maximum)> start;
    std::function<void(qint64 count)> step;
};

// Reads rs from its first row to its end into entries. Rows arriving grouped give a
// heading per run of equal group values; a value that comes back after another gives a
// second heading of the same text.
QList<TreeEntry> BuildEntries(db::Recordset& rs, const EntryRules& rules, const BuildProgress& progress = {});

// Steps a select with its parameters straight into entries by the rules, as the view
// builds do (the searches read their stored queries this way). Reports no progress.
Result<QList<TreeEntry>> ReadEntries(db::Database& db, const QString& sql, const db::Params& params,
                                     const EntryRules& rules);

// Entries packed for a long list: the texts one after another as UTF-8, one byte of
// indent and picture each. A million names take about a third of the memory of TreeEntry
// values.
class PackedEntries
{
public:
    qsizetype size() const { return m_meta.size(); }
    bool isEmpty() const { return m_meta.isEmpty(); }
    void reserve(qsizetype entries);
    void clear();

    void append(QByteArrayView utf8, int indent, PictureKind picture);
    void append(const TreeEntry& entry);
    // Moves every entry of more to the end.
    void append(const PackedEntries& more);
    void removeAt(qsizetype i);

    QByteArrayView utf8(qsizetype i) const;
    QString text(qsizetype i) const { return db::TextFromUtf8(utf8(i)); }
    int indent(qsizetype i) const { return (static_cast<quint8>(m_meta[i]) >> 2) + 1; }
    PictureKind picture(qsizetype i) const { return static_cast<PictureKind>(static_cast<quint8>(m_meta[i]) & 3); }
    void setPicture(qsizetype i, PictureKind kind);
    TreeEntry at(qsizetype i) const { return TreeEntry{text(i), indent(i), picture(i)}; }

    QList<TreeEntry> toList() const;
    static PackedEntries fromList(const QList<TreeEntry>& entries);
    // Whether the text of entry i begins with typed, letter case ignored as QuickFindIndex
    // ignores it.
    bool startsWith(qsizetype i, const QString& typed) const;

private:
    QByteArray m_text;
    QList<qsizetype> m_end; // where each text ends in m_text
    QByteArray m_meta;      // (indent - 1) << 2 | picture kind
};

// Reads a view's stored query a slice of rows at a time, so that a long list shows its
// first rows at once and the rest follow. The statement stays open between slices: the
// reader must be dropped (or read to its end) before the database is written or closed.
class ViewReader
{
public:
    // The rows a window reads before it shows a view: more than it shows at once, and more
    // than a small database holds, so that such a view is read whole at once.
    static constexpr qint64 kFirstSliceRows = 10000;

    // The view's stored query, checked and prepared; nothing is read yet.
    static Result<std::unique_ptr<ViewReader>> Open(db::Database& db, ViewKind kind);
    ~ViewReader();

    // Reads up to `rows` more rows into entries; a heading always comes with its first
    // drink. True once the last row was read.
    Result<bool> Read(qint64 rows, PackedEntries& entries);
    bool AtEnd() const { return m_atEnd; }
    // The drinks read so far.
    qint64 Drinks() const { return m_drinks; }
    ViewKind Kind() const { return m_kind; }
    const EntryRules& Rules() const { return m_rules; }
    // The number of rows of the whole query, counted by the engine without reading them.
    Result<qint64> CountRows();

private:
    ViewReader() = default;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    ViewKind m_kind = ViewKind::Names;
    EntryRules m_rules;
    qint64 m_drinks = 0;
    bool m_atEnd = false;
};

// The number of rows of a view's stored query, counted by the engine on a read-only
// connection of its own to the file, so that it may run on a thread of its own while the
// program's connection reads the rows.
Result<qint64> CountViewRows(const QString& databasePath, ViewKind kind);

struct ViewBuild
{
    ViewKind kind = ViewKind::Names;
    // False when the liquor cabinet view finds no drink: then nothing may change at all.
    bool changed = true;
    TreePictures pictures;
    QList<TreeEntry> entries;
};

// Builds a view from its stored query. The marked view reports no progress when it has no
// rows; the liquor cabinet view reports none and changes nothing when it has none.
Result<ViewBuild> BuildView(db::Database& db, ViewKind kind, const BuildProgress& progress = {});

// A yes/no field: empty stays empty; numbers are yes when not zero; "True"/"Yes" are yes.
std::optional<bool> ReadYesNo(const QVariant& value);

// Whether entry i has entries under it (the next entry is indented further).
bool HasChildren(const QList<TreeEntry>& entries, qsizetype i);

// The text of the drink count panel: "245 Drinks" when position is 0, else
// "Drink 12 of 245".
QString DrinkIndexText(qint64 drinkCount, qint64 position);
// The count panel for entries with entry `selected` selected (-1: none): drinks are the
// entries with nothing under them; a selected heading counts as no position.
QString DrinkIndexText(const QList<TreeEntry>& entries, qsizetype selected);
// The count panel a view shows right after it was built: the names view writes it before
// selecting the first entry, the marked and cabinet views after; in the grouped views the
// first entry is a heading.
QString CountTextAfterBuild(ViewKind kind, const QList<TreeEntry>& entries);

// Type-ahead. Only the names and marked views search.
bool QuickFindSearches(ViewKind kind);
// Letters A-Z, a-z and the space bar extend the type-ahead text.
bool IsQuickFindChar(QChar c);
// The entry the type-ahead selects among the visible entries, top to bottom: the first
// whose leading characters equal the typed text, ignoring letter case; the first entry
// when the text is empty; -1 when none matches (or there is no entry).
qsizetype QuickFindIndex(const QStringList& visibleTexts, const QString& typed);
qsizetype QuickFindIndex(qsizetype count, const std::function<QString(qsizetype)>& textAt, const QString& typed);

} // namespace qfx::views
