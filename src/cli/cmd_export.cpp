// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"

#include "exchange/dxexport.h"
#include "exchange/exportall.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace qfx::cli {

namespace {

// export FILE (--marked | --category NAME | --all | NAME...): the export dialog's choices
// (and every drink, in name order). A name for which DrinkLookup gives no row (no such
// drink, or a drink without ingredient lines) is reported on stderr and skipped; the other
// drinks are still written, and the exit code is then ExitFailure. A file that cannot be
// written gives the export dialog's message, and an old file stays as it was.
int RunExport(CliContext& ctx, const QStringList& args)
{
    // The file name and at least one choice or drink name are needed, so a lone FILE gives the
    // usage line before the database is opened.
    if (args.size() < 2) {
        ctx.err << UsageLine(u"export"_s) << '\n';
        return ExitUsage;
    }
    const QString& fileName = args.first();
    std::unique_ptr<db::Database> db = ctx.openDatabase(db::OpenMode::ReadOnly);
    if (!db)
        return ExitFailure;

    // Everything after the file name is taken as drink names, and the option branches below
    // replace that list. Holding a Result lets each branch store its error here, so one test after
    // the branches reports a failed lookup before the file is touched.
    Result<QStringList> names = args.mid(1);
    // The exact argument count matters: "FILE --marked Daiquiri" has three arguments, matches none
    // of the three options and ends in the usage branch instead of dropping the extra word.
    if (args[1] == u"--marked" && args.size() == 2) {
        names = exchange::MarkedDrinkNames(*db);
    } else if (args[1] == u"--all" && args.size() == 2) {
        Result<db::QueryDef> all = db->queryDef(u"ShowAllName"_s);
        // The list still holds the word "--all" from the start, so it must be emptied before the
        // rows are appended; otherwise "--all" would be looked up as a drink name.
        names = all ? Result<QStringList>(QStringList()) : Result<QStringList>(all.error());
        if (all) {
            Result<db::Rows> rows = db->select(all->sql());
            if (!rows)
                names = rows.error();
            else
                for (qint64 r = 0; r < rows->count; ++r)
                    names->append(rows->at(r, 0).toString());
        }
    } else if (args[1] == u"--category" && args.size() == 3) {
        Result<QList<exchange::Category>> cats = exchange::SortedCategories(*db);
        if (!cats) {
            names = cats.error();
        } else {
            // Letter case is ignored, and the first match in the sorted list wins. The id found
            // here, not the typed word, then selects the drinks.
            const auto found = std::find_if(cats->cbegin(), cats->cend(), [&](const exchange::Category& c) {
                return c.name.compare(args[2], Qt::CaseInsensitive) == 0;
            });
            if (found == cats->cend()) {
                ErrorLine(ctx.err) << exchange::NoCategoryMessage() << ": no category is named '" << args[2] << "'\n";
                return ExitFailure;
            }
            names = exchange::CategoryDrinkNames(*db, found->id);
        }
    } else if (args[1].startsWith(u"--")) {
        ctx.err << UsageLine(u"export"_s) << '\n';
        return ExitUsage;
    }
    if (!names) {
        PrintError(ctx.err, names.error());
        return ExitFailure;
    }
    Result<exchange::ExportCount> written = exchange::ExportDrinkFile(*db, fileName, names.value());
    if (!written) {
        // Two messages go out on failure: the general one about the file name, then the actual
        // cause.
        PrintError(ctx.err, exchange::NotValidFileNameMessage(fileName));
        PrintError(ctx.err, written.error());
        return ExitFailure;
    }
    // These notices come after the writing, so names not found do not stop the rest. With three
    // names and one missing, the file is written, the missing name goes to stderr and the exit
    // code is ExitFailure.
    for (const QString& n : written->missing)
        ErrorLine(ctx.err) << "no drink named '" << n << "' with ingredient lines\n";
    for (const QString& n : written->folded)
        ErrorLine(ctx.err) << exchange::FoldedNotice(n) << '\n';
    if (written->utf8)
        ErrorLine(ctx.err) << Utf8WrittenNotice(fileName) << '\n';
    ctx.out << "Drinks exported: " << written->written << '\n';
    return written->missing.isEmpty() ? ExitOk : ExitFailure;
}

// Takes exactly one argument, the target file, and offers no choice of drinks. It prints nothing
// on stdout when it succeeds.
int RunExportText(CliContext& ctx, const QStringList& args)
{
    if (args.size() != 1) {
        ctx.err << UsageLine(u"export-text"_s) << '\n';
        return ExitUsage;
    }
    std::unique_ptr<db::Database> db = ctx.openDatabase(db::OpenMode::ReadOnly);
    if (!db)
        return ExitFailure;
    // WriteTextListing reports through this flag, which is read only after the call has succeeded.
    bool utf8 = false;
    if (Status s = exchange::WriteTextListing(*db, args.first(), {}, &utf8); !s) {
        PrintError(ctx.err, s.error());
        return ExitFailure;
    }
    if (utf8)
        ErrorLine(ctx.err) << Utf8WrittenNotice(args.first()) << '\n';
    return ExitOk;
}

// The folder is optional, so no argument is valid here and only a second one gives the usage line.
int RunExportCsv(CliContext& ctx, const QStringList& args)
{
    if (args.size() > 1) {
        ctx.err << UsageLine(u"export-csv"_s) << '\n';
        return ExitUsage;
    }
    std::unique_ptr<db::Database> db = ctx.openDatabase(db::OpenMode::ReadOnly);
    if (!db)
        return ExitFailure;
    // Without a folder: the folder of the database, as the dialog writes them.
    const QString folder = args.isEmpty() ? QFileInfo(ctx.dbPath).absolutePath() : args.first();
    // Filled in by WriteCsvFiles: the file names to list on stdout, and those to name in the UTF-8
    // notice.
    exchange::CsvWritten written;
    if (Status s = exchange::WriteCsvFiles(*db, folder, {}, &written); !s) {
        PrintError(ctx.err, s.error());
        return ExitFailure;
    }
    // Only the files written: a table without rows leaves its old file alone.
    for (const QString& f : written.files)
        ctx.out << QDir::toNativeSeparators(QDir(folder).filePath(f)) << '\n';
    // One notice covers all such files, their names joined with commas. It goes to stderr, so
    // stdout holds nothing but paths, one a line.
    if (!written.utf8.isEmpty())
        ErrorLine(ctx.err) << Utf8WrittenNotice(written.utf8.join(u", "_s)) << '\n';
    return ExitOk;
}

} // namespace

// The Run functions have internal linkage, so other source files can reach them only through the
// pointers handed over in these registrations.
const CliRegistration kExportCommand{{u"export", u"FILE (--marked | --category NAME | --all | NAME...)",
                                      u"write drinks to a Drink Exchange file: the marked drinks, a category,\n"
                                      u"every drink, or the named drinks",
                                      40, RunExport}};
const CliRegistration kExportTextCommand{{u"export-text", u"FILE",
                                          u"write every drink as a text listing (Export All Drinks, ASCII text)", 41,
                                          RunExportText}};
const CliRegistration kExportCsvCommand{{u"export-csv", u"[FOLDER]",
                                         u"write DRINKS.CSV, DRINKING.CSV and INGREDNT.CSV (into the database's\n"
                                         u"folder unless FOLDER is given)",
                                         42, RunExportCsv}};

} // namespace qfx::cli
