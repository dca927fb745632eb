// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/gui/AddDrink.h"

#include "common/fieldtext.h"
#include "common/glasses.h"
#include "database/drinkstore.h"
#include "editing/editorsnapshot.h"
#include "editing/gui/AddIngredient.h"
#include "editing/ingredientlines.h"
#include "gui/keptdialog.h"
#include "gui/wheelguard.h"
#include "gui/shared/SelectGlass.h"
#include "drinks/drinkhost.h"
#include "drinks/session.h"
#include "platform/errormessage.h"
#include "platform/platform.h"
#include "platform/qt/CenterForm.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace qfx::gui {

namespace {

// The window in which a drink is added or a stored one changed. m_lines holds the ingredient
// lines; showLines redraws the list from it, so that row n of the list stands for m_lines[n]. The
// constructor builds the controls, fills the form through openAdd or openEdit and remembers the
// result, which reject compares with the form to decide whether to ask. In edit mode loadDrink
// also notes the drink's stored state, so that OK_Click can find a change made meanwhile before
// SaveDrink runs. After a save the host's tree and shown drink are brought up to date.
const QSize kPictureSize(72, 96);

// The letter marked with & in the caption moves the focus to the buddy. The label has no parent
// until the layout it is put in is set on the dialog.
QLabel* BuddyLabel(const QString& caption, QWidget* buddy)
{
    auto* label = new QLabel(caption);
    label->setBuddy(buddy);
    return label;
}

} // namespace

AddDrink::AddDrink(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent,
                   editing::EditorMode mode, Helpers helpers, const QString& helpFile)
    : QDialog(parent), m_session(session), m_host(host), m_platform(platform), m_mode(mode), m_helpers(helpers),
      m_helpFile(helpFile),
      m_glassPictures(ImageList::numbered(QStringLiteral(":/art/glasses/glass%1.svg"), kGlassCount), kPictureSize)
{
    InitArtResources();
    setObjectName(QStringLiteral("AddDrink"));
    buildControls();
    resize(sizeHint());
    platform::CenterForm(this);
    // Opening: everything emptied, the categories listed afresh.
    txtName->clear();
    txtDesc->clear();
    lstIng->clear();
    m_lines.clear();
    // Has to run before openEdit: loadDrink finds the drink's category by searching the filled
    // box, and an empty box would leave none chosen.
    fillCategories();
    // The kept ingredient entry reads its list again for each editor, so that ingredients,
    // types and prices changed in other windows meanwhile show.
    if (m_helpers.ingredientEntry)
        m_helpers.ingredientEntry->RequestReload();
    if (m_mode == editing::EditorMode::Add)
        openAdd();
    else
        openEdit();
    // Needed in add mode too, where no line has been shown yet: it sets the cost label and greys
    // the line buttons for an empty list.
    showLines(lstIng->count() > 0 ? 0 : -1);
    // Comes last, so that the worked-out cost and the loaded values belong to the form as opened
    // and do not count as changes by the user.
    rememberForm();
}

