// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The character encodings of the text files the program reads and writes (Drink Exchange
// files, CSV files, the text listing, shopping lists, liquor cabinet lists).
//
// Written: Windows-1252 when every character of the file has a byte there (what other
// installations read) and those bytes do not read as UTF-8; otherwise UTF-8 behind a
// byte-order mark, so that a reader that knows
// only Windows-1252 refuses the first line instead of storing wrong characters.
// Read: a byte-order mark selects UTF-8; a file without one that is valid UTF-8 and holds
// multi-byte sequences is UTF-8; anything else is Windows-1252.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace qfx {

enum class TextEncoding { Cp1252, Utf8 };

// The byte-order mark that opens a UTF-8 file.
inline constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

// Whether every character of text has a Windows-1252 byte.
bool FitsCp1252(QStringView text);

// How a file's bytes are to be read (see above), and where its text starts (after a mark).
struct TextFileForm
{
    TextEncoding encoding = TextEncoding::Cp1252;
    qsizetype textStart = 0;
};
TextFileForm DetectTextFile(QByteArrayView bytes);

// The text of a whole file's bytes.
QString DecodeTextFile(QByteArrayView bytes, TextEncoding* found = nullptr);
// Decodes bytes in a known encoding (a line of a file already detected).
QString DecodeText(QByteArrayView bytes, TextEncoding encoding);

// The bytes of a whole file for text, by the rule above; *used tells which encoding.
QByteArray EncodeTextFile(QStringView text, TextEncoding* used = nullptr);
// Appends text in a known encoding (a file whose encoding was chosen beforehand).
void AppendText(QByteArray& out, QStringView text, TextEncoding encoding);

// The notice a front end shows once when a file had to be written as UTF-8.
QString Utf8WrittenNotice(const QString& fileName);

} // namespace qfx
