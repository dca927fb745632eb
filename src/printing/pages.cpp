// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/pages.h"

#include "drinks/drinkdisplay.h"

#include <QCoreApplication>
#include <QLocale>

using namespace Qt::Literals::StringLiterals;

namespace qfx::print {

namespace {

const QString kTypeface = u"Arial"_s;
constexpr int kRecipeChars = 70;
constexpr int kRecipeColumn = 4;

struct PageStyle
{
    double nameSize;
    double bodySize;
    double pictureSide;
    double pictureAt;      // times W
    double secondColumnAt; // times W
    bool twoColumns;
};

constexpr PageStyle kCondensed{14, 10, 0.5, 0.75, 0.5, false};

// The room kept between a text and the next column, the picture or the paper's edge.
constexpr double kGap = 0.1;

// The lines text takes at the current font within width: the text itself when it fits
// (measured once), else broken after blanks, and a word wider than the width after the last
// letter that fits. Nothing is left out.
QStringList FitLines(const PagePrinter& p, const QString& text, double width)
{
    if (text.isEmpty() || p.textWidth(text) < width)
        return {text};
    QStringList lines = WrapByWidth(p, text, std::max(width, 0.01));
    if (lines.isEmpty())
        lines.append(QString());
    return lines;
}
constexpr PageStyle kBooklet{10, 8, 0.25, 0.375, 0.25, true};

// One run of the condensed or booklet format: the font in use, the column, the heading and
// the end-of-page checks.
class PageRun
{
public:
    enum class Moved { No, SecondColumn, NewPage };

    PageRun(PagePrinter& p, const PrintOptions& o, const PageStyle& s) : m_p(p), m_o(o), m_s(s)
    {
        m_when = o.printedAt.isValid() ? o.printedAt : QDateTime::currentDateTime();
    }

    void font(double points, bool bold = false)
    {
        m_points = points;
        m_bold = bold;
        m_p.setFont(kTypeface, points, bold);
    }
    double W() const { return m_p.printableWidth(); }
    double H() const { return m_p.printableHeight(); }
    // The shift of every x in the second column of the booklet.
    double shift() const { return m_column == 2 ? W() / 2 : 0; }

    void heading(double titleSize)
    {
        const double keep = m_points;
        font(keep);
        m_p.setPosition(0, m_p.currentY());
        m_p.printLine(u" "_s);
        if (!m_o.title.isEmpty()) {
            font(titleSize);
            for (const QString& l : fit(m_o.title, W())) {
                m_p.setPosition(W() / 2 - m_p.textWidth(l.trimmed()) / 2, m_p.currentY());
                m_p.printLine(l);
            }
        }
        font(8);
        const QString date = DateLine(m_when);
        m_p.setPosition(W() / 2 - m_p.textWidth(date) / 2, m_p.currentY());
        m_p.printLine(date);
        m_p.newLine();
        m_p.newLine();
        m_columnTop = m_p.currentY();
        m_column = 1;
    }

    // A line end at the current font.
    void lineEnd() { m_p.newLine(); }

    // The left and right edge of the column the run is in: the page, or the booklet's half.
    double columnLeft() const { return shift(); }
    double columnRight() const { return m_s.twoColumns ? shift() + W() / 2 : W(); }

    QStringList fit(const QString& text, double width) const { return FitLines(m_p, text, width); }

    // CheckEndOfPage and CheckAbrvEndOfPage.
    Moved check()
    {
        const double h = m_p.textHeight(u"Xy"_s);
        if (m_p.currentY() <= H() - 4 * h)
            return Moved::No;
        return endPage();
    }

    // Before a drink's name: when the name and the first line below it would not fit above
    // the foot of the page, the page (or the booklet's first column) ends first, so that no
    // name stands alone at the bottom.
    void keepWithNext(double nameHeight)
    {
        const double h = m_p.textHeight(u"Xy"_s);
        if (m_p.currentY() + nameHeight + 2 * h > H() - 4 * h + 1e-9 && m_p.currentY() > m_columnTop + 1e-9)
            endPage();
    }

    // The page number and the credit line at the foot of the page, on every page.
    void footer()
    {
        const double keepPoints = m_points;
        const bool keepBold = m_bold;
        font(keepPoints, false);
        const double h = m_p.textHeight(u"Xy"_s);
        const QString page = QCoreApplication::translate("Printing", "Page %1").arg(m_p.pageNumber());
        m_p.setPosition(W() / 2 - m_p.textWidth(page) / 2, std::max(m_p.currentY(), H() - 2 * h));
        m_p.printLine(page);
        font(8);
        const QString credit = CreditLine();
        m_p.setPosition(W() / 2 - m_p.textWidth(credit) / 2, m_p.currentY());
        m_p.printLine(credit);
        font(keepPoints, keepBold);
    }

