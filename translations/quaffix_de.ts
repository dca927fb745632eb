<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AdvSearch</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Ingredient</source>
        <translation>Zutat</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Recipe</source>
        <translation>Rezept</translation>
    </message>
    <message>
        <source>Glassware</source>
        <translation>Glas</translation>
    </message>
    <message>
        <source>Marked</source>
        <translation>Markiert</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Verkaufspreis</translation>
    </message>
    <message>
        <source>Cost</source>
        <translation>Wareneinsatz</translation>
    </message>
    <message>
        <source>Is Equal To</source>
        <translation>ist gleich</translation>
    </message>
    <message>
        <source>Is Greater Than</source>
        <translation>ist größer als</translation>
    </message>
    <message>
        <source>Is Less Than</source>
        <translation>ist kleiner als</translation>
    </message>
    <message>
        <source>Starts With</source>
        <translation>beginnt mit</translation>
    </message>
    <message>
        <source>Ends With</source>
        <translation>endet auf</translation>
    </message>
    <message>
        <source>Contains the word(s)</source>
        <translation>enthält das Wort/die Wörter</translation>
    </message>
    <message>
        <source>row %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>ingredient</source>
        <translation>Zutat</translation>
    </message>
    <message>
        <source>category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>recipe</source>
        <translation>Rezept</translation>
    </message>
    <message>
        <source>glass</source>
        <translation>Glas</translation>
    </message>
    <message>
        <source>marked</source>
        <translation>Markierung</translation>
    </message>
    <message>
        <source>price</source>
        <translation>Verkaufspreis</translation>
    </message>
    <message>
        <source>cost</source>
        <translation>Wareneinsatz</translation>
    </message>
    <message>
        <source>the %1 value &apos;%2&apos; is not a number</source>
        <translation>der Wert „%2“ für %1 ist keine Zahl</translation>
    </message>
    <message>
        <source>no %1 is chosen</source>
        <translation>kein Wert für %1 gewählt</translation>
    </message>
    <message>
        <source>the %1 value &apos;%2&apos; is not a whole number</source>
        <translation>der Wert „%2“ für %1 ist keine ganze Zahl</translation>
    </message>
    <message>
        <source>Unmarked</source>
        <translation>Nicht markiert</translation>
    </message>
    <message>
        <source>no condition is chosen: choose a field in the first row</source>
        <translation>keine Bedingung gewählt: wählen Sie in der ersten Zeile ein Feld</translation>
    </message>
    <message>
        <source>a search has at most %1 conditions</source>
        <translation>eine Suche hat höchstens %1 Bedingungen</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a field to search</source>
        <translation>„%1“ ist kein Suchfeld</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a comparison for %2</source>
        <translation>„%1“ ist kein Vergleich für %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a connector (And or Or)</source>
        <translation>„%1“ ist keine Verknüpfung (And oder Or)</translation>
    </message>
    <message>
        <source>There was a problem with the search: %1</source>
        <translation>Bei der Suche ist ein Problem aufgetreten: %1</translation>
    </message>
    <message>
        <source>Advanced Search</source>
        <translation>Erweiterte Suche</translation>
    </message>
    <message>
        <source>Does Not Contain</source>
        <translation>enthält nicht</translation>
    </message>
    <message>
        <source>Is Between</source>
        <translation>liegt zwischen</translation>
    </message>
    <message>
        <source>the %1 values &apos;%2&apos; are not two numbers</source>
        <translation>die Werte „%2“ für %1 sind nicht zwei Zahlen</translation>
    </message>
</context>
<context>
    <name>Backups</name>
    <message>
        <source>Back Up Database</source>
        <translation>Datenbank sichern</translation>
    </message>
    <message>
        <source>Drink Databases (*.%1);;All Files (*)</source>
        <translation>Drinkdatenbanken (*.%1);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>A copy cannot take the place of the database itself.</source>
        <translation>Eine Kopie kann nicht an die Stelle der Datenbank selbst treten.</translation>
    </message>
    <message>
        <source>The copy was not made.

</source>
        <translation>Die Kopie wurde nicht angelegt.

</translation>
    </message>
    <message>
        <source>A checked copy of the drink database was made:
%1</source>
        <translation>Eine geprüfte Kopie der Drinkdatenbank wurde angelegt:
%1</translation>
    </message>
    <message>
        <source>The copy cannot be restored; the drink database was not changed.

</source>
        <translation>Die Kopie kann nicht zurückgespielt werden; die Drinkdatenbank wurde nicht geändert.

</translation>
    </message>
    <message>
        <source>Put the copy of %1 in place of the drink database?

Every change made since then is replaced. The database as it is now is kept among the copies first.</source>
        <translation>Die Kopie vom %1 an die Stelle der Drinkdatenbank setzen?

Alle Änderungen seither werden ersetzt. Die Datenbank, wie sie jetzt ist, wird zuerst bei den Kopien aufbewahrt.</translation>
    </message>
    <message>
        <source>The copy was not restored; the drink database was not changed.

</source>
        <translation>Die Kopie wurde nicht zurückgespielt; die Drinkdatenbank wurde nicht geändert.

</translation>
    </message>
    <message>
        <source>The drink database was restored from the copy of %1.</source>
        <translation>Die Drinkdatenbank wurde aus der Kopie vom %1 wiederhergestellt.</translation>
    </message>
    <message>
        <source>

The database as it was could not be kept: %1</source>
        <translation>

Die Datenbank, wie sie war, konnte nicht aufbewahrt werden: %1</translation>
    </message>
    <message>
        <source>

The database as it was is kept in:
%1</source>
        <translation>

Die Datenbank, wie sie war, liegt jetzt in:
%1</translation>
    </message>
</context>
<context>
    <name>Cabinet</name>
    <message>
        <source>You must select at least one ingredient for the Liquor Cabinet feature to work.</source>
        <translation>Wählen Sie mindestens eine Zutat aus, damit die Hausbar Drinks finden kann.</translation>
    </message>
    <message>
        <source>There were no drinks found that match the ingredients you selected.</source>
        <translation>Mit den gewählten Zutaten lässt sich kein Drink mixen.</translation>
    </message>
    <message>
        <source>The ingredient list %1 cannot be read: %2</source>
        <translation>Die Zutatenliste %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The ingredient list %1 cannot be written: %2</source>
        <translation>Die Zutatenliste %1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Liquor Cabinet...</source>
        <translation>&amp;Hausbar...</translation>
    </message>
    <message>
        <source>&amp;Unit Conversions...</source>
        <translation>&amp;Maßeinheiten umrechnen...</translation>
    </message>
    <message>
        <source>Edit Drink &amp;Categories...</source>
        <translation>Drink-&amp;Kategorien bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Neu...</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Bearbeiten...</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Drink Exchange &amp;Import</source>
        <translation>Drink Exchange &amp;importieren</translation>
    </message>
    <message>
        <source>&amp;Drink Exchange Export</source>
        <translation>Drink Exchange e&amp;xportieren</translation>
    </message>
    <message>
        <source>&amp;Merge...</source>
        <translation>&amp;Zusammenführen...</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Mark</source>
        <translation>&amp;Markieren</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Back Up Database...</source>
        <translation>Datenbank &amp;sichern...</translation>
    </message>
    <message>
        <source>Res&amp;tore Database...</source>
        <translation>Datenbank &amp;wiederherstellen...</translation>
    </message>
    <message>
        <source>By &amp;Name</source>
        <translation>Nach &amp;Name</translation>
    </message>
    <message>
        <source>View by Name</source>
        <translation>Nach Name anzeigen</translation>
    </message>
    <message>
        <source>By &amp;Liquor</source>
        <translation>Nach &amp;Spirituose</translation>
    </message>
    <message>
        <source>View by Liquor</source>
        <translation>Nach Spirituose anzeigen</translation>
    </message>
    <message>
        <source>By &amp;Glassware</source>
        <translation>Nach &amp;Glas</translation>
    </message>
    <message>
        <source>View by Glassware</source>
        <translation>Nach Glas anzeigen</translation>
    </message>
    <message>
        <source>&amp;By Category</source>
        <translation>Nach &amp;Kategorie</translation>
    </message>
    <message>
        <source>View by Category</source>
        <translation>Nach Kategorie anzeigen</translation>
    </message>
    <message>
        <source>&amp;Marked Drinks</source>
        <translation>&amp;Markierte Drinks</translation>
    </message>
    <message>
        <source>View Marked</source>
        <translation>Markierte anzeigen</translation>
    </message>
    <message>
        <source>Liquor &amp;Cabinet View</source>
        <translation>&amp;Hausbar-Ansicht</translation>
    </message>
    <message>
        <source>Liquor Cabinet View</source>
        <translation>Hausbar-Ansicht</translation>
    </message>
    <message>
        <source>&amp;Show All Drinks</source>
        <translation>&amp;Alle Drinks anzeigen</translation>
    </message>
    <message>
        <source>Undo Search</source>
        <translation>Suche aufheben</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Search for Help on...</source>
        <translation>Hilfe &amp;suchen zu...</translation>
    </message>
    <message>
        <source>&amp;Beer Guide</source>
        <translation>&amp;Bierführer</translation>
    </message>
    <message>
        <source>&amp;About Quaffix...</source>
        <translation>&amp;Über Quaffix...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Copy to Clipboard</source>
        <translation>In die Zwischenablage &amp;kopieren</translation>
    </message>
    <message>
        <source>A&amp;ppend to Clipboard</source>
        <translation>An die Zwischenablage &amp;anhängen</translation>
    </message>
    <message>
        <source>&amp;Mark this Drink</source>
        <translation>Diesen Drink &amp;markieren</translation>
    </message>
    <message>
        <source>Mark &amp;All In Current List</source>
        <translation>&amp;Alle in der Liste markieren</translation>
    </message>
    <message>
        <source>&amp;Unmark All</source>
        <translation>Alle Markierungen &amp;aufheben</translation>
    </message>
    <message>
        <source>&amp;Convert to Category...</source>
        <translation>In &amp;Kategorie übernehmen...</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>Edit Ingredient &amp;Prices...</source>
        <translation>Zutaten&amp;preise bearbeiten...</translation>
    </message>
    <message>
        <source>Edit Ingredient &amp;Types...</source>
        <translation>Zutaten&amp;arten bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;Drink Price Worksheet...</source>
        <translation>&amp;Kalkulation der Drinkpreise...</translation>
    </message>
    <message>
        <source>The drinks cannot be listed: </source>
        <translation>Die Drinks können nicht aufgelistet werden: </translation>
    </message>
    <message>
        <source>&amp;Print Drinks...</source>
        <translation>Drinks &amp;drucken...</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>P&amp;rint Marked Drinks...</source>
        <translation>Markierte Drinks d&amp;rucken...</translation>
    </message>
    <message>
        <source>&amp;Advanced Search...</source>
        <translation>&amp;Erweiterte Suche...</translation>
    </message>
    <message>
        <source>Advanced Search</source>
        <translation>Erweiterte Suche</translation>
    </message>
    <message>
        <source>Find &amp;Similar Drinks</source>
        <translation>&amp;Ähnliche Drinks finden</translation>
    </message>
    <message>
        <source>Find Similar Drinks</source>
        <translation>Ähnliche Drinks finden</translation>
    </message>
    <message>
        <source>By &amp;Name...</source>
        <translation>Nach &amp;Name...</translation>
    </message>
    <message>
        <source>Name Search</source>
        <translation>Suche nach Name</translation>
    </message>
    <message>
        <source>By &amp;Ingredients...</source>
        <translation>Nach &amp;Zutaten...</translation>
    </message>
    <message>
        <source>Ingredient Search</source>
        <translation>Suche nach Zutat</translation>
    </message>
    <message>
        <source>By &amp;Recipe...</source>
        <translation>Nach &amp;Rezept...</translation>
    </message>
    <message>
        <source>Recipe Search</source>
        <translation>Suche im Rezept</translation>
    </message>
    <message>
        <source>Glassware Search</source>
        <translation>Suche nach Glas</translation>
    </message>
    <message>
        <source>By &amp;Category...</source>
        <translation>Nach &amp;Kategorie...</translation>
    </message>
    <message>
        <source>Category Search</source>
        <translation>Suche nach Kategorie</translation>
    </message>
    <message>
        <source>&amp;Shopping List...</source>
        <translation>&amp;Einkaufsliste...</translation>
    </message>
