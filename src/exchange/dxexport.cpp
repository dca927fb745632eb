// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/dxexport.h"

#include "common/checkedfile.h"
#include "common/textfile.h"

#include "database/engine.h"
#include "database/textmatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace qfx::exchange {

namespace {

// Only the first column of each row is taken, so the query must put the name there; order and
// duplicates stay as the query gives them, and no rows give an empty list, not an error.
Result<QStringList> namesOf(db::Database& db, const QString& sql, const db::Params& params = {})
{
    Result<db::Rows> rows = db.select(sql, params);
    if (!rows)
        return rows.error();
    QStringList names;
    names.reserve(rows->count);
    for (qint64 r = 0; r < rows->count; ++r)
        names << rows->at(r, 0).toString();
    return names;
}

} // namespace

Result<QStringList> MarkedDrinkNames(db::Database& db)
{
    Result<db::QueryDef> qd = db.queryDef(QStringLiteral("ShowAllMarked"));
    if (!qd)
        return qd.error();
    // The query's text comes from the file: it runs only once the engine has checked it.
    if (Status ok = qd->check(); !ok)
        return ok.error();
    return namesOf(db, qd->sql());
}

Result<QStringList> CategoryDrinkNames(db::Database& db, qint64 nCat)
{
    // The order by rowid is spelled out because SQL promises no order without it. The parameter's
    // name is empty because ?1 is a numbered placeholder.
    return namesOf(db, QStringLiteral("SELECT Name FROM Drinks WHERE drinkType = ?1 ORDER BY rowid"),
                   {{QString(), nCat}});
}

Result<QList<Category>> SortedCategories(db::Database& db)
{
    Result<db::Rows> rows = db.select(QStringLiteral("SELECT TypeID, Type FROM DrinkTypes"));
    if (!rows)
        return rows.error();
    // Each sort key is made once per category here instead of twice in every comparison.
    QList<std::pair<QString, Category>> keyed;
    for (qint64 r = 0; r < rows->count; ++r) {
        const QString name = rows->at(r, 1).toString();
        keyed.append({SortKey(name), Category{rows->at(r, 0).toLongLong(), name}});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        // Names with equal keys fall back to a plain comparison of the names, so their order does
        // not hang on the order of the rows; the stable sort matters only for identical names.
        return a.first != b.first ? a.first < b.first : a.second.name < b.second.name;
    });
    QList<Category> cats;
    for (auto& k : keyed)
        cats.append(std::move(k.second));
    return cats;
}

namespace {

// One pass of the export in one encoding; nullopt when the drinks need UTF-8 and the pass
// wrote Windows-1252 (the file is then dropped).
Result<std::optional<ExportCount>> ExportPass(db::Database& db, const QString& path, const QStringList& names,
                                              TextEncoding encoding)
{
    std::unique_ptr<CheckedFile> file = CheckedFile::Open(path);
    if (file->Failed())
        return Error{ErrFileNotCreated, file->Why()};
    // One read transaction for the whole run: the file is locked and checked once, not once
    // a drink, and the pages read stay valid from drink to drink.
    db::Transaction reading(db, db::TransactionUse::Reads);
    DXWriter writer(db, file->Device());
    // The encoding must be set before the header is written, since WriteHeader puts the byte-order
    // mark first for UTF-8.
    writer.setEncoding(encoding);
    if (Status s = writer.WriteHeader(); !s)
        return s.error();
    ExportCount count;
    for (const QString& name : names) {
        Result<bool> written = writer.ExportDrink(name);
        // ExportDrink reports a character outside Windows-1252 as an error too, so the flag is
        // tested before the general error return; otherwise the export would fail instead of
        // starting over in UTF-8.
        if (!written && writer.needsUtf8()) {
            file->Cancel();
            return std::optional<ExportCount>();
        }
        if (!written)
            return written.error();
        // False means the lookup gave no row for the name: it is noted and the run goes on.
        if (!written.value())
            count.missing << name;
    }
    if (Status s = file->Commit(); !s)
        return Error{ErrFile, file->Why()};
    // Windows-1252 bytes that all happen to be UTF-8 ("Ã©") would be read back as UTF-8:
    // such a file is written again, as UTF-8 behind its mark.
    if (encoding == TextEncoding::Cp1252) {
        // The check reads the file back from its path, so it has to follow Commit. In the example,
        // "Ã©" is the bytes C3 A9, which UTF-8 reads as "é".
        QFile written(path);
        if (written.open(QIODevice::ReadOnly) && DetectTextFile(written.readAll()).encoding == TextEncoding::Utf8)
            return std::optional<ExportCount>();
    }
    // In a finished pass every name was either written or missing, so the two counts add up to the
    // names given, a repeated name counting each time.
    count.written = writer.drinksWritten();
    count.folded = writer.foldedDrinks();
    count.utf8 = encoding == TextEncoding::Utf8;
    return std::optional<ExportCount>(count);
}

} // namespace

