// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its controls, its layout and loading at start-up.

#include "mainwindow/gui/Mixomat.h"
#include "search/gui/QuickFind.h"

#include "exchange/gui/exchangecommands.h"

#include "common/glasses.h"
#include "database/opendb.h"
#include "database/settings.h"
#include "platform/qt/CenterForm.h"
#include "mainwindow/gui/DrinkTree.h"
#include "mainwindow/gui/mainwindowcommands.h"
#include "platform/errormessage.h"
#include "platform/platform.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace qfx::gui {

namespace {

constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 560;
constexpr int kTreeWidth = 270;
constexpr int kWellWidth = 150;
constexpr int kWellHeight = 172;
const QSize kGlassSize(96, 128);

QLineEdit* lockedBox(const QString& name)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setReadOnly(true);
    // A text longer than the box shows its start, not its end.
    QObject::connect(box, &QLineEdit::textChanged, box, [box] { box->setCursorPosition(0); });
    return box;
}

QLabel* caption(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

} // namespace

Mixomat::Mixomat(Session& session, platform::Platform& platform, const QString& programDir, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_session(session), m_platform(platform), m_sProgramDir(programDir), m_table(ProgramCommands()),
      TreeImage(ImageList::numbered(QStringLiteral(":/art/tree/tree%1.svg"), 10), QSize(16, 16)),
      Glasses(ImageList::numbered(QStringLiteral(":/art/glasses/glass%1.svg"), kGlassCount), kGlassSize)
{
    setObjectName(QStringLiteral("Mixomat"));
    setWindowTitle(tr("Quaffix 5.0"));
    InitArtResources();
    imgMarked = RenderSvg(QStringLiteral(":/art/misc/marked.svg"), QSize(24, 24));
    imgUnmarked = RenderSvg(QStringLiteral(":/art/misc/unmarked.svg"), QSize(24, 24));

    buildControls();
    buildMenus();
    buildToolbar();
    updateCommandStates();

    // Key strokes reach the window before its controls (type-ahead); the Quick Find box
    // keeps the keys typed into it.
    const QList<QWidget*> children = findChildren<QWidget*>();
    for (QWidget* w : children) {
        const bool quickFind = qobject_cast<QuickFind*>(w) || qobject_cast<QuickFind*>(w->parentWidget());
        if (w->focusPolicy() != Qt::NoFocus && !quickFind)
            w->installEventFilter(this);
    }
    // A window of the usual kind: resizable, with minimise and maximise buttons. It opens at
    // 800 x 560 where that fits the screen's free area and at that area's size where not; the
    // tree and the recipe take the room beyond.
    setWindowFlags(Qt::Window);
    FitToScreen();
    m_drinkList->setFocus();
}

Mixomat::~Mixomat() = default;

void Mixomat::FitToScreen()
{
    QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shown) {
        resize(kWindowWidth, kWindowHeight);
        return;
    }
    // The frame the window manager adds is not known before the window is shown; leave room
    // for a title bar.
    const QRect free = shown->availableGeometry().adjusted(0, 0, 0, -40);
    const QSize wanted = QSize(kWindowWidth, kWindowHeight).boundedTo(free.size()).expandedTo(minimumSizeHint());
    resize(wanted);
    QRect placed(geometry().topLeft(), wanted);
    if (!free.contains(placed)) {
        placed.moveCenter(free.center());
        placed.moveTopLeft(QPoint(std::max(placed.left(), free.left()), std::max(placed.top(), free.top())));
        move(placed.topLeft());
    }
}

QTreeView* Mixomat::DrinkList() const
{
    return m_drinkList;
}

DrinkTreeModel* Mixomat::DrinkModel() const
{
    return m_drinkList->drinkModel();
}

