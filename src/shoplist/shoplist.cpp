// SPDX-License-Identifier: GPL-3.0-or-later
#include "shoplist/shoplist.h"

#include "common/checkedfile.h"
#include "database/drinkstore.h"
#include "database/engine.h"
#include "common/textfile.h"
#include "printing/pageprinter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>

#include <cmath>

namespace qfx::shoplist {

namespace {

struct Step
{
    float threshold; // t must be greater than this
    double size;     // ounces of one unit
    const char16_t* singular;
    const char16_t* plural;
    bool roundedCount; // the count is t / size + 1 rounded, not its whole part + 1
};

constexpr Step kBar[] = {
    {25.6f, 25.6, u"Fifth", u"Fifths", false},
    {16.0f, 16.0, u"Pint", u"Pints", false},
    {1.0f, 1.0, u"Ounce", u"Ounces", false},
    {0.03125f, 0.03125, u"Dash", u"Dashes", true},
};

constexpr Step kEnglish[] = {
    {128.0f, 128.0, u"Gallon", u"Gallons", false}, {32.0f, 32.0, u"Quart", u"Quarts", false},
    {16.0f, 16.0, u"Pint", u"Pints", false},       {8.0f, 8.0, u"Cup", u"Cups", false},
    {1.0f, 1.0, u"Ounce", u"Ounces", false},       {0.5f, 0.5, u"Tbsp.", u"Tbsp.", false},
    {0.125f, 0.125, u"Tsp.", u"Tsp.", true},
};

// Halves go to the even number.
qint64 roundEven(double v)
{
    return static_cast<qint64>(std::nearbyint(v));
}

QString countText(qint64 k, const char16_t* singular, const char16_t* plural)
{
    return u' ' + QString::number(k) + u' ' + QString::fromUtf16(k < 2 ? singular : plural);
}

template <std::size_t N>
QString fromSteps(float t, const Step (&steps)[N])
{
    for (const Step& s : steps) {
        if (t > s.threshold) {
            const double q = static_cast<double>(t) / s.size;
            const qint64 k = s.roundedCount ? roundEven(q + 1.0) : static_cast<qint64>(std::floor(q)) + 1;
            return countText(k, s.singular, s.plural);
        }
    }
    return {};
}

constexpr auto kSelectedLine = u"Selected Drinks:";
constexpr auto kCountLine = u"Num Drinks:";

} // namespace

QString AmountText(float t, MeasureSystem system)
{
    switch (system) {
    case MeasureSystem::Bar:
        return fromSteps(t, kBar);
    case MeasureSystem::English:
        return fromSteps(t, kEnglish);
    case MeasureSystem::Metric:
        if (t > 33.8f)
            return countText(static_cast<qint64>(std::floor(static_cast<double>(t) / 33.8)) + 1, u"Liter", u"Liters");
        if (t > 0.0f)
            return u' ' + QString::number(roundEven(static_cast<double>(t) * 29.6)) + QStringLiteral(" ml");
        return {};
    }
    return {};
}

std::optional<int> DrinkCount(const QString& text)
{
    // The number at the start: blanks, a sign, digits, a decimal point and digits.
    const QString s = text.trimmed();
    qsizetype end = 0;
    if (end < s.size() && (s[end] == u'+' || s[end] == u'-'))
        ++end;
    bool digits = false;
    while (end < s.size() && s[end].isDigit() && s[end].unicode() < 128) {
        ++end;
        digits = true;
    }
    if (end < s.size() && s[end] == u'.') {
        ++end;
        while (end < s.size() && s[end].isDigit() && s[end].unicode() < 128) {
            ++end;
            digits = true;
        }
    }
    const double value = digits ? s.left(end).toDouble() : 0.0;
    if (!std::isfinite(value) || value < 0.5 || value > 32767.5)
        return std::nullopt;
    const qint64 n = roundEven(value);
    if (n < 1 || n > 32767)
        return std::nullopt;
    return static_cast<int>(n);
}

bool CountFitsBox(const QString& text)
{
    return text.trimmed().size() <= kCountBoxLength;
}

QString DrinkCountMessage()
{
    return QCoreApplication::translate(
        "ShopList", "Please enter a number greater than or equal to 1 for the number of drinks to make.");
}

Result<QList<Row>> MakeList(db::Database& db, const QStringList& drinks, int nCount, MeasureSystem system)
{
    return MakeList(db, drinks, nCount, system, false, nullptr);
}

Result<QList<Row>> MakeList(db::Database& db, const QStringList& drinks, int nCount, MeasureSystem system,
                            bool subtractCabinet, QList<Row>* onHand)
{
    QSet<QString> inCabinet;
    if (subtractCabinet) {
        Result<db::Rows> had = db.select(QStringLiteral("SELECT Ingredient FROM Ingredients WHERE Selected <> 0"));
        if (!had)
            return had.error();
        for (qint64 r = 0; r < had->count; ++r)
            inCabinet.insert(had->at(r, 0).toString().toCaseFolded());
    }
    {
        db::Transaction tx(db);
        if (!tx.started())
            return tx.started().error();
        if (Result<qint64> cleared = db.execute(QStringLiteral("DELETE FROM tmp_ShopList")); !cleared)
            return cleared.error();
        DrinkStore store(db);
        for (const QString& name : drinks) {
            Result<std::optional<qint64>> id = store.DrinkId(name);
            if (!id)
                return id.error();
            if (!id.value())
                continue;
            Result<qint64> added =
                db.execute(QStringLiteral("INSERT INTO tmp_ShopList (ID) VALUES (?1)"), {{QString(), **id}});
            if (!added)
                return added.error();
        }
        if (Status s = tx.commit(); !s)
            return s.error();
    }
    Result<db::QueryDef> qd = db.queryDef(QStringLiteral("ShoppingListQuery"));
    if (!qd)
        return qd.error();
    // The query's text comes from the file: it must pass the stored query check.
    if (Status allowed = qd->check(); !allowed)
        return allowed.error();
    Result<db::Rows> rows = db.select(qd->sql());
    if (!rows)
        return rows.error();
    const int ingredient = static_cast<int>(rows->columns.indexOf(QStringLiteral("Ingredient")));
    const int sum = static_cast<int>(rows->columns.indexOf(QStringLiteral("SumOfMeasure")));
    QList<Row> list;
    for (qint64 r = 0; r < rows->count; ++r) {
        const QVariant measure = rows->at(r, sum);
        if (measure.isNull())
            continue;
        const float t = static_cast<float>(nCount) * measure.toFloat();
        if (!(t > 0.0f))
            continue;
        const QString name = rows->at(r, ingredient).toString();
        if (inCabinet.contains(name.toCaseFolded())) {
            if (onHand)
                onHand->append({name, AmountText(t, system)});
            continue;
        }
        list.append({name, AmountText(t, system)});
    }
    return list;
}

QByteArray ListFileBytes(const QStringList& drinks, int nCount, TextEncoding* used)
{
    QString text;
    const auto line = [&text](QStringView l) {
        text += l;
        text += u"\r\n";
    };
    line(kSelectedLine);
    for (const QString& d : drinks)
        line(d);
    line(kCountLine);
    line(QString(u' ' + QString::number(nCount)));
    return EncodeTextFile(text, used);
}

Status SaveListFile(const QString& path, const QStringList& drinks, int nCount, TextEncoding* used)
{
    const auto failed = [&path](const QString& why) {
        return Error{ErrFile,
                     QCoreApplication::translate("ShopList", "The file '%1' could not be written: %2").arg(path, why)};
    };
    std::unique_ptr<CheckedFile> file = CheckedFile::Open(path);
    file->Write(ListFileBytes(drinks, nCount, used));
    if (Status s = file->Commit(); !s)
        return failed(file->Why());
    return {};
}

QString FileMissingMessage(const QString& path)
{
    return QCoreApplication::translate("ShopList", "The file '%1' Could not be found.").arg(path);
}

QString WrongFormatMessage()
{
    return QCoreApplication::translate("ShopList", "This file is not in the correct format for a saved shopping list.");
}

QString OverwriteQuestion(const QString& path)
{
    return QCoreApplication::translate("ShopList", "The file '%1' already exists.  Do you want ot overwrite it?")
        .arg(path);
}

QString MessageTitle()
{
    return QCoreApplication::translate("ShopList", "Shopping List");
}

Result<SavedList> ParseListFile(const QByteArray& bytes)
{
    QStringList lines = DecodeTextFile(bytes).split(u'\n');
    for (QString& l : lines) {
        if (l.endsWith(u'\r'))
            l.chop(1);
    }
    if (lines.isEmpty() || lines.first().trimmed() != kSelectedLine)
        return Error{ErrFormat, WrongFormatMessage()};
    SavedList saved;
    qsizetype i = 1;
    for (; i < lines.size(); ++i) {
        const QString l = lines[i].trimmed();
        if (l == kCountLine)
            break;
        if (!l.isEmpty())
            saved.drinks.append(l);
    }
    if (i + 1 < lines.size())
        saved.count = lines[i + 1].trimmed();
    return saved;
}

Result<SavedList> ReadListFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        return Error{ErrFileMissing, FileMissingMessage(path)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error{ErrFile, QCoreApplication::translate("ShopList", "The file '%1' could not be read: %2")
                                  .arg(path, file.errorString())};
    // A saved choice is a few lines; a file far larger is not one.
    constexpr qint64 kMaxBytes = 16 * 1024 * 1024;
    if (file.size() > kMaxBytes)
        return Error{ErrFormat, WrongFormatMessage()};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Error{ErrFile, QCoreApplication::translate("ShopList", "The file '%1' could not be read: %2")
                                  .arg(path, file.errorString())};
    return ParseListFile(bytes);
}

QString SystemText(MeasureSystem system)
{
    switch (system) {
    case MeasureSystem::Bar:
        return QCoreApplication::translate("ShopList", "Bar measurements.");
    case MeasureSystem::English:
        return QCoreApplication::translate("ShopList", "English measurements.");
    case MeasureSystem::Metric:
        return QCoreApplication::translate("ShopList", "Metric measurements.");
    }
    return {};
}

namespace {

// The printed list's pages: a line that would run into the foot of the page starts a new
// page, which repeats the title and the heading of the part that goes on; every page, the
// last included, gets its number at the foot.
class ListPages
{
public:
    explicit ListPages(print::PagePrinter& p) : m_p(p) {}

