<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>OlVe</name>
    <message>
        <source>New version is available!
 Update is recommended.</source>
        <translation>New version is available!
 Update is recommended.</translation>
    </message>
    <message>
        <source>Application is up to date.</source>
        <translation>Application is up to date.</translation>
    </message>
    <message>
        <source>No update server is configured.</source>
        <translation>No update server is configured.</translation>
    </message>
    <message>
        <source>The update server could not be reached.</source>
        <translation>The update server could not be reached.</translation>
    </message>
    <message>
        <source>Checking for updates…</source>
        <translation>Checking for updates…</translation>
    </message>
</context>
</TS>
