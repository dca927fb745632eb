// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/querycatalog.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <sqlite3.h>

namespace qfx::db {
namespace {

// Reads a query catalogue into named SQL statements and tells whether a given query text is one of
// those listed in a resource. The parser goes line by line: a @query directive opens an entry, the
// lines after it gather as its body, and the next directive or the end of the text closes it. The
// built-in catalogue and the list of known texts are each loaded once, on first use. Known texts
// are matched by a line made of the query's name and a hash of its SQL.
Error lineError(const QString& fileName, int line, const QString& what)
{
    return Error{SQLITE_ERROR, QStringLiteral("%1:%2: %3").arg(fileName).arg(line).arg(what)};
}

// A resource that cannot be opened reads as empty text. Line ends are made uniform so that no
// carriage return ends up in a query's text.
QString resourceText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

const QSet<QString>& shippedLines()
{
    static const QSet<QString> lines = [] {
        QSet<QString> s;
        for (const QString& line : resourceText(QStringLiteral(":/schema/querytexts.txt")).split(u'\n')) {
            const QString l = line.trimmed();
            if (!l.isEmpty() && !l.startsWith(u'#'))
                s.insert(l.simplified());
        }
        return s;
    }();
    return lines;
}

} // namespace

Result<QList<CatalogueQuery>> ParseQueryCatalogue(const QString& text, const QString& fileName)
{
    static const QRegularExpression queryLine(QStringLiteral(R"(^-- @query\s+(\S+)\s+(\S+)\s*$)"));
    static const QRegularExpression updateLine(QStringLiteral(R"(^-- @update\s+(\S+)\s*$)"));
    QList<CatalogueQuery> out;
    QSet<QString> seen;
    QStringList body;
    bool inQuery = false;
    int startLine = 0;

    // Closes the entry last added to the list; before the first @query there is nothing to close.
    auto finish = [&]() -> Status {
        if (!inQuery)
            return {};
        QString sql = body.join(u'\n').trimmed();
        // Repeats because several may follow each other: "SELECT 1; ;" ends as "SELECT 1". A body
        // of nothing but ';' becomes empty and is an error.
        while (sql.endsWith(u';'))
            sql = sql.chopped(1).trimmed();
        if (sql.isEmpty())
            return lineError(fileName, startLine, QStringLiteral("query '%1' has no text").arg(out.last().name));
        out.last().sql = sql;
        body.clear();
        return {};
    };

    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i);
        const int lineNo = static_cast<int>(i + 1);
        // Both directives begin so; the patterns are tried on those lines alone.
        const bool directive = line.startsWith(u"-- @");
        const QRegularExpressionMatch q = directive ? queryLine.match(line) : QRegularExpressionMatch();
        if (q.hasMatch()) {
            // Has to run before the new entry is appended, since finish writes to the last one in
            // the list.
            Status s = finish();
            if (!s)
                return s.error();
            CatalogueQuery cq;
            cq.name = q.captured(1);
            cq.kind = q.captured(2).toLower();
            if (cq.kind != u"select" && cq.kind != u"action")
                return lineError(fileName, lineNo, QStringLiteral("unknown query kind '%1'").arg(q.captured(2)));
            // Names that differ only in case count as the same query, although BundledQuery looks
            // them up with exact case.
            if (seen.contains(cq.name.toCaseFolded()))
                return lineError(fileName, lineNo, QStringLiteral("query '%1' is defined twice").arg(cq.name));
            seen.insert(cq.name.toCaseFolded());
            out.append(cq);
            inQuery = true;
            startLine = lineNo;
            continue;
        }
        if (!inQuery)
            continue;
        const QRegularExpressionMatch u = directive ? updateLine.match(line) : QRegularExpressionMatch();
        if (u.hasMatch()) {
            // Even a blank line counts as body, so none may stand between the two directives; a
            // comment line may, as it is never added to the body.
            if (!body.isEmpty() || !out.last().updateTable.isEmpty())
                return lineError(fileName, lineNo, QStringLiteral("@update must follow @query directly"));
            if (out.last().kind != u"select")
                return lineError(fileName, lineNo, QStringLiteral("an action query has no @update table"));
            out.last().updateTable = u.captured(1);
            continue;
        }
        if (line.trimmed().startsWith(QStringLiteral("--")))
            continue;
        body.append(line);
    }
    // No directive follows the last query, so it is closed here.
    Status s = finish();
    if (!s)
        return s.error();
    return out;
}

const QList<CatalogueQuery>& BundledQueries()
{
    static const QList<CatalogueQuery> queries = [] {
        Result<QList<CatalogueQuery>> parsed =
            ParseQueryCatalogue(resourceText(QStringLiteral(":/schema/queries.sql")), QStringLiteral("queries.sql"));
        // A catalogue that fails to parse gives an empty list, and BundledQuery then returns null
        // for every name.
        return parsed ? parsed.value() : QList<CatalogueQuery>();
    }();
    return queries;
}

// The pointer leads into the static list and stays valid while the program runs.
const CatalogueQuery* BundledQuery(const QString& name)
{
    for (const CatalogueQuery& q : BundledQueries())
        if (q.name == name)
            return &q;
    return nullptr;
}

// The hash covers the exact UTF-8 bytes, so one added blank in the SQL gives another line.
QString ShippedQueryLine(const QString& name, const QString& sql)
{
    return name + u' ' +
           QString::fromLatin1(QCryptographicHash::hash(sql.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool IsShippedQueryText(const QString& name, const QString& sql)
{
    return shippedLines().contains(ShippedQueryLine(name, sql));
}

} // namespace qfx::db
