#include "cli/commands.h"

using namespace Qt::Literals::StringLiterals;

namespace qfx::cli {

// check: repairs what other programs may have left wrong in the open database. Today: the
// sort keys of drink, ingredient and category names (a wrong key hides a name from the
// lists' order and slows its lookup); prints how many were set right.
int RunCheck(CliContext& ctx, const QStringList& args)
{
    if (!args.isEmpty()) {
        ctx.err << UsageLine(u"check"_s) << '\n';
        return ExitUsage;
    }
    std::unique_ptr<db::Database> db = ctx.openDatabase();
    if (!db)
        return ExitFailure;
    Result<qint64> keys = db->repairNameKeys();
    if (!keys) {
        PrintError(ctx.err, keys.error());
        return ExitFailure;
    }
    ctx.out << "Name keys repaired: " << keys.value() << '\n';
    return ExitOk;
}

const CliRegistration kCheckCommand{
    {u"check", u"", u"repair what other programs left wrong in the database (the names' sort keys)", 15, RunCheck}};

} // namespace qfx::cli
