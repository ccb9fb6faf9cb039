// Excel workbooks in the main window: the import of the attendance list from
// sheet 0, the export of the attendance list or the final order, file names
// outside Latin-1, failures, and what independent readers make of the files.

#include "window/olve.h"

#include "book/excelbook.h"
#include "file_size_limit.h"
#include "files/xlscells.h"
#include "files/xlsmapping.h"
#include "modal_driver.h"
#include "olve_test_env.h"
#include "sheetcell_text.h"
#include "store/compoundfile.h"
#include "test_files.h"
#include "write_protection.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QProcess>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <new>
#include <string>

using XlsMapping::SheetCell;
using Sheet = QVector<QVector<SheetCell>>;

namespace {

// Bytes asked of operator new while `countingNew` is set: the library keeps
// its cells in std::vector, so this is what reading a sheet made it store.
std::atomic<bool> countingNew{false};
std::atomic<std::size_t> newBytes{0};

} // namespace

void* operator new(std::size_t size)
{
    if (countingNew)
        newBytes += size;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

class OlVeTester : public QObject, private WindowTestBench
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(startWindowTests()); }
    void init() { window.start(); }
    void cleanup() { window.stop(); }

    void importMapsEveryKindOfCell();
    void importsLibreOfficeWorkbooks_data();
    void importsLibreOfficeWorkbooks();
    void bookWithoutSheetsIsRefused();
    void exportWritesRowNumbersAndWideTexts();
    void exportImportsBack();
    void finalOrderTabExportsFinalOrder();
    void pathOutsideLatin1NamesTheFile();
    void failedExportKeepsThePreviousFile();
    void exportReplacesThroughLinksKeepingPermissions();
    void failedImportKeepsTheDocument();
    void passwordProtectedWorkbookKeepsTheDocument();
    void readOnlyWorkbookImports();
    void importReadsOnlyStoredCells_data();
    void importReadsOnlyStoredCells();
    void farCellImports();
    void cLocaleExportsAndImportsCzechName();
    void xlrdReadsExportedList();
    void dialogsExportAndImportBoth();

private:
    // A writable copy: the window makes an imported file its document, and a
    // save must not reach the source tree.
    QString copyFixture(const QString& source) const;
    static void writeBook(const QString& fileName, const QVector<Sheet>& sheets);
    static Sheet readSheet0(const QString& fileName, std::size_t* sheetCount = nullptr);
    QStringList row(int r) const;
    QVector<QStringList> rows() const;
    void fillAttendance(const QVector<QStringList>& texts);
    // Answers the next file dialog with the Excel filter and a typed name.
    static void answerWithExcelFilter(ModalDriver& driver, const QString& fileName);
};

QString OlVeTester::copyFixture(const QString& source) const
{
    const QString copy = path("fixture-" + QFileInfo(source).fileName());
    QFile::remove(copy);
    if (!QFile::copy(source, copy))
        return QString();
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return copy;
}

void OlVeTester::writeBook(const QString& fileName, const QVector<Sheet>& sheets)
{
    MExcel::ExcelBook book;
    book.create(sheets.size());
    for (int s = 0; s < sheets.size(); ++s) {
        MExcel::ExcelSheet* sheet = book.sheet(std::size_t(s));
        QVERIFY(sheet);
        for (int r = 0; r < sheets[s].size(); ++r)
            for (int c = 0; c < sheets[s][r].size(); ++c)
                XlsCells::toLibrary(sheets[s][r][c], *sheet->cell(std::size_t(r), std::size_t(c)));
    }
    QVERIFY(book.saveAs(QFile::encodeName(fileName).constData()));
}

Sheet OlVeTester::readSheet0(const QString& fileName, std::size_t* sheetCount)
{
    MExcel::ExcelBook book;
    Sheet cells;
    if (!book.load(QFile::encodeName(fileName).constData()))
        return cells;
    if (sheetCount)
        *sheetCount = book.sheetCount();
    if (MExcel::ExcelSheet* sheet = book.sheet(std::size_t(0))) {
        for (std::size_t r = 0; r < sheet->rowCount(); ++r) {
            cells.append(QVector<SheetCell>());
            for (std::size_t c = 0; c < sheet->columnCount(); ++c)
                cells.last() << XlsCells::fromLibrary(*sheet->cell(r, c));
        }
    }
    return cells;
}

