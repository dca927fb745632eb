// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile files and hostile text: stored query texts that try to do more than their kind
// allows, files that cannot be written, journals left by interrupted writes, damaged
// pages, nameless and line-less drinks, and control characters in what quaffix-cli prints.

#include "cli/safeoutput.h"
#include "database/drinkstore.h"
#include "database/opendb.h"
#include "database/settings.h"
#include "drinks/drinkviews.h"
#include "drinks/session.h"
#include "support/cli.h"
#include "support/fixtures.h"
#include "support/unwritable.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace qfx;

namespace {

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// What quaffix-cli printed, its output as bytes: the escaping is checked byte by byte.
Run Cli(const QString& dbPath, const QStringList& args)
{
    const test::CliRun r = test::RunCli(dbPath, args);
    return {r.exitCode, r.data, r.err};
}

// The same on a terminal: quaffix-cli runs under script(1), which gives it a pseudo-terminal
// for its output (whose line ends the terminal turns into CR LF; they are turned back).
// The arguments must be plain words here.
Run CliOnTerminal(const QString& dbPath, const QStringList& args)
{
    QProcess p;
    const QString command = (QStringList{test::BinDir() + u"/quaffix-cli"_s, u"--db"_s, dbPath} + args).join(u' ');
    p.start(u"script"_s, {u"-qec"_s, command, u"/dev/null"_s});
    if (!p.waitForFinished(60000))
        return {};
    QByteArray out = p.readAllStandardOutput();
    out.replace("\r\n", "\n");
    return {p.exitCode(), out, QString::fromUtf8(p.readAllStandardError())};
}

qint64 Count(db::Database& d, const QString& sql)
{
    Result<QVariant> v = d.scalar(sql);
    return v ? v.value().toLongLong() : -1;
}

// Three drinks with lines; "Ghost" has none.
std::unique_ptr<db::Database> MakeDrinks(const QString& path, int extra = 0)
{
    auto d = test::MakeBareFixtureDatabase(path);
    if (!d)
        return d;
    bool ok = test::AddIngredient(*d, 1, u"Gin"_s) && test::AddIngredient(*d, 2, u"Lime Juice"_s) &&
              test::AddDrink(*d, 1, u"Gimlet"_s, 15) && test::AddLine(*d, 1, 1, 1, u"2 oz"_s, 2.0) &&
              test::AddLine(*d, 1, 2, 2, u"1 oz"_s, 1.0) && test::AddDrink(*d, 2, u"Gin Sour"_s, 17) &&
              test::AddLine(*d, 2, 1, 1, u"2 oz"_s, 2.0) && test::AddDrink(*d, 3, u"Ghost"_s, 3) &&
              test::SetSetting(*d, u"View"_s, u"N"_s);
    for (int i = 0; ok && i < extra; ++i)
        ok = test::AddDrink(*d, 100 + i, u"Filler %1"_s.arg(i), 4, 0, false, 0, {}, {}, QString(500, u'x')) &&
             test::AddLine(*d, 100 + i, 1, 1, u"1 oz"_s, 1.0);
    return ok ? std::move(d) : nullptr;
}

bool SetQuery(db::Database& d, const QString& name, const QString& kind, const QString& sql)
{
    return test::Exec(d, u"UPDATE QueryDefs SET Kind = ?1, SqlText = ?2 WHERE Name = ?3"_s,
                      {{QString(), kind}, {QString(), sql}, {QString(), name}});
}

// Writes a change in a child process and kills it before the change commits, leaving the
// file with a rollback journal that must be rolled back before the file can be read.
bool LeaveHotJournal(const QString& path)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        auto d = db::Database::open(path);
        if (!d)
            ::_exit(2);
        // A small page cache makes the change spill into the file before the commit.
        (void)d.value()->configure(u"PRAGMA cache_size = 2"_s);
        db::Transaction t(*d.value());
        (void)d.value()->execute(u"UPDATE Drinks SET Description = hex(randomblob(600))"_s);
        (void)d.value()->execute(u"DELETE FROM DrinkRel"_s);
        ::kill(::getpid(), SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && QFileInfo(path + u"-journal"_s).size() > 0;
}

} // namespace

