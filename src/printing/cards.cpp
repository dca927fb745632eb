// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/cards.h"

#include <optional>

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace qfx::print {

namespace {

const QString kTypeface = u"Arial"_s;
const QString kEllipsis = u"..."_s;

// The space kept between the two ingredients of a row, in inches.
constexpr double kPieceGap = 0.08;
// An ingredient wraps to at most this many lines in its column before it is cut.
constexpr int kIngredientLines = 2;

// One line of a card before it is placed: its type size, its top, and one or two pieces of
// text with the width each may take (the second piece of an ingredient row stands at the
// card's middle).
struct CardLine
{
    double points = 0;
    double y = 0;
    QString left;
    double leftWidth = 0;
    bool row = false; // an ingredient row: right stands at the middle
    QString right;
    double rightWidth = 0;
};

QString WithoutTrailingBlanks(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == u' ')
        --n;
    return text.left(n);
}

// The text shortened until it and "..." fit the width: whole words first, letters only when
// a single word is too wide.
QString Ellipsized(const PagePrinter& p, const QString& text, double width)
{
    QString cut = WithoutTrailingBlanks(text);
    if (cut.endsWith(kEllipsis))
        cut = WithoutTrailingBlanks(cut.chopped(kEllipsis.size()));
    while (!cut.isEmpty() && p.textWidth(cut + kEllipsis) > width) {
        const qsizetype blank = cut.lastIndexOf(u' ');
        if (blank > 0)
            cut = WithoutTrailingBlanks(cut.left(blank));
        else
            cut.chop(1);
    }
    return cut + kEllipsis;
}

// The text as it is printed: without the blank a line broke after; cut with "..." when even
// so it is wider than its place.
QString Fitted(const PagePrinter& p, const QString& text, double width)
{
    const QString shown = WithoutTrailingBlanks(text);
    if (p.textWidth(shown) <= width + 1e-9)
        return shown;
    return Ellipsized(p, shown, width);
}

// Builds a card's lines from its top edge down, so that every line knows whether it stands
// beside the glass picture (which keeps the card's top right corner for itself).
class CardBuilder
{
public:
    CardBuilder(PagePrinter& p, double left, double right, double top, double side)
        : m_p(p), m_left(left), m_right(right), m_top(top), m_side(side)
    {}

    void text(const QString& text, double points, bool besidePicture = false)
    {
        m_p.setFont(kTypeface, points);
        const double width = m_right - m_left - (besidePicture || inBand() ? m_side : 0);
        for (const QString& l : WrapByWidth(m_p, text, width))
            add({points, 0, l, width, false, {}, 0});
    }

    void blank(double points)
    {
        m_p.setFont(kTypeface, points);
        add({points, 0, {}, m_right - m_left, false, {}, 0});
    }

    // One ingredient row: each ingredient wraps within its column; one alone may take the
    // card's whole width.
    void row(const QString& first, const std::optional<QString>& second, double points)
    {
        m_p.setFont(kTypeface, points);
        const double edge = m_right - (inBand() ? m_side : 0);
        if (!second) {
            const QStringList a = Wrapped(first, edge - m_left);
            for (const QString& l : a)
                add({points, 0, l, edge - m_left, false, {}, 0});
            return;
        }
        const double middle = m_left + (m_right - m_left) / 2;
        const double lw = middle - m_left - kPieceGap, rw = edge - middle;
        const QStringList a = Wrapped(first, lw), b = Wrapped(*second, rw);
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
            add({points, 0, a.value(i), lw, true, b.value(i), rw});
    }

    QList<CardLine> lines;

private:
    bool inBand() const { return m_y < m_top + m_side - 1e-9; }

    void add(CardLine l)
    {
        l.y = m_top + m_y;
        m_y += m_p.textHeight(u"Xy"_s);
        lines.append(std::move(l));
    }

    // An ingredient on at most two lines of its column, the second cut with "..." when the
    // text does not end there.
    QStringList Wrapped(const QString& text, double width) const
    {
        QStringList l = WrapByWidth(m_p, text, width);
        if (l.isEmpty())
            l.append(QString());
        if (l.size() > kIngredientLines) {
            const QString rest = l.mid(kIngredientLines - 1).join(QString());
            l.resize(kIngredientLines);
            l.last() = Ellipsized(m_p, rest, width);
        }
        return l;
    }

    PagePrinter& m_p;
    double m_left, m_right, m_top, m_side;
    double m_y = 0; // below the card's top
};

// Prints the card's lines and cuts them at its bottom edge: the last line that fits gets
// "..." at its end (shortened until the mark fits its place).
void PlaceCard(PagePrinter& p, QList<CardLine> lines, double left, double right, double bottom)
{
    qsizetype fitting = 0;
    for (; fitting < lines.size(); ++fitting) {
        p.setFont(kTypeface, lines[fitting].points);
        if (lines[fitting].y + p.textHeight(u"Xy"_s) > bottom + 1e-9)
            break;
    }
    if (fitting < lines.size()) {
        // Mark the last line that fits and has text; blank lines in between go.
        qsizetype last = fitting - 1;
        while (last >= 0 && lines[last].left.isEmpty() && lines[last].right.isEmpty())
            --last;
        // Each column that goes on below gets the mark: the left one always (the recipe
        // follows there), the right one when a cut row still had a second ingredient.
        bool rightGoesOn = false;
        for (qsizetype i = last + 1; i < lines.size(); ++i)
            rightGoesOn = rightGoesOn || (lines[i].row && !lines[i].right.isEmpty());
        lines.resize(last + 1);
        if (last >= 0) {
            CardLine& l = lines[last];
            p.setFont(kTypeface, l.points);
            if (!l.left.isEmpty() || !l.row)
                l.left = Ellipsized(p, l.left, l.leftWidth);
            if (l.row && rightGoesOn)
                l.right = Ellipsized(p, l.right, l.rightWidth);
        }
    }
    const double middle = left + (right - left) / 2;
    for (const CardLine& l : lines) {
        p.setFont(kTypeface, l.points);
        p.setPosition(left, l.y);
        if (!l.row) {
            p.printLine(Fitted(p, l.left, l.leftWidth));
        } else {
            p.printText(Fitted(p, l.left, l.leftWidth));
            p.setPosition(middle, l.y);
            p.printLine(Fitted(p, l.right, l.rightWidth));
        }
    }
}

} // namespace

