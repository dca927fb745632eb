// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "search/simplesearch.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qfx {
class DrinkHost;
class Session;
} // namespace qfx

namespace qfx::platform {
class Platform;
}

class QPixmap;

namespace qfx::gui {

// The help index word and the picture of a search's dialog.
QString SearchHelpKeyword(search::Criterion criterion);
QPixmap SearchPicture(search::Criterion criterion);

// What the name, ingredient and recipe searches share: a search text, "Match all
// instances" or "Match first letters only", OK and Cancel. Each is created once and kept
// hidden between uses, so that the match choice stays; the text is emptied each time the
// dialog is shown. OK searches the current view; when nothing is found the dialog beeps,
// empties the text and stays open.
class TextSearchDialog : public QDialog
{
    Q_OBJECT

public:
    search::Criterion SearchCriterion() const { return m_criterion; }

    // Handlers, public so tests can drive them as the user would.
    void OK_Click();
    void Cancel_Click();

    // The texts searched for in this run, newest first, at most kHistoryTexts of them.
    static constexpr int kHistoryTexts = 10;
    QStringList History() const;

Q_SIGNALS:
    // A search found drinks and the tree shows them.
    void searchDone();

protected:
    TextSearchDialog(search::Criterion criterion, const QString& caption, const QString& objectName, Session& session,
                     DrinkHost& host, platform::Platform& platform, QWidget* parent, const QString& helpFile);
    void showEvent(QShowEvent* event) override;

private:
    void Form_Activate();
    void remember(const QString& text);

    search::Criterion m_criterion;
    Session& m_session;
    DrinkHost& m_host;
    platform::Platform& m_platform;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Picture = nullptr;
    QComboBox* SearchHistory = nullptr;
    QLineEdit* SearchText = nullptr; // the history's text box
    QRadioButton* MatchAll = nullptr;
    QRadioButton* MatchFirst = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
};

} // namespace qfx::gui
