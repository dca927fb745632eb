// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/gui/frmRestore.h"

#include "database/backup.h"
#include "platform/platform.h"
#include "platform/qt/CenterForm.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace qfx::gui {

namespace {

// The item's text is a formatted date and size from which no file can be found, so the path
// travels with the item under this role.
constexpr int kPathRole = Qt::UserRole;

} // namespace

// The path is copied, but the platform is held by reference and must outlive the dialog.
frmRestore::frmRestore(const QString& databasePath, platform::Platform& platform, QWidget* parent)
    : QDialog(parent), m_sDatabase(databasePath), m_platform(platform)
{
    setObjectName(QStringLiteral("frmRestore"));
    setWindowTitle(tr("Restore Database"));

    auto* text = new QLabel(tr("Choose the copy of the drink database to put in its place. The database as it is "
                               "now is kept among the copies first."));
    text->setWordWrap(true);
    text->setObjectName(QStringLiteral("Label1"));
    lstBackups = new QListWidget;
    lstBackups->setObjectName(QStringLiteral("lstBackups"));
    lstBackups->setAccessibleName(tr("Copies of the drink database"));
    text->setBuddy(lstBackups);
    lblNone =
        new QLabel(tr("There are no copies in %1.").arg(QDir::toNativeSeparators(db::BackupFolder(databasePath))));
    lblNone->setObjectName(QStringLiteral("lblNone"));
    lblNone->setWordWrap(true);

    cmdRestore = new QPushButton(tr("&Restore"));
    cmdRestore->setObjectName(QStringLiteral("cmdRestore"));
    cmdRestore->setDefault(true);
    auto* other = new QPushButton(tr("&Other File..."));
    other->setObjectName(QStringLiteral("cmdOther"));
    auto* cancel = new QPushButton(tr("&Cancel"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(other);
    buttons->addStretch();
    buttons->addWidget(cmdRestore);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(lstBackups, 1);
    layout->addWidget(lblNone);
    layout->addLayout(buttons);

    connect(cmdRestore, &QPushButton::clicked, this, &frmRestore::cmdRestore_Click);
    connect(other, &QPushButton::clicked, this, &frmRestore::cmdOther_Click);
    connect(cancel, &QPushButton::clicked, this, &frmRestore::cmdCancel_Click);
    // A double click makes the item current first, so the handler can read the current item and
    // needs no argument from the signal.
    connect(lstBackups, &QListWidget::itemDoubleClicked, this, &frmRestore::cmdRestore_Click);
    // Runs after lblNone and cmdRestore are created, because it sets the state of both.
    FillBackups();
    resize(460, 320);
    platform::CenterForm(this);
}

// Can be called again at any time: the old items go first, and the note and the Restore button
// follow the new result. Dates and sizes are written in the user's locale.
void frmRestore::FillBackups()
{
    lstBackups->clear();
    const QLocale locale;
    const QList<db::BackupCopy> copies = db::ListBackups(m_sDatabase);
    for (const db::BackupCopy& c : copies) {
        // Passing the list as parent appends the item and gives the list ownership, so the rows
        // keep the order of ListBackups().
        auto* item = new QListWidgetItem(
            tr("%1   (%2)").arg(locale.toString(c.made, QLocale::LongFormat), locale.formattedDataSize(c.bytes)),
            lstBackups);
        item->setData(kPathRole, c.path);
        item->setToolTip(QDir::toNativeSeparators(c.path));
    }
    if (!copies.isEmpty())
        lstBackups->setCurrentRow(0);
    lblNone->setVisible(copies.isEmpty());
    cmdRestore->setEnabled(!copies.isEmpty());
}

// Does nothing without a current item, as with an empty list. The path is set before accept(), so
// it is ready when the caller's exec() returns.
void frmRestore::cmdRestore_Click()
{
    const QListWidgetItem* item = lstBackups->currentItem();
    if (!item)
        return;
    m_sChosen = item->data(kPathRole).toString();
    accept();
}

void frmRestore::cmdOther_Click()
{
    // The filter follows the database's own suffix: "drinks.db" offers "*.db", and a name without
    // a suffix offers "*.mdb".
    const QFileInfo db(m_sDatabase);
    const std::optional<QString> file = m_platform.openFileName(
        {tr("Restore Database"), QString(),
         tr("Drink Databases (*.%1);;All Files (*)").arg(db.suffix().isEmpty() ? QStringLiteral("mdb") : db.suffix()),
         db::BackupFolder(m_sDatabase)});
    // When no file was picked the dialog stays open and m_sChosen is unchanged.
    if (!file)
        return;
    m_sChosen = *file;
    accept();
}

// m_sChosen is not touched here, so a caller has to go by the dialog's result before using
// Chosen().
void frmRestore::cmdCancel_Click()
{
    reject();
}

} // namespace qfx::gui
