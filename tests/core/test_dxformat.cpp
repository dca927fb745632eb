// SPDX-License-Identifier: GPL-3.0-or-later
// The Drink Exchange reader and writer, and the Windows-1252 conversion they use.

#include "common/cp1252.h"
#include "exchange/dxformat.h"

#include "database/engine.h"
#include "support/fixtures.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qfx;

// Checks the exchange-file reader and writer by running text through them and reading the results
// back from real databases. Block and File turn drink data into the bytes of a file, Import passes
// those bytes through DXReader into a database, and Rows shows what landed in the tables. Export
// goes the other way with DXWriter, so the round-trip tests can compare its bytes with the file
// that was read. Databases come from the fixture support and live in a temporary directory, so
// tests share no stored rows. The reader and writer work on in-memory buffers, and the header is
// handled before any drink in both directions.
Q_DECLARE_METATYPE(DXHeader)
Q_DECLARE_METATYPE(DXImportEnd::Kind)

namespace {

// ---- databases ------------------------------------------------------------------------

// The rows of a query as text, one string per row, fields joined by '|', null as "~".
QStringList Rows(db::Database& d, const QString& sql)
{
    // A query that fails ends the test program through qFatal, with the SQL in the message. That
    // way a mistyped statement cannot pass for a table without rows. A query that matches nothing
    // gives an empty list.
    Result<std::unique_ptr<db::Recordset>> rs = d.openSql(sql);
    if (!rs)
        qFatal("%s: %s", qPrintable(sql), qPrintable(rs.error().text));
    QStringList out;
    for (rs.value()->moveFirst(); !rs.value()->isEof(); rs.value()->moveNext()) {
        QStringList f;
        for (int c = 0; c < rs.value()->fieldCount(); ++c) {
            const QVariant v = rs.value()->field(c);
            // The "~" keeps null apart from an empty string, which would otherwise look the same
            // in the joined text. "~|~|0|0" therefore means two nulls, while "1|2|Lime Juice||"
            // ends in two empty strings.
            f << (v.isNull() ? u"~"_s : v.toString());
        }
        out << f.join(u'|');
    }
    return out;
}

// New drinks get rising identifiers, so ordering by ID gives the names in the order the import
// stored them. The blocks tests compare this list with the expected one, order included.
QStringList DrinkNames(db::Database& d)
{
    return Rows(d, u"SELECT Name FROM Drinks ORDER BY ID"_s);
}

// ---- files ----------------------------------------------------------------------------

const QStringList kHeader{u"Quaffix Drink Exchange File"_s, u"Version:  1.0"_s};

// The values of one ingredient entry, held as the raw text that follows each tag. Measure is text
// too, so that a test can put in something that is no number, such as "abc" or "1 1/2".
struct Line
{
    QString ing, metric, amount, measure;
};

// The lines of one block.
QStringList Block(const QString& name, const QString& glass = u"15"_s, const QString& category = u"Cocktail"_s,
                  const QList<Line>& lines = {{u"Gin"_s, u"6 cl"_s, u"2 Ounces"_s, u"2"_s}},
                  const QStringList& recipe = {u"Stir with ice."_s})
{
    // Each tag is padded with blanks to ten characters, and the separator is ten hyphens. With one
    // ingredient the result has nine lines: 0 separator, 1 Name, 2 Glass, 3 Category, 4 to 7 the
    // entry, 8 Recipe. blocks_data picks lines by these indexes, so a change of order here changes
    // what its rows test.
    QStringList out{u"----------"_s, u"Name:     "_s + name, u"Glass:    "_s + glass, u"Category: "_s + category};
    for (const Line& l : lines)
        out << u"Ing:      "_s + l.ing << u"MAmount:  "_s + l.metric << u"Amount:   "_s + l.amount
            << u"Measure:  "_s + l.measure;
    // value(0) gives an empty string for an empty list, so the Recipe line is written in any case.
    // The further recipe lines follow without a tag, which is how the format carries a recipe of
    // several lines.
    out << u"Recipe:   "_s + recipe.value(0);
    out << recipe.mid(1);
    return out;
}

// The text of a file: every line ended by CR LF (or by `end`), in Windows-1252.
QByteArray File(const QStringList& lines, const QByteArray& end = "\r\n")
{
    QByteArray out;
    // The last line gets a line end as well, and an empty list gives no bytes at all. Characters
    // outside Windows-1252 would become '?' here, so the expected text of a UTF-8 file has to be
    // spelled out by hand, as writerLines does.
    for (const QString& l : lines)
        out += EncodeCp1252(l) + end;
    return out;
}

// What one import left behind, gathered so that a test can check the outcome, the totals and the
// progress calls together.
struct ImportRun
{
    DXHeader header = DXHeader::ReadFailed;
    // Assigned only when the header is valid. After a rejected header it still has its default
    // value, so look at header first.
    DXImportEnd end;
    DXCounters counters;
    QList<qint64> progress; // added + ignored after each commit
};

// The bytes are taken by value because QBuffer works on a byte array it does not own; the copy
// lives until the call ends, so callers can pass temporaries. The start counters are the totals
// the import counts on from.
ImportRun Import(db::Database& d, QByteArray bytes, DXCounters start = {})
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    DXReader reader(buffer);
    ImportRun run;
    run.counters = start;
    // The header check comes first and on the same reader, since both calls take their lines from
    // one device. The blocks are read only after a Valid answer.
    run.header = reader.CheckHeader();
    if (run.header == DXHeader::Valid)
        run.end =
            reader.DXImport(d, run.counters, [&run](const DXCounters& c) { run.progress << c.added + c.ignored; });
    return run;
}

// The file the writer makes of the named drinks: Windows-1252, or UTF-8 when a drink needs it.
QByteArray Export(db::Database& d, const QStringList& names)
{
    // The encoding holds for the whole file, so a drink that does not fit Windows-1252 cannot
    // simply switch it midway. The second pass starts over with an empty byte array, a new writer
    // and a new header, and the output of the first pass is dropped.
    for (const TextEncoding encoding : {TextEncoding::Cp1252, TextEncoding::Utf8}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        DXWriter writer(d, buffer);
        writer.setEncoding(encoding);
        if (Status s = writer.WriteHeader(); !s)
            qFatal("header: %s", qPrintable(s.error().text));
        bool again = false;
        for (const QString& n : names) {
            Result<bool> r = writer.ExportDrink(n);
            // needsUtf8 tells a character that does not fit from a real error such as a failed
            // query. The first starts the UTF-8 pass, the second stops the program. A name without
            // a drink is neither: the call succeeds with false, which is not looked at here, and
            // adds nothing.
            if (!r && writer.needsUtf8()) {
                again = true;
                break;
            }
            if (!r)
                qFatal("export %s: %s", qPrintable(n), qPrintable(r.error().text));
        }
        if (!again)
            return bytes;
    }
    // Reached only if the UTF-8 pass asks for UTF-8 again. qFatal does not return, so the function
    // needs no return statement here.
    qFatal("no encoding took the drinks");
}

} // namespace

