#include "cli/commands.h"

namespace qfx::cli {

int RunView(CliContext& ctx, const QStringList&)
{
    ctx.err << "quaffix-cli: the view command is not available yet\n";
    return ExitFailure;
}

} // namespace qfx::cli
