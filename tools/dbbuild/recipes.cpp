// SPDX-License-Identifier: GPL-3.0-or-later
#include "dbbuild/dbbuild.h"

#include "common/money.h"
#include "common/measures.h"
#include "exchange/dxformat.h"
#include "pricing/pricerule.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace qfx::build {
namespace {

// Loads recipe files into a database and then works out what each drink costs and sells for. The
// work runs in two stages: the files go through the exchange reader one after another in name
// order, then one pass over the stored drinks computes cost and price. Pricing must come second,
// because it reads back the lines that the import wrote. Both stages append to the same report and
// run inside one outer transaction, which is committed only after the last step succeeded.
// Failures travel up as a Status, and the first one ends the build.
constexpr int kRecipeError = ErrFormat;

// Gives the build's own failures the same code, so a caller can tell them apart from a database
// error only by that code and the text.
Error Failure(const QString& text)
{
    return Error{kRecipeError, text};
}

// The blocks a file holds as the reader sees them: its separator lines after the header.
qint64 CountBlocks(const QByteArray& bytes)
{
    // Counted independently of the reader, so that ImportFile can hold the reader's totals against
    // it.
    qint64 blocks = 0;
    qsizetype start = 0;
    int lineNo = 0;
    const QByteArray separator = kDXSeparator.toLatin1();
    while (start < bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', start);
        // A last line without a newline is still examined: its end is the end of the data, and
        // next then stops the loop.
        const qsizetype next = nl < 0 ? bytes.size() : nl + 1;
        if (nl < 0)
            nl = bytes.size();
        QByteArrayView line(bytes.constData() + start, nl - start);
        // Files with CRLF and with LF line ends must count alike, as the comparison below needs
        // the bare line.
        if (line.endsWith('\r'))
            line.chop(1);
        // The first two lines are the header and never count, even if one equals the separator.
        // The match is exact, so a separator with a trailing space is not a block.
        if (++lineNo > 2 && line == separator)
            ++blocks;
        start = next;
    }
    return blocks;
}

// Imports one recipe file; every block must be read and counted.
Status ImportFile(db::Database& db, const QString& path, QString* report)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure(name + QStringLiteral(": cannot be read: ") + file.errorString());
    QByteArray bytes = file.readAll();
    file.close();
    const qint64 blocks = CountBlocks(bytes);

    // The buffer reads from bytes without copying it, so bytes must stay alive and unchanged until
    // the reader is done.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    DXReader reader(buffer);
    const DXHeader header = reader.CheckHeader();
    if (header != DXHeader::Valid)
        return Failure(name + QStringLiteral(": ") + DXHeaderMessage(header, name));
    DXCounters counters;
    const DXImportEnd end = reader.DXImport(db, counters);
    // Any end but the end of the file fails the build. The message gives the block reached against
    // the count, and the drink's name when it is known.
    if (end.kind != DXImportEnd::EndOfFile) {
        const QString drink = end.drinkName.isEmpty() ? QString() : QStringLiteral(" (\"%1\")").arg(end.drinkName);
        return Failure(name +
                       QStringLiteral(": reading stopped in block %1 of %2%3: ").arg(end.block).arg(blocks).arg(drink) +
                       end.detail);
    }
    // Catches a reader that reached the end but passed over a block: with 12 separators, 11 added
    // and 1 ignored pass, while 10 and 1 fail.
    if (counters.added + counters.ignored != blocks)
        return Failure(
            name +
            QStringLiteral(": %1 blocks, but %2 drinks were read").arg(blocks).arg(counters.added + counters.ignored));
    if (report)
        *report +=
            QStringLiteral("%1: %2 drinks added, %3 ignored\n").arg(name).arg(counters.added).arg(counters.ignored);
    return {};
}

// The initial values are the defaults that hold when a setting has no row.
struct PriceSettings
{
    bool fromCost = true;
    double percent = 0.0;
    bool zeroOnly = false;
    int roundTo = 0;
    // Empty means that there is no lowest price, which is not the same as a minimum of zero.
    std::optional<Money> minimum;
};

// The bundled price rules as the worksheet reads them; a missing row keeps the worksheet's
// own default, a value that the worksheet would refuse fails the build.
Result<PriceSettings> ReadPriceSettings(db::Database& db)
{
    PriceSettings p;
    const auto value = [&db](const char16_t* key) -> Result<std::optional<QString>> {
        Result<QVariant> v = db.scalar(QStringLiteral("SELECT Val FROM Constants WHERE Var = ?1"),
                                       {{QString(), QString::fromUtf16(key)}});
        if (!v)
            return v.error();
        // A null value leaves the optional empty, so the default in PriceSettings stands.
        if (v.value().isNull())
            return std::optional<QString>();
        return std::optional<QString>(v.value().toString());
    };
    Result<std::optional<QString>> opt = value(u"MarkupOpt");
    Result<std::optional<QString>> pct = value(u"MarkupPct");
    Result<std::optional<QString>> zero = value(u"ApplyZero");
    Result<std::optional<QString>> round = value(u"RoundTo");
    Result<std::optional<QString>> min = value(u"MinPrice");
    // All five are checked before any is used, so the code below may take their values freely.
    for (const auto* r : {&opt, &pct, &zero, &round, &min})
        if (!*r)
            return r->error();

    // Only the exact text "Cost" selects the cost as base; any other stored text selects the
    // current price.
    if (opt.value())
        p.fromCost = *opt.value() == u"Cost";
    if (pct.value()) {
        const std::optional<double> n = ReadDecimal(*pct.value());
        if (!n)
            return Failure(QStringLiteral("the setting MarkupPct '%1' is not a number").arg(*pct.value()));
        p.percent = *n;
    }
    if (zero.value())
        p.zeroOnly = *zero.value() == u"True";
    if (round.value()) {
        bool ok = false;
        p.roundTo = round.value()->trimmed().toInt(&ok);
        if (!ok)
            return Failure(QStringLiteral("the setting RoundTo '%1' is not a whole number").arg(*round.value()));
    }
    // The text "None" leaves the minimum empty; anything else must parse as a price.
    if (min.value() && *min.value() != u"None") {
        p.minimum = Money::parse(min.value()->trimmed());
        if (!p.minimum)
            return Failure(QStringLiteral("the setting MinPrice '%1' is not a price").arg(*min.value()));
    }
    return p;
}

