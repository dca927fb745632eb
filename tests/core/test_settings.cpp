// SPDX-License-Identifier: GPL-3.0-or-later
// Settings rows of Constants: defaults for missing rows, how values read, writing, the view
// letter, and the identifier helpers.

#include "database/ids.h"
#include "database/settings.h"

#include "support/fixtures.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qfx;
namespace st = qfx::settings;

// QTest runs init(), one data row of a test, then cleanup(), so each row starts on a database made
// anew and the tests count on finding no settings rows in it. Most tests put rows in, call the
// settings or ids functions on the same m_db, and then look at the table itself through rows() and
// stored(), so a fault in writing can't be hidden by a matching fault in reading.
class TestSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir, so it is destroyed first and the file is closed before the folder is
    // removed.
    std::unique_ptr<db::Database> m_db; // schema only: every settings row missing

    // A count, not a yes or no, so that a write which adds a second row where it should edit the
    // first shows up as 2.
    int rows(const QString& key)
    {
        return m_db->scalar(u"SELECT count(*) FROM Constants WHERE Var = ?"_s, {{{}, key}}).value().toInt();
    }
    // Gives Val unparsed. With no row the result is an invalid QVariant, which is what
    // saveViewSetting compares against.
    QVariant stored(const QString& key)
    {
        return m_db->scalar(u"SELECT Val FROM Constants WHERE Var = ?"_s, {{{}, key}}).value();
    }

