// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace qfx {
class DrinkHost;
class Session;
namespace platform {
class Platform;
}
} // namespace qfx

namespace qfx::gui {

// "Convert to Category": gives every marked drink the category chosen in the list. The
// list is filled again each time the dialog becomes active (also after the category editor).
class frmConvToCat : public QDialog
{
    Q_OBJECT

public:
    frmConvToCat(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent = nullptr);

    // Whether "&Edit Categories..." opens an editor (the owner connects editCategoriesRequested).
    void SetCategoryEditorAvailable(bool available);

    // Handlers, public so tests can drive them as the user would.
    void FillCategories();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdEditCats_Click();

Q_SIGNALS:
    // The user asked for the category editor; when it returns, the list is filled again.
    void editCategoriesRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Session& m_session;
    DrinkHost& m_host;
    platform::Platform& m_platform;
    QListWidget* lstCats = nullptr;
    QPushButton* cmdEditCats = nullptr;
};

} // namespace qfx::gui
