// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/safeoutput.h"

namespace qfx::cli {
namespace {

// Escapes control characters by one set of rules in two forms: EscapeControls works on UTF-16
// text, TerminalSafeDevice on a stream of UTF-8 bytes. In UTF-8 a C1 control is two bytes, 0xC2
// and then 0x80..0x9F, which may arrive in separate writes. The device therefore holds a 0xC2 back
// in m_pendingC2 until the next byte decides, and flushPending() has to follow the last write.
// Both forms test for CR before isControl(), which would otherwise give it a hex escape.
bool isControl(char32_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n') || c == 0x7F || (c >= 0x80 && c <= 0x9F);
}

QByteArray hexEscape(unsigned value, bool unicode)
{
    return (unicode ? QByteArray("\\u") + QByteArray::number(value, 16).rightJustified(4, '0')
                    : QByteArray("\\x") + QByteArray::number(value, 16).rightJustified(2, '0'));
}

} // namespace

QString EscapeControls(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (isControl(c.unicode()))
            out += QString::fromLatin1(hexEscape(c.unicode(), c.unicode() >= 0x80));
        else
            out += c;
    }
    return out;
}

TerminalSafeDevice::TerminalSafeDevice(QIODevice& inner, bool escape, QObject* parent)
    : QIODevice(parent), m_inner(inner), m_escape(escape)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

TerminalSafeDevice::~TerminalSafeDevice()
{
    // The base class destructor can no longer reach this class's close(), so a held byte is
    // written here. The inner device must outlive this one.
    flushPending();
}

void TerminalSafeDevice::flushPending()
{
    QByteArray out;
    if (m_pendingC2)
        out += '\xC2';
    m_pendingC2 = false;
    if (!out.isEmpty())
        m_inner.write(out);
}

void TerminalSafeDevice::close()
{
    flushPending();
    QIODevice::close();
}

qint64 TerminalSafeDevice::writeData(const char* data, qint64 size)
{
    if (!m_escape)
        return m_inner.write(data, size) < 0 ? -1 : size;
    QByteArray out;
    out.reserve(size + 8);
    for (qint64 i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        if (m_pendingC2) {
            m_pendingC2 = false;
            if (b >= 0x80 && b <= 0x9F) {
                out += hexEscape(b, true); // a C1 control, U+0080..U+009F
                continue;
            }
            out += '\xC2';
        }
        if (b == '\r')
            out += "\\r";
        else if (b == 0xC2)
            m_pendingC2 = true;
        else if (isControl(b) && b < 0x80)
            out += hexEscape(b, false);
        else
            out += static_cast<char>(b);
    }
    if (!out.isEmpty() && m_inner.write(out) < 0)
        return -1;
    // The count is of bytes taken from the caller, not of the longer escaped text; a held 0xC2
    // counts as taken.
    return size;
}

} // namespace qfx::cli
