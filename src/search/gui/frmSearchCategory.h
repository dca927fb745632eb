// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace qfx {
class DrinkHost;
class Session;
} // namespace qfx

namespace qfx::platform {
class Platform;
}

namespace qfx::gui {

// "Search Drinks By Category": the categories in alphabetical order; OK lists the drinks
// of the chosen category in the current view. Created once and kept hidden between uses;
// the list is read again each time the dialog is shown.
class frmSearchCategory : public QDialog
{
    Q_OBJECT

public:
    frmSearchCategory(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent = nullptr,
                      const QString& helpFile = {});

    // Handlers, public so tests can drive them as the user would.
    void OK_Click();
    void Cancel_Click();

Q_SIGNALS:
    // A search found drinks and the tree shows them.
    void searchDone();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Activate();

    Session& m_session;
    DrinkHost& m_host;
    platform::Platform& m_platform;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Picture = nullptr;
    QComboBox* cmbCat = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
};

} // namespace qfx::gui
