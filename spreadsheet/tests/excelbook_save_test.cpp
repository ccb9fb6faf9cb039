// Saving: grids to records, stream positions, the bytes of the stream, and
// values coming back unchanged.
#include "biff/rk.h"
#include "biff_builder.h"
#include "book/excelbook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using BiffBuilder::get16;
using BiffBuilder::get32;
using MExcel::ByteVector;
using MExcel::ExcelBook;
using MExcel::Worksheet;
using CellBlock = Worksheet::CellTable::RowBlock::CellBlock;

namespace {

// The codes of the records from offset to the end of the stream, with their
// offsets.
std::vector<std::pair<std::size_t, std::uint16_t>> recordsFrom(const ByteVector& bytes, std::size_t offset)
{
    // Each record has a four-byte header, a 16-bit code and a 16-bit body size, so the next record
    // starts 4 + size bytes on. A BOF at 748 with a 16-byte body leads to 768. The walk ends when
    // fewer than four bytes are left for a header.
    std::vector<std::pair<std::size_t, std::uint16_t>> records;
    while (offset + 4 <= bytes.size()) {
        records.emplace_back(offset, get16(bytes, offset));
        offset += 4 + get16(bytes, offset + 2);
    }
    return records;
}

// Lists records rather than cells: a MULRK that covers three cells gives one code, and empty cells
// give none. The tests call save() first, so that the records match the grid.
std::vector<std::uint16_t> codesOf(const ExcelBook& book, std::size_t sheet)
{
    std::vector<std::uint16_t> codes;
    for (const auto& block : book.worksheetRecords()[sheet].cellTable.rowBlocks)
        for (const auto& cell : block.cells)
            codes.push_back(static_cast<std::uint16_t>(cell.code()));
    return codes;
}

// EXPECT_TRUE is used because ASSERT_TRUE cannot stand in a function that returns a value. After a
// failed save the test therefore goes on with whatever is in the buffer.
ByteVector save(ExcelBook& book)
{
    ByteVector bytes;
    EXPECT_TRUE(book.streamBytes(bytes));
    return bytes;
}

} // namespace

TEST(ExcelBookSave, OneIntegerGivesAn880ByteStreamWithItsPositions)
{
    ExcelBook book;
    book.create(1);
    book.sheet(0)->cell(0, 0)->setInt(1);
    const ByteVector bytes = save(book);
    // The total is 748 bytes of globals and 132 bytes for the one sheet, which begins right behind
    // them.
    ASSERT_EQ(bytes.size(), 880u);
    EXPECT_EQ(book.globalRecords().boundSheets[0].bofPosition, 748u);

    const auto records = recordsFrom(bytes, 748);
    // The distances give the record sizes with their headers: BOF 20, INDEX 24, DIMENSIONS 18, ROW
    // 20, RK 14, DBCELL 10, WINDOW2 22 and EOF 4, together 132. A change in the size of any record
    // moves all that follow it.
    const std::vector<std::pair<std::size_t, std::uint16_t>> expected
        = {{748, 0x0809}, {768, 0x020B}, {792, 0x0200}, {810, 0x0208},
           {830, 0x027E}, {844, 0x00D7}, {854, 0x023E}, {876, 0x000A}};
    EXPECT_EQ(records, expected);
    // The slot follows the 4-byte header and 16 bytes of fixed fields, at 788, and holds the
    // position of the DBCELL in the stream.
    EXPECT_EQ(get32(bytes, 768 + 4 + 16), 844u); // the INDEX slot
    // The offset counts backwards from the DBCELL to the first ROW of its block: 844 - 810 = 34,
    // one ROW of 20 bytes and one RK of 14.
    EXPECT_EQ(get32(bytes, 844 + 4), 34u);       // DBCELL first-row offset
    EXPECT_EQ(get16(bytes, 844 + 8), 0u);        // its one cell offset
    // The value follows the row, column and format fields of two bytes each, hence the 6 after the
    // header.
    EXPECT_EQ(get32(bytes, 830 + 4 + 6), std::uint32_t(MExcel::Rk::fromInt(1)));
    // The globals name the sheet's BOF position in its BOUNDSHEET.
    const auto globalsRecords = recordsFrom(ByteVector(bytes.begin(), bytes.begin() + 748), 0);
    // Zero can stand for "not found" because the BOF of the globals lies at offset 0, so no
    // BOUNDSHEET can start there.
    std::size_t boundSheetAt = 0;
    for (const auto& record : globalsRecords)
        if (record.second == 0x0085)
            boundSheetAt = record.first;
    ASSERT_NE(boundSheetAt, 0u);
    EXPECT_EQ(get32(bytes, boundSheetAt + 4), 748u);
}

