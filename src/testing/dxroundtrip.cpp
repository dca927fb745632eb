// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/dxroundtrip.h"

#include "common/fieldtext.h"
#include "common/measures.h"
#include "exchange/dxexport.h"
#include "exchange/dxformat.h"

#include <QStringList>

#include <bit>
#include <cmath>
#include <optional>

namespace qfx {
namespace {

// Reads small numbers from the bytes; zeros once they run out.
class ByteSource
{
public:
    explicit ByteSource(QByteArrayView bytes) : m_bytes(bytes) {}
    bool atEnd() const { return m_pos >= m_bytes.size(); }
    // Spends one byte and reduces it modulo bound, so the result lies in 0 .. bound - 1: byte 200
    // with bound 12 gives 8. With a bound above 256 the higher values would not be reached.
    int next(int bound)
    {
        // A bound of 1 leaves one possible answer, so no byte is spent on it; the test also keeps
        // a zero bound away from the modulo.
        if (bound <= 1 || atEnd())
            return 0;
        return static_cast<unsigned char>(m_bytes[m_pos++]) % bound;
    }

private:
    // A view, not a copy: the caller's bytes must outlive the source.
    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
};

// Pieces of text of every class the program may be given.
const QStringList& Pieces(bool multiLine)
{
    // Text picks pieces by index, so inserting or reordering entries changes the drinks that given
    // bytes make. An exhausted source yields index 0, "Gin".
    static const QStringList oneLine = [] {
        QStringList p{QStringLiteral("Gin"),
                      QStringLiteral("a"),
                      QStringLiteral("Z9"),
                      QStringLiteral(" "),
                      QStringLiteral("\t"),
                      QStringLiteral("%_'\"\\"),
                      QStringLiteral("\x01\x1B\x1F"),
                      QStringLiteral("Café"),
                      QStringLiteral("ß"),
                      QStringLiteral("€’–…"),
                      QStringLiteral("\u0081\u009D"),
                      QStringLiteral("\u0080"),
                      QStringLiteral("Żubrówka"),
                      QStringLiteral("Жжёный"),
                      QStringLiteral("Ωμέγα"),
                      QStringLiteral("梅酒"),
                      QStringLiteral("🍸"),
                      QStringLiteral("\uFEFF"),
                      QStringLiteral("\u00A0"),
                      QStringLiteral("----------"),
                      QStringLiteral("Name:     "),
                      QStringLiteral("Recipe:   "),
                      QStringLiteral("Quaffix Drink Exchange File"),
                      QStringLiteral("\r\n"),
                      QStringLiteral("\n"),
                      QStringLiteral("\r")};
        return p;
    }();
    static const QStringList recipe = [] {
        QStringList p = oneLine;
        // The one-line pieces keep their indexes and these follow them: separators and tags at
        // line starts, blank lines, a NUL and a very long line.
        p << QStringLiteral("\r\n----------\r\n") << QStringLiteral("\r\n ----------\r\n")
          << QStringLiteral("\r\n  ----------") << QStringLiteral("\r\nIng:      Vodka\r\n")
          << QStringLiteral("\r\nRecipe:   again") << QStringLiteral("\r\n\r\n\r\n") << QString(QChar(0))
          << QStringLiteral("\r\n") + QString(3000, u'x');
        return p;
    }();
    return multiLine ? recipe : oneLine;
}

// Spends one byte on the number of pieces, 0 to maxPieces, then one on each piece. With maxPieces
// 4, byte 7 gives 7 % 5 = 2 pieces. If the bytes end after the count, the remaining pieces are all
// "Gin".
QString Text(ByteSource& in, bool multiLine, int maxPieces)
{
    const QStringList& pieces = Pieces(multiLine);
    QString out;
    const int n = in.next(maxPieces + 1);
    for (int i = 0; i < n; ++i)
        out += pieces[in.next(int(pieces.size()))];
    return out;
}

// A text the store takes for the field: its control characters folded as the import and the
// merge fold them, cut to the field's length (less `room` for a suffix), never inside a
// surrogate pair.
QString Fitting(fieldtext::Field field, QString text, int room = 0)
{
    fieldtext::FoldInPlace(field, text);
    if (fieldtext::OneLine(field))
        text = text.trimmed();
    // Callers that append a suffix pass a room of 4, which is what the longest one, " #11", takes.
    const qsizetype max = fieldtext::MaxLength(field) - room;
    if (text.size() > max) {
        text.truncate(max);
        // A high surrogate left at the end has lost its other half to the cut; dropping it leaves
        // the text one unit shorter than max.
        if (!text.isEmpty() && text.back().isHighSurrogate())
            text.chop(1);
    }
    return text;
}

// The measures a line may carry: none, whole and fractional ounces, and any float.
std::optional<double> Measure(ByteSource& in)
{
    switch (in.next(4)) {
    case 0:
        return std::nullopt;
    case 1:
        // Sixteenths from 0 to 15.9375: byte 24 gives 1.5.
        return double(in.next(256)) / 16.0;
    case 2: {
        // Four bytes, the highest first, become the bits of a float: 3F C0 00 00 gives 1.5. The
        // fabs below clears the sign, and an infinity or NaN turns into 0.
        quint32 bits = 0;
        for (int i = 0; i < 4; ++i)
            bits = (bits << 8) | quint32(in.next(256));
        // A finite, non-negative float of any size.
        const float f = std::fabs(std::bit_cast<float>(bits));
        return std::isfinite(f) ? double(f) : 0.0;
    }
    default:
        return 0.0;
    }
}

struct Dumped
{
    QString name, category, description, glass;
    QStringList lines;
};

// Reads the drinks in ID order and each drink's lines in seq order, so that two databases can be
// compared by position. The LEFT JOIN keeps a drink without a type, whose category then reads as
// an empty string.
Result<QList<Dumped>> Dump(db::Database& d)
{
    Result<db::Rows> drinks =
        d.select(QStringLiteral("SELECT D.ID, D.Name, T.Type, D.Description, D.GlassType FROM Drinks D "
                                "LEFT JOIN DrinkTypes T ON T.TypeID = D.drinkType ORDER BY D.ID"));
    if (!drinks)
        return drinks.error();
    QList<Dumped> out;
    for (qint64 r = 0; r < drinks->count; ++r) {
        Dumped one{drinks->at(r, 1).toString(),
                   drinks->at(r, 2).toString(),
                   drinks->at(r, 3).toString(),
                   drinks->at(r, 4).toString(),
                   {}};
        Result<db::Rows> lines =
            d.select(QStringLiteral("SELECT R.seq, I.Ingredient, R.amount, R.MetricAmount, R.measure FROM DrinkRel R "
                                    "LEFT JOIN Ingredients I ON I.ID = R.IngID WHERE R.DrinkID = ?1 ORDER BY R.seq"),
                     {{QString(), drinks->at(r, 0)}});
        if (!lines)
            return lines.error();
        for (qint64 l = 0; l < lines->count; ++l) {
            const QVariant m = lines->at(l, 4);
            // The five texts go into one arg call, which fills the places in a single pass; with
            // chained calls a "%1" inside a text would be taken for a place. "~" keeps a missing
            // measure apart from 0.
            one.lines << QStringLiteral("%1|%2|%3|%4|%5")
                             .arg(lines->at(l, 0).toString(), lines->at(l, 1).toString(), lines->at(l, 2).toString(),
                                  lines->at(l, 3).toString(),
                                  m.isNull() ? QStringLiteral("~") : FormatMeasure(float(m.toDouble())));
        }
        out << one;
    }
    return out;
}

// Makes a text readable in a message: a CR shows as \x0d, and anything beyond 300 characters is
// cut so that a long recipe does not swamp the report.
QString Visible(const QString& s)
{
    QString out;
    for (const QChar c : s) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out.size() > 300 ? out.left(300) + QStringLiteral("...") : out;
}

} // namespace

QList<DrinkRecord> DXDrinksFromBytes(QByteArrayView bytes)
{
    ByteSource in(bytes);
    QStringList categories{QString()};
    QStringList ingredients;
    // The condition draws a fresh byte before every pass: the first pass is certain, at most four
    // names are made, and an exhausted source lets no pass follow the first. The number at the end
    // keeps names apart even when their texts are equal.
    for (int i = 0; i < 1 + in.next(4); ++i)
        categories << Fitting(fieldtext::Field::Category, Text(in, false, 4), 4) + QStringLiteral(" c%1").arg(i);
    for (int i = 0; i < 1 + in.next(8); ++i)
        ingredients << Fitting(fieldtext::Field::Ingredient, Text(in, false, 4), 4) + QStringLiteral(" i%1").arg(i);
    QList<DrinkRecord> drinks;
    const int count = 1 + in.next(12);
    for (int k = 0; k < count; ++k) {
        DrinkRecord d;
        // The drink's number makes the name unique, and keeps it from being empty when Text gives
        // nothing.
        d.name = Fitting(fieldtext::Field::DrinkName, Text(in, false, 6), 4) + QStringLiteral(" #%1").arg(k);
        d.glass = 1 + in.next(24);
        d.category = categories[in.next(int(categories.size()))];
        d.description = Fitting(fieldtext::Field::Recipe, Text(in, true, 10));
        const int lines = 1 + in.next(5);
        for (int j = 0; j < lines; ++j) {
            DrinkLineRecord line;
            line.ingredient = ingredients[in.next(int(ingredients.size()))];
            line.amount = Fitting(fieldtext::Field::Amount, Text(in, false, 3));
            line.metricAmount = Fitting(fieldtext::Field::MetricAmount, Text(in, false, 3));
            line.measure = Measure(in);
            d.lines << line;
        }
        drinks << d;
    }
    return drinks;
}

QString DXExpectedOneLine(const QString& stored)
{
    // trimmed() takes every kind of white space off the ends, tabs and no-break spaces included,
    // unlike DXExpectedSpacesTrimmed.
    return DXWriter::FoldLineBreaks(stored).trimmed();
}

QString DXExpectedSpacesTrimmed(const QString& stored)
{
    QString out = DXWriter::FoldLineBreaks(stored);
    // Only U+0020 is taken off, and a tab stops the walk: space, tab, space, "5", space gives tab,
    // space, "5".
    qsizetype b = 0;
    qsizetype e = out.size();
    while (b < e && out[b] == u' ')
        ++b;
    while (e > b && out[e - 1] == u' ')
        --e;
    return out.mid(b, e - b);
}

QString DXExpectedRecipe(const QString& stored)
{
    QString out;
    out.reserve(stored.size());
    // A CR LF pair and a lone CR pass unchanged. "\n\n" becomes "\r\n\r\n", since the second LF
    // follows an LF and not a CR. The test for i == 0 keeps the look back inside the text.
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (stored[i] == u'\n' && (i == 0 || stored[i - 1] != u'\r'))
            out += u'\r';
        out += stored[i];
    }
    return out;
}

