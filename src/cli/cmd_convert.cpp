#include "cli/commands.h"

namespace qfx::cli {

int RunConvert(CliContext& ctx, const QStringList&)
{
    ctx.err << "quaffix-cli: the convert command is not available yet\n";
    return ExitFailure;
}

} // namespace qfx::cli
