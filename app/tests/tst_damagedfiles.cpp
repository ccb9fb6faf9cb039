// Files that are not what their name says: damaged workbooks and records,
// FIFOs, devices and folders are refused with the document kept and the file
// untouched; loads work under a file-size limit; failures say why.

#include "window/olve.h"

#include "file_size_limit.h"
#include "files/fileerror.h"
#include "files/recordfile.h"
#include "files/recordlayout.h"
#include "olve_test_env.h"
#include "test_files.h"
#include "write_protection.h"

#include "book/excelbook.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

// Feeds the window damaged, oversized and non-regular files and checks that it refuses them, says
// why and keeps its document. For each test init() loads a small current.csv and marks it
// modified; expectRefused() then tries the bad file and compares document, title file, flag,
// cursor and file bytes with that starting state. Workbooks are written with the library and then
// damaged byte by byte, with compoundLayout() finding the places to hit; records come from
// writeBigRecord(). Other tests cover loading under a file-size limit, the limits of a workbook
// and the wording and origin of error reasons.
class OlVeTester : public QObject, private WindowTestBench
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Set before any window exists, so that default-locale formatting does not depend on the
        // machine running the tests.
        QLocale::setDefault(QLocale::c());
        QVERIFY(startWindowTests());
    }
    void init()
    {
        window.start();
        // The document that every refused load must leave as it is.
        QVERIFY(writeFile(path("current.csv"), "1;Kept;Here\n"));
        QVERIFY(window->loadFile(path("current.csv")));
        // The load leaves the window unmodified. The flag is set by hand so that expectRefused()
        // can tell whether a refused load cleared it.
        window->setWindowModified(true);
    }
    void cleanup() { window.stop(); }

    void damagedWorkbookIsRefused_data();
    void damagedWorkbookIsRefused();
    void damagedRecordIsRefused_data();
    void damagedRecordIsRefused();
    void saveAsReplacesUnparsableRecord();
    void onlyRegularFilesAreOpened_data();
    void onlyRegularFilesAreOpened();
    void loadsIgnoreTheFileSizeLimit();
    void failuresSayWhy_data();
    void failuresSayWhy();
    void reasonsInCzech();
    void tooManyRowsForAWorkbook();
    void textTooLongForAWorkbook();
    void reasonOfTheCallThatFailed_data();
    void reasonOfTheCallThatFailed();

private:
    void expectRefused(const QString& fileName, const QString& message);
    QString writeBigRecord(int players);
};

// Relies on the document set up by init(): one row "Kept" in current.csv, marked modified. A
// failing check returns from this helper and not from the test, so callers use it as their last
// step.
void OlVeTester::expectRefused(const QString& fileName, const QString& message)
{
    OlVe& w = *window;
    QFileInfo info(fileName);
    // The contents are read for regular files only: reading a FIFO would block and /dev/zero has
    // no end. isFile() follows links, so a link to a device counts as not regular.
    const QByteArray before = info.isFile() ? readFile(fileName) : QByteArray();
    QVERIFY2(!w.loadFile(fileName), qPrintable(fileName));
    QCOMPARE(w.statusBar()->currentMessage(), message);
    QCOMPARE(w.attendanceModel->rowCount(), 1);
    QCOMPARE(w.attendanceModel->index(0, 1).data().toString(), QString("Kept"));
    QCOMPARE(w.curFile, path("current.csv"));
    QVERIFY(w.isWindowModified());
    // A refused load has to take its wait cursor back; a leftover override cursor would stay for
    // the whole application.
    QVERIFY(!QApplication::overrideCursor());
    if (info.isFile())
        QCOMPARE(readFile(fileName), before);
    // A save afterwards writes the current document, not the refused file.
    QVERIFY(w.save());
    // Saving writes all six columns, so the three fields read from "1;Kept;Here" come back
    // followed by three empty ones.
    QCOMPARE(readFile(path("current.csv")), QByteArray("1;Kept;Here;;;\n"));
    if (info.isFile())
        QCOMPARE(readFile(fileName), before);
    // save() cleared the flag; setting it again restores the state in which the helper was
    // entered.
    w.setWindowModified(true);
}

