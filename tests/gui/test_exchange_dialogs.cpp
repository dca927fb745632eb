// SPDX-License-Identifier: GPL-3.0-or-later
// The Drink Exchange export and import dialogs and Export All Drinks, by their controls' names.

#include "exchange/exportall.h"
#include "exchange/gui/frmDXExport.h"
#include "exchange/gui/frmDXImport.h"
#include "exchange/gui/frmExportAll.h"
#include "drinks/session.h"
#include "support/gui/mainwindow.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace qfx;
using namespace Qt::Literals::StringLiterals;

// Drives the dialogs without showing them: each test builds one on the stack over the fixture's
// session, sets its child widgets, clicks its buttons and reads back labels, files and messages.
// QtTest runs init() before and cleanup() after every test function, so the main window is open
// while a dialog uses it. Questions and file choosers go to m_p, which records what was asked and
// hands back the answers a test has queued. An answer therefore has to be queued before the click
// that needs it.
class TestExchangeDialogs : public QObject, private test::MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void exportOpensOnMarked();
    void exportReplaceAndSelection();
    void importCountsAddUp();
    void importRefusesAndGoesOn();
    void exportAllText();

private:
    QByteArray read(const QString& path);
};

void TestExchangeDialogs::init()
{
    QVERIFY(OpenWindow());
}

void TestExchangeDialogs::cleanup()
{
    CloseWindow();
}

// Gives "<missing>" when the file cannot be opened, so a failed comparison tells a missing file
// from an empty one. The file is opened without the Text flag, which keeps "\r\n" visible to the
// checks on line ends.
QByteArray TestExchangeDialogs::read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void TestExchangeDialogs::exportOpensOnMarked()
{
    gui::frmDXExport d(*m_session, *m_w, m_p);
    QCOMPARE(d.windowTitle(), u"Export Drink Exchange File"_s);
    QVERIFY(test::Child<QRadioButton>(d, u"optMarked"_s)->isChecked());
    QVERIFY(!test::Child<QComboBox>(d, u"cmbCategory"_s)->isEnabled());
    QVERIFY(!test::Child<QListWidget>(d, u"lstDrinks"_s)->isEnabled());
    // The box shows the path with the platform's separators, while the path used to read the file
    // back keeps Qt's forward slashes.
    QCOMPARE(test::Child<QLineEdit>(d, u"txtFileName"_s)->text(),
             QDir::toNativeSeparators(QDir(m_dir->path()).filePath(u"drinks.qdx"_s)));
    QCOMPARE(test::Text(d, u"lblAvailCount"_s), u"6 Drinks"_s);
    QCOMPARE(test::Text(d, u"lblSelCount"_s), u"0 Selected"_s);
    QCOMPARE(test::Child<QComboBox>(d, u"cmbCategory"_s)->currentText(), u"Cocktail"_s);

    test::Child<QPushButton>(d, u"cmdOK"_s)->click();
    const QByteArray file = read(QDir(m_dir->path()).filePath(u"drinks.qdx"_s));
    // Two drinks are in the file and a third is not, which shows that the marked drinks were
    // written and not all six that are available.
    QVERIFY(file.contains("Alexander"));
    QVERIFY(file.contains("Vodka Gimlet"));
    QVERIFY(!file.contains("Screwdriver"));
    QCOMPARE(d.result(), int(QDialog::Accepted));
}

void TestExchangeDialogs::exportReplaceAndSelection()
{
    const QString path = QDir(m_dir->path()).filePath(u"drinks.qdx"_s);
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    // Closing flushes the text to disk, so the dialog finds a finished file under the name it
    // offers.
    old.close();
    gui::frmDXExport d(*m_session, *m_w, m_p);
    // setChecked() emits toggled() but not clicked(), so the list has to follow the button's state
    // and not a mouse click.
    test::Child<QRadioButton>(d, u"optSel"_s)->setChecked(true);
    QVERIFY(test::Child<QListWidget>(d, u"lstDrinks"_s)->isEnabled());
    m_p.answers = {platform::MessageAnswer::No};
    test::Child<QPushButton>(d, u"cmdOK"_s)->click();
    QCOMPARE(m_p.messages.last().text, u"The file drinks.qdx already exists.  Do you want to replace this file?"_s);
    // After No the old content must be untouched, so the question has to come before the file is
    // opened for writing.
    QCOMPARE(read(path), QByteArray("old"));

    test::Child<QPushButton>(d, u"btnSelectAll"_s)->click();
    QCOMPARE(test::Text(d, u"lblSelCount"_s), u"6 Selected"_s);
    test::Child<QPushButton>(d, u"btnClearSelect"_s)->click();
    QCOMPARE(test::Text(d, u"lblSelCount"_s), u"0 Selected"_s);
    m_p.answers = {platform::MessageAnswer::Yes};
    test::Child<QPushButton>(d, u"cmdOK"_s)->click();
    // The two line ends are those of the title and version lines. The old content had none, so
    // this also shows that Yes replaced it.
    QCOMPARE(read(path).count("\r\n"), 2); // nothing selected: the header alone

    test::Child<QLineEdit>(d, u"txtFileName"_s)->clear();
    test::Child<QPushButton>(d, u"cmdOK"_s)->click();
    QCOMPARE(m_p.messages.last().text, u"Please anter a file name."_s);
}