void Mixomat::buildControls()
{
    m_drinkList = new DrinkTree(TreeImage);
    m_drinkList->setMinimumWidth(kTreeWidth * 3 / 4);
    connect(m_drinkList, &QTreeView::clicked, this, [this] { DrinkList_Click(); });
    connect(m_drinkList->drinkModel(), &DrinkTreeModel::drinkCountChanged, this, [this] { treeCountChanged(); });
    connect(m_drinkList->drinkModel(), &DrinkTreeModel::loadFailed, this,
            [this](const Error& error) { platform::ShowError(m_platform, error); });
    connect(m_drinkList, &DrinkTree::keyboardMoved, this, [this] {
        // Moving with the arrow keys shows the drink arrived at; headings stay as they are.
        const QModelIndex current = m_drinkList->currentIndex();
        const DrinkTreeModel* model = m_drinkList->drinkModel();
        ShowDrink(current.isValid() && !model->isHeading(current) ? current.data().toString() : QString());
        SetDrinkIndex();
    });

    auto* central = new QWidget;
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(10);
    row->addWidget(m_drinkList, 1);
    row->addWidget(buildDisplay(), 2);
    setCentralWidget(central);

    // The bottom panels: the status text (with the progress bar while a view is built) and
    // the drink count at the right.
    QStatusBar* bottom = statusBar();
    bottom->setObjectName(QStringLiteral("StatusPanels"));
    bottom->setSizeGripEnabled(false);
    StatusBar = new QLabel;
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setFrameShape(QFrame::StyledPanel);
    StatusBar->setFrameShadow(QFrame::Sunken);
    StatusBar->setMinimumWidth(200);
    pbStatus = new QProgressBar;
    pbStatus->setObjectName(QStringLiteral("pbStatus"));
    pbStatus->setTextVisible(false);
    pbStatus->setFixedWidth(220);
    pbStatus->setMaximumHeight(16);
    pbStatus->setVisible(false);
    DrinkCount = new QLabel;
    DrinkCount->setObjectName(QStringLiteral("DrinkCount"));
    DrinkCount->setFrameShape(QFrame::StyledPanel);
    DrinkCount->setFrameShadow(QFrame::Sunken);
    DrinkCount->setAlignment(Qt::AlignCenter);
    DrinkCount->setFixedWidth(170);
    bottom->addWidget(StatusBar, 1);
    bottom->addWidget(pbStatus);
    bottom->addPermanentWidget(DrinkCount);
}

