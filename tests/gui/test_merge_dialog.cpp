// SPDX-License-Identifier: GPL-3.0-or-later
// The merge dialog, driven by its controls' names: the two boxes, Browse, the counts in the
// signed form, the messages, hidden after a merge that added drinks and kept for the run.

#include "exchange/gui/frmMerge.h"
#include "exchange/merge.h"
#include "drinks/session.h"
#include "support/mergesources.h"
#include "support/gui/mainwindow.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace qfx;
using namespace Qt::Literals::StringLiterals;

// Drives the merge dialog through its named controls and click handlers, then reads the text boxes
// and the requests and messages recorded in m_p. Before each test init opens a main window and
// builds one dialog on it, and cleanup closes the window again. The merge tests feed it either a
// small source database from oldSource or a path that does not exist. The last test drops the
// prepared dialog and goes through the window's Merge command instead.
class TestMergeDialog : public QObject, private test::MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void controls();
    void browse();
    void mergeThenNothingNew();
    void failureKeepsTheDialog();
    void commandKeepsOneDialog();

private:
    QLineEdit* edit(const char16_t* name) { return test::Child<QLineEdit>(*m_d, QString::fromUtf16(name)); }
    QPushButton* button(const char16_t* name) { return test::Child<QPushButton>(*m_d, QString::fromUtf16(name)); }
    QString oldSource();

    gui::frmMerge* m_d = nullptr;
};

void TestMergeDialog::init()
{
    QVERIFY(OpenWindow());
    m_d = new gui::frmMerge(*m_session, *m_w, m_p, m_w.get());
}

void TestMergeDialog::cleanup()
{
    CloseWindow();
    // m_d does not own the dialog, so it is only cleared here and must not be used once the window
    // is closed.
    m_d = nullptr;
}

// Writes a source with three drinks and returns its path, or an empty string when any step fails,
// which callers must check first. "gimlet" differs from the target's "Gimlet" only in case, and
// the merge is expected to count it as a duplicate.
QString TestMergeDialog::oldSource()
{
    const QString file = m_dir->filePath(u"OLD.MDB"_s);
    // The handle is local, so it is released on return, before the dialog reads the file.
    std::unique_ptr<db::Database> src = test::MakeOldestSource(file);
    if (!src)
        return {};
    const QStringList names{u"Zombie"_s, u"gimlet"_s, u"Daiquiri"_s};
    for (const QString& name : names) {
        QList<test::OldSlot> slots;
        test::OldSlot slot;
        slot.ingredient = name == u"gimlet"_s ? u"Gin"_s : u"Light Rum"_s;
        slot.amount = u"1 oz"_s;
        slot.measure = 1.0;
        slots << slot;
        if (!test::AddOldDrink(*src, name, {}, 15, slots))
            return {};
    }
    return file;
}

void TestMergeDialog::controls()
{
    m_d->show();
    QCOMPARE(m_d->windowTitle(), u"Merge Drink Databases"_s);
    QCOMPARE(edit(u"Target")->text(), QDir::toNativeSeparators(test::DatabaseIn(m_dir->path())));
    QVERIFY(edit(u"Target")->isReadOnly());
    QVERIFY(!edit(u"Source")->isReadOnly());
    QCOMPARE(button(u"OK")->text(), u"&Merge"_s);
    QVERIFY(button(u"OK")->isDefault());
    QCOMPARE(button(u"Cancel")->text(), u"&Cancel"_s);
    QCOMPARE(button(u"cmdBrowse")->text(), u"..."_s);
    QVERIFY(button(u"cmdBrowse")->font().bold());
    QCOMPARE(button(u"cmdBrowse")->font().pointSize(), 12);
    QVERIFY(edit(u"txtAdded")->isReadOnly());
    QVERIFY(edit(u"txtDup")->isReadOnly());
    m_d->hide();
}

void TestMergeDialog::browse()
{
    edit(u"Source")->setText(u"keep"_s);
    // Answers are used up in order: the first request is cancelled (nullopt), the second gets a
    // path.
    m_p.fileAnswers = {std::nullopt, m_dir->filePath(u"x.mdb"_s)};
    m_d->cmdBrowse_Click();
    // A cancelled request must leave the typed text alone.
    QCOMPARE(edit(u"Source")->text(), u"keep"_s);
    QCOMPARE(m_p.fileRequests.size(), 1);
    QCOMPARE(m_p.fileRequests[0].title, u"Find Drink Database"_s);
    QCOMPARE(m_p.fileRequests[0].fileName, u"*.MDB"_s);
    QVERIFY(m_p.fileRequests[0].filter.contains(u"*.MDB"_s));
    m_d->cmdBrowse_Click();
    QCOMPARE(edit(u"Source")->text(), QDir::toNativeSeparators(m_dir->filePath(u"x.mdb"_s)));
}

