// Documents: New, Open, Save, Save As, the choice of reader and writer by
// suffix, and the ';'-separated text reader and writer.

#include "window/olve.h"

#include "file_size_limit.h"
#include "files/csvtext.h"
#include "files/documentkind.h"
#include "modal_driver.h"
#include "olve_test_env.h"
#include "test_files.h"

#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTimer>
#include <QtTest>

// The kind is passed through the data table of documentKindBySuffix(), where addColumn() and
// QFETCH look a type up by its metatype. The declaration makes this enum usable there.
Q_DECLARE_METATYPE(DocumentKind)

class OlVeTester : public QObject, private WindowTestBench
{
    Q_OBJECT

private slots:
    // A failure here stops the run before the first test, since Qt Test skips the test functions
    // when initTestCase() fails.
    void initTestCase() { QVERIFY(startWindowTests()); }
    // init() and cleanup() surround each test function and also each row of a data-driven one, so
    // a row doesn't see the document left by the row before. The tests rely on this when they
    // address row 0 right after addLine().
    void init() { window.start(); }
    void cleanup() { window.stop(); }

    void readerFields_data();
    void readerFields();
    void readerFillsAttendanceList();
    void everyOfferedEncodingResolves();
    void readerUsesChosenEncoding_data();
    void readerUsesChosenEncoding();
    void writerPutsRowNumberFirst();
    void writtenListReadsBackWithPaddedPositions();
    void finalOrderTabWritesFinalOrder();
    void finalOrderExportKeepsCurrentDocument_data();
    void finalOrderExportKeepsCurrentDocument();
    void documentKindBySuffix_data();
    void documentKindBySuffix();
    void upperCaseSuffixesKeepTheirKind();
    void saveAsUpperCaseWorkbookWritesWorkbook();
    void workbooksAndRecordsFailHonestly();
    void extensionOfChosenFilter_data();
    void extensionOfChosenFilter();
    void saveAsAppendsFilterExtension();
    void saveAsPreselectsRecordFilterOnceRecordPreferred();
    void cancelledSaveDialogSavesNothing();
    void failedLoadKeepsCurrentDocument();
    void writeFailureReportsSavingCanceled();
    void fullDiskKeepsPreviousFile();
    void exportKeepsRecordFileCurrent();
    void savingTextMakesItCurrent();
    void newAsksBeforeDiscarding_data();
    void newAsksBeforeDiscarding();
    void openCancelledAtQuestionKeepsDocument();
    void openLoadsChosenFile();
    void openRecentFileAsksFirst();

private:
    // Returns the displayed texts of one attendance row, one entry per column. A cell without data
    // gives an empty string, so a short line still compares as a full row of six.
    QStringList row(int r) const;
    void prepareListAndFinalOrder(const QString& listFile);
    // Answers the next file dialog with a name and a filter.
    static void answerFileDialog(ModalDriver& driver, const QString& fileName, const QString& filter,
                                 QString* preselected = nullptr);
};

QStringList OlVeTester::row(int r) const
{
    QStringList texts;
    for (int c = 0; c < window->attendanceModel->columnCount(); ++c)
        texts << window->attendanceModel->index(r, c).data().toString();
    return texts;
}

void OlVeTester::answerFileDialog(ModalDriver& driver, const QString& fileName, const QString& filter,
                                  QString* preselected)
{
    // The handler must be set up before the call that opens the dialog, because that call blocks
    // until the dialog closes. The handler runs after this function has returned, hence the
    // capture by copy. Only the pointer in preselected is copied, so the caller's string has to
    // live until the dialog was answered.
    driver.expect<QFileDialog>([=](QFileDialog* dialog) {
        // Read before a filter is selected below, otherwise the caller would get back its own
        // choice instead of the one the window offered.
        if (preselected)
            *preselected = dialog->selectedNameFilter();
        // An empty filter leaves the dialog on the filter it came up with.
        if (!filter.isEmpty())
            dialog->selectNameFilter(filter);
        ModalDriver::acceptFileDialog(dialog, fileName);
    });
}

