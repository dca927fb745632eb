// SPDX-License-Identifier: GPL-3.0-or-later
// The bundled recipe collection: the data rules every drink of data/recipes must keep, and
// a full export and import of the bundled database through quaffix-cli.

#include "common/measures.h"
#include "common/cp1252.h"
#include "exchange/dxformat.h"
#include "support/fixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <charconv>
#include <string>

using namespace Qt::StringLiterals;
using namespace qfx;

namespace {

// The floor for both the parsed collection and the drinks read from the bundled database, so
// neither can shrink or come back nearly empty unnoticed.
constexpr qsizetype kMinimumDrinks = 500;
// Inclusive upper end of the glass numbers a recipe may carry; the lower end is 1, so 0 and 24 are
// both rejected.
constexpr int kLastNamedGlass = 23;

// Names that differ only in letter case or spacing share this key.
QString Key(const QString& name)
{
    // "Gin Fizz" and "GINFIZZ" both become "ginfizz". Accents and punctuation are kept, so "Crème"
    // and "Creme" stay two names.
    QString k = name.toCaseFolded();
    k.removeIf([](QChar c) { return c.isSpace(); });
    return k;
}

// The rows of a statement, the named columns joined by '|' (an empty value as empty text).
QStringList SqlRows(db::Database& d, const QString& sql, const QStringList& columns)
{
    Result<std::unique_ptr<db::Recordset>> rs = d.openSql(sql);
    // A failed statement becomes a single row of text instead of an empty list. In the round trip
    // a failed drinks query therefore yields one name and falls short of kMinimumDrinks.
    if (!rs)
        return {u"error: "_s + rs.error().text};
    return test::ReadRows(*rs.value(), columns);
}

// The number a text holds, or nothing unless the whole text is the number: "1.5" gives 1.5, while
// an empty text, "1.5 oz" and " 1.5" give nothing.
std::optional<float> ReadFloat(const QString& text)
{
    const std::string s = text.toStdString();
    if (s.empty())
        return std::nullopt;
    float v = 0.0f;
    // from_chars ignores the locale, so the decimal sign is a point on every machine. It stops
    // quietly at the first character it cannot use, which is why the end position is checked as
    // well as the error code.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return v;
}

struct RecipeLine
{
    int line = 0; // line of the file where the entry starts
    QString ingredient, metric, amount, measure;
};

// One drink block as text, with nothing converted, so that the tests can quote a bad value as it
// stands. The fields of tagged lines are trimmed; recipe is not, and its lines are joined by CR
// LF.
struct Recipe
{
    QString file;
    int line = 0; // the Name line
    QString name, glass, category, recipe;
    QList<RecipeLine> lines;

    QString where() const { return u"%1:%2: drink '%3'"_s.arg(file).arg(line).arg(name); }
};

struct Ingredient
{
    QString file;
    int line = 0;
    QString name, type;
};

// A text file of the source tree: UTF-8, or Windows-1252 when it is not valid UTF-8.
QStringList ReadLines(const QString& path, bool* ok)
{
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    // When the open failed this reads nothing, and the result is an empty list with *ok false;
    // callers tell an unreadable file from an empty one by *ok alone.
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoding happens in this assignment, so hasError() has an answer only after it. A
    // Windows-1252 "è" followed by a plain letter is an invalid UTF-8 sequence and leads to the
    // second decoding.
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = DecodeCp1252(bytes);
    text.replace(u"\r\n"_s, u"\n"_s);
    QStringList lines = text.split(u'\n');
    // The split leaves an empty piece after a final line break. Only that one is dropped, so the
    // index of a line plus 1 remains its number in the file.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// The blocks of a recipe file, read leniently so that every problem can be named; what
// breaks the layout goes to problems.
QList<Recipe> ParseRecipes(const QString& path, QStringList& problems)
{
    // Messages name the file relative to the source tree, whatever directory the tree lies in.
    const QString file = u"data/recipes/"_s + QFileInfo(path).fileName();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        problems << file + u": cannot be read"_s;
        return {};
    }
    const QByteArray bytes = f.readAll();
    // An empty file passes here and is caught by the header check below.
    if (!bytes.isEmpty() && !bytes.endsWith("\r\n"))
        problems << file + u": the last line does not end with CR LF"_s;
    // Splitting at LF alone leaves the CR on each line, so the loop below can name every line that
    // lacks it.
    QList<QByteArray> raw = bytes.split('\n');
    if (!raw.isEmpty() && raw.back().isEmpty())
        raw.removeLast();
    QStringList lines;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QByteArray l = raw[i];
        if (!l.endsWith('\r'))
            problems << u"%1:%2: the line does not end with CR LF"_s.arg(file).arg(i + 1);
        else
            l.chop(1);
        // Decoded as Windows-1252 without trying UTF-8 first, unlike ReadLines. A line with a
        // wrong ending is still kept, so the line numbers stay right and parsing goes on.
        lines << DecodeCp1252(l);
    }
    // value() gives an empty text past the end of the list, so a file of fewer than two lines
    // fails here without an index out of range.
    if (lines.value(0) != kDXFileHeading || lines.value(1) != kDXTagVersion + kDXVersion) {
        problems << file + u": the two header lines are not the Drink Exchange header"_s;
        return {};
    }
    const auto tag = [](const QString& line) { return line.left(kDXTagLength); };
    const auto value = [](const QString& line) { return line.mid(kDXTagLength).trimmed(); };

