// SPDX-License-Identifier: GPL-3.0-or-later
#include "shoplist/gui/ShopList.h"

#include "database/textmatch.h"
#include "drinks/drinkcommands.h"
#include "drinks/drinkhost.h"
#include "drinks/session.h"
#include "platform/errormessage.h"
#include "platform/platform.h"
#include "platform/qt/CenterForm.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <QCheckBox>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QFontMetrics>
#include <QStyle>

#include <algorithm>

namespace qfx::gui {

namespace {

// Runs the dialog that turns a choice of drinks into a list of what to buy. Names move between
// SourceList and SelectedList, and fillSorted rebuilds a list after most moves, reading
// m_ownCounts for the counts shown beside chosen drinks, so a change to m_ownCounts has to come
// before the rebuild. Choices joins the chosen names with their counts, and MakeList_Click passes
// them to shoplist::MakeList and keeps the rows in m_rows and m_onHand beside the grid. Saving and
// opening go through a list file, and printing only emits a signal carrying the rows last made.
constexpr int kTwipsPerPixel = 15; // at the usual 96 dots per inch

// The button is made without a parent. The layout it is added to ends up on the dialog, which then
// owns and deletes it.
QPushButton* button(const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // whichever had the focus. With this off, Enter goes to the one button marked as default.
    b->setAutoDefault(false);
    return b;
}

QListWidget* drinkList(const QString& name)
{
    auto* l = new QListWidget;
    l->setObjectName(name);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // All entries are one line of the same font, so the view may measure one and reuse its size,
    // which matters for a long list of drinks.
    l->setUniformItemSizes(true);
    // Wide enough for a name of 40 characters (and the scroll bar).
    const QFontMetrics fm(l->font());
    // Forty capital Ms are far wider than a usual name, so three quarters of that width is taken:
    // with an M of 12 pixels, 480 * 3 / 4 = 360, plus four average characters and the scroll bar.
    l->setMinimumWidth(fm.horizontalAdvance(QString(40, u'M')) * 3 / 4 + fm.averageCharWidth() * 4 +
                       l->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    return l;
}

// Gives the entries in list order with duplicates kept. It is a copy, so it stays valid when the
// list is cleared and refilled.
QStringList texts(const QListWidget* list)
{
    QStringList t;
    t.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        t << list->item(i)->text();
    return t;
}

const QString kFileName = QStringLiteral("*.LST");

// The item data role under which fillSorted leaves a drink's own count for OwnCountDelegate. The
// entry's text stays the bare drink name, because that text is the key into m_ownCounts and is
// what gets moved and saved.
constexpr int kOwnCountRole = Qt::UserRole + 1;

// Draws a chosen drink's own count at the right of its entry ("× 3").
class OwnCountDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The entry is painted first, since its selection background would otherwise cover the
        // count.
        QStyledItemDelegate::paint(painter, option, index);
        // An entry without the role gives an invalid value, which converts to 0, so a drink that
        // follows the common count is drawn without a number.
        const int n = index.data(kOwnCountRole).toInt();
        if (n <= 0)
            return;
        // The painter is shared with the entries drawn next, so the changed pen must not outlive
        // this one.
        painter->save();
        painter->setPen(
            option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(option.rect.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                          QStringLiteral("× %1").arg(n));
        painter->restore();
    }
};

} // namespace

ShopList::ShopList(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent)
    : QDialog(parent), m_session(session), m_platform(platform)
{
    setObjectName(QStringLiteral("ShopList"));
    setWindowTitle(tr("Make a Shopping List for Selected Drinks"));

    SourceList = drinkList(QStringLiteral("SourceList"));
    SourceList->setAccessibleName(tr("Available Drinks"));
    SelectedList = drinkList(QStringLiteral("SelectedList"));
    SelectedList->setAccessibleName(tr("Selected Drinks"));
    auto* add = button(QStringLiteral("Add"), QStringLiteral("->"));
    add->setAccessibleName(tr("Add"));
    add->setAccessibleDescription(tr("Add the chosen drinks to the selected drinks"));
    // The one default button: Enter in a list or a count box adds the highlighted available
    // drinks.
    add->setDefault(true);
    auto* addAll = button(QStringLiteral("AddAll"), QStringLiteral("->>"));
    addAll->setAccessibleName(tr("Add all"));
    addAll->setAccessibleDescription(tr("Add every drink to the selected drinks"));
    auto* remove = button(QStringLiteral("Remove"), QStringLiteral("<-"));
    remove->setAccessibleName(tr("Remove"));
    remove->setAccessibleDescription(tr("Take the chosen drinks off the selected drinks"));
    auto* removeAll = button(QStringLiteral("RemoveAll"), QStringLiteral("<<-"));
    removeAll->setAccessibleName(tr("Remove all"));
    removeAll->setAccessibleDescription(tr("Take every drink off the selected drinks"));

    NumDrinks = new QLineEdit(QStringLiteral("1"));
    NumDrinks->setObjectName(QStringLiteral("NumDrinks"));
    NumDrinks->setAccessibleName(tr("How many of each drink do you expect to make?"));
    NumDrinks->setMaxLength(shoplist::kCountBoxLength);
    NumDrinks->setMaximumWidth(60);

    // A view does not take ownership of its delegate; passing the list as parent is what gets it
    // deleted.
    SelectedList->setItemDelegate(new OwnCountDelegate(SelectedList));
    txtDrinkCount = new QLineEdit;
    txtDrinkCount->setObjectName(QStringLiteral("txtDrinkCount"));
    txtDrinkCount->setAccessibleName(tr("Own count of the highlighted drinks"));
    txtDrinkCount->setMaxLength(shoplist::kCountBoxLength);
    txtDrinkCount->setMaximumWidth(60);
    auto* setCount = button(QStringLiteral("cmdSetCount"), tr("Se&t Count"));
    setCount->setAccessibleName(tr("Set the count of the highlighted drinks"));
    setCount->setToolTip(tr("The highlighted selected drinks get this count of their own; an empty box gives "
                            "them the number of each drink again"));

    auto* units = new QGroupBox(tr("Select the units of Measurement"));
    Bar = new QRadioButton(tr("Bar"));
    Bar->setObjectName(QStringLiteral("Bar"));
    English = new QRadioButton(tr("English"));
    English->setObjectName(QStringLiteral("English"));
    Metric = new QRadioButton(tr("Metric"));
    Metric->setObjectName(QStringLiteral("Metric"));
    // Radio buttons in the same group box exclude one another, so starting with one checked means
    // System() has a unit to report from the beginning.
    Bar->setChecked(true);
    auto* unitsLayout = new QHBoxLayout(units);
    unitsLayout->addWidget(Bar);
    unitsLayout->addWidget(English);
    unitsLayout->addWidget(Metric);

    gridShopList = new QTableWidget(1, 2);
    gridShopList->setObjectName(QStringLiteral("gridShopList"));
    gridShopList->setAccessibleName(tr("Shopping list"));
    gridShopList->setHorizontalHeaderLabels({tr("Ingredient"), tr("Amount Required")});
    gridShopList->verticalHeader()->hide();
    gridShopList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control instead of walking its cells.
    gridShopList->setTabKeyNavigation(false);
    // Whole-number division gives columns of 2255 / 15 = 150 and 3315 / 15 = 221 pixels. The
    // minimum width below is 5570 / 15 + 24 = 395, which leaves some room for the frame and a
    // scroll bar.
    gridShopList->setColumnWidth(0, 2255 / kTwipsPerPixel);
    gridShopList->setColumnWidth(1, 3315 / kTwipsPerPixel);
    gridShopList->setMinimumWidth((2255 + 3315) / kTwipsPerPixel + 24);
    // The amounts to buy ("1 × 750 ml Bottle (1.4 oz left over)") take the room there is.
    gridShopList->horizontalHeader()->setStretchLastSection(true);

    auto* makeList = button(QStringLiteral("MakeList"), tr("&Make List"));
    auto* clear = button(QStringLiteral("ClearList"), tr("&Clear"));
    auto* print = button(QStringLiteral("Print"), tr("&Print"));
    auto* save = button(QStringLiteral("Command2"), tr("&Save"));
    auto* open = button(QStringLiteral("Command1"), tr("&Open"));
    auto* done = button(QStringLiteral("Done"), tr("&Done"));

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* b : {add, addAll, remove, removeAll})
        moves->addWidget(b);
    moves->addStretch();

    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(tr("Available Drinks")), 0, 0);
    lists->addWidget(new QLabel(tr("Selected Drinks")), 0, 2);
    lists->addWidget(SourceList, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(SelectedList, 1, 2);
    auto* ownCount = new QHBoxLayout;
    auto* ownCountLabel = new QLabel(tr("Own count:"));
    ownCountLabel->setBuddy(txtDrinkCount);
    ownCount->addWidget(ownCountLabel);
    ownCount->addWidget(txtDrinkCount);
    ownCount->addWidget(setCount);
    ownCount->addStretch();
    lists->addLayout(ownCount, 2, 2);

    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(tr("How many of each drink do you expect to make?")));
    count->addWidget(NumDrinks);
    count->addStretch();

    chkSubtractCabinet = new QCheckBox(tr("Leave out what the liquor cabinet &has"));
    chkSubtractCabinet->setObjectName(QStringLiteral("chkSubtractCabinet"));
    chkSubtractCabinet->setAccessibleName(tr("Leave out what the liquor cabinet has"));

    // The drinks across the top; the settings beside the list below them; the buttons at the
    // foot: the dialog fits a screen of 1024 pixels.
    auto* settings = new QVBoxLayout;
    settings->addLayout(count);
    settings->addWidget(units);
    settings->addWidget(chkSubtractCabinet);
    settings->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {makeList, clear, print, save, open, done})
        buttons->addWidget(b);

    lblAlreadyHave = new QLabel;
    lblAlreadyHave->setObjectName(QStringLiteral("lblAlreadyHave"));
    lblAlreadyHave->setWordWrap(true);
    auto* result = new QVBoxLayout;
    result->addWidget(gridShopList, 1);
    result->addWidget(lblAlreadyHave);

    auto* middle = new QHBoxLayout;
    middle->addLayout(settings);
    middle->addLayout(result, 1);

    auto* layout = new QVBoxLayout(this);
    // The drink lists and the middle part share spare height equally, while the button row keeps
    // its own height.
    layout->addLayout(lists, 1);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    connect(add, &QPushButton::clicked, this, &ShopList::Add_Click);
    connect(addAll, &QPushButton::clicked, this, &ShopList::AddAll_Click);
    connect(remove, &QPushButton::clicked, this, &ShopList::Remove_Click);
    connect(removeAll, &QPushButton::clicked, this, &ShopList::RemoveAll_Click);
    // Both lists use the same slot, which finds the direction from the list the entry belongs to.
    connect(SourceList, &QListWidget::itemDoubleClicked, this, &ShopList::moveOne);
    connect(SelectedList, &QListWidget::itemDoubleClicked, this, &ShopList::moveOne);
    connect(makeList, &QPushButton::clicked, this, &ShopList::MakeList_Click);
    connect(setCount, &QPushButton::clicked, this, &ShopList::cmdSetCount_Click);
    connect(clear, &QPushButton::clicked, this, &ShopList::ClearList_Click);
    connect(print, &QPushButton::clicked, this, &ShopList::Print_Click);
    connect(save, &QPushButton::clicked, this, &ShopList::Command2_Click);
    connect(open, &QPushButton::clicked, this, &ShopList::Command1_Click);
    connect(done, &QPushButton::clicked, this, &ShopList::Done_Click);

    // Every drink entry of the main window's list; headings are left out.
    fillSorted(SourceList, marking::DrinkEntryNames(host.TreeEntries()));
    // At least 860 by 620 pixels, and more where the layout asks for more, for instance with a
    // larger font or longer captions.
    resize(sizeHint().expandedTo(QSize(860, 620)));
    platform::CenterForm(this);
}