</context>
<context>
    <name>Conversion</name>
    <message>
        <source>Dash</source>
        <translation>Dash (Spritzer)</translation>
    </message>
    <message>
        <source>Splash</source>
        <translation>Splash (Schuss)</translation>
    </message>
    <message>
        <source>Teaspoon</source>
        <translation>Teelöffel</translation>
    </message>
    <message>
        <source>Tablespoon</source>
        <translation>Esslöffel</translation>
    </message>
    <message>
        <source>Ounce</source>
        <translation>Unze</translation>
    </message>
    <message>
        <source>Jigger</source>
        <translation>Jigger</translation>
    </message>
    <message>
        <source>Cup</source>
        <translation>Cup</translation>
    </message>
    <message>
        <source>Pint</source>
        <translation>Pint</translation>
    </message>
    <message>
        <source>English Fifth</source>
        <translation>Englisches Fifth</translation>
    </message>
    <message>
        <source>Fifth (750 ml)</source>
        <translation>Fifth (750 ml)</translation>
    </message>
    <message>
        <source>Quart</source>
        <translation>Quart</translation>
    </message>
    <message>
        <source>Gallon</source>
        <translation>Gallone</translation>
    </message>
    <message>
        <source>liter</source>
        <translation>Liter</translation>
    </message>
    <message>
        <source>centiliter</source>
        <translation>Zentiliter</translation>
    </message>
    <message>
        <source>milliliter</source>
        <translation>Milliliter</translation>
    </message>
    <message>
        <source>English Measurements</source>
        <translation>Angloamerikanische Maße</translation>
    </message>
    <message>
        <source>One Pint is equal to the volume of one pound of water.</source>
        <translation>Ein Pint hat das Volumen von einem Pfund Wasser.</translation>
    </message>
    <message>
        <source>Metric Measurements</source>
        <translation>Metrische Maße</translation>
    </message>
    <message>
        <source>One milliliter is equal to the volume of one cubic centimeter</source>
        <translation>Ein Milliliter hat das Volumen von einem Kubikzentimeter</translation>
    </message>
    <message>
        <source>Liquor Bottle Sizes</source>
        <translation>Flaschengrößen</translation>
    </message>
    <message>
        <source>The volumes of standard liquor bottles were changed to use more rounded numbers in the metric system.  This is a comparison of standard bottle sizes as they are now and the English measurement they are based on</source>
        <translation>Die Inhalte der üblichen Spirituosenflaschen wurden auf rundere metrische Werte umgestellt.  Hier stehen die heutigen Flaschengrößen neben dem angloamerikanischen Maß, auf dem sie beruhen</translation>
    </message>
    <message>
        <source>Beer &amp;&amp; Wine</source>
        <translation>Bier &amp;&amp; Wein</translation>
    </message>
    <message>
        <source>One Barrel of Beer is 1/2 gallon less than a standard English barrel.</source>
        <translation>Ein Barrel Bier ist eine halbe Gallone kleiner als ein gewöhnliches angloamerikanisches Barrel.</translation>
    </message>
    <message>
        <source>The amount you wish to convert is not a valid number.</source>
        <translation>Die Menge, die Sie umrechnen möchten, ist keine gültige Zahl.</translation>
    </message>
    <message>
        <source>Please select the units to convert from.</source>
        <translation>Bitte wählen Sie die Einheit, aus der umgerechnet wird.</translation>
    </message>
    <message>
        <source>Please select the units to convert to.</source>
        <translation>Bitte wählen Sie die Einheit, in die umgerechnet wird.</translation>
    </message>
    <message>
        <source>Conversions</source>
        <translation>Umrechnen</translation>
    </message>
    <message>
        <source>4 Oz = 1 Gill</source>
        <translation>4 oz = 1 Gill</translation>
    </message>
    <message>
        <source>2 Gills = 1 Cup</source>
        <translation>2 Gills = 1 Cup</translation>
    </message>
    <message>
        <source>2 Cups = 1 Pint</source>
        <translation>2 Cups = 1 Pint</translation>
    </message>
    <message>
        <source>2 Pints = 1 Quart</source>
        <translation>2 Pints = 1 Quart</translation>
    </message>
    <message>
        <source>4 Quarts = 1 Gallon</source>
        <translation>4 Quarts = 1 Gallone</translation>
    </message>
    <message>
        <source>31.5 Gallons = 1 Barrel</source>
        <translation>31,5 Gallonen = 1 Barrel</translation>
    </message>
    <message>
        <source>2 Barrels = 1 Hogshead</source>
        <translation>2 Barrel = 1 Hogshead</translation>
    </message>
    <message>
        <source>1 Oz = 29.5 ml = 0.0295 l</source>
        <translation>1 oz = 29,5 ml = 0,0295 l</translation>
    </message>
    <message>
        <source>1 Pint = 473 ml = 0.473 l</source>
        <translation>1 Pint = 473 ml = 0,473 l</translation>
    </message>
    <message>
        <source>1 Quart = 946 ml = 0.946 l</source>
        <translation>1 Quart = 946 ml = 0,946 l</translation>
    </message>
    <message>
        <source>1 Gallon  =3.785 l</source>
        <translation>1 Gallone = 3,785 l</translation>
    </message>
    <message>
        <source>1 Shot = between 1 and 1.5 oz.</source>
        <translation>1 Shot = 1 bis 1,5 oz</translation>
    </message>
    <message>
        <source>1 Dash = 1/32 oz.</source>
        <translation>1 Dash = 1/32 oz</translation>
    </message>
    <message>
        <source>1 Tsp. = 1/6 oz = 1/3 Tbsp.</source>
        <translation>1 TL = 1/6 oz = 1/3 EL</translation>
    </message>
    <message>
        <source>1 Tbsp. = ½ oz.</source>
        <translation>1 EL = ½ oz</translation>
    </message>
    <message>
        <source>1 Jigger = 1½ oz.</source>
        <translation>1 Jigger = 1½ oz</translation>
    </message>
    <message>
        <source>10 ml = 1 cl</source>
        <translation>10 ml = 1 cl</translation>
    </message>
    <message>
        <source>100 ml = 1 dl</source>
        <translation>100 ml = 1 dl</translation>
    </message>
    <message>
        <source>1000 ml = 1 l</source>
        <translation>1000 ml = 1 l</translation>
    </message>
    <message>
        <source>29.5 ml = 1 Oz</source>
        <translation>29,5 ml = 1 oz</translation>
    </message>
    <message>
        <source>473 ml = 1 Pint</source>
        <translation>473 ml = 1 Pint</translation>
    </message>
    <message>
        <source>946 ml = 1 Quart</source>
        <translation>946 ml = 1 Quart</translation>
    </message>
    <message>
        <source>3785 ml = 1 Gallon</source>
        <translation>3785 ml = 1 Gallone</translation>
    </message>
    <message>
        <source>1 Miniature = 50 ml</source>
        <translation>1 Miniatur = 50 ml</translation>
    </message>
    <message>
        <source>½ Pint = 200 ml = 6.8 oz. (½ of an English Pint is 8 oz.)</source>
        <translation>½ Pint = 200 ml = 6,8 oz (½ angloamerikanisches Pint sind 8 oz)</translation>
    </message>
    <message>
        <source>1 Pint = 500 ml = 16.9 oz. (an English Pint is 16 oz.)</source>
        <translation>1 Pint = 500 ml = 16,9 oz (ein angloamerikanisches Pint sind 16 oz)</translation>
    </message>
    <message>
        <source>1 Fifth = 750 ml = 25.4 oz. (an English Fifth - 1/5 Gallon = 25.6 oz.)</source>
        <translation>1 Fifth = 750 ml = 25,4 oz (ein angloamerikanisches Fifth, 1/5 Gallone, sind 25,6 oz)</translation>
    </message>
    <message>
        <source>1 Quart = 1 liter = 33.8 oz. (an English Quart is 32 oz.)</source>
        <translation>1 Quart = 1 Liter = 33,8 oz (ein angloamerikanisches Quart sind 32 oz)</translation>
    </message>
    <message>
        <source>½ Gallon = 1.75 liters = 59.2 oz. (an English ½ Gallon is 64 oz.)</source>
        <translation>½ Gallone = 1,75 Liter = 59,2 oz (eine angloamerikanische ½ Gallone sind 64 oz)</translation>
    </message>
    <message>
        <source>1 Case of beer = 2.25 gallons = 24 12 oz. beers</source>
        <translation>1 Kiste Bier = 2,25 Gallonen = 24 Bier zu 12 oz</translation>
    </message>
    <message>
        <source>1 ¼ Barrel of beer (also known as a pony keg or ¼ keg) = 3.25 cases = 7.25 gallons = 78 12 oz. beers</source>
        <translation>1 ¼ Barrel Bier (auch Pony Keg oder ¼ Keg) = 3,25 Kisten = 7,25 Gallonen = 78 Bier zu 12 oz</translation>
    </message>
    <message>
        <source>1 ½ barrel of beer (also known as a keg or ½ keg) = 6.5 cases = 15.5 gallons = 156 12 oz. beers</source>
        <translation>1 ½ Barrel Bier (auch Keg oder ½ Keg) = 6,5 Kisten = 15,5 Gallonen = 156 Bier zu 12 oz</translation>
    </message>
    <message>
        <source>1 Barrel of beer = 13 cases = 31 gallons = 312 12 oz. beers</source>
        <translation>1 Barrel Bier = 13 Kisten = 31 Gallonen = 312 Bier zu 12 oz</translation>
    </message>
    <message>
        <source>1 Split of wine = 187 ml = 6.3 oz</source>
        <translation>1 Piccolo (Split) Wein = 187 ml = 6,3 oz</translation>
    </message>
    <message>
        <source>1 Carafe of wine = 374 ml = 12.6 oz.  This size is not always followed by the makers of carafes</source>
        <translation>1 Karaffe Wein = 374 ml = 12,6 oz.  Nicht alle Hersteller von Karaffen halten sich an diese Größe</translation>
    </message>
    <message>
        <source>1 Magnum of wine = 1.5 liters = 50.7 oz.</source>
        <translation>1 Magnum Wein = 1,5 Liter = 50,7 oz</translation>
    </message>
    <message>
        <source>1 Jeroboam of wine = 3 liters = 101.4 oz.</source>
        <translation>1 Jeroboam Wein = 3 Liter = 101,4 oz</translation>
    </message>
</context>
<context>
    <name>DXExport</name>
    <message>
        <source>The drink &quot;%1&quot; has a line break in its name, category, an ingredient or an amount; the file holds a space for it.</source>
        <translation>Der Drink „%1“ hat einen Zeilenumbruch im Namen, in der Kategorie, einer Zutat oder einer Menge; die Datei enthält dafür ein Leerzeichen.</translation>
    </message>
    <message>
        <source>The drinks could not be written in UTF-8</source>
        <translation>Die Drinks konnten nicht in UTF-8 geschrieben werden</translation>
    </message>
    <message>
        <source>Please anter a file name.</source>
        <translation>Bitte geben Sie einen Dateinamen ein.</translation>
    </message>
    <message>
        <source>The file %1 already exists.  Do you want to replace this file?</source>
        <translation>Die Datei %1 gibt es schon.  Möchten Sie sie ersetzen?</translation>
    </message>
    <message>
        <source>Please select the category of drink to export</source>
        <translation>Bitte wählen Sie die Kategorie der Drinks, die exportiert werden sollen</translation>
    </message>
    <message>
        <source>The file %1 is not a valid file name.</source>
        <translation>%1 ist kein gültiger Dateiname.</translation>
    </message>