private Q_SLOTS:
    // Runs before every data row as well as every plain test. The file name is the same each time,
    // so the previous database has to be closed by then.
    void init()
    {
        m_db = test::MakeBareFixtureDatabase(m_dir.filePath(u"settings.mdb"_s));
        QVERIFY(m_db);
    }
    // Lets go of the file before the next init() makes one under the same name.
    void cleanup() { m_db.reset(); }

    void defaultsWhenRowsAreMissing()
    {
        // No row exists, so every field has to come from its default.
        const st::MainSettings s = st::ReadMainSettings(*m_db);
        QCOMPARE(s.highlightColor, 0u);
        QCOMPARE(s.highlightMissing, true);
        QCOMPARE(s.rememberView, true);
        QCOMPARE(s.metricMeasures, false);
        QCOMPARE(s.viewLetter, u"N"_s);
        // An absent row gives an empty optional rather than empty text. ReadSetting turns that
        // same case into the fallback passed in.
        QVERIFY(!st::ReadSettingValue(*m_db, u"MarkupOpt"_s).has_value());
        QCOMPARE(st::ReadSetting(*m_db, u"MinPrice"_s, u"None"_s), u"None"_s);
    }

    // How each stored text reads.
    void values_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("reads"); // the setting as read, in the form of ReadAs below
        QTest::newRow("HiIng 0") << u"HiIng"_s << u"0"_s << u"off"_s;
        QTest::newRow("HiIng 1") << u"HiIng"_s << u"1"_s << u"on"_s;
        // A flag is off only for the exact text "0". Anything else, such as "False", empty text or
        // " 0" with its blank, reads as on.
        QTest::newRow("HiIng other text") << u"HiIng"_s << u"False"_s << u"on"_s;
        QTest::newRow("HiIng empty") << u"HiIng"_s << u""_s << u"on"_s;
        QTest::newRow("HiIng blank and 0") << u"HiIng"_s << u" 0"_s << u"on"_s;
        QTest::newRow("RemView 0") << u"RemView"_s << u"0"_s << u"off"_s;
        QTest::newRow("RemView other text") << u"RemView"_s << u"no"_s << u"on"_s;
        // Meas works the other way round from the flags: only the exact text "Metric" turns it on,
        // and a trailing blank is enough to miss it.
        QTest::newRow("Meas Metric") << u"Meas"_s << u"Metric"_s << u"on"_s;
        QTest::newRow("Meas English") << u"Meas"_s << u"English"_s << u"off"_s;
        QTest::newRow("Meas other text") << u"Meas"_s << u"Imperial"_s << u"off"_s;
        QTest::newRow("Meas Metric with a blank") << u"Meas"_s << u"Metric "_s << u"off"_s;
        QTest::newRow("View letter") << u"View"_s << u"G"_s << u"G"_s;
        QTest::newRow("View empty") << u"View"_s << u""_s << u"N"_s;
        // Unlike the flags, a colour may have blanks before its number.
        QTest::newRow("Highlight with leading blank") << u"Highlight"_s << u" 255"_s << u"255"_s;
        QTest::newRow("Highlight blue") << u"Highlight"_s << u" 16711680"_s << u"16711680"_s;
        // The text is a signed 32-bit number and the colour is unsigned: -2147483640 + 4294967296
        // = 2147483656, which is 0x80000008.
        QTest::newRow("Highlight negative") << u"Highlight"_s << u"-2147483640"_s << u"2147483656"_s;
        QTest::newRow("Highlight not a number") << u"Highlight"_s << u"red"_s << u"0"_s;
        QTest::newRow("Highlight empty") << u"Highlight"_s << u""_s << u"0"_s;
        // The number at the start counts and the rest is dropped; text with no number at the start
        // gives 0.
        QTest::newRow("Highlight number and text") << u"Highlight"_s << u"255 (red)"_s << u"255"_s;
        QTest::newRow("key in other letter case") << u"HIING"_s << u"0"_s << u"off"_s;
    }
    void values()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, reads);
        QVERIFY(test::SetSetting(*m_db, key, value));
        const st::MainSettings s = st::ReadMainSettings(*m_db);
        // Brings flags, letter and colour to one text form, so a single "reads" column serves all
        // the settings.
        auto onOff = [](bool b) { return b ? u"on"_s : u"off"_s; };
        QString got;
        // Folded so that the row with key "HIING" reaches the highlightMissing branch and not the
        // colour one at the end.
        const QString k = key.toCaseFolded();
        if (k == u"hiing")
            got = onOff(s.highlightMissing);
        else if (k == u"remview")
            got = onOff(s.rememberView);
        else if (k == u"meas")
            got = onOff(s.metricMeasures);
        else if (k == u"view")
            got = s.viewLetter;
        else
            got = QString::number(s.highlightColor);
        QCOMPARE(got, reads);
        // However the value is interpreted, the raw text comes back unchanged. "(missing)" keeps
        // an absent row apart from a stored empty text.
        QCOMPARE(st::ReadSettingValue(*m_db, key).value_or(u"(missing)"_s), value);
    }

    // The start-up settings read at once are the settings read one key at a time, whatever
    // the table holds: keys in any letter case, empty and missing values, numbers, other
    // rows, and tables not keyed as the program keys them (no key, a key of exact case, a
    // row twice).
    void mainSettingsAtOnceAsOneByOne_data()
    {
        QTest::addColumn<QString>("table"); // how Constants is made; empty: the program's table
        QTest::addColumn<bool>("twice");    // some keys get a second row where the table allows it
        QTest::newRow("the program's table") << QString() << false;
        // With no key nothing conflicts, so two rows for one setting can both stay.
        QTest::newRow("no primary key") << u"CREATE TABLE Constants (Var TEXT COLLATE NOCASE, Val TEXT)"_s << true;
        // Here "HiIng" and "hiIng" are different keys, so rows that differ in letter case alone
        // can stand side by side.
        QTest::newRow("key of exact case") << u"CREATE TABLE Constants (Var TEXT PRIMARY KEY, Val TEXT)"_s << true;
        // Val has no declared type, so numbers stay numbers instead of being turned into text.
        QTest::newRow("values of any type")
            << u"CREATE TABLE Constants (Var TEXT PRIMARY KEY COLLATE NOCASE, Val)"_s << false;
        // The value column has another name, which brings in lookups that fail; loading all at
        // once must then fail too.
        QTest::newRow("no Val column") << u"CREATE TABLE Constants (Var TEXT PRIMARY KEY COLLATE NOCASE, V2)"_s
                                       << false;
    }
    void mainSettingsAtOnceAsOneByOne()
    {
        QFETCH(QString, table);
        QFETCH(bool, twice);
        if (!table.isEmpty())
            QVERIFY(test::Exec(*m_db, u"DROP TABLE Constants"_s) && test::Exec(*m_db, table));
        const QString column = table.contains(u"V2"_s) ? u"V2"_s : u"Val"_s;
        // The first five are the keys of MainSettings, and the lookup loop below relies on that
        // order. MarkupOpt is there as a row that must not disturb them.
        const QStringList keys{u"HiIng"_s, u"Highlight"_s, u"RemView"_s, u"Meas"_s, u"View"_s, u"MarkupOpt"_s};
        const QVariantList values{u"0"_s, u"1"_s, u" 255"_s,  u"-2147483640"_s, u"Metric"_s,  u"G"_s,
                                  u""_s,  u"x"_s, QVariant(), qlonglong(0),     qlonglong(1), 255.0};
        // A fixed seed gives the same tables on each run, so a failing round can be repeated.
        QRandomGenerator rnd(20261221);
        for (int round = 0; round < 40; ++round) {
            db::Transaction t(*m_db);
            QVERIFY(t.started());
            QVERIFY(test::Exec(*m_db, u"DELETE FROM Constants"_s));
            for (const QString& key : keys) {
                // The limit is drawn again on each pass. The first copy always gets its turn, and
                // where "twice" is set a second follows about one time in three.
                for (int copy = 0; copy < (twice && rnd.bounded(3) == 0 ? 2 : 1); ++copy) {
                    // About a quarter of the rows are left out, which covers missing settings.
                    if (rnd.bounded(4) == 0)
                        continue;
                    QString var = key;
                    for (QChar& c : var)
                        if (rnd.bounded(3) == 0)
                            c = c.isUpper() ? c.toLower() : c.toUpper();
                    const QVariant value = values.at(rnd.bounded(int(values.size())));
                    // OR IGNORE drops a second copy where the table's key forbids it, so the
                    // earlier row stays.
                    test::Exec(*m_db, u"INSERT OR IGNORE INTO Constants (Var, %1) VALUES (?, ?)"_s.arg(column),
                               {{{}, var}, {{}, value}});
                }
            }
            QVERIFY(t.commit());
            bool fails = false;
            for (int i = 0; i < 5; ++i)
                fails = fails || !st::LookupSetting(*m_db, keys[i]);
            const Result<st::MainSettings> atOnce = st::LoadMainSettings(*m_db);
            // Loading at once must fail exactly when at least one of the five single lookups
            // fails; after a failure there are no values to compare.
            QCOMPARE(!atOnce, fails);
            if (fails)
                continue;
            QCOMPARE(atOnce->highlightMissing, st::ReadHighlightMissing(*m_db));
            QCOMPARE(atOnce->highlightColor, st::ReadHighlightColor(*m_db));
            QCOMPARE(atOnce->rememberView, st::ReadRememberView(*m_db));
            QCOMPARE(atOnce->metricMeasures, st::ReadMetricMeasures(*m_db));
            QCOMPARE(atOnce->viewLetter, st::ReadViewLetter(*m_db));
        }
    }

    void formats_data()
    {
        QTest::addColumn<quint32>("color");
        QTest::addColumn<QString>("text");
        QTest::newRow("black") << 0u << u" 0"_s;
        QTest::newRow("red") << 255u << u" 255"_s;
        QTest::newRow("white") << 16777215u << u" 16777215"_s;
        // The top bit is set, so the text is the negative signed value. It has no leading blank,
        // because the minus sign takes that place.
        QTest::newRow("system colour") << 0x80000008u << u"-2147483640"_s;
    }
    void formats()
    {
        QFETCH(quint32, color);
        QFETCH(QString, text);
        QCOMPARE(st::FormatHighlightColor(color), text);
        QCOMPARE(st::ParseHighlightColor(text), color);
    }

    void writeAddsOrEdits()
    {
        QVERIFY(st::WriteHighlightColor(*m_db, 255));
        QCOMPARE(rows(u"Highlight"_s), 1);
        QCOMPARE(stored(u"Highlight"_s).toString(), u" 255"_s);
        // The second write has to change the row made by the first, so the count stays at 1.
        QVERIFY(st::WriteHighlightColor(*m_db, 65280));
        QCOMPARE(rows(u"Highlight"_s), 1);
        QCOMPARE(stored(u"Highlight"_s).toString(), u" 65280"_s);
        QVERIFY(st::WriteHighlightMissing(*m_db, false));
        QVERIFY(st::WriteRememberView(*m_db, false));
        QVERIFY(st::WriteMetricMeasures(*m_db, true));
        QCOMPARE(stored(u"HiIng"_s).toString(), u"0"_s);
        QCOMPARE(stored(u"RemView"_s).toString(), u"0"_s);
        QCOMPARE(stored(u"Meas"_s).toString(), u"Metric"_s);
        const st::MainSettings s = st::ReadMainSettings(*m_db);
        QCOMPARE(s.highlightColor, 65280u);
        QVERIFY(!s.highlightMissing && !s.rememberView && s.metricMeasures);
        QVERIFY(st::WriteMetricMeasures(*m_db, false));
        // Switching metric off writes the word "English"; it doesn't remove the row.
        QCOMPARE(stored(u"Meas"_s).toString(), u"English"_s);
        // Price settings are stored as given, leading blanks included.
        QVERIFY(st::WriteSetting(*m_db, u"RoundTo"_s, u" 3"_s));
        QCOMPARE(st::ReadSetting(*m_db, u"RoundTo"_s, {}), u" 3"_s);
        // The key is matched in any letter case, so this edits the RoundTo row and adds none.
        QVERIFY(st::WriteSetting(*m_db, u"roundto"_s, u" 4"_s));
        QCOMPARE(rows(u"RoundTo"_s), 1);
        QCOMPARE(st::ReadSetting(*m_db, u"RoundTo"_s, {}), u" 4"_s);
    }

    void saveViewSetting_data()
    {
        QTest::addColumn<bool>("haveRow");
        QTest::addColumn<bool>("remember");
        QTest::addColumn<QVariant>("after"); // Val of "View" afterwards; invalid: no row
        // The row starts as "N" and "L" is what gets saved, so the value afterwards tells whether
        // a save took place.
        QTest::newRow("remembered") << true << true << QVariant(u"L"_s);
        QTest::newRow("not remembered") << true << false << QVariant(u"N"_s);
        QTest::newRow("no row: nothing added") << false << true << QVariant();
        QTest::newRow("no row, not remembered") << false << false << QVariant();
    }
    void saveViewSetting()
    {
        QFETCH(bool, haveRow);
        QFETCH(bool, remember);
        QFETCH(QVariant, after);
        if (haveRow)
            QVERIFY(test::SetSetting(*m_db, u"View"_s, u"N"_s));
        // Success is expected even when nothing is written, as with no row or with remembering
        // off.
        QVERIFY(st::SaveViewSetting(*m_db, remember, u"L"_s));
        QCOMPARE(rows(u"View"_s), haveRow ? 1 : 0);
        QCOMPARE(stored(u"View"_s), after);
        // Without a row the program always starts in the names view.
        QCOMPARE(st::ReadViewLetter(*m_db), haveRow ? after.toString() : u"N"_s);
    }

    // The lookup data of the bundled database holds the settings rows as written.
    void bundledSettingsRows()
    {
        auto full = test::MakeFixtureDatabase(m_dir.filePath(u"full.mdb"_s));
        QVERIFY(full);
        // Highlight and RoundTo carry a leading blank and the other values don't; the comparison
        // is exact, so those blanks matter.
        const QList<std::pair<QString, QString>> expected = {
            {u"Highlight"_s, u" 255"_s}, {u"HiIng"_s, u"1"_s},         {u"Meas"_s, u"English"_s},
            {u"RemView"_s, u"1"_s},      {u"View"_s, u"N"_s},          {u"MarkupOpt"_s, u"Cost"_s},
            {u"MarkupPct"_s, u"300"_s},  {u"ApplyZero"_s, u"False"_s}, {u"RoundTo"_s, u" 2"_s},
            {u"MinPrice"_s, u"4.00"_s},
        };
        for (const auto& [key, value] : expected)
            QCOMPARE(st::ReadSettingValue(*full, key).value_or(u"(missing)"_s), value);
        QCOMPARE(st::ReadHighlightColor(*full), 255u);
    }

    void nextIdentifiers()
    {
        QCOMPARE(ids::NextDrinkId(*m_db).value(), 1);
        QCOMPARE(ids::NextIngredientId(*m_db).value(), 1);
        QCOMPARE(ids::NextTypeId(*m_db).value(), 1);
        QCOMPARE(ids::NextIngTypeId(*m_db).value(), 1);
        // The higher number goes in first, so 42 can only come from the highest identifier plus
        // one, not from the last row added or from a count.
        QVERIFY(test::AddDrink(*m_db, 41, u"A"_s));
        QVERIFY(test::AddDrink(*m_db, 7, u"B"_s));
        QVERIFY(test::AddIngredient(*m_db, 12, u"Gin"_s));
        // Categories and ingredient types may hold a row numbered 0. The next number after it is
        // 1, the same as for an empty table.
        QVERIFY(test::AddCategory(*m_db, 0, u"Unknown / Other"_s));
        QVERIFY(test::AddIngType(*m_db, 0, u"Undefined"_s));
        QCOMPARE(ids::NextDrinkId(*m_db).value(), 42);
        QCOMPARE(ids::NextIngredientId(*m_db).value(), 13);
        QCOMPARE(ids::NextTypeId(*m_db).value(), 1); // never 0
        QCOMPARE(ids::NextIngTypeId(*m_db).value(), 1);
        QVERIFY(test::AddCategory(*m_db, 9, u"Tiki"_s));
        QCOMPARE(ids::NextTypeId(*m_db).value(), 10);
    }
};

// Runs the tests with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
