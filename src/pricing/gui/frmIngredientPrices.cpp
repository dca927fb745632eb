// SPDX-License-Identifier: GPL-3.0-or-later
#include "pricing/gui/frmIngredientPrices.h"

#include "gui/keptdialog.h"
#include "gui/wheelguard.h"
#include "gui/shared/frmMetricConvert.h"
#include "database/textmatch.h"
#include "drinks/session.h"
#include "platform/errormessage.h"
#include "platform/platform.h"
#include "platform/qt/CenterForm.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qfx::gui {

namespace {

// Must be Qt::UserRole, because that is the role under which insertItem() files the data
// addUnitType passes along with a name.
constexpr int kPlaceRole = Qt::UserRole;

} // namespace

// Builds the widgets first, connects them next and loads the data last. Grid rows feed the boxes,
// the boxes are checked and stored by cmdUpdate_Click, and a snapshot of the box texts decides
// whether closing has to ask first.
frmIngredientPrices::frmIngredientPrices(Session& session, DrinkHost& /*host*/, platform::Platform& platform,
                                         QWidget* parent)
    : QDialog(parent), m_session(session), m_platform(platform)
{
    setObjectName(QStringLiteral("frmIngredientPrices"));
    setWindowTitle(tr("Ingredient Prices"));

    m_grid = new QTableWidget(0, ColumnCount);
    m_grid->setObjectName(QStringLiteral("gridIng"));
    m_grid->setAccessibleName(tr("Ingredients"));
    m_grid->setHorizontalHeaderLabels({tr("Ingredient"), tr("Unit Type"), tr("Unit Cost"), tr("OZ / Unit"), tr("ID")});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are changed through setCell alone; edits go through the boxes, where they are checked
    // before being stored.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid (the arrows move in it).
    m_grid->setTabKeyNavigation(false);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    // The two hidden columns are working data: gridIng_SelChange reads the ounces and the ID from
    // them, and rowOf searches the IDs.
    m_grid->setColumnHidden(ColOzPerUnit, true);
    m_grid->setColumnHidden(ColId, true);
    m_grid->setColumnWidth(ColIngredient, 220);
    m_grid->setColumnWidth(ColUnitType, 130);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->horizontalHeader()->setSectionResizeMode(ColUnitCost, QHeaderView::Stretch);
    m_grid->setMinimumWidth(440);

    m_optSortIng = new QRadioButton(tr("&Sort By Ingredient"));
    m_optSortIng->setObjectName(QStringLiteral("optSortIng"));
    m_optSortCost = new QRadioButton(tr("Sort &By Unit Price"));
    m_optSortCost->setObjectName(QStringLiteral("optSortCost"));
    // Checked before the toggled signals are connected, so this does not start a fill; the
    // constructor makes the first fill itself, in the same order.
    m_optSortIng->setChecked(true);

    m_lblCurIng = new QLabel(QStringLiteral("?"));
    m_lblCurIng->setObjectName(QStringLiteral("lblCurIng"));
    QFont bold = m_lblCurIng->font();
    bold.setBold(true);
    m_lblCurIng->setFont(bold);
    m_lblCurIng->setWordWrap(true);

    m_cmbUnitType = new QComboBox;
    m_cmbUnitType->setObjectName(QStringLiteral("cmbUnitType"));
    m_cmbUnitType->setEditable(true);
    // Enter in the box must not add the typed name to the list. An entry needs a matching place in
    // m_unitOz, which addUnitType provides.
    m_cmbUnitType->setInsertPolicy(QComboBox::NoInsert);
    // Choosing a unit type puts its ounces in their box: never in passing, by the wheel.
    KeepWheelOff(m_cmbUnitType);
    m_txtOzPerUnit = new QLineEdit;
    m_txtOzPerUnit->setObjectName(QStringLiteral("txtOzPerUnit"));
    m_txtUnitCost = new QLineEdit;
    m_txtUnitCost->setObjectName(QStringLiteral("txtUnitCost"));

    const auto label = [](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text);
        l->setBuddy(buddy);
        return l;
    };
    const auto button = [](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption);
        b->setObjectName(name);
        // Without this a button would become the default as soon as it got the focus, and Enter
        // would no longer mean OK.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* update = button(QStringLiteral("cmdUpdate"), tr("&Update Ingredient"));
    QPushButton* convert = button(QStringLiteral("Command1"), tr("Conv. &Metric / English"));
    QPushButton* ok = button(QStringLiteral("cmdOK"), tr("&OK"));
    ok->setDefault(true);

    auto* sortRow = new QHBoxLayout;
    sortRow->addWidget(m_optSortIng);
    sortRow->addWidget(m_optSortCost);
    sortRow->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(m_grid, 1);
    left->addLayout(sortRow);

    auto* edit = new QGroupBox;
    auto* editLayout = new QVBoxLayout(edit);
    editLayout->addWidget(m_lblCurIng);
    editLayout->addSpacing(6);
    editLayout->addWidget(label(tr("Unit &Type"), m_cmbUnitType));
    editLayout->addWidget(m_cmbUnitType);
    editLayout->addWidget(label(tr("Ounces (or &pieces)/Unit"), m_txtOzPerUnit));
    editLayout->addWidget(m_txtOzPerUnit);
    editLayout->addWidget(label(tr("Unit &Cost"), m_txtUnitCost));
    editLayout->addWidget(m_txtUnitCost);
    editLayout->addSpacing(6);
    editLayout->addWidget(update);

    auto* right = new QVBoxLayout;
    right->addWidget(edit);
    right->addStretch();
    right->addWidget(convert);
    right->addWidget(ok);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    // Switching the order toggles both buttons, one off and one on. Reacting to "on" alone gives
    // one refill per switch.
    connect(m_optSortIng, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optSortIng_Click();
    });
    connect(m_optSortCost, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optSortCost_Click();
    });
    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { gridIng_SelChange(row); });
    // activated comes from the user's choice and not from setCurrentIndex(). Loading a row
    // therefore keeps that ingredient's own ounces instead of replacing them with those of its
    // unit type.
    connect(m_cmbUnitType, &QComboBox::activated, this, &frmIngredientPrices::cmbUnitType_Click);
    connect(update, &QPushButton::clicked, this, &frmIngredientPrices::cmdUpdate_Click);
    connect(convert, &QPushButton::clicked, this, &frmIngredientPrices::Command1_Click);
    connect(ok, &QPushButton::clicked, this, &frmIngredientPrices::cmdOK_Click);

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] {
        m_platform.showHelp(m_session.UserGuide(), platform::HelpCommand::Search, tr("Edit Ingredient Prices"));
    });

    // The rows come first, so loadUnitTypes finds the first row's unit type in the box and can
    // match it to a list entry. The snapshot is taken last, when the boxes have settled, so that a
    // freshly opened dialog does not count as changed.
    fillGrid(pricing::PriceOrder::ByIngredient);
    loadUnitTypes();
    rememberBoxes();
    resize(760, 480);
    platform::CenterForm(this);
}

