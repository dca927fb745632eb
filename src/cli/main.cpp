// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-cli: the program's operations without windows, for scripts.

#include "cli/cliinfo.h"
#include "cli/commands.h"
#include "cli/pages.h"
#include "cli/safeoutput.h"
#include "common/datapaths.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringConverter>

#include <cstdio>
#include <cstring>
#include <memory>

using namespace qfx::cli;

namespace {

void printUsage(QTextStream& s)
{
    s << UsageText();
    s.flush();
}

// The command word of the command line (after the options --db FILE and --timeout S).
QString commandWord(int argc, char** argv)
{
    int i = 1;
    while (i < argc && (std::strcmp(argv[i], "--db") == 0 || std::strcmp(argv[i], "--timeout") == 0))
        i += 2;
    return i < argc ? QString::fromLocal8Bit(argv[i]) : QString();
}

// The words of the command line after the program's name, decoded as
// QCoreApplication::arguments() decodes them.
QStringList argumentsOf(int argc, char** argv)
{
    QStringList args;
    args.reserve(argc);
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

} // namespace

int main(int argc, char** argv)
{
    // Commands that draw pages get the GUI application, headless, from the page printer's
    // module. The others run without an application object: the core's operations need
    // none, and its set-up (the locale, the event dispatcher) would be most of the start of
    // a short command. One is made only to find the program's folder, below.
    std::unique_ptr<QCoreApplication> application;
    if (CliCommandPaints(commandWord(argc, argv))) {
        QString why;
        application = MakePaintingApplication(argc, argv, why);
        if (!application) {
            std::fprintf(stderr, "quaffix-cli: %s\n", why.toLocal8Bit().constData());
            return ExitFailure;
        }
    }
    // Every command prints through these: control characters in names and other texts
    // reach a terminal escaped.
    QFile stdOut, stdErr;
    if (!stdOut.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        !stdErr.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return ExitFailure;
    // Escaped only on a terminal: into a pipe or a file the output is the data as stored.
    TerminalSafeDevice safeOut(stdOut, isatty(STDOUT_FILENO) == 1), safeErr(stdErr, isatty(STDERR_FILENO) == 1);
    QTextStream out(&safeOut);
    QTextStream err(&safeErr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);

    // The same name as the window's, so that both find the same user's data folder.
    QCoreApplication::setApplicationName(QStringLiteral("Quaffix"));

    QStringList args = argumentsOf(argc, argv);
    QString dbPath;
    int timeoutSeconds = CliContext::kDefaultTimeoutSeconds;
    while (!args.isEmpty() && (args.first() == u"--db" || args.first() == u"--timeout")) {
        if (args.size() < 2) {
            printUsage(err);
            return ExitUsage;
        }
        if (args.first() == u"--db") {
            dbPath = args.at(1);
        } else {
            bool ok = false;
            timeoutSeconds = args.at(1).toInt(&ok);
            if (!ok || timeoutSeconds < 1) {
                ErrorLine(err) << "--timeout needs a whole number of seconds, 1 or more\n";
                return ExitUsage;
            }
        }
        args = args.mid(2);
    }
    if (args.isEmpty() || args.first() == u"--help" || args.first() == u"-h") {
        printUsage(args.isEmpty() ? err : out);
        return args.isEmpty() ? ExitUsage : ExitOk;
    }
    // The version, and the texts the build installs beside the program (not in the usage).
    if (args.size() == 1 &&
        (args.first() == u"--version" || args.first() == u"--manpage" || args.first() == u"--bash-completion")) {
        out << (args.first() == u"--version"   ? VersionText()
                : args.first() == u"--manpage" ? ManualPage()
                                               : BashCompletion());
        out.flush();
        safeOut.flushPending();
        return ExitOk;
    }

    // Two files claiming one command name is the program's own fault.
    if (const QStringList twice = DuplicateCliCommands(); !twice.isEmpty()) {
        ErrorLine(err) << "commands registered twice: " << twice.join(u", ") << '\n';
        return ExitFailure;
    }

    const QString command = args.takeFirst();
    if (const CliCommand* c = FindCliCommand(command)) {
        // Without --db: the database the window uses (copied to the user's data folder on
        // first use when the program is installed).
        if (dbPath.isEmpty()) {
            if (!application)
                application = std::make_unique<QCoreApplication>(argc, argv);
            const qfx::Result<QString> resolved =
                qfx::paths::ResolveDatabasePath(QCoreApplication::applicationDirPath());
            if (!resolved) {
                PrintError(err, resolved.error());
                err.flush();
                safeErr.flushPending();
                return ExitFailure;
            }
            dbPath = resolved.value();
        }
        CliContext ctx{dbPath, out, err, timeoutSeconds};
        const int rc = c->run(ctx, args);
        out.flush();
        err.flush();
        safeOut.flushPending();
        safeErr.flushPending();
        return rc;
    }
    ErrorLine(err) << "unknown command '" << command << "'\n";
    printUsage(err);
    return ExitUsage;
}
