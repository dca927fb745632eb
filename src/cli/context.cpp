#include "cli/commands.h"

#include "database/opendb.h"

namespace qfx::cli {

std::unique_ptr<db::Database> CliContext::openDatabase(db::OpenMode mode)
{
    Result<std::unique_ptr<db::Database>> opened = OpenDrinkDatabase(dbPath, mode);
    if (!opened) {
        err << OpenFailureMessage(dbPath, opened.error()) << '\n';
        err.flush();
        return nullptr;
    }
    return std::move(opened.value());
}

} // namespace qfx::cli
