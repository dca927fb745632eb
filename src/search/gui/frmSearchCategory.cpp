// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/gui/frmSearchCategory.h"

#include "drinks/session.h"
#include "platform/errormessage.h"
#include "platform/platform.h"
#include "platform/qt/CenterForm.h"
#include "platform/qt/ImageLists.h"
#include "search/gui/TextSearchDialog.h"
#include "search/simplesearch.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

// Builds the controls but reads no categories; Form_Activate does that each time the dialog is
// shown, so it can be created before a database is open.
frmSearchCategory::frmSearchCategory(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent,
                                     const QString& helpFile)
    : QDialog(parent), m_session(session), m_host(host), m_platform(platform)
{
    InitArtResources();
    setObjectName(u"frmSearchCategory"_s);
    setWindowTitle(tr("Search Drinks By Category"));
    // CustomizeWindowHint drops the default title bar buttons, and only the title itself is asked
    // for again. The window is left through OK, Cancel or Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    Label1 = new QLabel(tr("Select the category to search for and click on Ok."));
    Label1->setObjectName(u"Label1"_s);
    Label2 = new QLabel(tr("Press F1 for Help"));
    Label2->setObjectName(u"Label2"_s);
    Picture = new QLabel;
    Picture->setObjectName(u"Picture"_s);
    Picture->setPixmap(SearchPicture(search::Criterion::Category));

    // A drop-down list without typing; its entries are put in alphabetical order when read.
    cmbCat = new QComboBox;
    cmbCat->setObjectName(u"cmbCat"_s);
    cmbCat->setEditable(false);
    cmbCat->setMinimumContentsLength(24);

    OK = new QPushButton(tr("&OK"));
    OK->setObjectName(u"OK"_s);
    OK->setDefault(true);
    Cancel = new QPushButton(tr("&Cancel"));
    Cancel->setObjectName(u"Cancel"_s);
    // Without auto-default, Enter goes to OK even while Cancel has the focus.
    Cancel->setAutoDefault(false);

    auto* head = new QHBoxLayout;
    head->addWidget(Picture, 0, Qt::AlignTop);
    head->addWidget(Label1, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(OK);
    buttons->addWidget(Cancel);
    buttons->addStretch();

    auto* middle = new QHBoxLayout;
    middle->addWidget(cmbCat, 1, Qt::AlignTop);
    middle->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(middle);
    layout->addWidget(Label2);

    connect(OK, &QPushButton::clicked, this, &frmSearchCategory::OK_Click);
    connect(Cancel, &QPushButton::clicked, this, &frmSearchCategory::Cancel_Click);
    if (!helpFile.isEmpty()) {
        auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
        connect(f1, &QShortcut::activated, this, [this, helpFile] {
            m_platform.showHelp(helpFile, platform::HelpCommand::Search,
                                SearchHelpKeyword(search::Criterion::Category));
        });
    }
    // The width is at least 380 and the height is taken from the layout: a hint of 300 by 150
    // becomes 380 by 150, while one 420 wide stays 420.
    setFixedSize(sizeHint().expandedTo(QSize(380, 0)));
    platform::CenterForm(this);
}

void frmSearchCategory::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

// Reads the list anew, so categories changed since the last use appear. The earlier choice is not
// kept: the first entry is selected again.
void frmSearchCategory::Form_Activate()
{
    cmbCat->clear();
    if (m_session.IsOpen()) {
        Result<QList<search::CategoryChoice>> choices = search::SearchCategories(m_session.Db());
        // After an error, or with no database open, the list stays empty and has no current entry,
        // and OK_Click then just beeps.
        if (!choices) {
            platform::ShowError(m_platform, choices.error());
        } else {
            for (const search::CategoryChoice& c : choices.value())
                cmbCat->addItem(c.text, QVariant::fromValue<qint64>(c.typeId));
        }
    }
    cmbCat->setCurrentIndex(cmbCat->count() > 0 ? 0 : -1);
    cmbCat->setFocus();
}

// Closes the dialog only when drinks were found. After an error or an empty result it stays open
// with the category still selected.
void frmSearchCategory::OK_Click()
{
    if (cmbCat->currentIndex() < 0) {
        m_platform.beep(); // no category chosen
        return;
    }
    search::SearchRequest request;
    request.criterion = search::Criterion::Category;
    request.typeId = cmbCat->currentData().toLongLong();
    request.category = cmbCat->currentText();

    // Declared outside the block so that it outlives the WaitCursor, which has ended by the time a
    // message is shown.
    Result<bool> found = false;
    {
        platform::WaitCursor wait(m_platform);
        found = search::SearchAndShow(m_session, m_host, request);
    }
    // Two tests for two questions: whether the search ran at all, and then whether it found
    // drinks. Testing found alone would take an empty result for a success.
    if (!found) {
        platform::ShowError(m_platform, found.error());
        return;
    }
    if (!found.value()) {
        m_platform.beep();
        return;
    }
    // Emitted before accept(), so directly connected slots run while the dialog is still open.
    // Cancel_Click and the early returns do not emit it.
    Q_EMIT searchDone();
    accept();
}

void frmSearchCategory::Cancel_Click()
{
    reject();
}

} // namespace qfx::gui
