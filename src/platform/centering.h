// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace qfx::platform {

struct Placement
{
    int left = 0;
    int top = 0;
};

// Where a window goes when it is centred on the screen; all values in twips. A window that
// would start less than 100 twips from the left or top edge, or run past the right or
// bottom edge, is put 100 twips from that edge instead.
Placement CenterPlacement(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

// Twips per inch, and the conversions at a screen's logical resolution (dots per inch).
constexpr int kTwipsPerInch = 1440;
int PixelsToTwips(int pixels, double dpi);
int TwipsToPixels(int twips, double dpi);

} // namespace qfx::platform
