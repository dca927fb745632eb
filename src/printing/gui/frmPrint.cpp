// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/gui/frmPrint.h"

#include "drinks/session.h"
#include "platform/platform.h"
#include "platform/qt/CenterForm.h"
#include "printing/gui/qtpageprinter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

namespace {

// Makes a label whose "&" letter moves the keyboard focus to the buddy. The label has no parent
// yet; the layout it is put into hands it to the dialog or page later.
QLabel* Buddy(const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text);
    l->setBuddy(buddy);
    return l;
}

// Sets the object name and gives the widget back with its own type, so that creating, naming and
// storing a widget fit in one expression without a cast.
template <class W>
W* Named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

// The factory used until setPrinterFactory puts another in its place. The path counts for the PDF
// entry alone; for a real printer it is ignored, and prepareRun leaves it empty then.
std::unique_ptr<print::PagePrinter> DefaultFactory(const QString& printer, const QString& pdfPath)
{
    if (printer == print::QtPagePrinter::PdfEntry())
        return print::QtPagePrinter::ForPdf(pdfPath);
    return print::QtPagePrinter::ForPrinter(printer);
}

} // namespace

// Builds all the controls first, connects them next and sets the starting state last. The widgets
// are created without a parent and get one when their layout is installed, so Qt deletes them with
// the dialog. The session, host and platform are held by reference and must outlive it.
frmPrint::frmPrint(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent,
                   const QString& helpFile)
    : QDialog(parent), m_session(session), m_host(host), m_platform(platform), m_factory(DefaultFactory)
{
    setObjectName(u"frmPrint"_s);
    setWindowTitle(tr("Print Drinks"));

    // Printer and title.
    m_printers = Named(new QComboBox, u"AvailPrinters"_s);
    m_title = Named(new QLineEdit, u"ReportTitle"_s);
    auto* printerFrame = new QGroupBox(tr("Select a Printer and Enter a Title"));
    auto* pg = new QGridLayout(printerFrame);
    pg->addWidget(Buddy(tr("S&elected Printer"), m_printers), 0, 0);
    pg->addWidget(m_printers, 1, 0);
    pg->addWidget(Buddy(tr("Report &Title (optional)"), m_title), 0, 1);
    pg->addWidget(m_title, 1, 1);
    pg->setColumnStretch(0, 1);
    pg->setColumnStretch(1, 1);

    // The drinks.
    m_list = Named(new QListWidget, u"PrintDrinkList"_s);
    m_list->setAccessibleName(tr("Drinks"));
    // With MultiSelection each click toggles one drink and leaves the others as they are, so a
    // selection can be gathered over several filter texts.
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* selectAll = Named(new QPushButton(tr("Select &All")), u"btnSelectAll"_s);
    auto* clearSelect = Named(new QPushButton(tr("Clea&r Select")), u"btnClearSelect"_s);
    // Push buttons in a QDialog are auto-default unless told otherwise: one with the focus would
    // take over the Enter key. Switching that off here and on the other buttons leaves Enter to
    // the Print button.
    selectAll->setAutoDefault(false);
    clearSelect->setAutoDefault(false);
    m_availCount = Named(new QLabel(tr("0 Drinks")), u"lblAvailCount"_s);
    m_selCount = Named(new QLabel(tr("0 Selected")), u"lblSelCount"_s);
    m_filter = Named(new QLineEdit, u"txtFilter"_s);
    m_filter->setClearButtonEnabled(true);
    m_filter->setPlaceholderText(tr("Part of a drink's name"));
    m_filter->setAccessibleName(tr("Filter drinks"));
    auto* drinkFrame = new QGroupBox(tr("Select the Drinks to Print"));
    auto* dg = new QGridLayout(drinkFrame);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(Buddy(tr("Filter &drinks:"), m_filter));
    filterRow->addWidget(m_filter, 1);
    dg->addLayout(filterRow, 0, 0);
    // The list spans rows 1 to 5 beside the buttons and counts. Row 3 has nothing in the second
    // column and takes the spare height, which keeps the buttons at the top and the counts at the
    // bottom.
    dg->addWidget(m_list, 1, 0, 5, 1);
    dg->addWidget(selectAll, 1, 1);
    dg->addWidget(clearSelect, 2, 1);
    dg->addWidget(m_availCount, 4, 1);
    dg->addWidget(m_selCount, 5, 1);
    dg->setRowStretch(3, 1);

    // The three pages.
    m_tabs = Named(new QTabBar, u"tsPrint"_s);
    m_tabs->setExpanding(false);
    m_tabs->addTab(tr("&Format"));
    m_tabs->addTab(tr("&Options"));
    m_tabs->addTab(tr("&Special Paper Formats"));
    // The pages must be added in the order of the tabs above, since tsPrint_Click uses the tab's
    // index as the page's index: 0 format, 1 options, 2 special paper.
    m_pages = new QStackedWidget;
    // One group for the radio buttons of both the format and the special paper page. Radio buttons
    // exclude each other by themselves only within one parent, so without the group a card format
    // and a page format could both be checked. It must exist before the build methods run, as they
    // add their buttons to it.
    m_formats = new QButtonGroup(this);
    m_formats->setExclusive(true);
    m_pages->addWidget(buildFormatPage());
    m_pages->addWidget(buildOptionsPage());
    m_pages->addWidget(buildSpecialPage());
    auto* pageFrame = new QFrame;
    pageFrame->setFrameShape(QFrame::StyledPanel);
    auto* pf = new QVBoxLayout(pageFrame);
    pf->addWidget(m_pages);

    auto* help = Named(new QLabel(tr("Press F1 for Help")), u"lblHelp"_s);
    auto* print = Named(new QPushButton(tr("&Print")), u"Done"_s);
    print->setDefault(true);
    auto* preview = Named(new QPushButton(tr("Pre&view")), u"cmdPreview"_s);
    preview->setAutoDefault(false);
    auto* pageSetup = Named(new QPushButton(tr("Page Set&up...")), u"cmdPageSetup"_s);
    pageSetup->setAutoDefault(false);
    auto* cancel = Named(new QPushButton(tr("&Cancel")), u"Command1"_s);
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(pageSetup);
    buttons->addWidget(preview);
    buttons->addWidget(print);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printerFrame);
    layout->addWidget(drinkFrame, 1);
    layout->addWidget(m_tabs);
    layout->setSpacing(6);
    layout->addWidget(pageFrame);
    layout->addLayout(buttons);

    connect(m_list, &QListWidget::itemSelectionChanged, this, &frmPrint::UpdateSelCount);
    connect(selectAll, &QPushButton::clicked, this, &frmPrint::btnSelectAll_Click);
    connect(clearSelect, &QPushButton::clicked, this, &frmPrint::btnClearSelect_Click);
    connect(m_tabs, &QTabBar::currentChanged, this, &frmPrint::tsPrint_Click);
    // idClicked comes from a user's click and not from setChecked, so code that checks a format
    // itself has to call FormatOption_Click afterwards, as the end of this constructor does.
    connect(m_formats, &QButtonGroup::idClicked, this, [this](int) { FormatOption_Click(); });
    connect(print, &QPushButton::clicked, this, &frmPrint::Done_Click);
    connect(preview, &QPushButton::clicked, this, &frmPrint::cmdPreview_Click);
    connect(pageSetup, &QPushButton::clicked, this, &frmPrint::cmdPageSetup_Click);
    connect(m_filter, &QLineEdit::textChanged, this, &frmPrint::txtFilter_Change);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Without a help file F1 gets no shortcut here. The lambda holds its own copy of the file
    // name, because the parameter is gone by the time the key is pressed.
    if (!helpFile.isEmpty()) {
        auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
        connect(f1, &QShortcut::activated, this,
                [this, helpFile] { m_platform.showHelp(helpFile, platform::HelpCommand::Search, u"printing"_s); });
    }

    // Load: the printers, the current one chosen. The PDF entry is always there, so there is
    // always a way to print.
    const QStringList printers = print::QtPagePrinter::AvailablePrinters();
    m_printers->addItems(printers);
    // indexOf gives -1 when the default printer is not in the list; max turns that into 0, the
    // first entry.
    m_printers->setCurrentIndex(
        std::max<int>(0, static_cast<int>(printers.indexOf(print::QtPagePrinter::DefaultPrinter()))));
    if (printers.isEmpty())
        m_platform.inform(tr("You cannot print until you install a printer on your system."));

    m_condensed->setChecked(true);
    FormatOption_Click();
    // At least 560 x 600, and more where the controls need it: a size hint of 480 x 640 gives 560
    // x 640.
    resize(sizeHint().expandedTo(QSize(560, 600)));
    platform::CenterForm(this);
}

