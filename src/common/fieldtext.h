// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rule for the texts a drink is stored with, in one place: which fields hold one line
// only, which characters such a field never holds, and how long each field may be. The drink
// store refuses a drink that breaks it (the last guard); the editor refuses the form naming
// the field; the import and the merge fold what can be folded and report the drink.
//
// A one-line field (a drink's name, a category, an ingredient, the amount texts, the type
// and unit names) never holds a control character: no line break, no tab, no NUL, none of
// C0 (U+0000-U+001F), DEL, C1 (U+0080-U+009F), nor the Unicode line and paragraph
// separators. The recipe holds lines: carriage returns, line feeds and tabs are its own,
// the other control characters are not.
//
// Lengths count UTF-16 code units, as the text boxes do; blanks at the ends do not count,
// since they are removed before storing.

#include <QString>
#include <QStringView>

namespace qfx::fieldtext {

enum class Field {
    DrinkName,
    Recipe,
    Category,
    Ingredient,
    Amount,
    MetricAmount,
    IngredientType,
    UnitType,
};

inline constexpr int kNameLength = 50;
inline constexpr int kCategoryLength = 30;
inline constexpr int kIngredientLength = 50;
inline constexpr int kAmountLength = 50;
inline constexpr int kRecipeLength = 32000;
inline constexpr int kTypeLength = 30;

// The field's name as messages say it ("The drink name"), its length, whether it is one line.
QString FieldName(Field field);
int MaxLength(Field field);
bool OneLine(Field field);

// A character the field never holds.
bool IsRefused(Field field, char16_t c);

enum class Problem { None, ControlCharacter, TooLong };

// What is wrong with the text as it would be stored (blanks at the ends removed).
Problem Check(Field field, QStringView text);

// The text with each run of refused characters (a CR LF pair, a tab, a NUL ...) turned into
// one space; blanks at the ends are kept (the store removes them). Unchanged when clean.
QString Fold(Field field, QStringView text);
// Folds the text in place; true when what would be stored changed (not only a break at an
// end, which storing removes anyway).
bool FoldInPlace(Field field, QString& text);

// "The drink name may not hold a line break, a tab or another control character." /
// "The drink name may be at most 50 characters long; it has 63."
QString ProblemMessage(Field field, Problem problem, QStringView text);

} // namespace qfx::fieldtext
