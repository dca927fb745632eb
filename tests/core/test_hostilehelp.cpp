// SPDX-License-Identifier: GPL-3.0-or-later
// Help books from anyone: the reader's bounds (size, depth, topics, no document type and so
// no entities) and the files a book may name (only regular files of its own folder, of a
// bounded size), each refused without hanging on a device or a pipe.

#include "platform/helpbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace qfx;

namespace {

// The smallest sound topic, used as filler, so a row that repeats it or adds to it should be
// refused for the bound it breaks and not for its markup.
const QByteArray kTopic = "<topic id=\"t\" title=\"T\" keywords=\"k\"><p>text</p></topic>";

// Pastes inside between the root tags without escaping it, so callers must pass well-formed markup
// when they mean the book to be sound.
QByteArray book(const QByteArray& inside)
{
    return "<?xml version=\"1.0\"?>\n<helpbook title=\"B\">" + inside + "</helpbook>\n";
}

// Succeeds only if the file opens and write takes the full byte count. WriteOnly truncates, so
// hostile.hlp, rewritten for each row, holds nothing of the row before.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

// One folder tree on disk serves the whole class. initTestCase fills it, the tests then put their
// own .hlp files there, and m_dir deletes it with the object. Refusal tests check the error's text
// or code as well as the failure, so a book or file turned away for another reason fails the test.
class TestHostileHelp : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_folder;  // the book's folder
    QString m_outside; // a file beside it

private Q_SLOTS:
    // QtTest runs this once before the other slots and skips them if it fails, so they can rely on
    // these files and on m_folder and m_outside being set.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_folder = m_dir.filePath(u"book"_s);
        QVERIFY(QDir().mkpath(m_folder + u"/pictures"_s));
        m_outside = m_dir.filePath(u"secret.txt"_s);
        QVERIFY(writeFile(m_outside, "not the book's"));
        QVERIFY(writeFile(m_folder + u"/glass.png"_s, "PNG bytes"));
        QVERIFY(writeFile(m_folder + u"/pictures/shaker.png"_s, "more PNG bytes"));
        // One byte past the limit, the smallest size that has to be refused.
        QVERIFY(writeFile(m_folder + u"/huge.png"_s, QByteArray(platform::kHelpResourceMaxBytes + 1, 'x')));
        // Nobody ever writes to this pipe, so a plain blocking open for reading would hang the
        // test run. mkfifo wants a native path, hence encodeName.
        QCOMPARE(::mkfifo(QFile::encodeName(m_folder + u"/pipe.png"_s).constData(), 0600), 0);
        // The first argument is the target and the second the new link: away.png lies in the
        // book's folder but leads out of it, while alias.png stays inside.
        QVERIFY(QFile::link(m_outside, m_folder + u"/away.png"_s));
        QVERIFY(QFile::link(m_folder + u"/glass.png"_s, m_folder + u"/alias.png"_s));
    }

    void hostileBooksAreRefused_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("says");
        // Each entity from b to j stands for four of the one before, so &j; would expand to 4^9 =
        // 262144 copies of "ha", about half a million characters from a few hundred bytes.
        QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE helpbook [<!ENTITY a \"ha\">";
        for (char c = 'b'; c <= 'j'; ++c)
            laughs += QByteArray("<!ENTITY ") + c + " \"&" + char(c - 1) + ";&" + char(c - 1) + ";&" + char(c - 1) +
                      ";&" + char(c - 1) + ";\">";
        laughs += "]>\n<helpbook title=\"B\"><topic id=\"t\" title=\"&j;\"><p>&j;</p></topic></helpbook>";
        QTest::newRow("entities of a document type") << laughs << u"document type"_s;
        QTest::newRow("an outside entity")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE helpbook [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                          "<helpbook title=\"B\"><topic id=\"t\" title=\"T\"><p>&e;</p></topic></helpbook>")
            << u"document type"_s;
        // With helpbook and topic around them, the 70 divs reach a depth of 72 elements.
        // soundBookReads goes to 43 and must pass, so the bound has to lie between the two.
        QByteArray deep;
        for (int i = 0; i < 70; ++i)
            deep += "<div>";
        for (int i = 0; i < 70; ++i)
            deep += "</div>";
        QTest::newRow("nested too deep") << book("<topic id=\"t\" title=\"T\">" + deep + "</topic>") << u"nested"_s;
        QTest::newRow("too many topics") << book(kTopic.repeated(platform::kHelpBookMaxTopics + 1)) << u"topics"_s;
        // The dashes alone fill the limit and the markup around them goes past it. XML also
        // forbids a double hyphen inside a comment, so expecting "larger" makes sure that the size
        // is what gets reported.
        QTest::newRow("larger than a book may be")
            << book(kTopic + "<!--" + QByteArray(platform::kHelpBookMaxBytes, '-') + "-->") << u"larger"_s;
    }
    void hostileBooksAreRefused()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, says);
        const QString path = m_dir.filePath(u"hostile.hlp"_s);
        QVERIFY(writeFile(path, text));
        Result<platform::HelpBook> read = platform::LoadHelpBook(path);
        QVERIFY(!read);
        QVERIFY2(read.error().text.contains(says), qPrintable(read.error().text));
    }

    // A sound book within the bounds still reads, with the pictures its topics name.
    void soundBookReads()
    {
        QByteArray deep;
        for (int i = 0; i < 40; ++i)
            deep += "<div>";
        deep += "<img src=\"glass.png\"/>";
        for (int i = 0; i < 40; ++i)
            deep += "</div>";
        // Saved in m_folder, unlike hostile.hlp, so that glass.png lies beside the book that names
        // it.
        const QString path = m_folder + u"/sound.hlp"_s;
        // &amp; is predefined in XML and needs no document type, so it must still decode although
        // declared entities are refused.
        QVERIFY(writeFile(path, book("<topic id=\"t\" title=\"Fish &amp; Chips\">" + deep + "</topic>")));
        Result<platform::HelpBook> read = platform::LoadHelpBook(path);
        QVERIFY2(read, read ? "" : qPrintable(read.error().text));
        QCOMPARE(read->topics.size(), 1);
        QCOMPARE(read->topics.first().title, u"Fish & Chips"_s);
        QCOMPARE(read->topics.first().images, QStringList{u"glass.png"_s});
    }

    // A device or a pipe named as the book is refused at once, never read or waited on.
    void devicesAreNotBooks_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("/dev/zero") << u"/dev/zero"_s;
        QTest::newRow("a pipe") << u"%1/pipe.png"_s;
        QTest::newRow("a folder") << u"%1/pictures"_s;
    }
    void devicesAreNotBooks()
    {
        QFETCH(QString, path);
        // arg puts the book's folder in place of %1; a path without the mark, such as /dev/zero,
        // comes back unchanged.
        Result<platform::HelpBook> read = platform::LoadHelpBook(path.arg(m_folder));
        QVERIFY(!read);
        QCOMPARE(read.error().code, int(ErrHelpFile));
    }

    void namedFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // empty: refused
        QTest::newRow("beside the book") << u"glass.png"_s << QByteArray("PNG bytes");
        QTest::newRow("in a folder of the book") << u"pictures/shaker.png"_s << QByteArray("more PNG bytes");
        QTest::newRow("file: URL inside") << u"file:glass.png"_s << QByteArray("PNG bytes");
        QTest::newRow("a link to a file inside") << u"alias.png"_s << QByteArray("PNG bytes");
        QTest::newRow("up and out") << u"../secret.txt"_s << QByteArray();
        // m_outside is already set here, because QtTest calls the data functions after
        // initTestCase.
        QTest::newRow("an absolute path") << m_outside << QByteArray();
        QTest::newRow("a link to a file outside") << u"away.png"_s << QByteArray();
        QTest::newRow("/dev/zero") << u"/dev/zero"_s << QByteArray();
        QTest::newRow("file:///dev/zero") << u"file:///dev/zero"_s << QByteArray();
        QTest::newRow("/proc") << u"/proc/self/environ"_s << QByteArray();
        QTest::newRow("a pipe inside") << u"pipe.png"_s << QByteArray();
        QTest::newRow("a folder inside") << u"pictures"_s << QByteArray();
        QTest::newRow("too large") << u"huge.png"_s << QByteArray();
        QTest::newRow("another scheme") << u"http://example.org/glass.png"_s << QByteArray();
        QTest::newRow("a program") << u"exec:/bin/sh"_s << QByteArray();
        QTest::newRow("missing") << u"nothing.png"_s << QByteArray();
        QTest::newRow("empty") << QString() << QByteArray();
    }
    void namedFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        Result<QByteArray> read = platform::ReadHelpResource(m_folder, name);
        // Empty bytes mark a refusal, so this table can't describe an empty file that reads well.
        if (bytes.isEmpty()) {
            QVERIFY(!read);
            QVERIFY2(read.error().text.contains(u"is not shown"_s), qPrintable(read.error().text));
        } else {
            QVERIFY2(read, read ? "" : qPrintable(read.error().text));
            QCOMPARE(read.value(), bytes);
        }
    }
};

QTEST_GUILESS_MAIN(TestHostileHelp)
#include "test_hostilehelp.moc"
