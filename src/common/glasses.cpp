// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/glasses.h"

#include <array>

namespace qfx {

namespace {

// Turns a glass number into its English display name. Position matters: glass n is entry n - 1, so
// reordering the list would rename the glasses of drinks already numbered.
constexpr std::array<const char16_t*, kNamedGlassCount> kGlassNames = {
    u"Collins Glass",    u"Shot Glass",        u"Highball Glass",    u"Old Fashioned Glass", u"Beer Mug",
    u"Pilsner Glass",    u"Irish Coffee Cup",  u"Pousse-Cafe Glass", u"Parfait Glass",       u"Red Wine Glass",
    u"White Wine Glass", u"Sherry Glass",      u"Champagne Flute",   u"Brandy Snifter",      u"Cocktail Glass",
    u"Cordial Glass",    u"Whisky Sour Glass", u"Mason Jar",         u"Punch Bowl",          u"Pitcher",
    u"Hurricane Glass",  u"Margarita Glass",   u"Coupette Glass",
};

} // namespace

QString UnknownGlassName()
{
    return QStringLiteral("Unknown Glass Type");
}

QString GlassName(int nGlass)
{
    // The range test must come first, since it keeps the index within 0 to 22; 0 and 24 fall
    // through to the unknown name.
    if (IsNamedGlass(nGlass))
        return QString::fromUtf16(kGlassNames[static_cast<std::size_t>(nGlass - 1)]);
    return UnknownGlassName();
}

} // namespace qfx
