// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog's operations: what it shows, its OK steps on the settings rows and in
// memory, and which view closing it asks for.

#include "database/settings.h"
#include "drinks/options.h"
#include "drinks/session.h"
#include "support/fixtures.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qfx;
using options::DefaultView;
using views::ViewKind;
using OptionalView = std::optional<ViewKind>;

// Drives the options functions through a Session and checks both places a setting lives: the rows
// in the database file and the values in memory. The tests that need a database build a fixture
// file with chosen rows, open it in the Session, start from the choice shown for that Session,
// change a few fields and apply them. The rows are then read back directly from the Session's
// database, so a value that changed in memory alone is noticed. The declaration here lets the view
// choice travel through the test data tables as a QVariant.
Q_DECLARE_METATYPE(qfx::options::DefaultView)

namespace {

QString stored(db::Database& db, const QString& key)
{
    // The marker keeps a row that is absent apart from a row that holds an empty text; both occur
    // in the cases below.
    return settings::ReadSettingValue(db, key).value_or(u"<missing>"_s);
}

} // namespace

class TestOptions : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // One object runs all the cases in one temporary folder, so the number keeps their files
    // apart: the first is opt1.mdb, the next opt2.mdb.
    int m_n = 0;

    // A session on a database with the five start-up rows given as "Key=Val" (a "View"
    // row only when listed).
    bool open(Session& s, const QStringList& rows)
    {
        const QString path = m_dir.filePath(u"opt%1.mdb"_s.arg(++m_n));
        {
            // The inner block ends the fixture's connection before the Session opens the same
            // path.
            auto db = test::MakeBareFixtureDatabase(path);
            if (!db)
                return false;
            for (const QString& row : rows) {
                // Only the first equals sign splits the row, and spaces are kept: "Highlight= 255"
                // gives the key "Highlight" and the value " 255", and "View=" gives an empty
                // value.
                if (!test::SetSetting(*db, row.section(u'=', 0, 0), row.section(u'=', 1)))
                    return false;
            }
        }
        Result<QString> opened = s.Open(path);
        return opened.ok();
    }

