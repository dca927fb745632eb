// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/textfile.h"

#include "common/cp1252.h"

#include <QCoreApplication>
#include <QStringDecoder>

namespace qfx {

namespace {

// Whether bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF) and hold at least one multi-byte sequence.
bool IsMultiByteUtf8(QByteArrayView bytes)
{
    bool multi = false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        char32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        multi = true;
        p += extra + 1;
    }
    return multi;
}

} // namespace

bool FitsCp1252(QStringView text)
{
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
            continue;
        if (ch.isSurrogate() || UnicodeToCp1252(u) == 0)
            return false;
    }
    return true;
}

TextFileForm DetectTextFile(QByteArrayView bytes)
{
    if (bytes.startsWith(QByteArrayView(kUtf8Bom, 3)))
        return {TextEncoding::Utf8, 3};
    return {IsMultiByteUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Cp1252, 0};
}

QString DecodeText(QByteArrayView bytes, TextEncoding encoding)
{
    if (encoding != TextEncoding::Utf8)
        return DecodeCp1252(bytes);
    // A U+FEFF at the start of the bytes is text here (the file's own mark is gone by now):
    // QString::fromUtf8 would drop it.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(bytes);
}

QString DecodeTextFile(QByteArrayView bytes, TextEncoding* found)
{
    const TextFileForm form = DetectTextFile(bytes);
    if (found)
        *found = form.encoding;
    return DecodeText(bytes.sliced(form.textStart), form.encoding);
}

void AppendText(QByteArray& out, QStringView text, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        out.append(text.toUtf8());
    else
        AppendCp1252(out, text);
}

QByteArray EncodeTextFile(QStringView text, TextEncoding* used)
{
    TextEncoding encoding = FitsCp1252(text) ? TextEncoding::Cp1252 : TextEncoding::Utf8;
    QByteArray out;
    if (encoding == TextEncoding::Cp1252) {
        AppendCp1252(out, text);
        // Windows-1252 bytes that happen to be UTF-8 ("Ã©") would be read back as UTF-8:
        // such a text is written as UTF-8 behind its mark instead.
        if (!IsMultiByteUtf8(out)) {
            if (used)
                *used = encoding;
            return out;
        }
        out.clear();
        encoding = TextEncoding::Utf8;
    }
    if (used)
        *used = encoding;
    out.append(kUtf8Bom, 3);
    AppendText(out, text, encoding);
    return out;
}

QString Utf8WrittenNotice(const QString& fileName)
{
    return QCoreApplication::translate("Files",
                                       "%1 holds characters that Windows-1252 cannot store, so it was written as UTF-8 "
                                       "(with a byte-order mark). Programs that read only Windows-1252 will refuse it.")
        .arg(fileName);
}

} // namespace qfx
