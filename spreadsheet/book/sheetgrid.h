#ifndef MEXCEL_SHEETGRID_H
#define MEXCEL_SHEETGRID_H

// The cells of one sheet, addressed by row (0 to 65535) and column (0 to
// 255). The grid reports rowCount() x columnCount() cells, but stores only
// the rows up to the last one that was asked for, and each of those only up
// to its last cell asked for: every cell behind that is undefined. So the
// memory follows the cells a sheet really has, not its extent.

#include "book/excelcell.h"

#include <cstddef>
#include <vector>

namespace MExcel {

class SheetGrid {
public:
    static constexpr std::size_t MaxRow = 65535;
    static constexpr std::size_t MaxColumn = 255;

    std::size_t rowCount() const { return rows; }
    std::size_t columnCount() const { return columns; }

    // Null beyond row 65535 or column 255; otherwise extends the grid to
    // hold the position and returns its cell. Pointers into the same row
    // stay valid unless the row's storage had to be extended for it.
    ExcelCell* cell(std::size_t row, std::size_t column);
    // False when the position lies outside the grid (nothing grows).
    bool erase(std::size_t row, std::size_t column);

    // The stored cells of a row; the cells behind them are undefined.
    const std::vector<ExcelCell>& storedRow(std::size_t row) const;

private:
    std::size_t rows = 0;
    std::size_t columns = 0;
    std::vector<std::vector<ExcelCell>> stored;
};

} // namespace MExcel

#endif // MEXCEL_SHEETGRID_H