TEST(ExcelBookSave, ASecondRowGivesTheDbCellOffsetsOfEachRow)
{
    ExcelBook book;
    book.create(1);
    book.sheet(0)->cell(0, 0)->setInt(1);
    book.sheet(0)->cell(1, 0)->setInt(2);
    save(book);
    const auto& block = book.worksheetRecords()[0].cellTable.rowBlocks.at(0);
    EXPECT_EQ(block.rows.size(), 2u);
    // The distance from the DBCELL back to the first ROW covers two ROW records and two RK
    // records: 2 * 20 + 2 * 14 = 68.
    EXPECT_EQ(block.dbCell.firstRowOffset, 68u);
    // The first entry counts from the end of the first ROW to the first cell record, which is the
    // 20 bytes of the second ROW. The second entry counts from the first cell of row 0 to the
    // first cell of row 1, one RK of 14 bytes.
    EXPECT_EQ(block.dbCell.cellOffsets, (std::vector<std::int16_t>{20, 14}));
}

TEST(ExcelBookSave, SheetWithoutValuesKeepsItsGridSizeInEmptyBlocks)
{
    // A row block spans 32 grid rows, and a started block counts as a whole one: 70 rows are 32 +
    // 32 + 6 and give three blocks.
    const struct {
        std::size_t rows;
        std::size_t blocks;
    } cases[] = {{0, 0}, {1, 1}, {32, 1}, {33, 2}, {70, 3}};
    for (const auto& c : cases) {
        // Asking for a cell is enough to grow the grid, without giving it a value. Column 4
        // therefore yields an endColumn of 5, one past the last column.
        ExcelBook book;
        book.create(1);
        if (c.rows > 0)
            book.sheet(0)->cell(c.rows - 1, 4);
        save(book);
        const Worksheet& worksheet = book.worksheetRecords()[0];
        EXPECT_EQ(worksheet.index.firstRow, 0u);
        EXPECT_EQ(worksheet.index.endRow, c.rows);
        EXPECT_EQ(worksheet.dimensions.firstRow, 0u);
        EXPECT_EQ(worksheet.dimensions.endRow, c.rows);
        EXPECT_EQ(worksheet.dimensions.firstColumn, 0);
        EXPECT_EQ(worksheet.dimensions.endColumn, c.rows > 0 ? 5 : 0);
        ASSERT_EQ(worksheet.cellTable.rowBlocks.size(), c.blocks) << c.rows;
        // The INDEX has one slot even when the sheet has no row block at all.
        EXPECT_EQ(worksheet.index.blockOffsets.size(), std::max<std::size_t>(c.blocks, 1));
        for (const auto& block : worksheet.cellTable.rowBlocks) {
            EXPECT_TRUE(block.rows.empty());
            // With no cell offsets the DBCELL is its 4-byte header and the 4-byte first-row
            // offset. The const_cast is there because recordSize() is called on a block reached
            // through a const reference.
            EXPECT_EQ(const_cast<Worksheet::CellTable::RowBlock::DBCell&>(block.dbCell).recordSize(), 8u);
        }
    }
}

