// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The page printer: the one surface every print layout (recipe cards, page layouts, the
// shopping list) draws through. Positions and sizes are in inches, measured from the top left
// corner of the printable area. The program's implementation draws with QPrinter/QPainter
// (src/printing/gui); tests use a recording implementation that keeps what was drawn.

#include "common/result.h"

#include <QRectF>
#include <QString>
#include <QStringList>

namespace qfx::print {

enum class Orientation { Portrait, Landscape };

class PagePrinter
{
public:
    virtual ~PagePrinter() = default;

    // -- The printer ----------------------------------------------------------------------
    // Device names of the printers this printer can be switched to, and the current one.
    virtual QStringList printerNames() const = 0;
    virtual QString currentPrinter() const = 0;
    // Makes a listed printer the current one; false when there is no such printer.
    virtual bool setCurrentPrinter(const QString& deviceName) = 0;

    virtual void setOrientation(Orientation orientation) = 0;
    // The printable area, in inches.
    virtual double printableWidth() const = 0;
    virtual double printableHeight() const = 0;

    // -- Fonts and text -------------------------------------------------------------------
    virtual void setFont(const QString& typeface, double points, bool bold = false) = 0;
    virtual double textWidth(const QString& text) const = 0;
    virtual double textHeight(const QString& text) const = 0;

    virtual double currentX() const = 0;
    virtual double currentY() const = 0;
    virtual void setPosition(double x, double y) = 0;

    // Prints at the current position, then moves to the start of the next line (x back to the
    // left edge, y down one line of the current font).
    virtual void printLine(const QString& text) = 0;
    // Prints at the current position and stays on the line (x moves past the text).
    virtual void printText(const QString& text) = 0;
    // An empty line.
    void newLine() { printLine(QString()); }
    // Moves to a character column of the current line (column width of the current font);
    // column 1 is the left edge of the printable area.
    virtual void moveToColumn(int column) = 0;

    // -- Pictures ---------------------------------------------------------------------------
    // Draws a glass picture scaled into a rectangle: pictureNumber 1 to 24 are the screen
    // glasses, 25 to 48 their printing versions (glass + 24).
    virtual void drawPicture(int pictureNumber, const QRectF& inches) = 0;

    // -- Pages ----------------------------------------------------------------------------
    // The current page number, from 1.
    virtual int pageNumber() const = 0;
    virtual void newPage() = 0;
    // Ends the document and sends the job; a new page directly before adds no empty sheet.
    // A failure (printer gone, disk full, no permission) comes back as an error.
    virtual Status endDocument() = 0;

    // -- Paper ------------------------------------------------------------------------------
    // The paper a layout was given (the index format's width and height, in inches). A
    // printer whose paper the program chooses (a PDF file) takes it for the pages that
    // follow; an installed printer is asked for it and keeps its own paper when it cannot
    // take it (the printable area tells what it took). Call before the first page.
    virtual void setPaperSize(double /*widthInches*/, double /*heightInches*/) {}
};

} // namespace qfx::print
