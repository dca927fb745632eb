// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/dxformat.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace qfx {
class Session;
namespace platform {
class Platform;
}
} // namespace qfx

namespace qfx::gui {

// "Import Drink Exchange File": reads a file into the database; the two counters add up over
// several imports in one dialog.
class frmDXImport : public QDialog
{
    Q_OBJECT

public:
    frmDXImport(Session& session, platform::Platform& platform, QWidget* parent = nullptr,
                const QString& helpFile = {});

    // The file name box, as the start-up import fills it.
    void SetFileName(const QString& path);

    // Handlers, public so tests can drive them as the user would.
    void cmdBrowse_Click();
    void cmdOK_Click();

protected:
    void reject() override;

private:
    void showCounters(const DXCounters& c);

    Session& m_session;
    platform::Platform& m_platform;
    QLineEdit* txtFileName = nullptr;
    QGroupBox* fraResults = nullptr;
    QLineEdit* txtAdded = nullptr;
    QLineEdit* txtIgnored = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    bool m_bImporting = false;
};

} // namespace qfx::gui