    QList<Recipe> recipes;
    // i is an index from 0 and starts behind the two header lines; messages and stored line
    // numbers use i + 1.
    qsizetype i = 2;
    while (i < lines.size()) {
        if (lines[i] != kDXSeparator) {
            problems << u"%1:%2: a separator line was expected"_s.arg(file).arg(i + 1);
            return recipes;
        }
        ++i;
        Recipe r;
        r.file = file;
        r.line = static_cast<int>(i + 1);
        // The two arrays run in parallel and fix the order of the tags. A missing or misplaced tag
        // ends the parse: the blocks before it are returned, the broken one and those after it are
        // not.
        const QString tags[] = {kDXTagName, kDXTagGlass, kDXTagCategory};
        QString* fields[] = {&r.name, &r.glass, &r.category};
        for (int k = 0; k < 3; ++k, ++i) {
            // The length is tested first, because a file may end in the middle of a block.
            if (i >= lines.size() || tag(lines[i]) != tags[k]) {
                problems << u"%1:%2: the tag '%3' was expected"_s.arg(file).arg(i + 1).arg(tags[k]);
                return recipes;
            }
            *fields[k] = value(lines[i]);
        }
        // Each round takes exactly four lines or returns, so the loop always advances. A block
        // with no entries is accepted here and reported by drinksAreComplete.
        while (i < lines.size() && tag(lines[i]) != kDXTagRecipe) {
            RecipeLine l;
            l.line = static_cast<int>(i + 1);
            const QString entryTags[] = {kDXTagIng, kDXTagMAmount, kDXTagAmount, kDXTagMeasure};
            QString* entryFields[] = {&l.ingredient, &l.metric, &l.amount, &l.measure};
            for (int k = 0; k < 4; ++k, ++i) {
                if (i >= lines.size() || tag(lines[i]) != entryTags[k]) {
                    problems << u"%1:%2: drink '%3': the tag '%4' was expected"_s.arg(file).arg(i + 1).arg(
                        r.name, entryTags[k]);
                    return recipes;
                }
                *entryFields[k] = value(lines[i]);
            }
            r.lines << l;
        }
        // Reached when the file ends right after the category or after a complete entry; an end
        // inside an entry is reported in the loop above.
        if (i >= lines.size()) {
            problems << u"%1: the file ends before the Recipe line"_s.arg(r.where());
            return recipes;
        }
        // The instructions run to the next separator or the end of the file, blank lines included.
        // A Recipe line with "Shake." followed by a line "Strain." gives "Shake.\r\nStrain.".
        r.recipe = lines[i].mid(kDXTagLength);
        for (++i; i < lines.size() && lines[i] != kDXSeparator; ++i)
            r.recipe += u"\r\n"_s + lines[i];
        recipes << r;
    }
    return recipes;
}

} // namespace

// initTestCase reads the recipe files and lookup tables once into the members, and the tests after
// it only read them. Problems met while loading are stored, not raised, so that the test concerned
// can list them: layout problems in filesFollowTheLayout, lookup problems in
// ingredientTablesAreClean. The last two tests go back to the files and databases themselves and
// share m_dir for their working copies.
class TestRecipes : public QObject
{
    Q_OBJECT

