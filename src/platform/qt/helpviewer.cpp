// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/helpviewer.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace qfx::gui {

namespace {

// The topic's page. What a topic names (a picture) comes only from the book's own folder,
// within the reader's bounds; anything else shows as missing. A refusal is empty bytes, not
// an empty value: for that the document would read the file itself.
class HelpPage : public QTextBrowser
{
public:
    // Set by openBook as soon as a book has loaded; while it is empty, each resource request is
    // refused.
    QString bookFolder;

    // The document asks here for whatever a topic refers to, such as the picture of an img tag.
    // The name is handed on together with the book's folder, and ReadHelpResource decides whether
    // it may be read.
    QVariant loadResource(int type, const QUrl& name) override
    {
        Q_UNUSED(type);
        if (bookFolder.isEmpty())
            return QByteArray();
        Result<QByteArray> bytes = platform::ReadHelpResource(bookFolder, name.toString());
        return bytes ? bytes.value() : QByteArray();
    }
};

// The index as shown: keywords that differ only in letter case are one entry (the first
// spelling); one that leads to several topics gets an entry per topic, named after it.
QList<std::pair<QString, int>> mergedIndex(const platform::HelpBook& book)
{
    // The grouping below compares an entry only with those right after it, so it relies on
    // keywordIndex returning the spellings of one keyword side by side.
    const QList<std::pair<QString, int>> all = book.keywordIndex();
    QList<std::pair<QString, int>> merged;
    // i is the first entry of a run of equal keywords and end is one past its last. For ("Ice",
    // 3), ("ice", 3), ("ice", 5) the run is 0 to 3 and its topics are 3 and 5, which gives two
    // entries, both spelled "Ice" and each followed by its topic's title.
    for (qsizetype i = 0; i < all.size();) {
        qsizetype end = i + 1;
        while (end < all.size() && all[end].first.compare(all[i].first, Qt::CaseInsensitive) == 0)
            ++end;
        QList<int> topics;
        for (qsizetype j = i; j < end; ++j) {
            // Two spellings may lead to the same topic, which must be listed once.
            if (!topics.contains(all[j].second))
                topics.append(all[j].second);
        }
        const QString& keyword = all[i].first;
        if (topics.size() == 1) {
            merged.append({keyword, topics.first()});
        } else {
            // The two-argument arg fills both places in one pass, so a percent sign and digit
            // inside a keyword are not taken for a place to fill.
            for (int topic : std::as_const(topics))
                merged.append({QStringLiteral("%1 (%2)").arg(keyword, book.topics[topic].title), topic});
        }
        i = end;
    }
    return merged;
}

} // namespace

