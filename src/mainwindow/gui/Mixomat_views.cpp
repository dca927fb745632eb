// The drink tree: building the views, filling the tree, its click action and the count
// panel.

#include "mainwindow/gui/Mixomat.h"

#include "database/settings.h"
#include "mainwindow/gui/DrinkTree.h"
#include "platform/platform.h"

#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>

#include <algorithm>
#include <climits>

namespace qfx::gui {

using views::PictureKind;
using views::ViewKind;

namespace {

int toInt(qint64 v)
{
    return static_cast<int>(std::clamp<qint64>(v, 0, INT_MAX));
}

} // namespace

views::PictureKind Mixomat::EntryPictureKind(const QTreeWidgetItem* item) const
{
    const auto* entry = item && item->type() == DrinkItem::Type ? static_cast<const DrinkItem*>(item) : nullptr;
    return entry ? entry->pictureKind() : PictureKind::NotSet;
}

int Mixomat::EntryPicture(const QTreeWidgetItem* item) const
{
    if (item && item->type() == DrinkItem::Type)
        return static_cast<const DrinkItem*>(item)->picture();
    return views::PictureShown(m_treeLook->pictures, PictureKind::NotSet, item && item->childCount() > 0,
                               item && item->isExpanded());
}

const views::TreePictures& Mixomat::TreePictures() const
{
    return m_treeLook->pictures;
}

void Mixomat::setTreePictures(const views::TreePictures& pictures)
{
    m_treeLook->pictures = pictures;
    m_treeLook->closed = TreeImage.icon(pictures.closed);
    m_treeLook->open = TreeImage.icon(pictures.open);
    m_treeLook->leaf = TreeImage.icon(pictures.leaf);
}

views::BuildProgress Mixomat::progressFor(QProgressBar* bar)
{
    // The bar follows every drink, but is only redrawn (and pending events run) when its
    // shown share changes: a hundred times per build at most.
    struct State
    {
        qint64 maximum = 0;
        qint64 lastPercent = -1;
    };
    auto state = std::make_shared<State>();
    views::BuildProgress p;
    p.start = [bar, state](qint64 maximum) {
        state->maximum = maximum;
        bar->setRange(0, std::max(1, toInt(maximum)));
        bar->setValue(0);
    };
    p.step = [this, bar, state](qint64 count) {
        const qint64 percent = state->maximum > 0 ? count * 100 / state->maximum : 100;
        if (percent == state->lastPercent)
            return;
        state->lastPercent = percent;
        bar->setValue(toInt(count));
        m_platform.processEvents();
    };
    return p;
}

Status Mixomat::buildViewStatus(ViewKind kind)
{
    platform::WaitCursor wait(m_platform);
    const views::ViewInfo& view = views::GetViewInfo(kind);
    QProgressBar* bar = m_session.StartupLoading && m_startupBar ? m_startupBar : pbStatus;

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
        m_drinkList->clear();
        setTreePictures(views::ViewEntryRules(kind).pictures);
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
    FillTree(built->pictures, built->entries);

    // The names view counts before the first entry is selected, so it shows the total.
    if (kind == ViewKind::Names)
        SetDrinkIndex();
    if (QTreeWidgetItem* first = m_drinkList->topLevelItem(0))
        selectEntry(first);
    if (kind != ViewKind::Names)
        SetDrinkIndex();
    m_session.m_sViewMode = view.key;
    Status saved;
    if (m_session.RememberView)
        saved = settings::SaveViewSetting(m_session.Db(), view.letter);

    pbStatus->setVisible(false);
    m_drinkList->setVisible(true);
    if (treeHadFocus)
        m_drinkList->setFocus();
    return saved;
}

void Mixomat::reportError(const Error& error)
{
    m_platform.inform(error.text + QStringLiteral(" - ") + QString::number(error.code),
                      platform::MessageIcon::Critical);
}

void Mixomat::BuildView(ViewKind kind)
{
    if (!m_session.IsOpen() || m_bBuilding)
        return;
    Status s = buildViewStatus(kind);
    if (!s)
        reportError(s.error());
}

void Mixomat::ShowAllDrinks()
{
    if (!m_session.IsOpen() || m_bBuilding)
        return;
    platform::WaitCursor wait(m_platform);
    SetStatusText(QString());
    if (const std::optional<ViewKind> kind = views::ViewFromKey(m_session.m_sViewMode)) {
        Status s = buildViewStatus(*kind);
        if (!s)
            reportError(s.error());
    }
    SetDrinkIndex();
}

void Mixomat::FillTree(const views::TreePictures& pictures, const QList<views::TreeEntry>& entries)
{
    m_drinkList->setUpdatesEnabled(false);
    m_drinkList->clear();
    setTreePictures(pictures);

    // The entries are made apart from the tree and handed over in one step.
    QList<QTreeWidgetItem*> top;
    top.reserve(entries.size());
    QTreeWidgetItem* heading = nullptr;
    QList<QTreeWidgetItem*> children;
    auto closeGroup = [&] {
        if (heading && !children.isEmpty())
            heading->addChildren(children);
        children.clear();
    };
    for (const views::TreeEntry& e : entries) {
        auto* item = new DrinkItem(e.text, e.picture, m_treeLook.get());
        if (e.indent > 1 && heading) {
            children.append(item);
        } else {
            closeGroup();
            top.append(item);
            heading = item;
        }
    }
    closeGroup();
    m_drinkList->addTopLevelItems(top);
    m_drinkList->setUpdatesEnabled(true);
}

void Mixomat::selectEntry(QTreeWidgetItem* item)
{
    // Entries the program selects run no click action.
    m_drinkList->setCurrentItem(item);
}

void Mixomat::SetDrinkIndex()
{
    const QTreeWidgetItem* current = m_drinkList->currentItem();
    if (current && !current->isSelected())
        current = nullptr;
    qint64 count = 0;
    qint64 position = 0;
    const int tops = m_drinkList->topLevelItemCount();
    for (int t = 0; t < tops; ++t) {
        const QTreeWidgetItem* item = m_drinkList->topLevelItem(t);
        if (!item)
            continue;
        const int children = item->childCount();
        if (children == 0) {
            ++count;
            if (item == current)
                position = count;
            continue;
        }
        for (int c = 0; c < children; ++c) {
            const QTreeWidgetItem* child = item->child(c);
            if (!child || child->childCount() > 0)
                continue;
            ++count;
            if (child == current)
                position = count;
        }
    }
    DrinkCount->setText(views::DrinkIndexText(count, position));
}

void Mixomat::DrinkList_Click()
{
    QTreeWidgetItem* item = m_drinkList->currentItem();
    if (item && !item->isSelected())
        item = nullptr;
    if (!item || item->childCount() > 0) {
        if (item)
            item->setExpanded(!item->isExpanded());
        ShowDrink(QString());
    } else {
        ShowDrink(item->text(0));
    }
    SetDrinkIndex();
}

QList<QTreeWidgetItem*> Mixomat::visibleEntries() const
{
    QList<QTreeWidgetItem*> visible;
    const int tops = m_drinkList->topLevelItemCount();
    visible.reserve(tops);
    for (int t = 0; t < tops; ++t) {
        QTreeWidgetItem* item = m_drinkList->topLevelItem(t);
        if (!item)
            continue;
        visible.append(item);
        if (item->isExpanded()) {
            for (int c = 0; c < item->childCount(); ++c)
                visible.append(item->child(c));
        }
    }
    return visible;
}

} // namespace qfx::gui