frmPrint::~frmPrint() = default;

// Besides the three page formats this makes the paper size boxes, which count for the index format
// only. The button ids are the Layout values themselves, which is what lets chosenLayout cast the
// checked id back.
QWidget* frmPrint::buildFormatPage()
{
    auto* page = Named(new QWidget, u"pnlFormat"_s);
    m_condensed = Named(new QRadioButton(tr("Co&ndensed Format")), u"Condensed"_s);
    m_booklet = Named(new QRadioButton(tr("Boo&klet Format")), u"Abbrev"_s);
    m_index = Named(new QRadioButton(tr("&Index Format (one drink per page)")), u"optIndex"_s);
    m_width = Named(new QLineEdit(u"8.5"_s), u"txtCustWidth"_s);
    m_height = Named(new QLineEdit(u"11"_s), u"txtCustHeight"_s);
    m_width->setMaximumWidth(80);
    m_height->setMaximumWidth(80);
    m_widthLabel = Buddy(tr("Paper &Width (in.)"), m_width);
    m_heightLabel = Buddy(tr("Paper &Height"), m_height);
    auto* g = new QGridLayout(page);
    g->addWidget(m_condensed, 0, 0, 1, 3);
    g->addWidget(m_booklet, 1, 0, 1, 3);
    g->addWidget(m_index, 2, 0, 1, 3);
    auto* size = new QHBoxLayout;
    size->addSpacing(24);
    size->addWidget(m_widthLabel);
    size->addWidget(m_width);
    size->addSpacing(12);
    size->addWidget(m_heightLabel);
    size->addWidget(m_height);
    size->addStretch();
    g->addLayout(size, 3, 0, 1, 3);
    m_formats->addButton(m_condensed, static_cast<int>(print::Layout::Condensed));
    m_formats->addButton(m_booklet, static_cast<int>(print::Layout::Booklet));
    m_formats->addButton(m_index, static_cast<int>(print::Layout::Index));
    return page;
}