    void title()
    {
        m_p.setFont(kArial, 18);
        centred(QStringLiteral("Quaffix for Windows 3.0 Shopping List"));
    }

    // The heading of a part of the list, kept for the pages it goes on to.
    void heading(const QString& text)
    {
        m_heading = text;
        room(2);
        m_p.setFont(kArial, 10, true);
        m_p.printLine(text);
        m_p.setFont(kArial, 8);
    }

    // Before a line of the current 8-point text: a new page when it would not fit.
    void room(int lines = 1)
    {
        m_p.setFont(kArial, 8);
        const double h = m_p.textHeight(QStringLiteral("Xy"));
        if (m_p.currentY() + (lines + kFootLines) * h <= m_p.printableHeight() + 1e-9)
            return;
        footer();
        m_p.newPage();
        title();
        m_p.setFont(kArial, 8);
        m_p.newLine();
        if (!m_heading.isEmpty()) {
            m_p.setFont(kArial, 10, true);
            m_p.printLine(m_heading + QStringLiteral(" (continued)"));
            m_p.setFont(kArial, 8);
            m_p.newLine();
        }
    }

    // "Page n" centred at the foot of the page.
    void footer()
    {
        m_p.setFont(kArial, 8);
        const double h = m_p.textHeight(QStringLiteral("Xy"));
        const QString text = QCoreApplication::translate("ShopList", "Page %1").arg(m_p.pageNumber());
        m_p.setPosition(m_p.printableWidth() / 2 - m_p.textWidth(text) / 2, m_p.printableHeight() - h);
        m_p.printLine(text);
    }

