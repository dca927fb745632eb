// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/knownschema.h"

#include "database/engine.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <sqlite3.h>

namespace qfx::db {
namespace {

// Blanks between words collapsed, so that a text stored with other line breaks still matches.
QString Normalized(const QString& sql)
{
    return sql.simplified();
}

} // namespace

const QList<KnownSchemaObject>& KnownSchemaObjects()
{
    // The sort keys and the first ingredient of a drink (data/schema/schema.sql).
    struct Entry
    {
        const char16_t* type;
        const char16_t* name;
        const char16_t* sql;
    };
    static const Entry kSchema[] = {
        {u"trigger", u"Drinks_NameKey",
         u"CREATE TRIGGER Drinks_NameKey AFTER UPDATE OF Name ON Drinks "
         u"WHEN NEW.NameKey IS OLD.NameKey AND NEW.Name IS NOT OLD.Name COLLATE BINARY "
         u"BEGIN UPDATE Drinks SET NameKey = NULL WHERE rowid = NEW.rowid; END "},
        {u"trigger", u"Ingredients_IngredientKey",
         u"CREATE TRIGGER Ingredients_IngredientKey AFTER UPDATE OF Ingredient ON Ingredients "
         u"WHEN NEW.IngredientKey IS OLD.IngredientKey AND NEW.Ingredient IS NOT OLD.Ingredient COLLATE BINARY "
         u"BEGIN UPDATE Ingredients SET IngredientKey = NULL WHERE rowid = NEW.rowid; END "},
        {u"trigger", u"DrinkTypes_TypeKey",
         u"CREATE TRIGGER DrinkTypes_TypeKey AFTER UPDATE OF Type ON DrinkTypes "
         u"WHEN NEW.TypeKey IS OLD.TypeKey AND NEW.Type IS NOT OLD.Type COLLATE BINARY "
         u"BEGIN UPDATE DrinkTypes SET TypeKey = NULL WHERE rowid = NEW.rowid; END "},
        {u"trigger", u"DrinkRel_FirstIng_ins",
         u"CREATE TRIGGER DrinkRel_FirstIng_ins AFTER INSERT ON DrinkRel "
         u"BEGIN "
         u"    UPDATE Drinks SET FirstIngID = (SELECT F.IngID FROM DrinkRel AS F WHERE F.DrinkID = NEW.DrinkID "
         u"                                    ORDER BY F.seq, F.IngID LIMIT 1) "
         u"    WHERE ID = NEW.DrinkID; "
         u"END "},
        {u"trigger", u"DrinkRel_FirstIng_del",
         u"CREATE TRIGGER DrinkRel_FirstIng_del AFTER DELETE ON DrinkRel "
         u"BEGIN "
         u"    UPDATE Drinks SET FirstIngID = (SELECT F.IngID FROM DrinkRel AS F WHERE F.DrinkID = OLD.DrinkID "
         u"                                    ORDER BY F.seq, F.IngID LIMIT 1) "
         u"    WHERE ID = OLD.DrinkID; "
         u"END "},
        {u"trigger", u"DrinkRel_FirstIng_upd",
         u"CREATE TRIGGER DrinkRel_FirstIng_upd AFTER UPDATE OF DrinkID, seq, IngID ON DrinkRel "
         u"BEGIN "
         u"    UPDATE Drinks SET FirstIngID = (SELECT F.IngID FROM DrinkRel AS F WHERE F.DrinkID = Drinks.ID "
         u"                                    ORDER BY F.seq, F.IngID LIMIT 1) "
         u"    WHERE ID IN (OLD.DrinkID, NEW.DrinkID); "
         u"END "},
        {u"trigger", u"Drinks_FirstIng_ins",
         u"CREATE TRIGGER Drinks_FirstIng_ins AFTER INSERT ON Drinks "
         u"BEGIN "
         u"    UPDATE Drinks SET FirstIngID = (SELECT F.IngID FROM DrinkRel AS F WHERE F.DrinkID = NEW.ID "
         u"                                    ORDER BY F.seq, F.IngID LIMIT 1) "
         u"    WHERE rowid = NEW.rowid; "
         u"END "},
        {u"trigger", u"Drinks_FirstIng_upd",
         u"CREATE TRIGGER Drinks_FirstIng_upd AFTER UPDATE OF ID, FirstIngID ON Drinks "
         u"BEGIN "
         u"    UPDATE Drinks SET FirstIngID = (SELECT F.IngID FROM DrinkRel AS F WHERE F.DrinkID = NEW.ID "
         u"                                    ORDER BY F.seq, F.IngID LIMIT 1) "
         u"    WHERE rowid = NEW.rowid; "
         u"END "},
    };
    static const QList<KnownSchemaObject> known = [] {
        QList<KnownSchemaObject> all;
        for (const Entry& e : kSchema)
            all.append({QString::fromUtf16(e.type), QString::fromUtf16(e.name), QString::fromUtf16(e.sql)});
        // The quick find's note of the drinks whose words changed: taken from the one text
        // that also creates them.
        QString statement;
        for (const QString& line : QuickFindStaleTriggers().split(u'\n')) {
            statement += line + u'\n';
            if (!statement.trimmed().isEmpty() && sqlite3_complete(statement.toUtf8().constData())) {
                QString text = statement.trimmed();
                text.chop(1); // the closing ';' is not kept with the stored text
                all.append({QStringLiteral("trigger"), text.section(u' ', 2, 2), text});
                statement.clear();
            }
        }
        return all;
    }();
    return known;
}

const QString& QuickFindStaleTriggers()
{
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
    return QCoreApplication::translate(
               "Database", "The drink database '%1' holds triggers or views the program does not know (%2). They "
                           "could change or delete drinks on every write, so the file was opened for reading only. "
                           "'quaffix-cli check --repair' removes them after a backup.")
        .arg(QFileInfo(path).fileName(), labels.join(QStringLiteral(", ")));
}

} // namespace qfx::db
