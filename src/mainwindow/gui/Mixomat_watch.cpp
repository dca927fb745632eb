// SPDX-License-Identifier: GPL-3.0-or-later
// Queries that run long: the window offers to stop a statement that has run a few seconds,
// and start-up, when its first view was stopped, lets the user go on without it or quit.

#include "mainwindow/gui/Mixomat.h"

#include "platform/errormessage.h"
#include "platform/platform.h"

#include <algorithm>

namespace qfx::gui {

void Mixomat::watchQueries()
{
    if (!m_session.IsOpen())
        return;
    m_nLastElapsedMs = 0;
    m_nNextOfferMs = m_nStopOfferMs;
    m_session.Db().setWatch([this](const QString& what, qint64 elapsedMs) { return offerStop(what, elapsedMs); },
                            m_nStopOfferMs);
}

bool Mixomat::offerStop(const QString& what, qint64 elapsedMs)
{
    // The watch is asked every tenth of a second once a statement has run the first wait; a
    // time below the last one is a new statement, offered after the first wait again.
    if (elapsedMs < m_nLastElapsedMs)
        m_nNextOfferMs = m_nStopOfferMs;
    m_nLastElapsedMs = elapsedMs;
    if (elapsedMs < m_nNextOfferMs)
        return false;
    const qint64 seconds = std::max<qint64>(1, elapsedMs / 1000);
    const platform::MessageAnswer answer = m_platform.message(
        {tr("%1 has been running for %2 seconds.\n\nStop it? Choose Yes to stop it, or No to let it run on.")
             .arg(what)
             .arg(seconds),
         QString(), platform::MessageIcon::Question, platform::MessageButtons::YesNo});
    if (answer == platform::MessageAnswer::Yes) {
        m_nNextOfferMs = m_nStopOfferMs;
        return true;
    }
    // Letting it run on: the next offer when it has run three times as long.
    m_nNextOfferMs = 3 * std::max<qint64>(elapsedMs, 1);
    return false;
}

bool Mixomat::askContinueAfterStop(const Error& error)
{
    return m_platform.message({tr("%1\n\nThe drink list could not be shown. Choose Yes to go on without it (the View "
                                  "and Search menus build other lists), or No to quit Quaffix.")
                                   .arg(platform::ErrorText(error)),
                               QString(), platform::MessageIcon::Exclamation, platform::MessageButtons::YesNo}) ==
           platform::MessageAnswer::Yes;
}

} // namespace qfx::gui