// Two rules are covered. At most six fields are kept, and a first field of exactly one character
// gets a blank in front, so "5" becomes " 5" while "12" stays as it is.
void OlVeTester::readerFields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("six fields, one-digit position")
        << "5;Novák;Jan;1990;Sokol;1" << QStringList({" 5", "Novák", "Jan", "1990", "Sokol", "1"});
    QTest::newRow("three fields") << "12;Dvořák;Karel" << QStringList({"12", "Dvořák", "Karel"});
    // Fields past the limit are dropped and not joined to the last one: "e" stays "e", and "f" and
    // "g" are lost.
    QTest::newRow("eight fields keep six") << "1;a;b;c;d;e;f;g" << QStringList({" 1", "a", "b", "c", "d", "e"});
    QTest::newRow("empty line") << "" << QStringList({""});
    // The pad depends on the length alone. An empty position has no character to pad and stays
    // empty, while a single letter or a single blank is padded like a digit.
    QTest::newRow("empty position stays empty") << ";x" << QStringList({"", "x"});
    QTest::newRow("one-letter position") << "A;x" << QStringList({" A", "x"});
    QTest::newRow("blank position") << " ;x" << QStringList({"  ", "x"});
    QTest::newRow("empty fields kept") << "7;;;;;3" << QStringList({" 7", "", "", "", "", "3"});
    QTest::newRow("only later fields change nothing") << "10;B" << QStringList({"10", "B"});
}

void OlVeTester::readerFields()
{
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QCOMPARE(CsvText::readFields(line, 6), fields);
}

void OlVeTester::readerFillsAttendanceList()
{
    const QString file = path("list.csv");
    // The bytes are UTF-8, and both line endings occur. The "\r" must not end up in the last
    // field, which is compared with "1" below. The blank line counts as a row of its own and the
    // final newline adds none, which makes four rows.
    QVERIFY(writeFile(file, "5;Nov\xc3\xa1k;Jan;1990;Sokol;1\r\n12;A;B\n\n1;a;b;c;d;e;f;g\n"));
    OlVe& w = *window;
    // Loaded while another tab is shown, the list comes up on the Main tab.
    w.tabWidget->setCurrentIndex(1);
    QVERIFY(w.loadFile(file));
    QCOMPARE(w.tabWidget->currentIndex(), 0);
    QCOMPARE(w.attendanceModel->rowCount(), 4);
    QCOMPARE(row(0), QStringList({" 5", "Novák", "Jan", "1990", "Sokol", "1"}));
    QCOMPARE(row(1), QStringList({"12", "A", "B", "", "", ""}));
    QCOMPARE(row(2), QStringList({"", "", "", "", "", ""}));
    QCOMPARE(row(3), QStringList({" 1", "a", "b", "c", "d", "e"}));
    // The check box belongs to the item in column 0, so even the row made from the blank line
    // needs an item there.
    for (int r = 0; r < 4; ++r) {
        QVERIFY(w.attendanceModel->item(r, 0)->isCheckable());
        QCOMPARE(w.attendanceModel->item(r, 0)->checkState(), Qt::Unchecked);
    }
    QCOMPARE(w.curFile, file);
    QCOMPARE(w.windowTitle(), QString("list.csv[*] - Olvenar"));
    QVERIFY(!w.isWindowModified());
    QCOMPARE(w.statusBar()->currentMessage(), QString("File loaded"));
    QCOMPARE(w.infoPanel->countValue->text(), QString("4"));
    // The loading flag has to be down again once loadFile() has returned.
    QVERIFY(!loadingData);
}

void OlVeTester::everyOfferedEncodingResolves()
{
    // codecForName() returns null for a name that this Qt build doesn't know. The second argument
    // puts the offending name into the failure message.
    for (const QByteArray& name : window->codecNames)
        QVERIFY2(QTextCodec::codecForName(name), name.constData());
}

void OlVeTester::readerUsesChosenEncoding_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    // The literal is split after \x9d because a hex escape takes in every hex digit that follows,
    // and the "a" of "astn" is one.
    QTest::newRow("CP1250") << "CP1250"
                            << QByteArray("\x8a\x9d"
                                          "astn\xfd");
    QTest::newRow("windows-1250") << "windows-1250"
                                  << QByteArray("\x8a\x9d"
                                                "astn\xfd");
    // The same name as in the rows above. The first two letters have other byte values in this
    // encoding, while the last one is \xfd in both, so a mix-up of the two shows in the first two
    // letters.
    QTest::newRow("ISO-8859-2") << "ISO-8859-2"
                                << QByteArray("\xa9\xbb"
                                              "astn\xfd");
    QTest::newRow("latin2") << "latin2"
                            << QByteArray("\xa9\xbb"
                                          "astn\xfd");
    QTest::newRow("UTF-8") << "UTF-8" << QString("Šťastný").toUtf8();
}

