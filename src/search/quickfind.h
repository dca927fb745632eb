// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Quick Find: every word of a text looked up at once in the drinks' names, ingredient
// names and recipe texts, through the word index of the file.
//
// The word index
// * DrinkWords, a full-text table with one row per drink (rowid = Drinks.ID) and the
//   columns Name, Ingredients (the drink's ingredient names in line order) and Recipe.
//   Its tokenizer folds letter case and drops accents, as the sort keys do.
// * DrinkWordsStale (ID) lists the drinks whose row is out of date. Plain triggers of the
//   file fill it whenever a drink, a line or an ingredient name changes, whoever changes
//   it, so that a program without full-text support still writes the file; the program
//   brings those rows up to date before it looks words up (UpdateWordIndex).
// * A file without the index gets it at its first read-write use (BuildWordIndex).
//
// What a text finds
// * The text is split into words at blanks; a drink is found when every word occurs in
//   it, in any order and in any of the three fields. The last word also finds the words
//   it begins ("lim" finds "Lime"), as it is typed.
// * The drinks come ranked: those whose name holds every word first, then those whose
//   name and ingredients hold them, then the rest; in name order within each rank. In a
//   grouped arrangement the ranks order the drinks within each heading.

#include "common/result.h"
#include "search/simplesearch.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace qfx::db {
class Database;
}

namespace qfx::search {

// Progress of an index build: told the number of drinks, then the running count.
struct IndexProgress
{
    std::function<void(qint64 total)> start;
    std::function<void(qint64 done)> step;
};

// Whether the file has the word index.
bool HasWordIndex(db::Database& db);

// Makes the word index (tables and triggers) when the file lacks it, and fills it; one
// transaction. On a file opened for reading, ErrReadOnly.
Status BuildWordIndex(db::Database& db, const IndexProgress& progress = {});

// Drops the word index and builds it anew (quaffix-cli reindex).
Status RebuildWordIndex(db::Database& db, const IndexProgress& progress = {});

// Brings the rows of changed drinks up to date (nothing to do on a file opened for
// reading, whose index is read as it is). Gives the number of drinks it updated.
Result<qint64> UpdateWordIndex(db::Database& db);

// The words of a text (split at blanks; empty when there is none).
QStringList QuickFindWords(const QString& text);

// The full-text query of the words: each word as a phrase, the last one also as a
// prefix. Empty for no words.
QString MatchExpression(const QStringList& words);

// "1 drink matches 'lime gin'", "12 drinks match 'lime gin'".
QString QuickFindStatus(qint64 count, const QString& text);

// Finds the drinks of the text in the arrangement of view kind. Makes the index first
// when the file lacks it and can be written; brings it up to date. A text of no words
// finds nothing. A file opened for reading that lacks the index is searched without it,
// by the same rule (every drink read); an error when the index cannot be had otherwise.
Result<SearchResult> RunQuickFind(db::Database& db, views::ViewKind kind, const QString& text);

// The first screen of a Quick Find: its first drinks in the order of the whole result
// (with their headings), and whether that is all of it. The status text is set only then.
struct QuickFindScreen
{
    SearchResult result;
    bool complete = true;
};

// The first rows drinks RunQuickFind would give, found without reading the whole result
// where the arrangement allows: a window shows them at once and the rest after.
Result<QuickFindScreen> QuickFindFirstScreen(db::Database& db, views::ViewKind kind, const QString& text,
                                             qsizetype rows);

// The number of drinks an entry list holds (headings not counted).
qint64 DrinkCount(const QList<views::TreeEntry>& entries);

} // namespace qfx::search
