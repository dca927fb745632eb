// SPDX-License-Identifier: GPL-3.0-or-later
// What a first look at the main window found: locked boxes that showed the end of a long
// text, view items with tick boxes, group headings without an open/close indicator, view
// commands lost while a view was being built, and a window frozen by a huge recipe line.

#include "support/gui/mainwindow.h"

#include <QAction>
#include <QActionGroup>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace Qt::StringLiterals;
using namespace qfx;
using gui::Mixomat;

class TestFirstLook : public QObject, private test::SharedFolderMainWindowFixture
{
    Q_OBJECT

    QTreeView* tree() const { return m_w->DrinkList(); }
    bool checked(const QString& name) const { return test::Command(*m_w, name)->isChecked(); }

    // Reopens the window after changing the fixture database with sql.
    void reopenWith(const QString& sql, const QVariantList& values)
    {
        m_w.reset();
        {
            Result<std::unique_ptr<db::Database>> d =
                db::Database::open(test::DatabaseIn(m_dir.path()), db::OpenMode::ReadWrite);
            QVERIFY(d);
            db::Params params;
            for (const QVariant& v : values)
                params.append({QString(), v});
            QVERIFY(d.value()->execute(sql, params));
        }
        m_s = std::make_unique<Session>();
        m_w = std::make_unique<Mixomat>(*m_s, *m_p, m_dir.path());
        m_w->Load();
        m_w->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
    }

private Q_SLOTS:
    void init() { QVERIFY(OpenWindow()); }
    void cleanup() { CloseWindow(); }

    void lockedBoxesShowTheStart_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("category") << u"txtDrinkType"_s;
        QTest::newRow("price") << u"txtDrinkPrice"_s;
        QTest::newRow("cost") << u"txtDrinkCost"_s;
        QTest::newRow("glass") << u"GlassType"_s;
    }
    void lockedBoxesShowTheStart()
    {
        QFETCH(QString, box);
        auto* edit = test::Child<QLineEdit>(*m_w, box);
        QVERIFY(edit);
        edit->setText(u"A very long text that is much wider than the locked box it is shown in"_s);
        QCOMPARE(edit->cursorPosition(), 0);
    }

    void viewMenuMarksOneView()
    {
        QAction* names = test::Command(*m_w, u"mnuSortName"_s);
        QVERIFY(names->actionGroup());
        QVERIFY(names->actionGroup()->isExclusive());
        for (const views::ViewInfo& v : views::ViewTable())
            QCOMPARE(test::Command(*m_w, v.menuName)->actionGroup(), names->actionGroup());
        test::Command(*m_w, u"mnuSortGlass"_s)->trigger();
        QVERIFY(checked(u"mnuSortGlass"_s));
        QVERIFY(!checked(u"mnuSortName"_s));
        // Choosing the current view again keeps its mark.
        test::Command(*m_w, u"mnuSortGlass"_s)->trigger();
        QVERIFY(checked(u"mnuSortGlass"_s));
    }

    void headingsShowTheExpandIndicator()
    {
        test::Command(*m_w, u"mnuSortName"_s)->trigger();
        QVERIFY(!tree()->rootIsDecorated());
        test::Command(*m_w, u"mnuSortGlass"_s)->trigger();
        QVERIFY(tree()->rootIsDecorated());
        test::Command(*m_w, u"mnuSortName"_s)->trigger();
        QVERIFY(!tree()->rootIsDecorated());
    }

    // Views asked for while one is being built: none is lost, the last one wins.
    void viewCommandsDuringABuild()
    {
        bool pressed = false;
        m_p->onProcessEvents = [&] {
            if (std::exchange(pressed, true))
                return;
            test::Command(*m_w, u"mnuSortGlass"_s)->trigger();
            test::Command(*m_w, u"mnuViewCategory"_s)->trigger();
            test::Command(*m_w, u"mnuSortName"_s)->trigger();
        };
        test::Command(*m_w, u"mnuSortPrimary"_s)->trigger();
        m_p->onProcessEvents = nullptr;
        QVERIFY(pressed);
        QCOMPARE(m_s->View(), views::ViewKind::Names);
        QVERIFY(checked(u"mnuSortName"_s));
        QVERIFY(!checked(u"mnuSortPrimary"_s));
        QCOMPARE(tree()->model()->rowCount(), 6);
    }

    // A damaged file can leave one enormous unbroken line in a recipe; the window shows it
    // and stays usable.
    void hugeRecipeLine()
    {
        const QString line(1 << 20, u'x');
        reopenWith(u"UPDATE Drinks SET Description = ? WHERE ID = 1"_s, {line});
        m_w->ShowDrink(u"Alexander"_s);
        QCoreApplication::processEvents();
        // Shown whole, in pieces.
        QString shownText = test::Child<QTextEdit>(*m_w, u"Description"_s)->toPlainText();
        QVERIFY(shownText.contains(u'\n'));
        QCOMPARE(shownText.remove(u'\n'), line);
        // An ordinary recipe is shown as it is.
        reopenWith(u"UPDATE Drinks SET Description = ? WHERE ID = 1"_s, {u"Shake with ice. Strain."_s});
        m_w->ShowDrink(u"Alexander"_s);
        QCOMPARE(test::Child<QTextEdit>(*m_w, u"Description"_s)->toPlainText(), u"Shake with ice. Strain."_s);
    }
};

QTEST_MAIN(TestFirstLook)
#include "test_firstlook.moc"