void OlVeTester::readerUsesChosenEncoding()
{
    QFETCH(QString, encoding);
    QFETCH(QByteArray, bytes);
    OlVe& w = *window;
    // Each encoding in the table must be a key of codecActions, since value() gives a null action
    // for an unknown one. Triggering the action takes the same path as a choice in the menu.
    w.codecActions.value(encoding)->trigger();
    QCOMPARE(w.fileEncoding, encoding);

    const QString in = path("in.csv");
    QVERIFY(writeFile(in, "1;" + bytes + ";Petr\n"));
    QVERIFY(w.loadFile(in));
    QCOMPARE(row(0).mid(0, 3), QStringList({" 1", "Šťastný", "Petr"}));

    // The writer uses the same encoding.
    const QString out = path("out.csv");
    QVERIFY(w.saveFile(out));
    // The bytes of the name must come back unchanged. The line is written with all six columns, so
    // the three empty ones after "Petr" leave three trailing separators, and the padded " 1" on
    // screen is written as plain "1".
    QCOMPARE(readFile(out), "1;" + bytes + ";Petr;;;\n");
}

void OlVeTester::writerPutsRowNumberFirst()
{
    // The number comes first and each field adds one separator before itself. Two empty fields
    // after 12 therefore give "12;;", and no fields give the bare number.
    QCOMPARE(CsvText::writeLine(1, {"Novák", "Jan", "1990", "Sokol", "1"}), QString("1;Novák;Jan;1990;Sokol;1"));
    QCOMPARE(CsvText::writeLine(12, {"", ""}), QString("12;;"));
    QCOMPARE(CsvText::writeLine(3, {}), QString("3"));

    OlVe& w = *window;
    // None of these positions may reach the file. The writer numbers the rows from 1, so "x", ""
    // and "99" come out as 1, 2 and 3.
    for (const char* position : {"x", "", "99"}) {
        w.addLine();
        const int r = w.attendanceModel->rowCount() - 1;
        w.attendanceModel->item(r, 0)->setText(position);
        w.attendanceModel->setData(w.attendanceModel->index(r, 1), QString("L%1").arg(r));
        w.attendanceModel->setData(w.attendanceModel->index(r, 5), "2");
    }
    const QString out = path("list.txt");
    QVERIFY(w.saveFile(out));
    QCOMPARE(readFile(out), QByteArray("1;L0;;;;2\n2;L1;;;;2\n3;L2;;;;2\n"));
    QCOMPARE(w.statusBar()->currentMessage(), QString("File saved"));
    QCOMPARE(w.curFile, out);
    QVERIFY(!w.isWindowModified());
}

void OlVeTester::writtenListReadsBackWithPaddedPositions()
{
    OlVe& w = *window;
    // Eleven rows take the positions past 9, so both the padded and the unpadded form occur. The
    // file holds plain 1 to 11, and the reader turns 1 to 9 into " 1" to " 9".
    for (int i = 0; i < 11; ++i) {
        w.addLine();
        w.attendanceModel->setData(w.attendanceModel->index(i, 1), QString("Player%1").arg(i));
    }
    const QString file = path("eleven.csv");
    QVERIFY(w.saveFile(file));
    QVERIFY(w.loadFile(file));
    QStringList positions;
    for (int r = 0; r < w.attendanceModel->rowCount(); ++r)
        positions << w.attendanceModel->index(r, 0).data().toString();
    QCOMPARE(positions, QStringList({" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", "10", "11"}));
    QCOMPARE(row(10)[1], QString("Player10"));
}

// A loaded list with an unsaved edit and a final order of two rows.
void OlVeTester::prepareListAndFinalOrder(const QString& listFile)
{
    OlVe& w = *window;
    // A QVERIFY that fails in this helper records the failure but returns only from the helper,
    // and the calling test goes on with its next statement.
    QVERIFY(writeFile(listFile, "1;A;a;2000;K;1\n2;B;b;2001;L;1\n"));
    QVERIFY(w.loadFile(listFile));
    // The edit marks the window as modified and makes the list in memory differ from the file. A
    // later comparison with the file thus shows whether the list was written.
    w.attendanceModel->setData(w.attendanceModel->index(1, 1), "Bé");
    QVERIFY(w.isWindowModified());
    // The rows must exist before the cells are filled, because setData() does nothing for an index
    // outside the model. The two people stand in the opposite order to the list, which tells the
    // two outputs apart.
    w.finalOrderModel->setRowCount(2);
    const QStringList first{"Bé", "b", "2001", "L"}, second{"A", "a", "2000", "K"};
    for (int c = 0; c < 4; ++c) {
        w.finalOrderModel->setData(w.finalOrderModel->index(0, c), first[c]);
        w.finalOrderModel->setData(w.finalOrderModel->index(1, c), second[c]);
    }
}

