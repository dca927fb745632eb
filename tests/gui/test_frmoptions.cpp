// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog on the main window: what it shows, the colour panel, OK and Cancel
// through the Tools menu with the main window brought in line, and the price settings.

#include "mainwindow/gui/frmOptions.h"
#include "pricing/gui/frmDrinkPrices.h"
#include "support/gui/mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;
using namespace qfx;
using gui::frmOptions;

namespace {

// Tests the options dialog both built directly and opened by its menu command, then compares the
// session, the stored settings and the main window. A modal dialog blocks the code that opens it,
// so whileShown() queues the action first and the dialog's own event loop runs it. The action must
// close the dialog, or the test never gets past the command. The queued call is dropped if context
// is destroyed before it runs. runOptions() wraps this for the menu command, and the price test
// nests a second level inside it.
void whileShown(QObject* context, std::function<void()> action)
{
    QTimer::singleShot(0, context, std::move(action));
}

// T cannot be deduced, so each call names the widget class. A null parent gives a null result
// instead of a lookup.
template <class T>
T* in(QWidget* w, const char16_t* name)
{
    return w ? test::Child<T>(*w, QString::fromUtf16(name)) : nullptr;
}

} // namespace

class TestFrmOptions : public QObject, private test::SharedFolderMainWindowFixture
{
    Q_OBJECT

    // Runs the Options command; action runs inside the dialog.
    void runOptions(const std::function<void(QWidget*)>& action)
    {
        // The active modal widget is asked for when the timer fires; at the time of queuing the
        // dialog does not exist yet.
        whileShown(m_w.get(), [action] { action(QApplication::activeModalWidget()); });
        test::Command(*m_w, u"mnuToolsOptions"_s)->trigger();
    }
    // Reads by folder and not through m_s, so it shows what was saved and not merely what the
    // session holds.
    QString stored(const QString& key) { return test::StoredSetting(m_dir.path(), key); }

private Q_SLOTS:
    void init() { QVERIFY(OpenWindow()); }
    void cleanup() { CloseWindow(); }

    void showsTheSettingsAndTheColour()
    {
        // Both settings are changed before the dialog is built, because it fills its controls from
        // the session. With the view not remembered, the button of the current view is ticked
        // instead of optViewDef.
        m_s->SetRememberView(false);
        m_s->SetMetricMeasures(true);
        frmOptions dlg(*m_s, *m_w, *m_p, m_w.get());
        QCOMPARE(dlg.windowTitle(), u"Options"_s);
        QVERIFY(in<QCheckBox>(&dlg, u"chkUseHighlight")->isChecked());
        QCOMPARE(dlg.PendingColor(), quint32(255));
        QVERIFY(in<QRadioButton>(&dlg, u"optViewName")->isChecked()); // the view on show
        QVERIFY(in<QRadioButton>(&dlg, u"optMetric")->isChecked());
        QVERIFY(in<QPushButton>(&dlg, u"cmdOK")->isDefault());

        // Clearing the box hides the rectangle and the panel takes no clicks.
        auto* rect = in<QFrame>(&dlg, u"rectSelColor");
        in<QCheckBox>(&dlg, u"chkUseHighlight")->click();
        QVERIFY(rect->isHidden());
        dlg.pnlHighlight_Click();
        QVERIFY(m_p->colorAnswers.isEmpty());
        in<QCheckBox>(&dlg, u"chkUseHighlight")->click();
        QVERIFY(!rect->isHidden());

        // A cancelled chooser changes nothing; a chosen colour becomes the pending one.
        m_p->colorAnswers = {std::nullopt, quint32(0x00FF00)};
        QTest::mouseClick(in<QWidget>(&dlg, u"pnlHighlight"), Qt::LeftButton);
        QCOMPARE(dlg.PendingColor(), quint32(255));
        QTest::mouseClick(in<QWidget>(&dlg, u"pnlHighlight"), Qt::LeftButton);
        QCOMPARE(dlg.PendingColor(), quint32(0x00FF00));
        QVERIFY(rect->styleSheet().contains(u"#00ff00"_s));
        QCOMPARE(m_s->HighlightColor(), quint32(255)); // only OK stores it
    }

    void okSwitchesToTheFixedViewAndShowsTheDrinkAgain()
    {
        // A drink has to be on display first, or there would be nothing for OK to show again in
        // the new measure.
        m_w->ShowDrink(u"Alexander"_s);
        runOptions([](QWidget* d) {
            QVERIFY(in<QRadioButton>(d, u"optViewDef")->isChecked());
            in<QRadioButton>(d, u"optViewGlass")->click();
            in<QRadioButton>(d, u"optMetric")->click();
            in<QCheckBox>(d, u"chkUseHighlight")->click();
            in<QPushButton>(d, u"cmdOK")->click();
        });
        QCOMPARE(m_s->View(), views::ViewKind::Glasses);
        QCOMPARE(stored(u"View"_s), u"G"_s);
        QCOMPARE(stored(u"RemView"_s), u"0"_s);
        QCOMPARE(stored(u"Meas"_s), u"Metric"_s);
        QCOMPARE(stored(u"HiIng"_s), u"0"_s);
        // The leading space is part of the stored text. The colour stays at 255 although
        // highlighting is now off, so the two are kept apart.
        QCOMPARE(stored(u"Highlight"_s), u" 255"_s);
        QVERIFY(!m_s->RememberView() && m_s->MetricMeasures() && !m_s->HighlightMissing());
        // The drink on display is shown again with the metric amount.
        QCOMPARE(test::Text(*m_w, u"DrinkName"_s), u"Alexander"_s);
        QVERIFY(test::Child<QTextEdit>(*m_w, u"Ingredients"_s)->toPlainText().contains(u"3 cl"_s));
    }