    void centred(const QString& text)
    {
        m_p.setPosition(m_p.printableWidth() / 2 - m_p.textWidth(text) / 2, m_p.currentY());
        m_p.printLine(text);
    }

private:
    static constexpr int kFootLines = 2; // the page number and a line above it
    inline static const QString kArial = QStringLiteral("Arial");
    print::PagePrinter& m_p;
    QString m_heading;
};

} // namespace

Status PrintList(print::PagePrinter& p, const QStringList& drinks, const QString& countText, MeasureSystem system,
                 const QList<Row>& rows, const QDateTime& now, const QList<Row>& onHand)
{
    const QString arial = QStringLiteral("Arial");
    const auto at = [&p](int column, const QString& text) {
        p.moveToColumn(column);
        p.printText(text);
    };
    ListPages pages(p);
    // Letter paper, portrait, as every page layout asks the printer for it.
    p.setPaperSize(8.5, 11);
    p.setOrientation(print::Orientation::Portrait);

    pages.title();
    p.setFont(arial, 8);
    p.newLine();
    const QLocale locale;
    pages.centred(locale.toString(now, QStringLiteral("dddd, MMMM d, yyyy")) + QStringLiteral(" - ") +
                  locale.toString(now.time(), QLocale::LongFormat));
    pages.centred(QCoreApplication::translate("ShopList", "Printed with Quaffix"));
    p.newLine();

    pages.heading(QCoreApplication::translate("ShopList", "Selected Drinks"));
    p.newLine();
    constexpr int kColumns[] = {5, 50, 95};
    for (qsizetype i = 0; i < drinks.size(); ++i) {
        if (i % 3 == 0)
            pages.room();
        at(kColumns[i % 3], drinks[i]);
        if (i % 3 == 2)
            p.newLine();
    }
    // Two line ends: the first ends a row still open.
    p.newLine();
    p.newLine();

    pages.heading(QCoreApplication::translate("ShopList", "Settings"));
    p.newLine();
    pages.room();
    at(5, QCoreApplication::translate("ShopList", "%1 drinks using %2").arg(countText, SystemText(system)));
    p.newLine();

    p.newLine();
    pages.heading(QCoreApplication::translate("ShopList", "Shopping List"));
    p.newLine();
    for (const Row& r : rows) {
        pages.room();
        at(5, r.ingredient);
        at(50, r.amount);
        p.newLine();
    }
    if (!onHand.isEmpty()) {
        p.newLine();
        pages.heading(QCoreApplication::translate("ShopList", "Already Have"));
        p.newLine();
        for (const Row& r : onHand) {
            pages.room();
            at(5, r.ingredient);
            at(50, r.amount);
            p.newLine();
        }
    }
    pages.footer();
    return p.endDocument();
}

} // namespace qfx::shoplist
