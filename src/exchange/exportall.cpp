// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/exportall.h"

#include "common/glasses.h"
#include "common/measures.h"
#include "database/engine.h"
#include "common/checkedfile.h"
#include "common/cp1252.h"
#include "common/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qfx::exchange {

namespace {

constexpr char kCrLf[] = "\r\n";

QString trimZeros(QString s)
{
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s;
}

// Writes one file whole: the content goes to a temporary file renamed over the old one
// only when every byte is on disk. The file is written in Windows-1252, in blocks as it
// grows, as long as every character has a byte there; the first character that has none
// asks the writer to start the file again as UTF-8 behind a byte-order mark
// (common/textfile.h): needsRestart() turns true, the writer stops, calls restart() and
// writes everything again. Only one block is ever held in memory.
class StreamFile
{
public:
    explicit StreamFile(const QString& path) : m_path(path), m_file(CheckedFile::Open(path)) {}
    bool open() const { return !m_file->Failed(); }
    void text(QStringView s)
    {
        if (!m_utf8 && !m_restart && !FitsCp1252(s))
            m_restart = true;
        m_buffer += s.toUtf8();
    }
    // ASCII bytes, the same in both encodings.
    QByteArray& bytes() { return m_buffer; }
    void endLine() { m_buffer += kCrLf; }
    void line(QStringView s)
    {
        text(s);
        endLine();
    }
    bool needsRestart() const { return m_restart; }
    // Drops what was written and opens the file again for UTF-8.
    bool restart()
    {
        m_file->Cancel();
        m_file = CheckedFile::Open(m_path);
        m_utf8 = true;
        m_restart = false;
        m_buffer.clear();
        m_buffer.append(kUtf8Bom, 3);
        return open();
    }
    // Writes the block gathered so far once it is large enough.
    bool flushSome() { return m_buffer.size() < kBlock || flush(); }
    bool commit() { return flush() && m_file->Commit().ok(); }
    bool wroteUtf8() const { return m_utf8; }
    QString errorString() const { return m_file->Why(); }

private:
    static constexpr qsizetype kBlock = 1 << 20;

    bool flush()
    {
        if (m_restart)
            return true; // nothing of this pass is kept
        const bool ok = m_utf8 ? m_file->Write(m_buffer) : m_file->Write(EncodeCp1252(QString::fromUtf8(m_buffer)));
        m_buffer.clear();
        return ok;
    }

    QString m_path;
    std::unique_ptr<CheckedFile> m_file;
    QByteArray m_buffer;
    bool m_utf8 = false;
    bool m_restart = false;
};

Error unrecoverable(const QString& description)
{
    return Error{ErrFile, UnrecoverableMessage(description)};
}

} // namespace

QString PlainNumber(double value)
{
    QByteArray b;
    AppendPlainNumber(b, value);
    return QString::fromLatin1(b);
}

QString SignedNumber(double value)
{
    QByteArray b;
    AppendSignedNumber(b, value);
    return QString::fromLatin1(b);
}

void AppendPlainNumber(QByteArray& out, double value)
{
    if (!std::isfinite(value)) {
        out.append(QString::number(value).toLatin1());
        return;
    }
    char buf[40];
    const std::to_chars_result r = value == std::floor(value) && std::fabs(value) < 1e15
                                       ? std::to_chars(buf, buf + sizeof buf, static_cast<qint64>(value))
                                       : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    if (r.ec == std::errc() && std::find(buf, r.ptr, 'e') == r.ptr) {
        out.append(buf, r.ptr - buf);
        return;
    }
    // Very small or very large: the fixed form without its trailing zeros.
    out.append(trimZeros(QString::number(value, 'f', 15)).toLatin1());
}

void AppendSignedNumber(QByteArray& out, double value)
{
    const qsizetype at = out.size();
    out.append(value < 0 ? '-' : ' ');
    AppendPlainNumber(out, std::fabs(value));
    if (out.size() > at + 2 && out[at + 1] == '0' && out[at + 2] == '.')
        out.remove(at + 1, 1);
}

