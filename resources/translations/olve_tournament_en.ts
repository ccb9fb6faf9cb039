<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>OlVe</name>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <source>Group: </source>
        <translation>Group: </translation>
    </message>
    <message>
        <source>All groups results must be filled!</source>
        <translation>All groups results must be filled!</translation>
    </message>
    <message>
        <source>All spiders results must be filled!</source>
        <translation>All spiders results must be filled!</translation>
    </message>
</context>
</TS>