void OlVeTester::finalOrderTabWritesFinalOrder()
{
    OlVe& w = *window;
    const QString listFile = path("list.csv");
    prepareListAndFinalOrder(listFile);
    const QByteArray list = readFile(listFile);

    // Ctrl+S on the Final Order tab asks where the final order goes instead
    // of overwriting the list with it.
    const QString title = w.windowTitle();
    // The shown tab decides what save() writes. Index 3 is the Final Order tab.
    w.tabWidget->setCurrentIndex(3);
    ModalDriver driver;
    answerFileDialog(driver, path("order.csv"), "CSV file (*.csv)");
    // save() returns true because the export went through, although the attendance list itself is
    // still unsaved.
    QVERIFY(w.save());
    QVERIFY(driver.handled());
    // Each line is the row number followed by the four columns of the final order, without the
    // sixth field that a list line has.
    QCOMPARE(readFile(path("order.csv")), QByteArray("1;Bé;b;2001;L\n2;A;a;2000;K\n"));
    QCOMPARE(readFile(listFile), list);
    // An export: the list stays the current, still modified document.
    QCOMPARE(w.curFile, listFile);
    QVERIFY(w.isWindowModified());
    QCOMPARE(w.windowTitle(), title);
    QCOMPARE(w.recentFiles.value(0), listFile);

    // Any other tab writes the attendance list into the current file.
    w.tabWidget->setCurrentIndex(2);
    QVERIFY(w.save());
    QCOMPARE(readFile(listFile), QByteArray("1;A;a;2000;K;1\n2;Bé;b;2001;L;1\n"));
    QVERIFY(!w.isWindowModified());
}

void OlVeTester::finalOrderExportKeepsCurrentDocument_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("exported");
    // Four kinds of current document, the empty name standing for an untitled one, times two
    // export formats give eight rows.
    for (const char* current : {"list.csv", "list.xls", "cup.mtr", ""}) {
        for (const char* exported : {"order.csv", "order.xls"}) {
            const QString name = QString(*current ? current : "untitled") + " to " + exported;
            QTest::newRow(qPrintable(name)) << current << exported;
        }
    }
}

void OlVeTester::finalOrderExportKeepsCurrentDocument()
{
    QFETCH(QString, current);
    QFETCH(QString, exported);
    OlVe& w = *window;
    prepareListAndFinalOrder(path("source.csv"));
    if (current.isEmpty()) {
        // Only the file name is taken away. The list and the final order stay in their models, as
        // in a document that was never saved.
        w.setCurrentFile(QString());
    } else {
        QVERIFY(w.saveFile(path(current)));
        QCOMPARE(w.curFile, path(current));
    }
    // Set again after the save above, so that the checks below can show that the export leaves the
    // mark alone.
    w.setWindowModified(true);
    const QString title = w.windowTitle();
    const QStringList recent = w.recentFiles;

    w.tabWidget->setCurrentIndex(3);
    QVERIFY(w.saveFile(path(exported)));
    QCOMPARE(w.statusBar()->currentMessage(), QString("File saved"));
    QVERIFY(QFile::exists(path(exported)));
    QCOMPARE(w.curFile, current.isEmpty() ? QString() : path(current));
    QVERIFY(w.isWindowModified());
    QCOMPARE(w.windowTitle(), title);
    QCOMPARE(w.recentFiles, recent);

    // Closing still asks; a "Yes" that only exports the final order again
    // leaves the data unsaved, so the window stays.
    if (current.isEmpty() || !current.endsWith(".mtr")) {
        // (A file that exists would bring up the dialog's own question.)
        QFile::remove(path("again.csv"));
        ModalDriver question;
        question.answerMessageBox(QMessageBox::Yes);
        ModalDriver fileDialog;
        // The file dialog comes up only after the question was answered with Yes. The zero timer
        // therefore sets up its answer once an event loop runs, which first happens inside
        // maybeSave(). Capturing by reference works because the timer fires while these locals
        // still exist.
        QTimer::singleShot(0, [&] { answerFileDialog(fileDialog, path("again.csv"), "CSV file (*.csv)"); });
        // False tells the caller not to go on. The Yes led to a successful save, but of the final
        // order only, so the modified mark still stands.
        QVERIFY(!w.maybeSave());
        QVERIFY(question.handled());
        QVERIFY(fileDialog.handled());
        QVERIFY(QFile::exists(path("again.csv")));
        QVERIFY(w.isWindowModified());
    }
}

