// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Saved searches: an advanced search's rows kept under a name in the tables SavedSearch
// (SearchID, SearchName) and SavedSearchDef (SearchID, seq, def). The definition is one
// sequence of texts in seq order: field, comparison and value of row 1, then connector,
// field, comparison and value of each further row (3 + 4 x (rows - 1) items). A list value
// is stored as its entry's number: the category's TypeID, the glass number, and "1" for
// Marked ("0" for Unmarked).

#include "database/engine.h"
#include "search/advsearch.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qfx::search {

struct SavedSearchInfo
{
    qint64 id = 0;
    QString name;
    bool operator==(const SavedSearchInfo&) const = default;
};

// The entry that stands for the rows being written, first in the list.
QString UnsavedSearchName();

// Every saved search in the table's order.
Result<QList<SavedSearchInfo>> ReadSavedSearches(db::Database& db);
// The definition items of a saved search, in seq order (empty when it has none).
Result<QStringList> ReadSearchDefinition(db::Database& db, qint64 id);

// The definition items of rows in use.
QStringList DefinitionItems(const QList<SearchRow>& rows);
// The rows a definition holds, as stored (texts not checked): its complete groups; an
// incomplete last group, or a definition shorter than one row, adds nothing.
QList<SearchRow> RowsFromDefinition(const QStringList& items);

// The name the save proposes: "Saved Search " + one more than the number of list entries
// whose first twelve characters are "Saved Search" (letter case counts).
QString ProposedSearchName(const QStringList& listTexts);

// Saves rows under a name in one transaction: a new SearchID (the largest in use plus
// one, 1 in an empty table) and its definition rows. Gives the new SearchID. An empty name
// or no row is refused (ErrSearchCondition); nothing is written then or on any failure.
Result<qint64> SaveSearch(db::Database& db, const QString& name, const QList<SearchRow>& rows);
// Gives the saved search id the rows as its definition, in one transaction; its name and
// number stay. No row is refused (ErrSearchCondition).
Status ReplaceSavedSearch(db::Database& db, qint64 id, const QList<SearchRow>& rows);
// Renames a saved search. An empty name, or a name another saved search has (letter case
// ignored), is refused (ErrSearchCondition).
Status RenameSavedSearch(db::Database& db, qint64 id, const QString& name);
// Removes a saved search and its definition in one transaction.
Status DeleteSavedSearch(db::Database& db, qint64 id);

// The saved searches whose name is sName, compared as names are (letter case ignored).
Result<QList<SavedSearchInfo>> FindSavedSearches(db::Database& db, const QString& sName);

} // namespace qfx::search
