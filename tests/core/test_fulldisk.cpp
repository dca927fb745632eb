// SPDX-License-Identifier: GPL-3.0-or-later
// Every writer of files on a full disk, through quaffix-cli: a small tmpfs holds the old
// file and is filled up so that the new file fails at its first, a middle or its last
// write. The command must fail, say so, and leave the old file byte for byte as it was.
// Mounting needs root (CI runs as root); elsewhere the suite says so and skips.

#include "support/cli.h"
#include "support/fixtures.h"
#include "support/smalldisk.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace qfx;

constexpr qint64 kPage = test::SmallDisk::kPage;

class TestFullDisk : public QObject
{
    Q_OBJECT

    QTemporaryDir m_work;
    QString m_db;
    test::SmallDisk m_small;
    QString m_mount;
    QStringList m_drinks;
    test::SmallDisk m_big; // a larger tmpfs, for the merge
    QString m_bigMount;
    QString m_source;
    static constexpr int kSourceDrinks = 5000;

    bool fillLeaving(qint64 freeBytes) { return m_small.fillLeaving(freeBytes); }
    void clearMount() { m_small.clear(); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_work.isValid());
        if (geteuid() != 0)
            QSKIP("The full-disk tests mount a small tmpfs and need root; they were NOT run.");
        m_mount = m_work.filePath(u"disk"_s);
        if (!m_small.mount(m_mount, 1024 * 1024))
            QSKIP("No tmpfs could be mounted here; the full-disk tests were NOT run.");
        m_bigMount = m_work.filePath(u"bigdisk"_s);
        QVERIFY(m_big.mount(m_bigMount, 8 * 1024 * 1024));

        // Enough drinks and ingredients that every writer's file spans several pages.
        m_db = m_work.filePath(u"full.mdb"_s);
        auto db = test::MakeBareFixtureDatabase(m_db);
        QVERIFY(db);
        QVERIFY(test::AddCategory(*db, 1, u"Sour"_s));
        db::Transaction filling(*db);
        constexpr int n = 300, ingredients = 3000;
        for (int i = 1; i <= ingredients; ++i) {
            const QString ing = u"Ingredient number %1 of the fixture"_s.arg(i);
            QVERIFY(test::AddIngredient(*db, i, ing, 0, u"Bottle"_s, 20.0, 25.36, true));
        }
        for (int i = 1; i <= n; ++i) {
            const QString name = u"Full Disk Drink %1 of the fixture database"_s.arg(i, 3, 10, QLatin1Char('0'));
            m_drinks << name;
            QVERIFY(test::AddDrink(*db, i, name, 1 + i % 23, 1, true, 0, 6.5, 1.25,
                                   u"Shake with ice and strain into a chilled glass; garnish %1."_s.arg(i)));
            QVERIFY(test::AddLine(*db, i, i, 1, u"2 oz"_s, 2.0));
            QVERIFY(test::AddLine(*db, i, i + n, 2, u"1 oz"_s, 1.0));
            QVERIFY(test::AddLine(*db, i, i + 2 * n, 3, u"1/2 oz"_s, 0.5));
        }
        QVERIFY(filling.commit());

