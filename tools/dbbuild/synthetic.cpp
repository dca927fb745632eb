// SPDX-License-Identifier: GPL-3.0-or-later
// Synthetic drink databases for measurements: many plausible drinks, made deterministically
// from a seed, over the real schema, stored queries and lookup data.

#include "dbbuild/dbbuild.h"
#include "database/textmatch.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <vector>

namespace qfx::build {
namespace {

// splitmix64: small, fast and the same on every platform.
class Random
{
public:
    // Equal seeds give equal sequences, which is what makes a whole database repeatable.
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    // Each call moves the state on by one step, so adding, removing or reordering a draw anywhere
    // changes every value drawn after it, and with it the data a seed produces.
    std::uint64_t next()
    {
        // The addition is meant to wrap around at 64 bits, which is well defined for unsigned
        // numbers. The state itself only counts on; the shifts and multiplications below scatter
        // it into the result.
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A whole number in [0, n).
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // True with the given chance in percent.
    bool percent(int p) { return below(100) < p; }
    // Costs exactly one draw. The array must not be empty, since below(0) gives 0 and there would
    // be no such element.
    template <class T, std::size_t N>
    const T& pick(const std::array<T, N>& a)
    {
        return a[static_cast<std::size_t>(below(static_cast<int>(N)))];
    }

private:
    std::uint64_t m_state;
};

// Length and order of the word lists are part of what a seed means: a draw is an index, so
// inserting or moving a word gives other names for the same seed. Each word must also stay a
// single word, because NamePatterns relies on the patterns never producing the same text.
constexpr std::array<const char*, 64> kAdjectives = {
    "Midnight", "Golden",  "Tropical", "Velvet",  "Smoky",   "Silver",    "Crimson", "Electric", "Frozen",   "Wild",
    "Royal",    "Lazy",    "Burning",  "Hidden",  "Lucky",   "Salty",     "Sweet",   "Bitter",   "Dusty",    "Stormy",
    "Quiet",    "Blue",    "Emerald",  "Copper",  "Rusty",   "Gentle",    "Savage",  "Ancient",  "Naked",    "Jolly",
    "Scarlet",  "Amber",   "Misty",    "Sunny",   "Shady",   "Rebel",     "Sleepy",  "Spicy",    "Cosmic",   "Polar",
    "Twisted",  "Dancing", "Flying",   "Howling", "Singing", "Whistling", "Crooked", "Hazy",     "Mellow",   "Brave",
    "Fancy",    "Humble",  "Noble",    "Rosy",    "Shiny",   "Tipsy",     "Windy",   "Velour",   "Obsidian", "Ivory",
    "Coral",    "Jade",    "Saffron",  "Indigo"};
constexpr std::array<const char*, 64> kNouns = {
    "Harbor",  "Sunset",   "Tiger",   "Monkey",  "Captain",  "Garden",  "Lagoon",    "Orchard", "Pirate",  "Sailor",
    "Dragon",  "Falcon",   "Meadow",  "Canyon",  "Island",   "Comet",   "Mirror",    "Lantern", "Duchess", "Bandit",
    "Cowboy",  "Gypsy",    "Parrot",  "Panther", "Volcano",  "Glacier", "Thunder",   "Breeze",  "Velvet",  "Anchor",
    "Compass", "Saddle",   "Voodoo",  "Mango",   "Coconut",  "Cherry",  "Peach",     "Bramble", "Thistle", "Heather",
    "Willow",  "Cypress",  "Bayou",   "Dune",    "Prairie",  "Fjord",   "Tundra",    "Oasis",   "Monsoon", "Typhoon",
    "Rocket",  "Zeppelin", "Bicycle", "Trolley", "Carousel", "Jukebox", "Saxophone", "Banjo",   "Fiddle",  "Tango",
    "Rumba",   "Samba",    "Mambo",   "Waltz"};
constexpr std::array<const char*, 40> kStyles = {
    "Fizz",    "Sour",    "Punch",    "Cooler",  "Martini",  "Sling",   "Smash",  "Flip",   "Julep",    "Highball",
    "Collins", "Rickey",  "Toddy",    "Swizzle", "Daisy",    "Cobbler", "Spritz", "Crusta", "Fix",      "Buck",
    "Mule",    "Shrub",   "Nog",      "Shooter", "Cocktail", "Cup",     "Cooler", "Bomb",   "Kiss",     "Dream",
    "Delight", "Special", "Surprise", "Twist",   "Breeze",   "Splash",  "Float",  "Frappe", "Sangaree", "Grog"};
// Joined with each entry of kBases this gives 60 x 40 = 2,400 names, more than the limit of 2,000
// ingredients, so the flavours at the end of the list may go unused.
constexpr std::array<const char*, 60> kFlavours = {
    "Blood Orange", "Vanilla",     "Pear",       "Cherry",    "Peach",         "Apricot", "Raspberry",
    "Blackberry",   "Strawberry",  "Mango",      "Pineapple", "Coconut",       "Banana",  "Passion Fruit",
    "Lime",         "Lemon",       "Grapefruit", "Tangerine", "Cinnamon",      "Ginger",  "Honey",
    "Maple",        "Chocolate",   "Coffee",     "Hazelnut",  "Almond",        "Pecan",   "Caramel",
    "Butterscotch", "Mint",        "Basil",      "Rosemary",  "Lavender",      "Rose",    "Elderflower",
    "Hibiscus",     "Jasmine",     "Cucumber",   "Melon",     "Watermelon",    "Kiwi",    "Plum",
    "Fig",          "Pomegranate", "Cranberry",  "Blueberry", "Black Currant", "Apple",   "Quince",
    "Guava",        "Lychee",      "Yuzu",       "Smoked",    "Spiced",        "Aged",    "Barrel-Aged",
    "Toasted",      "Salted",      "Chili",      "Pepper"};

// What a synthetic ingredient takes over from its base: a flavour goes in front of the name, the
// price is varied, and the type, unit and size are written as they are.
struct Base
{
    const char* name;
    const char* type; // IngTypes name
    // Puts the ingredient in the pool from which a drink's first line is drawn. It is set by hand
    // here, so it should agree with the type names in spiritTypes, which decide the same for
    // ingredients read from the database.
    bool spirit;
    const char* unit;
    double price;
    // Goes into OzPerUnit. Goods sold by the piece count one per piece, so "Box of 100" has 100.
    double oz;
};
constexpr std::array<Base, 40> kBases = {{
    {"Vodka", "Vodka", true, "750 ml Bottle", 18.0, 25.4},
    {"Gin", "Gin", true, "750 ml Bottle", 22.0, 25.4},
    {"Rum", "Rum", true, "750 ml Bottle", 16.0, 25.4},
    {"Dark Rum", "Rum", true, "750 ml Bottle", 20.0, 25.4},
    {"Tequila", "Tequila & Mezcal", true, "750 ml Bottle", 25.0, 25.4},
    {"Mezcal", "Tequila & Mezcal", true, "750 ml Bottle", 38.0, 25.4},
    {"Bourbon", "Whiskey", true, "750 ml Bottle", 30.0, 25.4},
    {"Rye", "Whiskey", true, "750 ml Bottle", 30.0, 25.4},
    {"Scotch", "Whiskey", true, "750 ml Bottle", 34.0, 25.4},
    {"Brandy", "Brandy", true, "750 ml Bottle", 20.0, 25.4},
    {"Schnapps", "Liqueur", true, "750 ml Bottle", 12.0, 25.4},
    {"Liqueur", "Liqueur", true, "750 ml Bottle", 19.0, 25.4},
    {"Cream Liqueur", "Liqueur", true, "750 ml Bottle", 21.0, 25.4},
    {"Cordial", "Liqueur", true, "750 ml Bottle", 14.0, 25.4},
    {"Amaro", "Liqueur", true, "750 ml Bottle", 29.0, 25.4},
    {"Vermouth", "Wine & Vermouth", false, "750 ml Bottle", 12.0, 25.4},
    {"Wine", "Wine & Vermouth", false, "750 ml Bottle", 11.0, 25.4},
    {"Sparkling Wine", "Wine & Vermouth", false, "750 ml Bottle", 14.0, 25.4},
    {"Ale", "Beer & Cider", false, "12 oz Bottle", 2.0, 12.0},
    {"Cider", "Beer & Cider", false, "12 oz Bottle", 2.5, 12.0},
    {"Bitters", "Bitters", false, "200 ml Bottle", 9.0, 6.8},
    {"Soda", "Mixer", false, "1 Liter Bottle", 1.5, 33.8},
    {"Tonic", "Mixer", false, "1 Liter Bottle", 2.0, 33.8},
    {"Ginger Beer", "Mixer", false, "12 oz Can", 1.2, 12.0},
    {"Lemonade", "Mixer", false, "Half Gallon", 3.5, 64.0},
    {"Juice", "Juice", false, "Quart", 3.0, 32.0},
    {"Nectar", "Juice", false, "Quart", 3.5, 32.0},
    {"Puree", "Juice", false, "Quart", 8.0, 32.0},
    {"Syrup", "Syrup & Sweetener", false, "750 ml Bottle", 8.0, 25.4},
    {"Cordial Syrup", "Syrup & Sweetener", false, "750 ml Bottle", 9.0, 25.4},
    {"Sugar", "Syrup & Sweetener", false, "1 lb Bag", 1.0, 16.0},
    {"Cream", "Dairy & Egg", false, "Pint", 3.0, 16.0},
    {"Milk", "Dairy & Egg", false, "Quart", 1.5, 32.0},
    {"Ice Cream", "Dairy & Egg", false, "Quart", 5.0, 32.0},
    {"Wedge", "Fruit & Garnish", false, "Each", 0.3, 1.0},
    {"Twist", "Fruit & Garnish", false, "Each", 0.3, 1.0},
    {"Slice", "Fruit & Garnish", false, "Each", 0.3, 1.0},
    {"Sprig", "Spice & Herb", false, "Bunch", 2.0, 20.0},
    {"Salt", "Spice & Herb", false, "1 lb Bag", 1.5, 16.0},
    {"Tea", "Other", false, "Box of 100", 6.0, 100.0},
}};

// One quantity in the three forms that a drink line stores: the amount text, the measure as a
// number and the metric text. They must describe the same quantity, as 1.5 goes with "1 1/2 oz"
// and "45 ml".
struct Amount
{
    const char* english;
    double ounces;
    const char* metric;
};
// The first five entries must remain plain pours of 1/2 to 2 oz, because a drink's first line, its
// spirit, draws only from them. The other lines draw from the whole table.
constexpr std::array<Amount, 12> kAmounts = {{
    {"1 1/2 oz", 1.5, "45 ml"},
    {"1 oz", 1.0, "30 ml"},
    {"3/4 oz", 0.75, "22 ml"},
    {"1/2 oz", 0.5, "15 ml"},
    {"2 oz", 2.0, "60 ml"},
    {"1/4 oz", 0.25, "7 ml"},
    {"2 dashes", 0.0625, "2 dashes"},
    {"1 tsp", 0.1667, "5 ml"},
    {"3 oz", 3.0, "90 ml"},
    {"4 oz", 4.0, "120 ml"},
    {"1", 1.0, "1"},
    {"Fill with", 4.0, "Fill with"},
}};

// Steps are drawn independently of each other and of the ingredients, so a recipe can repeat a
// step or mention something the drink lacks.
constexpr std::array<const char*, 24> kSteps = {
    "Shake with ice and strain into the glass.",
    "Stir with ice and strain into a chilled glass.",
    "Build over ice.",
    "Fill the glass with crushed ice.",
    "Top with soda.",
    "Garnish with a lime wedge.",
    "Garnish with a cherry.",
    "Garnish with an orange twist.",
    "Blend with a cup of ice until smooth.",
    "Muddle the fruit in the bottom of the glass.",
    "Float the dark rum on top.",
    "Rim the glass with salt.",
    "Rim the glass with sugar.",
    "Serve with a straw.",
    "Stir gently.",
    "Layer carefully over the back of a spoon.",
    "Dry shake first, then shake again with ice.",
    "Serve hot.",
    "Chill the glass beforehand.",
    "Add the bitters last.",
    "Pour into a frozen glass.",
    "Express the peel over the drink and discard it.",
    "Serve straight up.",
    "Serve on the rocks.",
};

// A prepared statement that is bound and run many times. An error code is kept and later successes
// don't clear it, so a caller can run a batch and ask ok() afterwards.
class Statement
{
public:
    Statement(sqlite3* db, const char* sql) : m_db(db) { m_rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    // Finalizing a null statement does nothing, so this also holds when preparing failed.
    ~Statement() { sqlite3_finalize(m_stmt); }
    // A copy would finalize the same statement a second time.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return m_rc == SQLITE_OK || m_rc == SQLITE_DONE; }
    // With overloads for qint64 and double, a plain int would be ambiguous, which is why callers
    // cast their whole numbers.
    void bind(int i, qint64 v) { track(sqlite3_bind_int64(m_stmt, i, v)); }
    void bind(int i, double v) { track(sqlite3_bind_double(m_stmt, i, v)); }
    void bindNull(int i) { track(sqlite3_bind_null(m_stmt, i)); }
    void bind(int i, const QByteArray& v)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the caller may clear and refill
        // the same array for the next row.
        track(sqlite3_bind_text(m_stmt, i, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
    }
    // SQLITE_STATIC makes no copy: the text must stay in place as long as it is bound. The callers
    // pass string literals from the constant tables, which live for the whole program.
    void bind(int i, const char* v) { track(sqlite3_bind_text(m_stmt, i, v, -1, SQLITE_STATIC)); }
    void run()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            m_rc = rc;
        // Resetting makes the statement ready for the next row but keeps its bindings. Each
        // parameter must therefore be bound anew for every row, with bindNull where there is no
        // value, or the previous row's value would be stored again.
        sqlite3_reset(m_stmt);
    }
    Error error() const { return Error{sqlite3_extended_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db))}; }

private:
    void track(int rc)
    {
        if (rc != SQLITE_OK)
            m_rc = rc;
    }
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc = SQLITE_OK;
};

// The names a drink may be given: "Noun Style", "The Adjective Noun" and "Adjective Noun
// Style". A name is kept as the numbers of its words, each word numbered by its first place
// in its list (kStyles lists "Cooler" twice), so that whether a name is taken is one bit,
// however many drinks there are.
class NamePatterns
{
public:
    // The three can't give the same text: the first has two words, the others three, and no
    // adjective is "The".
    enum Pattern { NounStyle, TheAdjectiveNoun, AdjectiveNounStyle };

