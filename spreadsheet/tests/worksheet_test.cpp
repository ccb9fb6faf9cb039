#include "biff/worksheet.h"

#include "biff_builder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

using namespace BiffBuilder;
using MExcel::Worksheet;
using RowBlock = Worksheet::CellTable::RowBlock;
using CellBlock = RowBlock::CellBlock;

namespace {

Bytes indexRecord(std::uint32_t firstRow, std::uint32_t endRow, std::initializer_list<std::uint32_t> slots)
{
    Bytes d;
    put32(d, 0);
    put32(d, firstRow);
    put32(d, endRow);
    put32(d, 0);
    for (std::uint32_t s : slots)
        put32(d, s);
    return record(0x020B, d);
}

Bytes formulaData(std::uint16_t row, std::uint16_t column, std::size_t expressionBytes)
{
    Bytes d = cellHeader(row, column);
    append(d, filled(8, 0x11)); // cached result
    put16(d, 0);
    put32(d, 0);
    append(d, filled(expressionBytes, 0x22));
    return d;
}

} // namespace

TEST(Worksheet, NewWorksheetIs88BytesInItsRecordOrder)
{
    Worksheet sheet;
    EXPECT_EQ(sheet.recordSize(), 88u);
    const Bytes out = written(sheet);
    EXPECT_EQ(codesOf(out), (std::vector<std::uint16_t>{0x0809, 0x020B, 0x0200, 0x023E, 0x000A}));
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 20), bof(0x0010));
    EXPECT_EQ(get16(out, 22), 20) << "INDEX with one slot";
    EXPECT_EQ(get16(out, 44 + 2), 14) << "DIMENSIONS";
    EXPECT_EQ(get16(out, 62 + 4), 0x06B6) << "WINDOW2 options";
    EXPECT_EQ(get16(out, 62 + 4 + 6), 64) << "grid colour";
}

