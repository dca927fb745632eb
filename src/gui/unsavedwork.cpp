// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/unsavedwork.h"

#include "platform/platform.h"

#include <QCoreApplication>

namespace qfx::gui {

bool MayDiscardChanges(platform::Platform& platform, bool changed)
{
    if (!changed)
        return true;
    const QString question = QCoreApplication::translate("UnsavedWork", "Discard the changes?");
    return platform.message({question, {}, platform::MessageIcon::Question, platform::MessageButtons::YesNo}) ==
           platform::MessageAnswer::Yes;
}

} // namespace qfx::gui
