-- Stored queries of the drink database DRINKS96.MDB.
--
-- The database builder (quaffix-dbbuild) reads this file and stores every query in the
-- table QueryDefs, where the program opens it by name.
--
-- File format
-- * A query starts with a directive line
--       -- @query <Name> <kind>
--   where <kind> is "select" (the query gives rows) or "action" (it is executed for
--   its effect and reports the number of rows it changed).
-- * An optional directive right after it,
--       -- @update <Table>
--   names the table whose rows a dynaset of the query writes back; the query then
--   selects that table's rowid as the column qfx_rowid. Any other column named qfx_...
--   is an ordering term of a compound query (a sort key) that the engine does not read.
-- * The query text is every following line up to the next "-- @query" line or the end
--   of the file. Whole-line comments ("--" at the start of a line) and blank lines around
--   the text are not stored, nor a trailing ";". Text before the first "-- @query" line
--   is commentary.
-- * Parameters are named, as ":DrinkName". Pattern parameters are compared with LIKE,
--   which the program's engine layer replaces by its own comparison: only "*" is a
--   wildcard (any run of characters, also none), every other character stands for
--   itself, and letter case is ignored, accented letters included.
-- * Names are ordered by their sort key columns (NameKey, IngredientKey, TypeKey; see
--   schema.sql), then by the name; names without a key column by sortkey(name), the
--   engine layer's function computing the same key. Name equality (DrinkLookup,
--   GetDrinkID, DrinkCostLookup, DrinkIngLookup, GetIngLCInfo) seeks the key (or a row
--   still without one, written by another tool) and compares fold(name), the engine
--   layer's case folding: letter case is ignored, accents are not.
--
-- Decisions the queries implement
-- * Primary liquor: a drink's first ingredient line, the DrinkRel row with the lowest
--   seq, of equal seq the lowest IngID (the merge stores an old record's primary liquor
--   as line 1), kept in Drinks.FirstIngID by the schema's triggers. A drink without lines, or whose first line
--   names no existing ingredient, has no primary liquor and is not listed in ShowAllPL or
--   the ByPL searches.
-- * Categories: a drink whose drinkType is 0, empty, or names no DrinkTypes row belongs
--   to category 0 and is listed in ShowAllCat under the name of the DrinkTypes row 0
--   ("Unknown / Other"; that text itself when row 0 is missing too). CatSearch with
--   nType = 0 finds these drinks. DrinkLookup gives an empty Type for them: the drink has
--   no category. ShowAllCat and the ByCat searches also give the group's TypeID.
-- * Glasses: ShowAllGlass and the ByGlass searches give GlassType as stored (empty read
--   as 0) and order the groups by glass number. GlassSearch compares the glass as the
--   glassware dialog offers it: 1 to 23 are themselves, anything else counts as 24
--   (unknown glass); nGlass outside 1 to 24 (0: no glass chosen) finds nothing.
-- * Grouped results order the groups by their heading text, ignoring case (ShowAllPL
--   and GetIngList then by the exact text and the ID, ShowAllCat by TypeID), so that the
--   rows of one group are always consecutive; within a group the drinks (ingredients) are
--   in name order.
-- * Names are in key order, accented letters with their base letter; names of equal
--   key in NOCASE order, equal names (only possible as case variants) in no particular
--   order.
-- * Marked is yes for any value but 0 and empty; the liquor-cabinet lists take LiqCab
--   1, 2 and 3.
-- * DrinkLookup gives nothing for a drink without ingredient lines, and nothing for an
--   empty name or a name no drink has (a group heading, say). A line whose ingredient is
--   missing still gives its row, with an empty Ingredient.
-- * GetZeroPriceDrinks gives the drinks whose Price is 0 or empty, in ID order.
-- * ShoppingListQuery counts each drink of tmp_ShopList once (also when its ID stands
--   there twice), includes the ingredients on hand, and is in ingredient name order.
-- * GetIngTypes is in type name order; GetUnitTypes gives the unit types of the table
--   UnitTypes in table order, then the unit types that ingredients name but UnitTypes
--   lacks, in name order, so that a unit type a user typed is offered again.
-- * An ingredient's type is the IngTypes row of its Type; 0, empty or a missing type read
--   as the IngTypes row 0 ("Undefined"), so every row of GetIngList has a type name.
--
-- Speed. The views and searches must stay quick on 100,000 drinks. The name-ordered
-- lists read the covering index Drinks_Name in order; ShowAllCat walks the categories in
-- name order (index DrinkTypes_Type) and each category's drinks through the covering
-- index Drinks_drinkType, merged with the drinks whose category is missing, which it finds
-- through the same index: those without a value, and those of each value no category has
-- (the values are stepped through one seek each, so that the list's first rows come without
-- reading every drink); ShowAllGlass
-- reads the expression index Drinks_Glass; the marked and cabinet lists read the partial
-- indexes Drinks_Marked and Drinks_LiqCab. ShowAllPL walks the ingredients in name order
-- (index Ingredients_Ingredient) and each one's drinks in name order through the index
-- Drinks_FirstIng over the primary liquor column Drinks.FirstIngID: no sort. The searches keep these plans: the
-- ingredient and recipe searches first collect the matching drink IDs (through the
-- index DrinkRel_IngID, or one scan of the recipe texts), and the name, category and
-- glass criteria read only fields the indexes carry.

-- ---------------------------------------------------------------------------------------
-- Drink lookup

-- A key another program wrote wrong cannot hide a drink: when the key finds no drink of
-- the name, every name is compared. The comparing arm starts from a row that is there only
-- when the key found nothing, so that a lookup whose key is right reads no other drink.
-- @query DrinkLookup select
SELECT D.Name AS Name, T.Type AS Type, D.Price AS Price, D.cost AS cost, D.GlassType AS GlassType,
       D.Description AS Description, D.Marked AS Marked,
       I.Ingredient AS Ingredient, R.amount AS amount, R.MetricAmount AS MetricAmount,
       R.measure AS measure, R.IngID AS ID, I.Selected AS Selected
