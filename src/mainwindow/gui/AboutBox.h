// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QPushButton;
class QFrame;

namespace qfx::gui {

// "About Quaffix": product name, version, picture, the open drink database and the
// acknowledgements.
class AboutBox : public QDialog
{
    Q_OBJECT

public:
    // databasePath: the drink database open now, shown under the version (empty: none open).
    explicit AboutBox(QWidget* parent = nullptr, const QString& databasePath = {});

private:
    void toggleThanks();

    QPushButton* m_done = nullptr;
    QPushButton* m_thanks = nullptr;
    QFrame* m_panel = nullptr;
};

} // namespace qfx::gui
