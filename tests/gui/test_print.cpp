// SPDX-License-Identifier: GPL-3.0-or-later
// The print dialog driven by its controls' names, the print commands, and the PDF files the
// Qt page printer writes for every layout, read back with pdftotext.

#include "gui/commandtable.h"
#include "drinks/drinkhost.h"
#include "drinks/session.h"
#include "platform/scripted/scriptedplatform.h"
#include "printing/gui/frmPrint.h"
#include "printing/gui/printingcommands.h"
#include "printing/gui/qtpageprinter.h"
#include "testing/recordingprinter.h"
#include "support/fixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabBar>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QSignalSpy>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace qfx;
using print::Layout;

// Checks the print dialog and the page layouts against one temporary database of forty drinks,
// filled once and then read by the test functions through a shared Session. Dialog tests build a
// Dialog fixture, in which a scripted platform gives the answers a user would give and a factory
// hands out a recording printer instead of a real one. They fill the drink list, click controls
// found by object name, and read back what was recorded. The PDF tests go past the dialog and call
// RunLayout with a QtPagePrinter that writes into the temporary folder. The macro here lets QTest
// carry a Layout in a data column.
Q_DECLARE_METATYPE(qfx::print::Layout)

namespace {

// Stands in for the main window, so that the dialog and the commands can be built without one.
// Actions do nothing and queries give empty answers, while the two permission queries answer true
// so that they hold nothing back.
class StubHost : public DrinkHost
{
public:
    void ShowDrink(const QString&) override {}
    void ShowMark(int) override {}
    void SetDrinkIndex() override {}
    void FillTree(const views::TreePictures&, const QList<views::TreeEntry>&) override {}
    QList<views::TreeEntry> TreeEntries() const override { return {}; }
    // -1 is no index into the empty list that TreeEntries returns, so the two answers agree.
    qsizetype SelectedEntry() const override { return -1; }
    void BuildView(views::ViewKind) override {}
    void ShowAllDrinks() override {}
    QString CurrentDrinkName() const override { return {}; }
    void SetStatusText(const QString&) override {}
    QString StatusText() const override { return {}; }
    bool AddEditAllowedByView() const override { return true; }
    bool MarkEnabled() const override { return true; }
    void SelectEntry(qsizetype) override {}
    void RemoveEntry(qsizetype) override {}
    display::DisplayTexts DisplayedTexts() const override { return {}; }
    void PutTreeEntry(qsizetype, const QString&) override {}
};

// Forty drinks "Drink 01" .. "Drink 40", each with two lines; 03 and 07 marked; 40 without
// lines (no print data).
bool FillDatabase(db::Database& d)
{
    // The category and both ingredients go in before the loop adds the drinks and lines that refer
    // to them by number. The && chain stops at the first insert that fails.
    bool ok = test::AddCategory(d, 1, u"Cocktail"_s) && test::AddIngredient(d, 1, u"Gin"_s, 0, {}, {}, {}, true) &&
              test::AddIngredient(d, 2, u"Lime Juice"_s);
    for (int i = 1; ok && i <= 40; ++i) {
        // The number is padded to two digits, so 3 becomes "Drink 03" and sorting by name gives
        // the same order as sorting by number. i % 24 stays within 0 to 23: drink 23 gets 23,
        // drink 24 gets 0 and drink 25 gets 1.
        ok = test::AddDrink(d, i, u"Drink %1"_s.arg(i, 2, 10, QChar(u'0')), i % 24, 1, i == 3 || i == 7, 0, 5.5, 1.25,
                            u"Shake with ice and strain into a chilled glass."_s);
        // The result of AddDrink is tested before the next line overwrites ok; otherwise a failed
        // drink could be hidden by lines that went in.
        if (ok && i < 40)
            ok = test::AddLine(d, i, 1, 1, u"2 oz"_s, 2.0) && test::AddLine(d, i, 2, 2, u"1 oz"_s, 1.0);
    }
    return ok;
}

} // namespace

