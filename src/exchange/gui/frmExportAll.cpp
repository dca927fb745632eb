// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/gui/frmExportAll.h"

#include "common/textfile.h"

#include "exchange/exportall.h"
#include "drinks/session.h"
#include "platform/errormessage.h"
#include "platform/platform.h"
#include "platform/qt/CenterForm.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

namespace {

// Exports the whole open database, either as one text listing under the name typed in or as CSV
// files in the database's own folder. OK_Click chooses the writer by the radio buttons and gives
// it a callback that puts each progress text into the Status label and handles pending events, so
// the label repaints while the work goes on. On both paths a failed write is shown and leaves the
// dialog open, while a success is followed by a notice if UTF-8 was needed, and then the dialog
// closes.
QLabel* explanation(const QString& text)
{
    auto* l = new QLabel(text);
    l->setWordWrap(true);
    l->setIndent(20);
    return l;
}

} // namespace

frmExportAll::frmExportAll(Session& session, platform::Platform& platform, QWidget* parent, const QString& helpFile)
    : QDialog(parent), m_session(session), m_platform(platform)
{
    setObjectName(u"frmExportAll"_s);
    setWindowTitle(tr("Export All Drinks"));

    // The mnemonic of a group box passes the focus to a widget inside it, here the edit box.
    auto* nameFrame = new QGroupBox(tr("&Output file name"));
    FileName = new QLineEdit;
    FileName->setObjectName(u"FileName"_s);
    QFont bold = FileName->font();
    bold.setBold(true);
    FileName->setFont(bold);
    (new QVBoxLayout(nameFrame))->addWidget(FileName);

    optText = new QRadioButton(tr("&ASCII Text (Drink Listing)"));
    optText->setObjectName(u"optText"_s);
    optComma = new QRadioButton(tr("&Comma Separated Values (CSV)"));
    optComma->setObjectName(u"optComma"_s);
    Status = new QLabel;
    Status->setObjectName(u"Status"_s);
    Status->setFrameShape(QFrame::Panel);
    Status->setFrameShadow(QFrame::Sunken);
    // Keeps room for one line of text plus 6 pixels while the label is still empty; a font 16
    // pixels high gives at least 22.
    Status->setMinimumHeight(Status->fontMetrics().height() + 6);

    auto* ok = new QPushButton(tr("&Export"));
    ok->setObjectName(u"OK"_s);
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(u"Cancel"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(tr("Press F1 for Help")));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameFrame);
    layout->addWidget(optText);
    layout->addWidget(explanation(tr("This will create a file with the name given above and write out the entire drink "
                                     "list in a simple text format.  This file could then be loaded into a word "
                                     "processor. ")));
    layout->addWidget(optComma);
    layout->addWidget(
        explanation(tr("This will create three files called 'DRINKS.CSV', 'DRINKING.CSV' and "
                       "'INGREDNT.CSV'.  The first row of data in each file will contain the field names.  "
                       "Each of these files corresponds to a table in the drink database.  Quaffix will "
                       "automatically replace these files with new versions if they already exist.")));
    layout->addWidget(Status);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &frmExportAll::OK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Without a help file F1 stays unbound.
    if (!helpFile.isEmpty()) {
        auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
        connect(f1, &QShortcut::activated, this,
                [this, helpFile] { m_platform.showHelp(helpFile, platform::HelpCommand::Search, u"export"_s); });
    }
    optText->setChecked(true);
    resize(520, sizeHint().height());
    platform::CenterForm(this);
}

// Text put into the box before the dialog is shown is lost here, so a suggested name would have to
// be set after this point.
void frmExportAll::showEvent(QShowEvent* event)
{
    FileName->clear();
    QDialog::showEvent(event);
}

void frmExportAll::OK_Click()
{
    if (!m_session.IsOpen())
        return;
    // The writers call this on the same thread during their work; it refers to the dialog through
    // this, so it must not be kept beyond the call.
    const auto progress = [this](const QString& status) {
        Status->setText(status);
        m_platform.processEvents();
    };
    if (optText->isChecked()) {
        const QString name = FileName->text();
        if (name.isEmpty()) {
            m_platform.message({exchange::EmptyFileNameMessage(), {}, platform::MessageIcon::Exclamation});
            accept();
            return;
        }
        // The qualifier is needed: inside this class plain Status means the label, which hides the
        // type of the same name.
        qfx::Status outcome;
        bool utf8 = false;
        {
            // The block gives the cursor back before an error or a notice appears.
            platform::WaitCursor wait(m_platform);
            outcome = exchange::WriteTextListing(m_session.Db(), name, progress, &utf8);
        }
        if (!outcome) {
            // A file that could not be created gets a title of its own; other errors pass an empty
            // one. The dialog stays open, so another name can be tried.
            const Error& e = outcome.error();
            platform::ShowError(m_platform, e,
                                e.code == ErrFileNotCreated ? exchange::CouldNotCreateTitle() : QString());
            return;
        }
        // The notice names the file without its folder.
        if (utf8)
            m_platform.inform(Utf8WrittenNotice(QFileInfo(name).fileName()), platform::MessageIcon::Information);
        accept();
        return;
    }
    // The CSV files go into the folder of the open database.
    qfx::Status outcome;
    // Collects the names of the files written, and which of them are UTF-8, for the notice below.
    // The file name box plays no part on this path, so it may be empty.
    exchange::CsvWritten written;
    {
        platform::WaitCursor wait(m_platform);
        outcome = exchange::WriteCsvFiles(m_session.Db(), QFileInfo(m_session.Db().path()).absolutePath(), progress,
                                          &written);
    }
    if (!outcome) {
        platform::ShowError(m_platform, outcome.error());
        return;
    }
    // One notice covers all the files concerned: if DRINKS.CSV and INGREDNT.CSV needed UTF-8, it
    // names "DRINKS.CSV, INGREDNT.CSV". With none, the dialog closes without a message.
    if (!written.utf8.isEmpty())
        m_platform.inform(Utf8WrittenNotice(written.utf8.join(QStringLiteral(", "))),
                          platform::MessageIcon::Information);
    accept();
}

} // namespace qfx::gui
