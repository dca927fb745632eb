// quaffix-cli: the program's operations without windows, for scripts.

#include "cli/commands.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringConverter>

#include <cstdio>

using namespace qfx::cli;

namespace {

void printUsage(QTextStream& s)
{
    s << "usage: quaffix-cli [--db FILE] COMMAND [ARGS...]\n"
         "\n"
         "commands:\n"
         "  query NAME [PARAM=VALUE ...]  run a stored query; prints its rows tab-separated,\n"
         "                                or the number of rows an action query changed\n"
         "  settings                      print every setting as the program reads it\n"
         "  import FILE                   import a Drink Exchange file\n"
         "  export FILE NAME...           write the named drinks to a Drink Exchange file\n"
         "  view N|L|G|A|M|C              print the drink tree of a view and its count\n"
         "  show NAME                     print a drink as the main window shows it\n"
         "  convert AMOUNT FROM TO        convert an amount between units\n"
         "\n"
         "Without --db the database is DRINKS96.MDB in the program's folder.\n";
    s.flush();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);

    QStringList args = app.arguments().mid(1);
    QString dbPath = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("DRINKS96.MDB"));
    if (!args.isEmpty() && args.first() == u"--db") {
        if (args.size() < 2) {
            printUsage(err);
            return ExitUsage;
        }
        dbPath = args.at(1);
        args = args.mid(2);
    }
    if (args.isEmpty() || args.first() == u"--help" || args.first() == u"-h") {
        printUsage(args.isEmpty() ? err : out);
        return args.isEmpty() ? ExitUsage : ExitOk;
    }

    CliContext ctx{dbPath, out, err};
    const QString command = args.takeFirst();
    struct Entry
    {
        const char16_t* name;
        int (*run)(CliContext&, const QStringList&);
    };
    static constexpr Entry commands[] = {
        {u"query", RunQuery},   {u"settings", RunSettings}, {u"import", RunImport}, {u"export", RunExport},
        {u"view", RunView},     {u"show", RunShow},         {u"convert", RunConvert},
    };
    for (const Entry& e : commands) {
        if (command == QStringView(e.name)) {
            const int rc = e.run(ctx, args);
            out.flush();
            err.flush();
            return rc;
        }
    }
    err << "quaffix-cli: unknown command '" << command << "'\n";
    printUsage(err);
    return ExitUsage;
}
