// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/scripted/scriptedplatform.h"

namespace qfx::platform {

// The request is recorded before the callback runs and the answers are read after it, so onMessage
// can look at the list and still queue the answer for this very message.
MessageAnswer ScriptedPlatform::message(const MessageRequest& request)
{
    messages.append(request);
    if (onMessage)
        onMessage(request);
    if (!answers.isEmpty())
        return answers.takeFirst();
    switch (request.buttons) {
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        return MessageAnswer::Yes;
    case MessageButtons::RetryCancel:
        return MessageAnswer::Cancel; // never an endless round of retries
    default:
        return MessageAnswer::Ok;
    }
}

std::optional<QString> ScriptedPlatform::openFileName(const FileRequest& request)
{
    fileRequests.append(request);
    // A queued nullopt plays a cancelled dialog. Open and save requests share one queue, so a test
    // must fill it in the order in which the dialogs appear.
    return fileAnswers.isEmpty() ? std::nullopt : fileAnswers.takeFirst();
}

std::optional<QString> ScriptedPlatform::saveFileName(const FileRequest& request)
{
    fileRequests.append(request);
    return fileAnswers.isEmpty() ? std::nullopt : fileAnswers.takeFirst();
}

std::optional<quint32> ScriptedPlatform::chooseColor(quint32)
{
    return colorAnswers.isEmpty() ? std::nullopt : colorAnswers.takeFirst();
}

std::optional<QString> ScriptedPlatform::inputBox(const QString& prompt, const QString&, const QString&)
{
    // Only the prompt is recorded; the title and the initial text are not kept.
    inputPrompts << prompt;
    return inputAnswers.isEmpty() ? std::nullopt : inputAnswers.takeFirst();
}

QStringList ScriptedPlatform::messageTexts() const
{
    QStringList t;
    for (const MessageRequest& m : messages)
        t << m.text;
    return t;
}

void ScriptedPlatform::clear()
{
    *this = ScriptedPlatform();
}

} // namespace qfx::platform
