#ifndef MEXCEL_EXCELSHEET_H
#define MEXCEL_EXCELSHEET_H

// One worksheet of an ExcelBook as a grid of cells addressed by row (0 to
// 65535) and column (0 to 255); the grid stores only the cells that a file
// holds or that were asked for with cell() (book/sheetgrid.h). Sheet objects
// are made only by their book; the sheet's name lives in the book's
// BOUNDSHEET record for it.

#include "book/excelcell.h"
#include "book/sheetgrid.h"

#include <cstddef>
#include <ostream>
#include <vector>

namespace MExcel {

class ExcelBook;

class ExcelSheet
{
public:
    static constexpr std::size_t MaxRow = SheetGrid::MaxRow;
    static constexpr std::size_t MaxColumn = SheetGrid::MaxColumn;

    ExcelSheet(const ExcelSheet&) = default;
    ExcelSheet& operator=(const ExcelSheet&) = default;
    ExcelSheet(ExcelSheet&&) noexcept = default;
    ExcelSheet& operator=(ExcelSheet&&) noexcept = default;

    // The sheet's narrow name; null when it is wide.
    const char* name() const;
    // The sheet's wide name; null when it is narrow.
    const wchar_t* wideName() const;
    // Copies the name with its terminator when it is of the buffer's kind.
    bool name(char* buffer) const;
    bool name(wchar_t* buffer) const;
    // False when the name is no valid sheet name (see book/sheetname.h) or
    // any sheet of the book, this one included, bears it.
    bool rename(const char* name);
    bool rename(const wchar_t* name);

    std::size_t rowCount() const;
    std::size_t columnCount() const;
    // Null beyond row 65535 or column 255; otherwise grows the grid to hold
    // the position and returns its cell, storing an undefined one when none
    // is stored there. The pointer stays valid until that cell is erased
    // (eraseCell) or its sheet is destroyed (the sheet deleted, the book
    // loaded, created or destroyed), whatever other cells are asked for,
    // added or erased, and whatever sheets are added or deleted before it.
    ExcelCell* cell(std::size_t row, std::size_t column);
    // For reading: the stored cell at the position (the same cell that
    // cell() gives), or null when no cell is stored there or the position
    // is out of range. Never creates or grows anything, so walking every
    // position of a sheet costs no memory.
    const ExcelCell* findCell(std::size_t row, std::size_t column) const;
    // False when the position lies outside the grid (nothing grows); else
    // removes the cell stored there, if any: it reads as undefined again.
    bool eraseCell(std::size_t row, std::size_t column);

    // Writes the grid as delimited text, one line per row. A text qualifier
    // other than '\0' encloses texts, doubling any qualifier inside them.
    void print(std::ostream& out, char delimiter = '\t', char textQualifier = '\0');

private:
    friend class ExcelBook;

    // Keeps both, then fills the grid from the cell records that the book's
    // worksheet at index holds.
    ExcelSheet(ExcelBook* book, std::size_t index);
    void buildGrid();

    ExcelBook* book;
    std::size_t index;
    SheetGrid grid;
};

} // namespace MExcel

#endif // MEXCEL_EXCELSHEET_H