QWidget* frmPrint::buildOptionsPage()
{
    auto* page = Named(new QWidget, u"pnlOptions"_s);
    m_glasses = Named(new QCheckBox(tr("Print &Glassware Pictures")), u"chkPrintGlasses"_s);
    m_category = Named(new QCheckBox(tr("Print Category Information")), u"chkPrintCat"_s);
    m_price = Named(new QCheckBox(tr("Print Drink Price")), u"chkPrintDrinkPrice"_s);
    m_cost = Named(new QCheckBox(tr("Print Drink Cost")), u"chkPrintDrinkCost"_s);
    m_mark = Named(new QCheckBox(tr("Indicate unavailable ingredients with an *")), u"chkHighlightIng"_s);
    auto* v = new QVBoxLayout(page);
    // Everything is printed unless the user unticks it. The ticks are set here and not in Fill, so
    // a new list of drinks leaves the user's choices alone.
    for (QCheckBox* c : {m_glasses, m_category, m_price, m_cost, m_mark}) {
        c->setChecked(true);
        v->addWidget(c);
    }
    v->addStretch();
    return page;
}

// The card formats join the same button group as the page formats, again with their Layout values
// as ids. A new format needs a button with its own id; two buttons with one id could not be told
// apart by chosenLayout.
QWidget* frmPrint::buildSpecialPage()
{
    auto* page = Named(new QWidget, u"pnlSpecial"_s);
    m_bc = Named(new QRadioButton(tr("&Business Card Format (Avery #5371)")), u"optBC"_s);
    m_smallRotary = Named(new QRadioButton(tr("S&mall Rotary Cards (Avery #5385)")), u"optSmallRotary"_s);
    m_largeRotary = Named(new QRadioButton(tr("&Large Rotary Cards (Avery #5386)")), u"optLargeRotary"_s);
    m_indexCards = Named(new QRadioButton(tr(" 3 x 5 Inde&x Cards (Avery #5388)")), u"optIndexCards"_s);
    auto* v = new QVBoxLayout(page);
    v->addWidget(m_bc);
    v->addWidget(m_smallRotary);
    v->addWidget(m_largeRotary);
    v->addWidget(m_indexCards);
    v->addStretch();
    m_formats->addButton(m_bc, static_cast<int>(print::Layout::BusinessCards));
    m_formats->addButton(m_smallRotary, static_cast<int>(print::Layout::SmallRotaryCards));
    m_formats->addButton(m_largeRotary, static_cast<int>(print::Layout::LargeRotaryCards));
    m_formats->addButton(m_indexCards, static_cast<int>(print::Layout::IndexCards));
    return page;
}