        // A merge source large enough that a merge commits several groups of drinks.
        m_source = m_work.filePath(u"source.mdb"_s);
        auto source = test::MakeFixtureDatabase(m_source);
        QVERIFY(source);
        db::Transaction adding(*source);
        for (int i = 1; i <= kSourceDrinks; ++i)
            QVERIFY(test::AddDrink(*source, i, u"Source drink %1"_s.arg(i), 1 + i % 23, 0, false, 0, 4.5, 1.0,
                                   u"Build over ice in a highball glass and top up; stir once, garnish %1."_s.arg(i)) &&
                    test::AddLine(*source, i, 1 + i % 40, 1, u"2 oz"_s, 2.0) &&
                    test::AddLine(*source, i, 1 + (i + 9) % 40, 2, u"1 oz"_s, 1.0) &&
                    test::AddLine(*source, i, 1 + (i + 21) % 40, 3, u"1/2 oz"_s, 0.5));
        QVERIFY(adding.commit());
    }

    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<QStringList>("args"); // %F: the file written
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("at"); // 0 first write, 1 a middle one, 2 the last
        struct Writer
        {
            const char* name;
            QStringList args;
            QString file;
        };
        const QList<Writer> writers{
            {"export --all", {u"export"_s, u"%F"_s, u"--all"_s}, u"all.qdx"_s},
            {"export names", QStringList{u"export"_s, u"%F"_s} + m_drinks, u"some.qdx"_s},
            {"export-text", {u"export-text"_s, u"%F"_s}, u"drinks.txt"_s},
            {"cabinet save", {u"cabinet"_s, u"save"_s, u"%F"_s}, u"cabinet.liq"_s},
            {"shoplist --save", QStringList{u"shoplist"_s, u"--save"_s, u"%F"_s} + m_drinks, u"list.lst"_s},
            {"shoplist --pdf", QStringList{u"shoplist"_s, u"--pdf"_s, u"%F"_s} + m_drinks, u"list.pdf"_s},
            {"print --pdf", {u"print"_s, u"condensed"_s, u"--pdf"_s, u"%F"_s, u"--marked"_s}, u"menu.pdf"_s},
        };
        static const char* const where[] = {"first write", "middle write", "last write"};
        for (const Writer& w : writers)
            for (int at = 0; at < 3; ++at)
                QTest::addRow("%s, %s", w.name, where[at]) << w.args << w.file << at;
    }

    void failedWriteKeepsTheOldFile()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, file);
        QFETCH(int, at);

        // The whole file, written where there is room, gives its size.
        QTemporaryDir roomy;
        const QString roomyPath = roomy.filePath(file);
        QStringList roomyArgs = args;
        roomyArgs.replaceInStrings(u"%F"_s, roomyPath);
        const test::CliRun whole = test::RunCli(m_db, roomyArgs);
        QCOMPARE(whole.exitCode, 0);
        const qint64 size = QFileInfo(roomyPath).size();
        QVERIFY2(size > 2 * kPage, qPrintable(u"%1 bytes is too small to fail in its middle"_s.arg(size)));

        clearMount();
        const QString target = m_mount + u'/' + file;
        const QByteArray old = "The old file, which a failed write must leave alone.\r\n" + QByteArray(700, 'o');
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(old), old.size());
        }
        // The last write fails within the file's last 2 KiB: a PDF's size varies by some
        // hundred bytes from one run to the next, so "one byte short" could fit.
        const qint64 freeBytes = at == 0 ? 0 : at == 1 ? size / 2 : size - 2048;
        QVERIFY(fillLeaving(freeBytes));

        QStringList fullArgs = args;
        fullArgs.replaceInStrings(u"%F"_s, target);
        const test::CliRun r = test::RunCli(m_db, fullArgs);
        QVERIFY2(r.exitCode != 0,
                 qPrintable(u"exit %1, %2 bytes written where %3 were asked for, %4 free"_s.arg(r.exitCode)
                                .arg(QFileInfo(target).size())
                                .arg(size)
                                .arg(freeBytes)));
        QVERIFY2(r.err.contains(u"quaffix-cli: "_s), qPrintable(r.err));
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), old);
        // No temporary file is left behind.
        QStringList left = QDir(m_mount).entryList(QDir::Files | QDir::Hidden);
        left.sort();
        QStringList expected{file, u"filler"_s};
        expected.sort();
        QCOMPARE(left, expected);
    }

    // A merge into a database on a full disk: it fails with the disk's error (not a later
    // one about its savepoints), and the target stays whole: sound, every drink it holds
    // with all its lines, none half stored.
    void mergeIntoAFullDisk_data()
    {
        QTest::addColumn<int>("freePages");
        QTest::newRow("no room at all") << 0;
        QTest::newRow("room for a few drinks") << 8;
        QTest::newRow("room for many drinks") << 200;
        QTest::newRow("room for most of them") << 350;
    }
    void mergeIntoAFullDisk()
    {
        QFETCH(int, freePages);
        for (const QString& f : QDir(m_bigMount).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(QDir(m_bigMount).filePath(f));
        QDir(m_bigMount + u"/backups"_s).removeRecursively();
        const QString target = m_bigMount + u"/target.mdb"_s;
        QVERIFY(test::MakeBareFixtureDatabase(target));
        // The copy before the merge is made now, while there is room.
        QCOMPARE(test::RunCli(target, {u"backup"_s}).exitCode, 0);
        QVERIFY(m_big.fillLeaving(freePages * kPage));

        const test::CliRun r = test::RunCli(target, {u"merge"_s, m_source});
        QVERIFY2(r.exitCode != 0, qPrintable(r.out));
        QVERIFY2(r.err.startsWith(u"quaffix-cli: "_s), qPrintable(r.err));
        QVERIFY2(r.err.contains(u"disk is full"_s), qPrintable(r.err));
        QVERIFY2(!r.err.contains(u"savepoint"_s), qPrintable(r.err));

        QFile::remove(m_bigMount + u"/filler"_s);
        auto db = db::Database::open(target, db::OpenMode::ReadOnly);
        QVERIFY(db);
        QCOMPARE((*db)->scalar(u"PRAGMA integrity_check"_s)->toString(), u"ok"_s);
        QCOMPARE((*db)
                     ->scalar(u"SELECT count(*) FROM Drinks WHERE (SELECT count(*) FROM DrinkRel R WHERE R.DrinkID "
                              "= Drinks.ID) <> 3"_s)
                     ->toInt(),
                 0);
        qInfo("%d drinks were stored before the disk was full: %s",
              (*db)->scalar(u"SELECT count(*) FROM Drinks"_s)->toInt(), qPrintable(r.err.trimmed()));
    }

    // The three CSV files: the first that cannot be written stops the export.
    void csvExportOnAFullDisk()
    {
        clearMount();
        const QString target = m_mount + u"/DRINKS.CSV"_s;
        const QByteArray old = "old,csv\r\n";
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(old), old.size());
        }
        QVERIFY(fillLeaving(0));
        const test::CliRun r = test::RunCli(m_db, {u"export-csv"_s, m_mount});
        QVERIFY(r.exitCode != 0);
        QVERIFY2(r.err.startsWith(u"quaffix-cli: "_s), qPrintable(r.err));
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), old);
    }
};

QTEST_GUILESS_MAIN(TestFullDisk)
#include "test_fulldisk.moc"
