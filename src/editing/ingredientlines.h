// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Changing the drink editor's ingredient lines in place: what the ingredient entry shows for
// a line being changed, the line it gives back, and moving a line up or down. The order of
// the list is the order the lines are stored in.

#include "editing/drinkeditor.h"

namespace qfx::editing {

// What the ingredient entry shows for a line: the number of its amount as it was typed and
// its measure, when the amount text reads as an amount of the entry's measures; otherwise
// the amount text as stored and the default measure (amountRead false).
struct LineEntryValues
{
    QString amount;
    MeasureUnit unit = kDefaultMeasure;
    bool amountRead = false;
};
LineEntryValues EntryValuesOf(const IngredientEntry& line);

// The line the ingredient entry gives for `old` once the user pressed OK. The ingredient is
// chosen as for a new line (a typed name, else the selected tree entry). While the amount
// box and the measure still hold what EntryValuesOf gave, the line keeps its amount text,
// its ounce count and its metric text exactly, so that a line opened and closed again is
// the line it was; only the ingredient, and with it the line cost, may have changed.
// Otherwise the amount is read as for a new line (and refused the same way).
Result<IngredientEntry> ChangeIngredientEntry(const IngredientEntry& old, const QString& typedName,
                                              const IngredientTreeRow* selected, const QString& amountEntry,
                                              MeasureUnit unit, const QList<IngredientTreeRow>& tree);

// Moves the line at `row` one place up (by -1) or down (by +1). Gives its new row, or -1
// when it cannot move (no such row, or already first or last).
int MoveLine(QList<IngredientEntry>& lines, int row, int by);

} // namespace qfx::editing
