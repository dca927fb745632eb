#include "cli/commands.h"

#include "exchange/dxformat.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace qfx::cli {

// export FILE NAME...: writes the header and one block per named drink, in the order
// given, into a new FILE (an old one is replaced). A name for which DrinkLookup gives no
// row (no such drink, or a drink without ingredient lines) is reported on stderr and
// skipped; the other drinks are still written, and the exit code is then ExitFailure. A
// file that cannot be written gives the export dialog's message.
int RunExport(CliContext& ctx, const QStringList& args)
{
    if (args.size() < 2) {
        ctx.err << UsageLine(u"export"_s) << '\n';
        return ExitUsage;
    }
    const QString& fileName = args.first();
    std::unique_ptr<db::Database> db = ctx.openDatabase(db::OpenMode::ReadOnly);
    if (!db)
        return ExitFailure;

    const QString notValid = QStringLiteral("The file ") + fileName + QStringLiteral(" is not a valid file name.");
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ctx.err << notValid << '\n';
        return ExitFailure;
    }
    DXWriter writer(*db, file);
    Status s = writer.WriteHeader();
    int missing = 0;
    for (qsizetype i = 1; s && i < args.size(); ++i) {
        Result<bool> written = writer.ExportDrink(args[i]);
        if (!written)
            s = written.error();
        else if (!written.value()) {
            ctx.err << "quaffix-cli: no drink named '" << args[i] << "' with ingredient lines\n";
            ++missing;
        }
    }
    if (s && !file.flush())
        s = Error{kDXFileError, file.errorString()};
    file.close();
    if (!s) {
        ctx.err << notValid << '\n' << "quaffix-cli: " << s.error().text << '\n';
        return ExitFailure;
    }
    ctx.out << "Drinks exported: " << writer.drinksWritten() << '\n';
    return missing > 0 ? ExitFailure : ExitOk;
}

const CliRegistration kExportCommand{{u"export", u"FILE NAME...", u"write the named drinks to a Drink Exchange file", 40, RunExport}};

} // namespace qfx::cli