void AppendSignedMeasure(QByteArray& out, double value)
{
    // Ounce counts are single precision: the shortest text that reads back to the same float
    // (25.6, not 25.6000003814697). A value beyond a float's range is written in full.
    const float f = static_cast<float>(std::fabs(value));
    if (!std::isfinite(f) || (f == 0.0f && value != 0.0)) {
        AppendSignedNumber(out, value);
        return;
    }
    out.append(value < 0 ? '-' : ' ');
    QByteArray digits = FormatMeasure(f).toLatin1();
    if (digits.startsWith("0."))
        digits.remove(0, 1);
    out.append(digits);
}

namespace {

// A spreadsheet takes a cell that begins with one of these for a formula: such a text gets
// an apostrophe in front, which the spreadsheet shows as text (the usual guidance against
// formula injection; the recipes come from other users). Tab and CR at the start are blanks
// and taken off with them.
bool StartsFormula(QChar c)
{
    return c == u'=' || c == u'+' || c == u'-' || c == u'@';
}

} // namespace

QString CsvText(const QVariant& value)
{
    if (value.isNull())
        return {};
    QString s = value.toString().trimmed();
    s.replace(u'"', QStringLiteral("\"\""));
    if (!s.isEmpty() && StartsFormula(s[0]))
        s.prepend(u'\'');
    return u'"' + s + u'"';
}

QString CsvPlain(const QVariant& value)
{
    return value.isNull() ? QString() : PlainNumber(value.toDouble());
}

QString CsvSigned(const QVariant& value)
{
    return value.isNull() ? QString() : SignedNumber(value.toDouble());
}

QString EmptyFileNameMessage()
{
    return QCoreApplication::translate("ExportAll", "Please enter a file name.");
}

QString CouldNotCreateMessage(const QString& name)
{
    return QCoreApplication::translate(
               "ExportAll", "The file '%1' could not be created.  Please try again with a different file name.")
        .arg(name);
}

QString CouldNotCreateTitle()
{
    return QCoreApplication::translate("ExportAll", "Export Drinks");
}

QString UnrecoverableMessage(const QString& description)
{
    return QCoreApplication::translate(
               "ExportAll",
               "There was an unrecoverable error that occurred while attempting to export the drink list.  "
               "No data was lost as a result of this error.") +
           description;
}

QString FolderNotWritableMessage(const QString& folder)
{
    return QCoreApplication::translate(
               "ExportAll", "The comma-separated files cannot be written into the folder '%1': it cannot be changed.  "
                            "Nothing was exported.")
        .arg(QDir::toNativeSeparators(folder));
}

