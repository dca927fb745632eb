// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/knownschema.h"

#include "database/engine.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace qfx::db {
namespace {

// Blanks between words collapsed, so that a text stored with other line breaks still matches.
QString Normalized(const QString& sql)
{
    // Blanks at both ends go too, and line breaks count as blanks: "CREATE VIEW a\n  AS" becomes
    // "CREATE VIEW a AS". Upper and lower case still differ.
    return sql.simplified();
}

} // namespace

// The list is built on the first call and kept until the program ends, so callers may hold the
// reference.
const QList<KnownSchemaObject>& KnownSchemaObjects()
{
    static const QList<KnownSchemaObject> known = [] {
        // The schema's own triggers and views come from the schema itself
        // (data/schema/schema.sql, built into the program); the quick find's from the one
        // text that also creates them.
        QFile schema(QStringLiteral(":/schema/schema.sql"));
        QString script;
        // If the resource cannot be opened, the script stays empty and the list holds the quick
        // find's triggers alone.
        if (schema.open(QIODevice::ReadOnly))
            script = QString::fromUtf8(schema.readAll());
        return SchemaObjectsOf(script) + SchemaObjectsOf(QuickFindStaleTriggers());
    }();
    return known;
}

// Gathers lines until they form a whole statement, then keeps it if it creates a trigger or a
// view. Completeness is tested only at line ends, so each statement has to start on a line of its
// own, and a last one without its ';' is dropped.
QList<KnownSchemaObject> SchemaObjectsOf(const QString& script)
{
    QList<KnownSchemaObject> found;
    QString statement;
    for (const QString& line : script.split(u'\n')) {
        // Comments and blank lines before a statement are not part of it.
        if (statement.trimmed().isEmpty() && (line.trimmed().isEmpty() || line.trimmed().startsWith(u"--"))) {
            statement.clear();
            continue;
        }
        statement += line + u'\n';
        // A plain search for ';' would cut a trigger at the first statement of its body.
        // sqlite3_complete knows CREATE TRIGGER and waits for the ';' after END.
        if (!sqlite3_complete(statement.toUtf8().constData()))
            continue;
        // Trimming comes first so that the last character, which the chop below removes, is the
        // ';' and not the line break added above.
        QString text = statement.trimmed();
        statement.clear();
        text.chop(1); // the closing ';' is not kept with the stored text
        const QStringList words = text.simplified().split(u' ');
        // The name has to be the third word, as in "CREATE TRIGGER DrinkWords_drink_ins AFTER". It
        // is taken as written, while sqlite_master gives names without quotes, so a quoted name
        // here would not match.
        if (words.size() < 3 || words.at(0).compare(u"CREATE", Qt::CaseInsensitive) != 0)
            continue;
        // Lower case because sqlite_master spells its types so, and FindUnknownSchemaObjects
        // compares them exactly.
        const QString kind = words.at(1).toLower();
        if (kind == u"trigger" || kind == u"view")
            found.append({kind, words.at(2), text.trimmed()});
    }
    return found;
}

const QString& QuickFindStaleTriggers()
{
    // An update notes both the old and the new identifier: moving a line from drink 5 to drink 7
    // notes 5 and 7, while a change of seq alone in drink 5 notes 5 once, since UNION drops
    // duplicates. Any edit beyond blanks makes the triggers already stored in a file count as
    // unknown.
    static const QString script = QStringLiteral(R"(
CREATE TRIGGER DrinkWords_drink_ins AFTER INSERT ON Drinks
BEGIN INSERT OR IGNORE INTO DrinkWordsStale (ID) SELECT NEW.ID WHERE NEW.ID IS NOT NULL; END;
CREATE TRIGGER DrinkWords_drink_upd AFTER UPDATE OF ID, Name, Description ON Drinks
BEGIN INSERT OR IGNORE INTO DrinkWordsStale (ID)
      SELECT X FROM (SELECT OLD.ID AS X UNION SELECT NEW.ID) WHERE X IS NOT NULL; END;
CREATE TRIGGER DrinkWords_drink_del AFTER DELETE ON Drinks
BEGIN INSERT OR IGNORE INTO DrinkWordsStale (ID) SELECT OLD.ID WHERE OLD.ID IS NOT NULL; END;
CREATE TRIGGER DrinkWords_line_ins AFTER INSERT ON DrinkRel
BEGIN INSERT OR IGNORE INTO DrinkWordsStale (ID) SELECT NEW.DrinkID WHERE NEW.DrinkID IS NOT NULL; END;
CREATE TRIGGER DrinkWords_line_upd AFTER UPDATE OF DrinkID, IngID, seq ON DrinkRel
BEGIN INSERT OR IGNORE INTO DrinkWordsStale (ID)
      SELECT X FROM (SELECT OLD.DrinkID AS X UNION SELECT NEW.DrinkID) WHERE X IS NOT NULL; END;
CREATE TRIGGER DrinkWords_line_del AFTER DELETE ON DrinkRel
BEGIN INSERT OR IGNORE INTO DrinkWordsStale (ID) SELECT OLD.DrinkID WHERE OLD.DrinkID IS NOT NULL; END;
CREATE TRIGGER DrinkWords_ing_upd AFTER UPDATE OF ID, Ingredient ON Ingredients
BEGIN INSERT OR IGNORE INTO DrinkWordsStale (ID)
      SELECT R.DrinkID FROM DrinkRel AS R WHERE R.IngID IN (OLD.ID, NEW.ID) AND R.DrinkID IS NOT NULL; END;
CREATE TRIGGER DrinkWords_ing_del AFTER DELETE ON Ingredients
BEGIN INSERT OR IGNORE INTO DrinkWordsStale (ID)
      SELECT R.DrinkID FROM DrinkRel AS R WHERE R.IngID = OLD.ID AND R.DrinkID IS NOT NULL; END;
)");
    return script;
}

Result<QList<UnknownSchemaObject>> FindUnknownSchemaObjects(Database& db)
{
    // The order by type and name keeps the result the same from one call to the next.
    Result<Rows> rows = db.select(QStringLiteral("SELECT type, name, sql FROM main.sqlite_master WHERE type IN "
                                                 "('trigger', 'view') ORDER BY type, name"));
    if (!rows)
        return rows.error();
    QList<UnknownSchemaObject> unknown;
    for (qint64 r = 0; r < rows->count; ++r) {
        UnknownSchemaObject o{rows->at(r, 0).toString(), rows->at(r, 1).toString(), rows->at(r, 2).toString()};
        const QString text = Normalized(o.sql);
        bool known = false;
        for (const KnownSchemaObject& k : KnownSchemaObjects()) {
            // Names compare without case, as SQLite treats them, but the text must agree in case
            // too. A trigger with a known name and a changed body is therefore reported.
            if (o.type == k.type && o.name.compare(k.name, Qt::CaseInsensitive) == 0 && text == Normalized(k.sql)) {
                known = true;
                break;
            }
        }
        if (!known)
            unknown.append(std::move(o));
    }
    return unknown;
}

QString UnknownSchemaMessage(const QString& path, const QStringList& labels)
{
    // Both values go in through one arg call, so a "%2" within the file name is left as it is.
    return QCoreApplication::translate(
               "Database", "The drink database '%1' holds triggers or views the program does not know (%2). They "
                           "could change or delete drinks on every write, so the file was opened for reading only. "
                           "'quaffix-cli check --repair' removes them after a backup.")
        .arg(QFileInfo(path).fileName(), labels.join(QStringLiteral(", ")));
}

} // namespace qfx::db
