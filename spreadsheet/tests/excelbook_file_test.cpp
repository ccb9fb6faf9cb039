// Loading and saving files: workbooks made by LibreOffice, documents without
// a workbook, writing back into the loaded file, and failures.
#include "biff_builder.h"
#include "book/excelbook.h"
#include "expected_cells.h"
#include "store/compoundfile.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using MExcel::ExcelBook;
using MExcel::ExcelCell;
using MExcel::ExcelSheet;
using StoreTest::LocaleScope;
using StoreTest::ScratchDir;
using namespace ExpectedCells;

namespace {

const std::string FixturesDir = MEXCEL_FIXTURES_DIR;

// The wide form of UTF-8 text (the fixtures' sources are UTF-8).
std::wstring fromUtf8(const std::string& text)
{
    std::wstring wide;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = text[i];
        // The lead byte tells how many continuation bytes follow: none below 0x80, one below 0xE0,
        // two below 0xF0, otherwise three. Nothing checks the bytes, so the text must be whole,
        // valid UTF-8.
        const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three further bytes. "Č" is C4 8C: 0xC4 & 0x1F is 4, and (4 << 6) | 0x0C gives U+010C.
        wchar_t value = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            value = (value << 6) | (text[i + k] & 0x3F);
        wide.push_back(value);
        i += 1 + extra;
    }
    return wide;
}

// Reads the stream from the file itself, past ExcelBook, so that a test can see which records are
// really there. The checks are EXPECT because a gtest ASSERT needs a function returning void;
// after a failure the caller goes on with whatever was read.
MExcel::ByteVector workbookStream(const std::string& fileName)
{
    MExcel::CompoundFile file;
    MExcel::ByteVector bytes;
    EXPECT_TRUE(file.open(fileName));
    EXPECT_EQ(file.readFile("Workbook", bytes), MExcel::CompoundFile::Success);
    return bytes;
}

bool contains(const std::vector<std::uint16_t>& codes, std::uint16_t code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

} // namespace

TEST(ExcelBookFile, LoadsAnAttendanceListMadeByLibreOffice)
{
    // Work on a copy: loading opens the file for writing.
    ScratchDir dir;
    const std::string name = dir.file("attendance.xls");
    StoreTest::writeBytes(name, StoreTest::fileBytes(FixturesDir + "/attendance.xls"));
    // Taken before the load: only because the source holds these records does their absence after
    // the save mean anything.
    const auto source = BiffBuilder::codesOf(workbookStream(name));
    for (std::uint16_t skipped : {0x041E, 0x0018, 0x00FF}) // FORMAT, NAME, EXTSST
        EXPECT_TRUE(contains(source, skipped)) << std::hex << skipped;

    ExcelBook book;
    ASSERT_TRUE(book.load(name.c_str()));
    ASSERT_EQ(book.sheetCount(), 2u);
    EXPECT_STREQ(book.sheetName(0), "Prezence");
    EXPECT_STREQ(book.wideSheetName(1), L"Čísla");
    expectCells(book.sheet(0),
                {
                    {txt(L"Turnaj Olvenar – prezenční listina"), none, none, none, none, none},
                    {num(1), txt(L"Dvořák"), txt(L"Jiří"), num(1987), txt(L"TJ Sokol Žďár"), num(1)},
                    {num(2), txt(L"Nováková"), txt(L"Šárka"), none, txt(L"SK Řevnice"), num(2)},
                    {num(3), txt(L"Smith"), txt(L"John"), num(2001), none, num(1)},
                    {none, none, none, none, none, none},
                    {num(4), txt(L"Černý"), txt(L"Ondřej"), num(1999), txt(L"Club Müller"), num(3)},
                });
    // The formula cell holds no value of its own.
    expectCells(book.sheet(1),
                {
                    {num(12.5), num(0.125), num(12345.67), num(-3), num(1e10), txt(L"Ligy")},
                    {none, none, num(1), none, none, none},
                });
    EXPECT_EQ(book.sheet(0)->cell(1, 0)->intValue(), 1);

    // Saving writes back into the same file: the cells survive, the records
    // that were stepped over do not.
    book.sheet(0)->cell(6, 1)->setWideText(L"Přidaný");
    ASSERT_TRUE(book.save());
    // The book is still alive here, so save() itself must have brought the bytes into the file,
    // not the book's destructor.
    const auto saved = BiffBuilder::codesOf(workbookStream(name));
    for (std::uint16_t skipped : {0x041E, 0x0018, 0x00FF})
        EXPECT_FALSE(contains(saved, skipped)) << std::hex << skipped;
    ExcelBook again;
    ASSERT_TRUE(again.load(name.c_str()));
    ASSERT_EQ(again.sheetCount(), 2u);
    EXPECT_EQ(textOf(again.sheet(0)->cell(1, 4)), L"TJ Sokol Žďár");
    EXPECT_EQ(textOf(again.sheet(0)->cell(6, 1)), L"Přidaný");
    EXPECT_EQ(again.sheet(1)->cell(0, 2)->doubleValue(), 12345.67);
}

