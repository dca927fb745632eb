#include "printing/cards.h"

using namespace Qt::Literals::StringLiterals;

namespace qfx::print {

namespace {

const QString kTypeface = u"Arial"_s;
const QString kEllipsis = u"..."_s;

// One line of a card before it is placed: its type size and one or two pieces of text
// (the second ingredient of a row stands at the card's middle).
struct CardLine
{
    double points = 0;
    QString left;
    QString right; // empty: none
};

// The space kept between the two ingredients of a row, in inches.
constexpr double kPieceGap = 0.08;

// The text cut so that it fits the width, ending in "..." when it had to be cut.
QString Fitted(PagePrinter& p, const QString& text, double width)
{
    if (p.textWidth(text) <= width)
        return text;
    QString cut = text.trimmed();
    while (!cut.isEmpty() && p.textWidth(cut + kEllipsis) > width)
        cut.chop(1);
    return cut + kEllipsis;
}

// Lays the card's lines out from its top edge and cuts them at its bottom edge: the last
// line that fits gets "..." at its end (shortened until the mark fits the card's width).
void PlaceCard(PagePrinter& p, QList<CardLine> lines, double left, double right, double top, double bottom)
{
    double y = top;
    qsizetype fitting = 0;
    for (; fitting < lines.size(); ++fitting) {
        p.setFont(kTypeface, lines[fitting].points);
        const double h = p.textHeight(u"Xy"_s);
        if (y + h > bottom + 1e-9)
            break;
        y += h;
    }
    if (fitting < lines.size()) {
        // Mark the last line that fits and has text; blank lines in between go.
        qsizetype last = fitting - 1;
        while (last >= 0 && lines[last].left.isEmpty() && lines[last].right.isEmpty())
            --last;
        lines.resize(last + 1);
        if (last >= 0) {
            CardLine& l = lines[last];
            p.setFont(kTypeface, l.points);
            QString& piece = l.right.isEmpty() ? l.left : l.right;
            const double start = l.right.isEmpty() ? left : left + (right - left) / 2;
            QString text = piece.trimmed();
            while (!text.isEmpty() && start + p.textWidth(text + kEllipsis) > right)
                text.chop(1);
            piece = text + kEllipsis;
        }
    }
    // A piece too long for its place is cut with "...": the left ingredient of a row must
    // not run into the right one, nor any text past the card's edge.
    const double middle = left + (right - left) / 2;
    y = top;
    for (const CardLine& l : lines) {
        p.setFont(kTypeface, l.points);
        p.setPosition(left, y);
        if (l.right.isEmpty()) {
            p.printLine(Fitted(p, l.left, right - left));
        } else {
            p.printText(Fitted(p, l.left, middle - left - kPieceGap));
            p.setPosition(middle, y);
            p.printLine(Fitted(p, l.right, right - middle));
        }
        y = p.currentY();
    }
}

void AddWrapped(PagePrinter& p, QList<CardLine>& lines, const QString& text, double points, double width)
{
    p.setFont(kTypeface, points);
    for (const QString& l : WrapByWidth(p, text, width))
        lines.append({points, l, {}});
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
        return Error(ErrPaperSize, u"Your printer is not configured for the correct paper size (8.5 x 11)."_s);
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

        QList<CardLine> lines;
        AddWrapped(p, lines, d.name, stock.nameSize, right - left - s);
        lines.append({stock.textSize, {}, {}});
        if (stock.categoryLine && options.category) {
            AddWrapped(p, lines, d.category, stock.textSize, right - left);
            lines.append({stock.textSize, {}, {}});
        }
        for (qsizetype i = 0; i < d.ingredients.size(); i += 2) {
            CardLine l{stock.textSize, d.ingredients[i].text(), {}};
            if (i + 1 < d.ingredients.size())
                l.right = d.ingredients[i + 1].text();
            lines.append(l);
        }
        lines.append({stock.textSize, {}, {}});
        AddWrapped(p, lines, d.description, stock.textSize, right - left);
        PlaceCard(p, lines, left, right, top, bottom);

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