FROM Drinks AS D
JOIN DrinkRel AS R ON R.DrinkID = D.ID
LEFT JOIN Ingredients AS I ON I.ID = R.IngID
LEFT JOIN DrinkTypes AS T ON T.TypeID = D.drinkType AND D.drinkType <> 0
WHERE D.ID IN (SELECT K.ID FROM Drinks AS K
               WHERE (K.NameKey = sortkey(:DrinkName) OR K.NameKey IS NULL) AND fold(K.Name) = fold(:DrinkName)
               UNION ALL
               SELECT A.ID FROM (SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM Drinks AS E
                                 WHERE (E.NameKey = sortkey(:DrinkName) OR E.NameKey IS NULL)
                                 AND fold(E.Name) = fold(:DrinkName))) AS Missed
               CROSS JOIN Drinks AS A)
  AND fold(D.Name) = fold(:DrinkName)
ORDER BY D.ID, R.seq, R.rowid;

-- ---------------------------------------------------------------------------------------
-- The drink views (the six arrangements of the drink tree)

-- @query ShowAllName select
SELECT D.Name AS Name, D.Marked AS Marked
FROM Drinks AS D
ORDER BY D.NameKey, D.Name;

-- @query ShowAllMarked select
SELECT D.Name AS Name
FROM Drinks AS D
WHERE D.Marked <> 0
ORDER BY D.NameKey, D.Name;

-- @query ShowAllLiqCab select
SELECT D.Name AS Name, D.LiqCab AS LiqCab
FROM Drinks AS D
WHERE D.LiqCab IN (1, 2, 3)
ORDER BY D.NameKey, D.Name;

-- @query ShowAllPL select
SELECT P.Ingredient AS Ingredient, D.Name AS Name, D.Marked AS Marked
FROM Ingredients AS P INDEXED BY Ingredients_Ingredient
CROSS JOIN Drinks AS D INDEXED BY Drinks_FirstIng ON D.FirstIngID = P.ID
ORDER BY P.IngredientKey, P.Ingredient COLLATE BINARY, P.ID, D.NameKey, D.Name, D.ID;

-- @query ShowAllCat select
SELECT T.Type AS Type, T.TypeID AS TypeID, D.Name AS Name, D.Marked AS Marked,
       T.TypeKey AS qfx_TypeKey, D.NameKey AS qfx_NameKey
FROM DrinkTypes AS T
CROSS JOIN Drinks AS D ON D.drinkType = T.TypeID
UNION ALL
SELECT COALESCE((SELECT Z.Type FROM DrinkTypes AS Z WHERE Z.TypeID = 0), 'Unknown / Other'), 0, D.Name, D.Marked,
       sortkey(COALESCE((SELECT Z.Type FROM DrinkTypes AS Z WHERE Z.TypeID = 0), 'Unknown / Other')), D.NameKey
FROM Drinks AS D INDEXED BY Drinks_drinkType
WHERE D.drinkType IS NULL
   OR D.drinkType IN (WITH RECURSIVE V(t) AS (SELECT (SELECT min(F.drinkType) FROM Drinks AS F)
                                              UNION ALL
                                              SELECT (SELECT min(N.drinkType) FROM Drinks AS N WHERE N.drinkType > V.t)
                                              FROM V WHERE V.t IS NOT NULL)
                      SELECT V.t FROM V
                      WHERE V.t IS NOT NULL AND NOT EXISTS (SELECT 1 FROM DrinkTypes AS X WHERE X.TypeID = V.t))
ORDER BY 5, 1, 2, 6, 3;

-- @query ShowAllGlass select
SELECT COALESCE(D.GlassType, 0) AS GlassType, D.Name AS Name, D.Marked AS Marked
FROM Drinks AS D
ORDER BY COALESCE(D.GlassType, 0), D.NameKey, D.Name;

-- ---------------------------------------------------------------------------------------
-- Marks, deletion and new identifiers

-- @query UnMarkAll action
UPDATE Drinks SET Marked = 0 WHERE Marked <> 0;

-- @query ConvertToCat action
UPDATE Drinks SET drinkType = :aType WHERE Marked <> 0;

-- @query GetDrinkID select
-- @update Drinks
SELECT rowid AS qfx_rowid, ID
FROM Drinks
WHERE (NameKey = sortkey(:sName) OR NameKey IS NULL) AND fold(Name) = fold(:sName)
ORDER BY ID;

-- @query DeleteDrinkRel action
DELETE FROM DrinkRel WHERE DrinkID = :lID;

-- @query DeleteDrink action
DELETE FROM Drinks WHERE ID = :lID;

-- @query GetMaxDrinkID select
SELECT MAX(ID) AS MaxID FROM Drinks;

-- @query GetMaxIngID select
SELECT MAX(ID) AS MaxID FROM Ingredients;

-- ---------------------------------------------------------------------------------------
-- Ingredients, types, prices and the liquor cabinet

-- @query GetIngTypes select
SELECT IngType, IngTypeID
FROM IngTypes
ORDER BY sortkey(IngType), IngType, IngTypeID;

-- @query GetIngTypeInfoByIng select
SELECT I.Ingredient AS Ingredient, I.ID AS ID,
       COALESCE(T.IngType, Z.IngType, 'Undefined') AS IngType, COALESCE(T.IngTypeID, 0) AS IngTypeID
FROM Ingredients AS I
LEFT JOIN IngTypes AS T ON T.IngTypeID = I.Type
LEFT JOIN IngTypes AS Z ON Z.IngTypeID = 0
ORDER BY I.IngredientKey, I.Ingredient, I.ID;

-- @query GetIngTypeInfoByType select
SELECT I.Ingredient AS Ingredient, I.ID AS ID,
       COALESCE(T.IngType, Z.IngType, 'Undefined') AS IngType, COALESCE(T.IngTypeID, 0) AS IngTypeID