TEST(ExcelBookFile, LoadsALongListMadeByLibreOfficeCellForCell)
{
    ScratchDir dir;
    const std::string name = dir.file("long.xls");
    StoreTest::writeBytes(name, StoreTest::fileBytes(FixturesDir + "/attendance-long.xls"));
    // The constructor gives no result; the sheet count checked next is what shows that the load
    // worked.
    ExcelBook book(name.c_str());
    ASSERT_EQ(book.sheetCount(), 1u);
    ExcelSheet* sheet = book.sheet(0);

    std::ifstream csv(FixturesDir + "/attendance-long.csv");
    std::vector<std::vector<Expected>> rows;
    std::vector<std::wstring> texts; // keeps the expected texts alive
    // The expected cells are built from c_str() pointers into these strings. Growing the vector
    // would move the strings and leave the pointers dangling, so the room is reserved first: 120
    // rows of six fields need at most 720.
    texts.reserve(1000);
    for (std::string line; std::getline(csv, line);) {
        std::vector<Expected> row;
        std::stringstream fields(line);
        for (std::string field; std::getline(fields, field, ';');) {
            if (field.empty())
                row.push_back(none);
            else if (std::isdigit(static_cast<unsigned char>(field[0])))
                row.push_back(num(std::stod(field)));
            else
                row.push_back(txt(texts.emplace_back(fromUtf8(field)).c_str()));
        }
        // getline yields no field after a trailing separator, so "a;b;" gives two fields and an
        // empty line gives none. Filling up to six makes the missing ones expected blanks.
        row.resize(6, none);
        rows.push_back(row);
    }
    // Also catches a CSV that could not be opened, which would leave no rows to compare.
    ASSERT_EQ(rows.size(), 120u);
    expectCells(sheet, rows);
}

TEST(ExcelBookFile, ADocumentWithoutWorkbookLoadsWithNoSheets)
{
    ScratchDir dir;
    const std::string name = dir.file("other.doc");
    {
        // The inner scope ends the store object before the book opens the same file.
        MExcel::CompoundFile file;
        ASSERT_TRUE(file.create(name));
        ASSERT_EQ(file.makeFile("WordDocument"), MExcel::CompoundFile::Success);
    }
    ExcelBook book;
    // Two sheets beforehand, so that a count of zero shows the load replaced them. A compound
    // document without a workbook counts as loaded, unlike the files of the next test.
    book.create(2);
    ASSERT_TRUE(book.load(name.c_str()));
    EXPECT_EQ(book.sheetCount(), 0u);
    EXPECT_EQ(book.sheet(0), nullptr);
}

TEST(ExcelBookFile, FilesThatAreNoCompoundDocumentLeaveTheBookAsItWas)
{
    ScratchDir dir;
    const std::string text = dir.file("list.xls");
    // 2048 bytes are more than the 512-byte header of a compound document, so it is the content
    // that is wrong, not the length.
    StoreTest::writeBytes(text, MExcel::ByteVector(2048, 'x'));
    for (const std::string& name : {text, dir.file("missing.xls"), dir.path.string()}) {
        ExcelBook book;
        book.create(1);
        // The 9 is a mark: finding it after the failed load shows that the old sheet was kept, not
        // replaced by a blank one.
        book.sheet(0)->cell(0, 0)->setInt(9);
        EXPECT_FALSE(book.load(name.c_str())) << name;
        ASSERT_EQ(book.sheetCount(), 1u);
        EXPECT_EQ(book.sheet(0)->cell(0, 0)->intValue(), 9);
    }
    ExcelBook book;
    EXPECT_FALSE(book.load(nullptr));
}

TEST(ExcelBookFile, SavingReportsWhatTheStoreCouldNotWrite)
{
    ScratchDir dir;
    ExcelBook book;
    book.create(1);
    book.sheet(0)->cell(0, 0)->setText("x");
    EXPECT_FALSE(book.saveAs(dir.file("no/such/dir/list.xls").c_str()));
    EXPECT_FALSE(book.save()); // nothing open after a failed saveAs
    // On Linux this device exists but fails writes for lack of space, which is another failure
    // than the missing folder above.
    EXPECT_FALSE(book.saveAs("/dev/full"));
    EXPECT_FALSE(book.saveAs(nullptr));

    const std::string name = dir.file("list.xls");
    // The same book after four failed saves: its cells are still there to be written.
    ASSERT_TRUE(book.saveAs(name.c_str()));
    ExcelBook loaded;
    ASSERT_TRUE(loaded.load(name.c_str()));
    EXPECT_STREQ(loaded.sheet(0)->cell(0, 0)->textValue(), "x");
}

TEST(ExcelBookFile, FileNamesAreTextOfTheCurrentLocale)
{
    LocaleScope utf8("C.UTF-8");
    if (!utf8.ok)
        GTEST_SKIP() << "no C.UTF-8 locale";
    ScratchDir dir;
    // A hex escape runs on as long as hex digits follow; "i" and "k" are none, so the escapes end
    // where they should.
    const std::string name = dir.file("p\xC5\x99ihl\xC3\xA1\xC5\xA1ky.xls"); // přihlášky.xls in UTF-8
    ExcelBook book;
    book.create(1);
    book.sheet(0)->cell(0, 0)->setInt(3);
    EXPECT_TRUE(book.saveAs(name.c_str()));
    EXPECT_TRUE(std::filesystem::exists(name));
    ExcelBook loaded;
    EXPECT_TRUE(loaded.load(name.c_str()));
    EXPECT_EQ(loaded.sheet(0)->cell(0, 0)->intValue(), 3);
}
