// SPDX-License-Identifier: GPL-3.0-or-later
// The shopping list's saved choices (.LST): the drinks, the count and the drinks' own counts
// read back.

#include "fuzzsupport.h"

#include "shoplist/shoplist.h"

using namespace qfx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::initQt();
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Result<shoplist::SavedList> saved = shoplist::ParseListFile(bytes);
    if (!saved)
        return 0;
    // What was read writes back and reads again to the same choice (names are kept trimmed
    // and without line breaks by the reader).
    for (const QString& d : saved->drinks) {
        if (d.isEmpty() || d != d.trimmed() || d.contains(u'\n'))
            std::abort();
    }
    const std::optional<int> n = shoplist::DrinkCount(saved->count);
    if (n) {
        // The drinks with their own counts come back the same.
        const QList<shoplist::Choice> choices = shoplist::SavedChoices(*saved, *n);
        Result<shoplist::SavedList> again = shoplist::ParseListFile(shoplist::ListFileBytes(choices, *n));
        if (!again || again->drinks != saved->drinks || shoplist::DrinkCount(again->count) != n)
            std::abort();
        const QList<shoplist::Choice> back = shoplist::SavedChoices(*again, *n);
        for (qsizetype i = 0; i < choices.size(); ++i) {
            if (back[i].drink != choices[i].drink || back[i].count != choices[i].count)
                std::abort();
        }
    }
    return 0;
}
