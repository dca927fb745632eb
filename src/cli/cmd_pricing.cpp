// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-cli prices, price, types, settype: the ingredient price list and the ingredient
// types list, and changing one ingredient's price or type with the dialogs' checks.

#include "cli/commands.h"
#include "cli/jsonoutput.h"

#include "database/drinkstore.h"
#include "common/measures.h"
#include "pricing/ingprices.h"
#include "pricing/ingtypes.h"

#include <QLocale>

using namespace Qt::Literals::StringLiterals;

namespace qfx::cli {

namespace {

// The ingredient of that name, or a message on err.
std::optional<qint64> FindIngredient(CliContext& ctx, db::Database& db, const QString& name)
{
    // The Result wraps an optional, so a lookup that failed and a name without a match are
    // separate cases. Both come back as nullopt with their message already printed, which lets
    // callers return ExitFailure without printing anything more.
    Result<std::optional<qint64>> id = DrinkStore(db).IngredientId(name);
    if (!id) {
        PrintError(ctx.err, id.error());
        return std::nullopt;
    }
    // No return is needed here: the empty optional falls through to the last line and is handed
    // back as it is.
    if (!id.value())
        ErrorLine(ctx.err) << "There is no ingredient named " << DrinkStore::NormalName(name) << ".\n";
    return id.value();
}

} // namespace

// Works on a copy because the --json flag has to be taken out of the words before the rest are
// compared as a whole. Both output forms are made from the same rows, so they differ in format and
// not in content or order.
int RunPrices(CliContext& ctx, const QStringList& given)
{
    QStringList args = given;
    const bool json = TakeJsonFlag(args);
    // The whole list is compared, so exactly one word, --by-price, is accepted. A second word,
    // even --by-price again, makes the comparison false and the next test answers with the usage
    // line.
    const bool byPrice = args == QStringList{u"--by-price"_s};
    if (!args.isEmpty() && !byPrice) {
        ctx.err << UsageLine(u"prices"_s) << '\n';
        return ExitUsage;
    }
    std::unique_ptr<db::Database> db = ctx.openDatabase(db::OpenMode::ReadOnly);
    if (!db)
        return ExitFailure;
    Result<QList<pricing::IngredientPriceRow>> rows = pricing::ReadIngredientPrices(
        *db, byPrice ? pricing::PriceOrder::ByUnitPrice : pricing::PriceOrder::ByIngredient);
    if (!rows) {
        PrintError(ctx.err, rows.error());
        return ExitFailure;
    }
    if (json) {
        QJsonArray out;
        // A row without a price or without ounces gets a JSON null, not 0, so a reader can tell
        // "not entered" from a real zero. Prices go out as plain JSON numbers, independent of the
        // locale.
        for (const pricing::IngredientPriceRow& r : rows.value())
            out.append(QJsonObject{{u"Ingredient"_s, r.ingredient},
                                   {u"UnitType"_s, r.unitType},
                                   {u"UnitPrice"_s, r.unitPrice ? QJsonValue(r.unitPrice->toDouble()) : QJsonValue()},
                                   {u"OzPerUnit"_s, r.ozPerUnit ? QJsonValue(*r.ozPerUnit) : QJsonValue()},
                                   {u"ID"_s, r.id}});
        PrintJson(ctx, out);
        return ExitOk;
    }
    // The default locale shapes the price and ounce columns of the text form; the JSON branch
    // above has already returned by now.
    const QLocale locale;
    ctx.out << "Ingredient\tUnit Type\tUnit Cost\tOZ / Unit\tID\n";
    for (const pricing::IngredientPriceRow& r : rows.value())
        ctx.out << r.ingredient << '\t' << r.unitType << '\t' << pricing::UnitPriceText(r.unitPrice, locale) << '\t'
                << pricing::OzPerUnitText(r.ozPerUnit, locale) << '\t' << r.id << '\n';
    return ExitOk;
}

// The words are the ingredient, unit type, unit cost and ounces per unit, in that order. The last
// three are checked before the database is opened, so a refused entry never opens it for writing.
int RunPrice(CliContext& ctx, const QStringList& args)
{
    if (args.size() != 4) {
        ctx.err << UsageLine(u"price"_s) << '\n';
        return ExitUsage;
    }
    const QLocale locale;
    // On refusal check.price is empty and check.message says why. The same locale is used again
    // for the confirmation line, so input and output follow one set of conventions.
    const pricing::PriceCheck check = pricing::CheckPriceEntry({args[1], args[2], args[3]}, locale);
    if (!check.price) {
        PrintError(ctx.err, check.message);
        return ExitFailure;
    }
    std::unique_ptr<db::Database> db = ctx.openDatabase();
    if (!db)
        return ExitFailure;
    const std::optional<qint64> id = FindIngredient(ctx, *db, args[0]);
    if (!id)
        return ExitFailure;
    Result<bool> stored = pricing::StoreIngredientPrice(*db, *id, *check.price);
    // There are two ways to fail: an error from the store, or a successful call that returns false
    // because the ingredient was not there to update, for instance when it was removed after
    // FindIngredient saw it. The test for an error comes first, since value() may only be asked of
    // a result that succeeded.
    if (!stored || !stored.value()) {
        if (stored)
            PrintError(ctx.err, u"The ingredient is no longer in the database."_s);
        else
            PrintError(ctx.err, stored.error());
        return ExitFailure;
    }
    const pricing::CheckedPrice& p = *check.price;
    // Worked out from the checked values just stored, not read back from the database, and printed
    // below with four decimal places.
    const Money perOunce = PricePerOunce(p.unitPrice, p.ozPerUnit);
    ctx.out << DrinkStore::NormalName(args[0]) << ": " << p.unitType << ", " << p.unitPrice.toCurrencyString(locale)
            << ", " << pricing::OzPerUnitText(p.ozPerUnit, locale) << " ounces (or pieces) per unit; "
            << perOunce.toPlainString(4) << " an ounce\n";
    return ExitOk;
}

// The --json flag is not taken out here as it is in RunPrices, so that word counts as an unknown
// argument and gives the usage line.
int RunTypes(CliContext& ctx, const QStringList& args)
{
    const bool byType = args == QStringList{u"--by-type"_s};
    if (!args.isEmpty() && !byType) {
        ctx.err << UsageLine(u"types"_s) << '\n';
        return ExitUsage;
    }
    std::unique_ptr<db::Database> db = ctx.openDatabase(db::OpenMode::ReadOnly);
    if (!db)
        return ExitFailure;
    Result<QList<pricing::IngredientTypeRow>> rows =
        pricing::ReadIngredientTypes(*db, byType ? pricing::TypeOrder::ByType : pricing::TypeOrder::ByIngredient);
    if (!rows) {
        PrintError(ctx.err, rows.error());
        return ExitFailure;
    }
    ctx.out << "Ingredient\tType\tID\tType ID\n";
    for (const pricing::IngredientTypeRow& r : rows.value())
        ctx.out << r.ingredient << '\t' << r.type << '\t' << r.id << '\t' << r.typeId << '\n';
    return ExitOk;
}

// Turns both names into IDs before anything is written: first the ingredient, then the type. If
// either is unknown the command ends with the database unchanged.
int RunSetType(CliContext& ctx, const QStringList& args)
{
    if (args.size() != 2) {
        ctx.err << UsageLine(u"settype"_s) << '\n';
        return ExitUsage;
    }
    std::unique_ptr<db::Database> db = ctx.openDatabase();
    if (!db)
        return ExitFailure;
    const std::optional<qint64> id = FindIngredient(ctx, *db, args[0]);
    if (!id)
        return ExitFailure;
    Result<QList<pricing::IngTypeEntry>> types = pricing::ReadIngTypes(*db);
    if (!types) {
        PrintError(ctx.err, types.error());
        return ExitFailure;
    }
    // Blanks around the type name are dropped for the search, and the message below shows the same
    // trimmed text, so the user sees exactly what was looked for.
    const std::optional<pricing::IngTypeEntry> type = pricing::FindIngType(types.value(), args[1].trimmed());
    if (!type) {
        ErrorLine(ctx.err) << "There is no ingredient type named " << args[1].trimmed() << ".\n";
        return ExitFailure;
    }
    Result<bool> stored = pricing::SetIngredientType(*db, *id, type->id);
    if (!stored || !stored.value()) {
        if (stored)
            PrintError(ctx.err, u"The ingredient is no longer in the database."_s);
        else
            PrintError(ctx.err, stored.error());
        return ExitFailure;
    }
    // Prints the type's name as the types list spells it, not as it was typed.
    ctx.out << DrinkStore::NormalName(args[0]) << ": " << type->name << " (type " << type->id << ")\n";
    return ExitOk;
}

const CliRegistration kPricesCommand{
    {u"prices", u"[--by-price]",
     u"list every ingredient's unit type, unit cost and ounces per unit (--json: as one\nJSON document)", 120,
     RunPrices}};
const CliRegistration kPriceCommand{
    {u"price", u"INGREDIENT UNITTYPE UNITCOST OZPERUNIT", u"store an ingredient's purchase price", 121, RunPrice}};
const CliRegistration kTypesCommand{
    {u"types", u"[--by-type]", u"list every ingredient with its ingredient type", 122, RunTypes}};
const CliRegistration kSetTypeCommand{
    {u"settype", u"INGREDIENT TYPE", u"give an ingredient another ingredient type", 123, RunSetType}};

} // namespace qfx::cli
