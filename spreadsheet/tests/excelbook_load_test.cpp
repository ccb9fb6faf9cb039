// Parsing a "Workbook" stream into sheets and grids, damaged streams included.
#include "biff_builder.h"
#include "book/excelbook.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace BiffBuilder;
using MExcel::ExcelBook;

namespace {

// The globals substream: BOF of type 0x0005, one BOUNDSHEET per name, the string table, EOF. Every
// BOUNDSHEET gets the same 0 as its first argument, so only their order can pair the names with
// the worksheets that follow.
Bytes globals(const std::vector<std::string>& sheetNames, const Bytes& sst = sstRecord({}, false))
{
    Bytes bytes = bof(0x0005);
    for (const std::string& name : sheetNames)
        append(bytes, boundSheetRecord(0, name));
    append(bytes, sst);
    append(bytes, eof());
    return bytes;
}

// The ends are exclusive: endRow 4 and endColumn 5 declare rows 0 to 3 and columns 0 to 4. There
// is one ROW record, for row 0, whatever rows the cells lie in, so cells of other rows arrive
// without one.
Bytes worksheet(std::uint32_t endRow, std::uint16_t endColumn, const Bytes& cells)
{
    Bytes bytes = bof(0x0010);
    append(bytes, dimensionsRecord(0, endRow, 0, endColumn));
    append(bytes, rowRecord(0, endColumn));
    append(bytes, cells);
    append(bytes, dbCellRecord({0}));
    append(bytes, eof());
    return bytes;
}

// The last byte says how to read the one before it: with 0 it is a truth value, with 1 an error
// code.
Bytes boolErrRecord(std::uint16_t row, std::uint16_t column, std::uint8_t value, std::uint8_t isError)
{
    Bytes d = cellHeader(row, column);
    d.push_back(value);
    d.push_back(isError);
    return record(0x0205, d);
}

// One row's run of RK values, each behind a 16-bit format index, closed by the last column: two
// values from column 1 end at column 2. The list must not be empty, or the last column would lie
// before the first.
Bytes mulRkRecord(std::uint16_t row, std::uint16_t firstColumn, const std::vector<std::uint32_t>& rks)
{
    Bytes d;
    put16(d, row);
    put16(d, firstColumn);
    for (std::uint32_t rk : rks) {
        put16(d, 0);
        put32(d, rk);
    }
    put16(d, firstColumn + static_cast<std::uint32_t>(rks.size()) - 1);
    return record(0x00BD, d);
}

// Drops the result of loadStream; the tests using it judge by the sheets they find.
void load(ExcelBook& book, const Bytes& stream)
{
    book.loadStream(stream.data(), stream.size());
}

} // namespace

TEST(ExcelBookLoad, CellRecordsBecomeCellsOfTheirKind)
{
    Bytes cells;
    // In an RK value bit 0 means hundredths, bit 1 means an integer, and the other 30 bits hold
    // the number. 22 is binary 10110: bit 1 is set and 22 >> 2 is 5.
    append(cells, rkRecord(0, 0, 22));                    // integer 5
    // Bit 1 is clear, so the upper 30 bits are the top of a double: 0x4062C000 is 150.0, and bit 0
    // divides it by 100.
    append(cells, rkRecord(0, 1, 0x4062C001));            // 1.5 (scaled double)
    append(cells, rkRecord(0, 2, 603));                   // 150 hundredths: 1.5
    append(cells, rkRecord(0, 3, (1250u << 2) | 3));      // 1250 hundredths: 12.5
    // Hundredths that divide evenly become an integer cell, while the 1250 above stays a double.
    append(cells, rkRecord(0, 4, (15000u << 2) | 3));     // 15000 hundredths: the integer 150
    append(cells, mulRkRecord(1, 1, {0x16, 0x40000000})); // 5 and 2.0 from column 1
    double pi = 3.14159;
    std::uint64_t bits;
    std::memcpy(&bits, &pi, sizeof bits);
    append(cells, numberRecord(2, 0, bits));
    append(cells, labelSstRecord(2, 1, 0));          // "Žák"
    append(cells, labelSstRecord(2, 2, 1));          // an empty string
    append(cells, labelSstRecord(2, 3, 7));          // beyond the table
    append(cells, boolErrRecord(3, 0, 1, 0));        // TRUE
    append(cells, boolErrRecord(3, 1, 0x07, 1));     // #DIV/0!
    append(cells, record(0x0201, cellHeader(3, 2))); // BLANK
    // The grid must grow for this cell although the Dimensions end at row 4; hence the 40001 rows
    // below.
    append(cells, rkRecord(40000, 0, 0x1E));         // outside the Dimensions: 7
    // BIFF8 columns end at 255. The column count below stays 5, so this cell must not widen the
    // sheet.
    append(cells, rkRecord(0, 300, 0x1E));           // beyond the last column: dropped
    Bytes stream = globals({"A"}, sstRecord({L"Žák", L""}, true));
    append(stream, worksheet(4, 5, cells));

    ExcelBook book;
    load(book, stream);
    ASSERT_EQ(book.sheetCount(), 1u);
    MExcel::ExcelSheet* sheet = book.sheet(0);
    EXPECT_EQ(sheet->rowCount(), 40001u);
    EXPECT_EQ(sheet->columnCount(), 5u);
    const struct {
        std::size_t row, column;
        int type;
        double value;
    } cases[] = {
        {0, 0, MExcel::CellInt, 5},       {0, 1, MExcel::CellDouble, 1.5},  {0, 2, MExcel::CellDouble, 1.5},
        {0, 3, MExcel::CellDouble, 12.5}, {0, 4, MExcel::CellInt, 150},     {1, 0, MExcel::CellUndefined, 0},
        {1, 1, MExcel::CellInt, 5},       {1, 2, MExcel::CellDouble, 2.0},  {2, 0, MExcel::CellDouble, 3.14159},
        {2, 2, MExcel::CellUndefined, 0}, {2, 3, MExcel::CellUndefined, 0}, {3, 0, MExcel::CellInt, 1},
        {3, 1, MExcel::CellUndefined, 0}, {3, 2, MExcel::CellUndefined, 0}, {40000, 0, MExcel::CellInt, 7},
    };
    // An undefined cell reads as 0, so the value alone would not tell it from a stored zero; the
    // type is compared too.
    for (const auto& c : cases) {
        const MExcel::ExcelCell* cell = sheet->cell(c.row, c.column);
        EXPECT_EQ(cell->type(), c.type) << c.row << "," << c.column;
        EXPECT_EQ(cell->doubleValue(), c.value) << c.row << "," << c.column;
    }
    EXPECT_STREQ(sheet->cell(2, 1)->wideTextValue(), L"Žák");
}

