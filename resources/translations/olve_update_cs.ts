<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>OlVe</name>
    <message>
        <source>New version is available!
 Update is recommended.</source>
        <translation>Je k dispozici nová verze!
 Doporučujeme aktualizovat.</translation>
    </message>
    <message>
        <source>Application is up to date.</source>
        <translation>Aplikace je aktuální.</translation>
    </message>
    <message>
        <source>No update server is configured.</source>
        <translation>Není nastaven žádný aktualizační server.</translation>
    </message>
    <message>
        <source>The update server could not be reached.</source>
        <translation>Aktualizační server se nepodařilo zastihnout.</translation>
    </message>
    <message>
        <source>Checking for updates…</source>
        <translation>Hledají se aktualizace…</translation>
    </message>
</context>
</TS>
