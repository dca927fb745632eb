// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-cli --json: one JSON document that Python's json module reads, for every bundled
// drink through `show --json`, and for the other commands that give it.

#include "support/cli.h"
#include "support/fixtures.h"

#include "database/engine.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace qfx;

namespace {

// Runs python3 on the script with the given arguments; its exit code and what it printed.
std::pair<int, QString> Python(const QString& script, const QStringList& args)
{
    QProcess p;
    p.setProgram(u"python3"_s);
    p.setArguments(QStringList{u"-c"_s, script} + args);
    // Merged, so that the traceback of a failed assertion, which Python writes to stderr, is in
    // the text that the tests show as their failure message.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start();
    // waitForFinished is false as well when python3 could not be started, so -1 covers that case
    // too. A script that ends in time gives its own exit code: 0 when its assertions held, 1 when
    // one raised.
    if (!p.waitForFinished(120000))
        return {-1, u"python3 did not finish"_s};
    return {p.exitCode(), QString::fromUtf8(p.readAll())};
}

} // namespace

// The slots share one copy of the bundled database, which initTestCase makes and changes. The CLI
// writes its JSON from that copy to files, and a Python script given to Python() loads those files
// and asserts on them, so the JSON is judged by a parser that is not part of this program.
class TestCliJson : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_db;
    // Row r of the drinks in ID order belongs to part r % kParts, so the parts together take each
    // drink once, whatever the number of drinks.
    static constexpr int kParts = 4;

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase skips the whole class, since both tests end in a call to
        // Python().
        if (QStandardPaths::findExecutable(u"python3"_s).isEmpty())
            QSKIP("python3 is not installed here");
        m_db = m_dir.filePath(u"DRINKS96.MDB"_s);
        QVERIFY(QFile::copy(QDir(test::BinDir()).filePath(u"DRINKS96.MDB"_s), m_db));
        // QFile::copy carries the permissions over. From a source that is read-only the copy would
        // be too, and the ReadWrite open below needs to write to it.
        QFile::setPermissions(m_db, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // One drink whose texts hold what breaks a row of text: tabs, line breaks, quotes.
        auto d = db::Database::open(m_db, db::OpenMode::ReadWrite);
        QVERIFY(d);
        // Stored text: Shake. then CR, LF and a tab, then "Strain" in quotes, a backslash and it.
        // The drink with the lowest ID is the first in ORDER BY ID, so it becomes entry 0 of part
        // 0, where the Python script looks for this text.
        QVERIFY(test::Exec(*d.value(),
                           u"UPDATE Drinks SET Description = 'Shake.' || char(13, 10) || char(9) || '\"Strain\" \\ "
                           "it.' WHERE ID = (SELECT min(ID) FROM Drinks)"_s));
    }

    // Every bundled drink: `show --json` is one document naming the drink, with its lines. In
    // four parts, each a test of its own, so that they run side by side.
    void showEveryDrink_data()
    {
        QTest::addColumn<int>("part");
        for (int part = 0; part < kParts; ++part)
            QTest::newRow(qPrintable(u"part%1"_s.arg(part + 1))) << part;
    }
    void showEveryDrink()
    {
        QFETCH(int, part);
        QStringList names;
        {
            auto d = db::Database::open(m_db, db::OpenMode::ReadOnly);
            QVERIFY(d);
            Result<db::Rows> rows = d.value()->select(u"SELECT Name FROM Drinks ORDER BY ID"_s);
            QVERIFY(rows);
            // A floor on the count: if the select gave few rows or none, the loops below would
            // have little to do and the test would still pass.
            QVERIFY(rows->count > 400);
            for (qint64 r = part; r < rows->count; r += kParts)
                names << rows->at(r, 0).toString();
        }

        // A few at a time: each is a process of its own.
        const QString outDir = m_dir.filePath(u"show%1"_s.arg(part));
        // The output files are numbered from 0 within a part, so every part has a directory of its
        // own.
        QVERIFY(QDir().mkpath(outDir));
        constexpr int kAtOnce = 4;
        std::vector<std::unique_ptr<QProcess>> running;
        qsizetype next = 0, done = 0;
        // next counts the processes started and done those checked, so running holds next - done
        // of them, at most kAtOnce. The loop fills the free places, waits for the oldest process,
        // checks it and so frees one place for the next name.
        while (done < names.size()) {
            while (next < names.size() && qsizetype(running.size()) < kAtOnce) {
                auto p = std::make_unique<QProcess>();
                p->setProgram(test::BinDir() + u"/quaffix-cli"_s);
                p->setArguments({u"--db"_s, m_db, u"show"_s, u"--json"_s, names[next]});
                // The file number is the position in names. Python relies on it: line i of the
                // names file goes with i.json.
                p->setStandardOutputFile(outDir + u"/%1.json"_s.arg(next));
                // Once earlier processes are erased, a place in running no longer says which name
                // it was started for; the property keeps that for the failure messages.
                p->setProperty("index", next);
                p->start();
                running.push_back(std::move(p));
                ++next;
            }
            QProcess& first = *running.front();
            // A failed check returns from the test, and the destructors of the processes left in
            // running then kill those still at work.
            QVERIFY2(first.waitForFinished(60000), qPrintable(names[first.property("index").toInt()]));
            QVERIFY2(first.exitStatus() == QProcess::NormalExit && first.exitCode() == 0,
                     qPrintable(names[first.property("index").toInt()] + u": "_s +
                                QString::fromUtf8(first.readAllStandardError())));
            // This destroys the process that first refers to, so its exit code and error text have
            // to be read before it.
            running.erase(running.begin());
            ++done;
        }
        QFile list(m_dir.filePath(u"names%1.txt"_s.arg(part)));
        QVERIFY(list.open(QIODevice::WriteOnly));
        // No line break after the last name: split('\n') in the script would turn it into one
        // more, empty name, for which there is no JSON file.
        list.write(names.join(u'\n').toUtf8());
        list.close();

        // A drink without lines fails, while an ingredient or a description may be null. The text
        // planted in initTestCase is compared exactly, in part 0 only; its backslashes are doubled
        // once for Python and once more for C++.
        const auto [code, said] =
            Python(u"import json, sys\n"
                   "names = open(sys.argv[1], encoding='utf-8').read().split('\\n')\n"
                   "for i, name in enumerate(names):\n"
                   "    with open('%s/%d.json' % (sys.argv[2], i), 'rb') as f:\n"
                   "        d = json.loads(f.read().decode('utf-8'))\n"
                   "    assert d['Name'] == name, (i, name, d['Name'])\n"
                   "    assert isinstance(d['Lines'], list) and d['Lines'], name\n"
                   "    assert all(isinstance(l['Ingredient'], (str, type(None))) for l in d['Lines']), name\n"
                   "    assert isinstance(d['Description'], (str, type(None))), name\n"
                   "    if i == 0 and sys.argv[3] == '0':\n"
                   "        assert d['Description'] == 'Shake.\\r\\n\\t\"Strain\" \\\\ it.', repr(d['Description'])\n"
                   "print(len(names))\n"_s,
                   {list.fileName(), outDir, QString::number(part)});
        QVERIFY2(code == 0, qPrintable(said));
        // The count is printed last, so it shows that the script got through the whole list. As
        // stderr is merged in, a stray warning would fail here too.
        QCOMPARE(said.trimmed(), QString::number(names.size()));
    }

    // The other commands with --json: one document each, of the shape said.
    void otherCommands_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("check"); // a Python expression on d
        QTest::newRow("query") << QStringList{u"query"_s, u"DrinkLookup"_s, u"DrinkName=Margarita"_s, u"--json"_s}
                               << u"d[0]['Name'] == 'Margarita' and 'Ingredient' in d[0]"_s;
        QTest::newRow("view") << QStringList{u"view"_s, u"A"_s, u"--json"_s}
                              << u"d['view'] == 'Categories' and d['entries'][0]['indent'] == 1"_s;
        QTest::newRow("search") << QStringList{u"search"_s, u"name"_s, u"mar"_s, u"--json"_s}
                                << u"any(e['text'] == 'Margarita' for e in d['entries'])"_s;
        // The key sets are compared as a whole, so a column added, dropped or renamed fails, not
        // just a missing one.
        QTest::newRow("prices")
            << QStringList{u"prices"_s, u"--json"_s}
            << u"all(set(r) == {'Ingredient', 'UnitType', 'UnitPrice', 'OzPerUnit', 'ID'} for r in d)"_s;
        QTest::newRow("cabinet") << QStringList{u"cabinet"_s, u"--json"_s} << u"all('Ingredient' in r for r in d)"_s;
        QTest::newRow("every name") << QStringList{u"query"_s, u"ShowAllName"_s, u"--json"_s} << u"len(d) > 400"_s;
    }
    void otherCommands()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, check);
        const test::CliRun run = test::RunCli(m_db, args);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QString file = m_dir.filePath(u"out.json"_s);
        QFile f(file);
        // The rows of this test share out.json, so what an earlier command left in it must go
        // first.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(run.data);
        f.close();
        // The check takes the place of %1 as Python source and is evaluated on the loaded document
        // d. Output that is not valid JSON raises before the assert is reached, with the same exit
        // code 1.
        const auto [code, said] = Python(
            u"import json, sys\nd = json.loads(open(sys.argv[1], 'rb').read().decode('utf-8'))\nassert %1\n"_s.arg(
                check),
            {file});
        // The start of the command's output goes into the message, since a bare AssertionError
        // would not show what the document held.
        QVERIFY2(code == 0, qPrintable(said + QString::fromUtf8(run.data.left(300))));
    }
};

QTEST_GUILESS_MAIN(TestCliJson)
#include "cli_json.moc"
