// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the drink display shows, as plain data: the fields filled from the rows of
// DrinkLookup, each ingredient line with its colour, the glass, and the mark controls.
// The main window puts these values into its controls; the command-line tool prints them.

#include "database/engine.h"
#include "drinks/drinkviews.h"

#include <QList>
#include <QString>

#include <optional>

namespace qfx::display {

// The settings that govern the ingredient lines.
struct DisplaySettings
{
    bool highlightMissing = true;
    quint32 highlightColor = 0; // red + 256 × green + 65536 × blue
    bool metricMeasures = false;
};

struct IngredientLine
{
    QString text; // amount, one blank and the ingredient's name; the name alone without amount
    // The colour the line is written in; nothing for the window text colour.
    std::optional<quint32> color;
    bool highlighted() const { return color.has_value(); }
};

struct DrinkDisplay
{
    QString name;
    QString type;
    QString price; // "Not Set" when empty
    QString cost;  // "Not Set" when empty
    QString description;
    int glassNumber = 0;        // as stored; DrawGlass takes 0 as the unknown glass
    QString glassTypeText;      // the hidden GlassType box: the glass number as decimal text
    std::optional<bool> marked; // nothing when Marked is empty: the mark controls keep their state
    QList<IngredientLine> lines;

    // The lines as the Ingredients box holds them as plain text, each ending in CR LF.
    QString ingredientsText() const;
};

// The texts of the drink display the clipboard text is made of.
struct DisplayTexts
{
    QString name;        // DrinkName
    QString ingredients; // the Ingredients box as plain text, every line ending in CR LF
    QString description; // Description
    QString glassName;   // GlassName
    QString type;        // txtDrinkType
    QString price;       // txtDrinkPrice
    QString cost;        // txtDrinkCost
};

// What the display shows for a drink (as the main window fills its controls).
DisplayTexts TextsOf(const display::DrinkDisplay& d);

QString NotSetText();

// A money field as the display shows it: the user's currency format, "Not Set" when empty.
QString MoneyText(const QVariant& value);

// The display of the drink whose DrinkLookup rows ds holds; nothing when ds has no rows.
// ds is read from its first row to its end.
std::optional<DrinkDisplay> ReadDrinkDisplay(db::Recordset& ds, const DisplaySettings& settings);

// Sets DrinkLookup's parameter DrinkName to sDrink and runs it into ds: the first time ds is
// opened as a snapshot, afterwards it is re-run with the new parameter.
Status RunDrinkLookup(db::QueryDef& lookup, std::unique_ptr<db::Recordset>& ds, const QString& sDrink);

// The display of the drink named sDrink in db with the settings stored there, for a tool
// without a window: DrinkLookup is opened, run once and closed. Nothing when no drink has
// that name.
Result<std::optional<DrinkDisplay>> LookupDrinkDisplay(db::Database& db, const QString& sDrink);

// The mark controls for ShowMark(nMark): nMark below 0 no drink, 0 not marked, above 0 marked.
struct MarkControls
{
    QString buttonText;         // cmdMarkDrink
    QString menuText;           // mnuMarkMark
    bool enabled = false;       // both
    bool markedPicture = false; // imgMark shows imgMarked (else imgUnmarked)
    // The picture the selected drink entry takes: nothing leaves the tree alone.
    std::optional<views::PictureKind> treePicture;
};
MarkControls MarkControlsFor(int nMark);
// The captions before the first ShowMark.
QString InitialMarkButtonText();
QString InitialMarkMenuText();
// Whether ShowMark re-sets the selected drink's picture in this view.
bool MarkChangesTree(views::ViewKind kind);

// DrawGlass: the picture number of Glasses to show for GlassNum (0 is taken as 24), or
// nothing when the number is outside 1 to 24 and the glass display stays as it was.
std::optional<int> GlassToDraw(int GlassNum);

} // namespace qfx::display
