// SPDX-License-Identifier: GPL-3.0-or-later
#include "pricing/gui/frmIngredientTypes.h"

#include "gui/shared/frmEditIngTypes.h"
#include "gui/wheelguard.h"
#include "drinks/session.h"
#include "platform/errormessage.h"
#include "platform/platform.h"
#include "platform/qt/CenterForm.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qfx::gui {

namespace {

// Shows each ingredient with its type in a grid and stores a new type as soon as one is chosen in
// the list beside it. fillTypes loads that list, fillGrid loads the rows and selects the first,
// and gridIng_SelChange copies the selected row into the label, the list and m_lID.
// cmbUnitType_Click then writes to the ingredient in m_lID and updates its row. The types must be
// loaded before the grid, since selecting a row looks its type up in the list. The flags
// m_bFilling and m_bSelecting hold the handlers back while code changes the widgets.
constexpr int kTypeIdRole = Qt::UserRole;

} // namespace

frmIngredientTypes::frmIngredientTypes(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent)
    : QDialog(parent), m_session(session), m_host(host), m_platform(platform)
{
    setObjectName(QStringLiteral("frmIngredientTypes"));
    setWindowTitle(tr("Ingredient Types"));

    m_grid = new QTableWidget(0, ColumnCount);
    m_grid->setObjectName(QStringLiteral("gridIng"));
    m_grid->setAccessibleName(tr("Ingredients"));
    // The labels follow the order of the Column enum, which also numbers the cells.
    m_grid->setHorizontalHeaderLabels({tr("Ingredient"), tr("Type"), tr("ID"), tr("Type ID")});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid (the arrows move in it).
    m_grid->setTabKeyNavigation(false);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    // The two ID columns are hidden but needed: gridIng_SelChange and rowOf read the IDs back from
    // their text.
    m_grid->setColumnHidden(ColId, true);
    m_grid->setColumnHidden(ColTypeId, true);
    m_grid->setColumnWidth(ColIngredient, 230);
    m_grid->horizontalHeader()->setSectionResizeMode(ColType, QHeaderView::Stretch);
    m_grid->setMinimumWidth(400);

    m_optSortIng = new QRadioButton(tr("&Sort By Ingredient"));
    m_optSortIng->setObjectName(QStringLiteral("optSortIng"));
    m_optSortType = new QRadioButton(tr("Sort &By Type"));
    m_optSortType->setObjectName(QStringLiteral("optSortType"));
    // Checked before the signals are connected, so this does not run optSortIng_Click and the grid
    // is filled once, at the end.
    m_optSortIng->setChecked(true);

    auto* ingredients = new QGroupBox(tr("&Ingredients"));
    auto* ingLayout = new QVBoxLayout(ingredients);
    ingLayout->addWidget(m_grid, 1);
    auto* sortRow = new QHBoxLayout;
    sortRow->addWidget(m_optSortIng);
    sortRow->addWidget(m_optSortType);
    sortRow->addStretch();
    ingLayout->addLayout(sortRow);

    m_lblCurIng = new QLabel(QStringLiteral("?"));
    m_lblCurIng->setObjectName(QStringLiteral("lblCurIng"));
    QFont bold = m_lblCurIng->font();
    bold.setBold(true);
    m_lblCurIng->setFont(bold);
    m_lblCurIng->setWordWrap(true);
    m_cmbUnitType = new QComboBox;
    m_cmbUnitType->setObjectName(QStringLiteral("cmbUnitType"));
    m_cmbUnitType->setMinimumWidth(180);
    // Choosing a type stores it: the wheel must not choose one in passing.
    KeepWheelOff(m_cmbUnitType);
    auto* typeLabel = new QLabel(tr("Ingredient&Type"));
    typeLabel->setBuddy(m_cmbUnitType);

    auto* type = new QGroupBox(tr("Type"));
    auto* typeLayout = new QVBoxLayout(type);
    typeLayout->addWidget(m_lblCurIng);
    typeLayout->addSpacing(6);
    typeLayout->addWidget(typeLabel);
    typeLayout->addWidget(m_cmbUnitType);

    auto* editTypes = new QPushButton(tr("&Edit Types..."));
    editTypes->setObjectName(QStringLiteral("cmdEditTypes"));
    // An auto-default button takes over Enter while it has the focus; with this off, Enter stays
    // with OK.
    editTypes->setAutoDefault(false);
    auto* ok = new QPushButton(tr("&OK"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setAutoDefault(false);
    ok->setDefault(true);
    auto* help = new QLabel(tr("Press F1 for Help"));
    help->setObjectName(QStringLiteral("Label4"));

    auto* right = new QVBoxLayout;
    right->addWidget(type);
    right->addWidget(editTypes);
    right->addStretch();
    right->addWidget(help);
    right->addWidget(ok);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(ingredients, 1);
    layout->addLayout(right);

    // Each change of order toggles both buttons, one off and one on. Testing `on` gives one refill
    // instead of two.
    connect(m_optSortIng, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optSortIng_Click();
    });
    connect(m_optSortType, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optSortType_Click();
    });
    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { gridIng_SelChange(row); });
    // activated reports a choice by the user and not a setCurrentIndex call, so loading a row does
    // not store its type again.
    connect(m_cmbUnitType, &QComboBox::activated, this, &frmIngredientTypes::cmbUnitType_Click);
    connect(editTypes, &QPushButton::clicked, this, &frmIngredientTypes::cmdEditTypes_Click);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] {
        // The guide comes from the open session; without one F1 does nothing.
        if (!m_session.IsOpen())
            return;
        m_platform.showHelp(m_session.UserGuide(), platform::HelpCommand::Search, tr("Edit Ingredient Types"));
    });

    {
        platform::WaitCursor wait(m_platform);
        fillTypes();
        fillGrid();
    }
    resize(700, 480);
    platform::CenterForm(this);
}

