// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/gui/DrinkTree.h"

#include "platform/qt/ImageLists.h"

#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace qfx::gui {

namespace {

// A top-level row's index carries 0; a row under a heading carries its heading's row + 1.
constexpr quintptr kTopLevel = 0;

// Qt counts rows in int while entry numbers are qsizetype. Clamping to INT_MAX keeps a huge list
// from wrapping to a negative row number.
int toRow(qsizetype n)
{
    return static_cast<int>(std::min<qsizetype>(n, INT_MAX));
}

} // namespace

// The timer has no interval and fires once, so a slice runs when the event loop comes round to it
// and must start the timer again for the next one.
DrinkTreeModel::DrinkTreeModel(const ImageList& images, QObject* parent)
    : QAbstractItemModel(parent), m_images(images), m_slice(new QTimer(this))
{
    m_slice->setSingleShot(true);
    m_slice->setInterval(0);
    connect(m_slice, &QTimer::timeout, this, &DrinkTreeModel::loadNextSlice);
}

DrinkTreeModel::~DrinkTreeModel()
{
    // A count still running posts to this model: it ends first.
    if (m_counter.joinable())
        m_counter.join();
}

void DrinkTreeModel::setEntries(const views::TreePictures& pictures, QList<views::TreeEntry> entries)
{
    // Loading stops before anything else changes: with the reader gone and the load number moved
    // on, neither a slice nor a count posted earlier can touch the new list.
    stopLoading();
    beginResetModel();
    m_pictures = pictures;
    m_entries.clear();
    m_top.clear();
    m_drinksBefore.clear();
    m_flat = true;
    m_drinks = 0;
    m_expanded = QBitArray();
    endResetModel();
    // The reset ends on an empty model and the entries then arrive as an insertion. Row tables,
    // expanded bits and the drink count are thus built by appendEntries for a whole list and for a
    // slice alike.
    appendEntries(views::PackedEntries::fromList(entries));
}

void DrinkTreeModel::clear(const views::TreePictures& pictures)
{
    setEntries(pictures, {});
}

namespace {

// Each slice of a view read in the background reads for about this long before the window
// gets its events back.
constexpr qint64 kSliceMs = 12;
// The clock is looked at only between batches of this size, so a slice can overrun its time by one
// batch.
constexpr qint64 kRowsPerCheck = 2048;

} // namespace

void DrinkTreeModel::load(const views::TreePictures& pictures, const views::PackedEntries& first,
                          std::unique_ptr<views::ViewReader> rest)
{
    setEntries(pictures, {});
    appendEntries(first);
    // The reader is stored only now because setEntries calls stopLoading, which would drop it.
    m_reader = std::move(rest);
    if (m_reader)
        m_slice->start();
}

void DrinkTreeModel::countInBackground(std::function<Result<qint64>()> count)
{
    if (!m_reader || !count)
        return;
    // Assigning to a std::thread that is still joinable terminates the program, so the earlier
    // count is waited for here, in the caller's thread.
    if (m_counter.joinable())
        m_counter.join();
    // The number goes with the count and is compared when the result arrives. stopLoading raises
    // it too, so the result of an earlier load is dropped.
    const quint64 load = ++m_loadNumber;
    m_counter = std::thread([this, load, count = std::move(count)] {
        const Result<qint64> counted = count();
        // A failed count leaves the count to the last row.
        if (!counted)
            return;
        const qint64 rows = counted.value();
        // The counting thread changes no member itself. The queued call runs in the model's own
        // thread, which is why the load number and the reader need no lock.
        QMetaObject::invokeMethod(
            this,
            [this, load, rows] {
                if (load != m_loadNumber || !m_reader)
                    return;
                m_expectedDrinks = rows;
                Q_EMIT drinkCountChanged();
            },
            Qt::QueuedConnection);
    });
}

// A failed read adds nothing and leaves the reader in place; finishLoading is the one that then
// ends the load.
Status DrinkTreeModel::readSlice(qint64 rows)
{
    views::PackedEntries more;
    Result<bool> read = m_reader->Read(rows, more);
    if (!read)
        return read.error();
    appendEntries(more);
    if (*read) {
        stopLoading();
        Q_EMIT drinkCountChanged();
    }
    return {};
}

