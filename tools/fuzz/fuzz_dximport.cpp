// SPDX-License-Identifier: GPL-3.0-or-later
// The Drink Exchange import: the header check, then every block read and stored through the
// drink store into a scratch database, whose changes are rolled back after each input.

#include "fuzzsupport.h"

#include "dbbuild/dbbuild.h"
#include "exchange/dxformat.h"

#include <QBuffer>

#include <memory>

using namespace qfx;

namespace {

db::Database* scratchDatabase()
{
    static std::unique_ptr<db::Database> d = [] {
        fuzz::initQt();
        const QString path = fuzz::scratchDir() + QStringLiteral("/dx.mdb");
        QFile::remove(path);
        if (!build::CreateEmptyDatabase(path, QStringLiteral(QFX_SOURCE_DIR)))
            std::abort();
        auto opened = db::Database::open(path);
        if (!opened)
            std::abort();
        (void)opened.value()->configure(QStringLiteral("PRAGMA synchronous = OFF"));
        (void)opened.value()->configure(QStringLiteral("PRAGMA journal_mode = MEMORY"));
        return std::move(opened.value());
    }();
    return d.get();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    db::Database& d = *scratchDatabase();
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    DXReader reader(in);
    if (reader.CheckHeader() != DXHeader::Valid)
        return 0;
    db::Transaction t(d); // rolled back: every input starts from the same database
    DXCounters counters;
    const DXImportEnd end = reader.DXImport(d, counters);
    // A drink is stored whole: every drink stored has at least one line.
    Result<QVariant> lineless = d.scalar(QStringLiteral(
        "SELECT count(*) FROM Drinks D WHERE NOT EXISTS (SELECT 1 FROM DrinkRel R WHERE R.DrinkID = D.ID)"));
    if (lineless && lineless.value().toLongLong() != 0)
        std::abort();
    (void)end;
    return 0;
}
