// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace qfx::platform {
class Platform;
}

namespace qfx::gui {

// "Restore Database": the copies in the backup folder beside the drink database, newest
// first, with their dates and sizes; "&Restore" takes the one chosen, "&Other File..." a
// copy kept elsewhere. The dialog only chooses: Chosen() is the copy's path after accept().
class frmRestore : public QDialog
{
    Q_OBJECT

public:
    frmRestore(const QString& databasePath, platform::Platform& platform, QWidget* parent = nullptr);

    const QString& Chosen() const { return m_sChosen; }

    // Handlers, public so tests can drive them as the user would.
    void FillBackups();
    void cmdRestore_Click();
    void cmdOther_Click();
    void cmdCancel_Click();

private:
    QString m_sDatabase;
    platform::Platform& m_platform;
    QString m_sChosen;
    QListWidget* lstBackups = nullptr;
    QLabel* lblNone = nullptr;
    QPushButton* cmdRestore = nullptr;
};

} // namespace qfx::gui
