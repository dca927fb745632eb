// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/helpbook.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QToolButton;
class QUrl;

namespace qfx::gui {

// The help window: a book's contents, keyword index and full-text search on the left,
// the topic on the right, with back and forward.
class HelpViewer : public QWidget
{
    Q_OBJECT

public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Loads a book (again only when it is another file); false when it cannot be read.
    bool openBook(const QString& path);
    void showContents();
    void showIndex(const QString& keyword);
    void showTopic(int index);

    const platform::HelpBook& book() const { return m_book; }
    int currentTopic() const { return m_current; }

private:
    void fillLists();
    void filterIndex(const QString& text);
    void runSearch();
    void followLink(const QUrl& url);
    void stepHistory(int step);
    void display(int index);

    platform::HelpBook m_book;
    QString m_path;
    int m_current = -1;
    QTabWidget* m_tabs = nullptr;
    QListWidget* m_contents = nullptr;
    QLineEdit* m_indexText = nullptr;
    QListWidget* m_index = nullptr;
    QLineEdit* m_searchText = nullptr;
    QListWidget* m_results = nullptr;
    QTextBrowser* m_page = nullptr;
    QList<std::pair<QString, int>> m_keywords;
    QList<int> m_history;
    qsizetype m_historyPos = -1;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
};

} // namespace qfx::gui
