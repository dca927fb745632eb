// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What quaffix-cli prints to a terminal: a name or an ingredient holding control characters
// (ESC sequences that clear the screen, a CR that overwrites a line) must not act on it.
// Everything printed to a terminal is escaped here, once, for every command; into a pipe or
// a file the text goes as stored (a recipe's CR LF stays CR LF), as common tools do.

#include <QIODevice>
#include <QString>

namespace qfx::cli {

// The text with every control character (C0, DEL and C1) written as a visible escape,
// "\x1b", "\x7f", "\u009b"; a CR is written "\r". Tab and line feed stay: quaffix-cli's
// output separates its fields by tabs and ends its lines with a line feed.
QString EscapeControls(const QString& text);

// A write-only device that passes UTF-8 text on to another device with EscapeControls
// applied (quaffix-cli's stdout and stderr). A 0xC2 lead byte at the end of one write waits
// for the next byte (it may begin a C1 control); flushPending() (or closing) writes it.
class TerminalSafeDevice : public QIODevice
{
    Q_OBJECT
public:
    // escape: whether the inner device is a terminal (main() asks isatty); without it the
    // bytes pass unchanged.
    explicit TerminalSafeDevice(QIODevice& inner, bool escape = true, QObject* parent = nullptr);
    ~TerminalSafeDevice() override;
    void flushPending();
    void close() override;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    QIODevice& m_inner;
    bool m_escape = true;
    bool m_pendingC2 = false; // a 0xC2 byte waits to see whether a C1 control follows
};

} // namespace qfx::cli
