// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/savedsearch.h"

#include "database/ids.h"
#include "database/textmatch.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace qfx::search {

// Stores lists of search conditions in two tables by flattening them into a sequence of texts, and
// turns such a sequence back into conditions. SaveSearch and ReplaceSavedSearch flatten the rows
// with DefinitionItems and insert one text per table row under a rising seq. ReadSearchDefinition
// returns the texts in that order, and RowsFromDefinition groups them again, so these two halves
// must agree on the layout. Writers that need more than one statement run in a transaction and
// commit last; an error on the way returns before the commit.
QString UnsavedSearchName()
{
    return QCoreApplication::translate("Search", "<<Unsaved Search>>");
}

Result<QList<SavedSearchInfo>> ReadSavedSearches(db::Database& db)
{
    Result<db::Rows> rows = db.select(u"SELECT SearchID, SearchName FROM SavedSearch ORDER BY rowid"_s);
    if (!rows)
        return rows.error();
    QList<SavedSearchInfo> list;
    for (qint64 i = 0; i < rows->count; ++i)
        list.append({rows->at(i, 0).toLongLong(), rows->at(i, 1).toString()});
    return list;
}

Result<QStringList> ReadSearchDefinition(db::Database& db, qint64 id)
{
    // The rowid decides between items with the same seq, so that the order is fixed even then.
    Result<db::Rows> rows =
        db.select(u"SELECT def FROM SavedSearchDef WHERE SearchID = ? ORDER BY seq, rowid"_s, {{QString(), id}});
    if (!rows)
        return rows.error();
    QStringList items;
    // The query has one column, so an index into the flat list of values is also the row number.
    for (qint64 i = 0; i < rows->count; ++i)
        items.append(rows->values.at(i).toString());
    return items;
}

QStringList DefinitionItems(const QList<SearchRow>& rows)
{
    QStringList items;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // The first row's connector is dropped, as no condition precedes it. Two rows therefore
        // give 3 + 4 = 7 items, the layout RowsFromDefinition counts on.
        if (i > 0)
            items << rows[i].connector;
        items << rows[i].field << rows[i].comparison << rows[i].value;
    }
    return items;
}

QList<SearchRow> RowsFromDefinition(const QStringList& items)
{
    QList<SearchRow> rows;
    if (items.size() < 3)
        return rows;
    rows.append({QString(), items[0], items[1], items[2]});
    // i stands at a connector, and i + 3 must still be a valid index. Of 7 items, the group 3 to 6
    // is taken (6 < 7); of 6 items, it is left out (6 < 6 fails). Groups beyond kAdvancedRows are
    // ignored.
    for (qsizetype i = 3; i + 3 < items.size() && rows.size() < kAdvancedRows; i += 4)
        rows.append({items[i], items[i + 1], items[i + 2], items[i + 3]});
    return rows;
}

// Counts entries and does not read their numbers: a list with "Saved Search 1" and "Saved Search
// 7" proposes "Saved Search 3".
QString ProposedSearchName(const QStringList& listTexts)
{
    qsizetype count = 0;
    for (const QString& t : listTexts) {
        if (t.startsWith(u"Saved Search"_s, Qt::CaseSensitive))
            ++count;
    }
    return u"Saved Search %1"_s.arg(count + 1);
}

Result<qint64> SaveSearch(db::Database& db, const QString& name, const QList<SearchRow>& rows)
{
    if (name.isEmpty())
        return Error{ErrSearchCondition, QCoreApplication::translate("Search", "a saved search needs a name")};
    if (rows.isEmpty())
        return Error{ErrSearchCondition, QCoreApplication::translate("Search", "there is no condition to save")};
    db::Transaction t(db);
    if (!t.started())
        return t.started().error();
    // The number is chosen inside the transaction that also inserts the rows using it.
    Result<qint64> id = ids::NextId(db, ids::IdKind::SavedSearch);
    if (!id)
        return id.error();
    Result<qint64> added = db.execute(u"INSERT INTO SavedSearch (SearchID, SearchName) VALUES (?, ?)"_s,
                                      {{QString(), *id}, {QString(), name}});
    if (!added)
        return added.error();
    // Rows another program left under this number belong to no saved search.
    Result<qint64> cleared = db.execute(u"DELETE FROM SavedSearchDef WHERE SearchID = ?"_s, {{QString(), *id}});
    if (!cleared)
        return cleared.error();
    const QStringList items = DefinitionItems(rows);
    // seq runs from 0 through all items and does not start again at each condition: two conditions
    // take 0 to 6.
    for (qsizetype seq = 0; seq < items.size(); ++seq) {
        Result<qint64> def = db.execute(u"INSERT INTO SavedSearchDef (SearchID, seq, def) VALUES (?, ?, ?)"_s,
                                        {{QString(), *id}, {QString(), seq}, {QString(), items[seq]}});
        if (!def)
            return def.error();
    }
    Status committed = t.commit();
    if (!committed)
        return committed.error();
    return *id;
}

