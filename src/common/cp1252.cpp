// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/cp1252.h"

#include <array>

namespace qfx {
namespace {

// 0x80..0x9F; the undefined positions keep their own number.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

} // namespace

char16_t Cp1252ToUnicode(unsigned char byte)
{
    // Byte 0x96 takes kHigh[22], U+2013.
    if (byte >= 0x80 && byte <= 0x9F)
        return kHigh[byte - 0x80u];
    return byte;
}

unsigned char UnicodeToCp1252(char32_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<unsigned char>(character);
    // The search undoes the table: U+2013 is found at 22 and gives 0x96. U+0081 is found at 1 and
    // gives 0x81, so undefined bytes survive a round trip. U+0080 is not in the table and ends at
    // the 0 below.
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == character)
            return static_cast<unsigned char>(0x80 + i);
    }
    return 0;
}

QString DecodeCp1252(QByteArrayView bytes)
{
    // One byte gives exactly one UTF-16 unit, so the loop fills the whole uninitialized string.
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    for (const char c : bytes)
        *dst++ = Cp1252ToUnicode(static_cast<unsigned char>(c));
    return out;
}

void AppendCp1252(QByteArray& out, QStringView text)
{
    out.reserve(out.size() + text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        // U+0000 is appended here as byte 0, so a 0 from UnicodeToCp1252 further down can only
        // mean that there is no byte for the character.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.append(static_cast<char>(c));
            continue;
        }
        // A lone surrogate fails this test and goes on to the lookup, which finds nothing and
        // gives its "?".
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i; // one character, one "?"
            out.append('?');
            continue;
        }
        const unsigned char b = UnicodeToCp1252(c);
        out.append(b ? static_cast<char>(b) : '?');
    }
}

QByteArray EncodeCp1252(QStringView text)
{
    QByteArray out;
    AppendCp1252(out, text);
    return out;
}

} // namespace qfx
