// SPDX-License-Identifier: GPL-3.0-or-later
// The help book reader, the viewer's questions on what it read, and the files its pictures
// name, read (or refused) as the viewer reads them.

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
    for (const platform::HelpTopic& t : std::as_const(book->topics))
        for (const QString& image : t.images)
            (void)platform::ReadHelpResource(fuzz::scratchDir(), image);
    return 0;
}