QStringList OlVeTester::row(int r) const
{
    QStringList texts;
    for (int c = 0; c < window->attendanceModel->columnCount(); ++c)
        texts << window->attendanceModel->index(r, c).data().toString();
    return texts;
}

QVector<QStringList> OlVeTester::rows() const
{
    QVector<QStringList> all;
    for (int r = 0; r < window->attendanceModel->rowCount(); ++r)
        all << row(r);
    return all;
}

void OlVeTester::fillAttendance(const QVector<QStringList>& texts)
{
    for (const QStringList& line : texts) {
        window->addLine();
        const int row = window->attendanceModel->rowCount() - 1;
        for (int c = 0; c < line.size(); ++c)
            window->attendanceModel->setData(window->attendanceModel->index(row, c), line[c]);
    }
}

void OlVeTester::importMapsEveryKindOfCell()
{
    const SheetCell none;
    auto i = SheetCell::ofInt;
    auto d = SheetCell::ofDouble;
    auto t = [](const char* latin1) { return SheetCell::ofText(latin1); };
    auto w = [](const char* utf8) { return SheetCell::ofWideText(QString::fromUtf8(utf8)); };
    const Sheet first{
        {t("No."), t("Position"), t("Lastname"), t("Firstname"), t("Born"), t("Club"), t("League")},
        {i(1), i(5), w("Dvořák"), t("Jan"), d(1990.7), t("Sokol."), i(2)},
        {d(2.0), i(12), t("Nov\xe1k "), t("  Petr"), i(1985), w("Šťastný klub."), d(1.0)},
        {i(3), t("5."), t("A"), t("B"), t("C"), t("D"), t("E"), t("beyond League")},
        {i(4), t("A"), t("   "), t("x")},
        {i(5), w("5"), t("Gap"), none, i(1990), t("Lost"), i(1)},
        {none, i(6), t("No number first")},
        {w("7"), i(7), t("Wide text first")},
        {i(8), d(-2.9)},
    };
    const Sheet second{{i(1), i(99), t("Second sheet")}};
    const QString file = path("typed.xls");
    writeBook(file, {first, second});

    OlVe& win = *window;
    QVERIFY(win.loadFile(file));
    const QVector<QStringList> expected{
        {" 5", "Dvořák", "Jan", "1990", "Sokol", "2"},
        {"12", "Novák", "Petr", "1985", "Šťastný klub.", "1"},
        {" 5", "A", "B", "C", "D", "E"},
        {"A", "", "x", "", "", ""},
        {"5", "Gap", "", "", "", ""},
        {"-2", "", "", "", "", ""},
    };
    QCOMPARE(rows(), expected);
    for (int r = 0; r < expected.size(); ++r) {
        QVERIFY(win.attendanceModel->item(r, 0)->isCheckable());
        QCOMPARE(win.attendanceModel->item(r, 0)->checkState(), Qt::Unchecked);
    }
    QVERIFY(!loadingData);
    QVERIFY(!win.isWindowModified());
    QCOMPARE(win.curFile, file);
    QCOMPARE(win.statusBar()->currentMessage(), QString("File loaded"));
    QCOMPARE(win.infoPanel->countValue->text(), QString("6"));
    QVERIFY(!QApplication::overrideCursor());
}

