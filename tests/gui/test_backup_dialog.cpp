// SPDX-License-Identifier: GPL-3.0-or-later
// File > Back Up Database and Restore Database: a copy made from the window, listed in the
// restore dialog and put back, after which the window shows the database as it was copied.

#include "support/gui/mainwindow.h"

#include "database/backup.h"
#include "mainwindow/gui/frmRestore.h"
#include "support/dump.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace qfx;

class TestBackupDialog : public QObject, public test::MainWindowFixture
{
    Q_OBJECT

    QString dbPath() const { return test::DatabaseIn(m_dir->path()); }

    static QString dump(const QString& path)
    {
        auto db = db::Database::open(path, db::OpenMode::ReadOnly);
        return db ? test::DumpDrinkTables(**db) : u"cannot open: "_s + db.error().text;
    }

    // Runs the restore command; `act` is what the user does in its dialog.
    void restoreWith(const std::function<void(gui::frmRestore&)>& act)
    {
        bool seen = false;
        QTimer::singleShot(0, m_w.get(), [&] {
            auto* d = qobject_cast<gui::frmRestore*>(QApplication::activeModalWidget());
            seen = d != nullptr;
            if (d)
                act(*d);
            if (QWidget* still = QApplication::activeModalWidget())
                still->close();
        });
        m_w->RunCommand(u"mnuFileRestore"_s);
        QVERIFY(seen);
    }

private Q_SLOTS:
    void init() { QVERIFY(OpenWindow()); }
    void cleanup() { CloseWindow(); }

    void backUpListAndRestore()
    {
        const QString original = dump(dbPath());
        // Back up: the save dialog proposes a new name in the backup folder; its answer is taken.
        const qsizetype daysCopy = db::ListBackups(dbPath()).size(); // the start may have made the day's copy
        m_p.fileAnswers << std::nullopt;                             // first the user cancels: nothing is made
        m_w->RunCommand(u"mnuFileBackup"_s);
        QCOMPARE(m_p.fileRequests.size(), 1);
        const platform::FileRequest asked = m_p.fileRequests.first();
        QCOMPARE(asked.directory, db::BackupFolder(dbPath()));
        QVERIFY2(asked.fileName.startsWith(u"DRINKS96-"_s), qPrintable(asked.fileName));
        QCOMPARE(db::ListBackups(dbPath()).size(), daysCopy);
        QVERIFY(m_p.messages.isEmpty());

        const QString copy = QDir(asked.directory).filePath(asked.fileName);
        m_p.fileAnswers << copy;
        m_w->RunCommand(u"mnuFileBackup"_s);
        QCOMPARE(m_p.messageTexts().size(), 1);
        QVERIFY2(m_p.messageTexts().first().contains(QDir::toNativeSeparators(copy)),
                 qPrintable(m_p.messageTexts().first()));
        QCOMPARE(test::DumpDifference(dump(copy), original), QString());

        // The drinks change after the copy (the window's own delete).
        m_p.clear();
        auto* tree = test::Child<QTreeView>(*m_w, u"DrinkList"_s);
        test::ClickEntry(*tree, test::FindEntry(*tree, u"Gimlet"_s));
        m_p.answers << platform::MessageAnswer::Yes;
        m_w->RunCommand(u"EditDelete"_s);
        QVERIFY(!test::TreeTexts(*tree).contains(u"Gimlet"_s));
        QVERIFY(dump(dbPath()) != original);
        const QString changed = dump(dbPath());

        // Restore: the dialog lists the copies (the day's copy made before the delete too),
        // newest first; the one made above is chosen.
        m_p.clear();
        QStringList listed;
        restoreWith([&](gui::frmRestore& d) {
            auto* list = test::Child<QListWidget>(d, u"lstBackups"_s);
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->toolTip();
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->toolTip() == QDir::toNativeSeparators(copy))
                    list->setCurrentRow(i);
            test::Child<QPushButton>(d, u"cmdRestore"_s)->click();
        });
        QVERIFY2(listed.contains(QDir::toNativeSeparators(copy)), qPrintable(listed.join(u", ")));
        QCOMPARE(listed.size(), db::ListBackups(dbPath()).size() - 1); // less the copy the restore kept
        QCOMPARE(m_p.messages.size(), 2);
        QCOMPARE(m_p.messages.first().buttons, platform::MessageButtons::YesNo);
        QVERIFY2(m_p.messageTexts().last().contains(u"restored"_s), qPrintable(m_p.messageTexts().last()));

        // The database equals the copy; the window shows it again; what it was is kept.
        QCOMPARE(test::DumpDifference(dump(dbPath()), original), QString());
        QVERIFY(m_session->IsOpen());
        QVERIFY(test::TreeTexts(*tree).contains(u"Gimlet"_s));
        QCOMPARE(test::Text(*m_w, u"DrinkName"_s), u"Alexander"_s);
        const QString kept = db::ListBackups(dbPath()).first().path;
        QCOMPARE(test::DumpDifference(dump(kept), changed), QString());
    }

    // A damaged copy is refused before anything changes; Cancel changes nothing either.
    void damagedCopyOrCancelChangesNothing()
    {
        const QString original = dump(dbPath());
        const QString junk = m_dir->filePath(u"junk.mdb"_s);
        QVERIFY(db::BackupDatabase(m_session->Db(), junk));
        {
            QFile f(junk);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(100);
            f.write(QByteArray(4096, '\x5a'));
        }
        m_p.fileAnswers << junk;
        restoreWith([](gui::frmRestore& d) { test::Child<QPushButton>(d, u"cmdOther"_s)->click(); });
        QCOMPARE(m_p.messages.size(), 1);
        QVERIFY2(m_p.messageTexts().first().contains(u"not changed"_s), qPrintable(m_p.messageTexts().first()));
        QVERIFY(m_session->IsOpen());

        m_p.clear();
        restoreWith([](gui::frmRestore& d) { test::Child<QPushButton>(d, u"cmdCancel"_s)->click(); });
        QVERIFY(m_p.messages.isEmpty());
        QCOMPARE(test::DumpDifference(dump(dbPath()), original), QString());
    }
};

QTEST_MAIN(TestBackupDialog)
#include "test_backup_dialog.moc"