QWidget* Mixomat::buildDisplay()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("DisplayPanel"));

    DrinkName = lockedBox(QStringLiteral("DrinkName"));
    // The name is shown whole: a name longer than the 50 characters new names may have
    // (one from an older file) must still find its drink when read back from the box.
    DrinkName->setMaxLength(32767);
    QFont nameFont(QStringLiteral("Arial"), 12);
    DrinkName->setFont(nameFont);
    QPalette namePal = DrinkName->palette();
    namePal.setColor(QPalette::Base, Qt::white);
    namePal.setColor(QPalette::Text, Qt::blue);
    DrinkName->setPalette(namePal);

    imgMark = new QLabel;
    imgMark->setObjectName(QStringLiteral("imgMark"));
    imgMark->setFixedSize(28, 28);
    imgMark->setAlignment(Qt::AlignCenter);
    imgMark->setPixmap(imgUnmarked);

    Ingredients = new QTextEdit;
    Ingredients->setObjectName(QStringLiteral("Ingredients"));
    Ingredients->setReadOnly(true);
    Ingredients->setAcceptRichText(true);
    Ingredients->setLineWrapMode(QTextEdit::NoWrap);
    Ingredients->setFixedHeight(kWellHeight);

    Description = new QTextEdit;
    Description->setObjectName(QStringLiteral("Description"));
    Description->setReadOnly(true);
    Description->setAcceptRichText(false);
    Description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The glass: picture centred across the well, its name below.
    GlassWell = new QFrame;
    GlassWell->setObjectName(QStringLiteral("GlassWell"));
    GlassWell->setFrameShape(QFrame::StyledPanel);
    GlassWell->setFrameShadow(QFrame::Sunken);
    GlassWell->setFixedSize(kWellWidth, kWellHeight);
    GlassWell->setAutoFillBackground(true);
    QPalette wellPal = GlassWell->palette();
    // A white panel with dark text under any theme (the glass pictures are drawn for white).
    wellPal.setColor(QPalette::Window, Qt::white);
    wellPal.setColor(QPalette::WindowText, Qt::black);
    GlassWell->setPalette(wellPal);
    Holder = new QLabel(GlassWell);
    Holder->setObjectName(QStringLiteral("Holder"));
    Holder->setAccessibleName(tr("Glass picture"));
    Holder->setFixedSize(kGlassSize);
    Holder->move((GlassWell->width() - Holder->width()) / 2, 8);
    GlassName = new QLabel(GlassWell);
    GlassName->setObjectName(QStringLiteral("GlassName"));
    GlassName->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    GlassName->setWordWrap(true);
    GlassName->setGeometry(4, 8 + kGlassSize.height() + 4, kWellWidth - 8, 30);

    txtDrinkType = lockedBox(QStringLiteral("txtDrinkType"));
    txtDrinkPrice = lockedBox(QStringLiteral("txtDrinkPrice"));
    txtDrinkCost = lockedBox(QStringLiteral("txtDrinkCost"));
    txtDrinkPrice->setAlignment(Qt::AlignRight);
    txtDrinkCost->setAlignment(Qt::AlignRight);

    cmdMarkDrink = new QPushButton(display::InitialMarkButtonText());
    cmdMarkDrink->setObjectName(QStringLiteral("cmdMarkDrink"));
    cmdMarkDrink->setEnabled(false);
    cmdMarkDrink->setFixedWidth(kWellWidth);
    // The button runs the Mark menu's command.
    connect(cmdMarkDrink, &QPushButton::clicked, this, [this] { RunCommand(QStringLiteral("mnuMarkMark")); });

    GlassType = lockedBox(QStringLiteral("GlassType"));
    GlassType->setAccessibleName(tr("Glass Type"));
    GlassType->setVisible(false);
    GlassType->setParent(panel);

    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(3);

    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(6);
    nameRow->addWidget(DrinkName, 1);
    nameRow->addWidget(imgMark);
    grid->addWidget(caption(tr("&Drink Name"), DrinkName), 0, 0, 1, 2);
    grid->addLayout(nameRow, 1, 0, 1, 2);
    grid->addItem(new QSpacerItem(0, 6), 2, 0);
    grid->addWidget(caption(tr("&Ingredients"), Ingredients), 3, 0);
    grid->addWidget(Ingredients, 4, 0);
    grid->addWidget(GlassWell, 4, 1);
    grid->addItem(new QSpacerItem(0, 6), 5, 0);
    grid->addWidget(caption(tr("&Recipe"), Description), 6, 0, 1, 2);
    grid->addWidget(Description, 7, 0, 1, 2);
    grid->setRowStretch(7, 1);
    grid->addItem(new QSpacerItem(0, 6), 8, 0);

    auto* facts = new QGridLayout;
    facts->setHorizontalSpacing(10);
    facts->setVerticalSpacing(3);
    facts->addWidget(caption(tr("Drink &Category"), txtDrinkType), 0, 0);
    facts->addWidget(caption(tr("Drink &Price"), txtDrinkPrice), 0, 1);
    facts->addWidget(caption(tr("&Approx. Pour Cost"), txtDrinkCost), 0, 2);
    facts->addWidget(txtDrinkType, 1, 0);
    facts->addWidget(txtDrinkPrice, 1, 1);
    facts->addWidget(txtDrinkCost, 1, 2);
    facts->addWidget(cmdMarkDrink, 1, 3);
    facts->setColumnStretch(0, 3);
    facts->setColumnStretch(1, 2);
    facts->setColumnStretch(2, 2);
    grid->addLayout(facts, 9, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    return panel;
}

