// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/errormessage.h"

namespace qfx::platform {

MessageIcon ErrorIcon(const Error& error)
{
    // The domain is tested first, since the cases below are the program's own codes and an engine
    // number could equal one of them.
    if (error.domain == ErrorDomain::Engine)
        return MessageIcon::Critical;
    switch (error.code) {
    case ErrDrinkExists:
    case ErrIncompleteDrink:
    case ErrProtectedEntry:
    case ErrTextRefused:
    case ErrPaperSize:
    case ErrSearchCondition:
    case ErrEmptyCabinet:
    case ErrNoSuchEntry:
    case ErrWorksheetEntry:
    case ErrReadOnly:
    case ErrEditorRefused:
        return MessageIcon::Exclamation;
    // A code not listed above, a newly added one included, shows as a failure; a new refusal needs
    // its own case.
    default:
        return MessageIcon::Critical;
    }
}

QString ErrorText(const Error& error)
{
    if (error.domain == ErrorDomain::Engine)
        return error.text + QStringLiteral(" - ") + QString::number(error.code);
    return error.text;
}

MessageRequest ErrorMessage(const Error& error, const QString& title)
{
    return {ErrorText(error), title, ErrorIcon(error), MessageButtons::Ok};
}

MessageRequest ErrorMessage(const QString& lead, const Error& error, const QString& title)
{
    // The lead is joined as it stands, so it has to bring its own space or line breaks.
    return {lead + ErrorText(error), title, ErrorIcon(error), MessageButtons::Ok};
}

void ShowError(Platform& platform, const Error& error, const QString& title)
{
    // The answer is dropped, as OK is the only button.
    platform.message(ErrorMessage(error, title));
}

void ShowError(Platform& platform, const QString& lead, const Error& error, const QString& title)
{
    platform.message(ErrorMessage(lead, error, title));
}

} // namespace qfx::platform
