// SPDX-License-Identifier: GPL-3.0-or-later
// The unit conversion dialog and the About box, driven by their controls' names.

#include "gui/shared/frmMetricConvert.h"
#include "mainwindow/gui/AboutBox.h"
#include "platform/scripted/scriptedplatform.h"

#include <QApplication>
#include <QScreen>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

using namespace qfx;

// Drives the unit conversion dialog and the About box through their child widgets, found by object
// name, so those names are part of what is checked. QTest runs the private slots in the order they
// are declared and calls a slot ending in _data first to fill the rows for the slot it is named
// after. The conversion tests each build a fresh Convert, set the amount and the two units, run
// the conversion, then read the result box or the messages the scripted platform recorded. The
// About tests need only the box itself, so no state passes from one test to the next.
class TestDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void conversionStartsOnOunceToMilliliter();
    void conversions_data();
    void conversions();
    void conversionRefusals_data();
    void conversionRefusals();
    void editsEmptyTheResult();
    void tabsShowOnePage();
    void aboutThanksToggles();
    void aboutIsCentred();
    void aboutWithoutDatabase();

private:
    struct Convert
    {
        // Has to stay declared before the dialog: members are built in declaration order and
        // destroyed in reverse, so the platform handed to the dialog exists for the dialog's whole
        // life.
        platform::ScriptedPlatform platform;
        gui::frmMetricConvert dialog{platform};
        QLineEdit* source() { return dialog.findChild<QLineEdit*>(QStringLiteral("txtSourceAmount")); }
        QLineEdit* result() { return dialog.findChild<QLineEdit*>(QStringLiteral("txtResultAmount")); }
        QComboBox* from() { return dialog.findChild<QComboBox*>(QStringLiteral("cmbFrom")); }
        QComboBox* to() { return dialog.findChild<QComboBox*>(QStringLiteral("cmbTo")); }
        QPushButton* convert() { return dialog.findChild<QPushButton*>(QStringLiteral("cmdConvert")); }
    };
};

void TestDialogs::conversionStartsOnOunceToMilliliter()
{
    Convert c;
    QCOMPARE(c.dialog.windowTitle(), QStringLiteral("English / Metric Conversion Utility and Reference"));
    QCOMPARE(c.from()->count(), 15);
    QCOMPARE(c.from()->currentText(), QStringLiteral("Ounce"));
    QCOMPARE(c.to()->currentText(), QStringLiteral("milliliter"));
    QVERIFY(c.convert()->isDefault());
    QVERIFY(c.result()->isReadOnly());
}

// Results are compared as text, digit for digit, so these rows fix the number format (up to 15
// significant digits, no trailing zeros) as well as the unit factors. The column names and types
// must match the QFETCH lines in conversions().
void TestDialogs::conversions_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("result");
    QTest::newRow("ounce to ml") << "1"
                                 << "Ounce"
                                 << "milliliter"
                                 << "29.5857988165681";
    QTest::newRow("liter to ounce") << "1"
                                    << "liter"
                                    << "Ounce"
                                    << "33.8";
    // Two jiggers make 3 ounces, so a jigger counts as 1.5 ounces; the negative row below uses the
    // same factor, -2 * 1.5 = -3.
    QTest::newRow("jiggers") << "2"
                             << "Jigger"
                             << "Ounce"
                             << "3";
    QTest::newRow("cup to tablespoons") << "1"
                                        << "Cup"
                                        << "Tablespoon"
                                        << "16";
    QTest::newRow("gallon to liter") << "1"
                                     << "Gallon"
                                     << "liter"
                                     << "3.78698224852071";
    // The result is not 750 because it passes through ounces: 25.4 / 0.0338 = 751.479..., with the
    // same 0.0338 ounces per milliliter that gives 1 / 0.0338 = 29.585... in the first row.
    QTest::newRow("750 ml fifth") << "1"
                                  << "Fifth (750 ml)"
                                  << "milliliter"
                                  << "751.479289940828";
    QTest::newRow("teaspoon to dash") << "1"
                                      << "Teaspoon"
                                      << "Dash"
                                      << "5.33333333333333";
    QTest::newRow("negative") << "-2"
                              << "Jigger"
                              << "Ounce"
                              << "-3";
    QTest::newRow("zero") << "0"
                          << "Cup"
                          << "liter"
                          << "0";
}

void TestDialogs::conversions()
{
    QFETCH(QString, amount);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, result);
    Convert c;
    // Typed key by key, as a user would, so the amount passes through the field's own input
    // handling; conversionRefusals() uses setText instead.
    QTest::keyClicks(c.source(), amount);
    c.from()->setCurrentText(from);
    c.to()->setCurrentText(to);
    QTest::mouseClick(c.convert(), Qt::LeftButton);
    QCOMPARE(c.result()->text(), result);
    QVERIFY(c.platform.messages.isEmpty());
}

void TestDialogs::conversionRefusals_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("message");
    QTest::newRow("letters") << "abc" << 4 << 14 << "The amount you wish to convert is not a valid number.";
    QTest::newRow("empty") << "" << 4 << 14 << "The amount you wish to convert is not a valid number.";
    // Index -1 leaves a combo box with nothing selected. Each row has a single fault, so the order
    // in which the dialog checks its entries is not fixed here.
    QTest::newRow("no from unit") << "1" << -1 << 14 << "Please select the units to convert from.";
    QTest::newRow("no to unit") << "1" << 4 << -1 << "Please select the units to convert to.";
}

