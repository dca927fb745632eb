// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/gui/qtpageprinter.h"

#include "common/checkedfile.h"

#include "platform/qt/ImageLists.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSvgRenderer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace qfx::print {

namespace {

// Turns the inch-based calls of a print layout into QPainter work on one paged device, held in
// m_device. ForPdf, ForPrinter or the constructor picks that device; paper and orientation come
// next, then fonts, text and pictures. Measuring goes straight to the device, while drawing passes
// through ready(), which starts the painter or a requested page at the last moment. The first
// failure is kept and stops further drawing, yet positions and page numbers go on, so a layout
// runs to its end and learns of the failure from endDocument.
QString ResolvedFamily(const QString& typeface)
{
    // Arial's metric twin measures and draws the same widths as the card geometry expects.
    if (typeface.compare(u"Arial"_s, Qt::CaseInsensitive) == 0) {
        // Looked up once per run, at the first request for Arial; a font installed later is not
        // noticed.
        static const bool hasLiberation = QFontDatabase::families().contains(QStringLiteral("Liberation Sans"));
        if (hasLiberation)
            return QStringLiteral("Liberation Sans");
    }
    return typeface;
}

// Maps a picture number to a Qt resource path with a two-digit number: 30 gives print/glass06.svg,
// 6 gives glasses/glass06.svg. Numbers outside 1 to 48 give an empty string, for which drawPicture
// draws nothing.
QString PictureFile(int n)
{
    if (n >= 25 && n <= 48)
        return u":/art/print/glass%1.svg"_s.arg(n - 24, 2, 10, QChar(u'0'));
    if (n >= 1 && n <= 24)
        return u":/art/glasses/glass%1.svg"_s.arg(n, 2, 10, QChar(u'0'));
    return {};
}

} // namespace

QString QtPagePrinter::PdfEntry()
{
    // Translated, so the text changes with the language: compare with PdfEntry(), not with a
    // literal.
    return QCoreApplication::translate("PagePrinter", "PDF file");
}

QStringList QtPagePrinter::AvailablePrinters()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    names.append(PdfEntry());
    return names;
}

QString QtPagePrinter::DefaultPrinter()
{
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? PdfEntry() : name;
}

std::unique_ptr<QtPagePrinter> QtPagePrinter::ForPdf(const QString& path)
{
    std::unique_ptr<QtPagePrinter> p(new QtPagePrinter);
    p->m_name = PdfEntry();
    p->m_path = path;
    p->m_file = CheckedFile::Open(path);
    // The object is returned even when the file did not open. The kept failure makes ready()
    // refuse all drawing, and the writer set up below still answers the measuring calls.
    if (p->m_file->Failed())
        p->fail(QCoreApplication::translate("PagePrinter", "The file %1 cannot be written: %2")
                    .arg(QFileInfo(path).absoluteFilePath(), p->m_file->Why()));
    p->m_pdf = std::make_unique<QPdfWriter>(&p->m_file->Device());
    p->m_pdf->setCreator(u"Quaffix"_s);
    p->m_pdf->setTitle(QFileInfo(path).completeBaseName());
    p->m_pdf->setResolution(600);
    p->m_pdf->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                        QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
    p->m_device = p->m_pdf.get();
    return p;
}

std::unique_ptr<QtPagePrinter> QtPagePrinter::ForPrinter(const QString& deviceName)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
    if (info.isNull())
        return nullptr;
    std::unique_ptr<QtPagePrinter> p(new QtPagePrinter);
    p->m_name = deviceName;
    p->m_ownPrinter = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    p->m_ownPrinter->setDocName(u"Quaffix"_s);
    // m_printer and m_device only point into m_ownPrinter, which keeps the printer alive.
    p->m_printer = p->m_ownPrinter.get();
    p->m_device = p->m_printer;
    return p;
}

QtPagePrinter::QtPagePrinter(QPrinter& printer)
{
    m_name = printer.printerName().isEmpty() ? PdfEntry() : printer.printerName();
    // m_ownPrinter stays empty here, so the caller's printer must outlive this object.
    m_printer = &printer;
    m_device = &printer;
}

