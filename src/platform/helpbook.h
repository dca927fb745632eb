// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A help book: the program's help files are XML documents of topics, each with a title,
// index keywords and an XHTML body. This reads one and answers the viewer's questions
// (contents, keyword index, full-text search).

#include "common/result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace qfx::platform {

// A help book may come from anyone: it is read within these bounds, and what it names (a
// picture) is read only from its own folder.
inline constexpr qint64 kHelpBookMaxBytes = qint64(16) << 20; // the file
inline constexpr int kHelpBookMaxDepth = 64;                  // elements within elements
inline constexpr int kHelpBookMaxTopics = 10000;
inline constexpr qint64 kHelpResourceMaxBytes = qint64(8) << 20; // one picture

struct HelpTopic
{
    QString id;
    QString title;
    QStringList keywords;
    QString body;       // XHTML fragment
    QString plainText;  // folded plain text, for searching
    QStringList images; // the src of every <img>, as written
};

class HelpBook
{
public:
    QString title;
    QList<HelpTopic> topics;

    int indexOf(const QString& id) const;
    // Every keyword with the topic it leads to, in alphabetical order (letter case ignored).
    QList<std::pair<QString, int>> keywordIndex() const;
    // Topics holding every word of the query, those with a word in the title first.
    QList<int> search(const QString& query) const;
};

// Reads a help book; a damaged file gives an error naming the line and column. A file over
// kHelpBookMaxBytes, elements nested deeper than kHelpBookMaxDepth, more topics than
// kHelpBookMaxTopics and any document type declaration (the way to entities) are refused.
Result<HelpBook> LoadHelpBook(const QString& path);

// The bytes of a file a book names (a picture), for the viewer. Only a regular file inside
// the book's folder (links followed, then checked), of at most kHelpResourceMaxBytes, with a
// relative name or a file: URL; anything else (another scheme, a path outside, a device, a
// pipe) is refused without being opened or read.
Result<QByteArray> ReadHelpResource(const QString& bookFolder, const QString& name);

} // namespace qfx::platform
