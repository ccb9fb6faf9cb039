<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>MTeamMatchesDelegate</name>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <source>&amp;Add match</source>
        <translation>&amp;Add match</translation>
    </message>
    <message>
        <source>Group Players Match</source>
        <translation>Group Players Match</translation>
    </message>
    <message>
        <source>Sets</source>
        <translation>Sets</translation>
    </message>
</context>
</TS>