// Builds the tabs on the left and the topic page on the right, then connects them. No book is
// loaded here, so the lists stay empty until openBook succeeds. Qt::Window keeps this a window of
// its own even when it has a parent.
HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    resize(900, 640);

    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("tabHelp"));
    m_tabs->setAccessibleName(tr("Help"));

    m_contents = new QListWidget;
    m_contents->setObjectName(QStringLiteral("lstContents"));
    m_contents->setAccessibleName(tr("Contents"));
    // Long topic titles wrap instead of being cut off.
    m_contents->setWordWrap(true);
    m_contents->setTextElideMode(Qt::ElideNone);
    // The order in which the tabs are added matters: showContents and showIndex select them by
    // position, 0 and 1.
    m_tabs->addTab(m_contents, tr("&Contents"));

    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    m_indexText = new QLineEdit;
    m_indexText->setObjectName(QStringLiteral("txtIndex"));
    m_indexText->setAccessibleName(tr("Keyword"));
    m_indexText->setPlaceholderText(tr("Type a keyword"));
    m_index = new QListWidget;
    m_index->setObjectName(QStringLiteral("lstIndex"));
    m_index->setAccessibleName(tr("Index"));
    m_index->setWordWrap(true);
    indexLayout->addWidget(m_indexText);
    indexLayout->addWidget(m_index);
    m_tabs->addTab(indexPage, tr("&Index"));

    auto* searchPage = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPage);
    auto* searchRow = new QHBoxLayout;
    m_searchText = new QLineEdit;
    m_searchText->setObjectName(QStringLiteral("txtSearch"));
    m_searchText->setAccessibleName(tr("Words to find"));
    m_searchText->setPlaceholderText(tr("Words to find"));
    auto* searchButton = new QPushButton(tr("&Find"));
    searchButton->setObjectName(QStringLiteral("cmdFind"));
    searchRow->addWidget(m_searchText);
    searchRow->addWidget(searchButton);
    m_results = new QListWidget;
    m_results->setObjectName(QStringLiteral("lstResults"));
    m_results->setAccessibleName(tr("Topics found"));
    searchLayout->addLayout(searchRow);
    searchLayout->addWidget(m_results);
    m_tabs->addTab(searchPage, tr("&Search"));
    // Alt+S and Alt+I (the tabs' keys) put the cursor in the page's box, ready for typing.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this, indexPage, searchPage](int index) {
        if (m_tabs->widget(index) == searchPage)
            m_searchText->setFocus(Qt::ShortcutFocusReason);
        else if (m_tabs->widget(index) == indexPage)
            m_indexText->setFocus(Qt::ShortcutFocusReason);
    });

    m_page = new HelpPage;
    m_page->setObjectName(QStringLiteral("txtTopic"));
    m_page->setAccessibleName(tr("Topic"));
    // The browser must not load a clicked link itself; it only emits anchorClicked, and followLink
    // decides what to do.
    m_page->setOpenLinks(false);
    m_page->document()->setDocumentMargin(18);

    auto* back = new QToolButton;
    back->setObjectName(QStringLiteral("cmdBack"));
    back->setText(tr("< &Back"));
    auto* forward = new QToolButton;
    forward->setObjectName(QStringLiteral("cmdForward"));
    forward->setText(tr("For&ward >"));
    back->setEnabled(false);
    forward->setEnabled(false);

    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto* nav = new QHBoxLayout;
    nav->addWidget(back);
    nav->addWidget(forward);
    nav->addStretch();
    auto* close = new QPushButton(tr("Close"));
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setAutoDefault(false);
    nav->addWidget(close);
    // Closing only hides the window, since WA_DeleteOnClose is not set here; the book and the
    // history are kept for the next time.
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    rightLayout->addLayout(nav);
    rightLayout->addWidget(m_page);

    auto* split = new QSplitter;
    split->addWidget(m_tabs);
    split->addWidget(right);
    // Only the topic's side gets a stretch factor, so extra width goes to the text and not to the
    // lists.
    split->setStretchFactor(1, 3);
    split->setSizes({260, 640});
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(split);

    // A row number is also a topic index, because fillLists adds one item per topic in book order.
    // The row is -1 when the list has no current item.
    connect(m_contents, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            showTopic(row);
    });
    connect(m_indexText, &QLineEdit::textChanged, this, &HelpViewer::filterIndex);
    // Serves the index and the search results alike, as both keep the topic index under
    // Qt::UserRole.
    auto openIndexEntry = [this](QListWidgetItem* item) {
        if (item)
            showTopic(item->data(Qt::UserRole).toInt());
    };
    // Depending on the platform's style a click can raise both signals; the second does nothing,
    // because showTopic ignores the topic already on the page.
    connect(m_index, &QListWidget::itemActivated, this, openIndexEntry);
    connect(m_index, &QListWidget::itemClicked, this, openIndexEntry);
    // Enter opens the first keyword that the filter left in the list.
    connect(m_indexText, &QLineEdit::returnPressed, this, [this, openIndexEntry] {
        if (m_index->count() > 0)
            openIndexEntry(m_index->item(0));
    });
    connect(searchButton, &QPushButton::clicked, this, &HelpViewer::runSearch);
    connect(m_searchText, &QLineEdit::returnPressed, this, &HelpViewer::runSearch);
    connect(m_results, &QListWidget::itemClicked, this, openIndexEntry);
    connect(m_results, &QListWidget::itemActivated, this, openIndexEntry);
    connect(m_page, &QTextBrowser::anchorClicked, this, &HelpViewer::followLink);
    m_back = back;
    m_forward = forward;
    connect(back, &QToolButton::clicked, this, [this] { stepHistory(-1); });
    connect(forward, &QToolButton::clicked, this, [this] { stepHistory(+1); });
}

// Moves through the history without changing it. It calls display and not showTopic, which would
// cut off the entries ahead and append a new one.
void HelpViewer::stepHistory(int step)
{
    const qsizetype to = m_historyPos + step;
    if (to < 0 || to >= m_history.size())
        return;
    m_historyPos = to;
    display(m_history[to]);
}

// Puts a topic on the page and brings the list and the buttons in line with it. The index must be
// valid, and m_historyPos must already be updated, because the button states are worked out from
// it.
void HelpViewer::display(int index)
{
    const platform::HelpTopic& t = m_book.topics[index];
    m_current = index;
    // The title is plain text and has to be escaped; the body goes in as HTML.
    m_page->setHtml(QStringLiteral("<h1>%1</h1>%2").arg(t.title.toHtmlEscaped(), t.body));
    // Selecting the row would otherwise emit currentRowChanged and call back into showTopic.
    m_contents->blockSignals(true);
    m_contents->setCurrentRow(index);
    m_contents->blockSignals(false);
    // With three entries and position 1 both buttons are enabled; at position 2 the forward test
    // is 3 < 3, so only Back is.
    m_back->setEnabled(m_historyPos > 0);
    m_forward->setEnabled(m_historyPos + 1 < m_history.size());
}

