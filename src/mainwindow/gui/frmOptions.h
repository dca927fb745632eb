// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drinks/options.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace qfx {
class DrinkHost;
class Session;
} // namespace qfx

namespace qfx::platform {
class Platform;
}

namespace qfx::gui {

// "Options": highlighting of missing ingredients and its colour, the view the program
// starts in, English or metric amounts, and "Price &Settings..." (the price worksheet in
// settings mode). Made for one use; the Options command brings the main window in line
// once it has closed (options::BringInLine).
class frmOptions : public QDialog
{
    Q_OBJECT

public:
    frmOptions(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent = nullptr,
               const QString& helpFile = {});

    // Fills the controls from the settings in memory, then runs modally.
    int ShowModal();

    // The controls as a choice, and the reverse.
    options::OptionsChoice Choice() const;
    void SetChoice(const options::OptionsChoice& choice);
    // The colour in the rectangle: what OK stores.
    quint32 PendingColor() const { return m_pendingColor; }

    // Handlers, public so tests can drive them as the user would.
    void Form_Activate();
    void chkUseHighlight_Click();
    void pnlHighlight_Click();
    void Command1_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showColor();

    Session& m_session;
    DrinkHost& m_host;
    platform::Platform& m_platform;
    quint32 m_pendingColor = 0;

    QCheckBox* chkUseHighlight = nullptr;
    QFrame* pnlHighlight = nullptr;
    QFrame* rectSelColor = nullptr;
    QRadioButton* optViewName = nullptr;
    QRadioButton* optViewGlass = nullptr;
    QRadioButton* optViewMarked = nullptr;
    QRadioButton* optViewCab = nullptr;
    QRadioButton* optViewDef = nullptr;
    QRadioButton* optViewLiq = nullptr;
    QRadioButton* optViewCat = nullptr;
    QPushButton* Command1 = nullptr;
    QRadioButton* optEnglish = nullptr;
    QRadioButton* optMetric = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace qfx::gui
