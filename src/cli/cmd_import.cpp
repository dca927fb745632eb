// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"

#include "exchange/dxformat.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace qfx::cli {

// import FILE: checks the header, reads every block and prints the two counts. A bad
// header, a failure or a block that breaks the format prints the import dialog's message
// (why the reading stopped and after which drink) and exits with ExitFailure.
int RunImport(CliContext& ctx, const QStringList& args)
{
    if (args.size() != 1) {
        ctx.err << UsageLine(u"import"_s) << '\n';
        return ExitUsage;
    }
    const QString& fileName = args.first();
    std::unique_ptr<db::Database> db = ctx.openDatabase();
    if (!db)
        return ExitFailure;

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        PrintError(ctx.err, DXCouldNotOpenMessage(fileName));
        return ExitFailure;
    }
    DXReader reader(file);
    const DXHeader header = reader.CheckHeader();
    if (header != DXHeader::Valid) {
        PrintError(ctx.err, DXHeaderMessage(header, fileName));
        return ExitFailure;
    }
    DXCounters counters;
    const DXImportEnd end = reader.DXImport(*db, counters);
    ctx.out << "Drinks added: " << counters.added << '\n' << "Drinks ignored: " << counters.ignored << '\n';
    for (const QString& notice : end.notices)
        PrintError(ctx.err, notice);
    if (end.failed())
        PrintError(ctx.err, DXCouldNotOpenMessage(fileName));
    // A reading that stopped before the end of the file says why and after which drink.
    if (end.stoppedEarly()) {
        PrintError(ctx.err, DXStopMessage(end));
        return ExitFailure;
    }
    return ExitOk;
}

const CliRegistration kImportCommand{{u"import", u"FILE", u"import a Drink Exchange file", 30, RunImport}};

} // namespace qfx::cli
