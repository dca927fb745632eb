// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/fieldtext.h"

#include <QCoreApplication>

namespace qfx::fieldtext {

namespace {

// Applies the per-field text rules in two ways: Check reports the first problem it finds, and Fold
// rewrites a text so that no refused character is left. Both put each UTF-16 unit to IsRefused,
// and ProblemMessage words what Check returned. StoredPart drops white space at both ends, line
// breaks and tabs included, so a drink name that merely ends in a line break passes Check. The
// view it returns points into the caller's text, which must outlive it.
QStringView StoredPart(QStringView text)
{
    return text.trimmed();
}

} // namespace

QString FieldName(Field field)
{
    switch (field) {
    case Field::DrinkName:
        return QCoreApplication::translate("FieldText", "The drink name");
    case Field::Recipe:
        return QCoreApplication::translate("FieldText", "The recipe");
    case Field::Category:
        return QCoreApplication::translate("FieldText", "The category");
    case Field::Ingredient:
        return QCoreApplication::translate("FieldText", "The ingredient name");
    case Field::Amount:
        return QCoreApplication::translate("FieldText", "The amount");
    case Field::MetricAmount:
        return QCoreApplication::translate("FieldText", "The metric amount");
    case Field::IngredientType:
        return QCoreApplication::translate("FieldText", "The ingredient type");
    case Field::UnitType:
        return QCoreApplication::translate("FieldText", "The unit type");
    }
    return {};
}

int MaxLength(Field field)
{
    switch (field) {
    case Field::DrinkName:
        return kNameLength;
    case Field::Recipe:
        return kRecipeLength;
    case Field::Category:
        return kCategoryLength;
    case Field::Ingredient:
        return kIngredientLength;
    case Field::Amount:
    case Field::MetricAmount:
        return kAmountLength;
    case Field::IngredientType:
    case Field::UnitType:
        return kTypeLength;
    }
    return kNameLength;
}

bool OneLine(Field field)
{
    return field != Field::Recipe;
}

bool IsRefused(Field field, char16_t c)
{
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
    if (!control)
        return false;
    // Of the control group the recipe gets back only CR, LF and tab; a NUL or U+2028 is refused
    // there too.
    if (!OneLine(field))
        return c != u'\r' && c != u'\n' && c != u'\t';
    return true;
}

Problem Check(Field field, QStringView text)
{
    const QStringView stored = StoredPart(text);
    // Characters come before length, so a text that is both too long and holds a control character
    // gives ControlCharacter.
    for (const QChar c : stored)
        if (IsRefused(field, c.unicode()))
            return Problem::ControlCharacter;
    // The limit itself is allowed: a drink name of 50 units passes, one of 51 does not.
    if (stored.size() > MaxLength(field))
        return Problem::TooLong;
    return Problem::None;
}

QString Fold(Field field, QStringView text)
{
    QString out;
    out.reserve(text.size());
    bool inRun = false;
    for (const QChar c : text) {
        if (IsRefused(field, c.unicode())) {
            // Only the first refused character of a run adds a blank, so "Gin\r\nFizz" becomes
            // "Gin Fizz".
            if (!inRun)
                out += u' ';
            inRun = true;
        } else {
            out += c;
            inRun = false;
        }
    }
    return out;
}

bool FoldInPlace(Field field, QString& text)
{
    QString folded = Fold(field, text);
    if (folded == text)
        return false;
    // Must be worked out before the old text is overwritten. For a drink name, "Gin\n" folds to
    // "Gin ", which trims to the same text: the result is false although the text was replaced.
    const bool changed = !OneLine(field) || folded.trimmed() != text.trimmed();
    text = std::move(folded);
    return changed;
}

QString ProblemMessage(Field field, Problem problem, QStringView text)
{
    switch (problem) {
    case Problem::None:
        return {};
    case Problem::ControlCharacter:
        return OneLine(field)
                   ? QCoreApplication::translate("FieldText",
                                                 "%1 may not hold a line break, a tab or another control character.")
                         .arg(FieldName(field))
                   : QCoreApplication::translate("FieldText", "%1 may not hold control characters other than line "
                                                              "breaks and tabs.")
                         .arg(FieldName(field));
    case Problem::TooLong:
        // The length is taken from the trimmed text, as in Check, so the number shown agrees with
        // the test that failed.
        return QCoreApplication::translate("FieldText", "%1 may be at most %2 characters long; it has %3.")
            .arg(FieldName(field))
            .arg(MaxLength(field))
            .arg(StoredPart(text).size());
    }
    return {};
}

} // namespace qfx::fieldtext