FROM Ingredients AS I
LEFT JOIN IngTypes AS T ON T.IngTypeID = I.Type
LEFT JOIN IngTypes AS Z ON Z.IngTypeID = 0
ORDER BY sortkey(COALESCE(T.IngType, Z.IngType, 'Undefined')), COALESCE(T.IngTypeID, 0),
         I.IngredientKey, I.Ingredient, I.ID;

-- @query GetIngUnitInfoByIng select
-- @update Ingredients
SELECT rowid AS qfx_rowid, Ingredient, ID, UnitType, UnitPrice, OzPerUnit
FROM Ingredients
ORDER BY IngredientKey, Ingredient, ID;

-- @query GetIngUnitInfoByUnitPrice select
-- @update Ingredients
SELECT rowid AS qfx_rowid, Ingredient, ID, UnitType, UnitPrice, OzPerUnit
FROM Ingredients
ORDER BY UnitPrice, IngredientKey, Ingredient, ID;

-- @query GetUnitTypes select
SELECT UnitType, OzPerUnit
FROM (SELECT U.UnitType AS UnitType, U.OzPerUnit AS OzPerUnit, 0 AS Part, U.rowid AS Pos
      FROM UnitTypes AS U
      UNION ALL
      SELECT I.UnitType, MIN(I.OzPerUnit), 1, 0
      FROM Ingredients AS I
      WHERE I.UnitType IS NOT NULL AND I.UnitType <> ''
        AND NOT EXISTS (SELECT 1 FROM UnitTypes AS K WHERE fold(K.UnitType) = fold(I.UnitType))
      GROUP BY fold(I.UnitType))
ORDER BY Part, Pos, sortkey(UnitType), UnitType;

-- @query GetIngList select
SELECT COALESCE(T.IngType, Z.IngType, 'Undefined') AS IngType, I.Ingredient AS Ingredient, I.ID AS ID,
       I.Selected AS Selected, I.OzPerUnit AS OzPerUnit, I.UnitPrice AS UnitPrice
FROM Ingredients AS I
LEFT JOIN IngTypes AS T ON T.IngTypeID = I.Type
LEFT JOIN IngTypes AS Z ON Z.IngTypeID = 0
ORDER BY sortkey(COALESCE(T.IngType, Z.IngType, 'Undefined')),
         COALESCE(T.IngType, Z.IngType, 'Undefined') COLLATE BINARY,
         I.IngredientKey, I.Ingredient, I.ID;

-- @query GetIngLCInfo select
SELECT COALESCE(T.IngType, Z.IngType, 'Undefined') AS IngType
FROM Ingredients AS I
LEFT JOIN IngTypes AS T ON T.IngTypeID = I.Type
LEFT JOIN IngTypes AS Z ON Z.IngTypeID = 0
WHERE (I.IngredientKey = sortkey(:sIng) OR I.IngredientKey IS NULL) AND fold(I.Ingredient) = fold(:sIng)
ORDER BY I.ID;

-- @query ClearSelectedIng action
UPDATE Ingredients SET Selected = 0 WHERE Selected IS NOT 0;

-- @query ClearLiqCabDrinks action
UPDATE Drinks SET LiqCab = 0 WHERE LiqCab IS NOT 0;

-- @query DrinkCostLookup select
SELECT R.measure AS measure, I.OzPerUnit AS OzPerUnit, I.UnitPrice AS UnitPrice
FROM Drinks AS D
JOIN DrinkRel AS R ON R.DrinkID = D.ID
LEFT JOIN Ingredients AS I ON I.ID = R.IngID
WHERE D.ID IN (SELECT K.ID FROM Drinks AS K
               WHERE (K.NameKey = sortkey(:DrinkName) OR K.NameKey IS NULL) AND fold(K.Name) = fold(:DrinkName)
               UNION ALL
               SELECT A.ID FROM (SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM Drinks AS E
                                 WHERE (E.NameKey = sortkey(:DrinkName) OR E.NameKey IS NULL)
                                 AND fold(E.Name) = fold(:DrinkName))) AS Missed
               CROSS JOIN Drinks AS A)
  AND fold(D.Name) = fold(:DrinkName)
ORDER BY D.ID, R.seq, R.rowid;

-- @query GetZeroPriceDrinks select
-- @update Drinks
SELECT rowid AS qfx_rowid, ID, Name, cost, Price
FROM Drinks
WHERE Price = 0 OR Price IS NULL
ORDER BY ID;

-- ---------------------------------------------------------------------------------------
-- Advanced search and the shopping list

-- @query DrinkIngLookup select
SELECT I.Ingredient AS Ingredient
FROM Drinks AS D
JOIN DrinkRel AS R ON R.DrinkID = D.ID
JOIN Ingredients AS I ON I.ID = R.IngID
WHERE (D.NameKey = sortkey(:sName) OR D.NameKey IS NULL) AND fold(D.Name) = fold(:sName)
ORDER BY D.ID, R.seq, R.rowid;

-- @query ShoppingListQuery select
SELECT I.Ingredient AS Ingredient, SUM(R.measure) AS SumOfMeasure
FROM DrinkRel AS R
JOIN Ingredients AS I ON I.ID = R.IngID
WHERE R.DrinkID IN (SELECT S.ID FROM tmp_ShopList AS S)
GROUP BY I.ID
ORDER BY I.IngredientKey, I.Ingredient, I.ID;

