// SPDX-License-Identifier: GPL-3.0-or-later
// The Drink Exchange reader alone: the header check, every block read, and the drink each
// block would store. Fast, so that it runs millions of times; fuzz_dximport adds the store.

#include "fuzzsupport.h"

#include "exchange/dxformat.h"

#include <QBuffer>

using namespace qfx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::initQt();
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    DXReader reader(in);
    if (reader.CheckHeader() != DXHeader::Valid)
        return 0;
    DXBlock block;
    qint64 blocks = 0;
    while (reader.ReadBlock(block)) {
        const DrinkRecord record = DXDrinkRecord(block);
        // Every line of the record names an ingredient, in increasing positions.
        int last = 0;
        for (const DrinkLineRecord& line : record.lines) {
            if (DrinkStore::NormalName(line.ingredient).isEmpty() || line.seq <= last)
                std::abort();
            last = line.seq;
        }
        ++blocks;
    }
    if (reader.readEnd().kind == DXImportEnd::EndOfFile && reader.readEnd().line != 0)
        std::abort();
    (void)blocks;
    return 0;
}