namespace {

// Reads four bytes at any offset, aligned or not. There is no range check: offset + 4 must lie
// within the array.
quint32 word32(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

// data() detaches the array before writing. A copy taken earlier, such as the one in
// CompoundLayout, keeps the undamaged bytes.
void setWord32(QByteArray* bytes, int offset, quint32 value)
{
    qToLittleEndian(value, bytes->data() + offset);
}

// Where the library's compound document keeps the "Workbook" stream: the
// offset of its directory entry, and the offset of a sector's entry in the
// big-block table. The library writes the directory into one sector and
// lists every table sector in the header.
struct CompoundLayout {
    int sectorSize = 0;
    // Stays -1 if the directory sector has no entry of that name; callers check this before using
    // it as an offset.
    int workbookEntry = -1;
    QByteArray bytes;

    // The header takes up the space of one sector, so sector numbers start after it. With 512-byte
    // sectors, sector 0 is at 512 and sector 3 at 2048.
    int sectorOffset(quint32 sector) const { return int(sector + 1) * sectorSize; }
    // A table entry takes four bytes, so a 512-byte table sector covers 128 sectors. For sector
    // 130 the second number listed in the header, at 0x4C + 4, names the table sector, and the
    // entry lies 4 * 2 = 8 bytes into it.
    int tableEntry(quint32 sector) const
    {
        const int perSector = sectorSize / 4;
        const quint32 tableSector = word32(bytes, 0x4C + 4 * int(sector / perSector));
        return sectorOffset(tableSector) + 4 * int(sector % perSector);
    }
};

CompoundLayout compoundLayout(const QByteArray& bytes)
{
    CompoundLayout layout;
    layout.bytes = bytes;
    // The header stores the sector size as a power of two: 9 means 512 bytes.
    layout.sectorSize = 1 << qFromLittleEndian<quint16>(bytes.constData() + 0x1E);
    const int directory = layout.sectorOffset(word32(bytes, 0x30));
    // The directory stores names in UTF-16, so the eight letters take 16 bytes. The literal's
    // bytes are compared as they lie in memory, which matches the file's little-endian order on a
    // little-endian machine. fromRawData() makes no copy, which is fine because a literal outlives
    // the array.
    const QByteArray name = QByteArray::fromRawData(reinterpret_cast<const char*>(u"Workbook"), 16);
    // Directory entries are 128 bytes long, four to a 512-byte sector. The condition stops the
    // search before an entry would reach past the sector.
    for (int entry = directory; entry + 128 <= directory + layout.sectorSize; entry += 128) {
        if (bytes.mid(entry, 16) == name) {
            layout.workbookEntry = entry;
            break;
        }
    }
    return layout;
}

} // namespace

void OlVeTester::damagedWorkbookIsRefused_data()
{
    QTest::addColumn<int>("keep");       // bytes of the whole book kept; -1 all
    QTest::addColumn<int>("garbage");    // bytes from this offset on made 0xFF
    QTest::addColumn<QString>("stream"); // how the Workbook stream is damaged
    // A keep of -2 stands for half the book, whose size is not known before the test has written
    // it. A garbage of -1 leaves the bytes alone.
    QTest::newRow("cut at half") << -2 << -1 << "";
    QTest::newRow("cut after the header") << 512 << -1 << "";
    QTest::newRow("tables garbled") << -1 << 512 << "";
    QTest::newRow("chain back to its first sector") << -1 << -1 << "cycle";
    QTest::newRow("chain to itself") << -1 << -1 << "self";
    QTest::newRow("size beyond the file") << -1 << -1 << "size";
}

void OlVeTester::damagedWorkbookIsRefused()
{
    QFETCH(int, keep);
    QFETCH(int, garbage);
    QFETCH(QString, stream);
    const QString book = path("list.xls");
    {
        MExcel::ExcelBook written;
        written.create(1);
        MExcel::ExcelSheet* sheet = written.sheet(std::size_t(0));
        // 400 rows with a number and a text make the stream large enough for the 4096-byte check
        // below. A smaller stream would have its chain elsewhere, and the damage would miss it.
        for (std::size_t r = 0; r < 400; ++r) {
            sheet->cell(r, 0)->setInt(int(r) + 1);
            sheet->cell(r, 2)->setWideText(L"Novák");
        }
        QVERIFY(written.saveAs(QFile::encodeName(book).constData()));
    }
    QByteArray bytes = readFile(book);
    if (keep == -2)
        bytes.truncate(bytes.size() / 2);
    else if (keep >= 0)
        bytes.truncate(keep);
    // From 512 on, everything after the header turns into 0xFF: the header still looks right, but
    // the sectors it points to hold no usable numbers.
    if (garbage >= 0)
        bytes.replace(garbage, bytes.size() - garbage, QByteArray(bytes.size() - garbage, '\xff'));
    if (!stream.isEmpty()) {
        const CompoundLayout layout = compoundLayout(bytes);
        QVERIFY(layout.workbookEntry > 0);
        // Within a directory entry, 0x74 holds the number of the stream's first sector and 0x78
        // its length in bytes.
        const quint32 first = word32(bytes, layout.workbookEntry + 0x74);
        const quint32 size = word32(bytes, layout.workbookEntry + 0x78);
        // A stream of several big sectors, so that its chain is in the table.
        QVERIFY(size >= 4096);
        if (stream == "size") {
            // More bytes than the entire file has, so no chain of sectors can supply them.
            setWord32(&bytes, layout.workbookEntry + 0x78, quint32(bytes.size()) + 4096);
        } else {
            // "cycle": first -> second -> first ...; "self": first -> first ...
            const quint32 second = word32(bytes, layout.tableEntry(first));
            // The entry of the first sector must name a real second sector and not an end-of-chain
            // mark, which is far larger than any sector number here. Otherwise there would be no
            // second entry to bend back.
            QVERIFY(second < quint32(bytes.size() / layout.sectorSize));
            // A sector's entry holds the number of the sector that follows it. Writing first into
            // its own entry gives a loop of one, writing it into the entry of second a loop of
            // two. A reader that just follows the chain would go round forever.
            setWord32(&bytes, layout.tableEntry(stream == "self" ? first : second), first);
        }
    }
    QVERIFY(writeFile(book, bytes));
    expectRefused(book, "Loading canceled: the file is damaged or of another kind");
}

// Writes a valid record with the given number of players and returns its path, or an empty string
// on failure. The number is part of the name, so records of different sizes do not overwrite each
// other.
QString OlVeTester::writeBigRecord(int players)
{
    TournamentRecord record;
    record.splitTeamMax = 8;
    record.tabPosReached = 0;
    for (int p = 0; p < players; ++p)
        record.attendance << RecordAttendanceRow{2,
                                                 {QString::number(p + 1), QStringLiteral("Dvořák%1").arg(p),
                                                  QStringLiteral("Jiří"), "1990", "TJ Sokol Kroměříž", "1"}};
    const QString fileName = path(QStringLiteral("big%1.mtr").arg(players));
    return writeRecordFile(fileName, recordEntries(record, RecordHeaders::english())) ? fileName : QString();
}

void OlVeTester::damagedRecordIsRefused_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("cut at two thirds") << "cut";
    QTest::newRow("size of two billion") << "size";
    QTest::newRow("key missing") << "key";
    QTest::newRow("format error") << "format";
}