// An empty pass leads to the next encoding, an error ends the export at once. Both reasons for an
// empty pass apply to Windows-1252 only, so the UTF-8 pass gives a count or an error and the
// return after the loop is a fallback. An empty list of names still gives a file with its header.
Result<ExportCount> ExportDrinkFile(db::Database& db, const QString& path, const QStringList& names)
{
    // Windows-1252 first, as other installations read it; UTF-8 only when a drink needs it.
    for (const TextEncoding encoding : {TextEncoding::Cp1252, TextEncoding::Utf8}) {
        Result<std::optional<ExportCount>> pass = ExportPass(db, path, names, encoding);
        if (!pass)
            return pass.error();
        if (pass.value())
            return *pass.value();
    }
    return Error{ErrFile, QCoreApplication::translate("DXExport", "The drinks could not be written in UTF-8")};
}

QString DefaultExportPath(const QString& databasePath)
{
    // A database at /srv/bar/my.db gives /srv/bar/drinks.qdx; a relative path is first resolved
    // against the current directory.
    return QDir::toNativeSeparators(QFileInfo(databasePath).absoluteDir().filePath(QStringLiteral("drinks.qdx")));
}

QString EmptyExportNameMessage()
{
    return QCoreApplication::translate("DXExport", "Please anter a file name.");
}

QString FoldedNotice(const QString& drinkName)
{
    return QCoreApplication::translate("DXExport",
                                       "The drink \"%1\" has a line break in its name, category, an ingredient or "
                                       "an amount; the file holds a space for it.")
        .arg(drinkName);
}

QString ReplaceQuestion(const QString& path)
{
    return QCoreApplication::translate("DXExport", "The file %1 already exists.  Do you want to replace this file?")
        .arg(QFileInfo(path).fileName());
}

QString NoCategoryMessage()
{
    return QCoreApplication::translate("DXExport", "Please select the category of drink to export");
}

QString NotValidFileNameMessage(const QString& enteredName)
{
    return QCoreApplication::translate("DXExport", "The file %1 is not a valid file name.").arg(enteredName);
}

QString EmptyImportNameMessage()
{
    return QCoreApplication::translate("DXImport", "Please enter the name of the file to import.");
}

QString ImportFile(db::Database& db, const QString& path, DXCounters& counters, const DXProgress& progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return DXCouldNotOpenMessage(path);
    DXReader reader(file);
    // CheckHeader has to run before DXImport: it settles the encoding and consumes the two header
    // lines, leaving the device at the first separator.
    const DXHeader header = reader.CheckHeader();
    if (header != DXHeader::Valid)
        return DXHeaderMessage(header, path);
    const DXImportEnd end = reader.DXImport(db, counters, progress);
    // Drinks committed before a failure stay in the database and in counters, even though the
    // message then opens with the could-not-open text.
    QString message =
        end.failed() ? DXCouldNotOpenMessage(path) + QStringLiteral("\n\n") + DXStopMessage(end) : DXStopMessage(end);
    // Notices are added however the reading ended, so a file read to its end still gives a message
    // when drinks were left out or changed. The blank line goes in only when there is text before
    // it.
    if (const QString notices = DXNoticesMessage(end); !notices.isEmpty())
        message += (message.isEmpty() ? QString() : QStringLiteral("\n\n")) + notices;
    return message;
}

} // namespace qfx::exchange