void OlVeTester::importsLibreOfficeWorkbooks_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QVector<QStringList>>("expected");

    // Made by fixtures/make_fixtures.sh from lo_attendance.fods: narrow and
    // wide shared strings, RK and floating-point numbers, a title row, an
    // empty cell, a note row, a column beyond League and a second sheet.
    QTest::newRow("program's list") << QString(OLVE_APP_FIXTURES_DIR "/lo_attendance.xls")
                                    << QVector<QStringList>{
                                           {" 5", "Dvořák", "Jan", "1990", "TJ Sokol Brno", "1"},
                                           {" 5", "Novák", "Petr", "1990", "Slavia", "2"},
                                           {"A", "Černá", "Eva", "2001", "Šťastný klub.", "1"},
                                           {"12", "Malý", "", "", "", ""},
                                           {" 7", "Žák", "Ondřej", "1999", "Kometa", "3"},
                                           {" 3", "Hruška", "Jiří", "2003", "Dukla", "1"},
                                       };

    // The spreadsheet library's LibreOffice-made workbooks (see their
    // README): a list whose column 1 holds last names, so every text moves
    // one attendance column to the left of its title, behind a title row,
    // with gaps, and FORMAT, NAME and EXTSST records in the globals.
    QTest::newRow("library's list") << QString(OLVE_SPREADSHEET_FIXTURES_DIR "/attendance.xls")
                                    << QVector<QStringList>{
                                           {"Dvořák", "Jiří", "1987", "TJ Sokol Žďár", "1", ""},
                                           {"Nováková", "Šárka", "", "", "", ""},
                                           {"Smith", "John", "2001", "", "", ""},
                                           {"Černý", "Ondřej", "1999", "Club Müller", "3", ""},
                                       };

    // 120 rows written by the generator in the README; a row ends at its
    // empty year or club.
    const QStringList first{"Jiří", "Šárka", "Tomáš", "Eliška", "Lukáš", "Kateřina", "Petr", "Žofie"};
    const QStringList last{"Dvořák", "Nováková", "Černý", "Růžičková", "Procházka", "Křížová", "Horák", "Šťastná"};
    const QStringList clubs{"TJ Sokol Žďár", "SK Řevnice", "", "Spartak Ústí"};
    QVector<QStringList> long120;
    for (int i = 0; i < 120; ++i) {
        QStringList texts{last[i % 8], first[(i * 3) % 8]};
        if (i % 17 != 5) {
            texts << QString::number(1960 + i % 45);
            if (!clubs[i % 4].isEmpty())
                texts << clubs[i % 4] << QString::number(1 + i % 4);
        }
        while (texts.size() < 6)
            texts << QString();
        long120 << texts;
    }
    QTest::newRow("library's long list") << QString(OLVE_SPREADSHEET_FIXTURES_DIR "/attendance-long.xls") << long120;
}

void OlVeTester::importsLibreOfficeWorkbooks()
{
    QFETCH(QString, fixture);
    QFETCH(QVector<QStringList>, expected);
    QVERIFY(window->loadFile(copyFixture(fixture)));
    QCOMPARE(rows(), expected);
    QCOMPARE(window->statusBar()->currentMessage(), QString("File loaded"));
    QCOMPARE(window->infoPanel->countValue->text(), QString::number(expected.size()));
}

void OlVeTester::bookWithoutSheetsIsRefused()
{
    // A compound document without the "Workbook" stream.
    const QString file = path("nobook.xls");
    {
        MExcel::CompoundFile store;
        QVERIFY(store.create(QFile::encodeName(file).toStdString()));
        QCOMPARE(store.makeFile(std::string("Other")), 1);
        const std::uint8_t bytes[] = {1, 2, 3};
        QCOMPARE(store.writeFile(std::string("Other"), bytes, sizeof bytes), 1);
        store.close();
    }
    fillAttendance({{" 1", "Before"}});
    window->setWindowModified(true);
    const QByteArray bytes = readFile(file);
    // No list in it: refused, and the document stays as it was.
    QVERIFY(!window->loadFile(file));
    QCOMPARE(window->attendanceModel->rowCount(), 1);
    QCOMPARE(window->statusBar()->currentMessage(),
             QString("Loading canceled: the file is damaged or of another kind"));
    QVERIFY(window->curFile != file);
    QVERIFY(window->isWindowModified());
    QCOMPARE(readFile(file), bytes);
}

