// SPDX-License-Identifier: GPL-3.0-or-later
// The export dialogs on a full disk: the failure shows as a message naming the disk's
// error, never as success, and the file that was there stays as it was.

#include "support/gui/mainwindow.h"
#include "support/smalldisk.h"

#include "exchange/gui/frmDXExport.h"
#include "exchange/gui/frmExportAll.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using namespace qfx;

// Drives two export dialogs at a file on a small mounted disk with no room left, then checks the
// message, the dialog's result and the bytes of the file. Each test has oldFileOnAFullDisk write
// the old contents and fill the disk, sets the dialog's controls and clicks its button. The window
// is opened and closed around each test, while the disk is mounted once and shared.
class TestFullDiskDialogs : public QObject, public test::MainWindowFixture
{
    Q_OBJECT

    QTemporaryDir m_work;
    test::SmallDisk m_disk;
    const QByteArray m_old = "The old file, which a failed export must leave alone.\r\n";

    // Gives an empty string if the old file cannot be written whole or the disk cannot be filled;
    // callers check for that before they open a dialog.
    QString oldFileOnAFullDisk(const QString& name)
    {
        // The test before may have left the disk full, with no room for the old file.
        m_disk.clear();
        const QString path = m_disk.path() + u'/' + name;
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(m_old) != m_old.size())
            return {};
        // Closing writes out QFile's buffer, so the old bytes are on the disk before the remaining
        // space is taken.
        f.close();
        return m_disk.fillLeaving(0) ? path : QString();
    }

    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase skips the tests of the class as well.
        if (!m_disk.mount(m_work.filePath(u"disk"_s), 256 * 1024))
            QSKIP("The full-disk dialog tests mount a small tmpfs and need root; they were NOT run.");
    }
    void init() { QVERIFY(OpenWindow()); }
    void cleanup() { CloseWindow(); }

    void drinkExchangeExport()
    {
        const QString path = oldFileOnAFullDisk(u"drinks.qdx"_s);
        QVERIFY(!path.isEmpty());
        gui::frmDXExport d(*m_session, *m_w, m_p);
        test::Child<QRadioButton>(d, u"optSel"_s)->setChecked(true);
        test::Child<QPushButton>(d, u"btnSelectAll"_s)->click();
        test::Child<QLineEdit>(d, u"txtFileName"_s)->setText(path);
        m_p.answers = {platform::MessageAnswer::Yes}; // replace the file
        test::Child<QPushButton>(d, u"cmdOK"_s)->click();

        // The question about replacing the file comes first, so the failure is the last of the
        // two.
        QCOMPARE(m_p.messages.size(), 2);
        const platform::MessageRequest& shown = m_p.messages.last();
        QCOMPARE(shown.icon, platform::MessageIcon::Critical);
        QVERIFY2(shown.text.contains(u"not exported"_s) && shown.text.contains(u"No space left on device"_s),
                 qPrintable(shown.text));
        QVERIFY(d.result() != QDialog::Accepted);
        QCOMPARE(read(path), m_old);
    }

    void textListing()
    {
        const QString path = oldFileOnAFullDisk(u"list.txt"_s);
        QVERIFY(!path.isEmpty());
        gui::frmExportAll d(*m_session, m_p);
        test::Child<QRadioButton>(d, u"optText"_s)->setChecked(true);
        test::Child<QLineEdit>(d, u"FileName"_s)->setText(path);
        test::Child<QPushButton>(d, u"OK"_s)->click();

        QCOMPARE(m_p.messages.size(), 1);
        QCOMPARE(m_p.messages.last().icon, platform::MessageIcon::Critical);
        QVERIFY2(m_p.messages.last().text.contains(u"No space left on device"_s), qPrintable(m_p.messages.last().text));
        QVERIFY(d.result() != QDialog::Accepted);
        QCOMPARE(read(path), m_old);
    }
};

QTEST_MAIN(TestFullDiskDialogs)
#include "test_fulldisk_dialogs.moc"
