// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a database file read-only as the program and the merge do, with its stored
// queries: the guard checks each query text, the views are built from them, a drink is
// looked up and the settings are read. Whatever the file holds, nothing may crash, and a
// file opened read-only must never change.

#include "fuzzsupport.h"

#include "database/opendb.h"
#include "database/settings.h"
#include "drinks/drinkdisplay.h"
#include "drinks/drinkviews.h"

#include <QCryptographicHash>

using namespace qfx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::initQt();
    static const QString path = fuzz::scratchDir() + QStringLiteral("/open.mdb");
    QFile::remove(path + QStringLiteral("-journal"));
    if (!fuzz::writeFile(path, data, size))
        return 0;
    {
        auto opened = OpenDrinkDatabase(path, db::OpenMode::ReadOnly);
        if (!opened)
            return 0;
        db::Database& d = *opened.value();
        for (const QString& name : d.queryNames()) {
            Result<db::QueryDef> q = d.queryDef(name);
            if (q)
                (void)q->check();
        }
        for (const views::ViewInfo& v : views::ViewTable())
            (void)views::BuildView(d, v.kind);
        (void)settings::LoadMainSettings(d);
        if (Result<db::QueryDef> lookup = d.queryDef(QStringLiteral("DrinkLookup"))) {
            std::unique_ptr<db::Recordset> ds;
            if (display::RunDrinkLookup(lookup.value(), ds, QStringLiteral("Gimlet")))
                (void)display::ReadDrinkDisplay(*ds, {});
        }
    }
    // The read-only open changed nothing.
    QFile f(path);
    if (f.open(QIODevice::ReadOnly) &&
        f.readAll() != QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)))
        std::abort();
    return 0;
}