// A drink whose name or ingredient holds a line break, as a database of an older release may
// hold it (the store refuses such a text today): stored with its texts folded, then the
// name and the ingredients written back as given.
Result<StoredDrink> StoreAsOlderRelease(db::Database& db, DrinkStore& store, const DrinkRecord& d)
{
    DrinkRecord folded = d;
    DrinkStore::FoldDrinkTexts(folded);
    Result<StoredDrink> added = store.AddDrink(folded);
    if (!added)
        return added;
    // The key is rewritten from the same ?1 as the name; left alone, it would still be the key of
    // the folded text. Without a key column the plain update is used.
    const QString keyed =
        db.keepsNameKey(QStringLiteral("Drinks")) ? QStringLiteral(", NameKey = sortkey(?1)") : QString();
    Result<qint64> n = db.execute(QStringLiteral("UPDATE Drinks SET Name = ?1%1 WHERE ID = ?2").arg(keyed),
                                  {{QString(), DrinkStore::NormalName(d.name)}, {QString(), added->id}});
    if (!n)
        return n.error();
    const QString ingKeyed =
        db.keepsNameKey(QStringLiteral("Ingredients")) ? QStringLiteral(", IngredientKey = sortkey(?1)") : QString();
    // The lines are found by seq, counted from 1, while j counts from 0. The update changes the
    // Ingredients row itself, so every line pointing to that row shows the new text.
    for (qsizetype j = 0; j < d.lines.size(); ++j) {
        n = db.execute(QStringLiteral("UPDATE Ingredients SET Ingredient = ?1%1 WHERE ID = "
                                      "(SELECT IngID FROM DrinkRel WHERE DrinkID = ?2 AND seq = ?3)")
                           .arg(ingKeyed),
                       {{QString(), DrinkStore::NormalName(d.lines[j].ingredient)},
                        {QString(), added->id},
                        {QString(), qint64(j + 1)}});
        if (!n)
            return n.error();
    }
    return added;
}

