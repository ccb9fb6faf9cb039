<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>MDownloader</name>
    <message>
        <source>&amp;Check version</source>
        <translation>&amp;Zkontrolovat verzi</translation>
    </message>
    <message>
        <source>&amp;Download</source>
        <translation>&amp;Stáhnout</translation>
    </message>
    <message>
        <source>Download failed</source>
        <translation>Stahování selhalo</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Selhání: %1</translation>
    </message>
    <message>
        <source>Unable to save the file %1: %2.</source>
        <translation>Nelze uložit soubor %1: %2.</translation>
    </message>
    <message>
        <source> - MDownloader</source>
        <translation> - Stažení</translation>
    </message>
    <message>
        <source>Olvenar</source>
        <translation>Olvenar</translation>
    </message>
    <message>
        <source>MDownloader</source>
        <translation>Stahovač MDownloader</translation>
    </message>
    <message>
        <source>This is downloader for &lt;b&gt;Olvenar&lt;/b&gt;.&lt;br /&gt;Software created by &lt;b&gt;Morvell&lt;/b&gt; for &lt;b&gt;RDL OVK&lt;/b&gt;.&lt;br /&gt;</source>
        <translation>Toto je stahovač pro &lt;b&gt;Olvenar&lt;/b&gt;.&lt;br /&gt;Software vytvořil &lt;b&gt;Morvell&lt;/b&gt; pro &lt;b&gt;RDL OVK&lt;/b&gt;.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>Copyright &amp;copy; Morvell. All rights reserved.</source>
        <translation>Copyright &amp;copy; Morvell. Všechna práva vyhrazena.</translation>
    </message>
    <message>
        <source>This is implemented Morvell Downloader itself as standalone application</source>
        <translation>Toto je samotný stahovač Morvell jako samostatná aplikace</translation>
    </message>
    <message>
        <source>The server answered with HTTP status %1.</source>
        <translation>Server odpověděl stavovým kódem HTTP %1.</translation>
    </message>
    <message>
        <source>Only %1 of %2 bytes arrived.</source>
        <translation>Dorazilo jen %1 z %2 bajtů.</translation>
    </message>
    <message>
        <source>No update server is configured.</source>
        <translation>Není nastaven žádný aktualizační server.</translation>
    </message>
    <message>
        <source>No data arrived for %1 seconds.</source>
        <translation>Po dobu %1 s nepřišla žádná data.</translation>
    </message>
    <message>
        <source>The file %1 is longer than %2 KiB.</source>
        <translation>Soubor %1 je delší než %2 KiB.</translation>
    </message>
    <message>
        <source>The version file names no build for %1.</source>
        <translation>Soubor verzí neuvádí žádné sestavení pro %1.</translation>
    </message>
    <message>
        <source>The file %1 holds no SHA-256 digest of %2.</source>
        <translation>Soubor %1 neobsahuje otisk SHA-256 souboru %2.</translation>
    </message>
    <message>
        <source>The download does not match the published SHA-256 digest of %1.</source>
        <translation>Stažený soubor neodpovídá zveřejněnému otisku SHA-256 souboru %1.</translation>
    </message>
    <message>
        <source>The build %1 is larger than %2, the most an update may have.</source>
        <translation>Sestavení %1 je větší než %2, největší povolená velikost aktualizace.</translation>
    </message>
    <message>
        <source>There is nothing to download: the version file names no build for %1.</source>
        <translation>Není co stahovat: soubor s verzemi neuvádí žádné sestavení pro %1.</translation>
    </message>
</context>
</TS>