void OlVeTester::exportWritesRowNumbersAndWideTexts()
{
    fillAttendance({
        {" 5", "Dvořák", "Jiří", "1990", "TJ Sokol Kroměříž", "1"},
        {"12", "Novák", "", "1985", "Slavia", "2"},
        {"A", "", "", "", "", ""},
    });
    const QString file = path("export.xls");
    QVERIFY(window->saveFile(file));
    QCOMPARE(window->statusBar()->currentMessage(), QString("File saved"));
    QVERIFY(!window->isWindowModified());

    auto w = [](const char* utf8) { return SheetCell::ofWideText(QString::fromUtf8(utf8)); };
    const SheetCell none;
    std::size_t sheetCount = 0;
    const Sheet cells = readSheet0(file, &sheetCount);
    QCOMPARE(sheetCount, std::size_t(1));
    QCOMPARE(cells.size(), 3);
    QCOMPARE(cells[0],
             (QVector<SheetCell>{SheetCell::ofInt(1), w(" 5"), w("Dvořák"), w("Jiří"), w("1990"),
                                 w("TJ Sokol Kroměříž"), w("1")}));
    QCOMPARE(cells[1],
             (QVector<SheetCell>{SheetCell::ofInt(2), w("12"), w("Novák"), none, w("1985"), w("Slavia"), w("2")}));
    QCOMPARE(cells[2].mid(0, 2), (QVector<SheetCell>{SheetCell::ofInt(3), w("A")}));
    for (const SheetCell& cell : cells[2].mid(2))
        QCOMPARE(cell, none);
}

void OlVeTester::exportImportsBack()
{
    const QVector<QStringList> list{
        {" 1", "Šťastný", "Václav", "1990", "Žďár n. S.", "1"},
        {" 9", "O'Neill", "Seán", "2002", "Dublin; Éire", "2"},
        {"10", "Müller", "Jörg", "1977", "  spaced  ", "3"},
        {"11", "Gap", "", "1999", "Lost", "4"},
        // Characters beyond U+FFFF, alone and among Czech letters.
        {"12", "Kůň 🏓", "😀", "2001", "𠮷野家 Čáslav", "1"},
    };
    fillAttendance(list);
    window->attendanceModel->item(0, 0)->setCheckState(Qt::Checked);
    const QString file = path("roundtrip.xls");
    QVERIFY(window->saveFile(file));
    QVERIFY(window->loadFile(file));

    QVector<QStringList> expected = list;
    expected[3] = QStringList({"11", "Gap", "", "", "", ""}); // the empty cell ends the row
    QCOMPARE(rows(), expected);
    for (int r = 0; r < list.size(); ++r)
        QCOMPARE(window->attendanceModel->item(r, 0)->checkState(), Qt::Unchecked);
}

void OlVeTester::finalOrderTabExportsFinalOrder()
{
    OlVe& w = *window;
    fillAttendance({{" 1", "Attendance", "Only", "2000", "K", "1"}});
    w.finalOrderModel->setRowCount(2);
    const QVector<QStringList> order{{"Černý", "Petr", "1991", "Praha"}, {"Bílá", "Jana", "1993", "Brno"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            w.finalOrderModel->setData(w.finalOrderModel->index(r, c), order[r][c]);

    w.tabWidget->setCurrentIndex(w.tabNames.indexOf(w.tr("Final Order")));
    const QString file = path("final.xls");
    QVERIFY(w.saveFile(file));
    Sheet cells = readSheet0(file);
    QCOMPARE(cells.size(), 2);
    for (int r = 0; r < 2; ++r) {
        QVector<SheetCell> expected{SheetCell::ofInt(r + 1)};
        for (const QString& text : order[r])
            expected << SheetCell::ofWideText(text);
        QCOMPARE(cells[r], expected);
    }

    // Any other tab exports the attendance list.
    w.tabWidget->setCurrentIndex(w.tabNames.indexOf(w.tr("Main")));
    QVERIFY(w.saveFile(file));
    cells = readSheet0(file);
    QCOMPARE(cells.size(), 1);
    QCOMPARE(cells[0].size(), 7);
    QCOMPARE(cells[0][2], SheetCell::ofWideText("Attendance"));
}

void OlVeTester::pathOutsideLatin1NamesTheFile()
{
    // The tests run under a UTF-8 locale (see olve_add_qt_test).
    QCOMPARE(QTextCodec::codecForLocale()->name(), QByteArray("UTF-8"));
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString folder = base.filePath("Přihlášky ř");
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/turnaj řž.xls");
    fillAttendance({{" 1", "Řezníček", "Jiří", "1990", "Kroměříž", "1"}});

    QVERIFY(window->saveFile(file));
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({"turnaj řž.xls"}));
    // Nothing was written under a name with '?' or Latin-1 bytes in it.
    QCOMPARE(QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"Přihlášky ř"}));
    QVERIFY(window->loadFile(file));
    QCOMPARE(rows(), QVector<QStringList>({{" 1", "Řezníček", "Jiří", "1990", "Kroměříž", "1"}}));
    QCOMPARE(window->curFile, file);
}

