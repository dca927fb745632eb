// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cabinet/cabinet.h"
#include "platform/qt/ImageLists.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qfx {
class DrinkHost;
class Session;
} // namespace qfx

namespace qfx::platform {
class Platform;
}

namespace qfx::gui {

// The liquor cabinet: the available ingredients by type, the ingredients on hand, the
// matching and highlighting options, the rating run with its progress, saved lists, and
// the bottles that would make the most new drinks. Created for one use: each opening
// starts with both include boxes checked and the counters empty.
class Stock : public QDialog
{
    Q_OBJECT

public:
    Stock(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent = nullptr,
          const QString& helpFile = {});

    // Handlers, public so that tests drive them as the user would.
    void Select_Click();
    void Remove_Click();
    void chkUseHighlight_Click();
    void pnlHighlight_Click();
    void OpenList_Click();
    void SaveList_Click();
    void BuyNext_Click();
    void Command2_Click();
    void Ok_Click();

    // How often a run shows its progress and answers Cancel (50 ms; tests use 0: after
    // every drink).
    void SetProgressInterval(int ms) { m_progressMs = ms; }

    // What tests read back.
    bool Busy() const { return m_bBusy; }
    bool StopRequested() const { return m_bStopRequested; }
    const cabinet::CabinetLists& Lists() const { return m_lists; }
    const QList<cabinet::Suggestion>& Suggestions() const { return m_suggestions; }
    // The tree item of available entry i (headings and their ingredients, top to bottom).
    QTreeWidgetItem* PossibleItem(qsizetype entry) const;

    // Closing the window during a run asks to stop it instead.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void loadLists();
    void fillPossible();
    void fillSelected();
    QTreeWidgetItem* makeIngredientItem(const cabinet::AvailableEntry& e) const;
    qsizetype entryOfItem(const QTreeWidgetItem* item) const;
    void insertPossibleItem(qsizetype entry);
    void updateHeadingIcon(QTreeWidgetItem* item);
    void showColor();
    void setRunning(bool running);
    void showCounts(const std::array<qint64, 3>& counts);
    void refreshSuggestions();
    void suggestionChosen();
    void selectionChanged();

    Session& m_session;
    DrinkHost& m_host;
    platform::Platform& m_platform;
    QString m_helpFile;
    ImageList m_treeImage;

    cabinet::CabinetLists m_lists;
    QList<cabinet::Suggestion> m_suggestions;
    bool m_bSuggestionsShown = false;
    int m_progressMs = 50;
    bool m_bBusy = false;
    bool m_bStopRequested = false;
    // The counts shown: a second run in the same dialog goes on from the first.
    std::array<qint64, 3> m_counts{};

    QLabel* Label2 = nullptr;
    QTreeWidget* Possible = nullptr;
    QPushButton* Select = nullptr;
    QPushButton* Remove = nullptr;
    QLabel* Label6 = nullptr;
    QListWidget* Selected = nullptr;
    QCheckBox* chkIncludeMissing1 = nullptr;
    QCheckBox* chkIncludeMissing2 = nullptr;
    QCheckBox* chkUseHighlight = nullptr;
    QLabel* lblUsingColor = nullptr;
    QFrame* pnlHighlight = nullptr;
    QFrame* rectSelColor = nullptr;
    QGroupBox* frameStatus = nullptr;
    QLineEdit* txtCurDrink = nullptr;
    QLineEdit* txtMatches = nullptr;
    QLineEdit* txtMatches1 = nullptr;
    QLineEdit* txtMatches2 = nullptr;
    QPushButton* Ok = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* OpenList = nullptr;
    QPushButton* SaveList = nullptr;
    QPushButton* BuyNext = nullptr;
    QTreeWidget* lstBuyNext = nullptr;
};

} // namespace qfx::gui
