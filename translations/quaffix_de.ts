<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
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
    <name>DXExport</name>
    <message>
        <source>The drink &quot;%1&quot; has a line break in its name, category, an ingredient or an amount; the file holds a space for it.</source>
        <translation>Der Drink „%1“ hat einen Zeilenumbruch im Namen, in der Kategorie, einer Zutat oder einer Menge; die Datei enthält dafür ein Leerzeichen.</translation>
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
    <name>ShopList</name>
    <message>
        <source>Bar measurements.</source>
        <translation>Bar-Maßen.</translation>
    </message>
    <message>
        <source>English measurements.</source>
        <translation>englischen Maßen.</translation>
    </message>
    <message>
        <source>Metric measurements.</source>
        <translation>metrischen Maßen.</translation>
    </message>
    <message>
        <source>%1 (continued)</source>
        <translation>%1 (Fortsetzung)</translation>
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
        <translation>Ausgewählte Drinks</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>%1 drinks using %2</source>
        <translation>%1 Drinks in %2</translation>
    </message>
    <message>
        <source>Shopping List</source>
        <translation>Einkaufsliste</translation>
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
        <source>&amp;Price Settings</source>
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
        <translation>Die Menge als Dezimalzahl eingeben.  (1 1/2 = 1.5)</translation>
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
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Press F1 for Help</source>
        <translation>F1 drücken für Hilfe</translation>
    </message>
    <message>
        <source>The ingredient list could not be read: </source>
        <translation>Die Zutatenliste konnte nicht gelesen werden: </translation>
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
        <translation>&amp;Inhalt</translation>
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
        <source>&amp;Forward &gt;</source>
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
</context>
<context>
    <name>qfx::gui::ShopList</name>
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
        <translation>Die markierten ausgewählten Drinks erhalten diese eigene Anzahl; ein leeres Feld gibt ihnen wieder die gemeinsame Anzahl</translation>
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
        <source>&amp;Open Ingredient List</source>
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
        <translation>&amp;Leeren</translation>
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
        <translation>&amp;Alle auswählen</translation>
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
        <source>&amp;Calculate Prices</source>
        <translation>Preise &amp;berechnen</translation>
    </message>
    <message>
        <source>Based on % &amp;Markup from cost</source>
        <translation>Mit % &amp;Aufschlag auf den Wareneinsatz</translation>
    </message>
    <message>
        <source>&amp;Where the markup is</source>
        <translation>&amp;Aufschlag</translation>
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
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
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
        <source>&amp;Unit Type</source>
        <translation>&amp;Einheit</translation>
    </message>
    <message>
        <source>&amp;Ounces (or pieces)/Unit</source>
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
        <translation>&amp;Zutaten</translation>
    </message>
    <message>
        <source>&amp;IngredientType</source>
        <translation>Zutaten&amp;art</translation>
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
        <translation>Fehlende Zutaten in dieser Farbe &amp;hervorheben (zum Ändern auf die Farbe klicken)</translation>
    </message>
    <message>
        <source>Click to choose the highlight color</source>
        <translation>Klicken, um die Farbe der Hervorhebung zu wählen</translation>
    </message>
    <message>
        <source>Default &amp;View</source>
        <translation>Standard&amp;ansicht</translation>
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
        <source>Liquor Cabinet &amp;View (only drinks you can make)</source>
        <translation>Hausbar-&amp;Ansicht (nur Drinks, die Sie mixen können)</translation>
    </message>
    <message>
        <source>&amp;Default to the most recently used view</source>
        <translation>&amp;Zuletzt benutzte Ansicht</translation>
    </message>
    <message>
        <source>View by Primary &amp;Liquor</source>
        <translation>Nach &amp;Hauptspirituose</translation>
    </message>
    <message>
        <source>View by Drink &amp;Category</source>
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
        <translation>&amp;Drucker</translation>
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
        <translation>&amp;Alle auswählen</translation>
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
        <translation>Papier&amp;höhe</translation>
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
        <translation>&amp;Visitenkartenformat (Avery #5371)</translation>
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
        <translation>Drinks &amp;filtern:</translation>
    </message>
    <message>
        <source>Page Set&amp;up...</source>
        <translation>&amp;Seite einrichten...</translation>
    </message>
    <message>
        <source>Co&amp;ndensed Format</source>
        <translation>&amp;Kompaktformat</translation>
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
        <translation> 3 x 5 Zoll Karteikar&amp;ten (Avery #5388)</translation>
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
</context>
</TS>
