// SPDX-License-Identifier: GPL-3.0-or-later
// Keys that do what they say: in the main window Ctrl+C copies a selection from a text box
// and Ctrl+A selects all in a box that can be edited, the window's Copy to Clipboard and
// Add... taking them elsewhere; in the ingredient entry every measure has its letter and Tab
// lands on the measure chosen.

#include "editing/gui/AddIngredient.h"
#include "pricing/gui/frmIngredientPrices.h"
#include "pricing/gui/frmIngredientTypes.h"
#include "support/gui/mainwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

using namespace qfx;
using namespace Qt::Literals::StringLiterals;

class TestKeys : public QObject, private test::MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QVERIFY(OpenWindow());
        m_w->activateWindow();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == m_w.get(); }));
    }
    void cleanup() { CloseWindow(); }

    void copyTakesTheSelection()
    {
        QVERIFY(test::Exec(m_session->Db(), u"UPDATE Drinks SET Description = 'Shake with ice.' WHERE ID = 2"_s));
        m_w->ShowDrink(u"Gimlet"_s);
        auto* recipe = test::Child<QTextEdit>(*m_w, u"Description"_s);
        QVERIFY(!recipe->toPlainText().isEmpty());
        recipe->setFocus();
        QVERIFY(recipe->hasFocus());
        // No selection: the window's Copy to Clipboard puts the drink there.
        QApplication::clipboard()->clear();
        QTest::keyClick(recipe, Qt::Key_C, Qt::ControlModifier);
        QVERIFY2(m_p.clipboard.contains(u"Gimlet"_s), qPrintable(m_p.clipboard));
        // A selection: the box copies it, and the window's command stays out of it.
        m_p.clipboard.clear();
        QTextCursor cursor = recipe->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(4, QTextCursor::KeepAnchor);
        recipe->setTextCursor(cursor);
        QTest::keyClick(recipe, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), recipe->toPlainText().left(4));
        QVERIFY(m_p.clipboard.isEmpty());
    }

    void selectAllInAnEditableBox()
    {
        // The drink editor must not open: if it does, it is closed and the test fails.
        bool editorOpened = false;
        QTimer guard;
        connect(&guard, &QTimer::timeout, this, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                editorOpened = true;
                modal->close();
            }
        });
        guard.start(10);
        auto* quickFind = test::Child<QLineEdit>(*m_w, u"QuickFindText"_s);
        quickFind->setFocus();
        QVERIFY(quickFind->hasFocus());
        quickFind->setText(u"gin lime"_s);
        quickFind->setCursorPosition(0);
        QTest::keyClick(quickFind, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(quickFind->selectedText(), u"gin lime"_s);
        QTest::qWait(30);
        QVERIFY(!editorOpened);

        // In a read-only box Ctrl+A is the window's Add... (the editor opens).
        auto* price = test::Child<QLineEdit>(*m_w, u"txtDrinkPrice"_s);
        QVERIFY(price->isReadOnly());
        price->setFocus();
        QTimer::singleShot(0, this, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                editorOpened = modal->objectName() == u"AddDrink";
                modal->close();
            }
        });
        QTest::keyClick(price, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(editorOpened);
    }

    void measuresHaveKeys()
    {
        gui::AddIngredient entry(*m_session, m_p, m_w.get());
        QStringList faults;
        QTimer::singleShot(0, this, [&] {
            entry.activateWindow();
            if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &entry; }))
                faults << u"the entry did not become the active window"_s;
            auto* amount = test::Child<QLineEdit>(entry, u"IngAmount"_s);
            // Alt+J chooses Jigger; Tab from the amount lands on it, not on the first measure.
            QTest::keyClick(&entry, Qt::Key_J, Qt::AltModifier);
            QTest::qWait(200); // a mnemonic clicks its button after a moment
            if (!test::Child<QRadioButton>(entry, u"Jigger"_s)->isChecked())
                faults << u"Alt+J did not choose Jigger"_s;
            amount->setFocus();
            QTest::keyClick(amount, Qt::Key_Tab);
            if (QApplication::focusWidget() != test::Child<QRadioButton>(entry, u"Jigger"_s))
                faults << u"Tab went to %1"_s.arg(QApplication::focusWidget()->objectName());
            // Every measure has a letter of its own.
            QSet<QChar> letters;
            for (QRadioButton* option : entry.findChildren<QRadioButton*>()) {
                const QString text = option->text();
                const qsizetype at = text.indexOf(u'&');
                if (at < 0 || at + 1 >= text.size() || letters.contains(text[at + 1].toLower()))
                    faults << u"no letter of its own: %1"_s.arg(text);
                else
                    letters.insert(text[at + 1].toLower());
            }
            entry.Command1_Click();
        });
        entry.Ask();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
    }

    // Tab leaves the grids of the ingredient price and type dialogs at once.
    void tabLeavesTheGrids_data()
    {
        QTest::addColumn<bool>("prices");
        QTest::newRow("prices") << true;
        QTest::newRow("types") << false;
    }
    void tabLeavesTheGrids()
    {
        QFETCH(bool, prices);
        std::unique_ptr<QDialog> d;
        if (prices)
            d = std::make_unique<gui::frmIngredientPrices>(*m_session, *m_w, m_p, m_w.get());
        else
            d = std::make_unique<gui::frmIngredientTypes>(*m_session, *m_w, m_p, m_w.get());
        d->show();
        d->activateWindow();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == d.get(); }));
        auto* grid = test::Child<QTableWidget>(*d, u"gridIng"_s);
        grid->setFocus();
        QVERIFY(grid->hasFocus());
        QTest::keyClick(grid, Qt::Key_Tab);
        QVERIFY(!grid->hasFocus());
    }
};

QTEST_MAIN(TestKeys)
#include "test_keys.moc"
