// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/advsearch.h"

#include "common/numbers.h"

#include "common/money.h"
#include "database/textmatch.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace qfx::search {

namespace {

const QString kName = QStringLiteral(QT_TRANSLATE_NOOP("AdvSearch", "Name"));
const QString kIngredient = QStringLiteral(QT_TRANSLATE_NOOP("AdvSearch", "Ingredient"));
const QString kCategory = QStringLiteral(QT_TRANSLATE_NOOP("AdvSearch", "Category"));
const QString kRecipe = QStringLiteral(QT_TRANSLATE_NOOP("AdvSearch", "Recipe"));
const QString kGlassware = QStringLiteral(QT_TRANSLATE_NOOP("AdvSearch", "Glassware"));
const QString kMarked = QStringLiteral(QT_TRANSLATE_NOOP("AdvSearch", "Marked"));
const QString kPrice = QStringLiteral(QT_TRANSLATE_NOOP("AdvSearch", "Price"));
const QString kCost = QStringLiteral(QT_TRANSLATE_NOOP("AdvSearch", "Cost"));

const QString kEqual = QStringLiteral(QT_TRANSLATE_NOOP("AdvSearch", "Is Equal To"));
const QString kGreater = QStringLiteral(QT_TRANSLATE_NOOP("AdvSearch", "Is Greater Than"));
const QString kLess = QStringLiteral(QT_TRANSLATE_NOOP("AdvSearch", "Is Less Than"));
const QString kStarts = QStringLiteral(QT_TRANSLATE_NOOP("AdvSearch", "Starts With"));
const QString kEnds = QStringLiteral(QT_TRANSLATE_NOOP("AdvSearch", "Ends With"));
const QString kContains = QStringLiteral(QT_TRANSLATE_NOOP("AdvSearch", "Contains the word(s)"));
const QString kNotContains = QStringLiteral(QT_TRANSLATE_NOOP("AdvSearch", "Does Not Contain"));
const QString kBetween = QStringLiteral(QT_TRANSLATE_NOOP("AdvSearch", "Is Between"));

Error conditionError(int row, const QString& text)
{
    return Error{ErrSearchCondition,
                 QCoreApplication::translate("AdvSearch", "row %1: %2").arg(QString::number(row), text)};
}

// The field as a word inside a message ("the price value ... is not a number").
QString fieldWord(const QString& field)
{
    static const char* const words[][2] = {
        {"Name", QT_TRANSLATE_NOOP("AdvSearch", "name")},
        {"Ingredient", QT_TRANSLATE_NOOP("AdvSearch", "ingredient")},
        {"Category", QT_TRANSLATE_NOOP("AdvSearch", "category")},
        {"Recipe", QT_TRANSLATE_NOOP("AdvSearch", "recipe")},
        {"Glassware", QT_TRANSLATE_NOOP("AdvSearch", "glass")},
        {"Marked", QT_TRANSLATE_NOOP("AdvSearch", "marked")},
        {"Price", QT_TRANSLATE_NOOP("AdvSearch", "price")},
        {"Cost", QT_TRANSLATE_NOOP("AdvSearch", "cost")},
    };
    for (const auto& w : words) {
        if (field == QLatin1StringView(w[0]))
            return QCoreApplication::translate("AdvSearch", w[1]);
    }
    return field.toLower();
}

// The SQL operator of a comparison text.
QString sqlOperator(const QString& comparison)
{
    if (comparison == kGreater)
        return u">"_s;
    if (comparison == kLess)
        return u"<"_s;
    if (comparison == kEqual)
        return u"="_s;
    return u"LIKE"_s;
}

// The pattern a text value becomes with a pattern comparison: the whole text as one piece.
QString patternOf(const QString& comparison, const QString& value)
{
    if (comparison == kStarts)
        return value + u'*';
    if (comparison == kEnds)
        return u'*' + value;
    return u'*' + value + u'*';
}

// The words of a "Contains the word(s)" value of two words or more: each must occur, in
// any order. Empty for any other comparison and for a single word, which is matched as
// one piece (blanks and all).
QStringList containedWords(const QString& comparison, const QString& value)
{
    if (comparison != kContains && comparison != kNotContains)
        return {};
    const QStringList words = value.split(u' ', Qt::SkipEmptyParts);
    return words.size() >= 2 ? words : QStringList{};
}

// The parameter of word k of the value of parameter p.
QString wordParameter(const QString& p, qsizetype k)
{
    return p + u"w"_s + QString::number(k);
}

// A text column compared with the parameter p (or, for several words, with one parameter
// per word). keyColumn, when given, is the column's sort key (schema.sql), which equality
// seeks before it compares the folded texts.
QString textCondition(const QString& column, const QString& keyColumn, const QString& comparison, const QString& p,
                      qsizetype words = 0)
{
    const QString op = sqlOperator(comparison);
    if (op == u"LIKE" && words >= 2) {
        QStringList each;
        for (qsizetype k = 0; k < words; ++k)
            each << u"%1 LIKE %2"_s.arg(column, wordParameter(p, k));
        return each.join(u" AND "_s);
    }
    if (op == u"LIKE")
        return u"%1 LIKE %2"_s.arg(column, p);
    if (op == u"=") {
        // Equal as the sort keys are: letter case and accents ignored ("CAFÉ" = "café").
        if (keyColumn.isEmpty())
            return u"sortkey(%1) = sortkey(%2)"_s.arg(column, p);
        return u"(%2 = sortkey(%3) OR %2 IS NULL) AND sortkey(%1) = sortkey(%3)"_s.arg(column, keyColumn, p);
    }
    // In list order: the sort key, computed for a row written without one.
    const QString key =
        keyColumn.isEmpty() ? u"sortkey(%1)"_s.arg(column) : u"COALESCE(%1, sortkey(%2))"_s.arg(keyColumn, column);
    return u"%1 %2 sortkey(%3)"_s.arg(key, op, p);
}

// What an ingredient row of Ingredients A must meet ("Does Not Contain": what the drink's
// ingredients must all fail).
QString ingredientMatch(const SearchRow& r, const QString& p)
{
    return u"("_s +
           textCondition(u"A.Ingredient"_s, u"A.IngredientKey"_s, r.comparison, p,
                         containedWords(r.comparison, r.value).size()) +
           u')';
}

// A condition that is met where the positive one is not, an empty value included.
QString negated(const QString& condition)
{
    return u"(NOT COALESCE(("_s + condition + u"), 0))"_s;
}

// An ingredient row that asks for lines of the drink (any but "Does Not Contain").
bool countsLines(const SearchRow& r)
{
    return r.field == kIngredient && r.comparison != kNotContains;
}

struct Built
{
    QString condition;     // parenthesised
    QVariant value;        // bound as the row's parameter (null: none)
    db::Params words = {}; // the word parameters of a value of several words
};

Result<Built> buildCondition(const SearchRow& r, int row)
{
    const QString p = u":v%1"_s.arg(row);
    const QString op = sqlOperator(r.comparison);
    const QVariant text = op == u"LIKE" ? QVariant(patternOf(r.comparison, r.value)) : QVariant(r.value);

    const QStringList words = containedWords(r.comparison, r.value);
    db::Params wordParams;
    for (qsizetype k = 0; k < words.size(); ++k)
        wordParams.append({wordParameter(p, k).mid(1), QVariant(u'*' + words[k] + u'*')});
    const bool negative = r.comparison == kNotContains;
    if (r.field == kName || r.field == kRecipe) {
        const QString condition = r.field == kName
                                      ? textCondition(u"C.Name"_s, u"C.NameKey"_s, r.comparison, p, words.size())
                                      : textCondition(u"C.Description"_s, QString(), r.comparison, p, words.size());
        return Built{negative ? negated(condition) : u"("_s + condition + u')', text, wordParams};
    }
    if (r.field == kIngredient && negative) {
        // Met when none of the drink's ingredients contains the text (also by a drink
        // without lines).
        return Built{u"(C.ID NOT IN (SELECT B.DrinkID FROM DrinkRel B WHERE B.DrinkID IS NOT NULL AND B.IngID IN "
                     "(SELECT A.ID FROM Ingredients A WHERE %1)))"_s.arg(ingredientMatch(r, p)),
                     text, wordParams};
    }
    if ((r.field == kPrice || r.field == kCost) && r.comparison == kBetween) {
        // Two amounts, either way round, both ends included.
        const std::optional<std::pair<QString, QString>> ends = BetweenEnds(r.value);
        const std::optional<Money> low = ends ? Money::parseCurrency(ends->first.trimmed(), QLocale()) : std::nullopt;
        const std::optional<Money> high = ends ? Money::parseCurrency(ends->second.trimmed(), QLocale()) : std::nullopt;
        if (!low || !high)
            return conditionError(row,
                                  QCoreApplication::translate("AdvSearch", "the %1 values '%2' are not two numbers")
                                      .arg(fieldWord(r.field), r.value));
        const QString column = r.field == kPrice ? u"C.Price"_s : u"C.cost"_s;
        const bool swap = *high < *low;
        return Built{u"(%1 BETWEEN %2lo AND %2hi)"_s.arg(column, p), QVariant(),
                     db::Params{{p.mid(1) + u"lo"_s, (swap ? *high : *low).toVariant()},
                                {p.mid(1) + u"hi"_s, (swap ? *low : *high).toVariant()}}};
    }
    if (r.field == kIngredient) {
        // Met when one of the drink's ingredients meets it (the ingredients that do are
        // looked up once for the whole search).
        return Built{u"(C.ID IN (SELECT B.DrinkID FROM DrinkRel B WHERE B.IngID IN "
                     "(SELECT A.ID FROM Ingredients A WHERE %1)))"_s.arg(ingredientMatch(r, p)),
                     text, wordParams};
    }
    if (r.field == kPrice || r.field == kCost) {
        // In the user's own form ("4,25" under a German locale) or as a plain decimal.
        const std::optional<Money> money = numbers::ReadMoney(r.value.trimmed());
        if (!money)
            return conditionError(row, QCoreApplication::translate("AdvSearch", "the %1 value '%2' is not a number")
                                           .arg(fieldWord(r.field), r.value));
        const QString column = r.field == kPrice ? u"C.Price"_s : u"C.cost"_s;
        return Built{u"(%1 %2 %3)"_s.arg(column, op, p), money->toVariant()};
    }

    if (r.value.trimmed().isEmpty())
        return conditionError(row, QCoreApplication::translate("AdvSearch", "no %1 is chosen").arg(fieldWord(r.field)));
    bool isNumber = false;
    const qint64 number = r.value.trimmed().toLongLong(&isNumber);
    if (!isNumber)
        return conditionError(row, QCoreApplication::translate("AdvSearch", "the %1 value '%2' is not a whole number")
                                       .arg(fieldWord(r.field), r.value));
    if (r.field == kCategory) {
        // As the category search compares: category 0 also holds the drinks whose category
        // is empty or names no category.
        return Built{u"((C.drinkType = %1 AND %1 IN (SELECT T.TypeID FROM DrinkTypes T)) OR (%1 = 0 AND "
                     "(C.drinkType IS NULL OR C.drinkType NOT IN (SELECT T.TypeID FROM DrinkTypes T))))"_s.arg(p),
                     QVariant(number)};
    }
    if (r.field == kGlassware) {
        // As the glassware search compares: 1 to 23 are themselves, anything else is 24.
        return Built{u"((CASE WHEN C.GlassType BETWEEN 1 AND 23 THEN C.GlassType ELSE 24 END) = %1)"_s.arg(p),
                     QVariant(number)};
    }
    // Marked: yes for any value but 0 and empty.
    return Built{number != 0 ? u"(C.Marked <> 0)"_s : u"(C.Marked IS NULL OR C.Marked = 0)"_s, QVariant()};
}

bool isAnd(const QString& connector)
{
    return connector.compare(u"Or", Qt::CaseInsensitive) != 0;
}

} // namespace

