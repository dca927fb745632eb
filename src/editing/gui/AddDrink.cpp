// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/gui/AddDrink.h"

#include "common/glasses.h"
#include "database/drinkstore.h"
#include "editing/gui/AddIngredient.h"
#include "gui/keptdialog.h"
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

const QSize kPictureSize(72, 96);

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
    fillCategories();
    if (m_mode == editing::EditorMode::Add)
        openAdd();
    else
        openEdit();
}

void AddDrink::buildControls()
{
    setWindowTitle(m_mode == editing::EditorMode::Edit ? tr("Edit Drink") : tr("Add Drink"));

    txtName = new QLineEdit;
    txtName->setObjectName(QStringLiteral("txtName"));
    // No cut while typing: a name over its length is refused on OK, naming the field.
    txtName->setMaxLength(32767);
    lstIng = new QListWidget;
    lstIng->setObjectName(QStringLiteral("lstIng"));
    lstIng->setAccessibleName(tr("Ingredient List"));
    lstIng->setMinimumSize(280, 150);
    lstIng->viewport()->installEventFilter(this);
    lblIngCost = new QLabel(QStringLiteral("$"));
    lblIngCost->setObjectName(QStringLiteral("lblIngCost"));
    lblIngCost->setMinimumWidth(70);
    lblIngCost->setFrameShape(QFrame::StyledPanel);
    txtDesc = new QPlainTextEdit;
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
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
    GlassNum = new QLineEdit(this);
    GlassNum->setObjectName(QStringLiteral("GlassNum"));
    GlassNum->setAccessibleName(tr("Glass number"));
    GlassNum->hide();

    cmbDrinkType = new QComboBox;
    cmbDrinkType->setObjectName(QStringLiteral("cmbDrinkType"));
    cmbDrinkType->setMinimumWidth(200);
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
    addIng->setDefault(true);
    auto* delIng = new QPushButton(tr("R&emove Ingredient"));
    delIng->setObjectName(QStringLiteral("delIng"));
    delIng->setAutoDefault(false);
    auto* getGlassType = new QPushButton(tr("Glass &Type"));
    getGlassType->setObjectName(QStringLiteral("getGlassType"));
    getGlassType->setAutoDefault(false);
    auto* priceSettings = new QPushButton(tr("&Price Settings"));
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
    left->addWidget(BuddyLabel(tr("Drink &Name"), txtName));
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
    connect(lstIng, &QListWidget::itemClicked, this, &AddDrink::lstIng_Click);
    connect(lstIng, &QListWidget::currentRowChanged, this, &AddDrink::lstIng_Click);
    connect(lstIng, &QListWidget::itemDoubleClicked, this, &AddDrink::addIng_Click);
    connect(getGlassType, &QPushButton::clicked, this, &AddDrink::getGlassType_Click);
    connect(priceSettings, &QPushButton::clicked, this, &AddDrink::Command1_Click);
    connect(ok, &QPushButton::clicked, this, &AddDrink::OK_Click);
    connect(cancel, &QPushButton::clicked, this, &AddDrink::reject);
    if (!m_helpFile.isEmpty()) {
        auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
        connect(f1, &QShortcut::activated, this,
                [this] { m_platform.showHelp(m_helpFile, platform::HelpCommand::Contents); });
    }
}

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
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    for (const editing::CategoryChoice& c : sorted)
        cmbDrinkType->addItem(c.name, c.typeId);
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

void AddDrink::openEdit()
{
    const QString name = m_host.CurrentDrinkName();
    Result<std::optional<editing::EditorDrink>> drink =
        m_session.IsOpen() ? editing::LoadDrinkForEdit(m_session.Db(), name)
                           : Result<std::optional<editing::EditorDrink>>(std::optional<editing::EditorDrink>());
    if (!drink || !drink.value()) {
        m_bOpened = false;
        if (!drink)
            platform::ShowError(m_platform, tr("The drink could not be read: "), drink.error());
        else
            m_platform.inform(tr("There is no drink named '%1' to edit.").arg(name),
                              platform::MessageIcon::Exclamation);
        return;
    }
    const editing::EditorDrink& d = *drink.value();
    GlassNum->setText(QString::number(d.glass));
    drawGlass(d.glass);
    txtName->setText(d.name);
    m_sFormerName = d.name;
    txtDesc->setPlainText(d.description);
    for (const editing::IngredientEntry& line : d.lines) {
        m_lines << line;
        lstIng->addItem(line.displayText);
    }
    cmbDrinkType->setCurrentIndex(d.categoryId != 0 ? cmbDrinkType->findData(d.categoryId) : -1);
    txtDrinkCost->setText(editing::MoneyBoxText(d.cost));
    txtDrinkPrice->setText(editing::MoneyBoxText(d.price));
    m_original = d; // an OK that changed nothing writes nothing
    // The rules are read only once the user asks for them (Price Settings).
}

void AddDrink::loadPriceSettings()
{
    m_priceSettings = m_session.IsOpen() ? editing::LoadPriceSettings(m_session.Db()) : editing::PriceSettings{};
    lblDrinkCalcDesc->setText(editing::PriceDescription(m_priceSettings));
}

