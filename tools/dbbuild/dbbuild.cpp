// SPDX-License-Identifier: GPL-3.0-or-later
#include "dbbuild/dbbuild.h"

#include "dbbuild/buildinternal.h"

#include "common/money.h"
#include "common/cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <sqlite3.h>

namespace qfx::build {
namespace detail {
namespace {

// Builds a database from the text files of a source tree. createDatabase makes a fresh file and
// runs the other steps in one transaction: the schema and its stored queries, the lookup tables
// when wanted, then the record that the name keys are current, and the commit. Lookup files pass
// through ReadSourceText and ReadTsv into rows, whose cells are checked and turned into parameter
// lists for insertRows. The first error ends the build and is handed up as a Result or Status, for
// a bad cell with its file and line.
Error fileError(const QString& path, const QString& what)
{
    return Error{SQLITE_ERROR, path + QStringLiteral(": ") + what};
}

Error lineError(const QString& path, int line, const QString& what)
{
    return Error{SQLITE_ERROR, QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(what)};
}

QString dataPath(const QString& sourceDir, const QString& relative)
{
    return QDir(sourceDir).filePath(QStringLiteral("data/") + relative);
}

// A cell as an optional number: empty gives null.
Result<QVariant> numberCell(const TsvRow& row, qsizetype column, const QString& path, bool integer)
{
    // value() gives an empty string for a column the row does not have, so a short row counts as
    // an empty cell and yields null, not an error.
    const QString text = row.cells.value(column).trimmed();
    if (text.isEmpty())
        return QVariant();
    bool ok = false;
    // The integer form takes "12" but refuses "12.5"; the other form takes both.
    if (integer) {
        const qlonglong v = text.toLongLong(&ok);
        if (ok)
            return QVariant(v);
    } else {
        const double v = text.toDouble(&ok);
        if (ok)
            return QVariant(v);
    }
    return lineError(path, row.line, QStringLiteral("'%1' is not a number").arg(text));
}

// Follows numberCell: an empty or absent cell is null, and text that Money cannot parse is an
// error with its line.
Result<QVariant> moneyCell(const TsvRow& row, qsizetype column, const QString& path)
{
    const QString text = row.cells.value(column).trimmed();
    if (text.isEmpty())
        return QVariant();
    const std::optional<Money> m = Money::parse(text);
    if (!m)
        return lineError(path, row.line, QStringLiteral("'%1' is not a money amount").arg(text));
    return m->toVariant();
}

// Stops at the first row that fails. Rows inserted before it stay in the transaction the caller
// has open, so the caller must not commit after an error.
Status insertRows(db::Database& db, const QString& sql, const QList<db::Params>& rows)
{
    for (const db::Params& p : rows) {
        Result<qint64> r = db.execute(sql, p);
        if (!r)
            return r.error();
    }
    return {};
}

// TypeID<TAB>Name files (categories, ingredient types).
Result<QList<db::Params>> idNameRows(const QString& path, QHash<QString, qlonglong>* byName)
{
    Result<QList<TsvRow>> rows = ReadTsv(path);
    if (!rows)
        return rows.error();
    QList<db::Params> out;
    for (const TsvRow& row : rows.value()) {
        if (row.cells.size() < 2)
            return lineError(path, row.line, QStringLiteral("expected an identifier and a name"));
        Result<QVariant> id = numberCell(row, 0, path, true);
        if (!id)
            return id.error();
        // numberCell reports an empty cell as null and not as an error, so an identifier, which is
        // required, needs this check of its own.
        if (id->isNull())
            return lineError(path, row.line, QStringLiteral("the identifier is empty"));
        const QString name = row.cells.at(1).trimmed();
        // Keys are case folded, so whoever searches the map must fold too. When a name occurs
        // twice, the later identifier wins.
        if (byName)
            byName->insert(name.toCaseFolded(), id->toLongLong());
        out.append({{QString(), id.value()}, {QString(), name}});
    }
    return out;
}

} // namespace

Result<QString> ReadSourceText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fileError(path, f.errorString());
    const QByteArray bytes = f.readAll();
    // Stateless makes a sequence cut off at the end of the data count as an error; otherwise the
    // decoder would hold it back for a next call that never comes.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // One invalid sequence is enough to have the whole file decoded again as Windows-1252, so a
    // file mixing both encodings gets its UTF-8 characters read byte by byte.
    if (utf8.hasError())
        text = DecodeCp1252(bytes);
    // A byte order mark left in place would become part of the first cell, or hide a '#' at the
    // start of the first line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

Result<QList<TsvRow>> ReadTsv(const QString& path)
{
    Result<QString> text = ReadSourceText(path);
    if (!text)
        return text.error();
    QList<TsvRow> rows;
    const QStringList lines = text->split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        // A line holding only tabs or blanks is left out too. The '#' must be the very first
        // character; after a blank it is data.
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        // Skipped lines still count, so the number is the one an editor shows. Empty cells are
        // kept: two tabs in a row leave an empty cell between them, and later columns keep their
        // positions.
        rows.append({static_cast<int>(i + 1), line.split(u'\t')});
    }
    return rows;
}

Result<QList<StoredQuery>> ParseQueryFile(const QString& text, const QString& fileName)
{
    return db::ParseQueryCatalogue(text, fileName);
}

Result<std::unique_ptr<db::Database>> CreateFreshFile(const QString& path)
{
    // The empty suffix stands for the database file itself. The others are SQLite's side files,
    // which must go as well, since SQLite would take a leftover journal as belonging to the new
    // file of that name.
    for (const QString& side :
         {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QString p = path + side;
        if (QFileInfo::exists(p) && !QFile::remove(p))
            return fileError(p, QStringLiteral("cannot remove the existing file"));
    }
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir))
        return fileError(dir, QStringLiteral("cannot create the folder"));
    return db::Database::create(path);
}

