// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/dxformat.h"

#include "common/glasses.h"

#include "common/measures.h"
#include "common/cp1252.h"
#include "common/textfile.h"
#include "database/engine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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

} // namespace

QString DXCouldNotOpenMessage(const QString& enteredName)
{
    return QCoreApplication::translate("DXImport", "Could not open file %1").arg(enteredName);
}

QString DXStopMessage(const DXImportEnd& end)
{
    if (!end.stoppedEarly())
        return {};
    QString where =
        end.drinkName.isEmpty()
            ? QCoreApplication::translate("DXImport", "The import stopped in block %1: %2.")
                  .arg(end.block)
                  .arg(end.detail)
            : QCoreApplication::translate("DXImport", "The import stopped in block %1, the drink \"%2\": %3.")
                  .arg(end.block)
                  .arg(end.drinkName, end.detail);
    where += u' ';
    where +=
        end.lastDrinkRead.isEmpty()
            ? QCoreApplication::translate("DXImport", "No drink was read before it; nothing after it was imported.")
            : QCoreApplication::translate("DXImport",
                                          "The last drink read before it was \"%1\"; nothing after it was imported.")
                  .arg(end.lastDrinkRead);
    return where;
}

QString DXNoticesMessage(const DXImportEnd& end)
{
    if (end.notices.isEmpty())
        return {};
    return QCoreApplication::translate("DXImport", "Some drinks could not be taken as the file gives them:") +
           QStringLiteral("\n") + end.notices.join(u'\n');
}

QString DXHeaderMessage(DXHeader check, const QString& enteredName)
{
    switch (check) {
    case DXHeader::Valid:
        return {};
    case DXHeader::NotDrinkExchange:
        return QCoreApplication::translate("DXImport", kDXNotValidMessage.toUtf8().constData());
    case DXHeader::UnknownVersion:
        return QCoreApplication::translate("DXImport", kDXUnknownVersionMessage.toUtf8().constData());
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
        return Error{kDXFileError, QCoreApplication::translate("DXImport", "The file is not open for writing")};
    if (m_out.write(bytes) != bytes.size())
        return Error{kDXFileError, m_out.errorString()};
    return {};
}

QString DXWriter::FoldLineBreaks(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\r') {
            if (i + 1 < value.size() && value[i + 1] == u'\n')
                ++i;
            out += u' ';
        } else if (c == u'\n') {
            out += u' ';
        } else {
            out += c;
        }
    }
    return out;
}

bool DXWriter::LooksLikeSeparator(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i] == u' ')
        ++i;
    return line.sliced(i) == kDXSeparator;
}

Status DXWriter::WriteHeader()
{
    QByteArray text;
    if (m_encoding == TextEncoding::Utf8)
        text += kUtf8Bom;
    text += Ascii(kDXFileHeading) + kCrLf;
    text += Ascii(kDXTagVersion) + Ascii(kDXVersion) + kCrLf;
    return write(text);
}

