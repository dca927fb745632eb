// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The page printer of the program: draws with QPainter on an installed printer (QPrinter),
// on a PDF file (QPdfWriter over a CheckedFile, so that a failed run leaves an existing file
// whole), or on a printer someone else owns (the print preview). Arial is drawn and
// measured as Liberation Sans, its metric twin, when the system has it.

#include "printing/pageprinter.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>

#include <memory>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;
namespace qfx {
class CheckedFile;
}

namespace qfx::print {

class QtPagePrinter : public PagePrinter
{
public:
    // The entry of the printer list that writes a PDF file.
    static QString PdfEntry();
    // The installed printers (in the platform's order), then the PDF entry.
    static QStringList AvailablePrinters();
    // The system's default printer, or the PDF entry when there is none.
    static QString DefaultPrinter();

    // A PDF file on letter paper (another paper when a layout gives one).
    static std::unique_ptr<QtPagePrinter> ForPdf(const QString& path);
    // An installed printer by device name; null when there is none of that name.
    static std::unique_ptr<QtPagePrinter> ForPrinter(const QString& deviceName);
    // A printer owned by the caller (the preview's); ending the document ends the painting.
    explicit QtPagePrinter(QPrinter& printer);
    // Asks a printer for a paper and an orientation, with quarter-inch margins (or the
    // printer's own least ones); true when it took the paper. A printer that cannot take
    // it keeps its own, and the layouts read its printable area back.
    static bool ApplyPaper(QPrinter& printer, const QPageSize& paper, QPageLayout::Orientation orientation);
    ~QtPagePrinter() override;

    QStringList printerNames() const override;
    QString currentPrinter() const override { return m_name; }
    bool setCurrentPrinter(const QString& deviceName) override { return deviceName == m_name; }
    void setOrientation(Orientation orientation) override;
    double printableWidth() const override;
    double printableHeight() const override;
    void setFont(const QString& typeface, double points, bool bold = false) override;
    double textWidth(const QString& text) const override;
    double textHeight(const QString& text) const override;
    double currentX() const override { return m_x; }
    double currentY() const override { return m_y; }
    void setPosition(double x, double y) override;
    void printLine(const QString& text) override;
    void printText(const QString& text) override;
    void moveToColumn(int column) override;
    void drawPicture(int pictureNumber, const QRectF& inches) override;
    int pageNumber() const override { return m_page; }
    void newPage() override;
    Status endDocument() override;
    void setPaperSize(double widthInches, double heightInches) override;

private:
    QtPagePrinter() = default;
    // Begins painting, or the page a newPage asked for; false once a step has failed.
    bool ready();
    void draw(const QString& text);
    void fail(const QString& text);

    QString m_name;
    std::unique_ptr<QPrinter> m_ownPrinter;
    QPrinter* m_printer = nullptr; // the printer drawn on, if it is one
    std::unique_ptr<CheckedFile> m_file;
    std::unique_ptr<QPdfWriter> m_pdf;
    QString m_path;
    QPagedPaintDevice* m_device = nullptr;
    QPainter m_painter;
    QFont m_font;
    double m_x = 0, m_y = 0;
    int m_page = 1;
    bool m_begun = false;
    bool m_pendingPage = false;
    bool m_failed = false;
    QString m_failure;
};

} // namespace qfx::print