// The book is first loaded into a local result, so a failed load leaves the old book, its history
// and the page as they were.
bool HelpViewer::openBook(const QString& path)
{
    const QString canonical = QFileInfo(path).absoluteFilePath();
    // A book without topics is read again even when the path is the same.
    if (canonical == m_path && !m_book.topics.isEmpty())
        return true;
    Result<platform::HelpBook> loaded = platform::LoadHelpBook(path);
    if (!loaded)
        return false;
    m_book = std::move(loaded.value());
    m_path = canonical;
    // The cast holds because the constructor always creates m_page as a HelpPage. The folder has
    // to be set before a topic is displayed, or its pictures would be looked for in the previous
    // book's folder.
    static_cast<HelpPage*>(m_page)->bookFolder = QFileInfo(canonical).absolutePath();
    // Topic indexes of the old book mean nothing in the new one. Without this reset showTopic(0)
    // would also be ignored if the old book stood at its first topic.
    m_current = -1;
    m_history.clear();
    m_historyPos = -1;
    setWindowTitle(m_book.title.isEmpty() ? tr("Quaffix Help") : m_book.title);
    fillLists();
    return true;
}

void HelpViewer::fillLists()
{
    // Signals are blocked so that rebuilding the list cannot open a topic.
    m_contents->blockSignals(true);
    m_contents->clear();
    for (const platform::HelpTopic& t : std::as_const(m_book.topics))
        m_contents->addItem(t.title);
    m_contents->blockSignals(false);
    m_keywords = mergedIndex(m_book);
    // Text still in the keyword box goes on filtering the new book's index. The search results are
    // dropped, because they hold indexes into the old book.
    filterIndex(m_indexText->text());
    m_results->clear();
}

// Rebuilds the index list from m_keywords at each change of the text, matching the start of a
// keyword in either letter case: "gi" keeps "Gin" and "ginger" but not "Sloe gin". Empty text
// shows the whole index.
void HelpViewer::filterIndex(const QString& text)
{
    m_index->clear();
    for (const auto& [keyword, topic] : std::as_const(m_keywords)) {
        if (!text.isEmpty() && !keyword.startsWith(text, Qt::CaseInsensitive))
            continue;
        auto* item = new QListWidgetItem(keyword);
        // The topic travels with the item, since a row in the filtered list says nothing about the
        // topic's index.
        item->setData(Qt::UserRole, topic);
        m_index->addItem(item);
    }
}

void HelpViewer::runSearch()
{
    m_results->clear();
    const QList<int> hits = m_book.search(m_searchText->text());
    for (int i : hits) {
        auto* item = new QListWidgetItem(m_book.topics[i].title);
        item->setData(Qt::UserRole, i);
        m_results->addItem(item);
    }
    // The notice appears only if something was typed; a search for blanks just leaves the list
    // empty.
    if (hits.isEmpty() && !m_searchText->text().trimmed().isEmpty()) {
        auto* none = new QListWidgetItem(tr("No topic holds every word."));
        // A click on the notice reaches showTopic with -1, which its range check turns away.
        none->setData(Qt::UserRole, -1);
        none->setFlags(Qt::ItemIsEnabled);
        m_results->addItem(none);
    }
}

void HelpViewer::showContents()
{
    m_tabs->setCurrentIndex(0);
    showTopic(0);
}

// Setting the text runs filterIndex through textChanged. A topic already on the page stays there;
// only a newly opened book gets its first topic shown.
void HelpViewer::showIndex(const QString& keyword)
{
    m_tabs->setCurrentIndex(1);
    m_indexText->setText(keyword);
    m_indexText->setFocus();
    if (m_current < 0)
        showTopic(0);
}

// The way in for each newly chosen topic, and the only place where the history grows. An index
// outside the book is ignored, which covers an empty book too.
void HelpViewer::showTopic(int index)
{
    if (index < 0 || index >= m_book.topics.size())
        return;
    if (index == m_current)
        return;
    // Going to a new topic drops the entries ahead of the current one. With history 0, 4, 7 at
    // position 0, showing topic 2 leaves 0, 2 and position 1. At position -1 the list is cut to
    // nothing first.
    m_history.resize(m_historyPos + 1);
    m_history.append(index);
    m_historyPos = m_history.size() - 1;
    display(index);
}

// Follows links inside the book only: one without a scheme, such as "#mixing", is looked up by its
// fragment. Links with a scheme, web addresses among them, do nothing.
void HelpViewer::followLink(const QUrl& url)
{
    if (url.scheme().isEmpty() && !url.fragment().isEmpty()) {
        const int i = m_book.indexOf(url.fragment());
        if (i >= 0)
            showTopic(i);
    }
}

} // namespace qfx::gui