const CardStock& BusinessCardStock()
{
    static const CardStock s{{{0.6, 2.4}, {2.6, 4.4}, {4.6, 6.4}, {6.6, 8.4}, {8.6, 10.4}},
                             {{0.85, 4.15}, {4.35, 7.65}},
                             10,
                             7,
                             0.25,
                             false};
    return s;
}

const CardStock& SmallRotaryCardStock()
{
    static const CardStock s{
        {{1.27, 3.24}, {3.44, 5.41}, {5.61, 7.58}, {7.78, 9.75}}, {{0.35, 4.15}, {4.35, 8.15}}, 12, 10, 0.375, false};
    return s;
}

const CardStock& IndexCardStock()
{
    static const CardStock s{{{1.1, 3.9}, {4.1, 6.9}, {7.1, 9.9}}, {{1.85, 6.65}}, 14, 12, 0.5, true};
    return s;
}

Result<PrintSummary> PrintCards(PagePrinter& p, DrinkSource& drinks, const QStringList& names,
                                const PrintOptions& options, const CardStock& stock)
{
    PrintSummary summary;
    if (!options.printer.isEmpty())
        p.setCurrentPrinter(options.printer);
    p.setOrientation(Orientation::Portrait);
    p.setPaperSize(kSheetWidth, kSheetHeight);
    p.setFont(kTypeface, stock.textSize);

    // The printable area is taken as centred on the sheet.
    const double m = kSheetHeight - p.printableHeight();
    const double n = kSheetWidth - p.printableWidth();
    if (m < -1e-9 || n < -1e-9)
        return Error(ErrPaperSize,
                     QCoreApplication::translate(
                         "Printing", "Your printer is not configured for the correct paper size (8.5 x 11)."));
    const double dy = m / 2, dx = n / 2;

    qsizetype row = 0, column = 0;
    bool sheetStarted = false;
    for (const QString& name : names) {
        Result<std::optional<DrinkPrintData>> got = drinks.SetCurDrink(name);
        if (!got) {
            if (sheetStarted)
                (void)p.endDocument();
            return got.error();
        }
        if (!got->has_value())
            continue; // no card for a drink without print data
        const DrinkPrintData& d = **got;
        if (row == 0 && column == 0 && sheetStarted)
            p.newPage();
        sheetStarted = true;

        const double left = stock.columns[column].first - dx;
        const double right = stock.columns[column].second - dx;
        const double top = stock.rows[row].first - dy;
        const double bottom = stock.rows[row].second - dy;
        const double s = stock.pictureSide;

        CardBuilder card(p, left, right, top, s);
        card.text(d.name, stock.nameSize, true);
        card.blank(stock.textSize);
        if (stock.categoryLine && options.category) {
            card.text(d.category, stock.textSize);
            card.blank(stock.textSize);
        }
        for (qsizetype i = 0; i < d.ingredients.size(); i += 2) {
            std::optional<QString> second;
            if (i + 1 < d.ingredients.size())
                second = d.ingredients[i + 1].text();
            card.row(d.ingredients[i].text(), second, stock.textSize);
        }
        card.blank(stock.textSize);
        card.text(d.description, stock.textSize);
        PlaceCard(p, card.lines, left, right, bottom);

        if (options.glasses)
            p.drawPicture(SetGlassPict(d.glass).picture, QRectF(right - s, top, s, s));
        ++summary.drinks;

        if (++column == stock.columns.size()) {
            column = 0;
            if (++row == stock.rows.size())
                row = 0;
        }
    }
    if (!sheetStarted)
        return summary; // nothing to print: no sheet is sent
    summary.pages = p.pageNumber();
    if (Status ended = p.endDocument(); !ended)
        return ended.error();
    return summary;
}

Result<PrintSummary> PrintBusinessCards(PagePrinter& p, DrinkSource& drinks, const QStringList& names,
                                        const PrintOptions& options)
{
    return PrintCards(p, drinks, names, options, BusinessCardStock());
}

Result<PrintSummary> PrintSmallRotaryCards(PagePrinter& p, DrinkSource& drinks, const QStringList& names,
                                           const PrintOptions& options)
{
    return PrintCards(p, drinks, names, options, SmallRotaryCardStock());
}

Result<PrintSummary> PrintIndexCards(PagePrinter& p, DrinkSource& drinks, const QStringList& names,
                                     const PrintOptions& options)
{
    return PrintCards(p, drinks, names, options, IndexCardStock());
}

} // namespace qfx::print