TEST(ExcelBookSave, NumbersBecomeRkMulRkOrNumberRecords)
{
    // The length of doubles sets the number of cells. A NaN takes the integer at the same index of
    // ints, where other entries are mere filler. NaN is free to act as the marker because a save
    // refuses it as a number.
    const struct {
        std::vector<double> doubles; // NaN: an integer cell of the int value below
        std::vector<int> ints;
        std::vector<std::uint16_t> codes;
    } cases[] = {
        // 1, 2, 3: one MULRK; a lone integer: RK.
        {{NAN, NAN, NAN}, {1, 2, 3}, {0x00BD}},
        {{NAN}, {7}, {0x027E}},
        // An integer beside a double: two records.
        {{NAN, 1.5}, {1, 0}, {0x027E, 0x027E}},
        // 1.5 passes the RK test, 0.125 does not.
        {{1.5, 0.125}, {}, {0x027E, 0x0203}},
        {{1.5, 2.0, -2.5}, {}, {0x00BD}},
        // Passes the test but has no exact RK form; out-of-range integers.
        {{12345.67}, {}, {0x0203}},
        {{NAN, NAN, NAN}, {536870912, 5, 6}, {0x0203, 0x00BD}},
        {{NAN}, {-536870913}, {0x0203}},
        {{NAN, NAN}, {536870911, -536870912}, {0x00BD}},
    };
    for (const auto& c : cases) {
        ExcelBook book;
        book.create(1);
        for (std::size_t i = 0; i < c.doubles.size(); ++i) {
            if (std::isnan(c.doubles[i]))
                book.sheet(0)->cell(0, i)->setInt(c.ints[i]);
            else
                book.sheet(0)->cell(0, i)->setDouble(c.doubles[i]);
        }
        const ByteVector bytes = save(book);
        // Neighbouring cells of one kind that fit RK share a MULRK, and two are enough. An integer
        // fits within -536870912 .. 536870911, so 536870912, 5, 6 gives a NUMBER for the first and
        // one MULRK for the other two.
        EXPECT_EQ(codesOf(book, 0), c.codes);

        // Every value loads back as the same value.
        ExcelBook loaded;
        loaded.loadStream(bytes.data(), bytes.size());
        ASSERT_EQ(loaded.sheetCount(), 1u);
        for (std::size_t i = 0; i < c.doubles.size(); ++i) {
            const MExcel::ExcelCell* cell = loaded.sheet(0)->cell(0, i);
            // An integer must come back exactly even when it was stored as a NUMBER, and be
            // readable as a double as well.
            if (std::isnan(c.doubles[i])) {
                EXPECT_EQ(cell->intValue(), c.ints[i]);
                EXPECT_EQ(cell->doubleValue(), double(c.ints[i]));
            } else {
                // The type is checked too: 2.0 is saved in RK form like an integer, yet has to
                // load as a double.
                EXPECT_EQ(cell->type(), MExcel::CellDouble);
                EXPECT_EQ(cell->doubleValue(), c.doubles[i]);
            }
        }
    }
    // The run starts at column 2 to show that the MULRK keeps its true columns. The two empty
    // cells before it give no records, so it is the first cell record of the block.
    ExcelBook book;
    book.create(1);
    book.sheet(0)->cell(0, 2)->setInt(1);
    book.sheet(0)->cell(0, 3)->setInt(2);
    book.sheet(0)->cell(0, 4)->setInt(3);
    save(book);
    const CellBlock& mulRk = book.worksheetRecords()[0].cellTable.rowBlocks[0].cells.at(0);
    EXPECT_EQ(mulRk.get<CellBlock::MulRK>()->firstColumn, 2);
    // lastColumn is the last column itself, unlike endColumn in the DIMENSIONS, which is one past
    // it: columns 2 to 4 hold three entries.
    EXPECT_EQ(mulRk.get<CellBlock::MulRK>()->lastColumn, 4);
    EXPECT_EQ(mulRk.get<CellBlock::MulRK>()->entries.size(), 3u);
}

TEST(ExcelBookSave, SharedStringsInOrderOfFirstUseWithKindsApart)
{
    // The same three letters are stored as narrow and as wide text, on both sheets, to show that
    // the table spans the whole book but does not merge the two kinds.
    ExcelBook book;
    book.create(2);
    book.sheet(0)->cell(0, 0)->setText("abc");
    book.sheet(0)->cell(0, 1)->setText("abc");
    book.sheet(0)->cell(1, 0)->setWideText(L"abc");
    book.sheet(1)->cell(0, 0)->setText("abc");
    book.sheet(1)->cell(0, 1)->setWideText(L"Říha");
    save(book);
    const auto& sst = book.globalRecords().sst;
    // The total counts the cells that use a string, the unique count the table entries: five text
    // cells share three strings.
    EXPECT_EQ(sst.totalCount, 5u);
    EXPECT_EQ(sst.uniqueCount, 3u);
    ASSERT_EQ(sst.strings.size(), 3u);
    // Flag 0 marks a string kept as single bytes and flag 1 one kept as 16-bit units, which
    // decides whether narrow or wide holds its text.
    EXPECT_EQ(sst.strings[0].flags, 0);
    EXPECT_EQ(std::string(sst.strings[0].narrow.begin(), sst.strings[0].narrow.end()), "abc");
    EXPECT_EQ(sst.strings[1].flags, 1);
    EXPECT_EQ(std::wstring(sst.strings[1].wide.begin(), sst.strings[1].wide.end()), L"abc");
    EXPECT_EQ(std::wstring(sst.strings[2].wide.begin(), sst.strings[2].wide.end()), L"Říha");
    std::vector<std::size_t> indexes;
    for (const auto& worksheet : book.worksheetRecords())
        for (const auto& block : worksheet.cellTable.rowBlocks)
            for (const auto& cell : block.cells)
                indexes.push_back(cell.get<CellBlock::LabelSST>()->sstIndex);
    // Cells are visited sheet by sheet and row by row. Sheet 0 gives 0, 0 and then 1 for the wide
    // abc; sheet 1 uses entry 0 again and adds entry 2.
    EXPECT_EQ(indexes, (std::vector<std::size_t>{0, 0, 1, 0, 2}));
}

