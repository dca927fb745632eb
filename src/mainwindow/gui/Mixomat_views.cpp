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
    DrinkTreeModel* model = m_drinkList->drinkModel();

    // The first rows are read before anything changes: the liquor cabinet view with no
    // drink changes nothing at all. A long view shows its first rows at once and reads the
    // rest while the window waits for events.
    m_bBuilding = true;
    Result<std::unique_ptr<views::ViewReader>> opened = views::ViewReader::Open(m_session.Db(), kind);
    views::PackedEntries first;
    Result<bool> read = opened ? opened.value()->Read(views::ViewReader::kFirstSliceRows, first) : Result<bool>(false);
    if (!opened || !read) {
        m_bBuilding = false;
        return !opened ? opened.error() : read.error();
    }
    std::unique_ptr<views::ViewReader> reader = std::move(opened.value());
    const qint64 drinks = reader->Drinks();
    if (drinks == 0 && kind == ViewKind::LiqCab) {
        m_bBuilding = false;
        return {};
    }

    SetStatusText(QString());
    setViewChecks(kind);
    const bool treeHadFocus = focusWidget() == m_drinkList;
    m_drinkList->setVisible(false);
    // The marked view reports no progress when it has no rows.
    if (drinks > 0 || kind != ViewKind::Marked) {
        views::BuildProgress progress = progressFor(bar);
        progress.start(drinks);
        if (bar == pbStatus)
            pbStatus->setVisible(true);
        for (qint64 n = 1; n <= drinks; ++n)
            progress.step(n);
    }
    m_bBuilding = false;
    model->load(views::ViewEntryRules(kind).pictures, first, *read ? nullptr : std::move(reader));

    // The names view counts before the first entry is selected, so it shows the total.
    m_countPending = CountPending::None;
    if (kind == ViewKind::Names) {
        SetDrinkIndex();
        if (m_countPending == CountPending::Position)
            m_countPending = CountPending::Total;
    }
    SelectEntry(0);
    if (kind != ViewKind::Names)
        SetDrinkIndex();
    m_session.SetView(kind);
    Status saved;
    // A database that can only be read is browsed without remembering the view.
    if (m_session.RememberView() && !m_session.IsReadOnly())
        saved = settings::SaveViewSetting(m_session.Db(), view.letter);
    // Counted once the setting is written: the count's read lock would hold up the write.
    model->countInBackground([path = m_session.Db().path(), kind] { return views::CountViewRows(path, kind); });

    pbStatus->setVisible(false);
    m_drinkList->setVisible(true);
    if (treeHadFocus)
        m_drinkList->setFocus();
    return saved;
}

void Mixomat::finishTreeLoading()
{
    DrinkTreeModel* model = m_drinkList->drinkModel();
    if (!model->isLoading())
        return;
    platform::WaitCursor wait(m_platform);
    if (Status read = model->finishLoading(); !read)
        platform::ShowError(m_platform, read.error());
}

void Mixomat::treeCountChanged()
{
    const DrinkTreeModel* model = m_drinkList->drinkModel();
    const CountPending pending = m_countPending;
    if (pending == CountPending::None || model->drinkCount() < 0)
        return;
    const qint64 position = pending == CountPending::Total ? 0 : model->drinkPosition(m_drinkList->selectedEntry());
    DrinkCount->setText(views::DrinkIndexText(model->drinkCount(), position));
    if (!model->isLoading())
        m_countPending = CountPending::None;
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
    m_countPending = CountPending::None;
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
    // A long view still being read is counted in a moment; the panel is written then, and
    // again once the last row is in.
    m_countPending = model->isLoading() ? CountPending::Position : CountPending::None;
    if (model->drinkCount() < 0) {
        DrinkCount->setText(QString());
        return;
    }
    DrinkCount->setText(views::DrinkIndexText(model->drinkCount(), model->drinkPosition(m_drinkList->selectedEntry())));
    DrinkCount->setToolTip(QString());
}

void Mixomat::SetDrinkCountText(const QString& text)
{
    // A text wider than the panel is cut with an ellipsis; the tooltip holds all of it.
    const int room = DrinkCount->contentsRect().width() - 2 * DrinkCount->margin() - 4;
    const QString shown = DrinkCount->fontMetrics().elidedText(text, Qt::ElideRight, std::max(room, 20));
    DrinkCount->setText(shown);
    DrinkCount->setToolTip(shown == text ? QString() : text);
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
