// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A help book: the program's help files are XML documents of topics, each with a title,
// index keywords and an XHTML body. This reads one and answers the viewer's questions
// (contents, keyword index, full-text search).

#include "common/result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace qfx::platform {

struct HelpTopic
{
    QString id;
    QString title;
    QStringList keywords;
    QString body;      // XHTML fragment
    QString plainText; // folded plain text, for searching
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

// Reads a help book; a damaged file gives an error naming the line and column.
Result<HelpBook> LoadHelpBook(const QString& path);

} // namespace qfx::platform
