// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on a screen too small for its 800 x 560 (a 1920 x 1080 screen at a scale
// factor of 2 leaves 960 x 540): it opens smaller, wholly on the screen, and resizes; on a
// screen with room it opens at 800 x 560. The tree and the recipe take the room beyond.

#include "support/gui/mainwindow.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace Qt::StringLiterals;
using namespace qfx;

class TestScreenFit : public QObject, private test::MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(OpenWindow()); }
    void cleanup() { CloseWindow(); }

    void wholeWindowOnTheScreen()
    {
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(free.size(), QSize(960, 540));
        QVERIFY2(free.contains(m_w->frameGeometry()), qPrintable(u"%1,%2 %3x%4"_s.arg(m_w->frameGeometry().x())
                                                                     .arg(m_w->frameGeometry().y())
                                                                     .arg(m_w->frameGeometry().width())
                                                                     .arg(m_w->frameGeometry().height())));
        QVERIFY(m_w->statusBar()->isVisible());
        QVERIFY(free.contains(m_w->statusBar()->mapToGlobal(m_w->statusBar()->rect().bottomRight())));
    }

    void resizableAndTheTreeAndRecipeGrow()
    {
        QVERIFY(m_w->minimumSize() != m_w->maximumSize());
        auto* recipe = test::Child<QTextEdit>(*m_w, u"Description"_s);
        QVERIFY(recipe);
        const QSize tree = m_w->DrinkList()->size();
        const QSize text = recipe->size();
        m_w->resize(m_w->width() - 100, m_w->height() - 60);
        QTRY_VERIFY(m_w->DrinkList()->width() < tree.width());
        QVERIFY(m_w->DrinkList()->height() < tree.height());
        QVERIFY(recipe->height() < text.height());
    }
};

int main(int argc, char** argv)
{
    // One screen of 1920 x 1080 device pixels, shown at twice the scale.
    QTemporaryDir dir;
    const QString config = dir.filePath(u"screens.json"_s);
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"screens": [{"name": "big", "x": 0, "y": 0, "width": 1920, "height": 1080,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestScreenFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_screenfit.moc"
