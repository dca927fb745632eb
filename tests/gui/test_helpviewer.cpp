// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: contents, keyword index, search, links and history.

#include "platform/qt/helpviewer.h"
#include "platform/qt/qtplatform.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTextDocument>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <sys/stat.h>

using namespace qfx;
using qfx::Result;

// Writes small help books into a temporary folder, opens them in a viewer and works it through its
// named child widgets, by text, keys, clicks and emitted link signals. The outcome is read back
// from currentTopic, the page text and the list entries. Most tests share the book that
// initTestCase writes and count on its topic order, but each makes its own viewer. Two tests go
// another way: one opens help through the platform object, the other loads the bundled books
// without a window.
class TestHelpViewer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void contentsAndLinks();
    void indexFilters();
    void searchLists();
    void platformHelpWindow();
    void indexMergesCaseAndCloses();
    void tabKeysFocusTheBox_data();
    void tabKeysFocusTheBox();
    void bundledBooksLoad_data();
    void bundledBooksLoad();
    void hostilePicturesAndLinks();

private:
    QTemporaryDir m_dir;
    QString m_book;
};

void TestHelpViewer::initTestCase()
{
    m_book = m_dir.filePath(QStringLiteral("guide.hlp"));
    QFile f(m_book);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The order of the topics matters: the tests expect contents, views and cabinet at positions
    // 0, 1 and 2. The keywords make 1 + 2 + 2 = 5 index entries. The file is closed when f goes
    // out of scope, before a test opens the book.
    f.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<helpbook title="Test Guide">
  <topic id="contents" title="Contents" keywords="contents"><p>Go to <a href="#views">views</a>.</p></topic>
  <topic id="views" title="Drink Views" keywords="views;by liquor"><p>The tree.</p></topic>
  <topic id="cabinet" title="Liquor Cabinet" keywords="cabinet;liquor cabinet"><p>What you have on hand.</p></topic>
</helpbook>)");
}

// A book whose pictures name a device, a pipe and a file outside its folder: the topic shows
// (those pictures missing, the book's own picture there), and a link to a file leads nowhere.
void TestHelpViewer::hostilePicturesAndLinks()
{
    // The book gets a folder of its own so that "../guide.hlp" names a file that does exist, the
    // shared book. A picture missing there means it was refused, not that the path was wrong.
    const QString folder = m_dir.filePath(QStringLiteral("hostile"));
    QVERIFY(QDir().mkpath(folder));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(folder + QStringLiteral("/glass.png")));
    // Opening a pipe for reading normally blocks until something writes to it, and nothing here
    // does, so a viewer that tried to read this picture would hang the test.
    QCOMPARE(::mkfifo(QFile::encodeName(folder + QStringLiteral("/pipe.png")).constData(), 0600), 0);
    const QString path = folder + QStringLiteral("/hostile.hlp");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(R"(<?xml version="1.0"?>
<helpbook title="Hostile">
  <topic id="a" title="Pictures"><p><img src="/dev/zero"/><img src="pipe.png"/><img src="../guide.hlp"/>
  <img src="glass.png"/> <a href="file:///etc/passwd">secrets</a> <a href="#b">on</a></p></topic>
  <topic id="b" title="Second"><p>Second topic.</p></topic>
</helpbook>)");
    // The book is read back in this same function, so its text must leave the buffer first.
    f.close();
    gui::HelpViewer viewer;
    QVERIFY(viewer.openBook(path));
    viewer.showContents();
    auto* page = viewer.findChild<QTextBrowser*>(QStringLiteral("txtTopic"));
    QVERIFY(page->toPlainText().contains(QStringLiteral("secrets")));
    // Asks the document for a picture by the name used in the topic. A resource that was not
    // loaded comes back as an invalid variant, which turns into an empty byte array and counts as
    // not shown.
    const auto shown = [&](const char* name) {
        // Bytes as read, or the picture the page made of them.
        const QVariant v = page->document()->resource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(name)));
        if (v.typeId() == QMetaType::QImage)
            return !v.value<QImage>().isNull();
        if (v.typeId() == QMetaType::QPixmap)
            return !v.value<QPixmap>().isNull();
        return !v.toByteArray().isEmpty();
    };
    QVERIFY(shown("glass.png"));
    QVERIFY(!shown("/dev/zero"));
    QVERIFY(!shown("pipe.png"));
    QVERIFY(!shown("../guide.hlp"));
    // Emitting the signal takes the place of a mouse click on the link.
    Q_EMIT page->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
    // Two checks, because the viewer could keep its topic number and still put the file's text on
    // the page.
    QCOMPARE(viewer.currentTopic(), 0);
    QVERIFY(!page->toPlainText().contains(QStringLiteral("root:")));
    // A good link after the refused one shows that the viewer still follows links.
    Q_EMIT page->anchorClicked(QUrl(QStringLiteral("#b")));
    QCOMPARE(viewer.currentTopic(), 1);
}