Result<bool> DXWriter::ExportDrink(const QString& sName)
{
    if (m_lookupSql.isEmpty()) {
        Result<db::QueryDef> q = m_db.queryDef(QStringLiteral("DrinkLookup"));
        if (!q)
            return q.error();
        // The query's text comes from the file: it runs only once the engine has checked it.
        if (Status ok = q->check(); !ok)
            return ok.error();
        m_lookupSql = q->sql();
    }
    // The lookup is stepped through directly: an export of every drink runs it once a drink.
    Result<db::Statement> st = m_db.prepare(m_lookupSql, {{QStringLiteral("DrinkName"), sName}});
    if (!st)
        return st.error();
    db::Statement& rs = st.value();
    db::Step step = rs.step();
    if (step == db::Step::Done)
        return false;
    if (step != db::Step::Row)
        return m_db.engineError();

    if (m_columns.isEmpty()) {
        // The columns by name, found once: the lookup gives the same columns every time.
        for (const char* name :
             {"Name", "GlassType", "Type", "Description", "Ingredient", "MetricAmount", "amount", "measure"}) {
            m_columns.append(rs.columnIndex(name));
        }
    }
    const int cName = m_columns[0];
    const int cGlass = m_columns[1];
    const int cType = m_columns[2];
    const int cDescription = m_columns[3];
    const int cIngredient = m_columns[4];
    const int cMetric = m_columns[5];
    const int cAmount = m_columns[6];
    const int cMeasure = m_columns[7];
    const auto field = [&rs](int c) { return rs.value(c); };

    // The block is made as text first: whether it fits Windows-1252 is known before a byte
    // of it is written.
    QString text;
    bool folded = false;
    const auto line = [&text, &folded](const QString& tag, const QString& value) {
        text += tag;
        if (value.contains(u'\n') || value.contains(u'\r')) {
            text += FoldLineBreaks(value);
            folded = true;
        } else {
            text += value;
        }
        text += QLatin1StringView(kCrLf);
    };

    text += kDXSeparator + QLatin1StringView(kCrLf);
    const QString name = field(cName).toString();
    line(kDXTagName, name);
    bool glassOk = false;
    int glass = field(cGlass).toInt(&glassOk);
    if (!glassOk || !IsGlassNumber(glass))
        glass = kDXUnknownGlass;
    line(kDXTagGlass, QString::number(glass));
    line(kDXTagCategory, field(cType).toString());
    const QString description = field(cDescription).toString();

    for (; step == db::Step::Row; step = rs.step()) {
        const QVariant ingredient = field(cIngredient);
        const QVariant metric = field(cMetric);
        const QVariant amount = field(cAmount);
        const QVariant measure = field(cMeasure);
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
    if (step != db::Step::Done)
        return m_db.engineError();

    // The instructions: the first line after the tag, each further line on its own.
    qsizetype start = 0;
    bool first = true;
    while (true) {
        const qsizetype nl = description.indexOf(u'\n', start);
        qsizetype end = nl < 0 ? description.size() : nl;
        if (nl >= 0 && end > start && description[end - 1] == u'\r')
            --end;
        const QStringView part = QStringView(description).sliced(start, end - start);
        if (first)
            text += kDXTagRecipe;
        else if (LooksLikeSeparator(part))
            text += u' ';
        text += part;
        text += QLatin1StringView(kCrLf);
        first = false;
        if (nl < 0)
            break;
        start = nl + 1;
    }

    if (m_encoding == TextEncoding::Cp1252 && !FitsCp1252(text)) {
        m_needsUtf8 = true;
        return Error{kDXFileError, QCoreApplication::translate("DXImport", "The drink \"%1\" needs UTF-8").arg(name)};
    }
    if (folded)
        m_folded << name;
    QByteArray bytes;
    AppendText(bytes, text, m_encoding);
    Status s = write(bytes);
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
        m_readError = QCoreApplication::translate("DXImport", "The file is not open for reading");
        return Read::Error;
    }
    // The line is read into the array's own storage, which it keeps from line to line:
    // no allocation for a line that fits what an earlier one needed.
    constexpr qsizetype kFirstSize = 256;
    line.resize(std::max(line.capacity(), kFirstSize));
    qsizetype have = 0;
    while (true) {
        // readLine writes at most size - 1 bytes and a terminating zero.
        const qint64 got = m_in.readLine(line.data() + have, line.size() - have + 1);
        if (got < 0)
            break;
        have += got;
        if ((have > 0 && line[have - 1] == '\n') || have < line.size())
            break;
        line.resize(line.size() * 2); // the line goes on
    }
    line.resize(have);
    if (have == 0) {
        // Nothing at all only at the end or on an error.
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

QString DXReader::decode(QByteArrayView bytes) const
{
    return DecodeText(bytes, m_encoding);
}

DXHeader DXReader::CheckHeader()
{
    // The encoding: a byte-order mark says UTF-8; a file that can be looked at whole is
    // UTF-8 when it is valid UTF-8 with multi-byte sequences; anything else Windows-1252.
    if (!m_in.isSequential() && m_in.isReadable()) {
        const TextFileForm form = DetectTextFile(m_in.peek(m_in.size() - m_in.pos()));
        m_encoding = form.encoding;
    }
    QByteArray line;
    Read r = next(line);
    if (r == Read::Error)
        return DXHeader::ReadFailed;
    if (r == Read::Line && line.startsWith(QByteArrayView(kUtf8Bom, 3))) {
        line.remove(0, 3);
        m_encoding = TextEncoding::Utf8;
    }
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

bool DXReader::stop(DXImportEnd::Kind kind, const QString& detail)
{
    m_end.kind = kind;
    m_end.line = m_lineNo;
    m_end.detail = detail;
    m_ended = true;
    return false;
}

bool DXReader::ReadBlock(DXBlock& block)
{
    if (m_ended)
        return false;
    const Bytes& b = B();
    QByteArray line;

    const auto readFailure = [&]() {
        return stop(DXImportEnd::Failure,
                    QCoreApplication::translate("DXImport", "line %1: the file could not be read: %2")
                        .arg(m_lineNo + 1)
                        .arg(m_readError));
    };

    if (!m_inBlocks) {
        const Read r = next(line);
        if (r == Read::Error)
            return readFailure();
        if (r == Read::End) {
            m_ended = true; // a file without blocks: the end, nothing to report
            return false;
        }
        if (line != b.separator)
            return stop(
                DXImportEnd::FormatBreak,
                QCoreApplication::translate("DXImport", "line %1: the separator line was expected").arg(m_lineNo));
        m_inBlocks = true;
    }
    if (m_lastBlock) {
        m_end.kind = DXImportEnd::EndOfFile;
        m_end.line = 0;
        m_end.drinkName.clear();
        m_ended = true;
        return false;
    }

    if (m_end.block > 0)
        m_end.lastDrinkRead = m_end.drinkName; // the block before this one was read whole
    ++m_end.block;
    block = DXBlock();
    m_end.drinkName.clear();

    const auto endsEarly = [&]() {
        return stop(DXImportEnd::FormatBreak,
                    QCoreApplication::translate("DXImport", "line %1: the file ends before the Recipe line of block %2")
                        .arg(m_lineNo + 1)
                        .arg(m_end.block));
    };
    enum class Got { Ok, Stop };
    // Reads the line that must carry `tag`; value gets the rest of the line.
    const auto tagged = [&](const QByteArray& tag, QByteArrayView& value) -> Got {
        const Read got = next(line);
        if (got == Read::Error)
            return readFailure(), Got::Stop;
        if (got == Read::End)
            return endsEarly(), Got::Stop;
        if (line.size() < kDXTagLength)
            return stop(DXImportEnd::Failure,
                        QCoreApplication::translate("DXImport", "line %1: the line is shorter than its tag '%2'")
                            .arg(m_lineNo)
                            .arg(TagName(tag))),
                   Got::Stop;
        if (!HasTag(line, tag))
            return stop(DXImportEnd::FormatBreak,
                        QCoreApplication::translate("DXImport", "line %1: the tag '%2' was expected")
                            .arg(m_lineNo)
                            .arg(TagName(tag))),
                   Got::Stop;
        value = QByteArrayView(line).sliced(kDXTagLength); // valid up to the next line read
        return Got::Ok;
    };
    const auto text = [this](QByteArrayView value) { return decode(TrimSpaces(value)); };

    // Name, Glass, Category.
    QByteArrayView value;
    if (tagged(b.name, value) != Got::Ok)
        return false;
    block.name = text(value);
    m_end.drinkName = block.name;
    if (tagged(b.glass, value) != Got::Ok)
        return false;
    {
        const std::optional<double> glass = WholeNumber<double>(TrimSpaces(value));
        const double rounded = glass ? std::nearbyint(*glass) : 0.0;
        if (!glass || rounded < 1.0 || rounded > double(kGlassCount))
            return stop(DXImportEnd::FormatBreak,
                        QCoreApplication::translate("DXImport", "line %1: the glass '%2' is not a number from 1 to %3")
                            .arg(m_lineNo)
                            .arg(text(value))
                            .arg(kGlassCount));
        block.glass = static_cast<int>(rounded);
    }
    if (tagged(b.category, value) != Got::Ok)
        return false;
    block.category = text(value);

    // Ingredient entries up to the Recipe line.
    while (true) {
        const Read got = next(line);
        if (got == Read::Error)
            return readFailure();
        if (got == Read::End)
            return endsEarly();
        if (line.size() < kDXTagLength)
            return stop(DXImportEnd::Failure,
                        QCoreApplication::translate("DXImport", "line %1: the line is shorter than its tag '%2'")
                            .arg(m_lineNo)
                            .arg(TagName(b.ing)));
        if (HasTag(line, b.recipe))
            break;
        if (!HasTag(line, b.ing))
            return stop(DXImportEnd::FormatBreak,
                        QCoreApplication::translate("DXImport", "line %1: the tag '%2' or '%3' was expected")
                            .arg(m_lineNo)
                            .arg(TagName(b.ing), TagName(b.recipe)));
        DXEntry entry;
        entry.ingredient = text(QByteArrayView(line).sliced(kDXTagLength));
        if (tagged(b.mamount, value) != Got::Ok)
            return false;
        entry.metricAmount = text(value);
        if (tagged(b.amount, value) != Got::Ok)
            return false;
        entry.amount = text(value);
        if (tagged(b.measure, value) != Got::Ok)
            return false;
        // An empty Measure is a line without an amount, as the writer writes it for a line
        // whose ounce count is empty; any other text must be a number.
        const auto measureText = TrimSpaces(value);
        const std::optional<float> measure =
            measureText.isEmpty() ? std::optional<float>(0.0f) : WholeNumber<float>(measureText);
        if (!measure)
            return stop(DXImportEnd::Failure,
                        QCoreApplication::translate("DXImport", "line %1: the Measure '%2' is not a number")
                            .arg(m_lineNo)
                            .arg(text(value)));
        if (!measureText.isEmpty())
            entry.measure = *measure;
        block.entries.append(entry);
    }

    // The instructions: the Recipe line as it stands, then every line up to the next
    // separator (which is consumed with the block) or the end of the file.
    block.recipe = decode(QByteArrayView(line).sliced(kDXTagLength));
    while (true) {
        const Read got = next(line);
        if (got == Read::Error)
            return readFailure();
        if (got == Read::End) {
            m_lastBlock = true;
            break;
        }
        if (line == b.separator)
            break;
        block.recipe += QStringLiteral("\r\n");
        // A line the writer kept from looking like the separator: one space off.
        const QString further = decode(line);
        block.recipe += further.startsWith(u' ') && DXWriter::LooksLikeSeparator(further)
                            ? QStringView(further).sliced(1)
                            : QStringView(further);
    }
    return true;
}

DrinkRecord DXDrinkRecord(const DXBlock& block)
{
    DrinkRecord drink;
    drink.name = block.name;
    drink.description = block.recipe;
    drink.glass = block.glass;
    drink.category = block.category; // empty: a drink without a category (drinkType 0)
    for (qsizetype j = 0; j < block.entries.size(); ++j) {
        const DXEntry& entry = block.entries[j];
        if (DrinkStore::NormalName(entry.ingredient).isEmpty())
            continue; // leaves a gap in seq
        DrinkLineRecord line;
        line.ingredient = entry.ingredient;
        line.amount = entry.amount;
        line.metricAmount = entry.metricAmount;
        if (entry.measure)
            line.measure = static_cast<double>(*entry.measure);
        line.seq = static_cast<int>(j + 1);
        drink.lines.append(line);
    }
    return drink;
}

DXImportEnd DXReader::DXImport(db::Database& db, DXCounters& counters, const DXProgress& afterBlock)
{
    DrinkStore store(db);
    store.rememberLookups(true); // nothing else writes while the import runs
    db::LargeCache cache(db);
    // Drinks are committed in groups: a group ends when it has been open for
    // kCommitGroupMilliseconds, and at the end of the reading, whatever ended it. Each drink
    // is stored in a savepoint of its own inside the group, so a failure part-way through a
    // drink leaves nothing of it; the counters (and the progress calls that show them) count
    // only committed drinks, so a crash loses at most the drinks of the open group, none of
    // them counted yet.
    std::optional<db::Transaction> group;
    QElapsedTimer groupAge;
    DXCounters pending;
    const auto commitGroup = [&]() -> Status {
        if (!group)
            return {};
        Status s = group->commit();
        group.reset();
        if (!s) {
            store.forgetLookups();
            return s; // the group rolled back: none of its drinks was counted
        }
        counters.added += pending.added;
        counters.ignored += pending.ignored;
        pending = {};
        if (afterBlock)
            afterBlock(counters);
        return {};
    };
    const auto engineFailureEnd = [&](const Error& e, const QString& what) {
        stop(DXImportEnd::Failure, QCoreApplication::translate("DXImport", "block %1 (line %2): %3: %4 (%5)")
                                       .arg(m_end.block)
                                       .arg(m_lineNo)
                                       .arg(what, e.text)
                                       .arg(e.code));
        return m_end;
    };
    // The drinks stored before a failure stay stored (if their group cannot be committed
    // they are not counted either).
    const auto engineFailure = [&](const Error& e, const QString& what) {
        (void)commitGroup();
        return engineFailureEnd(e, what);
    };

    DXBlock block;
    while (ReadBlock(block)) {
        if (!group) {
            group.emplace(db);
            if (!group->started()) {
                const Error e = group->started().error();
                group.reset();
                return engineFailure(e, QCoreApplication::translate("DXImport", "starting a transaction"));
            }
            groupAge.start();
        }
        // A block without a name, or without any ingredient line, is no drink the program
        // could show or look up: it is ignored (the second named) and nothing of it is stored.
        DrinkRecord record = DXDrinkRecord(block);
        // A line break or another control character in a one-line field becomes a space,
        // and the drink is named; a text longer than its field keeps the drink out.
        const bool folded = DrinkStore::FoldDrinkTexts(record);
        const QString name = DrinkStore::NormalName(record.name);
        if (name.isEmpty()) {
            ++pending.ignored;
        } else if (record.lines.isEmpty()) {
            // A drink is a name with at least one ingredient line, everywhere in the program.
            ++pending.ignored;
            m_end.notices << QCoreApplication::translate("DXImport", "Block %1, \"%2\", not imported: it has no "
                                                                     "ingredient line.")
                                 .arg(m_end.block)
                                 .arg(name);
        } else if (Status fits = DrinkStore::CheckDrinkTexts(record); !fits) {
            ++pending.ignored;
            m_end.notices << QCoreApplication::translate("DXImport", "Block %1, not imported: %2")
                                 .arg(m_end.block)
                                 .arg(fits.error().text);
        } else {
            if (folded)
                m_end.notices << QCoreApplication::translate(
                                     "DXImport", "Block %1, \"%2\": a line break, tab or other control character "
                                                 "became a space.")
                                     .arg(m_end.block)
                                     .arg(name);
            // The store adds the drink in a savepoint of its own: all of it or nothing; a
            // drink of that name is there already: the block is ignored.
            Result<StoredDrink> stored = store.AddDrink(record);
            if (stored)
                ++pending.added;
            else if (stored.error().code == ErrDrinkExists)
                ++pending.ignored;
            else
                return engineFailure(stored.error(),
                                     QCoreApplication::translate("DXImport", "storing the drink \"%1\"").arg(name));
        }
        if (groupAge.elapsed() >= kCommitGroupMilliseconds) {
            if (Status s = commitGroup(); !s)
                return engineFailureEnd(s.error(),
                                        QCoreApplication::translate("DXImport", "committing the drinks read"));
        }
    }
    if (Status s = commitGroup(); !s)
        return engineFailureEnd(s.error(), QCoreApplication::translate("DXImport", "committing the drinks read"));
    return m_end;
}

} // namespace qfx
