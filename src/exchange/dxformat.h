// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Drink Exchange file (.QDX): a two-line header, then one block of tagged lines per
// drink. Windows-1252 text, or UTF-8 behind a byte-order mark when a drink holds a character
// Windows-1252 lacks (common/textfile.h); every line written ends with CR LF.
//
//   Quaffix Drink Exchange File
//   Version:  1.0
//   ----------
//   Name:     <drink name>
//   Glass:    <glass number 1..24>
//   Category: <category name>
//   Ing:      <ingredient name>        four lines per ingredient line,
//   MAmount:  <metric amount text>     in seq order
//   Amount:   <English amount text>
//   Measure:  <ounces, plain decimal>
//   Recipe:   <first line of the instructions>
//   <further lines of the instructions, untagged>
//
// Two rules keep every file the writer writes readable by the reader, whatever the drinks
// hold. A further line of the instructions that is the separator, or the separator after
// one or more spaces, is written with one more space in front of it; the reader takes one
// space off such a line. A one-line value (name, category, ingredient, amounts) never holds
// a line break in the file: each line break in it (CR LF, CR or LF) is written as one
// space, and the writer names the drink (foldedDrinks()). Line breaks of the instructions
// are written as lines and read back as CR LF.
//
// The writer works through the stored query DrinkLookup. The reader parses the file into
// blocks (ReadBlock); DXImport hands each block to the drink store, which adds the new
// drinks with any category and ingredients they name that the database lacks.

#include "common/glasses.h"
#include "common/textfile.h"
#include "database/drinkstore.h"
#include "database/engine.h"

#include <QByteArray>
#include <QString>

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QIODevice;

namespace qfx {

// Line 1 of every file, the whole line.
inline const QString kDXFileHeading = QStringLiteral("Quaffix Drink Exchange File");
// The version written on line 2.
inline const QString kDXVersion = QStringLiteral("1.0");
// A block starts with this line, nothing after it.
inline const QString kDXSeparator = QStringLiteral("----------");

// Every tag is ten characters; the value starts at the eleventh.
inline constexpr int kDXTagLength = 10;
inline const QString kDXTagVersion = QStringLiteral("Version:  ");
inline const QString kDXTagName = QStringLiteral("Name:     ");
inline const QString kDXTagGlass = QStringLiteral("Glass:    ");
inline const QString kDXTagCategory = QStringLiteral("Category: ");
inline const QString kDXTagIng = QStringLiteral("Ing:      ");
inline const QString kDXTagMAmount = QStringLiteral("MAmount:  ");
inline const QString kDXTagAmount = QStringLiteral("Amount:   ");
inline const QString kDXTagMeasure = QStringLiteral("Measure:  ");
inline const QString kDXTagRecipe = QStringLiteral("Recipe:   ");

// The glass written for a stored glass number outside 1..24 (0 and empty included): the
// unknown glass, which every other part of the program shows for such a number too.
inline constexpr int kDXUnknownGlass = kUnknownGlass;

inline const QString kDXNotValidMessage =
    QStringLiteral(QT_TRANSLATE_NOOP("DXImport", "This file is not a valid Quaffix Drink Exchange file."));
inline const QString kDXUnknownVersionMessage = QStringLiteral(
    QT_TRANSLATE_NOOP("DXImport", "This file uses an unknown version of the Quaffix drink Exchange format"));
// "Could not open file " + the file name as the user entered it.
QString DXCouldNotOpenMessage(const QString& enteredName);

// Error number of a file that could not be written or read.
inline constexpr int kDXFileError = ErrFile;

// ---------------------------------------------------------------------------------------
// Writing

// Writes Drink Exchange text to an open device. The stored query DrinkLookup is read on the
// first ExportDrink and run again for every further drink of the same writer, so one writer
// serves one export run.
class DXWriter
{
public:
    DXWriter(db::Database& db, QIODevice& out);
    ~DXWriter();
    DXWriter(const DXWriter&) = delete;
    DXWriter& operator=(const DXWriter&) = delete;

    // Lines 1 and 2 of the file.
    Status WriteHeader();
    // Writes the block of the drink named sName (matched as DrinkLookup matches names).
    // Gives false, and writes nothing, when DrinkLookup gives no row for the name.
    Result<bool> ExportDrink(const QString& sName);

    // Blocks written so far.
    int drinksWritten() const { return m_written; }

    // The encoding the writer writes (Windows-1252 until told otherwise). While it writes
    // Windows-1252, a drink with a character that has no byte there is not written: the
    // writer remembers it (needsUtf8()) and ExportDrink gives an error, so that the caller
    // starts again in UTF-8.
    void setEncoding(TextEncoding encoding) { m_encoding = encoding; }
    TextEncoding encoding() const { return m_encoding; }
    bool needsUtf8() const { return m_needsUtf8; }
    // The drinks whose one-line values held line breaks, written with a space for each.
    const QStringList& foldedDrinks() const { return m_folded; }

    // A one-line value as the file holds it: each line break (CR LF, CR or LF) one space.
    static QString FoldLineBreaks(const QString& value);
    // Whether a further line of the instructions needs a space in front (see above).
    static bool LooksLikeSeparator(QStringView line);

private:
    Status write(const QByteArray& bytes);

