// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window: the drink tree on the left, the drink on display on the right, and the
// menus and toolbar that reach every command. The state the whole run shares is the
// Session it is given; dialogs see the window as its DrinkHost.

#include "gui/commandtable.h"
#include "drinks/drinkdisplay.h"
#include "drinks/drinkhost.h"
#include "drinks/drinkviews.h"
#include "drinks/session.h"
#include "platform/qt/ImageLists.h"

#include <QHash>
#include <QMainWindow>
#include <QPixmap>

#include <memory>
#include <optional>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QToolBar;
class QTreeView;

namespace qfx::platform {
class Platform;
}

namespace qfx::gui {

class DrinkTree;
class DrinkTreeModel;

class Mixomat : public QMainWindow, public DrinkHost
{
    Q_OBJECT

public:
    // programDir: the program's folder, which holds DRINKS96.MDB and the help files. The
    // session outlives the window.
    Mixomat(Session& session, platform::Platform& platform, const QString& programDir, QWidget* parent = nullptr);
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
    // Opens the Drink Exchange import dialog on path (main() runs it for startupImportRequested
    // once the event loop runs).
    void RunStartupImport(const QString& path);
    // When another program changed the database since the window last looked: the current
    // view is built again and the drink on display shown again (kept selected when it is
    // still there). The window looks when it becomes active and before every command.
    void RefreshIfChangedElsewhere();
    // Whether the user chose to quit when start-up could not build its first view because
    // a query ran too long (the program then ends without showing the window).
    bool QuitRequested() const { return m_bQuitRequested; }
    // How long one statement runs before the window offers to stop it (milliseconds); after
    // a No the next offer comes when it has run three times as long.
    static constexpr qint64 kStopOfferMs = 3000;
    void SetStopOfferDelay(qint64 ms) { m_nStopOfferMs = ms; }

    Session& session() const { return m_session; }
    // The table the menus and the toolbar were built from.
    const CommandTable& Commands() const { return m_table; }

    // -- DrinkHost: what dialogs call -----------------------------------------------------
    void ShowDrink(const QString& sDrink) override;
    void ShowEntry(qsizetype entry) override;
    void ShowMark(int nMark) override;
    void SetDrinkIndex() override;
    void SetDrinkCountText(const QString& text) override;
    // Replaces the tree with entries (the searches use this with their own pictures). Every
    // heading starts collapsed; nothing is selected. The list is shared, not copied.
    void FillTree(const views::TreePictures& pictures, const QList<views::TreeEntry>& entries) override;
    // The tree's entries in order, those under collapsed headings included (shared with
    // the tree's model, not copied).
    QList<views::TreeEntry> TreeEntries() const override;
    qsizetype SelectedEntry() const override;
    // Selects entry `entry` of TreeEntries() as the program does: no click action runs and
    // the count panel is left as it is. Out of range: nothing is selected.
    void SelectEntry(qsizetype entry) override;
    void RemoveEntry(qsizetype entry) override;
    display::DisplayTexts DisplayedTexts() const override;
    // Builds a view in full (the view commands).
    void BuildView(views::ViewKind kind) override;
    // "Show All Drinks": rebuilds the session's current view.
    void ShowAllDrinks() override;
    QString CurrentDrinkName() const override;
    // The status panel's text.
    void SetStatusText(const QString& text) override;
    QString StatusText() const override;
    // The state the current view gives the Edit menu's Add and Edit items.
    bool AddEditAllowedByView() const override { return m_bAddEditByView; }
    bool MarkEnabled() const override { return m_bMarkEnabled; }
    void PutTreeEntry(qsizetype nPosition, const QString& sDrink) override;