</context>
<context>
    <name>DXImport</name>
    <message>
        <source>The import stopped in block %1: %2.</source>
        <translation>Der Import brach in Block %1 ab: %2.</translation>
    </message>
    <message>
        <source>The import stopped in block %1, the drink &quot;%2&quot;: %3.</source>
        <translation>Der Import brach in Block %1 ab, beim Drink „%2“: %3.</translation>
    </message>
    <message>
        <source>No drink was read before it; nothing after it was imported.</source>
        <translation>Davor wurde kein Drink gelesen; nichts danach wurde importiert.</translation>
    </message>
    <message>
        <source>The last drink read before it was &quot;%1&quot;; nothing after it was imported.</source>
        <translation>Der letzte davor gelesene Drink war „%1“; nichts danach wurde importiert.</translation>
    </message>
    <message>
        <source>Please enter the name of the file to import.</source>
        <translation>Bitte geben Sie den Namen der Datei ein, die importiert werden soll.</translation>
    </message>
    <message>
        <source>Could not open file %1</source>
        <translation>Die Datei %1 konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>The file is not open for writing</source>
        <translation>Die Datei ist nicht zum Schreiben geöffnet</translation>
    </message>
    <message>
        <source>The drink &quot;%1&quot; needs UTF-8</source>
        <translation>Der Drink „%1“ braucht UTF-8</translation>
    </message>
    <message>
        <source>The file is not open for reading</source>
        <translation>Die Datei ist nicht zum Lesen geöffnet</translation>
    </message>
    <message>
        <source>line %1: the file could not be read: %2</source>
        <translation>Zeile %1: die Datei konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>line %1: the separator line was expected</source>
        <translation>Zeile %1: hier wurde die Trennlinie erwartet</translation>
    </message>
    <message>
        <source>line %1: the file ends before the Recipe line of block %2</source>
        <translation>Zeile %1: die Datei endet vor der Recipe-Zeile von Block %2</translation>
    </message>
    <message>
        <source>line %1: the line is shorter than its tag &apos;%2&apos;</source>
        <translation>Zeile %1: die Zeile ist kürzer als ihre Kennung „%2“</translation>
    </message>
    <message>
        <source>line %1: the tag &apos;%2&apos; was expected</source>
        <translation>Zeile %1: hier wurde die Kennung „%2“ erwartet</translation>
    </message>
    <message>
        <source>line %1: the glass &apos;%2&apos; is not a number from 1 to %3</source>
        <translation>Zeile %1: das Glas „%2“ ist keine Zahl von 1 bis %3</translation>
    </message>
    <message>
        <source>line %1: the tag &apos;%2&apos; or &apos;%3&apos; was expected</source>
        <translation>Zeile %1: hier wurde die Kennung „%2“ oder „%3“ erwartet</translation>
    </message>
    <message>
        <source>line %1: the Measure &apos;%2&apos; is not a number</source>
        <translation>Zeile %1: die Menge (Measure) „%2“ ist keine Zahl</translation>
    </message>
    <message>
        <source>block %1 (line %2): %3: %4 (%5)</source>
        <translation>Block %1 (Zeile %2): %3: %4 (%5)</translation>
    </message>
    <message>
        <source>starting a transaction</source>
        <translation>beim Beginnen einer Transaktion</translation>
    </message>
    <message>
        <source>storing the drink &quot;%1&quot;</source>
        <translation>beim Speichern des Drinks „%1“</translation>
    </message>
    <message>
        <source>committing the drinks read</source>
        <translation>beim Festschreiben der gelesenen Drinks</translation>
    </message>
    <message>
        <source>This file is not a valid Quaffix Drink Exchange file.</source>
        <translation>Diese Datei ist keine gültige Quaffix-Drink-Exchange-Datei.</translation>
    </message>
    <message>
        <source>This file uses an unknown version of the Quaffix drink Exchange format</source>
        <translation>Diese Datei hat eine unbekannte Version des Quaffix-Drink-Exchange-Formats</translation>
    </message>
    <message>
        <source>Some drinks could not be taken as the file gives them:</source>
        <translation>Einige Drinks konnten nicht so übernommen werden, wie die Datei sie angibt:</translation>
    </message>
    <message>
        <source>Block %1, &quot;%2&quot;, not imported: it has no ingredient line.</source>
        <translation>Block %1, „%2“, nicht importiert: Er hat keine Zutatenzeile.</translation>
    </message>
    <message>
        <source>Block %1, not imported: %2</source>
        <translation>Block %1, nicht importiert: %2</translation>
    </message>
    <message>
        <source>Block %1, &quot;%2&quot;: a line break, tab or other control character became a space.</source>
        <translation>Block %1, „%2“: Ein Zeilenumbruch, Tabulator oder anderes Steuerzeichen wurde zu einem Leerzeichen.</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>The copy %1 is damaged: %2</source>
        <translation>Die Kopie %1 ist beschädigt: %2</translation>
    </message>
    <message>
        <source>The copy %1 cannot be made: %2</source>
        <translation>Die Kopie %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>The copy %1 cannot be made</source>
        <translation>Die Kopie %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>it attaches or detaches files, or vacuums the database</source>
        <translation>sie hängt Dateien an oder ab oder verdichtet die Datenbank</translation>
    </message>
    <message>
        <source>it loads an extension</source>
        <translation>sie lädt eine Erweiterung</translation>
    </message>
    <message>
        <source>it runs the pragma &apos;%1&apos;</source>
        <translation>sie führt das Pragma „%1“ aus</translation>
    </message>
    <message>
        <source>a select query may only read, and it changes &apos;%1&apos;</source>
        <translation>eine Auswahlabfrage darf nur lesen, sie ändert aber „%1“</translation>
    </message>
    <message>
        <source>it changes &apos;%1&apos;, which is not one of the drink tables</source>
        <translation>sie ändert „%1“, das keine der Drink-Tabellen ist</translation>
    </message>
    <message>
        <source>it begins or ends a transaction</source>
        <translation>sie beginnt oder beendet eine Transaktion</translation>
    </message>
    <message>
        <source>it changes the structure of the database</source>
        <translation>sie ändert den Aufbau der Datenbank</translation>
    </message>
    <message>
        <source>The drink database &apos;%1&apos; is busy: another program is writing to it. Try again when it has finished (%2).</source>
        <translation>Die Drink-Datenbank „%1“ ist belegt: ein anderes Programm schreibt gerade hinein. Versuchen Sie es noch einmal, wenn es fertig ist (%2).</translation>
    </message>
    <message>
        <source>The drink database &apos;%1&apos; is read-only: it can be read, but it cannot be changed (%2)</source>
        <translation>Die Drink-Datenbank „%1“ ist schreibgeschützt: sie kann gelesen, aber nicht geändert werden (%2)</translation>
    </message>
    <message>
        <source>The stored query &apos;%1&apos;</source>
        <translation>Die gespeicherte Abfrage „%1“</translation>
    </message>
    <message>
        <source>The statement &apos;%1&apos;</source>
        <translation>Die Anweisung „%1“</translation>
    </message>
    <message>
        <source>%1 was stopped: its rows need more memory than the program allows (%2 MiB).</source>
        <translation>%1 wurde angehalten: ihre Zeilen brauchen mehr Speicher, als das Programm zulässt (%2 MiB).</translation>
    </message>
    <message>
        <source>%1 was stopped: it needs more memory than the program allows (%2 MiB).</source>
        <translation>%1 wurde angehalten: sie braucht mehr Speicher, als das Programm zulässt (%2 MiB).</translation>
    </message>
    <message>
        <source>%1 was stopped: it ran longer than %2 seconds.</source>
        <translation>%1 wurde angehalten: sie lief länger als %2 Sekunden.</translation>
    </message>
    <message>
        <source>%1 was cancelled.</source>
        <translation>%1 wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The drink database &apos;%1&apos; was left half-changed by an interrupted write, and it cannot be repaired because %2 cannot be written. Make the file and its folder writable and open it again.</source>
        <translation>Die Drink-Datenbank „%1“ ist durch einen unterbrochenen Schreibvorgang nur halb geändert und kann nicht repariert werden, weil %2 nicht beschreibbar ist. Machen Sie die Datei und ihren Ordner beschreibbar und öffnen Sie sie noch einmal.</translation>
    </message>
    <message>
        <source>the file</source>
        <translation>die Datei</translation>
    </message>
    <message>
        <source>its folder</source>
        <translation>ihr Ordner</translation>
    </message>
    <message>
        <source>the file or its folder</source>
        <translation>die Datei oder ihr Ordner</translation>
    </message>
    <message>
        <source>file not found: </source>
        <translation>Datei nicht gefunden: </translation>
    </message>
    <message>
        <source>An entry needs a name.</source>
        <translation>Ein Eintrag braucht einen Namen.</translation>
    </message>
    <message>
        <source>A drink needs a name.</source>
        <translation>Ein Drink braucht einen Namen.</translation>
    </message>
    <message>
        <source>A line of the drink &quot;%1&quot; names no ingredient.</source>
        <translation>Eine Zeile des Drinks „%1“ nennt keine Zutat.</translation>
    </message>
    <message>
        <source>A drink named &quot;%1&quot; exists already.</source>
        <translation>Einen Drink namens „%1“ gibt es schon.</translation>
    </message>
    <message>
        <source>Category 0 stands for drinks without a category and cannot be removed.</source>
        <translation>Kategorie 0 steht für Drinks ohne Kategorie und kann nicht entfernt werden.</translation>
    </message>
    <message>
        <source>Ingredient type 0 stands for ingredients without a type and cannot be removed.</source>
        <translation>Zutatenart 0 steht für Zutaten ohne Art und kann nicht entfernt werden.</translation>
    </message>
    <message>
        <source>No identifier is left for a new %1: the greatest in use is %2.</source>
        <translation>Für %1 ist keine neue Kennnummer mehr frei: die größte vergebene ist %2.</translation>
    </message>
    <message>
        <source>The greatest %1 identifier in use, &apos;%2&apos;, is not a whole number.</source>
        <translation>Die größte vergebene Kennnummer (%1), „%2“, ist keine ganze Zahl.</translation>
    </message>
    <message>
        <source>The drink database &apos;%1&apos; holds triggers or views the program does not know (%2). They could change or delete drinks on every write, so the file was opened for reading only. &apos;quaffix-cli check --repair&apos; removes them after a backup.</source>
        <translation>Die Drink-Datenbank „%1“ enthält Trigger oder Sichten, die das Programm nicht kennt (%2). Sie könnten bei jedem Schreiben Drinks ändern oder löschen, deshalb wurde die Datei nur zum Lesen geöffnet. „quaffix-cli check --repair“ entfernt sie nach einer Sicherung.</translation>
    </message>
    <message>
        <source>The file holds no table &apos;%1&apos;</source>
        <translation>Die Datei enthält keine Tabelle „%1“</translation>
    </message>
    <message>
        <source>The Drink Database &apos;%1&apos; was not found</source>
        <translation>Die Drink-Datenbank „%1“ wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Could not find database %1.  %2 - %3</source>
        <translation>Die Datenbank %1 wurde nicht gefunden.  %2 - %3</translation>
    </message>
    <message>
        <source>The drink database &apos;%1&apos; is read-only: drinks can be looked up and browsed, but this change cannot be saved. Make the file and its folder writable to change it.</source>
        <translation>Die Drink-Datenbank „%1“ ist schreibgeschützt: Drinks lassen sich nachschlagen und durchblättern, aber diese Änderung kann nicht gespeichert werden. Machen Sie die Datei und ihren Ordner beschreibbar, um sie zu ändern.</translation>
    </message>
    <message>
        <source>No current record.</source>
        <translation>Kein aktueller Datensatz.</translation>
    </message>
    <message>
        <source>Item not found in this collection: </source>
        <translation>Element in dieser Auflistung nicht gefunden: </translation>
    </message>
    <message>
        <source>No value given for the parameter &apos;%1&apos;</source>
        <translation>Kein Wert für den Parameter „%1“ angegeben</translation>
    </message>
    <message>
        <source>The stored query &apos;%1&apos; was refused: %2.</source>
        <translation>Die gespeicherte Abfrage „%1“ wurde abgewiesen: %2.</translation>
    </message>
    <message>
        <source>it does what a stored query may not do</source>
        <translation>sie tut, was eine gespeicherte Abfrage nicht darf</translation>
    </message>
    <message>
        <source>The stored query &apos;%1&apos; cannot be run: %2</source>
        <translation>Die gespeicherte Abfrage „%1“ kann nicht ausgeführt werden: %2</translation>
    </message>
    <message>
        <source>its text holds no statement</source>
        <translation>ihr Text enthält keine Anweisung</translation>
    </message>
    <message>
        <source>its text holds more than one statement</source>
        <translation>ihr Text enthält mehr als eine Anweisung</translation>
    </message>
    <message>
        <source>a select query must be one statement that only reads the database and gives rows</source>
        <translation>eine Auswahlabfrage muss eine einzige Anweisung sein, die die Datenbank nur liest und Zeilen liefert</translation>
    </message>
    <message>
        <source>an action query must be one INSERT, UPDATE or DELETE statement</source>
        <translation>eine Aktionsabfrage muss eine einzige INSERT-, UPDATE- oder DELETE-Anweisung sein</translation>
    </message>
    <message>
        <source>The stored queries of the database are damaged: </source>
        <translation>Die gespeicherten Abfragen der Datenbank sind beschädigt: </translation>
    </message>
    <message>
        <source>The stored queries of the database cannot be read: </source>
        <translation>Die gespeicherten Abfragen der Datenbank können nicht gelesen werden: </translation>
    </message>
    <message>
        <source>The database holds no stored queries</source>
        <translation>Die Datenbank enthält keine gespeicherten Abfragen</translation>
    </message>
    <message>
        <source>The stored query &apos;%1&apos; cannot be read: %2 (%3)</source>
        <translation>Die gespeicherte Abfrage „%1“ kann nicht gelesen werden: %2 (%3)</translation>
    </message>
    <message>
        <source>There is no stored query named &apos;%1&apos;</source>
        <translation>Es gibt keine gespeicherte Abfrage namens „%1“</translation>
    </message>
    <message>
        <source>The drink &quot;%1&quot; has no ingredient line.</source>
        <translation>Der Drink „%1“ hat keine Zutatenzeile.</translation>
    </message>
</context>
<context>
    <name>Display</name>
    <message>
        <source>Not Set</source>
        <translation>Nicht festgelegt</translation>
    </message>
    <message>
        <source>Unmark Drink</source>
        <translation>Markierung aufheben</translation>
    </message>
    <message>
        <source>Un&amp;mark Drink</source>
        <translation>Markierung auf&amp;heben</translation>
    </message>
    <message>
        <source>Mark Drink</source>
        <translation>Drink markieren</translation>
    </message>
    <message>
        <source>&amp;Mark Drink</source>
        <translation>Drink &amp;markieren</translation>
    </message>
    <message>
        <source>Un-mark this Drink</source>
        <translation>Markierung dieses Drinks aufheben</translation>
    </message>
    <message>
        <source>&amp;Mark this Drink</source>
        <translation>Diesen Drink &amp;markieren</translation>
    </message>
</context>
<context>
    <name>Drinks</name>
    <message>
        <source>Are you sure you want to delete &apos;%1&apos; from the drink list?</source>
        <translation>Wollen Sie „%1“ wirklich aus der Drinkliste löschen?</translation>
    </message>
    <message>
        <source>Delete Drink</source>
        <translation>Drink löschen</translation>
    </message>
    <message>
        <source>%1 Drinks</source>
        <translation>%1 Drinks</translation>
    </message>
    <message>
        <source>Drink %1 of %2</source>
        <translation>Drink %1 von %2</translation>
    </message>
    <message>
        <source>No drink database is open</source>
        <translation>Es ist keine Drink-Datenbank geöffnet</translation>
    </message>
</context>
<context>
    <name>Editing</name>
    <message>
        <source>Edit Drink Categories</source>
        <translation>Drink-Kategorien bearbeiten</translation>
    </message>
    <message>
        <source>Edit Ingredient Types</source>
        <translation>Zutatenarten bearbeiten</translation>
    </message>
    <message>
        <source>Please enter the description of the drink category you wish to add in the box below the list of categories.</source>
        <translation>Bitte geben Sie die Bezeichnung der neuen Drink-Kategorie in das Feld unter der Liste der Kategorien ein.</translation>
    </message>
    <message>
        <source>Please enter the description of the ingredient type you wish to add in the box below the list of types.</source>
        <translation>Bitte geben Sie die Bezeichnung der neuen Zutatenart in das Feld unter der Liste der Arten ein.</translation>
    </message>
    <message>
        <source>There is already a drink category named %1.  Please enter a different name in the text box below the list of categories.</source>
        <translation>Es gibt schon eine Drink-Kategorie namens %1.  Bitte geben Sie in das Feld unter der Liste der Kategorien einen anderen Namen ein.</translation>
    </message>
    <message>
        <source>There is already an ingredeint type named %1.  Please enter a different name in the text box below the list of types.</source>
        <translation>Es gibt schon eine Zutatenart namens %1.  Bitte geben Sie in das Feld unter der Liste der Arten einen anderen Namen ein.</translation>
    </message>
    <message>
        <source>You cannot remove the &apos;Unknown / Other&apos; drink category.</source>
        <translation>Die Drink-Kategorie „Unknown / Other“ kann nicht entfernt werden.</translation>
    </message>
    <message>
        <source>You cannot remove the &apos;Undefined&apos; ingredient type.</source>
        <translation>Die Zutatenart „Undefined“ kann nicht entfernt werden.</translation>
    </message>
    <message>
        <source>Are you sure that you want to remove the &apos;%1&apos; drink category from the list.<byte value="xd"/>
All drinks with this category will be changed to &apos;Unknown / Other&apos;</source>
        <translation>Möchten Sie die Drink-Kategorie „%1“ wirklich aus der Liste entfernen?<byte value="xd"/>
Alle Drinks dieser Kategorie kommen dann zu „Unknown / Other“</translation>
    </message>
    <message>
        <source>Are you sure that you want to remove the &apos;%1&apos; ingredient type from the list.  All ingredients with this type will be changed to &apos;Undefined&apos;</source>
        <translation>Möchten Sie die Zutatenart „%1“ wirklich aus der Liste entfernen?  Alle Zutaten dieser Art bekommen dann die Art „Undefined“</translation>
    </message>
    <message>
        <source>Please enter the new description for the &apos;%1&apos; drink category in the box below the list of categories.</source>
        <translation>Bitte geben Sie die neue Bezeichnung für die Drink-Kategorie „%1“ in das Feld unter der Liste der Kategorien ein.</translation>
    </message>
    <message>
        <source>Please enter the new description for the &apos;%1&apos; ingredient type in the box below the list of types.</source>
        <translation>Bitte geben Sie die neue Bezeichnung für die Zutatenart „%1“ in das Feld unter der Liste der Arten ein.</translation>
    </message>
    <message>
        <source>There is already an drink category named &apos;%1&apos;.  Please enter a different name in the text box below the list of categories.</source>
        <translation>Es gibt schon eine Drink-Kategorie namens „%1“.  Bitte geben Sie in das Feld unter der Liste der Kategorien einen anderen Namen ein.</translation>
    </message>
    <message>
        <source>There is already an ingredient type named &apos;%1&apos;.  Please enter a different name in the text box below the list of types.</source>
        <translation>Es gibt schon eine Zutatenart namens „%1“.  Bitte geben Sie in das Feld unter der Liste der Arten einen anderen Namen ein.</translation>
    </message>
    <message>
        <source>A drink category name can have at most %1 characters.</source>
        <translation>Der Name einer Drink-Kategorie darf höchstens %1 Zeichen lang sein.</translation>
    </message>
    <message>
        <source>An ingredient type name can have at most %1 characters.</source>
        <translation>Der Name einer Zutatenart darf höchstens %1 Zeichen lang sein.</translation>
    </message>
    <message>
        <source>The Drink Price is not being calculated because Markup from Current Price is selected.  Click on Price Settings below to change the rules for calculating the drink price.</source>
        <translation>Der Verkaufspreis wird nicht berechnet, weil „Aufschlag auf den aktuellen Preis“ gewählt ist.  Klicken Sie unten auf „Preiseinstellungen“, um die Regeln für den Verkaufspreis zu ändern.</translation>
    </message>
    <message>
        <source>The Drink Price is being calculated based on a markup of %1% from the cost.  The price is being rounded to the nearest %2 with no minimum price.</source>
        <translation>Der Verkaufspreis wird mit %1 % Aufschlag auf den Wareneinsatz berechnet.  Er wird auf %2 gerundet, ohne Mindestpreis.</translation>
    </message>
    <message>
        <source>The Drink Price is being calculated based on a markup of %1% from the cost.  The price is being rounded to the nearest %2 with a minimum price of %3.</source>
        <translation>Der Verkaufspreis wird mit %1 % Aufschlag auf den Wareneinsatz berechnet.  Er wird auf %2 gerundet, mit einem Mindestpreis von %3.</translation>
    </message>
    <message>
        <source>Choose an ingredient.</source>
        <translation>Wählen Sie eine Zutat.</translation>
    </message>
    <message>
        <source>The amount in ounces</source>
        <translation>Die Menge in Unzen</translation>
    </message>
    <message>
        <source>A drink with the name &apos;%1&apos; already exists in the drink list.  Please use a different name.</source>
        <translation>Einen Drink namens „%1“ gibt es schon in der Drinkliste.  Bitte wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>You must enter a drink name.</source>
        <translation>Bitte geben Sie einen Namen für den Drink ein.</translation>
    </message>
    <message>
        <source>Please enter at least one ingredient for your drink.</source>
        <translation>Bitte geben Sie mindestens eine Zutat für Ihren Drink ein.</translation>
    </message>
    <message>
        <source>The drink pour cost</source>
        <translation>Der Wareneinsatz des Drinks</translation>
    </message>
    <message>
        <source>The drink price</source>
        <translation>Der Preis des Drinks</translation>
    </message>
