// SPDX-License-Identifier: GPL-3.0-or-later
// The bundled drink database as built: the rules its drinks, lines and ingredients keep, its
// costs and prices as the price worksheet gives them, names that stay apart under case,
// accent and spacing folding, and recipes that name only the ingredients of their lines.

#include "common/glasses.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qfx;

namespace {

// Checks the finished drink database mostly by asking it for whatever breaks a rule. SqlRows turns
// a query into a list of texts, the slots gather problems from such lists, and report() prints
// them all before it fails the test once. Names and recipes are compared in folded form, either as
// one key without spaces or as sequences of whole words. The slots share m_db, which is open for
// reading from initTestCase to cleanupTestCase; the one test that changes data works on a copy.
constexpr qsizetype kMinimumDrinks = 800;
// Both minimums are lower bounds, so the collection can grow without a change here.
constexpr qsizetype kMinimumZeroProof = 80;
// This has to equal the category's name in DrinkTypes. The zero-proof rule in rulesHold_data
// spells the same name out in its SQL, so a renamed category means a change in both places.
const QString kZeroProof = u"Non-Alcoholic"_s;

// Case, accents and spacing folded away: "Crème  de Cacao" and "creme de cacao" meet.
QString Fold(const QString& text)
{
    QString out;
    // Form D splits an accented letter into the base letter and a combining mark: "è" becomes "e"
    // and a grave accent, and the loop drops the accent. A letter that has no such split, such as
    // "ø", stays as it is.
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        out += c;
    }
    // simplified() trims both ends and turns each run of white space into one space, so words stay
    // separate for Words().
    return out.toCaseFolded().simplified();
}

QString NameKey(const QString& name)
{
    // Going further than Fold, this drops the single spaces too, so "Lime Juice" and "Limejuice"
    // share the key "limejuice". Punctuation still counts as a difference.
    QString k = Fold(name);
    k.remove(u' ');
    return k;
}

// The folded words of a text: runs of letters and digits.
QStringList Words(const QString& text)
{
    QStringList words;
    QString word;
    for (const QChar c : Fold(text)) {
        if (c.isLetterOrNumber()) {
            word += c;
        } else if (!word.isEmpty()) {
            words << word;
            word.clear();
        }
    }
    // The loop stores a word when it meets a separator, so a word at the very end of the text is
    // still waiting here.
    if (!word.isEmpty())
        words << word;
    return words;
}

// Whether the word sequence needle occurs in hay.
bool ContainsWords(const QStringList& hay, const QStringList& needle)
{
    // An empty sequence would otherwise match at any position, and a name without letters or
    // digits would be found in every text.
    if (needle.isEmpty())
        return false;
    // Whole words are compared, so "gin" is not found in "ginger beer". The bound is written as a
    // sum so that a needle longer than hay gives no pass at all and no read beyond the end.
    for (qsizetype i = 0; i + needle.size() <= hay.size(); ++i)
        if (std::equal(needle.cbegin(), needle.cend(), hay.cbegin() + i))
            return true;
    return false;
}

// A recipe without its "Also known as ..." sentences: other names of the drink may well
// contain an ingredient's name.
QString WithoutAliases(const QString& recipe)
{
    QString text = recipe;
    qsizetype at = 0;
    // After a removal the rest of the text has moved up to the same position, so the search goes
    // on from there without a step forward. "Stir. Also known as Gin Cup. Serve." becomes "Stir.
    // Serve."
    while ((at = text.indexOf(u"Also known as"_s, at, Qt::CaseInsensitive)) >= 0) {
        qsizetype end = text.indexOf(u'.', at);
        // The full stop goes with the sentence; without one, everything up to the end of the
        // recipe is removed.
        end = end < 0 ? text.size() : end + 1;
        text.remove(at, end - at);
    }
    return text;
}

