<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>OlVe</name>
    <message>
        <source>Olvenar</source>
        <translation>Olvenar</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Lastname</source>
        <translation>Lastname</translation>
    </message>
    <message>
        <source>Firstname</source>
        <translation>Firstname</translation>
    </message>
    <message>
        <source>Born</source>
        <translation>Born</translation>
    </message>
    <message>
        <source>Club</source>
        <translation>Club</translation>
    </message>
    <message>
        <source>League</source>
        <translation>League</translation>
    </message>
    <message>
        <source>Balls</source>
        <translation>Balls</translation>
    </message>
    <message>
        <source>Sets</source>
        <translation>Sets</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Main</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>Spiders</source>
        <translation>Spiders</translation>
    </message>
    <message>
        <source>Final Order</source>
        <translation>Final order</translation>
    </message>
    <message>
        <source>Morvell Tournament Record</source>
        <translation>Morvell Tournament Record</translation>
    </message>
    <message>
        <source>Copyright (C) Morvell. All rights reserved.</source>
        <translation>Copyright (C) Morvell. All rights reserved.</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>About %1</translation>
    </message>
    <message>
        <source>&lt;h3&gt;%1 %2&lt;/h3&gt;&lt;p&gt;%1 runs a club tournament: the attendance list, round-robin groups with match sheets, knockout brackets and the final order.&lt;/p&gt;&lt;p&gt;Made by Morvell.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;%1 %2&lt;/h3&gt;&lt;p&gt;%1 runs a club tournament: the attendance list, round-robin groups with match sheets, knockout brackets and the final order.&lt;/p&gt;&lt;p&gt;Made by Morvell.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>Create a new file</source>
        <translation>Create a new file</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation>Open an existing file</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Save the document to disk</source>
        <translation>Save the document to disk</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Save &amp;As</translation>
    </message>
    <message>
        <source>Save the document under a new name</source>
        <translation>Save the document under a new name</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>Exit the application</translation>
    </message>
    <message>
        <source>A&amp;dd Line</source>
        <translation>A&amp;dd Line</translation>
    </message>
    <message>
        <source>Ctrl+Ins</source>
        <translation>Ctrl+Ins</translation>
    </message>
    <message>
        <source>Add new line</source>
        <translation>Add new line</translation>
    </message>
    <message>
        <source>D&amp;elete Line</source>
        <translation>D&amp;elete Line</translation>
    </message>
    <message>
        <source>Ctrl+Del</source>
        <translation>Ctrl+Del</translation>
    </message>
    <message>
        <source>Delete selected line</source>
        <translation>Delete selected line</translation>
    </message>
    <message>
        <source>So&amp;rt</source>
        <translation>So&amp;rt</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Sort lines</source>
        <translation>Sort lines</translation>
    </message>
    <message>
        <source>Sort Rever&amp;t</source>
        <translation>Sort Rever&amp;t</translation>
    </message>
    <message>
        <source>Ctrl+Shift+R</source>
        <translation>Ctrl+Shift+R</translation>
    </message>
    <message>
        <source>Sort lines revert</source>
        <translation>Sort lines revert</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Play</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <source>Play tournament</source>
        <translation>Play tournament</translation>
    </message>
    <message>
        <source>Move &amp;up</source>
        <translation>Move &amp;up</translation>
    </message>
    <message>
        <source>Ctrl+U</source>
        <translation>Ctrl+U</translation>
    </message>
    <message>
        <source>Move row up</source>
        <translation>Move row up</translation>
    </message>
    <message>
        <source>Move &amp;down</source>
        <translation>Move &amp;down</translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation>Ctrl+D</translation>
    </message>
    <message>
        <source>Move row down</source>
        <translation>Move row down</translation>
    </message>
    <message>
        <source>Move &amp;to</source>
        <translation>Move &amp;to</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>Move row to</source>
        <translation>Move row to</translation>
    </message>
    <message>
        <source>&amp;Update application</source>
        <translation>&amp;Update application</translation>
    </message>
    <message>
        <source>Check new version and update application</source>
        <translation>Check new version and update application</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Show the application's About box</source>
        <translation>Show the application's About box</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>Mi&amp;nimize</translation>
    </message>
    <message>
        <source>Ma&amp;ximize</source>
        <translation>Ma&amp;ximize</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Character &amp;Encoding</source>
        <translation>Character &amp;Encoding</translation>
    </message>
    <message>
        <source>&amp;Style</source>
        <translation>&amp;Style</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Row must be selected for remove!</source>
        <translation>Row must be selected for remove!</translation>
    </message>
    <message>
        <source>Row must be selected for move action!</source>
        <translation>Row must be selected for move action!</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>%1 - goto</source>
        <translation>%1 - goto</translation>
    </message>
    <message>
        <source>Move to position:</source>
        <translation>Move to position:</translation>
    </message>
    <message>
        <source>%1 - Sorting</source>
        <translation>%1 - Sorting</translation>
    </message>
    <message>
        <source>Sort by:</source>
        <translation>Sort by:</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>All (*.xls *.csv *.%2 *.txt);;M$ Office - Excel (*.xls);;Text CSV (*.csv);;%1 (*.%2);;Text (*.txt)</source>
        <translation>All (*.xls *.csv *.%2 *.txt);;M$ Office - Excel (*.xls);;Text CSV (*.csv);;%1 (*.%2);;Text (*.txt)</translation>
    </message>
    <message>
        <source>File loaded</source>
        <translation>File loaded</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>the file is damaged or of another kind</source>
        <translation>the file is damaged or of another kind</translation>
    </message>
    <message>
        <source>a workbook holds at most 65,535 rows</source>
        <translation>a workbook holds at most 65,535 rows</translation>
    </message>
    <message>
        <source>the workbook is protected with a password</source>
        <translation>the workbook is protected with a password</translation>
    </message>
    <message>
        <source>a workbook cell holds at most 65,535 characters</source>
        <translation>a workbook cell holds at most 65,535 characters</translation>
    </message>
    <message>
        <source>a workbook cannot hold this data</source>
        <translation>a workbook cannot hold this data</translation>
    </message>
    <message>
        <source>no space left on device</source>
        <translation>no space left on device</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>the file system is read-only</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>the file is too large</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>no such file</translation>
    </message>
    <message>
        <source>the disk quota is exceeded</source>
        <translation>the disk quota is exceeded</translation>
    </message>
    <message>
        <source>input/output error</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>system error %1 (%2)</source>
        <translation>system error %1 (%2)</translation>
    </message>
    <message>
        <source>Loading canceled</source>
        <translation>Loading canceled</translation>
    </message>
    <message>
        <source>Save file as</source>
        <translation>Save file as</translation>
    </message>
    <message>
        <source>CSV file (*.csv);;%1 (*.%2);;Text (*.txt);;M$ Office - Excel (*.xls)</source>
        <translation>CSV file (*.csv);;%1 (*.%2);;Text (*.txt);;M$ Office - Excel (*.xls)</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>File saved</translation>
    </message>
    <message>
        <source>Saving canceled</source>
        <translation>Saving canceled</translation>
    </message>
    <message>
        <source>The data has been modified.
Do you want to save changes?</source>
        <translation>The data has been modified.
Do you want to save changes?</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Untitled</translation>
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
        <translation>Count: </translation>
    </message>
    <message>
        <source>Present: </source>
        <translation>Present: </translation>
    </message>
    <message>
        <source>Group max: </source>
        <translation>Group max: </translation>
    </message>
    <message>
        <source>--- Leagues ---</source>
        <translation>--- Leagues ---</translation>
    </message>
    <message>
        <source>%1. league: </source>
        <translation>%1. league: </translation>
    </message>
</context>
</TS>
