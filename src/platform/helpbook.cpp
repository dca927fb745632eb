// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/helpbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qfx::platform {
namespace {

QString plainTextOf(const QString& xhtml)
{
    // Each tag becomes a space so that the words around it stay apart: "<p>Gin</p><p>Rum</p>" ends
    // as "gin rum".
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString t = xhtml;
    t.replace(tags, QStringLiteral(" "));
    t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    t.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    // Folded the same way as the query in HelpBook::search, whose plain contains() ignores letter
    // case only because of this.
    return t.simplified().toCaseFolded();
}

// Copies the children of the current element, as XML text, up to its end tag; the src of
// each image goes to images. `depth` is the depth of the current element.
QString innerXml(QXmlStreamReader& reader, int depth, QStringList& images)
{
    QString out;
    QXmlStreamWriter writer(&out);
    // Counts the elements open below the current one. An end tag that arrives while it is 0
    // belongs to the current element: it is consumed but not copied, which the caller has to allow
    // for in its own depth.
    int inner = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType t = reader.readNext();
        if (t == QXmlStreamReader::EndElement && inner == 0)
            break;
        if (t == QXmlStreamReader::StartElement) {
            // The depth of the parents is added so that the limit holds for the whole document: in
            // a topic at depth 2, 62 levels still fit and the 63rd is refused.
            if (++inner + depth > kHelpBookMaxDepth) {
                // The error stays in the reader, so the loop in LoadHelpBook ends too and reports
                // it with its position.
                reader.raiseError(QStringLiteral("elements are nested more than %1 deep").arg(kHelpBookMaxDepth));
                break;
            }
            if (reader.name() == u"img")
                images << reader.attributes().value(QStringLiteral("src")).toString();
        } else if (t == QXmlStreamReader::EndElement) {
            --inner;
        } else if (t == QXmlStreamReader::EntityReference) {
            reader.raiseError(QStringLiteral("it refers to an entity the book does not define"));
            break;
        }
        // The writer escapes text again, so a "&lt;" in the book stays "&lt;" in the body and does
        // not turn into markup.
        writer.writeCurrentToken(reader);
    }
    return out.trimmed();
}

} // namespace

int HelpBook::indexOf(const QString& id) const
{
    // Ids are not checked for duplicates when the book is loaded; the first topic with the id
    // wins.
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
    // A stable sort, so keywords that are equal but for letter case stay in the order of their
    // topics.
    std::stable_sort(index.begin(), index.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    return index;
}

QList<int> HelpBook::search(const QString& query) const
{
    const QStringList words = query.toCaseFolded().split(u' ', Qt::SkipEmptyParts);
    QList<int> inTitle;
    QList<int> inBody;
    // Without this, a query of nothing but spaces would leave "all" true for each topic and find
    // the whole book.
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
            // The words may be spread over title and body; one word found in neither drops the
            // topic.
            if (!hitTitle && !t.plainText.contains(w)) {
                all = false;
                break;
            }
        }
        // One word in the title is enough for the first group. Both groups keep the order of the
        // book.
        if (all)
            (titleHit ? inTitle : inBody).append(i);
    }
    return inTitle + inBody;
}