class TestPrint : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir and so destroyed before it: the session is gone by the time the folder
    // holding its database file is removed.
    Session m_session;
    StubHost m_host;

    // One dialog with everything a test needs to drive it and see the outcome. Each test makes its
    // own, so choices made in one do not carry over to the next.
    struct Dialog
    {
        // Must stay above dialog, whose constructor receives it; this order also keeps it alive
        // until the dialog has been destroyed.
        platform::ScriptedPlatform platform;
        gui::frmPrint dialog;
        // Not owned: it points into the printer handed over to the dialog. It stays null until the
        // factory is called, which is how a test sees that no printing began.
        print::RecordingPrinter* recorder = nullptr;
        QStringList factoryCalls;

        Dialog(Session& s, DrinkHost& h) : dialog(s, h, platform)
        {
            // The lambda keeps a pointer to this struct, so a Dialog has to stay where it was
            // built. Every call adds one "printer|pdf" entry, so the list shows how often a
            // printer was asked for and with which arguments.
            dialog.setPrinterFactory([this](const QString& printer, const QString& pdf) {
                factoryCalls << printer + u'|' + pdf;
                auto r = std::make_unique<print::RecordingPrinter>();
                // The raw pointer is taken before the move below, after which r is empty.
                recorder = r.get();
                // The explicit base type sets the lambda's return type; a plain return of r would
                // give a pointer to RecordingPrinter instead.
                return std::unique_ptr<print::PagePrinter>(std::move(r));
            });
        }
        template <class W>
        W* get(const QString& name)
        {
            // Both the object name and the type W have to match. A control of another type counts
            // as missing, gives null and is named in the test log.
            W* w = dialog.findChild<W*>(name);
            if (!w)
                qWarning("no control %s", qPrintable(name));
            return w;
        }
        QString selCount() { return get<QLabel>(u"lblSelCount"_s)->text(); }
    };

private Q_SLOTS:
    void initTestCase();
    void opensWithTheDefaults();
    void formatsAreOneChoiceAcrossPages();
    void selectionCounts();
    void filterShowsMatchingNames();
    void mnemonicsAreDistinct();
    void paperSizeCheckKeepsTheDialogOpen_data();
    void paperSizeCheckKeepsTheDialogOpen();
    void printRunsTheChosenLayout();
    void pdfEntryAsksForTheFile();
    void commandsPreselectTheMarkedDrinks();
    void pdfForEveryLayout_data();
    void pdfForEveryLayout();
    void pdfWriteFailureIsReported();
};

// QTest runs this once before the test functions and runs none of them if it fails, so they can
// take an open session for granted.
void TestPrint::initTestCase()
{
    QVERIFY(m_dir.isValid());
    {
        // The inner block destroys the fixture's database object before the session opens the same
        // file.
        std::unique_ptr<db::Database> d = test::MakeBareFixtureDatabase(m_dir.filePath(u"DRINKS96.MDB"_s));
        QVERIFY(d);
        QVERIFY(FillDatabase(*d));
    }
    QVERIFY(m_session.Open(m_dir.filePath(u"DRINKS96.MDB"_s)));
}

void TestPrint::opensWithTheDefaults()
{
    Dialog d(m_session, m_host);
    d.dialog.Fill(print::AllDrinkNames(m_session.Db()).value());
    QCOMPARE(d.dialog.windowTitle(), u"Print Drinks"_s);
    QVERIFY(d.get<QRadioButton>(u"Condensed"_s)->isChecked());
    for (const QString& c : {u"chkPrintGlasses"_s, u"chkPrintCat"_s, u"chkPrintDrinkPrice"_s, u"chkPrintDrinkCost"_s,
                             u"chkHighlightIng"_s})
        QVERIFY2(d.get<QCheckBox>(c)->isChecked(), qPrintable(c));
    QCOMPARE(d.get<QLineEdit>(u"txtCustWidth"_s)->text(), u"8.5"_s);
    QCOMPARE(d.get<QLineEdit>(u"txtCustHeight"_s)->text(), u"11"_s);
    // The custom size belongs to another format than Condensed, the one checked at the start, so
    // its fields show their defaults but take no input.
    QVERIFY(!d.get<QLineEdit>(u"txtCustWidth"_s)->isEnabled());
    QCOMPARE(d.get<QLabel>(u"lblAvailCount"_s)->text(), u"40 Drinks"_s);
    QCOMPARE(d.selCount(), u"0 Selected"_s);
    QCOMPARE(d.get<QTabBar>(u"tsPrint"_s)->currentIndex(), 0);
    QVERIFY(d.get<QPushButton>(u"Done"_s)->isDefault());
    // The PDF entry is always offered, so there is always a way to print: no message.
    auto* printers = d.get<QComboBox>(u"AvailPrinters"_s);
    QVERIFY(printers->findText(print::QtPagePrinter::PdfEntry()) >= 0);
    QVERIFY(d.platform.messages.isEmpty());
}