TEST(ExcelBookSave, OnlyTheFirstSheetIsSelectedAndDimensionsTakeTheSmallestColumn)
{
    ExcelBook book;
    book.create(2);
    // Row 0 starts at column 3 but row 1 at column 0, so the smallest column has to be sought over
    // all rows. The value in column 3 sets endColumn to 4.
    book.sheet(0)->cell(0, 3)->setInt(1);
    book.sheet(0)->cell(1, 0)->setInt(1);
    book.sheet(1)->cell(2, 5)->setInt(1);
    save(book);
    const auto& first = book.worksheetRecords()[0];
    const auto& second = book.worksheetRecords()[1];
    EXPECT_EQ(std::uint16_t(first.window2.options), 0x06B6);
    // The two option words differ in the bit 0x0200 alone, which marks a sheet as selected: 0x06B6
    // - 0x04B6 = 0x0200.
    EXPECT_EQ(std::uint16_t(second.window2.options), 0x04B6);
    EXPECT_EQ(first.dimensions.firstColumn, 0);
    EXPECT_EQ(first.dimensions.endColumn, 4);
    // The empty rows 0 and 1 above the only value are left out, whereas a sheet with no values at
    // all starts at row 0.
    EXPECT_EQ(second.dimensions.firstRow, 2u);
    EXPECT_EQ(second.dimensions.firstColumn, 5);
    EXPECT_EQ(second.index.firstRow, 2u);
}

TEST(ExcelBookSave, EveryIndexSlotPointsAtItsOwnDbCell)
{
    ExcelBook book;
    book.create(2);
    // Sheet 2: 33 grid rows with row 0 empty give two row blocks; each keeps
    // its slot.
    for (int r = 0; r < 100; ++r)
        book.sheet(0)->cell(r, r % 7)->setText(("name " + std::to_string(r % 13)).c_str());
    // Row 32 is the first row of the second block and is filled before row 1, so the blocks must
    // not depend on the order in which cells are set.
    book.sheet(1)->cell(32, 0)->setInt(5);
    book.sheet(1)->cell(1, 2)->setDouble(0.125);
    const ByteVector bytes = save(book);
    const auto& globals = book.globalRecords();
    ASSERT_EQ(globals.boundSheets.size(), 2u);
    const auto& worksheets = book.worksheetRecords();
    // The second sheet must start exactly where the records of the first end. A recordSize() that
    // differs from the bytes written would shift every later position.
    EXPECT_EQ(globals.boundSheets[1].bofPosition,
              globals.boundSheets[0].bofPosition + const_cast<Worksheet&>(worksheets[0]).recordSize());
    ASSERT_EQ(worksheets[1].index.blockOffsets.size(), 2u);
    for (std::size_t s = 0; s < 2; ++s) {
        const std::size_t bof = globals.boundSheets[s].bofPosition;
        EXPECT_EQ(get16(bytes, bof), 0x0809);
        EXPECT_EQ(get16(bytes, bof + 6), 0x0010);
        for (std::size_t slot : worksheets[s].index.blockOffsets) {
            // The reads below touch the bytes from slot to slot + 7, so a wrong slot has to stop
            // the test here before they go past the end.
            ASSERT_LT(slot + 8, bytes.size());
            EXPECT_EQ(get16(bytes, slot), 0x00D7) << "sheet " << s << " slot " << slot;
            // The first-row offset leads back to the block's first ROW.
            const std::size_t firstRow = slot - get32(bytes, slot + 4);
            // A count that is too long or too short would land inside some other record, not on a
            // ROW code.
            EXPECT_EQ(get16(bytes, firstRow), 0x0208);
        }
    }
}