QtPagePrinter::~QtPagePrinter()
{
    // The painter has to end while its device still exists, so this comes before the writer is
    // destroyed.
    if (m_painter.isActive())
        m_painter.end();
    // A document never ended is never written: the old file stays as it was.
    m_pdf.reset();
    if (m_file)
        m_file->Cancel();
}

QStringList QtPagePrinter::printerNames() const
{
    return AvailablePrinters();
}

void QtPagePrinter::fail(const QString& text)
{
    // The first failure wins: later ones are often its consequences and would hide the cause.
    if (!m_failed) {
        m_failed = true;
        m_failure = text;
    }
}

bool QtPagePrinter::ready()
{
    if (m_failed)
        return false;
    if (!m_begun) {
        gui::InitArtResources();
        // Set before begin() is tried, so that a failed start is not tried again.
        m_begun = true;
        m_pendingPage = false;
        if (!m_painter.begin(m_device)) {
            fail(m_path.isEmpty()
                     ? QCoreApplication::translate("PagePrinter", "The printer %1 cannot be opened.").arg(m_name)
                     : QCoreApplication::translate("PagePrinter", "The file %1 cannot be written.")
                           .arg(QFileInfo(m_path).absoluteFilePath()));
            return false;
        }
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.setRenderHint(QPainter::TextAntialiasing);
    }
    // newPage only notes the request; the sheet starts here, with the first thing drawn on it.
    if (m_pendingPage) {
        m_pendingPage = false;
        if (!m_device->newPage()) {
            fail(QCoreApplication::translate("PagePrinter", "The printer %1 could not start a new page.").arg(m_name));
            return false;
        }
    }
    return true;
}