// Qt makes radio buttons exclude each other by themselves just among children of one parent.
// Formats on different pages therefore need the dialog's own handling, and this test crosses pages
// in both directions to see it work.
void TestPrint::formatsAreOneChoiceAcrossPages()
{
    Dialog d(m_session, m_host);
    auto* tabs = d.get<QTabBar>(u"tsPrint"_s);
    tabs->setCurrentIndex(2);
    QCOMPARE(d.dialog.findChild<QStackedWidget*>()->currentWidget()->objectName(), u"pnlSpecial"_s);
    d.get<QRadioButton>(u"optIndexCards"_s)->click();
    QCOMPARE(d.dialog.chosenLayout(), Layout::IndexCards);
    QVERIFY(!d.get<QRadioButton>(u"Condensed"_s)->isChecked());
    tabs->setCurrentIndex(0);
    // The control's name differs from its layout: Abbrev selects Layout::Booklet.
    d.get<QRadioButton>(u"Abbrev"_s)->click();
    QVERIFY(!d.get<QRadioButton>(u"optIndexCards"_s)->isChecked());
    QCOMPARE(d.dialog.chosenLayout(), Layout::Booklet);
    d.get<QRadioButton>(u"optIndex"_s)->click();
    // Of the formats clicked here, optIndex opens the size fields, and moving on to optBC has to
    // close them again.
    QVERIFY(d.get<QLineEdit>(u"txtCustWidth"_s)->isEnabled());
    QVERIFY(d.get<QLineEdit>(u"txtCustHeight"_s)->isEnabled());
    d.get<QRadioButton>(u"optBC"_s)->click();
    QVERIFY(!d.get<QLineEdit>(u"txtCustHeight"_s)->isEnabled());
    QCOMPARE(d.dialog.chosenLayout(), Layout::BusinessCards);
}

void TestPrint::selectionCounts()
{
    Dialog d(m_session, m_host);
    d.dialog.Fill(print::AllDrinkNames(m_session.Db()).value());
    d.get<QPushButton>(u"btnSelectAll"_s)->click();
    QCOMPARE(d.selCount(), u"40 Selected"_s);
    QCOMPARE(d.dialog.selectedDrinks().size(), 40);
    d.get<QPushButton>(u"btnClearSelect"_s)->click();
    QCOMPARE(d.selCount(), u"0 Selected"_s);
    // A click toggles one entry.
    auto* list = d.get<QListWidget>(u"PrintDrinkList"_s);
    // visualItemRect gives viewport coordinates, so the click must go to the viewport and not to
    // the list itself. Row 1 is the second entry, "Drink 02".
    const QRect r = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(d.selCount(), u"1 Selected"_s);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    QCOMPARE(d.selCount(), u"2 Selected"_s);
    QCOMPARE(d.dialog.selectedDrinks(), (QStringList{u"Drink 02"_s, u"Drink 03"_s}));
    // The same spot as the first click: "Drink 02" is dropped, "Drink 03" stays, and the count
    // goes from 2 to 1.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(d.selCount(), u"1 Selected"_s);
}

