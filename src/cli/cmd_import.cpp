#include "cli/commands.h"

#include "exchange/dxformat.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace qfx::cli {

// import FILE: checks the header, reads every block and prints the two counts. A bad
// header or a failure prints the import dialog's message and exits with ExitFailure; a
// block that breaks the format ends the reading without a message, as in the dialog.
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
    if (end.failed()) {
        PrintError(ctx.err, DXCouldNotOpenMessage(fileName));
        PrintError(ctx.err, end.detail);
        return ExitFailure;
    }
    return ExitOk;
}

const CliRegistration kImportCommand{{u"import", u"FILE", u"import a Drink Exchange file", 30, RunImport}};

} // namespace qfx::cli