void OlVeTester::damagedRecordIsRefused()
{
    QFETCH(QString, damage);
    const QString fileName = writeBigRecord(300);
    QVERIFY(!fileName.isEmpty());
    QByteArray bytes = readFile(fileName);
    if (damage == "cut") {
        // Cuts just after a line end, so the remaining lines are all whole. The damage then lies
        // in the entries that are gone, not in a broken last line.
        bytes.truncate(bytes.indexOf('\n', bytes.size() * 2 / 3) + 1);
    } else if (damage == "size") {
        // The file claims two billion rows but holds 300. The loader has to notice the mismatch
        // instead of building rows up to the claimed number.
        bytes.replace("size=300", "size=2000000000");
    } else if (damage == "key") {
        const int at = bytes.indexOf("\n150\\Club=");
        // Removes from the line break before the key up to, but not including, the one after it.
        // The neighbouring lines stay intact, and player 150 of 300 lacks just one value.
        bytes.remove(at, bytes.indexOf('\n', at + 1) - at);
    } else {
        // A section line without its closing bracket is a syntax error, unlike the other cases,
        // which damage the content.
        bytes.prepend("[attendanceList\n");
    }
    QVERIFY(writeFile(fileName, bytes));
    expectRefused(fileName, "Loading canceled: the file is damaged or of another kind");
}