// Only the suffix after the last dot of the file name counts, in any case. Whatever is neither a
// record nor a workbook is treated as text, names without a suffix included.
void OlVeTester::documentKindBySuffix_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<DocumentKind>("kind");
    QTest::newRow("record") << "/tmp/cup.mtr" << DocumentKind::Record;
    QTest::newRow("record upper case") << "/tmp/cup.MTR" << DocumentKind::Record;
    QTest::newRow("record mixed case") << "/tmp/cup.Mtr" << DocumentKind::Record;
    QTest::newRow("workbook") << "/tmp/list.xls" << DocumentKind::Workbook;
    QTest::newRow("workbook upper case") << "/tmp/list.XLS" << DocumentKind::Workbook;
    QTest::newRow("workbook mixed case") << "/tmp/list.xLs" << DocumentKind::Workbook;
    QTest::newRow("csv") << "/tmp/list.csv" << DocumentKind::Text;
    QTest::newRow("csv mixed case") << "/tmp/list.Csv" << DocumentKind::Text;
    QTest::newRow("txt upper case") << "/tmp/list.TXT" << DocumentKind::Text;
    QTest::newRow("txt") << "list.txt" << DocumentKind::Text;
    QTest::newRow("no suffix") << "/tmp/list" << DocumentKind::Text;
    QTest::newRow("last suffix counts") << "/tmp/list.xls.csv" << DocumentKind::Text;
    // The dot belongs to the directory. Taking the last dot of the whole path would find
    // "mtr/list" instead of no suffix at all.
    QTest::newRow("dotted directory") << "/tmp/a.mtr/list" << DocumentKind::Text;
    QTest::newRow("xlsx is text") << "/tmp/list.xlsx" << DocumentKind::Text;
}

void OlVeTester::documentKindBySuffix()
{
    QFETCH(QString, fileName);
    QFETCH(DocumentKind, kind);
    // The record suffix is passed in by the caller, without a dot.
    QCOMPARE(documentKind(fileName, "mtr"), kind);
}

void OlVeTester::upperCaseSuffixesKeepTheirKind()
{
    OlVe& w = *window;
    QVERIFY(writeFile(path("source.csv"), "3;Upper;Case;1990;Club;2\n"));
    QVERIFY(w.loadFile(path("source.csv")));
    // Each written under its upper-case name, then read back by the same kind.
    for (const char* name : {"REAL.XLS", "CUP.MTR", "LIST.Csv", "LIST.TXT"}) {
        const QString file = path(name);
        QVERIFY2(w.saveFile(file), name);
        const QByteArray written = readFile(file);
        // The content has to show which writer ran, as the name alone proves nothing. A workbook
        // is told by its first eight bytes, a record by its section name, and text by the full
        // line, renumbered from 3 to 1.
        if (QByteArray(name).endsWith("XLS"))
            QVERIFY2(written.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"), name);
        else if (QByteArray(name).endsWith("MTR"))
            QVERIFY2(written.contains("[attendanceList]"), name);
        else
            QCOMPARE(written, QByteArray("1;Upper;Case;1990;Club;2\n"));
        // Clearing the list first makes sure that the row compared below was read from the file
        // and isn't left over from the save.
        w.newFile();
        QVERIFY2(w.loadFile(file), name);
        QCOMPARE(w.attendanceModel->rowCount(), 1);
        // The position column is skipped, since the writer replaces the 3 of the source by the row
        // number.
        QCOMPARE(row(0).mid(1), QStringList({"Upper", "Case", "1990", "Club", "2"}));
    }
}

void OlVeTester::saveAsUpperCaseWorkbookWritesWorkbook()
{
    OlVe& w = *window;
    QVERIFY(writeFile(path("source.csv"), "3;Upper;Case\n"));
    QVERIFY(w.loadFile(path("source.csv")));
    ModalDriver driver;
    answerFileDialog(driver, path("LIST.XLS"), "M$ Office - Excel (*.xls)");
    QVERIFY(w.saveAs());
    QVERIFY(driver.handled());
    // The suffix comparison ignores case, so ".XLS" satisfies the "*.xls" filter and no second
    // suffix is added.
    QVERIFY(!QFile::exists(path("LIST.XLS.xls")));
    QVERIFY(readFile(path("LIST.XLS")).startsWith("\xD0\xCF\x11\xE0"));
}

void OlVeTester::workbooksAndRecordsFailHonestly()
{
    OlVe& w = *window;
    const QString list = path("list.csv");
    QVERIFY(writeFile(list, "1;A;a\n"));
    QVERIFY(w.loadFile(list));
    // The mark is set so that the end of the test can show that a failed load leaves it standing.
    w.setWindowModified(true);

    // A file that does not open as a workbook leaves the document as it was.
    const QString book = path("book.xls");
    QVERIFY(writeFile(book, "not a workbook"));
    QVERIFY(!w.loadFile(book));
    QCOMPARE(w.statusBar()->currentMessage(), QString("Loading canceled: the file is damaged or of another kind"));
    // A wait cursor left behind by the error path would show up here as a non-null override
    // cursor.
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(w.attendanceModel->rowCount(), 1);
    QCOMPARE(w.curFile, list);
    QVERIFY(w.isWindowModified());
}

void OlVeTester::extensionOfChosenFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("saved");
    QTest::newRow("csv added") << "CSV file (*.csv)"
                               << "/t/list"
                               << "/t/list.csv";
    QTest::newRow("record added") << "Morvell Tournament Record (*.mtr)"
                                  << "/t/cup"
                                  << "/t/cup.mtr";
    QTest::newRow("txt kept") << "Text (*.txt)"
                              << "/t/list.txt"
                              << "/t/list.txt";
    QTest::newRow("upper-case XLS kept") << "M$ Office - Excel (*.xls)"
                                         << "/t/list.XLS"
                                         << "/t/list.XLS";
    // The extension of the filter is appended, never swapped for the one already there: "list.csv"
    // with the "txt" filter becomes "list.csv.txt".
    QTest::newRow("other extension gets a second one") << "Text (*.txt)"
                                                       << "/t/list.csv"
                                                       << "/t/list.csv.txt";
    QTest::newRow("no filter") << ""
                               << "/t/list"
                               << "/t/list";
}

