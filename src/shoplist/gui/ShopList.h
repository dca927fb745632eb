// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shoplist/shoplist.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace qfx {
class DrinkHost;
class Session;
namespace platform {
class Platform;
}
} // namespace qfx

namespace qfx::gui {

// "Make a Shopping List for Selected Drinks": drinks of the main window's list are moved
// into the chosen list; the list shows what to buy to make a number of each.
class ShopList : public QDialog
{
    Q_OBJECT

public:
    ShopList(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent = nullptr);

    // The choice, the count and the list as they stand (for tests and printing).
    QStringList SelectedDrinks() const;
    // The chosen drinks with their counts: their own, or the count box's (nCommon).
    QList<shoplist::Choice> Choices(int nCommon) const;
    // A chosen drink's own count, 0 when it has none.
    int OwnCount(const QString& drink) const { return m_ownCounts.value(drink); }
    QStringList AvailableDrinks() const;
    QList<shoplist::Row> ListRows() const;
    // What the cabinet had, left out of the list by "leave out what is on hand".
    QList<shoplist::Row> OnHandRows() const { return m_onHand; }
    shoplist::MeasureSystem System() const;

    // Handlers, public so tests can drive them as the user would.
    void Add_Click();
    void AddAll_Click();
    void Remove_Click();
    void RemoveAll_Click();
    void MakeList_Click();
    // Gives the highlighted chosen drinks the count of txtDrinkCount (empty: the common count).
    void cmdSetCount_Click();
    void ClearList_Click();
    void Command2_Click(); // Save
    void Command1_Click(); // Open
    void Print_Click();
    void Done_Click();

Q_SIGNALS:
    // Print: the owner prints the list on the program's printer (with a preview).
    void printRequested(const QStringList& drinks, const QString& countText, shoplist::MeasureSystem system,
                        const QList<qfx::shoplist::Row>& rows, const QList<qfx::shoplist::Row>& onHand);

private:
    void moveItems(QListWidget* from, QListWidget* to, bool all);
    void fillSorted(QListWidget* list, QStringList names);
    void moveOne(QListWidgetItem* item);
    void emptyGrid();

    Session& m_session;
    platform::Platform& m_platform;
    QListWidget* SourceList = nullptr;
    QListWidget* SelectedList = nullptr;
    QLineEdit* NumDrinks = nullptr;
    QLineEdit* txtDrinkCount = nullptr;
    QRadioButton* Bar = nullptr;
    QRadioButton* English = nullptr;
    QRadioButton* Metric = nullptr;
    QTableWidget* gridShopList = nullptr;
    QCheckBox* chkSubtractCabinet = nullptr;
    QLabel* lblAlreadyHave = nullptr;
    QList<shoplist::Row> m_onHand;
    QList<shoplist::Row> m_rows; // what the grid shows
    QHash<QString, int> m_ownCounts; // chosen drinks with a count of their own
};

} // namespace qfx::gui