void OlVeTester::saveAsReplacesUnparsableRecord()
{
    OlVe& w = *window;
    const QString fileName = path("garbage.mtr");
    // The length is given because the bytes contain a zero: without it the array would end after
    // ten bytes instead of twelve.
    QVERIFY(writeFile(fileName, QByteArray("[broken\n\xff\xfe\0=", 12)));
    QVERIFY(w.saveFile(fileName));
    QCOMPARE(w.statusBar()->currentMessage(), QString("File saved"));
    // Emptying the window first means that "Kept" can only come from the saved file. It also shows
    // that the save replaced the broken content instead of failing on it.
    w.newFile();
    QVERIFY(w.loadFile(fileName));
    QCOMPARE(w.attendanceModel->index(0, 1).data().toString(), QString("Kept"));
}

void OlVeTester::onlyRegularFilesAreOpened_data()
{
    // The same kinds come under several suffixes, so the refusal cannot hang on the reader of one
    // format.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO named .csv") << "pipe.csv"
                                     << "fifo";
    QTest::newRow("FIFO named .mtr") << "pipe.mtr"
                                     << "fifo";
    QTest::newRow("FIFO named .xls") << "pipe.xls"
                                     << "fifo";
    QTest::newRow("/dev/zero as .mtr") << "x.mtr"
                                       << "zero";
    QTest::newRow("/dev/zero as .csv") << "z.csv"
                                       << "zero";
    QTest::newRow("folder named .csv") << "x.csv"
                                       << "folder";
    QTest::newRow("folder named .xls") << "x.xls"
                                       << "folder";
}

void OlVeTester::onlyRegularFilesAreOpened()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    const QString fileName = path(name);
    QString message = "Loading canceled: not a regular file";
    if (kind == "fifo") {
        QVERIFY(::mkfifo(QFile::encodeName(fileName).constData(), 0600) == 0);
    } else if (kind == "zero") {
        // A symbolic link to the device: the check has to follow it and judge the target, not the
        // link.
        QVERIFY(QFile::link("/dev/zero", fileName));
    } else {
        QVERIFY(QDir(dir.path()).mkdir(name));
        message = "Loading canceled: it is a folder";
    }
    // A read would block on the FIFO or never end on /dev/zero.
    expectRefused(fileName, message);
}