    // -- The window's own operations ------------------------------------------------------
    void DrawGlass(int GlassNum);
    void DoQuickFind();
    // The click action of the tree: shows the selected drink or toggles a selected heading.
    void DrinkList_Click();
    // Runs the command of a toolbar key; a key of no button does nothing.
    void ToolbarClick(const QString& key);
    // Runs a command by its name, as its menu item does (nothing while a view is built, or
    // when it needs a database and none is open).
    void RunCommand(const QString& name);
    // The commands whose caption and state follow what was done (Undo, Redo).
    void updateChangingCommands();
    // The type-ahead text typed so far.
    const QString& QuickFindText() const { return m_sQuickFind; }
    void SetQuickFindText(const QString& text) { m_sQuickFind = text; }

    // -- What tests and other windows read back --------------------------------------------
    // The tree control (object name "DrinkList") and its model.
    QTreeView* DrinkList() const;
    DrinkTreeModel* DrinkModel() const;
    // The TreeImage picture number a row of the tree shows.
    int EntryPicture(const QModelIndex& index) const;
    views::PictureKind EntryPictureKind(const QModelIndex& index) const;
    const views::TreePictures& TreePictures() const;
    // The glass number whose picture Holder shows (0 before the first DrawGlass).
    int GlassShown() const { return m_nGlassShown; }
    // Whether imgMark shows the marked picture.
    bool MarkedPictureShown() const { return m_bMarkedPicture; }

    // The window at 800 x 560 where that fits the free area of its screen, else at that
    // area's size (never below the controls' minimum), moved onto the screen where needed.
    void FitToScreen();

Q_SIGNALS:
    // The command line named an existing Drink Exchange file: its import is to open.
    void startupImportRequested(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Reads the rest of a view still being read (before a command, or what needs every entry).
    void finishTreeLoading();
    void treeCountChanged();
    // Mixomat.cpp
    void buildControls();
    QWidget* buildDisplay();
    Status loadSteps(const QString& path);
    void reportLoadFailure(const QString& path, const Error& error);
    void forgetView();
    // Mixomat_watch.cpp
    void watchQueries();
    bool offerStop(const QString& what, qint64 elapsedMs);
    bool offerRetry(const QString& fileName);
    bool askContinueAfterStop(const Error& error);
    // Mixomat_menus.cpp
    CommandContext commandContext();
    QAction* command(const QString& name) const;
    void buildMenus();
    void buildToolbar();
    void updateCommandStates();
    void setViewChecks(views::ViewKind kind);
    void syncViewChecks();
    void syncToolbarPressed();
    // Mixomat_views.cpp
    Status buildViewStatus(views::ViewKind kind);
    void runPendingView();
    void selectEntry(const QModelIndex& index);
    views::BuildProgress progressFor(QProgressBar* bar);
    // Mixomat_display.cpp
    void fillDisplay(const display::DrinkDisplay& d);
    void showLookedUp(const Result<std::optional<display::DrinkDisplay>>& d);
    void clearDisplay();
    // Mixomat_keys.cpp
    bool handleKey(QKeyEvent* event);
    bool isWindowShortcut(const QKeyEvent* event) const;
    // Hook for the Drink Exchange import at start-up: the import dialog opens here on the
    // file the command line named.
    void OpenStartupImport(const QString& path);

    Session& m_session;
    platform::Platform& m_platform;
    QString m_sProgramDir;
    CommandTable m_table;
    QString m_sQuickFind;
    QString m_sStartupImport;
    QProgressBar* m_startupBar = nullptr;
    bool m_bBuilding = false;
    bool m_bQuitRequested = false;
    qint64 m_nStopOfferMs = kStopOfferMs;
    qint64 m_nNextOfferMs = 0;   // when the running statement is next offered for stopping
    qint64 m_nLastElapsedMs = 0; // the running statement's time at the last call of the watch
    // The drink count panel waits for the count of a view still being read: the total, or
    // the selected drink's place.
    enum class CountPending { None, Total, Position };
    CountPending m_countPending = CountPending::None;
    QString m_sPendingView; // the view command given during a build, run when it ends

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

    QString m_sPressedTool;
    bool m_bAddEditByView = true;
    bool m_bMarkEnabled = false;
    bool m_bMarkedPicture = false;
    int m_nGlassShown = 0;
};

} // namespace qfx::gui