</context>
<context>
    <name>ExportAll</name>
    <message>
        <source>Please enter a file name.</source>
        <translation>Bitte geben Sie einen Dateinamen ein.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; could not be created.  Please try again with a different file name.</source>
        <translation>Die Datei „%1“ konnte nicht angelegt werden.  Bitte versuchen Sie es mit einem anderen Dateinamen.</translation>
    </message>
    <message>
        <source>Export Drinks</source>
        <translation>Drinks exportieren</translation>
    </message>
    <message>
        <source>There was an unrecoverable error that occurred while attempting to export the drink list.  No data was lost as a result of this error.</source>
        <translation>Beim Exportieren der Drinkliste ist ein Fehler aufgetreten, der nicht behoben werden konnte.  Dabei sind keine Daten verloren gegangen.</translation>
    </message>
    <message>
        <source>The comma-separated files cannot be written into the folder &apos;%1&apos;: it cannot be changed.  Nothing was exported.</source>
        <translation>Die CSV-Dateien können nicht in den Ordner „%1“ geschrieben werden: er ist schreibgeschützt.  Es wurde nichts exportiert.</translation>
    </message>
    <message>
        <source>Exporting Drink &apos;%1&apos;.</source>
        <translation>Drink „%1“ wird exportiert.</translation>
    </message>
    <message>
        <source>Exporting Line %1 of table &apos;%2&apos;.</source>
        <translation>Zeile %1 der Tabelle „%2“ wird exportiert.</translation>
    </message>
</context>
<context>
    <name>FieldText</name>
    <message>
        <source>The drink name</source>
        <translation>Der Name des Drinks</translation>
    </message>
    <message>
        <source>The recipe</source>
        <translation>Das Rezept</translation>
    </message>
    <message>
        <source>The category</source>
        <translation>Die Kategorie</translation>
    </message>
    <message>
        <source>The ingredient name</source>
        <translation>Der Name der Zutat</translation>
    </message>
    <message>
        <source>The amount</source>
        <translation>Die Menge</translation>
    </message>
    <message>
        <source>The metric amount</source>
        <translation>Die metrische Menge</translation>
    </message>
    <message>
        <source>The ingredient type</source>
        <translation>Die Zutatenart</translation>
    </message>
    <message>
        <source>The unit type</source>
        <translation>Die Einheit</translation>
    </message>
    <message>
        <source>%1 may not hold a line break, a tab or another control character.</source>
        <translation>%1 darf keinen Zeilenumbruch, keinen Tabulator und kein anderes Steuerzeichen enthalten.</translation>
    </message>
    <message>
        <source>%1 may not hold control characters other than line breaks and tabs.</source>
        <translation>%1 darf außer Zeilenumbrüchen und Tabulatoren keine Steuerzeichen enthalten.</translation>
    </message>
    <message>
        <source>%1 may be at most %2 characters long; it has %3.</source>
        <translation>%1 darf höchstens %2 Zeichen lang sein; jetzt sind es %3.</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>The file %1 cannot be written: %2</source>
        <translation>Die Datei %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>not every byte could be written</source>
        <translation>nicht alle Bytes konnten geschrieben werden</translation>
    </message>
    <message>
        <source>The folder &apos;%1&apos; could not be made.</source>
        <translation>Der Ordner „%1“ konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The drink database could not be copied to &apos;%1&apos;: %2</source>
        <translation>Die Drink-Datenbank konnte nicht nach „%1“ kopiert werden: %2</translation>
    </message>
    <message>
        <source>%1 holds characters that Windows-1252 cannot store, so it was written as UTF-8 (with a byte-order mark). Programs that read only Windows-1252 will refuse it.</source>
        <translation>%1 enthält Zeichen, die Windows-1252 nicht speichern kann, und wurde deshalb als UTF-8 (mit Byte-Order-Mark) geschrieben. Programme, die nur Windows-1252 lesen, werden die Datei ablehnen.</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>%1 holds no help topics</source>
        <translation>%1 enthält keine Hilfethemen</translation>
    </message>
</context>
<context>
    <name>Measures</name>
    <message>
        <source>Dash</source>
        <translation>Dash (Spritzer)</translation>
    </message>
    <message>
        <source>Splash</source>
        <translation>Splash (Schuss)</translation>
    </message>
    <message>
        <source>Teaspoon</source>
        <translation>Teelöffel</translation>
    </message>
    <message>
        <source>Tablespoon</source>
        <translation>Esslöffel</translation>
    </message>
    <message>
        <source>Ounce (shot)</source>
        <translation>Unze (Shot)</translation>
    </message>
    <message>
        <source>Jigger</source>
        <translation>Jigger</translation>
    </message>
    <message>
        <source>Cup</source>
        <translation>Cup</translation>
    </message>
    <message>
        <source>Pint</source>
        <translation>Pint</translation>
    </message>
    <message>
        <source>Fifth (750 ml)</source>
        <translation>Fifth (750 ml)</translation>
    </message>
    <message>
        <source>Quart</source>
        <translation>Quart</translation>
    </message>
    <message>
        <source>½ Gal. (1.75 L)</source>
        <translation>½ Gallone (1,75 l)</translation>
    </message>
    <message>
        <source>Gallon</source>
        <translation>Gallone</translation>
    </message>
    <message>
        <source>Liter</source>
        <translation>Liter</translation>
    </message>
    <message>
        <source>cl</source>
        <translation>cl</translation>
    </message>
    <message>
        <source>ml</source>
        <translation>ml</translation>
    </message>
    <message>
        <source>Sprig</source>
        <translation>Zweig</translation>
    </message>
    <message>
        <source>Piece</source>
        <translation>Stück</translation>
    </message>
    <message>
        <source>Wedge</source>
        <translation>Spalte</translation>
    </message>
    <message>
        <source>Slice</source>
        <translation>Scheibe</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Teil</translation>
    </message>
    <message>
        <source>Please enter a valid Amount</source>
        <translation>Bitte geben Sie eine gültige Menge ein</translation>
    </message>
</context>
<context>
    <name>Merge</name>
    <message>
        <source>a query of the file ran too long</source>
        <translation>eine Abfrage der Datei lief zu lange</translation>
    </message>
    <message>
        <source>The merged drinks could not be stored in your database: %1</source>
        <translation>Die zusammengeführten Drinks konnten nicht in Ihrer Datenbank gespeichert werden: %1</translation>
    </message>
    <message>
        <source>The drink &quot;%1&quot; could not be stored in your database: %2</source>
        <translation>Der Drink „%1“ konnte nicht in Ihrer Datenbank gespeichert werden: %2</translation>
    </message>
    <message>
        <source>The table &apos;MACKS11&apos; is missing.</source>
        <translation>Die Tabelle „MACKS11“ fehlt.</translation>
    </message>
    <message>
        <source>The field &apos;Name&apos; is missing.</source>
        <translation>Das Feld „Name“ fehlt.</translation>
    </message>
    <message>
        <source>the stored query %1 does not compile: %2</source>
        <translation>die gespeicherte Abfrage %1 lässt sich nicht übersetzen: %2</translation>
    </message>
    <message>
        <source>the stored query %1 is not a single read-only SELECT</source>
        <translation>die gespeicherte Abfrage %1 ist kein einzelnes, nur lesendes SELECT</translation>
    </message>
    <message>
        <source>ShowAllName gives no column Name</source>
        <translation>ShowAllName liefert keine Spalte Name</translation>
    </message>
    <message>
        <source>ShowAllName lists more than %1 drinks</source>
        <translation>ShowAllName listet mehr als %1 Drinks</translation>
    </message>
    <message>
        <source>The source database &apos;%1&apos; either does not exist or is not a valid Quaffix database.</source>
        <translation>Die Quelldatenbank „%1“ gibt es nicht, oder sie ist keine gültige Quaffix-Datenbank.</translation>
    </message>
    <message>
        <source>There were %1 new drinks added to the database.</source>
        <translation>Es wurden %1 neue Drinks in die Datenbank aufgenommen.</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>die Datei gibt es nicht</translation>
    </message>
    <message>
        <source>The categories of your database could not be read: %1</source>
        <translation>Die Kategorien Ihrer Datenbank konnten nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Drink Merge Failed</source>
        <translation>Zusammenführen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Drink Merge Successful</source>
        <translation>Zusammenführen erfolgreich</translation>
    </message>
    <message>
        <source>There were no new drinks added to the database.</source>
        <translation>Es wurden keine neuen Drinks in die Datenbank aufgenommen.</translation>
    </message>
    <message>
        <source>The Quaffix version 2.0 database contains bad data. </source>
        <translation>Die Datenbank von Quaffix 2.0 enthält fehlerhafte Daten. </translation>
    </message>
    <message>
        <source>reading the file took longer than %1 minutes in all</source>
        <translation>das Lesen der Datei dauerte insgesamt länger als %1 Minuten</translation>
    </message>
    <message>
        <source>it has no ingredient line.</source>
        <translation>Er hat keine Zutatenzeile.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not merged: %2</source>
        <translation>„%1“ wurde nicht übernommen: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: a line break, tab or other control character became a space.</source>
        <translation>„%1“: Ein Zeilenumbruch, Tabulator oder anderes Steuerzeichen wurde zu einem Leerzeichen.</translation>
    </message>
    <message>
        <source>the names ShowAllName lists take more than %1 million characters</source>
        <translation>die Namen, die ShowAllName auflistet, umfassen mehr als %1 Millionen Zeichen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not merged: a text of it is longer than a merge reads (1 MB).</source>
        <translation>„%1“ wurde nicht übernommen: Einer seiner Texte ist länger, als ein Zusammenführen liest (1 MB).</translation>
    </message>
    <message>
        <source>Some drinks could not be taken as the source gives them:</source>
        <translation>Einige Drinks konnten nicht so übernommen werden, wie die Quelle sie angibt:</translation>
    </message>
    <message>
        <source>No copy of your database could be made before the merge, so nothing was merged: %1</source>
        <translation>Vor dem Zusammenführen konnte keine Sicherungskopie Ihrer Datenbank angelegt werden; deshalb wurde nichts zusammengeführt: %1</translation>
    </message>
</context>
<context>
    <name>Mixomat</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederherstellen: %1</translation>
    </message>
    <message>
        <source>Mark &apos;%1&apos;</source>
        <translation>„%1“ markieren</translation>
    </message>
    <message>
        <source>Mark All</source>
        <translation>Alle markieren</translation>
    </message>
    <message>
        <source>Unmark All</source>
        <translation>Alle Markierungen aufheben</translation>
    </message>
    <message>
        <source>Delete &apos;%1&apos;</source>
        <translation>„%1“ löschen</translation>
    </message>
</context>
<context>
    <name>Numbers</name>
    <message>
        <source>%1 must be a number from %2 to %3.</source>
        <translation>%1 muss eine Zahl von %2 bis %3 sein.</translation>
    </message>
</context>
<context>
    <name>PagePrinter</name>
    <message>
        <source>PDF file</source>
        <translation>PDF-Datei</translation>
    </message>
    <message>
        <source>The file %1 cannot be written: %2</source>
        <translation>Die Datei %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The printer %1 cannot be opened.</source>
        <translation>Der Drucker %1 kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The file %1 cannot be written.</source>
        <translation>Die Datei %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The printer %1 could not start a new page.</source>
        <translation>Der Drucker %1 konnte keine neue Seite beginnen.</translation>
    </message>
    <message>
        <source>The printer %1 did not take the document.</source>
        <translation>Der Drucker %1 hat das Dokument nicht angenommen.</translation>
    </message>
    <message>
        <source>The printer %1 reported an error.</source>
        <translation>Der Drucker %1 hat einen Fehler gemeldet.</translation>
    </message>
</context>
<context>
    <name>Prices</name>
    <message>
        <source>Please enter a unit type.</source>
        <translation>Bitte geben Sie eine Einheit ein.</translation>
    </message>
    <message>
        <source>Please enter a cost per unit.</source>
        <translation>Bitte geben Sie den Preis je Einheit ein.</translation>
    </message>
    <message>
        <source>Please enter the number of ounces, pieces, slices or whatever found in each unit.</source>
        <translation>Bitte geben Sie ein, wie viele Unzen, Stück, Scheiben oder Ähnliches eine Einheit enthält.</translation>
    </message>
    <message>
        <source>The Unit Cost must be an amount of money of 0 or more, such as 12.99.</source>
        <translation>Der Preis je Einheit muss ein Geldbetrag von 0 oder mehr sein, etwa 12,99.</translation>
    </message>
    <message>
        <source>The Ounces (or pieces)/Unit must be a number of 0 or more, such as 25.4.</source>
        <translation>Unzen (oder Stück) je Einheit muss eine Zahl von 0 oder mehr sein, etwa 25,4.</translation>
    </message>
    <message>
        <source>There is no ingredient type %1.</source>
        <translation>Es gibt keine Zutatenart %1.</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>Your printer is not configured for the correct paper size (8.5 x 11).</source>
        <translation>Ihr Drucker ist nicht auf das richtige Papierformat (8,5 x 11 Zoll, US Letter) eingestellt.</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Seite %1</translation>
    </message>
    <message>
        <source>    Category: %1</source>
        <translation>    Kategorie: %1</translation>
    </message>
    <message>
        <source>Printed with Quaffix</source>
        <translation>Gedruckt mit Quaffix</translation>
    </message>
    <message>
        <source>    Price: %1, Cost: %2</source>
        <translation>    Preis: %1, Wareneinsatz: %2</translation>
    </message>
    <message>
        <source>    Cost: %1</source>
        <translation>    Wareneinsatz: %1</translation>
    </message>
    <message>
        <source>    Price: %1</source>
        <translation>    Preis: %1</translation>
    </message>
    <message>
        <source>There was an error during printing and all of the selected drinks could not be printed.</source>
        <translation>Beim Drucken ist ein Fehler aufgetreten; nicht alle gewählten Drinks konnten gedruckt werden.</translation>
    </message>
    <message>
        <source>There was an error during printing.</source>
        <translation>Beim Drucken ist ein Fehler aufgetreten.</translation>
    </message>
