// SPDX-License-Identifier: GPL-3.0-or-later
// The copies of the drink database: the day's copy before the first change, the copy
// before a large change, which copies the folder keeps, and a restore that gives back
// exactly what was copied.

#include "database/backup.h"
#include "database/opendb.h"
#include "database/settings.h"
#include "pricing/worksheet.h"
#include "support/cli.h"
#include "support/dump.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qfx;

class TestBackup : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_next = 0;

    // A drink database of its own folder, with `drinks` drinks.
    QString makeDb(int drinks = 3)
    {
        const QString folder = m_dir.filePath(QString::number(++m_next));
        QDir().mkpath(folder);
        const QString path = folder + u"/DRINKS96.MDB"_s;
        auto db = test::MakeFixtureDatabase(path);
        if (!db)
            return {};
        for (int i = 1; i <= drinks; ++i)
            if (!test::AddDrink(*db, i, u"Drink %1"_s.arg(i)) || !test::AddLine(*db, i, 1, 1, u"1 oz"_s, 1.0))
                return {};
        return path;
    }

    static QString dump(const QString& path)
    {
        auto db = db::Database::open(path, db::OpenMode::ReadOnly);
        return db ? test::DumpDrinkTables(**db) : u"cannot open: "_s + db.error().text;
    }

private Q_SLOTS:
    // The program's own connection copies the file before its first write of the day, once;
    // reading makes no copy, and a database that is only read is never copied.
    void dayCopyBeforeFirstWrite()
    {
        const QString path = makeDb();
        QVERIFY(!path.isEmpty());
        const QString before = dump(path);
        {
            Result<std::unique_ptr<db::Database>> ro = OpenDrinkDatabase(path, db::OpenMode::ReadOnly);
            QVERIFY(ro);
            QVERIFY((*ro)->scalar(u"SELECT count(*) FROM Drinks"_s));
        }
        Result<std::unique_ptr<db::Database>> opened = OpenDrinkDatabase(path);
        QVERIFY(opened);
        db::Database& db = **opened;
        QVERIFY(db.scalar(u"SELECT count(*) FROM Drinks"_s));
        QVERIFY(db::ListBackups(path).isEmpty());
        // Storing the view letter the file already holds, as each start does, writes nothing.
        const Result<std::optional<QString>> view = settings::LookupSetting(db, u"View"_s);
        QVERIFY(view && view.value());
        QVERIFY(settings::SaveViewSetting(db, *view.value()));
        QVERIFY(db::ListBackups(path).isEmpty());

        QVERIFY(db.execute(u"UPDATE Drinks SET Marked = 1 WHERE ID = 1"_s));
        QCOMPARE(db::ListBackups(path).size(), 1);
        QVERIFY(db.beforeWriteStatus().ok());
        // A transaction is a write as well; neither makes a second copy today.
        {
            db::Transaction t(db);
            QVERIFY(db.execute(u"DELETE FROM DrinkRel WHERE DrinkID = 2"_s));
            QVERIFY(t.commit());
        }
        const QList<db::BackupCopy> copies = db::ListBackups(path);
        QCOMPARE(copies.size(), 1);
        QCOMPARE(copies.first().made.date(), QDate::currentDate());
        QCOMPARE(test::DumpDifference(dump(copies.first().path), before), QString());
    }

    // The copy before a large change: made when the newest copy is older than the file's
    // last change, not again while nothing changed; recalculating the costs makes one.
    void copyBeforeLargeChange()
    {
        const QString path = makeDb();
        QVERIFY(!path.isEmpty());
        auto db = db::Database::open(path);
        QVERIFY(db);
        Result<QString> first = db::BackupBeforeChange(**db);
        QVERIFY(first);
        QVERIFY(!first->isEmpty());
        // Nothing changed the file since: no second copy.
        Result<QString> again = db::BackupBeforeChange(**db);
        QVERIFY(again);
        QCOMPARE(*again, QString());
        // A change after the copy: recalculating the costs copies first.
        QTest::qWait(50); // a file time after the copy's
        QVERIFY(test::Exec(**db, u"UPDATE Drinks SET Price = 4.5 WHERE ID = 1"_s));
        Result<pricing::RunOutcome> recalculated = pricing::RecalculateAllCosts(**db);
        QVERIFY(recalculated);
        const QList<db::BackupCopy> copies = db::ListBackups(path);
        QCOMPARE(copies.size(), 2);
        QCOMPARE(copies.last().path, *first);
        auto copy = db::Database::open(copies.first().path, db::OpenMode::ReadOnly);
        QVERIFY(copy);
        QCOMPARE((*copy)->scalar(u"SELECT Price FROM Drinks WHERE ID = 1"_s)->toDouble(), 4.5);
    }

    // Which copies the folder keeps: the last seven days that have copies, and of each day
    // its first and last copy. Files of other names are left alone.
    void pruneKeepsFirstAndLastOfSevenDays_data()
    {
        QTest::addColumn<QStringList>("stamps");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("one a day for nine days")
            << QStringList{u"20261201-100000"_s, u"20261202-100000"_s, u"20261203-100000"_s,
                           u"20261204-100000"_s, u"20261205-100000"_s, u"20261206-100000"_s,
                           u"20261207-100000"_s, u"20261208-100000"_s, u"20261209-100000"_s}
            << QStringList{u"20261209-100000"_s, u"20261208-100000"_s, u"20261207-100000"_s, u"20261206-100000"_s,
                           u"20261205-100000"_s, u"20261204-100000"_s, u"20261203-100000"_s};
        QTest::newRow("four in one day: first and last")
            << QStringList{u"20261201-080000"_s, u"20261201-090000"_s, u"20261201-100000"_s, u"20261201-110000"_s}
            << QStringList{u"20261201-110000"_s, u"20261201-080000"_s};
        QTest::newRow("same second numbered")
            << QStringList{u"20261201-080000"_s, u"20261201-080000-2"_s, u"20261201-080000-3"_s}
            << QStringList{u"20261201-080000-3"_s, u"20261201-080000"_s};
        QTest::newRow("days apart count as days with copies")
            << QStringList{u"20250101-120000"_s, u"20261201-120000"_s}
            << QStringList{u"20261201-120000"_s, u"20250101-120000"_s};
    }
    void pruneKeepsFirstAndLastOfSevenDays()
    {
        QFETCH(QStringList, stamps);
        QFETCH(QStringList, kept);
        const QString path = m_dir.filePath(u"prune%1/DRINKS96.MDB"_s.arg(++m_next));
        const QString folder = db::BackupFolder(path);
        QVERIFY(QDir().mkpath(folder));
        for (const QString& stamp : std::as_const(stamps)) {
            QFile f(folder + u"/DRINKS96-"_s + stamp + u".MDB"_s);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QFile other(folder + u"/notes.txt"_s);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        db::PruneBackups(path);
        QStringList left;
        for (const db::BackupCopy& c : db::ListBackups(path))
            left << QFileInfo(c.path).completeBaseName().mid(u"DRINKS96-"_s.size());
        QCOMPARE(left, kept);
        QVERIFY(QFileInfo::exists(folder + u"/notes.txt"_s));
    }

    // Generated drinks through a copy and a restore over a changed database: the restored
    // file holds exactly what was copied, and the database as it was is kept.
    void generatedDrinksRestored()
    {
        const QString path = makeDb(0);
        QVERIFY(!path.isEmpty());
        QRandomGenerator rng(23);
        {
            auto db = db::Database::open(path);
            QVERIFY(db);
            for (int i = 1; i <= 60; ++i) {
                QString name;
                for (int n = 1 + int(rng.bounded(12)); n > 0; --n)
                    name += QChar(char16_t(u"aZ é€ж漢-'"[rng.bounded(10)]));
                QVERIFY(test::AddDrink(**db, i, name + QString::number(i), 1 + int(rng.bounded(23)), 0, rng.bounded(2),
                                       0, double(rng.bounded(2000)) / 100.0));
                for (int l = 1; l <= int(rng.bounded(5)); ++l)
                    QVERIFY(test::AddLine(**db, i, 1 + int(rng.bounded(30)), l, u"%1 oz"_s.arg(l), double(l)));
            }
        }
        const QString copied = dump(path);
        const QString copy = m_dir.filePath(u"generated-copy.mdb"_s);
        {
            auto db = db::Database::open(path);
            QVERIFY(db);
            QVERIFY(db::BackupDatabase(**db, copy));
            QVERIFY(test::Exec(**db, u"DELETE FROM DrinkRel WHERE DrinkID % 3 = 0"_s));
            QVERIFY(test::Exec(**db, u"UPDATE Drinks SET Name = Name || ' (changed)'"_s));
        }
        const QString changed = dump(path);
        QVERIFY(changed != copied);

        Result<db::RestoreOutcome> restored = db::RestoreKeepingCurrent(copy, path);
        QVERIFY(restored);
        QCOMPARE(test::DumpDifference(dump(path), copied), QString());
        QVERIFY(!restored->kept.isEmpty());
        QCOMPARE(test::DumpDifference(dump(restored->kept), changed), QString());
    }

    // quaffix-cli: backup into the folder, --list, and restore from a listed copy.
    void cliBackupListRestore()
    {
        const QString path = makeDb();
        QVERIFY(!path.isEmpty());
        const QString before = dump(path);
        const test::CliRun none = test::RunCli(path, {u"backup"_s, u"--list"_s});
        QCOMPARE(none.exitCode, 0);
        QVERIFY2(none.out.startsWith(u"No backups in "_s), qPrintable(none.out));

        const test::CliRun made = test::RunCli(path, {u"backup"_s});
        QCOMPARE(made.exitCode, 0);
        const QList<db::BackupCopy> copies = db::ListBackups(path);
        QCOMPARE(copies.size(), 1);
        QCOMPARE(made.out, u"Backup: "_s + QDir::toNativeSeparators(copies.first().path) + u'\n');
        const test::CliRun listed = test::RunCli(path, {u"backup"_s, u"--list"_s});
        QCOMPARE(listed.exitCode, 0);
        QCOMPARE(listed.out.count(u'\n'), 1);
        QVERIFY2(listed.out.contains(QDir::toNativeSeparators(copies.first().path)), qPrintable(listed.out));
        QVERIFY2(listed.out.startsWith(copies.first().made.toString(u"yyyy-MM-dd HH:mm:ss"_s)), qPrintable(listed.out));

        QCOMPARE(test::RunCli(path, {u"delete"_s, u"Drink 2"_s}).exitCode, 0);
        QVERIFY(dump(path) != before);
        const test::CliRun restored = test::RunCli(path, {u"restore"_s, copies.first().path});
        QCOMPARE(restored.exitCode, 0);
        QVERIFY2(restored.out.contains(u"Restored from: "_s), qPrintable(restored.out));
        QCOMPARE(test::DumpDifference(dump(path), before), QString());
        QCOMPARE(test::RunCli(path, {u"backup"_s, u"a"_s, u"b"_s}).exitCode, 2);
    }
};

QTEST_GUILESS_MAIN(TestBackup)
#include "test_backup.moc"