// The schema script runs first because compiling a query needs its tables. keepNameKeys comes
// before any lookup row is inserted, so those names get their keys as well.
Status CreateSchema(db::Database& db, const QString& sourceDir)
{
    const QString schemaPath = dataPath(sourceDir, QStringLiteral("schema/schema.sql"));
    Result<QString> schema = ReadSourceText(schemaPath);
    if (!schema)
        return schema.error();
    Status s = db.executeScript(schema.value());
    if (!s)
        return fileError(schemaPath, s.error().text);
    // From here on every name written gets its sort key.
    s = db.keepNameKeys();
    if (!s)
        return s;

    const QString queriesPath = dataPath(sourceDir, QStringLiteral("schema/queries.sql"));
    Result<QString> text = ReadSourceText(queriesPath);
    if (!text)
        return text.error();
    Result<QList<StoredQuery>> queries = ParseQueryFile(text.value(), queriesPath);
    if (!queries)
        return queries.error();
    for (const StoredQuery& q : queries.value()) {
        // Compiling the text proves that it names existing tables and columns.
        const QByteArray sql = q.sql.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v2(db.handle(), sql.constData(), static_cast<int>(sql.size()), &stmt, nullptr);
        // Finalizing before the check frees the statement on both paths. After a failed compile
        // stmt is null and this does nothing, so lastError() below still tells of the compile.
        sqlite3_finalize(stmt);
        if (rc != SQLITE_OK)
            return fileError(queriesPath, QStringLiteral("query %1: %2").arg(q.name, db.lastError().text));
        Result<qint64> r =
            db.execute(QStringLiteral("INSERT INTO QueryDefs (Name, Kind, UpdateTable, SqlText) VALUES (?, ?, ?, ?)"),
                       {{QString(), q.name},
                        {QString(), q.kind},
                        {QString(), q.updateTable.isEmpty() ? QVariant() : QVariant(q.updateTable)},
                        {QString(), q.sql}});
        if (!r)
            return r.error();
    }
    return {};
}

