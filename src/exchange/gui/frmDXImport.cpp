// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/gui/frmDXImport.h"

#include "exchange/dxexport.h"
#include "drinks/session.h"
#include "platform/platform.h"
#include "platform/qt/CenterForm.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

// Lets the user type or browse for a Drink Exchange file, runs the import on it and shows how many
// drinks were added and ignored. cmdOK_Click hands the counters to the importer together with a
// callback to showCounters(), which fills the two boxes and lets pending events run so that they
// repaint. As events are handled in the middle of an import, the buttons are disabled and
// m_bImporting makes reject() do nothing until it ends. Between two imports the totals live only
// in the text of those boxes.
frmDXImport::frmDXImport(Session& session, platform::Platform& platform, QWidget* parent, const QString& helpFile)
    : QDialog(parent), m_session(session), m_platform(platform)
{
    setObjectName(u"frmDXImport"_s);
    setWindowTitle(tr("Import Drink Exchange File"));

    auto* nameFrame = new QGroupBox(tr("File Name"));
    txtFileName = new QLineEdit;
    txtFileName->setObjectName(u"txtFileName"_s);
    auto* browse = new QPushButton(tr("Browse..."));
    browse->setObjectName(u"cmdBrowse"_s);
    // Push buttons in a dialog are auto-default unless told otherwise, and would take over the
    // default role while they have the focus; this leaves it with Import.
    browse->setAutoDefault(false);
    auto* nameRow = new QHBoxLayout(nameFrame);
    nameRow->addWidget(txtFileName, 1);
    nameRow->addWidget(browse);

    fraResults = new QGroupBox(tr("Import Results"));
    fraResults->setObjectName(u"fraResults"_s);
    txtAdded = new QLineEdit;
    txtAdded->setObjectName(u"txtAdded"_s);
    txtAdded->setReadOnly(true);
    txtIgnored = new QLineEdit;
    txtIgnored->setObjectName(u"txtIgnored"_s);
    txtIgnored->setReadOnly(true);
    auto* results = new QFormLayout(fraResults);
    results->addRow(tr("Drinks Added:"), txtAdded);
    results->addRow(tr("Drinks Ignored:"), txtIgnored);
    fraResults->setEnabled(false);

    cmdOK = new QPushButton(tr("&Import"));
    cmdOK->setObjectName(u"cmdOK"_s);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(tr("&Close"));
    cmdCancel->setObjectName(u"cmdCancel"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(tr("Press F1 for Help")));
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameFrame);
    layout->addWidget(fraResults);
    layout->addLayout(buttons);

    connect(browse, &QPushButton::clicked, this, &frmDXImport::cmdBrowse_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmDXImport::cmdOK_Click);
    // Connected to the override below, which Escape and the window's close button reach too, so
    // one test of m_bImporting covers all three.
    connect(cmdCancel, &QPushButton::clicked, this, &frmDXImport::reject);
    if (!helpFile.isEmpty()) {
        auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
        connect(f1, &QShortcut::activated, this, [this, helpFile] {
            m_platform.showHelp(helpFile, platform::HelpCommand::Search, u"drink exchange"_s);
        });
    }
    resize(460, sizeHint().height());
    platform::CenterForm(this);
}

void frmDXImport::SetFileName(const QString& path)
{
    txtFileName->setText(path);
}

// A cancelled file dialog gives no value, and the name already in the box stays. The search starts
// in the database's folder, or in no particular folder when none is open.
void frmDXImport::cmdBrowse_Click()
{
    const std::optional<QString> path = m_platform.openFileName(
        {tr("Find Drink Exchange Files"), u"*.QDX"_s, tr("Quaffix Drink Exchange (*.QDX *.qdx)"),
         m_session.IsOpen() ? QFileInfo(m_session.Db().path()).absolutePath() : QString()});
    if (path)
        txtFileName->setText(*path);
}

void frmDXImport::showCounters(const DXCounters& c)
{
    txtAdded->setText(QString::number(c.added));
    txtIgnored->setText(QString::number(c.ignored));
    m_platform.processEvents();
}

// The dialog stays open afterwards so that another file can follow: with 12 in the added box, the
// next run starts from 12, not 0.
void frmDXImport::cmdOK_Click()
{
    const QString entered = txtFileName->text();
    if (entered.isEmpty()) {
        m_platform.message({exchange::EmptyImportNameMessage(), {}, platform::MessageIcon::Exclamation});
        return;
    }
    if (!m_session.IsOpen())
        return;
    // The counters go on from what the boxes show (empty counts as 0).
    DXCounters counters{txtAdded->text().toLongLong(), txtIgnored->text().toLongLong()};
    // The results stay enabled from the first import on. The buttons and the flag must be set
    // before ImportFile, whose callback handles events: a click on Import could otherwise start a
    // second import inside the first.
    fraResults->setEnabled(true);
    cmdCancel->setEnabled(false);
    cmdOK->setEnabled(false);
    m_bImporting = true;
    QString message;
    {
        // The inner block ends the wait cursor before a message can be shown.
        platform::WaitCursor wait(m_platform);
        message =
            exchange::ImportFile(m_session.Db(), entered, counters, [this](const DXCounters& c) { showCounters(c); });
    }
    // Comes before m_bImporting is cleared, because this call handles events too.
    showCounters(counters);
    m_bImporting = false;
    cmdCancel->setEnabled(true);
    cmdOK->setEnabled(true);
    if (!message.isEmpty())
        m_platform.message({message, {}, platform::MessageIcon::Exclamation});
}

void frmDXImport::reject()
{
    // Closing waits for a running import.
    if (!m_bImporting)
        QDialog::reject();
}

} // namespace qfx::gui
