// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/drinkeditor.h"

#include "database/settings.h"
#include "database/textmatch.h"
#include "pricing/pricerule.h"

#include "common/fieldtext.h"
#include "common/numbers.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>

namespace qfx::editing {

namespace {

// Input the editor turns down carries ErrEditorRefused and a text for the user, while database
// errors are passed on with their own code, so a caller can tell the two apart by the code.
Error Refused(const QString& text)
{
    return Error{ErrEditorRefused, text};
}

// A text its field cannot hold, refused with a message naming the field.
std::optional<Error> RefusedText(fieldtext::Field field, const QString& text)
{
    const fieldtext::Problem problem = fieldtext::Check(field, text);
    if (problem == fieldtext::Problem::None)
        return std::nullopt;
    return Refused(fieldtext::ProblemMessage(field, problem, text));
}

// A null, an invalid variant and text that does not convert all give an empty result instead of 0,
// so a missing value is never taken for a stored zero.
std::optional<double> OptionalDouble(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// Narrows to single precision, the form in which ounces are held. LoadDrinkForEdit therefore also
// keeps the double from the same column, because the narrowing cannot be undone.
std::optional<float> OptionalFloat(const QVariant& v)
{
    const std::optional<double> d = OptionalDouble(v);
    return d ? std::optional<float>(static_cast<float>(*d)) : std::nullopt;
}

// A plain number with at most three decimals and no trailing zeros.
QString PlainNumber(double value)
{
    // Three decimals are printed first and then trimmed from the right: 1.5 goes from "1.500" to
    // "1.5", and 10 goes from "10.000" through "10." to "10". The test for a point ends the loop
    // there, otherwise the zero of "10" would be cut too.
    QString s = QString::number(value, 'f', 3);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    // A tiny negative value such as -0.0001 prints as "-0.000" and is trimmed to "-0", which is
    // shown as plain zero.
    if (s == u"-0")
        s = QStringLiteral("0");
    return s;
}

// Centilitres in one of each measure of volume; the others have no metric form of their own.
std::optional<double> CentilitresPer(MeasureUnit unit)
{
    // The factors are rounded bar measures built on 3 cl to the ounce, so a jigger of 4.5 cl is
    // one and a half ounces. MetricAmountText uses the same 3 cl when it has only ounces to go by,
    // and the two must stay in step. Litres land in the default branch, so the caller has to deal
    // with them before asking here.
    switch (unit) {
    case MeasureUnit::Teaspoon:
        return 0.5;
    case MeasureUnit::Tablespoon:
        return 1.5;
    case MeasureUnit::Ounce:
        return 3.0;
    case MeasureUnit::Jigger:
        return 4.5;
    case MeasureUnit::Cup:
        return 24.0;
    case MeasureUnit::Pint:
        return 48.0;
    case MeasureUnit::Fifth:
        return 75.0;
    case MeasureUnit::Quart:
        return 95.0;
    case MeasureUnit::HalfGal:
        return 175.0;
    case MeasureUnit::Gallon:
        return 380.0;
    case MeasureUnit::CL:
        return 1.0;
    default:
        return std::nullopt;
    }
}

} // namespace

QString DisplayText(const QString& amountText, const QString& ingredient)
{
    const QString amount = amountText.trimmed();
    // Without an amount the ingredient stands alone, with no leading space.
    return amount.isEmpty() ? ingredient : amount + u' ' + ingredient;
}

// ---- price rules ------------------------------------------------------------------------

int PriceSettings::roundingIndex() const
{
    // Only the reading is checked, not the range. Text that is no whole number gives 0, the first
    // rounding step, while a number outside the list comes back as it is, so it must be checked
    // before it indexes RoundingSteps().
    bool ok = false;
    const int n = roundTo.trimmed().toInt(&ok);
    return ok ? n : 0;
}

double PriceSettings::percent() const
{
    // Text that does not read as a number counts as a markup of 0 percent.
    return numbers::ReadStoredNumber(markupPercent).value_or(0.0);
}

std::optional<Money> PriceSettings::minimum() const
{
    // The word is matched exactly, capital included. Other text goes through the money reader, and
    // when that finds no amount the result is likewise no minimum.
    if (minPrice.trimmed() == u"None")
        return std::nullopt;
    return ReadMoneyText(minPrice);
}

PriceSettings LoadPriceSettings(db::Database& db)
{
    // A setting without a value becomes an empty text and nothing is reported. The accessors give
    // such texts a meaning later: an empty roundTo, for instance, yields index 0.
    PriceSettings s;
    s.markupOption = settings::ReadSettingValue(db, settings::KeyMarkupOpt()).value_or(QString());
    s.markupPercent = settings::ReadSettingValue(db, settings::KeyMarkupPct()).value_or(QString());
    s.roundTo = settings::ReadSettingValue(db, settings::KeyRoundTo()).value_or(QString());
    s.minPrice = settings::ReadSettingValue(db, settings::KeyMinPrice()).value_or(QString());
    return s;
}

QString PriceDescription(const PriceSettings& s)
{
    // With no calculation from cost, the percentage, rounding and minimum play no part, so this
    // text mentions none of them.
    if (!s.priceFromCost())
        return QCoreApplication::translate(
            "Editing", "The Drink Price is not being calculated because Markup from Current Price is "
                       "selected.  Click on Price Settings below to change the rules for calculating the "
                       "drink price.");
    const QList<Money>& steps = RoundingSteps();
    int index = s.roundingIndex();
    // An index outside the list leaves prices unrounded, as the last step does.
    if (index < 0 || index >= steps.size())
        index = kNoRoundingIndex;
    const QString step = steps[index].toCurrencyString();
    // A missing minimum row means no minimum, as "None" does.
    if (s.minPrice.trimmed().isEmpty() || s.minPrice.trimmed() == u"None")
        return QCoreApplication::translate(
                   "Editing", "The Drink Price is being calculated based on a markup of %1% from the cost.  "
                              "The price is being rounded to the nearest %2 with no minimum price.")
            .arg(s.markupPercent, step);
    // The values go in through a single arg call, which fills all the places in one pass; chained
    // calls could replace a "%2" that happened to stand inside a setting. The second percent sign
    // in "%1%" is literal text.
    return QCoreApplication::translate("Editing",
                                       "The Drink Price is being calculated based on a markup of %1% from the cost.  "
                                       "The price is being rounded to the nearest %2 with a minimum price of %3.")
        .arg(s.markupPercent, step, s.minPrice);
}

CostAndPrice WorkOutPrice(const QList<IngredientEntry>& lines, const PriceSettings& settings)
{
    // The cost is worked out in any case. The price is set only when the settings derive it from
    // the cost; otherwise the result keeps the price it was constructed with, and the caller must
    // not read that as a calculated one.
    CostAndPrice r;
    QList<CostLine> costLines;
    costLines.reserve(lines.size());
    for (const IngredientEntry& line : lines)
        costLines << line.costLine();
    r.cost = DrinkPourCost(costLines);
    if (settings.priceFromCost())
        r.price = DrinkPrice(r.cost, settings.percent(), settings.minimum(), settings.roundingIndex());
    return r;
}

std::optional<Money> ReadMoneyText(const QString& text)
{
    // What the editor shows in the current locale ("1.001,25 €") or the C form.
    return numbers::ReadMoney(text);
}

QString MetricAmountText(const QString& amountText, std::optional<float> ounces)
{
    // An empty amount gives an empty text even when ounces are known. Otherwise the written amount
    // decides and the ounces are only the fallback for text that does not parse.
    const QString amount = amountText.trimmed();
    if (amount.isEmpty())
        return {};
    // The written measure is converted directly: 2 ounces give 2 * 3.0, "6 cl", half a teaspoon
    // gives "0.25 cl", and 3 litres stay "3 l".
    if (const auto parsed = ParseAmountText(amount)) {
        const auto [value, unit] = *parsed;
        if (unit == MeasureUnit::Liter)
            return PlainNumber(value) + QStringLiteral(" l");
        if (const std::optional<double> cl = CentilitresPer(unit))
            return PlainNumber(value * *cl) + QStringLiteral(" cl");
        return amount; // ml, dashes, splashes and pieces read the same in both measures
    }
    // The text could not be parsed, so the ounce count is used: 1.5 ounces become "4.5 cl". With
    // neither, there is no metric form and the result is empty.
    if (ounces)
        return PlainNumber(static_cast<double>(*ounces) * 3.0) + QStringLiteral(" cl");
    return {};
}

// ---- opening a drink ------------------------------------------------------------------

Result<std::optional<EditorDrink>> LoadDrinkForEdit(db::Database& db, const QString& name)
{
    DrinkStore store(db);
    // There are three outcomes to keep apart: an error from the database, a successful result
    // holding nothing when no drink has the name, and the drink itself.
    Result<std::optional<qint64>> id = store.DrinkId(name);
    if (!id)
        return id.error();
    if (!id.value())
        return std::optional<EditorDrink>();
    const db::Params byId{{QString(), *id.value()}};
    // A drinkType that names no category is no category, as the display shows it.
    Result<db::Rows> head = db.select(
        QStringLiteral("SELECT D.Name, D.Description, D.GlassType, coalesce(T.TypeID, 0), D.Price, D.cost "
                       "FROM Drinks AS D LEFT JOIN DrinkTypes AS T ON T.TypeID = D.drinkType AND D.drinkType <> 0 "
                       "WHERE D.ID = ?1"),
        byId);
    if (!head)
        return head.error();
    // The identifier was found a moment ago but its row is gone, which counts as no such drink and
    // not as an error.
    if (head->count == 0)
        return std::optional<EditorDrink>();
    EditorDrink d;
    d.id = *id.value();
    d.name = head->at(0, 0).toString();
    d.description = head->at(0, 1).toString();
    d.glass = head->at(0, 2).toInt();
    d.categoryId = head->at(0, 3).toLongLong();
    // Price and cost stay optional here. SaveDrink relies on that to write a missing amount back
    // as missing instead of as zero.
    d.price = Money::fromVariant(head->at(0, 4));
    d.cost = Money::fromVariant(head->at(0, 5));

    // The left join keeps lines whose ingredient no longer exists; for them I.ID is null, which
    // the loop tests in column 7. Lines sharing a seq fall back on rowid, so their order is still
    // defined.
    Result<db::Rows> lines = db.select(
        QStringLiteral("SELECT R.amount, R.MetricAmount, R.measure, R.IngID, I.Ingredient, I.UnitPrice, I.OzPerUnit, "
                       "I.ID FROM DrinkRel AS R LEFT JOIN Ingredients AS I ON I.ID = R.IngID "
                       "WHERE R.DrinkID = ?1 ORDER BY R.seq, R.rowid"),
        byId);
    if (!lines)
        return lines.error();
    for (qint64 r = 0; r < lines->count; ++r) {
        IngredientEntry e;
        e.amountText = lines->at(r, 0).toString();
        if (!lines->at(r, 1).isNull())
            e.storedMetric = lines->at(r, 1).toString();
        e.ounces = OptionalFloat(lines->at(r, 2));
        // The same column as the ounces, but in double precision. SaveDrink writes this value
        // back, so a line that was not touched does not drift through the conversion to float.
        e.storedMeasure = OptionalDouble(lines->at(r, 2));
        e.ingredientId = lines->at(r, 3).toLongLong();
        e.ingredient = lines->at(r, 4).toString();
        e.displayText = DisplayText(e.amountText, e.ingredient);
        // A line whose ingredient is missing costs nothing.
        if (!lines->at(r, 7).isNull()) {
            e.unitPrice = Money::fromVariant(lines->at(r, 5));
            e.ozPerUnit = OptionalDouble(lines->at(r, 6));
        }
        // Must follow the price fields and the ounces, since costLine() is taken from the entry as
        // it stands at this point.
        e.lineCost = DrinkPourCost({e.costLine()});
        d.lines << e;
    }
    return std::optional<EditorDrink>(d);
}

Result<QList<CategoryChoice>> LoadCategories(db::Database& db)
{
    Result<db::Rows> rows = db.select(QStringLiteral("SELECT TypeID, Type FROM DrinkTypes ORDER BY TypeID"));
    if (!rows)
        return rows.error();
    QList<CategoryChoice> list;
    for (qint64 r = 0; r < rows->count; ++r)
        list << CategoryChoice{rows->at(r, 0).toLongLong(), rows->at(r, 1).toString()};
    return list;
}

// Gives 0 when the drink is not found, when a query fails and when the column is null. SaveDrink
// stores only 1 to 24, so 0 does not collide with a glass it has written.
int DrinkGlass(db::Database& db, const QString& name)
{
    DrinkStore store(db);
    Result<std::optional<qint64>> id = store.DrinkId(name);
    if (!id || !id.value())
        return 0;
    Result<QVariant> glass =
        db.scalar(QStringLiteral("SELECT GlassType FROM Drinks WHERE ID = ?1"), {{QString(), *id.value()}});
    return glass ? glass->toInt() : 0;
}

// ---- ingredient entry -----------------------------------------------------------------

Result<QList<IngredientTreeRow>> LoadIngredientTree(db::Database& db)
{
    Result<std::unique_ptr<db::Recordset>> rs = db.openQuery(QStringLiteral("GetIngList"));
    if (!rs)
        return rs.error();
    // The first star opens the Result and the second the unique_ptr. The reference borrows from
    // rs, which has to stay alive until the loop and the status check are done.
    db::Recordset& r = **rs;
    QList<IngredientTreeRow> tree;
    QString type;
    bool first = true;
    // A heading is put in wherever the type differs from that of the row before, so two rows of
    // one type and one of another give heading, row, row, heading, row. This depends on GetIngList
    // delivering the rows grouped by type; ungrouped rows would repeat headings.
    for (r.moveFirst(); !r.isEof(); r.moveNext()) {
        QString rowType = r.field(QStringLiteral("IngType")).toString();
        // Replaced before the comparison, so ingredients with an empty type gather under a heading
        // of their own.
        if (rowType.isEmpty())
            rowType = QStringLiteral("Undefined");
        if (first || rowType != type) {
            // A heading has identifier 0 and no prices. Code that picks a row must test the
            // heading flag first, as IngredientOkAllowed and MakeIngredientEntry do.
            tree << IngredientTreeRow{rowType, true, 0, Money(), std::nullopt, std::nullopt};
            type = rowType;
            first = false;
        }
        const std::optional<Money> unitPrice = Money::fromVariant(r.field(QStringLiteral("UnitPrice")));
        const std::optional<double> ozPerUnit = OptionalDouble(r.field(QStringLiteral("OzPerUnit")));
        tree << IngredientTreeRow{r.field(QStringLiteral("Ingredient")).toString(),
                                  false,
                                  r.field(QStringLiteral("ID")).toLongLong(),
                                  PricePerOunce(unitPrice, ozPerUnit),
                                  unitPrice,
                                  ozPerUnit};
    }
    // Asked after the loop, so that a read that failed part way is returned as an error and not as
    // a shorter but seemingly complete tree.
    if (!r.readStatus())
        return r.readStatus().error();
    return tree;
}

bool IngredientOkAllowed(const QString& typedName, const IngredientTreeRow* selected)
{
    // Tests only whether there is something to work from. A name made of blanks passes here and is
    // turned down by MakeIngredientEntry, which trims it first.
    return !typedName.isEmpty() || (selected && !selected->heading);
}

Result<IngredientEntry> MakeIngredientEntry(const QString& typedName, const IngredientTreeRow* selected,
                                            const QString& amountEntry, MeasureUnit unit,
                                            const QList<IngredientTreeRow>& tree)
{
    IngredientEntry e;
    // Points at the row that supplies the prices, either in the tree or the selected one, both
    // owned by the caller. It stays null for a name that is not in the tree, and such a line gets
    // no price.
    const IngredientTreeRow* priced = nullptr;
    // A typed name takes precedence over the selection, which is looked at only when the name box
    // is empty.
    if (!typedName.isEmpty()) {
        const QString wanted = FoldCase(typedName.trimmed());
        e.ingredient = typedName.trimmed();
        for (const IngredientTreeRow& row : tree) {
            // Letter case and outer blanks are ignored and the first match wins. Typing "gin" when
            // the tree has "Gin" takes over the listed spelling and identifier, so no second
            // ingredient arises from a difference in case.
            if (!row.heading && FoldCase(row.text.trimmed()) == wanted) {
                e.ingredient = row.text.trimmed();
                e.ingredientId = row.id;
                priced = &row;
                break;
            }
        }
    } else if (selected && !selected->heading) {
        e.ingredient = selected->text.trimmed();
        e.ingredientId = selected->id;
        priced = selected;
    } else {
        return Refused(QCoreApplication::translate("Editing", "Choose an ingredient."));
    }
    if (e.ingredient.isEmpty())
        return Refused(QCoreApplication::translate("Editing", "Choose an ingredient."));
    // Identifier 0 marks a name that is not in the list yet, so it must fit the ingredient field.
    // A listed name is stored already and is not checked again.
    if (e.ingredientId == 0) {
        if (std::optional<Error> refused = RefusedText(fieldtext::Field::Ingredient, e.ingredient))
            return *refused;
    }
    // The locale's form ("1,5") or the C form; not zero.
    const std::optional<double> value = numbers::ReadNumber(amountEntry);
    if (!value || *value == 0.0)
        return Refused(QCoreApplication::translate("Measures", kInvalidAmountMessage.toUtf8().constData()));
    // The limit applies to ounces, not to the number typed, because the same number is far more in
    // gallons than in teaspoons. The finite test is needed separately: a NaN compares false with
    // the limit and would slip past it.
    const double ounces = static_cast<double>(OunceCount(unit, *value));
    if (!std::isfinite(ounces) || std::fabs(ounces) > numbers::kMaxOunces)
        return Refused(numbers::OutOfRangeMessage(QCoreApplication::translate("Editing", "The amount in ounces"),
                                                  -numbers::kMaxOunces, numbers::kMaxOunces));
    e.amountText = AmountText(amountEntry, unit, *value);
    e.ounces = ounces;
    if (priced) {
        // Copied separately, since either may be missing in the list.
        e.unitPrice = priced->unitPrice;
        e.ozPerUnit = priced->ozPerUnit;
        // A row that knows only its price per ounce.
        if (!e.ozPerUnit && !(priced->pricePerOunce == Money())) {
            // The price per ounce is expressed as a unit of exactly one ounce, so the cost
            // calculation needs no special case for such rows.
            e.unitPrice = priced->pricePerOunce;
            e.ozPerUnit = 1.0;
        }
    }
    // Comes last because it needs the ounces and both price fields. storedMetric and storedMeasure
    // are left alone, so SaveDrink works out the metric text and the measure of a new line from
    // its amount.
    e.lineCost = DrinkPourCost({e.costLine()});
    e.displayText = DisplayText(e.amountText, e.ingredient);
    return e;
}

// ---- saving ---------------------------------------------------------------------------

QString MoneyBoxText(const std::optional<Money>& value)
{
    // A missing amount and a zero amount look the same in the box. That is why SaveDrink compares
    // the box with this text: a box left alone keeps a missing price missing.
    return value.value_or(Money()).toCurrencyString();
}

namespace {

// A text with every line end as CR LF, the form recipes are stored in.
QString WithCrLf(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            out += QStringLiteral("\r\n");
            // The LF of an existing pair is skipped, so CR LF stays one line end and running the
            // function twice changes nothing more.
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            out += QStringLiteral("\r\n");
        } else {
            out += c;
        }
    }
    return out;
}

// A recipe as a text box gives it back: every line end (CR LF, CR, the Unicode line and
// paragraph separators) a line feed, a no-break space a space.
QString AsTextBoxGivesIt(const QString& text)
{
    // Going through CR LF first turns a lone CR into a pair as well, so the single replacement
    // that follows catches all three kinds of line end.
    QString out = WithCrLf(text);
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QChar(0x2028), u'\n').replace(QChar(0x2029), u'\n').replace(QChar(0x00A0), u' ');
    return out;
}