    db::Database& m_db;
    QIODevice& m_out;
    QString m_lookupSql;  // DrinkLookup's text, read on the first ExportDrink
    QList<int> m_columns; // its columns Name, GlassType, Type, Description, Ingredient, MetricAmount, amount, measure
    int m_written = 0;
    TextEncoding m_encoding = TextEncoding::Cp1252;
    bool m_needsUtf8 = false;
    QStringList m_folded;
};

// ---------------------------------------------------------------------------------------
// Reading

enum class DXHeader {
    Valid,
    NotDrinkExchange, // line 1 is not the heading (also: an empty file)
    UnknownVersion,   // the number on line 2 is not 1 (also: no line 2)
    ReadFailed,       // the device could not be read
};

// The message the import dialog shows for a header check (empty for Valid).
QString DXHeaderMessage(DXHeader check, const QString& enteredName);

// The drinks counted by an import. The caller owns them; DXImport adds to them, so a
// second import may go on counting from the first one's numbers.
struct DXCounters
{
    qint64 added = 0;
    qint64 ignored = 0;
};

// How a DXImport run ended.
struct DXImportEnd
{
    enum Kind {
        EndOfFile,   // every block was read
        FormatBreak, // a block broke the format: it and everything after it were left unread
        Failure,     // a read error, a line shorter than its tag, a Measure that is no number, an engine error
    };
    Kind kind = EndOfFile;
    // Blocks begun (the separator lines read), so the block the reading ended in when it
    // did not reach the end; 0 when the file held no block.
    qint64 block = 0;
    // The line of the file the reading ended at (1 = the heading); 0 at the end of the file.
    qint64 line = 0;
    // The drink name of that block, when its Name line was read.
    QString drinkName;
    // The name of the last block read whole before the one the reading ended in (empty
    // when there was none).
    QString lastDrinkRead;
    // What broke or failed, naming the line.
    QString detail;
    // One sentence per drink whose texts were changed to be stored (a line break or another
    // control character in a one-line field became a space) or that was not stored because a
    // text is longer than its field (counted as ignored), naming the drink.
    QStringList notices;

    bool failed() const { return kind == Failure; }
    bool stoppedEarly() const { return kind != EndOfFile; }
};

// What the import dialog and quaffix-cli say when the reading stopped before the end of the
// file: why, at which line and block, and after which drink (empty at the end of the file).
QString DXStopMessage(const DXImportEnd& end);
// The notices of the run, one a line, after a lead sentence; empty when there are none.
QString DXNoticesMessage(const DXImportEnd& end);

// Run after each block has been stored or ignored, with the counters as they now stand.
using DXProgress = std::function<void(const DXCounters&)>;

// One ingredient entry of a block, its values as read (trimmed of spaces).
struct DXEntry
{
    QString ingredient;
    QString metricAmount;
    QString amount;
    std::optional<float> measure; // an empty Measure value: no ounce count
};

// One drink block as read: Name, Glass and Category trimmed of spaces, the glass a whole
// number 1..24, the recipe its Recipe line untrimmed with any further lines joined by CR LF.
struct DXBlock
{
    QString name;
    int glass = 0;
    QString category;
    QList<DXEntry> entries; // in file order: entry j is line j + 1 of the drink
    QString recipe;
};

// The drink a block stores: its category by name (none when the name is empty), every
// entry with an ingredient name as the line of its position in the file (an entry without
// one is left out, leaving a gap in seq), the fields the format does not carry unset.
DrinkRecord DXDrinkRecord(const DXBlock& block);

// Reads a Drink Exchange file from an open device: first CheckHeader, then DXImport.
// Lines may end in CR LF or a bare LF; a CR before the LF is never part of the text.
class DXReader
{
public:
    explicit DXReader(QIODevice& in);
    ~DXReader();
    DXReader(const DXReader&) = delete;
    DXReader& operator=(const DXReader&) = delete;

    // Reads lines 1 and 2. Line 1 must be exactly the heading (letter case counts); the text
    // of line 2 from its eleventh character on must begin with a number equal to 1.
    DXHeader CheckHeader();

    // Reads the next block after a valid header. False when the reading has ended: then
    // readEnd() tells how (the end of the file, a block that broke the format, a failure),
    // and every further call gives false too.
    bool ReadBlock(DXBlock& block);
    // How the reading ended, or while it goes on: the block and drink name it is at.
    const DXImportEnd& readEnd() const { return m_end; }

    // Reads the blocks after a valid header and stores, through the drink store, each
    // drink whose name the database lacks, with any category and ingredients it lacks,
    // adding to counters as it goes; a block whose name is empty, that has no ingredient
    // line (no Ing line with a name), or that names an existing drink (in any letter
    // case), counts as ignored. A drink is stored in one transaction,
    // committed before the next block is read: a failure part-way through a block leaves
    // nothing of it, and drinks stored before a break or a failure stay stored. A caller
    // that wants a whole run to be all or nothing (the database builder) wraps the call in
    // a transaction of its own.
    DXImportEnd DXImport(db::Database& db, DXCounters& counters, const DXProgress& afterBlock = {});

    // Lines read so far.
    qint64 linesRead() const { return m_lineNo; }
    // The encoding the file was read in (known after CheckHeader).
    TextEncoding encoding() const { return m_encoding; }

private:
    enum class Read { Line, End, Error };
    Read next(QByteArray& line);
    bool stop(DXImportEnd::Kind kind, const QString& detail);

    QString decode(QByteArrayView bytes) const;

    QIODevice& m_in;
    TextEncoding m_encoding = TextEncoding::Cp1252;
    qint64 m_lineNo = 0;
    QString m_readError;
    DXImportEnd m_end;
    bool m_inBlocks = false;  // the first separator has been read
    bool m_lastBlock = false; // the last block read ended at the end of the file
    bool m_ended = false;
};

} // namespace qfx
