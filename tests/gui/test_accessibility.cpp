// SPDX-License-Identifier: GPL-3.0-or-later
// Every window and dialog, walked as a screen reader walks it: each focusable control has a
// name that says something (not empty, not a caption of arrows and dashes).

#include "support/gui/everywindow.h"
#include "support/gui/mainwindow.h"

#include <QTest>

using namespace qfx;

class TestAccessibility : public QObject, private test::MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(OpenWindow()); }
    void cleanup() { CloseWindow(); }

    void everyControlIsNamed_data() { test::AddEveryWindowRows(); }
    void everyControlIsNamed()
    {
        QFETCH(int, index);
        std::unique_ptr<QWidget> made;
        QWidget* shown = test::ShowEveryWindowRow(index, *m_session, *m_w, m_p, made);
        QVERIFY(shown);
        QWidget& window = *shown;
        const QStringList unnamed = test::UnnamedControls(window);
        if (!unnamed.isEmpty())
            QFAIL(qPrintable(QStringLiteral("no accessible name: ") + unnamed.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