</context>
<context>
    <name>QtPlatform</name>
    <message>
        <source>The help file &apos;%1&apos; could not be opened.</source>
        <translation>Die Hilfedatei „%1“ konnte nicht geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>QuickFind</name>
    <message>
        <source>The word index of Quick Find cannot be made: the database is open for reading only.</source>
        <translation>Der Wortindex der Schnellsuche kann nicht angelegt werden: die Datenbank ist nur zum Lesen geöffnet.</translation>
    </message>
    <message>
        <source>1 drink matches &apos;%1&apos;</source>
        <translation>1 Drink passt zu „%1“</translation>
    </message>
    <message>
        <source>%1 drinks match &apos;%2&apos;</source>
        <translation>%1 Drinks passen zu „%2“</translation>
    </message>
</context>
<context>
    <name>Search</name>
    <message>
        <source>a saved search needs a name</source>
        <translation>eine gespeicherte Suche braucht einen Namen</translation>
    </message>
    <message>
        <source>there is no condition to save</source>
        <translation>es gibt keine Bedingung zum Speichern</translation>
    </message>
    <message>
        <source>there is already a saved search named &apos;%1&apos;</source>
        <translation>es gibt schon eine gespeicherte Suche namens „%1“</translation>
    </message>
    <message>
        <source>there is no saved search number %1</source>
        <translation>es gibt keine gespeicherte Suche Nummer %1</translation>
    </message>
    <message>
        <source>All marked drinks with &apos;%1&apos; in the name.</source>
        <translation>Alle markierten Drinks mit „%1“ im Namen.</translation>
    </message>
    <message>
        <source>All drinks with &apos;%1&apos; in the name.</source>
        <translation>Alle Drinks mit „%1“ im Namen.</translation>
    </message>
    <message>
        <source>All marked drinks with ingredients containing the string &apos;%1&apos;</source>
        <translation>Alle markierten Drinks mit Zutaten, die „%1“ enthalten</translation>
    </message>
    <message>
        <source>All drinks with ingredients containing the string &apos;%1&apos;</source>
        <translation>Alle Drinks mit Zutaten, die „%1“ enthalten</translation>
    </message>
    <message>
        <source>All marked drinks with &apos;%1&apos; in the description</source>
        <translation>Alle markierten Drinks mit „%1“ im Rezept</translation>
    </message>
    <message>
        <source>All drinks with &apos;%1&apos; in the description</source>
        <translation>Alle Drinks mit „%1“ im Rezept</translation>
    </message>
    <message>
        <source>All marked drinks with &apos;%1&apos; as the category</source>
        <translation>Alle markierten Drinks der Kategorie „%1“</translation>
    </message>
    <message>
        <source>All drinks with &apos;%1&apos; as the category</source>
        <translation>Alle Drinks der Kategorie „%1“</translation>
    </message>
    <message>
        <source>&lt;&lt;Unsaved Search&gt;&gt;</source>
        <translation>&lt;&lt;Nicht gespeicherte Suche&gt;&gt;</translation>
    </message>
</context>
<context>
    <name>ShopList</name>
    <message>
        <source>Please enter a number greater than or equal to 1 for the number of drinks to make.</source>
        <translation>Bitte geben Sie als Anzahl der Drinks eine Zahl von 1 oder mehr ein.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; could not be written: %2</source>
        <translation>Die Datei „%1“ konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; Could not be found.</source>
        <translation>Die Datei „%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>This file is not in the correct format for a saved shopping list.</source>
        <translation>Diese Datei hat nicht das Format einer gespeicherten Einkaufsliste.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; already exists.  Do you want ot overwrite it?</source>
        <translation>Die Datei „%1“ gibt es schon.  Möchten Sie sie überschreiben?</translation>
    </message>
    <message>
        <source>Shopping List</source>
        <translation>Einkaufsliste</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; could not be read: %2</source>
        <translation>Die Datei „%1“ konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Bar measurements.</source>
        <translation>Barmaße.</translation>
    </message>
    <message>
        <source>English measurements.</source>
        <translation>Angloamerikanische Maße.</translation>
    </message>
    <message>
        <source>Metric measurements.</source>
        <translation>Metrische Maße.</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Seite %1</translation>
    </message>
    <message>
        <source>Printed with Quaffix</source>
        <translation>Gedruckt mit Quaffix</translation>
    </message>
    <message>
        <source>Selected Drinks</source>
        <translation>Gewählte Drinks</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>%1 drinks using %2</source>
        <translation>%1 Drinks, in %2</translation>
    </message>
    <message>
        <source>Already Have</source>
        <translation>Schon vorhanden</translation>
    </message>
    <message>
        <source>Quaffix Shopping List</source>
        <translation>Quaffix-Einkaufsliste</translation>
    </message>
    <message>
        <source>item</source>
        <translation>Stück</translation>
    </message>
    <message>
        <source>items</source>
        <translation>Stück</translation>
    </message>
    <message>
        <source>%1 × %2</source>
        <translation>%1 × %2</translation>
    </message>
    <message>
        <source>to have on hand</source>
        <translation>als Vorrat</translation>
    </message>
    <message>
        <source>%1 left over</source>
        <translation>%1 übrig</translation>
    </message>
    <message>
        <source>some to have on hand</source>
        <translation>etwas als Vorrat</translation>
    </message>
    <message>
        <source>sprig</source>
        <translation>Zweig</translation>
    </message>
    <message>
        <source>sprigs</source>
        <translation>Zweige</translation>
    </message>
    <message>
        <source>piece</source>
        <translation>Stück</translation>
    </message>
    <message>
        <source>pieces</source>
        <translation>Stück</translation>
    </message>
    <message>
        <source>wedge</source>
        <translation>Spalte</translation>
    </message>
    <message>
        <source>wedges</source>
        <translation>Spalten</translation>
    </message>
    <message>
        <source>slice</source>
        <translation>Scheibe</translation>
    </message>
    <message>
        <source>slices</source>
        <translation>Scheiben</translation>
    </message>
    <message>
        <source>%1 (continued)</source>
        <translation>%1 (Fortsetzung)</translation>
    </message>
</context>
<context>
    <name>SimpleSearch</name>
    <message>
        <source>1 drink</source>
        <translation>1 Drink</translation>
    </message>
    <message>
        <source>%1 drinks</source>
        <translation>%1 Drinks</translation>
    </message>
</context>
<context>
    <name>UndoLog</name>
    <message>
        <source>The rows this step changed have been changed since (by another program?): it cannot be applied.</source>
        <translation>Die Zeilen, die dieser Schritt geändert hat, wurden seitdem erneut geändert (von einem anderen Programm?): er kann nicht angewendet werden.</translation>
    </message>
</context>
<context>
    <name>UnsavedWork</name>
    <message>
        <source>Discard the changes?</source>
        <translation>Die Änderungen verwerfen?</translation>
    </message>
</context>
<context>
    <name>Worksheet</name>
    <message>
        <source>The markup precentage is not a valid number</source>
        <translation>Der Aufschlag in Prozent ist keine gültige Zahl</translation>
    </message>
    <message>
        <source>The markup percentage must be greater than or equal to zero.</source>
        <translation>Der Aufschlag in Prozent muss 0 oder mehr sein.</translation>
    </message>
    <message>
        <source>The precent increase is not a valid number</source>
        <translation>Die Erhöhung in Prozent ist keine gültige Zahl</translation>
    </message>
    <message>
        <source>The minimum price is not valid.  You do not need to put a currency symbol in the price field.</source>
        <translation>Der Mindestpreis ist ungültig.  Ein Währungszeichen brauchen Sie im Preisfeld nicht einzugeben.</translation>
    </message>
    <message>
        <source>The minimum price must be greater than or equal to zero.</source>
        <translation>Der Mindestpreis muss 0 oder mehr sein.</translation>
    </message>
    <message>
        <source>The markup</source>
        <translation>Der Aufschlag</translation>
    </message>
    <message>
        <source>The increase</source>
        <translation>Die Erhöhung</translation>
    </message>
    <message>
        <source>The minimum price</source>
        <translation>Der Mindestpreis</translation>
    </message>
    <message>
        <source>The drinks to price cannot be updated</source>
        <translation>Die Drinks, deren Preise gesetzt werden sollen, können nicht geändert werden</translation>
    </message>
    <message>
        <source>No copy of the database could be made before the change, so nothing was changed: %1</source>
        <translation>Vor der Änderung konnte keine Kopie der Datenbank angelegt werden, darum wurde nichts geändert: %1</translation>
    </message>
</context>
<context>
    <name>qfx::gui::AboutBox</name>
    <message>
        <source>About Quaffix</source>
        <translation>Über Quaffix</translation>
    </message>
    <message>
        <source>Quaffix</source>
        <translation>Quaffix</translation>
    </message>
    <message>
        <source>Version 5.0u</source>
        <translation>Version 5.0u</translation>
    </message>
    <message>
        <source>A bartender&apos;s guide: recipes, searches, a liquor cabinet,
shopping lists, drink prices and printed recipe cards.</source>
        <translation>Ein Handbuch für die Bar: Rezepte, Suchen, eine Hausbar,
Einkaufslisten, Drinkpreise und gedruckte Rezeptkarten.</translation>
    </message>
    <message>
        <source>No drink database is open.</source>
        <translation>Keine Drink-Datenbank ist geöffnet.</translation>
    </message>
    <message>
        <source>Drink database: %1</source>
        <translation>Drink-Datenbank: %1</translation>
    </message>
    <message>
        <source>Thanks to the bartenders who mixed, tasted and corrected the recipes,
to everyone who traded Drink Exchange files with us,
and to the Qt and SQLite projects, on which this program is built.</source>
        <translation>Dank an die Barkeeper, die die Rezepte gemixt, probiert und korrigiert haben,
an alle, die mit uns Drink-Exchange-Dateien getauscht haben,
und an die Projekte Qt und SQLite, auf denen dieses Programm aufbaut.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Thanks to...</source>
        <translation>&amp;Danksagung...</translation>
    </message>
    <message>
        <source>&amp;Done</source>
        <translation>&amp;Fertig</translation>
    </message>
    <message>
        <source>&amp;Thanks To...</source>
        <translation>&amp;Danksagung...</translation>
    </message>
</context>
<context>
    <name>qfx::gui::AddDrink</name>
    <message>
        <source>Edit Drink</source>
        <translation>Drink bearbeiten</translation>
    </message>
    <message>
        <source>Add Drink</source>
        <translation>Neuer Drink</translation>
    </message>
    <message>
        <source>Ingredient List</source>
        <translation>Zutatenliste</translation>
    </message>
    <message>
        <source>Glass picture</source>
        <translation>Bild des Glases</translation>
    </message>
    <message>
        <source>Glass number</source>
        <translation>Nummer des Glases</translation>
    </message>
    <message>
        <source>Price Settings</source>
        <translation>Preiseinstellungen</translation>
    </message>
    <message>
        <source>Add &amp;Ingredient</source>
        <translation>&amp;Zutat hinzufügen</translation>
    </message>
    <message>
        <source>R&amp;emove Ingredient</source>
        <translation>Zutat &amp;entfernen</translation>
    </message>
    <message>
        <source>Glass &amp;Type</source>
        <translation>&amp;Glas</translation>
    </message>
    <message>
        <source>Price &amp;Settings</source>
        <translation>&amp;Preiseinstellungen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Drink &amp;Name</source>
        <translation>&amp;Name des Drinks</translation>
    </message>
    <message>
        <source>Ingredient &amp;List</source>
        <translation>Zutaten&amp;liste</translation>
    </message>
    <message>
        <source>Selected Ingredient Cost</source>
        <translation>Kosten der gewählten Zutat</translation>
    </message>
    <message>
        <source>Drink &amp;Recipe</source>
        <translation>&amp;Rezept</translation>
    </message>
    <message>
        <source>Glass Type</source>
        <translation>Glas</translation>
    </message>
    <message>
        <source>&amp;Drink Type</source>
        <translation>&amp;Kategorie</translation>
    </message>
    <message>
        <source>Approximate Drink Pour &amp;Cost</source>
        <translation>Ungefährer &amp;Wareneinsatz</translation>
    </message>
    <message>
        <source>Drink &amp;Price (Based on settings)</source>
        <translation>&amp;Verkaufspreis (nach Einstellungen)</translation>
    </message>
    <message>
        <source>The drink categories could not be read: </source>
        <translation>Die Drink-Kategorien konnten nicht gelesen werden: </translation>
    </message>
    <message>
        <source>The drink could not be read: </source>
        <translation>Der Drink konnte nicht gelesen werden: </translation>
    </message>
    <message>
        <source>There is no drink named &apos;%1&apos; to edit.</source>
        <translation>Es gibt keinen Drink namens „%1“ zum Bearbeiten.</translation>
    </message>
    <message>
        <source>The drink could not be saved; nothing was changed.

</source>
        <translation>Der Drink konnte nicht gespeichert werden; nichts wurde geändert.

</translation>
    </message>
    <message>
        <source>Edit &apos;%1&apos;</source>
        <translation>„%1“ bearbeiten</translation>
    </message>
    <message>
        <source>Add &apos;%1&apos;</source>
        <translation>„%1“ hinzufügen</translation>
    </message>
    <message>
        <source>C&amp;hange Ingredient</source>
        <translation>Zutat &amp;ändern</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Nach o&amp;ben</translation>
    </message>
    <message>
        <source>Move Do&amp;wn</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>Change the selected line (Enter, F2 or a double click on it)</source>
        <translation>Die gewählte Zeile ändern (Eingabetaste, F2 oder Doppelklick darauf)</translation>
    </message>
    <message>
        <source>Move the selected line up (Alt+Up)</source>
        <translation>Die gewählte Zeile nach oben schieben (Alt+Pfeil nach oben)</translation>
    </message>
    <message>
        <source>Move the selected line down (Alt+Down)</source>
        <translation>Die gewählte Zeile nach unten schieben (Alt+Pfeil nach unten)</translation>
    </message>
    <message>
        <source>%1 characters: at most %2</source>
        <translation>%1 Zeichen: höchstens %2</translation>
    </message>
    <message>
        <source>The drink &apos;%1&apos; was deleted by another program after you opened it.

Store your version as a new drink?</source>
        <translation>Der Drink „%1“ wurde von einem anderen Programm gelöscht, nachdem Sie ihn geöffnet hatten.

Ihre Fassung als neuen Drink speichern?</translation>
    </message>
    <message>
        <source>The drink &apos;%1&apos; was changed by another program after you opened it.

Yes stores your version over those changes; No reads the drink as it is stored now (your changes are lost); Cancel goes back to editing.</source>
        <translation>Der Drink „%1“ wurde von einem anderen Programm geändert, nachdem Sie ihn geöffnet hatten.

Ja speichert Ihre Fassung über diese Änderungen; Nein liest den Drink so, wie er jetzt gespeichert ist (Ihre Änderungen gehen verloren); Abbrechen kehrt zur Bearbeitung zurück.</translation>
    </message>