void frmIngredientTypes::fillTypes()
{
    // Cleared before the session is tested, so a closed session or a failed read leaves an empty
    // list and not outdated types.
    m_cmbUnitType->clear();
    if (!m_session.IsOpen())
        return;
    Result<QList<pricing::IngTypeEntry>> types = pricing::ReadIngTypes(m_session.Db());
    if (!types) {
        platform::ShowError(m_platform, types.error());
        return;
    }
    const QSignalBlocker quiet(m_cmbUnitType);
    // The ID is kept as a qlonglong under Qt::UserRole, the role addItem uses. findData in
    // gridIng_SelChange searches with the same type and role, so the two must change together.
    for (const pricing::IngTypeEntry& t : types.value())
        m_cmbUnitType->addItem(t.name, QVariant::fromValue(static_cast<qlonglong>(t.id)));
    // Adding to an empty list makes its first entry current. Index -1 undoes that, so no type
    // shows until a row is loaded.
    m_cmbUnitType->setCurrentIndex(-1);
}

void frmIngredientTypes::fillGrid()
{
    if (!m_session.IsOpen())
        return;
    const pricing::TypeOrder order =
        m_optSortType->isChecked() ? pricing::TypeOrder::ByType : pricing::TypeOrder::ByIngredient;
    // The lambda limits the wait pointer to the read, so it is gone before an error message
    // appears.
    Result<QList<pricing::IngredientTypeRow>> rows = [&] {
        platform::WaitCursor wait(m_platform);
        return pricing::ReadIngredientTypes(m_session.Db(), order);
    }();
    // A failed read returns before the grid is touched, so the rows shown before stay.
    if (!rows) {
        platform::ShowError(m_platform, rows.error());
        return;
    }
    {
        // While rows are replaced the current cell can move to a row that is not filled yet. The
        // blocker silences the grid and the flag turns away any call of gridIng_SelChange.
        m_bFilling = true;
        const QSignalBlocker quiet(m_grid);
        m_grid->setUpdatesEnabled(false);
        m_grid->clearContents();
        m_grid->setRowCount(static_cast<int>(rows->size()));
        for (int r = 0; r < rows->size(); ++r) {
            const pricing::IngredientTypeRow& row = rows->at(r);
            m_grid->setItem(r, ColIngredient, new QTableWidgetItem(row.ingredient));
            m_grid->setItem(r, ColType, new QTableWidgetItem(row.type));
            m_grid->setItem(r, ColId, new QTableWidgetItem(QString::number(row.id)));
            m_grid->setItem(r, ColTypeId, new QTableWidgetItem(QString::number(row.typeId)));
        }
        m_grid->setUpdatesEnabled(true);
        m_bFilling = false;
    }
    // The first row is selected and loaded, so that the list always shows the selected
    // ingredient's type.
    if (m_grid->rowCount() > 0) {
        m_grid->setCurrentCell(0, ColIngredient);
        // Called directly because setCurrentCell emits nothing when that cell is already current.
        // If it did emit, the row is loaded twice with the same result.
        gridIng_SelChange(0);
        m_grid->scrollToTop();
    }
}

