// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <atomic>

class QLineEdit;
class QPushButton;

namespace qfx {
class DrinkHost;
class Session;
struct MergeCounts;
namespace platform {
class Platform;
}
} // namespace qfx

namespace qfx::gui {

// "Merge Drink Databases": copies into the open database every drink of another drink
// database that it lacks. Created once and kept hidden between uses, so that the source path
// and the last counts stay for the next use in the same run.
class frmMerge : public QDialog
{
    Q_OBJECT

public:
    frmMerge(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent = nullptr,
             const QString& helpFile = {});

    bool IsMerging() const { return m_merging; }

    // Handlers, public so tests can drive them as the user would.
    void OK_Click();
    void Cancel_Click();
    void cmdBrowse_Click();

Q_SIGNALS:
    // A merge stored drinks (the main window's tree is not rebuilt by it).
    void drinksMerged(qint64 added);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void ShowCounts(const MergeCounts& counts);

    Session& m_session;
    DrinkHost& m_host;
    platform::Platform& m_platform;
    QLineEdit* Target = nullptr;
    QLineEdit* Source = nullptr;
    QLineEdit* txtAdded = nullptr;
    QLineEdit* txtDup = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* cmdBrowse = nullptr;
    bool m_merging = false;
    std::atomic_bool m_stop{false};
};

} // namespace qfx::gui
