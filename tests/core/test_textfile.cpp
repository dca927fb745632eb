// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/checkedfile.h"
#include "common/textfile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using qfx::TextEncoding;

// Checks how text is turned into bytes and back in Windows-1252 or UTF-8, and that a checked write
// replaces its target on commit alone. The functions ending in _data fill tables, and Qt Test runs
// the test of the same name once per row. Decoding is tested on fixed bytes, encoding on fixed
// texts, and both together on random texts. The declaration here lets the encoding be stored as a
// table column and fetched again.
Q_DECLARE_METATYPE(TextEncoding)

class TestTextFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void detect_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << "Gin\r\n"_ba << TextEncoding::Cp1252 << u"Gin\r\n"_s;
        QTest::newRow("1252 accents") << "Caf\xe9 Br\xfblot"_ba << TextEncoding::Cp1252 << u"Café Brûlot"_s;
        // The byte 80 cannot begin a UTF-8 sequence, so the text falls to Windows-1252, where it
        // is the euro sign.
        QTest::newRow("1252 euro") << "\x80 5"_ba << TextEncoding::Cp1252 << u"€ 5"_s;
        QTest::newRow("utf-8 without mark") << "Caf\xc3\xa9"_ba << TextEncoding::Utf8 << u"Café"_s;
        QTest::newRow("utf-8 with mark") << "\xef\xbb\xbfZ\xc5\xbc"_ba << TextEncoding::Utf8 << u"Zż"_s;
        QTest::newRow("mark alone") << "\xef\xbb\xbf"_ba << TextEncoding::Utf8 << QString();
        // C0 AF would be a two-byte form of "/", which UTF-8 forbids, so the bytes are read one by
        // one as 1252.
        QTest::newRow("overlong is not utf-8") << "\xc0\xaf"_ba << TextEncoding::Cp1252 << u"À¯"_s;
        QTest::newRow("cut sequence is not utf-8") << "ab\xc3"_ba << TextEncoding::Cp1252 << u"abÃ"_s;
        // ED A0 80 would be U+D800, half of a surrogate pair and no character of its own.
        QTest::newRow("surrogate is not utf-8") << "\xed\xa0\x80"_ba << TextEncoding::Cp1252 << u"í\u00a0\u20ac"_s;
    }
    void detect()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(TextEncoding, encoding);
        QFETCH(QString, text);
        TextEncoding found{};
        QCOMPARE(qfx::DecodeTextFile(bytes, &found), text);
        QCOMPARE(found, encoding);
    }

    void encodeChoosesTheNarrowestForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::newRow("ascii") << u"Gin Fizz"_s << TextEncoding::Cp1252;
        QTest::newRow("latin") << u"Crème de Cassis – 5 €"_s << TextEncoding::Cp1252;
        QTest::newRow("polish") << u"Żubrówka"_s << TextEncoding::Utf8;
        QTest::newRow("cyrillic") << u"Водка"_s << TextEncoding::Utf8;
        QTest::newRow("outside the plane") << u"Tiki 🍹"_s << TextEncoding::Utf8;
        // Its Windows-1252 bytes are UTF-8 for "Café": read back, they would change.
        QTest::newRow("1252 bytes that read as utf-8") << u"CafÃ©"_s << TextEncoding::Utf8;
    }
    void encodeChoosesTheNarrowestForm()
    {
        QFETCH(QString, text);
        QFETCH(TextEncoding, encoding);
        TextEncoding used{};
        const QByteArray bytes = qfx::EncodeTextFile(text, &used);
        QCOMPARE(used, encoding);
        // The mark is written exactly when UTF-8 is chosen; 1252 bytes carry none.
        QCOMPARE(bytes.startsWith(qfx::kUtf8Bom), encoding == TextEncoding::Utf8);
        QCOMPARE(qfx::DecodeTextFile(bytes), text);
    }

    // Any text, however mixed, reads back as it was written.
    void roundTripProperty()
    {
        // The fixed seed gives the same texts on every run, so a failure can be repeated.
        QRandomGenerator rng(20261221);
        // The pool mixes characters inside and outside 1252. "Ã" next to "©" gives the bytes C3
        // A9, which are also UTF-8 for "é".
        const char16_t pool[] = {u'a', u'Z',  u'\r', u'\n', u'\t', u'é', u'€', u'\u0081', u'ż',
                                 u'Ж', u'漢', u' ',  u'Ã',  u'©',  u'í', u'Ÿ', u'»'};
        for (int round = 0; round < 500; ++round) {
            QString text;
            // The length is 0 to 39, so empty texts occur too.
            const int n = rng.bounded(40);
            for (int i = 0; i < n; ++i)
                text += QChar(pool[rng.bounded(int(std::size(pool)))]);
            // This character needs two UTF-16 units, which one entry of the pool cannot hold.
            if (rng.bounded(4) == 0)
                text += u"🍸"_s;
            QCOMPARE(qfx::DecodeTextFile(qfx::EncodeTextFile(text)), text);
        }
    }

    void checkedFileReplacesOnlyOnCommit()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"list.LST"_s);
        QVERIFY(qfx::WriteFileChecked(path, "old"_ba).ok());
        {
            auto f = qfx::CheckedFile::Open(path);
            QVERIFY(!f->Failed());
            QVERIFY(f->Write("new"));
            // After Cancel() the commit must report failure, and the old content must survive the
            // end of the block.
            f->Cancel();
            QVERIFY(!f->Commit().ok());
        }
        QFile read(path);
        QVERIFY(read.open(QIODevice::ReadOnly));
        QCOMPARE(read.readAll(), "old"_ba);
        // Closed before the next write, because Windows can refuse to replace a file that is open.
        read.close();
        QVERIFY(qfx::WriteFileChecked(path, "new"_ba).ok());
        QVERIFY(read.open(QIODevice::ReadOnly));
        QCOMPARE(read.readAll(), "new"_ba);
    }

    void checkedFileNamesTheFile()
    {
        QTemporaryDir dir;
        // The parent folders do not exist, so the write must fail, with the file named in the
        // message.
        const QString path = dir.filePath(u"missing/folder/out.qdx"_s);
        const qfx::Status s = qfx::WriteFileChecked(path, "x"_ba);
        QVERIFY(!s.ok());
        QCOMPARE(s.error().code, int(qfx::ErrFile));
        QVERIFY2(s.error().text.contains(u"out.qdx"_s), qPrintable(s.error().text));
    }
};

QTEST_GUILESS_MAIN(TestTextFile)
#include "test_textfile.moc"