void OlVeTester::failedExportKeepsThePreviousFile()
{
    OlVe& w = *window;
    const QString current = path("current.xls");
    fillAttendance({{" 1", "Kept"}});
    QVERIFY(w.saveFile(current));
    const Sheet previous = readSheet0(current);
    QCOMPARE(previous.size(), 1);
    w.setWindowModified(true);

    auto expectCanceled = [&](const QString& target) {
        QVERIFY2(!w.saveFile(target), qPrintable(target));
        QVERIFY(w.statusBar()->currentMessage().startsWith("Saving canceled: "));
        QCOMPARE(w.curFile, current);
        QVERIFY(w.isWindowModified());
        QVERIFY(!QApplication::overrideCursor());
    };

    // Targets no one can write, not even the superuser the tests may run as.
    QDir(dir.path()).mkdir("taken.xls");
    QFile plain(path("plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    for (const QString& target : {path("no/such/dir/out.xls"), path("taken.xls"), path("plain/out.xls")})
        expectCanceled(target);
    QVERIFY(QFileInfo(path("taken.xls")).isDir());

    // A disk that fills up in the middle of the book: the file size limit
    // makes every write beyond 8 KiB fail, as a full disk does.
    // Filled as a reader fills the list, without a recount per cell.
    loadingData = true;
    for (int r = 0; r < 400; ++r)
        fillAttendance({{QString::number(r), QStringLiteral("Dvořák %1").arg(r), "Jiří", "1990", "Kroměříž", "1"}});
    loadingData = false;
    bool saved = true;
    {
        const FileSizeLimit limit(8192);
        saved = w.saveFile(current);
    }
    QVERIFY(!saved);
    QCOMPARE(w.statusBar()->currentMessage(), QString("Saving canceled: the file is too large"));
    QCOMPARE(readSheet0(current), previous);

    // Without rights to the file or its folder.
    {
        const WriteProtection protection(current);
        if (!protection.isApplied())
            QSKIP("this file system cannot make a file read-only for this user");
        expectCanceled(current);
    }
    QDir(dir.path()).mkdir("locked");
    const QString inLocked = path("locked/list.xls");
    QVERIFY(w.saveFile(inLocked));
    w.setCurrentFile(current);
    w.setWindowModified(true);
    {
        const WriteProtection protection(path("locked"));
        QVERIFY(protection.isApplied());
        expectCanceled(inLocked);
    }
    QCOMPARE(readSheet0(inLocked).size(), 401);
    QCOMPARE(readSheet0(current), previous);

    // No half-written file is left behind.
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left.filter(".current.xls"), QStringList());
}

void OlVeTester::exportReplacesThroughLinksKeepingPermissions()
{
    fillAttendance({{" 1", "First"}});
    const QString target = path("shared/list.xls");
    QVERIFY(QDir().mkpath(path("shared")));
    QVERIFY(window->saveFile(target));
    const QFileDevice::Permissions permissions
        = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(target, permissions));

    const QString link = path("link.xls");
    QVERIFY(QFile::link(target, link));
    window->attendanceModel->setData(window->attendanceModel->index(0, 1), "Second");
    QVERIFY(window->saveFile(link));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readSheet0(target)[0][2], SheetCell::ofWideText("Second"));
    // The owner, group and other bits; Qt adds the current user's on its own.
    const QFileDevice::Permissions bits(0x7077);
    QCOMPARE(QFile::permissions(target) & bits, permissions);
    QCOMPARE(QDir(path("shared")).entryList(QDir::Files | QDir::Hidden), QStringList({"list.xls"}));
}

