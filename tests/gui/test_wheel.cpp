// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse wheel over a selection box or list that does not have the focus changes nothing
// in the database, in every window and dialog: one wheel notch each way, and three at once,
// over every combo box, list, spin box and slider, the drink tables compared as dumps.

#include "support/dump.h"
#include "support/gui/everywindow.h"
#include "support/gui/mainwindow.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>

using namespace qfx;

namespace {

// What a wheel can reach: the boxes themselves, the lists through their viewports.
QList<QWidget*> WheelTargets(QWidget& window)
{
    QList<QWidget*> targets;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || !w->isEnabled())
            continue;
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractSlider*>(w))
            targets << w;
        else if (auto* view = qobject_cast<QAbstractItemView*>(w))
            targets << view->viewport();
    }
    return targets;
}

QString NameOf(const QWidget* w)
{
    const QWidget* named = w->objectName().isEmpty() && w->parentWidget() ? w->parentWidget() : w;
    return QStringLiteral("%1 (%2)").arg(named->objectName(), QString::fromLatin1(named->metaObject()->className()));
}

void Wheel(QWidget* target, int notches)
{
    const QPointF at = QPointF(target->rect().center());
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
    QApplication::processEvents();
}

} // namespace

class TestWheel : public QObject, private test::MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QVERIFY(OpenWindow());
        // Ingredient types, so that the type box has choices to wheel through.
        QVERIFY(test::AddIngType(m_session->Db(), 0, QStringLiteral("Undefined")) &&
                test::AddIngType(m_session->Db(), 1, QStringLiteral("Spirit")) &&
                test::AddIngType(m_session->Db(), 2, QStringLiteral("Juice")) &&
                test::AddIngType(m_session->Db(), 3, QStringLiteral("Mixer")) &&
                test::Exec(m_session->Db(), QStringLiteral("UPDATE Ingredients SET Type = 1 + ID % 3")));
    }
    void cleanup() { CloseWindow(); }

    void wheelChangesNothing_data() { test::AddEveryWindowRows(); }
    void wheelChangesNothing()
    {
        QFETCH(int, index);
        std::unique_ptr<QWidget> made;
        QWidget* shown = test::ShowEveryWindowRow(index, *m_session, *m_w, m_p, made);
        QVERIFY(shown);
        QWidget& window = *shown;
        const QString before = test::DumpDrinkTables(m_session->Db());
        for (QWidget* target : WheelTargets(window)) {
            // The focus is elsewhere: on the window itself.
            QWidget* control =
                qobject_cast<QAbstractItemView*>(target->parentWidget()) ? target->parentWidget() : target;
            if (control->hasFocus())
                window.setFocus();
            control->clearFocus();
            for (const int notches : {1, -1, 3, -3}) {
                Wheel(target, notches);
                const QString diff = test::DumpDifference(test::DumpDrinkTables(m_session->Db()), before);
                if (!diff.isEmpty())
                    QFAIL(qPrintable(QStringLiteral("a wheel of %1 over %2 changed the database: %3")
                                         .arg(notches)
                                         .arg(NameOf(target), diff)));
            }
        }
        QVERIFY(m_p.messages.isEmpty());
    }

    // Once the box has the focus (a click, Tab) the wheel chooses with it, and the choice
    // is stored as any other.
    void focusedBoxStillTakesTheWheel()
    {
        const QList<test::WindowMaker> windows = test::EveryWindow();
        const auto maker = std::find_if(windows.begin(), windows.end(),
                                        [](const test::WindowMaker& w) { return w.name == u"frmIngredientTypes"; });
        QVERIFY(maker != windows.end());
        std::unique_ptr<QWidget> window = maker->make(*m_session, *m_w, m_p);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }));
        auto* box = test::Child<QComboBox>(*window, QStringLiteral("cmbUnitType"));
        box->setFocus();
        QVERIFY(box->hasFocus());
        const QString before = test::DumpDrinkTables(m_session->Db());
        const int index = box->currentIndex();
        Wheel(box, index > 0 ? 1 : -1);
        QVERIFY(box->currentIndex() != index);
        QVERIFY(test::DumpDrinkTables(m_session->Db()) != before);
    }
};

QTEST_MAIN(TestWheel)
#include "test_wheel.moc"
