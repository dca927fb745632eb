// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/simplesearch.h"

#include "database/engine.h"
#include "database/textmatch.h"
#include "drinks/drinkhost.h"
#include "drinks/session.h"

#include <algorithm>

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace qfx::search {

using views::ViewKind;

QString SearchPattern(const QString& text, bool matchFirst)
{
    if (matchFirst)
        return text + u'*';
    return u'*' + text + u'*';
}

QString QueryPrefix(Criterion criterion)
{
    switch (criterion) {
    case Criterion::Name:
        return u"NameSearch"_s;
    case Criterion::Ingredient:
        return u"IngSearch"_s;
    case Criterion::Recipe:
        return u"DescSearch"_s;
    case Criterion::Category:
        return u"CatSearch"_s;
    case Criterion::Glass:
        return u"GlassSearch"_s;
    }
    return {};
}

QString ParameterName(Criterion criterion)
{
    switch (criterion) {
    case Criterion::Name:
        return u"aName"_s;
    case Criterion::Ingredient:
    case Criterion::Recipe:
        return u"sName"_s;
    case Criterion::Category:
        return u"nType"_s;
    case Criterion::Glass:
        return u"nGlass"_s;
    }
    return {};
}

QString ViewSuffix(ViewKind kind)
{
    switch (kind) {
    case ViewKind::Names:
        return u"ByName"_s;
    case ViewKind::Liquors:
        return u"ByPL"_s;
    case ViewKind::Glasses:
        return u"ByGlass"_s;
    case ViewKind::Categories:
        return u"ByCat"_s;
    case ViewKind::Marked:
        return u"ByMark"_s;
    case ViewKind::LiqCab:
        return u"ByLiqCab"_s;
    }
    return {};
}

QString SearchQueryName(Criterion criterion, ViewKind kind)
{
    return QueryPrefix(criterion) + ViewSuffix(kind);
}

std::optional<QString> SearchStatusText(const SearchRequest& r, ViewKind kind)
{
    const bool marked = kind == ViewKind::Marked;
    switch (r.criterion) {
    case Criterion::Name:
        return (marked ? QCoreApplication::translate("Search", "All marked drinks with '%1' in the name.")
                       : QCoreApplication::translate("Search", "All drinks with '%1' in the name."))
            .arg(r.text);
    case Criterion::Ingredient:
        return (marked
                    ? QCoreApplication::translate("Search",
                                                  "All marked drinks with ingredients containing the string '%1'")
                    : QCoreApplication::translate("Search", "All drinks with ingredients containing the string '%1'"))
            .arg(r.text);
    case Criterion::Recipe:
        return (marked ? QCoreApplication::translate("Search", "All marked drinks with '%1' in the description")
                       : QCoreApplication::translate("Search", "All drinks with '%1' in the description"))
            .arg(r.text);
    case Criterion::Category:
        return (marked ? QCoreApplication::translate("Search", "All marked drinks with '%1' as the category")
                       : QCoreApplication::translate("Search", "All drinks with '%1' as the category"))
            .arg(r.category);
    case Criterion::Glass:
        return std::nullopt;
    }
    return std::nullopt;
}

ViewKind SearchView(std::optional<ViewKind> view)
{
    return view.value_or(ViewKind::Names);
}

namespace {

QVariant parameterValue(const SearchRequest& r)
{
    switch (r.criterion) {
    case Criterion::Name:
    case Criterion::Ingredient:
    case Criterion::Recipe:
        return SearchPattern(r.text, r.matchFirst);
    case Criterion::Category:
        return QVariant::fromValue<qint64>(r.typeId);
    case Criterion::Glass:
        return r.glass;
    }
    return {};
}

} // namespace

Result<SearchResult> RunSearch(db::Database& db, ViewKind kind, const SearchRequest& request)
{
    Result<db::QueryDef> query = db.queryDef(SearchQueryName(request.criterion, kind));
    if (!query)
        return query.error();
    const views::EntryRules rules = views::SearchEntryRules(kind);
    Result<QList<views::TreeEntry>> entries =
        views::ReadEntries(db, query->sql(), {{ParameterName(request.criterion), parameterValue(request)}}, rules);
    if (!entries)
        return entries.error();
    SearchResult result;
    result.kind = kind;
    result.pictures = rules.pictures;
    result.entries = std::move(entries.value());
    if (result.Found())
        result.status = SearchStatusText(request, kind);
    return result;
}

Result<bool> SearchAndShow(Session& session, DrinkHost& host, const SearchRequest& request)
{
    if (!session.IsOpen())
        return false;
    Result<SearchResult> found = RunSearch(session.Db(), SearchView(session.View()), request);
    if (!found)
        return found.error();
    if (!found->Found())
        return false;
    host.FillTree(found->pictures, found->entries);
    host.SelectEntry(0);
    if (found->ShowsFirstDrink())
        host.ShowDrink(found->entries.first().text);
    if (found->status)
        host.SetStatusText(*found->status);
    return true;
}

Result<QList<CategoryChoice>> SearchCategories(db::Database& db)
{
    Result<db::Rows> rows = db.select(u"SELECT Type, TypeID FROM DrinkTypes"_s);
    if (!rows)
        return rows.error();
    struct Keyed
    {
        QString key;
        CategoryChoice choice;
    };
    QList<Keyed> keyed;
    keyed.reserve(rows->count);
    for (qint64 r = 0; r < rows->count; ++r) {
        QString text = rows->at(r, 0).toString();
        QString key = SortKey(text);
        keyed.append({std::move(key), {std::move(text), rows->at(r, 1).toLongLong()}});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.key != b.key)
            return a.key < b.key;
        return a.choice.text < b.choice.text;
    });
    QList<CategoryChoice> choices;
    choices.reserve(keyed.size());
    for (Keyed& k : keyed)
        choices.append(std::move(k.choice));
    return choices;
}

} // namespace qfx::search