// Batches are gathered until the time is used up, the end is reached or a read fails, then added
// together, so the view handles one append per slice and not one per batch.
void DrinkTreeModel::loadNextSlice()
{
    if (!m_reader)
        return;
    Status step;
    QElapsedTimer clock;
    clock.start();
    views::PackedEntries more;
    bool atEnd = false;
    while (!atEnd && clock.elapsed() < kSliceMs) {
        Result<bool> read = m_reader->Read(kRowsPerCheck, more);
        if (!read) {
            step = read.error();
            break;
        }
        atEnd = *read;
    }
    // This comes before the check for failure, so rows gathered ahead of a failed read are still
    // shown.
    appendEntries(more);
    if (step && atEnd) {
        // The reader is released before the signal, so a slot that asks drinkCount() gets the real
        // total and not the expected one.
        stopLoading();
        Q_EMIT drinkCountChanged();
        return;
    }
    if (!step) {
        stopLoading();
        Q_EMIT loadFailed(step.error());
        Q_EMIT drinkCountChanged();
        return;
    }
    m_slice->start();
}

Status DrinkTreeModel::finishLoading()
{
    if (!m_reader)
        return {};
    // A failure here goes back to the caller as the result; loadFailed is not emitted. Loading
    // ends either way, and the rows already added stay.
    Status read = readSlice(-1);
    if (!read)
        stopLoading();
    return read;
}

void DrinkTreeModel::stopLoading()
{
    m_slice->stop();
    m_reader.reset();
    m_expectedDrinks = -1;
    // A count still running belongs to no load now.
    ++m_loadNumber;
}

// Builds the row tables a flat list does without. Three flat entries give m_top {0, 1, 2} and
// m_drinksBefore {0, 1, 2}, since each is its own row and one drink. The rows themselves stay the
// same, so the view needs no signal.
void DrinkTreeModel::unflatten()
{
    if (!m_flat)
        return;
    m_flat = false;
    m_top.resize(m_entries.size());
    m_drinksBefore.resize(m_entries.size());
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        m_top[i] = i;
        m_drinksBefore[i] = i;
    }
}

// Works in up to two insertions: entries that continue the last top-level row, then new top-level
// rows with their children. Indents 1, 2, 2, 1 on an empty model give m_top {0, 3}, m_drinksBefore
// {0, 2} and 3 drinks. A further batch of 2, 1 puts its first entry under entry 3, which turns
// from drink to heading, so the count stays 3; the second becomes top-level entry 5 with 3 drinks
// before it, and the count is 4.
void DrinkTreeModel::appendEntries(const views::PackedEntries& more)
{
    if (more.isEmpty())
        return;
    if (m_flat) {
        for (qsizetype i = 0; i < more.size(); ++i) {
            // The first entry of all is a top-level row whatever its indent.
            if (more.indent(i) > 1 && (i > 0 || !m_entries.isEmpty())) {
                unflatten();
                break;
            }
        }
    }
    qsizetype from = 0;
    // Entries that go on under the last top-level row.
    if (!m_flat && !m_top.isEmpty()) {
        while (from < more.size() && more.indent(from) > 1)
            ++from;
        if (from > 0) {
            const qsizetype top = m_top.size() - 1;
            // Read before appending: the last row's children reach to the end of m_entries, so
            // this number grows with each entry added.
            const qsizetype before = childCountOf(top);
            const QModelIndex parentIndex = createIndex(toRow(top), 0, kTopLevel);
            beginInsertRows(parentIndex, toRow(before), toRow(before + from - 1));
            for (qsizetype i = 0; i < from; ++i)
                m_entries.append(more.utf8(i), more.indent(i), more.picture(i));
            // A drink that gets entries under it becomes a heading.
            m_drinks += before == 0 ? from - 1 : from;
            endInsertRows();
            // The row was shown as a drink until now; its picture and its flags both change when
            // it becomes a heading.
            if (before == 0)
                Q_EMIT dataChanged(parentIndex, parentIndex);
        }
    }
    if (from == more.size())
        return;
    const qsizetype firstTop = topCount();
    qsizetype newTops = 0;
    // beginInsertRows needs the number of new top-level rows before any is added, so this test
    // must pick the same entries as the loop below. Children are not announced separately, as they
    // arrive with their new parent.
    for (qsizetype i = from; i < more.size(); ++i) {
        if (m_flat || more.indent(i) <= 1 || (i == from && m_entries.isEmpty()))
            ++newTops;
    }
    beginInsertRows(QModelIndex(), toRow(firstTop), toRow(firstTop + newTops - 1));
    for (qsizetype i = from; i < more.size(); ++i) {
        const qsizetype entry = m_entries.size();
        m_entries.append(more.utf8(i), more.indent(i), more.picture(i));
        if (!m_flat && (more.indent(i) <= 1 || m_top.isEmpty())) {
            m_top.append(entry);
            m_drinksBefore.append(0);
        }
    }
    // Growing the array adds cleared bits, so new rows start collapsed and the open ones keep
    // their state.
    m_expanded.resize(topCount());
    if (m_flat) {
        m_drinks = m_entries.size();
    } else {
        // m_drinks already includes what went under the previous last row, and no earlier row's
        // m_drinksBefore depends on that. Only the new rows need working out.
        qint64 running = firstTop == 0 ? 0 : m_drinks;
        for (qsizetype t = firstTop; t < m_top.size(); ++t) {
            m_drinksBefore[t] = running;
            const qsizetype children = childCountOf(t);
            running += children > 0 ? children : 1;
        }
        m_drinks = running;
    }
    endInsertRows();
}