void OlVeTester::extensionOfChosenFilter()
{
    QFETCH(QString, filter);
    QFETCH(QString, fileName);
    QFETCH(QString, saved);
    // The two functions are used as a pair. "CSV file (*.csv)" yields the extension, which is then
    // added to "/t/list" and gives "/t/list.csv". An empty filter yields nothing to add, and the
    // name stays as typed.
    QCOMPARE(withExtension(fileName, filterExtension(filter)), saved);
}

void OlVeTester::saveAsAppendsFilterExtension()
{
    OlVe& w = *window;
    w.addLine();
    w.attendanceModel->setData(w.attendanceModel->index(0, 1), "Solo");

    ModalDriver driver;
    QString preselected;
    answerFileDialog(driver, path("solo"), "Text (*.txt)", &preselected);
    QVERIFY(w.saveAs());
    QVERIFY(driver.handled());
    // What the dialog offered before the answer picked Text. An untitled document starts on the
    // CSV filter.
    QCOMPARE(preselected, QString("CSV file (*.csv)"));
    QCOMPARE(w.curFile, path("solo.txt"));
    QCOMPARE(readFile(path("solo.txt")), QByteArray("1;Solo;;;;\n"));

    // Save with a current file writes it without asking.
    w.attendanceModel->setData(w.attendanceModel->index(0, 2), "Han");
    QVERIFY(w.isWindowModified());
    QVERIFY(w.save());
    QCOMPARE(readFile(path("solo.txt")), QByteArray("1;Solo;Han;;;\n"));
    QVERIFY(!w.isWindowModified());
}

void OlVeTester::saveAsPreselectsRecordFilterOnceRecordPreferred()
{
    recordFormatPreferred = true;
    ModalDriver driver;
    QString preselected;
    answerFileDialog(driver, path("list"), "CSV file (*.csv)", &preselected);
    QVERIFY(window->saveAs());
    QVERIFY(driver.handled());
    QCOMPARE(preselected, QString("Morvell Tournament Record (*.mtr)"));
    // The preselected filter is only an offer. Choosing CSV in the dialog still writes a CSV file.
    QVERIFY(QFile::exists(path("list.csv")));
    recordFormatPreferred = false;
}

void OlVeTester::cancelledSaveDialogSavesNothing()
{
    OlVe& w = *window;
    w.addLine();
    ModalDriver driver;
    driver.expect<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    // An untitled document has no file to write to, so save() opens the dialog. Rejecting it makes
    // save() return false, and the row stays unsaved.
    QVERIFY(!w.save());
    QVERIFY(driver.handled());
    QVERIFY(w.curFile.isEmpty());
    QVERIFY(w.isWindowModified());
}

void OlVeTester::failedLoadKeepsCurrentDocument()
{
    OlVe& w = *window;
    const QString list = path("list.csv");
    QVERIFY(writeFile(list, "1;A;a\n2;B;b\n"));
    QVERIFY(w.loadFile(list));
    // The check mark exists only in memory, as the file has no field for it. If a failed load
    // cleared the list or read the old file again, the mark would be gone.
    w.attendanceModel->item(0, 0)->setCheckState(Qt::Checked);
    const QString title = w.windowTitle();
    QVERIFY(w.isWindowModified());

    QDir(dir.path()).mkdir("folder.csv");
    // One missing file for each kind of reader, and a folder whose suffix selects the text reader.
    for (const QString& name : {path("missing.csv"), path("missing.xls"), path("missing.mtr"), path("folder.csv")}) {
        QVERIFY(!w.loadFile(name));
        QCOMPARE(w.statusBar()->currentMessage(),
                 QString(name.endsWith("folder.csv") ? "Loading canceled: it is a folder"
                                                     : "Loading canceled: no such file"));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(w.attendanceModel->rowCount(), 2);
        QCOMPARE(row(1).mid(0, 3), QStringList({" 2", "B", "b"}));
        QCOMPARE(w.attendanceModel->item(0, 0)->checkState(), Qt::Checked);
        QCOMPARE(w.curFile, list);
        QCOMPARE(w.windowTitle(), title);
        QVERIFY(w.isWindowModified());
        QCOMPARE(w.infoPanel->presentValue->text(), QString("1"));
    }
    // Names that could not be loaded must not enter the recent files.
    QCOMPARE(w.recentFiles, QStringList({list}));
}

