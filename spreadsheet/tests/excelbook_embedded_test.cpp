// Worksheets that hold an embedded substream (a chart with its own BOF ...
// EOF): every sheet of the book loads, and survives a save.
#include "biff_builder.h"
#include "book/excelbook.h"
#include "expected_cells.h"
#include "store/compoundfile.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace BiffBuilder;
using namespace ExpectedCells;
using MExcel::ExcelBook;
using StoreTest::ScratchDir;

namespace {

const std::string FixturesDir = MEXCEL_FIXTURES_DIR;

Bytes globals(const std::vector<std::string>& sheetNames)
{
    Bytes bytes = bof(0x0005);
    for (const std::string& name : sheetNames)
        append(bytes, boundSheetRecord(0, name));
    append(bytes, sstRecord({}, false));
    append(bytes, eof());
    return bytes;
}

// A worksheet with the integer `value` at row 0, column 0 and `inner` behind
// its cells; `closed` false leaves the sheet without its EOF.
Bytes worksheet(std::uint32_t value, const Bytes& inner = {}, bool closed = true)
{
    Bytes bytes = bof(0x0010);
    append(bytes, dimensionsRecord(0, 1, 0, 1));
    append(bytes, rowRecord(0, 1));
    append(bytes, rkRecord(0, 0, (value << 2) | 2));
    append(bytes, dbCellRecord({0}));
    append(bytes, inner);
    if (closed) {
        append(bytes, record(0x023E, filled(18)));
        append(bytes, eof());
    }
    return bytes;
}

Bytes chart()
{
    Bytes bytes = bof(0x0020);
    append(bytes, record(0x1001, {1, 0}));
    append(bytes, bof(0x0020)); // nested: its EOF does not end the chart
    append(bytes, record(0x1002, filled(8)));
    append(bytes, eof());
    append(bytes, record(0x1033, {}));
    append(bytes, eof());
    return bytes;
}

std::size_t countOf(const std::vector<std::uint16_t>& codes, std::uint16_t code)
{
    return static_cast<std::size_t>(std::count(codes.begin(), codes.end(), code));
}

std::vector<std::uint16_t> workbookCodes(const std::string& fileName)
{
    MExcel::CompoundFile file;
    MExcel::ByteVector bytes;
    EXPECT_TRUE(file.open(fileName));
    EXPECT_EQ(file.readFile("Workbook", bytes), MExcel::CompoundFile::Success);
    return codesOf(Bytes(bytes.begin(), bytes.end()));
}

} // namespace

TEST(ExcelBookEmbedded, SheetsBehindAWorksheetWithAChartLoadAndSave)
{
    Bytes stream = globals({"One", "Two", "Three"});
    append(stream, worksheet(1, chart()));
    append(stream, worksheet(2));
    append(stream, worksheet(3));

    ExcelBook book;
    book.loadStream(stream.data(), stream.size());
    ASSERT_EQ(book.sheetCount(), 3u);
    MExcel::ByteVector saved;
    ASSERT_TRUE(book.streamBytes(saved));
    ExcelBook again;
    again.loadStream(saved.data(), saved.size());
    for (ExcelBook* b : {&book, &again}) {
        ASSERT_EQ(b->sheetCount(), 3u);
        const char* names[] = {"One", "Two", "Three"};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_STREQ(b->sheetName(i), names[i]);
            expectCells(b->sheet(i), {{num(double(i + 1))}});
        }
    }
    // The chart itself is not kept: the saved stream holds the four BOFs of
    // the globals and the sheets.
    EXPECT_EQ(countOf(codesOf(Bytes(saved.begin(), saved.end())), 0x0809), 4u);
}

TEST(ExcelBookEmbedded, AnEmbeddedSubstreamWithoutEofEndsTheSheetList)
{
    // The chart takes the rest of the stream, and no read goes past it.
    Bytes unclosedChart = bof(0x0020);
    append(unclosedChart, recordWithLength(0x1001, 30, {1, 0}));
    Bytes stream = globals({"One", "Two"});
    append(stream, worksheet(5, unclosedChart, false));

    ExcelBook book;
    book.loadStream(stream.data(), stream.size());
    ASSERT_EQ(book.sheetCount(), 1u);
    EXPECT_STREQ(book.sheetName(0), "One");
    expectCells(book.sheet(0), {{num(5)}});
}

TEST(ExcelBookEmbedded, LibreOfficeBookWithAChartOnItsFirstSheet)
{
    // Made by fixtures/make_uno_fixtures.py: the chart is a substream inside
    // the first worksheet.
    ScratchDir dir;
    const std::string name = dir.file("chart.xls");
    StoreTest::writeBytes(name, StoreTest::fileBytes(FixturesDir + "/chart.xls"));
    EXPECT_EQ(countOf(workbookCodes(name), 0x0809), 5u);

    ExcelBook book;
    ASSERT_TRUE(book.load(name.c_str()));
    auto expectBook = [](ExcelBook& loaded) {
        ASSERT_EQ(loaded.sheetCount(), 3u);
        // LibreOffice stores names within Latin-1 narrow.
        EXPECT_STREQ(loaded.sheetName(0), "V\xFDsledky");
        EXPECT_STREQ(loaded.sheetName(1), "Druh\xFD");
        EXPECT_STREQ(loaded.wideSheetName(2), L"Třetí");
        expectCells(loaded.sheet(0),
                    {
                        {txt(L"Hráč"), txt(L"Body")},
                        {txt(L"Dvořák"), num(12)},
                        {txt(L"Černý"), num(7)},
                        {txt(L"Žák"), num(9.5)},
                    });
        expectCells(loaded.sheet(1),
                    {
                        {num(1), num(2), num(3)},
                        {txt(L"Šťastná"), none, num(4.25)},
                    });
        expectCells(loaded.sheet(2), {{txt(L"Poslední")}, {num(65536)}});
    };
    expectBook(book);

    ASSERT_TRUE(book.save());
    EXPECT_EQ(countOf(workbookCodes(name), 0x0809), 4u);
    ExcelBook again;
    ASSERT_TRUE(again.load(name.c_str()));
    expectBook(again);
}
