// SPDX-License-Identifier: GPL-3.0-or-later
// The merge of another drink database: the bytes are a would-be source file, which is
// inspected, its stored queries checked and run, and its drinks merged into a scratch target
// inside a transaction that is rolled back after each input. Nothing may crash or hang, and
// the source file must never change.

#include "fuzzsupport.h"

#include "dbbuild/dbbuild.h"
#include "testing/mergefuzz.h"

#include <memory>

using namespace qfx;

namespace {

db::Database* scratchTarget()
{
    static std::unique_ptr<db::Database> d = [] {
        fuzz::initQt();
        const QString path = fuzz::scratchDir() + QStringLiteral("/target.mdb");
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
    db::Database& target = *scratchTarget();
    static const QString source = fuzz::scratchDir() + QStringLiteral("/source.mdb");
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)FuzzMergeSource(target, bytes, source);
    Result<QVariant> drinks = target.scalar(QStringLiteral("SELECT count(*) FROM Drinks"));
    if (!drinks || drinks->toLongLong() != 0)
        std::abort(); // the merge's writes were not all rolled back
    return 0;
}
