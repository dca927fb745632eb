// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pricing/worksheet.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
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

// "Drink Price Worksheet": the price rules (markup from cost or increase from the current
// price, only drinks without a price, rounding, minimum), "R&ecalculate all Costs" and
// "&Update Prices". Full mode, from the Tools menu, offers the two runs; settings mode, from
// the drink editor and the options dialog, only edits and stores the rules (OK). Cancel, Esc
// and the close box store nothing, and ask "Discard the changes?" when a rule was changed.
// Created once and kept hidden for the rest of the run (Kept()), so that its boxes keep
// what was typed until the next showing reads the stored rules over them.
class frmDrinkPrices : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { Full, Settings };

    frmDrinkPrices(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent = nullptr);

    // The one worksheet of the run: kept as a child of the top-level window of `window`
    // (the main window), made on first use. The drink editor opens it with
    //     frmDrinkPrices::Kept(session, host, platform, this).ShowSettings();
    static frmDrinkPrices& Kept(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* window);

    // Full mode, modal; when it closes the main window shows its drink again.
    int ShowFull();
    // Settings mode, modal. Gives Accepted when the rules were checked and stored.
    int ShowSettings();

    Mode CurrentMode() const { return m_mode; }
    bool Running() const { return m_bRunning; }
    // The controls as entries, and the reverse.
    pricing::WorksheetEntries Entries() const;
    void SetEntries(const pricing::WorksheetEntries& entries);
    // Whether a rule differs from what the showing started with.
    bool Changed() const;

    // Handlers, public so tests can drive them as the user would.
    void Form_Load();
    void Form_Show(Mode mode);
    void optMarkup_Click();
    void cmdRecalc_Click();
    void cmdUpdate_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    // While a run is on: asks it to stop (nothing changes then).
    void cmdStop_Click();

    // Cancel, Esc and the close box: a run is asked to stop; otherwise, with changes, asks
    // "Discard the changes?" first.
    void reject() override;

Q_SIGNALS:
    // Every drink's cost was recalculated, or the prices were updated.
    void drinksRepriced();

private:
    void buildControls();
    void applyEnabling();
    void setRunning(bool running);
    pricing::RunProgress progress();
    // Shows a refused entry; gives false when the entries are not sound.
    bool checkEntries();

    Session& m_session;
    DrinkHost& m_host;
    platform::Platform& m_platform;
    Mode m_mode = Mode::Full;
    bool m_bRunning = false;
    bool m_bStopRequested = false;
    pricing::WorksheetEntries m_shown;

    QLabel* Label6 = nullptr;
    QGroupBox* frmCalc = nullptr;
    QRadioButton* optMarkup = nullptr;
    QLabel* lblMark1 = nullptr;
    QLineEdit* txtMarkupPct = nullptr;
    QLabel* lblMark2 = nullptr;
    QRadioButton* optIncrease = nullptr;
    QLabel* lblInc1 = nullptr;
    QLineEdit* txtIncreasePct = nullptr;
    QLabel* lblInc2 = nullptr;
    QGroupBox* frmOptions = nullptr;
    QCheckBox* chkZeroOnly = nullptr;
    QLabel* Label7 = nullptr;
    QComboBox* cmbRounding = nullptr;
    QCheckBox* chkForceMinPrice = nullptr;
    QLineEdit* txtMinPrice = nullptr;
    QPushButton* cmdRecalc = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QProgressBar* pbStatus = nullptr;
    QPushButton* cmdStop = nullptr;
    QLabel* lblStatus = nullptr;
};

} // namespace qfx::gui