// The same text but for what a text box changes on its own (the stored CR LF comes back as
// LF): the user did not change it.
bool SameLines(const QString& a, const QString& b)
{
    // Both sides are converted, so a stored recipe that itself holds a no-break space or a Unicode
    // separator still equals what the box returns for it.
    return a == b || AsTextBoxGivesIt(a) == AsTextBoxGivesIt(b);
}

bool SameLine(const IngredientEntry& a, const IngredientEntry& b)
{
    // Prices, line cost and display text are left out because they are not written with the line.
    // The stored metric text and measure do count: a line entered afresh lacks them and so differs
    // from a loaded line that had them, even with the same wording.
    return a.ingredientId == b.ingredientId && a.ingredient == b.ingredient && a.amountText == b.amountText &&
           a.ounces == b.ounces && a.storedMeasure == b.storedMeasure && a.storedMetric == b.storedMetric;
}

// The form holds the drink as it was opened: nothing to write.
bool Unchanged(const DrinkForm& form, const EditorDrink& d)
{
    // The boxes are compared as text, so "03" against glass 3 counts as a change, which merely
    // leads to an ordinary save. No category chosen equals category 0. The line counts are
    // compared here so that the loop below can index both lists.
    if (DrinkStore::NormalName(form.name) != d.name || !SameLines(form.description, d.description) ||
        form.glassText.trimmed() != QString::number(d.glass) || form.categoryId.value_or(0) != d.categoryId ||
        form.costText != MoneyBoxText(d.cost) || form.priceText != MoneyBoxText(d.price) ||
        form.lines.size() != d.lines.size())
        return false;
    for (qsizetype i = 0; i < form.lines.size(); ++i)
        if (!SameLine(form.lines[i], d.lines[i]))
            return false;
    return true;
}

} // namespace