</context>
<context>
    <name>qfx::gui::AddIngredient</name>
    <message>
        <source>Enter an Ingredient</source>
        <translation>Zutat eingeben</translation>
    </message>
    <message>
        <source>1. Enter the Ingredient</source>
        <translation>1. Zutat eingeben</translation>
    </message>
    <message>
        <source>- OR - Select an existing ingredient from this list:</source>
        <translation>– ODER – eine vorhandene Zutat aus dieser Liste wählen:</translation>
    </message>
    <message>
        <source>Existing ingredients</source>
        <translation>Vorhandene Zutaten</translation>
    </message>
    <message>
        <source>2. Enter the Amount</source>
        <translation>2. Menge eingeben</translation>
    </message>
    <message>
        <source>Enter the amount as a decimal number.  (1 1/2 = 1.5)</source>
        <translation>Die Menge als Dezimalzahl eingeben.  (1 1/2 = 1,5)</translation>
    </message>
    <message>
        <source>3. Enter the unit of measurement</source>
        <translation>3. Maßeinheit wählen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Press F1 for Help</source>
        <translation>F1 drücken für Hilfe</translation>
    </message>
    <message>
        <source>The ingredient list could not be read: </source>
        <translation>Die Zutatenliste konnte nicht gelesen werden: </translation>
    </message>
    <message>
        <source>&amp;Dash</source>
        <translation>&amp;Dash (Spritzer)</translation>
    </message>
    <message>
        <source>Splas&amp;h</source>
        <translation>&amp;Splash (Schuss)</translation>
    </message>
    <message>
        <source>&amp;Teaspoon</source>
        <translation>&amp;Teelöffel</translation>
    </message>
    <message>
        <source>Ta&amp;blespoon</source>
        <translation>&amp;Esslöffel</translation>
    </message>
    <message>
        <source>Ou&amp;nce (shot)</source>
        <translation>U&amp;nze (Shot)</translation>
    </message>
    <message>
        <source>&amp;Jigger</source>
        <translation>&amp;Jigger</translation>
    </message>
    <message>
        <source>C&amp;up</source>
        <translation>C&amp;up</translation>
    </message>
    <message>
        <source>&amp;Pint</source>
        <translation>&amp;Pint</translation>
    </message>
    <message>
        <source>&amp;Fifth (750 ml)</source>
        <translation>&amp;Fifth (750 ml)</translation>
    </message>
    <message>
        <source>&amp;Quart</source>
        <translation>&amp;Quart</translation>
    </message>
    <message>
        <source>½ &amp;Gal. (1.75 L)</source>
        <translation>½ &amp;Gallone (1,75 l)</translation>
    </message>
    <message>
        <source>Ga&amp;llon</source>
        <translation>Ga&amp;llone</translation>
    </message>
    <message>
        <source>L&amp;iter</source>
        <translation>Lite&amp;r</translation>
    </message>
    <message>
        <source>&amp;cl</source>
        <translation>&amp;cl</translation>
    </message>
    <message>
        <source>&amp;ml</source>
        <translation>&amp;ml</translation>
    </message>
    <message>
        <source>Sp&amp;rig</source>
        <translation>&amp;Zweig</translation>
    </message>
    <message>
        <source>Pi&amp;ece</source>
        <translation>Stüc&amp;k</translation>
    </message>
    <message>
        <source>&amp;Wedge</source>
        <translation>Sp&amp;alte</translation>
    </message>
    <message>
        <source>&amp;Slice</source>
        <translation>Sc&amp;heibe</translation>
    </message>
    <message>
        <source>P&amp;art</source>
        <translation>Te&amp;il</translation>
    </message>
    <message>
        <source>Change an Ingredient</source>
        <translation>Zutat ändern</translation>
    </message>
</context>
<context>
    <name>qfx::gui::DescSearch</name>
    <message>
        <source>Search Drinks By Recipe</source>
        <translation>Drinks im Rezept suchen</translation>
    </message>
</context>
<context>
    <name>qfx::gui::DrinkTree</name>
    <message>
        <source>Drinks</source>
        <translation>Drinks</translation>
    </message>
</context>
<context>
    <name>qfx::gui::DrinkTreeModel</name>
    <message>
        <source>Drinks</source>
        <translation>Drinks</translation>
    </message>
</context>
<context>
    <name>qfx::gui::HelpViewer</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>In&amp;halt</translation>
    </message>
    <message>
        <source>Keyword</source>
        <translation>Stichwort</translation>
    </message>
    <message>
        <source>Type a keyword</source>
        <translation>Stichwort eingeben</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation>&amp;Index</translation>
    </message>
    <message>
        <source>Words to find</source>
        <translation>Zu suchende Wörter</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Finden</translation>
    </message>
    <message>
        <source>Topics found</source>
        <translation>Gefundene Themen</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Topic</source>
        <translation>Thema</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Zurück</translation>
    </message>
    <message>
        <source>For&amp;ward &gt;</source>
        <translation>&amp;Vor &gt;</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Quaffix Help</source>
        <translation>Quaffix-Hilfe</translation>
    </message>
    <message>
        <source>No topic holds every word.</source>
        <translation>Kein Thema enthält alle Wörter.</translation>
    </message>
</context>
<context>
    <name>qfx::gui::IngSearch</name>
    <message>
        <source>Search Drinks By Ingredient</source>
        <translation>Drinks nach Zutat suchen</translation>
    </message>
</context>
<context>
    <name>qfx::gui::ListEditorDialog</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>&amp;Ändern</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Remove &apos;%1&apos;</source>
        <translation>„%1“ entfernen</translation>
    </message>
</context>
<context>
    <name>qfx::gui::Mixomat</name>
    <message>
        <source>Quaffix 5.0</source>
        <translation>Quaffix 5.0</translation>
    </message>
    <message>
        <source>Glass picture</source>
        <translation>Bild des Glases</translation>
    </message>
    <message>
        <source>Glass Type</source>
        <translation>Glas</translation>
    </message>
    <message>
        <source>&amp;Drink Name</source>
        <translation>&amp;Name des Drinks</translation>
    </message>
    <message>
        <source>&amp;Ingredients</source>
        <translation>&amp;Zutaten</translation>
    </message>
    <message>
        <source>&amp;Recipe</source>
        <translation>&amp;Rezept</translation>
    </message>
    <message>
        <source>Drink &amp;Category</source>
        <translation>&amp;Kategorie</translation>
    </message>
    <message>
        <source>Drink &amp;Price</source>
        <translation>&amp;Verkaufspreis</translation>
    </message>
    <message>
        <source>&amp;Approx. Pour Cost</source>
        <translation>Ungefährer &amp;Wareneinsatz</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>%1 has been running for %2 seconds.

Stop it? Choose Yes to stop it, or No to let it run on.</source>
        <translation>%1 läuft schon %2 Sekunden.

Abbrechen? Ja bricht sie ab, Nein lässt sie weiterlaufen.</translation>
    </message>
    <message>
        <source>%1

The drink list could not be shown. Choose Yes to go on without it (the View and Search menus build other lists), or No to quit Quaffix.</source>
        <translation>%1

Die Drinkliste konnte nicht angezeigt werden. Ja: ohne sie weiterarbeiten (die Menüs Ansicht und Suchen bauen andere Listen), Nein: Quaffix beenden.</translation>
    </message>
    <message>
        <source>The drink database &apos;%1&apos; is busy: another program is writing to it.

Choose Retry to wait for it once more, or Cancel to give up what you were doing.</source>
        <translation>Die Drinkdatenbank &apos;%1&apos; ist belegt: ein anderes Programm schreibt gerade hinein.

Wiederholen wartet noch einmal darauf, Abbrechen gibt auf, was Sie gerade tun wollten.</translation>
    </message>
</context>
<context>
    <name>qfx::gui::NameSearch</name>
    <message>
        <source>Search Drinks By Name</source>
        <translation>Drinks nach Name suchen</translation>
    </message>
</context>
<context>
    <name>qfx::gui::QuickFind</name>
    <message>
        <source>Quick Find</source>
        <translation>Schnellsuche</translation>
    </message>
    <message>
        <source>Quick Find (Ctrl+F): drinks whose name, ingredients or recipe hold every word</source>
        <translation>Schnellsuche (Strg+F): Drinks, deren Name, Zutaten oder Rezept jedes Wort enthalten</translation>
    </message>
    <message>
        <source>Indexing the words of the drinks for Quick Find...</source>
        <translation>Die Wörter der Drinks werden für die Schnellsuche erfasst...</translation>
    </message>
    <message>
        <source>Finding the rest...</source>
        <translation>Der Rest wird gesucht...</translation>
    </message>
</context>
<context>
    <name>qfx::gui::SelectGlass</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Press F1 for Help</source>
        <translation>F1 drücken für Hilfe</translation>
    </message>
    <message>
        <source>Search by Glassware</source>
        <translation>Nach Glas suchen</translation>
    </message>
    <message>
        <source>Select Glassware</source>
        <translation>Glas wählen</translation>
    </message>
    <message>
        <source>Glass picture</source>
        <translation>Bild des Glases</translation>
    </message>
    <message>
        <source>Picture of the chosen glass</source>
        <translation>Bild des gewählten Glases</translation>
    </message>
    <message>
        <source>Glass picture: %1</source>
        <translation>Bild des Glases: %1</translation>
    </message>
</context>
<context>
    <name>qfx::gui::ShopList</name>
    <message>
        <source>Make a Shopping List for Selected Drinks</source>
        <translation>Einkaufsliste für ausgewählte Drinks erstellen</translation>
    </message>
    <message>
        <source>Available Drinks</source>
        <translation>Verfügbare Drinks</translation>
    </message>
    <message>
        <source>Selected Drinks</source>
        <translation>Ausgewählte Drinks</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Add the chosen drinks to the selected drinks</source>
        <translation>Die markierten Drinks zu den ausgewählten hinzufügen</translation>
    </message>
    <message>
        <source>Add all</source>
        <translation>Alle hinzufügen</translation>
    </message>
    <message>
        <source>Add every drink to the selected drinks</source>
        <translation>Alle Drinks zu den ausgewählten hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Take the chosen drinks off the selected drinks</source>
        <translation>Die markierten Drinks aus den ausgewählten entfernen</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>Take every drink off the selected drinks</source>
        <translation>Alle Drinks aus den ausgewählten entfernen</translation>
    </message>
    <message>
        <source>How many of each drink do you expect to make?</source>
        <translation>Wie viele von jedem Drink wollen Sie mixen?</translation>
    </message>
    <message>
        <source>Select the units of Measurement</source>
        <translation>Maßeinheiten wählen</translation>
    </message>
    <message>
        <source>Bar</source>
        <translation>Bar</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>Metrisch</translation>
    </message>
    <message>
        <source>Shopping list</source>
        <translation>Einkaufsliste</translation>
    </message>
    <message>
        <source>Ingredient</source>
        <translation>Zutat</translation>
    </message>
    <message>
        <source>Amount Required</source>
        <translation>Benötigte Menge</translation>
    </message>
    <message>
        <source>&amp;Make List</source>
        <translation>Liste &amp;erstellen</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>&amp;Leeren</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Öffnen</translation>
    </message>
    <message>
        <source>&amp;Done</source>
        <translation>&amp;Fertig</translation>
    </message>
    <message>
        <source>Generating list of Drinks...</source>
        <translation>Liste der Drinks wird erstellt...</translation>
    </message>
    <message>
        <source>Save Shopping List as</source>
        <translation>Einkaufsliste speichern unter</translation>
    </message>
    <message>
        <source>Shopping Lists (*.LST)</source>
        <translation>Einkaufslisten (*.LST)</translation>
    </message>
    <message>
        <source>Open Shopping List</source>
        <translation>Einkaufsliste öffnen</translation>
    </message>
    <message>
        <source>Own count of the highlighted drinks</source>
        <translation>Eigene Anzahl der markierten Drinks</translation>
    </message>
    <message>
        <source>Se&amp;t Count</source>
        <translation>Anzahl se&amp;tzen</translation>
    </message>
    <message>
        <source>Set the count of the highlighted drinks</source>
        <translation>Die Anzahl der markierten Drinks setzen</translation>
    </message>
    <message>
        <source>The highlighted selected drinks get this count of their own; an empty box gives them the number of each drink again</source>
        <translation>Die markierten gewählten Drinks erhalten diese eigene Anzahl; ein leeres Feld gibt ihnen wieder die gemeinsame Anzahl</translation>
    </message>
    <message>
        <source>Own count:</source>
        <translation>Eigene Anzahl:</translation>
    </message>
    <message>
        <source>%1, %2 drinks</source>
        <translation>%1, %2 Drinks</translation>
    </message>
    <message>
        <source>Leave out what the liquor cabinet &amp;has</source>
        <translation>Weglassen, was die Hausbar &amp;hat</translation>
    </message>
    <message>
        <source>Leave out what the liquor cabinet has</source>
        <translation>Weglassen, was die Hausbar hat</translation>
    </message>
    <message>
        <source>Already have: %1</source>
        <translation>Schon vorhanden: %1</translation>
    </message>
</context>
<context>
    <name>qfx::gui::Splash</name>
    <message>
        <source>Loading Drinks...</source>
        <translation>Drinks werden geladen...</translation>
    </message>
</context>
<context>
    <name>qfx::gui::Stock</name>
    <message>
        <source>Liquor Cabinet</source>
        <translation>Hausbar</translation>
    </message>
    <message>
        <source>Available Ingredients</source>
        <translation>Verfügbare Zutaten</translation>
    </message>
    <message>
        <source>Move the ingredient to the selected list</source>
        <translation>Die Zutat in die Liste der vorhandenen verschieben</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Move the ingredient back to the available list</source>
        <translation>Die Zutat zurück in die Liste der verfügbaren verschieben</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Selected Ingredients</source>
        <translation>Vorhandene Zutaten</translation>
    </message>
    <message>
        <source>Drink matching options</source>
        <translation>Passende Drinks</translation>
    </message>
    <message>
        <source>Include drinks missing any one of the selected ingredients</source>
        <translation>Auch Drinks, denen eine der Zutaten fehlt</translation>
    </message>
    <message>
        <source>Include drinks missing any two of the selected ingredients</source>
        <translation>Auch Drinks, denen zwei der Zutaten fehlen</translation>
    </message>
    <message>
        <source>Ingredient Highlighting</source>
        <translation>Hervorhebung der Zutaten</translation>
    </message>
    <message>
        <source>Highlight missing ingredients</source>
        <translation>Fehlende Zutaten hervorheben</translation>
    </message>
    <message>
        <source>using this color</source>
        <translation>in dieser Farbe</translation>
    </message>
    <message>
        <source>Click to choose the highlight colour</source>
        <translation>Klicken, um die Farbe der Hervorhebung zu wählen</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Currently checking drink</source>
        <translation>Geprüft wird gerade</translation>
    </message>
    <message>
        <source>Matches so far</source>
        <translation>Bisherige Treffer</translation>
    </message>
    <message>
        <source>Every ingredient on hand</source>
        <translation>Alle Zutaten vorhanden</translation>
    </message>
    <message>
        <source>One ingredient missing</source>
        <translation>Eine Zutat fehlt</translation>
    </message>
    <message>
        <source>Two ingredients missing</source>
        <translation>Zwei Zutaten fehlen</translation>
    </message>
    <message>
        <source>What to buy next</source>
        <translation>Was als Nächstes kaufen</translation>
    </message>
    <message>
        <source>Ingredient</source>
        <translation>Zutat</translation>
    </message>
    <message>
        <source>New drinks</source>
        <translation>Neue Drinks</translation>
    </message>
    <message>
        <source>Choose an ingredient and press the Select button to add it</source>
        <translation>Eine Zutat wählen und mit der Auswahl-Taste hinzufügen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>O&amp;pen Ingredient List</source>
        <translation>Zutatenliste ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Save Ingredient List</source>
        <translation>Zutatenliste &amp;speichern</translation>
    </message>
    <message>
        <source>&amp;What to Buy Next</source>
        <translation>&amp;Was als Nächstes kaufen</translation>
    </message>
    <message>
        <source>Press F1 for Help</source>
        <translation>F1 drücken für Hilfe</translation>
    </message>
    <message>
        <source>Are you sure you want to stop searching?</source>
        <translation>Wollen Sie die Suche wirklich abbrechen?</translation>
    </message>
    <message>
        <source>Cancel Searching</source>
        <translation>Suche abbrechen</translation>
    </message>
    <message>
        <source>The liquor cabinet could not be stored, so nothing was changed: </source>
        <translation>Die Hausbar konnte nicht gespeichert werden, daher wurde nichts geändert: </translation>
    </message>
