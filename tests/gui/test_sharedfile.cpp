// SPDX-License-Identifier: GPL-3.0-or-later
// The drink database shared with another program: while the other holds the file's lock the
// window offers Retry, and what the other changed shows once the window looks again.

#include "support/gui/mainwindow.h"

using namespace Qt::StringLiterals;
using namespace qfx;
using platform::MessageAnswer;
using platform::MessageButtons;

class TestSharedFile : public QObject, public test::MainWindowFixture
{
    Q_OBJECT

    QString dbPath() const { return test::DatabaseIn(m_dir->path()); }

    int storedMark(const QString& drink) const
    {
        auto db = db::Database::open(dbPath(), db::OpenMode::ReadOnly);
        if (!db)
            return -1;
        Result<QVariant> v = (*db)->scalar(u"SELECT Marked FROM Drinks WHERE Name = ?1"_s, {{QString(), drink}});
        return v ? v->toInt() : -1;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(OpenWindow());
        m_session->Db().setBusyWait(100);
    }
    void cleanup() { CloseWindow(); }

    // Another connection holds the write lock while the drink on display is marked: after the
    // wait the window offers Retry. Retry (the other finishes meanwhile) marks it; Cancel
    // shows that the database is busy, and nothing changes.
    void busyOffersRetry_data()
    {
        QTest::addColumn<bool>("retry");
        QTest::newRow("retry after the other finished") << true;
        QTest::newRow("cancel") << false;
    }
    void busyOffersRetry()
    {
        QFETCH(bool, retry);
        QCOMPARE(test::Text(*m_w, u"DrinkName"_s), u"Alexander"_s);
        const int before = storedMark(u"Alexander"_s);
        QCOMPARE(before, 1);

        auto other = db::Database::open(dbPath());
        QVERIFY(other);
        auto holding = std::make_unique<db::Transaction>(**other);
        QVERIFY(holding->started());
        QVERIFY((*other)->execute(u"UPDATE Drinks SET Price = Price WHERE ID = 6"_s));
        m_p.onMessage = [&](const platform::MessageRequest& r) {
            if (r.buttons == MessageButtons::RetryCancel && retry)
                QVERIFY(holding->commit());
        };
        m_p.answers << (retry ? MessageAnswer::Retry : MessageAnswer::Cancel);
        m_w->RunCommand(u"mnuMarkMark"_s);
        holding.reset();

        QVERIFY(!m_p.messages.isEmpty());
        QCOMPARE(m_p.messages.first().buttons, MessageButtons::RetryCancel);
        QVERIFY2(m_p.messageTexts().first().contains(u"busy: another program is writing to it"_s),
                 qPrintable(m_p.messageTexts().first()));
        if (retry) {
            QCOMPARE(m_p.messages.size(), 1);
            QCOMPARE(storedMark(u"Alexander"_s), 0);
        } else {
            QCOMPARE(m_p.messages.size(), 2);
            QVERIFY2(m_p.messageTexts().last().contains(u"busy"_s), qPrintable(m_p.messageTexts().last()));
            QCOMPARE(storedMark(u"Alexander"_s), before);
        }
    }

    // Another program renames a drink and changes the one on display: when the window becomes
    // active (or before its next command) the tree and the display show it; without a change
    // nothing is built again.
    void changesElsewhereShowWhenTheWindowLooks_data()
    {
        QTest::addColumn<bool>("byActivation");
        QTest::newRow("window activated") << true;
        QTest::newRow("before a command") << false;
    }
    void changesElsewhereShowWhenTheWindowLooks()
    {
        QFETCH(bool, byActivation);
        auto* tree = test::Child<QTreeView>(*m_w, u"DrinkList"_s);
        test::ClickEntry(*tree, test::FindEntry(*tree, u"Gimlet"_s));
        QCOMPARE(test::Text(*m_w, u"DrinkName"_s), u"Gimlet"_s);
        {
            auto other = db::Database::open(dbPath());
            QVERIFY(other);
            QVERIFY((*other)->execute(u"UPDATE Drinks SET Name = 'Zombie' WHERE Name = 'Screwdriver'"_s));
            QVERIFY((*other)->execute(u"UPDATE Drinks SET Price = 7.25 WHERE Name = 'Gimlet'"_s));
        }
        QVERIFY(!test::TreeTexts(*tree).contains(u"Zombie"_s));
        if (byActivation) {
            // Another window had the focus; the main window gets it back.
            QWidget elsewhere;
            elsewhere.show();
            elsewhere.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
            m_w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
        } else {
            m_w->RunCommand(u"mnuEditCopy"_s);
        }
        QVERIFY(test::TreeTexts(*tree).contains(u"Zombie"_s));
        QVERIFY(!test::TreeTexts(*tree).contains(u"Screwdriver"_s));
        QCOMPARE(test::Text(*m_w, u"DrinkName"_s), u"Gimlet"_s);
        QVERIFY2(test::Text(*m_w, u"txtDrinkPrice"_s).contains(u"7.25"_s),
                 qPrintable(test::Text(*m_w, u"txtDrinkPrice"_s)));
        QCOMPARE(tree->currentIndex().data().toString(), u"Gimlet"_s);
        QVERIFY(m_p.messages.isEmpty());

        // The window's own changes are not another program's.
        m_w->RunCommand(u"mnuMarkMark"_s);
        test::ClickEntry(*tree, test::FindEntry(*tree, u"Alexander"_s));
        QVERIFY(!m_session->ChangedElsewhere());
    }
};

QTEST_MAIN(TestSharedFile)
#include "test_sharedfile.moc"
