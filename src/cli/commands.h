// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/safeoutput.h"
#include "database/engine.h"

#include <QList>
#include <QStringList>
#include <QTextStream>

#include <memory>

namespace qfx::cli {

// What every command of quaffix-cli is given: the database path and the output streams.
// Both streams write through a TerminalSafeDevice (cli/safeoutput.h): every control
// character but tab and the line ends is escaped, so a command prints names as they are
// and never escapes them itself. Text printed elsewhere uses EscapeControls.
struct CliContext
{
    QString dbPath;                              // --db FILE, or DRINKS96.MDB beside the executable
    QTextStream& out;                            // results
    QTextStream& err;                            // messages
    int timeoutSeconds = kDefaultTimeoutSeconds; // --timeout S: the longest one statement may run

    static constexpr int kDefaultTimeoutSeconds = 30;

    // Opens the drink database; on failure prints the message to err and gives null.
    std::unique_ptr<db::Database> openDatabase(db::OpenMode mode = db::OpenMode::ReadWrite);
};

// How every command reports a failure: "quaffix-cli: <text>" on stderr, one message a
// line. An error of the database engine adds its number, "quaffix-cli: database is locked
// (5)"; the program's own numbers are left out, the text says what happened.
// ErrorLine starts a message and leaves the rest of the line to the caller.
QTextStream& ErrorLine(QTextStream& err);
void PrintError(QTextStream& err, const QString& text);
void PrintError(QTextStream& err, const Error& error);
// "quaffix-cli: <lead><error's text>", the lead naming what failed ("DeleteDrink: ").
void PrintError(QTextStream& err, const QString& lead, const Error& error);

// Exit codes of every command.
enum ExitCode : int { ExitOk = 0, ExitFailure = 1, ExitUsage = 2 };

// One row of quaffix-cli's table of commands.
using CliRun = int (*)(CliContext& ctx, const QStringList& args); // args: the words after the name
struct CliCommand
{
    const char16_t* name;    // "view"
    const char16_t* args;    // what follows the name in the usage line: "N|L|G|A|M|C"
    const char16_t* summary; // what it does, for the usage text; '\n' starts another line
    int order;               // its place in the usage text
    CliRun run;
};

// Each cmd_<subsystem>.cpp adds its own commands to the table with a registration of its
// own, so that a new command is a new file:
//     const CliRegistration kView{{u"view", u"N|L|G|A|M|C", u"print the drink tree", 50, RunView}};
class CliRegistration
{
public:
    explicit CliRegistration(const CliCommand& command);
};

// A command that draws pages (a PDF file) needs the GUI application object of Qt, run on the
// offscreen platform; its file says so once:
//     const CliPaintingCommand kPrintPaints{u"print"};
class CliPaintingCommand
{
public:
    explicit CliPaintingCommand(const char16_t* name);
};
bool CliCommandPaints(const QString& name);

// The commands in the order of the usage text.
QList<CliCommand> CliCommands();
const CliCommand* FindCliCommand(const QString& name);
// "usage: quaffix-cli [--db FILE] view N|L|G|A|M|C" for a command of the table.
QString UsageLine(const QString& name);
// The whole usage text, built from the table.
QString UsageText();
// Names that two registrations claim (a program fault, refused at start).
QStringList DuplicateCliCommands();

} // namespace qfx::cli
