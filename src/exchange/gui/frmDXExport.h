// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace qfx {
class DrinkHost;
class Session;
namespace platform {
class Platform;
}
} // namespace qfx

namespace qfx::gui {

// "Export Drink Exchange File": the marked drinks, a category, or drinks picked from the main
// window's list, written into a Drink Exchange file.
class frmDXExport : public QDialog
{
    Q_OBJECT

public:
    frmDXExport(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent = nullptr,
                const QString& helpFile = {});

    // Handlers, public so tests can drive them as the user would.
    void Option_Click();
    void lstDrinks_Click();
    void btnSelectAll_Click();
    void btnClearSelect_Click();
    void cmdOK_Click();

private:
    void recount();

    Session& m_session;
    platform::Platform& m_platform;
    QLineEdit* txtFileName = nullptr;
    QRadioButton* optMarked = nullptr;
    QRadioButton* optCat = nullptr;
    QRadioButton* optSel = nullptr;
    QComboBox* cmbCategory = nullptr;
    QListWidget* lstDrinks = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QPushButton* btnClearSelect = nullptr;
    QLabel* lblAvailCount = nullptr;
    QLabel* lblSelCount = nullptr;
    bool m_bNoRecount = false;
};

} // namespace qfx::gui
