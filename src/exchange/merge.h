// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Merging drink databases: every drink of another drink database file whose name the open
// database does not hold yet is copied into it, with its ingredients and, where the other
// file has them, its category, price, cost and metric amount texts.
//
// Source layouts, told apart by the file's format version and its number of tables:
//   Oldest            version below 3: one table MACKS11, up to six ingredients per row
//   RelationalPlain   version 3 or above, fewer than 14 tables: the file's own stored
//                     queries ShowAllName and DrinkLookup, no categories or prices
//   RelationalFull    version 3 or above, 14 tables or more: the same with Type, Price, cost
//   Own               this program's own format (version 5 or above), whatever its
//                     number of tables: as RelationalFull, and the metric amount texts too
//
// The format version of a file is the number its DbInfo row "Version" begins with; a file
// without one gives its SQLite user_version when that is set, and otherwise counts as the
// oldest layout when it holds MACKS11 and no stored queries, as version 3 when not. The
// number of tables counts every table of the file, the engine's own ones included (the
// schema table itself among them).
//
// The source is someone else's file: it is opened read-only with SQLite's defensive
// settings (no trusted schema, no extensions, nothing attached, values bounded, a time
// limit for every statement), and its stored queries run only when each is one read-only
// SELECT. The source is never changed.
//
// Its texts are held to the rule of their fields (common/fieldtext.h): a line break, tab or
// other control character in a one-line field becomes a space, and a drink with a text
// longer than its field, or without any ingredient line, is not merged. Each such drink is
// named in MergeEnd::notices; the ones left out are counted as skipped.
//
// Each merged drink is one transaction (the drink, a new category, new ingredients and its
// lines): a failure or a crash never leaves half a drink, and the counts are what was
// stored.

#include "database/drinkstore.h"
#include "database/engine.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

namespace qfx {

enum class MergeLayout { Oldest, RelationalPlain, RelationalFull, Own };

// What the merge found out about a source file.
struct MergeSourceInfo
{
    MergeLayout layout = MergeLayout::Oldest;
    double version = 0.0; // the format version
    int tables = 0;       // the number of tables, the engine's own included
};

// The version from which a file is of the relational layouts, the number of tables from
// which it has categories, and the version of this program's own format.
inline constexpr double kMergeFirstRelationalVersion = 3.0;
inline constexpr int kMergeCategoryTables = 14;
inline constexpr double kMergeOwnVersion = 5.0;

// One of the messages and titles below in the user's language.
QString MergeText(const QString& text);

// The most drink names a source may list.
inline constexpr qint64 kMergeMaxDrinks = 1'000'000;
// The names ShowAllName gives, all together (they are held while the drinks are read).
inline constexpr qint64 kMergeMaxNameChars = qint64(32) << 20;

// Messages and titles of the merge.
inline const QString kMergeFailedTitle = QStringLiteral(QT_TRANSLATE_NOOP("Merge", "Drink Merge Failed"));
inline const QString kMergeDoneTitle = QStringLiteral(QT_TRANSLATE_NOOP("Merge", "Drink Merge Successful"));
inline const QString kMergeNothingAdded =
    QStringLiteral(QT_TRANSLATE_NOOP("Merge", "There were no new drinks added to the database."));
inline const QString kMergeBadOldData =
    QStringLiteral(QT_TRANSLATE_NOOP("Merge", "The Quaffix version 2.0 database contains bad data. "));
// "The source database '<path>' either does not exist or is not a valid Quaffix database."
QString MergeNotValidMessage(const QString& path);
// "There were " + the added count in the signed form + " new drinks added to the database."
QString MergeAddedMessage(qint64 added);
// A count in the signed number form: one leading blank for a number that is not negative.
QString MergeCountText(qint64 count);

struct MergeCounts
{
    qint64 added = 0;
    qint64 duplicates = 0;
    qint64 skipped = 0; // drinks left out: a text too long for its field, or no ingredient line
};

// How a merge run ended.
struct MergeEnd
{
    enum Kind {
        Done,         // every source drink was read
        Stopped,      // the caller asked to stop
        NotValid,     // the source cannot be opened, is no drink database, or a relational read failed
        BadOldData,   // an oldest-layout source could not be read
        TargetFailed, // a drink could not be stored in the open database
    };
    Kind kind = Done;
    MergeCounts counts;
    std::optional<MergeSourceInfo> source;
    // The message for the user (empty for Done and Stopped): one of the texts above, or
    // for TargetFailed a message naming the drink and the reason.
    QString message;
    // What failed, for the command line.
    QString detail;
    // One sentence per drink whose texts were folded or that was skipped, naming it.
    QStringList notices;

    bool failed() const { return kind != Done && kind != Stopped; }
};

// The notices of a run after a lead sentence, one a line; empty when there are none.
QString MergeNoticesMessage(const MergeEnd& end);

// Run after each source drink with the counts as they stand; the caller repaints there.
using MergeProgress = std::function<void(const MergeCounts&)>;

// Opening and telling apart a source, on its own (the merge and its fuzz target use it).
Result<MergeSourceInfo> InspectMergeSource(db::Database& source);

// The category table of a run: the target's categories (TypeID and name), loaded before the
// first drink and extended with every category the merge adds. Names are matched as the
// program matches names (letter case ignored, accented letters included).
class MergeCategories
{
public:
    Status Load(db::Database& target);
    std::optional<qint64> Find(const QString& name) const;
    // One more than the greatest TypeID known, at least 1.
    qint64 NextId() const;
    void Add(qint64 typeId, const QString& name);
    qsizetype size() const { return m_byName.size(); }

private:
    QHash<QString, qint64> m_byName; // folded name -> TypeID (the lowest for a shared name)
    qint64 m_greatest = 0;
};

// One line for InsertIngredientRecord.
struct MergeLine
{
    QString ingredient;
    QString amount;
    std::optional<QString> metricAmount;
    double measure = 0.0;
    int seq = 0;
};

// One drink for InsertDrinkRecord.
struct MergeDrink
{
    QString name;
    QString description;
    int glass = 0;
    QString category;
    double price = 0.0;
    double cost = 0.0;
    QList<MergeLine> lines;
};

// Stores one drink with its lines in one transaction: a category the table lacks is added
// (TypeID one more than the greatest the table knows) and entered in the table once the
// drink is committed; ingredients are found or added by name through the store (which a
// run lets remember them). Gives the new drink's ID. nameFree: the caller has just found
// the name free in the same transaction.
Result<qint64> InsertDrinkRecord(DrinkStore& store, MergeCategories& categories, const MergeDrink& drink,
                                 bool nameFree = false);

// The whole merge of the file at sourcePath into target. progress runs after each source
// drink; stop, when given, is checked between drinks and inside long source statements.
MergeEnd MergeDatabase(db::Database& target, const QString& sourcePath, const MergeProgress& progress = {},
                       const std::atomic_bool* stop = nullptr);

} // namespace qfx