QString DuplicateNameMessage(const QString& name)
{
    return QCoreApplication::translate("Editing", "A drink with the name '%1' already exists in the drink list.  "
                                                  "Please use a different name.")
        .arg(name);
}

Result<SavedDrink> SaveDrink(DrinkStore& store, const DrinkForm& form)
{
    // The conditional yields a copy, which the const reference keeps alive to the end of the
    // function. Outside Edit mode the original counts as absent, so none of the rules for keeping
    // stored values apply.
    const std::optional<EditorDrink>& original = form.mode == EditorMode::Edit ? form.original : std::nullopt;
    // Comes before all checks, so a drink opened and confirmed without a change is not refused for
    // something already stored in it. Nothing is written, and the last field says that no
    // ingredient was added.
    if (original && Unchanged(form, *original))
        return SavedDrink{original->id, original->name, false};

    // The normalised name is the one tested for emptiness, looked up and stored, while the field
    // check and the duplicate message use the name as typed.
    const QString name = DrinkStore::NormalName(form.name);
    if (name.isEmpty())
        return Refused(QCoreApplication::translate("Editing", kNoNameMessage.toUtf8().constData()));
    // One-line fields never hold a control character, and no text is cut: each is refused
    // naming its field.
    if (std::optional<Error> refused = RefusedText(fieldtext::Field::DrinkName, form.name))
        return *refused;
    if (std::optional<Error> refused = RefusedText(fieldtext::Field::Recipe, form.description))
        return *refused;
    for (const IngredientEntry& line : form.lines) {
        // Only a line without an identifier brings a name of its own to be stored as a new
        // ingredient, so only that name is checked. The amount is checked for each line.
        if (line.ingredientId <= 0) {
            if (std::optional<Error> refused = RefusedText(fieldtext::Field::Ingredient, line.ingredient))
                return *refused;
        }
        if (std::optional<Error> refused = RefusedText(fieldtext::Field::Amount, line.amountText))
            return *refused;
    }
    // Only adding is tested for a duplicate in advance. A changed name that clashes during an edit
    // shows up as ErrDrinkExists from the store further down and gets the same message.
    if (form.mode == EditorMode::Add) {
        Result<bool> taken = store.DrinkExists(name);
        if (!taken)
            return taken.error();
        if (taken.value())
            return Refused(DuplicateNameMessage(form.name));
    }
    // What the user typed is read as money and must lie in the range money is stored in.
    struct MoneyBox
    {
        const QString* text;
        const std::optional<Money>* stored;
        const char* field;
    };
    // Something for the stored pointer to point at when there is no original, so the loop can
    // dereference it without a test.
    const std::optional<Money> none;
    for (const MoneyBox& box : {MoneyBox{&form.costText, original ? &original->cost : &none,
                                         QT_TRANSLATE_NOOP("Editing", "The drink pour cost")},
                                MoneyBox{&form.priceText, original ? &original->price : &none,
                                         QT_TRANSLATE_NOOP("Editing", "The drink price")}}) {
        // A number too large for money does not read as money: it is still a number.
        const std::optional<Money> typed = ReadMoneyText(*box.text);
        // Reading as a plain number is the second try, so that an amount beyond the range is
        // refused instead of becoming 0. Text that is no number either leaves the value empty,
        // passes the range test and is stored as 0.
        const std::optional<double> value =
            typed ? std::optional<double>(typed->toDouble()) : numbers::ReadNumber(*box.text);
        // A stored amount outside the range does not block a change elsewhere in the drink, as
        // long as its box still shows it.
        const bool storedShown = original && *box.text == MoneyBoxText(*box.stored);
        if (value && (*value < 0.0 || *value > numbers::kMaxMoney) && !storedShown)
            return Refused(
                numbers::OutOfRangeMessage(QCoreApplication::translate("Editing", box.field), 0, numbers::kMaxMoney));
    }
    // A box that still shows the stored value keeps that value in full; what the user typed
    // is read as money (0 when it does not read as money).
    const std::optional<Money> cost = original && form.costText == MoneyBoxText(original->cost)
                                          ? original->cost
                                          : ReadMoneyText(form.costText).value_or(Money());
    // Follows the same rule as the cost. Both compare against MoneyBoxText, so the boxes must have
    // been filled with that function for a stored value to be recognised.
    const std::optional<Money> price = original && form.priceText == MoneyBoxText(original->price)
                                           ? original->price
                                           : ReadMoneyText(form.priceText).value_or(Money());
    if (form.lines.isEmpty())
        return Refused(QCoreApplication::translate("Editing", kNoLinesMessage.toUtf8().constData()));
    bool glassOk = false;
    // Text that is no number and numbers outside 1 to 24 do not refuse the save but become glass
    // 24: "7" stays 7, while "0", "25" and an empty box give 24.
    int glass = form.glassText.trimmed().toInt(&glassOk);
    if (!glassOk || glass < 1 || glass > 24)
        glass = 24;

    DrinkRecord record;
    record.name = name;
    // Recipes keep CR LF between their lines; an unchanged recipe is kept as stored.
    record.description = original && SameLines(form.description, original->description) ? original->description
                                                                                        : WithCrLf(form.description);
    record.glass = glass;
    record.categoryId = form.categoryId.value_or(0);
    record.price = price;
    record.cost = cost;
    // The lines are numbered afresh from 1 in the order of the form, which is the order
    // LoadDrinkForEdit reads them back in. Gaps and repeats in the old numbers disappear.
    int seq = 0;
    for (const IngredientEntry& line : form.lines) {
        DrinkLineRecord rec;
        rec.ingredientId = line.ingredientId;
        rec.ingredient = line.ingredient;
        rec.amount = line.amountText.trimmed();
        // A metric text read from the database wins over a derived one, so a wording that
        // MetricAmountText would not produce survives an edit. When both are empty the field is
        // left unset.
        if (line.storedMetric && !line.storedMetric->isEmpty())
            rec.metricAmount = *line.storedMetric;
        else if (const QString metric = MetricAmountText(rec.amount, line.ounces); !metric.isEmpty())
            rec.metricAmount = metric;
        // The double as read is preferred to the float: 0.1 narrowed and widened again would be
        // written as about 0.1000000015.
        if (line.storedMeasure)
            rec.measure = *line.storedMeasure;
        else if (line.ounces)
            rec.measure = static_cast<double>(*line.ounces);
        rec.seq = ++seq;
        record.lines << rec;
    }

    // The only write in the function; each refusal above returns before it. Replacing goes by the
    // former name, because the name in the record may be the new one.
    Result<StoredDrink> stored =
        form.mode == EditorMode::Add ? store.AddDrink(record) : store.ReplaceDrink(form.formerName, record);
    if (!stored) {
        if (stored.error().code == ErrDrinkExists)
            return Refused(DuplicateNameMessage(form.name));
        return stored.error();
    }
    // The last field tells the caller that the save added ingredients to the list, so an
    // ingredient tree loaded earlier no longer shows them all.
    return SavedDrink{stored->id, name, !stored->ingredientsAdded.isEmpty()};
}

} // namespace qfx::editing