-- ---------------------------------------------------------------------------------------
-- The simple searches: <criterion>By<arrangement>. Each is the view query of its
-- arrangement (ByName: ShowAllName, ByMark: ShowAllMarked, ByLiqCab: ShowAllLiqCab,
-- ByPL: ShowAllPL, ByCat: ShowAllCat, ByGlass: ShowAllGlass) kept to the drinks that meet
-- the criterion:
--   NameSearch   the drink's name matches the pattern aName
--   IngSearch    the name of one of its ingredients matches the pattern sName
--   DescSearch   its recipe text matches the pattern sName
--   CatSearch    its category (as ShowAllCat groups it) is nType
--   GlassSearch  its glass (1 to 23, anything else 24) is nGlass
-- A pattern of nothing but "*" (the search for an empty text) matches every name or
-- recipe text that is there (not a missing one); the name and recipe searches test that
-- once, before the rows, so that the pattern function is not run on every row for it.
-- In the marked and cabinet arrangements every search walks the partial index of those
-- few drinks (Drinks_Marked, Drinks_LiqCab) and tests each one's lines or recipe text, so
-- that its cost follows the marked or rated drinks, not the whole collection.
-- In the categories arrangement the drinks of a missing category are found as ShowAllCat
-- finds them, through Drinks_drinkType one stored value at a time, not by reading every drink.
-- A category or glass is sought in Drinks_drinkType or Drinks_Glass in every other
-- arrangement too: the drinks of a missing category as above, glass 24 (every value but 1
-- to 23) as the ranges below 1, between 23 and 24, 24 itself and above 24. Each part of such
-- a search is a query of its own joined by UNION ALL; where the arrangement's order is not
-- the index's, the parts give the drink IDs and the rows are sorted once.
-- In the names arrangement a name search reads only the range of Drinks_Name whose keys
-- begin with the key of the pattern's text before its first "*" (all of it when the pattern
-- begins with "*"): the pattern comparison compares keys, so no other drink can match. Drinks
-- still without a key are read on their own.

-- @query NameSearchByName select
SELECT D.Name AS Name, D.Marked AS Marked, D.NameKey AS qfx_NameKey
FROM Drinks AS D INDEXED BY Drinks_Name
WHERE D.NameKey >= sortkey(substr(:aName, 1, instr(:aName, '*') - 1))
  AND D.NameKey < sortkey(substr(:aName, 1, instr(:aName, '*') - 1)) || CAST(x'F5' AS TEXT)
  AND ((D.Name IS NOT NULL AND trim(:aName, '*') = '') OR D.Name LIKE :aName)
UNION ALL
SELECT D.Name, D.Marked, D.NameKey
FROM Drinks AS D INDEXED BY Drinks_Name
WHERE D.NameKey IS NULL
  AND ((D.Name IS NOT NULL AND trim(:aName, '*') = '') OR D.Name LIKE :aName)
ORDER BY 3, 1;

-- @query NameSearchByMark select
SELECT D.Name AS Name
FROM Drinks AS D
WHERE D.Marked <> 0
  AND ((D.Name IS NOT NULL AND trim(:aName, '*') = '') OR D.Name LIKE :aName)
ORDER BY D.NameKey, D.Name;

-- @query NameSearchByLiqCab select
SELECT D.Name AS Name, D.LiqCab AS LiqCab
FROM Drinks AS D
WHERE D.LiqCab IN (1, 2, 3)
  AND ((D.Name IS NOT NULL AND trim(:aName, '*') = '') OR D.Name LIKE :aName)
ORDER BY D.NameKey, D.Name;

-- @query NameSearchByPL select
SELECT P.Ingredient AS Ingredient, D.Name AS Name, D.Marked AS Marked
FROM Ingredients AS P INDEXED BY Ingredients_Ingredient
CROSS JOIN Drinks AS D INDEXED BY Drinks_FirstIng ON D.FirstIngID = P.ID
WHERE ((D.Name IS NOT NULL AND trim(:aName, '*') = '') OR D.Name LIKE :aName)
ORDER BY P.IngredientKey, P.Ingredient COLLATE BINARY, P.ID, D.NameKey, D.Name, D.ID;

-- @query NameSearchByCat select
SELECT T.Type AS Type, T.TypeID AS TypeID, D.Name AS Name, D.Marked AS Marked,
       T.TypeKey AS qfx_TypeKey, D.NameKey AS qfx_NameKey
FROM DrinkTypes AS T
CROSS JOIN Drinks AS D ON D.drinkType = T.TypeID
WHERE ((D.Name IS NOT NULL AND trim(:aName, '*') = '') OR D.Name LIKE :aName)
UNION ALL
SELECT COALESCE((SELECT Z.Type FROM DrinkTypes AS Z WHERE Z.TypeID = 0), 'Unknown / Other'), 0, D.Name, D.Marked,
       sortkey(COALESCE((SELECT Z.Type FROM DrinkTypes AS Z WHERE Z.TypeID = 0), 'Unknown / Other')), D.NameKey
FROM Drinks AS D INDEXED BY Drinks_drinkType
WHERE (D.drinkType IS NULL
       OR D.drinkType IN (WITH RECURSIVE V(t) AS (SELECT (SELECT min(F.drinkType) FROM Drinks AS F)
                                                  UNION ALL
                                                  SELECT (SELECT min(N.drinkType) FROM Drinks AS N WHERE N.drinkType > V.t)
                                                  FROM V WHERE V.t IS NOT NULL)
                          SELECT V.t FROM V
                          WHERE V.t IS NOT NULL AND NOT EXISTS (SELECT 1 FROM DrinkTypes AS X WHERE X.TypeID = V.t)))
  AND ((D.Name IS NOT NULL AND trim(:aName, '*') = '') OR D.Name LIKE :aName)
ORDER BY 5, 1, 2, 6, 3;

-- @query NameSearchByGlass select
SELECT COALESCE(D.GlassType, 0) AS GlassType, D.Name AS Name, D.Marked AS Marked
FROM Drinks AS D
WHERE ((D.Name IS NOT NULL AND trim(:aName, '*') = '') OR D.Name LIKE :aName)
ORDER BY COALESCE(D.GlassType, 0), D.NameKey, D.Name;

-- @query IngSearchByName select
SELECT D.Name AS Name, D.Marked AS Marked
FROM Drinks AS D
WHERE D.ID IN (SELECT M.DrinkID FROM DrinkRel AS M
              WHERE M.IngID IN (SELECT MI.ID FROM Ingredients AS MI WHERE MI.Ingredient LIKE :sName))
ORDER BY D.NameKey, D.Name;

