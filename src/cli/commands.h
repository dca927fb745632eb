#pragma once

#include "database/engine.h"

#include <QStringList>
#include <QTextStream>

#include <memory>

namespace qfx::cli {

// What every command of quaffix-cli is given: the database path and the output streams.
struct CliContext
{
    QString dbPath;      // --db FILE, or DRINKS96.MDB beside the executable
    QTextStream& out;    // results
    QTextStream& err;    // messages

    // Opens the drink database; on failure prints the message to err and gives null.
    std::unique_ptr<db::Database> openDatabase(db::OpenMode mode = db::OpenMode::ReadWrite);
};

// Exit codes of every command.
enum ExitCode : int { ExitOk = 0, ExitFailure = 1, ExitUsage = 2 };

// One function per command; args are the words after the command name.
int RunQuery(CliContext& ctx, const QStringList& args);
int RunSettings(CliContext& ctx, const QStringList& args);
int RunImport(CliContext& ctx, const QStringList& args);
int RunExport(CliContext& ctx, const QStringList& args);
int RunView(CliContext& ctx, const QStringList& args);
int RunShow(CliContext& ctx, const QStringList& args);
int RunConvert(CliContext& ctx, const QStringList& args);

} // namespace qfx::cli
