// SPDX-License-Identifier: GPL-3.0-or-later
// The help book reader, and the viewer's questions on what it read.

#include "fuzzsupport.h"

#include "platform/helpbook.h"

using namespace qfx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::initQt();
    static const QString path = fuzz::scratchDir() + QStringLiteral("/book.hlp");
    if (!fuzz::writeFile(path, data, size))
        return 0;
    Result<platform::HelpBook> book = platform::LoadHelpBook(path);
    if (!book)
        return 0;
    (void)book->keywordIndex();
    (void)book->search(QStringLiteral("beer glass"));
    if (!book->topics.isEmpty())
        (void)book->indexOf(book->topics.first().id);
    return 0;
}
