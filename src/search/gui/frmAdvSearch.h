// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "search/advsearch.h"

#include <QDialog>
#include <QList>

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace qfx {
class DrinkHost;
class Session;
} // namespace qfx

namespace qfx::platform {
class Platform;
}

namespace qfx::gui {

// The advanced search: five condition rows (connector, field, comparison, value), the
// saved-search list and its Save and Delete buttons. Created once and kept hidden between
// uses, so that its rows stay as they were left.
class frmAdvSearch : public QDialog
{
    Q_OBJECT

public:
    frmAdvSearch(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent = nullptr,
                 const QString& helpFile = {});

    // A field chosen in row nRow (1 to 5), by the user or the program: the row's comparison
    // and value are set up for it, and the next row is opened with "And".
    void SetField(int nRow, const QString& sField);
    void cmdClear_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    // Asks for a new name of the chosen saved search and renames it.
    void cmdRename_Click();
    // An entry of cmbSavedSearch chosen: a saved search loads into the rows.
    void cmbSavedSearch_Click(int index);

    // Find Similar Drinks: the rows cleared, then one ingredient row per name (first five).
    void FillSimilar(const QStringList& ingredients);

    // The conditions of the rows in use, as the search reads them.
    QList<search::SearchRow> RowsInUse() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Row
    {
        QComboBox* op = nullptr; // the connector in front of the row (rows 2 to 5)
        QComboBox* field = nullptr;
        QComboBox* comp = nullptr;
        QLineEdit* txt = nullptr;
        QLineEdit* txt2 = nullptr; // the second amount of "Is Between"
        QComboBox* val = nullptr;
    };
    Row& row(int nRow) { return m_rows[static_cast<std::size_t>(nRow - 1)]; }
    const Row& row(int nRow) const { return m_rows[static_cast<std::size_t>(nRow - 1)]; }
    void loadRows(const QList<search::SearchRow>& rows);
    void showSecondValue(int nRow);
    void fillSavedList();

    Session& m_session;
    DrinkHost& m_host;
    platform::Platform& m_platform;
    std::array<Row, search::kAdvancedRows> m_rows;
    QComboBox* cmbSavedSearch = nullptr;
    QList<search::ListEntry> m_categories;
    QList<search::ListEntry> m_glasses;
};

} // namespace qfx::gui