void Mixomat::forgetView()
{
    // Nothing of a view built before stays: no checks, no pressed button, no count, no drink.
    for (const views::ViewInfo& v : views::ViewTable())
        command(v.menuName)->setChecked(false);
    m_sPressedTool.clear();
    syncToolbarPressed();
    DrinkCount->clear();
    clearDisplay();
}

void Mixomat::reportLoadFailure(const QString& path, const Error& error)
{
    // The window opens without data: no database, an empty tree and no drink.
    m_session.Close();
    m_drinkList->drinkModel()->clear();
    forgetView();
    m_platform.inform(DatabaseOpenFailedMessage(path, error));
}

Status Mixomat::loadSteps(const QString& path)
{
    Result<QString> opened = m_session.Open(path);
    if (!opened)
        return opened.error();
    const QString letter = opened.value();
    watchQueries();
    updateCommandStates();

    const DrinkTreeModel* model = m_drinkList->drinkModel();
    m_session.SetStartupLoading(true);
    Status built = buildViewStatus(views::StartupView(letter));
    if (built && views::ViewFromLetter(letter) == views::ViewKind::LiqCab && model->entryCount() == 0)
        built = buildViewStatus(views::ViewKind::Names);
    m_session.SetStartupLoading(false);
    if (!built)
        return built;

    Result<std::optional<display::DrinkDisplay>> looked =
        m_session.LookupDrink(model->entryText(0), model->isHeading(model->indexOf(0)) ? Session::NameMatch::KeyOnly
                                                                                       : Session::NameMatch::AnyKey);
    if (!looked)
        return looked.error();
    if (looked.value())
        fillDisplay(*looked.value());
    else
        ShowMark(-1);
    return {};
}

void Mixomat::Load(QProgressBar* startupBar)
{
    m_startupBar = startupBar;
    auto wait = std::make_optional<platform::WaitCursor>(m_platform);
    platform::CenterForm(this);
    m_drinkList->drinkModel()->clear();
    // Loaded again (after a restore): the list and drink of before are gone.
    forgetView();

    const QString path = QDir(m_sProgramDir).filePath(QStringLiteral("DRINKS96.MDB"));
    if (!QFileInfo(path).isFile()) {
        wait.reset();
        m_platform.inform(DatabaseNotFoundMessage(path));
        updateCommandStates();
        return;
    }
    // Every failure of a step ends start-up the same way: the normal pointer, the message,
    // and a window without data.
    if (Status loaded = loadSteps(path); !loaded) {
        wait.reset();
        const int code = loaded.error().code;
        if (m_session.IsOpen() && (code == ErrQueryCancelled || code == ErrQueryStopped)) {
            // A query of the first view or the first drink was stopped: the database stays
            // open, the user may build another list or end the program here.
            m_bQuitRequested = !askContinueAfterStop(loaded.error());
            if (m_drinkList->drinkModel()->entryCount() == 0)
                ShowMark(-1);
            // Loaded again in a window that shows: quitting closes it.
            if (m_bQuitRequested && isVisible())
                close();
        } else {
            reportLoadFailure(path, loaded.error());
        }
        updateCommandStates();
    }
}

void Mixomat::HandleCommandLine(const QString& commandLine)
{
    if (commandLine.isEmpty() || !QFileInfo(commandLine).isFile())
        return;
    m_sStartupImport = commandLine;
    OpenStartupImport(m_sStartupImport);
}

void Mixomat::OpenStartupImport(const QString& path)
{
    Q_EMIT startupImportRequested(path);
}

void Mixomat::RunStartupImport(const QString& path)
{
    CommandContext context = commandContext();
    OpenDXImport(context, path);
}

void Mixomat::SetStatusText(const QString& text)
{
    StatusBar->setText(text);
}

QString Mixomat::StatusText() const
{
    return StatusBar->text();
}

QString Mixomat::CurrentDrinkName() const
{
    return DrinkName->text();
}

} // namespace qfx::gui