void TestHelpViewer::contentsAndLinks()
{
    gui::HelpViewer viewer;
    QVERIFY(viewer.openBook(m_book));
    QCOMPARE(viewer.windowTitle(), QStringLiteral("Test Guide"));
    viewer.showContents();
    QCOMPARE(viewer.currentTopic(), 0);
    auto* page = viewer.findChild<QTextBrowser*>(QStringLiteral("txtTopic"));
    QVERIFY(page->toPlainText().contains(QStringLiteral("Go to views")));
    Q_EMIT page->anchorClicked(QUrl(QStringLiteral("#views")));
    QCOMPARE(viewer.currentTopic(), 1);
    auto* back = viewer.findChild<QToolButton*>(QStringLiteral("cmdBack"));
    auto* forward = viewer.findChild<QToolButton*>(QStringLiteral("cmdForward"));
    // One step from topic 0 to topic 1 leaves something to go back to and nothing ahead. Going
    // back to 0 is what enables the forward button.
    QVERIFY(back->isEnabled());
    QVERIFY(!forward->isEnabled());
    back->click();
    QCOMPARE(viewer.currentTopic(), 0);
    QVERIFY(forward->isEnabled());
    forward->click();
    QCOMPARE(viewer.currentTopic(), 1);
    // A link to a topic that does not exist goes nowhere.
    Q_EMIT page->anchorClicked(QUrl(QStringLiteral("#nowhere")));
    QCOMPARE(viewer.currentTopic(), 1);
    QVERIFY(!viewer.openBook(m_dir.filePath(QStringLiteral("missing.hlp"))));
}

void TestHelpViewer::indexFilters()
{
    gui::HelpViewer viewer;
    QVERIFY(viewer.openBook(m_book));
    viewer.showIndex(QString());
    auto* index = viewer.findChild<QListWidget*>(QStringLiteral("lstIndex"));
    auto* text = viewer.findChild<QLineEdit*>(QStringLiteral("txtIndex"));
    // An empty filter lists all five keywords of the book.
    QCOMPARE(index->count(), 5);
    // The filter ignores case and matches the start of a keyword: "liquor cabinet" stays, while
    // "by liquor" goes although it contains the same letters.
    text->setText(QStringLiteral("LIQ"));
    QCOMPARE(index->count(), 1);
    QCOMPARE(index->item(0)->text(), QStringLiteral("liquor cabinet"));
    // Return in the box opens the topic of the entry that is left, the cabinet at position 2.
    QTest::keyClick(text, Qt::Key_Return);
    QCOMPARE(viewer.currentTopic(), 2);
}

void TestHelpViewer::searchLists()
{
    gui::HelpViewer viewer;
    QVERIFY(viewer.openBook(m_book));
    auto* text = viewer.findChild<QLineEdit*>(QStringLiteral("txtSearch"));
    auto* results = viewer.findChild<QListWidget*>(QStringLiteral("lstResults"));
    // The word stands only in the body of "Drink Views", not in its title or keywords, so a hit
    // proves that the topic text is searched.
    text->setText(QStringLiteral("tree"));
    QTest::keyClick(text, Qt::Key_Return);
    QCOMPARE(results->count(), 1);
    QCOMPARE(results->item(0)->text(), QStringLiteral("Drink Views"));
    text->setText(QStringLiteral("whisky"));
    QTest::keyClick(text, Qt::Key_Return);
    // A search without hits still leaves one row, which holds the message. The count alone cannot
    // tell it from a single hit, so the text is compared too.
    QCOMPARE(results->count(), 1);
    QCOMPARE(results->item(0)->text(), QStringLiteral("No topic holds every word."));
}

void TestHelpViewer::platformHelpWindow()
{
    gui::QtPlatform platform;
    platform.showHelp(m_book, platform::HelpCommand::Contents, QString());
    gui::HelpViewer* viewer = nullptr;
    // The window is looked up among the application's top-level widgets; the pointer stays null if
    // there is none, and the next check stops the test.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = dynamic_cast<gui::HelpViewer*>(w))
            viewer = v;
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->currentTopic(), 0);
    // Help never keeps the program running once the main window is gone.
    QVERIFY(!viewer->testAttribute(Qt::WA_QuitOnClose));

    // Opened from a modal dialog, the help window belongs to that dialog so it takes input.
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    // The dialog has to be the active modal widget before help is asked for again, since the test
    // expects the help window to move to it.
    QTRY_COMPARE(QApplication::activeModalWidget(), &dialog);
    platform.showHelp(m_book, platform::HelpCommand::Search, QStringLiteral("liq"));
    QCOMPARE(viewer->parentWidget(), &dialog);
    // In Qt, giving a widget a new parent can clear its window flags and embed it in that parent.
    // These two checks make sure that it is still a window of its own and that its close attribute
    // survived the move.
    QVERIFY(viewer->isWindow());
    QVERIFY(!viewer->testAttribute(Qt::WA_QuitOnClose));
    dialog.hide();
    // With the dialog hidden, help must let go of it. A viewer that was still its child would be
    // deleted along with the dialog at the end of this function.
    platform.showHelp(m_book, platform::HelpCommand::Contents, QString());
    QCOMPARE(viewer->parentWidget(), nullptr);
}

