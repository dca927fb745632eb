// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/gui/frmDXExport.h"

#include "exchange/dxexport.h"
#include "drinks/drinkcommands.h"
#include "drinks/drinkhost.h"
#include "drinks/session.h"
#include "platform/errormessage.h"
#include "platform/platform.h"
#include "platform/qt/CenterForm.h"

#include "database/textmatch.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

namespace {

// Builds the dialog that turns a choice of drinks into a list of names and hands that list to the
// exchange writer. Marked drinks and the drinks of a category are read from the database when OK
// is pressed; picked drinks come from a list filled once, when the dialog is built. Option_Click
// keeps the enabled controls in step with the radio buttons, and the selection handlers keep the
// count label right. cmdOK_Click checks the name, asks before replacing a file, collects the names
// and writes them, and accepts the dialog only after a successful write.
template <class W>
W* named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

} // namespace

// The host is needed only here, to fill the list, and is not kept; later changes in the main
// window's list do not reach an open dialog. Widgets are made without a parent and get one when
// their layout is installed, so a new widget must be put into a layout.
frmDXExport::frmDXExport(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent,
                         const QString& helpFile)
    : QDialog(parent), m_session(session), m_platform(platform)
{
    // Lasts to the end of the constructor, so it covers reading the categories and sorting the
    // names.
    platform::WaitCursor wait(m_platform);
    setObjectName(u"frmDXExport"_s);
    setWindowTitle(tr("Export Drink Exchange File"));

    auto* nameFrame = new QGroupBox(tr("1. Enter File Name"));
    txtFileName = named(new QLineEdit, u"txtFileName"_s);
    (new QVBoxLayout(nameFrame))->addWidget(txtFileName);

    optMarked = named(new QRadioButton(tr("Export all marked drinks")), u"optMarked"_s);
    optCat = named(new QRadioButton(tr("Export a category of drinks")), u"optCat"_s);
    optSel = named(new QRadioButton(tr("Export selected drinks")), u"optSel"_s);
    cmbCategory = named(new QComboBox, u"cmbCategory"_s);
    auto* catLabel = new QLabel(tr("Category:"));
    catLabel->setBuddy(cmbCategory);
    auto* note = new QLabel(tr("This list is the same as the list in the main screen.  It will show the results of any "
                               "search you perform."));
    note->setWordWrap(true);
    lstDrinks = named(new QListWidget, u"lstDrinks"_s);
    lstDrinks->setAccessibleName(tr("Drinks"));
    lstDrinks->setSelectionMode(QAbstractItemView::MultiSelection);
    lstDrinks->setUniformItemSizes(true);
    btnSelectAll = named(new QPushButton(tr("Select &All")), u"btnSelectAll"_s);
    btnClearSelect = named(new QPushButton(tr("Clear &Select")), u"btnClearSelect"_s);
    lblAvailCount = named(new QLabel, u"lblAvailCount"_s);
    lblSelCount = named(new QLabel(tr("0 Selected")), u"lblSelCount"_s);

    auto* what = new QGroupBox(tr("2. Choose the Drinks to Export"));
    auto* g = new QGridLayout(what);
    g->addWidget(optMarked, 0, 0, 1, 3);
    g->addWidget(optCat, 1, 0, 1, 3);
    g->addWidget(catLabel, 2, 1);
    g->addWidget(cmbCategory, 2, 2);
    g->addWidget(optSel, 3, 0, 1, 3);
    g->addWidget(note, 4, 1, 1, 2);
    g->addWidget(lstDrinks, 5, 1, 1, 2);
    auto* counts = new QHBoxLayout;
    counts->addWidget(btnSelectAll);
    counts->addWidget(btnClearSelect);
    counts->addStretch();
    counts->addWidget(lblAvailCount);
    counts->addWidget(lblSelCount);
    g->addLayout(counts, 6, 1, 1, 2);
    // Column 0 holds nothing of its own, as the radio buttons span all three columns; its 16
    // pixels indent the controls that belong to a button.
    g->setColumnMinimumWidth(0, 16);

    auto* ok = named(new QPushButton(tr("&OK")), u"cmdOK"_s);
    ok->setDefault(true);
    auto* cancel = named(new QPushButton(tr("&Cancel")), u"cmdCancel"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(tr("Press F1 for Help")));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameFrame);
    layout->addWidget(what, 1);
    layout->addLayout(buttons);

    // A change of choice sends toggled twice, from the button going off and from the one coming
    // on, so Option_Click must depend on the current state alone.
    for (QRadioButton* o : {optMarked, optCat, optSel})
        connect(o, &QRadioButton::toggled, this, &frmDXExport::Option_Click);
    connect(lstDrinks, &QListWidget::itemSelectionChanged, this, &frmDXExport::lstDrinks_Click);
    connect(btnSelectAll, &QPushButton::clicked, this, &frmDXExport::btnSelectAll_Click);
    connect(btnClearSelect, &QPushButton::clicked, this, &frmDXExport::btnClearSelect_Click);
    connect(ok, &QPushButton::clicked, this, &frmDXExport::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (!helpFile.isEmpty()) {
        // The lambda copies helpFile, because the reference parameter may be gone by the time F1
        // is pressed.
        auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
        connect(f1, &QShortcut::activated, this, [this, helpFile] {
            m_platform.showHelp(helpFile, platform::HelpCommand::Search, u"drink exchange"_s);
        });
    }

    // The categories by name, each with its TypeID; the first chosen.
    if (m_session.IsOpen()) {
        // A failed read is not reported here: the box stays empty, and choosing the category
        // option then ends in the no-category message of cmdOK_Click.
        Result<QList<exchange::Category>> cats = exchange::SortedCategories(m_session.Db());
        if (cats) {
            for (const exchange::Category& c : cats.value())
                cmbCategory->addItem(c.name, c.id);
        }
        txtFileName->setText(exchange::DefaultExportPath(m_session.Db().path()));
    }
    // An index of -1 means that nothing is chosen; cmdOK_Click tests for it before it reads the
    // category's id.
    cmbCategory->setCurrentIndex(cmbCategory->count() > 0 ? 0 : -1);
    // The drinks of the main window's list, each once, sorted as the program sorts names.
    QStringList names = marking::DrinkEntryNames(host.TreeEntries());
    SortNames(names);
    // std::unique drops only equal neighbours, so the sort has to come first: B, A, B is sorted to
    // A, B, B and then cut to A, B.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    lstDrinks->addItems(names);
    lblAvailCount->setText(tr("%1 Drinks").arg(lstDrinks->count()));

    optMarked->setChecked(true);
    Option_Click();
    resize(520, 560);
    platform::CenterForm(this);
}