// Replaces the whole content of a list. The names are taken by value, so callers can pass a list
// built from the very widget that is cleared here. Clearing destroys the old items and with them
// the highlight, and pointers to them are no longer valid afterwards.
void ShopList::fillSorted(QListWidget* list, QStringList names)
{
    // Sorted as the program sorts names: accented letters with their base letter, letter
    // case ignored.
    SortNames(names);
    list->clear();
    list->addItems(names);
    // Own counts belong to chosen drinks only, so the available list needs no further data.
    if (list != SelectedList)
        return;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        // A drink missing from the hash gives 0, which the delegate takes as nothing to draw.
        const int n = m_ownCounts.value(item->text());
        item->setData(kOwnCountRole, n);
        // The count is painted and not part of the text, so a screen reader would miss it. It is
        // given "Name, 3 drinks" instead.
        if (n > 0)
            item->setData(Qt::AccessibleTextRole, tr("%1, %2 drinks").arg(item->text()).arg(n));
    }
}

// Splits the entries of one list into those to move and those to keep, then rebuilds both lists.
// With all set, the highlight is ignored.
void ShopList::moveItems(QListWidget* from, QListWidget* to, bool all)
{
    QStringList moved;
    QStringList kept;
    for (int i = 0; i < from->count(); ++i) {
        QListWidgetItem* item = from->item(i);
        (all || item->isSelected() ? moved : kept) << item->text();
    }
    // With nothing to move the lists are left alone, as a rebuild would needlessly lose the
    // highlight.
    if (moved.isEmpty())
        return;
    // A drink that leaves the chosen list loses its own count. Chosen again later, it starts with
    // the common count.
    if (from == SelectedList) {
        for (const QString& name : moved)
            m_ownCounts.remove(name);
    }
    fillSorted(to, texts(to) + moved);
    fillSorted(from, kept);
}

