<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>OlVe</name>
    <message>
        <source>Olvenar</source>
        <translation>Olvenar</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Pořadí</translation>
    </message>
    <message>
        <source>Lastname</source>
        <translation>Příjmení</translation>
    </message>
    <message>
        <source>Firstname</source>
        <translation>Jméno</translation>
    </message>
    <message>
        <source>Born</source>
        <translation>Ročník</translation>
    </message>
    <message>
        <source>Club</source>
        <translation>Klub</translation>
    </message>
    <message>
        <source>League</source>
        <translation>Liga</translation>
    </message>
    <message>
        <source>Balls</source>
        <translation>Míčky</translation>
    </message>
    <message>
        <source>Sets</source>
        <translation>Sety</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Body</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Pořadí</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Prezence</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Skupiny</translation>
    </message>
    <message>
        <source>Spiders</source>
        <translation>Pavouci</translation>
    </message>
    <message>
        <source>Final Order</source>
        <translation>Konečné pořadí</translation>
    </message>
    <message>
        <source>Morvell Tournament Record</source>
        <translation>Morvell Tournament Record</translation>
    </message>
    <message>
        <source>Copyright (C) Morvell. All rights reserved.</source>
        <translation>Copyright (C) Morvell. Všechna práva vyhrazena.</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>O aplikaci %1</translation>
    </message>
    <message>
        <source>&lt;h3&gt;%1 %2&lt;/h3&gt;&lt;p&gt;%1 runs a club tournament: the attendance list, round-robin groups with match sheets, knockout brackets and the final order.&lt;/p&gt;&lt;p&gt;Made by Morvell.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;%1 %2&lt;/h3&gt;&lt;p&gt;%1 řídí klubový turnaj: prezenci, skupiny hrané systémem každý s každým se zápisy utkání, vyřazovací pavouky a konečné pořadí.&lt;/p&gt;&lt;p&gt;Vytvořil Morvell.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nový</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>Create a new file</source>
        <translation>Vytvořit nový soubor</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Otevřít...</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation>Otevřít existující soubor</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Uložit</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Save the document to disk</source>
        <translation>Uložit dokument na disk</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Uložit &amp;jako</translation>
    </message>
    <message>
        <source>Save the document under a new name</source>
        <translation>Uložit dokument pod novým jménem</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Konec</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>Ukončit aplikaci</translation>
    </message>
    <message>
        <source>A&amp;dd Line</source>
        <translation>Přid&amp;at řádek</translation>
    </message>
    <message>
        <source>Ctrl+Ins</source>
        <translation>Ctrl+Ins</translation>
    </message>
    <message>
        <source>Add new line</source>
        <translation>Přidat nový řádek</translation>
    </message>
    <message>
        <source>D&amp;elete Line</source>
        <translation>Sma&amp;zat řádek</translation>
    </message>
    <message>
        <source>Ctrl+Del</source>
        <translation>Ctrl+Del</translation>
    </message>
    <message>
        <source>Delete selected line</source>
        <translation>Smazat vybraný řádek</translation>
    </message>
    <message>
        <source>So&amp;rt</source>
        <translation>&amp;Seřadit</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Sort lines</source>
        <translation>Seřadit řádky</translation>
    </message>
    <message>
        <source>Sort Rever&amp;t</source>
        <translation>Seřadit &amp;obráceně</translation>
    </message>
    <message>
        <source>Ctrl+Shift+R</source>
        <translation>Ctrl+Shift+R</translation>
    </message>
    <message>
        <source>Sort lines revert</source>
        <translation>Seřadit řádky obráceně</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Zahájit</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <source>Play tournament</source>
        <translation>Zahájit další fázi turnaje</translation>
    </message>
    <message>
        <source>Move &amp;up</source>
        <translation>Posunout na&amp;horu</translation>
    </message>
    <message>
        <source>Ctrl+U</source>
        <translation>Ctrl+U</translation>
    </message>
    <message>
        <source>Move row up</source>
        <translation>Posunout řádek nahoru</translation>
    </message>
    <message>
        <source>Move &amp;down</source>
        <translation>Posunout &amp;dolů</translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation>Ctrl+D</translation>
    </message>
    <message>
        <source>Move row down</source>
        <translation>Posunout řádek dolů</translation>
    </message>
    <message>
        <source>Move &amp;to</source>
        <translation>Přesunout na &amp;pozici…</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>Move row to</source>
        <translation>Přesunout řádek na pozici</translation>
    </message>
    <message>
        <source>&amp;Update application</source>
        <translation>&amp;Aktualizovat aplikaci</translation>
    </message>
    <message>
        <source>Check new version and update application</source>
        <translation>Zkontrolovat novou verzi a aktualizovat aplikaci</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;O aplikaci</translation>
    </message>
    <message>
        <source>Show the application's About box</source>
        <translation>Zobrazit informace o aplikaci</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>Mi&amp;nimalizovat</translation>
    </message>
    <message>
        <source>Ma&amp;ximize</source>
        <translation>Ma&amp;ximalizovat</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Obnovit</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Soubor</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>Úpr&amp;avy</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>Nás&amp;troje</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Možnosti</translation>
    </message>
    <message>
        <source>Character &amp;Encoding</source>
        <translation>&amp;Kódování znaků</translation>
    </message>
    <message>
        <source>&amp;Style</source>
        <translation>&amp;Styl</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Jazyk</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Nápověda</translation>
    </message>
    <message>
        <source>Row must be selected for remove!</source>
        <translation>Pro odstranění musí být vybrán řádek!</translation>
    </message>
    <message>
        <source>Row must be selected for move action!</source>
        <translation>Pro přesun musí být vybrán řádek!</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>%1 - goto</source>
        <translation>%1 - přesun</translation>
    </message>
    <message>
        <source>Move to position:</source>
        <translation>Přesunout na pozici:</translation>
    </message>
    <message>
        <source>%1 - Sorting</source>
        <translation>%1 - řazení</translation>
    </message>
    <message>
        <source>Sort by:</source>
        <translation>Seřadit podle:</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Otevřít soubor</translation>
    </message>
    <message>
        <source>All (*.xls *.csv *.%2 *.txt);;M$ Office - Excel (*.xls);;Text CSV (*.csv);;%1 (*.%2);;Text (*.txt)</source>
        <translation>Vše (*.xls *.csv *.%2 *.txt);;M$ Office - Excel (*.xls);;Textový soubor CSV (*.csv);;%1 (*.%2);;Prostý text (*.txt)</translation>
    </message>
    <message>
        <source>File loaded</source>
        <translation>Soubor načten</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>nejde o obyčejný soubor</translation>
    </message>
    <message>
        <source>the file is damaged or of another kind</source>
        <translation>soubor je poškozený nebo jiného druhu</translation>
    </message>
    <message>
        <source>a workbook holds at most 65,535 rows</source>
        <translation>sešit pojme nejvýše 65 535 řádků</translation>
    </message>
    <message>
        <source>the workbook is protected with a password</source>
        <translation>sešit je chráněn heslem</translation>
    </message>
    <message>
        <source>a workbook cell holds at most 65,535 characters</source>
        <translation>buňka sešitu pojme nejvýše 65 535 znaků</translation>
    </message>
    <message>
        <source>a workbook cannot hold this data</source>
        <translation>sešit tato data nepojme</translation>
    </message>
    <message>
        <source>no space left on device</source>
        <translation>na zařízení není místo</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>přístup odepřen</translation>
    </message>
    <message>
        <source>the file system is read-only</source>
        <translation>systém souborů je jen pro čtení</translation>
    </message>
    <message>
        <source>the file is too large</source>
        <translation>soubor je příliš velký</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>jde o složku</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>soubor neexistuje</translation>
    </message>
    <message>
        <source>the disk quota is exceeded</source>
        <translation>je překročena disková kvóta</translation>
    </message>
    <message>
        <source>input/output error</source>
        <translation>chyba vstupu/výstupu</translation>
    </message>
    <message>
        <source>system error %1 (%2)</source>
        <translation>systémová chyba %1 (%2)</translation>
    </message>
    <message>
        <source>Loading canceled</source>
        <translation>Načítání zrušeno</translation>
    </message>
    <message>
        <source>Save file as</source>
        <translation>Uložit soubor jako</translation>
    </message>
    <message>
        <source>CSV file (*.csv);;%1 (*.%2);;Text (*.txt);;M$ Office - Excel (*.xls)</source>
        <translation>Soubor CSV (*.csv);;%1 (*.%2);;Prostý text (*.txt);;M$ Office - Excel (*.xls)</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>Soubor uložen</translation>
    </message>
    <message>
        <source>Saving canceled</source>
        <translation>Ukládání zrušeno</translation>
    </message>
    <message>
        <source>The data has been modified.
Do you want to save changes?</source>
        <translation>Data byla změněna.
Chcete uložit změny?</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ano</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Ne</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Zrušit</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Bez názvu</translation>
    </message>
    <message>
        <source>%1[*] - %2</source>
        <translation>%1[*] - %2</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>Count: </source>
        <translation>Počet:</translation>
    </message>
    <message>
        <source>Present: </source>
        <translation>Přítomno:</translation>
    </message>
    <message>
        <source>Group max: </source>
        <translation>Max. ve skupině:</translation>
    </message>
    <message>
        <source>--- Leagues ---</source>
        <translation>--- Ligy ---</translation>
    </message>
    <message>
        <source>%1. league: </source>
        <translation>%1. liga:</translation>
    </message>
</context>
</TS>
