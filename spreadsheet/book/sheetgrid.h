#ifndef MEXCEL_SHEETGRID_H
#define MEXCEL_SHEETGRID_H

// The cells of one sheet, addressed by row (0 to 65535) and column (0 to
// 255). The grid reports rowCount() x columnCount() cells, but stores only
// the rows that were asked for, in pages of 64 rows made when a row of
// theirs is first asked for, and each row only from its first to its last
// cell asked for: every other cell is undefined. So the memory follows the
// cells a sheet really has, not its extent: one cell at row 65535, column
// 255 costs one page and a few cells.

#include "book/excelcell.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace MExcel {

class SheetGrid {
public:
    static constexpr std::size_t MaxRow = 65535;
    static constexpr std::size_t MaxColumn = 255;

    std::size_t rowCount() const { return rows; }
    std::size_t columnCount() const { return columns; }

    // The stored cells of a row: cells[k] is the cell of column
    // firstColumn + k; the cells before and behind them are undefined.
    struct Row {
        std::size_t firstColumn = 0;
        std::vector<ExcelCell> cells;
    };

    // Null beyond row 65535 or column 255; otherwise extends the grid to
    // hold the position and returns its cell. Pointers into the same row
    // stay valid unless the row's storage had to be extended for it.
    ExcelCell* cell(std::size_t row, std::size_t column);
    // The stored cell at the position, or null when none is stored there
    // (or the position lies beyond the limits). Never grows anything.
    const ExcelCell* find(std::size_t row, std::size_t column) const;
    // False when the position lies outside the grid (nothing grows).
    bool erase(std::size_t row, std::size_t column);

    const Row& storedRow(std::size_t row) const;

    SheetGrid() = default;
    SheetGrid(const SheetGrid& other);
    SheetGrid& operator=(const SheetGrid& other);
    SheetGrid(SheetGrid&&) noexcept = default;
    SheetGrid& operator=(SheetGrid&&) noexcept = default;

private:
    static constexpr std::size_t RowsPerPage = 64;
    using Page = std::array<Row, RowsPerPage>;

    std::size_t rows = 0;
    std::size_t columns = 0;
    // Page p holds rows 64 p to 64 p + 63; null until one of them is asked for.
    std::vector<std::unique_ptr<Page>> pages;
};

} // namespace MExcel

#endif // MEXCEL_SHEETGRID_H
