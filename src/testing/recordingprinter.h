// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A page printer that draws nothing and keeps what was drawn: every text with its position
// in inches, its font and its page, every picture with its rectangle, and the pages. Text is
// measured with a fixed rule (each character half the font size wide, a line 1.2 times the
// font size high), so that tests can work out where a layout must put things. Used by the
// tests of every print layout.

#include "printing/pageprinter.h"

#include <QList>

#include <optional>

namespace qfx::print {

class RecordingPrinter : public PagePrinter
{
public:
    struct Item
    {
        enum Kind { Text, Picture };
        Kind kind = Text;
        int page = 1;
        QString text; // Text
        double x = 0; // Text: where it starts; Picture: the rectangle's left
        double y = 0; // Text: the line's top; Picture: the rectangle's top
        QString typeface;
        double points = 0;
        bool bold = false;
        int picture = 0; // Picture: 1 .. 48
        QRectF rect;     // Picture, in inches
    };

    // The printable area of the page in portrait, in inches (letter paper with quarter-inch
    // margins unless told otherwise); landscape swaps the two.
    explicit RecordingPrinter(double width = 8.0, double height = 10.5,
                              QStringList printers = {QStringLiteral("Recorder")});

    // The item list, and quick views of it.
    QList<Item> items;
    QStringList texts() const;
    // The first text item whose text is text (or starts with it, when prefix); nothing if none.
    std::optional<Item> find(const QString& text, bool prefix = false) const;
    QList<Item> pictures() const;
    QList<Item> onPage(int page) const;

    // Pages begun, and whether endDocument ran (how often).
    int pagesStarted() const { return m_page; }
    int documentsEnded = 0;
    Orientation orientation = Orientation::Portrait;
    double paperWidth = 0, paperHeight = 0; // as set by setPaperSize (0: never)
    // When set, endDocument fails with this error.
    std::optional<Error> failEnd;

    // The measuring rule.
    static double CharWidth(double points) { return points * 0.5 / 72.0; }
    static double LineHeight(double points) { return points * 1.2 / 72.0; }

    // PagePrinter
    QStringList printerNames() const override { return m_printers; }
    QString currentPrinter() const override { return m_current; }
    bool setCurrentPrinter(const QString& deviceName) override;
    void setOrientation(Orientation o) override { orientation = o; }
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
    void record(const QString& text);

    double m_width, m_height;
    QStringList m_printers;
    QString m_current;
    QString m_typeface;
    double m_points = 10;
    bool m_bold = false;
    double m_x = 0, m_y = 0;
    int m_page = 1;
};

} // namespace qfx::print