void OlVeTester::failedImportKeepsTheDocument()
{
    OlVe& w = *window;
    const QString current = path("kept.csv");
    fillAttendance({{" 1", "Kept", "Here"}});
    QVERIFY(w.saveFile(current));
    w.setWindowModified(true);
    const QVector<QStringList> before = rows();

    QVERIFY(writeFile(path("text.xls"), "1;Not;A;Workbook\n"));
    const QStringList unusable{path("missing.xls"), path("text.xls")};
    for (const QString& file : unusable) {
        QVERIFY2(!w.loadFile(file), qPrintable(file));
        QCOMPARE(w.statusBar()->currentMessage(),
                 QString(file.endsWith("missing.xls") ? "Loading canceled: no such file"
                                                      : "Loading canceled: the file is damaged or of another kind"));
        QCOMPARE(rows(), before);
        QCOMPARE(w.curFile, current);
        QVERIFY(w.isWindowModified());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!loadingData);
    }
    // Trying a missing workbook leaves no file of that name behind.
    QVERIFY(!QFileInfo::exists(path("missing.xls")));
}

void OlVeTester::passwordProtectedWorkbookKeepsTheDocument()
{
    // Made by the spreadsheet library's fixtures/make_uno_fixtures.py with
    // the password "secret"; the library refuses to load it.
    OlVe& w = *window;
    const QString current = path("current.csv");
    fillAttendance({{" 1", "Kept", "Here"}});
    QVERIFY(w.saveFile(current));
    w.setWindowModified(true);
    const QVector<QStringList> before = rows();

    const QString locked = copyFixture(OLVE_SPREADSHEET_FIXTURES_DIR "/protected.xls");
    QVERIFY(!locked.isEmpty());
    const QByteArray bytes = readFile(locked);
    QVERIFY(!w.loadFile(locked));
    QCOMPARE(w.statusBar()->currentMessage(), QString("Loading canceled: the workbook is protected with a password"));
    QCOMPARE(rows(), before);
    QCOMPARE(w.curFile, current);
    QVERIFY(w.isWindowModified());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(readFile(locked), bytes);
}

void OlVeTester::readOnlyWorkbookImports()
{
    // A list on a read-only share or medium imports as any other: the
    // library opens workbooks for reading only (and root cannot write the
    // file either, which carries the immutable attribute then).
    const QString file = path("readonly.xls");
    writeBook(file, {{{SheetCell::ofInt(1), SheetCell::ofInt(3), SheetCell::ofWideText("Žák")}}});
    const QByteArray before = readFile(file);
    WriteProtection protection(file);
    if (!protection.isApplied())
        QSKIP("this file system cannot make a file read-only for this user");
    QVERIFY(!QFile(file).open(QIODevice::ReadWrite));

    QVERIFY(window->loadFile(file));
    QCOMPARE(rows(), QVector<QStringList>({{" 3", "Žák", "", "", "", ""}}));
    QCOMPARE(window->curFile, file);
    QCOMPARE(window->statusBar()->currentMessage(), QString("File loaded"));
    QCOMPARE(readFile(file), before);
}

void OlVeTester::importReadsOnlyStoredCells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("lastColumn"); // a second cell far to the right
    QTest::newRow("last row") << 65535 << 255;
    QTest::newRow("first row, last column") << 0 << 255;
    QTest::newRow("middle, beside the list") << 30000 << 7;
}