    int pages() const { return m_pages; }

    // print_string (condensed, at a character column) and print_string_x (booklet, at x
    // plus the width of the indent's blanks, following the column changes).
    // A line of more than the column's width (a long word, wide letters) goes on on the
    // next line.
    void printByCount(const QString& text, int width, int indent, bool atColumn)
    {
        const auto place = [&] {
            if (atColumn)
                m_p.moveToColumn(indent);
            else
                m_p.setPosition(shift() + m_p.textWidth(QString(indent, u' ')), m_p.currentY());
        };
        QStringList lines;
        for (const QString& l : SplitByCount(text, width)) {
            place();
            lines += fit(l, columnRight() - m_p.currentX() - kGap);
        }
        const bool single = lines.size() <= 1;
        for (const QString& l : lines) {
            place();
            m_p.printLine(l);
            if (!single || !atColumn)
                check();
        }
    }

    static constexpr double kGap = print::kGap;

private:
    Moved endPage()
    {
        if (m_s.twoColumns && m_column == 1) {
            m_column = 2;
            m_p.setPosition(0, m_columnTop);
            return Moved::SecondColumn;
        }
        const double keepPoints = m_points;
        const bool keepBold = m_bold;
        footer();
        m_p.newPage();
        ++m_pages;
        heading(14);
        font(keepPoints, keepBold);
        return Moved::NewPage;
    }

