// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/enginedetail.h"
#include "database/querycatalog.h"

#include <limits>

// What a read-write open changes in a file that an earlier version (or another program)
// wrote: each step checks first, cheaply, and writes only when it is due.

namespace qfx::db {

using detail::KeyedName;
using detail::kKeyedNames;
using detail::quoteIdent;

namespace {

// The version of the key rules (SortKey): a file whose "NameKeys" row names another one has
// all its keys worked out again.
const QString kNameKeyVersion = QStringLiteral("1");

// The name index without the cabinet rating, which a rating run would otherwise rewrite.
const QString kDrinksNameIndex =
    QStringLiteral("CREATE INDEX Drinks_Name ON Drinks (NameKey, Name, Marked, GlassType, drinkType)");

// The name lookups of earlier files found a drink only through a right key, or compared
// every name on every lookup; now they compare every name only when the key finds none.
const QString kKeyOnlyMatch = QStringLiteral(
    "WHERE (D.NameKey = sortkey(:DrinkName) OR D.NameKey IS NULL) AND fold(D.Name) = fold(:DrinkName) ORDER BY");
const QString kEveryNameMatch = QStringLiteral(
    "WHERE D.ID IN (SELECT K.ID FROM Drinks AS K WHERE (K.NameKey = sortkey(:DrinkName) OR K.NameKey IS NULL) "
    "AND fold(K.Name) = fold(:DrinkName) UNION ALL SELECT A.ID FROM Drinks AS A WHERE NOT EXISTS (SELECT 1 FROM "
    "Drinks AS E WHERE (E.NameKey = sortkey(:DrinkName) OR E.NameKey IS NULL) AND fold(E.Name) = "
    "fold(:DrinkName))) AND fold(D.Name) = fold(:DrinkName) ORDER BY");
const QString kNameMatch = QStringLiteral(
    "WHERE D.ID IN (SELECT K.ID FROM Drinks AS K WHERE (K.NameKey = sortkey(:DrinkName) OR K.NameKey IS NULL) "
    "AND fold(K.Name) = fold(:DrinkName) UNION ALL SELECT A.ID FROM (SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM "
    "Drinks AS E WHERE (E.NameKey = sortkey(:DrinkName) OR E.NameKey IS NULL) AND fold(E.Name) = "
    "fold(:DrinkName))) AS Missed CROSS JOIN Drinks AS A) AND fold(D.Name) = fold(:DrinkName) ORDER BY");

} // namespace

Result<qint64> Database::bringUpToDate()
{
    Transaction tx(*this);
    if (!tx.started())
        return tx.started().error();

    // The name index of files written before the rating left it.
    if (hasTable(QStringLiteral("Drinks"))) {
        Result<QStringList> cols = indexColumns(QStringLiteral("Drinks"), QStringLiteral("Name"));
        if (cols && cols->contains(QStringLiteral("LiqCab"), Qt::CaseInsensitive)) {
            Status s = executeScript(QStringLiteral("DROP INDEX Drinks_Name; ") + kDrinksNameIndex);
            if (!s)
                return s.error();
        }
    }

    // The stored name lookups, where they hold an earlier version's name match around other
    // parts, or with other blanks (the step below then gives them the current text whole).
    if (hasTable(QStringLiteral("QueryDefs"))) {
        Result<Rows> lookups = select(QStringLiteral("SELECT Name, SqlText FROM QueryDefs WHERE Name IN "
                                                     "('DrinkLookup', 'DrinkCostLookup')"));
        if (!lookups)
            return lookups.error();
        for (qint64 r = 0; r < lookups->count; ++r) {
            const QString text = lookups->at(r, 1).toString().simplified();
            const QString& old = text.count(kKeyOnlyMatch) == 1 ? kKeyOnlyMatch : kEveryNameMatch;
            if (text.count(old) != 1)
                continue;
            QString updated = text;
            updated.replace(old, kNameMatch);
            Result<qint64> written = execute(QStringLiteral("UPDATE QueryDefs SET SqlText = ?1 WHERE Name = ?2"),
                                             {{QString(), updated}, {QString(), lookups->at(r, 0)}});
            if (!written)
                return written.error();
        }
    }

    // Stored queries that still hold a text an earlier version shipped get the current one. A
    // text a user or another program changed is not one of those and is left as it is; so is
    // one whose current text this file cannot run (an index or a column it lacks).
    if (hasTable(QStringLiteral("QueryDefs"))) {
        Result<Rows> stored = select(QStringLiteral("SELECT Name, SqlText FROM QueryDefs"));
        if (!stored)
            return stored.error();
        for (qint64 r = 0; r < stored->count; ++r) {
            const QString name = stored->at(r, 0).toString();
            const QString sql = stored->at(r, 1).toString();
            const CatalogueQuery* now = BundledQuery(name);
            if (!now || now->sql == sql || !IsShippedQueryText(name, sql))
                continue;
            const QueryUse use = now->kind == u"action" ? QueryUse::Action : QueryUse::Select;
            if (!checkStoredQuery(now->name, now->sql, use))
                continue;
            Result<qint64> written = execute(
                QStringLiteral("UPDATE QueryDefs SET Kind = ?1, UpdateTable = ?2, SqlText = ?3 WHERE Name = ?4"),
                {{QString(), now->kind},
                 {QString(), now->updateTable.isEmpty() ? QVariant() : QVariant(now->updateTable)},
                 {QString(), now->sql},
                 {QString(), name}});
            if (!written)
                return written.error();
        }
    }

    // The sort keys: all of them under other key rules, else the rows added since.
    qint64 fixed = 0;
    if (hasTable(QStringLiteral("DbInfo"))) {
        const auto info = [this](const QString& name) -> Result<QVariant> {
            return scalar(QStringLiteral("SELECT Value FROM DbInfo WHERE Name = ?1"), {{QString(), name}});
        };
        const auto store = [this](const QString& name, const QVariant& value) -> Status {
            Result<qint64> w = execute(QStringLiteral("INSERT OR REPLACE INTO DbInfo (Name, Value) VALUES (?1, ?2)"),
                                       {{QString(), name}, {QString(), value}});
            return w ? Status() : Status(w.error());
        };
        Result<QVariant> version = info(QStringLiteral("NameKeys"));
        if (!version)
            return version.error();
        const bool all = version->toString() != kNameKeyVersion;
        if (all) {
            Result<qint64> repaired = repairNameKeys();
            if (!repaired)
                return repaired.error();
            fixed += repaired.value();
            if (Status s = store(QStringLiteral("NameKeys"), kNameKeyVersion); !s)
                return s.error();
        }
        for (const KeyedName& k : kKeyedNames) {
            const QString table = QString::fromUtf16(k.table);
            if (!keepsNameKey(table))
                continue;
            const QString t = quoteIdent(table), n = quoteIdent(QString::fromUtf16(k.name)),
                          kq = quoteIdent(QString::fromUtf16(k.key));
            Result<QVariant> top = scalar(QStringLiteral("SELECT max(rowid) FROM %1").arg(t));
            if (!top)
                return top.error();
            if (top->isNull())
                continue;
            const QString mark = QStringLiteral("NameKeys.") + table;
            Result<QVariant> seen = info(mark);
            if (!seen)
                return seen.error();
            if (!all && !seen->isNull() && seen->toLongLong() >= top->toLongLong())
                continue;
            if (!all) {
                const qint64 from = seen->isNull() ? std::numeric_limits<qint64>::min() : seen->toLongLong();
                Result<qint64> repaired =
                    execute(QStringLiteral("UPDATE %1 SET %2 = sortkey(%3) WHERE rowid > ?1 AND %2 IS NOT sortkey(%3)")
                                .arg(t, kq, n),
                            {{QString(), from}});
                if (!repaired)
                    return repaired.error();
                fixed += repaired.value();
            }
            if (Status s = store(mark, top->toLongLong()); !s)
                return s.error();
        }
    }
    if (Status s = tx.commit(); !s)
        return s.error();
    return fixed;
}

Status Database::recordNameKeysCurrent()
{
    if (!hasTable(QStringLiteral("DbInfo")))
        return {};
    const QString insert = QStringLiteral("INSERT OR REPLACE INTO DbInfo (Name, Value) VALUES (?1, ?2)");
    Result<qint64> w = execute(insert, {{QString(), QStringLiteral("NameKeys")}, {QString(), kNameKeyVersion}});
    if (!w)
        return w.error();
    for (const KeyedName& k : kKeyedNames) {
        const QString table = QString::fromUtf16(k.table);
        if (!keepsNameKey(table))
            continue;
        Result<QVariant> top = scalar(QStringLiteral("SELECT max(rowid) FROM %1").arg(quoteIdent(table)));
        if (!top)
            return top.error();
        if (top->isNull())
            continue;
        w = execute(insert, {{QString(), QVariant(QStringLiteral("NameKeys.") + table)},
                             {QString(), QVariant(top->toLongLong())}});
        if (!w)
            return w.error();
    }
    return {};
}

} // namespace qfx::db