TEST(ExcelBookLoad, SubstreamsOfOtherSheetsArePassedOverAndTheirNamesDropped)
{
    Bytes stream = bof(0x0005);
    append(stream, boundSheetRecord(0, "One"));
    append(stream, boundSheetRecord(0, "Chart", 2));
    append(stream, boundSheetRecord(0, "Module", 6));
    append(stream, boundSheetRecord(0, "Two"));
    append(stream, sstRecord({}, false));
    append(stream, eof());
    append(stream, worksheet(1, 1, rkRecord(0, 0, 0x06)));
    // The first EOF closes only the inner substream, so the reader has to count the nesting. If it
    // took the chart sheet as ended there, the record and the EOF that follow would be left over
    // outside any sheet.
    append(stream, bof(0x0020)); // a chart sheet, holding a substream of its own
    append(stream, bof(0x0020));
    append(stream, eof());
    append(stream, record(0x1033, {}));
    append(stream, eof());
    append(stream, bof(0x0006)); // a module
    append(stream, eof());
    // The fourth substream but the second worksheet: it must be called "Two", which works only if
    // the names of the chart and the module are dropped along with their substreams.
    append(stream, worksheet(1, 1, rkRecord(0, 0, 0x0A)));
    ExcelBook book;
    load(book, stream);
    MExcel::ByteVector bytes;
    ASSERT_TRUE(book.streamBytes(bytes));
    ExcelBook again;
    again.loadStream(bytes.data(), bytes.size());
    // The reloaded copy is held to the same checks, so the saved stream must not bring back the
    // dropped names either.
    for (ExcelBook* b : {&book, &again}) {
        ASSERT_EQ(b->sheetCount(), 2u);
        EXPECT_STREQ(b->sheetName(0), "One");
        EXPECT_STREQ(b->sheetName(1), "Two");
        EXPECT_EQ(b->globalRecords().boundSheets.size(), 2u);
        EXPECT_EQ(b->sheet(0)->cell(0, 0)->intValue(), 1);
        EXPECT_EQ(b->sheet(1)->cell(0, 0)->intValue(), 2);
    }
}

TEST(ExcelBookLoad, WorksheetsWithoutBoundSheetGetFreeNames)
{
    Bytes stream = globals({"Sheet2"});
    for (int i = 0; i < 3; ++i)
        append(stream, worksheet(1, 1, rkRecord(0, 0, 0x06)));
    ExcelBook book;
    load(book, stream);
    ASSERT_EQ(book.sheetCount(), 3u);
    EXPECT_STREQ(book.sheetName(0), "Sheet2");
    // The lowest free number is used, not the sheet's position: "Sheet2" is taken, so the second
    // sheet becomes "Sheet1" and the third, with both in use, "Sheet3".
    EXPECT_STREQ(book.sheetName(1), "Sheet1");
    EXPECT_STREQ(book.sheetName(2), "Sheet3");
}

