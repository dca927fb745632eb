// SPDX-License-Identifier: GPL-3.0-or-later
// Window placement, help books and how a window shows an error.

#include "platform/centering.h"
#include "platform/filenames.h"
#include "platform/errormessage.h"
#include "platform/helpbook.h"
#include "platform/scripted/scriptedplatform.h"

#include <QTemporaryDir>
#include <QTest>

using namespace qfx::platform;
using namespace Qt::Literals::StringLiterals;
using qfx::Result;

// Checks the helpers that windows rely on by calling them with plain values and comparing the
// results, with no real window or dialog involved. Positions and file names come from data tables,
// and help books are written to a temporary folder and loaded from there. Questions, notices and
// errors go to a scripted platform, which hands out queued answers and records each message, so
// the tests can look at text, icon, title and buttons afterwards.
class TestPlatform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void centerPlacement_data();
    void centerPlacement();
    void twips();
    void saveNameGetsTheFilterExtension_data();
    void saveNameGetsTheFilterExtension();
    void helpBookReads();
    void helpBookDamaged_data();
    void helpBookDamaged();
    void scriptedAnswers();
    void errorMessages_data();
    void errorMessages();

private:
    // Writes to one fixed name, so a second call for the same folder replaces the first book. The
    // file is closed on return, before the caller loads it, and the caller must keep the folder
    // object alive, since its destructor deletes the files. A failed open ends the whole run, as
    // no result would mean anything without the fixture.
    static QString writeFile(const QTemporaryDir& dir, const QByteArray& content)
    {
        const QString path = dir.filePath(QStringLiteral("book.hlp"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write fixture");
        f.write(content);
        return path;
    }
};

void TestPlatform::saveNameGetsTheFilterExtension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("result");
    // The extension is taken as the filter spells it, here in capitals.
    QTest::newRow("typed without extension")
        << u"/home/u/party"_s << u"Shopping Lists (*.LST)"_s << u"/home/u/party.LST"_s;
    // An extension that is already there is left alone, even when its letter case differs from the
    // filter's.
    QTest::newRow("typed with extension")
        << u"/home/u/party.lst"_s << u"Shopping Lists (*.LST)"_s << u"/home/u/party.lst"_s;
    QTest::newRow("other extension kept")
        << u"/home/u/party.txt"_s << u"Shopping Lists (*.LST)"_s << u"/home/u/party.txt"_s;
    // Only the last part of the path is searched for an extension; the dot in "u.v" does not
    // count.
    QTest::newRow("a dot in the folder only")
        << u"/home/u.v/party"_s << u"Drink Exchange Files (*.qdx)"_s << u"/home/u.v/party.qdx"_s;
    // A bare wildcard names no extension, so nothing can be added.
    QTest::newRow("any file") << u"/home/u/party"_s << u"All Files (*)"_s << u"/home/u/party"_s;
    QTest::newRow("any file, dotted") << u"/home/u/party"_s << u"All Files (*.*)"_s << u"/home/u/party"_s;
    QTest::newRow("first of several patterns") << u"/tmp/x"_s << u"PDF Files (*.pdf *.PDF)"_s << u"/tmp/x.pdf"_s;
    QTest::newRow("no filter") << u"/tmp/x"_s << QString() << u"/tmp/x"_s;
}

// Every save dialog: a name typed without an extension gets the chosen file type's.
void TestPlatform::saveNameGetsTheFilterExtension()
{
    QFETCH(QString, path);
    QFETCH(QString, filter);
    QFETCH(QString, result);
    QCOMPARE(WithFilterExtension(path, filter), result);
}

void TestPlatform::centerPlacement_data()
{
    QTest::addColumn<int>("screenW");
    QTest::addColumn<int>("screenH");
    QTest::addColumn<int>("winW");
    QTest::addColumn<int>("winH");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    // Each side is half of what the window leaves free: (19200 - 9600) / 2 = 4800 and (14400 -
    // 7200) / 2 = 3600.
    QTest::newRow("centred") << 19200 << 14400 << 9600 << 7200 << 4800 << 3600;
    // Half the free width would be (19200 - 20000) / 2 = -400, so the left edge is set to the
    // minimum of 100. The top is worked out on its own and stays centred.
    QTest::newRow("wider than the screen") << 19200 << 14400 << 20000 << 7200 << 100 << 3600;
    QTest::newRow("taller than the screen") << 19200 << 14400 << 9600 << 15000 << 4800 << 100;
    // Here the window fits, but centring would give 50 and 75; both are raised to 100.
    QTest::newRow("centre less than 100 from the edge") << 10000 << 10000 << 9900 << 9850 << 100 << 100;
    QTest::newRow("exactly 100 from the edge") << 10000 << 10000 << 9800 << 9800 << 100 << 100;
    // (10200 - 10000) / 2 is exactly 100, the limit itself, so centring and the minimum agree.
    QTest::newRow("fits exactly at 100 twips") << 10200 << 10200 << 10000 << 10000 << 100 << 100;
}