</context>
<context>
    <name>qfx::gui::TextSearchDialog</name>
    <message>
        <source>Enter the text to search for and click on Ok.</source>
        <translation>Den Suchtext eingeben und auf OK klicken.</translation>
    </message>
    <message>
        <source>Press F1 for Help</source>
        <translation>F1 drücken für Hilfe</translation>
    </message>
    <message>
        <source>Text to search for</source>
        <translation>Suchtext</translation>
    </message>
    <message>
        <source>Match all instances</source>
        <translation>Überall im Text finden</translation>
    </message>
    <message>
        <source>Match first letters only</source>
        <translation>Nur am Wortanfang finden</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>qfx::gui::frmAdvSearch</name>
    <message>
        <source>Advanced Search</source>
        <translation>Erweiterte Suche</translation>
    </message>
    <message>
        <source>&amp;Field</source>
        <translation>&amp;Feld</translation>
    </message>
    <message>
        <source>C&amp;omparison</source>
        <translation>&amp;Vergleich</translation>
    </message>
    <message>
        <source>&amp;Value</source>
        <translation>&amp;Wert</translation>
    </message>
    <message>
        <source>Row %1: And or Or</source>
        <translation>Zeile %1: Und oder Oder</translation>
    </message>
    <message>
        <source>And</source>
        <translation>Und</translation>
    </message>
    <message>
        <source>Or</source>
        <translation>Oder</translation>
    </message>
    <message>
        <source>Row %1: Field</source>
        <translation>Zeile %1: Feld</translation>
    </message>
    <message>
        <source>Row %1: Comparison</source>
        <translation>Zeile %1: Vergleich</translation>
    </message>
    <message>
        <source>Row %1: Value</source>
        <translation>Zeile %1: Wert</translation>
    </message>
    <message>
        <source>&amp;Previously saved searches</source>
        <translation>&amp;Gespeicherte Suchen</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Ca&amp;ncel</source>
        <translation>Ab&amp;brechen</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>Le&amp;eren</translation>
    </message>
    <message>
        <source>S&amp;ave</source>
        <translation>S&amp;peichern</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Please enter a name for this search</source>
        <translation>Bitte einen Namen für diese Suche eingeben</translation>
    </message>
    <message>
        <source>Save Search</source>
        <translation>Suche speichern</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete the &apos;%1&apos;?</source>
        <translation>Wollen Sie „%1“ wirklich löschen?</translation>
    </message>
    <message>
        <source>Delete Saved Search</source>
        <translation>Gespeicherte Suche löschen</translation>
    </message>
    <message>
        <source>Row %1: Second value</source>
        <translation>Zeile %1: Zweiter Wert</translation>
    </message>
    <message>
        <source>and</source>
        <translation>und</translation>
    </message>
    <message>
        <source>&amp;Rename...</source>
        <translation>&amp;Umbenennen...</translation>
    </message>
    <message>
        <source>Please enter a new name for the search &apos;%1&apos;</source>
        <translation>Bitte einen neuen Namen für die Suche „%1“ eingeben</translation>
    </message>
    <message>
        <source>Rename Search</source>
        <translation>Suche umbenennen</translation>
    </message>
    <message>
        <source>A saved search named &apos;%1&apos; already exists. Please choose another name.</source>
        <translation>Eine gespeicherte Suche namens „%1“ gibt es schon. Bitte einen anderen Namen wählen.</translation>
    </message>
    <message>
        <source>A saved search named &apos;%1&apos; already exists. Do you want to replace it?</source>
        <translation>Eine gespeicherte Suche namens „%1“ gibt es schon. Möchten Sie sie ersetzen?</translation>
    </message>
</context>
<context>
    <name>qfx::gui::frmConvToCat</name>
    <message>
        <source>Convert to Category</source>
        <translation>In Kategorie übernehmen</translation>
    </message>
    <message>
        <source>This will take all drinks that are currently marked and assign them to the category you select or a new one you create.</source>
        <translation>Alle jetzt markierten Drinks werden der gewählten Kategorie zugeordnet oder einer neuen, die Sie anlegen.</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>&amp;Edit Categories...</source>
        <translation>Kategorien &amp;bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Convert to Category &apos;%1&apos;</source>
        <translation>In Kategorie „%1“ übernehmen</translation>
    </message>
</context>
<context>
    <name>qfx::gui::frmDXExport</name>
    <message>
        <source>Export Drink Exchange File</source>
        <translation>Drink-Exchange-Datei exportieren</translation>
    </message>
    <message>
        <source>1. Enter File Name</source>
        <translation>1. Dateiname eingeben</translation>
    </message>
    <message>
        <source>Export all marked drinks</source>
        <translation>Alle markierten Drinks exportieren</translation>
    </message>
    <message>
        <source>Export a category of drinks</source>
        <translation>Eine Kategorie von Drinks exportieren</translation>
    </message>
    <message>
        <source>Export selected drinks</source>
        <translation>Ausgewählte Drinks exportieren</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Kategorie:</translation>
    </message>
    <message>
        <source>This list is the same as the list in the main screen.  It will show the results of any search you perform.</source>
        <translation>Diese Liste ist dieselbe wie im Hauptfenster.  Sie zeigt das Ergebnis jeder Suche, die Sie ausführen.</translation>
    </message>
    <message>
        <source>Drinks</source>
        <translation>Drinks</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Alle aus&amp;wählen</translation>
    </message>
    <message>
        <source>Clear &amp;Select</source>
        <translation>Auswahl a&amp;ufheben</translation>
    </message>
    <message>
        <source>0 Selected</source>
        <translation>0 ausgewählt</translation>
    </message>
    <message>
        <source>2. Choose the Drinks to Export</source>
        <translation>2. Die zu exportierenden Drinks wählen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Press F1 for Help</source>
        <translation>F1 drücken für Hilfe</translation>
    </message>
    <message>
        <source>%1 Drinks</source>
        <translation>%1 Drinks</translation>
    </message>
    <message>
        <source>%1 Selected</source>
        <translation>%1 ausgewählt</translation>
    </message>
    <message>
        <source>The drinks were not exported; the file was left as it was.

</source>
        <translation>Die Drinks wurden nicht exportiert; die Datei blieb, wie sie war.

</translation>
    </message>
</context>
<context>
    <name>qfx::gui::frmDXImport</name>
    <message>
        <source>Import Drink Exchange File</source>
        <translation>Drink-Exchange-Datei importieren</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Import Results</source>
        <translation>Ergebnis des Imports</translation>
    </message>
    <message>
        <source>Drinks Added:</source>
        <translation>Hinzugefügte Drinks:</translation>
    </message>
    <message>
        <source>Drinks Ignored:</source>
        <translation>Übergangene Drinks:</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Press F1 for Help</source>
        <translation>F1 drücken für Hilfe</translation>
    </message>
    <message>
        <source>Find Drink Exchange Files</source>
        <translation>Drink-Exchange-Dateien suchen</translation>
    </message>
    <message>
        <source>Quaffix Drink Exchange (*.QDX *.qdx)</source>
        <translation>Quaffix Drink Exchange (*.QDX *.qdx)</translation>
    </message>
</context>
<context>
    <name>qfx::gui::frmDrinkPrices</name>
    <message>
        <source>Drink Price Worksheet</source>
        <translation>Kalkulation der Drinkpreise</translation>
    </message>
    <message>
        <source>NOTE: If you have changed the prices of any ingredients, be sure to recalculate all the drink costs before setting any drink prices based on cost.</source>
        <translation>HINWEIS: Wenn Sie Zutatenpreise geändert haben, berechnen Sie zuerst alle Wareneinsätze neu, bevor Sie Preise auf Basis der Kosten festlegen.</translation>
    </message>
    <message>
        <source>Calculate &amp;Prices</source>
        <translation>Preise &amp;berechnen</translation>
    </message>
    <message>
        <source>Based on % &amp;Markup from cost</source>
        <translation>Mit % Aufschla&amp;g auf den Wareneinsatz</translation>
    </message>
    <message>
        <source>&amp;Where the markup is</source>
        <translation>Au&amp;fschlag</translation>
    </message>
    <message>
        <source>Based on % &amp;Increase or decrease from current price</source>
        <translation>Mit % &amp;Erhöhung oder Senkung des jetzigen Preises</translation>
    </message>
    <message>
        <source>W&amp;here the markup is</source>
        <translation>&amp;Änderung</translation>
    </message>
    <message>
        <source>% (use negative numbers for a decrease)</source>
        <translation>% (negative Zahlen senken den Preis)</translation>
    </message>
    <message>
        <source>Op&amp;tions</source>
        <translation>Op&amp;tionen</translation>
    </message>
    <message>
        <source>&amp;Apply only to drinks with a current price of 0</source>
        <translation>Nur auf Drinks mit dem Preis 0 an&amp;wenden</translation>
    </message>
    <message>
        <source>&amp;Round calculated prices up to the nearest</source>
        <translation>Berechnete Preise auf&amp;runden auf</translation>
    </message>
    <message>
        <source>&amp;Force the minimum price of any drink to</source>
        <translation>&amp;Mindestpreis jedes Drinks</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stopp</translation>
    </message>
    <message>
        <source>R&amp;ecalculate all Costs</source>
        <translation>Alle &amp;Kosten neu berechnen</translation>
    </message>
    <message>
        <source>&amp;Update Prices</source>
        <translation>&amp;Preise ändern</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>The price settings could not be read: </source>
        <translation>Die Preiseinstellungen konnten nicht gelesen werden: </translation>
    </message>
    <message>
        <source>The drink costs could not be recalculated, so no cost was changed.

</source>
        <translation>Die Wareneinsätze konnten nicht neu berechnet werden, daher wurden keine Kosten geändert.

</translation>
    </message>
    <message>
        <source>Stopped: no cost was changed.</source>
        <translation>Abgebrochen: keine Kosten wurden geändert.</translation>
    </message>
    <message>
        <source>The costs of %1 drinks were recalculated.</source>
        <translation>Die Kosten von %1 Drinks wurden neu berechnet.</translation>
    </message>
    <message>
        <source>The drink prices could not be updated, so neither the prices nor the price settings were changed.

</source>
        <translation>Die Drinkpreise konnten nicht geändert werden, daher blieben die Preise und die Preiseinstellungen unverändert.

</translation>
    </message>
    <message>
        <source>Stopped: no price was changed.</source>
        <translation>Abgebrochen: kein Preis wurde geändert.</translation>
    </message>
    <message>
        <source>The price settings could not be stored.

</source>
        <translation>Die Preiseinstellungen konnten nicht gespeichert werden.

</translation>
    </message>
    <message>
        <source>Recalculate all Costs</source>
        <translation>Alle Wareneinsätze neu berechnen</translation>
    </message>
    <message>
        <source>Update Prices</source>
        <translation>Preise setzen</translation>
    </message>
    <message>
        <source>The drinks to price could not be counted.

</source>
        <translation>Die neu zu bepreisenden Drinks konnten nicht gezählt werden.

</translation>
    </message>
    <message>
        <source>Update Prices sets a new price for the 1 drink whose price is 0.  Go on?</source>
        <translation>„Preise ändern“ setzt einen neuen Preis für den 1 Drink, dessen Preis 0 ist.  Fortfahren?</translation>
    </message>
    <message>
        <source>Update Prices sets a new price for 1 drink.  Go on?</source>
        <translation>„Preise ändern“ setzt einen neuen Preis für 1 Drink.  Fortfahren?</translation>
    </message>
    <message>
        <source>Update Prices sets a new price for the %1 drinks whose price is 0.  Go on?</source>
        <translation>„Preise ändern“ setzt einen neuen Preis für die %1 Drinks, deren Preis 0 ist.  Fortfahren?</translation>
    </message>
    <message>
        <source>Update Prices sets a new price for all %1 drinks.  Go on?</source>
        <translation>„Preise ändern“ setzt einen neuen Preis für alle %1 Drinks.  Fortfahren?</translation>
    </message>
</context>
<context>
    <name>qfx::gui::frmExportAll</name>
    <message>
        <source>Export All Drinks</source>
        <translation>Alle Drinks exportieren</translation>
    </message>
    <message>
        <source>&amp;Output file name</source>
        <translation>&amp;Name der Ausgabedatei</translation>
    </message>
    <message>
        <source>&amp;ASCII Text (Drink Listing)</source>
        <translation>&amp;ASCII-Text (Drinkliste)</translation>
    </message>
    <message>
        <source>&amp;Comma Separated Values (CSV)</source>
        <translation>&amp;Kommagetrennte Werte (CSV)</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exportieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Press F1 for Help</source>
        <translation>F1 drücken für Hilfe</translation>
    </message>
    <message>
        <source>This will create a file with the name given above and write out the entire drink list in a simple text format.  This file could then be loaded into a word processor. </source>
        <translation>Es wird eine Datei mit dem oben angegebenen Namen angelegt, die die ganze Drinkliste als einfachen Text enthält.  Diese Datei lässt sich in ein Textverarbeitungsprogramm laden. </translation>
    </message>
    <message>
        <source>This will create three files called &apos;DRINKS.CSV&apos;, &apos;DRINKING.CSV&apos; and &apos;INGREDNT.CSV&apos;.  The first row of data in each file will contain the field names.  Each of these files corresponds to a table in the drink database.  Quaffix will automatically replace these files with new versions if they already exist.</source>
        <translation>Es werden drei Dateien namens „DRINKS.CSV“, „DRINKING.CSV“ und „INGREDNT.CSV“ angelegt.  Die erste Zeile jeder Datei enthält die Feldnamen.  Jede Datei entspricht einer Tabelle der Drink-Datenbank.  Gibt es die Dateien schon, ersetzt Quaffix sie durch neue.</translation>
    </message>