QString FieldCaption(const QString& field)
{
    return QCoreApplication::translate("AdvSearch", field.toUtf8().constData());
}

QString ComparisonCaption(const QString& comparison)
{
    return QCoreApplication::translate("AdvSearch", comparison.toUtf8().constData());
}

QStringList AdvancedFields()
{
    return {kName, kIngredient, kCategory, kRecipe, kGlassware, kMarked, kPrice, kCost};
}

bool IsAdvancedField(const QString& field)
{
    return AdvancedFields().contains(field);
}

QStringList ComparisonsFor(const QString& field, int row)
{
    if (field == kName || field == kIngredient) {
        if (row <= 1)
            return {kEqual, kStarts, kEnds, kContains, kNotContains};
        return {kEqual, kGreater, kLess, kContains, kNotContains};
    }
    if (field == kRecipe)
        return {kEqual, kContains, kNotContains};
    if (field == kPrice || field == kCost)
        return {kEqual, kGreater, kLess, kBetween};
    if (field == kCategory || field == kGlassware || field == kMarked)
        return {kEqual};
    return {};
}

QString InitialComparison(const QString& field)
{
    if (field == kName || field == kIngredient || field == kRecipe)
        return kContains;
    return IsAdvancedField(field) ? kEqual : QString();
}

bool TakesTwoValues(const QString& comparison)
{
    return comparison == kBetween;
}