void OlVeTester::writeFailureReportsSavingCanceled()
{
    OlVe& w = *window;
    const QString list = path("list.csv");
    QVERIFY(writeFile(list, "1;A;a\n"));
    QVERIFY(w.loadFile(list));
    w.setWindowModified(true);

    QDir(dir.path()).mkdir("taken.csv");
    // Two ways to fail: the parent directory doesn't exist, or a folder already has the name. Only
    // the start of the message is compared, because the reason after it differs.
    for (const QString& target : {path("no/such/dir/out.csv"), path("taken.csv")}) {
        QVERIFY(!w.saveFile(target));
        QVERIFY(w.statusBar()->currentMessage().startsWith("Saving canceled: "));
        QCOMPARE(w.curFile, list);
        QVERIFY(w.isWindowModified());
        QVERIFY(!QApplication::overrideCursor());
    }
    QVERIFY(QFileInfo(path("taken.csv")).isDir());
    QCOMPARE(readFile(list), QByteArray("1;A;a\n"));
}

void OlVeTester::fullDiskKeepsPreviousFile()
{
    OlVe& w = *window;
    const QString list = path("full.csv");
    const QByteArray previous = "1;Old;list\n";
    QVERIFY(writeFile(list, previous));
    QVERIFY(w.loadFile(list));
    // Each added line takes at least 30 bytes, so 40 of them go far beyond the 200 allowed below.
    for (int i = 0; i < 40; ++i) {
        w.addLine();
        w.attendanceModel->item(i + 1, 0)->setText(QString::number(i));
        // The model takes ownership of the new item.
        w.attendanceModel->setItem(i + 1, 1, new QStandardItem("A rather long last name"));
    }

    // A file-size limit makes every write past 200 bytes fail as on a full
    // disk (EFBIG).
    bool written = true;
    {
        // The limit is confined to this block, so the checks and the second save run without it.
        // The result is kept in a variable and checked after the block.
        const FileSizeLimit limit(200);
        written = w.saveFile(list);
    }

    QVERIFY(!written);
    QCOMPARE(w.statusBar()->currentMessage(), QString("Saving canceled: the file is too large"));
    QVERIFY(w.isWindowModified());
    QCOMPARE(readFile(list), previous);
    // The wildcard also matches names that begin with "full.csv", so a partly written file left
    // beside the original would be found.
    QCOMPARE(QDir(dir.path()).entryList({"full.csv*"}, QDir::Files), QStringList({"full.csv"}));

    // With room again the same save goes through.
    QVERIFY(w.saveFile(list));
    QVERIFY(readFile(list).size() > 200);
}

void OlVeTester::exportKeepsRecordFileCurrent()
{
    OlVe& w = *window;
    w.addLine();
    // With a record as the current document, saving to a text file counts as an export. The record
    // stays current and the window stays modified.
    w.setCurrentFile(path("cup.mtr"));
    w.setWindowModified(true);
    QVERIFY(w.saveFile(path("export.csv")));
    QCOMPARE(w.curFile, path("cup.mtr"));
    QVERIFY(w.isWindowModified());
    QCOMPARE(w.statusBar()->currentMessage(), QString("File saved"));
    QVERIFY(QFile::exists(path("export.csv")));
}

void OlVeTester::savingTextMakesItCurrent()
{
    OlVe& w = *window;
    const QString list = path("list.csv");
    QVERIFY(writeFile(list, "1;A;a\n"));
    QVERIFY(w.loadFile(list));
    w.setWindowModified(true);
    QVERIFY(w.saveFile(path("copy.csv")));
    QCOMPARE(w.curFile, path("copy.csv"));
    QVERIFY(!w.isWindowModified());
    // The newest file comes first, and the file the list was loaded from moves to second place.
    QCOMPARE(w.recentFiles, QStringList({path("copy.csv"), list}));
}