QStringList SqlRows(db::Database& d, const QString& sql, const QStringList& columns)
{
    Result<std::unique_ptr<db::Recordset>> rs = d.openSql(sql);
    // A failed query comes back as a row of its own, not as an empty list, which rulesHold would
    // take for a rule that is kept. The count checks read such a row as 0 and fall below their
    // minimums.
    if (!rs)
        return {u"error: "_s + rs.error().text};
    return test::ReadRows(*rs.value(), columns);
}

// Ingredient names that a recipe may use as plain words without a line of their own: what
// every bar has at hand for building a drink, and "beer" for any beer of the lines.
const QSet<QString>& AllowedWords()
{
    // The entries must be in folded form, as they are looked up by the folded name. They are
    // compared with a whole name, so "ice" does not excuse a longer name that starts with it.
    static const QSet<QString> words{u"ice"_s, u"crushed ice"_s, u"water"_s, u"hot water"_s, u"beer"_s};
    return words;
}

// The words of a recipe with the glasses' names blanked out ("champagne flute", "brandy
// snifter" name a glass, not a bottle).
QStringList RecipeWords(const QString& recipe)
{
    QStringList words = Words(WithoutAliases(recipe));
    for (int g = 1; g <= kNamedGlassCount; ++g) {
        const QStringList glass = Words(GlassName(g));
        // The words are blanked and not taken out. Removing them would make the words on either
        // side neighbours, and those could then read as an ingredient that the recipe does not
        // name. Words() yields no empty word, so a blank matches nothing later.
        for (qsizetype i = 0; i + glass.size() <= words.size(); ++i)
            if (std::equal(glass.cbegin(), glass.cend(), words.cbegin() + i))
                std::fill_n(words.begin() + i, glass.size(), QString());
    }
    return words;
}

} // namespace