// Ingredient types must be loaded before the ingredients, which find their type's identifier by
// name in ingTypeIds. Each block reads and checks its whole file before it inserts anything.
Status LoadLookupData(db::Database& db, const QString& sourceDir)
{
    // Drink categories and ingredient types.
    Result<QList<db::Params>> cats = idNameRows(dataPath(sourceDir, QStringLiteral("lookup/categories.tsv")), nullptr);
    if (!cats)
        return cats.error();
    Status s = insertRows(db, QStringLiteral("INSERT INTO DrinkTypes (TypeID, Type) VALUES (?, ?)"), cats.value());
    if (!s)
        return s;
    QHash<QString, qlonglong> ingTypeIds;
    Result<QList<db::Params>> types =
        idNameRows(dataPath(sourceDir, QStringLiteral("lookup/ingtypes.tsv")), &ingTypeIds);
    if (!types)
        return types.error();
    s = insertRows(db, QStringLiteral("INSERT INTO IngTypes (IngTypeID, IngType) VALUES (?, ?)"), types.value());
    if (!s)
        return s;

    // Unit types, in file order.
    {
        const QString path = dataPath(sourceDir, QStringLiteral("lookup/unittypes.tsv"));
        Result<QList<TsvRow>> rows = ReadTsv(path);
        if (!rows)
            return rows.error();
        QList<db::Params> params;
        for (const TsvRow& row : rows.value()) {
            // An empty size is stored as null, so a unit without a fixed number of ounces is
            // allowed.
            Result<QVariant> oz = numberCell(row, 1, path, false);
            if (!oz)
                return oz.error();
            params.append({{QString(), row.cells.at(0).trimmed()}, {QString(), oz.value()}});
        }
        s = insertRows(db, QStringLiteral("INSERT INTO UnitTypes (UnitType, OzPerUnit) VALUES (?, ?)"), params);
        if (!s)
            return s;
    }

    // Ingredients: ingredients.tsv first, then every other ingredients*.tsv by name. IDs
    // follow the order of the files; a name seen before is left out.
    {
        QDir lookup(dataPath(sourceDir, QStringLiteral("lookup")));
        QStringList files = lookup.entryList({QStringLiteral("ingredients*.tsv")}, QDir::Files, QDir::Name);
        // The name filter matches ingredients.tsv too, so it is taken from its sorted place and
        // put in front. The first row of a name wins, so its rows take precedence over those of
        // the other files. A new file that sorts between the others shifts the IDs of those after
        // it.
        if (files.removeAll(QStringLiteral("ingredients.tsv")) > 0)
            files.prepend(QStringLiteral("ingredients.tsv"));
        QSet<QString> names;
        QList<db::Params> params;
        qlonglong nextId = 1;
        for (const QString& file : std::as_const(files)) {
            const QString path = lookup.filePath(file);
            Result<QList<TsvRow>> rows = ReadTsv(path);
            if (!rows)
                return rows.error();
            for (const TsvRow& row : rows.value()) {
                const QString name = row.cells.at(0).trimmed();
                if (name.isEmpty())
                    return lineError(path, row.line, QStringLiteral("the ingredient name is empty"));
                // Names are compared without regard to case, within a file and across files. A
                // repeated row is skipped before its other cells are checked and uses up no ID:
                // Gin, gin, Vodka gives Gin 1 and Vodka 2.
                if (names.contains(name.toCaseFolded()))
                    continue;
                names.insert(name.toCaseFolded());
                const QString typeName = row.cells.value(1).trimmed();
                // A blank type is stored as 0, while a type name that ingtypes.tsv does not have
                // stops the build.
                qlonglong typeId = 0;
                if (!typeName.isEmpty()) {
                    const auto it = ingTypeIds.constFind(typeName.toCaseFolded());
                    if (it == ingTypeIds.cend())
                        return lineError(path, row.line, QStringLiteral("unknown ingredient type '%1'").arg(typeName));
                    typeId = it.value();
                }
                const QString unit = row.cells.value(2).trimmed();
                Result<QVariant> price = moneyCell(row, 3, path);
                if (!price)
                    return price.error();
                Result<QVariant> oz = numberCell(row, 4, path, false);
                if (!oz)
                    return oz.error();
                // The order must match the column list of the INSERT below, as the values are
                // bound by position. Selected is not among them and starts at 0 for every
                // ingredient.
                params.append({{QString(), nextId++},
                               {QString(), name},
                               {QString(), typeId},
                               {QString(), unit.isEmpty() ? QVariant() : QVariant(unit)},
                               {QString(), price.value()},
                               {QString(), oz.value()}});
            }
        }
        s = insertRows(db,
                       QStringLiteral("INSERT INTO Ingredients (ID, Ingredient, Type, UnitType, UnitPrice, OzPerUnit, "
                                      "Selected) VALUES (?, ?, ?, ?, ?, ?, 0)"),
                       params);
        if (!s)
            return s;
    }

    // Settings rows, values as written (a value may begin with a blank).
    {
        const QString path = dataPath(sourceDir, QStringLiteral("lookup/settings.tsv"));
        Result<QList<TsvRow>> rows = ReadTsv(path);
        if (!rows)
            return rows.error();
        QList<db::Params> params;
        for (const TsvRow& row : rows.value()) {
            // Exactly two cells are required, so a tab inside a value stops the build instead of
            // cutting the value short.
            if (row.cells.size() != 2)
                return lineError(path, row.line, QStringLiteral("expected a key and a value"));
            params.append({{QString(), row.cells.at(0)}, {QString(), row.cells.at(1)}});
        }
        s = insertRows(db, QStringLiteral("INSERT INTO Constants (Var, Val) VALUES (?, ?)"), params);
        if (!s)
            return s;
    }
    return {};
}

} // namespace detail

namespace {

Status createDatabase(const QString& path, const QString& sourceDir, bool withLookup)
{
    Result<std::unique_ptr<db::Database>> created = detail::CreateFreshFile(path);
    if (!created)
        return created.error();
    db::Database& db = *created.value();
    // Declared after the database, so it is destroyed first, while the connection is still open.
    db::Transaction t(db);
    if (!t.started())
        return t.started();
    Status s = detail::CreateSchema(db, sourceDir);
    // Each step runs only when the one before succeeded, so s carries the first error to the check
    // below.
    if (s && withLookup)
        s = detail::LoadLookupData(db, sourceDir);
    // Comes last, when every name of the build has been written with its key.
    if (s)
        s = db.recordNameKeysCurrent();
    if (!s)
        return s;
    return t.commit();
}

} // namespace

// Makes the tables and stored queries but loads no lookup files.
Status CreateBareDatabase(const QString& path, const QString& sourceDir)
{
    return createDatabase(path, sourceDir, false);
}

// Also loads the lookup tables and settings; no drinks are added.
Status CreateEmptyDatabase(const QString& path, const QString& sourceDir)
{
    return createDatabase(path, sourceDir, true);
}

} // namespace qfx::build
