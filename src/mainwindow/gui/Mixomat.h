#pragma once

// The main window: the drink tree on the left, the drink on display on the right, the
// menus and toolbar that reach every command, and the state the whole run shares.

#include "database/engine.h"
#include "mainwindow/drinkdisplay.h"
#include "mainwindow/drinkviews.h"
#include "platform/qt/ImageLists.h"

#include <QHash>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>

#include <memory>
#include <optional>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace qfx::platform {
class Platform;
}

namespace qfx::gui {

class DrinkTree;
struct TreeLook;
class frmMetricConvert;

class Mixomat : public QMainWindow
{
public:
    // programDir: the program's folder, which holds DRINKS96.MDB and the help files.
    Mixomat(platform::Platform& platform, const QString& programDir, QWidget* parent = nullptr);
    ~Mixomat() override;

    // Loading (opening the database, reading the settings, building the first view and
    // showing the first drink). startupBar is the splash window's progress bar, which the
    // first view reports on; without one the first view reports on pbStatus.
    void Load(QProgressBar* startupBar = nullptr);
    // The program's command line: its whole text is the path of a Drink Exchange file. An
    // existing file is handed to the import at start-up; any other text is ignored.
    void HandleCommandLine(const QString& commandLine);
    // The file the command line named, kept for the import dialog (empty: none).
    const QString& StartupImportPath() const { return m_sStartupImport; }

    // -- Operations other windows call ----------------------------------------------------
    void ShowDrink(const QString& sDrink);
    void ShowMark(int nMark);
    void DrawGlass(int GlassNum);
    void SetDrinkIndex();
    void DoQuickFind();
    // Builds a view in full (the view commands).
    void BuildView(views::ViewKind kind);
    // "Show All Drinks": rebuilds the view named by m_sViewMode.
    void ShowAllDrinks();
    // Replaces the tree with entries (the searches use this with their own pictures).
    void FillTree(const views::TreePictures& pictures, const QList<views::TreeEntry>& entries);
    // The click action of the tree: shows the selected drink or toggles a selected heading.
    void DrinkList_Click();
    // Runs the command of a toolbar key; a key of no button does nothing.
    void ToolbarClick(const QString& key);
    // The status panel's text.
    void SetStatusText(const QString& text);
    QString StatusText() const;

    // -- What tests and other windows read back --------------------------------------------
    QTreeWidget* DrinkList() const;
    // The TreeImage picture number an entry shows.
    int EntryPicture(const QTreeWidgetItem* item) const;
    views::PictureKind EntryPictureKind(const QTreeWidgetItem* item) const;
    const views::TreePictures& TreePictures() const;
    // The glass number whose picture Holder shows (0 before the first DrawGlass).
    int GlassShown() const { return m_nGlassShown; }
    // Whether imgMark shows the marked picture.
    bool MarkedPictureShown() const { return m_bMarkedPicture; }
    // The state the current view gives the Edit menu's Add and Edit items.
    bool AddEditAllowedByView() const { return m_bAddEditByView; }
    // Whether a command of the menus or toolbar is built (those that are not stay disabled).
    static bool CommandAvailable(const QString& name);

    // -- State shared with every window ----------------------------------------------------
    std::unique_ptr<db::Database> m_db;
    std::optional<db::QueryDef> m_qdDrinkLookup;
    std::unique_ptr<db::Recordset> m_ds;
    QString m_sViewMode;
    QString m_sQuickFind;
    quint32 HighlightColor = 0;
    bool HighlightMissing = true;
    bool RememberView = true;
    bool MetricMeasures = false;
    bool StartupLoading = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Mixomat.cpp
    void buildControls();
    QWidget* buildDisplay();
    void reportLoadFailure(const QString& path, const Error& error);
    display::DisplaySettings displaySettings() const;
    // Mixomat_menus.cpp
    void buildMenus();
    void buildToolbar();
    QAction* addCommand(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut);
    void runCommand(const QString& name);
    void updateCommandStates();
    void setViewChecks(views::ViewKind kind);
    void syncToolbarPressed();
    void helpContents();
    void helpSearch();
    void beerGuide();
    void helpAbout();
    void toolsConvert();
    QString programFile(const QString& fileName) const;
    // Mixomat_views.cpp
    Status buildViewStatus(views::ViewKind kind);
    void reportError(const Error& error);
    void setTreePictures(const views::TreePictures& pictures);
    void selectEntry(QTreeWidgetItem* item);
    QList<QTreeWidgetItem*> visibleEntries() const;
    views::BuildProgress progressFor(QProgressBar* bar);
    // Mixomat_display.cpp
    void fillDisplay(const display::DrinkDisplay& d);
    void clearDisplay();
    // Mixomat_keys.cpp
    bool handleKey(QKeyEvent* event);
    // Hook for the Drink Exchange import at start-up: the import dialog opens here on the
    // file the command line named.
    void OpenStartupImport(const QString& path);

    platform::Platform& m_platform;
    QString m_sProgramDir;
    QString m_sStartupImport;
    QProgressBar* m_startupBar = nullptr;
    bool m_bBuilding = false;

    // Image lists.
    ImageList TreeImage;
    ImageList Glasses;
    ImageList imgToolbar;
    QPixmap imgMarked;
    QPixmap imgUnmarked;

    // Controls.
    QToolBar* toolBar = nullptr;
    DrinkTree* m_drinkList = nullptr;
    QLineEdit* DrinkName = nullptr;
    QTextEdit* Ingredients = nullptr;
    QTextEdit* Description = nullptr;
    QLineEdit* txtDrinkType = nullptr;
    QLineEdit* txtDrinkPrice = nullptr;
    QLineEdit* txtDrinkCost = nullptr;
    QFrame* GlassWell = nullptr;
    QLabel* Holder = nullptr;
    QLabel* GlassName = nullptr;
    QLabel* imgMark = nullptr;
    QPushButton* cmdMarkDrink = nullptr;
    QLineEdit* GlassType = nullptr;
    QLabel* StatusBar = nullptr;
    QProgressBar* pbStatus = nullptr;
    QLabel* DrinkCount = nullptr;
    QHash<QString, QAction*> m_commands; // menu items by name
    QHash<QString, QAction*> m_tools;    // toolbar buttons by key
    QPointer<frmMetricConvert> m_frmMetricConvert;

    std::unique_ptr<TreeLook> m_treeLook;
    QString m_sPressedTool;
    bool m_bAddEditByView = true;
    bool m_bMarkEnabled = false;
    bool m_bMarkedPicture = false;
    int m_nGlassShown = 0;
};

} // namespace qfx::gui