    PagePrinter& m_p;
    const PrintOptions& m_o;
    const PageStyle& m_s;
    QDateTime m_when;
    double m_points = 10;
    bool m_bold = false;
    int m_column = 1;
    double m_columnTop = 0;
    int m_pages = 1;
};

Result<PrintSummary> PrintPages(PagePrinter& p, DrinkSource& drinks, const QStringList& names, const PrintOptions& o,
                                const PageStyle& s, Orientation orientation)
{
    if (!o.printer.isEmpty())
        p.setCurrentPrinter(o.printer);
    // Letter paper, turned as the layout needs it.
    p.setPaperSize(8.5, 11);
    p.setOrientation(orientation);
    PageRun run(p, o, s);
    run.font(s.bodySize);
    p.setPosition(0, 0);
    run.heading(s.twoColumns ? 12 : 14);

    PrintSummary summary;
    for (const QString& name : names) {
        Result<std::optional<DrinkPrintData>> got = drinks.SetCurDrink(name);
        if (!got) {
            (void)p.endDocument();
            return got.error();
        }
        if (!got->has_value())
            continue;
        const DrinkPrintData& d = **got;
        ++summary.drinks;

        // The name in the width left of the picture, on as many lines as it needs.
        run.font(s.nameSize, true);
        const QStringList nameLines = run.fit(d.name, s.pictureAt * run.W() - PageRun::kGap);
        const double nameHeight = p.textHeight(d.name);
        run.keepWithNext(static_cast<double>(nameLines.size()) * nameHeight);
        const double y = p.currentY();
        for (const QString& l : nameLines) {
            p.setPosition(run.shift(), p.currentY());
            p.printLine(l);
        }
        const double lastNameY = y + static_cast<double>(nameLines.size() - 1) * nameHeight;
        run.font(s.bodySize);
        p.setPosition(run.shift() + s.pictureAt * run.W(), y);
        const GlassPict glass = SetGlassPict(d.glass);
        // Text beside the picture ends before it.
        double pictureBottom = -1;
        if (o.glasses) {
            p.drawPicture(glass.picture, QRectF(p.currentX(), y, s.pictureSide, s.pictureSide));
            pictureBottom = y + s.pictureSide;
        } else {
            p.printText(glass.name);
        }
        p.setPosition(run.shift(), lastNameY);
        run.lineEnd();
        if (run.check() != PageRun::Moved::No)
            pictureBottom = -1;
        run.lineEnd();
        if (run.check() != PageRun::Moved::No)
            pictureBottom = -1;

        // Two ingredients to a row; each wraps within its column, and the row takes the lines
        // of the longer one.
        for (qsizetype i = 0; i < d.ingredients.size(); i += 2) {
            const bool besidePicture = p.currentY() < pictureBottom - 1e-9;
            const double second = s.secondColumnAt * run.W();
            const double rightEnd =
                besidePicture ? run.shift() + s.pictureAt * run.W() - PageRun::kGap : run.columnRight() - PageRun::kGap;
            const QString leftText = PageIngredientText(d.ingredients[i], o);
            QStringList left = run.fit(leftText, second - PageRun::kGap);
            if (left.size() == 1)
                left.first() += u"    "_s;
            const QStringList right =
                i + 1 < d.ingredients.size()
                    ? run.fit(PageIngredientText(d.ingredients[i + 1], o), rightEnd - (run.shift() + second))
                    : QStringList();
            for (qsizetype k = 0; k < std::max(left.size(), right.size()); ++k) {
                const double lineY = p.currentY();
                if (k < left.size()) {
                    p.setPosition(run.shift(), lineY);
                    p.printText(left[k]);
                }
                if (k < right.size()) {
                    p.setPosition(run.shift() + second, lineY);
                    p.printLine(right[k]);
                } else {
                    run.lineEnd();
                }
                if (run.check() != PageRun::Moved::No)
                    pictureBottom = -1;
            }
        }
        run.lineEnd();
        run.check();

        run.printByCount(d.description, kRecipeChars, kRecipeColumn, !s.twoColumns);
        run.check();
        run.lineEnd();
        run.check();

        if (o.category) {
            for (const QString& l : run.fit(QCoreApplication::translate("Printing", "    Category: %1").arg(d.category),
                                            run.columnRight() - run.columnLeft() - PageRun::kGap)) {
                p.setPosition(run.shift(), p.currentY());
                p.printLine(l);
                run.check();
            }
        }
        if (const QString price = PriceLine(d, o); !price.isEmpty()) {
            p.setPosition(run.shift(), p.currentY());
            p.printLine(price);
            run.check();
            run.lineEnd();
            run.check();
        }
    }
    run.footer(); // the last page is numbered too
    summary.pages = run.pages();
    if (Status ended = p.endDocument(); !ended)
        return ended.error();
    return summary;
}

} // namespace

QString CreditLine()
{
    return QCoreApplication::translate("Printing", "Printed with Quaffix");
}

QString DateLine(const QDateTime& when)
{
    const QLocale locale;
    return locale.toString(when.date(), u"dddd, MMMM dd, yyyy"_s) + u" - "_s +
           locale.toString(when.time(), QLocale::LongFormat);
}

QString PriceLine(const DrinkPrintData& d, const PrintOptions& o)
{
    const QString price = display::MoneyText(d.price);
    const QString cost = display::MoneyText(d.cost);
    if (o.price && o.cost)
        return QCoreApplication::translate("Printing", "    Price: %1, Cost: %2").arg(price, cost);
    if (o.cost)
        return QCoreApplication::translate("Printing", "    Cost: %1").arg(cost);
    if (o.price)
        return QCoreApplication::translate("Printing", "    Price: %1").arg(price);
    return {};
}

QString PageIngredientText(const PrintIngredient& i, const PrintOptions& o)
{
    return (o.markMissing && !i.onHand ? u"(*) "_s : QString()) + i.text();
}

QStringList SplitByCount(const QString& sText, int nWidth)
{
    QString text = sText;
    for (QChar& c : text)
        if (c.unicode() < 32)
            c = u' ';
    QStringList lines;
    if (text.size() <= nWidth) {
        if (!text.isEmpty())
            lines.append(text);
        return lines;
    }
    while (text.size() > nWidth) {
        const QString head = text.left(nWidth + 1);
        qsizetype lead = 0;
        while (lead < head.size() && head.at(lead) == u' ')
            ++lead;
        const QString chunk = head.trimmed();
        const qsizetype blank = chunk.lastIndexOf(u' ');
        if (blank >= 0) {
            lines.append(chunk.left(blank + 1));
            text = text.mid(lead + blank + 1);
        } else {
            lines.append(text.left(nWidth));
            text = text.mid(nWidth);
        }
    }
    if (!text.isEmpty())
        lines.append(text);
    return lines;
}

Result<PrintSummary> PrintCondensed(PagePrinter& p, DrinkSource& drinks, const QStringList& names,
                                    const PrintOptions& options)
{
    return PrintPages(p, drinks, names, options, kCondensed, Orientation::Portrait);
}

Result<PrintSummary> PrintBooklet(PagePrinter& p, DrinkSource& drinks, const QStringList& names,
                                  const PrintOptions& options)
{
    return PrintPages(p, drinks, names, options, kBooklet, Orientation::Landscape);
}

Result<PrintSummary> PrintIndex(PagePrinter& p, DrinkSource& drinks, const QStringList& names, const PrintOptions& o)
{
    if (!o.printer.isEmpty())
        p.setCurrentPrinter(o.printer);
    p.setPaperSize(o.paperWidth, o.paperHeight);
    const double P = o.paperWidth;
    // Text ends at the paper width given or the printable width, whichever is less.
    const double right = std::min(P, p.printableWidth());
    PrintSummary summary;
    bool pageUsed = false;
    // The page ends at the paper height given (or the printable height, when smaller): a
    // drink that runs longer goes on on a new page.
    auto room = [&](double points) {
        p.setFont(kTypeface, points);
        const double bottom = std::min(o.paperHeight, p.printableHeight());
        if (p.currentY() + p.textHeight(u"Xy"_s) > bottom + 1e-9) {
            p.newPage();
            p.setPosition(0, 0);
        }
    };
    auto line = [&](double points, double x, const QString& text) {
        room(points);
        p.setPosition(x, p.currentY());
        p.printLine(text);
        pageUsed = true;
    };
    p.setFont(kTypeface, 10);
    p.setPosition(0, 0);
    for (const QString& name : names) {
        // A drink without print data leaves nothing behind (not even the title): the next
        // drink takes its page.
        Result<std::optional<DrinkPrintData>> got = drinks.SetCurDrink(name);
        if (!got) {
            if (pageUsed || summary.drinks > 0)
                (void)p.endDocument();
            return got.error();
        }
        if (!got->has_value())
            continue;
        const DrinkPrintData& d = **got;
        ++summary.drinks;
        if (!o.title.isEmpty()) {
            p.setFont(kTypeface, 10);
            for (const QString& l : FitLines(p, o.title, right)) {
                p.setFont(kTypeface, 10);
                line(10, P / 2 - p.textWidth(l.trimmed()) / 2, l);
            }
        } else {
            line(10, 0, QString());
        }

        // The name left of the picture, on as many lines as it needs.
        room(14);
        p.setFont(kTypeface, 14, true);
        const QStringList nameLines = FitLines(p, d.name, 0.75 * P - kGap);
        const double y = p.currentY();
        double lastNameY = y;
        for (qsizetype i = 0; i < nameLines.size(); ++i) {
            if (i > 0) {
                room(14);
                p.setFont(kTypeface, 14, true);
            }
            lastNameY = p.currentY();
            p.setPosition(0, lastNameY);
            p.printLine(nameLines[i]);
        }
        p.setFont(kTypeface, 8);
        double pictureBottom = -1;
        if (o.glasses) {
            p.drawPicture(SetGlassPict(d.glass).picture, QRectF(0.75 * P, y, 0.25, 0.25));
            pictureBottom = lastNameY >= y ? y + 0.25 : -1;
        }
        p.setPosition(0.75 * P, lastNameY);
        line(8, 0, QString());
        line(8, 0, QString());
        for (qsizetype i = 0; i < d.ingredients.size(); i += 2) {
            p.setFont(kTypeface, 8);
            const bool besidePicture = p.currentY() < pictureBottom - 1e-9;
            QStringList left = FitLines(p, PageIngredientText(d.ingredients[i], o), P / 2 - kGap);
            if (left.size() == 1)
                left.first() += u"    "_s;
            const double rightEnd = (besidePicture ? 0.75 * P : right) - kGap;
            const QStringList second = i + 1 < d.ingredients.size()
                                           ? FitLines(p, PageIngredientText(d.ingredients[i + 1], o), rightEnd - P / 2)
                                           : QStringList();
            for (qsizetype k = 0; k < std::max(left.size(), second.size()); ++k) {
                const int page = p.pageNumber();
                room(8);
                if (p.pageNumber() != page)
                    pictureBottom = -1;
                const double lineY = p.currentY();
                if (k < left.size()) {
                    p.setPosition(0, lineY);
                    p.printText(left[k]);
                }
                if (k < second.size()) {
                    p.setPosition(P / 2, lineY);
                    p.printLine(second[k]);
                } else {
                    p.newLine();
                }
            }
        }
        line(8, 0, QString());
        for (const QString& l : SplitByCount(d.description, kRecipeChars)) {
            p.setFont(kTypeface, 8);
            p.moveToColumn(kRecipeColumn);
            for (const QString& part : FitLines(p, l, right - p.currentX() - kGap)) {
                room(8);
                p.moveToColumn(kRecipeColumn);
                p.printLine(part);
            }
        }
        line(8, 0, QString());
        if (o.category) {
            p.setFont(kTypeface, 8);
            for (const QString& l :
                 FitLines(p, QCoreApplication::translate("Printing", "    Category: %1").arg(d.category), right - kGap))
                line(8, 0, l);
        }
        if (const QString price = PriceLine(d, o); !price.isEmpty())
            line(8, 0, price);
        line(8, 0, QString());
        p.newPage();
        p.setPosition(0, 0);
        pageUsed = false;
        p.setFont(kTypeface, 10);
    }
    if (summary.drinks == 0)
        return summary; // nothing printed: no document is sent
    // The new page after the last drink adds no sheet.
    summary.pages = pageUsed ? p.pageNumber() : p.pageNumber() - 1;
    if (Status ended = p.endDocument(); !ended)
        return ended.error();
    return summary;
}

} // namespace qfx::print
