-- Tables and indexes of the drink database DRINKS96.MDB.
--
-- Storage notes
-- * Text keys that the program looks up by name (drink, ingredient, category and setting
--   names) use the QNOCASE collation that the program's engine layer registers: letter
--   case is ignored, accented letters included.
-- * Money fields (Price, cost, UnitPrice) are REAL columns holding the value in currency
--   units, always rounded to four decimal places by the program, so that comparisons
--   and sums in SQL see currency units and a stored value reads back exactly.
-- * Yes/no fields hold 1 or 0.
-- * An index the program seeks on by name is created as "<table>_<index name>";
--   "PrimaryKey" is the table's own key.

CREATE TABLE Drinks (
    ID          INTEGER PRIMARY KEY,
    Name        TEXT COLLATE QNOCASE,
    Description TEXT,
    GlassType   INTEGER,
    drinkType   INTEGER DEFAULT 0,
    Price       REAL,
    cost        REAL,
    Marked      INTEGER DEFAULT 0,
    LiqCab      INTEGER DEFAULT 0
);
-- The "Name" index carries the fields the name-ordered lists and searches read, so that
-- they are answered from the index alone, already in order.
CREATE INDEX Drinks_Name ON Drinks (Name, Marked, LiqCab, GlassType, drinkType);
-- The categories list walks each category's drinks in name order.
CREATE INDEX Drinks_drinkType ON Drinks (drinkType, Name, Marked, GlassType);
-- The glasses list: glass number (empty as 0), then name; the last two fields serve the
-- glass and category searches in this arrangement.
CREATE INDEX Drinks_Glass ON Drinks (COALESCE(GlassType, 0), Name, Marked, GlassType, drinkType);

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
    Ingredient TEXT COLLATE QNOCASE,
    Type       INTEGER DEFAULT 0,
    UnitType   TEXT,
    UnitPrice  REAL,
    OzPerUnit  REAL,
    Selected   INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX Ingredients_ID ON Ingredients (ID);
CREATE INDEX Ingredients_Ingredient ON Ingredients (Ingredient);

CREATE TABLE DrinkTypes (
    TypeID INTEGER PRIMARY KEY,
    Type   TEXT COLLATE QNOCASE
);
CREATE INDEX DrinkTypes_Type ON DrinkTypes (Type);

CREATE TABLE IngTypes (
    IngTypeID INTEGER PRIMARY KEY,
    IngType   TEXT COLLATE QNOCASE
);

-- The purchase units the ingredient price list offers, with the ounces (or pieces) in one.
CREATE TABLE UnitTypes (
    UnitType  TEXT COLLATE QNOCASE,
    OzPerUnit REAL
);
CREATE INDEX UnitTypes_UnitType ON UnitTypes (UnitType);

CREATE TABLE Constants (
    Var TEXT PRIMARY KEY COLLATE QNOCASE,
    Val TEXT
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
