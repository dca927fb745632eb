#include "cli/commands.h"

namespace qfx::cli {

int RunSettings(CliContext& ctx, const QStringList&)
{
    ctx.err << "quaffix-cli: the settings command is not available yet\n";
    return ExitFailure;
}

} // namespace qfx::cli
