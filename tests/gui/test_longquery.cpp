// SPDX-License-Identifier: GPL-3.0-or-later
// A stored query that never ends: the window offers to stop it after a wait, and start-up,
// when its first view was stopped, lets the user go on with the other views or quit.

#include "support/gui/mainwindow.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace qfx;
using gui::Mixomat;
using platform::MessageAnswer;

namespace {

const QString kEndless =
    u"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x AS Name FROM c WHERE x < 0"_s;

} // namespace

class TestLongQuery : public QObject
{
    Q_OBJECT

    static bool prepare(const QTemporaryDir& dir, const QString& query)
    {
        std::unique_ptr<db::Database> d = test::MakeMixomatDatabase(test::DatabaseIn(dir.path()));
        return d && test::Exec(*d, u"UPDATE QueryDefs SET SqlText = ?1 WHERE Name = ?2"_s,
                               {{QString(), kEndless}, {QString(), query}});
    }

private Q_SLOTS:
    // The names view's query runs for ever. The offers to stop it come one after another
    // (No lets it run on), then start-up asks whether to go on.
    void startupOffersStopThenContinueOrQuit_data()
    {
        QTest::addColumn<QString>("answers"); // Y and N, in order
        QTest::addColumn<int>("offers");
        QTest::addColumn<bool>("quit");
        QTest::newRow("stopped at the first offer, go on") << u"YY"_s << 1 << false;
        QTest::newRow("let run once, stopped at the second, go on") << u"NYY"_s << 2 << false;
        QTest::newRow("stopped, then quit") << u"YN"_s << 1 << true;
    }
    void startupOffersStopThenContinueOrQuit()
    {
        QFETCH(QString, answers);
        QFETCH(int, offers);
        QFETCH(bool, quit);
        QTemporaryDir dir;
        QVERIFY(prepare(dir, u"ShowAllName"_s));
        platform::ScriptedPlatform p;
        for (QChar a : answers)
            p.answers << (a == u'Y' ? MessageAnswer::Yes : MessageAnswer::No);
        Session session;
        Mixomat w(session, p, dir.path());
        w.SetStopOfferDelay(200);
        w.Load();

        const QStringList texts = p.messageTexts();
        QCOMPARE(texts.size(), offers + 1);
        for (int i = 0; i < offers; ++i) {
            QVERIFY2(texts.at(i).startsWith(u"The stored query 'ShowAllName' has been running for "_s),
                     qPrintable(texts.at(i)));
            QCOMPARE(p.messages.at(i).buttons, platform::MessageButtons::YesNo);
        }
        QVERIFY2(texts.last().startsWith(u"The stored query 'ShowAllName' was cancelled."_s), qPrintable(texts.last()));
        QVERIFY2(texts.last().contains(u"No to quit"_s), qPrintable(texts.last()));
        // The wait pointer showed while the view was built, and is gone.
        QVERIFY(p.waitCursorShown > 0);
        QCOMPARE(p.waitDepth, 0);
        QCOMPARE(w.QuitRequested(), quit);
        if (quit)
            return;
        // Going on: the database stays open, no drink is shown, and another view works.
        QVERIFY(session.IsOpen());
        QVERIFY(!session.StartupLoading());
        auto* tree = test::Child<QTreeView>(w, u"DrinkList"_s);
        QCOMPARE(test::TopLevelCount(*tree), 0);
        QCOMPARE(test::Text(w, u"DrinkName"_s), QString());
        p.clear();
        w.BuildView(views::ViewKind::Glasses);
        QVERIFY(p.messages.isEmpty());
        QCOMPARE(session.View(), views::ViewKind::Glasses);
        QVERIFY(test::TopLevelCount(*tree) > 0);
    }

    // After start-up, a view command whose query runs for ever is offered for stopping as
    // well; stopping it leaves the tree as it was, with no further message.
    void viewCommandIsOffered()
    {
        QTemporaryDir dir;
        QVERIFY(prepare(dir, u"ShowAllPL"_s));
        platform::ScriptedPlatform p;
        Session session;
        Mixomat w(session, p, dir.path());
        w.SetStopOfferDelay(200);
        w.Load();
        QVERIFY(p.messages.isEmpty());
        auto* tree = test::Child<QTreeView>(w, u"DrinkList"_s);
        const QStringList before = test::TreeTexts(*tree);
        QVERIFY(!before.isEmpty());

        w.RunCommand(u"mnuSortPrimary"_s);
        QCOMPARE(p.messages.size(), 1);
        QVERIFY2(p.messages.first().text.startsWith(u"The stored query 'ShowAllPL' has been running"_s),
                 qPrintable(p.messages.first().text));
        QCOMPARE(test::TreeTexts(*tree), before);
        QCOMPARE(session.View(), views::ViewKind::Names);
        // The window goes on working.
        w.RunCommand(u"mnuSortGlass"_s);
        QCOMPARE(session.View(), views::ViewKind::Glasses);
    }
};

QTEST_MAIN(TestLongQuery)
#include "test_longquery.moc"