TEST(ExcelBookLoad, DamagedStreamsStayWithinTheirBytes)
{
    Bytes full = globals({"A"}, sstRecord({L"abc"}, false));
    append(full, worksheet(2, 2, labelSstRecord(1, 1, 0)));
    // Every prefix of a sound stream, and streams that are no workbook.
    for (std::size_t cut = 0; cut <= full.size(); ++cut) {
        ExcelBook book;
        book.loadStream(full.data(), cut);
        // The whole stream has one sheet, so no prefix of it may yield more.
        EXPECT_LE(book.sheetCount(), 1u);
        if (book.sheetCount() == 1) {
            EXPECT_NE(book.sheetName(0), nullptr);
        }
    }
    ExcelBook book;
    load(book, full);
    ASSERT_EQ(book.sheetCount(), 1u);
    EXPECT_STREQ(book.sheet(0)->cell(1, 1)->textValue(), "abc");
    // The book holds a sheet at this point, so the zero below shows that a null stream empties it,
    // whatever length is given.
    book.loadStream(nullptr, 10);
    EXPECT_EQ(book.sheetCount(), 0u);
    // Read as a record header, these bytes give code 0x7878 and a length of 30840, far beyond the
    // 100 bytes present.
    const Bytes text(100, 'x');
    load(book, text);
    EXPECT_EQ(book.sheetCount(), 0u);
}

TEST(ExcelBookLoad, GlobalsWithoutEofEndAtTheFirstWorksheet)
{
    Bytes stream = globals({"One", "Two"});
    // An EOF record is four bytes, 0A 00 00 00: the code and a zero length. The check makes sure
    // that the cut below removes exactly this record.
    ASSERT_EQ(stream[stream.size() - 4], 0x0A);
    stream.resize(stream.size() - 4); // the globals' EOF is lost
    append(stream, worksheet(1, 1, rkRecord(0, 0, 0x06)));
    append(stream, worksheet(1, 1, rkRecord(0, 0, 0x0A)));
    ExcelBook book;
    load(book, stream);
    ASSERT_EQ(book.sheetCount(), 2u);
    EXPECT_STREQ(book.sheetName(1), "Two");
    // With its EOF lost, the globals must end at the next BOF; otherwise the first worksheet would
    // be swallowed and the values would shift.
    EXPECT_EQ(book.sheet(1)->cell(0, 0)->intValue(), 2);

    // Saved again, the globals are globals: the same two sheets come back.
    MExcel::ByteVector bytes;
    ASSERT_TRUE(book.streamBytes(bytes));
    ExcelBook again;
    again.loadStream(bytes.data(), bytes.size());
    ASSERT_EQ(again.sheetCount(), 2u);
    EXPECT_EQ(again.sheet(0)->cell(0, 0)->intValue(), 1);
}

TEST(ExcelBookLoad, ASheetWithoutDbCellLoadsAsOneRunOfCells)
{
    // As LibreOffice writes sheets: ROW records and cells, no INDEX, no DBCELL.
    constexpr std::uint16_t Rows = 3000;
    Bytes stream = globals({"Run"}, sstRecord({L"Řepa"}, true));
    append(stream, bof(0x0010));
    // Declares columns 0 to 2, while the strings below lie in column 3, so the sheet has to widen
    // to four columns.
    append(stream, dimensionsRecord(0, Rows, 0, 3));
    for (std::uint16_t r = 0; r < Rows; ++r)
        append(stream, rowRecord(r, 3));
    for (std::uint16_t r = 0; r < Rows; ++r) {
        // Shifting by two and setting bit 1 makes an integer RK: row 2999 gives 11998, which reads
        // back as 2999.
        append(stream, rkRecord(r, 0, (std::uint32_t(r) << 2) | 2));
        append(stream, mulRkRecord(r, 1, {0x16, 0x40000000}));
        if (r % 7 == 0)
            append(stream, labelSstRecord(r, 3, 0));
    }
    append(stream, eof());
    ExcelBook book;
    load(book, stream);
    ASSERT_EQ(book.sheetCount(), 1u);
    MExcel::ExcelSheet* sheet = book.sheet(0);
    ASSERT_EQ(sheet->rowCount(), std::size_t(Rows));
    ASSERT_EQ(sheet->columnCount(), 4u);
    for (std::size_t r = 0; r < Rows; ++r) {
        ASSERT_EQ(sheet->cell(r, 0)->intValue(), int(r)) << r;
        ASSERT_EQ(sheet->cell(r, 1)->intValue(), 5) << r;
        ASSERT_EQ(sheet->cell(r, 2)->doubleValue(), 2.0) << r;
        ASSERT_EQ(sheet->cell(r, 3)->type(), r % 7 == 0 ? MExcel::CellWideText : MExcel::CellUndefined) << r;
    }
    // The row block itself must exist, as at(0) throws otherwise, but its cell list stays empty,
    // so the cells are not held twice.
    EXPECT_TRUE(book.worksheetRecords()[0].cellTable.rowBlocks.at(0).cells.empty())
        << "the cells went into the grid, not into the records";
}