void TestPrint::filterShowsMatchingNames()
{
    Dialog d(m_session, m_host);
    d.dialog.Fill(print::AllDrinkNames(m_session.Db()).value());
    auto* list = d.get<QListWidget>(u"PrintDrinkList"_s);
    auto* filter = d.get<QLineEdit>(u"txtFilter"_s);
    QVERIFY(!filter->accessibleName().isEmpty());
    list->item(0)->setSelected(true); // Drink 01
    // Typed in lower case to show that case does not matter. "Drink 21" holds a 1 but not "drink
    // 1", so it is hidden along with "Drink 01".
    QTest::keyClicks(filter, u"drink 1"_s);
    QStringList shown;
    // Filtering hides items and does not remove them, so count() still covers the whole list and
    // each item has to be asked whether it is hidden.
    for (int i = 0; i < list->count(); ++i)
        if (!list->item(i)->isHidden())
            shown << list->item(i)->text();
    QCOMPARE(shown.size(), 10); // Drink 10 .. Drink 19
    QVERIFY(shown.contains(u"Drink 10"_s) && !shown.contains(u"Drink 01"_s));
    // Select All takes what is shown; what was selected before stays selected.
    d.get<QPushButton>(u"btnSelectAll"_s)->click();
    // Ten shown entries plus "Drink 01", which was selected before the filter hid it, make 11. A
    // hidden entry therefore still counts and would still be printed.
    QCOMPARE(d.selCount(), u"11 Selected"_s);
    QVERIFY(d.dialog.selectedDrinks().contains(u"Drink 01"_s));
    filter->clear();
    for (int i = 0; i < list->count(); ++i)
        QVERIFY(!list->item(i)->isHidden());
    QCOMPARE(d.dialog.selectedDrinks().size(), 11);
}

// No two controls of the dialog answer the same Alt letter.
void TestPrint::mnemonicsAreDistinct()
{
    Dialog d(m_session, m_host);
    QMap<QChar, QString> seen;
    QStringList clashes;
    // Takes the character after the first '&' as the shortcut letter, in lower case so that
    // "&Print" and "&preview" would clash. A caption without '&', or with it at the very end, has
    // no letter and is passed over.
    const auto take = [&](const QString& caption, const QString& who) {
        const qsizetype at = caption.indexOf(u'&');
        if (at < 0 || at + 1 >= caption.size())
            return;
        const QChar letter = caption.at(at + 1).toLower();
        if (seen.contains(letter))
            clashes << u"%1: %2 and %3"_s.arg(letter).arg(seen.value(letter), who);
        // After a clash the later control replaces the earlier one, so a third with the same
        // letter is reported against the second.
        seen.insert(letter, who);
    };
    // findChildren also reaches controls on pages that are not in front, so letters are compared
    // across the whole dialog and not just the visible page.
    for (QAbstractButton* b : d.dialog.findChildren<QAbstractButton*>())
        take(b->text(), b->objectName());
    for (QLabel* l : d.dialog.findChildren<QLabel*>())
        take(l->text(), l->text());
    auto* tabs = d.get<QTabBar>(u"tsPrint"_s);
    for (int i = 0; i < tabs->count(); ++i)
        take(tabs->tabText(i), tabs->tabText(i));
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
}

void TestPrint::paperSizeCheckKeepsTheDialogOpen_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<bool>("prints");
    // Width 9 is refused while 8.5 with the same height passes, so this pair of rows holds the
    // limit between the two.
    QTest::newRow("9 wide") << "9"
                            << "11" << false;
    QTest::newRow("not a number") << "x"
                                  << "11" << false;
    QTest::newRow("defaults") << "8.5"
                              << "11" << true;
    QTest::newRow("half letter") << "5.5"
                                 << "8.5" << true;
}

