// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a window tells the user of a failure. The error decides the icon: a refusal of what
// the user entered or asked for (the text says why) shows the exclamation mark, anything
// that went wrong with the database, a file or the printer the critical icon. Only the
// database engine's errors add their number ("database is locked - 5"): the program's own
// numbers say nothing to a user. A window that leads with a text of its own ("The drink
// could not be saved; nothing was changed.\n\n") shows that text, then the error's.

#include "common/result.h"
#include "platform/platform.h"

#include <QString>

namespace qfx::platform {

// The icon for an error: Exclamation for a refusal, Critical for a failure.
MessageIcon ErrorIcon(const Error& error);
// The error's text as a window shows it on its own: with the number of an engine error.
QString ErrorText(const Error& error);
// The message for the error; title empty: the program's name.
MessageRequest ErrorMessage(const Error& error, const QString& title = {});
// The message for a text of the window's own followed by the error's text.
MessageRequest ErrorMessage(const QString& lead, const Error& error, const QString& title = {});

void ShowError(Platform& platform, const Error& error, const QString& title = {});
void ShowError(Platform& platform, const QString& lead, const Error& error, const QString& title = {});

} // namespace qfx::platform