// The import reads the sheet through findCell: where no cell is stored, none
// is made, so a sheet whose cells lie far apart costs only those cells.
void OlVeTester::importReadsOnlyStoredCells()
{
    QFETCH(int, row);
    QFETCH(int, lastColumn);
    MExcel::ExcelBook book;
    book.create(1);
    MExcel::ExcelSheet* sheet = book.sheet(std::size_t(0));
    QVERIFY(sheet);
    const std::size_t r = std::size_t(row);
    sheet->cell(r, 0)->setInt(1);
    sheet->cell(r, 1)->setInt(7);
    sheet->cell(r, 2)->setWideText(L"Daleký");
    sheet->cell(r, std::size_t(lastColumn))->setInt(9);

    QVector<QStringList> imported;
    imported.reserve(4);
    newBytes = 0;
    countingNew = true;
    XlsCells::readRows(*sheet, 6, [&imported](const QStringList& texts) { imported << texts; });
    countingNew = false;
    QCOMPARE(imported, QVector<QStringList>({{" 7", "Daleký"}}));
    // Making cells for the positions walked would take megabytes.
    QVERIFY2(newBytes < 4096, qPrintable(QString::number(newBytes)));
    QCOMPARE(sheet->rowCount(), r + 1);
    QCOMPARE(sheet->columnCount(), std::size_t(lastColumn) + 1);
}

// A list whose one player stands in the sheet's last row, with a cell in its
// last column: the window imports that player.
void OlVeTester::farCellImports()
{
    const QString file = path("far.xls");
    {
        MExcel::ExcelBook book;
        book.create(1);
        MExcel::ExcelSheet* sheet = book.sheet(std::size_t(0));
        QVERIFY(sheet);
        sheet->cell(65535, 0)->setInt(1);
        sheet->cell(65535, 1)->setInt(1);
        sheet->cell(65535, 2)->setWideText(L"Daleký");
        sheet->cell(65535, 3)->setWideText(L"Jan");
        sheet->cell(65535, 255)->setInt(255);
        QVERIFY(book.saveAs(QFile::encodeName(file).constData()));
    }
    QVERIFY(window->loadFile(file));
    QCOMPARE(rows(), QVector<QStringList>({{" 1", "Daleký", "Jan", "", "", ""}}));
    QCOMPARE(window->statusBar()->currentMessage(), QString("File loaded"));
}

