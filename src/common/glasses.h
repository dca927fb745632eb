// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The glass table: every range check on a glass number uses these.

#include <QString>

namespace qfx {

// Glass numbers: 1 to 23 name a glass, 24 is the unknown glass; a stored 0 stands for the
// unknown glass as well.
inline constexpr int kNamedGlassCount = 23;
inline constexpr int kUnknownGlass = 24;
inline constexpr int kGlassCount = kUnknownGlass; // the pictures: 1 .. 24

// 1 .. 23.
constexpr bool IsNamedGlass(int nGlass)
{
    return nGlass >= 1 && nGlass <= kNamedGlassCount;
}

// 1 .. 24: a number a drink may carry (and a Drink Exchange file may name).
constexpr bool IsGlassNumber(int nGlass)
{
    return nGlass >= 1 && nGlass <= kGlassCount;
}

// The name a glass number is shown with: "Collins Glass" for 1 .. "Coupette Glass" for 23,
// "Unknown Glass Type" for 24, 0 and every other number.
QString GlassName(int nGlass);

// The "Unknown Glass Type" text.
QString UnknownGlassName();

} // namespace qfx