void TestMergeDialog::mergeThenNothingNew()
{
    const QString file = oldSource();
    QVERIFY(!file.isEmpty());
    m_d->show();
    edit(u"Source")->setText(file);
    m_d->OK_Click();
    // The blank is the sign's place in front of a positive number. It also explains the two blanks
    // in "were  2 new" below.
    QCOMPARE(edit(u"txtAdded")->text(), u" 2"_s);
    QCOMPARE(edit(u"txtDup")->text(), u" 1"_s);
    QCOMPARE(m_p.messages.size(), 1);
    QCOMPARE(m_p.messages[0].text, u"There were  2 new drinks added to the database."_s);
    QCOMPARE(m_p.messages[0].title, u"Drink Merge Successful"_s);
    QCOMPARE(m_p.messages[0].icon, platform::MessageIcon::Information);
    QVERIFY(!m_d->isVisible());
    QVERIFY(m_p.eventsProcessed >= 3);
    // Zero means that each wait begun during the merge was also ended.
    QCOMPARE(m_p.waitDepth, 0);
    QVERIFY(m_session->LookupDrink(u"Zombie"_s).value().has_value());

    // The second time every drink is a duplicate: the dialog stays, with its path.
    m_d->show();
    // Zombie and Daiquiri are now in the target too, so 0 added and 3 duplicates account for all
    // three source drinks.
    m_d->OK_Click();
    QCOMPARE(edit(u"Source")->text(), file);
    QCOMPARE(edit(u"txtAdded")->text(), u" 0"_s);
    QCOMPARE(edit(u"txtDup")->text(), u" 3"_s);
    QCOMPARE(m_p.messages.size(), 2);
    QCOMPARE(m_p.messages[1].text, u"There were no new drinks added to the database."_s);
    QCOMPARE(m_p.messages[1].title, u"Drink Merge Successful"_s);
    QVERIFY(m_d->isVisible());
    m_d->Cancel_Click();
    QVERIFY(!m_d->isVisible());
}

void TestMergeDialog::failureKeepsTheDialog()
{
    m_d->show();
    const QString missing = m_dir->filePath(u"nothere.mdb"_s);
    edit(u"Source")->setText(missing);
    m_d->OK_Click();
    QCOMPARE(m_p.messages.size(), 1);
    QCOMPARE(m_p.messages[0].text, MergeNotValidMessage(missing));
    QCOMPARE(m_p.messages[0].title, u"Drink Merge Failed"_s);
    QCOMPARE(m_p.messages[0].icon, platform::MessageIcon::Critical);
    // A failed merge shows a count of zero, not an empty box.
    QCOMPARE(edit(u"txtAdded")->text(), u" 0"_s);
    QVERIFY(m_d->isVisible());
    QVERIFY(button(u"OK")->isEnabled());
}

void TestMergeDialog::commandKeepsOneDialog()
{
    // With the dialog from init gone, findChild below can only find the one the command creates.
    delete m_d;
    m_d = nullptr;
    QAction* merge = test::Command(*m_w, u"Merge"_s);
    QVERIFY(merge && merge->isEnabled());
    QList<gui::frmMerge*> shown;
    // Must be armed before each trigger: the timer fires in the event loop that runs inside
    // trigger(), and there it closes the dialog.
    const auto closeSoon = [&] {
        QTimer::singleShot(0, m_w.get(), [&] {
            auto* d = m_w->findChild<gui::frmMerge*>();
            // A null result is recorded as well, so a missing dialog shows up in the checks below.
            shown << d;
            if (d) {
                d->findChild<QLineEdit*>(u"Source"_s)->setText(u"typed"_s);
                d->Cancel_Click();
            }
        });
    };
    closeSoon();
    merge->trigger();
    closeSoon();
    merge->trigger();
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown[0]);
    // The same address twice means the second command showed the first dialog again.
    QCOMPARE(shown[0], shown[1]);
    QCOMPARE(shown[1]->findChild<QLineEdit*>(u"Source"_s)->text(), u"typed"_s);
}

QTEST_MAIN(TestMergeDialog)
#include "test_merge_dialog.moc"