// Creates the item when the cell is empty, as after clearContents(), and otherwise changes its
// text and keeps its alignment. The grid owns the items.
void frmIngredientPrices::setCell(int row, int column, const QString& text)
{
    QTableWidgetItem* item = m_grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        // Money reads best lined up on its decimals.
        if (column == ColUnitCost)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setItem(row, column, item);
    }
    item->setText(text);
}

// Reads the rows again in the wanted order and rewrites the grid. If the session is closed or the
// read fails, the grid stays as it was.
void frmIngredientPrices::fillGrid(pricing::PriceOrder order)
{
    if (!m_session.IsOpen())
        return;
    // The lambda limits the wait cursor to the read, so it is gone before an error message is
    // shown.
    Result<QList<pricing::IngredientPriceRow>> rows = [&] {
        platform::WaitCursor wait(m_platform);
        return pricing::ReadIngredientPrices(m_session.Db(), order);
    }();
    if (!rows) {
        platform::ShowError(m_platform, rows.error());
        return;
    }
    {
        const QLocale locale;
        // While rows are replaced the current cell may move. Both the flag and the blocked signals
        // keep gridIng_SelChange from loading half-filled rows over the boxes.
        m_bFilling = true;
        const QSignalBlocker quiet(m_grid);
        m_grid->setUpdatesEnabled(false);
        m_grid->clearContents();
        m_grid->setRowCount(static_cast<int>(rows->size()));
        for (int r = 0; r < rows->size(); ++r) {
            const pricing::IngredientPriceRow& row = rows->at(r);
            setCell(r, ColIngredient, row.ingredient);
            setCell(r, ColUnitType, row.unitType);
            setCell(r, ColUnitCost, pricing::UnitPriceText(row.unitPrice, locale));
            setCell(r, ColOzPerUnit, pricing::OzPerUnitText(row.ozPerUnit, locale));
            setCell(r, ColId, QString::number(row.id));
        }
        m_grid->setUpdatesEnabled(true);
        m_bFilling = false;
    }
    // Sorting again keeps the ingredient being edited and what is typed in the boxes.
    if (const int row = m_lID > 0 ? rowOf(m_lID) : -1; row >= 0) {
        {
            const QSignalBlocker quiet(m_grid);
            m_grid->setCurrentCell(row, ColIngredient);
            m_grid->selectRow(row);
        }
        m_grid->scrollToItem(m_grid->item(row, ColIngredient));
        return;
    }
    // The first row is selected and loaded into the boxes, so that the boxes always show
    // the selected row.
    if (m_grid->rowCount() > 0) {
        m_grid->setCurrentCell(0, ColIngredient);
        // Called directly because setCurrentCell() sends no signal when that cell is already the
        // current one.
        gridIng_SelChange(0);
        m_grid->scrollToTop();
    }
}