Status WriteTextListing(db::Database& db, const QString& path, const ExportProgress& progress, bool* wroteUtf8)
{
    if (wroteUtf8)
        *wroteUtf8 = false;
    StreamFile out(path);
    if (!out.open())
        return Error{ErrFileNotCreated, CouldNotCreateMessage(path)};
    // Written once in Windows-1252, and a second time in UTF-8 when a character needs it.
    while (true) {
        // Every drink in the order of the names view, each with its lines in ingredient order:
        // one pass over the name index instead of a lookup per drink.
        Result<db::Statement> st = db.prepare(QStringLiteral(
            "SELECT D.ID, D.Name, D.Description, D.GlassType, T.Type, D.Price, D.cost, R.amount, I.Ingredient "
            "FROM Drinks AS D INDEXED BY Drinks_Name "
            "JOIN DrinkRel AS R ON R.DrinkID = D.ID "
            "LEFT JOIN Ingredients AS I ON I.ID = R.IngID "
            "LEFT JOIN DrinkTypes AS T ON T.TypeID = D.drinkType AND D.drinkType <> 0 "
            "ORDER BY D.NameKey, D.Name, D.ID, R.seq, R.rowid"));
        if (!st)
            return unrecoverable(st.error().text);
        db::Statement& s = st.value();
        qint64 current = 0;
        bool open = false;
        QString category;
        QString price;
        QString cost;
        const auto endBlock = [&] {
            out.line(QString(QStringLiteral("Category: ") + category));
            out.line(QString(QStringLiteral("Price: ") + price));
            out.line(QString(QStringLiteral("Cost: ") + cost));
            out.endLine();
        };
        db::Step step;
        while ((step = s.step()) == db::Step::Row) {
            const qint64 id = s.integer(0);
            if (!open || id != current) {
                if (open)
                    endBlock();
                open = true;
                current = id;
                const QString name = s.text(1);
                if (progress)
                    progress(QCoreApplication::translate("ExportAll", "Exporting Drink '%1'.").arg(name));
                out.line(name);
                // Each line break of the recipe starts a new line of the file, however it is stored.
                QString recipe = s.text(2);
                recipe.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
                recipe.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
                out.line(recipe);
                out.line(GlassName(static_cast<int>(s.integer(3))));
                category = s.text(4);
                price = s.isNull(5) ? QString() : PlainNumber(s.real(5));
                cost = s.isNull(6) ? QString() : PlainNumber(s.real(6));
            }
            out.line(QString(s.text(7) + u' ' + s.text(8)));
            if (out.needsRestart())
                break; // a character without a place in Windows-1252: again as UTF-8
            if (!out.flushSome())
                return unrecoverable(out.errorString());
        }
        if (!out.needsRestart()) {
            if (step != db::Step::Done)
                return unrecoverable(db.engineError().text);
            if (open)
                endBlock();
        }
        if (!out.needsRestart())
            break;
        if (!out.restart())
            return Error{ErrFileNotCreated, CouldNotCreateMessage(path)};
    }
    if (!out.commit())
        return unrecoverable(out.errorString());
    if (wroteUtf8)
        *wroteUtf8 = out.wroteUtf8();
    return {};
}

namespace {

struct CsvTable
{
    const char16_t* table;
    const char16_t* file;
    const char16_t* statusName;
    const char16_t* header;
    const char16_t* select;
    // How each column is written, in order: 't' text, 'p' plain, 's' signed, 'q' plain in quotes,
    // 'm' an ounce count in the signed form, as the Drink Exchange file writes it.
    const char* forms;
};

constexpr CsvTable kCsvTables[] = {
    {u"Drinks", u"DRINKS.CSV", u"Drinks", u"\"ID\",\"Name\",\"Glass\",\"Category\",\"Price\",\"Cost\"",
     u"SELECT ID, Name, GlassType, drinkType, Price, cost, Description FROM Drinks ORDER BY rowid", "stppppt"},
    {u"DrinkRel", u"DRINKING.CSV", u"DrinkIng", u"\"DrinkID\",\"IngID\",\"Sequence\",\"Measure\",\"Amount\"",
     u"SELECT DrinkID, IngID, seq, measure, amount FROM DrinkRel ORDER BY rowid", "sssmx"},
    {u"Ingredients", u"INGREDNT.CSV", u"Ingredients", u"\"Ingredient\",\"UnitPrice\",\"OzPerUnit\",\"Type\",\"ID\"",
     u"SELECT Ingredient, UnitPrice, OzPerUnit, Type, ID FROM Ingredients ORDER BY rowid", "tqqqs"},
};

QString csvField(char form, const QVariant& v)
{
    switch (form) {
    case 't':
    case 'x':
        return CsvText(v);
    case 'p':
        return CsvPlain(v);
    case 's':
    case 'm':
        return CsvSigned(v);
    case 'q':
        return u'"' + CsvPlain(v) + u'"';
    default:
        return {};
    }
}

bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A text field of plain ASCII straight from the engine's bytes (ASCII is the same in UTF-8
// and Windows-1252); false for any other text.
bool appendAsciiText(QByteArray& out, const char* text, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    qsizetype from = 0;
    qsizetype to = length;
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    out.append('"');
    if (from < to && StartsFormula(QLatin1Char(text[from])))
        out.append('\'');
    for (qsizetype i = from; i < to; ++i) {
        if (text[i] == '"')
            out.append('"');
        out.append(text[i]);
    }
    out.append('"');
    return true;
}

// One field straight from the statement's column: numbers and ASCII texts without a detour
// through QVariant and QString; anything else (a number stored as text, a non-ASCII text)
// through the value forms above.
void appendCsvField(StreamFile& file, char form, const db::Statement& s, int c)
{
    QByteArray& out = file.bytes();
    const db::ColumnType type = s.columnType(c);
    if (type == db::ColumnType::Null) {
        if (form == 'q')
            out.append("\"\"");
        return;
    }
    bool done = false;
    if (form == 't' || form == 'x') {
        if (type == db::ColumnType::Text) {
            const QByteArrayView text = s.utf8(c);
            done = text.data() && appendAsciiText(out, text.data(), text.size());
        }
    } else if (type == db::ColumnType::Integer || type == db::ColumnType::Real) {
        const double v = s.real(c);
        if (form == 'q')
            out.append('"');
        if (form == 'm')
            AppendSignedMeasure(out, v);
        else if (form == 's')
            AppendSignedNumber(out, v);
        else
            AppendPlainNumber(out, v);
        if (form == 'q')
            out.append('"');
        done = true;
    }
    if (!done)
        file.text(csvField(form, s.value(c)));
}

} // namespace