void OlVeTester::newAsksBeforeDiscarding_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("cancel keeps everything") << int(QMessageBox::Cancel) << false;
    QTest::newRow("no discards") << int(QMessageBox::No) << true;
    QTest::newRow("yes saves first") << int(QMessageBox::Yes) << true;
}

void OlVeTester::newAsksBeforeDiscarding()
{
    QFETCH(int, answer);
    QFETCH(bool, cleared);
    OlVe& w = *window;
    const QString list = path("list.csv");
    QVERIFY(writeFile(list, "1;A;a\n"));
    QVERIFY(w.loadFile(list));
    w.attendanceModel->setData(w.attendanceModel->index(0, 2), "changed");
    // Leaves the first tab, so that the return to it after clearing can be seen, and also the
    // staying put after Cancel.
    w.tabWidget->setCurrentIndex(2);

    ModalDriver driver;
    QString text;
    driver.answerMessageBox(QMessageBox::StandardButton(answer), &text);
    // trigger() returns only after the question was answered and the answer carried out, so the
    // state can be checked right away.
    w.newAct->trigger();
    QVERIFY(driver.handled());
    QCOMPARE(text, QString("The data has been modified.\nDo you want to save changes?"));
    QCOMPARE(w.attendanceModel->rowCount(), cleared ? 0 : 1);
    QCOMPARE(w.curFile, cleared ? QString() : list);
    QCOMPARE(w.isWindowModified(), !cleared);
    QCOMPARE(w.tabWidget->currentIndex(), cleared ? 0 : 2);
    if (cleared)
        QCOMPARE(w.windowTitle(), QString("Untitled[*] - Olvenar"));
    // Only Yes touches the disk. The list already has a file, so the save needs no file dialog.
    const QByteArray onDisk = answer == QMessageBox::Yes ? "1;A;changed;;;\n" : "1;A;a\n";
    QCOMPARE(readFile(list), onDisk);

    // An unmodified window starts a new document without asking.
    if (cleared) {
        ModalDriver none;
        // This handler is expected not to run. If a question did appear, it would be rejected, and
        // the test would fail instead of hanging in the modal box.
        none.expect<QMessageBox>([](QMessageBox* box) { box->reject(); }, 300);
        w.newFile();
        // Keeps events running for longer than the 300 given to the driver, so a late question
        // would still be caught.
        QTest::qWait(400);
        QVERIFY(!none.handled());
    }
}

void OlVeTester::openCancelledAtQuestionKeepsDocument()
{
    OlVe& w = *window;
    w.addLine();
    ModalDriver driver;
    // Only the question has a handler. Cancel must end the opening before a file dialog appears,
    // since nothing here would answer one.
    driver.answerMessageBox(QMessageBox::Cancel);
    w.openAct->trigger();
    QVERIFY(driver.handled());
    QCOMPARE(w.attendanceModel->rowCount(), 1);
    QVERIFY(w.isWindowModified());
}

void OlVeTester::openLoadsChosenFile()
{
    const QString list = path("chosen.csv");
    QVERIFY(writeFile(list, "1;Chosen;One\n"));
    ModalDriver driver;
    answerFileDialog(driver, list, QString());
    // The window is unmodified, so open() goes straight to the file dialog without a question.
    window->open();
    QVERIFY(driver.handled());
    QCOMPARE(window->curFile, list);
    QCOMPARE(row(0).mid(1, 2), QStringList({"Chosen", "One"}));
}

void OlVeTester::openRecentFileAsksFirst()
{
    OlVe& w = *window;
    const QString first = path("first.csv"), second = path("second.csv");
    QVERIFY(writeFile(first, "1;First\n"));
    QVERIFY(writeFile(second, "1;Second\n"));
    QVERIFY(w.loadFile(first));
    QVERIFY(w.loadFile(second));
    // The list is ordered from newest to oldest, so entry 1 is the file loaded before the current
    // one.
    QCOMPARE(w.recentFileActs[1]->data().toString(), first);
    w.setWindowModified(true);

    ModalDriver driver;
    driver.answerMessageBox(QMessageBox::Cancel);
    w.recentFileActs[1]->trigger();
    QVERIFY(driver.handled());
    QCOMPARE(w.curFile, second);

    // After Cancel the window is still modified, so the same action asks a second time.
    driver.answerMessageBox(QMessageBox::No);
    w.recentFileActs[1]->trigger();
    QVERIFY(driver.handled());
    QCOMPARE(w.curFile, first);
    QCOMPARE(row(0)[1], QString("First"));
    // A file opened again moves to the front and isn't listed twice.
    QCOMPARE(w.recentFiles, QStringList({first, second}));
}

// QTEST_MAIN supplies main() with an application object and runs the slots. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(OlVeTester)
#include "tst_documents.moc"
