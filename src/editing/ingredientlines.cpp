// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/ingredientlines.h"

namespace qfx::editing {

LineEntryValues EntryValuesOf(const IngredientEntry& line)
{
    LineEntryValues v;
    const QString amount = line.amountText.trimmed();
    if (const auto parsed = ParseAmountText(amount)) {
        // The number as it was typed: the text before the unit word.
        v.amount = amount.chopped(UnitWord(parsed->second, parsed->first).size()).trimmed();
        v.unit = parsed->second;
        v.amountRead = true;
        return v;
    }
    v.amount = amount;
    return v;
}

Result<IngredientEntry> ChangeIngredientEntry(const IngredientEntry& old, const QString& typedName,
                                              const IngredientTreeRow* selected, const QString& amountEntry,
                                              MeasureUnit unit, const QList<IngredientTreeRow>& tree)
{
    const LineEntryValues shown = EntryValuesOf(old);
    const bool amountKept = amountEntry == shown.amount && unit == shown.unit;
    if (!amountKept)
        return MakeIngredientEntry(typedName, selected, amountEntry, unit, tree);

    // The ingredient, with its price, by the rule of a new line (one ounce of it).
    Result<IngredientEntry> chosen =
        MakeIngredientEntry(typedName, selected, QStringLiteral("1"), MeasureUnit::Ounce, tree);
    if (!chosen)
        return chosen.error();
    IngredientEntry e = old;
    e.ingredient = chosen->ingredient;
    e.ingredientId = chosen->ingredientId;
    e.unitPrice = chosen->unitPrice;
    e.ozPerUnit = chosen->ozPerUnit;
    // The cost of the kept amount by the pour-cost rule.
    e.lineCost = DrinkPourCost({e.costLine()});
    e.displayText = DisplayText(e.amountText, e.ingredient);
    return e;
}

int MoveLine(QList<IngredientEntry>& lines, int row, int by)
{
    const int to = row + by;
    if (row < 0 || row >= lines.size() || to < 0 || to >= lines.size() || by == 0)
        return -1;
    lines.move(row, to);
    return to;
}

} // namespace qfx::editing