// Qt Test runs the private slots one by one. A slot whose name ends in _data is not a test itself:
// it fills the table for the slot of the same name without the ending, which then runs once per
// row and picks up the columns with QFETCH by name and type.
class TestDxFormat : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Number of the last database file made. It goes up before use, so the files are dx1.db,
    // dx2.db and so on, and two databases in one test, or two rows of a table, never meet in the
    // same file.
    int m_count = 0;

    // An empty database: every table, index and stored query, no rows.
    std::unique_ptr<db::Database> fresh()
    {
        // The file stays in m_dir until the test object goes away, but the connection closes when
        // the returned pointer does. A missing fixture stops the run, so callers can use the
        // result without checking it.
        auto d = test::MakeBareFixtureDatabase(m_dir.filePath(u"dx%1.db"_s.arg(++m_count)));
        if (!d)
            qFatal("no fixture database");
        return d;
    }

private Q_SLOTS:
    // ---- Windows-1252 -----------------------------------------------------------------

    void cp1252_data()
    {
        // The pairs here hold in both directions, since cp1252 decodes the bytes and then encodes
        // the text. In a literal such as "\x80 5" the blank ends the hex escape; with a digit
        // directly after it the escape would swallow that digit.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("Gin & Tonic") << u"Gin & Tonic"_s;
        QTest::newRow("latin-1 e acute") << QByteArray("Caf\xE9") << u"Café"_s;
        QTest::newRow("euro 0x80") << QByteArray("\x80 5") << u"€ 5"_s;
        QTest::newRow("right quote 0x92") << QByteArray("Pimm\x92s") << u"Pimm’s"_s;
        QTest::newRow("dashes, ellipsis") << QByteArray("\x96\x97\x85") << u"–—…"_s;
        QTest::newRow("0x9F and 0xFF") << QByteArray("\x9F\xFF") << u"Ÿÿ"_s;
        // Windows-1252 gives these five bytes no character. They become the control characters of
        // the same number, 0x81 to U+0081, so that even such bytes survive decoding and encoding
        // unchanged.
        QTest::newRow("undefined 0x81 0x8D 0x8F 0x90 0x9D")
            << QByteArray("\x81\x8D\x8F\x90\x9D") << u"\u0081\u008D\u008F\u0090\u009D"_s;
    }
    void cp1252()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(DecodeCp1252(bytes), text);
        QCOMPARE(EncodeCp1252(text), bytes);
    }

    // Text that has no byte of its own. These rows go one way only: the '?' put in its place says
    // nothing about the character that was there.
    void cp1252Unmappable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("greek") << u"Ω"_s << QByteArray("?");
        QTest::newRow("check mark in text") << u"a✓b"_s << QByteArray("a?b");
        // Byte 0x80 means the euro sign in this code page, so U+0080 cannot be written as 0x80
        // without turning into another character. U+0081 has no such clash and is kept, as the
        // cp1252 rows show.
        QTest::newRow("C1 control the code page redefines") << u"\u0080"_s << QByteArray("?");
        QTest::newRow("outside the BMP is one character") << u"x\U0001F378y"_s << QByteArray("x?y");
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
    }
    void cp1252Unmappable()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(EncodeCp1252(text), bytes);
    }

    // ---- header -----------------------------------------------------------------------

    void headerCheck_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<DXHeader>("expected");
        // Builds a file of exactly two lines with CR LF ends, so a row differs from a good header
        // in one line at most.
        const auto two = [](const QString& first, const QString& second) { return File({first, second}); };
        const QString h = kHeader[0];
        QTest::newRow("1.0") << two(h, u"Version:  1.0"_s) << DXHeader::Valid;
        // The version is compared as a number and not as text, so "1", "1.0" and "1.00" are the
        // same version.
        QTest::newRow("1") << two(h, u"Version:  1"_s) << DXHeader::Valid;
        QTest::newRow("1.00") << two(h, u"Version:  1.00"_s) << DXHeader::Valid;
        // Text after the number is ignored, so "1.0 beta" counts as 1.0. The Measure value of a
        // block is stricter: there "1 1/2" is refused.
        QTest::newRow("leading number only") << two(h, u"Version:  1.0 beta"_s) << DXHeader::Valid;
        // "Whatever: " is ten characters long, like "Version:  ". Only the text after the first
        // ten characters counts on this line, unlike in the blocks, where the tags are compared.
        QTest::newRow("tag not compared") << two(h, u"Whatever: 1.0"_s) << DXHeader::Valid;
        QTest::newRow("1.1") << two(h, u"Version:  1.1"_s) << DXHeader::UnknownVersion;
        QTest::newRow("2.0") << two(h, u"Version:  2.0"_s) << DXHeader::UnknownVersion;
        QTest::newRow("no number") << two(h, u"Version:  one"_s) << DXHeader::UnknownVersion;
        // At eight characters the line ends before the place where the value starts. In the header
        // this means an unknown version, while a line that is too short in a block is a Failure.
        QTest::newRow("short line 2") << two(h, u"Version:"_s) << DXHeader::UnknownVersion;
        QTest::newRow("no line 2") << File({h}) << DXHeader::UnknownVersion;
        // The first line has to match exactly, in letter case and without extra blanks; the next
        // row adds a single blank at the end and is refused too.
        QTest::newRow("other letter case")
            << two(u"Quaffix drink exchange file"_s, u"Version:  1.0"_s) << DXHeader::NotDrinkExchange;
        QTest::newRow("trailing blank") << two(h + u' ', u"Version:  1.0"_s) << DXHeader::NotDrinkExchange;
        // An open device with nothing in it is read without error, so the answer is
        // NotDrinkExchange. ReadFailed is for a device that cannot be read, as in
        // unreadableDevice.
        QTest::newRow("empty file") << QByteArray() << DXHeader::NotDrinkExchange;
        QTest::newRow("bare LF ends") << File(kHeader, "\n") << DXHeader::Valid;
    }
    void headerCheck()
    {
        QFETCH(QByteArray, file);
        QFETCH(DXHeader, expected);
        QBuffer buffer(&file);
        buffer.open(QIODevice::ReadOnly);
        DXReader reader(buffer);
        QCOMPARE(reader.CheckHeader(), expected);
    }

    // The file name appears only in the message for ReadFailed. A valid header has an empty
    // message, so callers can tell from the text alone whether there is something to report.
    void headerMessages()
    {
        QCOMPARE(DXHeaderMessage(DXHeader::Valid, u"a.qdx"_s), QString());
        QCOMPARE(DXHeaderMessage(DXHeader::NotDrinkExchange, u"a.qdx"_s),
                 u"This file is not a valid Quaffix Drink Exchange file."_s);
        QCOMPARE(DXHeaderMessage(DXHeader::UnknownVersion, u"a.qdx"_s),
                 u"This file uses an unknown version of the Quaffix drink Exchange format"_s);
        QCOMPARE(DXHeaderMessage(DXHeader::ReadFailed, u"C:\\x\\a.qdx"_s), u"Could not open file C:\\x\\a.qdx"_s);
    }

    void unreadableDevice()
    {
        // The buffer is never opened, so reading from it fails. The import is then called in spite
        // of the failed header check and has to report Failure; ending with EndOfFile would look
        // like a file without drinks.
        QBuffer closed;
        DXReader reader(closed);
        QCOMPARE(reader.CheckHeader(), DXHeader::ReadFailed);
        auto d = fresh();
        DXCounters c;
        QCOMPARE(reader.DXImport(*d, c).kind, DXImportEnd::Failure);
    }

    // ---- reading the blocks -----------------------------------------------------------

    // How far a file is read: drinks stored before a break or failure stay stored.
    void blocks_data()
    {
        QTest::addColumn<QStringList>("body");
        QTest::addColumn<DXImportEnd::Kind>("kind");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<qint64>("block"); // block the reading ended in (when not at the end)

        using K = DXImportEnd::Kind;
        // The damaged block mostly stands second, after the sound block Alpha. Alpha then shows
        // that earlier drinks stay stored, and the expected block number 2 shows that blocks are
        // counted from 1.
        const QStringList a = Block(u"Alpha"_s);
        const QStringList b = Block(u"Beta"_s);
        const QStringList ab{u"Alpha"_s, u"Beta"_s};
        const QStringList justA{u"Alpha"_s};
        const auto glass = [](const QString& g) { return Block(u"Beta"_s, g); };
        const auto measure = [](const QString& m) {
            return Block(u"Beta"_s, u"3"_s, u"Cocktail"_s, {{u"Gin"_s, u""_s, u"1 Ounce"_s, m}});
        };

        QTest::newRow("header only") << QStringList() << K::EndOfFile << QStringList() << qint64(0);
        QTest::newRow("two drinks") << a + b << K::EndOfFile << ab << qint64(0);
        // Without its separator the first line is a Name line, and no block has begun. The reading
        // stops with block number 0.
        QTest::newRow("no separator first") << a.mid(1) << K::FormatBreak << QStringList() << qint64(0);
        QTest::newRow("empty line before the first block")
            << QStringList{u""_s} + a << K::FormatBreak << QStringList() << qint64(0);
        // Glass numbers run from 1 to 24, so 0 and 25 lie just outside. Gamma is a sound block
        // after the bad one and must not be stored: the reader stops at a break and does not look
        // for the next separator.
        QTest::newRow("glass 0") << a + glass(u"0"_s) + Block(u"Gamma"_s) << K::FormatBreak << justA << qint64(2);
        QTest::newRow("glass 25") << a + glass(u"25"_s) + Block(u"Gamma"_s) << K::FormatBreak << justA << qint64(2);
        QTest::newRow("glass abc") << a + glass(u"abc"_s) << K::FormatBreak << justA << qint64(2);
        QTest::newRow("glass empty") << a + glass(u""_s) << K::FormatBreak << justA << qint64(2);
        // The glass value is read as a number and rounded before the range is checked. 0.4 becomes
        // 0 and breaks off, while 24.4 in the next row becomes 24 and is accepted, although it is
        // greater than 24 as written.
        QTest::newRow("glass 0.4 rounds to 0") << a + glass(u"0.4"_s) << K::FormatBreak << justA << qint64(2);
        QTest::newRow("glass 24.4 rounds to 24") << a + glass(u"24.4"_s) << K::EndOfFile << ab << qint64(0);
        QTest::newRow("glass 1 and 24") << Block(u"Alpha"_s, u"1"_s) + Block(u"Beta"_s, u" 24 "_s) << K::EndOfFile << ab
                                        << qint64(0);
        QTest::newRow("ends after Category") << a + b.first(4) << K::FormatBreak << justA << qint64(2);
        // The first six lines end with MAmount, so the file stops with Amount and Measure still to
        // come. A block cut short is a FormatBreak, not a normal end of file, and nothing of Beta
        // is stored.
        QTest::newRow("ends inside an entry") << a + b.first(6) << K::FormatBreak << justA << qint64(2);
        QTest::newRow("ends after the separator") << a + b.first(1) << K::FormatBreak << justA << qint64(2);
        QTest::newRow("entry lines out of order")
            << a + QStringList{b[0], b[1], b[2], b[3], b[4], b[6], b[5], b[7], b[8]} << K::FormatBreak << justA
            << qint64(2);
        QTest::newRow("unknown tag among entries")
            << a + QStringList{b[0], b[1], b[2], b[3], u"Garnish:  Olive"_s, b[8]} << K::FormatBreak << justA
            << qint64(2);
        QTest::newRow("Category and Glass swapped")
            << a + QStringList{b[0], b[1], b[3], b[2]} + b.mid(4) << K::FormatBreak << justA << qint64(2);
        // A measure that is no number is a Failure, whereas a glass that is no number is a
        // FormatBreak. Either way the reading ends there, and Gamma is not stored. An empty or
        // blank measure is accepted.
        QTest::newRow("Measure abc") << a + measure(u"abc"_s) + Block(u"Gamma"_s) << K::Failure << justA << qint64(2);
        QTest::newRow("Measure empty") << a + measure(u""_s) << K::EndOfFile << ab << qint64(0);
        QTest::newRow("Measure blanks only") << a + measure(u"   "_s) << K::EndOfFile << ab << qint64(0);
        QTest::newRow("Measure 1 1/2") << a + measure(u"1 1/2"_s) << K::Failure << justA << qint64(2);
        QTest::newRow("Measure with blanks") << a + measure(u"  1.5  "_s) << K::EndOfFile << ab << qint64(0);
        // "Glass:" has six characters and ends inside the ten of its tag. That is a Failure, while
        // a line of full length with the wrong tag is a FormatBreak. The empty line in the next
        // row falls under the same rule.
        QTest::newRow("line shorter than its tag")
            << a + QStringList{b[0], b[1], u"Glass:"_s} + b.mid(3) << K::Failure << justA << qint64(2);
        QTest::newRow("empty line instead of an entry")
            << a + QStringList{b[0], b[1], b[2], b[3], u""_s} + b.mid(4) << K::Failure << justA << qint64(2);
        // Exactly ten hyphens end a recipe wherever they stand, since the format has no way to
        // mark them as text. Alpha keeps the recipe "Shake." and the lines after the hyphens are
        // read as the block Beta.
        QTest::newRow("separator inside a recipe starts a block")
            << Block(u"Alpha"_s, u"3"_s, u"Cocktail"_s, {{u"Gin"_s, u""_s, u"1 Ounce"_s, u"1"_s}},
                     {u"Shake."_s, u"----------"_s, u"Name:     Beta"_s, u"Glass:    4"_s, u"Category: Sour"_s,
                      u"Ing:      Rum"_s, u"MAmount:  "_s, u"Amount:   1 Ounce"_s, u"Measure:  1"_s,
                      u"Recipe:   Stir."_s})
            << K::EndOfFile << ab << qint64(0);
        // The whole line is compared with the separator, not just its first ten characters, so a
        // line of eleven hyphens belongs to the recipe.
        QTest::newRow("eleven hyphens stay in the recipe")
            << Block(u"Alpha"_s, u"3"_s, u"Cocktail"_s, {{u"Gin"_s, u""_s, u"1 Ounce"_s, u"1"_s}},
                     {u"Shake."_s, u"-----------"_s})
            << K::EndOfFile << justA << qint64(0);
    }
    void blocks()
    {
        QFETCH(QStringList, body);
        QFETCH(DXImportEnd::Kind, kind);
        QFETCH(QStringList, stored);
        QFETCH(qint64, block);
        auto d = fresh();
        const ImportRun run = Import(*d, File(kHeader + body));
        QCOMPARE(run.header, DXHeader::Valid);
        // On a mismatch the test log shows the reader's own detail text, which says more than the
        // two enum values would.
        QVERIFY2(run.end.kind == kind, qPrintable(run.end.detail));
        QCOMPARE(DrinkNames(*d), stored);
        QCOMPARE(run.counters.added, stored.size());
        QCOMPARE(run.counters.ignored, 0);
        // At a normal end of file there is no block to blame, so the 0 in those rows is only a
        // filler and is not compared.
        if (kind != DXImportEnd::EndOfFile) {
            QCOMPARE(run.end.block, block);
            QVERIFY(!run.end.detail.isEmpty());
        }
        // The progress calls follow the commits and count committed drinks only; the last
        // one shows every drink stored.
        if (!stored.isEmpty())
            QCOMPARE(run.progress.last(), stored.size());
    }

    void storedFields()
    {
        auto d = fresh();
        // The blanks around the name, glass, category and entry values have to go, while the
        // blanks inside "Spaced   Out" stay. Glass 3.6 rounds to 4. The recipe has four lines, the
        // last one empty, so the stored text ends in CR LF; trimming it or dropping empty lines
        // would change what an export writes later.
        const QStringList body = Block(u"  Spaced   Out  "_s, u" 3.6 "_s, u"  Tiki  "_s,
                                       {{u"  Light Rum "_s, u" 4.5 cl "_s, u" 1.5 Ounces "_s, u" 1.5 "_s},
                                        {u"Lime Juice"_s, u""_s, u""_s, u"0"_s},
                                        {u"Mint"_s, u"1 Sprig"_s, u"1 Sprig"_s, u"1"_s},
                                        {u"Soda"_s, u"3 cl"_s, u"1 Ounce"_s, u"0.1"_s}},
                                       {u"   Muddle the mint.  "_s, u""_s, u"  Top with soda."_s, u""_s});
        const ImportRun run = Import(*d, File(kHeader + body));
        QCOMPARE(run.end.kind, DXImportEnd::EndOfFile);
        // Values are trimmed; the recipe is kept as written, its lines joined by CR LF.
        QCOMPARE(Rows(*d, u"SELECT ID, Name, GlassType, Description FROM Drinks"_s),
                 QStringList{u"1|Spaced   Out|4|   Muddle the mint.  \r\n\r\n  Top with soda.\r\n"_s});
        QCOMPARE(Rows(*d, u"SELECT TypeID, Type FROM DrinkTypes"_s), QStringList{u"1|Tiki"_s});
        QCOMPARE(Rows(*d, u"SELECT drinkType FROM Drinks"_s), QStringList{u"1"_s});
        // The seq numbers follow the order of the entries in the file, starting at 1. Amounts left
        // empty are stored as empty strings and not as null, which would show as "~".
        QCOMPARE(Rows(*d, u"SELECT R.DrinkID, R.seq, I.Ingredient, R.amount, R.MetricAmount FROM DrinkRel R "
                          "JOIN Ingredients I ON I.ID = R.IngID ORDER BY R.seq"_s),
                 (QStringList{u"1|1|Light Rum|1.5 Ounces|4.5 cl"_s, u"1|2|Lime Juice||"_s,
                              u"1|3|Mint|1 Sprig|1 Sprig"_s, u"1|4|Soda|1 Ounce|3 cl"_s}));
        // The measure is held as the single-precision number of the text.
        Result<QVariant> m = d->scalar(u"SELECT measure FROM DrinkRel WHERE seq = 4"_s);
        QVERIFY(m);
        // Row 4 is the soda with 0.1. As a single-precision number widened to double this is about
        // 0.10000000149, so a comparison with the double 0.1 would fail.
        QCOMPARE(m.value().toDouble(), static_cast<double>(0.1f));
    }

    void lineEndsWithoutCr()
    {
        auto d = fresh();
        const QStringList body = Block(u"Alpha"_s, u"3"_s, u"Cocktail"_s,
                                       {{u"Gin"_s, u"6 cl"_s, u"2 Ounces"_s, u"2"_s}}, {u"Shake."_s, u"Strain."_s}) +
                                 Block(u"Beta"_s);
        // The line ends of the file do not reach the database: the recipe lines are joined by CR
        // LF even though this file has bare LF. A CR LF file and an LF file of the same drinks
        // store the same text.
        const ImportRun run = Import(*d, File(kHeader + body, "\n"));
        QCOMPARE(run.end.kind, DXImportEnd::EndOfFile);
        QCOMPARE(Rows(*d, u"SELECT Name, Description FROM Drinks ORDER BY ID"_s),
                 (QStringList{u"Alpha|Shake.\r\nStrain."_s, u"Beta|Stir with ice."_s}));
        QCOMPARE(Rows(*d, u"SELECT count(*) FROM Ingredients WHERE Ingredient LIKE '*' || char(13)"_s),
                 QStringList{u"0"_s});

        // A last line without any line end is read too.
        auto d2 = fresh();
        QByteArray bytes = File(kHeader + Block(u"Gamma"_s));
        // Takes away the final CR LF, so the file ends right after "Stir with ice.".
        bytes.chop(2);
        QCOMPARE(Import(*d2, bytes).end.kind, DXImportEnd::EndOfFile);
        QCOMPARE(Rows(*d2, u"SELECT Description FROM Drinks"_s), QStringList{u"Stir with ice."_s});
    }

    void existingNamesAreIgnored()
    {
        auto d = fresh();
        QVERIFY(test::Exec(*d, u"INSERT INTO Drinks (ID, Name, Description, GlassType, drinkType) "
                               "VALUES (7, 'Margarita', 'original', 22, 0)"_s));
        const QStringList body =
            Block(u"margarita"_s) + Block(u"MARGARITA "_s) + Block(u"Daiquiri"_s) +
            Block(u"Margarita"_s, u"15"_s, u"Sour"_s, {{u"Tequila"_s, u""_s, u"2 Ounces"_s, u"2"_s}});
        // Of the four blocks only Daiquiri is new. The other three match the stored Margarita,
        // since case and outer blanks do not count. From 10 added and 20 ignored the totals go to
        // 11 and 23, and the single progress call reports their sum, 34.
        const ImportRun run = Import(*d, File(kHeader + body), DXCounters{10, 20});
        QCOMPARE(run.end.kind, DXImportEnd::EndOfFile);
        // The counters go on from where the caller left them.
        QCOMPARE(run.counters.added, 11);
        QCOMPARE(run.counters.ignored, 23);
        QCOMPARE(run.progress, QList<qint64>{34}); // one group for a small file
        QCOMPARE(Rows(*d, u"SELECT ID, Name, Description, GlassType FROM Drinks ORDER BY ID"_s),
                 (QStringList{u"7|Margarita|original|22"_s, u"8|Daiquiri|Stir with ice.|15"_s}));
        // Nothing of the ignored blocks was stored: no category Sour, no Tequila.
        QCOMPARE(Rows(*d, u"SELECT Type FROM DrinkTypes"_s), QStringList{u"Cocktail"_s});
        QCOMPARE(Rows(*d, u"SELECT Ingredient FROM Ingredients"_s), QStringList{u"Gin"_s});

        // The same file again: everything is ignored now.
        const ImportRun again = Import(*d, File(kHeader + body));
        // This run starts with counters at zero. Daiquiri was stored by the first run, so its
        // block now counts as ignored like the other three.
        QCOMPARE(again.counters.added, 0);
        QCOMPARE(again.counters.ignored, 4);
    }

    void categoriesAndIngredientsByName()
    {
        auto d = fresh();
        QVERIFY(test::Exec(*d, u"INSERT INTO DrinkTypes (TypeID, Type) VALUES (1, 'Cocktail'), (5, 'Sour')"_s));
        QVERIFY(test::Exec(
            *d, u"INSERT INTO Ingredients (ID, Ingredient, Type) VALUES (1, 'Gin', 4), (9, 'Lime Juice', 13)"_s));
        QVERIFY(test::Exec(*d, u"INSERT INTO Drinks (ID, Name, GlassType, drinkType) VALUES (3, 'Old', 1, 1)"_s));
        // The identifiers in use leave gaps, which must not be filled: types 1 and 5 make Tiki
        // number 6, ingredients 1 and 9 make Tonic Water 10 and Orgeat 11. The second use of tonic
        // water or orgeat, in whatever case, has to find the row made earlier in the same import.
        const QStringList body =
            Block(u"Gimlet Royale"_s, u"15"_s, u"sour"_s,
                  {{u"gin"_s, u""_s, u"2 Ounces"_s, u"2"_s},
                   {u"Tonic Water"_s, u""_s, u"1 Ounce"_s, u"1"_s},
                   {u"LIME JUICE"_s, u""_s, u"1 Ounce"_s, u"1"_s}}) +
            Block(u"Island"_s, u"21"_s, u"Tiki"_s,
                  {{u"tonic water"_s, u""_s, u"1 Ounce"_s, u"1"_s}, {u"Orgeat"_s, u""_s, u"1 tsp"_s, u"0.125"_s}}) +
            Block(u"Plain"_s, u"4"_s, u""_s, {{u"Orgeat"_s, u""_s, u"1 tsp"_s, u"0.125"_s}});
        const ImportRun run = Import(*d, File(kHeader + body));
        QCOMPARE(run.end.kind, DXImportEnd::EndOfFile);
        QCOMPARE(run.counters.added, 3);
        // New identifiers are one more than the greatest in use; names match in any case.
        QCOMPARE(Rows(*d, u"SELECT ID, Name, drinkType FROM Drinks ORDER BY ID"_s),
                 (QStringList{u"3|Old|1"_s, u"4|Gimlet Royale|5"_s, u"5|Island|6"_s, u"6|Plain|0"_s}));
        // An empty category gives a drink without one; no nameless category is added.
        QCOMPARE(Rows(*d, u"SELECT TypeID, Type FROM DrinkTypes ORDER BY TypeID"_s),
                 (QStringList{u"1|Cocktail"_s, u"5|Sour"_s, u"6|Tiki"_s}));
        QCOMPARE(Rows(*d, u"SELECT ID, Ingredient, Type, Selected FROM Ingredients ORDER BY ID"_s),
                 (QStringList{u"1|Gin|4|0"_s, u"9|Lime Juice|13|0"_s, u"10|Tonic Water|0|0"_s, u"11|Orgeat|0|0"_s}));
        // Drink 4 lists ingredients 1, 10 and 9 in that order, so seq follows the file and not the
        // ingredient identifiers.
        QCOMPARE(Rows(*d, u"SELECT DrinkID, IngID, seq FROM DrinkRel ORDER BY DrinkID, seq"_s),
                 (QStringList{u"4|1|1"_s, u"4|10|2"_s, u"4|9|3"_s, u"5|10|1"_s, u"5|11|2"_s, u"6|11|1"_s}));
        // A new drink keeps the defaults of the fields the file does not carry.
        QCOMPARE(Rows(*d, u"SELECT Price, cost, Marked, LiqCab FROM Drinks WHERE ID = 4"_s), QStringList{u"~|~|0|0"_s});
    }

    void emptyIngredientNameLeavesAGap()
    {
        auto d = fresh();
        // The nameless entry is well formed and has amounts, yet it stores no line. It still uses
        // up number 2, so Tonic keeps 3, its position in the file.
        const QStringList body = Block(u"Gappy"_s, u"3"_s, u"Cocktail"_s,
                                       {{u"Gin"_s, u""_s, u"1 Ounce"_s, u"1"_s},
                                        {u"  "_s, u"3 cl"_s, u"1 Ounce"_s, u"1"_s},
                                        {u"Tonic"_s, u""_s, u"3 Ounces"_s, u"3"_s}});
        const ImportRun run = Import(*d, File(kHeader + body));
        QCOMPARE(run.end.kind, DXImportEnd::EndOfFile);
        QCOMPARE(Rows(*d, u"SELECT I.Ingredient, R.seq FROM DrinkRel R JOIN Ingredients I ON I.ID = R.IngID "
                          "ORDER BY R.seq"_s),
                 (QStringList{u"Gin|1"_s, u"Tonic|3"_s}));
        QCOMPARE(Rows(*d, u"SELECT count(*) FROM Ingredients"_s), QStringList{u"2"_s});
    }

    // An engine error part-way through a block leaves nothing of that drink, and keeps the
    // drinks before it.
    void failureInsideABlockStoresNothingOfIt()
    {
        auto d = fresh();
        // The trigger refuses the second ingredient line of a drink. One has a single line and
        // passes; Two fails at Gin, after its first line has been accepted. What was written for
        // Two by then, including the category Brand New and the ingredient Fresh Thing, has to be
        // undone.
        QVERIFY(test::Exec(*d, u"CREATE TRIGGER no_second_line BEFORE INSERT ON DrinkRel WHEN NEW.seq = 2 "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s));
        const QStringList body =
            Block(u"One"_s) +
            Block(u"Two"_s, u"3"_s, u"Brand New"_s,
                  {{u"Fresh Thing"_s, u""_s, u"1 Ounce"_s, u"1"_s}, {u"Gin"_s, u""_s, u"1 Ounce"_s, u"1"_s}}) +
            Block(u"Three"_s);
        const ImportRun run = Import(*d, File(kHeader + body));
        QCOMPARE(run.end.kind, DXImportEnd::Failure);
        QCOMPARE(run.end.block, 2);
        QCOMPARE(run.end.drinkName, u"Two"_s);
        QVERIFY2(run.end.detail.contains(u"refused"_s), qPrintable(run.end.detail));
        QCOMPARE(run.counters.added, 1);
        QCOMPARE(DrinkNames(*d), QStringList{u"One"_s});
        QCOMPARE(Rows(*d, u"SELECT Type FROM DrinkTypes"_s), QStringList{u"Cocktail"_s});
        QCOMPARE(Rows(*d, u"SELECT Ingredient FROM Ingredients"_s), QStringList{u"Gin"_s});
        QCOMPARE(Rows(*d, u"SELECT DrinkID, seq FROM DrinkRel"_s), QStringList{u"1|1"_s});
        // The database is usable afterwards: no transaction was left open.
        QVERIFY(test::Exec(*d, u"DROP TRIGGER no_second_line"_s));
        // The same file now goes through to the end: One is already there and is ignored, Two and
        // Three are added. That Two is added shows that its failed attempt left no row of that
        // name.
        QCOMPARE(Import(*d, File(kHeader + body)).counters.added, 2);
    }

    // With a drink under the greatest identifier there is, the next drink has none left: the
    // import fails there with a message that says so, and stores nothing of that drink.
    void noDrinkIdentifierLeft()
    {
        auto d = fresh();
        // The number is the greatest signed 64-bit integer, so one more than the greatest
        // identifier would overflow. The block Last still passes, because an existing name needs
        // no new identifier. Alpha, the second block, is the first to need one.
        QVERIFY(test::Exec(*d, u"INSERT INTO Drinks (ID, Name, GlassType, drinkType) "
                               "VALUES (9223372036854775807, 'Last', 1, 0)"_s));
        const QStringList body = Block(u"Last"_s) + Block(u"Alpha"_s, u"3"_s, u"Brand New"_s) + Block(u"Beta"_s);
        const ImportRun run = Import(*d, File(kHeader + body));
        QCOMPARE(run.end.kind, DXImportEnd::Failure);
        QCOMPARE(run.end.block, 2);
        QVERIFY2(run.end.detail.contains(u"No identifier is left for a new drink"_s), qPrintable(run.end.detail));
        QCOMPARE(run.counters.added, 0);
        QCOMPARE(run.counters.ignored, 1);
        QCOMPARE(Rows(*d, u"SELECT ID, Name FROM Drinks"_s), QStringList{u"9223372036854775807|Last"_s});
        // Alpha brings a new category and a new ingredient. Both tables staying empty shows that
        // the failure left neither of them behind.
        QCOMPARE(Rows(*d, u"SELECT count(*) FROM DrinkTypes"_s) + Rows(*d, u"SELECT count(*) FROM Ingredients"_s),
                 (QStringList{u"0"_s, u"0"_s}));
    }

    // A block whose name is empty (blanks only) names no drink: it is ignored, and the
    // reading goes on.
    void emptyNameIsIgnored()
    {
        auto d = fresh();
        const ImportRun run = Import(*d, File(kHeader + Block(u"   "_s) + Block(u"Alpha"_s)));
        QCOMPARE(run.end.kind, DXImportEnd::EndOfFile);
        QCOMPARE(run.counters.ignored, 1);
        QCOMPARE(DrinkNames(*d), QStringList{u"Alpha"_s});
        // One ignored block and one added drink make 2, reported by a single call.
        QCOMPARE(run.progress, QList<qint64>{2});
    }

    // A block without any ingredient line (none at all, or only entries without an
    // ingredient name) is no drink the program could show: it is ignored, nothing of it
    // (not its category) is stored, and the reading goes on.
    void blockWithoutLinesIsIgnored_data()
    {
        QTest::addColumn<QStringList>("ingredients");
        QTest::newRow("no Ing line") << QStringList{};
        QTest::newRow("only nameless ingredients") << QStringList{u""_s, u"   "_s};
    }
    void blockWithoutLinesIsIgnored()
    {
        QFETCH(QStringList, ingredients);
        QList<Line> lines;
        // The entries are complete apart from the name, so a missing name is the sole reason for
        // ignoring the block. For the row without names the list stays empty and Block writes the
        // Recipe line directly after Category.
        for (const QString& ing : std::as_const(ingredients))
            lines.append({ing, u"3 cl"_s, u"1 Ounce"_s, u"1"_s});
        auto d = fresh();
        const ImportRun run =
            Import(*d, File(kHeader + Block(u"Ghost"_s, u"3"_s, u"Ghostly"_s, lines) + Block(u"Alpha"_s)));
        QCOMPARE(run.end.kind, DXImportEnd::EndOfFile);
        QCOMPARE(run.counters.ignored, 1);
        QCOMPARE(run.counters.added, 1);
        QCOMPARE(DrinkNames(*d), QStringList{u"Alpha"_s});
        QCOMPARE(Rows(*d, u"SELECT count(*) FROM DrinkTypes WHERE Type = 'Ghostly'"_s), QStringList{u"0"_s});
    }

    // A full disk part-way through keeps every drink counted as added, committed.
    void fullDatabaseKeepsTheDrinksStoredBeforeIt()
    {
        const QString path = m_dir.filePath(u"full.db"_s);
        {
            // Made by path and not through fresh(), because the test has to open the same file
            // again later.
            auto d = test::MakeBareFixtureDatabase(path);
            QVERIFY(d);
            const qint64 pages = d->scalar(u"PRAGMA page_count"_s).value().toLongLong();
            // Lets the file grow by eight pages, which makes the engine report a full database
            // without filling a disk. Each of the 60 recipes has 40 lines of 200 characters, about
            // 485,000 characters in all, while eight pages of 4096 bytes hold 32,768. The import
            // therefore runs out of room well before the last drink.
            QVERIFY(d->configure(u"PRAGMA max_page_count = %1"_s.arg(pages + 8)));
            QStringList body;
            const QStringList longRecipe(40, QString(200, u'x'));
            for (int i = 0; i < 60; ++i)
                body += Block(u"Drink %1"_s.arg(i), u"3"_s, u"Cocktail"_s, {{u"Gin"_s, u""_s, u"1 Ounce"_s, u"1"_s}},
                              longRecipe);
            const ImportRun run = Import(*d, File(kHeader + body));
            QCOMPARE(run.end.kind, DXImportEnd::Failure);
            // Both bounds matter. With no drink added the test would show nothing about keeping
            // earlier ones, and with all 60 added the limit would never have been reached.
            QVERIFY(run.counters.added > 0);
            QVERIFY(run.counters.added < 60);
            QCOMPARE(DrinkNames(*d).size(), run.counters.added);
            // Closes the first connection, so the count that follows comes from the file and not
            // from anything the connection still held. It has to equal the number reported as
            // added.
            d.reset();
            auto reopened = db::Database::open(path);
            QVERIFY(reopened);
            QCOMPARE(reopened.value()->scalar(u"SELECT count(*) FROM Drinks"_s).value().toLongLong(),
                     run.counters.added);
        }
    }

    void readOnlyDatabaseFails()
    {
        const QString path = m_dir.filePath(u"ro.db"_s);
        // The returned database is a temporary and closes at the end of this statement, before the
        // file is opened again for reading only.
        QVERIFY(test::MakeBareFixtureDatabase(path));
        Result<std::unique_ptr<db::Database>> ro = db::Database::open(path, db::OpenMode::ReadOnly);
        QVERIFY(ro);
        // The header needs no database and passes, so the failure comes from the attempt to store
        // the drink.
        const ImportRun run = Import(*ro.value(), File(kHeader + Block(u"One"_s)));
        QCOMPARE(run.end.kind, DXImportEnd::Failure);
        QCOMPARE(run.counters.added, 0);
    }

    // ---- writing ----------------------------------------------------------------------

    // A file in the writer's own form reads in and writes out byte for byte the same.
    void roundTrip_data()
    {
        // The bodies must already be in the form the writer produces: values without outer blanks,
        // glass numbers as whole numbers, and measures without needless digits. A body with
        // "Glass:    3.6" would import well but come back as 4 and fail the comparison.
        QTest::addColumn<QStringList>("body");
        QTest::newRow("multi-line recipe, then another drink")
            << Block(u"Alpha"_s, u"3"_s, u"Cocktail"_s, {{u"Gin"_s, u"6 cl"_s, u"2 Ounces"_s, u"2"_s}},
                     {u"Shake."_s, u"Strain into a glass."_s, u"Garnish."_s}) +
                   Block(u"Beta"_s);
        QTest::newRow("multi-line recipe as the last drink")
            << Block(u"Alpha"_s) + Block(u"Beta"_s, u"24"_s, u"Sour"_s,
                                         {{u"Rye Whiskey"_s, u"6 cl"_s, u"2 Ounces"_s, u"2"_s},
                                          {u"Lemon Juice"_s, u"2 cl"_s, u"0.75 Ounce"_s, u"0.75"_s}},
                                         {u"Shake hard."_s, u""_s, u"Strain."_s});
        // The two empty lines at the end are part of the recipe and have to come back as two
        // lines, neither merged nor dropped.
        QTest::newRow("empty lines at the end of the recipe") << Block(
            u"Alpha"_s, u"1"_s, u"Cocktail"_s, {{u"Gin"_s, u""_s, u""_s, u"0"_s}}, {u"Shake."_s, u""_s, u""_s});
        QTest::newRow("blanks around the recipe's first line") << Block(
            u"Alpha"_s, u"1"_s, u"Cocktail"_s, {{u"Gin"_s, u""_s, u""_s, u"0"_s}}, {u"   Build in the glass.  "_s});
        QTest::newRow("empty recipe") << Block(u"Alpha"_s, u"1"_s, u"Cocktail"_s,
                                               {{u"Beer"_s, u""_s, u"1 Pint"_s, u"16"_s}}, {u""_s});
        // Measures are stored in single precision, and 0.845, 1.014 and 118.3 have no exact binary
        // form. They have to be written back in the short form they were read in, not with the
        // extra digits that widening to double brings up.
        QTest::newRow("measures") << Block(u"Alpha"_s, u"2"_s, u"Shooter"_s,
                                           {{u"A"_s, u"1 Dash"_s, u"2 Dashes"_s, u"0.0625"_s},
                                            {u"B"_s, u"25 ml"_s, u"25 ml"_s, u"0.845"_s},
                                            {u"C"_s, u"3 cl"_s, u"3 cl"_s, u"1.014"_s},
                                            {u"D"_s, u""_s, u"2 Half Gallons"_s, u"118.3"_s},
                                            {u"E"_s, u""_s, u""_s, u"0"_s},
                                            {u"F"_s, u""_s, u"-2 Ounce"_s, u"-2"_s}});
        // These characters, the dash, ellipsis, euro sign and curly quote included, have
        // Windows-1252 bytes. The export must therefore stay in that encoding; a UTF-8 file with
        // its byte-order mark would not match.
        QTest::newRow("Windows-1252 characters")
            << Block(u"Café Brûlot"_s, u"7"_s, u"Hot Drink"_s, {{u"Cognac"_s, u"4,5 cl"_s, u"1.5 Ounces"_s, u"1.5"_s}},
                     {u"Flame it – carefully… costs €5 at Pimm’s."_s});
    }
    void roundTrip()
    {
        QFETCH(QStringList, body);
        auto d = fresh();
        const QByteArray file = File(kHeader + body);
        const ImportRun run = Import(*d, file);
        QCOMPARE(run.end.kind, DXImportEnd::EndOfFile);
        // DrinkNames lists the drinks by identifier, which in a database that started empty is
        // their order in the file. Exporting them in another order would give different bytes.
        QCOMPARE(Export(*d, DrinkNames(*d)), file);
    }

    void writerLines()
    {
        auto d = fresh();
        QVERIFY(test::Exec(*d, u"INSERT INTO DrinkTypes (TypeID, Type) VALUES (2, 'Martini')"_s));
        QVERIFY(test::Exec(*d, u"INSERT INTO Ingredients (ID, Ingredient) VALUES (1, 'Gin'), (2, 'Vermouth ✓')"_s));
        // Bare LF and CR LF in the instructions, glass 0, an unmappable character, a line
        // without amounts and one whose ingredient is missing.
        QVERIFY(test::Exec(
            *d, u"INSERT INTO Drinks (ID, Name, Description, GlassType, drinkType, Price, cost, Marked) "
                "VALUES (1, 'Dry Ω Martini', 'Stir.' || char(10) || 'Strain.' || char(13) || char(10) || 'Olive.', "
                "0, 2, 9.5, 1.25, 1)"_s));
        // Ingredient 99 does not exist. Its line is still written, with an empty Ing value and its
        // own amounts, and null amounts leave their tags with nothing after them.
        QVERIFY(test::Exec(*d, u"INSERT INTO DrinkRel (DrinkID, IngID, seq, amount, measure, MetricAmount) VALUES "
                               "(1, 1, 1, '2.5 Ounces', 2.5, '7.5 cl'), (1, 2, 2, NULL, NULL, NULL), "
                               "(1, 99, 3, '1 Dash', 0.03125, NULL)"_s));
        // The name is asked for in lower case, omega included, so the match has to ignore case
        // beyond the ASCII letters. The file shows the name as stored.
        const QByteArray file = Export(*d, {u"dry ω martini"_s});
        // Ω and ✓ have no Windows-1252 byte: the file is UTF-8 behind a byte-order mark.
        const QByteArray expected = "\xEF\xBB\xBF"
                                    "Quaffix Drink Exchange File\r\n"
                                    "Version:  1.0\r\n"
                                    "----------\r\n"
                                    "Name:     Dry \xCE\xA9 Martini\r\n"
                                    "Glass:    24\r\n"
                                    "Category: Martini\r\n"
                                    "Ing:      Gin\r\n"
                                    "MAmount:  7.5 cl\r\n"
                                    "Amount:   2.5 Ounces\r\n"
                                    "Measure:  2.5\r\n"
                                    "Ing:      Vermouth \xE2\x9C\x93\r\n"
                                    "MAmount:  \r\n"
                                    "Amount:   \r\n"
                                    "Measure:  \r\n"
                                    "Ing:      \r\n"
                                    "MAmount:  \r\n"
                                    "Amount:   1 Dash\r\n"
                                    "Measure:  0.03125\r\n"
                                    "Recipe:   Stir.\r\n"
                                    "Strain.\r\n"
                                    "Olive.\r\n";
        // Glass 0 comes out as 24, a number the reader accepts, which it would not do with 0. The
        // bare LF in the recipe becomes CR LF, and Price, cost and Marked have no line in the
        // format.
        QCOMPARE(file, expected);
    }

    void exportUnknownDrinkWritesNothing()
    {
        auto d = fresh();
        Import(*d, File(kHeader + Block(u"Alpha"_s) + Block(u"Beta"_s)));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        DXWriter writer(*d, buffer);
        QVERIFY(writer.WriteHeader());
        // The one query serves every drink of the run, also after a name that gives no row.
        for (const QString& name : {u"Beta"_s, u"Nope"_s, u""_s, u"alpha"_s}) {
            // An unknown or empty name is not an error: the call succeeds and its value is false.
            // The known name after them shows that the writer can go on, and "alpha" is written as
            // "Alpha", the stored spelling.
            Result<bool> r = writer.ExportDrink(name);
            QVERIFY(r);
            QCOMPARE(r.value(), name == u"Beta" || name == u"alpha");
        }
        QCOMPARE(writer.drinksWritten(), 2);
        // The two names without a drink leave no trace in the bytes, not even a separator. The
        // drinks stand in the order of the calls, not in that of their identifiers.
        QCOMPARE(bytes, File(kHeader + Block(u"Beta"_s) + Block(u"Alpha"_s)));
    }

    void exportToClosedDeviceFails()
    {
        auto d = fresh();
        Import(*d, File(kHeader + Block(u"Alpha"_s)));
        QBuffer closed;
        DXWriter writer(*d, closed);
        // Writing to a buffer that was never opened has to fail for the header, and again for a
        // drink that does exist, so the second error cannot come from an unknown name.
        QVERIFY(!writer.WriteHeader());
        QVERIFY(!writer.ExportDrink(u"Alpha"_s));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The class with Q_OBJECT is
// declared in a source file and not in a header, which is why the moc output has to be included
// after it.
QTEST_GUILESS_MAIN(TestDxFormat)
#include "test_dxformat.moc"