void TestDialogs::conversionRefusals()
{
    QFETCH(QString, amount);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, message);
    Convert c;
    c.source()->setText(amount);
    c.from()->setCurrentIndex(from);
    c.to()->setCurrentIndex(to);
    // Calls the handler directly, so the refusal is tested apart from the button.
    c.dialog.cmdConvert_Click();
    QCOMPARE(c.platform.messageTexts(), QStringList{message});
    QVERIFY(c.result()->text().isEmpty());
}

void TestDialogs::editsEmptyTheResult()
{
    Convert c;
    c.source()->setText(QStringLiteral("1"));
    c.dialog.cmdConvert_Click();
    QVERIFY(!c.result()->text().isEmpty());
    // The key lands after the 1 and makes the amount 10, which is why the next conversion gives
    // 295.857988165681, ten times the value for one ounce.
    QTest::keyClick(c.source(), Qt::Key_0);
    QVERIFY(c.result()->text().isEmpty());
    c.dialog.cmdConvert_Click();
    QCOMPARE(c.result()->text(), QStringLiteral("295.857988165681"));
    // A combo box reports a change only when the index differs from the current one, so 12 here
    // and 5 below must be entries other than the ones already selected.
    c.to()->setCurrentIndex(12);
    QVERIFY(c.result()->text().isEmpty());
    c.dialog.cmdConvert_Click();
    c.from()->setCurrentIndex(5);
    QVERIFY(c.result()->text().isEmpty());
}

void TestDialogs::tabsShowOnePage()
{
    Convert c;
    auto* tabs = c.dialog.findChild<QTabBar*>(QStringLiteral("tabConversion"));
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 5);
    // The doubled ampersand shows as a single one; alone it would mark a shortcut key.
    QCOMPARE(tabs->tabText(4), QStringLiteral("Beer && Wine"));
    auto* stack = c.dialog.findChild<QStackedWidget*>();
    // Page names count from 1 and tab indexes from 0, so tab 0 shows Frames(1) and tab 3 shows
    // Frames(4).
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("Frames(1)"));
    tabs->setCurrentIndex(3);
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("Frames(4)"));
    const QList<QLabel*> labels = stack->currentWidget()->findChildren<QLabel*>();
    bool found = false;
    // Non-breaking spaces in the label are turned into plain ones first, or the search text would
    // not match.
    for (QLabel* l : labels)
        found = found || l->text().replace(QChar(0x00A0), u' ').contains(QStringLiteral("1 Miniature = 50 ml"));
    QVERIFY(found);
    // The calculator keeps its state across page changes.
    c.source()->setText(QStringLiteral("2"));
    tabs->setCurrentIndex(0);
    QCOMPARE(c.source()->text(), QStringLiteral("2"));
}

void TestDialogs::aboutThanksToggles()
{
    gui::AboutBox box;
    QCOMPARE(box.windowTitle(), QStringLiteral("About Quaffix"));
    auto* thanks = box.findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* done = box.findChild<QPushButton*>(QStringLiteral("Done"));
    QVERIFY(thanks && done);
    QVERIFY(done->isDefault());
    QCOMPARE(thanks->text(), QStringLiteral("&Thanks to..."));
    // A child of a hidden window is never visible, so the box must be shown before the panel's
    // visibility says anything.
    box.show();
    auto* panel = box.findChild<QWidget*>(QStringLiteral("fraThanks"));
    QVERIFY(!panel->isVisible());
    QTest::mouseClick(thanks, Qt::LeftButton);
    QVERIFY(panel->isVisible());
    QCOMPARE(thanks->text(), QStringLiteral("&Done"));
    QTest::mouseClick(thanks, Qt::LeftButton);
    QVERIFY(!panel->isVisible());
    // The caption comes back with a capital T in "To", unlike the starting one, and the comparison
    // is case-sensitive.
    QCOMPARE(thanks->text(), QStringLiteral("&Thanks To..."));
    QTest::mouseClick(done, Qt::LeftButton);
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), int(QDialog::Accepted));
}

void TestDialogs::aboutIsCentred()
{
    gui::AboutBox box;
    // The box is measured without being shown, so its size and position must already be set once
    // it is constructed.
    const QRect area = box.screen()->availableGeometry();
    QVERIFY(box.width() > 200);
    QVERIFY(box.width() < area.width() && box.height() < area.height());
    // Centred at its real size (the 100-twip rule does not apply: it fits).
    QVERIFY2(qAbs(box.x() - (area.x() + (area.width() - box.width()) / 2)) <= 2, qPrintable(QString::number(box.x())));
    // The halved difference is cut to a whole pixel, for example (1080 - 401) / 2 = 339, so up to
    // 2 pixels of deviation pass.
    QVERIFY2(qAbs(box.y() - (area.y() + (area.height() - box.height()) / 2)) <= 2,
             qPrintable(QString::number(box.y())));
}

void TestDialogs::aboutWithoutDatabase()
{
    gui::AboutBox box;
    auto* database = box.findChild<QLabel*>(QStringLiteral("lblDatabase"));
    QVERIFY(database);
    QCOMPARE(database->text(), QStringLiteral("No drink database is open."));
}

// Supplies a main() that creates the QApplication the widgets need before it runs the slots.
QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