Status WriteCsvFiles(db::Database& db, const QString& folder, const ExportProgress& progress, CsvWritten* written)
{
    if (written)
        *written = {};
    const QFileInfo where(folder);
    if (!where.isDir() || !where.isWritable())
        return Error{ErrFile, FolderNotWritableMessage(folder)};
    for (const CsvTable& t : kCsvTables) {
        Result<db::Statement> st = db.prepare(QString::fromUtf16(t.select));
        if (!st)
            return unrecoverable(st.error().text);
        db::Statement& s = st.value();
        const int columns = static_cast<int>(qstrlen(t.forms));
        db::Step step = s.step();
        if (step == db::Step::Done)
            continue; // an empty table leaves its old file alone
        StreamFile out(QDir(folder).filePath(QString::fromUtf16(t.file)));
        if (!out.open())
            return unrecoverable(out.errorString());
        // Written once in Windows-1252, and a second time in UTF-8 when a character needs it.
        while (true) {
            out.line(QString::fromUtf16(t.header));
            qint64 row = 0;
            for (; step == db::Step::Row; step = s.step()) {
                for (int c = 0; c < columns; ++c) {
                    appendCsvField(out, t.forms[c], s, c);
                    if (c + 1 < columns)
                        out.bytes().append(',');
                }
                out.endLine();
                ++row;
                if (row % 10 == 0 && progress)
                    progress(QCoreApplication::translate("ExportAll", "Exporting Line %1 of table '%2'.")
                                 .arg(SignedNumber(static_cast<double>(row)), QString::fromUtf16(t.statusName)));
                if (out.needsRestart())
                    break;
                if (!out.flushSome())
                    return unrecoverable(out.errorString());
            }
            if (!out.needsRestart()) {
                if (step != db::Step::Done)
                    return unrecoverable(db.engineError().text);
                break;
            }
            if (!out.restart())
                return unrecoverable(out.errorString());
            s.reset();
            step = s.step();
        }
        if (!out.commit())
            return unrecoverable(out.errorString());
        if (written) {
            written->files << QString::fromUtf16(t.file);
            if (out.wroteUtf8())
                written->utf8 << QString::fromUtf16(t.file);
        }
    }
    if (progress)
        progress(QString());
    return {};
}

} // namespace qfx::exchange