void QtPagePrinter::setOrientation(Orientation orientation)
{
    m_device->setPageOrientation(orientation == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
}

void QtPagePrinter::setPaperSize(double widthInches, double heightInches)
{
    // The paper is fixed once painting has begun; a later call is ignored.
    if (m_begun)
        return;
    const QPageSize paper(QSizeF(widthInches, heightInches), QPageSize::Inch, QString(), QPageSize::FuzzyMatch);
    if (m_pdf) {
        // The new layout replaces the old one whole, so the orientation is carried over by hand.
        const QPageLayout::Orientation o = m_pdf->pageLayout().orientation();
        m_pdf->setPageLayout(QPageLayout(paper, o, QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
        return;
    }
    if (m_printer)
        ApplyPaper(*m_printer, paper, m_printer->pageLayout().orientation());
}

bool QtPagePrinter::ApplyPaper(QPrinter& printer, const QPageSize& paper, QPageLayout::Orientation orientation)
{
    // A quarter inch all round, or the printer's own least margins where they are wider;
    // what the printer took is read back by the layouts through the printable area.
    printer.setFullPage(false);
    printer.setPageOrientation(orientation);
    const bool sized = printer.setPageSize(paper);
    // Read after paper and orientation are set, because the least margins can depend on both. The
    // temporary layout serves to convert them from the printer's units to points.
    const QPageLayout now = printer.pageLayout();
    const QMarginsF points =
        QPageLayout(now.pageSize(), now.orientation(), now.minimumMargins(), now.units()).marginsPoints();
    const double quarter = 18.0; // points
    // The same on both sides, so that the printable area is centred on the sheet.
    const double across = std::max({quarter, points.left(), points.right()});
    const double down = std::max({quarter, points.top(), points.bottom()});
    // With least margins of 12 points left and 20 right, both sides get max(18, 12, 20) = 20.
    const QMarginsF margins(across, down, across, down);
    printer.setPageMargins(margins, QPageLayout::Point);
    return sized && printer.pageLayout().pageSize().isEquivalentTo(paper);
}

double QtPagePrinter::printableWidth() const
{
    return m_device->pageLayout().paintRect(QPageLayout::Inch).width();
}

double QtPagePrinter::printableHeight() const
{
    return m_device->pageLayout().paintRect(QPageLayout::Inch).height();
}

void QtPagePrinter::setFont(const QString& typeface, double points, bool bold)
{
    m_font = QFont(ResolvedFamily(typeface));
    m_font.setPointSizeF(points);
    m_font.setBold(bold);
    m_font.setKerning(false);
}

double QtPagePrinter::textWidth(const QString& text) const
{
    // The metrics are in device units, so dividing by the resolution gives inches: 900 units at
    // 600 dpi are 1.5.
    return QFontMetricsF(m_font, m_device).horizontalAdvance(text) / m_device->logicalDpiX();
}

double QtPagePrinter::textHeight(const QString&) const
{
    // The height depends on the font alone, so an empty line is as high as a full one.
    return QFontMetricsF(m_font, m_device).height() / m_device->logicalDpiY();
}

void QtPagePrinter::setPosition(double x, double y)
{
    m_x = x;
    m_y = y;
}

void QtPagePrinter::draw(const QString& text)
{
    // Empty text returns before ready(), so blank lines alone start no sheet.
    if (text.isEmpty() || !ready())
        return;
    const QFontMetricsF fm(m_font, m_device);
    m_painter.setFont(m_font);
    m_painter.setPen(Qt::black);
    // drawText places the baseline, while m_y is the top of the line; the ascent makes up the
    // difference.
    m_painter.drawText(QPointF(m_x * m_device->logicalDpiX(), m_y * m_device->logicalDpiY() + fm.ascent()), text);
}

void QtPagePrinter::printLine(const QString& text)
{
    draw(text);
    m_x = 0;
    m_y += textHeight(text);
}

void QtPagePrinter::printText(const QString& text)
{
    draw(text);
    m_x += textWidth(text);
}

void QtPagePrinter::moveToColumn(int column)
{
    const double cw = QFontMetricsF(m_font, m_device).averageCharWidth() / m_device->logicalDpiX();
    // Column 4 lies three average character widths from the left edge; column 1 and anything below
    // it give 0.
    m_x = (column > 1 ? column - 1 : 0) * cw;
}

void QtPagePrinter::drawPicture(int pictureNumber, const QRectF& inches)
{
    const QString file = PictureFile(pictureNumber);
    // ready() runs before the renderer loads the file, as its first call also runs
    // InitArtResources.
    if (file.isEmpty() || !ready())
        return;
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        return;
    const double dx = m_device->logicalDpiX(), dy = m_device->logicalDpiY();
    const QRectF box(inches.left() * dx, inches.top() * dy, inches.width() * dx, inches.height() * dy);
    // Keeps the proportions and centres the result: a 100 by 200 drawing in a 300 by 300 box
    // becomes 150 by 300, moved 75 to the right.
    QSizeF drawn = QSizeF(renderer.defaultSize()).scaled(box.size(), Qt::KeepAspectRatio);
    if (drawn.isEmpty())
        drawn = box.size();
    renderer.render(&m_painter, QRectF(box.left() + (box.width() - drawn.width()) / 2,
                                       box.top() + (box.height() - drawn.height()) / 2, drawn.width(), drawn.height()));
}

void QtPagePrinter::newPage()
{
    // Begins the document first, so that a page left without any drawing still counts as the first
    // sheet.
    if (!m_begun)
        (void)ready();
    m_pendingPage = true;
    ++m_page;
    m_x = 0;
    m_y = 0;
}

Status QtPagePrinter::endDocument()
{
    if (!m_failed && !m_begun)
        (void)ready(); // an empty document is still one sheet
    // A page still pending at this point is dropped, since nothing has asked ready() to start it.
    if (m_painter.isActive() && !m_painter.end())
        fail(QCoreApplication::translate("PagePrinter", "The printer %1 did not take the document.").arg(m_name));
    if (m_printer && m_printer->printerState() == QPrinter::Error)
        fail(QCoreApplication::translate("PagePrinter", "The printer %1 reported an error.").arg(m_name));
    if (m_file) {
        // The writer goes before the file is committed or cancelled, because it writes to the
        // file's device. m_device pointed at it, so measuring and drawing on a PDF end with this
        // call.
        m_pdf.reset();
        if (m_failed)
            m_file->Cancel();
        else if (Status written = m_file->Commit(); !written)
            fail(QCoreApplication::translate("PagePrinter", "The file %1 cannot be written: %2")
                     .arg(QFileInfo(m_path).absoluteFilePath(), m_file->Why()));
        // Lets go of the file, so that the destructor does not cancel what was just committed.
        m_file.reset();
    }
    if (m_failed)
        return Error(ErrPrinter, m_failure);
    return {};
}

} // namespace qfx::print
