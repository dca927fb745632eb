// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/dump.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace qfx::test {

// Writes the drink tables out as one text and finds the first line where two such texts part, so
// that a test can dump, act, dump again and compare.
QString DumpDrinkTables(db::Database& db)
{
    QString out;
    for (const QString& t :
         {u"Drinks"_s, u"DrinkRel"_s, u"Ingredients"_s, u"DrinkTypes"_s, u"IngTypes"_s, u"Constants"_s}) {
        Result<db::Rows> r = db.select(u"SELECT rowid AS r, * FROM %1 ORDER BY rowid"_s.arg(t));
        if (!r)
            return r.error().text;
        out += t + u'\n';
        for (qint64 i = 0; i < r->count; ++i) {
            // The type name keeps the text 1, written QString:1, apart from a number 1.
            for (const QVariant& v : r->row(i))
                out += (v.isNull() ? u"<null>"_s : QString::fromLatin1(v.typeName()) + u':' + v.toString()) + u'|';
            out += u'\n';
        }
    }
    return out;
}

QString DumpDifference(const QString& actual, const QString& expected)
{
    const QStringList a = actual.split(u'\n'), e = expected.split(u'\n');
    // value() gives an empty text past the end, so dumps of different length can be compared; the
    // line number counts from 0.
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i)
        if (a.value(i) != e.value(i))
            return u"line %1: got '%2', expected '%3'"_s.arg(i).arg(a.value(i), e.value(i));
    return {};
}

} // namespace qfx::test
