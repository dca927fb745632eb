// SPDX-License-Identifier: GPL-3.0-or-later
// The glassware dialog in its two modes, driven by its controls' names.

#include "gui/shared/SelectGlass.h"
#include "platform/scripted/scriptedplatform.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace qfx;

// Drives a dialog of 24 glass choices through its selection and search modes, by mouse and by
// keyboard. Both ways of opening it block until it closes, so a test first queues its clicks and
// checks with whileShown, then calls ShowSelection or ShowSearch and compares the returned code.
// Signals are watched from outside the dialog to tell an accepted choice from a cancelled one.
// Each test builds its own Dialog, within which the last choice carries over from one opening to
// the next.
class TestSelectGlass : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choicesInTwoColumns();
    void opensOnTheShownGlass_data();
    void opensOnTheShownGlass();
    void okSelectsAndCancelKeeps();
    void searchModeKeepsChoiceAndStaysOpenWhenNothingFound();
    void keysChoose_data();
    void keysChoose();
    void enterAcceptsEscapeCancelsTabLeaves();

private:
    struct Dialog
    {
        // Has to come before dialog, whose initializer uses it.
        platform::ScriptedPlatform platform;
        gui::SelectGlass dialog{platform};
        // Choices are found by number, from "Option1(1)" to "Option1(24)"; another number gives
        // null.
        QRadioButton* choice(int n) { return dialog.findChild<QRadioButton*>(QStringLiteral("Option1(%1)").arg(n)); }
        QPushButton* button(const char16_t* name) { return dialog.findChild<QPushButton*>(QString::fromUtf16(name)); }
        // Runs action once the modal loop is running; a dialog the action left open (a failed
        // check returns early) is closed, so that the test goes on.
        void whileShown(std::function<void()> action)
        {
            // Must be queued before the call that opens the dialog, as that call does not return
            // until it closes. The action often closes the dialog itself, so reject() is called
            // just when it is still visible. With &dialog as context, the timer is dropped if the
            // dialog is destroyed first.
            QTimer::singleShot(0, &dialog, [this, action = std::move(action)] {
                action();
                if (dialog.isVisible())
                    dialog.reject();
            });
        }
        // The control that has the keyboard in the dialog.
        QWidget* focused() { return dialog.focusWidget(); }
    };
};

void TestSelectGlass::choicesInTwoColumns()
{
    Dialog d;
    // The dialog is never shown here, so the layout must be made to place its children before
    // their positions can be compared.
    d.dialog.layout()->activate();
    for (int n = 1; n <= 24; ++n)
        QVERIFY2(d.choice(n), qPrintable(QString::number(n)));
    QCOMPARE(d.choice(5)->text(), QStringLiteral("Beer - Mug"));
    QCOMPARE(d.choice(24)->text(), QStringLiteral("Unknown / None"));
    QCOMPARE(d.choice(2)->text(), QStringLiteral("Shot Glass (Pony)"));
    // Left column top to bottom starts with 5, 6, 14; the right column with 18, 4.
    QVERIFY(d.choice(5)->y() < d.choice(6)->y());
    QVERIFY(d.choice(6)->y() < d.choice(14)->y());
    // 18 and 5 head the two columns: same height, with 18 further right. 24 and 22 close them in
    // the same way.
    QCOMPARE(d.choice(18)->y(), d.choice(5)->y());
    QVERIFY(d.choice(18)->x() > d.choice(5)->x());
    QCOMPARE(d.choice(24)->y(), d.choice(22)->y());
    QVERIFY(d.button(u"Done")->isDefault());
    QCOMPARE(d.dialog.windowTitle(), QStringLiteral("Select Glassware"));
}

void TestSelectGlass::opensOnTheShownGlass_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("expected");
    QTest::newRow("collins") << 1 << 1;
    QTest::newRow("unknown") << 24 << 24;
    // Numbers outside 1 to 24 fall back to 24, "Unknown / None": 0, 31 and -3 all end there, while
    // 1 and 24 themselves are kept.
    QTest::newRow("zero") << 0 << 24;
    QTest::newRow("beyond") << 31 << 24;
    QTest::newRow("negative") << -3 << 24;
}

void TestSelectGlass::opensOnTheShownGlass()
{
    QFETCH(int, shown);
    QFETCH(int, expected);
    Dialog d;
    d.whileShown([&] {
        QVERIFY(d.choice(expected)->isChecked());
        QCOMPARE(d.dialog.ChosenGlass(), expected);
        QVERIFY(!d.dialog.findChild<QLabel*>(QStringLiteral("Holder"))->pixmap().isNull());
        d.dialog.Command1_Click();
    });
    QCOMPARE(d.dialog.ShowSelection(shown), int(QDialog::Rejected));
}

void TestSelectGlass::okSelectsAndCancelKeeps()
{
    Dialog d;
    // One spy covers both openings, so a count that is still 1 after the second shows that
    // cancelling sent nothing.
    QSignalSpy selected(&d.dialog, &gui::SelectGlass::glassSelected);
    d.whileShown([&] {
        d.choice(15)->click();
        d.button(u"Done")->click();
    });
    QCOMPARE(d.dialog.ShowSelection(3), int(QDialog::Accepted));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toInt(), 15);

    // Cancel after another click: nothing selected, but the click is remembered for a search.
    d.whileShown([&] {
        d.choice(9)->click();
        d.button(u"Command1")->click();
    });
    QCOMPARE(d.dialog.ShowSelection(3), int(QDialog::Rejected));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(d.dialog.ChosenGlass(), 9);
}