// Moves the double-clicked entry to the other list, whatever else is highlighted. Only the target
// is rebuilt, because taking one entry out leaves the source in order.
void ShopList::moveOne(QListWidgetItem* item)
{
    if (!item)
        return;
    QListWidget* from = item->listWidget();
    QListWidget* to = from == SourceList ? SelectedList : SourceList;
    // The text is copied now because the item is deleted before the name is added to the other
    // list.
    const QString text = item->text();
    if (from == SelectedList)
        m_ownCounts.remove(text);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete from->takeItem(from->row(item));
    fillSorted(to, texts(to) << text);
}

QStringList ShopList::SelectedDrinks() const
{
    return texts(SelectedList);
}

// With a common count of 2 and an own count of 5 for the second of two drinks, the result is 2 for
// the first and 5 for the second. The common count is a parameter, so each caller decides what an
// unreadable count box means.
QList<shoplist::Choice> ShopList::Choices(int nCommon) const
{
    QList<shoplist::Choice> choices;
    for (const QString& name : SelectedDrinks())
        choices.append({name, m_ownCounts.value(name, nCommon)});
    return choices;
}

// An empty box leaves n unset, which removes the own counts; a number stores it, even when it
// equals the common count, so the drink keeps it when the count box changes. Text that is no count
// ends with a message before anything is changed.
void ShopList::cmdSetCount_Click()
{
    const QString text = txtDrinkCount->text().trimmed();
    std::optional<int> n;
    if (!text.isEmpty()) {
        n = shoplist::DrinkCount(text);
        if (!n) {
            m_platform.message({shoplist::DrinkCountMessage(), {}, platform::MessageIcon::Exclamation});
            return;
        }
    }
    for (QListWidgetItem* item : SelectedList->selectedItems()) {
        if (n)
            m_ownCounts.insert(item->text(), *n);
        else
            m_ownCounts.remove(item->text());
    }
    // The names are noted before the rebuild, which destroys the highlighted items. Highlighting
    // them again lets the user correct the count without choosing the drinks anew.
    QStringList highlighted;
    for (const QListWidgetItem* item : SelectedList->selectedItems())
        highlighted << item->text();
    fillSorted(SelectedList, texts(SelectedList));
    for (int i = 0; i < SelectedList->count(); ++i)
        SelectedList->item(i)->setSelected(highlighted.contains(SelectedList->item(i)->text()));
}