-- @query IngSearchByMark select
SELECT D.Name AS Name
FROM Drinks AS D INDEXED BY Drinks_Marked
WHERE D.Marked <> 0
  AND EXISTS (SELECT 1 FROM DrinkRel AS M INDEXED BY DrinkRel_DrinkID
              WHERE M.DrinkID = D.ID
                AND M.IngID IN (SELECT MI.ID FROM Ingredients AS MI WHERE MI.Ingredient LIKE :sName))
ORDER BY D.NameKey, D.Name;

-- @query IngSearchByLiqCab select
SELECT D.Name AS Name, D.LiqCab AS LiqCab
FROM Drinks AS D INDEXED BY Drinks_LiqCab
WHERE D.LiqCab IN (1, 2, 3)
  AND EXISTS (SELECT 1 FROM DrinkRel AS M INDEXED BY DrinkRel_DrinkID
              WHERE M.DrinkID = D.ID
                AND M.IngID IN (SELECT MI.ID FROM Ingredients AS MI WHERE MI.Ingredient LIKE :sName))
ORDER BY D.NameKey, D.Name;

-- @query IngSearchByPL select
SELECT P.Ingredient AS Ingredient, D.Name AS Name, D.Marked AS Marked
FROM Drinks AS D NOT INDEXED
CROSS JOIN Ingredients AS P ON P.ID = D.FirstIngID
WHERE D.ID IN (SELECT M.DrinkID FROM DrinkRel AS M
              WHERE M.IngID IN (SELECT MI.ID FROM Ingredients AS MI WHERE MI.Ingredient LIKE :sName))
ORDER BY P.IngredientKey, P.Ingredient COLLATE BINARY, P.ID, D.NameKey, D.Name, D.ID;

-- @query IngSearchByCat select
SELECT T.Type AS Type, T.TypeID AS TypeID, D.Name AS Name, D.Marked AS Marked,
       T.TypeKey AS qfx_TypeKey, D.NameKey AS qfx_NameKey
FROM DrinkTypes AS T
CROSS JOIN Drinks AS D ON D.drinkType = T.TypeID
WHERE D.ID IN (SELECT M.DrinkID FROM DrinkRel AS M
              WHERE M.IngID IN (SELECT MI.ID FROM Ingredients AS MI WHERE MI.Ingredient LIKE :sName))
UNION ALL
SELECT COALESCE((SELECT Z.Type FROM DrinkTypes AS Z WHERE Z.TypeID = 0), 'Unknown / Other'), 0, D.Name, D.Marked,
       sortkey(COALESCE((SELECT Z.Type FROM DrinkTypes AS Z WHERE Z.TypeID = 0), 'Unknown / Other')), D.NameKey
FROM Drinks AS D INDEXED BY Drinks_drinkType
WHERE (D.drinkType IS NULL
       OR D.drinkType IN (WITH RECURSIVE V(t) AS (SELECT (SELECT min(F.drinkType) FROM Drinks AS F)
                                                  UNION ALL
                                                  SELECT (SELECT min(N.drinkType) FROM Drinks AS N WHERE N.drinkType > V.t)
                                                  FROM V WHERE V.t IS NOT NULL)
                          SELECT V.t FROM V
                          WHERE V.t IS NOT NULL AND NOT EXISTS (SELECT 1 FROM DrinkTypes AS X WHERE X.TypeID = V.t)))
  AND D.ID IN (SELECT M.DrinkID FROM DrinkRel AS M
              WHERE M.IngID IN (SELECT MI.ID FROM Ingredients AS MI WHERE MI.Ingredient LIKE :sName))
ORDER BY 5, 1, 2, 6, 3;

-- @query IngSearchByGlass select
SELECT COALESCE(D.GlassType, 0) AS GlassType, D.Name AS Name, D.Marked AS Marked
FROM Drinks AS D
WHERE D.ID IN (SELECT M.DrinkID FROM DrinkRel AS M
              WHERE M.IngID IN (SELECT MI.ID FROM Ingredients AS MI WHERE MI.Ingredient LIKE :sName))
ORDER BY COALESCE(D.GlassType, 0), D.NameKey, D.Name;

-- @query DescSearchByName select
SELECT D.Name AS Name, D.Marked AS Marked
FROM Drinks AS D
WHERE D.ID IN (SELECT MD.ID FROM Drinks AS MD NOT INDEXED WHERE ((MD.Description IS NOT NULL AND trim(:sName, '*') = '') OR MD.Description LIKE :sName))
ORDER BY D.NameKey, D.Name;

-- @query DescSearchByMark select
SELECT D.Name AS Name
FROM Drinks AS D INDEXED BY Drinks_Marked
WHERE D.Marked <> 0
  AND ((D.Description IS NOT NULL AND trim(:sName, '*') = '') OR D.Description LIKE :sName)
ORDER BY D.NameKey, D.Name;

-- @query DescSearchByLiqCab select
SELECT D.Name AS Name, D.LiqCab AS LiqCab
FROM Drinks AS D INDEXED BY Drinks_LiqCab
WHERE D.LiqCab IN (1, 2, 3)
  AND ((D.Description IS NOT NULL AND trim(:sName, '*') = '') OR D.Description LIKE :sName)
ORDER BY D.NameKey, D.Name;

-- @query DescSearchByPL select
SELECT P.Ingredient AS Ingredient, D.Name AS Name, D.Marked AS Marked
FROM Drinks AS D NOT INDEXED
CROSS JOIN Ingredients AS P ON P.ID = D.FirstIngID
WHERE D.ID IN (SELECT MD.ID FROM Drinks AS MD NOT INDEXED WHERE ((MD.Description IS NOT NULL AND trim(:sName, '*') = '') OR MD.Description LIKE :sName))
ORDER BY P.IngredientKey, P.Ingredient COLLATE BINARY, P.ID, D.NameKey, D.Name, D.ID;

-- @query DescSearchByCat select
SELECT T.Type AS Type, T.TypeID AS TypeID, D.Name AS Name, D.Marked AS Marked,
       T.TypeKey AS qfx_TypeKey, D.NameKey AS qfx_NameKey