void frmIngredientPrices::rememberBoxes()
{
    // The order of the three texts must be the same as in Changed().
    m_loaded = QStringList{m_cmbUnitType->currentText(), m_txtOzPerUnit->text(), m_txtUnitCost->text()};
}

// Compares texts, not numbers: 2.50 retyped as 2.5 counts as a change. Without a selected
// ingredient there is nothing to lose, so the answer is false.
bool frmIngredientPrices::Changed() const
{
    return m_lID > 0 &&
           QStringList{m_cmbUnitType->currentText(), m_txtOzPerUnit->text(), m_txtUnitCost->text()} != m_loaded;
}

// Gives true when the dialog may close; the question is asked only if Changed() says so.
bool frmIngredientPrices::askDiscard()
{
    return !Changed() ||
           m_platform.message(
               {tr("Discard the changes?"), {}, platform::MessageIcon::Question, platform::MessageButtons::YesNo}) ==
               platform::MessageAnswer::Yes;
}

// Stores nothing: prices are stored by cmdUpdate_Click. It ends in accept(), which does not pass
// through reject(), so the question comes once.
void frmIngredientPrices::cmdOK_Click()
{
    if (askDiscard())
        accept();
}

void frmIngredientPrices::reject()
{
    if (askDiscard())
        QDialog::reject();
}

// Adds the ounces at the end of m_unitOz and the name at its sorted position, tying them by the
// place stored in the entry. A third type (place 2) that sorts first becomes combo entry 0 but
// still carries 2, and later insertions do not disturb it.
void frmIngredientPrices::addUnitType(const QString& unitType, const QString& ozPerUnit)
{
    const qsizetype place = m_unitOz.size();
    m_unitOz.append(ozPerUnit);
    // The combo shows the names in the program's name order.
    const QString key = SortKey(unitType);
    int at = 0;
    while (at < m_cmbUnitType->count()) {
        const QString other = m_cmbUnitType->itemText(at);
        const QString otherKey = SortKey(other);
        // Names with equal sort keys are ordered by their plain text, which keeps the order
        // definite.
        if (otherKey > key || (otherKey == key && other > unitType))
            break;
        ++at;
    }
    m_cmbUnitType->insertItem(at, unitType, QVariant::fromValue(static_cast<qlonglong>(place)));
}

// Appends to the list without clearing it, so it is meant to run once, from the constructor.
void frmIngredientPrices::loadUnitTypes()
{
    if (!m_session.IsOpen())
        return;
    Result<QList<pricing::UnitTypeEntry>> types = pricing::ReadUnitTypes(m_session.Db());
    if (!types) {
        platform::ShowError(m_platform, types.error());
        return;
    }
    const QLocale locale;
    // Noted before the inserts, because Qt makes the first item added to an empty combo the
    // current one and so overwrites the edit text.
    const QString shown = m_cmbUnitType->currentText();
    const int current = m_cmbUnitType->currentIndex();
    for (const pricing::UnitTypeEntry& t : types.value())
        addUnitType(t.unitType, pricing::OzPerUnitText(t.ozPerUnit, locale));
    // Loading the list leaves the box as the selected row put it.
    if (current < 0) {
        m_cmbUnitType->setCurrentIndex(m_cmbUnitType->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive));
        // Comes after setCurrentIndex(), which puts its own text in the box; a unit type missing
        // from the list would otherwise be lost.
        m_cmbUnitType->setEditText(shown);
    }
}

void frmIngredientPrices::optSortIng_Click()
{
    fillGrid(pricing::PriceOrder::ByIngredient);
}

void frmIngredientPrices::optSortCost_Click()
{
    fillGrid(pricing::PriceOrder::ByUnitPrice);
}