Status ReplaceSavedSearch(db::Database& db, qint64 id, const QList<SearchRow>& rows)
{
    if (rows.isEmpty())
        return Error{ErrSearchCondition, QCoreApplication::translate("Search", "there is no condition to save")};
    db::Transaction t(db);
    if (!t.started())
        return t.started();
    // The old items all go first. The new definition may be shorter, and old items left at higher
    // seq values would be read as further conditions.
    Result<qint64> cleared = db.execute(u"DELETE FROM SavedSearchDef WHERE SearchID = ?"_s, {{QString(), id}});
    if (!cleared)
        return cleared.error();
    const QStringList items = DefinitionItems(rows);
    for (qsizetype seq = 0; seq < items.size(); ++seq) {
        Result<qint64> def = db.execute(u"INSERT INTO SavedSearchDef (SearchID, seq, def) VALUES (?, ?, ?)"_s,
                                        {{QString(), id}, {QString(), seq}, {QString(), items[seq]}});
        if (!def)
            return def.error();
    }
    return t.commit();
}

Status RenameSavedSearch(db::Database& db, qint64 id, const QString& name)
{
    if (name.isEmpty())
        return Error{ErrSearchCondition, QCoreApplication::translate("Search", "a saved search needs a name")};
    Result<QList<SavedSearchInfo>> same = FindSavedSearches(db, name);
    if (!same)
        return same.error();
    for (const SavedSearchInfo& s : std::as_const(*same)) {
        // The search being renamed is passed over, so that a change of letter case alone ("gin" to
        // "Gin") is not refused as a duplicate.
        if (s.id != id)
            return Error{
                ErrSearchCondition,
                QCoreApplication::translate("Search", "there is already a saved search named '%1'").arg(s.name)};
    }
    Result<qint64> renamed =
        db.execute(u"UPDATE SavedSearch SET SearchName = ? WHERE SearchID = ?"_s, {{QString(), name}, {QString(), id}});
    if (!renamed)
        return renamed.error();
    // No row changed means that no saved search has this number.
    if (renamed.value() == 0)
        return Error{ErrNoSuchEntry,
                     QCoreApplication::translate("Search", "there is no saved search number %1").arg(id)};
    return {};
}

// The number of rows removed is not looked at, so deleting a number that is not in the tables
// succeeds too.
Status DeleteSavedSearch(db::Database& db, qint64 id)
{
    db::Transaction t(db);
    if (!t.started())
        return t.started();
    for (const QString& sql :
         {u"DELETE FROM SavedSearch WHERE SearchID = ?"_s, u"DELETE FROM SavedSearchDef WHERE SearchID = ?"_s}) {
        Result<qint64> done = db.execute(sql, {{QString(), id}});
        if (!done)
            return done.error();
    }
    return t.commit();
}

// Compares in code, with both names put through FoldCase. The result is a list because names
// differing only in letter case can stand in the table side by side.
Result<QList<SavedSearchInfo>> FindSavedSearches(db::Database& db, const QString& sName)
{
    Result<QList<SavedSearchInfo>> all = ReadSavedSearches(db);
    if (!all)
        return all;
    QList<SavedSearchInfo> found;
    for (const SavedSearchInfo& s : std::as_const(*all)) {
        if (FoldCase(s.name) == FoldCase(sName))
            found.append(s);
    }
    return found;
}

} // namespace qfx::search