void frmPrint::Fill(const QStringList& names, const QStringList& preselected)
{
    // Each setSelected below sends itemSelectionChanged. With counting off UpdateSelCount returns
    // at once, and the label is written a single time at the end.
    m_counting = false;
    m_list->clear();
    m_list->addItems(names);
    if (!preselected.isEmpty()) {
        // Names are matched whole and with case; a preselected name that is not in the list is
        // ignored.
        const QSet<QString> marked(preselected.begin(), preselected.end());
        for (int i = 0; i < m_list->count(); ++i)
            if (marked.contains(m_list->item(i)->text()))
                m_list->item(i)->setSelected(true);
    }
    // NoUpdate gives the keyboard a starting row without selecting it; otherwise the first drink
    // would be marked for printing though nobody chose it.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    m_counting = true;
    // Activate.
    m_tabs->setCurrentIndex(0);
    // Set directly as well, because the tab bar sends no currentChanged when tab 0 is already the
    // current one.
    m_pages->setCurrentIndex(0);
    m_availCount->setText(tr("%1 Drinks").arg(m_list->count()));
    UpdateSelCount();
}

void frmPrint::UpdateSelCount()
{
    // selectedItems builds a list on every call. The guard spares that while a handler changes
    // many rows: selecting 500 drinks would otherwise build it 500 times. Whoever clears
    // m_counting must set it again and then call this method.
    if (!m_counting)
        return;
    m_selCount->setText(tr("%1 Selected").arg(m_list->selectedItems().size()));
}

void frmPrint::txtFilter_Change()
{
    // Only the names holding the text are shown; what was selected stays selected.
    const QString part = m_filter->text().trimmed();
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        // A blank filter shows every row. " gin " is trimmed to "gin", which keeps "Virgin Colada"
        // and hides "Daiquiri".
        item->setHidden(!part.isEmpty() && !item->text().contains(part, Qt::CaseInsensitive));
    }
}

void frmPrint::cmdPageSetup_Click()
{
    // The paper and orientation of the chosen printer; the index format takes the paper's
    // size into its boxes (the other layouts print on letter paper as their stock needs).
    const QPrinterInfo info = QPrinterInfo::printerInfo(m_printers->currentText());
    QPrinter printer(info, QPrinter::HighResolution);
    // The dialog opens with the size in the boxes. If a box is empty or the size fails the check,
    // the printer's own paper stays.
    if (!m_width->text().isEmpty() && !m_height->text().isEmpty()) {
        if (const auto size = print::CheckPaperSize(m_width->text(), m_height->text()))
            printer.setPageSize(QPageSize(QSizeF(size->first, size->second), QPageSize::Inch));
    }
    QPageSetupDialog dialog(&printer, this);
    dialog.setObjectName(u"dlgPageSetup"_s);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QSizeF paper = printer.pageLayout().pageSize().size(QPageSize::Inch);
    // The QPrinter is local, so the size written into the boxes is all that remains of the dialog.
    // It is capped at letter size: legal paper, 8.5 x 14, gives "8.5" and "11".
    m_width->setText(QString::number(std::min(paper.width(), 8.5), 'g', 4));
    m_height->setText(QString::number(std::min(paper.height(), 11.0), 'g', 4));
}

