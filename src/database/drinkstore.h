// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The drink store: the one write path for drinks, their ingredient lines, and the two
// lookup lists a drink refers to (categories in DrinkTypes, ingredient types in IngTypes),
// with the reads the writers need. The drink editor, the Drink Exchange import, the merge
// and the category editors all write through it.
//
// Names are compared as the program compares names: blanks at either end do not count
// (they are removed before storing too), and letter case is ignored, accented letters
// included (the engine's fold(), found through the sort keys of schema.sql).
//
// Every write runs in a transaction of its own (a savepoint), so a failure part-way
// leaves nothing of it. Savepoints nest: a caller that wants several store calls to be one
// change opens a db::Transaction around them and commits it; nothing is kept then unless
// that outer transaction commits.
//
// New identifiers come from the identifier rules (database/ids.h): one more than the
// greatest in use, 1 for an empty table; when none is left the write is refused with
// ErrNoIdentifierLeft.

#include "common/money.h"
#include "database/engine.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace qfx {

// A run of many drink writes (an import, a merge) commits its drinks in groups: a group's
// transaction is committed once it has been open this long. Each drink is a savepoint of
// its own inside the group, and a run counts only the drinks of committed groups.
constexpr qint64 kCommitGroupMilliseconds = 500;

// One ingredient line of a drink to store (a DrinkRel row).
struct DrinkLineRecord
{
    // The ingredient: Ingredients.ID when above 0; otherwise the ingredient named
    // `ingredient`, found by name or added under a new identifier.
    qint64 ingredientId = 0;
    QString ingredient;
    QString amount;                      // DrinkRel.amount: the amount in English measure (blanks at the ends removed)
    std::optional<QString> metricAmount; // DrinkRel.MetricAmount; empty: left unset (null)
    std::optional<double> measure;       // DrinkRel.measure, in ounces; empty: no ounce count (null)
    int seq = 0;                         // DrinkRel.seq; 0: the line's position in the list, from 1
};

// A drink to store (a Drinks row and its lines).
struct DrinkRecord
{
    QString name;        // must not be empty after removing the blanks at its ends
    QString description; // the recipe, stored as given
    int glass = 0;       // GlassType, stored as given (callers keep it to the glass table)
    // The category: when `category` is not empty, the category of that name, found by name
    // or added under a new TypeID; otherwise categoryId (0: no category).
    qint64 categoryId = 0;
    QString category;
    std::optional<Money> price; // empty: not set (null)
    std::optional<Money> cost;  // empty: not set (null)
    bool marked = false;
    QList<DrinkLineRecord> lines; // in drink order; at least one (a drink without lines is refused)
};

// What a drink write did.
struct StoredDrink
{
    qint64 id = 0;                  // the drink's new Drinks.ID
    qint64 categoryId = 0;          // the drinkType stored
    bool categoryAdded = false;     // a DrinkTypes row was added for the category name
    QList<qint64> ingredientsAdded; // Ingredients rows added, in line order
};

// A row of a lookup list found by name, or added.
struct FoundOrAdded
{
    qint64 id = 0;
    bool added = false;
};

class DrinkStore
{
public:
    explicit DrinkStore(db::Database& db);

    db::Database& database() const { return m_db; }

    // A name as it is stored and compared: without the blanks at its ends.
    static QString NormalName(QStringView name);
    // The texts of the drink against the rule of their fields (common/fieldtext.h): the
    // first that breaks it refused (ErrTextRefused), naming the drink and the field.
    static Status CheckDrinkTexts(const DrinkRecord& drink);
    // For the writers of outside drinks (the import, the merge): every control character the
    // field cannot hold becomes a space, a run of them one space. True when anything changed.
    static bool FoldDrinkTexts(DrinkRecord& drink);

    // ---- reads ------------------------------------------------------------------------

    // The drink of that name (the lowest ID when several share it); empty when none.
    Result<std::optional<qint64>> DrinkId(const QString& name);
    Result<bool> DrinkExists(const QString& name);
    // The category (DrinkTypes.TypeID) or ingredient (Ingredients.ID) of that name, the
    // lowest identifier when several share it; empty when none (and for an empty name).
    Result<std::optional<qint64>> CategoryId(const QString& name);
    Result<std::optional<qint64>> IngredientId(const QString& name);

