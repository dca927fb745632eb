// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/helpbook.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace qfx::platform {
namespace {

QString plainTextOf(const QString& xhtml)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString t = xhtml;
    t.replace(tags, QStringLiteral(" "));
    t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    t.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    return t.simplified().toCaseFolded();
}

// Copies the children of the current element, as XML text, up to its end tag.
QString innerXml(QXmlStreamReader& reader)
{
    QString out;
    QXmlStreamWriter writer(&out);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType t = reader.readNext();
        if (t == QXmlStreamReader::EndElement && depth == 0)
            break;
        if (t == QXmlStreamReader::StartElement)
            ++depth;
        else if (t == QXmlStreamReader::EndElement)
            --depth;
        writer.writeCurrentToken(reader);
    }
    return out.trimmed();
}

} // namespace

int HelpBook::indexOf(const QString& id) const
{
    for (int i = 0; i < topics.size(); ++i)
        if (topics[i].id == id)
            return i;
    return -1;
}

QList<std::pair<QString, int>> HelpBook::keywordIndex() const
{
    QList<std::pair<QString, int>> index;
    for (int i = 0; i < topics.size(); ++i)
        for (const QString& k : topics[i].keywords)
            index.append({k, i});
    std::stable_sort(index.begin(), index.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    return index;
}

QList<int> HelpBook::search(const QString& query) const
{
    const QStringList words = query.toCaseFolded().split(u' ', Qt::SkipEmptyParts);
    QList<int> inTitle;
    QList<int> inBody;
    if (words.isEmpty())
        return {};
    for (int i = 0; i < topics.size(); ++i) {
        const HelpTopic& t = topics[i];
        const QString foldedTitle = t.title.toCaseFolded();
        bool all = true;
        bool titleHit = false;
        for (const QString& w : words) {
            const bool hitTitle = foldedTitle.contains(w);
            titleHit = titleHit || hitTitle;
            if (!hitTitle && !t.plainText.contains(w)) {
                all = false;
                break;
            }
        }
        if (all)
            (titleHit ? inTitle : inBody).append(i);
    }
    return inTitle + inBody;
}

Result<HelpBook> LoadHelpBook(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Error{ErrHelpFile, QStringLiteral("%1: %2").arg(path, f.errorString())};
    QXmlStreamReader reader(&f);
    HelpBook book;
    bool sawBook = false;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == u"helpbook") {
            sawBook = true;
            book.title = reader.attributes().value(QStringLiteral("title")).toString();
        } else if (reader.name() == u"topic" && sawBook) {
            HelpTopic t;
            const QXmlStreamAttributes a = reader.attributes();
            t.id = a.value(QStringLiteral("id")).toString();
            t.title = a.value(QStringLiteral("title")).toString();
            for (const QString& k : a.value(QStringLiteral("keywords")).toString().split(u';', Qt::SkipEmptyParts))
                t.keywords << k.trimmed();
            t.body = innerXml(reader);
            t.plainText = plainTextOf(t.title + u' ' + t.body);
            book.topics.append(t);
        }
    }
    if (reader.hasError())
        return Error{ErrHelpFormat, QStringLiteral("%1, line %2, column %3: %4")
                                        .arg(path)
                                        .arg(reader.lineNumber())
                                        .arg(reader.columnNumber())
                                        .arg(reader.errorString())};
    if (!sawBook || book.topics.isEmpty())
        return Error{ErrHelpEmpty, QCoreApplication::translate("Help", "%1 holds no help topics").arg(path)};
    return book;
}

} // namespace qfx::platform
