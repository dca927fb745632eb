#include "cli/commands.h"

namespace qfx::cli {

int RunExport(CliContext& ctx, const QStringList&)
{
    ctx.err << "quaffix-cli: the export command is not available yet\n";
    return ExitFailure;
}

} // namespace qfx::cli
