<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>MTeamMatchesDelegate</name>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <source>&amp;Add match</source>
        <translation>&amp;Přidat set</translation>
    </message>
    <message>
        <source>Group Players Match</source>
        <translation>Zápas hráčů skupiny</translation>
    </message>
    <message>
        <source>Sets</source>
        <translation>Sety</translation>
    </message>
</context>
</TS>
