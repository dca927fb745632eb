// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pricing/ingtypes.h"

#include <QDialog>

class QComboBox;
class QLabel;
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

// "Ingredient Types": every ingredient with its type, and the list that gives the selected
// ingredient another type (stored at once). "&Edit Types..." opens the type editor. Made
// for one use (Tools > Edit Ingredient Types...) and discarded.
class frmIngredientTypes : public QDialog
{
    Q_OBJECT

public:
    frmIngredientTypes(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent = nullptr);

    enum Column { ColIngredient, ColType, ColId, ColTypeId, ColumnCount };

    // The ingredient whose row was selected last (0 before).
    qint64 CurrentIngredientId() const { return m_lID; }

    // Handlers, public so that tests can drive them as the user would.
    void optSortIng_Click();
    void optSortType_Click();
    void gridIng_SelChange(int row);
    void cmbUnitType_Click(int index);
    void cmdEditTypes_Click();

private:
    void fillGrid();
    void fillTypes();
    int rowOf(qint64 id) const;

    Session& m_session;
    DrinkHost& m_host;
    platform::Platform& m_platform;
    qint64 m_lID = 0;
    bool m_bFilling = false;
    bool m_bSelecting = false;

    QTableWidget* m_grid = nullptr;
    QRadioButton* m_optSortIng = nullptr;
    QRadioButton* m_optSortType = nullptr;
    QLabel* m_lblCurIng = nullptr;
    QComboBox* m_cmbUnitType = nullptr;
};

} // namespace qfx::gui
