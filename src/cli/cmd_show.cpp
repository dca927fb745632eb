#include "cli/commands.h"

namespace qfx::cli {

int RunShow(CliContext& ctx, const QStringList&)
{
    ctx.err << "quaffix-cli: the show command is not available yet\n";
    return ExitFailure;
}

} // namespace qfx::cli