    // One bit for each possible name: 64 x 64 x 40 = 163,840 for the longest pattern, 4,096 for
    // "The Adjective Noun" and 2,560 for "Noun Style", 170,496 in all.
    NamePatterns()
        : m_taken(kAdjectives.size() * kNouns.size() * kStyles.size() + kAdjectives.size() * kNouns.size() +
                      kNouns.size() * kStyles.size(),
                  false)
    {
        firstPlaces(kAdjectives, m_adjective);
        firstPlaces(kNouns, m_noun);
        firstPlaces(kStyles, m_style);
    }

    // Takes the name if no drink has it yet.
    bool take(Pattern pattern, int adjective, int noun, int style)
    {
        // Drawn positions are first mapped to first places: "Cooler" drawn at 26 becomes 3, so
        // "Harbor Cooler" has bit 3 whichever of the two was drawn.
        const std::size_t a = m_adjective[std::size_t(adjective)], n = m_noun[std::size_t(noun)],
                          s = m_style[std::size_t(style)];
        // Each pattern has its own range of bits: "Noun Style" starts at 0, "The Adjective Noun"
        // at 2,560 and the longest at 6,656. "Golden Tiger Punch" has the places 1, 2 and 2, which
        // gives 6,656 + (1 x 64 + 2) x 40 + 2 = 9,298. A new pattern needs a range of its own and
        // room for it in m_taken.
        std::size_t bit = 0;
        switch (pattern) {
        case NounStyle:
            bit = n * kStyles.size() + s;
            break;
        case TheAdjectiveNoun:
            bit = kNouns.size() * kStyles.size() + a * kNouns.size() + n;
            break;
        case AdjectiveNounStyle:
            bit = kNouns.size() * kStyles.size() + kAdjectives.size() * kNouns.size() +
                  (a * kNouns.size() + n) * kStyles.size() + s;
            break;
        }
        // A refusal changes nothing, so the caller can simply draw again.
        if (m_taken[bit])
            return false;
        m_taken[bit] = true;
        return true;
    }

private:
    // Words are compared as names are, letter case ignored.
    template <std::size_t N>
    static void firstPlaces(const std::array<const char*, N>& words, std::array<std::size_t, N>& place)
    {
        // Stopping at the first earlier match gives all repeats of a word the same, lowest place.
        // Comparing every pair is cheap for lists this short and happens once per build.
        for (std::size_t i = 0; i < N; ++i) {
            place[i] = i;
            for (std::size_t j = 0; j < i; ++j) {
                if (qstricmp(words[i], words[j]) == 0) {
                    place[i] = j;
                    break;
                }
            }
        }
    }

