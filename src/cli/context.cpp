// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"

#include "database/opendb.h"

namespace qfx::cli {

QTextStream& ErrorLine(QTextStream& err)
{
    return err << "quaffix-cli: ";
}

namespace {

// A message is one line: a line break inside it (a file name may hold one) is shown escaped.
QString OneLine(QString text)
{
    return text.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
}

} // namespace

void PrintError(QTextStream& err, const QString& text)
{
    ErrorLine(err) << OneLine(text) << '\n';
}

void PrintError(QTextStream& err, const Error& error)
{
    PrintError(err, QString(), error);
}

void PrintError(QTextStream& err, const QString& lead, const Error& error)
{
    ErrorLine(err) << OneLine(lead) << OneLine(error.text);
    if (error.domain == ErrorDomain::Engine)
        err << " (" << error.code << ')';
    err << '\n';
}

std::unique_ptr<db::Database> CliContext::openDatabase(db::OpenMode mode)
{
    Result<std::unique_ptr<db::Database>> opened = OpenDrinkDatabase(dbPath, mode);
    if (!opened) {
        PrintError(err, OpenFailureMessage(dbPath, opened.error()));
        err.flush();
        return nullptr;
    }
    opened.value()->setTimeLimit(timeoutSeconds);
    return std::move(opened.value());
}

} // namespace qfx::cli
