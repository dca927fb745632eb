// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Windows-1252, the 8-bit character set of every text file the program reads or writes.
// Bytes below 0x80 and from 0xA0 on are the Latin-1 characters of the same number; the
// range 0x80..0x9F holds the typographic characters (euro sign, curly quotes, dashes, ...).
// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the
// control characters of the same number, U+0081 etc., so that such a byte survives being
// read and written back.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace qfx {

// The character a byte stands for.
char16_t Cp1252ToUnicode(unsigned char byte);
// The byte of a character, or 0 when the character set has none for it (U+0000 itself is
// byte 0, which callers never need to tell apart).
unsigned char UnicodeToCp1252(char32_t character);

QString DecodeCp1252(QByteArrayView bytes);
// Characters that Windows-1252 lacks are written as "?", one per character (a character
// outside the Basic Multilingual Plane, or a lone surrogate, gives one "?" too).
QByteArray EncodeCp1252(QStringView text);
// Appends the encoded text to out.
void AppendCp1252(QByteArray& out, QStringView text);

} // namespace qfx