void TestPrint::paperSizeCheckKeepsTheDialogOpen()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(bool, prints);
    Dialog d(m_session, m_host);
    d.dialog.Fill(print::AllDrinkNames(m_session.Db()).value(), {u"Drink 05"_s});
    d.get<QRadioButton>(u"optIndex"_s)->click();
    d.get<QLineEdit>(u"txtCustWidth"_s)->setText(width);
    d.get<QLineEdit>(u"txtCustHeight"_s)->setText(height);
    // Queued before the click, because the click runs the whole print and the platform must have
    // its answer ready by then.
    d.platform.fileAnswers << std::optional<QString>(m_dir.filePath(u"index.pdf"_s));
    d.dialog.show();
    d.get<QPushButton>(u"Done"_s)->click();
    // A refused size gives one beep and no message, leaves the dialog open and never reaches the
    // printer factory. An accepted one prints silently and closes the dialog.
    QCOMPARE(d.platform.beeps, prints ? 0 : 1);
    QCOMPARE(d.dialog.isVisible(), !prints);
    QCOMPARE(d.platform.messages.size(), 0);
    QCOMPARE(d.recorder != nullptr, prints);
    // recorder is null in the refused rows, so the paper width can be read just after a print.
    if (prints)
        QCOMPARE(d.recorder->paperWidth, width.toDouble());
}

void TestPrint::printRunsTheChosenLayout()
{
    Dialog d(m_session, m_host);
    // The names are given out of order on purpose: 07 comes before 03 here, and the positions
    // checked below show that printing follows the list. Drink 40 counts as selected although it
    // has nothing to print.
    d.dialog.Fill(print::AllDrinkNames(m_session.Db()).value(), {u"Drink 07"_s, u"Drink 03"_s, u"Drink 40"_s});
    QCOMPARE(d.selCount(), u"3 Selected"_s);
    d.get<QLineEdit>(u"ReportTitle"_s)->setText(u"Party"_s);
    d.get<QCheckBox>(u"chkPrintGlasses"_s)->setChecked(false);
    d.get<QRadioButton>(u"optSmallRotary"_s)->click();
    auto* printers = d.get<QComboBox>(u"AvailPrinters"_s);
    printers->setCurrentIndex(printers->count() - 1); // the PDF entry
    d.platform.fileAnswers << std::optional<QString>(m_dir.filePath(u"cards.pdf"_s));
    // The spy has to exist before the click, since it records just the signals sent after its
    // creation.
    QSignalSpy printed(&d.dialog, &gui::frmPrint::printed);
    d.dialog.show();
    d.get<QPushButton>(u"Done"_s)->click();
    QVERIFY(!d.dialog.isVisible());
    QCOMPARE(d.factoryCalls, QStringList{print::QtPagePrinter::PdfEntry() + u'|' + m_dir.filePath(u"cards.pdf"_s)});
    QVERIFY(d.recorder);
    // In list order; the drink without lines takes no card; no pictures.
    QCOMPARE_LT(d.recorder->find(u"Drink 03"_s)->x, d.recorder->find(u"Drink 07"_s)->x);
    QVERIFY(!d.recorder->find(u"Drink 40"_s));
    QVERIFY(d.recorder->pictures().isEmpty());
    // Three were selected but 40 has no lines, so two are reported. value(0) gives an empty result
    // when no signal came, which makes this fail as 0 instead of reading past the end.
    QCOMPARE(printed.value(0).value(0).toInt(), 2);
    // Depth 0 means that every wait cursor set during the run was taken back; the next check shows
    // that one was set at all.
    QCOMPARE(d.platform.waitDepth, 0);
    QVERIFY(d.platform.waitCursorShown > 0);

    // The dialog keeps the format and the options for the next opening.
    d.dialog.Fill(print::AllDrinkNames(m_session.Db()).value());
    QVERIFY(d.get<QRadioButton>(u"optSmallRotary"_s)->isChecked());
    QVERIFY(!d.get<QCheckBox>(u"chkPrintGlasses"_s)->isChecked());
    QCOMPARE(d.get<QTabBar>(u"tsPrint"_s)->currentIndex(), 0);

    // A failing run says so and the dialog closes.
    d.dialog.setPrinterFactory([](const QString&, const QString&) {
        auto r = std::make_unique<print::RecordingPrinter>();
        // The failure is set for the end of the document, so the layout has already been drawn
        // when the error comes up. ErrPrinter appears as -401 in the message.
        r->failEnd = Error(ErrPrinter, u"No space left on device"_s);
        return std::unique_ptr<print::PagePrinter>(std::move(r));
    });
    d.platform.fileAnswers << std::optional<QString>(m_dir.filePath(u"cards2.pdf"_s));
    // The second Fill named no drinks to select, so something has to be selected again before this
    // run.
    d.get<QPushButton>(u"btnSelectAll"_s)->click();
    d.dialog.show();
    d.get<QPushButton>(u"Done"_s)->click();
    QCOMPARE(d.platform.messageTexts().value(0),
             u"There was an error during printing.  Error Number: -401,  Description: No space left on device"_s);
    QVERIFY(!d.dialog.isVisible());
}

