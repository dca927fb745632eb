// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/gui/DrinkTree.h"

#include "platform/qt/ImageLists.h"

#include <QItemSelectionModel>
#include <QKeyEvent>

#include <algorithm>
#include <climits>

namespace qfx::gui {

namespace {

// A top-level row's index carries 0; a row under a heading carries its heading's row + 1.
constexpr quintptr kTopLevel = 0;

int toRow(qsizetype n)
{
    return static_cast<int>(std::min<qsizetype>(n, INT_MAX));
}

} // namespace

DrinkTreeModel::DrinkTreeModel(const ImageList& images, QObject* parent) : QAbstractItemModel(parent), m_images(images)
{}

void DrinkTreeModel::setEntries(const views::TreePictures& pictures, QList<views::TreeEntry> entries)
{
    beginResetModel();
    m_pictures = pictures;
    m_entries = std::move(entries);
    m_top.clear();
    m_drinksBefore.clear();
    m_drinks = 0;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].indent <= 1 || m_top.isEmpty()) {
            m_top.append(i);
            m_drinksBefore.append(m_drinks);
        }
        // An entry counts as a drink when nothing is under it.
        const bool last = i + 1 == m_entries.size();
        const bool childFollows = !last && m_entries[i + 1].indent > 1;
        const bool isTop = m_top.last() == i;
        if (!(isTop && childFollows))
            ++m_drinks;
    }
    m_expanded = QBitArray(m_top.size());
    endResetModel();
}

void DrinkTreeModel::clear(const views::TreePictures& pictures)
{
    setEntries(pictures, {});
}

void DrinkTreeModel::removeEntry(qsizetype entry)
{
    const QModelIndex index = indexOf(entry);
    if (!index.isValid() || isHeading(index))
        return;
    const bool topLevel = index.internalId() == kTopLevel;
    const qsizetype top = topLevel ? index.row() : static_cast<qsizetype>(index.internalId() - 1);
    const QModelIndex parentIndex = topLevel ? QModelIndex() : createIndex(toRow(top), 0, kTopLevel);
    beginRemoveRows(parentIndex, index.row(), index.row());
    m_entries.removeAt(entry);
    if (topLevel) {
        m_top.removeAt(top);
        m_drinksBefore.removeAt(top);
        QBitArray expanded(m_top.size());
        for (qsizetype t = 0; t < m_top.size(); ++t)
            expanded.setBit(t, m_expanded.testBit(t < top ? t : t + 1));
        m_expanded = expanded;
    }
    for (qsizetype t = topLevel ? top : top + 1; t < m_top.size(); ++t)
        --m_top[t];
    countDrinks();
    endRemoveRows();
    if (!topLevel)
        Q_EMIT dataChanged(parentIndex, parentIndex, {Qt::DecorationRole});
}

void DrinkTreeModel::countDrinks()
{
    m_drinks = 0;
    for (qsizetype t = 0; t < m_top.size(); ++t) {
        m_drinksBefore[t] = m_drinks;
        const qsizetype children = childCountOf(t);
        m_drinks += children > 0 ? children : 1;
    }
}

qsizetype DrinkTreeModel::childCountOf(qsizetype top) const
{
    const qsizetype first = m_top[top];
    const qsizetype next = top + 1 < m_top.size() ? m_top[top + 1] : m_entries.size();
    return next - first - 1;
}

qsizetype DrinkTreeModel::entryAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return -1;
    if (index.internalId() == kTopLevel)
        return m_top.value(index.row(), -1);
    const auto top = static_cast<qsizetype>(index.internalId() - 1);
    return m_top[top] + 1 + index.row();
}

QModelIndex DrinkTreeModel::indexOf(qsizetype entry) const
{
    if (entry < 0 || entry >= m_entries.size())
        return {};
    // The top-level row at or before the entry.
    const auto it = std::upper_bound(m_top.cbegin(), m_top.cend(), entry);
    const qsizetype top = (it - m_top.cbegin()) - 1;
    if (m_top[top] == entry)
        return createIndex(toRow(top), 0, kTopLevel);
    return createIndex(toRow(entry - m_top[top] - 1), 0, static_cast<quintptr>(top + 1));
}

qsizetype DrinkTreeModel::findEntry(const QString& text) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].text == text)
            return i;
    }
    return -1;
}

bool DrinkTreeModel::isHeading(const QModelIndex& index) const
{
    return index.isValid() && index.internalId() == kTopLevel && childCountOf(index.row()) > 0;
}

bool DrinkTreeModel::isExpanded(const QModelIndex& index) const
{
    return isHeading(index) && m_expanded.testBit(index.row());
}