    QStringList m_files;                 // data/recipes/*.qdx, in name order
    QList<Recipe> m_recipes;             // every drink of every file
    QStringList m_layoutProblems;        // what the lenient parse found
    QList<Ingredient> m_ingredients;     // data/lookup/ingredients*.tsv
    // Tells whether a recipe spells an ingredient exactly as a table does.
    QHash<QString, QString> m_ingByName; // exact name -> type
    // Used to suggest the listed spelling when the exact one is not found.
    QHash<QString, QString> m_ingByKey;  // key -> name as listed
    QStringList m_lookupProblems;
    QStringList m_categories; // names of categories.tsv, without the no-category row
    // Taken from the row numbered 0; a drink that names it counts as having no category.
    QString m_noCategory;
    QStringList m_ingTypes;  // names of ingtypes.tsv, without the row 0
    QString m_undefinedType; // the row 0: 'Undefined'
    QTemporaryDir m_dir;

    // Lists every problem at once, so that one run names everything to fix.
    static void report(const QStringList& problems, const char* what)
    {
        for (const QString& p : problems)
            qWarning().noquote() << p;
        // A failing QVERIFY2 returns from this function only, not from the test that called it, so
        // each test calls report as its last step.
        QVERIFY2(problems.isEmpty(), qPrintable(u"%1 problem(s) %2; the first: %3"_s.arg(problems.size())
                                                    .arg(QString::fromUtf8(what), problems.value(0))));
    }

