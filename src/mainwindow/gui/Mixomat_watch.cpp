// SPDX-License-Identifier: GPL-3.0-or-later
// The database as others use it too: the window offers to stop a statement that has run a
// few seconds (and start-up, when its first view was stopped, lets the user go on without it
// or quit), offers Retry while another program holds the file's lock, and shows again what
// another program changed.

#include "mainwindow/gui/Mixomat.h"

#include "mainwindow/gui/DrinkTree.h"

#include "platform/errormessage.h"
#include "platform/platform.h"

#include <QEvent>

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
    m_session.Db().setBusyOffer([this](const QString& fileName) { return offerRetry(fileName); });
}

bool Mixomat::offerRetry(const QString& fileName)
{
    return m_platform.message({tr("The drink database '%1' is busy: another program is writing to it.\n\nChoose "
                                  "Retry to wait for it once more, or Cancel to give up what you were doing.")
                                   .arg(fileName),
                               QString(), platform::MessageIcon::Exclamation, platform::MessageButtons::RetryCancel}) ==
           platform::MessageAnswer::Retry;
}

void Mixomat::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        RefreshIfChangedElsewhere();
}

void Mixomat::RefreshIfChangedElsewhere()
{
    if (!m_session.IsOpen() || m_bBuilding || !m_session.ChangedElsewhere())
        return;
    const QString shown = CurrentDrinkName();
    if (const std::optional<views::ViewKind> kind = m_session.View()) {
        if (Status s = buildViewStatus(*kind); !s && s.error().code != ErrQueryCancelled)
            platform::ShowError(m_platform, s.error());
    }
    if (!shown.isEmpty()) {
        const QList<views::TreeEntry>& entries = m_drinkList->drinkModel()->entries();
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (entries.at(i).text == shown) {
                SelectEntry(i);
                break;
            }
        }
    }
    ShowDrink(shown);
    SetDrinkIndex();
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
