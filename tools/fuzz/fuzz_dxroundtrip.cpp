// SPDX-License-Identifier: GPL-3.0-or-later
// The Drink Exchange round trip: drinks made from the input (any text in every field), stored
// in one scratch database, exported, imported into another and compared field for field.
// Both databases are rolled back after each input.

#include "fuzzsupport.h"

#include "dbbuild/dbbuild.h"
#include "testing/dxroundtrip.h"

#include <cstdio>
#include <memory>

using namespace qfx;

namespace {

std::unique_ptr<db::Database> scratchDatabase(const QString& name)
{
    fuzz::initQt();
    const QString path = fuzz::scratchDir() + u'/' + name;
    QFile::remove(path);
    if (!build::CreateEmptyDatabase(path, QStringLiteral(QFX_SOURCE_DIR)))
        std::abort();
    auto opened = db::Database::open(path);
    if (!opened)
        std::abort();
    (void)opened.value()->configure(QStringLiteral("PRAGMA synchronous = OFF"));
    (void)opened.value()->configure(QStringLiteral("PRAGMA journal_mode = MEMORY"));
    return std::move(opened.value());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static std::unique_ptr<db::Database> source = scratchDatabase(QStringLiteral("rt-source.mdb"));
    static std::unique_ptr<db::Database> target = scratchDatabase(QStringLiteral("rt-target.mdb"));
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    db::Transaction s(*source); // rolled back: every input starts from empty databases
    db::Transaction t(*target);
    const QString why =
        DXRoundTrip(*source, *target, fuzz::scratchDir() + QStringLiteral("/rt.qdx"), DXDrinksFromBytes(bytes));
    if (!why.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        std::abort();
    }
    return 0;
}
