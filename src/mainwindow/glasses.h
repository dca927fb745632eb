#pragma once

#include <QString>

namespace qfx {

// Glass numbers: 1 to 23 name a glass, 24 is the unknown glass.
inline constexpr int kGlassCount = 24;
inline constexpr int kUnknownGlass = 24;

// The name a glass number is shown with: "Collins Glass" for 1 .. "Coupette Glass" for 23,
// "Unknown Glass Type" for 24, 0 and every other number.
QString GlassName(int nGlass);

// The "Unknown Glass Type" text.
QString UnknownGlassName();

} // namespace qfx
