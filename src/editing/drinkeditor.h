// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The drink editor's logic apart from its window: one ingredient line of the editor, the
// price rules it reads, the pour cost and price it works out as lines change, loading a drink
// for editing, the ingredient entry's tree and line building, and the save. Every write goes
// through the drink store, and a save is one transaction.

#include "common/money.h"
#include "common/result.h"
#include "database/drinkstore.h"
#include "database/engine.h"
#include "common/measures.h"

#include <QList>
#include <QString>

#include <optional>

namespace qfx::editing {

// One line of the editor's ingredient list.
struct IngredientEntry
{
    QString displayText;         // amount text, a blank, the ingredient name (or the name alone)
    QString amountText;          // DrinkRel.amount (may be empty)
    std::optional<float> ounces; // DrinkRel.measure
    qint64 ingredientId = 0;     // Ingredients.ID; 0 for a name the database lacks yet
    QString ingredient;          // the ingredient's name
    // The ingredient's price (none: not known); the line's cost follows the pour-cost rule
    // the worksheet recalculates by (DrinkPourCost).
    std::optional<Money> unitPrice;
    std::optional<double> ozPerUnit;
    Money lineCost;
    // A line read from the stored drink keeps its metric text (none: stored empty) and its
    // ounce count in full precision, for as long as its amount is not changed.
    std::optional<QString> storedMetric;
    std::optional<double> storedMeasure;

    CostLine costLine() const { return CostLine{ounces, ozPerUnit, unitPrice}; }
};

QString DisplayText(const QString& amountText, const QString& ingredient);

// The price rules as stored in Constants (a missing row leaves its value empty).
struct PriceSettings
{
    QString markupOption;  // "Cost" or "Cur"
    QString markupPercent; // as stored
    QString roundTo;       // as stored (" 2")
    QString minPrice;      // as stored, or "None"

    bool priceFromCost() const { return markupOption == u"Cost"; }
    int roundingIndex() const;            // empty or unreadable: 0
    double percent() const;               // unreadable: 0
    std::optional<Money> minimum() const; // "None", empty or unreadable: none
};

PriceSettings LoadPriceSettings(db::Database& db);
// The sentence of the editor's price description label.
QString PriceDescription(const PriceSettings& settings);

// The pour cost of the lines by the rule the worksheet recalculates by (DrinkPourCost: a line
// without an ounce count counts one ounce's price, as Recalculate counts it), and the price
// the rules give for it (none when prices are not
// worked out from the cost: the price box then keeps what it holds).
struct CostAndPrice
{
    Money cost;
    std::optional<Money> price;
};
CostAndPrice WorkOutPrice(const QList<IngredientEntry>& lines, const PriceSettings& settings);

// Reads money as a text box shows it ("$1.68", "1,234.50", "(2.00)", "3"); none when it
// does not read as money.
std::optional<Money> ReadMoneyText(const QString& text);

// The metric text of a line: the measures of volume in centilitres (litres for Liter), the
// others (dashes, splashes, pieces) as the English text. A text that does not read as an
// amount is worked out from the ounce count at 3 cl an ounce; empty when neither is known.
QString MetricAmountText(const QString& amountText, std::optional<float> ounces);

// A stored drink as the editor opens it.
struct EditorDrink
{
    qint64 id = 0;
    QString name;
    QString description;
    int glass = 0;
    qint64 categoryId = 0; // 0: none (also for a drinkType that no category has)
    std::optional<Money> price;
    std::optional<Money> cost;
    QList<IngredientEntry> lines; // in the drink's order, each with its line cost
};
// The drink of that name (the lowest ID when several share it); none when there is none.
// A drink without lines opens with an empty list.
Result<std::optional<EditorDrink>> LoadDrinkForEdit(db::Database& db, const QString& name);

// The categories offered, in TypeID order.
struct CategoryChoice
{
    qint64 typeId = 0;
    QString name;
};
Result<QList<CategoryChoice>> LoadCategories(db::Database& db);

// The glass a drink has (0 when none or no such drink).
int DrinkGlass(db::Database& db, const QString& name);

// ---- ingredient entry -----------------------------------------------------------------

// A row of the ingredient entry tree: a type heading, or an ingredient under it.
struct IngredientTreeRow
{
    QString text;
    bool heading = false;
    qint64 id = 0;
    Money pricePerOunce;
    std::optional<Money> unitPrice;
    std::optional<double> ozPerUnit;
};
// The tree from GetIngList: a heading for each type, its ingredients under it.
Result<QList<IngredientTreeRow>> LoadIngredientTree(db::Database& db);

// The ingredient entry's OK rule.
bool IngredientOkAllowed(const QString& typedName, const IngredientTreeRow* selected);

// Builds the line the entry dialog adds. A typed name is used when there is one: an
// ingredient of the tree whose name equals it once blanks at the ends are removed, letter
// case ignored, gives its ID, name and price; another name is new (ID 0). Without a typed
// name the selected ingredient is used. A refused amount gives kInvalidAmountMessage.
Result<IngredientEntry> MakeIngredientEntry(const QString& typedName, const IngredientTreeRow* selected,
                                            const QString& amountEntry, MeasureUnit unit,
                                            const QList<IngredientTreeRow>& tree);

// ---- saving ---------------------------------------------------------------------------

enum class EditorMode { Add, Edit };

struct DrinkForm
{
    EditorMode mode = EditorMode::Add;
    QString formerName; // edit mode: the drink being replaced
    QString name;
    QString description;
    QString glassText; // the hidden glass number box
    std::optional<qint64> categoryId;
    QString costText;
    QString priceText;
    QList<IngredientEntry> lines;
    // Edit mode: the drink as it was opened. A save that changed nothing writes nothing; a
    // cost or price box still showing the stored value keeps it in full (four decimals, or
    // not set), and a recipe whose text is unchanged keeps its stored line ends.
    std::optional<EditorDrink> original;
};

// The text a money box shows for a stored value (an empty one shows as 0).
QString MoneyBoxText(const std::optional<Money>& value);

QString DuplicateNameMessage(const QString& name);
inline const QString kNoNameMessage = QStringLiteral(QT_TRANSLATE_NOOP("Editing", "You must enter a drink name."));
inline const QString kNoLinesMessage =
    QStringLiteral(QT_TRANSLATE_NOOP("Editing", "Please enter at least one ingredient for your drink."));

struct SavedDrink
{
    qint64 id = 0;
    QString name; // as stored
    bool ingredientsAdded = false;
};

// Saves the form (nothing is written when the form holds the drink as it was opened): checks it (the refusals carry the editor's message as their text), then in
// one transaction deletes the drink being replaced, adds the drink under a new ID with its
// lines, and adds the ingredients it names that the database lacks. On any failure nothing
// is stored.
Result<SavedDrink> SaveDrink(DrinkStore& store, const DrinkForm& form);

} // namespace qfx::editing