// Every drink's pour cost by the worksheet's recalculation, then its price by the drink
// price rule, in one transaction.
Status PriceDrinks(db::Database& db, QString* report)
{
    Result<PriceSettings> settings = ReadPriceSettings(db);
    if (!settings)
        return settings.error();
    const PriceSettings& p = settings.value();

    // The left joins keep drinks without lines, which come back as one row with a null IngID. The
    // order by drink ID matters: the loop below starts a new drink whenever the ID changes, so a
    // drink's rows must be adjacent.
    Result<std::unique_ptr<db::Recordset>> rows =
        db.openSql(QStringLiteral("SELECT d.ID, d.Price, r.IngID, r.measure, i.OzPerUnit, i.UnitPrice FROM Drinks d "
                                  "LEFT JOIN DrinkRel r ON r.DrinkID = d.ID LEFT JOIN Ingredients i ON i.ID = r.IngID "
                                  "ORDER BY d.ID, r.seq"));
    if (!rows)
        return rows.error();
    db::Recordset& rs = *rows.value();

    struct Drink
    {
        qint64 id = 0;
        QVariant price;
        QList<CostLine> lines;
    };
    QList<Drink> drinks;
    // Everything is read into memory before the first update, so the updates don't change rows
    // that are still being walked.
    for (rs.moveFirst(); !rs.isEof(); rs.moveNext()) {
        const qint64 id = rs.field(0).toLongLong();
        if (drinks.isEmpty() || drinks.back().id != id)
            drinks.append(Drink{id, rs.field(1), {}});
        if (rs.field(2).isNull())
            continue; // a drink without lines
        CostLine line;
        // A null measure or size leaves the CostLine member at its own initial value instead of
        // forcing a number on it.
        if (!rs.field(3).isNull())
            line.measure = static_cast<float>(rs.field(3).toDouble());
        if (!rs.field(4).isNull())
            line.ozPerUnit = rs.field(4).toDouble();
        line.unitPrice = Money::fromVariant(rs.field(5));
        drinks.back().lines.append(line);
    }

    db::Transaction t(db);
    if (!t.started())
        return t.started().error();
    qint64 priced = 0;
    for (const Drink& d : std::as_const(drinks)) {
        const Money cost = Money::fromDouble(static_cast<double>(RecalculatedCost(d.lines)));
        QVariant price = d.price;
        const std::optional<Money> current = Money::fromVariant(d.price);
        // With zeroOnly on, a drink priced at 5.00 keeps its price, while one with a zero or
        // missing price gets a new one. With it off, every drink is repriced.
        if (!p.zeroOnly || !current || current->isZero()) {
            // When the base is the current price, a missing price counts as a default Money.
            const Money base = p.fromCost ? cost : current.value_or(Money());
            price = DrinkPrice(base, p.percent, p.minimum, p.roundTo).toVariant();
            ++priced;
        }
        // The cost is written for each drink, even where the old price is put back unchanged.
        Result<qint64> r = db.execute(QStringLiteral("UPDATE Drinks SET cost = ?1, Price = ?2 WHERE ID = ?3"),
                                      {{QString(), cost.toVariant()}, {QString(), price}, {QString(), d.id}});
        if (!r)
            return r.error();
    }
    Status s = t.commit();
    if (!s)
        return s;
    if (report)
        *report += QStringLiteral("%1 drinks costed, %2 priced\n").arg(drinks.size()).arg(priced);
    return {};
}

} // namespace

Status ImportRecipes(db::Database& db, const QString& sourceDir, QString* report)
{
    // Cleared once here, since ImportFile and PriceDrinks only append.
    if (report)
        report->clear();
    const QDir dir(QDir(sourceDir).filePath(QStringLiteral("data/recipes")));
    if (!dir.exists())
        return Failure(QStringLiteral("there is no recipe folder ") + dir.path());
    // Sorting by name fixes the import order, so it doesn't depend on how the file system lists
    // the folder.
    const QStringList files = dir.entryList({QStringLiteral("*.qdx")}, QDir::Files, QDir::Name);
    // The build is all or nothing: one transaction around every file (the reader's own
    // per-drink transactions nest inside it), which also spares a disk sync per drink.
    db::Transaction all(db);
    if (!all.started())
        return all.started();
    for (const QString& f : files) {
        Status s = ImportFile(db, dir.filePath(f), report);
        if (!s)
            return s;
    }
    // Covers all drinks in db, including those stored before this call.
    Status priced = PriceDrinks(db, report);
    if (!priced)
        return priced;
    // Every drink came in through the store, whose keys follow this version's rules: the
    // file says so, so that its first read-write open has nothing to check and writes nothing.
    if (Status keys = db.recordNameKeysCurrent(); !keys)
        return keys;
    return all.commit();
}

} // namespace qfx::build
