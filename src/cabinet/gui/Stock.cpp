// SPDX-License-Identifier: GPL-3.0-or-later
#include "cabinet/gui/Stock.h"

#include "cabinet/liqfile.h"
#include "drinks/drinkhost.h"
#include "drinks/session.h"
#include "platform/errormessage.h"
#include "platform/platform.h"
#include "platform/qt/CenterForm.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qfx::gui {

namespace {

// Pictures of the available list in the main window's TreeImage.
constexpr int kHeadingClosed = 6;
constexpr int kHeadingOpen = 7;
constexpr int kIngredientPicture = 3;

// Item roles. kIdRole holds the ingredient's database id on the ingredient rows of the three
// lists; headings leave it unset.
constexpr int kIdRole = Qt::UserRole;
// True on headings, false on ingredients. The depth in the tree cannot tell them apart, because an
// ingredient listed before the first heading is a top-level item too.
constexpr int kHeadingRole = Qt::UserRole + 1;

// Unpacks a colour held with red in the lowest byte, then green, then blue. 0x00FF8000 gives red
// 0, green 128, blue 255. The top byte is ignored and the result is opaque.
QColor toQColor(quint32 c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// Makes a display-only box that stays out of the tab order. A width of 0 leaves the size to the
// layout. The box has no parent until a layout adopts it.
QLineEdit* readOnlyBox(const QString& name, int width)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    if (width > 0)
        box->setFixedWidth(width);
    return box;
}

// In a QDialog a push button is auto-default unless told otherwise, and would take Enter while it
// has the focus. Turning that off leaves Enter on such a button to Ok, the dialog's default.
QPushButton* button(const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The steps depend on their order: buildControls creates the widgets that the highlight calls and
// loadLists go on to use, since their pointers are null until then. The session, host and platform
// are kept as references and must outlive the dialog.
Stock::Stock(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent, const QString& helpFile)
    : QDialog(parent), m_session(session), m_host(host), m_platform(platform), m_helpFile(helpFile),
      m_treeImage(ImageList::numbered(QStringLiteral(":/art/tree/tree%1.svg"), 10), QSize(16, 16))
{
    InitArtResources();
    setObjectName(QStringLiteral("Stock"));
    setWindowTitle(tr("Liquor Cabinet"));
    buildControls();
    platform::CenterForm(this);

    // Loading: both flags clear, the swatch and the highlight box from the settings in
    // memory, then the lists.
    m_bBusy = false;
    m_bStopRequested = false;
    chkUseHighlight->setChecked(m_session.HighlightMissing());
    // setChecked does not emit clicked, the signal this handler is connected to, so it is called
    // by hand to bring the label and swatch in line with the box.
    chkUseHighlight_Click();
    showColor();
    loadLists();
}

// Widgets and inner layouts are created without a parent. Ownership comes from adding them to a
// group box layout or to the layout set on the dialog, so a new widget must be placed in one of
// these to be shown and deleted with it. The signals are connected last, when the widgets they
// name exist.
void Stock::buildControls()
{
    Label2 = new QLabel(tr("Available Ingredients"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Possible = new QTreeWidget;
    Possible->setObjectName(QStringLiteral("Possible"));
    Possible->setAccessibleName(tr("Available Ingredients"));
    Possible->setHeaderHidden(true);
    // A double click goes to Select_Click, which opens or closes a heading itself. With Qt's own
    // toggling left on, the heading would be switched twice and end up as it began.
    Possible->setExpandsOnDoubleClick(false);
    Possible->setIconSize(m_treeImage.size());
    Possible->setMinimumSize(240, 280);
    Label2->setBuddy(Possible);

    Select = button(QStringLiteral("Select"), QString());
    Select->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    Select->setToolTip(tr("Move the ingredient to the selected list"));
    Select->setAccessibleName(tr("Select"));
    Select->setAccessibleDescription(Select->toolTip());
    Remove = button(QStringLiteral("Remove"), QString());
    Remove->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    Remove->setToolTip(tr("Move the ingredient back to the available list"));
    Remove->setAccessibleName(tr("Remove"));
    Remove->setAccessibleDescription(Remove->toolTip());

    Label6 = new QLabel(tr("Selected Ingredients"));
    Label6->setObjectName(QStringLiteral("Label6"));
    Selected = new QListWidget;
    Selected->setObjectName(QStringLiteral("Selected"));
    Selected->setAccessibleName(tr("Selected Ingredients"));
    Selected->setMinimumSize(200, 280);
    Label6->setBuddy(Selected);

    auto* moveButtons = new QVBoxLayout;
    moveButtons->addStretch();
    moveButtons->addWidget(Select);
    moveButtons->addWidget(Remove);
    moveButtons->addStretch();

    auto* lists = new QGridLayout;
    lists->addWidget(Label2, 0, 0);
    lists->addWidget(Possible, 1, 0);
    lists->addLayout(moveButtons, 1, 1);
    lists->addWidget(Label6, 0, 2);
    lists->addWidget(Selected, 1, 2);
    lists->setColumnStretch(0, 3);
    lists->setColumnStretch(2, 2);

    auto* matching = new QGroupBox(tr("Drink matching options"));
    matching->setObjectName(QStringLiteral("frameMatching"));
    chkIncludeMissing1 = new QCheckBox(tr("Include drinks missing any one of the selected ingredients"));
    chkIncludeMissing1->setObjectName(QStringLiteral("chkIncludeMissing1"));
    chkIncludeMissing1->setChecked(true);
    chkIncludeMissing2 = new QCheckBox(tr("Include drinks missing any two of the selected ingredients"));
    chkIncludeMissing2->setObjectName(QStringLiteral("chkIncludeMissing2"));
    chkIncludeMissing2->setChecked(true);
    auto* matchingLayout = new QVBoxLayout(matching);
    matchingLayout->addWidget(chkIncludeMissing1);
    matchingLayout->addWidget(chkIncludeMissing2);

    auto* highlight = new QGroupBox(tr("Ingredient Highlighting"));
    highlight->setObjectName(QStringLiteral("frameHighlight"));
    chkUseHighlight = new QCheckBox(tr("Highlight missing ingredients"));
    chkUseHighlight->setObjectName(QStringLiteral("chkUseHighlight"));
    lblUsingColor = new QLabel(tr("using this color"));
    lblUsingColor->setObjectName(QStringLiteral("lblUsingColor"));
    pnlHighlight = new QFrame;
    pnlHighlight->setObjectName(QStringLiteral("pnlHighlight"));
    pnlHighlight->setFrameShape(QFrame::Panel);
    pnlHighlight->setFrameShadow(QFrame::Sunken);
    pnlHighlight->setFixedSize(40, 22);
    pnlHighlight->setCursor(Qt::PointingHandCursor);
    pnlHighlight->setToolTip(tr("Click to choose the highlight colour"));
    // QFrame has no clicked signal, so the dialog watches the panel's mouse events in eventFilter.
    pnlHighlight->installEventFilter(this);
    rectSelColor = new QFrame(pnlHighlight);
    rectSelColor->setObjectName(QStringLiteral("rectSelColor"));
    rectSelColor->setGeometry(4, 4, 32, 14);
    rectSelColor->setAutoFillBackground(true);
    // The swatch covers the panel except for a 4 pixel rim (4 + 32 + 4 = 40 wide, 4 + 14 + 4 = 22
    // high). Mouse events have to pass through it, or clicks on the colour would miss the filter
    // set on the panel.
    rectSelColor->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* colorRow = new QHBoxLayout;
    colorRow->addSpacing(20);
    colorRow->addWidget(lblUsingColor);
    colorRow->addWidget(pnlHighlight);
    colorRow->addStretch();
    auto* highlightLayout = new QVBoxLayout(highlight);
    highlightLayout->addWidget(chkUseHighlight);
    highlightLayout->addLayout(colorRow);

    frameStatus = new QGroupBox(tr("Status"));
    frameStatus->setObjectName(QStringLiteral("frameStatus"));
    auto* Label4 = new QLabel(tr("Currently checking drink"));
    Label4->setObjectName(QStringLiteral("Label4"));
    txtCurDrink = readOnlyBox(QStringLiteral("txtCurDrink"), 0);
    auto* Label5 = new QLabel(tr("Matches so far"));
    Label5->setObjectName(QStringLiteral("Label5"));
    txtMatches = readOnlyBox(QStringLiteral("txtMatches"), 56);
    txtMatches->setToolTip(tr("Every ingredient on hand"));
    txtMatches1 = readOnlyBox(QStringLiteral("txtMatches1"), 56);
    txtMatches1->setToolTip(tr("One ingredient missing"));
    txtMatches2 = readOnlyBox(QStringLiteral("txtMatches2"), 56);
    txtMatches2->setToolTip(tr("Two ingredients missing"));
    auto* statusLayout = new QGridLayout(frameStatus);
    statusLayout->addWidget(Label4, 0, 0);
    statusLayout->addWidget(txtCurDrink, 0, 1, 1, 4);
    statusLayout->addWidget(Label5, 1, 0);
    statusLayout->addWidget(txtMatches, 1, 1);
    statusLayout->addWidget(txtMatches1, 1, 2);
    statusLayout->addWidget(txtMatches2, 1, 3);
    statusLayout->setColumnStretch(4, 1);
    statusLayout->setRowStretch(2, 1);
    frameStatus->setEnabled(false);

    auto* buyFrame = new QGroupBox(tr("What to buy next"));
    buyFrame->setObjectName(QStringLiteral("frameBuyNext"));
    lstBuyNext = new QTreeWidget;
    lstBuyNext->setObjectName(QStringLiteral("lstBuyNext"));
    lstBuyNext->setAccessibleName(tr("What to buy next"));
    lstBuyNext->setColumnCount(2);
    lstBuyNext->setHeaderLabels({tr("Ingredient"), tr("New drinks")});
    lstBuyNext->setRootIsDecorated(false);
    lstBuyNext->setMinimumHeight(90);
    lstBuyNext->header()->setStretchLastSection(false);
    lstBuyNext->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lstBuyNext->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    lstBuyNext->setToolTip(tr("Choose an ingredient and press the Select button to add it"));
    auto* buyLayout = new QVBoxLayout(buyFrame);
    buyLayout->addWidget(lstBuyNext);

    Ok = new QPushButton(tr("&OK"));
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setDefault(true);
    Command2 = button(QStringLiteral("Command2"), tr("&Cancel"));
    Command2->setCursor(Qt::ArrowCursor);
    OpenList = button(QStringLiteral("OpenList"), tr("O&pen Ingredient List"));
    SaveList = button(QStringLiteral("SaveList"), tr("&Save Ingredient List"));
    BuyNext = button(QStringLiteral("BuyNext"), tr("&What to Buy Next"));
    auto* Label3 = new QLabel(tr("Press F1 for Help"));
    Label3->setObjectName(QStringLiteral("Label3"));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Ok);
    buttons->addWidget(Command2);
    buttons->addSpacing(12);
    buttons->addWidget(OpenList);
    buttons->addWidget(SaveList);
    buttons->addSpacing(12);
    buttons->addWidget(BuyNext);
    buttons->addStretch();
    buttons->addWidget(Label3);

    auto* left = new QVBoxLayout;
    left->addLayout(lists, 1);
    auto* options = new QHBoxLayout;
    options->addWidget(matching, 3);
    options->addWidget(highlight, 2);
    left->addLayout(options);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(frameStatus, 3);
    bottom->addWidget(buyFrame, 2);
    left->addLayout(bottom);

    auto* top = new QHBoxLayout(this);
    top->addLayout(left, 1);
    top->addLayout(buttons);

    connect(Select, &QPushButton::clicked, this, &Stock::Select_Click);
    connect(Remove, &QPushButton::clicked, this, &Stock::Remove_Click);
    connect(Possible, &QTreeWidget::itemDoubleClicked, this, [this] { Select_Click(); });
    connect(Selected, &QListWidget::itemDoubleClicked, this, [this] { Remove_Click(); });
    connect(Possible, &QTreeWidget::itemExpanded, this, &Stock::updateHeadingIcon);
    connect(Possible, &QTreeWidget::itemCollapsed, this, &Stock::updateHeadingIcon);
    connect(chkUseHighlight, &QCheckBox::clicked, this, &Stock::chkUseHighlight_Click);
    connect(OpenList, &QPushButton::clicked, this, &Stock::OpenList_Click);
    connect(SaveList, &QPushButton::clicked, this, &Stock::SaveList_Click);
    connect(BuyNext, &QPushButton::clicked, this, &Stock::BuyNext_Click);
    connect(Command2, &QPushButton::clicked, this, &Stock::Command2_Click);
    connect(Ok, &QPushButton::clicked, this, &Stock::Ok_Click);
    connect(lstBuyNext, &QTreeWidget::currentItemChanged, this, &Stock::suggestionChosen);
    // The suggestion is looked up again before selecting: its row may have been current for a
    // while, with no new currentItemChanged, while the user moved to another entry in Possible.
    connect(lstBuyNext, &QTreeWidget::itemDoubleClicked, this, [this] {
        suggestionChosen();
        Select_Click();
    });
    if (!m_helpFile.isEmpty()) {
        auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
        connect(f1, &QShortcut::activated, this, [this] {
            m_platform.showHelp(m_helpFile, platform::HelpCommand::Search, QStringLiteral("liquor cabinet"));
        });
    }
    resize(sizeHint().expandedTo(QSize(860, 620)));
}

// ---- the lists ------------------------------------------------------------------------

void Stock::loadLists()
{
    // The widgets are emptied before the first check, so with no open database, or after a failed
    // load, the dialog shows empty lists. Load has to come before the two fill calls, which only
    // copy what m_lists holds.
    platform::WaitCursor wait(m_platform);
    m_platform.processEvents();
    Possible->clear();
    Selected->clear();
    if (!m_session.IsOpen())
        return;
    Status s = m_lists.Load(m_session.Db());
    if (!s) {
        platform::ShowError(m_platform, s.error());
        return;
    }
    fillPossible();
    fillSelected();
    if (Possible->topLevelItemCount() > 0)
        Possible->setCurrentItem(Possible->topLevelItem(0));
    // The bottles worth buying for the cabinet as it was stored last.
    refreshSuggestions();
}

// The item is returned without a parent; the caller must insert it into Possible, which then owns
// it.
QTreeWidgetItem* Stock::makeIngredientItem(const cabinet::AvailableEntry& e) const
{
    auto* item = new QTreeWidgetItem({e.text});
    item->setData(0, kIdRole, e.id);
    item->setData(0, kHeadingRole, false);
    item->setIcon(0, m_treeImage.icon(kIngredientPicture));
    return item;
}

void Stock::fillPossible()
{
    // Headings keep their open or closed state across a refill.
    QList<bool> expanded;
    for (int i = 0; i < Possible->topLevelItemCount(); ++i)
        expanded.append(Possible->topLevelItem(i)->isExpanded());
    Possible->clear();
    // Turns the flat list into a tree: each heading collects the ingredients up to the next
    // heading. H1, a, b, H2, c becomes H1 with a and b, and H2 with c. Ingredients ahead of any
    // heading go to the top level. The order is kept, since PossibleItem and entryOfItem find
    // entries by counting.
    QTreeWidgetItem* heading = nullptr;
    QList<QTreeWidgetItem*> tops;
    for (const cabinet::AvailableEntry& e : m_lists.Possible()) {
        if (e.heading) {
            heading = new QTreeWidgetItem({e.text});
            heading->setData(0, kHeadingRole, true);
            heading->setIcon(0, m_treeImage.icon(kHeadingClosed));
            tops.append(heading);
        } else if (heading) {
            heading->addChild(makeIngredientItem(e));
        } else {
            tops.append(makeIngredientItem(e));
        }
    }
    Possible->addTopLevelItems(tops);
    // Expansion belongs to the view, so it can be set only once the items are in the tree. States
    // are matched by position, which relies on the top-level entries being the same and in the
    // same order as before. After loadLists has cleared the tree nothing is saved, and the
    // headings start closed.
    for (int i = 0; i < tops.size() && i < expanded.size(); ++i)
        tops[i]->setExpanded(expanded[i]);
}

// Row numbers must equal the indexes in m_lists.Selected(), because Remove_Click passes its row
// straight to Return.
void Stock::fillSelected()
{
    Selected->clear();
    for (const cabinet::Ingredient& ing : m_lists.Selected()) {
        auto* item = new QListWidgetItem(ing.name);
        item->setData(kIdRole, ing.id);
        Selected->addItem(item);
    }
}

// Counts headings and their children from top to bottom, closed headings included. With H1 (a, b)
// and H2 (c), entry 3 is H2 and entry 4 is c. A negative number or one past the end gives nullptr,
// which suggestionChosen relies on.
QTreeWidgetItem* Stock::PossibleItem(qsizetype entry) const
{
    qsizetype n = 0;
    for (int t = 0; t < Possible->topLevelItemCount(); ++t) {
        QTreeWidgetItem* top = Possible->topLevelItem(t);
        if (n++ == entry)
            return top;
        for (int c = 0; c < top->childCount(); ++c)
            if (n++ == entry)
                return top->child(c);
    }
    return nullptr;
}

// The inverse of PossibleItem, using the same count: for H1 (a, b) and H2 (c), item c gives 4. An
// item that is not in the tree gives -1. The number is valid for m_lists only while tree and list
// hold the same entries.
qsizetype Stock::entryOfItem(const QTreeWidgetItem* item) const
{
    qsizetype n = 0;
    for (int t = 0; t < Possible->topLevelItemCount(); ++t) {
        QTreeWidgetItem* top = Possible->topLevelItem(t);
        if (top == item)
            return n;
        ++n;
        for (int c = 0; c < top->childCount(); ++c, ++n)
            if (top->child(c) == item)
                return n;
    }
    return -1;
}

// Adds one row for an entry that m_lists already has and the tree does not. The nearest heading
// above it becomes the parent. In H1, a, b, H2, c, a returned b is entry 2 under heading 0, so it
// becomes child 2 - 0 - 1 = 1, just after a. Without a heading above, the entries before it are
// all top-level, so the entry number is the top-level index.
void Stock::insertPossibleItem(qsizetype entry)
{
    const QList<cabinet::AvailableEntry>& entries = m_lists.Possible();
    qsizetype heading = entry - 1;
    while (heading >= 0 && !entries[heading].heading)
        --heading;
    QTreeWidgetItem* item = makeIngredientItem(entries[entry]);
    if (heading < 0) {
        Possible->insertTopLevelItem(static_cast<int>(entry), item);
    } else {
        // Counting in the tree still works here although it lacks the new entry, because the
        // heading lies before the gap.
        QTreeWidgetItem* parent = PossibleItem(heading);
        parent->insertChild(static_cast<int>(entry - heading - 1), item);
    }
}

// Driven by the tree's expanded and collapsed signals, so the picture follows whether the user,
// Select_Click, fillPossible or suggestionChosen changed the heading.
void Stock::updateHeadingIcon(QTreeWidgetItem* item)
{
    if (item && item->data(0, kHeadingRole).toBool())
        item->setIcon(0, m_treeImage.icon(item->isExpanded() ? kHeadingOpen : kHeadingClosed));
}

void Stock::Select_Click()
{
    QTreeWidgetItem* item = Possible->currentItem();
    if (!item)
        return;
    // Taken while the tree still matches m_lists; after Select the same count could point to
    // another entry.
    const qsizetype entry = entryOfItem(item);
    if (item->data(0, kHeadingRole).toBool()) {
        // A heading opens or closes; one whose ingredients are all selected stays put.
        if (item->childCount() > 0)
            item->setExpanded(!item->isExpanded());
        return;
    }
    // The result is the ingredient's index in m_lists.Selected(), and the new row goes in at that
    // same index. A negative result means nothing was moved, so the widgets stay untouched.
    const qsizetype at = m_lists.Select(entry);
    if (at < 0)
        return;
    // Deleting a tree item also takes it out of the tree. Its text is not needed, as the new row
    // is built from m_lists.
    delete item;
    const cabinet::Ingredient& ing = m_lists.Selected().at(at);
    auto* added = new QListWidgetItem(ing.name);
    added->setData(kIdRole, ing.id);
    Selected->insertItem(static_cast<int>(at), added);
    selectionChanged();
}

void Stock::Remove_Click()
{
    const int row = Selected->currentRow();
    if (row < 0 || !m_session.IsOpen())
        return;
    // Three outcomes: an error, which is shown; success without a position, which leaves both
    // widgets alone; or the entry number at which the ingredient is back in m_lists.Possible().
    Result<std::optional<qsizetype>> returned = m_lists.Return(m_session.Db(), row);
    if (!returned) {
        platform::ShowError(m_platform, returned.error());
        return;
    }
    if (!returned.value())
        return;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete Selected->takeItem(row);
    insertPossibleItem(*returned.value());
    selectionChanged();
}

void Stock::selectionChanged()
{
    // Nothing is recomputed before a first successful refresh. Select and Remove stay usable
    // during a rating run, and their changes do not start a second query inside it; a run that is
    // stopped or finds nothing refreshes the suggestions at its end.
    if (m_bSuggestionsShown && !m_bBusy)
        refreshSuggestions();
}

// ---- highlighting ---------------------------------------------------------------------

void Stock::chkUseHighlight_Click()
{
    const bool on = chkUseHighlight->isChecked();
    lblUsingColor->setEnabled(on);
    pnlHighlight->setEnabled(on);
    rectSelColor->setVisible(on);
}

void Stock::showColor()
{
    // Qt paints the Window colour only because buildControls turned on autoFillBackground for this
    // frame.
    QPalette p = rectSelColor->palette();
    p.setColor(QPalette::Window, toQColor(m_session.HighlightColor()));
    rectSelColor->setPalette(p);
}

void Stock::pnlHighlight_Click()
{
    // An event filter runs ahead of the widget's own handling, which is where Qt drops mouse
    // events for a disabled widget. The disabled state set by chkUseHighlight_Click therefore has
    // to be tested here.
    if (!pnlHighlight->isEnabled())
        return;
    const std::optional<quint32> chosen = m_platform.chooseColor(m_session.HighlightColor());
    if (!chosen)
        return;
    // In use at once; stored only by a run.
    m_session.SetHighlightColor(*chosen);
    showColor();
}

bool Stock::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pnlHighlight && event->type() == QEvent::MouseButtonRelease) {
        pnlHighlight_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- saved lists ----------------------------------------------------------------------

void Stock::OpenList_Click()
{
    // The button is disabled during a run, but this handler is public and can be called directly.
    if (m_bBusy)
        return;
    const std::optional<QString> path =
        m_platform.openFileName({cabinet::OpenLiqTitle(), cabinet::LiqPattern(), cabinet::LiqFilter(), {}});
    if (!path)
        return;
    platform::WaitCursor wait(m_platform);
    // The file is read before the selection is touched, so that a list that cannot be read
    // leaves the selection as it was.
    Result<QStringList> lines = cabinet::ReadLiqFile(*path);
    if (!lines) {
        platform::ShowError(m_platform, lines.error());
        return;
    }
    m_lists.ApplySavedList(lines.value());
    // A saved list can change many ingredients at once, so both widgets are rebuilt from m_lists
    // instead of moving single rows.
    fillPossible();
    fillSelected();
    selectionChanged();
}

void Stock::SaveList_Click()
{
    std::optional<QString> path =
        m_platform.saveFileName({cabinet::SaveLiqTitle(), cabinet::LiqPattern(), cabinet::LiqFilter(), {}});
    if (!path)
        return;
    // Only a name without any extension gets one: "bar" becomes "bar.liq", while "bar.txt" stays
    // as typed.
    if (QFileInfo(*path).suffix().isEmpty())
        *path += QStringLiteral(".liq");
    platform::WaitCursor wait(m_platform);
    Status s = cabinet::WriteLiqFile(*path, m_lists.SelectedIds());
    if (!s)
        platform::ShowError(m_platform, s.error());
}

// ---- what to buy next -----------------------------------------------------------------

void Stock::refreshSuggestions()
{
    if (!m_session.IsOpen())
        return;
    platform::WaitCursor wait(m_platform);
    Result<QList<cabinet::Suggestion>> found = cabinet::SuggestNext(m_session.Db(), m_lists.SelectedIds());
    // On failure the earlier suggestions and their rows stay, because neither has been touched
    // yet.
    if (!found) {
        platform::ShowError(m_platform, found.error());
        return;
    }
    m_suggestions = std::move(found.value());
    m_bSuggestionsShown = true;
    // Clearing the rows can emit currentItemChanged, which would run suggestionChosen and move the
    // current entry in Possible while the user is working there.
    const QSignalBlocker quiet(lstBuyNext);
    lstBuyNext->clear();
    QList<QTreeWidgetItem*> rows;
    for (const cabinet::Suggestion& s : std::as_const(m_suggestions)) {
        auto* row = new QTreeWidgetItem({s.name, QString::number(s.drinks)});
        row->setData(0, kIdRole, s.id);
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        rows.append(row);
    }
    lstBuyNext->addTopLevelItems(rows);
}

void Stock::BuyNext_Click()
{
    refreshSuggestions();
}

void Stock::suggestionChosen()
{
    QTreeWidgetItem* row = lstBuyNext->currentItem();
    if (!row)
        return;
    // Suggestions carry ids while the tree is addressed by entry number, so the id is translated
    // first. If that gives no item in the tree, the current entry is left alone.
    const qsizetype entry = m_lists.PossibleIndexOf(row->data(0, kIdRole).toLongLong());
    QTreeWidgetItem* item = PossibleItem(entry);
    if (!item)
        return;
    if (item->parent())
        item->parent()->setExpanded(true);
    Possible->setCurrentItem(item);
    Possible->scrollToItem(item);
}

// ---- the rating run -------------------------------------------------------------------

void Stock::setRunning(bool running)
{
    frameStatus->setEnabled(running);
    Ok->setEnabled(!running);
    OpenList->setEnabled(!running);
    BuyNext->setEnabled(!running);
    chkIncludeMissing1->setEnabled(!running);
    chkIncludeMissing2->setEnabled(!running);
    // Command2 stays usable in both states: during a run it is the way to ask for a stop.
    Command2->setEnabled(true);
}

void Stock::showCounts(const std::array<qint64, 3>& counts)
{
    // Box k shows the drinks with k ingredients missing, added to the totals of earlier runs. With
    // m_counts at 3, 5, 2 and a run at 1, 0, 4 the boxes read 4, 5, 6.
    QLineEdit* boxes[] = {txtMatches, txtMatches1, txtMatches2};
    for (std::size_t k = 0; k < 3; ++k)
        boxes[k]->setText(QString::number(m_counts[k] + counts[k]));
}

void Stock::Command2_Click()
{
    if (m_bBusy) {
        // Only a flag is set; the run's tick reads it, asks the user and ends the search.
        m_bStopRequested = true;
        return;
    }
    // The base class is named on purpose: a plain reject() would call the override below, which
    // calls this method again without end.
    QDialog::reject();
}

void Stock::reject()
{
    // QDialog also calls reject when the window is closed, so the close button takes the same path
    // as Cancel and cannot end the dialog under a run.
    Command2_Click();
}

void Stock::keyPressEvent(QKeyEvent* event)
{
    // Esc presses "Open Ingredient List", the dialog's cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (OpenList->isEnabled())
            OpenList_Click();
        // Accepted even if the button is disabled, so Esc does nothing during a run. Passed on to
        // QDialog, it would call reject instead.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Stock::Ok_Click()
{
    // The tick lets events through in the middle of a run, so this method could be entered again;
    // m_bBusy prevents a nested run.
    if (m_bBusy || !m_session.IsOpen())
        return;
    platform::WaitCursor wait(m_platform);
    if (m_lists.Selected().isEmpty()) {
        m_platform.inform(cabinet::EmptyCabinetText());
        return;
    }
    setRunning(true);
    m_bStopRequested = false;
    m_bBusy = true;

    // The options are read once, here. The highlight box and colour remain usable during the run,
    // but changes to them do not reach it.
    cabinet::RatingOptions options;
    options.includeMissing1 = chkIncludeMissing1->isChecked();
    options.includeMissing2 = chkIncludeMissing2->isChecked();
    options.useHighlight = chkUseHighlight->isChecked();
    options.highlightColor = m_session.HighlightColor();
    // Called back by RunRating. processEvents repaints the boxes and delivers a click on Cancel,
    // so the flag has to be tested after it, not before.
    const cabinet::RatingTick tick = [this](const cabinet::RatingProgress& p) {
        txtCurDrink->setText(p.currentDrink);
        showCounts(p.counts);
        m_platform.processEvents();
        if (!m_bStopRequested)
            return cabinet::RatingStep::Continue;
        if (m_platform.message({tr("Are you sure you want to stop searching?"), tr("Cancel Searching"),
                                platform::MessageIcon::Question, platform::MessageButtons::YesNo}) ==
            platform::MessageAnswer::Yes)
            return cabinet::RatingStep::Stop;
        // After a No the request is dropped; otherwise the question would come back at the next
        // tick.
        m_bStopRequested = false;
        return cabinet::RatingStep::Continue;
    };
    Result<cabinet::RatingOutcome> run =
        cabinet::RunRating(m_session.Db(), m_lists.SelectedIds(), options, tick, m_progressMs);
    // Reset before the result is examined, so that each way out below leaves the dialog ready for
    // another run.
    m_bBusy = false;
    m_bStopRequested = false;
    setRunning(false);
    if (!run) {
        // Nothing of the run was stored.
        platform::ShowError(m_platform, tr("The liquor cabinet could not be stored, so nothing was changed: "),
                            run.error());
        return;
    }
    const cabinet::RatingOutcome& out = run.value();
    // Taken from the options the run used, not from the box, which may have been clicked since.
    m_session.SetHighlightMissing(options.useHighlight);
    // Must come before the totals are raised, as showCounts adds m_counts itself. With a total of
    // 3 and a run of 2 it shows 5; in the other order it would show 7.
    showCounts(out.counts);
    for (std::size_t k = 0; k < 3; ++k)
        m_counts[k] += out.counts[k];
    // The dialog stays open in both cases. The message about finding nothing is left out after a
    // stop, which the user has just confirmed.
    if (out.stopped || out.matches.isEmpty()) {
        if (!out.stopped)
            m_platform.inform(cabinet::NothingFoundText());
        refreshSuggestions();
        return;
    }

    m_session.SetView(views::ViewKind::LiqCab);
    QList<views::TreeEntry> entries;
    entries.reserve(out.matches.size());
    for (const cabinet::Match& m : out.matches) {
        // The picture kind stands for the rating here: 1 gives Leaf, 2 gives Closed, and other
        // ratings give Open.
        const views::PictureKind kind = m.rating == 1   ? views::PictureKind::Leaf
                                        : m.rating == 2 ? views::PictureKind::Closed
                                                        : views::PictureKind::Open;
        entries.append({m.name, 1, kind});
    }
    // The tree is filled before its first entry is selected. Entries were added in the order of
    // out.matches, so entry 0 and first() are the same drink, and the return above ensures there
    // is one.
    m_host.FillTree(views::TreePictures{8, 9, 5}, entries);
    m_host.SelectEntry(0);
    m_host.ShowDrink(out.matches.first().name);
    accept();
}

} // namespace qfx::gui
