// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/gui/Splash.h"

#include "platform/qt/CenterForm.h"

#include <QLabel>
#include <QProgressBar>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace qfx::gui {

// Builds the start-up window wholly in code: a picture, a label and a progress bar stacked in one
// layout that gives them the window as parent. The bar is handed out through pbLoad(), so whoever
// does the loading sets its range and value.
Splash::Splash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Splash"));
    setCursor(Qt::WaitCursor);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    auto* picture = new QSvgWidget(QStringLiteral(":/art/misc/splash.svg"));
    picture->setObjectName(QStringLiteral("imgSplash"));
    picture->setFixedSize(480, 300);

    auto* label = new QLabel(tr("Loading Drinks..."));
    label->setObjectName(QStringLiteral("lblLoading"));
    m_pbLoad = new QProgressBar;
    m_pbLoad->setObjectName(QStringLiteral("pbLoad"));
    m_pbLoad->setTextVisible(false);
    // Qt shows a range of 0 to 0 as a busy animation, so the bar starts empty at 0 of 1.
    m_pbLoad->setRange(0, 1);
    m_pbLoad->setValue(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(label);
    layout->addWidget(m_pbLoad);
    adjustSize();
    // Frozen at the size adjustSize() has just worked out.
    setFixedSize(size());
    platform::CenterForm(this);
}

} // namespace qfx::gui
