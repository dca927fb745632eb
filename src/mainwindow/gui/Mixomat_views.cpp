// SPDX-License-Identifier: GPL-3.0-or-later
// The drink tree: building the views, filling the tree, its click action and the count
// panel.

#include "mainwindow/gui/Mixomat.h"

#include "database/settings.h"
#include "mainwindow/gui/DrinkTree.h"
#include "platform/errormessage.h"
#include "platform/platform.h"

#include <QLabel>
#include <QProgressBar>
#include <QElapsedTimer>
#include <QItemSelectionModel>

#include <algorithm>
#include <climits>
#include <utility>

namespace qfx::gui {

using views::PictureKind;
using views::ViewKind;

namespace {

constexpr qint64 kProgressEveryMs = 50;

int toInt(qint64 v)
{
    return static_cast<int>(std::clamp<qint64>(v, 0, INT_MAX));
}

} // namespace

views::PictureKind Mixomat::EntryPictureKind(const QModelIndex& index) const
{
    return m_drinkList->drinkModel()->pictureKind(index);
}

int Mixomat::EntryPicture(const QModelIndex& index) const
{
    return m_drinkList->drinkModel()->picture(index);
}

const views::TreePictures& Mixomat::TreePictures() const
{
    return m_drinkList->drinkModel()->pictures();
}

views::BuildProgress Mixomat::progressFor(QProgressBar* bar)
{
    // The bar follows every drink, but is only redrawn (and pending events run) every
    // 50 ms and at the last drink: often enough to look alive, rarely enough to cost
    // nothing next to the build.
    struct State
    {
        qint64 maximum = 0;
        QElapsedTimer sinceShown;
    };
    auto state = std::make_shared<State>();
    views::BuildProgress p;
    p.start = [bar, state](qint64 maximum) {
        state->maximum = maximum;
        bar->setRange(0, std::max(1, toInt(maximum)));
        bar->setValue(0);
        state->sinceShown.start();
    };
    p.step = [this, bar, state](qint64 count) {
        if (count < state->maximum && state->sinceShown.isValid() && state->sinceShown.elapsed() < kProgressEveryMs)
            return;
        state->sinceShown.start();
        bar->setValue(toInt(count));
        m_platform.processEvents();
    };
    return p;
}

Status Mixomat::buildViewStatus(ViewKind kind)
{
    platform::WaitCursor wait(m_platform);
    const views::ViewInfo& view = views::GetViewInfo(kind);
    QProgressBar* bar = m_session.StartupLoading() && m_startupBar ? m_startupBar : pbStatus;

    // The first steps run when the source turns out to have rows to show (the liquor
    // cabinet view with no drink changes nothing at all).
    bool prepared = false;
    bool treeHadFocus = false;
    auto prepare = [&] {
        if (prepared)
            return;
        prepared = true;
        SetStatusText(QString());
        setViewChecks(kind);
        treeHadFocus = focusWidget() == m_drinkList;
        m_drinkList->setVisible(false);
        m_drinkList->drinkModel()->clear(views::ViewEntryRules(kind).pictures);
    };
    views::BuildProgress progress = progressFor(bar);
    auto start = progress.start;
    progress.start = [&, start](qint64 maximum) {
        prepare();
        start(maximum);
        if (bar == pbStatus)
            pbStatus->setVisible(true);
    };

    m_bBuilding = true;
    Result<views::ViewBuild> built = views::BuildView(m_session.Db(), kind, progress);
    m_bBuilding = false;
    if (!built) {
        pbStatus->setVisible(false);
        m_drinkList->setVisible(true);
        return built.error();
    }
    if (!built->changed)
        return {};
    prepare();
    m_drinkList->drinkModel()->setEntries(built->pictures, std::move(built->entries));

    // The names view counts before the first entry is selected, so it shows the total.
    if (kind == ViewKind::Names)
        SetDrinkIndex();
    SelectEntry(0);
    if (kind != ViewKind::Names)
        SetDrinkIndex();
    m_session.SetView(kind);
    Status saved;
    // A database that can only be read is browsed without remembering the view.
    if (m_session.RememberView() && !m_session.IsReadOnly())
        saved = settings::SaveViewSetting(m_session.Db(), view.letter);

    pbStatus->setVisible(false);
    m_drinkList->setVisible(true);
    if (treeHadFocus)
        m_drinkList->setFocus();
    return saved;
}

void Mixomat::BuildView(ViewKind kind)
{
    if (!m_session.IsOpen() || m_bBuilding)
        return;
    Status s = buildViewStatus(kind);
    // A build the user stopped needs no message: the tree stays as it was.
    if (!s && s.error().code != ErrQueryCancelled)
        platform::ShowError(m_platform, s.error());
    runPendingView();
}

void Mixomat::runPendingView()
{
    if (m_bBuilding || m_sPendingView.isEmpty())
        return;
    const QString name = std::exchange(m_sPendingView, QString());
    RunCommand(name);
}

void Mixomat::ShowAllDrinks()
{
    if (!m_session.IsOpen() || m_bBuilding)
        return;
    platform::WaitCursor wait(m_platform);
    SetStatusText(QString());
    if (const std::optional<ViewKind> kind = m_session.View()) {
        Status s = buildViewStatus(*kind);
        if (!s)
            platform::ShowError(m_platform, s.error());
    }
    SetDrinkIndex();
    runPendingView();
}

void Mixomat::FillTree(const views::TreePictures& pictures, const QList<views::TreeEntry>& entries)
{
    m_drinkList->drinkModel()->setEntries(pictures, entries);
}

void Mixomat::selectEntry(const QModelIndex& index)
{
    // Entries the program selects run no click action.
    if (index.isValid())
        m_drinkList->setCurrentIndex(index);
    else
        m_drinkList->selectionModel()->clear();
}

void Mixomat::SetDrinkIndex()
{
    const DrinkTreeModel* model = m_drinkList->drinkModel();
    DrinkCount->setText(views::DrinkIndexText(model->drinkCount(), model->drinkPosition(m_drinkList->selectedEntry())));
}

void Mixomat::DrinkList_Click()
{
    const QModelIndex item = m_drinkList->selectedEntry();
    if (!item.isValid() || m_drinkList->drinkModel()->isHeading(item)) {
        if (item.isValid())
            m_drinkList->setExpanded(item, !m_drinkList->isExpanded(item));
        ShowDrink(QString());
    } else {
        ShowDrink(item.data().toString());
    }
    SetDrinkIndex();
}

} // namespace qfx::gui
