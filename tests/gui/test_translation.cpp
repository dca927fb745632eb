// SPDX-License-Identifier: GPL-3.0-or-later
// The window in German: Qt's own texts and the program's are loaded for the locale, and every
// caption of the menu bar and its menus is translated (none is left as the English text).

#include "conversion/conversion.h"
#include "gui/shared/frmMetricConvert.h"
#include "mainwindow/gui/Mixomat.h"
#include "mainwindow/gui/translations.h"
#include "search/gui/frmAdvSearch.h"
#include "support/gui/mainwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTranslator>

using namespace Qt::StringLiterals;
using namespace qfx;

namespace {

// Every action of the menu bar and its menus, separators left out, as "menu|caption".
QStringList menuCaptions(const QMenuBar& bar)
{
    QStringList captions;
    for (QAction* top : bar.actions()) {
        captions << top->text();
        if (!top->menu())
            continue;
        for (QAction* item : top->menu()->actions()) {
            if (!item->isSeparator())
                captions << top->text() + u'|' + item->text();
        }
    }
    return captions;
}

} // namespace

class TestTranslation : public QObject, private test::MainWindowFixture
{
    Q_OBJECT

    QStringList m_english;

    void removeTranslators()
    {
        for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(OpenWindow());
        m_english = menuCaptions(*m_w->menuBar());
        QVERIFY(m_english.size() > 10);
        CloseWindow();
    }
    void cleanup()
    {
        CloseWindow();
        removeTranslators();
    }

    void loadsForTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("ours");
        QTest::newRow("German") << u"de_DE"_s << true;
        QTest::newRow("Austrian German") << u"de_AT"_s << true;
        QTest::newRow("English") << u"en_US"_s << false;
        QTest::newRow("no translation") << u"fi_FI"_s << false;
    }
    void loadsForTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(bool, ours);
        const QStringList loaded = gui::InstallTranslators(*qApp, QLocale(locale));
        QCOMPARE(loaded.contains(u":/i18n/quaffix_de.qm"_s), ours);
    }

    void everyMenuCaptionIsGerman()
    {
        gui::InstallTranslators(*qApp, QLocale(u"de_DE"_s));
        QVERIFY(OpenWindow());
        const QStringList german = menuCaptions(*m_w->menuBar());
        QCOMPARE(german.size(), m_english.size());
        QStringList untranslated;
        for (qsizetype i = 0; i < german.size(); ++i) {
            if (german[i].section(u'|', -1) == m_english[i].section(u'|', -1))
                untranslated << m_english[i];
        }
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(u", "_s)));
        QCOMPARE(m_w->menuBar()->actions().first()->text(), u"&Datei"_s);
    }

    // A message of the core shown by the window, and a view of the View menu, in German.
    void coreMessageAndViewAreGerman()
    {
        gui::InstallTranslators(*qApp, QLocale(u"de_DE"_s));
        QTemporaryDir empty; // no drink database in it
        platform::ScriptedPlatform p;
        Session session;
        gui::Mixomat w(session, p, empty.path());
        w.Load();
        QCOMPARE(p.messageTexts(), QStringList{u"Die Drink-Datenbank „DRINKS96.MDB“ wurde nicht gefunden"_s});

        QVERIFY(OpenWindow());
        QCOMPARE(test::Command(*m_w, u"mnuSortName"_s)->text(), u"Nach &Name"_s);
    }

    // The advanced search shows its fields and comparisons in German, but the rows it builds
    // (and saves) keep the English texts, so that saved searches match in any language.
    void advancedSearchShowsGermanKeepsEnglish()
    {
        gui::InstallTranslators(*qApp, QLocale(u"de_DE"_s));
        QVERIFY(OpenWindow());
        gui::frmAdvSearch d(*m_session, *m_w, m_p, m_w.get());
        auto* field = test::Child<QComboBox>(d, u"cmbField1"_s);
        auto* comparison = test::Child<QComboBox>(d, u"cmbComp1"_s);
        const int ingredient = field->findData(u"Ingredient"_s);
        QVERIFY(ingredient >= 0);
        QCOMPARE(field->itemText(ingredient), u"Zutat"_s);
        d.SetField(1, u"Ingredient"_s);
        QCOMPARE(comparison->currentText(), u"enthält das Wort/die Wörter"_s);
        test::Child<QLineEdit>(d, u"txtVal1"_s)->setText(u"Gin"_s);
        const QList<search::SearchRow> rows = d.RowsInUse();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().field, u"Ingredient"_s);
        QCOMPARE(rows.first().comparison, u"Contains the word(s)"_s);
    }

    // The unit calculator: its tabs, units and reference pages in German; the units are
    // chosen by their place in the list, so converting is the same in any language.
    void conversionPagesAreGerman()
    {
        gui::InstallTranslators(*qApp, QLocale(u"de_DE"_s));
        platform::ScriptedPlatform p;
        gui::frmMetricConvert d(p);
        auto* tabs = test::Child<QTabBar>(d, u"tabConversion"_s);
        QCOMPARE(tabs->tabText(0), u"Umrechnen"_s);
        QCOMPARE(tabs->tabText(1), u"Angloamerikanische Maße"_s);
        auto* from = test::Child<QComboBox>(d, u"cmbFrom"_s);
        QCOMPARE(from->count(), ConversionUnitNames().size());
        QCOMPARE(from->itemText(kOunceIndex), u"Unze"_s);
        bool lineFound = false;
        for (const QLabel* label : d.findChildren<QLabel*>())
            lineFound = lineFound || label->text().contains(u"1 oz = 29,5 ml = 0,0295 l"_s);
        QVERIFY(lineFound);
    }

    // Qt's own buttons follow the program's language when Qt's translations are installed.
    void qtButtonsAreGerman()
    {
        const QStringList loaded = gui::InstallTranslators(*qApp, QLocale(u"de_DE"_s));
        if (loaded.filter(u"qtbase_de"_s).isEmpty())
            QSKIP("Qt's German translations (qt6-translations-l10n) are not installed here");
        QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No);
        QCOMPARE(box.button(QDialogButtonBox::Yes)->text(), u"&Ja"_s);
    }
};

QTEST_MAIN(TestTranslation)
#include "test_translation.moc"
