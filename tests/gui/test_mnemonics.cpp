// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of every window and dialog: no two controls shown together answer to the same
// Alt+letter (a press would only move the focus between them), tab by tab where a window
// has tabs, and no two items of one menu (nor two menus of the menu bar) share a letter.

#include "mainwindow/gui/translations.h"
#include "support/gui/everywindow.h"
#include "support/gui/mainwindow.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMultiMap>
#include <QTabBar>
#include <QTest>
#include <QTranslator>

using namespace qfx;

namespace {

// The letter after a single "&" of a caption, lower case; none without one.
std::optional<QChar> Mnemonic(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption[i + 1].toLower();
    }
    return std::nullopt;
}

// Each letter with the controls shown in `window` that answer to it.
QMultiMap<QChar, QString> LettersShown(QWidget& window)
{
    QMultiMap<QChar, QString> letters;
    const auto add = [&](const QWidget* w, const QString& caption) {
        if (const std::optional<QChar> c = Mnemonic(caption))
            letters.insert(*c, QStringLiteral("%1 \"%2\"").arg(w->objectName(), caption));
    };
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || w->window() != &window)
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(w, button->text());
        else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
            add(w, label->text());
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            add(w, group->title());
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                add(w, tabs->tabText(i));
    }
    return letters;
}

QStringList Clashes(const QMultiMap<QChar, QString>& letters, const QString& where)
{
    QStringList clashes;
    for (const QChar c : letters.uniqueKeys()) {
        const QStringList owners = letters.values(c);
        if (owners.size() > 1)
            clashes << QStringLiteral("%1: Alt+%2 for %3").arg(where, QString(c.toUpper()), owners.join(u", "));
    }
    return clashes;
}

} // namespace

class TestMnemonics : public QObject, private test::MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(OpenWindow()); }
    void cleanup()
    {
        CloseWindow();
        for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }

    // In English and in German (the dialogs made once the translation is in; the main
    // window, made before, is looked at in English).
    void noLetterTwice_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("locale");
        const QList<test::WindowMaker> windows = test::EveryWindow();
        for (const QString& locale : {QStringLiteral("en_US"), QStringLiteral("de_DE")})
            for (int i = 0; i < windows.size(); ++i)
                if (windows[i].make || locale == u"en_US")
                    QTest::addRow("%s, %s", qPrintable(windows[i].name), qPrintable(locale)) << i << locale;
    }
    void noLetterTwice()
    {
        QFETCH(int, index);
        QFETCH(QString, locale);
        if (locale != u"en_US" && gui::InstallTranslators(*qApp, QLocale(locale)).isEmpty())
            QSKIP("no translation for this language");
        const test::WindowMaker maker = test::EveryWindow().at(index);
        std::unique_ptr<QWidget> made;
        QWidget* shown = test::ShowEveryWindowRow(index, *m_session, *m_w, m_p, made);
        QVERIFY(shown);
        QWidget& window = *shown;

        QStringList clashes = Clashes(LettersShown(window), maker.name);
        // Tab by tab: the controls of one page with those around the tabs.
        for (QTabBar* tabs : window.findChildren<QTabBar*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                clashes << Clashes(LettersShown(window), maker.name + u" / " + tabs->tabText(i));
            }
        }
        // The menus: the bar's titles, and the items of each menu.
        if (auto* bar = window.findChild<QMenuBar*>()) {
            QMultiMap<QChar, QString> titles;
            for (QAction* a : bar->actions()) {
                if (const std::optional<QChar> c = Mnemonic(a->text()))
                    titles.insert(*c, a->text());
                if (QMenu* menu = a->menu()) {
                    QMultiMap<QChar, QString> items;
                    for (QAction* item : menu->actions())
                        if (const std::optional<QChar> c = item->isSeparator() ? std::nullopt : Mnemonic(item->text()))
                            items.insert(*c, item->text());
                    clashes << Clashes(items, maker.name + u" menu " + a->text());
                }
            }
            clashes << Clashes(titles, maker.name + u" menu bar");
        }
        clashes.removeDuplicates();
        if (!clashes.isEmpty())
            QFAIL(qPrintable(clashes.join(u'\n')));
    }
};

QTEST_MAIN(TestMnemonics)
#include "test_mnemonics.moc"