// Copies a grid row into the boxes and makes its ingredient the one being edited. The boxes and
// m_lID have to change together, since cmdUpdate_Click stores the boxes under that ID.
void frmIngredientPrices::gridIng_SelChange(int row)
{
    if (m_bFilling || row < 0 || row >= m_grid->rowCount())
        return;
    const auto text = [&](int column) {
        const QTableWidgetItem* item = m_grid->item(row, column);
        return item ? item->text() : QString();
    };
    m_grid->selectRow(row);
    m_lblCurIng->setText(text(ColIngredient));
    const QString unitType = text(ColUnitType);
    const int index =
        unitType.isEmpty() ? -1 : m_cmbUnitType->findText(unitType, Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_cmbUnitType->setCurrentIndex(index);
    // Needed for a unit type that is not listed: index -1 carries no text of its own.
    m_cmbUnitType->setEditText(unitType);
    m_txtOzPerUnit->setText(text(ColOzPerUnit));
    m_txtUnitCost->setText(text(ColUnitCost));
    m_lID = text(ColId).toLongLong();
    // Taken from the boxes after they are set, so the snapshot holds exactly what they show.
    rememberBoxes();
}

// Fills in the ounces known for the chosen type and leaves the cost alone. The index is a position
// in the sorted combo, so the place stored in the entry is what leads to the right ounces.
void frmIngredientPrices::cmbUnitType_Click(int index)
{
    if (index < 0)
        return;
    const qsizetype place = m_cmbUnitType->itemData(index, kPlaceRole).toLongLong();
    if (place >= 0 && place < m_unitOz.size())
        m_txtOzPerUnit->setText(m_unitOz.at(place));
}

// Gives -1 when the ID is not in the grid. IDs are compared as the plain digits QString::number()
// writes, which is also how fillGrid stores them.
int frmIngredientPrices::rowOf(qint64 id) const
{
    const QString idText = QString::number(id);
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const QTableWidgetItem* item = m_grid->item(r, ColId);
        if (item && item->text() == idText)
            return r;
    }
    return -1;
}

// Checks the boxes, stores the price as one recorded step, then brings the combo, the grid row and
// the snapshot up to date. Each early return leaves the typed text and the old snapshot, so
// unsaved changes are still asked about on closing.
void frmIngredientPrices::cmdUpdate_Click()
{
    // The order here is type, cost, ounces, unlike the snapshot's type, ounces, cost. All are
    // strings, so the compiler would not notice a swap.
    const pricing::PriceEntry entry{m_cmbUnitType->currentText(), m_txtUnitCost->text(), m_txtOzPerUnit->text()};
    if (const QString missing = pricing::MissingFieldMessage(entry); !missing.isEmpty()) {
        m_platform.inform(missing, platform::MessageIcon::Exclamation);
        return;
    }
    if (m_lID <= 0 || !m_session.IsOpen())
        return;
    // The default locale also formats the grid, so numbers are checked in the notation in which
    // they were shown.
    const QLocale locale;
    const pricing::PriceCheck check = pricing::CheckPriceEntry(entry, locale);
    if (!check.price) {
        m_platform.inform(check.message, platform::MessageIcon::Exclamation);
        return;
    }
    const pricing::CheckedPrice& price = *check.price;
    Result<bool> stored = m_session.RecordStep(
        tr("Ingredient Price Change"), [&] { return pricing::StoreIngredientPrice(m_session.Db(), m_lID, price); });
    // Two outcomes are told apart: an error means the step failed, while a value of false means
    // the ingredient was no longer there to update.
    if (!stored) {
        platform::ShowError(m_platform, stored.error());
        return;
    }
    if (!stored.value()) {
        m_platform.inform(
            tr("The ingredient %1 is no longer in the database; its price was not stored.").arg(m_lblCurIng->text()),
            platform::MessageIcon::Exclamation);
        return;
    }
    const QString ozText = pricing::OzPerUnitText(price.ozPerUnit, locale);
    // A unit type typed for the first time is offered from now on, with its ounces.
    if (m_cmbUnitType->findText(price.unitType, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        addUnitType(price.unitType, ozText);
        m_cmbUnitType->setCurrentIndex(
            m_cmbUnitType->findText(price.unitType, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    // The grid row shows the stored values at once, without a refill.
    if (const int row = rowOf(m_lID); row >= 0) {
        // The row keeps its position even if the list is ordered by price; it moves at the next
        // refill.
        setCell(row, ColUnitType, price.unitType);
        setCell(row, ColUnitCost, pricing::UnitPriceText(price.unitPrice, locale));
        setCell(row, ColOzPerUnit, ozText);
    }
    // The stored values become the new baseline, so Changed() gives false until something is typed
    // again.
    rememberBoxes();
}

void frmIngredientPrices::Command1_Click()
{
    // The conversion utility the main window keeps (so it keeps its amount and units).
    QWidget* owner = parentWidget() ? parentWidget()->window() : this;
    // Opens modally over this dialog, whose boxes are not touched by it. With no parent window,
    // this dialog serves as the owner.
    KeptDialog<frmMetricConvert>(owner, m_platform, owner, m_session.UserGuide()).exec();
}

} // namespace qfx::gui