void TestExchangeDialogs::importCountsAddUp()
{
    // The file holds two drinks behind the two header lines, each started by a line of dashes. One
    // is to be added and the other ignored, so both counters move in a single run.
    const QString path = m_dir->filePath(u"in.qdx"_s);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Quaffix Drink Exchange File\r\nVersion:  1\r\n----------\r\n"
            "Name:     Zombie\r\nGlass:    21\r\nCategory: Tiki\r\nIng:      Rum\r\nMAmount:  3 cl\r\n"
            "Amount:   1 oz\r\nMeasure:  1\r\nRecipe:   Shake.\r\n"
            "----------\r\nName:     Gimlet\r\nGlass:    15\r\nCategory: Sour\r\n"
            "Ing:      Gin\r\nMAmount:  6 cl\r\nAmount:   2 oz\r\nMeasure:  2\r\nRecipe:   Shake.\r\n");
    f.close();
    gui::frmDXImport d(*m_session, m_p);
    // The results stay disabled until an import has run, and the same frame is checked again after
    // the click.
    QVERIFY(!test::Child<QGroupBox>(d, u"fraResults"_s)->isEnabled());
    d.SetFileName(path);
    test::Child<QPushButton>(d, u"cmdOK"_s)->click();
    QCOMPARE(test::Child<QLineEdit>(d, u"txtAdded"_s)->text(), u"1"_s);
    QCOMPARE(test::Child<QLineEdit>(d, u"txtIgnored"_s)->text(), u"1"_s);
    QVERIFY(test::Child<QGroupBox>(d, u"fraResults"_s)->isEnabled());
    QVERIFY(test::Child<QPushButton>(d, u"cmdCancel"_s)->isEnabled());
    // The same file again: everything is ignored now, and the counts go on.
    test::Child<QPushButton>(d, u"cmdOK"_s)->click();
    QCOMPARE(test::Child<QLineEdit>(d, u"txtAdded"_s)->text(), u"1"_s);
    // The counts belong to the dialog and not to one run: 1 ignored before plus 2 ignored now
    // gives 3, while the added count stays at 1.
    QCOMPARE(test::Child<QLineEdit>(d, u"txtIgnored"_s)->text(), u"3"_s);
    // Ignored drinks show up in the counts alone; no message is raised for them.
    QVERIFY(m_p.messages.isEmpty());
}

// One dialog takes three refusals in a row: no name, a file without the right header, and a file
// that does not exist. It is not rebuilt in between, so each refusal has to leave it ready for the
// next try.
void TestExchangeDialogs::importRefusesAndGoesOn()
{
    gui::frmDXImport d(*m_session, m_p);
    test::Child<QPushButton>(d, u"cmdOK"_s)->click();
    QCOMPARE(m_p.messages.last().text, u"Please enter the name of the file to import."_s);
    const QString bad = m_dir->filePath(u"bad.qdx"_s);
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Not a drink file\r\n");
    f.close();
    d.SetFileName(bad);
    test::Child<QPushButton>(d, u"cmdOK"_s)->click();
    QCOMPARE(m_p.messages.last().text, u"This file is not a valid Quaffix Drink Exchange file."_s);
    d.SetFileName(m_dir->filePath(u"missing.qdx"_s));
    test::Child<QPushButton>(d, u"cmdOK"_s)->click();
    QCOMPARE(m_p.messages.last().text, u"Could not open file "_s + m_dir->filePath(u"missing.qdx"_s));
    m_p.fileAnswers = {bad};
    test::Child<QPushButton>(d, u"cmdBrowse"_s)->click();
    QCOMPARE(m_p.fileRequests.last().title, u"Find Drink Exchange Files"_s);
    // The last name set was that of the missing file, so finding the bad one here proves that the
    // chooser's answer reached the box.
    QCOMPARE(test::Child<QLineEdit>(d, u"txtFileName"_s)->text(), bad);
}

void TestExchangeDialogs::exportAllText()
{
    gui::frmExportAll d(*m_session, m_p);
    QCOMPARE(d.windowTitle(), u"Export All Drinks"_s);
    QVERIFY(test::Child<QRadioButton>(d, u"optText"_s)->isChecked());
    test::Child<QPushButton>(d, u"OK"_s)->click();
    QCOMPARE(m_p.messages.last().text, u"Please enter a file name."_s);
    const QString path = m_dir->filePath(u"list.txt"_s);
    test::Child<QLineEdit>(d, u"FileName"_s)->setText(path);
    test::Child<QPushButton>(d, u"OK"_s)->click();
    QVERIFY(read(path).startsWith("Alexander\r\nShake with ice.\r\nStrain into a cocktail glass.\r\n"));
    // A file that cannot be created: the message of its own, under the export's title.
    const QString nowhere = m_dir->filePath(u"no-such-folder/list.txt"_s);
    test::Child<QLineEdit>(d, u"FileName"_s)->setText(nowhere);
    test::Child<QPushButton>(d, u"OK"_s)->click();
    // The expected text comes from the function in exportall.h, so rewording the message there
    // does not break this check.
    QCOMPARE(m_p.messages.last().text, exchange::CouldNotCreateMessage(nowhere));
    QCOMPARE(m_p.messages.last().title, u"Export Drinks"_s);
    QCOMPARE(m_p.messages.last().icon, platform::MessageIcon::Critical);

    test::Child<QRadioButton>(d, u"optComma"_s)->setChecked(true);
    test::Child<QPushButton>(d, u"OK"_s)->click();
    // No name is entered for the comma format. The box was last given a path in a folder that does
    // not exist, yet the table is expected as DRINKS.CSV directly in the fixture's folder.
    QVERIFY(read(m_dir->filePath(u"DRINKS.CSV"_s)).startsWith("\"ID\",\"Name\""));
}

QTEST_MAIN(TestExchangeDialogs)
#include "test_exchange_dialogs.moc"
