// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The drink tree: a model over the core's tree entries and the view that shows it.
//
// The model keeps the entries of a view as one flat list in their order (headings followed
// by the drinks under them) and makes a row for an entry only when the view asks for it;
// an entry indented past 1 goes under the nearest top-level entry before it. Rows are
// addressed by QModelIndex for the view and by entry number (the position in entries())
// for everything else.

#include "drinks/drinkviews.h"

#include <QAbstractItemModel>
#include <QBitArray>
#include <QList>
#include <QTreeView>

#include <functional>
#include <memory>
#include <thread>

class QTimer;

namespace qfx::gui {

class ImageList;

class DrinkTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // images: the tree's pictures by TreeImage number; they are drawn once each and shared.
    explicit DrinkTreeModel(const ImageList& images, QObject* parent = nullptr);
    ~DrinkTreeModel() override;

    // Replaces every entry and the three pictures in one step; every heading is collapsed.
    void setEntries(const views::TreePictures& pictures, QList<views::TreeEntry> entries);
    void clear(const views::TreePictures& pictures = {});
    // Removes one entry that has nothing under it (a drink); a heading with entries under it
    // stays. Open headings stay open.
    void removeEntry(qsizetype entry);

    // Replaces every entry with the first rows of a view; the rest, when rest is given, are
    // read from it while the program waits for events (rows are added below, nothing already
    // shown moves).
    void load(const views::TreePictures& pictures, const views::PackedEntries& first,
              std::unique_ptr<views::ViewReader> rest);
    // While a view is still being read: counts its rows on a thread of its own, so that the
    // drink count is known before the last row is in. The count holds a read lock on the
    // file while it runs: a write of the program's own waits for it.
    void countInBackground(std::function<Result<qint64>()> count);
    // Reads what is left of the view now. Whatever needs every entry, or writes to the
    // database, comes after this.
    Status finishLoading();
    bool isLoading() const { return m_reader != nullptr; }

    const views::TreePictures& pictures() const { return m_pictures; }
    // Every entry in order, those under collapsed headings included (those read so far).
    QList<views::TreeEntry> entries() const { return m_entries.toList(); }
    qsizetype entryCount() const { return m_entries.size(); }
    QString entryText(qsizetype entry) const;

    // The entry number of a row (-1 for none) and the row of an entry number.
    qsizetype entryAt(const QModelIndex& index) const;
    QModelIndex indexOf(qsizetype entry) const;
    // The first entry of that exact text, headings and drinks alike (-1: none).
    qsizetype findEntry(const QString& text) const;
    // The type-ahead: the first visible entry, top to bottom, whose text begins with typed
    // (letter case ignored); the first entry for an empty text; -1 when none.
    qsizetype findVisible(const QString& typed) const;

    // Whether the row has entries under it.
    bool isHeading(const QModelIndex& index) const;
    bool isExpanded(const QModelIndex& index) const;
    // Whether any top-level row has entries under it.
    bool hasHeadings() const;
    // The TreeImage number the row shows, and its picture kind.
    int picture(const QModelIndex& index) const;
    views::PictureKind pictureKind(const QModelIndex& index) const;
    void setPictureKind(const QModelIndex& index, views::PictureKind kind);

    // The drinks of the tree (entries with nothing under them) and the place of a row among
    // them, from 1; 0 for a heading with entries under it or no row. While a view is still
    // being read the count is its counted rows, -1 until they are counted.
    qint64 drinkCount() const;
    qint64 drinkPosition(const QModelIndex& index) const;
    // The entry numbers the view shows, top to bottom (nothing under collapsed headings).
    QList<qsizetype> visibleEntries() const;

    // The view tells the model when a heading opens or closes (its picture follows).
    void noteExpanded(const QModelIndex& index, bool expanded);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The one column's heading (hidden on screen, read by screen readers): "Drinks".
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    // The rows of a view being read were counted, or its last row arrived.
    void drinkCountChanged();
    // Reading the rest of a view failed: the rows read so far stay.
    void loadFailed(const qfx::Error& error);

private:
    qsizetype topCount() const { return m_flat ? m_entries.size() : m_top.size(); }
    qsizetype topEntry(qsizetype top) const { return m_flat ? top : m_top[top]; }
    qint64 drinksBefore(qsizetype top) const { return m_flat ? top : m_drinksBefore[top]; }
    qsizetype childCountOf(qsizetype top) const;
    void countDrinks();
    void unflatten();
    void stopLoading();
    // Adds entries at the end, telling the view of the new rows.
    void appendEntries(const views::PackedEntries& more);
    Status readSlice(qint64 rows);
    void loadNextSlice();

    const ImageList& m_images;
    views::TreePictures m_pictures;
    views::PackedEntries m_entries;
    // A list without headings keeps no row tables: each entry is its own top-level row.
    bool m_flat = true;
    QList<qsizetype> m_top;       // the entry number of each top-level row
    QList<qint64> m_drinksBefore; // drinks in the rows above each top-level row
    QBitArray m_expanded;         // per top-level row
    qint64 m_drinks = 0;

    std::unique_ptr<views::ViewReader> m_reader; // the view still being read
    qint64 m_expectedDrinks = -1;                // its rows, once counted
    std::thread m_counter;                       // counts them
    quint64 m_loadNumber = 0;                    // which load a count belongs to
    QTimer* m_slice;
};

// The tree control: a QTreeView over a DrinkTreeModel of its own. Entries the program
// selects run no action; keyboardMoved tells when the user moved the current entry with
// the keyboard.
class DrinkTree : public QTreeView
{
    Q_OBJECT

public:
    explicit DrinkTree(const ImageList& images, QWidget* parent = nullptr);

    DrinkTreeModel* drinkModel() const { return m_model; }
    // The current row when it is selected, else an invalid index.
    QModelIndex selectedEntry() const;

Q_SIGNALS:
    void keyboardMoved();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    DrinkTreeModel* m_model;
};

} // namespace qfx::gui