// Disabling a control keeps its contents, so drinks already picked are still selected when the
// user switches to another option and back.
void frmDXExport::Option_Click()
{
    cmbCategory->setEnabled(optCat->isChecked());
    const bool sel = optSel->isChecked();
    lstDrinks->setEnabled(sel);
    btnSelectAll->setEnabled(sel);
    btnClearSelect->setEnabled(sel);
}

void frmDXExport::recount()
{
    lblSelCount->setText(tr("%1 Selected").arg(lstDrinks->selectedItems().size()));
}

// While one of the two buttons changes the whole list, m_bNoRecount holds this back and the
// button's handler updates the label once itself.
void frmDXExport::lstDrinks_Click()
{
    if (!m_bNoRecount)
        recount();
}

// The selection signal arrives inside selectAll(), so the flag has to be up before that call and
// down again after it; left up, later clicks in the list would no longer change the count.
void frmDXExport::btnSelectAll_Click()
{
    m_bNoRecount = true;
    lstDrinks->selectAll();
    m_bNoRecount = false;
    recount();
}

void frmDXExport::btnClearSelect_Click()
{
    m_bNoRecount = true;
    lstDrinks->clearSelection();
    m_bNoRecount = false;
    recount();
}

// Every early return leaves the dialog open with its entries as they were, so the user can correct
// them and press OK again.
void frmDXExport::cmdOK_Click()
{
    const QString entered = txtFileName->text();
    if (entered.isEmpty()) {
        m_platform.inform(exchange::EmptyExportNameMessage(), platform::MessageIcon::Exclamation);
        return;
    }
    if (QFileInfo::exists(entered)) {
        const platform::MessageAnswer a = m_platform.message(
            {exchange::ReplaceQuestion(entered), {}, platform::MessageIcon::Question, platform::MessageButtons::YesNo});
        // Only a Yes goes on to the export; any other answer returns to the dialog with the name
        // still in its box.
        if (a != platform::MessageAnswer::Yes)
            return;
    }
    // Which drinks: asked before the file is touched, so a refusal leaves an old file whole.
    Result<QStringList> names = QStringList();
    if (optMarked->isChecked()) {
        names = exchange::MarkedDrinkNames(m_session.Db());
    } else if (optCat->isChecked()) {
        if (cmbCategory->currentIndex() < 0) {
            m_platform.inform(exchange::NoCategoryMessage(), platform::MessageIcon::Exclamation);
            return;
        }
        names = exchange::CategoryDrinkNames(m_session.Db(), cmbCategory->currentData().toLongLong());
    } else {
        // Going through the rows gives the names in the sorted order of the list, whatever order
        // they were clicked in.
        QStringList picked;
        for (int i = 0; i < lstDrinks->count(); ++i) {
            if (lstDrinks->item(i)->isSelected())
                picked << lstDrinks->item(i)->text();
        }
        names = picked;
    }
    if (!names) {
        m_platform.inform(exchange::NotValidFileNameMessage(entered), platform::MessageIcon::Exclamation);
        return;
    }
    platform::WaitCursor wait(m_platform);
    Result<exchange::ExportCount> written = exchange::ExportDrinkFile(m_session.Db(), entered, names.value());
    if (!written) {
        // A file that cannot be made at all is a name to enter again; a write that failed
        // (a full disk) says why, and the file there stays as it was.
        if (written.error().code == ErrFileNotCreated)
            m_platform.inform(exchange::NotValidFileNameMessage(entered), platform::MessageIcon::Exclamation);
        else
            platform::ShowError(m_platform, tr("The drinks were not exported; the file was left as it was.\n\n"),
                                written.error());
        return;
    }
    // What the file could not hold as stored, and a file that had to be UTF-8, said once.
    QStringList notes;
    for (const QString& name : written->folded)
        notes << exchange::FoldedNotice(name);
    if (written->utf8)
        notes << Utf8WrittenNotice(QFileInfo(entered).fileName());
    // The notes share one box, parted by empty lines; with nothing to tell, the dialog closes
    // without a message.
    if (!notes.isEmpty())
        m_platform.inform(notes.join(u"\n\n"_s), platform::MessageIcon::Information);
    accept();
}

} // namespace qfx::gui