QStringList ShopList::AvailableDrinks() const
{
    return texts(SourceList);
}

shoplist::MeasureSystem ShopList::System() const
{
    if (English->isChecked())
        return shoplist::MeasureSystem::English;
    if (Metric->isChecked())
        return shoplist::MeasureSystem::Metric;
    return shoplist::MeasureSystem::Bar;
}

QList<shoplist::Row> ShopList::ListRows() const
{
    return m_rows;
}

void ShopList::Add_Click()
{
    platform::WaitCursor wait(m_platform);
    moveItems(SourceList, SelectedList, false);
}

void ShopList::AddAll_Click()
{
    platform::WaitCursor wait(m_platform);
    moveItems(SourceList, SelectedList, true);
}

void ShopList::Remove_Click()
{
    platform::WaitCursor wait(m_platform);
    moveItems(SelectedList, SourceList, false);
}

void ShopList::RemoveAll_Click()
{
    platform::WaitCursor wait(m_platform);
    moveItems(SelectedList, SourceList, true);
}

// Resets the grid to one blank row together with the stored rows and the label, so that printing
// cannot hand out rows the grid no longer shows.
void ShopList::emptyGrid()
{
    gridShopList->clearContents();
    gridShopList->setRowCount(1);
    m_onHand.clear();
    m_rows.clear();
    lblAlreadyHave->clear();
}

