// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cliinfo.h"

#include "cli/commands.h"

#include <QRegularExpression>
#include <QSet>

namespace qfx::cli {

namespace {

// Roff treats a leading '.' or '\'' as a request and '\' as an escape.
QString roff(QString text)
{
    // Backslashes must go first, because the next replacement adds some of its own: in the other
    // order "-" would become "\-" and then "\e-".
    text.replace(u'\\', QStringLiteral("\\e"));
    // A bare hyphen may be set as a typographic one; "\-" keeps options such as --db as they are
    // typed.
    text.replace(u'-', QStringLiteral("\\-"));
    // "\&" prints nothing but moves the dot or quote away from the line start. Only the start of
    // the whole text is tested, so a caller must pass a single line.
    if (text.startsWith(u'.') || text.startsWith(u'\''))
        text.prepend(QStringLiteral("\\&"));
    return text;
}

// The fixed words a command's argument text offers: "list|add NAME|rename OLD NEW" gives
// list, add, rename; "N|L|G|A|M|C" the letters; options such as --first.
QStringList choiceWords(const QString& args)
{
    QStringList words;
    // The first branch takes options with their dashes, the second lower-case words or one of six
    // capitals standing alone. A placeholder such as NAME gives nothing, because its N has no word
    // boundary after it.
    static const QRegularExpression token(QStringLiteral(R"((--[a-z][a-z-]*)|\b([a-z][a-z-]*|[NLGAMC])\b)"));
    for (auto it = token.globalMatch(args); it.hasNext();) {
        const QString w = it.next().captured(0);
        // The first occurrence fixes a word's place, and repeats are dropped.
        if (!words.contains(w))
            words << w;
    }
    return words;
}

} // namespace

QString VersionText()
{
    return QStringLiteral("quaffix-cli 5.0\n");
}

// Joins fixed sections around one generated part, the commands. The literals are roff already and
// go in as they are, while texts from the command table pass through roff first.
QString ManualPage()
{
    QString m;
    m += QStringLiteral(".TH QUAFFIX\\-CLI 1 \"2026\" \"Quaffix 5.0\" \"User Commands\"\n");
    m += QStringLiteral(".SH NAME\nquaffix\\-cli \\- the bartender's guide's operations from the command line\n");
    m += QStringLiteral(
        ".SH SYNOPSIS\n.B quaffix\\-cli\n[\\fB\\-\\-db\\fR \\fIFILE\\fR] \\fICOMMAND\\fR [\\fIARGS\\fR...]\n"
        ".br\n.B quaffix\\-cli\n\\fB\\-\\-help\\fR | \\fB\\-\\-version\\fR\n");
    m += QStringLiteral(".SH DESCRIPTION\n"
                        "\\fBquaffix\\-cli\\fR runs the operations of the Quaffix window on the same drink database, "
                        "without windows: views, searches, the drink display, the liquor cabinet, pricing, printing "
                        "to PDF, the shopping list, Drink Exchange files and the merge. Every command that changes "
                        "the database does so in one transaction; there is no undo on the command line.\n");
    m += QStringLiteral(".SH OPTIONS\n.TP\n\\fB\\-\\-db\\fR \\fIFILE\\fR\nwork on FILE instead of the program's own "
                        "database\n.TP\n\\fB\\-\\-help\\fR\nprint the list of commands\n.TP\n\\fB\\-\\-version\\fR\n"
                        "print the version\n");
    m += QStringLiteral(".SH COMMANDS\n");
    for (const CliCommand& c : CliCommands()) {
        m += QStringLiteral(".TP\n\\fB") + roff(QString::fromUtf16(c.name)) + QStringLiteral("\\fR");
        // A command with an empty argument text gets its name alone on the tag line.
        if (*c.args)
            m += u' ' + roff(QString::fromUtf16(c.args));
        m += u'\n';
        // Line breaks in a summary become blanks before the escaping, so no later line of it can
        // start with a dot and be read as a request.
        m += roff(QString::fromUtf16(c.summary).replace(u'\n', u' ')) + u'\n';
    }
    m += QStringLiteral(".SH FILES\n.TP\n\\fI~/.local/share/Quaffix/DRINKS96.MDB\\fR\n"
                        "the drink database of an installed program, copied there on first use from the bundled one\n");
    m += QStringLiteral(".SH EXIT STATUS\n0 on success, 1 when the command failed or found nothing, 2 on a wrong "
                        "command line.\n");
    m += QStringLiteral(".SH SEE ALSO\n\\fBquaffix\\fR(1)\n");
    return m;
}

// One pass over the commands collects the names, offered as the first word, and the case arms that
// give each command its words. The script text is then put together around these two.
QString BashCompletion()
{
    QStringList names;
    QString cases;
    for (const CliCommand& c : CliCommands()) {
        const QString name = QString::fromUtf16(c.name);
        names << name;
        QStringList words = choiceWords(QString::fromUtf16(c.args));
        // The layout names are spelled out here and put before the words from the argument text,
        // so a change to the layouts has to be made here too.
        if (name == u"print")
            words =
                QStringList{QStringLiteral("condensed"), QStringLiteral("booklet"),     QStringLiteral("index"),
                            QStringLiteral("business"),  QStringLiteral("smallrotary"), QStringLiteral("largerotary"),
                            QStringLiteral("indexcards")} +
                words;
        // For "list|add NAME|rename OLD NEW|remove NAME" the arm offers list, add, rename and
        // remove. A command without fixed words gets no arm; the script's word list then stays
        // empty and file names are offered.
        if (!words.isEmpty())
            cases += QStringLiteral("        %1) words=\"%2\" ;;\n").arg(name, words.join(u' '));
    }
    QString s;
    s += QStringLiteral("# bash completion for quaffix-cli, made from its table of commands\n");
    s += QStringLiteral("_quaffix_cli()\n{\n    local cur prev cmd i words\n");
    s += QStringLiteral("    cur=${COMP_WORDS[COMP_CWORD]}\n    prev=${COMP_WORDS[COMP_CWORD-1]}\n");
    // The word before the cursor is looked at first and returns at once, so a file name is offered
    // after --db or load whatever the command is. Errors of compopt are discarded for shells that
    // lack it.
    s += QStringLiteral("    case \"$prev\" in\n        --db|--pdf|--save|--open|load|save|import|merge|export|"
                        "export-text|backup|restore)\n"
                        "            COMPREPLY=($(compgen -f -- \"$cur\")); compopt -o filenames 2>/dev/null; "
                        "return ;;\n        --view) COMPREPLY=($(compgen -W \"N L G A M C\" -- \"$cur\")); return ;;\n"
                        "    esac\n");
    // Finds the command as the first word before the cursor that is no option. --db also skips its
    // value: in "--db my.mdb cabinet" the command is cabinet, not my.mdb.
    s += QStringLiteral("    cmd=\n    for ((i = 1; i < COMP_CWORD; i++)); do\n"
                        "        case \"${COMP_WORDS[i]}\" in\n            --db) ((i++)) ;;\n"
                        "            -*) ;;\n            *) cmd=${COMP_WORDS[i]}; break ;;\n        esac\n    done\n");
    // Until a command is on the line, the command names and the three general options are offered.
    s += QStringLiteral("    if [ -z \"$cmd\" ]; then\n        COMPREPLY=($(compgen -W \"--db --help --version %1\" -- "
                        "\"$cur\"))\n        return\n    fi\n")
             .arg(names.join(u' '));
    s += QStringLiteral("    words=\n    case \"$cmd\" in\n") + cases + QStringLiteral("    esac\n");
    // File names are also offered when the command has words but none of them starts with what was
    // typed.
    s += QStringLiteral("    COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
                        "    if [ ${#COMPREPLY[@]} -eq 0 ]; then COMPREPLY=($(compgen -f -- \"$cur\")); "
                        "compopt -o filenames 2>/dev/null; fi\n}\n");
    s += QStringLiteral("complete -F _quaffix_cli quaffix-cli\n");
    return s;
}

} // namespace qfx::cli
