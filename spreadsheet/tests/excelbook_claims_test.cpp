// Files whose INDEX, DIMENSIONS and ROW records claim far more than their
// cells fill: the grids follow the cells, so loading such a file costs what
// its cells cost, and the sheet reports the size its cells imply.
#include "biff_builder.h"
#include "book/excelbook.h"
#include "book/sheetgrid.h"
#include "store/compoundfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>

using namespace BiffBuilder;
using MExcel::ExcelBook;

namespace {

// The end row is one past the last row, so a sheet claiming every row writes 65536, which needs
// the 32-bit field. No positions of DBCELL records follow the four fields.
Bytes indexRecord(std::uint32_t firstRow, std::uint32_t endRow)
{
    Bytes d;
    put32(d, 0);
    put32(d, firstRow);
    put32(d, endRow);
    put32(d, 0);
    return record(0x020B, d);
}

// A worksheet that claims rows 0 to 65535 and columns 0 to 255 everywhere
// it can, and holds the given cells.
Bytes claimingWorksheet(const Bytes& cells)
{
    // The claims come before the cells, so a reader meets them before it can know how few cells
    // there are. Callers pass the cells as ready-made records, already joined.
    Bytes bytes = bof(0x0010);
    append(bytes, indexRecord(0, 65536));
    append(bytes, dimensionsRecord(0, 65536, 0, 256));
    append(bytes, rowRecord(65535, 256));
    append(bytes, cells);
    append(bytes, dbCellRecord({0}));
    append(bytes, eof());
    return bytes;
}

// Builds the globals substream first, then one identical worksheet per name. The BOUNDSHEET
// records differ only in the name, so names and worksheets can be paired only by their order in
// the stream.
Bytes claimingBook(int sheetCount, const Bytes& cells)
{
    Bytes stream = bof(0x0005);
    for (int i = 0; i < sheetCount; ++i)
        append(stream, boundSheetRecord(0, "S" + std::to_string(i)));
    // The table holds a single string, so index 0 is the one valid index for a LABELSST cell. Its
    // Č and ě lie outside Latin-1 and need wide characters.
    append(stream, sstRecord({L"Čeněk"}, true));
    append(stream, eof());
    for (int i = 0; i < sheetCount; ++i)
        append(stream, claimingWorksheet(cells));
    return stream;
}

// Counts, not last indexes: a cell in row 65535 and column 255 gives 65536 and 256.
struct Size {
    std::size_t rows, columns;
};

std::vector<Size> sizesOf(ExcelBook& book)
{
    std::vector<Size> sizes;
    for (std::size_t s = 0; s < book.sheetCount(); ++s)
        sizes.push_back({book.sheet(s)->rowCount(), book.sheet(s)->columnCount()});
    return sizes;
}

} // namespace

