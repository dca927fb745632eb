// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program's logic asks of the desktop: message boxes, file dialogs, the colour
// chooser, the input box, the beep, the wait pointer, letting pending events run, the
// clipboard and the help viewer. The windows get a Qt implementation (platform/qt);
// tests use ScriptedPlatform, which records every request and answers as scripted.

#include <QList>
#include <QString>

#include <optional>

namespace qfx::platform {

enum class MessageIcon { None, Information, Exclamation, Critical, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No, Retry };

struct MessageRequest
{
    QString text;
    QString title; // the program's name when empty
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

struct FileRequest
{
    QString title;
    QString fileName;  // the name the dialog starts with (a pattern such as "*.qdx", or a name)
    QString filter;    // "Drink Exchange Files (*.qdx);;All Files (*)"
    QString directory; // the folder to start in; empty: the program's choice
};

enum class HelpCommand {
    Contents, // open the book at its contents, in a normal window
    Search,   // open the keyword index / search with the given keyword
    Show,     // open the book as it is
};

class Platform
{
public:
    virtual ~Platform() = default;

    virtual MessageAnswer message(const MessageRequest& request) = 0;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> openFileName(const FileRequest& request) = 0;
    virtual std::optional<QString> saveFileName(const FileRequest& request) = 0;
    // Colours are red + 256 × green + 65536 × blue, as the settings store them.
    virtual std::optional<quint32> chooseColor(quint32 initial) = 0;
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& initial) = 0;
    virtual void beep() = 0;
    // Wait pointer on/off; calls nest.
    virtual void pushWaitCursor() = 0;
    virtual void popWaitCursor() = 0;
    virtual void processEvents() = 0;
    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() = 0;
    virtual void showHelp(const QString& helpFilePath, HelpCommand command, const QString& keyword = {}) = 0;

    // Shorthands for the common message shapes.
    void inform(const QString& text, MessageIcon icon = MessageIcon::None, const QString& title = {})
    {
        message({text, title, icon, MessageButtons::Ok});
    }
    bool askYesNo(const QString& text, MessageIcon icon = MessageIcon::Question, const QString& title = {})
    {
        return message({text, title, icon, MessageButtons::YesNo}) == MessageAnswer::Yes;
    }
};

// Shows the wait pointer for the life of the object.
class WaitCursor
{
public:
    explicit WaitCursor(Platform& p) : m_p(p) { m_p.pushWaitCursor(); }
    ~WaitCursor() { m_p.popWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    Platform& m_p;
};

} // namespace qfx::platform
