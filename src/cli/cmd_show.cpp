// quaffix-cli show: a drink as the main window's display shows it.

#include "cli/commands.h"
#include "database/settings.h"
#include "mainwindow/drinkdisplay.h"
#include "common/glasses.h"

using namespace Qt::Literals::StringLiterals;

namespace qfx::cli {

int RunShow(CliContext& ctx, const QStringList& args)
{
    const QString name = args.join(u' ');
    if (name.isEmpty()) {
        ctx.err << UsageLine(u"show"_s) << '\n';
        return ExitUsage;
    }
    std::unique_ptr<db::Database> db = ctx.openDatabase(db::OpenMode::ReadOnly);
    if (!db)
        return ExitFailure;
    Result<db::QueryDef> lookup = db->queryDef(QStringLiteral("DrinkLookup"));
    if (!lookup) {
        ctx.err << lookup.error().text << " - " << lookup.error().code << '\n';
        return ExitFailure;
    }
    std::unique_ptr<db::Recordset> ds;
    Status ran = display::RunDrinkLookup(lookup.value(), ds, name);
    if (!ran) {
        ctx.err << ran.error().text << " - " << ran.error().code << '\n';
        return ExitFailure;
    }
    const settings::MainSettings s = settings::ReadMainSettings(*db);
    const display::DisplaySettings shown{s.highlightMissing, s.highlightColor, s.metricMeasures};
    const std::optional<display::DrinkDisplay> d = display::ReadDrinkDisplay(*ds, shown);
    if (!d) {
        ctx.err << "quaffix-cli: no drink is named '" << name << "'\n";
        return ExitFailure;
    }

    ctx.out << "Drink Name:         " << d->name << '\n';
    ctx.out << "Drink Category:     " << d->type << '\n';
    ctx.out << "Drink Price:        " << d->price << '\n';
    ctx.out << "Approx. Pour Cost:  " << d->cost << '\n';
    ctx.out << "Ingredients:        (* written in the highlight colour)\n";
    for (const display::IngredientLine& line : d->lines)
        ctx.out << (line.highlighted() ? "  * " : "    ") << line.text << '\n';
    ctx.out << "Recipe:\n";
    const QStringList recipe = d->description.split(u'\n');
    for (QString l : recipe) {
        if (l.endsWith(u'\r'))
            l.chop(1);
        ctx.out << "    " << l << '\n';
    }
    ctx.out << "Glass:              " << d->glassTypeText;
    if (const std::optional<int> glass = display::GlassToDraw(d->glassNumber))
        ctx.out << " (picture " << *glass << ", " << GlassName(*glass) << ")\n";
    else
        ctx.out << " (no picture: the display keeps the glass it showed)\n";
    ctx.out << "Mark:               ";
    if (!d->marked)
        ctx.out << "empty (the mark controls keep their state)\n";
    else
        ctx.out << (*d->marked ? "marked\n" : "not marked\n");
    return ExitOk;
}

const CliRegistration kShowCommand{{u"show", u"NAME", u"print a drink as the main window shows it", 60, RunShow}};

} // namespace qfx::cli