// File names go to the library as the bytes the system knows them by: under
// the C locale (no multibyte characters for the C library) a name with
// Czech letters is exported and imported as it is.
void OlVeTester::cLocaleExportsAndImportsCzechName()
{
    const QByteArray savedAll = qgetenv("LC_ALL");
    const std::string savedLocale = std::setlocale(LC_ALL, nullptr);
    qputenv("LC_ALL", "C");
    std::setlocale(LC_ALL, "C");
    const QByteArray ctype = std::setlocale(LC_CTYPE, nullptr);
    // The C library takes no multibyte character for "ř" there.
    const std::size_t widened = std::mbstowcs(nullptr, "\xc5\x99", 0);

    const QString folder = path("C locale");
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/přihlášky.xls");
    fillAttendance({{" 1", "Řezníček", "Jiří", "1990", "Kroměříž", "1"}});
    const bool saved = window->saveFile(file);
    const QStringList written = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    window->clear();
    const bool loaded = window->loadFile(file);
    const QVector<QStringList> imported = rows();

    std::setlocale(LC_ALL, savedLocale.c_str());
    if (savedAll.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", savedAll);

    QCOMPARE(ctype, QByteArray("C"));
    QCOMPARE(widened, std::size_t(-1));
    QVERIFY(saved);
    QCOMPARE(written, QStringList({"přihlášky.xls"}));
    QVERIFY(loaded);
    QCOMPARE(imported, QVector<QStringList>({{" 1", "Řezníček", "Jiří", "1990", "Kroměříž", "1"}}));
}

void OlVeTester::xlrdReadsExportedList()
{
    const QVector<QStringList> list{
        {" 1", "Dvořák", "Jiří", "1990", "TJ Sokol Kroměříž", "1"},
        {" 2", "Šťastná", "Žofie", "2001", "Ústí nad Labem", "2"},
        {"12", "Novák", "", "1985", "Slavia", "3"},
    };
    fillAttendance(list);
    const QString file = path("for xlrd.xls");
    QVERIFY(window->saveFile(file));

    // Every cell of every sheet as [type, value]; xlrd's types: 0 empty,
    // 1 text, 2 number.
    const char* script = "import json, sys, xlrd\n"
                         "book = xlrd.open_workbook(sys.argv[1])\n"
                         "print(json.dumps([[[[c.ctype, c.value] for c in s.row(r)] for r in range(s.nrows)]\n"
                         "                  for s in book.sheets()]))\n";
    QProcess python;
    python.start(OLVE_SYSTEM_PYTHON, {"-c", script, file});
    QVERIFY(python.waitForFinished(60000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    const QJsonArray sheets = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    QCOMPARE(sheets.size(), 1);
    const QJsonArray sheetRows = sheets[0].toArray();
    QCOMPARE(sheetRows.size(), list.size());
    for (int r = 0; r < list.size(); ++r) {
        const QJsonArray cells = sheetRows[r].toArray();
        QCOMPARE(cells.size(), 7);
        QCOMPARE(cells[0].toArray(), QJsonArray({2, r + 1}));
        for (int c = 0; c < 6; ++c) {
            const QJsonArray expected = list[r][c].isEmpty() ? QJsonArray({0, ""}) : QJsonArray({1, list[r][c]});
            QCOMPARE(cells[c + 1].toArray(), expected);
        }
    }
}

void OlVeTester::answerWithExcelFilter(ModalDriver& driver, const QString& fileName)
{
    driver.expect<QFileDialog>([=](QFileDialog* dialog) {
        const QString excel = QStringLiteral("M$ Office - Excel (*.xls)");
        if (dialog->acceptMode() == QFileDialog::AcceptSave)
            dialog->selectNameFilter(excel);
        ModalDriver::acceptFileDialog(dialog, fileName);
    });
}

void OlVeTester::dialogsExportAndImportBoth()
{
    // As a user does it: Save As with the Excel filter and a name without
    // extension, on the Main tab and then on the Final Order tab; then Open.
    OlVe& w = *window;
    const QVector<QStringList> list{
        {" 1", "Dvořák", "Jiří", "1990", "TJ Sokol Kroměříž", "1"},
        {" 2", "Šťastná", "Žofie", "2001", "Ústí nad Labem", "2"},
        {"10", "Čech", "Ludvík", "1985", "Slavia", "1"},
    };
    fillAttendance(list);
    const QVector<QStringList> order{{"Šťastná", "Žofie", "2001", "Ústí nad Labem"},
                                     {"Dvořák", "Jiří", "1990", "TJ Sokol Kroměříž"}};
    w.finalOrderModel->setRowCount(order.size());
    for (int r = 0; r < order.size(); ++r)
        for (int c = 0; c < order[r].size(); ++c)
            w.finalOrderModel->setData(w.finalOrderModel->index(r, c), order[r][c]);

    ModalDriver driver;
    answerWithExcelFilter(driver, path("přihlášky"));
    QVERIFY(w.saveAs());
    QVERIFY(driver.handled());
    const QString listFile = path("přihlášky.xls");
    QCOMPARE(w.curFile, listFile);
    QCOMPARE(w.statusBar()->currentMessage(), QString("File saved"));

    w.tabWidget->setCurrentIndex(w.tabNames.indexOf(w.tr("Final Order")));
    answerWithExcelFilter(driver, path("pořadí"));
    QVERIFY(w.saveAs());
    QVERIFY(driver.handled());
    const QString orderFile = path("pořadí.xls");
    QVERIFY(QFileInfo(orderFile).isFile());

    w.newFile();
    QCOMPARE(w.attendanceModel->rowCount(), 0);
    answerWithExcelFilter(driver, listFile);
    w.open();
    QVERIFY(driver.handled());
    QCOMPARE(w.curFile, listFile);
    QCOMPARE(rows(), list);
    QCOMPARE(w.statusBar()->currentMessage(), QString("File loaded"));

    // The final order comes back with its placing as the row marker and
    // Lastname, Firstname, Born, Club in the first four attendance columns.
    answerWithExcelFilter(driver, orderFile);
    w.open();
    QVERIFY(driver.handled());
    QVector<QStringList> expected;
    for (const QStringList& placed : order)
        expected << (QStringList(placed) << QString() << QString());
    QCOMPARE(rows(), expected);
}

QTEST_MAIN(OlVeTester)
#include "tst_xls.moc"
