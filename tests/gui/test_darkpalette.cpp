// SPDX-License-Identifier: GPL-3.0-or-later
// Every window and dialog under a dark theme: no text is drawn in a colour too close to its
// background (a contrast below 4.5:1), the colours the program sets itself included.

#include "support/gui/everywindow.h"
#include "support/gui/mainwindow.h"

#include <QApplication>
#include <QPalette>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

using namespace qfx;

class TestDarkPalette : public QObject, private test::MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A dark theme of the kind desktop themes give: light text on dark backgrounds.
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
        dark.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Button, QColor(0x45, 0x45, 0x45));
        dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::ToolTipBase, QColor(0x24, 0x24, 0x24));
        dark.setColor(QPalette::ToolTipText, QColor(0xee, 0xee, 0xee));
        QApplication::setPalette(dark);
    }
    void init() { QVERIFY(OpenWindow()); }
    void cleanup() { CloseWindow(); }

    void textsStandOut_data() { test::AddEveryWindowRows(); }
    void textsStandOut()
    {
        QFETCH(int, index);
        std::unique_ptr<QWidget> made;
        QWidget* shown = test::ShowEveryWindowRow(index, *m_session, *m_w, m_p, made);
        QVERIFY(shown);
        QWidget& window = *shown;
        const QStringList faint = test::LowContrastTexts(window);
        if (!faint.isEmpty())
            QFAIL(qPrintable(QStringLiteral("too little contrast: ") + faint.join(QStringLiteral(", "))));
    }

    // A missing ingredient in the user's highlight colour: readable on the dark background,
    // in the colour's own hue, and exactly the chosen colour when that reads well already.
    void highlightReadsOnDark_data()
    {
        QTest::addColumn<uint>("stored"); // red + 256 green + 65536 blue, as the setting holds it
        QTest::newRow("red, the default") << 255u;
        QTest::newRow("navy") << 0x800000u;
        QTest::newRow("dark green") << 0x006400u;
        QTest::newRow("yellow, readable as it is") << 0x00FFFFu;
    }
    void highlightReadsOnDark()
    {
        QFETCH(uint, stored);
        m_session->SetHighlightColor(stored);
        m_w->ShowDrink(QStringLiteral("Alexander")); // its Brandy is not on hand
        auto* ingredients = m_w->findChild<QTextEdit*>(QStringLiteral("Ingredients"));
        QVERIFY(ingredients);
        const QTextBlock line = ingredients->document()->begin();
        QCOMPARE(line.text(), QStringLiteral("1 oz Brandy"));
        const QColor shown = line.begin().fragment().charFormat().foreground().color();
        const QColor chosen(int(stored & 0xFF), int((stored >> 8) & 0xFF), int((stored >> 16) & 0xFF));
        const QColor base = ingredients->palette().color(QPalette::Base);
        QVERIFY2(contrast(shown, base) >= 4.5, qPrintable(shown.name()));
        if (contrast(chosen, base) >= 4.5)
            QCOMPARE(shown.name(), chosen.name());
        else
            QVERIFY2(std::abs(shown.hslHue() - chosen.hslHue()) <= 2, qPrintable(shown.name()));
    }

private:
    static double contrast(const QColor& a, const QColor& b)
    {
        const auto luminance = [](const QColor& c) {
            const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
        };
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }
};

QTEST_MAIN(TestDarkPalette)
#include "test_darkpalette.moc"
