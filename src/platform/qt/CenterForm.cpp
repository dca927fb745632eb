// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/CenterForm.h"

#include "platform/centering.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace qfx::platform {

void CenterForm(QWidget* window)
{
    // A null window, or a session without a screen, is left alone.
    if (!window)
        return;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The area without panels and taskbars; its origin need not be 0.
    const QRect area = screen->availableGeometry();
    const double dpiX = screen->logicalDotsPerInchX();
    const double dpiY = screen->logicalDotsPerInchY();
    using platform::PixelsToTwips;
    using platform::TwipsToPixels;
    // The frame adds title bar and borders; the larger of both sizes counts in each direction.
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    const platform::Placement p =
        platform::CenterPlacement(PixelsToTwips(area.width(), dpiX), PixelsToTwips(area.height(), dpiY),
                                  PixelsToTwips(size.width(), dpiX), PixelsToTwips(size.height(), dpiY));
    // The placement is relative to the area: with a left edge at 1920, 100 twips at 96 dpi give
    // 1927.
    window->move(area.x() + TwipsToPixels(p.left, dpiX), area.y() + TwipsToPixels(p.top, dpiY));
}

} // namespace qfx::platform
