// SPDX-License-Identifier: GPL-3.0-or-later
#include "drinks/drinkdisplay.h"

#include "common/glasses.h"
#include "database/settings.h"
#include "common/money.h"
#include "common/measures.h"

#include <QCoreApplication>

namespace qfx::display {

// Turns the rows of the DrinkLookup query into plain values for a display. LookupDrinkDisplay goes
// the whole way: it runs the query through RunDrinkLookup, loads the settings and hands the open
// recordset to ReadDrinkDisplay, which fills the drink's fields and its ingredient lines. TextsOf
// flattens that result into texts. The mark and glass functions work from their argument alone and
// keep no state between calls.
QString NotSetText()
{
    return QCoreApplication::translate("Display", "Not Set");
}

QString MoneyText(const QVariant& value)
{
    const std::optional<Money> m = Money::fromVariant(value);
    return m ? m->toCurrencyString() : NotSetText();
}

QString DrinkDisplay::ingredientsText() const
{
    QString text;
    for (const IngredientLine& line : lines)
        text += line.text + QStringLiteral("\r\n");
    return text;
}

std::optional<DrinkDisplay> ReadDrinkDisplay(db::Recordset& ds, const DisplaySettings& settings)
{
    if (ds.recordCount() == 0)
        return std::nullopt;
    ds.moveFirst();
    if (ds.isEof())
        return std::nullopt;

    // The drink's own fields come from the first row alone. The loop below starts on that same
    // row, so its ingredient is kept; moving on before the loop would drop one line.
    DrinkDisplay d;
    d.name = ds.field(QStringLiteral("Name")).toString();
    d.type = ds.field(QStringLiteral("Type")).toString();
    d.price = MoneyText(ds.field(QStringLiteral("Price")));
    d.cost = MoneyText(ds.field(QStringLiteral("cost")));
    d.description = ds.field(QStringLiteral("Description")).toString();
    // An empty or non-numeric GlassType reads as 0, which GlassToDraw maps to kUnknownGlass.
    d.glassNumber = ds.field(QStringLiteral("GlassType")).toInt();
    d.glassTypeText = QString::number(d.glassNumber);
    d.marked = views::ReadYesNo(ds.field(QStringLiteral("Marked")));

    const int ingCol = ds.fieldIndex(QStringLiteral("Ingredient"));
    const int amountCol = ds.fieldIndex(QStringLiteral("amount"));
    const int metricCol = ds.fieldIndex(QStringLiteral("MetricAmount"));
    const int idCol = ds.fieldIndex(QStringLiteral("ID"));
    const int selectedCol = ds.fieldIndex(QStringLiteral("Selected"));
    for (; !ds.isEof(); ds.moveNext()) {
        // A drink without ingredient lines comes back as one row without an ingredient.
        if (ds.field(ingCol).isNull() && ds.field(idCol).isNull())
            continue;
        IngredientLine line;
        const QString name = ds.field(ingCol).toString();
        const QString amount = ds.field(amountCol).toString();
        if (amount.isEmpty())
            line.text = name;
        else
            line.text = AmountShown(amount, ds.field(metricCol).toString(), settings.metricMeasures) + u' ' + name;
        // An empty Selected counts as not selected, so the line is coloured as missing. With
        // highlighting off, color stays empty whatever Selected holds.
        if (settings.highlightMissing && !views::ReadYesNo(ds.field(selectedCol)).value_or(false))
            line.color = settings.highlightColor;
        d.lines.append(line);
    }
    return d;
}

Status RunDrinkLookup(db::QueryDef& lookup, std::unique_ptr<db::Recordset>& ds, const QString& sDrink)
{
    lookup.setParameter(QStringLiteral("DrinkName"), sDrink);
    if (ds)
        return ds->requery(lookup);
    Result<std::unique_ptr<db::Recordset>> opened = lookup.openRecordset(db::RecordsetKind::Snapshot);
    if (!opened)
        return opened.error();
    // Stored only after a successful open: on failure ds stays null, and the next call opens again
    // instead of running a requery.
    ds = std::move(opened.value());
    return {};
}

MarkControls MarkControlsFor(int nMark)
{
    MarkControls c;
    if (nMark > 0) {
        c.buttonText = QCoreApplication::translate("Display", "Unmark Drink");
        c.menuText = QCoreApplication::translate("Display", "Un&mark Drink");
        c.enabled = true;
        c.markedPicture = true;
        c.treePicture = views::PictureKind::Open;
    } else {
        c.buttonText = QCoreApplication::translate("Display", "Mark Drink");
        c.menuText = QCoreApplication::translate("Display", "&Mark Drink");
        // For -1 the controls are disabled with the Mark captions and no tree picture; for 0 they
        // are enabled and the entry gets the leaf.
        c.enabled = nMark == 0;
        if (nMark == 0)
            c.treePicture = views::PictureKind::Leaf;
    }
    return c;
}

QString InitialMarkButtonText()
{
    return QCoreApplication::translate("Display", "Un-mark this Drink");
}

QString InitialMarkMenuText()
{
    return QCoreApplication::translate("Display", "&Mark this Drink");
}

// Categories gives its drinks a fixed leaf and LiqCab picks pictures from another field, so a
// changed mark has nothing to show there.
bool MarkChangesTree(views::ViewKind kind)
{
    using views::ViewKind;
    return kind == ViewKind::Names || kind == ViewKind::Liquors || kind == ViewKind::Glasses ||
           kind == ViewKind::Marked;
}

std::optional<int> GlassToDraw(int GlassNum)
{
    if (GlassNum == 0)
        return kUnknownGlass;
    if (!IsGlassNumber(GlassNum))
        return std::nullopt;
    return GlassNum;
}

DisplayTexts TextsOf(const display::DrinkDisplay& d)
{
    DisplayTexts t;
    t.name = d.name;
    t.ingredients = d.ingredientsText();
    t.description = d.description;
    // GlassToDraw gives nothing for an out-of-range number such as 30. The text needs some value,
    // so it falls back to the unknown glass, as 0 does.
    t.glassName = GlassName(display::GlassToDraw(d.glassNumber).value_or(kUnknownGlass));
    t.type = d.type;
    t.price = d.price;
    t.cost = d.cost;
    return t;
}

Result<std::optional<DrinkDisplay>> LookupDrinkDisplay(db::Database& db, const QString& sDrink)
{
    Result<db::QueryDef> lookup = db.queryDef(QStringLiteral("DrinkLookup"));
    if (!lookup)
        return lookup.error();
    std::unique_ptr<db::Recordset> ds;
    if (Status ran = RunDrinkLookup(lookup.value(), ds, sDrink); !ran)
        return ran.error();
    // Settings that cannot be read are an error, not their defaults.
    const Result<settings::MainSettings> loaded = settings::LoadMainSettings(db);
    if (!loaded)
        return loaded.error();
    const settings::MainSettings& s = loaded.value();
    // An empty optional here is a lookup that ran but found no drink, distinct from the errors
    // returned above.
    return ReadDrinkDisplay(*ds, DisplaySettings{s.highlightMissing, s.highlightColor, s.metricMeasures});
}

} // namespace qfx::display
