// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/drinkeditor.h"
#include "platform/qt/ImageLists.h"

#include <QDialog>
#include <QList>

#include <optional>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qfx {
class Session;
namespace platform {
class Platform;
}
} // namespace qfx

namespace qfx::gui {

// "Enter an Ingredient": one ingredient line for the drink editor, named by typing or picked
// from the ingredients grouped by type, with an amount and one of the 20 measures. It never
// writes to the database. Created once and kept hidden between uses; its tree is built on
// the first showing and again only after the editor created ingredients (RequestReload).
class AddIngredient : public QDialog
{
    Q_OBJECT

public:
    AddIngredient(Session& session, platform::Platform& platform, QWidget* parent = nullptr,
                  const QString& helpFile = {});

    // Shows the dialog modally; gives the line to add, or nothing when cancelled.
    std::optional<editing::IngredientEntry> Ask();
    // Shows the dialog on the values of `line` (caption "Change an Ingredient"); gives the
    // line to put in its place, or nothing when cancelled.
    std::optional<editing::IngredientEntry> AskFor(const editing::IngredientEntry& line);
    // Whether the showing is for a line being changed.
    bool ChangingLine() const { return m_line.has_value(); }

    // The next showing builds the tree again.
    void RequestReload() { m_bReload = true; }
    bool ReloadPending() const { return m_bReload; }
    // How often the tree was built (tests see that showings in between reuse it).
    int TreeBuilds() const { return m_nBuilds; }

    // Handlers, public so tests can drive them as the user would.
    void Done_Click();
    void Command1_Click();
    void SelectMeasure(MeasureUnit unit);
    MeasureUnit SelectedMeasure() const;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void buildTree();
    void showLine(const editing::IngredientEntry& line);
    void applyOkRule();
    void lstIng_Click(QTreeWidgetItem* item);
    const editing::IngredientTreeRow* selectedRow() const;

    Session& m_session;
    platform::Platform& m_platform;
    ImageList m_images;
    bool m_bReload = true;
    int m_nBuilds = 0;
    QList<editing::IngredientTreeRow> m_rows;
    std::optional<editing::IngredientEntry> m_result;
    std::optional<editing::IngredientEntry> m_line;

    QLineEdit* IngName = nullptr;
    QTreeWidget* lstIng = nullptr;
    QLineEdit* IngAmount = nullptr;
    QButtonGroup* m_measures = nullptr;
    QPushButton* Done = nullptr;
};

} // namespace qfx::gui
