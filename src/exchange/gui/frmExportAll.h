// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace qfx {
class Session;
namespace platform {
class Platform;
}
} // namespace qfx

namespace qfx::gui {

// "Export All Drinks": the whole database as a text listing or as three CSV files in the
// folder of the database.
class frmExportAll : public QDialog
{
    Q_OBJECT

public:
    frmExportAll(Session& session, platform::Platform& platform, QWidget* parent = nullptr,
                 const QString& helpFile = {});

    // Handlers, public so tests can drive them as the user would.
    void OK_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Session& m_session;
    platform::Platform& m_platform;
    QLineEdit* FileName = nullptr;
    QRadioButton* optText = nullptr;
    QRadioButton* optComma = nullptr;
    QLabel* Status = nullptr;
};

} // namespace qfx::gui
