#include "exchange/dxformat.h"

#include "common/glasses.h"

#include "editing/measures.h"
#include "exchange/cp1252.h"

#include <QFileDevice>
#include <QIODevice>
#include <QList>

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace qfx {
namespace {

constexpr char kCrLf[] = "\r\n";

QByteArray Ascii(const QString& s)
{
    return s.toLatin1();
}

// The tags and fixed lines as bytes, compared against the raw lines of a file.
struct Bytes
{
    QByteArray heading = Ascii(kDXFileHeading);
    QByteArray separator = Ascii(kDXSeparator);
    QByteArray version = Ascii(kDXTagVersion);
    QByteArray name = Ascii(kDXTagName);
    QByteArray glass = Ascii(kDXTagGlass);
    QByteArray category = Ascii(kDXTagCategory);
    QByteArray ing = Ascii(kDXTagIng);
    QByteArray mamount = Ascii(kDXTagMAmount);
    QByteArray amount = Ascii(kDXTagAmount);
    QByteArray measure = Ascii(kDXTagMeasure);
    QByteArray recipe = Ascii(kDXTagRecipe);
};

const Bytes& B()
{
    static const Bytes b;
    return b;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Length of the number at the start of s: [+-] digits [. digits] [e [+-] digits], with at
// least one digit before the exponent; 0 when s does not start with one.
qsizetype NumberPrefix(QByteArrayView s)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && IsDigit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && IsDigit(s[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-'))
            ++j;
        const qsizetype expStart = j;
        while (j < n && IsDigit(s[j]))
            ++j;
        if (j > expStart)
            i = j;
    }
    return i;
}

template <class T>
std::optional<T> Convert(QByteArrayView number)
{
    std::string s(number.data(), static_cast<std::size_t>(number.size()));
    if (!s.empty() && s.front() == '+')
        s.erase(0, 1);
    T value{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The number the whole text stands for (a decimal with an optional sign and exponent).
template <class T>
std::optional<T> WholeNumber(QByteArrayView text)
{
    if (text.isEmpty() || NumberPrefix(text) != text.size())
        return std::nullopt;
    return Convert<T>(text);
}

// The number at the start of the text after any blanks, 0 when there is none.
double LeadingNumber(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const QByteArrayView rest = text.sliced(i);
    const qsizetype len = NumberPrefix(rest);
    if (len == 0)
        return 0.0;
    return Convert<double>(rest.first(len)).value_or(0.0);
}

// Leading and trailing spaces removed (spaces only, not other blanks).
QByteArrayView TrimSpaces(QByteArrayView s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b] == ' ')
        ++b;
    while (e > b && s[e - 1] == ' ')
        --e;
    return s.sliced(b, e - b);
}

bool HasTag(const QByteArray& line, const QByteArray& tag)
{
    return line.size() >= kDXTagLength && QByteArrayView(line).first(kDXTagLength) == tag;
}

QString TagName(const QByteArray& tag)
{
    return QLatin1StringView(tag).toString();
}

Result<qint64> NextId(db::Database& db, const QString& sql)
{
    Result<QVariant> max = db.scalar(sql);
    if (!max)
        return max.error();
    return max.value().isNull() ? qint64(1) : max.value().toLongLong() + 1;
}

// The identifier of the row of a lookup table (categories, ingredients) that has this
// name, sought on the recordset's name index; when there is none, a row is added under the
// next identifier.
Result<qint64> FindOrAddByName(db::Database& db, db::Recordset& rs, const QString& idField,
                               const QString& nameField, const QString& name, const QString& maxIdSql)
{
    Result<bool> found = rs.seek(name);
    if (!found)
        return found.error();
    if (found.value())
        return rs.field(idField).toLongLong();
    Result<qint64> id = NextId(db, maxIdSql);
    if (!id)
        return id;
    Status s = rs.addNew();
    if (s)
        s = rs.setField(idField, id.value());
    if (s)
        s = rs.setField(nameField, name);
    if (s)
        s = rs.update();
    if (!s)
        return s.error();
    return id;
}

// One ingredient entry of a block.
struct DXEntry
{
    QString ingredient;
    QString metricAmount;
    QString amount;
    std::optional<float> measure;  // empty in the file: no ounce count
};

struct DXBlock
{
    QString name;
    int glass = 0;
    QString category;
    QList<DXEntry> entries;
    QString recipe;
};

} // namespace

QString DXCouldNotOpenMessage(const QString& enteredName)
{
    return QStringLiteral("Could not open file ") + enteredName;
}

QString DXHeaderMessage(DXHeader check, const QString& enteredName)
{
    switch (check) {
    case DXHeader::Valid:
        return {};
    case DXHeader::NotDrinkExchange:
        return kDXNotValidMessage;
    case DXHeader::UnknownVersion:
        return kDXUnknownVersionMessage;
    case DXHeader::ReadFailed:
        break;
    }
    return DXCouldNotOpenMessage(enteredName);
}

// ---------------------------------------------------------------------------------------
// DXWriter

DXWriter::DXWriter(db::Database& db, QIODevice& out) : m_db(db), m_out(out) {}

DXWriter::~DXWriter() = default;

Status DXWriter::write(const QByteArray& bytes)
{
    if (!m_out.isWritable())
        return Error{kDXFileError, QStringLiteral("The file is not open for writing")};
    if (m_out.write(bytes) != bytes.size())
        return Error{kDXFileError, m_out.errorString()};
    return {};
}

Status DXWriter::WriteHeader()
{
    QByteArray text;
    text += Ascii(kDXFileHeading) + kCrLf;
    text += Ascii(kDXTagVersion) + Ascii(kDXVersion) + kCrLf;
    return write(text);
}

Result<bool> DXWriter::ExportDrink(const QString& sName)
{
    if (!m_rows) {
        Result<db::QueryDef> q = m_db.queryDef(QStringLiteral("DrinkLookup"));
        if (!q)
            return q.error();
        m_query = std::make_unique<db::QueryDef>(std::move(q.value()));
        m_query->setParameter(QStringLiteral("DrinkName"), sName);
        Result<std::unique_ptr<db::Recordset>> rs = m_query->openRecordset(db::RecordsetKind::Snapshot);
        if (!rs)
            return rs.error();
        m_rows = std::move(rs.value());
    } else {
        m_query->setParameter(QStringLiteral("DrinkName"), sName);
        Status s = m_rows->requery(*m_query);
        if (!s)
            return s.error();
    }
    db::Recordset& rs = *m_rows;
    rs.moveFirst();
    if (rs.isEof())
        return false;

    const int cName = rs.fieldIndex(QStringLiteral("Name"));
    const int cGlass = rs.fieldIndex(QStringLiteral("GlassType"));
    const int cType = rs.fieldIndex(QStringLiteral("Type"));
    const int cDescription = rs.fieldIndex(QStringLiteral("Description"));
    const int cIngredient = rs.fieldIndex(QStringLiteral("Ingredient"));
    const int cMetric = rs.fieldIndex(QStringLiteral("MetricAmount"));
    const int cAmount = rs.fieldIndex(QStringLiteral("amount"));
    const int cMeasure = rs.fieldIndex(QStringLiteral("measure"));

    QByteArray text;
    const auto line = [&text](const QString& tag, const QString& value) {
        AppendCp1252(text, tag);
        AppendCp1252(text, value);
        text += kCrLf;
    };

    text += Ascii(kDXSeparator) + kCrLf;
    line(kDXTagName, rs.field(cName).toString());
    bool glassOk = false;
    int glass = rs.field(cGlass).toInt(&glassOk);
    if (!glassOk || !IsGlassNumber(glass))
        glass = kDXUnknownGlass;
    line(kDXTagGlass, QString::number(glass));
    line(kDXTagCategory, rs.field(cType).toString());
    const QString description = rs.field(cDescription).toString();

    for (; !rs.isEof(); rs.moveNext()) {
        const QVariant ingredient = rs.field(cIngredient);
        const QVariant metric = rs.field(cMetric);
        const QVariant amount = rs.field(cAmount);
        const QVariant measure = rs.field(cMeasure);
        // The row of a drink without ingredient lines carries no line at all.
        if (ingredient.isNull() && metric.isNull() && amount.isNull() && measure.isNull())
            continue;
        line(kDXTagIng, ingredient.toString());
        line(kDXTagMAmount, metric.toString());
        line(kDXTagAmount, amount.toString());
        QString measureText;
        if (!measure.isNull()) {
            bool numeric = false;
            const double value = measure.toDouble(&numeric);
            measureText = numeric ? FormatMeasure(static_cast<float>(value)) : measure.toString();
        }
        line(kDXTagMeasure, measureText);
    }

    // The instructions: the first line after the tag, each further line on its own.
    qsizetype start = 0;
    bool first = true;
    while (true) {
        const qsizetype nl = description.indexOf(u'\n', start);
        qsizetype end = nl < 0 ? description.size() : nl;
        if (nl >= 0 && end > start && description[end - 1] == u'\r')
            --end;
        if (first)
            AppendCp1252(text, kDXTagRecipe);
        AppendCp1252(text, QStringView(description).sliced(start, end - start));
        text += kCrLf;
        first = false;
        if (nl < 0)
            break;
        start = nl + 1;
    }

    Status s = write(text);
    if (!s)
        return s.error();
    ++m_written;
    return true;
}

// ---------------------------------------------------------------------------------------
// DXReader

DXReader::DXReader(QIODevice& in) : m_in(in) {}

DXReader::~DXReader() = default;

DXReader::Read DXReader::next(QByteArray& line)
{
    if (!m_in.isReadable()) {
        m_readError = QStringLiteral("The file is not open for reading");
        return Read::Error;
    }
    line = m_in.readLine();
    if (line.isEmpty()) {
        // readLine gives an empty array only at the end or on an error.
        const auto* file = qobject_cast<const QFileDevice*>(&m_in);
        if (file && file->error() != QFileDevice::NoError) {
            m_readError = m_in.errorString();
            return Read::Error;
        }
        if (!m_in.atEnd()) {
            m_readError = m_in.errorString();
            return Read::Error;
        }
        return Read::End;
    }
    ++m_lineNo;
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return Read::Line;
}

DXHeader DXReader::CheckHeader()
{
    QByteArray line;
    Read r = next(line);
    if (r == Read::Error)
        return DXHeader::ReadFailed;
    if (r == Read::End || line != B().heading)
        return DXHeader::NotDrinkExchange;
    r = next(line);
    if (r == Read::Error)
        return DXHeader::ReadFailed;
    if (r == Read::End)
        line.clear();
    const QByteArrayView value = QByteArrayView(line).sliced(std::min<qsizetype>(line.size(), kDXTagLength));
    return LeadingNumber(value) == 1.0 ? DXHeader::Valid : DXHeader::UnknownVersion;
}

DXImportEnd DXReader::DXImport(db::Database& db, DXCounters& counters, const DXProgress& afterBlock)
{
    const Bytes& b = B();
    DXImportEnd end;

    const auto stop = [&](DXImportEnd::Kind kind, const QString& detail) {
        end.kind = kind;
        end.line = m_lineNo;
        end.detail = detail;
    };
    const auto readFailure = [&]() {
        stop(DXImportEnd::Failure,
             QStringLiteral("line %1: the file could not be read: %2").arg(m_lineNo + 1).arg(m_readError));
    };
    const auto engineFailure = [&](const Error& e, const QString& what) {
        stop(DXImportEnd::Failure, QStringLiteral("block %1 (line %2): %3: %4 (%5)")
                                       .arg(end.block)
                                       .arg(m_lineNo)
                                       .arg(what, e.text)
                                       .arg(e.code));
    };

    // Each block is stored in a transaction of its own and committed before the next is
    // read, so a failure (or a crash) part-way keeps every drink counted as added.
    const auto finish = [&]() -> DXImportEnd { return end; };

    // The four tables stay open for the whole file.
    std::unique_ptr<db::Recordset> drinks, ingredients, types, rel;
    {
        const struct
        {
            std::unique_ptr<db::Recordset>* rs;
            const char16_t* table;
            const char16_t* index;
        } opens[] = {
            {&drinks, u"Drinks", u"Name"},
            {&ingredients, u"Ingredients", u"Ingredient"},
            {&types, u"DrinkTypes", u"Type"},
            {&rel, u"DrinkRel", nullptr},
        };
        for (const auto& o : opens) {
            Result<std::unique_ptr<db::Recordset>> t = db.openTable(QString::fromUtf16(o.table));
            if (!t) {
                engineFailure(t.error(), QStringLiteral("opening ") + QString::fromUtf16(o.table));
                return finish();
            }
            if (o.index) {
                Status s = t.value()->setIndex(QString::fromUtf16(o.index));
                if (!s) {
                    engineFailure(s.error(), QStringLiteral("opening ") + QString::fromUtf16(o.table));
                    return finish();
                }
            }
            *o.rs = std::move(t.value());
        }
    }

    QByteArray line;
    Read r = next(line);
    if (r == Read::Error) {
        readFailure();
        return finish();
    }
    if (r == Read::End)
        return finish();
    if (line != b.separator) {
        stop(DXImportEnd::FormatBreak, QStringLiteral("line %1: the separator line was expected").arg(m_lineNo));
        return finish();
    }

    enum class Got { Ok, Break, Fail };
    // Reads the line that must carry `tag`; value gets the rest of the line.
    const auto tagged = [&](const QByteArray& tag, QByteArray& value) -> Got {
        const Read got = next(line);
        if (got == Read::Error) {
            readFailure();
            return Got::Fail;
        }
        if (got == Read::End) {
            stop(DXImportEnd::FormatBreak, QStringLiteral("line %1: the file ends before the Recipe line of block %2")
                                               .arg(m_lineNo + 1)
                                               .arg(end.block));
            return Got::Break;
        }
        if (line.size() < kDXTagLength) {
            stop(DXImportEnd::Failure,
                 QStringLiteral("line %1: the line is shorter than its tag '%2'").arg(m_lineNo).arg(TagName(tag)));
            return Got::Fail;
        }
        if (!HasTag(line, tag)) {
            stop(DXImportEnd::FormatBreak,
                 QStringLiteral("line %1: the tag '%2' was expected").arg(m_lineNo).arg(TagName(tag)));
            return Got::Break;
        }
        value = line.mid(kDXTagLength);
        return Got::Ok;
    };
    const auto text = [](const QByteArray& value) { return DecodeCp1252(TrimSpaces(value)); };

    DXBlock block;
    QByteArray value;
    while (true) {
        ++end.block;
        block = DXBlock();
        end.drinkName.clear();

        // Name, Glass, Category.
        if (tagged(b.name, value) != Got::Ok)
            return finish();
        block.name = text(value);
        end.drinkName = block.name;
        if (tagged(b.glass, value) != Got::Ok)
            return finish();
        {
            const std::optional<double> glass = WholeNumber<double>(TrimSpaces(value));
            const double rounded = glass ? std::nearbyint(*glass) : 0.0;
            if (!glass || rounded < 1.0 || rounded > double(kGlassCount)) {
                stop(DXImportEnd::FormatBreak, QStringLiteral("line %1: the glass '%2' is not a number from 1 to %3")
                                                   .arg(m_lineNo)
                                                   .arg(text(value))
                                                   .arg(kGlassCount));
                return finish();
            }
            block.glass = static_cast<int>(rounded);
        }
        if (tagged(b.category, value) != Got::Ok)
            return finish();
        block.category = text(value);

        // Ingredient entries up to the Recipe line.
        while (true) {
            const Read got = next(line);
            if (got == Read::Error) {
                readFailure();
                return finish();
            }
            if (got == Read::End) {
                stop(DXImportEnd::FormatBreak,
                     QStringLiteral("line %1: the file ends before the Recipe line of block %2")
                         .arg(m_lineNo + 1)
                         .arg(end.block));
                return finish();
            }
            if (line.size() < kDXTagLength) {
                stop(
                    DXImportEnd::Failure,
                    QStringLiteral("line %1: the line is shorter than its tag '%2'").arg(m_lineNo).arg(TagName(b.ing)));
                return finish();
            }
            if (HasTag(line, b.recipe))
                break;
            if (!HasTag(line, b.ing)) {
                stop(DXImportEnd::FormatBreak, QStringLiteral("line %1: the tag '%2' or '%3' was expected")
                                                   .arg(m_lineNo)
                                                   .arg(TagName(b.ing), TagName(b.recipe)));
                return finish();
            }
            DXEntry entry;
            entry.ingredient = text(line.mid(kDXTagLength));
            if (tagged(b.mamount, value) != Got::Ok)
                return finish();
            entry.metricAmount = text(value);
            if (tagged(b.amount, value) != Got::Ok)
                return finish();
            entry.amount = text(value);
            if (tagged(b.measure, value) != Got::Ok)
                return finish();
            // An empty Measure is a line without an amount, as the writer writes it for a
            // line whose ounce count is empty; any other text must be a number.
            const auto measureText = TrimSpaces(value);
            const std::optional<float> measure =
                measureText.isEmpty() ? std::optional<float>(0.0f) : WholeNumber<float>(measureText);
            if (!measure) {
                stop(DXImportEnd::Failure,
                     QStringLiteral("line %1: the Measure '%2' is not a number").arg(m_lineNo).arg(text(value)));
                return finish();
            }
            if (!measureText.isEmpty())
                entry.measure = *measure;
            block.entries.append(entry);
        }

        // The instructions: the Recipe line as it stands, then every line up to the next
        // separator or the end of the file.
        block.recipe = DecodeCp1252(QByteArrayView(line).sliced(kDXTagLength));
        bool lastBlock = false;
        while (true) {
            const Read got = next(line);
            if (got == Read::Error) {
                readFailure();
                return finish();
            }
            if (got == Read::End) {
                lastBlock = true;
                break;
            }
            if (line == b.separator)
                break;
            block.recipe += QStringLiteral("\r\n");
            block.recipe += DecodeCp1252(line);
        }

        // Store the block, all of it or nothing.
        Result<bool> exists = drinks->seek(block.name);
        if (!exists) {
            engineFailure(exists.error(), QStringLiteral("looking up the drink"));
            return finish();
        }
        if (exists.value()) {
            ++counters.ignored;
        } else {
            db::Transaction one(db);
            if (!one.started()) {
                engineFailure(one.started().error(), QStringLiteral("starting the drink"));
                return finish();
            }
            Status s;
            const auto fail = [&](const Error& e, const QString& what) {
                // Nothing of this drink is kept.
                one.rollback();
                engineFailure(e, what + QStringLiteral(" \"") + block.name + u'"');
                return finish();
            };

            qint64 typeId = 0;
            // A block without a category gives a drink without one (drinkType 0).
            if (!block.category.isEmpty()) {
                Result<qint64> id = FindOrAddByName(db, *types, QStringLiteral("TypeID"), QStringLiteral("Type"),
                                                    block.category,
                                                    QStringLiteral("SELECT Max(TypeID) AS MaxID FROM DrinkTypes"));
                if (!id)
                    return fail(id.error(), QStringLiteral("storing the category of"));
                typeId = id.value();
            }

            Result<qint64> drinkId = NextId(db, QStringLiteral("SELECT Max(ID) AS MaxID FROM Drinks"));
            if (!drinkId)
                return fail(drinkId.error(), QStringLiteral("adding the drink"));
            if (!(s = drinks->addNew()) || !(s = drinks->setField(QStringLiteral("ID"), drinkId.value())) ||
                !(s = drinks->setField(QStringLiteral("Name"), block.name)) ||
                !(s = drinks->setField(QStringLiteral("Description"), block.recipe)) ||
                !(s = drinks->setField(QStringLiteral("GlassType"), block.glass)) ||
                !(s = drinks->setField(QStringLiteral("drinkType"), typeId)) || !(s = drinks->update()))
                return fail(s.error(), QStringLiteral("adding the drink"));

            for (qsizetype j = 0; j < block.entries.size(); ++j) {
                const DXEntry& entry = block.entries[j];
                if (entry.ingredient.isEmpty())
                    continue; // leaves a gap in seq
                Result<qint64> ing = FindOrAddByName(db, *ingredients, QStringLiteral("ID"),
                                                     QStringLiteral("Ingredient"), entry.ingredient,
                                                     QStringLiteral("SELECT Max(ID) AS MaxID FROM Ingredients"));
                if (!ing)
                    return fail(ing.error(), QStringLiteral("storing an ingredient of"));
                const qint64 ingId = ing.value();
                if (!(s = rel->addNew()) || !(s = rel->setField(QStringLiteral("DrinkID"), drinkId.value())) ||
                    !(s = rel->setField(QStringLiteral("IngID"), ingId)) ||
                    !(s = rel->setField(QStringLiteral("seq"), static_cast<qint64>(j + 1))) ||
                    !(s = rel->setField(QStringLiteral("amount"), entry.amount)) ||
                    !(s = rel->setField(QStringLiteral("MetricAmount"), entry.metricAmount)) ||
                    !(s = rel->setField(QStringLiteral("measure"), entry.measure ? QVariant(static_cast<double>(*entry.measure))
                                                                                   : QVariant())) ||
                    !(s = rel->update()))
                    return fail(s.error(), QStringLiteral("adding an ingredient line of"));
            }
            if (!(s = one.commit()))
                return fail(s.error(), QStringLiteral("storing the drink"));
            ++counters.added;
        }
        if (afterBlock)
            afterBlock(counters);
        if (lastBlock) {
            end.kind = DXImportEnd::EndOfFile;
            end.line = 0;
            end.drinkName.clear();
            return finish();
        }
    }
}

} // namespace qfx