class TestCollection : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_bundled;
    std::unique_ptr<db::Database> m_db;

    // All problems go to the log, and the failure itself gives their number and the first one.
    // QVERIFY2 returns only from this function and not from its caller, so the slots call it as
    // their last step.
    static void report(const QStringList& problems, const char* what)
    {
        for (const QString& p : problems)
            qWarning().noquote() << p;
        QVERIFY2(problems.isEmpty(), qPrintable(u"%1 problem(s) %2; the first: %3"_s.arg(problems.size())
                                                    .arg(QString::fromUtf8(what), problems.value(0))));
    }

    // Returns an empty text on success and the reason otherwise. Callers compare the result with
    // an empty string, and a failed comparison then shows that reason.
    QString runCli(const QString& database, const QStringList& args)
    {
        QProcess p;
        p.start(QDir(test::BinDir()).filePath(u"quaffix-cli"_s), QStringList{u"--db"_s, database} + args);
        if (!p.waitForFinished(60000))
            return u"quaffix-cli did not finish"_s;
        // An exit code means something only after a normal exit, so the status is tested first.
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return u"quaffix-cli %1 failed: %2"_s.arg(args.join(u' '), QString::fromUtf8(p.readAllStandardError()));
        return QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_bundled = QDir(test::BinDir()).filePath(u"DRINKS96.MDB"_s);
        QVERIFY2(QFileInfo(m_bundled).isFile(), qPrintable(m_bundled + u" has not been built"_s));
        // Opened for reading only, so that the tests leave the built database as it is.
        Result<std::unique_ptr<db::Database>> d = db::Database::open(m_bundled, db::OpenMode::ReadOnly);
        QVERIFY(d);
        m_db = std::move(d.value());
    }

    void cleanupTestCase() { m_db.reset(); }

    void holdsTheRepertoire()
    {
        const QStringList all = SqlRows(*m_db, u"SELECT COUNT(*) AS n FROM Drinks"_s, {u"n"_s});
        // value(0) gives an empty text if there is no row, and that reads as 0, so the check fails
        // with a message and the test does not stop on a bad index.
        QVERIFY2(all.value(0).toLongLong() >= kMinimumDrinks, qPrintable(u"drinks: "_s + all.value(0)));
        const QStringList zero = SqlRows(*m_db,
                                         u"SELECT COUNT(*) AS n FROM Drinks D JOIN DrinkTypes T "
                                         "ON T.TypeID = D.drinkType WHERE T.Type = '%1'"_s.arg(kZeroProof),
                                         {u"n"_s});
        QVERIFY2(zero.value(0).toLongLong() >= kMinimumZeroProof, qPrintable(u"zero-proof drinks: "_s + zero.value(0)));
    }

    // Each rule is a statement that lists what breaks it; none may list anything.
    void rulesHold_data()
    {
        // Each statement names its one result column "what" and leaves its end open, since
        // rulesHold adds the sort order there.
        QTest::addColumn<QString>("sql");
        QTest::newRow("a drink without lines")
            << u"SELECT Name AS what FROM Drinks D WHERE NOT EXISTS (SELECT 1 FROM DrinkRel R WHERE R.DrinkID = D.ID)"_s;
        // The test for NULL is needed by itself: NULL NOT BETWEEN 1 AND 23 is not true in SQL, so
        // a drink without a glass would slip through. IFNULL keeps the text readable for the same
        // reason, as joining NULL to a text gives NULL.
        QTest::newRow("a glass outside 1-23")
            << u"SELECT Name || ': ' || IFNULL(GlassType, 'none') AS what FROM Drinks "
               "WHERE GlassType IS NULL OR GlassType NOT BETWEEN 1 AND 23"_s;
        // Number 0 counts as no category even if DrinkTypes has an entry for it. The second half
        // finds numbers that lead nowhere.
        QTest::newRow("no category") << u"SELECT Name AS what FROM Drinks D WHERE IFNULL(drinkType, 0) = 0 "
                                        "OR NOT EXISTS (SELECT 1 FROM DrinkTypes T WHERE T.TypeID = D.drinkType)"_s;
        QTest::newRow("no recipe") << u"SELECT Name AS what FROM Drinks WHERE TRIM(IFNULL(Description, '')) = ''"_s;
        // A cost of 0 is allowed but a missing one is not, while a price has to be above 0.
        QTest::newRow("no price or no cost")
            << u"SELECT Name AS what FROM Drinks WHERE Price IS NULL OR cost IS NULL OR Price <= 0"_s;
        // Only a line with an amount needs a metric text; one whose amount is blank passes. The
        // LEFT JOIN keeps lines whose ingredient is missing, which are then listed with "?".
        QTest::newRow("a line without its metric text")
            << u"SELECT D.Name || ': ' || IFNULL(I.Ingredient, '?') AS what FROM DrinkRel R JOIN Drinks D "
               "ON D.ID = R.DrinkID LEFT JOIN Ingredients I ON I.ID = R.IngID "
               "WHERE TRIM(IFNULL(R.amount, '')) <> '' AND TRIM(IFNULL(R.MetricAmount, '')) = ''"_s;
        QTest::newRow("a line of no ingredient")
            << u"SELECT D.Name AS what FROM DrinkRel R JOIN Drinks D ON D.ID = R.DrinkID "
               "WHERE NOT EXISTS (SELECT 1 FROM Ingredients I WHERE I.ID = R.IngID)"_s;
        QTest::newRow("an untyped ingredient")
            << u"SELECT Ingredient AS what FROM Ingredients I WHERE IFNULL(Type, 0) = 0 "
               "OR NOT EXISTS (SELECT 1 FROM IngTypes T WHERE T.IngTypeID = I.Type)"_s;
        QTest::newRow("an ingredient without a purchase price")
            << u"SELECT Ingredient AS what FROM Ingredients WHERE TRIM(IFNULL(UnitType, '')) = '' "
               "OR IFNULL(UnitPrice, 0) <= 0 OR IFNULL(OzPerUnit, 0) <= 0"_s;
        QTest::newRow("a unit type the price list does not offer")
            << u"SELECT Ingredient || ': ' || UnitType AS what FROM Ingredients I "
               "WHERE NOT EXISTS (SELECT 1 FROM UnitTypes U WHERE U.UnitType = I.UnitType)"_s;
        // Limes, lemons, cherries, olives, mint sprigs and eggs are bought by the piece.
        QTest::newRow("a piece-counted item not sold by the piece")
            << u"SELECT Ingredient || ': ' || IFNULL(UnitType, 'none') AS what FROM Ingredients WHERE Ingredient IN "
               "('Lime', 'Lemon', 'Orange', 'Maraschino Cherry', 'Cocktail Olive', 'Mint Sprig', 'Egg White', "
               "'Whole Egg', 'Egg Yolk') AND IFNULL(UnitType, '') <> 'Each'"_s;
        // The joins lead from the drink over its lines to each ingredient's type, so a drink is
        // listed once for each line that breaks the rule. The types are matched by name: one
        // renamed in IngTypes must be renamed here too, or its ingredients are no longer noticed.
        QTest::newRow("a zero-proof drink with a spirit, liqueur, wine or beer")
            << u"SELECT D.Name || ': ' || I.Ingredient AS what FROM Drinks D JOIN DrinkTypes T ON T.TypeID = "
               u"D.drinkType "
               "JOIN DrinkRel R ON R.DrinkID = D.ID JOIN Ingredients I ON I.ID = R.IngID "
               "JOIN IngTypes Y ON Y.IngTypeID = I.Type WHERE T.Type = 'Non-Alcoholic' AND Y.IngType IN "
               "('Whiskey', 'Rum', 'Vodka', 'Gin', 'Tequila & Mezcal', 'Brandy', 'Other Spirit', 'Liqueur', "
               "'Wine & Vermouth', 'Beer & Cider')"_s;
    }

    void rulesHold()
    {
        QFETCH(QString, sql);
        // Sorting by the first column keeps the report in the same order from run to run.
        report(SqlRows(*m_db, sql + u" ORDER BY 1"_s, {u"what"_s}), QTest::currentDataTag());
    }

    // Saved cabinet lists (.liq) hold ingredient IDs: a renamed ingredient keeps the ID the
    // older spelling had.
    void renamedIngredientsKeepTheirIds_data()
    {
        // The values below are written as qint64(...) because a plain number is an int, and Qt
        // Test stops on a value whose type differs from the column's. The row names give the older
        // spelling and the second column the present one.
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("Cachaca") << qint64(11) << u"Cachaça"_s;
        QTest::newRow("Orange Curacao") << qint64(30) << u"Orange Curaçao"_s;
        QTest::newRow("Blue Curacao") << qint64(31) << u"Blue Curaçao"_s;
        QTest::newRow("White Creme de Cacao") << qint64(35) << u"White Crème de Cacao"_s;
        QTest::newRow("Dark Creme de Cacao") << qint64(36) << u"Dark Crème de Cacao"_s;
        QTest::newRow("White Creme de Menthe") << qint64(37) << u"White Crème de Menthe"_s;
        QTest::newRow("Green Creme de Menthe") << qint64(38) << u"Green Crème de Menthe"_s;
        QTest::newRow("Creme de Cassis") << qint64(39) << u"Crème de Cassis"_s;
        QTest::newRow("Creme de Violette") << qint64(40) << u"Crème de Violette"_s;
        QTest::newRow("Benedictine") << qint64(56) << u"Bénédictine"_s;
        QTest::newRow("Jalapeno") << qint64(186) << u"Jalapeño"_s;
        QTest::newRow("Mint") << qint64(187) << u"Mint Sprig"_s;
        QTest::newRow("Creme de Noyaux") << qint64(201) << u"Crème de Noyaux"_s;
        QTest::newRow("Creme de Peche") << qint64(202) << u"Crème de Pêche"_s;
        QTest::newRow("Jagermeister") << qint64(210) << u"Jägermeister"_s;
        QTest::newRow("Rose Wine") << qint64(232) << u"Rosé Wine"_s;
        QTest::newRow("Peach Puree") << qint64(170) << u"Peach Purée"_s;
        QTest::newRow("Strawberry Puree") << qint64(236) << u"Strawberry Purée"_s;
    }

    void renamedIngredientsKeepTheirIds()
    {
        QFETCH(qint64, id);
        QFETCH(QString, name);
        // The whole list is compared, so an ID that no longer exists fails as well: an empty list
        // is not equal to a list of one name.
        QCOMPARE(SqlRows(*m_db, u"SELECT Ingredient AS n FROM Ingredients WHERE ID = %1"_s.arg(id), {u"n"_s}),
                 QStringList{name});
    }

    // Recalculate all Costs and Update Prices under the stored rules, run on a copy, change
    // no drink's cost or price.
    void costsAndPricesAreTheWorksheets()
    {
        const QString copy = m_dir.filePath(u"worksheet.mdb"_s);
        // QFile::copy does not overwrite, so a file left under this name would make it fail.
        QFile::remove(copy);
        QVERIFY(QFile::copy(m_bundled, copy));
        // The copy takes over the permissions of its source. If the built database is read-only,
        // the program could not write to the copy without this.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        // The order by ID puts the same drink at the same place in both lists, which the
        // comparison by index below relies on.
        const QString sql = u"SELECT Name, cost, Price FROM Drinks ORDER BY ID"_s;
        const QStringList columns{u"Name"_s, u"cost"_s, u"Price"_s};
        const QStringList before = SqlRows(*m_db, sql, columns);
        // Costs come first, so that a price based on the cost is worked out from the fresh value.
        QCOMPARE(runCli(copy, {u"worksheet"_s, u"recalc"_s}), QString());
        QCOMPARE(runCli(copy, {u"worksheet"_s, u"update"_s}), QString());
        Result<std::unique_ptr<db::Database>> d = db::Database::open(copy, db::OpenMode::ReadOnly);
        QVERIFY(d);
        const QStringList after = SqlRows(*d.value(), sql, columns);
        // With equal sizes established, the loop can use one index for both lists.
        QCOMPARE(after.size(), before.size());
        QStringList problems;
        for (qsizetype i = 0; i < before.size(); ++i)
            if (before[i] != after[i])
                problems << u"stored %1, the worksheet gives %2"_s.arg(before[i], after[i]);
        report(problems, "in the costs and prices");
    }

    // An ingredient search typed without the accents finds the drinks the accented name finds.
    void searchesFindAccentedIngredients_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("accented");
        QTest::newRow("creme") << u"creme"_s << u"crème"_s;
        QTest::newRow("curacao") << u"curacao"_s << u"curaçao"_s;
        QTest::newRow("cachaca") << u"cachaca"_s << u"cachaça"_s;
        QTest::newRow("benedictine") << u"benedictine"_s << u"bénédictine"_s;
    }

    void searchesFindAccentedIngredients()
    {
        QFETCH(QString, plain);
        QFETCH(QString, accented);
        // Status lines are dropped, so only the remaining lines count when the two searches are
        // compared.
        const auto drinks = [this](const QString& value) {
            QProcess p;
            p.start(QDir(test::BinDir()).filePath(u"quaffix-cli"_s),
                    {u"--db"_s, m_bundled, u"search"_s, u"ingredient"_s, value});
            p.waitForFinished(60000);
            QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
            lines.removeIf([](const QString& l) { return l.startsWith(u"Status:"_s); });
            return lines;
        };
        const QStringList found = drinks(accented);
        // Splitting output that ends in a line break leaves an empty last entry, so more than two
        // entries means at least two lines of results. Without this check, two searches that both
        // find nothing would count as equal.
        QVERIFY2(found.size() > 2, qPrintable(found.join(u'\n')));
        QCOMPARE(drinks(plain), found);
    }

    void namesStayApart_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("ingredients") << u"SELECT Ingredient AS name FROM Ingredients"_s;
        QTest::newRow("drinks") << u"SELECT Name AS name FROM Drinks"_s;
        QTest::newRow("categories") << u"SELECT Type AS name FROM DrinkTypes"_s;
    }

    void namesStayApart()
    {
        QFETCH(QString, sql);
        // Maps a folded key to the first name that produced it. Later names with that key are
        // reported against the first: "Crème de Cacao" and "creme  de cacao" meet in
        // "cremedecacao".
        QHash<QString, QString> byKey;
        QStringList problems;
        for (const QString& name : SqlRows(*m_db, sql, {u"name"_s})) {
            const QString key = NameKey(name);
            if (byKey.contains(key))
                problems << u"'%1' and '%2'"_s.arg(byKey.value(key), name);
            else
                byKey.insert(key, name);
        }
        report(problems, "differ only in case, accents or spacing");
    }

    // A recipe that names one of the collection's ingredients has that ingredient among its
    // lines (as the line itself or as part of a line's name: "gin" for Old Tom Gin).
    void recipesNameTheirOwnIngredients()
    {
        QList<QStringList> names;
        QStringList labels;
        for (const QString& name : SqlRows(*m_db, u"SELECT Ingredient AS name FROM Ingredients"_s, {u"name"_s})) {
            if (AllowedWords().contains(Fold(name)))
                continue;
            // names and labels are filled together, so one index leads to both the words of an
            // ingredient and its spelling for the report. Names skipped above are in neither.
            names << Words(name);
            labels << name;
        }
        struct Drink
        {
            QString recipe;
            QList<QStringList> lines;
        };
        // The query gives one row for each line of a drink, with the recipe repeated, so the rows
        // are gathered by drink name. A hash has no order of its own; the list beside it keeps the
        // sorted order for the report.
        QHash<QString, Drink> drinks;
        QStringList order;
        for (const QString& row :
             SqlRows(*m_db,
                     u"SELECT D.Name || char(31) || IFNULL(D.Description, '') || char(31) || IFNULL(I.Ingredient, '') "
                     "AS r FROM Drinks D JOIN DrinkRel R ON R.DrinkID = D.ID LEFT JOIN Ingredients I ON I.ID = R.IngID "
                     "ORDER BY D.Name, R.seq"_s,
                     {u"r"_s})) {
            const QStringList parts = row.split(QChar(31));
            // The three fields are joined with the control character 31, which ordinary text does
            // not contain. Any other number of parts means that a field does contain it or that
            // the query failed.
            QVERIFY2(parts.size() == 3, qPrintable(row));
            if (!drinks.contains(parts[0])) {
                order << parts[0];
                drinks[parts[0]].recipe = parts[1];
            }
            // A line without a known ingredient adds an empty word list, in which no name can be
            // found.
            drinks[parts[0]].lines << Words(parts[2]);
        }
        QStringList problems;
        for (const QString& drinkName : std::as_const(order)) {
            const Drink& d = drinks[drinkName];
            const QStringList text = RecipeWords(d.recipe);
            for (qsizetype n = 0; n < names.size(); ++n) {
                if (!ContainsWords(text, names[n]))
                    continue;
                // A line may be more specific than the recipe: "gin" is found in the words of "Old
                // Tom Gin".
                const bool own = std::any_of(d.lines.cbegin(), d.lines.cend(),
                                             [&](const QStringList& line) { return ContainsWords(line, names[n]); });
                // A longer name the text also holds and the lines have ("lime juice" holds "lime").
                const bool part = std::any_of(names.cbegin(), names.cend(), [&](const QStringList& longer) {
                    // Whether the drink has the longer name among its lines is not asked here,
                    // because that name gets its own turn in the loop. With "lime juice" in the
                    // text, "lime" is excused, but "lime juice" itself must then be among the
                    // lines or be part of a still longer name in the text.
                    return longer.size() > names[n].size() && ContainsWords(longer, names[n]) &&
                           ContainsWords(text, longer);
                });
                if (!own && !part)
                    problems << u"'%1' names '%2', which is not among its lines"_s.arg(drinkName, labels[n]);
            }
        }
        report(problems, "in the recipes");
    }
};

QTEST_GUILESS_MAIN(TestCollection)
#include "test_collection.moc"