void DrinkTreeModel::removeEntry(qsizetype entry)
{
    const QModelIndex index = indexOf(entry);
    if (!index.isValid() || isHeading(index))
        return;
    const bool topLevel = index.internalId() == kTopLevel;
    const qsizetype top = topLevel ? index.row() : static_cast<qsizetype>(index.internalId() - 1);
    const QModelIndex parentIndex = topLevel ? QModelIndex() : createIndex(toRow(top), 0, kTopLevel);
    // All tables must be right again before endRemoveRows, because the view may query the model
    // from there.
    beginRemoveRows(parentIndex, index.row(), index.row());
    m_entries.removeAt(entry);
    if (topLevel) {
        if (!m_flat) {
            m_top.removeAt(top);
            m_drinksBefore.removeAt(top);
        }
        // The bits move up with their rows: removing row 1 from 1, 0, 1 leaves 1, 1. topCount() is
        // already the smaller number here.
        QBitArray expanded(topCount());
        for (qsizetype t = 0; t < expanded.size(); ++t)
            expanded.setBit(t, m_expanded.testBit(t < top ? t : t + 1));
        m_expanded = expanded;
    }
    if (!m_flat) {
        // Each later entry number drops by one. After a top-level removal, position top holds the
        // row that followed; after a child's removal, its heading keeps its number and the shift
        // starts one row further.
        for (qsizetype t = topLevel ? top : top + 1; t < m_top.size(); ++t)
            --m_top[t];
    }
    countDrinks();
    endRemoveRows();
    // A heading that has lost its last child is a drink again and needs the other picture.
    if (!topLevel)
        Q_EMIT dataChanged(parentIndex, parentIndex, {Qt::DecorationRole});
}

void DrinkTreeModel::countDrinks()
{
    if (m_flat) {
        m_drinks = m_entries.size();
        return;
    }
    m_drinks = 0;
    for (qsizetype t = 0; t < m_top.size(); ++t) {
        m_drinksBefore[t] = m_drinks;
        const qsizetype children = childCountOf(t);
        m_drinks += children > 0 ? children : 1;
    }
}

// Children lie between one top-level entry and the next, or the end of the list. With m_top {0, 3}
// and 5 entries, row 0 has 3 - 0 - 1 = 2 and row 1 has 5 - 3 - 1 = 1.
qsizetype DrinkTreeModel::childCountOf(qsizetype top) const
{
    if (m_flat)
        return 0;
    const qsizetype first = m_top[top];
    const qsizetype next = top + 1 < m_top.size() ? m_top[top + 1] : m_entries.size();
    return next - first - 1;
}

QString DrinkTreeModel::entryText(qsizetype entry) const
{
    return entry >= 0 && entry < m_entries.size() ? m_entries.text(entry) : QString();
}

qsizetype DrinkTreeModel::entryAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return -1;
    if (index.internalId() == kTopLevel)
        return index.row() < topCount() ? topEntry(index.row()) : -1;
    const auto top = static_cast<qsizetype>(index.internalId() - 1);
    // Row 1 under top-level row 0 carries id 1; with m_top {0, 3} that gives 0 + 1 + 1 = entry 2.
    return topEntry(top) + 1 + index.row();
}

QModelIndex DrinkTreeModel::indexOf(qsizetype entry) const
{
    if (entry < 0 || entry >= m_entries.size())
        return {};
    if (m_flat)
        return createIndex(toRow(entry), 0, kTopLevel);
    // The top-level row at or before the entry.
    const auto it = std::upper_bound(m_top.cbegin(), m_top.cend(), entry);
    // upper_bound gives the first top-level row past the entry, so the one before it owns the
    // entry. With m_top {0, 3}, entry 2 gives top 0, row 2 - 0 - 1 = 1 and id 1, the reverse of
    // entryAt. Entry 0 is a top-level row, so top cannot go below 0.
    const qsizetype top = (it - m_top.cbegin()) - 1;
    if (m_top[top] == entry)
        return createIndex(toRow(top), 0, kTopLevel);
    return createIndex(toRow(entry - m_top[top] - 1), 0, static_cast<quintptr>(top + 1));
}

qsizetype DrinkTreeModel::findEntry(const QString& text) const
{
    const QByteArray bytes = text.toUtf8();
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const QByteArrayView stored = m_entries.utf8(i);
        // Comparing bytes first spares decoding the text of each entry.
        if (stored == QByteArrayView(bytes))
            return i;
        // Stored bytes that are not clean UTF-8 compare as the text they give.
        if (std::any_of(stored.begin(), stored.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) &&
            m_entries.text(i) == text)
            return i;
    }
    return -1;
}

