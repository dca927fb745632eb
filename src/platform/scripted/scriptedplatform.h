// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The scripted platform of the test suites; it is not part of the shipped program.

#include "platform/platform.h"

#include <functional>
#include <QList>
#include <QStringList>

#include <optional>

namespace qfx::platform {

// A platform for tests: every request is recorded, every question answered from a queue
// that the test fills (the default answer when the queue is empty: Ok/Yes, Cancel for
// Retry/Cancel, no file, no colour, no input).
class ScriptedPlatform : public Platform
{
public:
    struct HelpRequest
    {
        QString path;
        HelpCommand command;
        QString keyword;
    };

    MessageAnswer message(const MessageRequest& request) override;
    std::optional<QString> openFileName(const FileRequest& request) override;
    std::optional<QString> saveFileName(const FileRequest& request) override;
    std::optional<quint32> chooseColor(quint32 initial) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& initial) override;
    void beep() override { ++beeps; }
    void pushWaitCursor() override
    {
        ++waitDepth;
        ++waitCursorShown;
    }
    void popWaitCursor() override { --waitDepth; }
    void processEvents() override
    {
        ++eventsProcessed;
        if (onProcessEvents)
            onProcessEvents();
    }
    void setClipboardText(const QString& text) override { clipboard = text; }
    QString clipboardText() override { return clipboard; }
    void showHelp(const QString& helpFilePath, HelpCommand command, const QString& keyword) override
    {
        helpRequests.append({helpFilePath, command, keyword});
    }

    // Messages shown, oldest first; texts alone for quick checks.
    QList<MessageRequest> messages;
    QStringList messageTexts() const;
    QList<FileRequest> fileRequests;
    QList<HelpRequest> helpRequests;
    QStringList inputPrompts;
    int beeps = 0;
    int waitDepth = 0;
    int waitCursorShown = 0;
    int eventsProcessed = 0;
    std::function<void()> onProcessEvents;                // what the user does while the program lets events through
    std::function<void(const MessageRequest&)> onMessage; // what happens while a message shows
    QString clipboard;

    // Scripted answers, taken in order.
    QList<MessageAnswer> answers;
    QList<std::optional<QString>> fileAnswers;
    QList<std::optional<quint32>> colorAnswers;
    QList<std::optional<QString>> inputAnswers;

    void clear();
};

} // namespace qfx::platform