void ShopList::MakeList_Click()
{
    platform::WaitCursor wait(m_platform);
    // The old list goes before the count is checked, so after a refused count no list made with
    // another number is left standing.
    emptyGrid();
    const std::optional<int> n = shoplist::DrinkCount(NumDrinks->text());
    if (!n) {
        m_platform.message({shoplist::DrinkCountMessage(), {}, platform::MessageIcon::Exclamation});
        return;
    }
    // The single row left by emptyGrid holds this notice. Events are processed once so that it is
    // painted before the work below blocks the window.
    gridShopList->setItem(0, 0, new QTableWidgetItem(tr("Generating list of Drinks...")));
    m_platform.processEvents();
    QList<shoplist::Row> onHand;
    Result<QList<shoplist::Row>> rows =
        shoplist::MakeList(m_session.Db(), Choices(*n), System(), chkSubtractCabinet->isChecked(), &onHand);
    // Takes the notice away again, on success as well as on failure.
    emptyGrid();
    if (!rows) {
        platform::ShowError(m_platform, rows.error(), shoplist::MessageTitle());
        return;
    }
    // The rows on hand are first collected in a local list, so a failed run leaves m_onHand empty.
    m_onHand = onHand;
    if (!m_onHand.isEmpty()) {
        QStringList names;
        for (const shoplist::Row& r : m_onHand)
            names << r.ingredient;
        lblAlreadyHave->setText(tr("Already have: %1").arg(names.join(QStringLiteral(", "))));
    }
    m_rows = *rows;
    // When there is nothing to buy the grid keeps its blank row, while the label may still name
    // what the cabinet has.
    if (rows->isEmpty())
        return;
    gridShopList->setRowCount(static_cast<int>(rows->size()));
    for (int r = 0; r < rows->size(); ++r) {
        gridShopList->setItem(r, 0, new QTableWidgetItem(rows->at(r).ingredient));
        gridShopList->setItem(r, 1, new QTableWidgetItem(rows->at(r).amount));
    }
}

// Puts all drinks back and drops their own counts; the count box, the units and the cabinet option
// stay as set.
void ShopList::ClearList_Click()
{
    emptyGrid();
    RemoveAll_Click();
}