void OlVeTester::loadsIgnoreTheFileSizeLimit()
{
    OlVe& w = *window;
    const QString record = writeBigRecord(20000);
    QVERIFY(!record.isEmpty());
    // Both files must be well above the limit set below. A load that wrote a copy of either would
    // then run into it.
    QVERIFY(QFileInfo(record).size() > 2500 * 1024);
    const QString book = path("big.xls");
    {
        MExcel::ExcelBook written;
        written.create(1);
        MExcel::ExcelSheet* sheet = written.sheet(std::size_t(0));
        for (std::size_t r = 0; r < 30000; ++r) {
            sheet->cell(r, 0)->setInt(int(r) + 1);
            // r * 7 + c is different for every text cell, so a value found in the list tells which
            // cell it came from.
            for (std::size_t c = 1; c < 7; ++c)
                sheet->cell(r, c)->setWideText((L"Kroměříž " + std::to_wstring(r * 7 + c)).c_str());
        }
        QVERIFY(written.saveAs(QFile::encodeName(book).constData()));
    }
    QVERIFY(QFileInfo(book).size() > 1024 * 1024);

    // Set after both files are written, as writing them would exceed it, and in force until the
    // end of the test.
    const FileSizeLimit limit(256 * 1024);
    QVERIFY(w.loadFile(record));
    QCOMPARE(w.attendanceModel->rowCount(), 20000);
    QVERIFY(w.loadFile(book));
    QCOMPARE(w.attendanceModel->rowCount(), 30000);

    // Write-protected, as on a read-only share: the workbook is read where
    // it lies, with no private copy that the limit would refuse.
    const QByteArray before = readFile(book);
    const WriteProtection protectedBook(book);
    const WriteProtection protectedRecord(record);
    QVERIFY(protectedBook.isApplied() && protectedRecord.isApplied());
    // Record and workbook differ in row count and are loaded in turn, so each count proves that
    // this load replaced the previous list.
    QVERIFY(w.loadFile(record));
    QCOMPARE(w.attendanceModel->rowCount(), 20000);
    QVERIFY(w.loadFile(book));
    QCOMPARE(w.attendanceModel->rowCount(), 30000);
    // 29999 * 7 + 3 = 209996: the last row's text from sheet column 3 arrives in column 2 of the
    // list.
    QCOMPARE(w.attendanceModel->index(29999, 2).data().toString(), QString("Kroměříž 209996"));
    QCOMPARE(w.statusBar()->currentMessage(), QString("File loaded"));
    QCOMPARE(readFile(book), before);
}

void OlVeTester::failuresSayWhy_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");
    QTest::newRow("ENOSPC") << ENOSPC << "no space left on device";
    QTest::newRow("EACCES") << EACCES << "permission denied";
    QTest::newRow("EPERM") << EPERM << "permission denied";
    QTest::newRow("EROFS") << EROFS << "the file system is read-only";
    QTest::newRow("EFBIG") << EFBIG << "the file is too large";
    QTest::newRow("EISDIR") << EISDIR << "it is a folder";
    QTest::newRow("ENOENT") << ENOENT << "no such file";
    QTest::newRow("EDQUOT") << EDQUOT << "the disk quota is exceeded";
    QTest::newRow("EIO") << EIO << "input/output error";
    // A code without a wording of its own falls back to its number and the system's text, so the
    // user still learns something definite.
    QTest::newRow("other") << ENAMETOOLONG
                           << QString("system error %1 (%2)").arg(ENAMETOOLONG).arg(strerror(ENAMETOOLONG));
}

void OlVeTester::failuresSayWhy()
{
    QFETCH(int, error);
    QFETCH(QString, text);
    QCOMPARE(window->fileErrorText(FileError::system(error)), text);
}

void OlVeTester::reasonsInCzech()
{
    OlVe& w = *window;
    // Switches the language of a running window. The reasons are worded when asked for, so the
    // same FileError values now give Czech texts.
    w.changeLanguage(QString("cs"));
    QCOMPARE(w.fileErrorText(FileError::system(ENOSPC)), QString("na zařízení není místo"));
    QCOMPARE(w.fileErrorText(FileError::of(FileProblem::TooManyRows)), QString("sešit pojme nejvýše 65 535 řádků"));
    QCOMPARE(w.fileErrorText(FileError::of(FileProblem::TextTooLong)),
             QString("buňka sešitu pojme nejvýše 65 535 znaků"));
    QCOMPARE(w.fileErrorText(FileError::of(FileProblem::NotStorable)), QString("sešit tato data nepojme"));
    QVERIFY(!w.loadFile(path("missing.csv")));
    QCOMPARE(w.statusBar()->currentMessage(), QString("Načítání zrušeno: soubor neexistuje"));
}

