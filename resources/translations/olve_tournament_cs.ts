<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>OlVe</name>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <source>Group: </source>
        <translation>Skupina: </translation>
    </message>
    <message>
        <source>All groups results must be filled!</source>
        <translation>Výsledky všech skupin musí být vyplněny!</translation>
    </message>
    <message>
        <source>All spiders results must be filled!</source>
        <translation>Výsledky všech pavouků musí být vyplněny!</translation>
    </message>
</context>
</TS>