TEST(ExcelBookClaims, GridsTakeTheSizeTheirCellsImply)
{
    // In an RK value the low two bits are flags and bit 1 marks an integer, so 0x06 is 6 >> 2 = 1.
    Bytes lastCellOnly = rkRecord(65535, 255, 0x06);
    Bytes noValues = record(0x0201, cellHeader(65535, 255)); // a BLANK holds no value
    append(noValues, labelSstRecord(65535, 254, 9));         // a string the table lacks
    // Cells at (0, 0) and (2, 3) span rows 0 to 2 and columns 0 to 3, hence the expected size of 3
    // by 4.
    Bytes twoCells = rkRecord(0, 0, 0x06);
    append(twoCells, labelSstRecord(2, 3, 0));
    // Each expected size is the highest row and column that hold a value, plus one; with no value
    // at all it is 0 by 0, whatever the records claim.
    const struct {
        const char* what;
        int sheets;
        Bytes cells;
        Size size;
    } cases[] = {
        {"one cell, one sheet", 1, rkRecord(0, 0, 0x06), {1, 1}},
        {"one cell on each of four sheets", 4, rkRecord(0, 0, 0x06), {1, 1}},
        {"two cells", 2, twoCells, {3, 4}},
        {"records without a value", 1, noValues, {0, 0}},
        {"the last cell there can be", 4, lastCellOnly, {65536, 256}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes stream = claimingBook(c.sheets, c.cells);
        ExcelBook book;
        book.loadStream(stream.data(), stream.size());
        ASSERT_EQ(book.sheetCount(), std::size_t(c.sheets));
        // All sheets of a case are built from the same cells, so one expected size serves for each
        // of them.
        for (const Size& size : sizesOf(book)) {
            EXPECT_EQ(size.rows, c.size.rows);
            EXPECT_EQ(size.columns, c.size.columns);
        }

        // Saved and loaded again, the sheets keep their size and cells.
        MExcel::ByteVector saved;
        ASSERT_TRUE(book.streamBytes(saved));
        ExcelBook again;
        again.loadStream(saved.data(), saved.size());
        ASSERT_EQ(again.sheetCount(), book.sheetCount());
        // Compared with the table's size again rather than with the first book, so the saved
        // stream is held to the same rule as the built one.
        for (const Size& size : sizesOf(again)) {
            EXPECT_EQ(size.rows, c.size.rows);
            EXPECT_EQ(size.columns, c.size.columns);
        }
    }
}

TEST(ExcelBookClaims, CellsOfAClaimingFileReadBackThroughTheStore)
{
    Bytes cells = rkRecord(0, 0, 0x06);
    append(cells, labelSstRecord(2, 3, 0));
    const Bytes stream = claimingBook(4, cells);
    // The process id keeps test processes that run at the same time from writing to each other's
    // file.
    const std::string name
        = (std::filesystem::temp_directory_path() / ("mexcel-claims-" + std::to_string(::getpid()) + ".xls")).string();
    {
        // The inner block ends the store object before the book opens the same file by name.
        MExcel::CompoundFile file;
        ASSERT_TRUE(file.create(name));
        ASSERT_EQ(file.makeFile("Workbook"), MExcel::CompoundFile::Success);
        ASSERT_EQ(file.writeFile("Workbook", stream.data(), stream.size()), MExcel::CompoundFile::Success);
        file.close();
    }
    ExcelBook book;
    ASSERT_TRUE(book.load(name.c_str()));
    // Removed ahead of the checks below, so an ASSERT that fails there and returns early leaves no
    // file behind.
    std::filesystem::remove(name);
    ASSERT_EQ(book.sheetCount(), 4u);
    for (std::size_t s = 0; s < 4; ++s) {
        MExcel::ExcelSheet* sheet = book.sheet(s);
        // The size is read before any cell is asked for, because using cell() on a position can
        // itself make a grid larger.
        EXPECT_EQ(sheet->rowCount(), 3u);
        EXPECT_EQ(sheet->columnCount(), 4u);
        EXPECT_EQ(sheet->cell(0, 0)->intValue(), 1);
        EXPECT_STREQ(sheet->cell(2, 3)->wideTextValue(), L"Čeněk");
        // Position (1, 1) lies inside the 3 by 4 grid but no record fills it, so it reads as
        // undefined.
        EXPECT_EQ(sheet->cell(1, 1)->type(), MExcel::CellUndefined);
    }
}

TEST(ExcelBookClaims, CellsBehindARowsStoredCellsAreUndefinedEverywhere)
{
    // Row 0 is as wide as the sheet; row 1 holds one cell; row 2 none.
    ExcelBook book;
    // The three cells set below, (0, 3), (1, 0) and (3, 1), give a grid of 4 rows by 4 columns.
    book.create(1);
    MExcel::ExcelSheet* sheet = book.sheet(0);
    sheet->cell(0, 3)->setInt(4);
    sheet->cell(1, 0)->setText("a");
    sheet->cell(3, 1)->setInt(7);
    EXPECT_TRUE(sheet->eraseCell(2, 3)) << "inside the grid, though nothing is stored there";
    EXPECT_TRUE(sheet->eraseCell(1, 2));
    // Row 4 is the first row outside the grid, so here eraseCell() reports false. Inside the grid
    // it reports true even for a position that holds nothing.
    EXPECT_FALSE(sheet->eraseCell(4, 0));
    std::ostringstream printed;
    sheet->print(printed, ';');
    // Every row prints all four columns, so it has three separators however few cells it stores:
    // row 3 gives ";7;;". Printing after the erasures also shows that they left the other cells
    // and the size alone.
    EXPECT_EQ(printed.str(), ";;;4\na;;;\n;;;\n;7;;\n");

    MExcel::ByteVector saved;
    ASSERT_TRUE(book.streamBytes(saved));
    ExcelBook again;
    again.loadStream(saved.data(), saved.size());
    std::ostringstream reprinted;
    // Comparing the printed text covers size and cells at once, including row 2, which has no cell
    // to be saved.
    again.sheet(0)->print(reprinted, ';');
    EXPECT_EQ(reprinted.str(), printed.str());
}

TEST(SheetGrid, StoresTheCellsAskedForNotTheRowsAndColumnsBeforeThem)
{
    // One cell in the last row and column: one stored cell.
    MExcel::SheetGrid grid;
    // Asking the grid for a cell creates it, and rowCount() and columnCount() follow from its
    // position, not from the number of cells stored.
    grid.cell(65535, 255)->setInt(1);
    EXPECT_EQ(grid.rowCount(), 65536u);
    EXPECT_EQ(grid.columnCount(), 256u);
    ASSERT_EQ(grid.storedRow(65535).size(), 1u);
    // StoredRow is indexed by place among the stored cells, and column() gives the sheet column:
    // place 0 here is column 255.
    EXPECT_EQ(grid.storedRow(65535).column(0), 255u);
    EXPECT_EQ(grid.storedRow(0).size(), 0u);
    EXPECT_EQ(grid.storedCells(), 1u);

    // A row filled right to left keeps its values, in column order.
    for (std::size_t c = 200; c-- > 100;)
        grid.cell(7, c)->setInt(static_cast<int>(c));
    // The loop tests c before lowering it, so it fills columns 199 down to 100, which is 100
    // cells. Place i must then hold column 100 + i.
    const MExcel::SheetGrid::StoredRow row = grid.storedRow(7);
    ASSERT_EQ(row.size(), 100u);
    for (std::size_t i = 0; i < row.size(); ++i) {
        EXPECT_EQ(row.column(i), 100 + i);
        EXPECT_EQ(row.cell(i).intValue(), static_cast<int>(100 + i));
    }
    // Asking for a missing cell stores an undefined one, in front of the others since its column
    // is 0. The row is therefore fetched afresh below instead of through the row taken earlier.
    EXPECT_EQ(grid.cell(7, 0)->type(), MExcel::CellUndefined);
    EXPECT_EQ(grid.storedRow(7).column(0), 0u);
    EXPECT_EQ(grid.storedRow(7).size(), 101u);
    EXPECT_EQ(grid.cell(7, 150)->intValue(), 150);
    // One cell in row 65535, 100 from the loop and the undefined one at (7, 0) make 102; asking
    // for column 150 again added none.
    EXPECT_EQ(grid.storedCells(), 102u);
}

TEST(ExcelBookClaims, CellsFarRightAndLeftInOneRowSurviveASaveAndLoad)
{
    ExcelBook book;
    book.create(1);
    MExcel::ExcelSheet* sheet = book.sheet(0);
    // The cells of row 2 are set out of column order, with a wide gap between columns 1 and 254,
    // so the save has to cope with both runs in one row.
    sheet->cell(2, 254)->setInt(5);
    sheet->cell(2, 255)->setInt(6);
    sheet->cell(2, 1)->setText("left");
    sheet->cell(0, 3)->setDouble(0.5);
    MExcel::ByteVector saved;
    ASSERT_TRUE(book.streamBytes(saved));
    ExcelBook again;
    ASSERT_TRUE(again.loadStream(saved.data(), saved.size()));
    MExcel::ExcelSheet* loaded = again.sheet(0);
    ASSERT_EQ(loaded->rowCount(), 3u);
    ASSERT_EQ(loaded->columnCount(), 256u);
    EXPECT_EQ(loaded->cell(2, 254)->intValue(), 5);
    EXPECT_EQ(loaded->cell(2, 255)->intValue(), 6);
    EXPECT_STREQ(loaded->cell(2, 1)->textValue(), "left");
    EXPECT_EQ(loaded->cell(0, 3)->doubleValue(), 0.5);
    // Column 100 falls in the gap, which must come back empty and not filled from its neighbours.
    EXPECT_EQ(loaded->cell(2, 100)->type(), MExcel::CellUndefined);
}