    // Splits the lines of a table at tabs, passing over blank lines and those starting with '#'.
    // The fields are not trimmed and a row may be short, so callers trim them and read them with
    // value(). An unreadable file adds a problem and gives no rows.
    static QList<QStringList> tsvRows(const QString& path, QStringList& problems, QList<int>* lineNumbers = nullptr)
    {
        bool ok = false;
        const QStringList lines = ReadLines(path, &ok);
        if (!ok)
            problems << path + u": cannot be read"_s;
        QList<QStringList> rows;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].trimmed().isEmpty() || lines[i].startsWith(u'#'))
                continue;
            rows << lines[i].split(u'\t');
            if (lineNumbers)
                *lineNumbers << static_cast<int>(i + 1);
        }
        return rows;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QDir source(test::SourceDir());
        const QDir recipes(source.filePath(u"data/recipes"_s));
        // Sorting by name keeps the order of the messages, and which of two equal drinks counts as
        // the first, the same from run to run.
        for (const QString& f : recipes.entryList({u"*.qdx"_s}, QDir::Files, QDir::Name))
            m_files << recipes.filePath(f);
        for (const QString& f : std::as_const(m_files))
            m_recipes += ParseRecipes(f, m_layoutProblems);

        const QDir lookup(source.filePath(u"data/lookup"_s));
        for (const QStringList& row : tsvRows(lookup.filePath(u"categories.tsv"_s), m_lookupProblems)) {
            if (row.value(0).trimmed() == u"0")
                m_noCategory = row.value(1).trimmed();
            else
                m_categories << row.value(1).trimmed();
        }
        for (const QStringList& row : tsvRows(lookup.filePath(u"ingtypes.tsv"_s), m_lookupProblems)) {
            if (row.value(0).trimmed() == u"0")
                m_undefinedType = row.value(1).trimmed();
            else
                m_ingTypes << row.value(1).trimmed();
        }
        // ingredients.tsv first, then the others by name, as the database builder reads them.
        QStringList files = lookup.entryList({u"ingredients*.tsv"_s}, QDir::Files, QDir::Name);
        if (files.removeAll(u"ingredients.tsv"_s) > 0)
            files.prepend(u"ingredients.tsv"_s);
        for (const QString& f : std::as_const(files)) {
            QList<int> numbers;
            const QList<QStringList> rows = tsvRows(lookup.filePath(f), m_lookupProblems, &numbers);
            for (qsizetype i = 0; i < rows.size(); ++i)
                m_ingredients << Ingredient{u"data/lookup/"_s + f, numbers[i], rows[i].value(0).trimmed(),
                                            rows[i].value(1).trimmed()};
        }
        for (const Ingredient& ing : std::as_const(m_ingredients)) {
            m_ingByName.insert(ing.name, ing.type);
            // The first spelling read is kept, so the order of the files above decides which one a
            // message suggests.
            if (!m_ingByKey.contains(Key(ing.name)))
                m_ingByKey.insert(Key(ing.name), ing.name);
        }
    }

    void filesFollowTheLayout()
    {
        // With no files there would be no layout problems either, and the check below would pass.
        QVERIFY2(!m_files.isEmpty(), "data/recipes holds no .qdx file");
        report(m_layoutProblems, "in the layout of the recipe files");
    }

    void atLeastFiveHundredDrinks()
    {
        // ParseRecipes gives up on a file at its first broken block, so a layout problem can also
        // lower this count.
        QVERIFY2(m_recipes.size() >= kMinimumDrinks,
                 qPrintable(u"the collection holds %1 drinks"_s.arg(m_recipes.size())));
    }

    void drinksAreComplete()
    {
        QStringList problems;
        // Points into m_recipes, which must not change while the map is in use.
        QHash<QString, const Recipe*> byKey;
        for (const Recipe& r : std::as_const(m_recipes)) {
            const QString at = r.where();
            if (r.name.isEmpty())
                problems << at + u": the name is empty"_s;
            // The first drink of a name stays in the map, so every later one is reported against
            // it, across files as well.
            if (const Recipe* other = byKey.value(Key(r.name)))
                problems << at + u": the same name as '%1' at %2:%3"_s.arg(other->name, other->file).arg(other->line);
            else
                byKey.insert(Key(r.name), &r);

            bool glassOk = false;
            const int glass = r.glass.toInt(&glassOk);
            // toInt refuses an empty text and "3.5"; "24" converts but lies past the last glass.
            if (!glassOk || glass < 1 || glass > kLastNamedGlass)
                problems << at + u": the glass '%1' is not a whole number from 1 to %2"_s.arg(r.glass).arg(
                                     kLastNamedGlass);

            if (r.category.isEmpty())
                problems << at + u": no category"_s;
            else if (r.category == m_noCategory)
                problems << at + u": the category '%1' is the no-category entry"_s.arg(r.category);
            else if (!m_categories.contains(r.category))
                problems << at + u": the category '%1' is not in data/lookup/categories.tsv"_s.arg(r.category);

            // Trimmed for the test only, as the parser keeps the instructions with their blanks.
            if (r.recipe.trimmed().isEmpty())
                problems << at + u": no instructions"_s;
            if (r.lines.isEmpty())
                problems << at + u": no ingredient lines"_s;
        }
        report(problems, "in the drinks");
    }

    void ingredientLinesKeepTheAmountRules()
    {
        QStringList problems;
        for (const Recipe& r : std::as_const(m_recipes)) {
            // Begun anew for each drink: an ingredient may recur in the collection but not within
            // one drink.
            QHash<QString, int> seen;
            for (const RecipeLine& l : r.lines) {
                const QString at =
                    u"%1:%2: drink '%3', ingredient '%4'"_s.arg(r.file).arg(l.line).arg(r.name, l.ingredient);
                if (l.ingredient.isEmpty()) {
                    problems << at + u": the ingredient name is empty"_s;
                    continue;
                }
                if (seen.contains(Key(l.ingredient)))
                    problems << at + u": listed twice in the drink (also line %1)"_s.arg(seen.value(Key(l.ingredient)));
                else
                    seen.insert(Key(l.ingredient), l.line);

                // The exact name decides; the key only improves the message. If the table has
                // "Lime Juice", a recipe with "lime juice" is still a problem, but the message
                // gives the listed spelling.
                if (!m_ingByName.contains(l.ingredient)) {
                    const QString listed = m_ingByKey.value(Key(l.ingredient));
                    problems << at + (listed.isEmpty() ? u": not in data/lookup/ingredients*.tsv"_s
                                                       : u": the ingredient tables spell it '%1'"_s.arg(listed));
                }

                // A line without an amount must leave the measure and the metric text empty too,
                // and there is then nothing to compute.
                if (l.amount.isEmpty()) {
                    if (!l.measure.isEmpty())
                        problems << at + u": no amount, but the Measure '%1' (expected none)"_s.arg(l.measure);
                    if (!l.metric.isEmpty())
                        problems << at + u": no amount, but the metric text '%1'"_s.arg(l.metric);
                    continue;
                }
                const std::optional<float> measure = ReadFloat(l.measure);
                if (!measure) {
                    problems << at + u": the Measure '%1' is not a number (the import stops there)"_s.arg(l.measure);
                    continue;
                }
                if (!l.amount.isEmpty() && l.metric.isEmpty())
                    problems << at + u": the amount '%1' has no metric text"_s.arg(l.amount);
                const auto parsed = ParseAmountText(l.amount);
                if (!parsed) {
                    problems << at + u": the amount '%1' is not a number and the unit word that goes with it"_s.arg(
                                         l.amount);
                    continue;
                }
                // The two parsed values go to OunceCount in reverse order.
                const float ounces = OunceCount(parsed->second, parsed->first);
                // An exact comparison, with no tolerance. It relies on both sides being float: 0.1
                // read as a double would not equal 0.1 as a float. For a computed 1.5, the texts
                // "1.5" and "1.50" agree and "1.49" is reported.
                if (ounces != *measure)
                    problems << at + u": the amount '%1' makes the Measure %2, not %3"_s.arg(
                                         l.amount, FormatMeasure(ounces), l.measure);
            }
        }
        report(problems, "in the ingredient lines");
    }

    void ingredientTablesAreClean()
    {
        // Starts from the problems met while loading, so an unreadable category or type table is
        // reported here too.
        QStringList problems = m_lookupProblems;
        QHash<QString, const Ingredient*> byKey;
        for (const Ingredient& ing : std::as_const(m_ingredients)) {
            const QString at = u"%1:%2: ingredient '%3'"_s.arg(ing.file).arg(ing.line).arg(ing.name);
            if (ing.name.isEmpty())
                problems << at + u": the name is empty"_s;
            if (const Ingredient* other = byKey.value(Key(ing.name)))
                problems << at + u": the same name as '%1' at %2:%3"_s.arg(other->name, other->file).arg(other->line);
            else
                byKey.insert(Key(ing.name), &ing);
            if (ing.type.isEmpty() || ing.type == m_undefinedType)
                problems << at + u": no ingredient type (typed '%1')"_s.arg(m_undefinedType);
            else if (!m_ingTypes.contains(ing.type))
                problems << at + u": the type '%1' is not in data/lookup/ingtypes.tsv"_s.arg(ing.type);
        }
        report(problems, "in the ingredient tables");
    }

    // The program's own reader takes in every block of every file.
    void readerTakesEveryBlock()
    {
        // One database takes the drinks of all the files in turn.
        auto d = test::MakeBareFixtureDatabase(m_dir.filePath(u"read.db"_s));
        QVERIFY(d);
        QStringList problems;
        for (const QString& path : std::as_const(m_files)) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            qint64 blocks = 0;
            // Counted from the raw bytes, independently of both parsers. The split at LF leaves
            // the CR on the line, so it is part of the comparison.
            for (const QByteArray& line : bytes.split('\n'))
                blocks += line == "----------\r" ? 1 : 0;
            QBuffer buffer;
            // The data must be set before the buffer is opened; QBuffer ignores setData while it
            // is open.
            buffer.setData(bytes);
            buffer.open(QIODevice::ReadOnly);
            DXReader reader(buffer);
            // The header is checked before DXImport is called on the same reader. A bad header
            // ends the test at once, whereas a failed import is noted and the next file is tried.
            QCOMPARE(reader.CheckHeader(), DXHeader::Valid);
            DXCounters c;
            const DXImportEnd end = reader.DXImport(*d, c);
            const QString name = QFileInfo(path).fileName();
            if (end.kind != DXImportEnd::EndOfFile)
                problems << u"data/recipes/%1: the reader stopped in block %2: %3"_s.arg(name).arg(end.block).arg(
                    end.detail);
            else if (c.added + c.ignored != blocks)
                problems << u"data/recipes/%1: %2 blocks, %3 read"_s.arg(name).arg(blocks).arg(c.added + c.ignored);
        }
        report(problems, "reading the files");
    }

    // Every drink of the bundled database, exported by quaffix-cli and imported into an
    // empty database, comes back with the same fields and lines.
    void exportImportRoundTrip()
    {
        const QString cli = QDir(test::BinDir()).filePath(u"quaffix-cli"_s);
        QVERIFY2(QFileInfo(cli).isExecutable(), qPrintable(cli));
        const QString bundled = QDir(test::BinDir()).filePath(u"DRINKS96.MDB"_s);
        QVERIFY2(QFileInfo(bundled).isFile(), qPrintable(bundled + u" has not been built"_s));
        const QString source = m_dir.filePath(u"source.mdb"_s);
        // QFile::copy does not overwrite an existing file. Working on a copy leaves the bundled
        // database untouched.
        QFile::remove(source);
        QVERIFY(QFile::copy(bundled, source));

        // Reads the category by its name, not its number, so the two databases may number theirs
        // differently. Type 0 joins to nothing and gives an empty text. Drinks without ingredient
        // lines are left out of the comparison.
        const auto drinks = [](db::Database& d) {
            return SqlRows(d,
                           u"SELECT D.Name, D.GlassType, T.Type, D.Description FROM Drinks D "
                           "LEFT JOIN DrinkTypes T ON T.TypeID = D.drinkType AND D.drinkType <> 0 "
                           "WHERE EXISTS (SELECT 1 FROM DrinkRel R WHERE R.DrinkID = D.ID) ORDER BY D.Name"_s,
                           {u"Name"_s, u"GlassType"_s, u"Type"_s, u"Description"_s});
        };
        // Ingredients are likewise compared by name, and seq only sets the order, so its own
        // values need not match.
        const auto lines = [](db::Database& d) {
            return SqlRows(d,
                           u"SELECT D.Name, I.Ingredient, R.amount, R.MetricAmount, R.measure "
                           "FROM Drinks D JOIN DrinkRel R ON R.DrinkID = D.ID "
                           "LEFT JOIN Ingredients I ON I.ID = R.IngID ORDER BY D.Name, R.seq"_s,
                           {u"Name"_s, u"Ingredient"_s, u"amount"_s, u"MetricAmount"_s, u"measure"_s});
        };
        QStringList names, before, beforeLines;
        {
            // The block closes the source database before the exporter starts on it.
            Result<std::unique_ptr<db::Database>> d = db::Database::open(source, db::OpenMode::ReadOnly);
            QVERIFY(d);
            before = drinks(*d.value());
            beforeLines = lines(*d.value());
            // The name is the text before the first '|', so this holds only for names without that
            // character.
            for (const QString& row : std::as_const(before))
                names << row.section(u'|', 0, 0);
        }
        QVERIFY(names.size() >= kMinimumDrinks);

        const QString file = m_dir.filePath(u"all.qdx"_s);
        QProcess exporter;
        // Each name is an argument of its own, so blanks and quotes in names need no escaping.
        exporter.start(cli, QStringList{u"--db"_s, source, u"export"_s, file} + names);
        // False as well when the program could not be started, not only after the 60 seconds.
        QVERIFY(exporter.waitForFinished(60000));
        QVERIFY2(exporter.exitCode() == 0, exporter.readAllStandardError().constData());

        const QString target = m_dir.filePath(u"target.mdb"_s);
        // The returned pointer is dropped at the end of the statement, so the database object is
        // gone before the importer opens the file.
        QVERIFY(test::MakeBareFixtureDatabase(target));
        QProcess importer;
        importer.start(cli, {u"--db"_s, target, u"import"_s, file});
        QVERIFY(importer.waitForFinished(60000));
        QVERIFY2(importer.exitCode() == 0, importer.readAllStandardError().constData());
        // The whole output must match: for 512 exported names it is "Drinks added: 512", then
        // "Drinks ignored: 0". One ignored drink is enough to fail.
        QCOMPARE(QString::fromUtf8(importer.readAllStandardOutput()),
                 u"Drinks added: %1\nDrinks ignored: 0\n"_s.arg(names.size()));

        Result<std::unique_ptr<db::Database>> d = db::Database::open(target, db::OpenMode::ReadOnly);
        QVERIFY(d);
        QCOMPARE(drinks(*d.value()), before);
        QCOMPARE(lines(*d.value()), beforeLines);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestRecipes)
#include "test_recipes.moc"
