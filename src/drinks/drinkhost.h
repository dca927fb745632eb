// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a dialog may ask of the window that shows the drinks: the main window implements
// it, dialogs hold a DrinkHost& and never the main window itself. Widget-free, so that the
// operations behind a dialog can be driven by a test host as well.

#include "drinks/drinkdisplay.h"
#include "drinks/drinkviews.h"

#include <QList>
#include <QString>

namespace qfx {

class DrinkHost
{
public:
    virtual ~DrinkHost() = default;

    // Shows the drink named sDrink (looked up again, so that changed data shows); an empty
    // name empties the display. After a dialog that changed a drink or the settings that
    // govern its look: ShowDrink(CurrentDrinkName()).
    virtual void ShowDrink(const QString& sDrink) = 0;
    // Shows what the entry at an index of TreeEntries() names: its drink, or for a heading
    // the drink of that name where one has it (none, nearly always: the mark controls are
    // then disabled and the rest of the display stays).
    virtual void ShowEntry(qsizetype entry) { ShowDrink(TreeEntries().at(entry).text); }
    // The mark controls: nMark below 0 no drink, 0 not marked, above 0 marked. In the views
    // that show marks, the selected tree entry's picture follows.
    virtual void ShowMark(int nMark) = 0;
    // Rewrites the drink count panel ("245 Drinks", "Drink 12 of 245") from the tree.
    virtual void SetDrinkIndex() = 0;
    // Puts a text of its own into the count panel until the next SetDrinkIndex ("12 drinks
    // match 'lime gin'"). A host without the panel ignores it.
    virtual void SetDrinkCountText(const QString& text) { Q_UNUSED(text) }

    // Replaces the tree with entries (a search shows its result with its own pictures).
    virtual void FillTree(const views::TreePictures& pictures, const QList<views::TreeEntry>& entries) = 0;
    // The tree's entries top to bottom, the drinks inside collapsed headings included, with
    // the picture kind each shows now.
    virtual QList<views::TreeEntry> TreeEntries() const = 0;
    // The index into TreeEntries() of the selected entry; -1 when none is selected.
    virtual qsizetype SelectedEntry() const = 0;
    // Builds a view in full, as its View menu command does.
    virtual void BuildView(views::ViewKind kind) = 0;
    // "Show All Drinks": builds the current view (the session's View()) again in full.
    virtual void ShowAllDrinks() = 0;

    // The name of the drink on display (the text of DrinkName; empty when none).
    virtual QString CurrentDrinkName() const = 0;
    // The status panel.
    virtual void SetStatusText(const QString& text) = 0;
    virtual QString StatusText() const = 0;

    // The state the current view gives the Edit menu's Add and Edit commands.
    virtual bool AddEditAllowedByView() const = 0;
    // Whether a drink with a mark state is on display (the mark command may run).
    virtual bool MarkEnabled() const = 0;

    // Selects the entry at an index of TreeEntries() as the program does: no click action
    // runs and the count panel stays.
    virtual void SelectEntry(qsizetype entry) = 0;
    // Removes the drink entry at an index of TreeEntries(); a heading is not removed.
    virtual void RemoveEntry(qsizetype entry) = 0;
    // The texts the drink display shows now.
    virtual display::DisplayTexts DisplayedTexts() const = 0;

    // Puts a drink's entry into the tree and selects it: the entry at nPosition is replaced
    // by sDrink, or sDrink is appended when nPosition is -1 or past the end (the drink
    // editor after a save).
    virtual void PutTreeEntry(qsizetype nPosition, const QString& sDrink) = 0;
};

} // namespace qfx