</context>
<context>
    <name>qfx::gui::frmIngredientPrices</name>
    <message>
        <source>Ingredient Prices</source>
        <translation>Zutatenpreise</translation>
    </message>
    <message>
        <source>Ingredients</source>
        <translation>Zutaten</translation>
    </message>
    <message>
        <source>Ingredient</source>
        <translation>Zutat</translation>
    </message>
    <message>
        <source>Unit Type</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Unit Cost</source>
        <translation>Preis je Einheit</translation>
    </message>
    <message>
        <source>OZ / Unit</source>
        <translation>oz / Einheit</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>&amp;Sort By Ingredient</source>
        <translation>Nach &amp;Zutat sortieren</translation>
    </message>
    <message>
        <source>Sort &amp;By Unit Price</source>
        <translation>Nach &amp;Preis je Einheit sortieren</translation>
    </message>
    <message>
        <source>&amp;Update Ingredient</source>
        <translation>Zutat &amp;ändern</translation>
    </message>
    <message>
        <source>Conv. &amp;Metric / English</source>
        <translation>&amp;Metrisch / Englisch umrechnen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Unit &amp;Type</source>
        <translation>&amp;Einheit</translation>
    </message>
    <message>
        <source>Ounces (or &amp;pieces)/Unit</source>
        <translation>&amp;Unzen (oder Stück) je Einheit</translation>
    </message>
    <message>
        <source>Unit &amp;Cost</source>
        <translation>Preis je Ei&amp;nheit</translation>
    </message>
    <message>
        <source>Edit Ingredient Prices</source>
        <translation>Zutatenpreise bearbeiten</translation>
    </message>
    <message>
        <source>The ingredient %1 is no longer in the database; its price was not stored.</source>
        <translation>Die Zutat %1 ist nicht mehr in der Datenbank; ihr Preis wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>Ingredient Price Change</source>
        <translation>Zutatenpreise ändern</translation>
    </message>
</context>
<context>
    <name>qfx::gui::frmIngredientTypes</name>
    <message>
        <source>Ingredient Types</source>
        <translation>Zutatenarten</translation>
    </message>
    <message>
        <source>Ingredients</source>
        <translation>Zutaten</translation>
    </message>
    <message>
        <source>Ingredient</source>
        <translation>Zutat</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Type ID</source>
        <translation>Art-ID</translation>
    </message>
    <message>
        <source>&amp;Sort By Ingredient</source>
        <translation>Nach &amp;Zutat sortieren</translation>
    </message>
    <message>
        <source>Sort &amp;By Type</source>
        <translation>Nach &amp;Art sortieren</translation>
    </message>
    <message>
        <source>&amp;Ingredients</source>
        <translation>Zu&amp;taten</translation>
    </message>
    <message>
        <source>Ingredient&amp;Type</source>
        <translation>Zutate&amp;nart</translation>
    </message>
    <message>
        <source>&amp;Edit Types...</source>
        <translation>Arten &amp;bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Press F1 for Help</source>
        <translation>F1 drücken für Hilfe</translation>
    </message>
    <message>
        <source>Edit Ingredient Types</source>
        <translation>Zutatenarten bearbeiten</translation>
    </message>
    <message>
        <source>The ingredient %1 is no longer in the database; its type was not stored.</source>
        <translation>Die Zutat %1 ist nicht mehr in der Datenbank; ihre Art wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>Ingredient Type Change</source>
        <translation>Zutatenarten ändern</translation>
    </message>
</context>
<context>
    <name>qfx::gui::frmMerge</name>
    <message>
        <source>Merge Drink Databases</source>
        <translation>Drink-Datenbanken zusammenführen</translation>
    </message>
    <message>
        <source>This option allows you to combine the Drinks database from another user or from the Internet with your database.  The merge will work with any of the Quaffix 2.0, 2.1, 3.0 or 4.0 drink database formats.</source>
        <translation>Hiermit führen Sie die Drink-Datenbank eines anderen Benutzers oder aus dem Internet mit Ihrer Datenbank zusammen.  Es funktioniert mit den Datenbankformaten von Quaffix 2.0, 2.1, 3.0 und 4.0.</translation>
    </message>
    <message>
        <source>Your Drink Database</source>
        <translation>Ihre Drink-Datenbank</translation>
    </message>
    <message>
        <source>The new Drink Database</source>
        <translation>Die neue Drink-Datenbank</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Choose the drink database to merge</source>
        <translation>Die Drink-Datenbank zum Zusammenführen wählen</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Drinks Added</source>
        <translation>Hinzugefügte Drinks</translation>
    </message>
    <message>
        <source>Duplicates</source>
        <translation>Doppelte</translation>
    </message>
    <message>
        <source>&amp;Merge</source>
        <translation>&amp;Zusammenführen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Press F1 for Help</source>
        <translation>F1 drücken für Hilfe</translation>
    </message>
    <message>
        <source>Find Drink Database</source>
        <translation>Drink-Datenbank suchen</translation>
    </message>
    <message>
        <source>Drink Databases (*.MDB)</source>
        <translation>Drink-Datenbanken (*.MDB)</translation>
    </message>
    <message>
        <source>There were %1 new drinks added to the database.</source>
        <translation>Es wurden %1 neue Drinks in die Datenbank aufgenommen.</translation>
    </message>
</context>
<context>
    <name>qfx::gui::frmMetricConvert</name>
    <message>
        <source>English / Metric Conversion Utility and Reference</source>
        <translation>Umrechnung Englisch / Metrisch und Übersicht</translation>
    </message>
    <message>
        <source>Press F1 for Help</source>
        <translation>F1 drücken für Hilfe</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>4.  Click on Convert and the converted value will appear here.</source>
        <translation>4.  Auf Umrechnen klicken; das Ergebnis erscheint hier.</translation>
    </message>
    <message>
        <source>&amp;Convert</source>
        <translation>&amp;Umrechnen</translation>
    </message>
    <message>
        <source>1. Enter the amount you wish to convert</source>
        <translation>1. Die umzurechnende Menge eingeben</translation>
    </message>
    <message>
        <source>2. Select the units for the given amount</source>
        <translation>2. Die Einheit der Menge wählen</translation>
    </message>
    <message>
        <source>3. Select the units you want the amount converted to</source>
        <translation>3. Die Zieleinheit wählen</translation>
    </message>
</context>
<context>
    <name>qfx::gui::frmOptions</name>
    <message>
        <source>Options</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Ingredient Highlighting</source>
        <translation>&amp;Hervorhebung der Zutaten</translation>
    </message>
    <message>
        <source>&amp;Highlight missing ingredients using this color (click on color to change)</source>
        <translation>Fehlende Zutaten in dieser Farbe her&amp;vorheben (zum Ändern auf die Farbe klicken)</translation>
    </message>
    <message>
        <source>Click to choose the highlight color</source>
        <translation>Klicken, um die Farbe der Hervorhebung zu wählen</translation>
    </message>
    <message>
        <source>Default &amp;View</source>
        <translation>&amp;Standardansicht</translation>
    </message>
    <message>
        <source>View by &amp;Name</source>
        <translation>Nach &amp;Name</translation>
    </message>
    <message>
        <source>View by Preferred &amp;Glassware</source>
        <translation>Nach empfohlenem &amp;Glas</translation>
    </message>
    <message>
        <source>View &amp;Marked Drinks</source>
        <translation>&amp;Markierte Drinks</translation>
    </message>
    <message>
        <source>Liquor Ca&amp;binet View (only drinks you can make)</source>
        <translation>Haus&amp;bar-Ansicht (nur Drinks, die Sie mixen können)</translation>
    </message>
    <message>
        <source>&amp;Default to the most recently used view</source>
        <translation>&amp;Zuletzt benutzte Ansicht</translation>
    </message>
    <message>
        <source>View by Primary &amp;Liquor</source>
        <translation>Nach Ha&amp;uptspirituose</translation>
    </message>
    <message>
        <source>View by Drink Ca&amp;tegory</source>
        <translation>Nach &amp;Kategorie</translation>
    </message>
    <message>
        <source>&amp;Price Settings</source>
        <translation>&amp;Preiseinstellungen</translation>
    </message>
    <message>
        <source>Change the settings that are used to calculate the drink price.</source>
        <translation>Die Einstellungen ändern, nach denen der Drinkpreis berechnet wird.</translation>
    </message>
    <message>
        <source>Price &amp;Settings...</source>
        <translation>Preis&amp;einstellungen...</translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation>Maßeinheiten</translation>
    </message>
    <message>
        <source>Use English measurements (oz. etc.)</source>
        <translation>Englische Maße (oz. usw.)</translation>
    </message>
    <message>
        <source>Use Metric measurements (cl, etc.)</source>
        <translation>Metrische Maße (cl usw.)</translation>
    </message>
    <message>
        <source>Press F1 for Help</source>
        <translation>F1 drücken für Hilfe</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>The options could not be stored, so none was changed.

</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden, daher wurde keine geändert.

</translation>
    </message>
</context>
<context>
    <name>qfx::gui::frmPrint</name>
    <message>
        <source>Print Drinks</source>
        <translation>Drinks drucken</translation>
    </message>
    <message>
        <source>Select a Printer and Enter a Title</source>
        <translation>Drucker wählen und Titel eingeben</translation>
    </message>
    <message>
        <source>S&amp;elected Printer</source>
        <translation>D&amp;rucker</translation>
    </message>
    <message>
        <source>Report &amp;Title (optional)</source>
        <translation>&amp;Titel (freiwillig)</translation>
    </message>
    <message>
        <source>Drinks</source>
        <translation>Drinks</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Alle aus&amp;wählen</translation>
    </message>
    <message>
        <source>0 Drinks</source>
        <translation>0 Drinks</translation>
    </message>
    <message>
        <source>0 Selected</source>
        <translation>0 ausgewählt</translation>
    </message>
    <message>
        <source>Select the Drinks to Print</source>
        <translation>Die zu druckenden Drinks wählen</translation>
    </message>
    <message>
        <source>&amp;Format</source>
        <translation>&amp;Format</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Special Paper Formats</source>
        <translation>&amp;Sonderformate</translation>
    </message>
    <message>
        <source>Press F1 for Help</source>
        <translation>F1 drücken für Hilfe</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>Pre&amp;view</source>
        <translation>&amp;Vorschau</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>You cannot print until you install a printer on your system.</source>
        <translation>Zum Drucken muss erst ein Drucker eingerichtet sein.</translation>
    </message>
    <message>
        <source>&amp;Index Format (one drink per page)</source>
        <translation>&amp;Karteiformat (ein Drink je Seite)</translation>
    </message>
    <message>
        <source>Paper &amp;Width (in.)</source>
        <translation>Papier&amp;breite (Zoll)</translation>
    </message>
    <message>
        <source>Paper &amp;Height</source>
        <translation>Papierh&amp;öhe</translation>
    </message>
    <message>
        <source>Print &amp;Glassware Pictures</source>
        <translation>&amp;Gläser mit abbilden</translation>
    </message>
    <message>
        <source>Print Category Information</source>
        <translation>Kategorie mit drucken</translation>
    </message>
    <message>
        <source>Print Drink Price</source>
        <translation>Verkaufspreis mit drucken</translation>
    </message>
    <message>
        <source>Print Drink Cost</source>
        <translation>Wareneinsatz mit drucken</translation>
    </message>
    <message>
        <source>Indicate unavailable ingredients with an *</source>
        <translation>Fehlende Zutaten mit * kennzeichnen</translation>
    </message>
    <message>
        <source>&amp;Business Card Format (Avery #5371)</source>
        <translation>Visite&amp;nkartenformat (Avery #5371)</translation>
    </message>
    <message>
        <source>&amp;Large Rotary Cards (Avery #5386)</source>
        <translation>&amp;Große Drehkarteikarten (Avery #5386)</translation>
    </message>
    <message>
        <source>%1 Drinks</source>
        <translation>%1 Drinks</translation>
    </message>
    <message>
        <source>%1 Selected</source>
        <translation>%1 ausgewählt</translation>
    </message>
    <message>
        <source>Print to PDF File</source>
        <translation>In PDF-Datei drucken</translation>
    </message>
    <message>
        <source>PDF Files (*.pdf);;All Files (*)</source>
        <translation>PDF-Dateien (*.pdf);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The printer %1 is not available.</source>
        <translation>Der Drucker %1 ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>Clea&amp;r Select</source>
        <translation>Auswahl a&amp;ufheben</translation>
    </message>
    <message>
        <source>Part of a drink&apos;s name</source>
        <translation>Teil eines Drinknamens</translation>
    </message>
    <message>
        <source>Filter drinks</source>
        <translation>Drinks filtern</translation>
    </message>
    <message>
        <source>Filter &amp;drinks:</source>
        <translation>Drinks f&amp;iltern:</translation>
    </message>
    <message>
        <source>Page Set&amp;up...</source>
        <translation>S&amp;eite einrichten...</translation>
    </message>
    <message>
        <source>Co&amp;ndensed Format</source>
        <translation>Ko&amp;mpaktformat</translation>
    </message>
    <message>
        <source>Boo&amp;klet Format</source>
        <translation>&amp;Heftformat</translation>
    </message>
    <message>
        <source>S&amp;mall Rotary Cards (Avery #5385)</source>
        <translation>K&amp;leine Drehkarteikarten (Avery #5385)</translation>
    </message>
    <message>
        <source> 3 x 5 Inde&amp;x Cards (Avery #5388)</source>
        <translation> 3 x 5 Zoll &amp;Karteikarten (Avery #5388)</translation>
    </message>
</context>
<context>
    <name>qfx::gui::frmRestore</name>
    <message>
        <source>Restore Database</source>
        <translation>Datenbank wiederherstellen</translation>
    </message>
    <message>
        <source>Choose the copy of the drink database to put in its place. The database as it is now is kept among the copies first.</source>
        <translation>Wählen Sie die Kopie der Drinkdatenbank, die an ihre Stelle treten soll. Die Datenbank, wie sie jetzt ist, wird zuerst bei den Kopien aufbewahrt.</translation>
    </message>
    <message>
        <source>Copies of the drink database</source>
        <translation>Kopien der Drinkdatenbank</translation>
    </message>
    <message>
        <source>There are no copies in %1.</source>
        <translation>In %1 liegen keine Kopien.</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Other File...</source>
        <translation>&amp;Andere Datei...</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>%1   (%2)</source>
        <translation>%1   (%2)</translation>
    </message>
    <message>
        <source>Drink Databases (*.%1);;All Files (*)</source>
        <translation>Drinkdatenbanken (*.%1);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>qfx::gui::frmSearchCategory</name>
    <message>
        <source>Search Drinks By Category</source>
        <translation>Drinks nach Kategorie suchen</translation>
    </message>
    <message>
        <source>Select the category to search for and click on Ok.</source>
        <translation>Die gesuchte Kategorie wählen und auf OK klicken.</translation>
    </message>
    <message>
        <source>Press F1 for Help</source>
        <translation>F1 drücken für Hilfe</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
</TS>