void TestPlatform::centerPlacement()
{
    QFETCH(int, screenW);
    QFETCH(int, screenH);
    QFETCH(int, winW);
    QFETCH(int, winH);
    QFETCH(int, left);
    QFETCH(int, top);
    const Placement p = CenterPlacement(screenW, screenH, winW, winH);
    QCOMPARE(p.left, left);
    QCOMPARE(p.top, top);
}

void TestPlatform::twips()
{
    // A twip is 1/1440 of an inch, so 96 pixels at 96 dpi are one inch, or 1440 twips.
    QCOMPARE(PixelsToTwips(96, 96.0), 1440);
    QCOMPARE(TwipsToPixels(1440, 96.0), 96);
    // 100 * 96 / 1440 is 6.67 and gives 7, while the next line's 100 * 192 / 1440 is 13.33 and
    // gives 13: the result is rounded to the nearest pixel, not cut off.
    QCOMPARE(TwipsToPixels(100, 96.0), 7);
    QCOMPARE(TwipsToPixels(100, 192.0), 13);
    QCOMPARE(PixelsToTwips(10, 0.0), 150); // no resolution known: 96 dpi
}

void TestPlatform::helpBookReads()
{
    QTemporaryDir dir;
    // The text starts right after the opening bracket because an XML declaration must be the very
    // first thing in a file. The three topics share some words on purpose, so that the searches
    // below have an order to get right.
    const QString path = writeFile(dir, R"(<?xml version="1.0" encoding="UTF-8"?>
<helpbook title="Guide">
  <topic id="contents" title="Contents" keywords="contents">
    <p>See <a href="#views">the views</a> &amp; more.</p>
  </topic>
  <topic id="views" title="Drink Views" keywords="views;By Liquor; tree">
    <p>The <b>tree</b> lists drinks by primary liquor.</p>
  </topic>
  <topic id="beer" title="Beer Styles" keywords="Ale;lager">
    <p>Lagers and ales; a Märzen is malty.</p>
  </topic>
</helpbook>
)");
    Result<HelpBook> loaded = LoadHelpBook(path);
    QVERIFY2(loaded.ok(), qPrintable(loaded.ok() ? QString() : loaded.error().text));
    const HelpBook& book = loaded.value();
    QCOMPARE(book.title, QStringLiteral("Guide"));
    QCOMPARE(book.topics.size(), 3);
    // Topics are found by their id, not their title, and the answer is the position in the book;
    // an unknown id gives -1.
    QCOMPARE(book.indexOf(QStringLiteral("views")), 1);
    QCOMPARE(book.indexOf(QStringLiteral("nothing")), -1);
    // The body keeps its markup: the link and the escaped ampersand come through as written, so
    // the text can still be shown as rich text.
    QVERIFY(book.topics[0].body.contains(QStringLiteral("href=\"#views\"")));
    QVERIFY(book.topics[0].body.contains(QStringLiteral("&amp;")));

    // The index is alphabetical whatever the letter case, keywords trimmed.
    QStringList keywords;
    for (const auto& [k, topic] : book.keywordIndex())
        keywords << k;
    // Six keywords from three topics come out as one list. "views;By Liquor; tree" is split at the
    // semicolons, and without trimming the last part would keep its leading space.
    QCOMPARE(keywords, (QStringList{QStringLiteral("Ale"), QStringLiteral("By Liquor"), QStringLiteral("contents"),
                                    QStringLiteral("lager"), QStringLiteral("tree"), QStringLiteral("views")}));

    // Search needs every word; hits in the title come first; case and accents fold.
    QCOMPARE(book.search(QStringLiteral("primary LIQUOR")), QList<int>{1});
    QCOMPARE(book.search(QStringLiteral("märzen")), QList<int>{2});
    // The words need not stand together: "tree" is in the body of topic 1 and "views" in its
    // title.
    QCOMPARE(book.search(QStringLiteral("tree views")), QList<int>{1});
    // Both topics contain the word, but topic 1 has it in the title and topic 0 only in its link
    // text, so the order of the book is reversed.
    QCOMPARE(book.search(QStringLiteral("views")), (QList<int>{1, 0}));
    // A search of blanks holds no word and finds nothing, rather than matching each topic.
    QVERIFY(book.search(QStringLiteral("   ")).isEmpty());
    // Topic 1 has the first word, but no topic has the second, so a partial match does not count.
    QVERIFY(book.search(QStringLiteral("tree whisky")).isEmpty());
}

void TestPlatform::helpBookDamaged_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not xml") << QByteArray("\x01\x02 random bytes");
    // The paragraph is still open when the topic closes, which XML does not allow.
    QTest::newRow("unclosed tag") << QByteArray("<helpbook><topic id=\"a\" title=\"A\"><p>text</topic></helpbook>");
    // Well-formed XML with the right root is still refused when it has no topic to show.
    QTest::newRow("no topics") << QByteArray("<helpbook title=\"x\"></helpbook>");
    QTest::newRow("empty") << QByteArray();
}