QString BetweenValue(const QString& low, const QString& high)
{
    return low.trimmed() + u';' + high.trimmed();
}

std::optional<std::pair<QString, QString>> BetweenEnds(const QString& value)
{
    const qsizetype at = value.indexOf(u';');
    if (at < 0 || value.indexOf(u';', at + 1) >= 0)
        return std::nullopt;
    return std::pair{value.left(at).trimmed(), value.mid(at + 1).trimmed()};
}

bool FieldUsesList(const QString& field)
{
    return field == kCategory || field == kGlassware || field == kMarked;
}

Result<QList<ListEntry>> CategoryList(db::Database& db)
{
    Result<db::Rows> rows =
        db.select(u"SELECT TypeID, Type FROM DrinkTypes ORDER BY COALESCE(TypeKey, sortkey(Type)), Type, TypeID"_s);
    if (!rows)
        return rows.error();
    QList<ListEntry> list;
    list.reserve(rows->count);
    for (qint64 i = 0; i < rows->count; ++i)
        list.append({rows->at(i, 1).toString(), rows->at(i, 0).toLongLong()});
    return list;
}

QList<ListEntry> GlassList()
{
    static const char16_t* const names[] = {
        u"Collins Glass",    u"Shot Glass",         u"Highball Glass",    u"Old Fashioned Glass", u"Beer Mug",
        u"Pilsner Glass",    u"Irish Coffee Cup",   u"Pousse-Cafe Glass", u"Parfait Glass",       u"Red Wine Glass",
        u"White Wine Glass", u"Sherry Glass",       u"Champagne Flute",   u"Brandy Snifter",      u"Cocktail Glass",
        u"Cordial Glass",    u"Whiskey Sour Glass", u"Mason Jar",         u"Punch Bowl",          u"Pitcher",
        u"Hurricane Glass",  u"Margarita Glass",    u"Coupette Glass",    u"Unknown Glass Type",
    };
    QList<ListEntry> list;
    for (int n = 1; n <= 24; ++n)
        list.append({QString::fromUtf16(names[n - 1]), n});
    std::sort(list.begin(), list.end(),
              [](const ListEntry& a, const ListEntry& b) { return SortKey(a.text) < SortKey(b.text); });
    return list;
}

