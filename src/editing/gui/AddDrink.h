// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/drinkeditor.h"
#include "platform/qt/ImageLists.h"

#include <QDialog>
#include <QList>
#include <QStringList>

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

    // Whether the form differs from what was opened (or left by the last save).
    bool Changed() const;

    // Handlers, public so tests can drive them as the user would.
    void addIng_Click();
    // Opens the ingredient entry on the selected line and puts what it gives in its place.
    void chgIng_Click();
    void delIng_Click();
    void cmdLineUp_Click();
    void cmdLineDown_Click();
    void lstIng_Click();
    void getGlassType_Click();
    void Command1_Click();
    void OK_Click();

    // Appends a line, selects it and works out the pour cost and price again (what the
    // ingredient entry's OK does).
    void AddLine(const editing::IngredientEntry& entry);

    // Cancel, Esc and the close box: with changes, asks "Discard the changes?" first.
    void reject() override;

Q_SIGNALS:
    // "Price &Settings": the price worksheet is to open in its settings mode. Connected
    // receivers run it modally; afterwards the editor reads the rules again.
    void priceSettingsRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Everything the form holds, to see whether it changed.
    struct FormState
    {
        QString name, description, glass, cost, price;
        int category = -1;
        QStringList lines;
        bool operator==(const FormState&) const = default;
    };
    FormState formState() const;
    void rememberForm();
    void buildControls();
    void openAdd();
    void openEdit();
    // Edit mode: fills the form from the stored drink; false when there is none.
    bool loadDrink(const QString& name);
    // Edit mode, before a save: whether the stored drink is still as opened, or the user
    // chose to overwrite it; false when the save is not to go on.
    bool storedDrinkUnchangedOrOverwrite();
    void moveLine(int by);
    void showLines(int current);
    void applyLineButtons();
    void txtName_Change();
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
    qint64 m_lDrinkId = 0;
    // Edit mode: the stored drink as opened (its row and lines).
    QString m_sLoadedState;
    FormState m_opened;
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
    QPushButton* chgIng = nullptr;
    QPushButton* delIng = nullptr;
    QPushButton* cmdLineUp = nullptr;
    QPushButton* cmdLineDown = nullptr;
    QLabel* lblNameLimit = nullptr;
};

} // namespace qfx::gui