void TestPlatform::helpBookDamaged()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    Result<HelpBook> loaded = LoadHelpBook(writeFile(dir, content));
    QVERIFY(!loaded.ok());
    // A refusal must come with a text, since that is what the user gets to see.
    QVERIFY(!loaded.error().text.isEmpty());
    // Only book.hlp was written to this folder, so this path does not exist; a missing file is an
    // error like a damaged one.
    QVERIFY(!LoadHelpBook(dir.filePath(QStringLiteral("missing.hlp"))).ok());
}

void TestPlatform::scriptedAnswers()
{
    ScriptedPlatform p;
    QVERIFY(p.askYesNo(QStringLiteral("Sure?"))); // the default answer is Yes
    // A queued answer goes to the next question and takes the place of the default.
    p.answers << MessageAnswer::No;
    QVERIFY(!p.askYesNo(QStringLiteral("Really?")));
    p.inform(QStringLiteral("Done"));
    // Questions and notices are recorded in one list, in the order they were shown.
    QCOMPARE(p.messageTexts(),
             (QStringList{QStringLiteral("Sure?"), QStringLiteral("Really?"), QStringLiteral("Done")}));
    QCOMPARE(p.messages[2].buttons, MessageButtons::Ok);
    {
        // The cursor object raises the depth when it is made and lowers it when it goes out of
        // scope; the inner block ends its life before the second check.
        WaitCursor wait(p);
        QCOMPARE(p.waitDepth, 1);
    }
    QCOMPARE(p.waitDepth, 0);
    // With no file answer queued the dialog returns nothing; a queued one is returned as the
    // chosen path.
    QCOMPARE(p.openFileName({}), std::optional<QString>());
    p.fileAnswers << QStringLiteral("/tmp/x.qdx");
    QCOMPARE(p.openFileName({}), std::optional<QString>(QStringLiteral("/tmp/x.qdx")));
}

// The error decides icon and number: refusals of what the user asked show the exclamation
// mark and their text, failures the critical icon; only the engine's numbers are shown. A
// window's own text leads unchanged; the title is the window's choice.
void TestPlatform::errorMessages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("lead");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    // The lead brings its own blank line, so the expected text is simply the lead followed by the
    // error's text.
    const QString lead = QStringLiteral("The drink could not be saved; nothing was changed.\n\n");
    // An engine code is added after the text, here as " - 5"; the program's own codes in the later
    // rows show the text alone.
    QTest::newRow("engine") << 5 << QString() << QStringLiteral("database is locked - 5") << int(MessageIcon::Critical);
    QTest::newRow("engine, led") << 19 << lead << lead + QStringLiteral("database is locked - 19")
                                 << int(MessageIcon::Critical);
    QTest::newRow("file") << int(qfx::ErrFile) << QString() << QStringLiteral("database is locked")
                          << int(MessageIcon::Critical);
    QTest::newRow("damaged, led") << int(qfx::ErrDamaged) << lead << lead + QStringLiteral("database is locked")
                                  << int(MessageIcon::Critical);
    // The refusals from here on differ from the failures above in their code only, and that is
    // enough to change the icon.
    QTest::newRow("editor refusal") << int(qfx::ErrEditorRefused) << QString() << QStringLiteral("database is locked")
                                    << int(MessageIcon::Exclamation);
    QTest::newRow("read-only") << int(qfx::ErrReadOnly) << lead << lead + QStringLiteral("database is locked")
                               << int(MessageIcon::Exclamation);
    QTest::newRow("paper size") << int(qfx::ErrPaperSize) << QString() << QStringLiteral("database is locked")
                                << int(MessageIcon::Exclamation);
}

void TestPlatform::errorMessages()
{
    QFETCH(int, code);
    QFETCH(QString, lead);
    QFETCH(QString, text);
    QFETCH(int, icon);
    // The same text is used for each code, so differences in icon and number can only come from
    // the code.
    const qfx::Error error(code, QStringLiteral("database is locked"));
    ScriptedPlatform p;
    // The two forms of ShowError are both covered: rows without a lead use the shorter one.
    if (lead.isEmpty())
        ShowError(p, error, QStringLiteral("Export Drinks"));
    else
        ShowError(p, lead, error, QStringLiteral("Export Drinks"));
    // An error must lead to one message, not to one for the lead and another for the text.
    QCOMPARE(p.messages.size(), 1);
    QCOMPARE(p.messages[0].text, text);
    QCOMPARE(int(p.messages[0].icon), icon);
    QCOMPARE(p.messages[0].title, QStringLiteral("Export Drinks"));
    QCOMPARE(p.messages[0].buttons, MessageButtons::Ok);
}

QTEST_GUILESS_MAIN(TestPlatform)
#include "test_platform.moc"
