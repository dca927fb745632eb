#pragma once

#include "mainwindow/drinkviews.h"

#include <QIcon>
#include <QTreeWidget>

#include <functional>

namespace qfx::gui {

// The tree's three pictures (closed, open, leaf) as the current view set them.
struct TreeLook
{
    views::TreePictures pictures;
    QIcon closed;
    QIcon open;
    QIcon leaf;
};

// An entry of the drink tree: its text and picture kind. The picture is worked out when the
// entry is drawn, from the tree's three pictures and whether the entry is a collapsed or
// expanded heading, so entries carry no picture of their own.
class DrinkItem : public QTreeWidgetItem
{
public:
    static constexpr int Type = QTreeWidgetItem::UserType + 1;

    DrinkItem(const QString& text, views::PictureKind kind, const TreeLook* look)
        : QTreeWidgetItem(Type), m_text(text), m_kind(kind), m_look(look)
    {
    }

    views::PictureKind pictureKind() const { return m_kind; }
    void setPictureKind(views::PictureKind kind);
    // The TreeImage number the entry shows.
    int picture() const;

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;

private:
    QString m_text;
    views::PictureKind m_kind;
    const TreeLook* m_look;
};

// The drink tree: a QTreeWidget that tells its owner when the user moved the current entry
// with the keyboard (entries the program selects run no action).
class DrinkTree : public QTreeWidget
{
public:
    explicit DrinkTree(QWidget* parent = nullptr);

    std::function<void()> onKeyboardMove;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace qfx::gui
