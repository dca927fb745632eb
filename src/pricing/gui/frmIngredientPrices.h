// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pricing/ingprices.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace qfx {
class DrinkHost;
class Session;
} // namespace qfx

namespace qfx::platform {
class Platform;
}

namespace qfx::gui {

// "Ingredient Prices": every ingredient with the unit it is bought in, the cost of one
// unit and the ounces (or pieces) a unit holds, and the boxes to change one ingredient's
// price. Made for one use (Tools > Edit Ingredient Prices...) and discarded.
class frmIngredientPrices : public QDialog
{
    Q_OBJECT

public:
    frmIngredientPrices(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent = nullptr);

    // The grid's columns.
    enum Column { ColIngredient, ColUnitType, ColUnitCost, ColOzPerUnit, ColId, ColumnCount };

    // The ingredient being edited (0 before a row is selected).
    qint64 CurrentIngredientId() const { return m_lID; }

    // Handlers, public so that tests can drive them as the user would.
    void optSortIng_Click();
    void optSortCost_Click();
    void gridIng_SelChange(int row);
    void cmbUnitType_Click(int index);
    void cmdUpdate_Click();
    void Command1_Click();
    void cmdOK_Click();

    // Whether the boxes hold values not stored for the ingredient being edited.
    bool Changed() const;
    // OK, Esc and the close box: with values typed and not stored, asks "Discard the
    // changes?" first.
    void reject() override;

private:
    // Fills the grid in that order. The first time the first row is loaded into the boxes;
    // a refill (a new sort order) keeps the ingredient being edited selected and the boxes
    // as they are.
    void fillGrid(pricing::PriceOrder order);
    bool askDiscard();
    void rememberBoxes();
    void loadUnitTypes();
    void addUnitType(const QString& unitType, const QString& ozPerUnit);
    void setCell(int row, int column, const QString& text);
    int rowOf(qint64 id) const;

    Session& m_session;
    platform::Platform& m_platform;
    qint64 m_lID = 0;
    bool m_bFilling = false;
    // The boxes as loaded from the selected row or last stored.
    QStringList m_loaded;
    // The ounces per unit of each known unit type, by its place in the order read; the
    // combo's entries carry that place.
    QStringList m_unitOz;

    QTableWidget* m_grid = nullptr;
    QRadioButton* m_optSortIng = nullptr;
    QRadioButton* m_optSortCost = nullptr;
    QLabel* m_lblCurIng = nullptr;
    QComboBox* m_cmbUnitType = nullptr;
    QLineEdit* m_txtOzPerUnit = nullptr;
    QLineEdit* m_txtUnitCost = nullptr;
};

} // namespace qfx::gui
