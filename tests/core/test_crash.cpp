// SPDX-License-Identifier: GPL-3.0-or-later
// An import killed at random points (quaffix-cli in a child process, SIGKILL): afterwards
// the file is sound, holds only whole drinks, and every command that only reads reads it,
// also when the kill left a rollback journal behind.

#include "support/cli.h"
#include "support/fixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;
using namespace qfx;

namespace {

constexpr int kDrinks = 1500;

int LinesOf(int drink)
{
    return 1 + drink % 5;
}

QByteArray ExchangeFile()
{
    QByteArray f = "Quaffix Drink Exchange File\r\nVersion:  1.0\r\n";
    for (int i = 0; i < kDrinks; ++i) {
        f += "----------\r\nName:     Crash Drink " + QByteArray::number(i) +
             "\r\nGlass:    3\r\nCategory: Cocktail\r\n";
        for (int j = 0; j < LinesOf(i); ++j)
            f += "Ing:      Crash Ingredient " + QByteArray::number(j) +
                 "\r\nMAmount:  3 cl\r\nAmount:   1 Ounce\r\nMeasure:  1\r\n";
        f += "Recipe:   Stir with ice.\r\nStrain.\r\n";
    }
    return f;
}

int Cli(const QString& dbPath, const QStringList& args, QString* err = nullptr)
{
    const test::CliRun r = test::RunCli(dbPath, args, QProcessEnvironment::systemEnvironment(), 120000);
    if (err && r.exitCode != -1)
        *err = r.err;
    return r.exitCode;
}

} // namespace

class TestCrash : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_qdx;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QFile::exists(test::BinDir() + u"/quaffix-cli"_s));
        m_qdx = m_dir.filePath(u"crash.qdx"_s);
        QFile f(m_qdx);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write(ExchangeFile()) > 0);
    }

    void killedImport_data()
    {
        QTest::addColumn<int>("run");
        for (int run = 1; run <= 6; ++run)
            QTest::newRow(qPrintable(u"run %1"_s.arg(run))) << run;
    }
    void killedImport()
    {
        QFETCH(int, run);
        const QString path = m_dir.filePath(u"crash%1.mdb"_s.arg(run));
        QVERIFY(test::MakeFixtureDatabase(path));

        // Killed somewhere between its first and (nearly) its last drink.
        const int afterMs = 30 + static_cast<int>(QRandomGenerator::global()->bounded(1500));
        QProcess import;
        import.start(test::BinDir() + u"/quaffix-cli"_s, {u"--db"_s, path, u"import"_s, m_qdx});
        QVERIFY(import.waitForStarted());
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
        import.kill(); // SIGKILL
        QVERIFY(import.waitForFinished(60000));
        const bool journal = QFileInfo(path + u"-journal"_s).size() > 0;
        qInfo("run %d: killed after %d ms%s", run, afterMs, journal ? ", journal left" : "");

        // Every command that only reads reads the file, the first one rolling the
        // interrupted drink back.
        QString err;
        for (const QStringList& args :
             {QStringList{u"view"_s, u"N"_s}, QStringList{u"settings"_s}, QStringList{u"query"_s, u"ShowAllName"_s},
              QStringList{u"show"_s, u"Crash Drink 0"_s},
              QStringList{u"export"_s, m_dir.filePath(u"out%1.qdx"_s.arg(run)), u"Crash Drink 0"_s}}) {
            const int rc = Cli(path, args, &err);
            // "show" and "export" find no drink when the kill came before the first one.
            QVERIFY2(rc == 0 || (rc == 1 && err.contains(u"Crash Drink 0"_s)),
                     qPrintable(args.join(u' ') + u": "_s + err));
            QVERIFY2(!err.contains(u"readonly"_s), qPrintable(err));
        }

        auto opened = db::Database::open(path, db::OpenMode::ReadOnly);
        QVERIFY(opened);
        db::Database& d = *opened.value();
        QCOMPARE(d.scalar(u"PRAGMA integrity_check"_s).value().toString(), u"ok"_s);
        // Only whole drinks: each one stored has every line of its block.
        Result<db::Rows> stored = d.select(u"SELECT D.Name, count(R.DrinkID) FROM Drinks D "
                                           "LEFT JOIN DrinkRel R ON R.DrinkID = D.ID GROUP BY D.ID"_s);
        QVERIFY(stored);
        for (qint64 r = 0; r < stored->count; ++r) {
            const QString name = stored->at(r, 0).toString();
            QVERIFY(name.startsWith(u"Crash Drink "_s));
            QCOMPARE(stored->at(r, 1).toInt(), LinesOf(name.mid(12).toInt()));
        }
        // The drinks stored are the first ones of the file, in order, with no gap.
        QCOMPARE(d.scalar(u"SELECT count(*) FROM Drinks WHERE CAST(substr(Name, 13) AS INTEGER) >= "
                          "(SELECT count(*) FROM Drinks)"_s)
                     .value()
                     .toLongLong(),
                 0);
        QCOMPARE(d.scalar(u"SELECT count(*) FROM DrinkRel WHERE DrinkID NOT IN (SELECT ID FROM Drinks)"_s)
                     .value()
                     .toLongLong(),
                 0);
    }
};

QTEST_GUILESS_MAIN(TestCrash)
#include "test_crash.moc"