void ShopList::Command2_Click()
{
    const std::optional<QString> path =
        m_platform.saveFileName({tr("Save Shopping List as"), kFileName, tr("Shopping Lists (*.LST)"),
                                 QFileInfo(m_session.Db().path()).absolutePath()});
    if (!path)
        return;
    // The count first: a file is written whole or not at all.
    const std::optional<int> n = shoplist::DrinkCount(NumDrinks->text());
    if (!n) {
        m_platform.message({shoplist::DrinkCountMessage(), {}, platform::MessageIcon::Exclamation});
        return;
    }
    if (QFileInfo::exists(*path)) {
        const platform::MessageAnswer answer =
            m_platform.message({shoplist::OverwriteQuestion(*path), shoplist::MessageTitle(),
                                platform::MessageIcon::Critical, platform::MessageButtons::YesNo});
        // Any answer other than Yes keeps the existing file.
        if (answer != platform::MessageAnswer::Yes)
            return;
    }
    // SaveListFile reports through this which encoding it wrote, and the user is told when that
    // was UTF-8.
    TextEncoding used = TextEncoding::Cp1252;
    if (Status s = shoplist::SaveListFile(*path, Choices(*n), *n, &used); !s)
        platform::ShowError(m_platform, s.error(), shoplist::MessageTitle());
    else if (used == TextEncoding::Utf8)
        m_platform.inform(Utf8WrittenNotice(QFileInfo(*path).fileName()));
}

// Replaces the current choice by a saved one and makes its list at once. Everything that can
// refuse the file comes before the first change, so a cancelled dialog, an unreadable file or an
// unsuitable count leaves the choice as it was.
void ShopList::Command1_Click()
{
    const std::optional<QString> path =
        m_platform.openFileName({tr("Open Shopping List"), kFileName, tr("Shopping Lists (*.LST)"),
                                 QFileInfo(m_session.Db().path()).absolutePath()});
    if (!path)
        return;
    Result<shoplist::SavedList> saved = shoplist::ReadListFile(*path);
    if (!saved) {
        platform::ShowError(m_platform, saved.error(), shoplist::MessageTitle());
        return;
    }
    if (!shoplist::CountFitsBox(saved->count)) {
        m_platform.message({shoplist::DrinkCountMessage(), {}, platform::MessageIcon::Exclamation});
        return;
    }
    const std::optional<int> common = shoplist::DrinkCount(saved->count);
    // Must come before the available drinks are read: drinks chosen until now have to be back in
    // that list to be found by a saved name.
    RemoveAll_Click();
    emptyGrid();
    // Each saved name takes the first available entry of that text.
    QStringList available = AvailableDrinks();
    QStringList chosen;
    for (const QString& name : saved->drinks) {
        // An exact match is tried first, then an entry that equals the saved name once its outer
        // spaces are removed. A name found neither way is skipped. Each match is taken out of the
        // available names, so a name saved twice needs two entries.
        const qsizetype at = available.indexOf(name);
        if (at < 0) {
            const auto trimmedMatch = std::find_if(available.cbegin(), available.cend(),
                                                   [&](const QString& a) { return a.trimmed() == name; });
            if (trimmedMatch == available.cend())
                continue;
            // The entry is copied before its removal, which invalidates the iterator.
            chosen << *trimmedMatch;
            available.removeAt(trimmedMatch - available.cbegin());
            continue;
        }
        chosen << available.takeAt(at);
    }
    m_ownCounts.clear();
    for (const shoplist::Choice& c : shoplist::SavedChoices(*saved, common.value_or(0))) {
        // Only a count that differs from the common one is kept as the drink's own. With a common
        // count of 2, saved counts of 2 and 5 leave just the 5 in the hash, and the other drink
        // goes on following the count box.
        if (c.count != common.value_or(0) && chosen.contains(c.drink))
            m_ownCounts.insert(c.drink, c.count);
    }
    fillSorted(SourceList, available);
    // Needs the hash filled above, since the counts shown are read from it here.
    fillSorted(SelectedList, chosen);
    // MakeList_Click reads the count from the box, so the box has to be set first.
    NumDrinks->setText(saved->count);
    MakeList_Click();
}

// Works out no new list: the rows handed over are those of the last MakeList_Click. An unreadable
// count box counts as 0 here, and its text is passed on as typed.
void ShopList::Print_Click()
{
    // A drink with a count of its own is printed with it.
    const int common = shoplist::DrinkCount(NumDrinks->text()).value_or(0);
    QStringList drinks;
    for (const shoplist::Choice& c : Choices(common))
        drinks << shoplist::ChoiceText(c, common);
    Q_EMIT printRequested(drinks, NumDrinks->text(), System(), ListRows(), m_onHand);
}

void ShopList::Done_Click()
{
    accept();
}

} // namespace qfx::gui