Result<HelpBook> LoadHelpBook(const QString& path)
{
    // Only a regular file is read, and only up to the bound: a device or a pipe named as a
    // book is not opened.
    const QFileInfo info(path);
    // A path that does not exist passes this test and gets its message from the failed open below.
    if (info.exists() && !info.isFile())
        return Error{ErrHelpFile, QStringLiteral("%1 is not a file").arg(path)};
    if (info.size() > kHelpBookMaxBytes)
        return Error{
            // The shift turns bytes into MiB: 16777216 >> 20 is 16.
            ErrHelpFile,
            QStringLiteral("%1 is larger than a help book may be (%2 MiB)").arg(path).arg(kHelpBookMaxBytes >> 20)};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Error{ErrHelpFile, QStringLiteral("%1: %2").arg(path, f.errorString())};
    // One byte more than the bound is asked for, so a file that has grown since the size check
    // still shows as too large.
    const QByteArray text = f.read(kHelpBookMaxBytes + 1);
    if (text.size() > kHelpBookMaxBytes)
        return Error{
            ErrHelpFile,
            QStringLiteral("%1 is larger than a help book may be (%2 MiB)").arg(path).arg(kHelpBookMaxBytes >> 20)};
    QXmlStreamReader reader(text);
    HelpBook book;
    bool sawBook = false;
    // The number of elements open at this point: 1 inside the root, 2 inside a topic directly
    // below it.
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // Entities of a document's own are declared here, so stopping at this token keeps them
        // from being expanded. Built-in ones such as "&amp;" arrive as ordinary characters.
        if (token == QXmlStreamReader::DTD) {
            reader.raiseError(QStringLiteral("a help book may not declare a document type"));
            break;
        }
        if (token == QXmlStreamReader::EntityReference) {
            reader.raiseError(QStringLiteral("it refers to an entity the book does not define"));
            break;
        }
        if (token == QXmlStreamReader::EndElement)
            --depth;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (++depth > kHelpBookMaxDepth) {
            reader.raiseError(QStringLiteral("elements are nested more than %1 deep").arg(kHelpBookMaxDepth));
            break;
        }
        if (reader.name() == u"helpbook") {
            sawBook = true;
            // Topics that come before the helpbook element are passed over, as sawBook is still
            // false for them.
            book.title = reader.attributes().value(QStringLiteral("title")).toString();
        } else if (reader.name() == u"topic" && sawBook) {
            HelpTopic t;
            const QXmlStreamAttributes a = reader.attributes();
            t.id = a.value(QStringLiteral("id")).toString();
            t.title = a.value(QStringLiteral("title")).toString();
            // "gin; dry gin;" gives "gin" and "dry gin": the empty last part is skipped and the
            // blanks are trimmed.
            for (const QString& k : a.value(QStringLiteral("keywords")).toString().split(u';', Qt::SkipEmptyParts))
                t.keywords << k.trimmed();
            // Reads on to the end of the topic, so a topic nested in another becomes part of the
            // outer one's body and no entry of its own.
            t.body = innerXml(reader, depth, t.images);
            --depth; // innerXml read the topic's end tag
            // The title goes in front so that the searched text covers it as well.
            t.plainText = plainTextOf(t.title + u' ' + t.body);
            book.topics.append(t);
            if (book.topics.size() > kHelpBookMaxTopics) {
                reader.raiseError(QStringLiteral("it holds more than %1 topics").arg(kHelpBookMaxTopics));
                break;
            }
        }
    }
    // Malformed XML and the errors raised above and in innerXml all end here; the topics read so
    // far are discarded.
    if (reader.hasError())
        return Error{ErrHelpFormat, QStringLiteral("%1, line %2, column %3: %4")
                                        .arg(path)
                                        .arg(reader.lineNumber())
                                        .arg(reader.columnNumber())
                                        .arg(reader.errorString())};
    // Reached by well-formed XML of some other kind, or by a help book without topics.
    if (!sawBook || book.topics.isEmpty())
        return Error{ErrHelpEmpty, QCoreApplication::translate("Help", "%1 holds no help topics").arg(path)};
    return book;
}

Result<QByteArray> ReadHelpResource(const QString& bookFolder, const QString& name)
{
    const auto refused = [&](const QString& why) {
        return Error{ErrHelpFile, QStringLiteral("The help book's file '%1' is not shown: %2").arg(name, why)};
    };
    const QUrl url(name);
    QString relative = name;
    // A name without a scheme is used as written; only a file: URL is converted to a local path.
    if (url.isValid() && !url.scheme().isEmpty()) {
        if (url.scheme() != u"file" || !url.host().isEmpty())
            return refused(QStringLiteral("only files of the help book's folder are"));
        relative = url.toLocalFile();
    }
    // The canonical path has its links resolved, like the one it is compared with below, and is
    // empty when the folder does not exist.
    const QString folder = QFileInfo(bookFolder).canonicalFilePath();
    if (folder.isEmpty() || relative.isEmpty())
        return refused(QStringLiteral("it does not exist"));
    // An absolute name replaces the folder here, so it too depends on the folder test below.
    const QFileInfo named(QDir(folder).filePath(relative));
    // Links are followed first, then the place is checked.
    const QString real = named.canonicalFilePath();
    if (real.isEmpty())
        return refused(QStringLiteral("it does not exist"));
    // The added slash keeps out a neighbour with a longer name: "/books/help2/a.png" begins with
    // "/books/help" but not with "/books/help/".
    if (!real.startsWith(folder + u'/'))
        return refused(QStringLiteral("it lies outside the help book's folder"));
    // Opened without waiting (a pipe would block) and checked on the open file itself, so
    // that nothing put in its place after the check is read.
    const int fd = ::open(QFile::encodeName(real).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refused(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refused(QStringLiteral("it is not a regular file"));
    }
    if (st.st_size > kHelpResourceMaxBytes) {
        ::close(fd);
        return refused(QStringLiteral("it is larger than %1 MiB").arg(kHelpResourceMaxBytes >> 20));
    }
    QFile file;
    // AutoCloseHandle hands the descriptor to the QFile, so the returns after this block need no
    // close of their own.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refused(file.errorString());
    }
    // Again one byte over the bound, in case the file grows after fstat.
    QByteArray bytes = file.read(kHelpResourceMaxBytes + 1);
    if (bytes.size() > kHelpResourceMaxBytes)
        return refused(QStringLiteral("it is larger than %1 MiB").arg(kHelpResourceMaxBytes >> 20));
    return bytes;
}

} // namespace qfx::platform
