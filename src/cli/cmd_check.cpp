// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-cli check [--repair]: what the program checks in a drink database file, and the
// repairs it can make. Each check is one entry of kChecks; a new check is one more entry.
//
//   check            prints what each check finds; exit 0 when nothing, 1 otherwise
//   check --repair   makes a backup (backups/ beside the database), then repairs what a
//                    check can repair, and prints what it did

#include "cli/commands.h"

#include "common/fieldtext.h"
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

// The one-line texts the program never stores with a control character in them, as another
// program or an older release may have left them: table, key column, text column, field.
struct OneLineColumn
{
    const char16_t* table;
    const char16_t* key;
    const char16_t* column;
    fieldtext::Field field;
    const char16_t* sortKey; // the column keeping the text's sort key, or null
};

const OneLineColumn kOneLineColumns[] = {
    {u"Drinks", u"ID", u"Name", fieldtext::Field::DrinkName, u"NameKey"},
    {u"DrinkTypes", u"TypeID", u"Type", fieldtext::Field::Category, u"TypeKey"},
    {u"Ingredients", u"ID", u"Ingredient", fieldtext::Field::Ingredient, u"IngredientKey"},
    {u"DrinkRel", u"rowid", u"amount", fieldtext::Field::Amount, nullptr},
    {u"DrinkRel", u"rowid", u"MetricAmount", fieldtext::Field::MetricAmount, nullptr},
};

// Each text of those columns that holds a control character: (key, text) of every such row.
Result<QList<std::pair<QVariant, QString>>> ControlTexts(db::Database& db, const OneLineColumn& c)
{
    Result<db::Rows> rows = db.select(u"SELECT %1, %2 FROM %3 WHERE %2 IS NOT NULL"_s.arg(
        QString::fromUtf16(c.key), QString::fromUtf16(c.column), QString::fromUtf16(c.table)));
    if (!rows)
        return rows.error();
    QList<std::pair<QVariant, QString>> found;
    for (qint64 r = 0; r < rows->count; ++r) {
        const QString text = rows->at(r, 1).toString();
        if (fieldtext::Check(c.field, text) == fieldtext::Problem::ControlCharacter)
            found.append({rows->at(r, 0), text});
    }
    return found;
}

QString Shown(const QString& text)
{
    QString out;
    for (const QChar ch : text)
        out += ch.unicode() < 0x20 ? u"\\x%1"_s.arg(ch.unicode(), 2, 16, QLatin1Char('0')) : QString(ch);
    return out;
}

Result<QStringList> FindControlCharacters(db::Database& db)
{
    QStringList found;
    for (const OneLineColumn& c : kOneLineColumns) {
        Result<QList<std::pair<QVariant, QString>>> rows = ControlTexts(db, c);
        if (!rows)
            return rows.error();
        for (const auto& [key, text] : std::as_const(*rows))
            found << u"%1.%2 of %3 %4 holds a line break or another control character: \"%5\""_s.arg(
                QString::fromUtf16(c.table), QString::fromUtf16(c.column), QString::fromUtf16(c.key), key.toString(),
                Shown(text));
    }
    return found;
}

// Each run of control characters becomes one space, as the import and the merge fold them.
Status FoldControlCharacters(db::Database& db)
{
    db::Transaction t(db);
    if (!t.started().ok())
        return t.started();
    for (const OneLineColumn& c : kOneLineColumns) {
        Result<QList<std::pair<QVariant, QString>>> rows = ControlTexts(db, c);
        if (!rows)
            return rows.error();
        const QString table = QString::fromUtf16(c.table);
        const bool keyed = c.sortKey && db.keepsNameKey(table);
        const QString sql = u"UPDATE %1 SET %2 = ?1%3 WHERE %4 = ?2"_s.arg(
            table, QString::fromUtf16(c.column),
            keyed ? u", %1 = sortkey(?1)"_s.arg(QString::fromUtf16(c.sortKey)) : QString(), QString::fromUtf16(c.key));
        for (const auto& [key, text] : std::as_const(*rows)) {
            const QString folded = fieldtext::Fold(c.field, text).trimmed();
            if (Result<qint64> n = db.execute(sql, {{QString(), folded}, {QString(), key}}); !n)
                return n.error();
        }
    }
    return t.commit();
}

// Drinks without any ingredient line: the program stores none (the editor, the import and
// the merge refuse them), and shows no details for one that another program stored.
Result<QStringList> FindDrinksWithoutLines(db::Database& db)
{
    Result<db::Rows> rows = db.select(
        u"SELECT ID, Name FROM Drinks AS D WHERE NOT EXISTS (SELECT 1 FROM DrinkRel AS R WHERE R.DrinkID = D.ID) "
        "ORDER BY ID"_s);
    if (!rows)
        return rows.error();
    QStringList found;
    for (qint64 r = 0; r < rows->count; ++r)
        found << u"drink %1 \"%2\" has no ingredient line: add one in the editor or delete it"_s.arg(
            rows->at(r, 0).toString(), Shown(rows->at(r, 1).toString()));
    return found;
}

const Check kChecks[] = {
    {u"triggers and views", FindUnknownObjects, RemoveUnknownObjects},
    {u"name keys", FindWrongKeys, RepairWrongKeys},
    {u"integrity", FindDamage, nullptr},
    {u"one-line texts", FindControlCharacters, FoldControlCharacters},
    {u"drinks without lines", FindDrinksWithoutLines, nullptr},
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