void TestHelpViewer::bundledBooksLoad_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("user guide") << QStringLiteral("quafx50u.hlp");
    QTest::newRow("search book") << QStringLiteral("quafx40.hlp");
    QTest::newRow("beer guide") << QStringLiteral("beerhlp.hlp");
}

void TestHelpViewer::bundledBooksLoad()
{
    QFETCH(QString, file);
    const QString path = QStringLiteral(QFX_BIN_DIR "/") + file;
    Result<platform::HelpBook> loaded = platform::LoadHelpBook(path);
    // The macro may build its message even when the check passes, so the error is read only if
    // loading failed.
    QVERIFY2(loaded.ok(), qPrintable(loaded.ok() ? QString() : loaded.error().text));
    const platform::HelpBook& book = loaded.value();
    QVERIFY(book.topics.size() >= 10);
    // The shipped index has no keyword twice in different letter case within a topic.
    for (const platform::HelpTopic& t : book.topics) {
        // The list starts afresh for each topic, so a keyword shared by two topics is allowed.
        QStringList seen;
        for (const QString& k : t.keywords) {
            QVERIFY2(!seen.contains(k, Qt::CaseInsensitive), qPrintable(t.id + QStringLiteral(": ") + k));
            seen << k;
        }
    }
    // Every link leads to a topic of the same book.
    for (const platform::HelpTopic& t : book.topics) {
        qsizetype at = 0;
        while ((at = t.body.indexOf(QStringLiteral("href=\"#"), at)) >= 0) {
            // The pattern is seven characters long, so this moves to the first character of the
            // id. In <a href="#views"> the match is at 3, the id starts at 10 and the closing
            // quote is at 15, which gives mid(10, 5), "views". Moving on also keeps the loop from
            // finding the same link again.
            at += 7;
            const QString id = t.body.mid(at, t.body.indexOf(u'"', at) - at);
            QVERIFY2(book.indexOf(id) >= 0, qPrintable(t.id + QStringLiteral(" links to ") + id));
        }
    }
}

// Keywords that differ only in case are one index entry; one keyword of two topics is an
// entry per topic. Esc and the Close button close the window.
void TestHelpViewer::indexMergesCaseAndCloses()
{
    const QString path = m_dir.filePath(QStringLiteral("cases.hlp"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<helpbook title="Cases">
  <topic id="a" title="Glasses" keywords="Glass;glass;Shaker"><p>A.</p></topic>
  <topic id="b" title="Bar Tools" keywords="shaker;GLASS"><p>B.</p></topic>
  <topic id="c" title="Ice" keywords="ice"><p>C.</p></topic>
</helpbook>)");
    f.close();
    gui::HelpViewer viewer;
    QVERIFY(viewer.openBook(path));
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    auto* index = viewer.findChild<QListWidget*>(QStringLiteral("lstIndex"));
    QStringList entries;
    for (int i = 0; i < index->count(); ++i)
        entries << index->item(i)->text();
    // Entries are sorted without regard to case, and equal ones keep the order of the topics. The
    // first spelling met is used throughout, so "GLASS" of the second topic shows as "Glass". The
    // topic title is added only where several topics share the keyword, which leaves "ice" bare.
    QCOMPARE(entries,
             (QStringList{QStringLiteral("Glass (Glasses)"), QStringLiteral("Glass (Bar Tools)"), QStringLiteral("ice"),
                          QStringLiteral("Shaker (Glasses)"), QStringLiteral("Shaker (Bar Tools)")}));
    // Each entry carries the position of its topic: "Glass (Bar Tools)" leads to the second topic,
    // 1.
    QCOMPARE(index->item(1)->data(Qt::UserRole).toInt(), 1);

    QTest::keyClick(&viewer, Qt::Key_Escape);
    QVERIFY(!viewer.isVisible());
    // Escape hid the window, so it is shown again to give the Close button something to close.
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    auto* close = viewer.findChild<QPushButton*>(QStringLiteral("cmdClose"));
    QVERIFY(close);
    close->click();
    QVERIFY(!viewer.isVisible());
}

void TestHelpViewer::tabKeysFocusTheBox_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("box");
    QTest::newRow("Alt+S") << int(Qt::Key_S) << QStringLiteral("txtSearch");
    QTest::newRow("Alt+I") << int(Qt::Key_I) << QStringLiteral("txtIndex");
}

void TestHelpViewer::tabKeysFocusTheBox()
{
    QFETCH(int, key);
    QFETCH(QString, box);
    gui::HelpViewer viewer;
    QVERIFY(viewer.openBook(m_book));
    viewer.show();
    viewer.activateWindow();
    // Keyboard focus goes to widgets of the active window, so the key is sent only once the viewer
    // is active.
    QVERIFY(QTest::qWaitForWindowActive(&viewer));
    QTest::keyClick(&viewer, static_cast<Qt::Key>(key), Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), viewer.findChild<QLineEdit*>(box));
}

QTEST_MAIN(TestHelpViewer)
#include "test_helpviewer.moc"