void frmPrint::btnSelectAll_Click()
{
    // Counting is off for the loop, as in Fill. Rows the filter hides are skipped but not
    // deselected, so earlier choices among them add to the new ones.
    m_counting = false;
    // Every entry the filter shows.
    for (int i = 0; i < m_list->count(); ++i)
        if (!m_list->item(i)->isHidden())
            m_list->item(i)->setSelected(true);
    m_counting = true;
    UpdateSelCount();
}

void frmPrint::btnClearSelect_Click()
{
    m_counting = false;
    // Unlike Select All this ignores the filter: hidden drinks are deselected too.
    m_list->clearSelection();
    m_counting = true;
    UpdateSelCount();
}

void frmPrint::tsPrint_Click(int index)
{
    // The tab bar reports -1 when it has no current tab; the stack then keeps its page.
    if (index >= 0 && index != m_pages->currentIndex())
        m_pages->setCurrentIndex(index);
}

void frmPrint::FormatOption_Click()
{
    // The labels go grey together with their boxes. prepareRun reads the boxes for this same
    // format only, so a bad size left in them does not stop another layout.
    const bool index = m_index->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_width, m_height, m_widthLabel, m_heightLabel})
        w->setEnabled(index);
}

print::Layout frmPrint::chosenLayout() const
{
    const int id = m_formats->checkedId();
    // checkedId is -1 when no button is checked; condensed is the fallback.
    return id < 0 ? print::Layout::Condensed : static_cast<print::Layout>(id);
}

// Reads the controls without checking anything. The paper size is not set here; prepareRun adds it
// for the index format.
print::PrintOptions frmPrint::chosenOptions() const
{
    print::PrintOptions o;
    o.title = m_title->text();
    o.glasses = m_glasses->isChecked();
    o.category = m_category->isChecked();
    o.price = m_price->isChecked();
    o.cost = m_cost->isChecked();
    o.markMissing = m_mark->isChecked();
    o.printer = m_printers->currentText();
    return o;
}

// The names come in list order, not in the order of the clicks, and selected drinks that the
// filter hides are included.
QStringList frmPrint::selectedDrinks() const
{
    QStringList names;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected())
            names.append(m_list->item(i)->text());
    return names;
}

// The steps shared by printing and preview. The paper size is checked before the file is asked
// for, so nobody picks a file for a run that cannot start. pdfPath is written only when printing
// to the PDF entry; a preview needs no file.
std::optional<print::PrintOptions> frmPrint::prepareRun(QString& pdfPath, bool forPreview)
{
    print::PrintOptions o = chosenOptions();
    if (chosenLayout() == print::Layout::Index) {
        const auto size = print::CheckPaperSize(m_width->text(), m_height->text());
        if (!size) {
            m_platform.beep();
            return std::nullopt;
        }
        o.paperWidth = size->first;
        o.paperHeight = size->second;
    }
    if (!forPreview && o.printer == print::QtPagePrinter::PdfEntry()) {
        // Proposes the layout's word with ".pdf" in the folder of the last PDF, or in the home
        // folder the first time.
        const QString start = QDir(m_lastPdfDir.isEmpty() ? QDir::homePath() : m_lastPdfDir)
                                  .filePath(print::LayoutWord(chosenLayout()) + u".pdf"_s);
        const std::optional<QString> chosen =
            m_platform.saveFileName({tr("Print to PDF File"), start, tr("PDF Files (*.pdf);;All Files (*)"), {}});
        // Cancelling is the user's own choice, so it ends the run without a beep or message, and
        // the remembered folder stays as it was.
        if (!chosen || chosen->isEmpty())
            return std::nullopt;
        pdfPath = *chosen;
        m_lastPdfDir = QFileInfo(pdfPath).absolutePath();
    }
    return o;
}