    // Packed as single bits, about 21 KB, and its size doesn't grow with the number of drinks.
    std::vector<bool> m_taken;
    std::array<std::size_t, kAdjectives.size()> m_adjective{};
    std::array<std::size_t, kNouns.size()> m_noun{};
    std::array<std::size_t, kStyles.size()> m_style{};
};

// All that the drink loop needs to know of an ingredient; its name and price stay in the database.
struct Ingredient
{
    qint64 id;
    bool spirit;
};

// Rounds to the nearest cent by adding half a cent and cutting off the rest: 0.213 becomes 21.3 +
// 0.5 = 21.8, then 21, then 0.21. The cut goes towards zero, so this holds for values from zero
// up, which is what both callers pass.
double roundCents(double v)
{
    return static_cast<double>(static_cast<qint64>(v * 100.0 + 0.5)) / 100.0;
}

} // namespace

// Starts from an empty database with its lookup data, adds synthetic ingredients, then drops the
// indexes and insert triggers of the two drink tables, writes all drinks with their lines and puts
// the indexes and triggers back. The order matters: the ingredients must exist before lines can
// draw from them, and the schema must be whole again before the commit. All randomness comes from
// the one generator, so the result follows from the seed, the two counts and the lookup data.
Status BuildSyntheticDatabase(const QString& path, const QString& sourceDir, int drinks, int linesPerDrink,
                              quint32 seed)
{
    // Replaces a file already at path, so the drink IDs below can start at 1.
    Status s = CreateEmptyDatabase(path, sourceDir);
    if (!s)
        return s;
    Result<std::unique_ptr<db::Database>> opened = db::Database::open(path);
    if (!opened)
        return opened.error();
    db::Database& db = *opened.value();
    // The engine's own page cache is kept: with a larger one, building the indexes at the end
    // took longer (the sorts then work on longer runs in memory).
    Status pragma = db.configure(QStringLiteral("PRAGMA synchronous = OFF"));
    if (!pragma)
        return pragma;
    // The seed is widened before the shift, so none of its 32 bits are lost, and two different
    // seeds never start from the same state.
    Random rnd(0x51D2C0FFEEULL ^ (static_cast<std::uint64_t>(seed) << 17) ^ seed);

    db::Transaction t(db);
    if (!t.started())
        return t.started();

    // The lookup lists already present.
    QHash<QString, qint64> ingTypeIds;
    {
        Result<std::unique_ptr<db::Recordset>> rs =
            db.openSql(QStringLiteral("SELECT IngTypeID, IngType FROM IngTypes"));
        if (!rs)
            return rs.error();
        for (; !rs.value()->isEof(); rs.value()->moveNext())
            ingTypeIds.insert(rs.value()->field(1).toString().toCaseFolded(), rs.value()->field(0).toLongLong());
    }
    QList<qint64> categories;
    {
        Result<std::unique_ptr<db::Recordset>> rs = db.openSql(QStringLiteral("SELECT TypeID FROM DrinkTypes"));
        if (!rs)
            return rs.error();
        for (; !rs.value()->isEof(); rs.value()->moveNext())
            categories << rs.value()->field(0).toLongLong();
    }
    // Drawing from an empty list would read past its end, so a database without categories gets
    // the single value 0.
    if (categories.isEmpty())
        categories << 0;
    // Only types that exist are put in. A missing name would otherwise look up as 0, and
    // ingredients with type 0 or none would then pass for spirits.
    const QSet<qint64> spiritTypes = [&] {
        QSet<qint64> out;
        for (const char* n :
             {"Whiskey", "Rum", "Vodka", "Gin", "Tequila & Mezcal", "Brandy", "Other Spirit", "Liqueur"})
            if (ingTypeIds.contains(QString::fromUtf8(n).toCaseFolded()))
                out.insert(ingTypeIds.value(QString::fromUtf8(n).toCaseFolded()));
        return out;
    }();

    QList<Ingredient> ingredients;
    QSet<QString> ingredientNames;
    qint64 nextIngId = 1;
    {
        Result<std::unique_ptr<db::Recordset>> rs =
            db.openSql(QStringLiteral("SELECT ID, Ingredient, Type FROM Ingredients"));
        if (!rs)
            return rs.error();
        for (; !rs.value()->isEof(); rs.value()->moveNext()) {
            const qint64 id = rs.value()->field(0).toLongLong();
            ingredients.append({id, spiritTypes.contains(rs.value()->field(2).toLongLong())});
            ingredientNames.insert(rs.value()->field(1).toString().toCaseFolded());
            // New IDs continue above the highest one present, so they can't collide with the
            // lookup ingredients even if those have gaps.
            nextIngId = std::max(nextIngId, id + 1);
        }
    }

    sqlite3* h = db.handle();
    // Synthetic ingredients: flavour and base, up to about 2,000 in all.
    {
        Statement ins(h, "INSERT INTO Ingredients (ID, Ingredient, Type, UnitType, UnitPrice, OzPerUnit, Selected) "
                         "VALUES (?, ?, ?, ?, ?, ?, 0)");
        if (!ins.ok())
            return ins.error();
        for (const char* flavour : kFlavours) {
            for (const Base& base : kBases) {
                // The limit includes the lookup ingredients. The break leaves only the inner loop,
                // but each later flavour then stops at its first base.
                if (ingredients.size() >= 2000)
                    break;
                const QString name = QString::fromUtf8(flavour) + u' ' + QString::fromUtf8(base.name);
                // Skipped names use no draw and no ID. Letter case is ignored, so a lookup
                // ingredient spelled in other case also counts as taken.
                if (ingredientNames.contains(name.toCaseFolded()))
                    continue;
                ingredientNames.insert(name.toCaseFolded());
                const qint64 id = nextIngId++;
                ins.bind(1, id);
                ins.bind(2, name.toUtf8());
                // A base whose type isn't in IngTypes is stored with type 0.
                ins.bind(3, ingTypeIds.value(QString::fromUtf8(base.type).toCaseFolded(), 0));
                ins.bind(4, base.unit);
                // The factor runs from 0.70 to 1.49 in steps of 0.01, so an 18.00 vodka costs from
                // 12.60 to 26.82.
                ins.bind(5, roundCents(base.price * (0.7 + 0.01 * rnd.below(80))));
                ins.bind(6, base.oz);
                ins.run();
                ingredients.append({id, base.spirit});
            }
        }
        // One check after the loop is enough, since a failed row leaves its code in the statement.
        if (!ins.ok())
            return ins.error();
    }
    QList<qint64> spirits;
    for (const Ingredient& i : std::as_const(ingredients))
        if (i.spirit)
            spirits << i.id;
    // Without any spirit, the first line may be any ingredient, so the pool is empty only if there
    // are no ingredients at all.
    if (spirits.isEmpty())
        for (const Ingredient& i : std::as_const(ingredients))
            spirits << i.id;
    if (ingredients.isEmpty())
        return Error{SQLITE_ERROR, QStringLiteral("no ingredients to build drinks from")};
    {
        // Marks about one ingredient in seven, chosen by the seed: seed 10 leaves remainder 3 and
        // marks IDs 3, 10, 17 and so on. It uses no draw.
        Result<qint64> r = db.execute(QStringLiteral("UPDATE Ingredients SET Selected = 1 WHERE ID % 7 = ?"),
                                      {{QString(), static_cast<qint64>(seed % 7)}});
        if (!r)
            return r.error();
    }

    // The drinks and their lines go in without the per-row work of a program's writes: the
    // indexes of the two tables and their insert triggers are put back once all rows are in,
    // and each drink is written with its name key and first ingredient.
    QStringList restore;
    {
        // Indexes that SQLite makes itself for constraints have no sql text and can't be dropped,
        // so the query leaves them out.
        Result<db::Rows> schema = db.select(QStringLiteral(
            "SELECT type, name, sql FROM sqlite_master WHERE tbl_name IN ('Drinks', 'DrinkRel') AND sql IS NOT NULL "
            "AND (type = 'index' OR name IN ('DrinkRel_FirstIng_ins', 'Drinks_FirstIng_ins'))"));
        if (!schema)
            return schema.error();
        // This trigger is in the temp schema, which belongs to the connection and not to the file,
        // so it is dropped without being noted for restoring.
        QString drop = QStringLiteral("DROP TRIGGER IF EXISTS temp.qfx_key_Drinks_ins;");
        for (qint64 r = 0; r < schema->count; ++r) {
            drop += QStringLiteral("DROP %1 %2;").arg(schema->at(r, 0).toString(), schema->at(r, 1).toString());
            // The creating statement must be saved before the drop runs, because dropping removes
            // it from sqlite_master.
            restore << schema->at(r, 2).toString();
        }
        if (Status dropped = db.configure(drop); !dropped)
            return dropped;
    }
    // NameKey and FirstIngID are given here because the triggers that would fill them are gone
    // during the load.
    Statement drink(h, "INSERT INTO Drinks (ID, Name, Description, GlassType, drinkType, Price, cost, Marked, LiqCab, "
                       "NameKey, FirstIngID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Statement line(h, "INSERT INTO DrinkRel (DrinkID, IngID, seq, amount, measure, MetricAmount) "
                      "VALUES (?, ?, ?, ?, ?, ?)");
    if (!drink.ok())
        return drink.error();
    if (!line.ok())
        return line.error();

    NamePatterns patterns;
    QByteArray name, recipe;
    // The lines are drawn and held before any is written, since the drink's row comes first and
    // needs the first line's ingredient. amount points into kAmounts, so nothing is copied.
    struct Line
    {
        qint64 ing;
        const Amount* amount;
    };
    QList<qint64> used;
    QList<Line> made;
    // The loop number is the drink's ID and also makes the numbered fallback names unique. With
    // drinks at zero or below, no drink is made.
    for (int d = 1; d <= drinks; ++d) {
        // A name no drink has yet: a few tries at the patterns, then a numbered one. The words
        // are drawn last word first, the order in which the builder has always drawn them, so
        // that a seed keeps giving the same drinks.
        name.clear();
        bool named = false;
        // The limit keeps the loop finite when most names are taken, as with very many drinks. A
        // refused try has still used its draws.
        for (int attempt = 0; attempt < 40 && !named; ++attempt) {
            // Values 2 to 5 all fall to the default case, so the longest pattern, which has by far
            // the most names, is tried four times in six.
            const int pattern = rnd.below(6);
            int adjective = 0, noun = 0, style = 0;
            switch (pattern) {
            case 0:
                style = rnd.below(int(kStyles.size()));
                noun = rnd.below(int(kNouns.size()));
                // The adjective isn't used by this pattern, so 0 is only a valid index to pass.
                named = patterns.take(NamePatterns::NounStyle, 0, noun, style);
                if (named)
                    name.append(kNouns[std::size_t(noun)]).append(' ').append(kStyles[std::size_t(style)]);
                break;
            case 1:
                noun = rnd.below(int(kNouns.size()));
                adjective = rnd.below(int(kAdjectives.size()));
                named = patterns.take(NamePatterns::TheAdjectiveNoun, adjective, noun, 0);
                if (named)
                    name.append("The ")
                        .append(kAdjectives[std::size_t(adjective)])
                        .append(' ')
                        .append(kNouns[std::size_t(noun)]);
                break;
            default:
                style = rnd.below(int(kStyles.size()));
                noun = rnd.below(int(kNouns.size()));
                adjective = rnd.below(int(kAdjectives.size()));
                named = patterns.take(NamePatterns::AdjectiveNounStyle, adjective, noun, style);
                if (named)
                    name.append(kAdjectives[std::size_t(adjective)])
                        .append(' ')
                        .append(kNouns[std::size_t(noun)])
                        .append(' ')
                        .append(kStyles[std::size_t(style)]);
                break;
            }
        }
        if (!named) {
            // Four words with a number: no pattern can give such a name.
            const char* noun = rnd.pick(kNouns);
            // The noun has its own statement above so that it is drawn before the adjective. The
            // drink's number keeps the name unique without asking patterns, for example "Golden
            // Tiger No. 5000".
            name.append(rnd.pick(kAdjectives)).append(' ').append(noun).append(" No. ").append(QByteArray::number(d));
        }

        recipe.clear();
        const int stepCount = 1 + rnd.below(3);
        for (int k = 0; k < stepCount; ++k) {
            // Steps are separated by CRLF, with none after the last.
            if (k > 0)
                recipe.append("\r\n");
            recipe.append(rnd.pick(kSteps));
        }

        drink.bind(1, static_cast<qint64>(d));
        drink.bind(2, name);
        drink.bind(3, recipe);
        // Four in a hundred get 0, the rest 1 to 24. The second draw happens only for the rest, so
        // the number of draws per drink varies, though a seed always repeats it.
        drink.bind(4, static_cast<qint64>(rnd.percent(4) ? 0 : 1 + rnd.below(24)));
        drink.bind(5, categories.at(rnd.below(static_cast<int>(categories.size()))));
        // One draw decides on both price and cost, so their gaps overlap: below 5 both are null, 5
        // to 7 lack only the price, and 8 to 11 have a price of zero. The others cost 4.00 to
        // 14.00 in steps of 0.25.
        const int priceKind = rnd.below(100);
        if (priceKind < 8)
            drink.bindNull(6);
        else if (priceKind < 12)
            drink.bind(6, 0.0);
        else
            drink.bind(6, 4.0 + 0.25 * rnd.below(41));
        // A cost that is present lies between 0.30 and 3.79.
        if (priceKind < 5)
            drink.bindNull(7);
        else
            drink.bind(7, roundCents(0.3 + 0.01 * rnd.below(350)));
        drink.bind(8, static_cast<qint64>(rnd.percent(3) ? 1 : 0));
        drink.bind(9, static_cast<qint64>(rnd.percent(10) ? 1 + rnd.below(3) : 0));
        // The key the program would give the name (the names are plain ASCII, so this is the
        // name in lower case).
        drink.bind(10, SortKeyUtf8(name.constData(), static_cast<int>(name.size())));

        // About linesPerDrink lines: two fewer to two more, at least one.
        const int count = std::max(1, linesPerDrink - 2 + rnd.below(5));
        used.clear();
        made.clear();
        for (int seq = 1; seq <= count; ++seq) {
            qint64 ing = 0;
            // Tries to avoid an ingredient the drink already has. After eight tries the last one
            // is taken even if it repeats, so a short ingredient list can't hang the loop.
            for (int attempt = 0; attempt < 8; ++attempt) {
                ing = seq == 1 ? spirits.at(rnd.below(static_cast<int>(spirits.size())))
                               : ingredients.at(rnd.below(static_cast<int>(ingredients.size()))).id;
                if (!used.contains(ing))
                    break;
            }
            used << ing;
            // The first line draws from the five plain pours at the head of kAmounts.
            made.append({ing, seq == 1 ? &kAmounts[static_cast<std::size_t>(rnd.below(5))] : &rnd.pick(kAmounts)});
        }
        // The first line's ingredient, as the lines' triggers would set it.
        drink.bind(11, made.first().ing);
        // Written before the lines, which refer to this drink by its ID.
        drink.run();
        for (qsizetype k = 0; k < made.size(); ++k) {
            const Amount& a = *made[k].amount;
            line.bind(1, static_cast<qint64>(d));
            line.bind(2, made[k].ing);
            // Numbering starts at 1, so the line with seq 1 is the one whose ingredient went into
            // FirstIngID.
            line.bind(3, static_cast<qint64>(k + 1));
            line.bind(4, a.english);
            line.bind(5, a.ounces);
            line.bind(6, a.metric);
            line.run();
        }
        // Checked once per drink, so an error ends the build instead of running through the
        // remaining drinks.
        if (!drink.ok())
            return drink.error();
        if (!line.ok())
            return line.error();
    }
    // The saved statements carry no closing semicolon, so they are joined with one. This must come
    // after the last row: earlier, each insert would again pay for index upkeep and triggers.
    if (Status rebuilt = db.configure(restore.join(u';')); !rebuilt)
        return rebuilt;
    // Every name was written with its key (SortKey), the drinks' too.
    if (Status recorded = db.recordNameKeysCurrent(); !recorded)
        return recorded;
    // Only here do the drinks, the ingredients and the restored schema take effect together.
    return t.commit();
}

} // namespace qfx::build