    void cancelSwitchesBackToTheStoredView()
    {
        m_s->SetRememberView(false); // the stored view "N" is the fixed default
        // The session's flag and the stored row are both set, so that they agree when the dialog
        // is cancelled.
        QVERIFY(test::SetSetting(m_s->Db(), u"RemView"_s, u"0"_s));
        test::Command(*m_w, u"mnuSortPrimary"_s)->trigger();
        QCOMPARE(m_s->View(), views::ViewKind::Liquors);
        runOptions([](QWidget* d) {
            QVERIFY(in<QRadioButton>(d, u"optViewLiq")->isChecked());
            in<QRadioButton>(d, u"optViewMarked")->click();
            in<QPushButton>(d, u"cmdCancel")->click();
        });
        // Cancel goes neither to the view just clicked (Marked) nor to the one shown when the
        // dialog opened (Liquors), but to the stored "N".
        QCOMPARE(m_s->View(), views::ViewKind::Names);
        QCOMPARE(stored(u"View"_s), u"N"_s);
    }

    // With optViewDef left ticked, OK keeps the view on show and stores it: Categories is written
    // as "A", and RemView stays "1".
    void mostRecentKeepsTheView()
    {
        test::Command(*m_w, u"mnuViewCategory"_s)->trigger();
        runOptions([](QWidget* d) { in<QPushButton>(d, u"cmdOK")->click(); });
        QCOMPARE(m_s->View(), views::ViewKind::Categories);
        QCOMPARE(stored(u"View"_s), u"A"_s);
        QCOMPARE(stored(u"RemView"_s), u"1"_s);
    }

    void noViewRowFallsBackToNames()
    {
        QVERIFY(test::RemoveSetting(m_s->Db(), u"View"_s));
        // Leaves the names view first, so that ending in it is a real change and not just where
        // the window started.
        test::Command(*m_w, u"mnuSortMarked"_s)->trigger();
        runOptions([](QWidget* d) {
            in<QRadioButton>(d, u"optViewCab")->click();
            in<QPushButton>(d, u"cmdOK")->click();
        });
        QCOMPARE(m_s->View(), views::ViewKind::Names);
        QCOMPARE(stored(u"View"_s), QString()); // not added
        // The other settings are still saved: picking a fixed view turns RemView to "0" even
        // though the view itself finds no row to go into.
        QCOMPARE(stored(u"RemView"_s), u"0"_s);
    }

    void priceSettingsThenTheStoredSettingsAgain()
    {
        bool sawSettingsMode = false;
        runOptions([&](QWidget* d) {
            in<QRadioButton>(d, u"optMetric")->click();
            in<QCheckBox>(d, u"chkUseHighlight")->click();
            // Queued before Command1 is clicked, since that click returns only when the price
            // sheet has closed. Capturing by reference works because runOptions() does not return
            // until both dialogs are gone.
            whileShown(d, [&] {
                auto* sheet = qobject_cast<gui::frmDrinkPrices*>(QApplication::activeModalWidget());
                QVERIFY(sheet);
                sawSettingsMode = sheet->CurrentMode() == gui::frmDrinkPrices::Mode::Settings;
                sheet->findChild<QLineEdit*>(u"txtMarkupPct"_s)->setText(u"250"_s);
                sheet->findChild<QPushButton*>(u"cmdOK"_s)->click();
            });
            in<QPushButton>(d, u"Command1")->click();
            // Back from the price rules: the changes made before are replaced.
            QVERIFY(in<QRadioButton>(d, u"optEnglish")->isChecked());
            QVERIFY(in<QCheckBox>(d, u"chkUseHighlight")->isChecked());
            in<QPushButton>(d, u"cmdCancel")->click();
        });
        // A failed QVERIFY in a lambda leaves only that lambda, so this flag confirms out here
        // that the price sheet was reached and in settings mode.
        QVERIFY(sawSettingsMode);
        // The price sheet saves on its own OK, so 250 survives the Cancel of the options dialog,
        // while the metric choice was never stored.
        QCOMPARE(stored(u"MarkupPct"_s), u"250"_s);
        QCOMPARE(stored(u"Meas"_s), u"English"_s);
    }
};

QTEST_MAIN(TestFrmOptions)
#include "test_frmoptions.moc"
