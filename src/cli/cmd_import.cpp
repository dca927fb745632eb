#include "cli/commands.h"

namespace qfx::cli {

int RunImport(CliContext& ctx, const QStringList&)
{
    ctx.err << "quaffix-cli: the import command is not available yet\n";
    return ExitFailure;
}

} // namespace qfx::cli