void AddDrink::buildControls()
{
    setWindowTitle(m_mode == editing::EditorMode::Edit ? tr("Edit Drink") : tr("Add Drink"));

    txtName = new QLineEdit;
    txtName->setObjectName(QStringLiteral("txtName"));
    // No cut while typing: a name over its length is refused on OK, naming the field; the
    // label beside the box says so as soon as it is too long.
    txtName->setMaxLength(32767);
    lblNameLimit = new QLabel;
    lblNameLimit->setObjectName(QStringLiteral("lblNameLimit"));
    lstIng = new QListWidget;
    lstIng->setObjectName(QStringLiteral("lstIng"));
    lstIng->setAccessibleName(tr("Ingredient List"));
    lstIng->setMinimumSize(280, 150);
    lstIng->setSelectionMode(QAbstractItemView::SingleSelection);
    // Mouse events of a list arrive at its viewport and key presses at the list itself, so
    // eventFilter has to watch both.
    lstIng->viewport()->installEventFilter(this);
    lstIng->installEventFilter(this);
    lblIngCost = new QLabel(QStringLiteral("$"));
    lblIngCost->setObjectName(QStringLiteral("lblIngCost"));
    lblIngCost->setMinimumWidth(70);
    lblIngCost->setFrameShape(QFrame::StyledPanel);
    txtDesc = new QPlainTextEdit;
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    // Without this the Tab key would put a tab into the recipe instead of going to the next
    // control.
    txtDesc->setTabChangesFocus(true);
    txtDesc->setMinimumHeight(110);

    GlassWell = new QFrame;
    GlassWell->setObjectName(QStringLiteral("GlassWell"));
    GlassWell->setFrameShape(QFrame::StyledPanel);
    GlassWell->setMinimumSize(kPictureSize + QSize(20, 16));
    GlassWell->installEventFilter(this);
    Holder = new QLabel;
    Holder->setObjectName(QStringLiteral("Holder"));
    Holder->setAccessibleName(tr("Glass picture"));
    Holder->setAlignment(Qt::AlignCenter);
    Holder->installEventFilter(this);
    auto* wellLayout = new QVBoxLayout(GlassWell);
    wellLayout->addWidget(Holder, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    // Stands in no layout, so it gets the dialog as its parent here; the laid-out controls get
    // theirs through the layouts. It stays hidden and carries the glass number that formState and
    // OK_Click read.
    GlassNum = new QLineEdit(this);
    GlassNum->setObjectName(QStringLiteral("GlassNum"));
    GlassNum->setAccessibleName(tr("Glass number"));
    GlassNum->hide();

    cmbDrinkType = new QComboBox;
    cmbDrinkType->setObjectName(QStringLiteral("cmbDrinkType"));
    cmbDrinkType->setMinimumWidth(200);
    KeepWheelOff(cmbDrinkType);
    txtDrinkCost = new QLineEdit;
    txtDrinkCost->setObjectName(QStringLiteral("txtDrinkCost"));
    txtDrinkPrice = new QLineEdit;
    txtDrinkPrice->setObjectName(QStringLiteral("txtDrinkPrice"));
    lblDrinkCalcDesc = new QLabel(tr("Price Settings"));
    lblDrinkCalcDesc->setObjectName(QStringLiteral("lblDrinkCalcDesc"));
    lblDrinkCalcDesc->setWordWrap(true);
    lblDrinkCalcDesc->setMinimumWidth(260);
    lblDrinkCalcDesc->setMinimumHeight(70);
    lblDrinkCalcDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    addIng = new QPushButton(tr("Add &Ingredient"));
    addIng->setObjectName(QStringLiteral("addIng"));
    // Enter in a one-line box presses this button. The other buttons have autoDefault off, since a
    // QDialog would otherwise make one of them the default as soon as it has the focus.
    addIng->setDefault(true);
    delIng = new QPushButton(tr("R&emove Ingredient"));
    delIng->setObjectName(QStringLiteral("delIng"));
    delIng->setAutoDefault(false);
    chgIng = new QPushButton(tr("C&hange Ingredient"));
    chgIng->setObjectName(QStringLiteral("chgIng"));
    chgIng->setAutoDefault(false);
    chgIng->setToolTip(tr("Change the selected line (Enter, F2 or a double click on it)"));
    cmdLineUp = new QPushButton(tr("Move &Up"));
    cmdLineUp->setObjectName(QStringLiteral("cmdLineUp"));
    cmdLineUp->setAutoDefault(false);
    cmdLineUp->setToolTip(tr("Move the selected line up (Alt+Up)"));
    cmdLineDown = new QPushButton(tr("Move Do&wn"));
    cmdLineDown->setObjectName(QStringLiteral("cmdLineDown"));
    cmdLineDown->setAutoDefault(false);
    cmdLineDown->setToolTip(tr("Move the selected line down (Alt+Down)"));
    auto* getGlassType = new QPushButton(tr("Glass &Type"));
    getGlassType->setObjectName(QStringLiteral("getGlassType"));
    getGlassType->setAutoDefault(false);
    // "Drink &Price" has P: the settings button takes S.
    auto* priceSettings = new QPushButton(tr("Price &Settings"));
    priceSettings->setObjectName(QStringLiteral("Command1"));
    priceSettings->setAutoDefault(false);
    auto* ok = new QPushButton(tr("&OK"));
    ok->setObjectName(QStringLiteral("OK"));
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setAutoDefault(false);

    // Left: name, lines, recipe. Right: glass, category, cost and price, the buttons.
    auto* left = new QVBoxLayout;
    auto* nameLabelRow = new QHBoxLayout;
    nameLabelRow->addWidget(BuddyLabel(tr("Drink &Name"), txtName));
    nameLabelRow->addStretch();
    nameLabelRow->addWidget(lblNameLimit);
    left->addLayout(nameLabelRow);
    left->addWidget(txtName);
    left->addWidget(BuddyLabel(tr("Ingredient &List"), lstIng));
    left->addWidget(lstIng, 1);
    auto* costRow = new QHBoxLayout;
    costRow->addWidget(new QLabel(tr("Selected Ingredient Cost")));
    costRow->addWidget(lblIngCost);
    costRow->addStretch();
    costRow->addWidget(addIng);
    costRow->addWidget(delIng);
    left->addLayout(costRow);
    auto* lineRow = new QHBoxLayout;
    lineRow->addStretch();
    lineRow->addWidget(chgIng);
    lineRow->addWidget(cmdLineUp);
    lineRow->addWidget(cmdLineDown);
    left->addLayout(lineRow);
    left->addWidget(BuddyLabel(tr("Drink &Recipe"), txtDesc));
    left->addWidget(txtDesc, 1);

    auto* glassBox = new QVBoxLayout;
    glassBox->addWidget(new QLabel(tr("Glass Type")));
    glassBox->addWidget(GlassWell);
    glassBox->addWidget(getGlassType);
    glassBox->addStretch();
    auto* fields = new QVBoxLayout;
    fields->addWidget(BuddyLabel(tr("&Drink Type"), cmbDrinkType));
    fields->addWidget(cmbDrinkType);
    fields->addWidget(BuddyLabel(tr("Approximate Drink Pour &Cost"), txtDrinkCost));
    fields->addWidget(txtDrinkCost);
    fields->addWidget(BuddyLabel(tr("Drink &Price (Based on settings)"), txtDrinkPrice));
    fields->addWidget(txtDrinkPrice);
    fields->addStretch();
    auto* upper = new QHBoxLayout;
    upper->addLayout(glassBox);
    upper->addLayout(fields, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(upper);
    right->addWidget(lblDrinkCalcDesc);
    right->addWidget(priceSettings);
    right->addStretch();
    auto* okRow = new QHBoxLayout;
    okRow->addStretch();
    okRow->addWidget(ok);
    okRow->addWidget(cancel);
    right->addLayout(okRow);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addSpacing(8);
    layout->addLayout(right);

    connect(addIng, &QPushButton::clicked, this, &AddDrink::addIng_Click);
    connect(delIng, &QPushButton::clicked, this, &AddDrink::delIng_Click);
    connect(chgIng, &QPushButton::clicked, this, &AddDrink::chgIng_Click);
    connect(cmdLineUp, &QPushButton::clicked, this, &AddDrink::cmdLineUp_Click);
    connect(cmdLineDown, &QPushButton::clicked, this, &AddDrink::cmdLineDown_Click);
    connect(txtName, &QLineEdit::textChanged, this, &AddDrink::txtName_Change);
    // Both signals are needed: a click on the line that is already current does not change the
    // row, and moving with the arrow keys is no click.
    connect(lstIng, &QListWidget::itemClicked, this, &AddDrink::lstIng_Click);
    connect(lstIng, &QListWidget::currentRowChanged, this, &AddDrink::lstIng_Click);
    // A double click changes the line clicked.
    connect(lstIng, &QListWidget::itemDoubleClicked, this, &AddDrink::chgIng_Click);
    connect(getGlassType, &QPushButton::clicked, this, &AddDrink::getGlassType_Click);
    connect(priceSettings, &QPushButton::clicked, this, &AddDrink::Command1_Click);
    connect(ok, &QPushButton::clicked, this, &AddDrink::OK_Click);
    connect(cancel, &QPushButton::clicked, this, &AddDrink::reject);
    Holder->setToolTip(GlassName(kUnknownGlass));
    if (!m_helpFile.isEmpty()) {
        auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
        connect(f1, &QShortcut::activated, this,
                [this] { m_platform.showHelp(m_helpFile, platform::HelpCommand::Contents); });
    }
}

// Fills the category box by name, each item carrying its TypeID as data. With a closed session or
// a failed read the box stays empty.
void AddDrink::fillCategories()
{
    cmbDrinkType->clear();
    if (!m_session.IsOpen())
        return;
    Result<QList<editing::CategoryChoice>> list = editing::LoadCategories(m_session.Db());
    if (!list) {
        platform::ShowError(m_platform, tr("The drink categories could not be read: "), list.error());
        return;
    }
    QList<editing::CategoryChoice> sorted = list.value();
    // Names that differ only in letter case compare as equal; the stable sort leaves those in the
    // TypeID order LoadCategories gives.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    for (const editing::CategoryChoice& c : sorted)
        cmbDrinkType->addItem(c.name, c.typeId);
    // A combo box makes its first item current when it is added. This takes that back, so that a
    // category is not chosen without the user.
    cmbDrinkType->setCurrentIndex(-1);
}

void AddDrink::openAdd()
{
    GlassNum->clear();
    drawGlass(kUnknownGlass);
    cmbDrinkType->setCurrentIndex(-1);
    loadPriceSettings();
    workOutPrice();
}

// A constructor cannot return a failure, so whether the drink was loaded is kept in m_bOpened.
void AddDrink::openEdit()
{
    m_bOpened = loadDrink(m_host.CurrentDrinkName());
}

// Fills the form from the stored drink and sets what a later save needs: the ID, the former name,
// the stored state and the original. Returns false, with a message shown and the form untouched,
// when the read fails or there is no such drink. It serves both the opening and the fresh reading
// after a change by another program.
bool AddDrink::loadDrink(const QString& name)
{
    // A closed session gives a result without a drink, so it ends in the same message as an
    // unknown name.
    Result<std::optional<editing::EditorDrink>> drink =
        m_session.IsOpen() ? editing::LoadDrinkForEdit(m_session.Db(), name)
                           : Result<std::optional<editing::EditorDrink>>(std::optional<editing::EditorDrink>());
    if (!drink || !drink.value()) {
        if (!drink)
            platform::ShowError(m_platform, tr("The drink could not be read: "), drink.error());
        else
            m_platform.inform(tr("There is no drink named '%1' to edit.").arg(name),
                              platform::MessageIcon::Exclamation);
        return false;
    }
    const editing::EditorDrink& d = *drink.value();
    m_lDrinkId = d.id;
    Result<QString> state = editing::StoredDrinkState(m_session.Db(), d.id);
    // When the state cannot be read it is left empty. It then differs from the state of an
    // existing drink, so OK asks before it writes.
    m_sLoadedState = state ? state.value() : QString();
    // The box takes the number as stored, even one that has no picture; drawGlass falls back for
    // the display alone.
    GlassNum->setText(QString::number(d.glass));
    drawGlass(d.glass);
    txtName->setText(d.name);
    m_sFormerName = d.name;
    txtDesc->setPlainText(d.description);
    m_lines = d.lines;
    showLines(m_lines.isEmpty() ? -1 : 0);
    // findData gives -1 for a category that is not in the box, which leaves none chosen, just as
    // ID 0 does.
    cmbDrinkType->setCurrentIndex(d.categoryId != 0 ? cmbDrinkType->findData(d.categoryId) : -1);
    txtDrinkCost->setText(editing::MoneyBoxText(d.cost));
    txtDrinkPrice->setText(editing::MoneyBoxText(d.price));
    m_original = d; // an OK that changed nothing writes nothing
    // The rules are read only once the user asks for them (Price Settings).
    return true;
}

// Without an open session the rules are empty values; priceFromCost is then false.
void AddDrink::loadPriceSettings()
{
    m_priceSettings = m_session.IsOpen() ? editing::LoadPriceSettings(m_session.Db()) : editing::PriceSettings{};
    lblDrinkCalcDesc->setText(editing::PriceDescription(m_priceSettings));
}

// Replaces what stands in the cost box, a cost typed by hand included. The price box changes only
// when the rules give a price. In edit mode the rules are not loaded until Command1_Click, so up
// to then a changed line renews the cost and leaves the price as it was.
void AddDrink::workOutPrice()
{
    const editing::CostAndPrice r = editing::WorkOutPrice(m_lines, m_priceSettings);
    txtDrinkCost->setText(r.cost.toCurrencyString());
    if (r.price)
        txtDrinkPrice->setText(r.price->toCurrencyString());
}

// m_nGlassShown always ends up as a number that has a picture or as kUnknownGlass, so it can be
// handed to the picture list and to SelectGlass. GlassNum is not touched here.
void AddDrink::drawGlass(int nGlass)
{
    m_nGlassShown = IsGlassNumber(nGlass) ? nGlass : kUnknownGlass;
    Holder->setPixmap(m_glassPictures.pixmap(m_nGlassShown));
    Holder->setAccessibleName(GlassName(m_nGlassShown));
    Holder->setToolTip(GlassName(m_nGlassShown));
}

// Changes the number box and the picture together: the box is what gets saved, the picture is what
// the user sees. It is the slot for the choice made in SelectGlass.
void AddDrink::setGlass(int nGlass)
{
    GlassNum->setText(QString::number(nGlass));
    drawGlass(nGlass);
}

// Uses the entry dialog handed in through Helpers; when there is none, one is obtained at the
// first call and its pointer kept for the later ones. The reload request in the constructor comes
// before that, so it reaches only a dialog that was handed in.
AddIngredient& AddDrink::ingredientEntry()
{
    if (!m_helpers.ingredientEntry)
        m_helpers.ingredientEntry = &KeptDialog<AddIngredient>(this, m_session, m_platform, this, m_helpFile);
    return *m_helpers.ingredientEntry;
}

SelectGlass& AddDrink::glassware()
{
    if (!m_helpers.glassware)
        m_helpers.glassware = &KeptDialog<SelectGlass>(this, m_platform, this, m_helpFile);
    return *m_helpers.glassware;
}

// Rebuilds the list from m_lines and makes row `current` the selected one; -1 or a row outside the
// list selects none. Code that changes m_lines has to call this afterwards, or the row numbers the
// click handlers use would point at other lines.
void AddDrink::showLines(int current)
{
    // Keeps currentRowChanged from running lstIng_Click on a half-filled list. Since the signal is
    // off, the handler is called by hand once the list is complete.
    const QSignalBlocker quiet(lstIng);
    lstIng->clear();
    for (const editing::IngredientEntry& line : std::as_const(m_lines))
        lstIng->addItem(line.displayText);
    if (current >= 0 && current < lstIng->count()) {
        lstIng->setCurrentRow(current);
        // delIng_Click acts on a row only when it is selected as well as current.
        lstIng->item(current)->setSelected(true);
    }
    lstIng_Click();
}

// The new line goes to the end and is selected: with three lines before, the fourth is row 3.
void AddDrink::AddLine(const editing::IngredientEntry& entry)
{
    m_lines << entry;
    showLines(static_cast<int>(m_lines.size() - 1));
    workOutPrice();
}

void AddDrink::addIng_Click()
{
    if (std::optional<editing::IngredientEntry> entry = ingredientEntry().Ask())
        AddLine(*entry);
    else
        workOutPrice();
}

// Lets the user change the current line in the entry dialog. A cancelled dialog leaves the line
// and the boxes as they are, and the focus goes back to the list so that the keys handled in
// eventFilter keep working.
void AddDrink::chgIng_Click()
{
    const int row = lstIng->currentRow();
    if (row < 0 || row >= m_lines.size())
        return;
    if (std::optional<editing::IngredientEntry> entry = ingredientEntry().AskFor(m_lines[row])) {
        const editing::IngredientEntry& old = m_lines[row];
        // displayText is not compared, as it is made up of the amount text and the ingredient's
        // name, which are.
        const bool same = entry->amountText == old.amountText && entry->ounces == old.ounces &&
                          entry->ingredientId == old.ingredientId && entry->ingredient == old.ingredient &&
                          entry->lineCost == old.lineCost && entry->storedMetric == old.storedMetric &&
                          entry->storedMeasure == old.storedMeasure && entry->unitPrice == old.unitPrice &&
                          entry->ozPerUnit == old.ozPerUnit;
        // A line opened and closed unchanged leaves the cost and the price boxes alone.
        if (same) {
            lstIng->setFocus();
            return;
        }
        // The line keeps its place.
        m_lines[row] = *entry;
        showLines(row);
        workOutPrice();
    }
    lstIng->setFocus();
}

// Does nothing unless the current row is also selected, since a list can have a current row that
// is not highlighted.
void AddDrink::delIng_Click()
{
    const int row = lstIng->currentRow();
    if (row < 0 || row >= m_lines.size() || !lstIng->item(row)->isSelected())
        return;
    m_lines.removeAt(row);
    // The line that took its place is selected, so that Delete can go on.
    showLines(std::min(row, static_cast<int>(m_lines.size()) - 1));
    workOutPrice();
}

// A negative result means that nothing was moved, and the list is then left alone. The price is
// not worked out again, so a cost or price typed by hand outlives a change of order.
void AddDrink::moveLine(int by)
{
    const int to = editing::MoveLine(m_lines, lstIng->currentRow(), by);
    if (to >= 0)
        showLines(to);
}

void AddDrink::cmdLineUp_Click()
{
    moveLine(-1);
}

void AddDrink::cmdLineDown_Click()
{
    moveLine(+1);
}

// With three lines, row 0 has Move Up greyed and row 2 has Move Down greyed; a single line has
// both greyed. Without a current line all four buttons are off.
void AddDrink::applyLineButtons()
{
    const int row = lstIng->currentRow();
    const bool line = row >= 0 && row < m_lines.size();
    chgIng->setEnabled(line);
    delIng->setEnabled(line);
    cmdLineUp->setEnabled(line && row > 0);
    cmdLineDown->setEnabled(line && row < m_lines.size() - 1);
}

// Shows the cost of the current line, or a bare $ when there is none, and sets the line buttons to
// match. Besides clicks and row changes, showLines and clearForm call it directly.
void AddDrink::lstIng_Click()
{
    const int row = lstIng->currentRow();
    lblIngCost->setText(row >= 0 && row < m_lines.size() ? m_lines[row].lineCost.toCurrencyString()
                                                         : QStringLiteral("$"));
    applyLineButtons();
}

void AddDrink::txtName_Change()
{
    // Counted as stored: blanks at the ends do not count.
    const qsizetype length = txtName->text().trimmed().size();
    lblNameLimit->setText(length > fieldtext::kNameLength
                              ? tr("%1 characters: at most %2").arg(length).arg(fieldtext::kNameLength)
                              : QString());
}

// Takes down what the user can change, as text, for the comparison in Changed. The ingredient
// lines are joined with U+001F between their parts, so that the end of one part and the start of
// the next cannot run together. The line costs are not part of it; a new total shows through the
// cost box.
AddDrink::FormState AddDrink::formState() const
{
    FormState f;
    f.name = txtName->text();
    f.description = txtDesc->toPlainText();
    f.glass = GlassNum->text();
    f.cost = txtDrinkCost->text();
    f.price = txtDrinkPrice->text();
    f.category = cmbDrinkType->currentIndex();
    for (const editing::IngredientEntry& line : m_lines)
        f.lines << line.displayText + u'\x1f' + line.amountText + u'\x1f' + QString::number(line.ingredientId) +
                       u'\x1f' + line.ingredient + u'\x1f' +
                       (line.ounces ? QString::number(static_cast<double>(*line.ounces)) : QString());
    return f;
}

void AddDrink::rememberForm()
{
    m_opened = formState();
}

bool AddDrink::Changed() const
{
    return !(formState() == m_opened);
}

// Cancel, the Escape key and closing the window all come through here, so the question is asked
// for each of them. Any answer but Yes keeps the dialog open. A save in edit mode ends with accept
// and does not pass this way.
void AddDrink::reject()
{
    if (Changed()) {
        const platform::MessageAnswer answer = m_platform.message(
            {tr("Discard the changes?"), {}, platform::MessageIcon::Question, platform::MessageButtons::YesNo});
        if (answer != platform::MessageAnswer::Yes)
            return;
    }
    QDialog::reject();
}

// Returns true when OK may go on to save: in add mode, when no drink was loaded, when the stored
// state is the one noted by loadDrink, or when the user agrees to store over a change. False stops
// the save, after a failed read as well.
bool AddDrink::storedDrinkUnchangedOrOverwrite()
{
    if (m_mode != editing::EditorMode::Edit || m_lDrinkId == 0)
        return true;
    Result<QString> now = editing::StoredDrinkState(m_session.Db(), m_lDrinkId);
    if (!now) {
        platform::ShowError(m_platform, tr("The drink could not be read: "), now.error());
        return false;
    }
    if (now.value() == m_sLoadedState)
        return true;
    if (now.value().isEmpty()) {
        // Deleted meanwhile: storing the form adds it again.
        return m_platform.message({tr("The drink '%1' was deleted by another program after you opened it.\n\n"
                                      "Store your version as a new drink?")
                                       .arg(m_sFormerName),
                                   {},
                                   platform::MessageIcon::Question,
                                   platform::MessageButtons::YesNo}) == platform::MessageAnswer::Yes;
    }
    const platform::MessageAnswer answer =
        m_platform.message({tr("The drink '%1' was changed by another program after you opened it.\n\n"
                               "Yes stores your version over those changes; No reads the drink as it is stored "
                               "now (your changes are lost); Cancel goes back to editing.")
                                .arg(m_sFormerName),
                            {},
                            platform::MessageIcon::Question,
                            platform::MessageButtons::YesNoCancel});
    if (answer == platform::MessageAnswer::Yes)
        return true;
    // loadDrink notes the state, former name and original afresh, so the next OK compares with
    // what was just read. rememberForm then makes that the unchanged form, and Cancel no longer
    // asks about the edits given up.
    if (answer == platform::MessageAnswer::No) {
        // The stored drink as it is now; a renamed drink is found by the name it has now.
        Result<db::Rows> name =
            m_session.Db().select(QStringLiteral("SELECT Name FROM Drinks WHERE ID = ?1"), {{QString(), m_lDrinkId}});
        const QString current = name && name->count > 0 ? name->at(0, 0).toString() : m_sFormerName;
        txtName->clear();
        txtDesc->clear();
        m_lines.clear();
        if (loadDrink(current)) {
            showLines(m_lines.isEmpty() ? -1 : 0);
            rememberForm();
        }
    }
    return false;
}

// The dialog can be shared and is used again, so the connection lasts for this one call. If it
// stayed, each opening would add another, and setGlass would run several times for one choice.
// This relies on ShowSelection returning only after the user has chosen.
void AddDrink::getGlassType_Click()
{
    SelectGlass& dialog = glassware();
    const QMetaObject::Connection chosen = connect(&dialog, &SelectGlass::glassSelected, this, &AddDrink::setGlass);
    // The dialog opens on the glass of the drink being edited (the unknown glass while none
    // is chosen).
    dialog.ShowSelection(m_nGlassShown);
    disconnect(chosen);
}

void AddDrink::Command1_Click()
{
    // The receiver has to finish before this returns, through a direct connection: the next line
    // reads the stored rules, and settings saved later would be missed.
    Q_EMIT priceSettingsRequested();
    loadPriceSettings();
    workOutPrice();
}

// Runs in a fixed order: the check for a change by another program, the form, the save as one
// named step, then the host's tree and the emptied form. A refused or failed save returns early
// with the form as the user left it.
void AddDrink::OK_Click()
{
    if (!m_session.IsOpen())
        return;
    if (!storedDrinkUnchangedOrOverwrite())
        return;
    // Stored over another program's change: written even when the form is as opened.
    const bool overwrite = m_mode == editing::EditorMode::Edit && m_lDrinkId != 0 && [&] {
        // The check above returns just yes or no, so the state is read again to learn whether the
        // yes meant an overwrite. A state that cannot be read counts as changed.
        Result<QString> now = editing::StoredDrinkState(m_session.Db(), m_lDrinkId);
        return !now || now.value() != m_sLoadedState;
    }();
    editing::DrinkForm form;
    form.mode = m_mode;
    form.formerName = m_sFormerName;
    form.name = txtName->text();
    form.description = txtDesc->toPlainText();
    form.glassText = GlassNum->text();
    // With no category chosen, categoryId stays unset rather than becoming 0.
    if (cmbDrinkType->currentIndex() >= 0)
        form.categoryId = cmbDrinkType->currentData().toLongLong();
    form.costText = txtDrinkCost->text();
    form.priceText = txtDrinkPrice->text();
    form.lines = m_lines;
    // SaveDrink skips the write when the form equals the original. Without the original it has
    // nothing to compare with, so the user's version is written over the other program's change.
    if (!overwrite)
        form.original = m_original;

    DrinkStore store(m_session.Db());
    const QString stepName =
        m_mode == editing::EditorMode::Edit ? tr("Edit '%1'").arg(form.formerName) : tr("Add '%1'").arg(form.name);
    Result<editing::SavedDrink> saved = m_session.RecordStep(stepName, [&] { return editing::SaveDrink(store, form); });
    if (!saved) {
        const Error& e = saved.error();
        // A refusal carries a message meant for the user, so it is shown without the text about a
        // failed save.
        if (e.code == ErrEditorRefused)
            platform::ShowError(m_platform, e);
        else
            platform::ShowError(m_platform, tr("The drink could not be saved; nothing was changed.\n\n"), e);
        return;
    }
    // The entry dialog's list was read before the save and lacks the ingredients just added with
    // their new IDs.
    if (saved->ingredientsAdded)
        ingredientEntry().RequestReload();

    // The tree: edit mode replaces the drink's entry where it stands, add mode appends.
    qsizetype position = -1;
    if (m_mode == editing::EditorMode::Edit) {
        const QList<views::TreeEntry> entries = m_host.TreeEntries();
        position = m_host.SelectedEntry();
        // Looks for the name the drink had before the save, because the tree still shows that one
        // after a rename. The range check also covers a host with no entry selected.
        const auto isFormer = [&](qsizetype i) {
            return i >= 0 && i < entries.size() &&
                   QString::compare(entries[i].text, m_sFormerName, Qt::CaseInsensitive) == 0;
        };
        // The selected entry is tried first, so that it is the one replaced when several entries
        // have the same name. Otherwise the first match from the top is taken, and without a match
        // the position stays -1.
        if (!isFormer(position)) {
            position = -1;
            for (qsizetype i = 0; i < entries.size() && position < 0; ++i)
                if (isFormer(i))
                    position = i;
        }
    }
    // The name as stored is used, not the text of the box, which may still have blanks at its
    // ends.
    m_host.PutTreeEntry(position, saved->name);
    m_host.ShowDrink(saved->name);

    clearForm();
    // The emptied form becomes the unchanged one, so in add mode, where the window stays open for
    // the next drink, Cancel straight after a save does not ask.
    rememberForm();
    if (m_mode == editing::EditorMode::Edit)
        accept();
    else
        txtName->setFocus();
}

// Empties the name, recipe, lines and glass; the category, cost and price boxes keep what they
// hold. m_lines is emptied along with the list, so the closing lstIng_Click finds no line, shows
// the bare $ and greys the line buttons.
void AddDrink::clearForm()
{
    txtName->clear();
    txtDesc->clear();
    lstIng->clear();
    m_lines.clear();
    GlassNum->clear();
    drawGlass(kUnknownGlass);
    lstIng_Click();
}

// Handles the keys of the ingredient list and the mouse on the list and the glass picture.
// Returning true ends the event here; the rest goes on to QDialog.
bool AddDrink::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstIng && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the number pad arrives with the keypad modifier, which would otherwise fail the
        // test for no modifier.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods == Qt::NoModifier) {
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_F2:
                chgIng_Click();
                // Passed on, Enter would reach the dialog and press its default button, Add
                // Ingredient, as well.
                return true;
            case Qt::Key_Delete:
                delIng_Click();
                return true;
            default:
                break;
            }
        } else if (mods == Qt::AltModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            moveLine(key->key() == Qt::Key_Up ? -1 : +1);
            return true;
        }
    }
    // The picture label lies inside the frame and takes the mouse over its own area, so both count
    // as the picture.
    const bool onPicture = watched == GlassWell || watched == Holder;
    const bool onList = watched == lstIng->viewport();
    if (onPicture && event->type() == QEvent::MouseButtonDblClick) {
        getGlassType_Click();
        return true;
    }
    // A right click opens the glass choice on the picture and the ingredient entry on the list. It
    // acts on the release of the button, not on the press.
    if ((onPicture || onList) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        if (onPicture)
            getGlassType_Click();
        else
            addIng_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace qfx::gui