TEST(Worksheet, IndexSlotsFollowItsRows)
{
    struct Case {
        std::uint32_t firstRow, endRow;
        Bytes stored;
        std::vector<std::size_t> slots;
    };
    const Case cases[] = {
        {5, 5, indexRecord(5, 5, {}), {0}},
        {0, 32, indexRecord(0, 32, {900}), {900}},
        {0, 33, indexRecord(0, 33, {900, 1300}), {900, 1300}},
        {0, 100, indexRecord(0, 100, {}), {0, 0, 0, 0}},
        {0, 100, indexRecord(0, 100, {7}), {7, 0, 0, 0}},
        // endRow far below firstRow: the slots the record holds
        {100, 0, indexRecord(100, 0, {1, 2}), {1, 2}},
        {0, 0x7FFFFFFF, indexRecord(0, 0x7FFFFFFF, {3}), {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstRow << ".." << c.endRow);
        Worksheet::Index index;
        EXPECT_EQ(index.read(c.stored.data(), c.stored.size()), c.stored.size());
        EXPECT_EQ(index.blockOffsets, c.slots);
        EXPECT_EQ(index.recordSize(), 20 + 4 * c.slots.size());
    }
}

TEST(Worksheet, UnknownRecordsAreConsumedAndNotWrittenBack)
{
    Bytes stream = bof(0x0010);
    append(stream, indexRecord(0, 1, {0}));
    append(stream, record(0x0055, {8, 0}));        // DEFCOLWIDTH
    append(stream, record(0x007D, filled(12, 1))); // COLINFO
    append(stream, record(0x003C, filled(3, 2)));  // ...continued
    append(stream, dimensionsRecord(0, 1, 0, 1));
    append(stream, rowRecord(0, 1));
    append(stream, rkRecord(0, 0, 22));
    append(stream, dbCellRecord({0}, 34));
    append(stream, record(0x00E5, {0, 0})); // MERGEDCELLS
    append(stream, record(0x023E, filled(18)));
    append(stream, eof());
    const std::size_t sheetBytes = stream.size();
    append(stream, bof(0x0010));

    Worksheet sheet;
    EXPECT_EQ(sheet.read(stream.data(), stream.size()), sheetBytes);
    EXPECT_EQ(sheet.dimensions.endRow, 1u);
    EXPECT_EQ(sheet.dimensions.endColumn, 1);
    ASSERT_EQ(sheet.cellTable.rowBlocks.size(), 1u);
    EXPECT_EQ(sheet.cellTable.rowBlocks[0].cells.size(), 1u);
    EXPECT_EQ(codesOf(written(sheet)),
              (std::vector<std::uint16_t>{0x0809, 0x020B, 0x0200, 0x0208, 0x027E, 0x00D7, 0x023E, 0x000A}));
}

TEST(Worksheet, AnEmbeddedSubstreamIsPassedOverWholeAndTheSheetGoesOn)
{
    Bytes stream = bof(0x0010);
    append(stream, dimensionsRecord(0, 3, 0, 2));
    append(stream, bof(0x0020)); // an embedded chart holding a substream of its own
    append(stream, record(0x1001, {1, 0}));
    append(stream, bof(0x0020));
    append(stream, record(0x0208, filled(16))); // a ROW inside it is no row of the sheet
    append(stream, eof());
    append(stream, record(0x1002, {2, 0}));
    append(stream, eof());
    Bytes window2Data = filled(18);
    window2Data[0] = 0x34;
    append(stream, record(0x023E, window2Data));
    append(stream, rowRecord(1, 2));
    append(stream, rkRecord(1, 1, 0x0A));
    append(stream, eof());

    Worksheet sheet;
    EXPECT_EQ(sheet.read(stream.data(), stream.size()), stream.size());
    EXPECT_EQ(sheet.bof.type, 0x0010);
    EXPECT_EQ(sheet.dimensions.endRow, 3u);
    EXPECT_EQ(sheet.window2.options, 0x34);
    ASSERT_EQ(sheet.cellTable.rowBlocks.size(), 1u);
    ASSERT_EQ(sheet.cellTable.rowBlocks[0].rows.size(), 1u);
    EXPECT_EQ(sheet.cellTable.rowBlocks[0].rows[0].row, 1u);
    EXPECT_EQ(sheet.cellTable.rowBlocks[0].cells.size(), 1u);
}

TEST(Worksheet, AnEmbeddedSubstreamWithoutEofEndsWithTheStream)
{
    Bytes stream = bof(0x0010);
    append(stream, dimensionsRecord(0, 3, 0, 2));
    append(stream, bof(0x0020));
    append(stream, record(0x1001, {1, 0}));
    append(stream, eof()); // closes only the nested substream
    append(stream, bof(0x0020));
    append(stream, recordWithLength(0x1002, 40, {1, 2})); // runs past the end

    Worksheet sheet;
    EXPECT_EQ(sheet.read(stream.data(), stream.size()), stream.size());
    EXPECT_EQ(sheet.bof.type, 0x0010);
    EXPECT_EQ(sheet.dimensions.endRow, 3u);
}

TEST(Worksheet, ASubstreamWithoutEofEndsWithTheStream)
{
    Bytes stream = bof(0x0010);
    append(stream, dimensionsRecord(0, 2, 0, 2));
    append(stream, rowRecord(1, 2));
    append(stream, rkRecord(1, 1, 22));
    Worksheet sheet;
    EXPECT_EQ(sheet.read(stream.data(), stream.size()), stream.size());
    ASSERT_EQ(sheet.cellTable.rowBlocks.size(), 1u);
    EXPECT_EQ(sheet.cellTable.rowBlocks[0].cells.size(), 1u);
}

TEST(CellTable, DefaultRecordSizes)
{
    CellBlock cell;
    EXPECT_EQ(cell.code(), -1);
    EXPECT_EQ(cell.recordSize(), 0u) << "a cell block of no kind writes nothing";
    EXPECT_EQ(RowBlock::Row().recordSize(), 20u);
    EXPECT_EQ(CellBlock::Blank().recordSize(), 10u);
    EXPECT_EQ(CellBlock::BoolErr().recordSize(), 12u);
    EXPECT_EQ(CellBlock::LabelSST().recordSize(), 14u);
    EXPECT_EQ(CellBlock::Number().recordSize(), 18u);
    EXPECT_EQ(CellBlock::RK().recordSize(), 14u);
    EXPECT_EQ(CellBlock::Formula().recordSize(), 22u);

    RowBlock::DBCell dbCell;
    dbCell.cellOffsets = {20, 14};
    EXPECT_EQ(dbCell.recordSize(), 12u);

    CellBlock::MulRK mulRk;
    mulRk.firstColumn = 2;
    mulRk.lastColumn = 4;
    mulRk.entries.resize(3);
    EXPECT_EQ(mulRk.dataSize(), 24u);
    EXPECT_EQ(mulRk.recordSize(), 28u);

    CellBlock::MulBlank mulBlank;
    mulBlank.xfs = {15, 15, 16};
    EXPECT_EQ(mulBlank.dataSize(), 12u);
}

TEST(CellTable, CellBlocksReadEveryKindOfCellRecord)
{
    Bytes mulRkData = cellHeader(3, 2);
    mulRkData.resize(4);
    for (std::uint32_t rk : {0x16u, 0x1Au, 0x40000000u}) {
        put16(mulRkData, 15);
        put32(mulRkData, rk);
    }
    put16(mulRkData, 4);
    Bytes boolErrData = cellHeader(1, 7, 15);
    append(boolErrData, {1, 0});
    Bytes mulBlankData{9, 0, 1, 0, 15, 0, 15, 0, 2, 0};
    const double pi = 3.14159;
    std::uint64_t piBits;
    std::memcpy(&piBits, &pi, sizeof piBits);

    struct Case {
        const char* what;
        Bytes stored;
        std::uint16_t code, row, column;
    };
    const Case cases[] = {
        {"BLANK", record(0x0201, cellHeader(4, 5, 15)), 0x0201, 4, 5},
        {"BOOLERR", record(0x0205, boolErrData), 0x0205, 1, 7},
        {"LABELSST", labelSstRecord(40000, 3, 12), 0x00FD, 40000, 3},
        {"NUMBER", numberRecord(2, 255, piBits), 0x0203, 2, 255},
        {"RK", rkRecord(65535, 1, 22), 0x027E, 65535, 1},
        {"MULRK", record(0x00BD, mulRkData), 0x00BD, 3, 2},
        {"MULBLANK", record(0x00BE, mulBlankData), 0x00BE, 9, 1},
        {"FORMULA", record(0x0006, formulaData(6, 6, 7)), 0x0006, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes stream = c.stored;
        append(stream, eof());
        CellBlock cell;
        EXPECT_EQ(cell.read(stream.data(), stream.size()), c.stored.size());
        EXPECT_EQ(static_cast<std::uint16_t>(cell.code()), c.code);
        EXPECT_EQ(cell.row(), c.row);
        EXPECT_EQ(cell.column(), c.column);
        EXPECT_EQ(written(cell), c.stored) << "written back byte for byte";
    }

    CellBlock none;
    const Bytes window = record(0x023E, filled(18));
    EXPECT_EQ(none.read(window.data(), window.size()), 0u);
    EXPECT_EQ(none.code(), -1);
}

TEST(CellTable, BlankReadsAsTenBytes)
{
    const Bytes blank = record(0x0201, cellHeader(0, 0));
    CellBlock cell;
    EXPECT_EQ(cell.read(blank.data(), blank.size()), 10u);
    EXPECT_EQ(cell.code(), 0x0201);
}

TEST(CellTable, NumberBitsPassThroughUnchanged)
{
    const std::uint64_t quietNanWithPayload = 0x7FF8DEADBEEF0001ull;
    const Bytes stored = numberRecord(0, 0, quietNanWithPayload);
    CellBlock cell;
    cell.read(stored.data(), stored.size());
    EXPECT_EQ(cell.get<CellBlock::Number>()->valueBits, quietNanWithPayload);
    EXPECT_EQ(written(cell), stored);
}

TEST(CellTable, RowBlockWritesRowsFirstThenCellsThenDbCell)
{
    Bytes stream = rowRecord(0, 2);
    append(stream, rkRecord(0, 0, 22));
    append(stream, rowRecord(1, 2));
    append(stream, rkRecord(1, 1, 26));
    append(stream, record(0x00E5, {0, 0})); // not understood: skipped
    append(stream, dbCellRecord({20, 14}, 68));
    const std::size_t blockBytes = stream.size();
    append(stream, record(0x023E, filled(18)));

    Worksheet::CellTable table;
    EXPECT_EQ(table.read(stream.data(), stream.size()), blockBytes)
        << "stops at the record after a DBCELL that is no ROW";
    ASSERT_EQ(table.rowBlocks.size(), 1u);
    const RowBlock& block = table.rowBlocks[0];
    EXPECT_EQ(block.rows.size(), 2u);
    EXPECT_EQ(block.cells.size(), 2u);
    EXPECT_EQ(block.dbCell.firstRowOffset, 68u);
    EXPECT_EQ(block.dbCell.cellOffsets, (std::vector<std::int16_t>{20, 14}));
    EXPECT_EQ(codesOf(written(table)), (std::vector<std::uint16_t>{0x0208, 0x0208, 0x027E, 0x027E, 0x00D7}));
}

// Row blocks follow each other while a ROW or a cell record comes: some
// writers leave ROW records out, so the cells behind a DBCELL that no new ROW
// follows open a row block of their own.
TEST(CellTable, RowBlocksFollowEachOtherWhileARowOrCellRecordComes)
{
    Bytes stream;
    for (std::uint16_t block = 0; block < 3; ++block) {
        append(stream, rowRecord(block * 32, 1));
        append(stream, rkRecord(block * 32, 0, 22));
        append(stream, dbCellRecord({0}, 34));
    }
    append(stream, rkRecord(200, 0, 22)); // no ROW before it
    append(stream, rkRecord(201, 3, 26));
    append(stream, dbCellRecord({}, 28));
    const std::size_t tableBytes = stream.size();
    append(stream, record(0x023E, filled(18))); // WINDOW2 ends the table
    Worksheet::CellTable table;
    EXPECT_EQ(table.read(stream.data(), stream.size()), tableBytes);
    ASSERT_EQ(table.rowBlocks.size(), 4u);
    const RowBlock& last = table.rowBlocks[3];
    EXPECT_TRUE(last.rows.empty());
    ASSERT_EQ(last.cells.size(), 2u);
    EXPECT_EQ(last.cells[0].row(), 200u);
    EXPECT_EQ(last.cells[1].column(), 3u);
}

TEST(CellTable, FormulaTakesTheRecordsAttachedToIt)
{
    Bytes shrFmla = record(0x04BC, {0, 0, 9, 0, 0, 3, 0, 0, 0x44, 0x44, 0x44});
    Bytes table = record(0x0036, filled(16, 3));
    Bytes string = record(0x0207, {2, 0, 0, 'h', 'i'});
    Bytes formula = record(0x0006, formulaData(0, 0, 5));

    struct Case {
        const char* what;
        Bytes stream;
        std::size_t consumed;
        std::int16_t followCode;
    };
    Bytes withShrFmlaAndString = formula;
    append(withShrFmlaAndString, shrFmla);
    append(withShrFmlaAndString, string);
    Bytes withTable = formula;
    append(withTable, table);
    Bytes withWrongTableCode = formula;
    append(withWrongTableCode, record(0x0236, filled(16, 3)));
    Bytes stringLater = formula;
    append(stringLater, rkRecord(0, 1, 22));
    append(stringLater, string);
    const Case cases[] = {
        {"SHRFMLA and STRING", withShrFmlaAndString, formula.size() + shrFmla.size() + string.size(), 0x04BC},
        {"TABLE 0x0036", withTable, formula.size() + table.size(), 0x0036},
        {"0x0236 is no TABLE", withWrongTableCode, formula.size(), -1},
        {"STRING after another record", stringLater, formula.size(), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CellBlock cell;
        EXPECT_EQ(cell.read(c.stream.data(), c.stream.size()), c.consumed);
        EXPECT_EQ(cell.get<CellBlock::Formula>()->followCode, c.followCode);
        EXPECT_EQ(cell.recordSize(), c.consumed) << "the formula's size covers its attached records";
        EXPECT_EQ(written(cell), Bytes(c.stream.begin(), c.stream.begin() + c.consumed));
    }

    // In a row block, the records that are not attached are stepped over.
    Bytes block = rowRecord(0, 1);
    append(block, stringLater);
    append(block, dbCellRecord({0}));
    Worksheet::CellTable cellTable;
    EXPECT_EQ(cellTable.read(block.data(), block.size()), block.size());
    EXPECT_EQ(cellTable.rowBlocks.at(0).cells.size(), 2u);
}

TEST(CellTable, DamagedRecordsStayWithinTheirData)
{
    Bytes backwards = cellHeader(0, 9);
    backwards.resize(4);
    put16(backwards, 0);
    put32(backwards, 22);
    put16(backwards, 3); // last column below the first
    Bytes tooWide = cellHeader(0, 0);
    tooWide.resize(4);
    put16(tooWide, 0);
    put32(tooWide, 22);
    put16(tooWide, 200); // 201 entries claimed, one held

    struct Case {
        const char* what;
        Bytes stored;
        std::size_t entries;
    };
    const Case mulRks[] = {
        {"last column below the first", record(0x00BD, backwards), 0},
        {"span beyond the data", record(0x00BD, tooWide), 1},
        {"data shorter than a header", record(0x00BD, {1, 0}), 0},
    };
    for (const Case& c : mulRks) {
        SCOPED_TRACE(c.what);
        Bytes exact = c.stored;
        CellBlock cell;
        EXPECT_EQ(cell.read(exact.data(), exact.size()), exact.size());
        EXPECT_EQ(cell.get<CellBlock::MulRK>()->entries.size(), c.entries);
        written(cell);
    }

    // Records shorter than their layout, inside a row block.
    const Bytes formula = record(0x0006, formulaData(0, 0, 0));
    const std::vector<std::pair<const char*, std::vector<Bytes>>> blocks = {
        {"DBCELL of 2 bytes", {rkRecord(0, 0, 22), record(0x00D7, {1, 2})}},
        {"FORMULA of 10 bytes", {record(0x0006, filled(10)), dbCellRecord({0})}},
        {"ARRAY of 5 bytes", {formula, record(0x0221, filled(5)), dbCellRecord({0})}},
        {"SHRFMLA of 3 bytes", {formula, record(0x00BC, filled(3)), dbCellRecord({0})}},
        {"MULBLANK of 1 byte", {record(0x00BE, {7}), dbCellRecord({0})}},
    };
    for (const auto& [what, records] : blocks) {
        SCOPED_TRACE(what);
        Bytes block = rowRecord(0, 1);
        for (const Bytes& r : records)
            append(block, r);
        Worksheet::CellTable table;
        EXPECT_EQ(table.read(block.data(), block.size()), block.size());
        ASSERT_EQ(table.rowBlocks.size(), 1u);
        written(table);
    }
}

TEST(CellTable, ARowBlockWithoutDbCellEndsAtTheSubstreamsEof)
{
    Bytes stream = bof(0x0010);
    append(stream, rowRecord(0, 1));
    append(stream, rkRecord(0, 0, 22));
    append(stream, record(0x023E, filled(18)));
    append(stream, eof());
    const std::size_t sheetBytes = stream.size();
    append(stream, bof(0x0010));
    append(stream, rowRecord(0, 1));
    append(stream, rkRecord(0, 0, 26));
    append(stream, dbCellRecord({0}));
    append(stream, eof());

    Worksheet sheet;
    EXPECT_EQ(sheet.read(stream.data(), stream.size()), sheetBytes) << "the next sheet is not swallowed";
    ASSERT_EQ(sheet.cellTable.rowBlocks.size(), 1u);
    EXPECT_EQ(sheet.cellTable.rowBlocks[0].cells.size(), 1u);
}

TEST(CellTable, RecordsAndContainersMoveWithoutCopying)
{
    // Growing vectors of them moves the elements only when moving cannot throw.
    EXPECT_TRUE(std::is_nothrow_move_constructible_v<MExcel::Record>);
    EXPECT_TRUE(std::is_nothrow_move_constructible_v<CellBlock>);
    EXPECT_TRUE(std::is_nothrow_move_constructible_v<CellBlock::Formula>);
    EXPECT_TRUE(std::is_nothrow_move_constructible_v<RowBlock>);
    EXPECT_TRUE(std::is_nothrow_move_constructible_v<Worksheet>);

    // A copied block holds a record of its own.
    Bytes mulRkData = cellHeader(3, 2);
    mulRkData.resize(4);
    put16(mulRkData, 15);
    put32(mulRkData, 0x16);
    put16(mulRkData, 2);
    const Bytes stored = record(0x00BD, mulRkData);
    CellBlock original;
    original.read(stored.data(), stored.size());
    CellBlock copy = original;
    copy.get<CellBlock::MulRK>()->entries.at(0).rk = 0x1A;
    EXPECT_EQ(original.get<CellBlock::MulRK>()->entries.at(0).rk, 0x16);
    CellBlock moved = std::move(copy);
    EXPECT_EQ(moved.get<CellBlock::MulRK>()->entries.at(0).rk, 0x1A);
    EXPECT_EQ(written(original), stored);
}