FROM DrinkTypes AS T
CROSS JOIN Drinks AS D ON D.drinkType = T.TypeID
WHERE D.ID IN (SELECT MD.ID FROM Drinks AS MD NOT INDEXED WHERE ((MD.Description IS NOT NULL AND trim(:sName, '*') = '') OR MD.Description LIKE :sName))
UNION ALL
SELECT COALESCE((SELECT Z.Type FROM DrinkTypes AS Z WHERE Z.TypeID = 0), 'Unknown / Other'), 0, D.Name, D.Marked,
       sortkey(COALESCE((SELECT Z.Type FROM DrinkTypes AS Z WHERE Z.TypeID = 0), 'Unknown / Other')), D.NameKey
FROM Drinks AS D INDEXED BY Drinks_drinkType
WHERE (D.drinkType IS NULL
       OR D.drinkType IN (WITH RECURSIVE V(t) AS (SELECT (SELECT min(F.drinkType) FROM Drinks AS F)
                                                  UNION ALL
                                                  SELECT (SELECT min(N.drinkType) FROM Drinks AS N WHERE N.drinkType > V.t)
                                                  FROM V WHERE V.t IS NOT NULL)
                          SELECT V.t FROM V
                          WHERE V.t IS NOT NULL AND NOT EXISTS (SELECT 1 FROM DrinkTypes AS X WHERE X.TypeID = V.t)))
  AND D.ID IN (SELECT MD.ID FROM Drinks AS MD NOT INDEXED WHERE ((MD.Description IS NOT NULL AND trim(:sName, '*') = '') OR MD.Description LIKE :sName))
ORDER BY 5, 1, 2, 6, 3;

-- @query DescSearchByGlass select
SELECT COALESCE(D.GlassType, 0) AS GlassType, D.Name AS Name, D.Marked AS Marked
FROM Drinks AS D
WHERE D.ID IN (SELECT MD.ID FROM Drinks AS MD NOT INDEXED WHERE ((MD.Description IS NOT NULL AND trim(:sName, '*') = '') OR MD.Description LIKE :sName))
ORDER BY COALESCE(D.GlassType, 0), D.NameKey, D.Name;

-- @query CatSearchByName select
SELECT D.Name AS Name, D.Marked AS Marked, D.NameKey AS qfx_NameKey
FROM Drinks AS D INDEXED BY Drinks_drinkType
WHERE D.drinkType = :nType AND :nType IN (SELECT MT.TypeID FROM DrinkTypes AS MT)
UNION ALL
SELECT D.Name, D.Marked, D.NameKey
FROM Drinks AS D INDEXED BY Drinks_drinkType
WHERE :nType = 0
  AND (D.drinkType IS NULL
       OR D.drinkType IN (WITH RECURSIVE V(t) AS (SELECT (SELECT min(F.drinkType) FROM Drinks AS F)
                                                  UNION ALL
                                                  SELECT (SELECT min(N.drinkType) FROM Drinks AS N WHERE N.drinkType > V.t)
                                                  FROM V WHERE V.t IS NOT NULL)
                          SELECT V.t FROM V
                          WHERE V.t IS NOT NULL AND NOT EXISTS (SELECT 1 FROM DrinkTypes AS X WHERE X.TypeID = V.t)))
ORDER BY 3, 1;

-- @query CatSearchByMark select
SELECT D.Name AS Name
FROM Drinks AS D
WHERE D.Marked <> 0
  AND ((D.drinkType = :nType AND :nType IN (SELECT MT.TypeID FROM DrinkTypes AS MT))
       OR (:nType = 0 AND (D.drinkType IS NULL OR D.drinkType NOT IN (SELECT MT.TypeID FROM DrinkTypes AS MT))))
ORDER BY D.NameKey, D.Name;

-- @query CatSearchByLiqCab select
SELECT D.Name AS Name, D.LiqCab AS LiqCab
FROM Drinks AS D
WHERE D.LiqCab IN (1, 2, 3)
  AND ((D.drinkType = :nType AND :nType IN (SELECT MT.TypeID FROM DrinkTypes AS MT))
       OR (:nType = 0 AND (D.drinkType IS NULL OR D.drinkType NOT IN (SELECT MT.TypeID FROM DrinkTypes AS MT))))
ORDER BY D.NameKey, D.Name;

-- @query CatSearchByPL select
SELECT P.Ingredient AS Ingredient, D.Name AS Name, D.Marked AS Marked
FROM Drinks AS D NOT INDEXED
CROSS JOIN Ingredients AS P ON P.ID = D.FirstIngID
WHERE D.ID IN (SELECT C.ID FROM Drinks AS C INDEXED BY Drinks_drinkType
               WHERE C.drinkType = :nType AND :nType IN (SELECT MT.TypeID FROM DrinkTypes AS MT)
               UNION ALL
               SELECT C.ID FROM Drinks AS C INDEXED BY Drinks_drinkType
               WHERE :nType = 0
                 AND (C.drinkType IS NULL
                      OR C.drinkType IN (WITH RECURSIVE V(t) AS (SELECT (SELECT min(F.drinkType) FROM Drinks AS F)
                                                  UNION ALL
                                                  SELECT (SELECT min(N.drinkType) FROM Drinks AS N WHERE N.drinkType > V.t)
                                                  FROM V WHERE V.t IS NOT NULL)
                          SELECT V.t FROM V
                          WHERE V.t IS NOT NULL AND NOT EXISTS (SELECT 1 FROM DrinkTypes AS X WHERE X.TypeID = V.t))))
ORDER BY P.IngredientKey, P.Ingredient COLLATE BINARY, P.ID, D.NameKey, D.Name, D.ID;

-- @query CatSearchByCat select
SELECT T.Type AS Type, T.TypeID AS TypeID, D.Name AS Name, D.Marked AS Marked,
       T.TypeKey AS qfx_TypeKey, D.NameKey AS qfx_NameKey
