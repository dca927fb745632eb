#include "cli/commands.h"

namespace qfx::cli {

int RunQuery(CliContext& ctx, const QStringList&)
{
    ctx.err << "quaffix-cli: the query command is not available yet\n";
    return ExitFailure;
}

} // namespace qfx::cli