class TestHardening : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_files = 0;

    // A fresh folder of its own for each database (some tests make the folder unwritable).
    QString freshPath()
    {
        const QString folder = m_dir.filePath(u"db%1"_s.arg(++m_files));
        QDir().mkpath(folder);
        return folder + u"/DRINKS96.MDB"_s;
    }

private Q_SLOTS:
    // ---- stored query texts ------------------------------------------------------------

    // The program's own stored queries all pass the check of their kind.
    void everyBundledQueryPasses()
    {
        const QString path = freshPath();
        auto d = test::MakeFixtureDatabase(path);
        QVERIFY(d);
        const QStringList names = d->queryNames();
        QVERIFY(names.size() > 40);
        for (const QString& name : names) {
            Result<db::QueryDef> q = d->queryDef(name);
            QVERIFY(q);
            const Status ok = q->check();
            QVERIFY2(ok, qPrintable(name + u": "_s + (ok ? QString() : ok.error().text)));
        }
    }

    void hostileStoredQuery_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("sql"); // %1: a path outside the database
        QTest::addColumn<bool>("execute");
        QTest::addColumn<bool>("readOnly");

        const QString rows = u"ShowAllName"_s, act = u"UnMarkAll"_s, sel = u"select"_s, action = u"action"_s;
        QTest::newRow("VACUUM INTO as a select, read-only open")
            << rows << sel << u"VACUUM INTO '%1'"_s << false << true;
        QTest::newRow("VACUUM INTO as a select") << rows << sel << u"VACUUM INTO '%1'"_s << false << false;
        QTest::newRow("a delete as a select") << rows << sel << u"DELETE FROM DrinkRel"_s << false << false;
        QTest::newRow("a select, then a delete")
            << rows << sel << u"SELECT Name, Marked FROM Drinks; DELETE FROM DrinkRel"_s << false << false;
        QTest::newRow("attach") << rows << sel << u"ATTACH DATABASE '%1' AS other"_s << false << false;
        QTest::newRow("a pragma that writes") << rows << sel << u"PRAGMA user_version = 7"_s << false << false;
        QTest::newRow("query_only turned off") << rows << sel << u"PRAGMA query_only = 0"_s << false << true;
        QTest::newRow("a commit") << rows << sel << u"COMMIT"_s << false << false;
        QTest::newRow("loading an extension") << rows << sel << u"SELECT load_extension('%1')"_s << false << false;
        QTest::newRow("a select-kind query run for its effect")
            << rows << sel << u"DELETE FROM DrinkRel"_s << true << false;
        QTest::newRow("an action opened for its rows")
            << act << action << u"DELETE FROM DrinkRel RETURNING DrinkID"_s << false << false;
        QTest::newRow("action: the query catalogue") << act << action << u"DELETE FROM QueryDefs"_s << true << false;
        QTest::newRow("action: drop a table") << act << action << u"DROP TABLE DrinkRel"_s << true << false;
        QTest::newRow("action: create a table") << act << action << u"CREATE TABLE Evil (x)"_s << true << false;
        QTest::newRow("action: two statements")
            << act << action << u"UPDATE Drinks SET Marked = 0; DELETE FROM DrinkRel"_s << true << false;
        QTest::newRow("action: vacuum") << act << action << u"VACUUM"_s << true << false;
        QTest::newRow("action: vacuum into") << act << action << u"VACUUM INTO '%1'"_s << true << false;
        QTest::newRow("action: attach") << act << action << u"ATTACH '%1' AS x"_s << true << false;
        QTest::newRow("action: the schema table")
            << act << action << u"UPDATE sqlite_master SET sql = '' WHERE name = 'Drinks'"_s << true << false;
        QTest::newRow("action: a savepoint") << act << action << u"SAVEPOINT evil"_s << true << false;
        QTest::newRow("action: a pragma") << act << action << u"PRAGMA journal_mode = OFF"_s << true << false;
    }
    void hostileStoredQuery()
    {
        QFETCH(QString, query);
        QFETCH(QString, kind);
        QFETCH(QString, sql);
        QFETCH(bool, execute);
        QFETCH(bool, readOnly);
        const QString path = freshPath();
        const QString outside = m_dir.filePath(u"outside%1.db"_s.arg(m_files));
        {
            auto d = MakeDrinks(path);
            QVERIFY(d);
            QVERIFY(SetQuery(*d, query, kind, sql.contains(u"%1"_s) ? sql.arg(outside) : sql));
        }
        auto opened = db::Database::open(path, readOnly ? db::OpenMode::ReadOnly : db::OpenMode::ReadWrite);
        QVERIFY(opened);
        db::Database& d = *opened.value();
        const qint64 lines = Count(d, u"SELECT count(*) FROM DrinkRel"_s);
        const qint64 queries = Count(d, u"SELECT count(*) FROM QueryDefs"_s);
        const qint64 tables = Count(d, u"SELECT count(*) FROM sqlite_master"_s);
        Result<db::QueryDef> q = d.queryDef(query);
        QVERIFY(q);
        Error refusal;
        if (execute) {
            Result<qint64> r = q->execute();
            QVERIFY(!r);
            refusal = r.error();
        } else {
            auto r = q->openRecordset(db::RecordsetKind::Snapshot);
            QVERIFY(!r);
            refusal = r.error();
        }
        // Refused by the check; SQLite's defensive mode refuses a write of the schema table
        // itself, and the message names the query all the same.
        if (!sql.contains(u"sqlite_master"_s))
            QCOMPARE(refusal.code, int(ErrQueryRefused));
        QVERIFY2(refusal.text.contains(u"'"_s + query + u"'"_s), qPrintable(refusal.text));
        // Nothing happened.
        QVERIFY(!QFile::exists(outside));
        QCOMPARE(Count(d, u"SELECT count(*) FROM DrinkRel"_s), lines);
        QCOMPARE(Count(d, u"SELECT count(*) FROM QueryDefs"_s), queries);
        QCOMPARE(Count(d, u"SELECT count(*) FROM sqlite_master"_s), tables);
        QCOMPARE(Count(d, u"PRAGMA user_version"_s), 0);
        QCOMPARE(Count(d, u"PRAGMA query_only"_s), readOnly ? 1 : 0);
    }

    // An action query may change every table of the drink data model, and the triggers
    // of the file keep their derived columns as they do for the program's own statements.
    void actionQueriesOnTheDrinkTables()
    {
        const QString path = freshPath();
        auto d = MakeDrinks(path);
        QVERIFY(d);
        for (const QString& table : db::Database::dataModelTables())
            QVERIFY2(d->checkStoredQuery(u"Q"_s, u"DELETE FROM %1 WHERE 0"_s.arg(table), db::QueryUse::Action),
                     qPrintable(table));
        Result<db::QueryDef> del = d->queryDef(u"DeleteDrinkRel"_s);
        QVERIFY(del);
        del->setParameter(u"lID"_s, 1);
        QCOMPARE(del->execute().value(), qint64(2));
        QVERIFY(Count(*d, u"SELECT count(*) FROM Drinks WHERE ID = 1 AND FirstIngID IS NOT NULL"_s) == 0);
    }

    // The guard is on for every statement, not only for stored queries; the program's own
    // set-up pragmas go through configure().
    void everyConnectionIsGuarded_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("attach") << u"ATTACH DATABASE '%1' AS other"_s;
        QTest::newRow("vacuum into") << u"VACUUM INTO '%1'"_s;
        QTest::newRow("writing pragma") << u"PRAGMA user_version = 9"_s;
        QTest::newRow("query_only off") << u"PRAGMA query_only = 0"_s;
        QTest::newRow("trusted schema back on") << u"PRAGMA trusted_schema = 1"_s;
        QTest::newRow("load_extension") << u"SELECT load_extension('%1')"_s;
        QTest::newRow("writable schema") << u"PRAGMA writable_schema = 1"_s;
    }
    void everyConnectionIsGuarded()
    {
        QFETCH(QString, sql);
        const QString path = freshPath();
        const QString outside = m_dir.filePath(u"outside%1.db"_s.arg(m_files));
        auto d = MakeDrinks(path);
        QVERIFY(d);
        QVERIFY(!d->execute(sql.contains(u"%1"_s) ? sql.arg(outside) : sql));
        QVERIFY(!QFile::exists(outside));
        QCOMPARE(Count(*d, u"PRAGMA user_version"_s), 0);
        QCOMPARE(Count(*d, u"PRAGMA trusted_schema"_s), 0);
        QVERIFY(d->configure(u"PRAGMA user_version = 9"_s));
        QCOMPARE(Count(*d, u"PRAGMA user_version"_s), 9);
    }

    // A ShowAllName that deletes every ingredient line is refused at start-up with a message
    // naming it, and the lines stay.
    void hostileViewQueryAtStartup()
    {
        const QString path = freshPath();
        {
            auto d = MakeDrinks(path);
            QVERIFY(d);
            QVERIFY(SetQuery(*d, u"ShowAllName"_s, u"select"_s, u"DELETE FROM DrinkRel"_s));
        }
        Session session;
        QVERIFY(session.Open(path));
        Result<views::ViewBuild> built = views::BuildView(session.Db(), views::ViewKind::Names);
        QVERIFY(!built);
        QCOMPARE(built.error().code, int(ErrQueryRefused));
        QVERIFY(built.error().text.contains(u"'ShowAllName'"_s));
        QCOMPARE(Count(session.Db(), u"SELECT count(*) FROM DrinkRel"_s), 3);
    }

    // ---- files that cannot be written -----------------------------------------------

    void readOnlyDatabase_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("write-protected file") << false;
        QTest::newRow("write-protected folder") << true;
    }
    void readOnlyDatabase()
    {
        QFETCH(bool, folder);
        const QString path = freshPath();
        QVERIFY(MakeDrinks(path));
        test::Unwritable lock(folder ? QFileInfo(path).absolutePath() : path);
        if (!lock.ok())
            QSKIP("cannot make the database unwritable here");

        Session session;
        Result<QString> opened = session.Open(path);
        QVERIFY2(opened, qPrintable(opened ? QString() : opened.error().text));
        QCOMPARE(opened.value(), u"N"_s);
        QVERIFY(session.IsReadOnly());
        QVERIFY(session.ReadOnlyMessage().contains(u"'DRINKS96.MDB' is read-only"_s));
        auto shown = session.LookupDrink(u"Gimlet"_s);
        QVERIFY(shown && shown.value());
        QCOMPARE(shown.value()->lines.size(), 2);
        QVERIFY(views::BuildView(session.Db(), views::ViewKind::Names));

        // A write says that the file cannot be changed, and changes nothing.
        const Status saved = settings::SaveViewSetting(session.Db(), u"L"_s);
        QVERIFY(!saved);
        QCOMPARE(saved.error().code, int(ErrReadOnly));
        QVERIFY2(saved.error().text.contains(u"cannot be changed"_s), qPrintable(saved.error().text));
        DrinkStore store(session.Db());
        QCOMPARE(store.DeleteDrinkNamed(u"Gimlet"_s).error().code, int(ErrReadOnly));
        QCOMPARE(settings::ReadViewLetter(session.Db()), u"N"_s);
        QVERIFY(!QFile::exists(path + u"-journal"_s));
    }

    // ---- journals left by an interrupted write --------------------------------------

    void interruptedWriteIsRolledBack()
    {
        const QString path = freshPath();
        QVERIFY(MakeDrinks(path, 200));
        QVERIFY(LeaveHotJournal(path));
        auto d = db::Database::open(path, db::OpenMode::ReadOnly);
        QVERIFY2(d, qPrintable(d ? QString() : d.error().text));
        QVERIFY(d.value()->isReadOnly());
        QVERIFY(d.value()->rolledBackJournal());
        QCOMPARE(Count(*d.value(), u"SELECT count(*) FROM DrinkRel"_s), 203);
        QCOMPARE(Count(*d.value(), u"SELECT count(*) FROM Drinks WHERE length(Description) = 500"_s), 200);
        QCOMPARE(d.value()->scalar(u"PRAGMA integrity_check"_s).value().toString(), u"ok"_s);
        QVERIFY(!d.value()->execute(u"DELETE FROM DrinkRel"_s));
    }

    // Every command that only reads reads a file an interrupted write left behind.
    void readCommandsAfterAnInterruptedWrite_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("view") << QStringList{u"view"_s, u"N"_s};
        QTest::newRow("show") << QStringList{u"show"_s, u"Gimlet"_s};
        QTest::newRow("settings") << QStringList{u"settings"_s};
        QTest::newRow("query") << QStringList{u"query"_s, u"ShowAllName"_s};
        QTest::newRow("export") << QStringList{u"export"_s, u"%1"_s, u"Gimlet"_s};
    }
    void readCommandsAfterAnInterruptedWrite()
    {
        QFETCH(QStringList, args);
        const QString path = freshPath();
        QVERIFY(MakeDrinks(path, 50));
        QVERIFY(LeaveHotJournal(path));
        args.replaceInStrings(u"%1"_s, QFileInfo(path).absolutePath() + u"/out.qdx"_s);
        const Run r = Cli(path, args);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY(!r.err.contains(u"readonly"_s));
    }

    // A journal that cannot be rolled back (the folder cannot be written) gives a message
    // that says what is wrong.
    void interruptedWriteOnAnUnwritableFolder()
    {
        const QString path = freshPath();
        QVERIFY(MakeDrinks(path, 50));
        QVERIFY(LeaveHotJournal(path));
        test::Unwritable lock(QFileInfo(path).absolutePath());
        if (!lock.ok())
            QSKIP("cannot make the folder unwritable here");
        auto d = db::Database::open(path, db::OpenMode::ReadOnly);
        QVERIFY(!d);
        QCOMPARE(d.error().code, int(ErrReadOnly));
        QVERIFY2(d.error().text.contains(u"interrupted write"_s) && d.error().text.contains(u"folder"_s),
                 qPrintable(d.error().text));
    }

    // ---- damaged pages ---------------------------------------------------------------

    // One page of the query catalogue overwritten by another: a query on it is reported
    // as damaged, never as a query the database does not have.
    void damagedQueryCatalogue()
    {
        const QString path = freshPath();
        QStringList names;
        QList<qint64> leaves;
        qint64 pageSize = 0;
        {
            auto d = test::MakeFixtureDatabase(path);
            QVERIFY(d);
            names = d->queryNames();
            pageSize = Count(*d, u"PRAGMA page_size"_s);
            Result<db::Rows> pages = d->select(
                u"SELECT pageno FROM dbstat WHERE name = 'QueryDefs' AND pagetype = 'leaf' ORDER BY pageno"_s);
            if (!pages)
                QSKIP("this SQLite has no dbstat table");
            for (const QVariant& v : std::as_const(pages->values))
                leaves << v.toLongLong();
        }
        QVERIFY(leaves.size() >= 2);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek((leaves[0] - 1) * pageSize));
        const QByteArray first = f.read(pageSize);
        QVERIFY(f.seek((leaves[1] - 1) * pageSize));
        QCOMPARE(f.write(first), pageSize);
        f.close();

        auto d = db::Database::open(path, db::OpenMode::ReadOnly);
        QVERIFY(d);
        int damaged = 0;
        for (const QString& name : std::as_const(names)) {
            Result<db::QueryDef> q = d.value()->queryDef(name);
            if (q)
                continue;
            QCOMPARE(q.error().code, int(ErrDamaged));
            ++damaged;
        }
        QVERIFY(damaged > 0);
    }

    // A settings table that cannot be read: `settings` fails with the cause instead of
    // printing defaults.
    void unreadableSettings()
    {
        const QString path = freshPath();
        qint64 page = 0, pageSize = 0;
        {
            auto d = MakeDrinks(path);
            QVERIFY(d);
            page = Count(*d, u"SELECT rootpage FROM sqlite_master WHERE name = 'Constants'"_s);
            pageSize = Count(*d, u"PRAGMA page_size"_s);
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek((page - 1) * pageSize));
        f.write(QByteArray(pageSize, '\xEE'));
        f.close();
        const Run r = Cli(path, {u"settings"_s});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.contains(u"the settings cannot be read"_s), qPrintable(r.err));
    }

    // ---- drinks the program could not show -----------------------------------------

    void nameslessLinelessAndLongNames()
    {
        const QString path = freshPath();
        const QString longName = u"A Very Long Name Of An Old Drink That Goes On And On Past Fifty"_s;
        QVERIFY(longName.size() > 50);
        {
            auto d = MakeDrinks(path);
            QVERIFY(d);
            QVERIFY(test::AddDrink(*d, 7, QString(), 1));
            QVERIFY(test::AddLine(*d, 7, 1, 1, u"1 oz"_s, 1.0));
            QVERIFY(test::AddDrink(*d, 8, longName, 1));
            QVERIFY(test::AddLine(*d, 8, 1, 1, u"1 oz"_s, 1.0));
        }
        Session session;
        QVERIFY(session.Open(path));
        // An empty name finds no drink, not the nameless one.
        auto none = session.LookupDrink(QString());
        QVERIFY(none && !none.value());
        // A drink without lines is shown, with none.
        auto ghost = session.LookupDrink(u"ghost"_s);
        QVERIFY(ghost && ghost.value());
        QCOMPARE(ghost.value()->name, u"Ghost"_s);
        QCOMPARE(ghost.value()->glassNumber, 3);
        QVERIFY(ghost.value()->lines.isEmpty());
        // A long name is found whole.
        auto longOne = session.LookupDrink(longName);
        QVERIFY(longOne && longOne.value());
        QCOMPARE(longOne.value()->name, longName);
    }

    // A heading's text is looked up by its key alone: it finds a drink of that name, but no
    // longer compares every name, so a drink whose key another program wrote wrong is found
    // only by a lookup of a drink's own name.
    void headingTextMatchesByKeyOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("wrongKey");
        QTest::addColumn<bool>("byKeyOnly");
        QTest::newRow("right key") << u"Gin"_s << false << true;
        QTest::newRow("letter case") << u"gIN"_s << false << true;
        QTest::newRow("wrong key") << u"Gin"_s << true << false;
        QTest::newRow("no such drink") << u"Vodka"_s << false << false;
    }
    void headingTextMatchesByKeyOnly()
    {
        QFETCH(QString, name);
        QFETCH(bool, wrongKey);
        QFETCH(bool, byKeyOnly);
        const QString path = freshPath();
        {
            auto d = test::MakeFixtureDatabase(path);
            QVERIFY(d);
            QVERIFY(test::AddIngredient(*d, 9001, u"Test Gin"_s));
            QVERIFY(test::AddDrink(*d, 9001, u"Gin"_s, 15, 1));
            QVERIFY(test::AddLine(*d, 9001, 9001, 1, u"2 oz"_s, 2.0));
        }
        // The key goes wrong after an open of the program's own has seen the row.
        QVERIFY(Session().Open(path));
        if (wrongKey) {
            auto d = OpenDrinkDatabase(path);
            QVERIFY(d);
            QVERIFY(test::Exec(*d.value(), u"DROP TRIGGER temp.qfx_key_Drinks_upd"_s));
            QVERIFY(test::Exec(*d.value(), u"UPDATE Drinks SET NameKey = 'zz' WHERE ID = 9001"_s));
        }
        Session session;
        QVERIFY(session.Open(path));
        auto any = session.LookupDrink(name);
        QVERIFY(any);
        QCOMPARE(bool(any.value()), name.compare(u"Gin"_s, Qt::CaseInsensitive) == 0);
        auto keyed = session.LookupDrink(name, Session::NameMatch::KeyOnly);
        QVERIFY(keyed);
        QCOMPARE(bool(keyed.value()), byKeyOnly);
        if (byKeyOnly) {
            QCOMPARE(keyed.value()->name, u"Gin"_s);
            QCOMPARE(keyed.value()->lines.size(), 1);
        }
    }

    // ---- what quaffix-cli prints -----------------------------------------------------

    void escapeControls_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << u"Gin & Tonic"_s << u"Gin & Tonic"_s;
        QTest::newRow("tab and line feed stay") << u"a\tb\nc"_s << u"a\tb\nc"_s;
        QTest::newRow("CR before LF") << u"a\r\nb"_s << u"a\\r\nb"_s;
        QTest::newRow("lone CR") << u"abc\rX"_s << u"abc\\rX"_s;
        QTest::newRow("clear screen") << u"\x1b[2JBoo"_s << u"\\x1b[2JBoo"_s;
        QTest::newRow("bell, NUL and DEL") << u"a\x07"_s + u"b"_s + QChar(0) + u"c\x7f"_s << u"a\\x07b\\x00c\\x7f"_s;
        QTest::newRow("C1 control") << u"x\u009b2Jy"_s << u"x\\u009b2Jy"_s;
        QTest::newRow("accents stay") << u"Café Crème"_s << u"Café Crème"_s;
    }
    void escapeControls()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(cli::EscapeControls(text), escaped);
        // The device gives the same, also when the text arrives one byte at a time.
        QBuffer sink;
        QVERIFY(sink.open(QIODevice::WriteOnly));
        {
            cli::TerminalSafeDevice dev(sink);
            const QByteArray utf8 = text.toUtf8();
            for (char c : utf8)
                dev.write(&c, 1);
        }
        QCOMPARE(QString::fromUtf8(sink.data()), escaped);
    }

    void cliEscapesOnlyOnATerminal()
    {
        const QString path = freshPath();
        {
            auto d = MakeDrinks(path);
            QVERIFY(d);
            QVERIFY(test::AddIngredient(*d, 3, u"Bitters\x07\r"_s));
            QVERIFY(test::AddDrink(*d, 9, u"Evil\x1b[2J\rName"_s, 1));
            QVERIFY(test::AddLine(*d, 9, 3, 1, u"1 dash"_s));
        }
        if (QStandardPaths::findExecutable(u"script"_s).isEmpty())
            QSKIP("script(1) is not installed here: no pseudo-terminal to print to");
        // On a terminal every control character arrives escaped.
        for (const QStringList& args : {QStringList{u"view"_s, u"N"_s}, QStringList{u"query"_s, u"ShowAllName"_s}}) {
            const Run r = CliOnTerminal(path, args);
            QVERIFY2(r.exitCode == 0, qPrintable(r.err));
            for (char c : r.out)
                QVERIFY2(static_cast<unsigned char>(c) >= 0x20 || c == '\n' || c == '\t', qPrintable(args.join(u' ')));
            QVERIFY2(r.out.contains("Evil\\x1b[2J\\rName"), r.out.constData());
        }
        // Into a pipe the text goes as stored: the output is the data.
        const Run shown = Cli(path, {u"show"_s, u"Evil\x1b[2J\rName"_s});
        QCOMPARE(shown.exitCode, 0);
        QVERIFY(shown.out.contains("Evil\x1b[2J\rName"));
        QVERIFY(shown.out.contains("Bitters\x07\r"));
        // The clipboard text of copy keeps its CR LF line ends byte for byte.
        const Run copied = Cli(path, {u"copy"_s, u"Evil\x1b[2J\rName"_s});
        QCOMPARE(copied.exitCode, 0);
        QVERIFY2(copied.out.contains("Name\r\n"), copied.out.constData());
        const Run missing = Cli(path, {u"show"_s, u"No\x1b]0;pwned\x07"_s});
        QCOMPARE(missing.exitCode, 1);
        QVERIFY(missing.err.contains(u"No\x1b]0;pwned\x07"_s));
    }
};

QTEST_GUILESS_MAIN(TestHardening)
#include "test_hardening.moc"