qsizetype DrinkTreeModel::findVisible(const QString& typed) const
{
    if (m_entries.isEmpty())
        return -1;
    if (typed.isEmpty())
        return 0;
    for (qsizetype t = 0; t < topCount(); ++t) {
        const qsizetype first = topEntry(t);
        if (m_entries.startsWith(first, typed))
            return first;
        if (m_flat || !m_expanded.testBit(t))
            continue;
        const qsizetype children = childCountOf(t);
        for (qsizetype c = 1; c <= children; ++c) {
            if (m_entries.startsWith(first + c, typed))
                return first + c;
        }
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

bool DrinkTreeModel::hasHeadings() const
{
    // Removals can leave a list that has row tables but no heading; the two sizes are then equal.
    return !m_flat && m_top.size() < m_entries.size();
}

views::PictureKind DrinkTreeModel::pictureKind(const QModelIndex& index) const
{
    const qsizetype e = entryAt(index);
    return e >= 0 ? m_entries.picture(e) : views::PictureKind::NotSet;
}

int DrinkTreeModel::picture(const QModelIndex& index) const
{
    return views::PictureShown(m_pictures, pictureKind(index), isHeading(index), isExpanded(index));
}

void DrinkTreeModel::setPictureKind(const QModelIndex& index, views::PictureKind kind)
{
    const qsizetype e = entryAt(index);
    if (e < 0 || m_entries.picture(e) == kind)
        return;
    m_entries.setPicture(e, kind);
    Q_EMIT dataChanged(index, index, {Qt::DecorationRole});
}

qint64 DrinkTreeModel::drinkCount() const
{
    // During loading m_drinks covers only the rows read so far, so it is not offered as the total.
    return m_reader ? m_expectedDrinks : m_drinks;
}

qint64 DrinkTreeModel::drinkPosition(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || isHeading(index))
        return 0;
    if (index.internalId() == kTopLevel)
        return drinksBefore(index.row()) + 1;
    const auto top = static_cast<qsizetype>(index.internalId() - 1);
    // With m_drinksBefore {0, 2}, the second row under the second heading is drink 2 + 1 + 1 = 4.
    return drinksBefore(top) + index.row() + 1;
}

QList<qsizetype> DrinkTreeModel::visibleEntries() const
{
    QList<qsizetype> visible;
    visible.reserve(topCount());
    for (qsizetype t = 0; t < topCount(); ++t) {
        visible.append(topEntry(t));
        if (m_flat || !m_expanded.testBit(t))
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
    // An unchanged state ends here, so the view is not asked to repaint for nothing.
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
        return row < topCount() ? createIndex(row, 0, kTopLevel) : QModelIndex();
    // Only top-level rows can be parents, which keeps the tree two levels deep.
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
        return toRow(topCount());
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
        return m_entries.text(e);
    case Qt::DecorationRole:
        // The picture depends on whether the row is a heading and open, so whatever changes either
        // must emit dataChanged for the row.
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
    // Spares the view from asking for children of a drink.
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
    // Lets the view measure one row in place of all, which counts with long lists that grow slice
    // by slice.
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
    // A hidden tree keeps its space in the layout, so what stands beside it does not move.
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    // Views with group headings show the platform's open/close indicator beside them; a flat
    // list keeps its pictures at the left edge.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { setRootIsDecorated(m_model->hasHeadings()); });
    // setEntries resets to an empty model, which turns the indicators off; the first heading to
    // arrive in a later insertion turns them on.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] {
        if (!rootIsDecorated() && m_model->hasHeadings())
            setRootIsDecorated(true);
    });
    connect(this, &QTreeView::expanded, m_model, [this](const QModelIndex& i) { m_model->noteExpanded(i, true); });
    connect(this, &QTreeView::collapsed, m_model, [this](const QModelIndex& i) { m_model->noteExpanded(i, false); });
}

QModelIndex DrinkTree::selectedEntry() const
{
    const QModelIndex current = currentIndex();
    // Qt keeps the current row and the selection apart, so a row can be current without being
    // selected.
    if (!current.isValid() || !selectionModel() || !selectionModel()->isSelected(current))
        return {};
    return current;
}

void DrinkTree::keyPressEvent(QKeyEvent* event)
{
    // A persistent index follows its row if rows are added or removed while the key is handled, so
    // only a real move counts as one.
    const QPersistentModelIndex before = currentIndex();
    QTreeView::keyPressEvent(event);
    if (currentIndex() != before)
        Q_EMIT keyboardMoved();
}

} // namespace qfx::gui