void TestPrint::pdfEntryAsksForTheFile()
{
    Dialog d(m_session, m_host);
    d.dialog.Fill(print::AllDrinkNames(m_session.Db()).value(), {u"Drink 01"_s});
    auto* printers = d.get<QComboBox>(u"AvailPrinters"_s);
    printers->setCurrentIndex(printers->findText(print::QtPagePrinter::PdfEntry()));
    d.platform.fileAnswers << std::nullopt; // cancelled
    d.dialog.show();
    d.get<QPushButton>(u"Done"_s)->click();
    QCOMPARE(d.platform.fileRequests.size(), 1);
    QVERIFY(d.platform.fileRequests[0].filter.contains(u"*.pdf"_s));
    QVERIFY(d.dialog.isVisible());
    // Cancelling the file question comes before any printer is made, and the dialog stays open so
    // that the user can choose again or leave with Command1.
    QVERIFY(d.factoryCalls.isEmpty());
    d.get<QPushButton>(u"Command1"_s)->click();
    QVERIFY(!d.dialog.isVisible());
    QVERIFY(d.factoryCalls.isEmpty());
}

void TestPrint::commandsPreselectTheMarkedDrinks()
{
    gui::CommandTable table;
    table.AddMenu(u"mnuFile"_s, u"&File"_s);
    gui::AddPrintingCommands(table);
    QVERIFY(table.Check());
    const gui::CommandRow& all = table.Get(u"FilePrint"_s);
    QCOMPARE(all.shortcut, QKeySequence(Qt::CTRL | Qt::Key_P));
    QCOMPARE(all.toolKey, u"toolPrint"_s);
    QVERIFY(all.run);
    QVERIFY(table.Get(u"mnuFilePrintMarked"_s).run);

    platform::ScriptedPlatform platform;
    QWidget window;
    gui::CommandContext ctx{m_session, m_host, platform, window, m_dir.path()};
    for (const auto& [name, selected] :
         {std::pair{u"FilePrint"_s, u"0 Selected"_s}, std::pair{u"mnuFilePrintMarked"_s, u"2 Selected"_s}}) {
        QString seen, avail;
        // run(ctx) does not return while the dialog is open, so the checks are queued first and
        // run from the dialog's own event loop. reject() then ends that loop. The texts are copied
        // out to be compared after the command has returned.
        QTimer::singleShot(0, &window, [&] {
            auto* dlg = window.findChild<gui::frmPrint*>();
            QVERIFY(dlg);
            seen = dlg->findChild<QLabel*>(u"lblSelCount"_s)->text();
            avail = dlg->findChild<QLabel*>(u"lblAvailCount"_s)->text();
            dlg->reject();
        });
        table.Get(name).run(ctx);
        // The plain command starts with nothing selected even though marked drinks exist; the
        // other one selects 03 and 07, the two that FillDatabase marked.
        QCOMPARE(seen, selected);
        QCOMPARE(avail, u"40 Drinks"_s);
    }
    // One dialog, kept between uses.
    QCOMPARE(window.findChildren<gui::frmPrint*>().size(), 1);
}

