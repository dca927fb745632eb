// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/drinkstore.h"

#include "common/fieldtext.h"

#include "database/ids.h"
#include "database/textmatch.h"

#include <optional>

#include <QCoreApplication>

namespace qfx {
namespace {

using db::Params;

// Name equality: the column compared with the bound name through the program's own
// comparison (letter case ignored, accented letters included), found through the name's
// sort key (schema.sql; a row another tool wrote may not have its key yet).
// The lowest identifier is taken with min() rather than ORDER BY ... LIMIT 1, which would
// build a sorter for every lookup.
const QString kFindDrink = QStringLiteral("SELECT min(ID) FROM Drinks WHERE (NameKey = sortkey(?1) OR NameKey IS NULL) "
                                          "AND fold(Name) = fold(?1)");
// The key comparison narrows the rows and the fold() comparison decides, so two names that share a
// sort key are still told apart.
const QString kFindCategory =
    QStringLiteral("SELECT min(TypeID) FROM DrinkTypes WHERE (TypeKey = sortkey(?1) OR TypeKey "
                   "IS NULL) AND fold(Type) = fold(?1)");
const QString kFindIngredient =
    QStringLiteral("SELECT min(ID) FROM Ingredients WHERE (IngredientKey = sortkey(?1) OR IngredientKey IS NULL) "
                   "AND fold(Ingredient) = fold(?1)");

Params One(const QVariant& v)
{
    return {{QString(), v}};
}

// An empty optional becomes an invalid QVariant, which keeps "not given" apart from an empty text
// or a 0.
QVariant OrNull(const std::optional<QString>& s)
{
    return s ? QVariant(*s) : QVariant();
}

QVariant OrNull(const std::optional<double>& d)
{
    return d ? QVariant(*d) : QVariant();
}

QVariant OrNull(const std::optional<Money>& m)
{
    return m ? m->toVariant() : QVariant();
}

Error Incomplete(const QString& text)
{
    return Error{ErrIncompleteDrink, text};
}

// The identifier of the first row of a one-column lookup; empty when there is none.
Result<std::optional<qint64>> FindId(db::Database& db, const QString& sql, const QString& name)
{
    // A name of blanks alone counts as not found, without a query and without an error; callers
    // that need a name have to test for it themselves.
    const QString key = DrinkStore::NormalName(name);
    if (key.isEmpty())
        return std::optional<qint64>();
    Result<QVariant> v = db.scalar(sql, One(key));
    if (!v)
        return v.error();
    // min() over no rows still returns one row, holding NULL, so a null value is how "no such
    // name" arrives here.
    if (v.value().isNull())
        return std::optional<qint64>();
    return std::optional<qint64>(v.value().toLongLong());
}

// A text its field cannot hold: refused, naming the field (and the drink, when given).
Status CheckText(fieldtext::Field field, QStringView text, const QString& drinkName = QString())
{
    const fieldtext::Problem problem = fieldtext::Check(field, text);
    if (problem == fieldtext::Problem::None)
        return {};
    const QString why = fieldtext::ProblemMessage(field, problem, text);
    return Error{ErrTextRefused, drinkName.isEmpty() ? why : QStringLiteral("\"%1\": %2").arg(drinkName, why)};
}

// A lookup list: its table and how a row is added to it.
struct ListTable
{
    fieldtext::Field field;
    ids::IdKind kind;
    const char16_t* table;
    const char16_t* insert;      // ?1 identifier, ?2 name
    const char16_t* insertKeyed; // the same with ?3 the name's sort key; null: no key column
};

const ListTable kCategories{fieldtext::Field::Category, ids::IdKind::Category, u"DrinkTypes",
                            u"INSERT INTO DrinkTypes (TypeID, Type) VALUES (?1, ?2)",
                            u"INSERT INTO DrinkTypes (TypeID, Type, TypeKey) VALUES (?1, ?2, ?3)"};
const ListTable kIngredients{fieldtext::Field::Ingredient, ids::IdKind::Ingredient, u"Ingredients",
                             u"INSERT INTO Ingredients (ID, Ingredient) VALUES (?1, ?2)",
                             u"INSERT INTO Ingredients (ID, Ingredient, IngredientKey) VALUES (?1, ?2, ?3)"};
// This list has no key column, so AddListRow() uses the plain insert for it.
const ListTable kIngTypes{fieldtext::Field::IngredientType, ids::IdKind::IngredientType, u"IngTypes",
                          u"INSERT INTO IngTypes (IngTypeID, IngType) VALUES (?1, ?2)", nullptr};

// Adds a row to a lookup list under the given identifier, or the next of its kind.
Result<qint64> AddListRow(db::Database& db, const ListTable& list, const QString& name,
                          std::optional<qint64> chosenId = std::nullopt)
{
    // Does not look for an entry of the same name; FindOrAdd() does that before it comes here. The
    // name is checked and stored without its end blanks.
    const QString stored = DrinkStore::NormalName(name);
    if (stored.isEmpty())
        return Incomplete(QCoreApplication::translate("Database", "An entry needs a name."));
    if (Status s = CheckText(list.field, stored); !s)
        return s.error();
    // Keeps the choice of the identifier and its insert together: as an outermost transaction it
    // holds the write lock, so another program cannot take the same number in between. Within a
    // drink's transaction it is a savepoint.
    db::Transaction t(db);
    if (!t.started())
        return t.started().error();
    Result<qint64> id = chosenId ? Result<qint64>(*chosenId) : ids::NextId(db, list.kind);
    if (!id)
        return id;
    // Writing the key along with the row leaves the trigger of Database::keepNameKeys() nothing to
    // correct, which saves a second write of the row.
    const bool keyed = list.insertKeyed && db.keepsNameKey(QString::fromUtf16(list.table));
    Result<qint64> added =
        keyed ? db.execute(QString::fromUtf16(list.insertKeyed),
                           {{QString(), id.value()}, {QString(), stored}, {QString(), SortKey(stored)}})
              : db.execute(QString::fromUtf16(list.insert), {{QString(), id.value()}, {QString(), stored}});
    if (!added)
        return added.error();
    if (Status s = t.commit(); !s)
        return s.error();
    return id;
}

Result<FoundOrAdded> FindOrAdd(db::Database& db, const QString& findSql, const ListTable& list, const QString& name)
{
    if (DrinkStore::NormalName(name).isEmpty())
        return Incomplete(QCoreApplication::translate("Database", "An entry needs a name."));
    Result<std::optional<qint64>> found = FindId(db, findSql, name);
    if (!found)
        return found.error();
    // The flag tells the caller whether the entry was there before: false for a found one, true
    // for one added just now.
    if (found.value())
        return FoundOrAdded{*found.value(), false};
    Result<qint64> id = AddListRow(db, list, name);
    if (!id)
        return id.error();
    return FoundOrAdded{id.value(), true};
}

Result<bool> RenameRow(db::Database& db, fieldtext::Field field, const QString& updateSql, qint64 id,
                       const QString& name)
{
    const QString stored = DrinkStore::NormalName(name);
    if (stored.isEmpty())
        return Incomplete(QCoreApplication::translate("Database", "An entry needs a name."));
    if (Status s = CheckText(field, stored); !s)
        return s.error();
    // The key column is not part of the update: in a keyed table the connection's update trigger
    // sets it. No row with this identifier gives a count of 0, and so false, not an error.
    Result<qint64> n = db.execute(updateSql, {{QString(), stored}, {QString(), id}});
    if (!n)
        return n.error();
    return n.value() > 0;
}

// Moves the references onto entry 0, then deletes the entry, in one transaction.
Result<bool> RemoveRow(db::Database& db, qint64 id, const QString& resetSql, const QString& deleteSql,
                       const QString& protectedText)
{
    // Entry 0 is where the references of removed entries go, so it has to stay.
    if (id == 0)
        return Error{ErrProtectedEntry, protectedText};
    db::Transaction t(db);
    if (!t.started())
        return t.started().error();
    // References move before the entry is deleted, so at no point does a row refer to a missing
    // one. They are moved even if the entry itself does not exist; the result is then false.
    Result<qint64> reset = db.execute(resetSql, One(id));
    if (!reset)
        return reset.error();
    Result<qint64> deleted = db.execute(deleteSql, One(id));
    if (!deleted)
        return deleted.error();
    if (Status s = t.commit(); !s)
        return s.error();
    return deleted.value() > 0;
}

} // namespace

DrinkStore::DrinkStore(db::Database& db) : m_db(db) {}

// Trims the two ends and keeps inner blanks as they are: "  Gin  Fizz " becomes "Gin  Fizz".
QString DrinkStore::NormalName(QStringView name)
{
    return name.trimmed().toString();
}

bool DrinkStore::FoldDrinkTexts(DrinkRecord& drink)
{
    using fieldtext::Field;
    bool changed = false;
    const auto fold = [&changed](Field field, QString& text) {
        // The call stands on the left of the || so that it runs for each text; the other way
        // round, folding would stop after the first text that changed.
        changed = fieldtext::FoldInPlace(field, text) || changed;
    };
    fold(Field::DrinkName, drink.name);
    fold(Field::Recipe, drink.description);
    fold(Field::Category, drink.category);
    for (DrinkLineRecord& line : drink.lines) {
        fold(Field::Ingredient, line.ingredient);
        fold(Field::Amount, line.amount);
        if (line.metricAmount)
            fold(Field::MetricAmount, *line.metricAmount);
    }
    return changed;
}

// Returns the first problem found. The drink's name goes along so that the message can tell which
// drink of several is meant.
Status DrinkStore::CheckDrinkTexts(const DrinkRecord& drink)
{
    using fieldtext::Field;
    const QString name = NormalName(drink.name);
    if (Status s = CheckText(Field::DrinkName, drink.name, name); !s)
        return s;
    if (Status s = CheckText(Field::Recipe, drink.description, name); !s)
        return s;
    if (Status s = CheckText(Field::Category, drink.category, name); !s)
        return s;
    for (const DrinkLineRecord& line : drink.lines) {
        // With an identifier given, the ingredient's text is not stored, as addDrinkRows() uses
        // the identifier; its text is therefore not checked.
        if (line.ingredientId <= 0) {
            if (Status s = CheckText(Field::Ingredient, line.ingredient, name); !s)
                return s;
        }
        if (Status s = CheckText(Field::Amount, line.amount, name); !s)
            return s;
        if (line.metricAmount) {
            if (Status s = CheckText(Field::MetricAmount, *line.metricAmount, name); !s)
                return s;
        }
    }
    return {};
}

// ---- reads ---------------------------------------------------------------------------

Result<std::optional<qint64>> DrinkStore::DrinkId(const QString& name)
{
    return FindId(m_db, kFindDrink, name);
}

Result<bool> DrinkStore::DrinkExists(const QString& name)
{
    Result<std::optional<qint64>> id = DrinkId(name);
    if (!id)
        return id.error();
    return id.value().has_value();
}

Result<std::optional<qint64>> DrinkStore::CategoryId(const QString& name)
{
    return FindId(m_db, kFindCategory, name);
}

Result<std::optional<qint64>> DrinkStore::IngredientId(const QString& name)
{
    return FindId(m_db, kFindIngredient, name);
}

// ---- drinks --------------------------------------------------------------------------

Result<StoredDrink> DrinkStore::AddDrink(const DrinkRecord& drink)
{
    return addDrink(drink, QString());
}

// The caller vouches that no drink has this name: the lookup for a taken name is skipped, and a
// duplicate would not be noticed here.
Result<StoredDrink> DrinkStore::AddDrinkNamedFree(const DrinkRecord& drink)
{
    return addDrink(drink, QString(), true);
}

// Tests the whole record before anything is written, then leaves the rows to addDrinkRows().
// mayReuseName is a null string unless a drink is being replaced.
Result<StoredDrink> DrinkStore::addDrink(const DrinkRecord& drink, const QString& mayReuseName, bool nameFree)
{
    const QString name = NormalName(drink.name);
    if (name.isEmpty())
        return Incomplete(QCoreApplication::translate("Database", "A drink needs a name."));
    // A drink is a name with at least one ingredient line: the editor, the import and the
    // merge keep to that, and the store is the last guard.
    if (drink.lines.isEmpty())
        return Incomplete(
            QCoreApplication::translate("Database", "The drink \"%1\" has no ingredient line.").arg(name));
    // A line may name its ingredient by identifier or by text; one with neither is refused here,
    // before a transaction is opened.
    for (const DrinkLineRecord& line : drink.lines)
        if (line.ingredientId <= 0 && NormalName(line.ingredient).isEmpty())
            return Incomplete(
                QCoreApplication::translate("Database", "A line of the drink \"%1\" names no ingredient.").arg(name));
    if (Status s = CheckDrinkTexts(drink); !s)
        return s.error();
    Result<StoredDrink> stored = addDrinkRows(drink, name, mayReuseName, nameFree);
    // The savepoint took away any row added for the drink; a taken name is refused before
    // anything is added.
    if (!stored && stored.error().code != ErrDrinkExists)
        forgetLookups();
    return stored;
}

Result<StoredDrink> DrinkStore::addDrinkRows(const DrinkRecord& drink, const QString& name, const QString& mayReuseName,
                                             bool nameFree)
{
    std::optional<db::Transaction> t;
    // Within a group the caller's transaction covers the drink, so none is opened here, and
    // undoing a drink that fails halfway is up to that transaction. Otherwise an early return
    // destroys t, which rolls back.
    if (!m_inGroup) {
        t.emplace(m_db);
        if (!t->started())
            return t->started().error();
    }

    // The name is free unless another drink has it; the drink being replaced may keep its
    // own name (and any other drink of that name it shared it with before).
    const bool ownName = !mayReuseName.isNull() && FoldCase(name) == FoldCase(NormalName(mayReuseName));
    // Replacing "Gin Fizz" by "GIN FIZZ " compares equal after trimming and folding, so the lookup
    // is skipped. The old drink is deleted by then; the lookup would still trip over another drink
    // of the same name.
    if (!ownName && !nameFree) {
        Result<bool> taken = DrinkExists(name);
        if (!taken)
            return taken.error();
        if (taken.value())
            return Error{ErrDrinkExists,
                         QCoreApplication::translate("Database", "A drink named \"%1\" exists already.").arg(name)};
    }

    StoredDrink stored;
    // The record's identifier holds unless a category name is given too; the name then wins and
    // its entry is added if it is missing.
    stored.categoryId = drink.categoryId;
    if (!NormalName(drink.category).isEmpty()) {
        Result<FoundOrAdded> category = FindOrAddCategory(drink.category);
        if (!category)
            return category.error();
        stored.categoryId = category->id;
        stored.categoryAdded = category->added;
    }

    Result<qint64> id = ids::NextDrinkId(m_db);
    if (!id)
        return id.error();
    stored.id = id.value();

    // The lines go in before the drink row: the triggers that keep Drinks.FirstIngID then
    // find no drink to update for each line, and the drink row is written once, with its
    // first ingredient and its sort key.
    for (qsizetype i = 0; i < drink.lines.size(); ++i) {
        const DrinkLineRecord& line = drink.lines[i];
        qint64 ingredientId = line.ingredientId;
        if (ingredientId <= 0) {
            Result<FoundOrAdded> ing = FindOrAddIngredient(line.ingredient);
            if (!ing)
                return ing.error();
            ingredientId = ing->id;
            // If two lines name the same new ingredient, the first adds it and the second finds
            // it, so it is listed once.
            if (ing->added)
                stored.ingredientsAdded << ingredientId;
        }
        // A line without a place of its own takes its position counted from 1: the third line,
        // with i = 2, gets seq 3.
        Result<qint64> rel =
            m_db.execute(QStringLiteral("INSERT INTO DrinkRel (DrinkID, IngID, seq, amount, measure, MetricAmount) "
                                        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
                         {{QString(), stored.id},
                          {QString(), ingredientId},
                          {QString(), line.seq > 0 ? qint64(line.seq) : qint64(i + 1)},
                          {QString(), line.amount.trimmed()},
                          {QString(), OrNull(line.measure)},
                          {QString(), OrNull(line.metricAmount)}});
        if (!rel)
            return rel.error();
    }

    // The order has to match ?1 to ?8 in both inserts below; the sort key is appended as ?9 where
    // the table keeps one.
    db::Params values{{QString(), stored.id},          {QString(), name},
                      {QString(), drink.description},  {QString(), drink.glass},
                      {QString(), stored.categoryId},  {QString(), OrNull(drink.price)},
                      {QString(), OrNull(drink.cost)}, {QString(), drink.marked ? 1 : 0}};
    QString insert = QStringLiteral("INSERT INTO Drinks (ID, Name, Description, GlassType, drinkType, Price, cost, "
                                    "Marked) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    if (m_db.keepsNameKey(QStringLiteral("Drinks"))) {
        insert = QStringLiteral("INSERT INTO Drinks (ID, Name, Description, GlassType, drinkType, Price, cost, Marked, "
                                "NameKey) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
        values.append({QString(), SortKey(name)});
    }
    Result<qint64> row = m_db.execute(insert, values);
    if (!row)
        return row.error();

    if (t) {
        if (Status s = t->commit(); !s)
            return s.error();
    }
    return stored;
}

// The lines are deleted here because foreign keys are not enforced on a writable connection, so
// nothing would remove them along with the drink. The result tells whether the drink row itself
// was there.
Result<bool> DrinkStore::DeleteDrink(qint64 drinkId)
{
    db::Transaction t(m_db);
    if (!t.started())
        return t.started().error();
    Result<qint64> lines = m_db.execute(QStringLiteral("DELETE FROM DrinkRel WHERE DrinkID = ?1"), One(drinkId));
    if (!lines)
        return lines.error();
    Result<qint64> drinks = m_db.execute(QStringLiteral("DELETE FROM Drinks WHERE ID = ?1"), One(drinkId));
    if (!drinks)
        return drinks.error();
    if (Status s = t.commit(); !s)
        return s.error();
    return drinks.value() > 0;
}

// Where several drinks share the name, the lookup returns the lowest identifier, so one call
// deletes one drink.
Result<bool> DrinkStore::DeleteDrinkNamed(const QString& name)
{
    Result<std::optional<qint64>> id = DrinkId(name);
    if (!id)
        return id.error();
    if (!id.value())
        return false;
    return DeleteDrink(*id.value());
}

// Deletes the old drink and adds the new one, so the new one takes a fresh identifier from
// ids::NextDrinkId(). The transactions of both steps are savepoints within this one, and the old
// drink returns if the second step fails. If no drink had the old name, this is a plain add.
Result<StoredDrink> DrinkStore::ReplaceDrink(const QString& oldName, const DrinkRecord& drink)
{
    db::Transaction t(m_db);
    if (!t.started())
        return t.started().error();
    Result<bool> deleted = DeleteDrinkNamed(oldName);
    if (!deleted)
        return deleted.error();
    // Only a drink that was there may keep its name.
    Result<StoredDrink> added = addDrink(drink, deleted.value() ? oldName : QString());
    if (!added)
        return added; // the transaction rolls back: the old drink stays
    if (Status s = t.commit(); !s) {
        // The failed commit took back entries added on the way, so remembered identifiers could
        // point to rows that are gone.
        forgetLookups();
        return s.error();
    }
    return added;
}

// ---- lookup lists --------------------------------------------------------------------

void DrinkStore::rememberLookups(bool on)
{
    // Switching clears the memory in both directions, so a new run does not start with identifiers
    // from an earlier one.
    m_remember = on;
    forgetLookups();
}

void DrinkStore::forgetLookups()
{
    m_categories.clear();
    m_ingredients.clear();
}

// One lookup for both lists, with a memory in front of the database while m_remember is on. A name
// is remembered after it was found or added, so a miss or an error is looked up again next time.
Result<FoundOrAdded> DrinkStore::findOrAdd(bool category, const QString& name)
{
    const ListTable& table = category ? kCategories : kIngredients;
    const QString& findSql = category ? kFindCategory : kFindIngredient;
    QHash<QString, qint64>& memo = category ? m_categories : m_ingredients;
    if (!m_remember)
        return FindOrAdd(m_db, findSql, table, name);
    // The store's name comparison: fold() of the name without its end blanks.
    const QString key = FoldCase(NormalName(name));
    // A remembered name reports added as false, even if an earlier call of the same run added it,
    // so an addition is reported once.
    if (const auto known = memo.constFind(key); known != memo.cend())
        return FoundOrAdded{known.value(), false};
    Result<FoundOrAdded> r = FindOrAdd(m_db, findSql, table, name);
    if (r)
        memo.insert(key, r->id);
    return r;
}

Result<FoundOrAdded> DrinkStore::FindOrAddCategory(const QString& name)
{
    return findOrAdd(true, name);
}

Result<FoundOrAdded> DrinkStore::FindOrAddIngredient(const QString& name)
{
    return findOrAdd(false, name);
}

Result<qint64> DrinkStore::AddCategory(const QString& name)
{
    // The memory needs no clearing here: it holds names that were found, not names that were
    // missing, so a new entry cannot make it wrong.
    return AddListRow(m_db, kCategories, name);
}

Result<qint64> DrinkStore::AddCategory(const QString& name, qint64 typeId)
{
    return AddListRow(m_db, kCategories, name, typeId);
}

Result<bool> DrinkStore::RenameCategory(qint64 typeId, const QString& name)
{
    // The memory leads from the old name to this identifier and would go on finding it after the
    // rename. Clearing it costs no more than some repeated lookups, even if the rename then fails.
    forgetLookups();
    return RenameRow(m_db, fieldtext::Field::Category,
                     QStringLiteral("UPDATE DrinkTypes SET Type = ?1 WHERE TypeID = ?2"), typeId, name);
}

Result<bool> DrinkStore::RemoveCategory(qint64 typeId)
{
    // Drops the identifier from the memory, or a later drink could be filed under the category
    // deleted here.
    forgetLookups();
    return RemoveRow(m_db, typeId, QStringLiteral("UPDATE Drinks SET drinkType = 0 WHERE drinkType = ?1"),
                     QStringLiteral("DELETE FROM DrinkTypes WHERE TypeID = ?1"),
                     QCoreApplication::translate(
                         "Database", "Category 0 stands for drinks without a category and cannot be removed."));
}

Result<qint64> DrinkStore::AddIngType(const QString& name)
{
    return AddListRow(m_db, kIngTypes, name);
}

Result<bool> DrinkStore::RenameIngType(qint64 ingTypeId, const QString& name)
{
    // Ingredient types are not kept in the lookup memory, so there is nothing to forget here or in
    // RemoveIngType().
    return RenameRow(m_db, fieldtext::Field::IngredientType,
                     QStringLiteral("UPDATE IngTypes SET IngType = ?1 WHERE IngTypeID = ?2"), ingTypeId, name);
}

Result<bool> DrinkStore::RemoveIngType(qint64 ingTypeId)
{
    // Ingredients of the removed type fall back to type 0 in the same transaction, so none is left
    // with a type that does not exist.
    return RemoveRow(m_db, ingTypeId, QStringLiteral("UPDATE Ingredients SET Type = 0 WHERE Type = ?1"),
                     QStringLiteral("DELETE FROM IngTypes WHERE IngTypeID = ?1"),
                     QCoreApplication::translate(
                         "Database", "Ingredient type 0 stands for ingredients without a type and cannot be removed."));
}

} // namespace qfx