// One print run: check, make the page printer, run the layout, report. Only a closed session or a
// refusal by prepareRun leaves the dialog open; after a printer or layout failure the user gets a
// message, the signal carries 0 and the dialog closes.
void frmPrint::Done_Click()
{
    if (!m_session.IsOpen())
        return;
    QString pdfPath;
    const std::optional<print::PrintOptions> o = prepareRun(pdfPath, false);
    if (!o)
        return; // the dialog stays open
    const print::Layout layout = chosenLayout();
    int printedDrinks = 0;
    {
        // The inner block ends the wait cursor's life before the signal is sent and the dialog
        // closes.
        platform::WaitCursor wait(m_platform);
        // The new page printer replaces the last run's, which is destroyed here. It is a member so
        // that lastPrinter can still return it after the run.
        m_last = m_factory(o->printer, pdfPath);
        if (!m_last) {
            m_platform.inform(tr("The printer %1 is not available.").arg(o->printer),
                              platform::MessageIcon::Exclamation);
        } else {
            print::LookupDrinkSource drinks(m_session.Db());
            const Result<print::PrintSummary> run = print::RunLayout(layout, *m_last, drinks, selectedDrinks(), *o);
            if (!run)
                m_platform.inform(print::PrintFailureMessage(layout, run.error()), platform::MessageIcon::Exclamation);
            else
                printedDrinks = run->drinks;
        }
    }
    Q_EMIT printed(printedDrinks);
    accept();
}

// Runs the same layout code as Done_Click, but on the preview's printer: the factory and m_last
// are not touched, printed is not emitted and this dialog stays open.
void frmPrint::cmdPreview_Click()
{
    if (!m_session.IsOpen())
        return;
    QString unused;
    const std::optional<print::PrintOptions> o = prepareRun(unused, true);
    if (!o)
        return;
    const print::Layout layout = chosenLayout();
    // Read once, so that each repaint of the preview shows the same drinks.
    const QStringList names = selectedDrinks();
    const QPrinterInfo info = QPrinterInfo::printerInfo(o->printer);
    QPrinter printer(info, QPrinter::HighResolution);
    // The preview shows the paper the run asks the printer for: letter (the index format's
    // own size), landscape for the booklet.
    QPageSize paper(QPageSize::Letter);
    if (layout == print::Layout::Index)
        paper = QPageSize(QSizeF(o->paperWidth, o->paperHeight), QPageSize::Inch);
    // The index format keeps the printer's own orientation, as its paper size comes from the user;
    // the booklet is turned to landscape and the rest to portrait.
    QPageLayout::Orientation turn = printer.pageLayout().orientation();
    if (layout != print::Layout::Index)
        turn = layout == print::Layout::Booklet ? QPageLayout::Landscape : QPageLayout::Portrait;
    print::QtPagePrinter::ApplyPaper(printer, paper, turn);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(u"dlgPrintPreview"_s);
    preview.setWindowTitle(tr("Print Preview"));
    // The preview may ask for painting more than once, and each request runs the whole layout
    // again on the printer it passes in. Capturing by reference works because exec below does not
    // return until the preview is closed, so the locals outlive the calls.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* target) {
        print::QtPagePrinter pp(*target);
        print::LookupDrinkSource drinks(m_session.Db());
        const Result<print::PrintSummary> run = print::RunLayout(layout, pp, drinks, names, *o);
        if (!run)
            m_platform.inform(print::PrintFailureMessage(layout, run.error()), platform::MessageIcon::Exclamation);
    });
    // 900 x 800 where the screen has room, else the screen's free area less a frame.
    QSize previewSize(900, 800);
    // With a free area of 1366 x 728 the limit is 1358 x 688, and the preview becomes 900 x 688.
    // With no screen at all 900 x 800 stays.
    if (const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen())
        previewSize = previewSize.boundedTo(shown->availableGeometry().size() - QSize(8, 40));
    preview.resize(previewSize);
    preview.exec();
}

} // namespace qfx::gui