FROM DrinkTypes AS T
CROSS JOIN Drinks AS D ON D.drinkType = T.TypeID
WHERE T.TypeID = :nType
  AND ((D.drinkType = :nType AND :nType IN (SELECT MT.TypeID FROM DrinkTypes AS MT))
       OR (:nType = 0 AND (D.drinkType IS NULL OR D.drinkType NOT IN (SELECT MT.TypeID FROM DrinkTypes AS MT))))
UNION ALL
SELECT COALESCE((SELECT Z.Type FROM DrinkTypes AS Z WHERE Z.TypeID = 0), 'Unknown / Other'), 0, D.Name, D.Marked,
       sortkey(COALESCE((SELECT Z.Type FROM DrinkTypes AS Z WHERE Z.TypeID = 0), 'Unknown / Other')), D.NameKey
FROM Drinks AS D INDEXED BY Drinks_drinkType
WHERE :nType = 0
  AND (D.drinkType IS NULL
       OR D.drinkType IN (WITH RECURSIVE V(t) AS (SELECT (SELECT min(F.drinkType) FROM Drinks AS F)
                                                  UNION ALL
                                                  SELECT (SELECT min(N.drinkType) FROM Drinks AS N WHERE N.drinkType > V.t)
                                                  FROM V WHERE V.t IS NOT NULL)
                          SELECT V.t FROM V
                          WHERE V.t IS NOT NULL AND NOT EXISTS (SELECT 1 FROM DrinkTypes AS X WHERE X.TypeID = V.t)))
  AND ((D.drinkType = :nType AND :nType IN (SELECT MT.TypeID FROM DrinkTypes AS MT))
       OR (:nType = 0 AND (D.drinkType IS NULL OR D.drinkType NOT IN (SELECT MT.TypeID FROM DrinkTypes AS MT))))
ORDER BY 5, 1, 2, 6, 3;

-- @query CatSearchByGlass select
SELECT COALESCE(D.GlassType, 0) AS GlassType, D.Name AS Name, D.Marked AS Marked, D.NameKey AS qfx_NameKey
FROM Drinks AS D INDEXED BY Drinks_drinkType
WHERE D.drinkType = :nType AND :nType IN (SELECT MT.TypeID FROM DrinkTypes AS MT)
UNION ALL
SELECT COALESCE(D.GlassType, 0), D.Name, D.Marked, D.NameKey
FROM Drinks AS D INDEXED BY Drinks_drinkType
WHERE :nType = 0
  AND (D.drinkType IS NULL
       OR D.drinkType IN (WITH RECURSIVE V(t) AS (SELECT (SELECT min(F.drinkType) FROM Drinks AS F)
                                                  UNION ALL
                                                  SELECT (SELECT min(N.drinkType) FROM Drinks AS N WHERE N.drinkType > V.t)
                                                  FROM V WHERE V.t IS NOT NULL)
                          SELECT V.t FROM V
                          WHERE V.t IS NOT NULL AND NOT EXISTS (SELECT 1 FROM DrinkTypes AS X WHERE X.TypeID = V.t)))
ORDER BY 1, 4, 2;

-- @query GlassSearchByName select
SELECT D.Name AS Name, D.Marked AS Marked, D.NameKey AS qfx_NameKey
FROM Drinks AS D INDEXED BY Drinks_Glass
WHERE COALESCE(D.GlassType, 0) = :nGlass
  AND (CASE WHEN D.GlassType BETWEEN 1 AND 23 THEN D.GlassType ELSE 24 END) = :nGlass
UNION ALL
SELECT D.Name, D.Marked, D.NameKey
FROM Drinks AS D INDEXED BY Drinks_Glass
WHERE :nGlass = 24 AND COALESCE(D.GlassType, 0) < 1
  AND (CASE WHEN D.GlassType BETWEEN 1 AND 23 THEN D.GlassType ELSE 24 END) = :nGlass
UNION ALL
SELECT D.Name, D.Marked, D.NameKey
FROM Drinks AS D INDEXED BY Drinks_Glass
WHERE :nGlass = 24 AND COALESCE(D.GlassType, 0) > 23 AND COALESCE(D.GlassType, 0) < 24
  AND (CASE WHEN D.GlassType BETWEEN 1 AND 23 THEN D.GlassType ELSE 24 END) = :nGlass
UNION ALL
SELECT D.Name, D.Marked, D.NameKey
FROM Drinks AS D INDEXED BY Drinks_Glass
WHERE :nGlass = 24 AND COALESCE(D.GlassType, 0) > 24
  AND (CASE WHEN D.GlassType BETWEEN 1 AND 23 THEN D.GlassType ELSE 24 END) = :nGlass
ORDER BY 3, 1;

-- @query GlassSearchByMark select
SELECT D.Name AS Name
FROM Drinks AS D
WHERE D.Marked <> 0
  AND (CASE WHEN D.GlassType BETWEEN 1 AND 23 THEN D.GlassType ELSE 24 END) = :nGlass
ORDER BY D.NameKey, D.Name;

-- @query GlassSearchByLiqCab select
SELECT D.Name AS Name, D.LiqCab AS LiqCab
FROM Drinks AS D
WHERE D.LiqCab IN (1, 2, 3)
  AND (CASE WHEN D.GlassType BETWEEN 1 AND 23 THEN D.GlassType ELSE 24 END) = :nGlass
ORDER BY D.NameKey, D.Name;

