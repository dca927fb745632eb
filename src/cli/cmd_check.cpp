// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-cli check [--repair]: what the program checks in a drink database file, and the
// repairs it can make. Each check is one entry of kChecks; a new check is one more entry.
//
//   check            prints what each check finds; exit 0 when nothing, 1 otherwise
//   check --repair   makes a backup (backups/ beside the database), then repairs what a
//                    check can repair, and prints what it did

#include "cli/commands.h"

#include "database/backup.h"
#include "database/knownschema.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace qfx::cli {
namespace {

struct Check
{
    const char16_t* name;
    // What is wrong, one finding a line; empty when nothing is.
    Result<QStringList> (*find)(db::Database& db);
    // Repairs what find found, on a connection opened for repair; null when it cannot.
    Status (*repair)(db::Database& db);
};

Result<QStringList> FindUnknownObjects(db::Database& db)
{
    Result<QList<db::UnknownSchemaObject>> unknown = db::FindUnknownSchemaObjects(db);
    if (!unknown)
        return unknown.error();
    QStringList found;
    for (const db::UnknownSchemaObject& o : std::as_const(*unknown))
        found << o.label() + u" is not one of the program's: "_s + o.sql.simplified();
    return found;
}

Status RemoveUnknownObjects(db::Database& db)
{
    Result<QList<db::UnknownSchemaObject>> unknown = db::FindUnknownSchemaObjects(db);
    if (!unknown)
        return unknown.error();
    db::Transaction t(db);
    if (!t.started().ok())
        return t.started();
    for (const db::UnknownSchemaObject& o : std::as_const(*unknown)) {
        QString name = o.name;
        name.replace(u'"', u"\"\""_s);
        const QString drop =
            (o.type == u"view"_s ? u"DROP VIEW IF EXISTS main.\""_s : u"DROP TRIGGER IF EXISTS main.\""_s) + name +
            u'"';
        if (Result<qint64> s = db.execute(drop); !s)
            return s.error();
    }
    return t.commit();
}

Result<QStringList> FindDamage(db::Database& db)
{
    Result<db::Rows> rows = db.select(u"PRAGMA integrity_check"_s);
    if (!rows)
        return rows.error();
    QStringList found;
    for (qint64 r = 0; r < rows->count; ++r)
        if (const QString line = rows->at(r, 0).toString(); line.compare(u"ok"_s, Qt::CaseInsensitive) != 0)
            found << line;
    return found;
}

// Sort keys that another program wrote wrong: the program still finds such a name (its
// lookups fall back to the name), but the lists' order and the lookup's speed suffer.
Result<QStringList> FindWrongKeys(db::Database& db)
{
    Result<qint64> wrong = db.countWrongNameKeys();
    if (!wrong)
        return wrong.error();
    if (wrong.value() == 0)
        return QStringList();
    return QStringList{QString::number(wrong.value()) + u" names have a sort key that does not fit them"_s};
}

Status RepairWrongKeys(db::Database& db)
{
    Result<qint64> fixed = db.repairNameKeys();
    if (!fixed)
        return fixed.error();
    return {};
}

const Check kChecks[] = {
    {u"triggers and views", FindUnknownObjects, RemoveUnknownObjects},
    {u"name keys", FindWrongKeys, RepairWrongKeys},
    {u"integrity", FindDamage, nullptr},
};

int RunCheck(CliContext& ctx, const QStringList& args)
{
    const bool repair = args == QStringList{u"--repair"_s};
    if (!args.isEmpty() && !repair) {
        ctx.err << UsageLine(u"check"_s) << '\n';
        return ExitUsage;
    }
    std::unique_ptr<db::Database> db = ctx.openDatabase(db::OpenMode::ReadOnly);
    if (!db)
        return ExitFailure;
    QList<const Check*> toRepair;
    bool unrepaired = false;
    for (const Check& c : kChecks) {
        Result<QStringList> found = c.find(*db);
        if (!found) {
            PrintError(ctx.err, QString::fromUtf16(c.name) + u": "_s, found.error());
            return ExitFailure;
        }
        for (const QString& f : std::as_const(*found))
            ctx.out << QString::fromUtf16(c.name) << ": " << f << '\n';
        if (!found->isEmpty()) {
            if (c.repair)
                toRepair << &c;
            else
                unrepaired = true;
        }
    }
    if (toRepair.isEmpty() && !unrepaired) {
        ctx.out << "No problems found\n";
        return ExitOk;
    }
    if (!repair || toRepair.isEmpty())
        return ExitFailure;

    const QString copy = db::NewBackupPath(ctx.dbPath);
    if (Status s = db::BackupDatabase(*db, copy); !s) {
        PrintError(ctx.err, u"no repair was made: "_s, s.error());
        return ExitFailure;
    }
    ctx.out << "Backup: " << QDir::toNativeSeparators(copy) << '\n';
    db.reset();
    Result<std::unique_ptr<db::Database>> fixing = db::Database::openForRepair(ctx.dbPath);
    if (!fixing) {
        PrintError(ctx.err, fixing.error());
        return ExitFailure;
    }
    for (const Check* c : std::as_const(toRepair)) {
        if (Status s = c->repair(**fixing); !s) {
            PrintError(ctx.err, QString::fromUtf16(c->name) + u": "_s, s.error());
            return ExitFailure;
        }
        ctx.out << "Repaired: " << QString::fromUtf16(c->name) << '\n';
    }
    return unrepaired ? ExitFailure : ExitOk;
}

// backup            a new copy in backups/ beside the database
// backup FILE       a copy at FILE
// backup --list     the copies in backups/, newest first
int RunBackup(CliContext& ctx, const QStringList& args)
{
    if (args.size() > 1) {
        ctx.err << UsageLine(u"backup"_s) << '\n';
        return ExitUsage;
    }
    if (args == QStringList{u"--list"_s}) {
        const QList<db::BackupCopy> copies = db::ListBackups(ctx.dbPath);
        for (const db::BackupCopy& c : copies)
            ctx.out << c.made.toString(u"yyyy-MM-dd HH:mm:ss"_s) << '\t' << c.bytes << '\t'
                    << QDir::toNativeSeparators(c.path) << '\n';
        if (copies.isEmpty())
            ctx.out << "No backups in " << QDir::toNativeSeparators(db::BackupFolder(ctx.dbPath)) << '\n';
        return ExitOk;
    }
    std::unique_ptr<db::Database> db = ctx.openDatabase(db::OpenMode::ReadOnly);
    if (!db)
        return ExitFailure;
    const QString target = args.isEmpty() ? db::NewBackupPath(ctx.dbPath) : args.first();
    if (Status s = db::BackupDatabase(*db, target); !s) {
        PrintError(ctx.err, s.error());
        return ExitFailure;
    }
    ctx.out << "Backup: " << QDir::toNativeSeparators(target) << '\n';
    return ExitOk;
}

// restore FILE: the database as it is goes to backups/ first (when it can be copied), then
// the checked copy FILE takes its place.
int RunRestore(CliContext& ctx, const QStringList& args)
{
    if (args.size() != 1) {
        ctx.err << UsageLine(u"restore"_s) << '\n';
        return ExitUsage;
    }
    Result<db::RestoreOutcome> restored = db::RestoreKeepingCurrent(args.first(), ctx.dbPath);
    if (!restored) {
        PrintError(ctx.err, restored.error());
        return ExitFailure;
    }
    if (restored->kept.isEmpty())
        PrintError(ctx.err, u"the database as it was could not be kept: "_s, restored->keptStatus.error());
    else
        ctx.out << "Backup: " << QDir::toNativeSeparators(restored->kept) << '\n';
    ctx.out << "Restored from: " << QDir::toNativeSeparators(args.first()) << '\n';
    return ExitOk;
}

} // namespace

const CliRegistration kCheckCommand{{u"check", u"[--repair]",
                                     u"check the database file (unknown triggers and views, names' sort keys,\n"
                                     u"integrity); --repair makes a backup, then removes what is unknown\n"
                                     u"and sets wrong keys right",
                                     200, RunCheck}};
const CliRegistration kBackupCommand{{u"backup", u"[FILE | --list]",
                                      u"copy the database to FILE, or to backups/ beside it (checked after copying);\n"
                                      u"--list shows the copies in backups/, newest first",
                                      201, RunBackup}};
const CliRegistration kRestoreCommand{{u"restore", u"FILE",
                                       u"put the checked copy FILE in place of the database (the database as it was\n"
                                       u"goes to backups/ first)",
                                       202, RunRestore}};

} // namespace qfx::cli