TEST(ExcelBookSave, GridsRoundTripThroughTheStream)
{
    ExcelBook book;
    book.create(2);
    ASSERT_TRUE(book.sheet(1)->rename(L"Výsledky"));
    MExcel::ExcelSheet* sheet = book.sheet(0);
    sheet->cell(0, 0)->setText("Pos");
    sheet->cell(0, 1)->setWideText(L"Příjmení");
    sheet->cell(1, 0)->setInt(-7);
    sheet->cell(1, 1)->setDouble(3.14159);
    sheet->cell(1, 2)->setDouble(-1e300);
    // Row 40000 lies beyond the range of a signed 16-bit number, so a row index read with a sign
    // would come back wrong. It also leaves a long run of empty rows in between.
    sheet->cell(40000, 3)->setText("far");
    // 9000 wide characters take 18000 bytes, more than the 8224 that one BIFF8 record body can
    // hold, so the text has to be continued in further records and joined again on loading.
    book.sheet(1)->cell(3, 3)->setWideText(std::wstring(9000, L'ž').c_str());
    const ByteVector bytes = save(book);

    ExcelBook loaded;
    loaded.loadStream(bytes.data(), bytes.size());
    ASSERT_EQ(loaded.sheetCount(), 2u);
    EXPECT_STREQ(loaded.wideSheetName(1), L"Výsledky");
    MExcel::ExcelSheet* back = loaded.sheet(0);
    // The grid size is rebuilt from the highest row and column in use: row 40000 and column 3 give
    // 40001 rows and 4 columns.
    EXPECT_EQ(back->rowCount(), 40001u);
    EXPECT_EQ(back->columnCount(), 4u);
    EXPECT_STREQ(back->cell(0, 0)->textValue(), "Pos");
    EXPECT_STREQ(back->cell(0, 1)->wideTextValue(), L"Příjmení");
    EXPECT_EQ(back->cell(1, 0)->type(), MExcel::CellInt);
    EXPECT_EQ(back->cell(1, 0)->intValue(), -7);
    EXPECT_EQ(back->cell(1, 1)->doubleValue(), 3.14159);
    EXPECT_EQ(back->cell(1, 2)->doubleValue(), -1e300);
    EXPECT_STREQ(back->cell(40000, 3)->textValue(), "far");
    // A cell that was never set is still reachable after loading and reports that it has no value.
    EXPECT_EQ(back->cell(2, 0)->type(), MExcel::CellUndefined);
    EXPECT_EQ(std::wstring(loaded.sheet(1)->cell(3, 3)->wideTextValue()), std::wstring(9000, L'ž'));
}

TEST(ExcelBookSave, ATextTooLongForASharedStringFailsTheSave)
{
    ExcelBook book;
    book.create(1);
    // The length of a shared string is a 16-bit count, so 65535 characters are the most it can
    // hold and 65536 are one too many.
    book.sheet(0)->cell(0, 0)->setText(std::string(65536, 'x').c_str());
    ByteVector bytes;
    EXPECT_FALSE(book.streamBytes(bytes));
    EXPECT_TRUE(bytes.empty());
    // The same book is used again: once the text is short enough, an earlier refusal must not
    // stand in the way of the save.
    book.sheet(0)->cell(0, 0)->setText(std::string(65535, 'x').c_str());
    EXPECT_TRUE(book.streamBytes(bytes));
    ExcelBook loaded;
    loaded.loadStream(bytes.data(), bytes.size());
    EXPECT_EQ(loaded.sheet(0)->cell(0, 0)->textLength(), 65535u);

    // Wide text counts UTF-16 units: 32768 characters beyond U+FFFF are
    // 65536 units, too many; one fewer and a letter fit exactly.
    std::wstring pairs;
    for (int i = 0; i < 32768; ++i)
        pairs += L"\U0001F600";
    book.sheet(0)->cell(0, 0)->setWideText(pairs.c_str());
    EXPECT_FALSE(book.streamBytes(bytes));
    // Where wchar_t has 16 bits, substr(2) drops one whole surrogate pair, which leaves 32767 * 2
    // + 1 = 65535 units. Dropping a single element there would cut a pair in half.
    const std::wstring fitting = pairs.substr(2) + L"x";
    book.sheet(0)->cell(0, 0)->setWideText(fitting.c_str());
    EXPECT_TRUE(book.streamBytes(bytes));
    ExcelBook wide;
    wide.loadStream(bytes.data(), bytes.size());
    EXPECT_EQ(std::wstring(wide.sheet(0)->cell(0, 0)->wideTextValue()), fitting);
}
