#include "dbbuild/dbbuild.h"

namespace qfx::build {

Status ImportRecipes(db::Database&, const QString&, QString* report)
{
    if (report)
        report->clear();
    return {};
}

} // namespace qfx::build
