<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>MDownloader</name>
    <message>
        <source>&amp;Check version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save the file %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - MDownloader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Olvenar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MDownloader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is downloader for &lt;b&gt;Olvenar&lt;/b&gt;.&lt;br /&gt;Software created by &lt;b&gt;Morvell&lt;/b&gt; for &lt;b&gt;RDL OVK&lt;/b&gt;.&lt;br /&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright &amp;copy; Morvell. All rights reserved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is implemented Morvell Downloader itself as standalone application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server answered with HTTP status %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only %1 of %2 bytes arrived.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
