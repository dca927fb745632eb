// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/liqfuzz.h"

#include "cabinet/cabinet.h"
#include "cabinet/liqfile.h"

#include <QByteArrayView>
#include <QList>
#include <QStringList>

#include <cstdlib>

namespace qfx::cabinet {

// Parses the bytes into lines and applies them to a fresh CabinetLists, so no selection carries
// over from one input to the next.
int FuzzLiqList(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = ParseLiqList(bytes);
    // A small fixed cabinet, with an entry already selected, takes the lines.
    static const QList<AvailableEntry> kEntries = {
        {QStringLiteral("Gin"), 0, true},        {QStringLiteral("Gin"), 2, false},
        {QStringLiteral("Rum"), 0, true},        {QStringLiteral("Light Rum"), 5, false},
        {QStringLiteral("Dark Rum"), 12, false},
    };
    CabinetLists lists;
    lists.SetEntries(kEntries, {{7, QStringLiteral("Lime Juice")}});
    const qsizetype used = lists.ApplySavedList(lines);
    // Each line may account for one selected entry at most, and the list must replace the earlier
    // selection: with no line used, nothing may stay selected. abort() makes a breach visible to
    // the fuzzer.
    if (used > lines.size() || lists.Selected().size() != used)
        std::abort();
    return 0;
}

} // namespace qfx::cabinet
