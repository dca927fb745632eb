// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/gui/AddIngredient.h"

#include "drinks/session.h"
#include "editing/ingredientlines.h"
#include "platform/errormessage.h"
#include "platform/platform.h"
#include "platform/qt/CenterForm.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <iterator>

namespace qfx::gui {

namespace {

// The tree's pictures: a type heading shows the folder of the category headings, an
// ingredient the picture of the liquor headings.
constexpr int kFolderClosed = 6;
constexpr int kFolderOpen = 7;
constexpr int kIngredientPicture = 3;
// Each tree item keeps under this role the position of its row in m_rows, written by buildTree()
// and read by selectedRow() and showLine().
constexpr int kRowRole = Qt::UserRole + 1;

// The measures' captions with their keys, in the order of the measure table. Each letter is
// used once in the dialog (OK keeps O; Cancel has Esc).
const char* const kMeasureCaptions[] = {
    QT_TRANSLATE_NOOP("qfx::gui::AddIngredient", "&Dash"),
    QT_TRANSLATE_NOOP("qfx::gui::AddIngredient", "Splas&h"),
    QT_TRANSLATE_NOOP("qfx::gui::AddIngredient", "&Teaspoon"),
    QT_TRANSLATE_NOOP("qfx::gui::AddIngredient", "Ta&blespoon"),
    QT_TRANSLATE_NOOP("qfx::gui::AddIngredient", "Ou&nce (shot)"),
    QT_TRANSLATE_NOOP("qfx::gui::AddIngredient", "&Jigger"),
    QT_TRANSLATE_NOOP("qfx::gui::AddIngredient", "C&up"),
    QT_TRANSLATE_NOOP("qfx::gui::AddIngredient", "&Pint"),
    QT_TRANSLATE_NOOP("qfx::gui::AddIngredient", "&Fifth (750 ml)"),
    QT_TRANSLATE_NOOP("qfx::gui::AddIngredient", "&Quart"),
    QT_TRANSLATE_NOOP("qfx::gui::AddIngredient", "½ &Gal. (1.75 L)"),
    QT_TRANSLATE_NOOP("qfx::gui::AddIngredient", "Ga&llon"),
    QT_TRANSLATE_NOOP("qfx::gui::AddIngredient", "L&iter"),
    QT_TRANSLATE_NOOP("qfx::gui::AddIngredient", "&cl"),
    QT_TRANSLATE_NOOP("qfx::gui::AddIngredient", "&ml"),
    QT_TRANSLATE_NOOP("qfx::gui::AddIngredient", "Sp&rig"),
    QT_TRANSLATE_NOOP("qfx::gui::AddIngredient", "Pi&ece"),
    QT_TRANSLATE_NOOP("qfx::gui::AddIngredient", "&Wedge"),
    QT_TRANSLATE_NOOP("qfx::gui::AddIngredient", "&Slice"),
    QT_TRANSLATE_NOOP("qfx::gui::AddIngredient", "P&art"),
};

} // namespace

// Builds the controls and their connections but leaves the tree empty; showEvent() fills it.
// CustomizeWindowHint with only the title hint asks for a title bar without a close button, so
// leaving without a line goes through Cancel or Esc, both ending in reject().
AddIngredient::AddIngredient(Session& session, platform::Platform& platform, QWidget* parent, const QString& helpFile)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_session(session),
      m_platform(platform), m_images(ImageList::numbered(QStringLiteral(":/art/tree/tree%1.svg"), 10), QSize(16, 16))
{
    InitArtResources();
    setObjectName(QStringLiteral("AddIngredient"));
    setWindowTitle(tr("Enter an Ingredient"));

    auto* nameGroup = new QGroupBox(tr("1. Enter the Ingredient"));
    IngName = new QLineEdit;
    IngName->setObjectName(QStringLiteral("IngName"));
    auto* label1 = new QLabel(tr("- OR - Select an existing ingredient from this list:"));
    label1->setObjectName(QStringLiteral("Label1"));
    lstIng = new QTreeWidget;
    lstIng->setObjectName(QStringLiteral("lstIng"));
    lstIng->setAccessibleName(tr("Existing ingredients"));
    lstIng->setHeaderHidden(true);
    lstIng->setRootIsDecorated(true);
    lstIng->setMinimumSize(260, 220);
    auto* nameLayout = new QVBoxLayout(nameGroup);
    nameLayout->addWidget(IngName);
    nameLayout->addWidget(label1);
    nameLayout->addWidget(lstIng, 1);

    auto* amountGroup = new QGroupBox(tr("2. Enter the Amount"));
    auto* label2 = new QLabel(tr("Enter the amount as a decimal number.  (1 1/2 = 1.5)"));
    label2->setObjectName(QStringLiteral("Label2"));
    IngAmount = new QLineEdit;
    IngAmount->setObjectName(QStringLiteral("IngAmount"));
    auto* amountLayout = new QVBoxLayout(amountGroup);
    amountLayout->addWidget(label2);
    amountLayout->addWidget(IngAmount);

    auto* measureGroup = new QGroupBox(tr("3. Enter the unit of measurement"));
    auto* measureGrid = new QGridLayout(measureGroup);
    m_measures = new QButtonGroup(this);
    m_measures->setExclusive(true);
    const QList<MeasureInfo>& table = MeasureTable();
    for (qsizetype i = 0; i < table.size(); ++i) {
        // Ties the caption array to 20 entries at compile time. Captions are matched to the
        // measure table by position, so a measure inserted or moved there needs the same change in
        // kMeasureCaptions.
        static_assert(std::size(kMeasureCaptions) == 20);
        // The caption with its key; in a language that translates the measures but not
        // these keyed captions, the translated caption without a key.
        const QString keyed = i < qsizetype(std::size(kMeasureCaptions)) ? tr(kMeasureCaptions[i]) : table[i].caption;
        const QString translated = MeasureCaption(table[i].unit);
        // A keyed caption counts as translated when tr() gives something other than its source
        // text. Untranslated, "&Dash" comes back unchanged, so the next line keeps it only if the
        // plain caption is untranslated too. fromUtf8 matters for the "½" caption.
        const bool keyedTranslated =
            i < qsizetype(std::size(kMeasureCaptions)) && keyed != QString::fromUtf8(kMeasureCaptions[i]);
        auto* option = new QRadioButton(keyedTranslated || translated == table[i].caption ? keyed : translated);
        option->setObjectName(table[i].name);
        // The button's id is the numeric value of its unit, which lets SelectMeasure() and
        // SelectedMeasure() convert by a cast without a lookup table.
        m_measures->addButton(option, static_cast<int>(table[i].unit));
        // Four columns of five, top to bottom.
        measureGrid->addWidget(option, static_cast<int>(i % 5), static_cast<int>(i / 5));
    }

    Done = new QPushButton(tr("&OK"));
    Done->setObjectName(QStringLiteral("Done"));
    Done->setDefault(true);
    Done->setAutoDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("Command1"));
    auto* label3 = new QLabel(tr("Press F1 for Help"));
    label3->setObjectName(QStringLiteral("Label3"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(label3);
    buttons->addStretch();
    buttons->addWidget(Done);
    buttons->addWidget(cancel);

    auto* right = new QVBoxLayout;
    right->addWidget(amountGroup);
    right->addWidget(measureGroup);
    right->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(nameGroup, 1);
    top->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // OK depends on both the typed name and the selected row, so a change in either one runs the
    // rule again.
    connect(IngName, &QLineEdit::textChanged, this, &AddIngredient::applyOkRule);
    connect(lstIng, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { lstIng_Click(item); });
    connect(lstIng, &QTreeWidget::currentItemChanged, this, &AddIngredient::applyOkRule);
    // The folder picture follows the signal and not the click, so it also changes when showLine()
    // opens a heading from code.
    connect(lstIng, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { item->setIcon(0, m_images.icon(kFolderOpen)); });
    connect(lstIng, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { item->setIcon(0, m_images.icon(kFolderClosed)); });
    connect(Done, &QPushButton::clicked, this, &AddIngredient::Done_Click);
    connect(cancel, &QPushButton::clicked, this, &AddIngredient::Command1_Click);
    if (!helpFile.isEmpty()) {
        auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
        connect(f1, &QShortcut::activated, this,
                [this, helpFile] { m_platform.showHelp(helpFile, platform::HelpCommand::Contents); });
    }
    SelectMeasure(kDefaultMeasure);
    resize(sizeHint());
    platform::CenterForm(this);
}

// Clears m_line before exec(), which makes showEvent() present a blank form and Done_Click() build
// a new entry. exec() blocks until the dialog closes; m_result then holds a value only if
// Done_Click() stored one.
std::optional<editing::IngredientEntry> AddIngredient::Ask()
{
    m_result.reset();
    m_line.reset();
    setWindowTitle(tr("Enter an Ingredient"));
    exec();
    return m_result;
}

std::optional<editing::IngredientEntry> AddIngredient::AskFor(const editing::IngredientEntry& line)
{
    m_result.reset();
    // Must be set before exec(): showEvent() fills the form from it, and Done_Click() passes it on
    // as the line being changed. It is cleared again afterwards so that ChangingLine() is true
    // only during this showing.
    m_line = line;
    setWindowTitle(tr("Change an Ingredient"));
    exec();
    m_line.reset();
    setWindowTitle(tr("Enter an Ingredient"));
    return m_result;
}

// Relies on showEvent() having built the tree and cleared both text fields first, since it writes
// only the name or the selection, not both.
void AddIngredient::showLine(const editing::IngredientEntry& line)
{
    const editing::LineEntryValues values = editing::EntryValuesOf(line);
    IngAmount->setText(values.amount);
    SelectMeasure(values.unit);
    // The line's own ingredient is selected in the tree; one the tree lacks is typed.
    QTreeWidgetItem* found = nullptr;
    // An ingredientId of 0 skips the search, so such a line goes straight to the typed name.
    // Headings are passed over even if their id equals the one sought.
    for (QTreeWidgetItemIterator it(lstIng); *it && !found && line.ingredientId != 0; ++it) {
        const qsizetype i = (*it)->data(0, kRowRole).value<qsizetype>();
        if (i >= 0 && i < m_rows.size() && !m_rows[i].heading && m_rows[i].id == line.ingredientId)
            found = *it;
    }
    if (found) {
        // The heading is opened first so that the selected ingredient is visible below it; an
        // ingredient at top level has no parent to open.
        if (QTreeWidgetItem* heading = found->parent())
            heading->setExpanded(true);
        lstIng->setCurrentItem(found);
        lstIng->scrollToItem(found);
    } else {
        IngName->setText(line.ingredient);
    }
}

// The order matters: the tree is rebuilt first because selection and lookup need its rows, then
// the fields from the last use are reset, and last the values of a line being changed are laid
// over the blank form.
void AddIngredient::showEvent(QShowEvent* event)
{
    if (m_bReload)
        buildTree();
    IngAmount->clear();
    IngName->clear();
    if (lstIng->topLevelItemCount() > 0)
        lstIng->setCurrentItem(lstIng->topLevelItem(0));
    SelectMeasure(kDefaultMeasure);
    if (m_line)
        showLine(*m_line);
    // Called directly because the signals fire only on a change: if the name was already empty and
    // the same item stays current, nothing else would refresh OK.
    applyOkRule();
    if (m_line) {
        // When changing a line the amount is focused with its text selected, so typing replaces it
        // at once.
        IngAmount->setFocus();
        IngAmount->selectAll();
    } else {
        IngName->setFocus();
    }
    QDialog::showEvent(event);
}

// Esc and the Cancel button both arrive here. Dropping the result makes Ask() and AskFor() return
// nothing.
void AddIngredient::reject()
{
    m_result.reset();
    QDialog::reject();
}

// Turns the flat row list into a two-level tree. With no open session, or after a failed read,
// m_rows stays empty and so does the tree.
void AddIngredient::buildTree()
{
    // Paired with popWaitCursor() at the end; an early return added in between would leave the
    // wait cursor on.
    m_platform.pushWaitCursor();
    // Items refer to m_rows by position, so the tree and the rows are emptied and refilled
    // together.
    lstIng->clear();
    m_rows.clear();
    if (m_session.IsOpen()) {
        Result<QList<editing::IngredientTreeRow>> rows = editing::LoadIngredientTree(m_session.Db());
        if (rows) {
            m_rows = rows.value();
        } else {
            platform::ShowError(m_platform, tr("The ingredient list could not be read: "), rows.error());
        }
    }
    // The last heading met, under which the following ingredients go. Rows heading A, x, y,
    // heading B, z give A with x and y, and B with z; an ingredient before the first heading is
    // placed at top level.
    QTreeWidgetItem* heading = nullptr;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const editing::IngredientTreeRow& row = m_rows[i];
        auto* item = new QTreeWidgetItem(QStringList{row.text});
        item->setData(0, kRowRole, QVariant::fromValue(i));
        if (row.heading) {
            item->setIcon(0, m_images.icon(kFolderClosed));
            lstIng->addTopLevelItem(item);
            heading = item;
        } else {
            item->setIcon(0, m_images.icon(kIngredientPicture));
            if (heading)
                heading->addChild(item);
            else
                lstIng->addTopLevelItem(item);
        }
    }
    if (lstIng->topLevelItemCount() > 0)
        lstIng->setCurrentItem(lstIng->topLevelItem(0));
    m_bReload = false;
    ++m_nBuilds;
    m_platform.popWaitCursor();
}

// Gives the row behind the current item, which may be a heading, or null when nothing is current.
// The pointer leads into m_rows, so it must not be kept across a buildTree().
const editing::IngredientTreeRow* AddIngredient::selectedRow() const
{
    const QTreeWidgetItem* item = lstIng->currentItem();
    if (!item)
        return nullptr;
    const qsizetype i = item->data(0, kRowRole).value<qsizetype>();
    return i >= 0 && i < m_rows.size() ? &m_rows[i] : nullptr;
}

void AddIngredient::applyOkRule()
{
    Done->setEnabled(editing::IngredientOkAllowed(IngName->text(), selectedRow()));
}

// A click on a row with children opens or closes it, so a heading need not be hit on its arrow.
// For other rows only the OK rule runs.
void AddIngredient::lstIng_Click(QTreeWidgetItem* item)
{
    applyOkRule();
    if (item && item->childCount() > 0)
        item->setExpanded(!item->isExpanded());
}

void AddIngredient::SelectMeasure(MeasureUnit unit)
{
    // A unit without a button leaves the present choice as it is. The group is exclusive, so
    // checking one option unchecks the previous one.
    if (QAbstractButton* option = m_measures->button(static_cast<int>(unit)))
        option->setChecked(true);
}

MeasureUnit AddIngredient::SelectedMeasure() const
{
    // checkedId() is -1 when no option is checked; the default measure is given then.
    const int id = m_measures->checkedId();
    return id < 0 ? kDefaultMeasure : static_cast<MeasureUnit>(id);
}

void AddIngredient::Done_Click()
{
    // The handler is public and can be called without a click, so the OK rule is enforced here as
    // well.
    if (!Done->isEnabled())
        return;
    Result<editing::IngredientEntry> entry =
        m_line ? editing::ChangeIngredientEntry(*m_line, IngName->text(), selectedRow(), IngAmount->text(),
                                                SelectedMeasure(), m_rows)
               : editing::MakeIngredientEntry(IngName->text(), selectedRow(), IngAmount->text(), SelectedMeasure(),
                                              m_rows);
    // On an error the dialog stays open with the entered values, m_result stays empty, and the
    // focus moves to the amount.
    if (!entry) {
        platform::ShowError(m_platform, entry.error());
        IngAmount->setFocus();
        return;
    }
    // Stored before accept(), which ends the exec() that Ask() or AskFor() is waiting in; they
    // read m_result right after.
    m_result = entry.value();
    accept();
}

void AddIngredient::Command1_Click()
{
    reject();
}

} // namespace qfx::gui
