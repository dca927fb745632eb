// SPDX-License-Identifier: GPL-3.0-or-later
// Edit > Undo and Redo in the main window: each change is taken back and made again exactly
// (the drink tables compared as dumps), three steps deep, the menu naming the step; a step
// whose rows another program changed is refused and changes nothing.

#include "drinks/session.h"
#include "mainwindow/gui/frmConvToCat.h"
#include "support/dump.h"
#include "support/gui/mainwindow.h"

#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <functional>

using namespace qfx;
using namespace Qt::Literals::StringLiterals;

#define COMPARE_DUMPS(actual, expected)                                                                                \
    do {                                                                                                               \
        const QString diff = test::DumpDifference(actual, expected);                                                   \
        QVERIFY2(diff.isEmpty(), qPrintable(diff));                                                                    \
    } while (false)

class TestUndo : public QObject, private test::MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void undoRedoThreeDeep_data();
    void undoRedoThreeDeep();
    void changedByAnotherProgramIsRefused();

private:
    QTreeView* tree() { return test::Child<QTreeView>(*m_w, u"DrinkList"_s); }
    QString dump() { return test::DumpDrinkTables(m_session->Db()); }
    // Runs one of the window's changes by its name.
    void act(const QString& what);
};

void TestUndo::init()
{
    QVERIFY(OpenWindow());
}

void TestUndo::cleanup()
{
    CloseWindow();
}

void TestUndo::act(const QString& what)
{
    if (what.startsWith(u"delete "_s)) {
        test::ClickEntry(*tree(), test::FindEntry(*tree(), what.mid(7)));
        m_p.answers = {platform::MessageAnswer::Yes};
        test::Command(*m_w, u"EditDelete"_s)->trigger();
    } else if (what == u"mark all"_s) {
        test::Command(*m_w, u"mnuMarkAll"_s)->trigger();
    } else if (what == u"unmark all"_s) {
        test::Command(*m_w, u"mnuMarkUnMrk"_s)->trigger();
    } else if (what == u"mark"_s) {
        test::ClickEntry(*tree(), test::FindEntry(*tree(), u"Gin Sour"_s));
        test::Command(*m_w, u"mnuMarkMark"_s)->trigger();
    } else if (what == u"convert"_s) {
        QTimer::singleShot(0, m_w.get(), [this] {
            auto* d = m_w->findChild<gui::frmConvToCat*>();
            test::Child<QListWidget>(*d, u"lstCats"_s)->setCurrentRow(0); // "Cocktail"
            test::Child<QPushButton>(*d, u"cmdOK"_s)->click();
        });
        test::Command(*m_w, u"mnuMarkConv"_s)->trigger();
    }
}

void TestUndo::undoRedoThreeDeep_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("lastCaption"); // the Undo item after the last one

    QTest::newRow("deletes and marks") << QStringList{u"delete Gin Sour"_s, u"mark all"_s, u"delete Alexander"_s}
                                       << u"&Undo Delete 'Alexander'"_s;
    QTest::newRow("marks and convert") << QStringList{u"unmark all"_s, u"mark"_s, u"convert"_s}
                                       << u"&Undo Convert to Category 'Cocktail'"_s;
}

void TestUndo::undoRedoThreeDeep()
{
    QFETCH(QStringList, actions);
    QFETCH(QString, lastCaption);
    QAction* undo = test::Command(*m_w, u"EditUndo"_s);
    QAction* redo = test::Command(*m_w, u"EditRedo"_s);
    QVERIFY(!undo->isEnabled());
    QStringList states{dump()};
    for (const QString& a : actions) {
        act(a);
        states << dump();
        QVERIFY2(states.last() != states.at(states.size() - 2), qPrintable(a));
    }
    QCOMPARE(undo->text(), lastCaption);
    QVERIFY(m_p.messages.size() <= 2); // the delete questions only
    for (qsizetype i = actions.size(); i > 0; --i) {
        QVERIFY(undo->isEnabled());
        undo->trigger();
        COMPARE_DUMPS(dump(), states.at(i - 1));
    }
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());
    // A drink deleted and brought back is in the tree again.
    QCOMPARE(test::TopLevelCount(*tree()), 6);
    for (qsizetype i = 1; i <= actions.size(); ++i) {
        redo->trigger();
        COMPARE_DUMPS(dump(), states.at(i));
    }
    QVERIFY(!redo->isEnabled());
}

void TestUndo::changedByAnotherProgramIsRefused()
{
    act(u"mark all"_s);
    {
        Result<std::unique_ptr<db::Database>> other = db::Database::open(test::DatabaseIn(m_dir->path()));
        QVERIFY(other);
        QVERIFY((*other)->execute(u"UPDATE Drinks SET Marked = 0 WHERE ID = 4"_s));
    }
    const QString changed = dump();
    m_p.messages.clear();
    tree()->setFocus();
    QTest::keyClick(tree(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_p.messages.size(), 1);
    QVERIFY(m_p.messages[0].text.contains(u"changed since"_s));
    COMPARE_DUMPS(dump(), changed);
    QVERIFY(test::Command(*m_w, u"EditUndo"_s)->isEnabled()); // the step is still there
}

QTEST_MAIN(TestUndo)
#include "test_undo.moc"
