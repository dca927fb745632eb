// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/gui/backupcommands.h"

#include "database/backup.h"
#include "drinks/session.h"
#include "mainwindow/gui/Mixomat.h"
#include "mainwindow/gui/frmRestore.h"
#include "platform/errormessage.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

namespace {

// Backs up the open database to a file the user picks, and puts a chosen copy back in its place.
// AddBackupCommands enters both handlers in the command table, and each works from the context it
// is given: the session for the database, the platform for dialogs and messages. A restore keeps a
// strict order: choose, check, confirm, close the session, swap the file, load the window again,
// and only then report.
QString tr(const char* text)
{
    return QCoreApplication::translate("Backups", text);
}

} // namespace

void BackUpDatabase(CommandContext& c)
{
    const QString path = c.session.Db().path();
    const QFileInfo db(path);
    // The save dialog opens in this folder, so it is made beforehand.
    QDir().mkpath(db::BackupFolder(path));
    // The filter follows the database's own suffix: a file ending in .db offers *.db, and one with
    // no suffix offers *.mdb.
    const std::optional<QString> target = c.platform.saveFileName(
        {tr("Back Up Database"), QFileInfo(db::NewBackupPath(path)).fileName(),
         tr("Drink Databases (*.%1);;All Files (*)").arg(db.suffix().isEmpty() ? u"mdb"_s : db.suffix()),
         db::BackupFolder(path)});
    if (!target)
        return;
    // Both paths are made absolute, so a relative spelling of the database's own name is caught
    // too.
    if (QFileInfo(*target).absoluteFilePath() == db.absoluteFilePath()) {
        c.platform.inform(tr("A copy cannot take the place of the database itself."),
                          platform::MessageIcon::Exclamation);
        return;
    }
    platform::WaitCursor wait(c.platform);
    if (Status s = db::BackupDatabase(c.session.Db(), *target); !s) {
        platform::ShowError(c.platform, tr("The copy was not made.\n\n"), s.error());
        return;
    }
    c.platform.inform(tr("A checked copy of the drink database was made:\n%1").arg(QDir::toNativeSeparators(*target)),
                      platform::MessageIcon::Information);
}

void RestoreDatabase(CommandContext& c)
{
    // Only Mixomat has the Load() that opens the file again after the close, so with another
    // window nothing is started.
    auto* window = qobject_cast<Mixomat*>(&c.window);
    if (!window)
        return;
    const QString path = c.session.Db().path();
    frmRestore choose(path, c.platform, &c.window);
    if (choose.exec() != QDialog::Accepted || choose.Chosen().isEmpty())
        return;
    const QString copy = choose.Chosen();
    // Checked while the session is still open: a copy that fails leaves the window and its
    // database as they were.
    if (Status sound = db::CheckBackup(copy); !sound) {
        platform::ShowError(c.platform, tr("The copy cannot be restored; the drink database was not changed.\n\n"),
                            sound.error());
        return;
    }
    const QString when = QLocale().toString(QFileInfo(copy).lastModified(), QLocale::LongFormat);
    if (!c.platform.askYesNo(tr("Put the copy of %1 in place of the drink database?\n\nEvery change made since then "
                                "is replaced. The database as it is now is kept among the copies first.")
                                 .arg(when)))
        return;

    // The lambda limits the wait cursor to the close and the swap; it is gone before Load() and
    // the messages below.
    Result<db::RestoreOutcome> restored = [&] {
        platform::WaitCursor wait(c.platform);
        // The window lets go of the file, the copy takes its place, and the window opens it
        // again as at start-up (whatever came of the restore).
        c.session.Close();
        return db::RestoreKeepingCurrent(copy, path);
    }();
    // Runs before the result is looked at, because the session was closed either way and a failed
    // restore would otherwise leave the window without a database.
    window->Load();
    if (!restored) {
        platform::ShowError(c.platform, tr("The copy was not restored; the drink database was not changed.\n\n"),
                            restored.error());
        return;
    }
    QString text = tr("The drink database was restored from the copy of %1.").arg(when);
    // An empty path means the restore worked but the earlier database was not kept; keptStatus
    // then holds the reason.
    if (restored->kept.isEmpty())
        text += tr("\n\nThe database as it was could not be kept: %1")
                    .arg(platform::ErrorText(restored->keptStatus.error()));
    else
        text += tr("\n\nThe database as it was is kept in:\n%1").arg(QDir::toNativeSeparators(restored->kept));
    c.platform.inform(text, platform::MessageIcon::Information);
}

void AddBackupCommands(CommandTable& t)
{
    // Positions 810 and 820 both give 8 when divided by 100, so the menu shows the two items
    // together with no separator between them.
    t.Add({.name = u"mnuFileBackup"_s,
           .menu = u"mnuFile"_s,
           .position = 810,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "&Back Up Database...")),
           .run = BackUpDatabase});
    t.Add({.name = u"mnuFileRestore"_s,
           .menu = u"mnuFile"_s,
           .position = 820,
           .caption = QStringLiteral(QT_TRANSLATE_NOOP("Commands", "Res&tore Database...")),
           .run = RestoreDatabase});
}

} // namespace qfx::gui
