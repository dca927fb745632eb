// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/drinkeditor.h"

#include "database/settings.h"
#include "database/textmatch.h"
#include "pricing/pricerule.h"

#include "common/numbers.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>

namespace qfx::editing {

namespace {

Error Refused(const QString& text)
{
    return Error{ErrEditorRefused, text};
}

std::optional<double> OptionalDouble(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

std::optional<float> OptionalFloat(const QVariant& v)
{
    const std::optional<double> d = OptionalDouble(v);
    return d ? std::optional<float>(static_cast<float>(*d)) : std::nullopt;
}

// A plain number with at most three decimals and no trailing zeros.
QString PlainNumber(double value)
{
    QString s = QString::number(value, 'f', 3);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    if (s == u"-0")
        s = QStringLiteral("0");
    return s;
}

// Centilitres in one of each measure of volume; the others have no metric form of their own.
std::optional<double> CentilitresPer(MeasureUnit unit)
{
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
    return amount.isEmpty() ? ingredient : amount + u' ' + ingredient;
}

// ---- price rules ------------------------------------------------------------------------

int PriceSettings::roundingIndex() const
{
    bool ok = false;
    const int n = roundTo.trimmed().toInt(&ok);
    return ok ? n : 0;
}

double PriceSettings::percent() const
{
    return numbers::ReadStoredNumber(markupPercent).value_or(0.0);
}

std::optional<Money> PriceSettings::minimum() const
{
    if (minPrice.trimmed() == u"None")
        return std::nullopt;
    return ReadMoneyText(minPrice);
}

PriceSettings LoadPriceSettings(db::Database& db)
{
    PriceSettings s;
    s.markupOption = settings::ReadSettingValue(db, settings::KeyMarkupOpt()).value_or(QString());
    s.markupPercent = settings::ReadSettingValue(db, settings::KeyMarkupPct()).value_or(QString());
    s.roundTo = settings::ReadSettingValue(db, settings::KeyRoundTo()).value_or(QString());
    s.minPrice = settings::ReadSettingValue(db, settings::KeyMinPrice()).value_or(QString());
    return s;
}

QString PriceDescription(const PriceSettings& s)
{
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
    return QCoreApplication::translate("Editing",
                                       "The Drink Price is being calculated based on a markup of %1% from the cost.  "
                                       "The price is being rounded to the nearest %2 with a minimum price of %3.")
        .arg(s.markupPercent, step, s.minPrice);
}

CostAndPrice WorkOutPrice(const QList<IngredientEntry>& lines, const PriceSettings& settings)
{
    CostAndPrice r;
    for (const IngredientEntry& line : lines)
        r.cost += line.lineCost;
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
    const QString amount = amountText.trimmed();
    if (amount.isEmpty())
        return {};
    if (const auto parsed = ParseAmountText(amount)) {
        const auto [value, unit] = *parsed;
        if (unit == MeasureUnit::Liter)
            return PlainNumber(value) + QStringLiteral(" l");
        if (const std::optional<double> cl = CentilitresPer(unit))
            return PlainNumber(value * *cl) + QStringLiteral(" cl");
        return amount; // ml, dashes, splashes and pieces read the same in both measures
    }
    if (ounces)
        return PlainNumber(static_cast<double>(*ounces) * 3.0) + QStringLiteral(" cl");
    return {};
}

// ---- opening a drink ------------------------------------------------------------------

Result<std::optional<EditorDrink>> LoadDrinkForEdit(db::Database& db, const QString& name)
{
    DrinkStore store(db);
    Result<std::optional<qint64>> id = store.DrinkId(name);
    if (!id)
        return id.error();
    if (!id.value())
        return std::optional<EditorDrink>();
    const db::Params byId{{QString(), *id.value()}};
    Result<db::Rows> head = db.select(
        QStringLiteral("SELECT Name, Description, GlassType, drinkType, Price, cost FROM Drinks WHERE ID = ?1"), byId);
    if (!head)
        return head.error();
    if (head->count == 0)
        return std::optional<EditorDrink>();
    EditorDrink d;
    d.id = *id.value();
    d.name = head->at(0, 0).toString();
    d.description = head->at(0, 1).toString();
    d.glass = head->at(0, 2).toInt();
    d.categoryId = head->at(0, 3).toLongLong();
    d.price = Money::fromVariant(head->at(0, 4));
    d.cost = Money::fromVariant(head->at(0, 5));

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
        e.storedMetric = lines->at(r, 1).toString();
        e.ounces = OptionalFloat(lines->at(r, 2));
        e.ingredientId = lines->at(r, 3).toLongLong();
        e.ingredient = lines->at(r, 4).toString();
        e.displayText = DisplayText(e.amountText, e.ingredient);
        // A line whose ingredient is missing costs nothing.
        if (!lines->at(r, 7).isNull()) {
            const Money perOunce = PricePerOunce(Money::fromVariant(lines->at(r, 5)), OptionalDouble(lines->at(r, 6)));
            e.lineCost = LineCost(perOunce, e.ounces.value_or(0.0f));
        }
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
    db::Recordset& r = **rs;
    QList<IngredientTreeRow> tree;
    QString type;
    bool first = true;
    for (r.moveFirst(); !r.isEof(); r.moveNext()) {
        QString rowType = r.field(QStringLiteral("IngType")).toString();
        if (rowType.isEmpty())
            rowType = QStringLiteral("Undefined");
        if (first || rowType != type) {
            tree << IngredientTreeRow{rowType, true, 0, Money()};
            type = rowType;
            first = false;
        }
        tree << IngredientTreeRow{r.field(QStringLiteral("Ingredient")).toString(), false,
                                  r.field(QStringLiteral("ID")).toLongLong(),
                                  PricePerOunce(Money::fromVariant(r.field(QStringLiteral("UnitPrice"))),
                                                OptionalDouble(r.field(QStringLiteral("OzPerUnit"))))};
    }
    if (!r.readStatus())
        return r.readStatus().error();
    return tree;
}

bool IngredientOkAllowed(const QString& typedName, const IngredientTreeRow* selected)
{
    return !typedName.isEmpty() || (selected && !selected->heading);
}

Result<IngredientEntry> MakeIngredientEntry(const QString& typedName, const IngredientTreeRow* selected,
                                            const QString& amountEntry, MeasureUnit unit,
                                            const QList<IngredientTreeRow>& tree)
{
    IngredientEntry e;
    Money perOunce;
    if (!typedName.isEmpty()) {
        const QString wanted = FoldCase(typedName.trimmed());
        e.ingredient = typedName.trimmed();
        for (const IngredientTreeRow& row : tree) {
            if (!row.heading && FoldCase(row.text.trimmed()) == wanted) {
                e.ingredient = row.text.trimmed();
                e.ingredientId = row.id;
                perOunce = row.pricePerOunce;
                break;
            }
        }
    } else if (selected && !selected->heading) {
        e.ingredient = selected->text.trimmed();
        e.ingredientId = selected->id;
        perOunce = selected->pricePerOunce;
    } else {
        return Refused(QCoreApplication::translate("Editing", "Choose an ingredient."));
    }
    if (e.ingredient.isEmpty())
        return Refused(QCoreApplication::translate("Editing", "Choose an ingredient."));
    // The locale's form ("1,5") or the C form; not zero.
    const std::optional<double> value = numbers::ReadNumber(amountEntry);
    if (!value || *value == 0.0)
        return Refused(QCoreApplication::translate("Measures", kInvalidAmountMessage.toUtf8().constData()));
    const double ounces = OunceCount(unit, *value);
    if (!std::isfinite(ounces) || std::fabs(ounces) > numbers::kMaxOunces)
        return Refused(numbers::OutOfRangeMessage(QCoreApplication::translate("Editing", "The amount in ounces"),
                                                  -numbers::kMaxOunces, numbers::kMaxOunces));
    e.amountText = AmountText(amountEntry, unit, *value);
    e.ounces = ounces;
    e.lineCost = LineCost(perOunce, *e.ounces);
    e.displayText = DisplayText(e.amountText, e.ingredient);
    return e;
}

// ---- saving ---------------------------------------------------------------------------

QString DuplicateNameMessage(const QString& name)
{
    return QCoreApplication::translate("Editing", "A drink with the name '%1' already exists in the drink list.  "
                                                  "Please use a different name.")
        .arg(name);
}

Result<SavedDrink> SaveDrink(DrinkStore& store, const DrinkForm& form)
{
    const QString name = DrinkStore::NormalName(form.name);
    if (name.isEmpty())
        return Refused(QCoreApplication::translate("Editing", kNoNameMessage.toUtf8().constData()));
    if (form.mode == EditorMode::Add) {
        Result<bool> taken = store.DrinkExists(name);
        if (!taken)
            return taken.error();
        if (taken.value())
            return Refused(DuplicateNameMessage(form.name));
    }
    const Money cost = ReadMoneyText(form.costText).value_or(Money());
    const Money price = ReadMoneyText(form.priceText).value_or(Money());
    if (form.lines.isEmpty())
        return Refused(QCoreApplication::translate("Editing", kNoLinesMessage.toUtf8().constData()));
    bool glassOk = false;
    int glass = form.glassText.trimmed().toInt(&glassOk);
    if (!glassOk || glass < 1 || glass > 24)
        glass = 24;

    DrinkRecord record;
    record.name = name;
    record.description = form.description;
    record.glass = glass;
    record.categoryId = form.categoryId.value_or(0);
    record.price = price;
    record.cost = cost;
    int seq = 0;
    for (const IngredientEntry& line : form.lines) {
        DrinkLineRecord rec;
        rec.ingredientId = line.ingredientId;
        rec.ingredient = line.ingredient;
        rec.amount = line.amountText.trimmed();
        if (line.storedMetric && !line.storedMetric->isEmpty())
            rec.metricAmount = *line.storedMetric;
        else if (const QString metric = MetricAmountText(rec.amount, line.ounces); !metric.isEmpty())
            rec.metricAmount = metric;
        if (line.ounces)
            rec.measure = static_cast<double>(*line.ounces);
        rec.seq = ++seq;
        record.lines << rec;
    }

    Result<StoredDrink> stored =
        form.mode == EditorMode::Add ? store.AddDrink(record) : store.ReplaceDrink(form.formerName, record);
    if (!stored) {
        if (stored.error().code == ErrDrinkExists)
            return Refused(DuplicateNameMessage(form.name));
        return stored.error();
    }
    return SavedDrink{stored->id, name, !stored->ingredientsAdded.isEmpty()};
}

} // namespace qfx::editing
