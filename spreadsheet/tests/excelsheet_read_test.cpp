// Reading a sheet: findCell gives the stored cells and null elsewhere, and
// no read (findCell, print, save) creates a cell or grows the grid.
#include "book/excelbook.h"

#include <gtest/gtest.h>

#include <sstream>

using MExcel::ExcelBook;
using MExcel::ExcelCell;
using MExcel::ExcelSheet;

namespace {

// Counts the positions of the grid (and one row and column beyond it) at
// which findCell gives a cell.
std::size_t foundCells(const ExcelSheet& sheet)
{
    std::size_t found = 0;
    // Both bounds are inclusive on purpose: the extra row and column lie outside the grid, where
    // findCell must give null too.
    for (std::size_t r = 0; r <= sheet.rowCount(); ++r)
        for (std::size_t c = 0; c <= sheet.columnCount(); ++c)
            found += sheet.findCell(r, c) != nullptr;
    return found;
}

} // namespace

TEST(ExcelSheetRead, FindCellGivesNullWhereNothingIsStoredAndGrowsNothing)
{
    ExcelBook book;
    book.create(1);
    ExcelSheet* sheet = book.sheet(0);
    EXPECT_EQ(sheet->findCell(0, 0), nullptr);
    // The last position a sheet can have; asking for it must not stretch the grid to that size.
    EXPECT_EQ(sheet->findCell(65535, 255), nullptr);
    EXPECT_EQ(sheet->rowCount(), 0u);
    EXPECT_EQ(sheet->columnCount(), 0u);

    // The two cells set the grid's size between them: row 3 makes 4 rows, and column 250 makes 251
    // columns.
    sheet->cell(3, 4)->setInt(7);
    sheet->cell(1, 250)->setText("far");
    // Through a const reference only reading is possible, so these lookups go through findCell's
    // const form.
    const ExcelSheet& reader = *sheet;
    ASSERT_NE(reader.findCell(3, 4), nullptr);
    EXPECT_EQ(reader.findCell(3, 4)->intValue(), 7);
    // The accessor would create a missing cell, so it is used here only on a position already
    // filled.
    EXPECT_EQ(reader.findCell(3, 4), sheet->cell(3, 4)) << "the same cell as the accessor gives";
    ASSERT_NE(reader.findCell(1, 250), nullptr);
    EXPECT_STREQ(reader.findCell(1, 250)->textValue(), "far");

    // Gaps inside the grid, direct neighbours of the stored cells, places outside the grid, and
    // finally a row and a column past the sheet's limits of 65536 and 256. None of them is an
    // error; the answer is null.
    struct Position {
        std::size_t row, column;
    } const empty[] = {{0, 0}, {3, 3}, {3, 5}, {2, 4}, {1, 249}, {1, 251}, {4, 4}, {65535, 255}, {65536, 0}, {0, 256}};
    for (const Position& p : empty)
        EXPECT_EQ(reader.findCell(p.row, p.column), nullptr) << p.row << ", " << p.column;
    // Checked after the misses, since a lookup that grew the grid would show here.
    EXPECT_EQ(sheet->rowCount(), 4u);
    EXPECT_EQ(sheet->columnCount(), 251u);
}

TEST(ExcelSheetRead, WalkingEveryPositionOfALoadedSheetFindsOnlyItsCells)
{
    ExcelBook written;
    written.create(1);
    written.sheet(0)->cell(0, 2)->setInt(1);
    written.sheet(0)->cell(40, 0)->setWideText(L"Dvořák");
    written.sheet(0)->cell(40, 9)->setDouble(0.25);
    MExcel::ByteVector stream;
    ASSERT_TRUE(written.streamBytes(stream));

    ExcelBook book;
    ASSERT_TRUE(book.loadStream(stream.data(), stream.size()));
    const ExcelSheet& sheet = *book.sheet(0);
    // The grid ends at the last stored row and column: 40 + 1 rows and 9 + 1 columns.
    EXPECT_EQ(sheet.rowCount(), 41u);
    EXPECT_EQ(sheet.columnCount(), 10u);
    // The walk covers 42 times 11 positions, and only the three written cells may turn up.
    EXPECT_EQ(foundCells(sheet), 3u);
    EXPECT_STREQ(sheet.findCell(40, 0)->wideTextValue(), L"Dvořák");
    EXPECT_EQ(sheet.findCell(40, 9)->doubleValue(), 0.25);
    // A cell created by the first walk would be counted by this second one.
    EXPECT_EQ(foundCells(sheet), 3u) << "walking once stored nothing";
}

TEST(ExcelSheetRead, PrintingAndSavingCreateNoCells)
{
    ExcelBook book;
    book.create(1);
    ExcelSheet* sheet = book.sheet(0);
    sheet->cell(0, 0)->setInt(1);
    sheet->cell(5, 7)->setText("x");
    std::ostringstream printed;
    // The grid is 6 by 8, so printing passes 46 positions without a cell, and each must be left
    // that way.
    sheet->print(printed, ';');
    MExcel::ByteVector stream;
    ASSERT_TRUE(book.streamBytes(stream));
    // Counted after both the printing and the saving, so that neither can have added a cell.
    EXPECT_EQ(foundCells(*sheet), 2u);
    EXPECT_EQ(sheet->rowCount(), 6u);
    EXPECT_EQ(sheet->columnCount(), 8u);
}