void OlVeTester::tooManyRowsForAWorkbook()
{
    OlVe& w = *window;
    QByteArray lines;
    // 65537 rows are too many for a workbook, while the text format loads them all. The refused
    // save must not leave a partial long.xls behind.
    for (int r = 0; r < 65537; ++r)
        lines += QByteArray::number(r + 1) + ";N;F\n";
    QVERIFY(writeFile(path("long.csv"), lines));
    QVERIFY(w.loadFile(path("long.csv")));
    QVERIFY(!w.saveFile(path("long.xls")));
    QCOMPARE(w.statusBar()->currentMessage(), QString("Saving canceled: a workbook holds at most 65,535 rows"));
    QVERIFY(!QFile::exists(path("long.xls")));
}

// The library refuses a text longer than a workbook cell holds; the window
// tells that reason, and the previous file stays as it was.
void OlVeTester::textTooLongForAWorkbook()
{
    OlVe& w = *window;
    const QString book = path("long-text.xls");
    QVERIFY(w.saveFile(book));
    const QByteArray previous = readFile(book);
    // The character U+0159 is one UTF-16 unit but takes two bytes, so the test also shows that the
    // limit counts characters, not bytes.
    w.attendanceModel->setData(w.attendanceModel->index(0, 2), QString(65536, QChar(0x159)));
    QVERIFY(!w.saveFile(book));
    QCOMPARE(w.statusBar()->currentMessage(),
             QString("Saving canceled: a workbook cell holds at most 65,535 characters"));
    QCOMPARE(readFile(book), previous);
    QVERIFY(!QApplication::overrideCursor());

    // One character fewer fits.
    w.attendanceModel->setData(w.attendanceModel->index(0, 2), QString(65535, QChar(0x159)));
    QVERIFY(w.saveFile(book));
    QCOMPARE(w.statusBar()->currentMessage(), QString("File saved"));
}

void OlVeTester::reasonOfTheCallThatFailed_data()
{
    QTest::addColumn<QString>("name"); // opened for reading, in the test folder
    QTest::addColumn<int>("later");    // errno left by a later call
    QTest::addColumn<int>("expected");
    QTest::newRow("missing file, errno changed since") << "missing.mtr" << EIO << ENOENT;
    // An empty name stands for the test folder itself.
    QTest::newRow("folder, errno cleared since") << "" << 0 << EISDIR;
    QTest::newRow("opened: the device names none, errno tells") << "current.csv" << ENOSPC << ENOSPC;
}

// The reason of a failed Qt file call is the one the device recorded when
// it failed, not whatever errno later calls left.
void OlVeTester::reasonOfTheCallThatFailed()
{
    QFETCH(QString, name);
    QFETCH(int, later);
    QFETCH(int, expected);
    QFile file(name.isEmpty() ? dir.path() : path(name));
    // The result is ignored because two of the rows want the open to fail. The folder is opened
    // for writing too, since the system refuses that with EISDIR but lets a folder be opened for
    // reading.
    file.open(name.isEmpty() ? QIODevice::ReadWrite : QIODevice::ReadOnly);
    // Plays the later call that overwrites errno. It has to stand between the open and
    // fromDevice(); where the open succeeded the device has no error recorded, and this value is
    // the one reported.
    errno = later;
    const FileError error = FileError::fromDevice(file);
    QCOMPARE(int(error.problem), int(FileProblem::System));
    QCOMPARE(error.systemError, expected);
}

QTEST_MAIN(OlVeTester)
#include "tst_damagedfiles.moc"