QList<ListEntry> MarkedList()
{
    return {{QCoreApplication::translate("AdvSearch", "Marked"), 1},
            {QCoreApplication::translate("AdvSearch", "Unmarked"), 0}};
}

int MinimumLines(const QList<SearchRow>& rows)
{
    int k = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (countsLines(rows[i]) && (i == 0 || isAnd(rows[i].connector)))
            ++k;
    }
    return k;
}

Result<SearchStatement> BuildAdvancedSearch(const QList<SearchRow>& rows)
{
    if (rows.isEmpty())
        return Error{ErrSearchCondition, QCoreApplication::translate(
                                             "AdvSearch", "no condition is chosen: choose a field in the first row")};
    if (rows.size() > kAdvancedRows)
        return Error{ErrSearchCondition,
                     QCoreApplication::translate("AdvSearch", "a search has at most %1 conditions").arg(kAdvancedRows)};

    SearchStatement s;
    QString where;
    QStringList lineMatches; // the ingredient conditions, for the lines K counts
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const SearchRow& r = rows[i];
        const int row = static_cast<int>(i) + 1;
        if (!IsAdvancedField(r.field))
            return conditionError(
                row, QCoreApplication::translate("AdvSearch", "'%1' is not a field to search").arg(r.field));
        if (!ComparisonsFor(r.field, row).contains(r.comparison))
            return conditionError(
                row,
                QCoreApplication::translate("AdvSearch", "'%1' is not a comparison for %2").arg(r.comparison, r.field));
        if (row > 1 && r.connector.compare(u"And", Qt::CaseInsensitive) != 0 &&
            r.connector.compare(u"Or", Qt::CaseInsensitive) != 0)
            return conditionError(
                row, QCoreApplication::translate("AdvSearch", "'%1' is not a connector (And or Or)").arg(r.connector));
        Result<Built> built = buildCondition(r, row);
        if (!built)
            return built.error();
        if (row > 1)
            where += isAnd(r.connector) ? u" AND "_s : u" OR "_s;
        where += built->condition;
        if (built->words.isEmpty() && built->value.isValid())
            s.params.append({u"v%1"_s.arg(row), built->value});
        s.params.append(built->words);
        if (r.field == kIngredient)
            s.ingredientForm = true;
        if (countsLines(r))
            lineMatches << ingredientMatch(r, u":v%1"_s.arg(row));
    }
    s.minimumLines = MinimumLines(rows);

    s.sql = u"SELECT C.Name AS Name FROM Drinks C WHERE ("_s + where + u')';
    if (s.minimumLines > 0) {
        // The matching ingredients are found once; their lines are counted per drink.
        s.sql += u" AND C.ID IN (SELECT B.DrinkID FROM DrinkRel B WHERE B.IngID IN (SELECT A.ID FROM Ingredients A "
                 "WHERE "_s +
                 lineMatches.join(u" OR "_s) + u") GROUP BY B.DrinkID HAVING COUNT(*) >= :k)"_s;
        s.params.append({u"k"_s, QVariant(s.minimumLines)});
    }
    s.sql += u" ORDER BY C.NameKey, C.Name, C.ID"_s;
    return s;
}

Result<QStringList> RunAdvancedSearch(db::Database& db, const QList<SearchRow>& rows)
{
    Result<SearchStatement> s = BuildAdvancedSearch(rows);
    if (!s)
        return s.error();
    Result<db::Rows> found = db.select(s->sql, s->params);
    if (!found)
        return found.error();
    QStringList names;
    names.reserve(found->count);
    for (qint64 i = 0; i < found->count; ++i)
        names.append(found->values.at(i).toString());
    return names;
}

QString SearchProblemText(const Error& error)
{
    return QCoreApplication::translate("AdvSearch", "There was a problem with the search: %1").arg(error.text);
}

QString AdvancedSearchStatus()
{
    return QCoreApplication::translate("AdvSearch", "Advanced Search");
}

} // namespace qfx::search
