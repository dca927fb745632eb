// SPDX-License-Identifier: GPL-3.0-or-later
#include "drinks/drinkcommands.h"

#include "database/drinkstore.h"
#include "database/engine.h"
#include "database/textmatch.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>

namespace qfx::marking {

namespace {

// Drink commands in two groups: the first works on the connection passed in and hands a failed
// statement's error back to the caller, the second only computes on tree entries and display
// texts. No state is kept between calls. DrinkEntryNames relies on IsHeading to leave headings
// out, and its names have the form MarkAll takes.
constexpr auto kCrLf = u"\r\n";

// What the command changes is decided by the text of the query found under this name, so its
// parameter names must match those set here.
Result<qint64> runStoredAction(db::Database& db, const QString& name, const db::Params& params = {})
{
    Result<db::QueryDef> qd = db.queryDef(name);
    if (!qd)
        return qd.error();
    for (const auto& [param, value] : params)
        qd->setParameter(param, value);
    return qd->execute();
}

} // namespace

Result<int> SetMark(db::Database& db, const QString& sDrink)
{
    if (sDrink.isEmpty())
        return -1;
    DrinkStore store(db);
    Result<std::optional<qint64>> id = store.DrinkId(sDrink);
    if (!id)
        return id.error();
    // Three outcomes are kept apart: an error, no such drink, and an id, which **id unwraps from
    // both the Result and the optional.
    if (!id.value())
        return -1;
    Result<db::Rows> rows = db.select(QStringLiteral("SELECT Marked FROM Drinks WHERE ID = ?1"), {{QString(), **id}});
    if (!rows)
        return rows.error();
    // NULL and 0 count as unmarked and become 1; another number, such as -1, counts as marked and
    // becomes 0.
    const QVariant was = rows->count > 0 ? rows->at(0, 0) : QVariant();
    const bool nowMarked = was.isNull() || was.toLongLong() == 0;
    Result<qint64> changed = db.execute(QStringLiteral("UPDATE Drinks SET Marked = ?1 WHERE ID = ?2"),
                                        {{QString(), nowMarked ? 1 : 0}, {QString(), **id}});
    if (!changed)
        return changed.error();
    return nowMarked ? 1 : 0;
}

Result<qint64> MarkAll(db::Database& db, const QStringList& names)
{
    // The names are matched here, in one pass over the drinks not marked yet, instead of
    // one lookup statement per name; each drink found is then marked by its rowid. Every
    // changed mark rewrites the drink's entries in the name indexes: with the pages kept in
    // memory they are written once, at the commit.
    QSet<QString> wanted;
    wanted.reserve(names.size());
    // Folding makes "Mojito" and "MOJITO" one entry; the stored names below must go through the
    // same FoldCase to match.
    for (const QString& name : names)
        if (!name.isEmpty())
            wanted.insert(FoldCase(name));
    if (wanted.isEmpty())
        return qint64(0);
    // Declared before tx, so it is destroyed after it and still in place when the transaction
    // ends.
    db::LargeCache cache(db);
    db::Transaction tx(db);
    if (!tx.started())
        return tx.started().error();
    // Rowids are collected first, and the block closes the SELECT before the updates change the
    // column it filters on.
    QList<qint64> rows;
    {
        // IS NOT also finds NULL marks, which <> would skip. A mark of -1 is found too, rewritten
        // to 1 and counted.
        Result<db::Statement> st = db.prepare(QStringLiteral("SELECT rowid, Name FROM Drinks WHERE Marked IS NOT 1"));
        if (!st)
            return st.error();
        db::Statement& s = st.value();
        db::Step step;
        while ((step = s.step()) == db::Step::Row) {
            if (!s.isNull(1) && wanted.contains(FoldCase(s.text(1))))
                rows.append(s.integer(0));
        }
        // The loop also ends on an error; only Done means that the whole table was read.
        if (step != db::Step::Done)
            return db.lastError();
    }
    qint64 marked = 0;
    for (const qint64 row : std::as_const(rows)) {
        Result<qint64> changed =
            db.execute(QStringLiteral("UPDATE Drinks SET Marked = 1 WHERE rowid = ?1"), {{QString(), row}});
        if (!changed)
            return changed.error();
        marked += changed.value();
    }
    if (Status s = tx.commit(); !s)
        return s.error();
    return marked;
}

Result<qint64> UnmarkAll(db::Database& db)
{
    db::LargeCache cache(db);
    return runStoredAction(db, QStringLiteral("UnMarkAll"));
}

Result<qint64> ConvertToCategory(db::Database& db, qint64 nTypeId)
{
    return runStoredAction(db, QStringLiteral("ConvertToCat"), {{QStringLiteral("aType"), nTypeId}});
}

Result<bool> DeleteDrink(db::Database& db, const QString& sName)
{
    DrinkStore store(db);
    return store.DeleteDrinkNamed(sName);
}

Result<QList<Category>> Categories(db::Database& db)
{
    Result<db::Rows> rows = db.select(QStringLiteral("SELECT TypeID, Type FROM DrinkTypes ORDER BY TypeID"));
    if (!rows)
        return rows.error();
    QList<Category> cats;
    cats.reserve(rows->count);
    for (qint64 r = 0; r < rows->count; ++r)
        cats.append({rows->at(r, 0).toLongLong(), rows->at(r, 1).toString()});
    return cats;
}

bool IsHeading(const QList<views::TreeEntry>& entries, qsizetype index)
{
    // With indents 0, 1, 2, 1 only index 1 is a heading. The last entry never is, and index must
    // not be negative.
    return index + 1 < entries.size() && entries[index].indent <= 1 && entries[index + 1].indent > 1;
}

QStringList DrinkEntryNames(const QList<views::TreeEntry>& entries)
{
    QStringList names;
    names.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!IsHeading(entries, i))
            names.append(entries[i].text);
    }
    return names;
}

QString DeleteQuestion(const QString& entryText)
{
    return QCoreApplication::translate("Drinks", "Are you sure you want to delete '%1' from the drink list?")
        .arg(entryText);
}

QString DeleteTitle()
{
    return QCoreApplication::translate("Drinks", "Delete Drink");
}

qsizetype EntryAfterDelete(qsizetype removed, qsizetype remaining)
{
    if (remaining <= 0)
        return -1;
    // With 5 remaining, removed 3 gives 2, removed 0 gives 0, and removed 9 is held to 4.
    return std::min(std::max<qsizetype>(removed - 1, 0), remaining - 1);
}

QString ClipboardText(const display::DisplayTexts& t)
{
    QString s;
    s += t.name + kCrLf + kCrLf;
    s += t.ingredients + kCrLf;
    s += t.description + kCrLf + kCrLf;
    s += t.glassName + kCrLf + kCrLf;
    s += t.type + kCrLf + kCrLf;
    s += QStringLiteral("Price: ") + t.price + QStringLiteral(",  Cost: ") + t.cost + kCrLf + kCrLf;
    return s;
}

QString AppendedClipboardText(const QString& present, const display::DisplayTexts& t)
{
    // An empty present text still gets the line break, so the result then starts with one.
    return present + kCrLf + ClipboardText(t);
}

} // namespace qfx::marking
