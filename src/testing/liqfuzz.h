// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The entry of the fuzz target for saved liquor cabinet lists: parses arbitrary bytes as a
// saved list and applies them to a small list of ingredients; never crashes, whatever the
// input. Always gives 0.

#include <cstddef>
#include <cstdint>

namespace qfx::cabinet {

int FuzzLiqList(const std::uint8_t* data, std::size_t size);

} // namespace qfx::cabinet
