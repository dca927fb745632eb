#include "mainwindow/gui/DrinkTree.h"

#include <QKeyEvent>

namespace qfx::gui {

void DrinkItem::setPictureKind(views::PictureKind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    emitDataChanged();
}

int DrinkItem::picture() const
{
    return views::PictureShown(m_look->pictures, m_kind, childCount() > 0, isExpanded());
}

QVariant DrinkItem::data(int column, int role) const
{
    if (column == 0) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return m_text;
        case Qt::DecorationRole: {
            const int n = picture();
            if (n == m_look->pictures.closed)
                return m_look->closed;
            if (n == m_look->pictures.open)
                return m_look->open;
            return m_look->leaf;
        }
        default:
            break;
        }
    }
    return QTreeWidgetItem::data(column, role);
}

void DrinkItem::setData(int column, int role, const QVariant& value)
{
    if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        m_text = value.toString();
        emitDataChanged();
        return;
    }
    QTreeWidgetItem::setData(column, role, value);
}

DrinkTree::DrinkTree(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("DrinkList"));
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(false);
    setItemsExpandable(true);
    setIndentation(18);
    setIconSize(QSize(16, 16));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAllColumnsShowFocus(true);
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
}

void DrinkTree::keyPressEvent(QKeyEvent* event)
{
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    if (currentItem() != before && onKeyboardMove)
        onKeyboardMove();
}

} // namespace qfx::gui