// No order is passed on: fillGrid reads it from the radio buttons. The refill selects the first
// row, not the ingredient selected before.
void frmIngredientTypes::optSortIng_Click()
{
    fillGrid();
}

void frmIngredientTypes::optSortType_Click()
{
    fillGrid();
}

void frmIngredientTypes::gridIng_SelChange(int row)
{
    // Qt reports row -1 when there is no current cell; the ingredient loaded before then stays
    // loaded.
    if (m_bFilling || row < 0 || row >= m_grid->rowCount())
        return;
    // Held until m_lID is set: in between, the list already shows the new row's type while m_lID
    // still names the previous ingredient, and a store would go to the wrong one.
    m_bSelecting = true;
    const auto text = [&](int column) {
        const QTableWidgetItem* item = m_grid->item(row, column);
        return item ? item->text() : QString();
    };
    m_grid->selectRow(row);
    m_lblCurIng->setText(text(ColIngredient));
    int index = -1;
    // findData gives -1 for an ID the list lacks, so such an ingredient shows no type, like one
    // whose type text is empty.
    if (!text(ColType).isEmpty())
        index = m_cmbUnitType->findData(QVariant::fromValue(text(ColTypeId).toLongLong()), kTypeIdRole);
    m_cmbUnitType->setCurrentIndex(index);
    m_lID = text(ColId).toLongLong();
    m_bSelecting = false;
}

// Compares text with the hidden ID column, which fillGrid writes with the same QString::number.
// Gives -1 when no row has the ID.
int frmIngredientTypes::rowOf(qint64 id) const
{
    const QString idText = QString::number(id);
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const QTableWidgetItem* item = m_grid->item(r, ColId);
        if (item && item->text() == idText)
            return r;
    }
    return -1;
}

void frmIngredientTypes::cmbUnitType_Click(int index)
{
    // m_lID is 0 until a row has been loaded, so nothing can be stored before that.
    if (index < 0 || m_bSelecting || m_lID <= 0 || !m_session.IsOpen())
        return;
    const qint64 typeId = m_cmbUnitType->itemData(index, kTypeIdRole).toLongLong();
    // The result distinguishes two failures: an error when the step or the write failed or the
    // type does not exist, and false when the ingredient is gone.
    Result<bool> stored = m_session.RecordStep(
        tr("Ingredient Type Change"), [&] { return pricing::SetIngredientType(m_session.Db(), m_lID, typeId); });
    if (!stored) {
        platform::ShowError(m_platform, stored.error());
        return;
    }
    if (!stored.value()) {
        m_platform.inform(
            tr("The ingredient %1 is no longer in the database; its type was not stored.").arg(m_lblCurIng->text()),
            platform::MessageIcon::Exclamation);
        return;
    }
    // Only two cells change and the grid is not read again, so the row keeps its place and
    // selection even when the list is sorted by type. fillGrid gives each row an item in both
    // columns, so item() is not null here.
    if (const int row = rowOf(m_lID); row >= 0) {
        m_grid->item(row, ColType)->setText(m_cmbUnitType->itemText(index));
        m_grid->item(row, ColTypeId)->setText(QString::number(typeId));
    }
}

void frmIngredientTypes::cmdEditTypes_Click()
{
    // The type editor is kept by the main window between uses.
    QWidget* owner = parentWidget() ? parentWidget()->window() : this;
    // exec returns when the editor closes, so the reads below see what was changed in it.
    frmEditIngTypes::Shared(m_session, m_host, m_platform, owner).exec();
    // Changed and removed types show at once.
    fillTypes();
    fillGrid();
}

} // namespace qfx::gui
