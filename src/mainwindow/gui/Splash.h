// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QProgressBar;

namespace qfx::gui {

// The start-up window: a picture, "Loading Drinks..." and the progress bar pbLoad.
class Splash : public QWidget
{
    Q_OBJECT

public:
    explicit Splash(QWidget* parent = nullptr);
    QProgressBar* pbLoad() const { return m_pbLoad; }

private:
    QProgressBar* m_pbLoad = nullptr;
};

} // namespace qfx::gui
