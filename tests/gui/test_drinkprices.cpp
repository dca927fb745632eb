// SPDX-License-Identifier: GPL-3.0-or-later
// The drink price worksheet on the main window: its two modes, the stored rules read into
// its controls, Esc, Cancel and the close box, the question before an update, the update from
// the Tools menu, and recalculation runs that are stopped or fail.

#include "pricing/gui/frmDrinkPrices.h"
#include "support/gui/mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;
using namespace qfx;
using gui::frmDrinkPrices;

namespace {

// A scripted platform that runs a hook whenever pending events are let run (where a user's
// click on Stop would be heard).
class HookedPlatform : public platform::ScriptedPlatform
{
public:
    std::function<void()> onEvents;
    void processEvents() override
    {
        ScriptedPlatform::processEvents();
        if (onEvents)
            onEvents();
    }
};

// Runs action once the next modal loop is running.
void whileShown(QObject* context, std::function<void()> action)
{
    QTimer::singleShot(0, context, std::move(action));
}

} // namespace

class TestDrinkPrices : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<HookedPlatform> m_p;
    std::unique_ptr<Session> m_s;
    std::unique_ptr<gui::Mixomat> m_w;

    frmDrinkPrices& sheet() { return frmDrinkPrices::Kept(*m_s, *m_w, *m_p, m_w.get()); }
    template <class T>
    T* c(const char16_t* name)
    {
        return test::Child<T>(sheet(), QString::fromUtf16(name));
    }
    QString costOf(int id)
    {
        Result<QVariant> v = m_s->Db().scalar(u"SELECT cost FROM Drinks WHERE ID = ?"_s, {{QString(), id}});
        const std::optional<Money> m = v ? Money::fromVariant(v.value()) : std::nullopt;
        return m ? m->toPlainString(4) : u"<none>"_s;
    }
    QString priceOf(int id)
    {
        Result<QVariant> v = m_s->Db().scalar(u"SELECT Price FROM Drinks WHERE ID = ?"_s, {{QString(), id}});
        const std::optional<Money> m = v ? Money::fromVariant(v.value()) : std::nullopt;
        return m ? m->toPlainString(4) : u"<none>"_s;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_p = std::make_unique<HookedPlatform>();
        m_s = std::make_unique<Session>();
        m_w = test::OpenMixomat(*m_s, *m_p, m_dir.path());
        QVERIFY(m_w);
        // Gin 20.00 for 25.4 oz, brandy 30.00 for 25.4 oz.
        QVERIFY(test::Exec(m_s->Db(), u"UPDATE Ingredients SET UnitPrice = 20, OzPerUnit = 25.4 WHERE ID = 2"_s));
        QVERIFY(test::Exec(m_s->Db(), u"UPDATE Ingredients SET UnitPrice = 30, OzPerUnit = 25.4 WHERE ID = 1"_s));
    }
    void cleanup()
    {
        m_w.reset();
        m_s.reset();
        m_p.reset();
    }

    void loadedOnceAndModes()
    {
        frmDrinkPrices& first = sheet();
        QCOMPARE(&frmDrinkPrices::Kept(*m_s, *m_w, *m_p, m_w->DrinkList()), &first);
        QCOMPARE(first.windowTitle(), u"Drink Price Worksheet"_s);
        QVERIFY(c<QRadioButton>(u"optMarkup")->isChecked());
        QCOMPARE(c<QLineEdit>(u"txtMarkupPct")->text(), u"0"_s);
        QCOMPARE(c<QLineEdit>(u"txtIncreasePct")->text(), u"0"_s);
        auto* rounding = c<QComboBox>(u"cmbRounding");
        QCOMPARE(rounding->count(), 6);
        QCOMPARE(rounding->currentIndex(), 0);
        QCOMPARE(rounding->itemText(2), Money::fromUnits(2500).toCurrencyString());

        // The option chosen enables its own label pair and box only.
        c<QRadioButton>(u"optIncrease")->click();
        QVERIFY(!c<QLineEdit>(u"txtMarkupPct")->isEnabled());
        QVERIFY(!c<QLabel>(u"lblMark1")->isEnabled());
        QVERIFY(c<QLineEdit>(u"txtIncreasePct")->isEnabled());
        QVERIFY(c<QLabel>(u"lblInc2")->isEnabled());
        c<QRadioButton>(u"optMarkup")->click();
        QVERIFY(c<QLineEdit>(u"txtMarkupPct")->isEnabled());
        QVERIFY(!c<QLineEdit>(u"txtIncreasePct")->isEnabled());

        bool checked = false;
        whileShown(&sheet(), [&] {
            QCOMPARE(sheet().CurrentMode(), frmDrinkPrices::Mode::Full);
            QVERIFY(c<QPushButton>(u"cmdRecalc")->isVisible());
            QVERIFY(c<QPushButton>(u"cmdUpdate")->isVisible());
            QVERIFY(!c<QPushButton>(u"cmdOK")->isVisible());
            QVERIFY(!c<QProgressBar>(u"pbStatus")->isVisible());
            checked = true;
            c<QPushButton>(u"cmdCancel")->click();
        });
        QCOMPARE(sheet().ShowFull(), int(QDialog::Rejected));
        QVERIFY(checked);
        checked = false;
        whileShown(&sheet(), [&] {
            QVERIFY(!c<QPushButton>(u"cmdRecalc")->isVisible());
            QVERIFY(!c<QPushButton>(u"cmdUpdate")->isVisible());
            QVERIFY(c<QPushButton>(u"cmdOK")->isVisible());
            checked = true;
            c<QPushButton>(u"cmdCancel")->click();
        });
        QCOMPARE(sheet().ShowSettings(), int(QDialog::Rejected));
        QVERIFY(checked);
    }

    void storedRulesReadOverTypedText()
    {
        // Typed text stays while no rule is stored ...
        sheet().SetEntries({});
        c<QLineEdit>(u"txtMarkupPct")->setText(u"42"_s);
        c<QCheckBox>(u"chkForceMinPrice")->setChecked(true);
        c<QLineEdit>(u"txtMinPrice")->setText(u"3.00"_s);
        sheet().Form_Show(frmDrinkPrices::Mode::Settings);
        QCOMPARE(c<QLineEdit>(u"txtMarkupPct")->text(), u"42"_s);
        QCOMPARE(c<QLineEdit>(u"txtMinPrice")->text(), u"3.00"_s);
        QVERIFY(c<QLineEdit>(u"txtMinPrice")->isEnabled());

        // ... and the stored rules overwrite it at the next showing.
        for (const auto& [key, value] : {std::pair{u"MarkupOpt"_s, u"Cur"_s}, std::pair{u"MarkupPct"_s, u"-10"_s},
                                         std::pair{u"ApplyZero"_s, u"True"_s}, std::pair{u"RoundTo"_s, u" 3"_s},
                                         std::pair{u"MinPrice"_s, u"None"_s}})
            QVERIFY(test::SetSetting(m_s->Db(), key, value));
        sheet().Form_Show(frmDrinkPrices::Mode::Settings);
        QVERIFY(c<QRadioButton>(u"optIncrease")->isChecked());
        QCOMPARE(c<QLineEdit>(u"txtIncreasePct")->text(), u"-10"_s);
        QCOMPARE(c<QLineEdit>(u"txtMarkupPct")->text(), u"42"_s);
        QVERIFY(c<QCheckBox>(u"chkZeroOnly")->isChecked());
        QCOMPARE(c<QComboBox>(u"cmbRounding")->currentIndex(), 3);
        QVERIFY(!c<QCheckBox>(u"chkForceMinPrice")->isChecked());
        QVERIFY(c<QLineEdit>(u"txtMinPrice")->text().isEmpty());
        QVERIFY(!c<QLineEdit>(u"txtMinPrice")->isEnabled());
    }

    // Esc, Cancel and the close box store nothing, in either mode; with a rule changed they
    // ask first, and No keeps the worksheet open as it was. OK stores.
    void closingStoresNothingAndAsksAboutChanges_data()
    {
        QTest::addColumn<bool>("settings");
        QTest::addColumn<QString>("how");
        for (const bool settings : {true, false})
            for (const QString& how : {u"esc"_s, u"cancel"_s, u"close box"_s})
                QTest::addRow("%s, %s", settings ? "settings" : "full", qPrintable(how)) << settings << how;
    }
    void closingStoresNothingAndAsksAboutChanges()
    {
        QFETCH(bool, settings);
        QFETCH(QString, how);
        const QString dir = m_dir.path();
        const auto close = [&] {
            if (how == u"esc")
                QTest::keyClick(&sheet(), Qt::Key_Escape);
            else if (how == u"cancel")
                c<QPushButton>(u"cmdCancel")->click();
            else
                sheet().close();
        };
        const auto show = [&] { return settings ? sheet().ShowSettings() : sheet().ShowFull(); };

        // Unchanged: closes at once, no question.
        whileShown(&sheet(), close);
        QCOMPARE(show(), int(QDialog::Rejected));
        QVERIFY(m_p->messages.isEmpty());

        // Changed: asked; No stays with the typed text, Yes closes and stores nothing.
        bool stayed = false;
        whileShown(&sheet(), [&] {
            c<QLineEdit>(u"txtMarkupPct")->setText(u"150"_s);
            m_p->answers = {platform::MessageAnswer::No};
            close();
            stayed = sheet().isVisible() && c<QLineEdit>(u"txtMarkupPct")->text() == u"150";
            m_p->answers = {platform::MessageAnswer::Yes};
            close();
        });
        QCOMPARE(show(), int(QDialog::Rejected));
        QVERIFY(stayed);
        QCOMPARE(m_p->messageTexts(), (QStringList{u"Discard the changes?"_s, u"Discard the changes?"_s}));
        QCOMPARE(test::StoredSetting(dir, u"MarkupPct"_s), QString());
        QCOMPARE(test::StoredSetting(dir, u"MarkupOpt"_s), QString());
    }

    void settingsModeOkStores()
    {
        const QString dir = m_dir.path();
        // A refused entry: the message, the dialog stays; then OK with a sound one stores.
        bool stayed = false;
        whileShown(&sheet(), [&] {
            c<QLineEdit>(u"txtMarkupPct")->setText(u"abc"_s);
            c<QPushButton>(u"cmdOK")->click();
            stayed = sheet().isVisible();
            c<QLineEdit>(u"txtMarkupPct")->setText(u"150"_s);
            QTest::keyClick(c<QLineEdit>(u"txtMarkupPct"), Qt::Key_Return); // OK is the default
        });
        QCOMPARE(sheet().ShowSettings(), int(QDialog::Accepted));
        QVERIFY(stayed);
        QCOMPARE(m_p->messageTexts(), QStringList{u"The markup precentage is not a valid number"_s});
        QCOMPARE(test::StoredSetting(dir, u"MarkupOpt"_s), u"Cost"_s);
        QCOMPARE(test::StoredSetting(dir, u"MarkupPct"_s), u"150"_s);
        QCOMPARE(test::StoredSetting(dir, u"RoundTo"_s), u" 0"_s);
        QCOMPARE(test::StoredSetting(dir, u"MinPrice"_s), u"None"_s);
    }

    // Update Prices asks first, naming the drinks it reprices; Cancel there changes nothing.
    void updateAsksNamingTheCount_data()
    {
        QTest::addColumn<bool>("zeroOnly");
        QTest::addColumn<QString>("question");
        QTest::newRow("all") << false << u"Update Prices sets a new price for all 6 drinks.  Go on?"_s;
        // Gin Sour without a price and Moscow Mule at 0, the others at 5.00.
        QTest::newRow("zero only") << true
                                   << u"Update Prices sets a new price for the 2 drinks whose price is 0.  Go on?"_s;
    }
    void updateAsksNamingTheCount()
    {
        QFETCH(bool, zeroOnly);
        QFETCH(QString, question);
        QVERIFY(
            test::Exec(m_s->Db(), u"UPDATE Drinks SET Price = CASE ID WHEN 6 THEN 0 WHEN 3 THEN NULL ELSE 5 END"_s));
        const QString before = priceOf(1) + priceOf(3) + priceOf(6);
        sheet().Form_Show(frmDrinkPrices::Mode::Full);
        c<QLineEdit>(u"txtMarkupPct")->setText(u"100"_s);
        c<QCheckBox>(u"chkZeroOnly")->setChecked(zeroOnly);
        m_p->answers = {platform::MessageAnswer::Cancel};
        c<QPushButton>(u"cmdUpdate")->click();
        QCOMPARE(m_p->messageTexts(), QStringList{question});
        QCOMPARE(m_p->messages[0].buttons, platform::MessageButtons::OkCancel);
        QCOMPARE(priceOf(1) + priceOf(3) + priceOf(6), before);
        QCOMPARE(test::StoredSetting(m_dir.path(), u"MarkupPct"_s), QString());
    }

    void updateFromTheToolsMenu()
    {
        m_w->ShowDrink(u"Alexander"_s); // cost 1.75, price 6.50
        whileShown(m_w.get(), [&] {
            auto* d = qobject_cast<frmDrinkPrices*>(QApplication::activeModalWidget());
            QVERIFY(d);
            // A refused minimum: the message, nothing changes, the dialog stays.
            d->findChild<QLineEdit*>(u"txtMarkupPct"_s)->setText(u"300"_s);
            d->findChild<QComboBox*>(u"cmbRounding"_s)->setCurrentIndex(2);
            d->findChild<QCheckBox*>(u"chkForceMinPrice"_s)->setChecked(true);
            d->findChild<QLineEdit*>(u"txtMinPrice"_s)->setText(u"abc"_s);
            d->findChild<QPushButton*>(u"cmdUpdate"_s)->click();
            QVERIFY(d->isVisible());
            QCOMPARE(priceOf(1), u"6.5000"_s);
            d->findChild<QLineEdit*>(u"txtMinPrice"_s)->setText(u"4.00"_s);
            d->findChild<QPushButton*>(u"cmdUpdate"_s)->click();
        });
        test::Command(*m_w, u"mnuToolsDrinkPrice"_s)->trigger();
        QVERIFY(!sheet().isVisible());
        QCOMPARE(m_p->messageTexts().value(0), pricing::MsgMinimumNotValid());
        // 1.75 + 300 % = 7.00; no cost counts as 0, which the minimum makes 4.00.
        QCOMPARE(priceOf(1), u"7.0000"_s);
        QCOMPARE(priceOf(4), u"4.0000"_s);
        // The drink on display shows its new price.
        QCOMPARE(test::Text(*m_w, u"txtDrinkPrice"_s), Money::fromUnits(70000).toCurrencyString());
        QCOMPARE(test::StoredSetting(m_dir.path(), u"MinPrice"_s), u"4.00"_s);
    }

    void recalculateStoppedThenDone()
    {
        const QString before = costOf(1);
        QCOMPARE(before, u"1.7500"_s);
        // The user presses Stop as soon as the run lets events run.
        m_p->onEvents = [this] {
            if (auto* stop = c<QPushButton>(u"cmdStop"); !stop->isHidden())
                stop->click();
        };
        sheet().Form_Show(frmDrinkPrices::Mode::Full);
        c<QPushButton>(u"cmdRecalc")->click();
        QVERIFY(!sheet().Running());
        QCOMPARE(costOf(1), before);
        QCOMPARE(costOf(2), u"1.1000"_s);
        QCOMPARE(test::Text(sheet(), u"lblStatus"_s), u"Stopped: no cost was changed."_s);
        QVERIFY(c<QGroupBox>(u"frmCalc")->isEnabled());
        QVERIFY(c<QPushButton>(u"cmdStop")->isHidden());

        m_p->onEvents = nullptr;
        c<QPushButton>(u"cmdRecalc")->click();
        // Brandy 30 / 25.4 for 1 oz; gin 20 / 25.4 for 2 oz, lime juice unpriced.
        QCOMPARE(costOf(1), u"1.1811"_s);
        QCOMPARE(costOf(2), u"1.5748"_s);
        QCOMPARE(costOf(3), u"0.7874"_s); // the gin line has no measure: the price per ounce once
        QCOMPARE(costOf(6), u"0.0000"_s);
        QCOMPARE(test::Text(sheet(), u"lblStatus"_s), u"The costs of 6 drinks were recalculated."_s);
        QVERIFY(m_p->messageTexts().isEmpty());
    }

    void failingRecalculationChangesNothing()
    {
        QVERIFY(test::Exec(m_s->Db(), u"CREATE TRIGGER refuse BEFORE UPDATE ON Drinks WHEN OLD.ID = 5 "
                                      "BEGIN SELECT RAISE(ABORT, 'drink 5 is locked'); END"_s));
        sheet().Form_Show(frmDrinkPrices::Mode::Full);
        c<QPushButton>(u"cmdRecalc")->click();
        QCOMPARE(m_p->messages.size(), 1);
        QCOMPARE(m_p->messages[0].icon, platform::MessageIcon::Critical);
        QVERIFY(
            m_p->messages[0].text.startsWith(u"The drink costs could not be recalculated, so no cost was changed."_s));
        QVERIFY(m_p->messages[0].text.contains(u"drink 5 is locked"_s));
        QCOMPARE(costOf(1), u"1.7500"_s);
        QCOMPARE(costOf(2), u"1.1000"_s);
        QCOMPARE(costOf(3), u"<none>"_s);
        QVERIFY(!sheet().Running());
    }
};

QTEST_MAIN(TestDrinkPrices)
#include "test_drinkprices.moc"
