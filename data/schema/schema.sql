-- Tables and indexes of the drink database DRINKS96.MDB.
--
-- Any SQLite client can read and write this file: it names no collation and no function
-- that only the program knows, so the sqlite3 shell, Python's sqlite3 or a backup script
-- read every table and run their own queries; a row they write cannot leave an index out
-- of order.
--
-- Names and their sort keys
-- * The program compares names with letter case ignored, accented letters included
--   ("ÉCLAIR" is "éclair"), and lists them the way a person expects: an accented letter
--   with its base letter ("Eagle", "Éclair", "Eclipse", ..., "Zombie").
-- * Each name that lists are ordered by or that is looked up has a sort key column next
--   to it: Drinks.NameKey, Ingredients.IngredientKey, DrinkTypes.TypeKey. The key is the
--   name decomposed (NFKD), without its combining marks, case-folded ("Éclair" ->
--   "eclair"); the program computes it (qfx::SortKey). Keys compare with the built-in
--   BINARY collation, so the indexes over them are the engine's own and stay sound
--   whoever writes. Lists order by key, then by the name itself.
-- * A lookup by name seeks the key and then compares the folded names in the program,
--   so that "Éclair" and "Eclair" stay two drinks while "ÉCLAIR" finds "Éclair".
-- * The program keeps the keys: every write through its connection sets the key of the
--   row it writes (temporary triggers that the program installs when it opens the file;
--   they are not stored in it). A row written by another tool may lack its key: the
--   triggers below, in plain SQL, clear the key of a row whose name another tool changed,
--   a row another tool inserts has none, and the program gives such rows their key when
--   it next opens the file for writing (until then a lookup still finds them and they are
--   listed first). A key another tool sets itself is taken as given.
-- * The name columns themselves use the built-in NOCASE collation, so that another tool
--   compares them with ASCII letter case ignored.
-- * Files of earlier versions declared their names with the collation QNOCASE, which the
--   program still registers.
--
-- Primary liquor
-- * Drinks.FirstIngID is the IngID of the drink's first ingredient line (lowest seq,
--   then lowest IngID), kept by the triggers below in plain SQL whoever writes DrinkRel,
--   so that the Liquors view reads the drinks of each liquor in name order from the index
--   Drinks_FirstIng instead of sorting them.
--
-- Storage notes
-- * Money fields (Price, cost, UnitPrice) are REAL columns holding the value in currency
--   units, always rounded to four decimal places by the program, so that comparisons
--   and sums in SQL see currency units and a stored value reads back exactly.
-- * Yes/no fields hold 1 or 0.
-- * An index the program seeks on by name is created as "<table>_<index name>";
--   "PrimaryKey" is the table's own key.

CREATE TABLE Drinks (
    ID          INTEGER PRIMARY KEY,
    Name        TEXT COLLATE NOCASE,
    NameKey     TEXT,
    Description TEXT,
    GlassType   INTEGER,
    drinkType   INTEGER DEFAULT 0,
    Price       REAL,
    cost        REAL,
    Marked      INTEGER DEFAULT 0,
    LiqCab      INTEGER DEFAULT 0,
    FirstIngID  INTEGER
);
-- The "Name" index carries the fields the name-ordered lists and searches read, so that
-- they are answered from the index alone, already in order. The cabinet rating is not one
-- of them: the cabinet's lists read Drinks_LiqCab, and a rating run, which may rate most
-- drinks, then rewrites no entry of this index.
CREATE INDEX Drinks_Name ON Drinks (NameKey, Name, Marked, GlassType, drinkType);
-- The marked drinks and the liquor cabinet's drinks, in name order.
CREATE INDEX Drinks_Marked ON Drinks (NameKey, Name, Marked, GlassType, drinkType) WHERE Marked <> 0;
CREATE INDEX Drinks_LiqCab ON Drinks (NameKey, Name, LiqCab, GlassType, drinkType) WHERE LiqCab IN (1, 2, 3);
-- The categories list walks each category's drinks in name order.
CREATE INDEX Drinks_drinkType ON Drinks (drinkType, NameKey, Name, Marked, GlassType);
-- The glasses list: glass number (empty as 0), then name; the last two fields serve the
-- glass and category searches in this arrangement.
CREATE INDEX Drinks_Glass ON Drinks (COALESCE(GlassType, 0), NameKey, Name, Marked, GlassType, drinkType);
-- The liquors list walks each primary liquor's drinks in name order.
CREATE INDEX Drinks_FirstIng ON Drinks (FirstIngID, NameKey, Name, ID, Marked);

CREATE TABLE DrinkRel (
    DrinkID      INTEGER,
    IngID        INTEGER,
    seq          INTEGER,
    amount       TEXT,
    measure      REAL,
    MetricAmount TEXT
);
-- A drink's lines in order; IngID makes the first line's ingredient (the primary liquor)
-- readable from the index alone.
CREATE INDEX DrinkRel_DrinkID ON DrinkRel (DrinkID, seq, IngID);
CREATE INDEX DrinkRel_IngID ON DrinkRel (IngID, DrinkID);

