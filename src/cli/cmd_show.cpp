// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-cli show: a drink as the main window's display shows it.

#include "cli/commands.h"
#include "drinks/drinkdisplay.h"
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
    Result<std::optional<display::DrinkDisplay>> d = display::LookupDrinkDisplay(*db, name);
    if (!d) {
        PrintError(ctx.err, d.error());
        return ExitFailure;
    }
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
    if (!d.value()->marked)
        ctx.out << "empty (the mark controls keep their state)\n";
    else
        ctx.out << (*d.value()->marked ? "marked\n" : "not marked\n");
    return ExitOk;
}

const CliRegistration kShowCommand{{u"show", u"NAME", u"print a drink as the main window shows it", 60, RunShow}};

} // namespace qfx::cli