void TestPrint::pdfForEveryLayout_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<int>("pages");
    // Nine drinks with print data.
    QTest::newRow("condensed") << Layout::Condensed << 2;
    QTest::newRow("booklet") << Layout::Booklet << 1;
    QTest::newRow("index") << Layout::Index << 9;
    QTest::newRow("business") << Layout::BusinessCards << 1;
    // With a fixed number of cards to a page, two pages for nine cards mean five to eight on a
    // page, and three pages mean three or four.
    QTest::newRow("smallrotary") << Layout::SmallRotaryCards << 2;
    QTest::newRow("largerotary") << Layout::LargeRotaryCards << 3;
    QTest::newRow("indexcards") << Layout::IndexCards << 3;
}

void TestPrint::pdfForEveryLayout()
{
    QFETCH(Layout, layout);
    QFETCH(int, pages);
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QString path = m_dir.filePath(print::LayoutWord(layout) + u".pdf"_s);
    QStringList names;
    // Ten names are asked for, but drink 40 has no lines, so the summary must say 9.
    for (int i = 31; i <= 40; ++i)
        names << u"Drink %1"_s.arg(i);
    std::unique_ptr<print::QtPagePrinter> p = print::QtPagePrinter::ForPdf(path);
    print::LookupDrinkSource drinks(m_session.Db());
    print::PrintOptions o;
    o.title = u"Garden Party"_s;
    const Result<print::PrintSummary> run = print::RunLayout(layout, *p, drinks, names, o);
    // The error text is read just when the run failed, since a successful result holds no error.
    QVERIFY2(run, run ? "" : qPrintable(run.error().text));
    QCOMPARE(run->drinks, 9);
    QCOMPARE(run->pages, pages);
    // Destroys the printer before another process opens the file, so that nothing here still holds
    // it.
    p.reset();

    QProcess text;
    // -layout keeps text that stands side by side on one line, which the search for "2 oz Gin"
    // relies on; the final "-" sends the text to standard output.
    text.start(pdftotext, {u"-layout"_s, path, u"-"_s});
    QVERIFY(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    for (int i = 31; i <= 39; ++i)
        QVERIFY2(out.contains(u"Drink %1"_s.arg(i)), qPrintable(out));
    QVERIFY(!out.contains(u"Drink 40"_s));
    QVERIFY(out.contains(u"2 oz Gin"_s));
    // pdftotext ends every page with a form feed, so their number is the page count of the real
    // file, independent of what the run reported.
    QCOMPARE(out.count(u'\f'), pages);
    // The title is expected on the page layouts and must be absent from the card layouts.
    QCOMPARE(out.contains(u"Garden Party"_s), !print::IsCardLayout(layout));
}

void TestPrint::pdfWriteFailureIsReported()
{
    // A folder that does not exist: the file cannot be written, and the run says so.
    const QString path = m_dir.filePath(u"no/such/folder/out.pdf"_s);
    std::unique_ptr<print::QtPagePrinter> p = print::QtPagePrinter::ForPdf(path);
    print::LookupDrinkSource drinks(m_session.Db());
    const Result<print::PrintSummary> run = print::RunLayout(Layout::Condensed, *p, drinks, {u"Drink 01"_s}, {});
    QVERIFY(!run);
    QVERIFY2(run.error().text.contains(u"out.pdf"_s), qPrintable(run.error().text));
    QVERIFY(!QFile::exists(path));

    // An existing file stays whole when a run fails before its end.
    const QString kept = m_dir.filePath(u"kept.pdf"_s);
    {
        // The block closes the file, so "old" is on disk before the printer is given the same
        // path.
        QFile f(kept);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    {
        // Leaving this block destroys the printer in mid-document. The old content must survive
        // that, so a new document may replace the file no earlier than its proper end.
        std::unique_ptr<print::QtPagePrinter> q = print::QtPagePrinter::ForPdf(kept);
        q->setFont(u"Arial"_s, 10);
        q->printLine(u"half a document"_s);
        // destroyed without endDocument
    }
    QFile f(kept);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old"));
}

QTEST_MAIN(TestPrint)
#include "test_print.moc"
