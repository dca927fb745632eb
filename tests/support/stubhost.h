// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A drink window for dialog tests and benchmarks: it shows nothing and records the drinks
// it is asked to show. A dialog under test gets it as its DrinkHost.

#include "drinks/drinkhost.h"

#include <QStringList>

namespace qfx::test {

class StubHost : public DrinkHost
{
public:
    void ShowDrink(const QString& sDrink) override { shown << sDrink; }
    void ShowMark(int) override {}
    void SetDrinkIndex() override { ++indexRewrites; }
    void FillTree(const views::TreePictures&, const QList<views::TreeEntry>&) override {}
    QList<views::TreeEntry> TreeEntries() const override { return {}; }
    qsizetype SelectedEntry() const override { return -1; }
    void BuildView(views::ViewKind) override {}
    void ShowAllDrinks() override {}
    QString CurrentDrinkName() const override { return current; }
    void SetStatusText(const QString& text) override { status = text; }
    QString StatusText() const override { return status; }
    bool AddEditAllowedByView() const override { return true; }
    bool MarkEnabled() const override { return false; }
    void SelectEntry(qsizetype) override {}
    void RemoveEntry(qsizetype) override {}
    display::DisplayTexts DisplayedTexts() const override { return {}; }
    void PutTreeEntry(qsizetype, const QString&) override {}

    QStringList shown; // the names ShowDrink was given, oldest first
    int indexRewrites = 0;
    QString current; // what CurrentDrinkName() gives
    QString status;
};

} // namespace qfx::test
