// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/gui/frmMerge.h"

#include "database/engine.h"
#include "exchange/merge.h"
#include "drinks/drinkhost.h"
#include "drinks/session.h"
#include "platform/platform.h"
#include "platform/qt/CenterForm.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace qfx::gui {

// Builds the merge dialog by hand and drives a merge from it. OK_Click calls MergeDatabase on the
// GUI thread, which blocks until the run ends; its progress callback updates the counts and pumps
// events, so clicks still arrive while drinks are being copied. Cancel_Click, reject and
// closeEvent can therefore run nested inside OK_Click: m_merging tells them so, and they then set
// m_stop, which the merge polls, instead of closing. Once the merge returns, OK_Click unlocks the
// controls, reports the result and decides whether the dialog closes.
frmMerge::frmMerge(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent,
                   const QString& helpFile)
    : QDialog(parent), m_session(session), m_host(host), m_platform(platform)
{
    setObjectName(QStringLiteral("frmMerge"));
    setWindowTitle(tr("Merge Drink Databases"));

    auto* about = new QLabel(tr("This option allows you to combine the Drinks database from another user or "
                                "from the Internet with your database.  The merge will work with any of the "
                                "Quaffix 2.0, 2.1, 3.0 or 4.0 drink database formats."));
    about->setObjectName(QStringLiteral("Label1"));
    about->setWordWrap(true);

    auto* yours = new QGroupBox(tr("Your Drink Database"));
    yours->setObjectName(QStringLiteral("Frame1"));
    Target = new QLineEdit;
    Target->setObjectName(QStringLiteral("Target"));
    Target->setReadOnly(true);
    Target->setFocusPolicy(Qt::NoFocus);
    QPalette grey = Target->palette();
    grey.setColor(QPalette::Base, palette().color(QPalette::Window));
    grey.setColor(QPalette::Text, palette().color(QPalette::Disabled, QPalette::Text));
    Target->setPalette(grey);
    (new QVBoxLayout(yours))->addWidget(Target);

    auto* theirs = new QGroupBox(tr("The new Drink Database"));
    theirs->setObjectName(QStringLiteral("Frame2"));
    Source = new QLineEdit;
    Source->setObjectName(QStringLiteral("Source"));
    cmdBrowse = new QPushButton(QStringLiteral("..."));
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setAccessibleName(tr("Browse"));
    cmdBrowse->setAccessibleDescription(tr("Choose the drink database to merge"));
    QFont bold = cmdBrowse->font();
    bold.setPointSize(12);
    bold.setBold(true);
    cmdBrowse->setFont(bold);
    // Keeps Enter on the Merge button: an auto-default button in a dialog takes over as the
    // default while it has the focus.
    cmdBrowse->setAutoDefault(false);
    cmdBrowse->setFixedWidth(cmdBrowse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    auto* sourceRow = new QHBoxLayout(theirs);
    sourceRow->addWidget(Source, 1);
    sourceRow->addWidget(cmdBrowse);

    auto* results = new QGroupBox(tr("Results"));
    results->setObjectName(QStringLiteral("Frame3"));
    txtAdded = new QLineEdit;
    txtAdded->setObjectName(QStringLiteral("txtAdded"));
    txtDup = new QLineEdit;
    txtDup->setObjectName(QStringLiteral("txtDup"));
    for (QLineEdit* count : {txtAdded, txtDup}) {
        count->setReadOnly(true);
        count->setFocusPolicy(Qt::NoFocus);
        // Room for the leading space that MergeCountText puts before a count, plus seven digits.
        count->setFixedWidth(count->fontMetrics().horizontalAdvance(QStringLiteral(" 0000000")) + 16);
    }
    auto* addedLabel = new QLabel(tr("Drinks Added"));
    addedLabel->setObjectName(QStringLiteral("Label2"));
    auto* dupLabel = new QLabel(tr("Duplicates"));
    dupLabel->setObjectName(QStringLiteral("Label3"));
    auto* counts = new QGridLayout(results);
    counts->addWidget(addedLabel, 0, 0);
    counts->addWidget(txtAdded, 0, 1);
    counts->addWidget(dupLabel, 1, 0);
    counts->addWidget(txtDup, 1, 1);
    counts->setColumnStretch(2, 1);

    OK = new QPushButton(tr("&Merge"));
    OK->setObjectName(QStringLiteral("OK"));
    OK->setDefault(true);
    auto* cancel = new QPushButton(tr("&Cancel"));
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setAutoDefault(false);
    auto* help = new QLabel(tr("Press F1 for Help"));
    help->setObjectName(QStringLiteral("Label4"));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(OK);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(results, 1);
    bottom->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(about);
    layout->addWidget(yours);
    layout->addWidget(theirs);
    layout->addLayout(bottom);
    layout->addWidget(help);

    connect(OK, &QPushButton::clicked, this, &frmMerge::OK_Click);
    connect(cancel, &QPushButton::clicked, this, &frmMerge::Cancel_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmMerge::cmdBrowse_Click);
    if (!helpFile.isEmpty()) {
        auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
        // helpFile is captured by value because the shortcut outlives the constructor's reference
        // parameter.
        connect(f1, &QShortcut::activated, this, [this, helpFile] {
            m_platform.showHelp(helpFile, platform::HelpCommand::Search, QStringLiteral("Merge Drink Databases"));
        });
    }
    resize(460, sizeHint().height());
    platform::CenterForm(this);
}

// The path is read again at each show, since the dialog is kept between uses and another database
// may be open by then.
void frmMerge::showEvent(QShowEvent* event)
{
    // Shown for information: the merge always writes into the open database.
    if (m_session.IsOpen())
        Target->setText(QDir::toNativeSeparators(QFileInfo(m_session.Db().path()).absoluteFilePath()));
    QDialog::showEvent(event);
}

void frmMerge::ShowCounts(const MergeCounts& counts)
{
    txtAdded->setText(MergeCountText(counts.added));
    txtDup->setText(MergeCountText(counts.duplicates));
}

void frmMerge::cmdBrowse_Click()
{
    if (m_merging)
        return;
    const std::optional<QString> chosen = m_platform.openFileName(
        {tr("Find Drink Database"), QStringLiteral("*.MDB"), tr("Drink Databases (*.MDB)"), {}});
    // A cancelled file dialog gives no value and leaves the path already typed or chosen.
    if (chosen)
        Source->setText(QDir::toNativeSeparators(*chosen));
}

void frmMerge::OK_Click()
{
    // The merge pumps events, so this handler could be entered again before the first call has
    // returned.
    if (m_merging || !m_session.IsOpen())
        return;
    const QString path = Source->text();
    m_merging = true;
    // A stop from an earlier run would still be set here and would end the new one before its
    // first drink.
    m_stop = false;
    OK->setEnabled(false);
    cmdBrowse->setEnabled(false);
    Source->setReadOnly(true);
    MergeEnd end;
    {
        // The inner block ends the wait cursor before any message box opens.
        platform::WaitCursor wait(m_platform);
        end = MergeDatabase(
            m_session.Db(), QDir::fromNativeSeparators(path),
            [this](const MergeCounts& counts) {
                // Duplicates rise drink by drink, but added rises only when a group is committed:
                // with 40 drinks stored in a first group still open, the box shows 0.
                ShowCounts(counts);
                m_platform.processEvents();
            },
            &m_stop);
    }
    // A run refused early, for example because the file does not exist, never calls the progress
    // callback; this replaces the counts left from the previous use.
    ShowCounts(end.counts);
    // Cleared before the messages below, so that Cancel and closing act on the dialog again.
    m_merging = false;
    OK->setEnabled(true);
    cmdBrowse->setEnabled(true);
    Source->setReadOnly(false);
    // Comes before the result is examined, because a stopped or failed merge may also have
    // committed drinks.
    if (end.counts.added > 0)
        Q_EMIT drinksMerged(end.counts.added);

    // The drinks whose texts were folded or that were left out, by name.
    if (const QString notices = MergeNoticesMessage(end); !notices.isEmpty())
        m_platform.message({notices, kMergeDoneTitle, platform::MessageIcon::Exclamation});

    // The user asked to leave, so the dialog goes without a summary; hiding it also ends a running
    // exec().
    if (end.kind == MergeEnd::Stopped) {
        hide();
        return;
    }
    // The dialog stays open after a failure, so the path can be corrected and the merge started
    // again.
    if (end.failed()) {
        m_platform.message({end.message, MergeText(kMergeFailedTitle), platform::MessageIcon::Critical});
        return;
    }
    if (end.counts.added > 0) {
        m_platform.message({tr("There were %1 new drinks added to the database.").arg(txtAdded->text()),
                            MergeText(kMergeDoneTitle), platform::MessageIcon::Information});
        accept();
    } else {
        // Nothing was added, so the dialog stays open with the duplicate count in view.
        m_platform.message(
            {MergeText(kMergeNothingAdded), MergeText(kMergeDoneTitle), platform::MessageIcon::Information});
    }
}

void frmMerge::Cancel_Click()
{
    // During a merge Cancel stops it after the drink being read; the drinks stored stay.
    if (m_merging) {
        // The merge is still on the call stack below, so this only raises the flag and returns;
        // OK_Click hides the dialog once the merge has ended.
        m_stop = true;
        return;
    }
    // Calls the base class by name: this class's reject() leads back here and would recurse
    // without end.
    QDialog::reject();
}

void frmMerge::reject()
{
    // Escape reaches a dialog through reject(), so during a merge it stops the run just as the
    // button does.
    Cancel_Click();
}

void frmMerge::closeEvent(QCloseEvent* event)
{
    if (m_merging) {
        m_stop = true;
        // An accepted close would hide the dialog while the merge is still updating it.
        event->ignore();
        return;
    }
    // For a visible dialog the base handler calls reject(), so an idle close also passes through
    // Cancel_Click.
    QDialog::closeEvent(event);
}

} // namespace qfx::gui