void AddDrink::workOutPrice()
{
    const editing::CostAndPrice r = editing::WorkOutPrice(m_lines, m_priceSettings);
    txtDrinkCost->setText(r.cost.toCurrencyString());
    if (r.price)
        txtDrinkPrice->setText(r.price->toCurrencyString());
}

void AddDrink::drawGlass(int nGlass)
{
    m_nGlassShown = IsGlassNumber(nGlass) ? nGlass : kUnknownGlass;
    Holder->setPixmap(m_glassPictures.pixmap(m_nGlassShown));
}

void AddDrink::setGlass(int nGlass)
{
    GlassNum->setText(QString::number(nGlass));
    drawGlass(nGlass);
}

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

void AddDrink::AddLine(const editing::IngredientEntry& entry)
{
    m_lines << entry;
    lstIng->addItem(entry.displayText);
    lstIng->setCurrentRow(static_cast<int>(m_lines.size() - 1));
    lstIng_Click();
    workOutPrice();
}

void AddDrink::addIng_Click()
{
    if (std::optional<editing::IngredientEntry> entry = ingredientEntry().Ask())
        AddLine(*entry);
    else
        workOutPrice();
}

void AddDrink::delIng_Click()
{
    const int row = lstIng->currentRow();
    if (row < 0 || row >= m_lines.size() || !lstIng->item(row)->isSelected())
        return;
    m_lines.removeAt(row);
    delete lstIng->takeItem(row);
    lstIng_Click();
    workOutPrice();
}

void AddDrink::lstIng_Click()
{
    const int row = lstIng->currentRow();
    lblIngCost->setText(row >= 0 && row < m_lines.size() ? m_lines[row].lineCost.toCurrencyString()
                                                         : QStringLiteral("$"));
}

void AddDrink::getGlassType_Click()
{
    SelectGlass& dialog = glassware();
    const QMetaObject::Connection chosen = connect(&dialog, &SelectGlass::glassSelected, this, &AddDrink::setGlass);
    // The dialog opens on the glass of the drink the main window shows.
    const int shown = m_session.IsOpen() ? editing::DrinkGlass(m_session.Db(), m_host.CurrentDrinkName()) : 0;
    dialog.ShowSelection(shown);
    disconnect(chosen);
}

void AddDrink::Command1_Click()
{
    Q_EMIT priceSettingsRequested();
    loadPriceSettings();
    workOutPrice();
}

void AddDrink::OK_Click()
{
    if (!m_session.IsOpen())
        return;
    editing::DrinkForm form;
    form.mode = m_mode;
    form.formerName = m_sFormerName;
    form.name = txtName->text();
    form.description = txtDesc->toPlainText();
    form.glassText = GlassNum->text();
    if (cmbDrinkType->currentIndex() >= 0)
        form.categoryId = cmbDrinkType->currentData().toLongLong();
    form.costText = txtDrinkCost->text();
    form.priceText = txtDrinkPrice->text();
    form.lines = m_lines;
    form.original = m_original;

    DrinkStore store(m_session.Db());
    const QString stepName =
        m_mode == editing::EditorMode::Edit ? tr("Edit '%1'").arg(form.formerName) : tr("Add '%1'").arg(form.name);
    Result<editing::SavedDrink> saved = m_session.RecordStep(stepName, [&] { return editing::SaveDrink(store, form); });
    if (!saved) {
        const Error& e = saved.error();
        if (e.code == ErrEditorRefused)
            platform::ShowError(m_platform, e);
        else
            platform::ShowError(m_platform, tr("The drink could not be saved; nothing was changed.\n\n"), e);
        return;
    }
    if (saved->ingredientsAdded)
        ingredientEntry().RequestReload();

    // The tree: edit mode replaces the drink's entry where it stands, add mode appends.
    qsizetype position = -1;
    if (m_mode == editing::EditorMode::Edit) {
        const QList<views::TreeEntry> entries = m_host.TreeEntries();
        position = m_host.SelectedEntry();
        const auto isFormer = [&](qsizetype i) {
            return i >= 0 && i < entries.size() &&
                   QString::compare(entries[i].text, m_sFormerName, Qt::CaseInsensitive) == 0;
        };
        if (!isFormer(position)) {
            position = -1;
            for (qsizetype i = 0; i < entries.size() && position < 0; ++i)
                if (isFormer(i))
                    position = i;
        }
    }
    m_host.PutTreeEntry(position, saved->name);
    m_host.ShowDrink(saved->name);

    clearForm();
    if (m_mode == editing::EditorMode::Edit)
        accept();
    else
        txtName->setFocus();
}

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

bool AddDrink::eventFilter(QObject* watched, QEvent* event)
{
    const bool onPicture = watched == GlassWell || watched == Holder;
    const bool onList = watched == lstIng->viewport();
    if (onPicture && event->type() == QEvent::MouseButtonDblClick) {
        getGlassType_Click();
        return true;
    }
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
