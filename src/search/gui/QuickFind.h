// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <QStringList>

#include <algorithm>

class QTimer;

namespace qfx {
class DrinkHost;
class Session;
} // namespace qfx

namespace qfx::platform {
class Platform;
}

namespace qfx::search {
struct SearchResult;
}

namespace qfx::gui {

// The Quick Find box of the main window's toolbar. Typing filters the drink tree after a
// short pause (every word in the name, an ingredient or the recipe, in the current
// arrangement); Ctrl+F in the window puts the cursor in the box; Esc empties it and
// brings the whole view back. Its drop-down holds the last ten texts of the run.
class QuickFind : public QComboBox
{
    Q_OBJECT

public:
    QuickFind(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent);

    // The pause after the last key before the tree follows the text.
    static constexpr int kPauseMilliseconds = 250;
    // The drinks shown before the rest of a long result is read.
    static constexpr qsizetype kFirstScreenRows = 100;
    qsizetype firstScreenRows() const { return m_firstScreenRows; }
    void setFirstScreenRows(qsizetype rows) { m_firstScreenRows = std::max<qsizetype>(rows, 1); }

    // Runs the search for the box's text at once (also what the pause ends in).
    void FindNow();
    // The texts of the drop-down, newest first.
    QStringList History() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void remember(const QString& text);
    void restoreView();
    bool makeIndex();
    void showFound(const search::SearchResult& found, const QString& text);

    Session& m_session;
    DrinkHost& m_host;
    platform::Platform& m_platform;
    QTimer* m_pause = nullptr;
    bool m_showing = false; // the tree shows a Quick Find result
    qsizetype m_firstScreenRows = kFirstScreenRows;
    int m_generation = 0; // counts the searches, so that a late rest of an old one is dropped
};

} // namespace qfx::gui