private Q_SLOTS:
    void choiceShown_data()
    {
        QTest::addColumn<bool>("remember");
        QTest::addColumn<OptionalView>("view");
        QTest::addColumn<DefaultView>("expected");
        // Remembering wins over the current view: the session stands at Liquors, yet the dialog
        // shows the most recent choice.
        QTest::newRow("remembered") << true << OptionalView(ViewKind::Liquors) << DefaultView::MostRecent;
        QTest::newRow("names") << false << OptionalView(ViewKind::Names) << DefaultView::Names;
        QTest::newRow("liquors") << false << OptionalView(ViewKind::Liquors) << DefaultView::Liquors;
        QTest::newRow("glasses") << false << OptionalView(ViewKind::Glasses) << DefaultView::Glasses;
        QTest::newRow("categories") << false << OptionalView(ViewKind::Categories) << DefaultView::Categories;
        QTest::newRow("marked") << false << OptionalView(ViewKind::Marked) << DefaultView::Marked;
        QTest::newRow("cabinet") << false << OptionalView(ViewKind::LiqCab) << DefaultView::LiqCab;
        // With nothing remembered and no view set, the choice falls back to Names.
        QTest::newRow("no view yet") << false << OptionalView() << DefaultView::Names;
    }
    // No database is opened here; the setters alone supply what ChoiceShown reads.
    void choiceShown()
    {
        QFETCH(bool, remember);
        QFETCH(OptionalView, view);
        QFETCH(DefaultView, expected);
        Session s;
        s.SetRememberView(remember);
        // Skipped for the case without a view, which needs the session as it was constructed.
        if (view)
            s.SetView(*view);
        s.SetHighlightMissing(false);
        s.SetHighlightColor(0x00FF00);
        s.SetMetricMeasures(true);
        const options::OptionsChoice c = options::ChoiceShown(s);
        QCOMPARE(c.view, expected);
        QVERIFY(!c.useHighlight);
        QCOMPARE(c.pendingColor, quint32(0x00FF00));
        QVERIFY(c.metric);
    }

    // The OK steps: the rows they write and the settings in memory.
    void applyOptions_data()
    {
        QTest::addColumn<bool>("viewRow");
        QTest::addColumn<DefaultView>("view");
        QTest::addColumn<QString>("viewAfter");
        QTest::addColumn<QString>("remViewAfter");
        // The View row starts as L and is still L afterwards, while the fixed choices below
        // replace it with their own letter and turn RemView to 0.
        QTest::newRow("most recent") << true << DefaultView::MostRecent << u"L"_s << u"1"_s;
        QTest::newRow("fixed glasses") << true << DefaultView::Glasses << u"G"_s << u"0"_s;
        QTest::newRow("fixed cabinet") << true << DefaultView::LiqCab << u"C"_s << u"0"_s;
        QTest::newRow("fixed categories") << true << DefaultView::Categories << u"A"_s << u"0"_s;
        QTest::newRow("fixed marked") << true << DefaultView::Marked << u"M"_s << u"0"_s;
        QTest::newRow("fixed names") << true << DefaultView::Names << u"N"_s << u"0"_s;
        // Without a "View" row the fixed view is not stored, and no row is added.
        QTest::newRow("fixed, no View row") << false << DefaultView::Liquors << u"<missing>"_s << u"0"_s;
        // RemView is written even when there is no View row to update; the two rows do not depend
        // on each other.
        QTest::newRow("most recent, no View row") << false << DefaultView::MostRecent << u"<missing>"_s << u"1"_s;
    }
    void applyOptions()
    {
        QFETCH(bool, viewRow);
        QFETCH(DefaultView, view);
        QFETCH(QString, viewAfter);
        QFETCH(QString, remViewAfter);
        Session s;
        // RemView starts at 1 and Meas at English, so a fixed view has to turn the first to 0 and
        // the metric choice has to change the second.
        QStringList rows{u"HiIng=1"_s, u"Highlight= 255"_s, u"RemView=1"_s, u"Meas=English"_s};
        if (viewRow)
            rows << u"View=L"_s;
        QVERIFY(open(s, rows));
        // Starting from the shown choice leaves the highlight fields at the session's own values,
        // so only the view and the measures differ when OK is applied.
        options::OptionsChoice c = options::ChoiceShown(s);
        c.view = view;
        c.metric = true;
        QVERIFY(options::ApplyOptions(s, c));
        QCOMPARE(stored(s.Db(), u"View"_s), viewAfter);
        QCOMPARE(stored(s.Db(), u"RemView"_s), remViewAfter);
        // Memory has to agree with the row just written, or the running program would act
        // differently from the next start.
        QCOMPARE(s.RememberView(), remViewAfter == u"1");
        QCOMPARE(stored(s.Db(), u"Meas"_s), u"Metric"_s);
        QVERIFY(s.MetricMeasures());
    }

    void highlightSteps()
    {
        Session s;
        // A colour row in a form of its own stays as it is while the colour is not changed.
        QVERIFY(open(s, {u"HiIng=yes"_s, u"Highlight=255 "_s, u"RemView=1"_s, u"View=N"_s}));
        // The trailing space in the row does not stop it from being read as 255.
        QCOMPARE(s.HighlightColor(), quint32(255));
        options::OptionsChoice c = options::ChoiceShown(s);
        c.useHighlight = false; // clearing the box keeps the colour
        QVERIFY(options::ApplyOptions(s, c));
        // The flag is written in its own form, so "yes" becomes "0", while the colour row below
        // keeps its trailing space because the colour is the same.
        QCOMPARE(stored(s.Db(), u"HiIng"_s), u"0"_s);
        QCOMPARE(stored(s.Db(), u"Highlight"_s), u"255 "_s);
        QCOMPARE(stored(s.Db(), u"Meas"_s), u"English"_s);
        QVERIFY(!s.HighlightMissing());

        // The same choice is applied a second time, now on a session whose highlight the first OK
        // has switched off.
        c.useHighlight = true;
        c.pendingColor = 0x00FF00; // green
        QVERIFY(options::ApplyOptions(s, c));
        // 0x00FF00 is 65280 in decimal, and a changed colour is stored with a leading space, the
        // same form as the " 255" rows in the other tests.
        QCOMPARE(stored(s.Db(), u"Highlight"_s), u" 65280"_s);
        QCOMPARE(stored(s.Db(), u"HiIng"_s), u"1"_s);
        QCOMPARE(s.HighlightColor(), quint32(0x00FF00));
        QVERIFY(s.HighlightMissing());
    }

    void failedWriteChangesNothing()
    {
        Session s;
        QVERIFY(open(s, {u"HiIng=1"_s, u"Highlight= 255"_s, u"RemView=1"_s, u"Meas=English"_s, u"View=N"_s}));
        // The last row the OK steps write is refused.
        QVERIFY(test::Exec(s.Db(), u"CREATE TRIGGER refuse BEFORE UPDATE ON Constants WHEN OLD.Var = 'Meas' "
                                   "BEGIN SELECT RAISE(ABORT, 'read-only setting'); END"_s));
        options::OptionsChoice c = options::ChoiceShown(s);
        // The flag, the view, the remembering and the measures are all asked to change, so rows
        // written before the refused one would show a difference if they stayed.
        c.useHighlight = false;
        c.pendingColor = 0x0000FF;
        c.view = DefaultView::Glasses;
        c.metric = true;
        const Status applied = options::ApplyOptions(s, c);
        QVERIFY(!applied);
        // The trigger's own message has to reach the caller, which shows that the failure came
        // from the Meas row and not from an earlier step.
        QVERIFY(applied.error().text.contains(u"read-only setting"_s));
        // Each row is back at its starting value although Meas is refused last, so the writes must
        // stand or fall together.
        for (const auto& [key, value] :
             {std::pair{u"HiIng"_s, u"1"_s}, std::pair{u"Highlight"_s, u" 255"_s}, std::pair{u"RemView"_s, u"1"_s},
              std::pair{u"View"_s, u"N"_s}, std::pair{u"Meas"_s, u"English"_s}})
            QCOMPARE(stored(s.Db(), key), value);
        // Memory must follow the rows: a session that took the new values before the writes
        // succeeded would fail here.
        QVERIFY(s.HighlightMissing());
        QCOMPARE(s.HighlightColor(), quint32(255));
        QVERIFY(s.RememberView());
        QVERIFY(!s.MetricMeasures());
    }

    void viewAfterOptions_data()
    {
        QTest::addColumn<QString>("viewRow"); // "<missing>": no row
        QTest::addColumn<ViewKind>("current");
        QTest::addColumn<OptionalView>("expected"); // the view to build; none: none
        // An empty result means that the view on screen is already the stored one and nothing has
        // to be built.
        QTest::newRow("same view") << u"L"_s << ViewKind::Liquors << OptionalView();
        QTest::newRow("other view") << u"G"_s << ViewKind::Liquors << OptionalView(ViewKind::Glasses);
        QTest::newRow("cabinet") << u"C"_s << ViewKind::Names << OptionalView(ViewKind::LiqCab);
        QTest::newRow("no row, other view") << u"<missing>"_s << ViewKind::Marked << OptionalView(ViewKind::Names);
        QTest::newRow("no row, names") << u"<missing>"_s << ViewKind::Names << OptionalView();
        // An empty value counts as Names, just like a missing row, whereas an unknown letter asks
        // for no change at all.
        QTest::newRow("empty row") << QString() << ViewKind::Categories << OptionalView(ViewKind::Names);
        QTest::newRow("unknown letter") << u"X"_s << ViewKind::Glasses << OptionalView();
        QTest::newRow("lower case is unknown") << u"g"_s << ViewKind::Names << OptionalView();
    }
    void viewAfterOptions()
    {
        QFETCH(QString, viewRow);
        QFETCH(ViewKind, current);
        QFETCH(OptionalView, expected);
        Session s;
        QStringList rows;
        // A null text in the data table still adds a row, "View=" with an empty value; only the
        // marker leaves the row out.
        if (viewRow != u"<missing>")
            rows << u"View="_s + viewRow;
        QVERIFY(open(s, rows));
        // Set after opening, so that the current view is the one of this case whatever the
        // start-up rows led to.
        s.SetView(current);
        Result<std::optional<views::ViewKind>> view = options::ViewAfterOptions(s);
        // There are two layers to tell apart: the outer result says whether the setting could be
        // read, the inner optional whether a view is to be built.
        QVERIFY(view);
        QCOMPARE(view.value(), expected);
    }
};

QTEST_GUILESS_MAIN(TestOptions)
#include "test_options.moc"
