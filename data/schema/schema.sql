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
CREATE INDEX Drinks_Name ON Drinks (Name);
CREATE INDEX Drinks_drinkType ON Drinks (drinkType);

CREATE TABLE DrinkRel (
    DrinkID      INTEGER,
    IngID        INTEGER,
    seq          INTEGER,
    amount       TEXT,
    measure      REAL,
    MetricAmount TEXT
);
CREATE INDEX DrinkRel_DrinkID ON DrinkRel (DrinkID, seq);
CREATE INDEX DrinkRel_IngID ON DrinkRel (IngID);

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
