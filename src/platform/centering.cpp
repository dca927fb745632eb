// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/centering.h"

#include <cmath>

namespace qfx::platform {

Placement CenterPlacement(int screenWidth, int screenHeight, int windowWidth, int windowHeight)
{
    Placement p;
    // Screen 15360 and window 9600 give 2880; window 15200 would give 80, so it starts at 100.
    p.left = (screenWidth - windowWidth) / 2;
    p.top = (screenHeight - windowHeight) / 2;
    if (p.left < 100 || p.left + windowWidth > screenWidth)
        p.left = 100;
    if (p.top < 100 || p.top + windowHeight > screenHeight)
        p.top = 100;
    return p;
}

int PixelsToTwips(int pixels, double dpi)
{
    // Keeps the division below from meeting a zero resolution.
    if (dpi <= 0)
        dpi = 96;
    // At 96 dpi a pixel is 1440 / 96 = 15 twips.
    return static_cast<int>(std::lround(pixels * kTwipsPerInch / dpi));
}

int TwipsToPixels(int twips, double dpi)
{
    if (dpi <= 0)
        dpi = 96;
    // At 96 dpi, 100 twips are 6.67 pixels, rounded to 7.
    return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch));
}

} // namespace qfx::platform
