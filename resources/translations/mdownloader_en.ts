<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>MDownloader</name>
    <message>
        <source>&amp;Check version</source>
        <translation>&amp;Check version</translation>
    </message>
    <message>
        <source>&amp;Download</source>
        <translation>&amp;Download</translation>
    </message>
    <message>
        <source>Download failed</source>
        <translation>Download failed</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Failed: %1</translation>
    </message>
    <message>
        <source>Unable to save the file %1: %2.</source>
        <translation>Unable to save the file %1: %2.</translation>
    </message>
    <message>
        <source> - MDownloader</source>
        <translation> - MDownloader</translation>
    </message>
    <message>
        <source>Olvenar</source>
        <translation>Olvenar</translation>
    </message>
    <message>
        <source>MDownloader</source>
        <translation>MDownloader</translation>
    </message>
    <message>
        <source>This is downloader for &lt;b&gt;Olvenar&lt;/b&gt;.&lt;br /&gt;Software created by &lt;b&gt;Morvell&lt;/b&gt; for &lt;b&gt;RDL OVK&lt;/b&gt;.&lt;br /&gt;</source>
        <translation>This is downloader for &lt;b&gt;Olvenar&lt;/b&gt;.&lt;br /&gt;Software created by &lt;b&gt;Morvell&lt;/b&gt; for &lt;b&gt;RDL OVK&lt;/b&gt;.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>Copyright &amp;copy; Morvell. All rights reserved.</source>
        <translation>Copyright &amp;copy; Morvell. All rights reserved.</translation>
    </message>
    <message>
        <source>This is implemented Morvell Downloader itself as standalone application</source>
        <translation>This is implemented Morvell Downloader itself as standalone application</translation>
    </message>
    <message>
        <source>The server answered with HTTP status %1.</source>
        <translation>The server answered with HTTP status %1.</translation>
    </message>
    <message>
        <source>Only %1 of %2 bytes arrived.</source>
        <translation>Only %1 of %2 bytes arrived.</translation>
    </message>
    <message>
        <source>No update server is configured.</source>
        <translation>No update server is configured.</translation>
    </message>
    <message>
        <source>No data arrived for %1 seconds.</source>
        <translation>No data arrived for %1 seconds.</translation>
    </message>
    <message>
        <source>The file %1 is longer than %2 KiB.</source>
        <translation>The file %1 is longer than %2 KiB.</translation>
    </message>
    <message>
        <source>The version file names no build for %1.</source>
        <translation>The version file names no build for %1.</translation>
    </message>
    <message>
        <source>The file %1 holds no SHA-256 digest of %2.</source>
        <translation>The file %1 holds no SHA-256 digest of %2.</translation>
    </message>
    <message>
        <source>The download does not match the published SHA-256 digest of %1.</source>
        <translation>The download does not match the published SHA-256 digest of %1.</translation>
    </message>
    <message>
        <source>The build %1 is larger than %2, the most an update may have.</source>
        <translation>The build %1 is larger than %2, the most an update may have.</translation>
    </message>
    <message>
        <source>There is nothing to download: the version file names no build for %1.</source>
        <translation>There is nothing to download: the version file names no build for %1.</translation>
    </message>
</context>
</TS>
