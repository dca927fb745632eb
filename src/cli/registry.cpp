// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-cli's table of commands: filled by the registrations of the cmd_*.cpp files
// before main() runs, read by main() and the usage texts.

#include "cli/commands.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace qfx::cli {

namespace {

// Made on first use, so that registrations from any file find it built.
std::vector<CliCommand>& table()
{
    static std::vector<CliCommand> commands;
    return commands;
}

// A function-local static like table(), because these registrations also run before main(). It
// holds the pointers and not copies of the names, so a registered name must last as long as the
// program, as a string literal does.
std::vector<const char16_t*>& painting()
{
    static std::vector<const char16_t*> names;
    return names;
}

} // namespace

CliRegistration::CliRegistration(const CliCommand& command)
{
    table().push_back(command);
}

CliPaintingCommand::CliPaintingCommand(const char16_t* name)
{
    painting().push_back(name);
}

// main() asks this before any application object exists. The names are compared by content; one
// that was not registered as painting gives false.
bool CliCommandPaints(const QString& name)
{
    return std::any_of(painting().begin(), painting().end(), [&](const char16_t* n) { return name == QStringView(n); });
}

QList<CliCommand> CliCommands()
{
    // The sort works on a copy, so table() keeps its order and pointers from FindCliCommand stay
    // good.
    QList<CliCommand> commands(table().begin(), table().end());
    // Commands with an equal order value stay in the order they were registered.
    std::stable_sort(commands.begin(), commands.end(),
                     [](const CliCommand& a, const CliCommand& b) { return a.order < b.order; });
    return commands;
}

// The pointer leads into table()'s vector, which may move its elements when it grows, so it is
// good only once all registrations are done. Of two commands with one name the first registered is
// found.
const CliCommand* FindCliCommand(const QString& name)
{
    for (const CliCommand& c : table()) {
        if (name == QStringView(c.name))
            return &c;
    }
    return nullptr;
}

QString UsageLine(const QString& name)
{
    const CliCommand* c = FindCliCommand(name);
    QString line = QStringLiteral("usage: quaffix-cli [--db FILE] ") + name;
    // An unknown name still gives a usage line, only without arguments; a command with empty args
    // gets no trailing blank.
    if (c && *c->args)
        line += u' ' + QString::fromUtf16(c->args);
    return line;
}

QString UsageText()
{
    constexpr qsizetype kColumn = 29;
    QString text = QStringLiteral("usage: quaffix-cli [--db FILE] [--timeout S] COMMAND [ARGS...]\n\ncommands:\n");
    for (const CliCommand& c : CliCommands()) {
        QString head = QString::fromUtf16(c.name);
        if (*c.args)
            head += u' ' + QString::fromUtf16(c.args);
        const QStringList lines = QString::fromUtf16(c.summary).split(u'\n');
        // Only the first summary line carries the head; the others get blanks of the same width.
        // Two blanks, 29 padded characters and one blank put the summary after 32 characters. A
        // longer head is not cut, it pushes its own line to the right.
        for (qsizetype i = 0; i < lines.size(); ++i)
            text += QStringLiteral("  ") + (i == 0 ? head : QString()).leftJustified(kColumn) + u' ' + lines[i] + u'\n';
    }
    text += QStringLiteral("\nWithout --db the database is the window's: DRINKS96.MDB in the program's folder, or in "
                           "the\nuser's data folder for an installed program. --timeout S stops a query that runs "
                           "longer\nthan S seconds (30 without it).\n"
                           "There is no undo here: each command that changes the database is one transaction, "
                           "kept\nwhole once the command ends (the window's Edit > Undo takes back only its own "
                           "changes).\n");
    return text;
}

QStringList DuplicateCliCommands()
{
    QSet<QString> seen;
    QStringList twice;
    for (const CliCommand& c : table()) {
        const QString name = QString::fromUtf16(c.name);
        // Each registration after the first adds the name again, so a name registered three times
        // is listed twice.
        if (seen.contains(name))
            twice << name;
        seen.insert(name);
    }
    return twice;
}

} // namespace qfx::cli