-- @query GlassSearchByPL select
SELECT P.Ingredient AS Ingredient, D.Name AS Name, D.Marked AS Marked
FROM Drinks AS D NOT INDEXED
CROSS JOIN Ingredients AS P ON P.ID = D.FirstIngID
WHERE D.ID IN (SELECT C.ID FROM Drinks AS C INDEXED BY Drinks_Glass
               WHERE COALESCE(C.GlassType, 0) = :nGlass AND (CASE WHEN C.GlassType BETWEEN 1 AND 23 THEN C.GlassType ELSE 24 END) = :nGlass
               UNION ALL
               SELECT C.ID FROM Drinks AS C INDEXED BY Drinks_Glass
               WHERE :nGlass = 24 AND COALESCE(C.GlassType, 0) < 1 AND (CASE WHEN C.GlassType BETWEEN 1 AND 23 THEN C.GlassType ELSE 24 END) = :nGlass
               UNION ALL
               SELECT C.ID FROM Drinks AS C INDEXED BY Drinks_Glass
               WHERE :nGlass = 24 AND COALESCE(C.GlassType, 0) > 23 AND COALESCE(C.GlassType, 0) < 24 AND (CASE WHEN C.GlassType BETWEEN 1 AND 23 THEN C.GlassType ELSE 24 END) = :nGlass
               UNION ALL
               SELECT C.ID FROM Drinks AS C INDEXED BY Drinks_Glass
               WHERE :nGlass = 24 AND COALESCE(C.GlassType, 0) > 24 AND (CASE WHEN C.GlassType BETWEEN 1 AND 23 THEN C.GlassType ELSE 24 END) = :nGlass)
ORDER BY P.IngredientKey, P.Ingredient COLLATE BINARY, P.ID, D.NameKey, D.Name, D.ID;

-- @query GlassSearchByCat select
SELECT T.Type AS Type, T.TypeID AS TypeID, D.Name AS Name, D.Marked AS Marked,
       T.TypeKey AS qfx_TypeKey, D.NameKey AS qfx_NameKey
FROM DrinkTypes AS T
JOIN Drinks AS D NOT INDEXED ON D.drinkType = T.TypeID
WHERE D.ID IN (SELECT C.ID FROM Drinks AS C INDEXED BY Drinks_Glass
               WHERE COALESCE(C.GlassType, 0) = :nGlass AND (CASE WHEN C.GlassType BETWEEN 1 AND 23 THEN C.GlassType ELSE 24 END) = :nGlass
               UNION ALL
               SELECT C.ID FROM Drinks AS C INDEXED BY Drinks_Glass
               WHERE :nGlass = 24 AND COALESCE(C.GlassType, 0) < 1 AND (CASE WHEN C.GlassType BETWEEN 1 AND 23 THEN C.GlassType ELSE 24 END) = :nGlass
               UNION ALL
               SELECT C.ID FROM Drinks AS C INDEXED BY Drinks_Glass
               WHERE :nGlass = 24 AND COALESCE(C.GlassType, 0) > 23 AND COALESCE(C.GlassType, 0) < 24 AND (CASE WHEN C.GlassType BETWEEN 1 AND 23 THEN C.GlassType ELSE 24 END) = :nGlass
               UNION ALL
               SELECT C.ID FROM Drinks AS C INDEXED BY Drinks_Glass
               WHERE :nGlass = 24 AND COALESCE(C.GlassType, 0) > 24 AND (CASE WHEN C.GlassType BETWEEN 1 AND 23 THEN C.GlassType ELSE 24 END) = :nGlass)
UNION ALL
SELECT COALESCE((SELECT Z.Type FROM DrinkTypes AS Z WHERE Z.TypeID = 0), 'Unknown / Other'), 0, D.Name, D.Marked,
       sortkey(COALESCE((SELECT Z.Type FROM DrinkTypes AS Z WHERE Z.TypeID = 0), 'Unknown / Other')), D.NameKey
FROM Drinks AS D INDEXED BY Drinks_drinkType
WHERE (D.drinkType IS NULL
       OR D.drinkType IN (WITH RECURSIVE V(t) AS (SELECT (SELECT min(F.drinkType) FROM Drinks AS F)
                                                  UNION ALL
                                                  SELECT (SELECT min(N.drinkType) FROM Drinks AS N WHERE N.drinkType > V.t)
                                                  FROM V WHERE V.t IS NOT NULL)
                          SELECT V.t FROM V
                          WHERE V.t IS NOT NULL AND NOT EXISTS (SELECT 1 FROM DrinkTypes AS X WHERE X.TypeID = V.t)))
  AND (CASE WHEN D.GlassType BETWEEN 1 AND 23 THEN D.GlassType ELSE 24 END) = :nGlass
ORDER BY 5, 1, 2, 6, 3;

-- @query GlassSearchByGlass select
SELECT COALESCE(D.GlassType, 0) AS GlassType, D.Name AS Name, D.Marked AS Marked, D.NameKey AS qfx_NameKey
FROM Drinks AS D INDEXED BY Drinks_Glass
WHERE COALESCE(D.GlassType, 0) = :nGlass
  AND (CASE WHEN D.GlassType BETWEEN 1 AND 23 THEN D.GlassType ELSE 24 END) = :nGlass
UNION ALL
SELECT COALESCE(D.GlassType, 0), D.Name, D.Marked, D.NameKey
FROM Drinks AS D INDEXED BY Drinks_Glass
WHERE :nGlass = 24 AND COALESCE(D.GlassType, 0) < 1
  AND (CASE WHEN D.GlassType BETWEEN 1 AND 23 THEN D.GlassType ELSE 24 END) = :nGlass
UNION ALL
SELECT COALESCE(D.GlassType, 0), D.Name, D.Marked, D.NameKey
FROM Drinks AS D INDEXED BY Drinks_Glass
WHERE :nGlass = 24 AND COALESCE(D.GlassType, 0) > 23 AND COALESCE(D.GlassType, 0) < 24
  AND (CASE WHEN D.GlassType BETWEEN 1 AND 23 THEN D.GlassType ELSE 24 END) = :nGlass
UNION ALL
SELECT COALESCE(D.GlassType, 0), D.Name, D.Marked, D.NameKey
FROM Drinks AS D INDEXED BY Drinks_Glass
WHERE :nGlass = 24 AND COALESCE(D.GlassType, 0) > 24
  AND (CASE WHEN D.GlassType BETWEEN 1 AND 23 THEN D.GlassType ELSE 24 END) = :nGlass
ORDER BY 1, 4, 2;


