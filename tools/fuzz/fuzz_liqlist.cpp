// SPDX-License-Identifier: GPL-3.0-or-later
// The liquor cabinet's ingredient list files (.liq): one ingredient ID a line.

#include "fuzzsupport.h"

#include "testing/liqfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return qfx::cabinet::FuzzLiqList(data, size);
}