QString DXRoundTrip(db::Database& source, db::Database& target, const QString& file, const QList<DrinkRecord>& drinks)
{
    DrinkStore store(source);
    QStringList names;
    for (const DrinkRecord& d : drinks) {
        Result<StoredDrink> added = store.AddDrink(d);
        // Only a refused text takes this second way; any other error is reported just below.
        if (!added && added.error().code == ErrTextRefused)
            added = StoreAsOlderRelease(source, store, d);
        if (!added)
            return QStringLiteral("storing \"%1\": %2").arg(Visible(d.name), added.error().text);
        names << DrinkStore::NormalName(d.name);
    }
    Result<exchange::ExportCount> written = exchange::ExportDrinkFile(source, file, names);
    if (!written)
        return QStringLiteral("export: ") + written.error().text;
    // Counts are checked before texts, so a lost drink is reported as such, and the two dumps can
    // later be walked with one index.
    if (written->written != drinks.size())
        return QStringLiteral("export wrote %1 of %2 drinks").arg(written->written).arg(drinks.size());
    DXCounters counters;
    const QString message = exchange::ImportFile(target, file, counters);
    if (!message.isEmpty())
        return QStringLiteral("import: ") + message;
    if (counters.added != drinks.size())
        return QStringLiteral("import added %1 of %2 drinks").arg(counters.added).arg(drinks.size());

    Result<QList<Dumped>> before = Dump(source);
    Result<QList<Dumped>> after = Dump(target);
    if (!before || !after)
        return QStringLiteral("reading the databases failed");
    // Drinks are paired by their place in ID order, which relies on the import adding them in the
    // order in which they were stored.
    for (qsizetype k = 0; k < before->size(); ++k) {
        const Dumped& b = before->at(k);
        const Dumped& a = after->at(k);
        const auto differs = [&](const char* field, const QString& want, const QString& got) {
            return QStringLiteral("drink \"%1\", %2: expected \"%3\", got \"%4\"")
                .arg(Visible(b.name), QLatin1StringView(field), Visible(want), Visible(got));
        };
        if (a.name != DXExpectedOneLine(b.name))
            return differs("name", DXExpectedOneLine(b.name), a.name);
        if (a.category != DXExpectedOneLine(b.category))
            return differs("category", DXExpectedOneLine(b.category), a.category);
        if (a.glass != b.glass)
            return differs("glass", b.glass, a.glass);
        if (a.description != DXExpectedRecipe(b.description))
            return differs("recipe", DXExpectedRecipe(b.description), a.description);
        // Must come before the loop, which indexes a.lines with the positions of b.lines.
        if (a.lines.size() != b.lines.size())
            return differs("lines", QString::number(b.lines.size()), QString::number(a.lines.size()));
        for (qsizetype j = 0; j < b.lines.size(); ++j) {
            // The parts are seq, ingredient, amount, metric amount and measure; seq and measure
            // must match as they stand. The split needs texts without '|', and the pieces in
            // Pieces have none. With \t for a tab, "1|Gin i0|2 |\t60 |~" is expected back as
            // "1|Gin i0|2|\t60|~".
            QStringList want = b.lines[j].split(u'|');
            // The ingredient, the amount and the metric amount are one-line values; the
            // metric amount is stored as read, which takes only spaces off its ends.
            want[1] = DXExpectedOneLine(want[1]);
            want[2] = DXExpectedOneLine(want[2]);
            want[3] = DXExpectedSpacesTrimmed(want[3]);
            if (a.lines[j] != want.join(u'|'))
                return differs("line", want.join(u'|'), a.lines[j]);
        }
    }
    return {};
}

} // namespace qfx
