// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-cli show: a drink as the main window's display shows it.

#include "cli/commands.h"
#include "cli/jsonoutput.h"
#include "drinks/drinkdisplay.h"
#include "common/glasses.h"

using namespace Qt::Literals::StringLiterals;

namespace qfx::cli {

namespace {

// The drink's DrinkLookup rows as one object: the drink's own columns from its first row,
// and "Lines" with the columns of each ingredient line.
int ShowJson(CliContext& ctx, db::Database& db, const QString& name)
{
    Result<db::QueryDef> qd = db.queryDef(u"DrinkLookup"_s);
    if (!qd) {
        PrintError(ctx.err, qd.error());
        return ExitFailure;
    }
    // The name travels as a query parameter, not as part of the query text, so a quote in a
    // drink's name needs no escaping. It has to be set before the recordset is opened.
    qd->setParameter(u"DrinkName"_s, name);
    Result<std::unique_ptr<db::Recordset>> rs = qd->openRecordset(db::RecordsetKind::Snapshot);
    if (!rs) {
        PrintError(ctx.err, u"DrinkLookup: "_s, rs.error());
        return ExitFailure;
    }
    const QJsonArray rows = JsonRows(*rs.value());
    // A query that finds nothing gives an empty array, not an error. Reporting it here also
    // guarantees the first row taken below.
    if (rows.isEmpty()) {
        ErrorLine(ctx.err) << "no drink is named '" << name << "'\n";
        return ExitFailure;
    }
    // These columns belong to an ingredient line; the others are taken once, from the first row.
    // The match is exact, case included. A per-line column that is not listed here would end up in
    // the drink object with its first row's value only.
    static const QStringList lineColumns{u"Ingredient"_s, u"amount"_s, u"MetricAmount"_s,
                                         u"measure"_s,    u"ID"_s,     u"Selected"_s};
    QJsonObject drink;
    const QJsonObject first = rows.first().toObject();
    for (auto it = first.begin(); it != first.end(); ++it)
        if (!lineColumns.contains(it.key()))
            drink.insert(it.key(), it.value());
    QJsonArray lines;
    for (const auto& row : rows) {
        QJsonObject line;
        const QJsonObject r = row.toObject();
        // A null column is still present, as JSON null, so only a column the query does not return
        // is left out of the line.
        for (const QString& c : lineColumns)
            if (r.contains(c))
                line.insert(c, r.value(c));
        lines.append(line);
    }
    drink.insert(u"Lines"_s, lines);
    PrintJson(ctx, drink);
    return ExitOk;
}

} // namespace

// Prints one drink as text, or hands over to ShowJson. The words left once the flag is out are
// joined into a single name, so "show Gin Fizz --json" looks up "Gin Fizz" without quotes.
int RunShow(CliContext& ctx, const QStringList& given)
{
    // A copy, because TakeJsonFlag removes the flag from the list it is given; it must run before
    // the join, or "--json" would become part of the name.
    QStringList args = given;
    const bool json = TakeJsonFlag(args);
    const QString name = args.join(u' ');
    if (name.isEmpty()) {
        ctx.err << UsageLine(u"show"_s) << '\n';
        return ExitUsage;
    }
    std::unique_ptr<db::Database> db = ctx.openDatabase(db::OpenMode::ReadOnly);
    if (!db)
        return ExitFailure;
    if (json)
        return ShowJson(ctx, *db, name);
    Result<std::optional<display::DrinkDisplay>> d = display::LookupDrinkDisplay(*db, name);
    if (!d) {
        PrintError(ctx.err, d.error());
        return ExitFailure;
    }
    // The answer has two levels: the Result above fails on an error, while a success that holds
    // nothing means the name was not found.
    if (!d.value()) {
        ErrorLine(ctx.err) << "no drink is named '" << name << "'\n";
        return ExitFailure;
    }

    ctx.out << "Drink Name:         " << d.value()->name << '\n';
    ctx.out << "Drink Category:     " << d.value()->type << '\n';
    ctx.out << "Drink Price:        " << d.value()->price << '\n';
    ctx.out << "Approx. Pour Cost:  " << d.value()->cost << '\n';
    ctx.out << "Ingredients:        (* written in the highlight colour)\n";
    for (const display::IngredientLine& line : d.value()->lines)
        ctx.out << (line.highlighted() ? "  * " : "    ") << line.text << '\n';
    ctx.out << "Recipe:\n";
    // Splitting at the line feed and dropping one trailing carriage return handles both kinds of
    // line end: "Stir\r\nServe" gives "Stir" and "Serve". An empty recipe still prints one line,
    // holding just the indent.
    const QStringList recipe = d.value()->description.split(u'\n');
    for (QString l : recipe) {
        if (l.endsWith(u'\r'))
            l.chop(1);
        ctx.out << "    " << l << '\n';
    }
    ctx.out << "Glass:              " << d.value()->glassTypeText;
    if (const std::optional<int> glass = display::GlassToDraw(d.value()->glassNumber))
        ctx.out << " (picture " << *glass << ", " << GlassName(*glass) << ")\n";
    else
        ctx.out << " (no picture: the display keeps the glass it showed)\n";
    ctx.out << "Mark:               ";
    // marked has three states, nothing, true and false, so emptiness is tested before the value is
    // read.
    if (!d.value()->marked)
        ctx.out << "empty (the mark controls keep their state)\n";
    else
        ctx.out << (*d.value()->marked ? "marked\n" : "not marked\n");
    return ExitOk;
}

const CliRegistration kShowCommand{{u"show", u"NAME",
                                    u"print a drink as the main window shows it (--json: its DrinkLookup\ncolumns, "
                                    u"the lines in \"Lines\")",
                                    60, RunShow}};

} // namespace qfx::cli
