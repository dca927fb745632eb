// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/recordingprinter.h"

namespace qfx::print {

// Keeps a cursor, a font and a page number as a real printer would, and turns each drawing call
// into an Item stamped with that state. Font and position must therefore be set before the text
// they apply to. Tests then read the items directly or through the filtering views, which return
// copies in drawing order.
RecordingPrinter::RecordingPrinter(double width, double height, QStringList printers)
    : m_width(width), m_height(height), m_printers(std::move(printers))
{
    if (!m_printers.isEmpty())
        m_current = m_printers.first();
}

QStringList RecordingPrinter::texts() const
{
    QStringList out;
    for (const Item& i : items)
        if (i.kind == Item::Text)
            out.append(i.text);
    return out;
}

std::optional<RecordingPrinter::Item> RecordingPrinter::find(const QString& text, bool prefix) const
{
    for (const Item& i : items)
        if (i.kind == Item::Text && (prefix ? i.text.startsWith(text) : i.text == text))
            return i;
    return std::nullopt;
}

QList<RecordingPrinter::Item> RecordingPrinter::pictures() const
{
    QList<Item> out;
    for (const Item& i : items)
        if (i.kind == Item::Picture)
            out.append(i);
    return out;
}

QList<RecordingPrinter::Item> RecordingPrinter::onPage(int page) const
{
    QList<Item> out;
    for (const Item& i : items)
        if (i.page == page)
            out.append(i);
    return out;
}

// An unknown name changes nothing: the printer chosen before stays current.
bool RecordingPrinter::setCurrentPrinter(const QString& deviceName)
{
    if (!m_printers.contains(deviceName))
        return false;
    m_current = deviceName;
    return true;
}

double RecordingPrinter::printableWidth() const
{
    // The default 8.0 by 10.5 page is 10.5 wide in landscape.
    return orientation == Orientation::Portrait ? m_width : m_height;
}

double RecordingPrinter::printableHeight() const
{
    return orientation == Orientation::Portrait ? m_height : m_width;
}

void RecordingPrinter::setFont(const QString& typeface, double points, bool bold)
{
    m_typeface = typeface;
    m_points = points;
    m_bold = bold;
}

double RecordingPrinter::textWidth(const QString& text) const
{
    // Counts UTF-16 units, so a character outside the basic plane is two wide. Five letters at 12
    // points take 5 * 12 * 0.5 / 72, about 0.417 inches.
    return static_cast<double>(text.size()) * CharWidth(m_points);
}

double RecordingPrinter::textHeight(const QString&) const
{
    return LineHeight(m_points);
}

void RecordingPrinter::setPosition(double x, double y)
{
    m_x = x;
    m_y = y;
}

void RecordingPrinter::record(const QString& text)
{
    // An empty text leaves no item, yet printLine still moves down a line.
    if (text.isEmpty())
        return;
    Item i;
    i.kind = Item::Text;
    i.page = m_page;
    i.text = text;
    i.x = m_x;
    i.y = m_y;
    i.typeface = m_typeface;
    i.points = m_points;
    i.bold = m_bold;
    items.append(i);
}

void RecordingPrinter::printLine(const QString& text)
{
    record(text);
    m_x = 0;
    m_y += LineHeight(m_points);
}

void RecordingPrinter::printText(const QString& text)
{
    record(text);
    m_x += textWidth(text);
}

void RecordingPrinter::moveToColumn(int column)
{
    // Columns count from 1, and anything lower also lands at the left edge. At 12 points column 3
    // starts at 2 / 12, about 0.167 inches.
    m_x = (column > 1 ? column - 1 : 0) * CharWidth(m_points);
}

void RecordingPrinter::drawPicture(int pictureNumber, const QRectF& inches)
{
    Item i;
    i.kind = Item::Picture;
    i.page = m_page;
    i.picture = pictureNumber;
    i.rect = inches;
    i.x = inches.left();
    i.y = inches.top();
    items.append(i);
}

void RecordingPrinter::newPage()
{
    // The cursor returns to the top left while the font carries over.
    ++m_page;
    m_x = 0;
    m_y = 0;
}

Status RecordingPrinter::endDocument()
{
    // Counted before the failure test, so a failed end is included.
    ++documentsEnded;
    if (failEnd)
        return *failEnd;
    return {};
}

void RecordingPrinter::setPaperSize(double widthInches, double heightInches)
{
    paperWidth = widthInches;
    paperHeight = heightInches;
}

} // namespace qfx::print