views::PictureKind DrinkTreeModel::pictureKind(const QModelIndex& index) const
{
    const qsizetype e = entryAt(index);
    return e >= 0 ? m_entries[e].picture : views::PictureKind::NotSet;
}

int DrinkTreeModel::picture(const QModelIndex& index) const
{
    return views::PictureShown(m_pictures, pictureKind(index), isHeading(index), isExpanded(index));
}

void DrinkTreeModel::setPictureKind(const QModelIndex& index, views::PictureKind kind)
{
    const qsizetype e = entryAt(index);
    if (e < 0 || m_entries[e].picture == kind)
        return;
    m_entries[e].picture = kind;
    Q_EMIT dataChanged(index, index, {Qt::DecorationRole});
}

qint64 DrinkTreeModel::drinkPosition(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || isHeading(index))
        return 0;
    if (index.internalId() == kTopLevel)
        return m_drinksBefore[index.row()] + 1;
    const auto top = static_cast<qsizetype>(index.internalId() - 1);
    return m_drinksBefore[top] + index.row() + 1;
}

QList<qsizetype> DrinkTreeModel::visibleEntries() const
{
    QList<qsizetype> visible;
    visible.reserve(m_top.size());
    for (qsizetype t = 0; t < m_top.size(); ++t) {
        visible.append(m_top[t]);
        if (!m_expanded.testBit(t))
            continue;
        const qsizetype children = childCountOf(t);
        for (qsizetype c = 1; c <= children; ++c)
            visible.append(m_top[t] + c);
    }
    return visible;
}

void DrinkTreeModel::noteExpanded(const QModelIndex& index, bool expanded)
{
    if (!index.isValid() || index.model() != this || index.internalId() != kTopLevel)
        return;
    if (m_expanded.testBit(index.row()) == expanded)
        return;
    m_expanded.setBit(index.row(), expanded);
    Q_EMIT dataChanged(index, index, {Qt::DecorationRole});
}

QModelIndex DrinkTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row < m_top.size() ? createIndex(row, 0, kTopLevel) : QModelIndex();
    if (parent.model() != this || parent.internalId() != kTopLevel || row >= childCountOf(parent.row()))
        return {};
    return createIndex(row, 0, static_cast<quintptr>(parent.row()) + 1);
}

QModelIndex DrinkTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == kTopLevel)
        return {};
    return createIndex(static_cast<int>(child.internalId() - 1), 0, kTopLevel);
}

int DrinkTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return toRow(m_top.size());
    if (parent.column() != 0 || parent.internalId() != kTopLevel)
        return 0;
    return toRow(childCountOf(parent.row()));
}

int DrinkTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool DrinkTreeModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

QVariant DrinkTreeModel::data(const QModelIndex& index, int role) const
{
    const qsizetype e = entryAt(index);
    if (e < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_entries[e].text;
    case Qt::DecorationRole:
        return m_images.icon(picture(index));
    default:
        return {};
    }
}

Qt::ItemFlags DrinkTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!isHeading(index))
        f |= Qt::ItemNeverHasChildren;
    return f;
}

QVariant DrinkTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole)
        return tr("Drinks");
    return QAbstractItemModel::headerData(section, orientation, role);
}

DrinkTree::DrinkTree(const ImageList& images, QWidget* parent)
    : QTreeView(parent), m_model(new DrinkTreeModel(images, this))
{
    setObjectName(QStringLiteral("DrinkList"));
    setAccessibleName(tr("Drinks"));
    setModel(m_model);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(false);
    setItemsExpandable(true);
    setIndentation(18);
    setIconSize(QSize(16, 16));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAllColumnsShowFocus(true);
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    // Views with group headings show the platform's open/close indicator beside them; a flat
    // list keeps its pictures at the left edge.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { setRootIsDecorated(hasHeadings()); });
    connect(this, &QTreeView::expanded, m_model, [this](const QModelIndex& i) { m_model->noteExpanded(i, true); });
    connect(this, &QTreeView::collapsed, m_model, [this](const QModelIndex& i) { m_model->noteExpanded(i, false); });
}

bool DrinkTree::hasHeadings() const
{
    const int rows = m_model->rowCount();
    for (int row = 0; row < rows; ++row) {
        if (m_model->hasChildren(m_model->index(row, 0)))
            return true;
    }
    return false;
}

QModelIndex DrinkTree::selectedEntry() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !selectionModel() || !selectionModel()->isSelected(current))
        return {};
    return current;
}

void DrinkTree::keyPressEvent(QKeyEvent* event)
{
    const QPersistentModelIndex before = currentIndex();
    QTreeView::keyPressEvent(event);
    if (currentIndex() != before)
        Q_EMIT keyboardMoved();
}

} // namespace qfx::gui
