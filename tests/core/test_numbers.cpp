// SPDX-License-Identifier: GPL-3.0-or-later
// The one reader and writer of typed numbers, under the locales users run the program in.

#include "common/numbers.h"
#include "editing/drinkeditor.h"
#include "pricing/worksheet.h"
#include "database/settings.h"

#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace qfx;

namespace {

// The locale by name, or nothing when this machine lacks it (QLocale falls back to C).
std::optional<QLocale> Locale(const QString& name)
{
    const QLocale l(name);
    if (name != u"C" && l.language() == QLocale::C)
        return std::nullopt;
    return l;
}

} // namespace

class TestNumbers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The value a text stands for in a locale; empty when it is refused.
    void readNumber_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value"); // C form, empty: refused
        for (const char* l : {"C", "en_US", "de_DE", "fr_FR", "it_IT"}) {
            const QString name = QString::fromLatin1(l);
            QTest::addRow("%s C form", l) << name << u"1.5"_s << u"1.5"_s;
            QTest::addRow("%s whole", l) << name << u" 150 "_s << u"150"_s;
            QTest::addRow("%s letters", l) << name << u"1.5x"_s << QString();
            QTest::addRow("%s exponent", l) << name << u"1e300"_s << QString();
            QTest::addRow("%s empty", l) << name << u""_s << QString();
        }
        QTest::newRow("de_DE comma") << u"de_DE"_s << u"1,5"_s << u"1.5"_s;
        QTest::newRow("de_DE percent") << u"de_DE"_s << u"150,5"_s << u"150.5"_s;
        QTest::newRow("de_DE grouped") << u"de_DE"_s << u"1.001,25"_s << u"1001.25"_s;
        QTest::newRow("de_DE bad grouping") << u"de_DE"_s << u"1.00,25"_s << QString();
        QTest::newRow("it_IT grouped") << u"it_IT"_s << u"12.345,5"_s << u"12345.5"_s;
        QTest::newRow("fr_FR comma") << u"fr_FR"_s << u"1,5"_s << u"1.5"_s;
        QTest::newRow("fr_FR grouped with a space") << u"fr_FR"_s << u"1 001,25"_s << u"1001.25"_s;
        QTest::newRow("en_US grouped") << u"en_US"_s << u"1,001.25"_s << u"1001.25"_s;
        QTest::newRow("en_US comma is no point") << u"en_US"_s << u"1,5"_s << QString();
        QTest::newRow("C comma") << u"C"_s << u"1,5"_s << QString();
    }
    void readNumber()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QString, value);
        const std::optional<QLocale> l = Locale(locale);
        if (!l)
            QSKIP(qPrintable(u"the locale %1 is not installed here"_s.arg(locale)));
        const std::optional<double> read = numbers::ReadNumber(text, *l);
        QCOMPARE(read ? numbers::WriteNumber(*read) : QString(), value);
    }

    // What the program shows as money in a locale reads back as the same amount, and the C
    // form gives the same value there.
    void moneyShownReadsBack_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char* l : {"C", "en_US", "de_DE", "fr_FR", "it_IT"})
            QTest::newRow(l) << QString::fromLatin1(l);
    }
    void moneyShownReadsBack()
    {
        QFETCH(QString, locale);
        const std::optional<QLocale> l = Locale(locale);
        if (!l)
            QSKIP(qPrintable(u"the locale %1 is not installed here"_s.arg(locale)));
        for (const qint64 cents : {0LL, 5LL, 99LL, 100125LL, 123456789LL}) {
            const Money m = Money::fromUnits(cents * 100);
            const std::optional<Money> shown = numbers::ReadMoney(m.toCurrencyString(*l), *l);
            QVERIFY2(shown, qPrintable(m.toCurrencyString(*l)));
            QCOMPARE(shown->units(), m.units());
            QCOMPARE(numbers::ReadMoney(m.toPlainString(2), *l)->units(), m.units());
        }
    }

    // The editor and the worksheet under the locale of the run: the money the editor shows,
    // and a markup typed in the locale's form, stored in the C form and read back by the
    // editor's price rule as the same percent.
    void editorAndWorksheetUnderTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("markupTyped");
        QTest::newRow("C") << u"C"_s << u"150.5"_s;
        QTest::newRow("en_US") << u"en_US"_s << u"150.5"_s;
        QTest::newRow("de_DE") << u"de_DE"_s << u"150,5"_s;
        QTest::newRow("fr_FR") << u"fr_FR"_s << u"150,5"_s;
        QTest::newRow("it_IT") << u"it_IT"_s << u"150,5"_s;
    }
    void editorAndWorksheetUnderTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, markupTyped);
        const std::optional<QLocale> l = Locale(locale);
        if (!l)
            QSKIP(qPrintable(u"the locale %1 is not installed here"_s.arg(locale)));
        const QLocale before;
        QLocale::setDefault(*l);
        const Money m = Money::fromUnits(10012500);
        const std::optional<Money> back = editing::ReadMoneyText(m.toCurrencyString());
        const std::optional<Money> plain = editing::ReadMoneyText(u"1001.25"_s);

        pricing::WorksheetEntries entries;
        entries.markupPct = markupTyped;
        const bool accepted = !pricing::CheckWorksheetEntries(entries);
        QString stored;
        for (const auto& [key, value] : pricing::RuleRows(entries))
            if (key == settings::KeyMarkupPct())
                stored = value;
        editing::PriceSettings typedInEditor;
        typedInEditor.markupPercent = markupTyped;
        QLocale::setDefault(before);

        QVERIFY2(back, qPrintable(m.toCurrencyString(*l)));
        QCOMPARE(back->units(), m.units());
        QCOMPARE(plain->units(), m.units());
        QVERIFY(accepted);
        QCOMPARE(stored, u"150.5"_s);
        QCOMPARE(typedInEditor.percent(), 150.5);
    }

    // Stored settings text is written in the C form and read back whatever the locale.
    void storedNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::newRow("C form") << u"150.5"_s << u"150.5"_s;
        QTest::newRow("decimal comma of an older entry") << u"150,5"_s << u"150.5"_s;
        QTest::newRow("whole") << u"35"_s << u"35"_s;
        QTest::newRow("not a number") << u"abc"_s << QString();
    }
    void storedNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        const std::optional<double> read = numbers::ReadStoredNumber(text);
        QCOMPARE(read ? numbers::WriteNumber(*read) : QString(), value);
    }

    // The C form reads back as the very number written.
    void writeNumberReadsBack()
    {
        for (const double v : {0.1, 2.1701, 1.0 / 3.0, 99999.99, 1e-7, 123456789.125}) {
            const QString text = numbers::WriteNumber(v);
            QVERIFY2(!text.contains(u'e'), qPrintable(text));
            QCOMPARE(numbers::ReadNumber(text, QLocale::c()), v);
        }
    }

    void rangeNamesTheField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("inside") << u"35"_s << true;
        QTest::newRow("the maximum") << u"1000000"_s << true;
        QTest::newRow("twenty digits") << u"99999999999999999999"_s << false;
        QTest::newRow("negative") << u"-1"_s << false;
        QTest::newRow("not a number") << u"x"_s << false;
    }
    void rangeNamesTheField()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        const Result<double> r = numbers::ReadInRange(text, u"The markup"_s, 0, numbers::kMaxPercent, QLocale::c());
        QCOMPARE(bool(r), accepted);
        if (!accepted)
            QVERIFY2(r.error().text.startsWith(u"The markup must be"_s), qPrintable(r.error().text));
    }
};

QTEST_GUILESS_MAIN(TestNumbers)
#include "test_numbers.moc"