void TestSelectGlass::searchModeKeepsChoiceAndStaysOpenWhenNothingFound()
{
    Dialog d;
    // Chosen before the dialog opens, to show that a search starts from the remembered glass and
    // is not given one.
    d.choice(21)->click();
    QList<int> searched;
    QObject::connect(&d.dialog, &gui::SelectGlass::searchRequested, &d.dialog, [&](int n) {
        searched.append(n);
        // The handler runs inside the click on Done, so the dialog has its answer before it
        // decides whether to close. 21 reports nothing found and keeps it open; 22 reports a find
        // and lets it close as accepted.
        d.dialog.SetSearchFound(n == 22); // only the margarita glass finds drinks
    });
    d.whileShown([&] {
        QCOMPARE(d.dialog.windowTitle(), QStringLiteral("Search by Glassware"));
        QVERIFY(d.choice(21)->isChecked());
        d.button(u"Done")->click(); // nothing found: stays open
        QVERIFY(d.dialog.isVisible());
        d.choice(22)->click();
        d.button(u"Done")->click();
    });
    QCOMPARE(d.dialog.ShowSearch(), int(QDialog::Accepted));
    QCOMPARE(searched, (QList<int>{21, 22}));
    // Search mode lasts for one opening: once closed, the dialog is back in selection mode with
    // its old title.
    QCOMPARE(d.dialog.CurrentMode(), gui::SelectGlass::Mode::Selection);
    QCOMPARE(d.dialog.windowTitle(), QStringLiteral("Select Glassware"));
}

void TestSelectGlass::keysChoose_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    // Up and Down follow one ring: down the left column from 5 to 22, on to 18 at the top of the
    // right column, down to 24 and round to 5. Left and Right stay within a row, such as 14 and 9,
    // and do nothing at the outer edge.
    QTest::newRow("down the left column") << 5 << int(Qt::Key_Down) << 6;
    QTest::newRow("down into the right column") << 22 << int(Qt::Key_Down) << 18;
    QTest::newRow("down from the last, round") << 24 << int(Qt::Key_Down) << 5;
    QTest::newRow("up from the first, round") << 5 << int(Qt::Key_Up) << 24;
    QTest::newRow("up back into the left column") << 18 << int(Qt::Key_Up) << 22;
    QTest::newRow("right, same row") << 14 << int(Qt::Key_Right) << 9;
    QTest::newRow("left, same row") << 9 << int(Qt::Key_Left) << 14;
    QTest::newRow("right at the right edge") << 9 << int(Qt::Key_Right) << 9;
    QTest::newRow("left at the left edge") << 14 << int(Qt::Key_Left) << 14;
    QTest::newRow("home") << 20 << int(Qt::Key_Home) << 5;
    QTest::newRow("end") << 3 << int(Qt::Key_End) << 24;
}

// The dialog opens with the keyboard on the shown glass; a key chooses its neighbour, which
// takes the focus, shows its picture and names it for a screen reader.
void TestSelectGlass::keysChoose()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, expected);
    Dialog d;
    auto* holder = d.dialog.findChild<QLabel*>(QStringLiteral("Holder"));
    d.whileShown([&] {
        QCOMPARE(d.focused(), d.choice(from));
        // Sent to the control that has the focus, as a real key press would be. The choice, the
        // focus and the accessible name must then all have moved to the same glass.
        QTest::keyClick(d.focused(), Qt::Key(key));
        QCOMPARE(d.dialog.ChosenGlass(), expected);
        QVERIFY(d.choice(expected)->isChecked());
        QCOMPARE(d.focused(), d.choice(expected));
        QVERIFY2(holder->accessibleName().contains(gui::SelectGlass::ChoiceCaption(expected)),
                 qPrintable(holder->accessibleName()));
        d.dialog.Command1_Click();
    });
    d.dialog.ShowSelection(from);
}

void TestSelectGlass::enterAcceptsEscapeCancelsTabLeaves()
{
    Dialog d;
    QSignalSpy selected(&d.dialog, &gui::SelectGlass::glassSelected);
    d.whileShown([&] {
        QTest::keyClick(d.focused(), Qt::Key_Down);
        // focused() is asked again because Down has moved the focus from 15 to 1. Return then
        // accepts the new choice, although the focus is on a choice and not on Done.
        QTest::keyClick(d.focused(), Qt::Key_Return);
    });
    QCOMPARE(d.dialog.ShowSelection(15), int(QDialog::Accepted));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toInt(), 1); // below the cocktail glass: the collins glass

    d.whileShown([&] {
        QTest::keyClick(d.focused(), Qt::Key_Up);
        QTest::keyClick(d.focused(), Qt::Key_Escape);
    });
    // Up moved the choice from 15 to 13 before Escape. Cancelling sends no signal, but 13 stays as
    // the remembered choice.
    QCOMPARE(d.dialog.ShowSelection(15), int(QDialog::Rejected));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(d.dialog.ChosenGlass(), 13); // remembered for a later search

    // Tab leaves the choices at once instead of stepping through all 24.
    d.whileShown([&] {
        QTest::keyClick(d.focused(), Qt::Key_Tab);
        // A single Tab goes from the chosen glass straight to Done, so the choices act as one stop
        // in the tab order.
        QCOMPARE(d.focused(), d.button(u"Done"));
        d.dialog.Command1_Click();
    });
    d.dialog.ShowSelection(15);
}

QTEST_MAIN(TestSelectGlass)
#include "test_selectglass.moc"
