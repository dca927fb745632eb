// SPDX-License-Identifier: GPL-3.0-or-later
// The Quick Find box of the main window's toolbar: typing filters the tree after the
// pause, ranked, in the current arrangement; Ctrl+F reaches the box; Esc empties it and
// brings the view back; the drop-down remembers the texts of the run.

#include "support/gui/mainwindow.h"

#include "search/gui/QuickFind.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qfx;

class TestQuickFindBox : public QObject, private test::SharedFolderMainWindowFixture
{
    Q_OBJECT

    QTreeView* tree() const { return m_w->DrinkList(); }
    QString status() const { return test::Text(*m_w, u"StatusBar"_s); }
    gui::QuickFind* box() const { return test::Child<gui::QuickFind>(*m_w, u"QuickFind"_s); }
    QLineEdit* edit() const { return test::Child<QLineEdit>(*m_w, u"QuickFindText"_s); }

    // Types the text as keys and waits for the pause to end in a search.
    void type(const QString& text)
    {
        QTest::keyClicks(edit(), text);
        QTRY_VERIFY_WITH_TIMEOUT(status().contains(u"match"_s), 5000);
    }

private Q_SLOTS:
    void init() { QVERIFY(OpenWindow()); }
    void cleanup() { CloseWindow(); }

    void typingFiltersRanked()
    {
        QVERIFY(box());
        QVERIFY(!box()->accessibleName().isEmpty());
        const QStringList all = test::TreeTexts(*tree());
        type(u"lime gim"_s);
        // "Gimlet" and "Vodka Gimlet" hold "gim" in the name and lime among their lines.
        QCOMPARE(test::TreeTexts(*tree()), (QStringList{u"Gimlet"_s, u"Vodka Gimlet"_s}));
        QCOMPARE(status(), u"2 drinks match 'lime gim'"_s);
        QCOMPARE(test::Text(*m_w, u"DrinkName"_s), u"Gimlet"_s);
        // Esc empties the box and the whole view comes back.
        QTest::keyClick(edit(), Qt::Key_Escape);
        QCOMPARE(edit()->text(), QString());
        QCOMPARE(test::TreeTexts(*tree()), all);
    }

    // The count panel says what the status bar says; a long result shows its first drinks,
    // then all of them in the same order.
    void countPanelAndTheRest()
    {
        type(u"lime"_s);
        const QStringList all = test::TreeTexts(*tree());
        QVERIFY(all.size() >= 2);
        QCOMPARE(status(), u"%1 drinks match 'lime'"_s.arg(all.size()));
        QCOMPARE(test::Text(*m_w, u"DrinkCount"_s), status());

        box()->setFirstScreenRows(1);
        edit()->setText(u"lime"_s);
        box()->FindNow();
        QCOMPARE(test::TreeTexts(*tree()), all.first(1));
        QCOMPARE(test::Text(*m_w, u"DrinkName"_s), all.first());
        QTRY_COMPARE(test::TreeTexts(*tree()), all);
        QCOMPARE(status(), u"%1 drinks match 'lime'"_s.arg(all.size()));
        QCOMPARE(test::Text(*m_w, u"DrinkName"_s), all.first());
        // A newer search drops the rest of an older one.
        edit()->setText(u"lime"_s);
        box()->FindNow();
        QTest::keyClick(edit(), Qt::Key_Escape);
        QTest::qWait(50);
        QVERIFY(test::TreeTexts(*tree()).size() > all.size());
    }

    // After Esc the display shows the drink selected in the whole view: the one that was on
    // display, selected there.
    void escapeKeepsTheDrinkOnDisplay()
    {
        type(u"lime gim"_s);
        QCOMPARE(test::TreeTexts(*tree()), (QStringList{u"Gimlet"_s, u"Vodka Gimlet"_s}));
        m_w->SelectEntry(1);
        m_w->ShowDrink(u"Vodka Gimlet"_s);
        QTest::keyClick(edit(), Qt::Key_Escape);
        QCOMPARE(tree()->currentIndex().data().toString(), u"Vodka Gimlet"_s);
        QCOMPARE(test::Text(*m_w, u"DrinkName"_s), u"Vodka Gimlet"_s);
        QVERIFY(test::Text(*m_w, u"DrinkCount"_s).startsWith(u"Drink "_s));
    }

    void ctrlFFocusesTheBox()
    {
        tree()->setFocus();
        QTest::keyClick(m_w.get(), Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(box()->hasFocus() || edit()->hasFocus());
    }

    void groupedViewKeepsHeadings()
    {
        m_w->RunCommand(u"mnuSortPrimary"_s);
        type(u"lime"_s);
        const QStringList rows = test::TreeTexts(*tree());
        QVERIFY2(rows.contains(u"Gin"_s) && rows.contains(u"  Gimlet"_s), qPrintable(rows.join(u'|')));
        QVERIFY(!rows.contains(u"  Screwdriver"_s));
    }

    void historyKeepsTheLastTexts()
    {
        for (const QString& t : {u"gin"_s, u"vodka"_s, u"gin"_s}) {
            edit()->clear();
            QTest::keyClicks(edit(), t);
            QTest::keyClick(edit(), Qt::Key_Return);
        }
        QCOMPARE(box()->History(), (QStringList{u"gin"_s, u"vodka"_s}));
    }

    // No match empties the list and the display (the whole view left in place would read
    // as every drink matching); Esc brings the view back.
    void nothingFoundSaysSo()
    {
        const QStringList all = test::TreeTexts(*tree());
        type(u"zebra"_s);
        QCOMPARE(status(), u"0 drinks match 'zebra'"_s);
        QCOMPARE(test::Text(*m_w, u"DrinkCount"_s), u"0 drinks match 'zebra'"_s);
        QVERIFY(test::TreeTexts(*tree()).isEmpty());
        QCOMPARE(test::Text(*m_w, u"DrinkName"_s), QString());
        QTest::keyClick(edit(), Qt::Key_Escape);
        QCOMPARE(test::TreeTexts(*tree()), all);
    }
};

QTEST_MAIN(TestQuickFindBox)
#include "test_quickfind.moc"