CREATE TABLE Ingredients (
    ID         INTEGER PRIMARY KEY,
    Ingredient TEXT COLLATE NOCASE,
    IngredientKey TEXT,
    Type       INTEGER DEFAULT 0,
    UnitType   TEXT,
    UnitPrice  REAL,
    OzPerUnit  REAL,
    Selected   INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX Ingredients_ID ON Ingredients (ID);
-- Key, then the exact text: the liquors list keeps ingredients of the same text together.
CREATE INDEX Ingredients_Ingredient ON Ingredients (IngredientKey, Ingredient COLLATE BINARY);

CREATE TABLE DrinkTypes (
    TypeID INTEGER PRIMARY KEY,
    Type   TEXT COLLATE NOCASE,
    TypeKey TEXT
);
CREATE INDEX DrinkTypes_Type ON DrinkTypes (TypeKey, Type);

CREATE TABLE IngTypes (
    IngTypeID INTEGER PRIMARY KEY,
    IngType   TEXT COLLATE NOCASE
);

-- The purchase units the ingredient price list offers, with the ounces (or pieces) in one.
CREATE TABLE UnitTypes (
    UnitType  TEXT COLLATE NOCASE,
    OzPerUnit REAL
);
CREATE INDEX UnitTypes_UnitType ON UnitTypes (UnitType);

CREATE TABLE Constants (
    Var TEXT PRIMARY KEY COLLATE NOCASE,
    Val TEXT
);

-- A name another tool changes loses its key (see the top of this file); the program's
-- own writes set the key again at once.
CREATE TRIGGER Drinks_NameKey AFTER UPDATE OF Name ON Drinks
WHEN NEW.NameKey IS OLD.NameKey AND NEW.Name IS NOT OLD.Name COLLATE BINARY
BEGIN UPDATE Drinks SET NameKey = NULL WHERE rowid = NEW.rowid; END;
CREATE TRIGGER Ingredients_IngredientKey AFTER UPDATE OF Ingredient ON Ingredients
WHEN NEW.IngredientKey IS OLD.IngredientKey AND NEW.Ingredient IS NOT OLD.Ingredient COLLATE BINARY
BEGIN UPDATE Ingredients SET IngredientKey = NULL WHERE rowid = NEW.rowid; END;
CREATE TRIGGER DrinkTypes_TypeKey AFTER UPDATE OF Type ON DrinkTypes
WHEN NEW.TypeKey IS OLD.TypeKey AND NEW.Type IS NOT OLD.Type COLLATE BINARY
BEGIN UPDATE DrinkTypes SET TypeKey = NULL WHERE rowid = NEW.rowid; END;

-- Drinks.FirstIngID follows the drink's lines, whoever writes them.
CREATE TRIGGER DrinkRel_FirstIng_ins AFTER INSERT ON DrinkRel
BEGIN
    UPDATE Drinks SET FirstIngID = (SELECT F.IngID FROM DrinkRel AS F WHERE F.DrinkID = NEW.DrinkID
                                    ORDER BY F.seq, F.IngID LIMIT 1)
    WHERE ID = NEW.DrinkID;
END;
CREATE TRIGGER DrinkRel_FirstIng_del AFTER DELETE ON DrinkRel
BEGIN
    UPDATE Drinks SET FirstIngID = (SELECT F.IngID FROM DrinkRel AS F WHERE F.DrinkID = OLD.DrinkID
                                    ORDER BY F.seq, F.IngID LIMIT 1)
    WHERE ID = OLD.DrinkID;
END;
CREATE TRIGGER DrinkRel_FirstIng_upd AFTER UPDATE OF DrinkID, seq, IngID ON DrinkRel
BEGIN
    UPDATE Drinks SET FirstIngID = (SELECT F.IngID FROM DrinkRel AS F WHERE F.DrinkID = Drinks.ID
                                    ORDER BY F.seq, F.IngID LIMIT 1)
    WHERE ID IN (OLD.DrinkID, NEW.DrinkID);
END;
-- A drink added (or renumbered) after its lines.
CREATE TRIGGER Drinks_FirstIng_ins AFTER INSERT ON Drinks
BEGIN
    UPDATE Drinks SET FirstIngID = (SELECT F.IngID FROM DrinkRel AS F WHERE F.DrinkID = NEW.ID
                                    ORDER BY F.seq, F.IngID LIMIT 1)
    WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER Drinks_FirstIng_upd AFTER UPDATE OF ID, FirstIngID ON Drinks
BEGIN
    UPDATE Drinks SET FirstIngID = (SELECT F.IngID FROM DrinkRel AS F WHERE F.DrinkID = NEW.ID
                                    ORDER BY F.seq, F.IngID LIMIT 1)
    WHERE rowid = NEW.rowid;
END;

-- The drinks whose words Quick Find has to look at again: filled by plain triggers the
-- program adds together with its word index, emptied when it brings the index up to date.
CREATE TABLE DrinkWordsStale (
    ID INTEGER PRIMARY KEY
);

CREATE TABLE SavedSearch (
    SearchID   INTEGER,
    SearchName TEXT
);

CREATE TABLE SavedSearchDef (
    SearchID INTEGER,
    seq      INTEGER,
    def      TEXT
);

CREATE TABLE tmp_ShopList (
    ID INTEGER
);
CREATE INDEX tmp_ShopList_ID ON tmp_ShopList (ID);

-- The stored queries of the database (see queries.sql). Kind is 'select' or 'action';
-- UpdateTable names the table whose rows a dynaset of the query may change, and such a
-- query selects that table's rowid as qfx_rowid.
CREATE TABLE QueryDefs (
    Name        TEXT PRIMARY KEY COLLATE NOCASE,
    Kind        TEXT NOT NULL,
    UpdateTable TEXT,
    SqlText     TEXT NOT NULL
);

-- Facts about the file itself: the format version the merge reads.
CREATE TABLE DbInfo (
    Name  TEXT PRIMARY KEY COLLATE NOCASE,
    Value TEXT
);
INSERT INTO DbInfo (Name, Value) VALUES ('Version', '5.0');
