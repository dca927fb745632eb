// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/drinkeditor.h"
#include "platform/qt/ImageLists.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace qfx {
class DrinkHost;
class Session;
namespace platform {
class Platform;
}
} // namespace qfx

namespace qfx::gui {

class AddIngredient;
class SelectGlass;

// The two kept dialogs the drink editor opens; when null the editor makes its own.
struct AddDrinkHelpers
{
    AddIngredient* ingredientEntry = nullptr;
    SelectGlass* glassware = nullptr;
};

// The drink editor: writes a new recipe (add mode, caption "Add Drink") or changes the drink
// the main window shows (edit mode, "Edit Drink"). Lines come from the ingredient entry
// dialog, the glass from the glassware dialog; the pour cost and the price are worked out
// as lines change. OK saves in one transaction; add mode then stays open for the next drink.
class AddDrink : public QDialog
{
    Q_OBJECT

public:
    using Helpers = AddDrinkHelpers;

    AddDrink(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent = nullptr,
             editing::EditorMode mode = editing::EditorMode::Add, Helpers helpers = {}, const QString& helpFile = {});

    editing::EditorMode Mode() const { return m_mode; }
    // False when edit mode found no drink to edit (a message said so); do not show it then.
    bool Opened() const { return m_bOpened; }
    const QList<editing::IngredientEntry>& Lines() const { return m_lines; }
    int GlassShown() const { return m_nGlassShown; }

    // Handlers, public so tests can drive them as the user would.
    void addIng_Click();
    void delIng_Click();
    void lstIng_Click();
    void getGlassType_Click();
    void Command1_Click();
    void OK_Click();

    // Appends a line, selects it and works out the pour cost and price again (what the
    // ingredient entry's OK does).
    void AddLine(const editing::IngredientEntry& entry);

Q_SIGNALS:
    // "&Price Settings": the price worksheet is to open in its settings mode. Connected
    // receivers run it modally; afterwards the editor reads the rules again.
    void priceSettingsRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void openAdd();
    void openEdit();
    void fillCategories();
    void loadPriceSettings();
    void workOutPrice();
    void drawGlass(int nGlass);
    void clearForm();
    void setGlass(int nGlass);
    AddIngredient& ingredientEntry();
    SelectGlass& glassware();

    Session& m_session;
    DrinkHost& m_host;
    platform::Platform& m_platform;
    editing::EditorMode m_mode;
    Helpers m_helpers;
    QString m_helpFile;
    ImageList m_glassPictures;
    bool m_bOpened = true;
    QString m_sFormerName;
    editing::PriceSettings m_priceSettings;
    QList<editing::IngredientEntry> m_lines;
    std::optional<editing::EditorDrink> m_original; // edit mode: the drink as opened
    int m_nGlassShown = 24;

    QLineEdit* txtName = nullptr;
    QListWidget* lstIng = nullptr;
    QLabel* lblIngCost = nullptr;
    QPlainTextEdit* txtDesc = nullptr;
    QFrame* GlassWell = nullptr;
    QLabel* Holder = nullptr;
    QLineEdit* GlassNum = nullptr;
    QComboBox* cmbDrinkType = nullptr;
    QLineEdit* txtDrinkCost = nullptr;
    QLineEdit* txtDrinkPrice = nullptr;
    QLabel* lblDrinkCalcDesc = nullptr;
    QPushButton* addIng = nullptr;
};

} // namespace qfx::gui
