// SPDX-License-Identifier: GPL-3.0-or-later
// Every window and dialog under a dark theme: no text is drawn in a colour too close to its
// background (a contrast below 4.5:1), the colours the program sets itself included.

#include "support/gui/everywindow.h"
#include "support/gui/mainwindow.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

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

    void textsStandOut_data()
    {
        QTest::addColumn<int>("index");
        const QList<test::WindowMaker> windows = test::EveryWindow();
        for (int i = 0; i < windows.size(); ++i)
            QTest::newRow(qPrintable(windows[i].name)) << i;
    }
    void textsStandOut()
    {
        QFETCH(int, index);
        const test::WindowMaker maker = test::EveryWindow().at(index);
        std::unique_ptr<QWidget> dialog = maker.make ? maker.make(*m_session, *m_w, m_p) : nullptr;
        QWidget& window = dialog ? *dialog : static_cast<QWidget&>(*m_w);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList faint = test::LowContrastTexts(window);
        if (!faint.isEmpty())
            QFAIL(qPrintable(QStringLiteral("too little contrast: ") + faint.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(TestDarkPalette)
#include "test_darkpalette.moc"