    // ---- drinks -----------------------------------------------------------------------

    // Adds the drink under a new ID with its lines, and any category and ingredient it
    // names that the database lacks, all in one transaction. Refused, with nothing stored:
    // an empty name, no line or a line without an ingredient (ErrIncompleteDrink), a text its field
    // cannot hold (ErrTextRefused: a control character in a one-line field, a text over the
    // field's length; common/fieldtext.h), a name another
    // drink has (ErrDrinkExists), no identifier left (ErrNoIdentifierLeft).
    Result<StoredDrink> AddDrink(const DrinkRecord& drink);
    // The same for a caller that has just found the name free inside the transaction it
    // adds the drink in (the merge, which looks before it reads the drink): the name is
    // not looked up a second time.
    Result<StoredDrink> AddDrinkNamedFree(const DrinkRecord& drink);

    // Deletes a drink and its lines in one transaction; false when there is no such drink.
    Result<bool> DeleteDrink(qint64 drinkId);
    // The same for the drink of that name (the lowest ID when several share it).
    Result<bool> DeleteDrinkNamed(const QString& name);

    // The drink editor's save: deletes the drink named oldName with its lines (when there
    // is one) and adds `drink` under a new ID, in one transaction; the new ID is read
    // after the deletion. The drink may keep its own name in any letter case; a name that
    // another drink has is refused (ErrDrinkExists), and then the old drink stays.
    Result<StoredDrink> ReplaceDrink(const QString& oldName, const DrinkRecord& drink);

    // ---- lookup lists -----------------------------------------------------------------

    // A run of many drink writes (an import, a merge) may let the store remember the
    // categories and ingredients it has found or added, instead of asking the database for
    // every line. Only the store's own writes are seen: nothing else may change the two
    // lists while it remembers. A drink write that fails forgets everything (its savepoint
    // took its new rows away); a caller whose enclosing transaction rolls back calls
    // forgetLookups().
    void rememberLookups(bool on);
    void forgetLookups();

    // For a caller that writes many drinks in one transaction of its own and rolls it back
    // whole when any write fails (the merge): a drink is then checked in full before its
    // first row is written and gets no savepoint of its own, so the engine keeps no statement
    // journal per drink. A failed drink leaves rows behind until that rollback.
    void writeInGroup(bool on) { m_inGroup = on; }

    // The category or ingredient of that name, added under a new identifier when there is
    // none. An empty name is refused (ErrIncompleteDrink).
    Result<FoundOrAdded> FindOrAddCategory(const QString& name);
    Result<FoundOrAdded> FindOrAddIngredient(const QString& name);

    // The category editors: add under a new identifier without looking for the name
    // (the editors decide themselves what counts as taken), rename, and remove. Removing
    // moves everything that referred to the entry onto entry 0 first (Drinks.drinkType,
    // Ingredients.Type), in one transaction; entry 0 cannot be removed (ErrProtectedEntry).
    // Rename and remove give false when there is no row of that identifier.
    Result<qint64> AddCategory(const QString& name);
    // The same under an identifier the caller chose (the merge's category table).
    Result<qint64> AddCategory(const QString& name, qint64 typeId);
    Result<bool> RenameCategory(qint64 typeId, const QString& name);
    Result<bool> RemoveCategory(qint64 typeId);
    Result<qint64> AddIngType(const QString& name);
    Result<bool> RenameIngType(qint64 ingTypeId, const QString& name);
    Result<bool> RemoveIngType(qint64 ingTypeId);

private:
    Result<StoredDrink> addDrink(const DrinkRecord& drink, const QString& mayReuseName, bool nameFree = false);
    Result<StoredDrink> addDrinkRows(const DrinkRecord& drink, const QString& name, const QString& mayReuseName,
                                     bool nameFree);
    Result<FoundOrAdded> findOrAdd(bool category, const QString& name);

    db::Database& m_db;
    bool m_remember = false;
    bool m_inGroup = false;
    QHash<QString, qint64> m_categories;  // folded name -> TypeID, while remembering
    QHash<QString, qint64> m_ingredients; // folded name -> ID, while remembering
};

} // namespace qfx
