#include "book/sheetgrid.h"

#include <algorithm>

namespace MExcel {

namespace {
// A row is stored with room for at least this many cells (within the
// grid's width), so that a short row filled left to right is stored once.
constexpr std::size_t MinStoredCells = 8;
} // namespace

ExcelCell* SheetGrid::cell(std::size_t row, std::size_t column)
{
    if (row > MaxRow || column > MaxColumn)
        return nullptr;
    if (column >= columns)
        columns = column + 1;
    if (row >= rows)
        rows = row + 1;
    if (row >= stored.size())
        stored.resize(row + 1);
    std::vector<ExcelCell>& cells = stored[row];
    // Doubling keeps a long row filled left to right linear.
    if (column >= cells.size())
        cells.resize(std::min(columns, std::max({column + 1, 2 * cells.size(), MinStoredCells})));
    return &cells[column];
}

bool SheetGrid::erase(std::size_t row, std::size_t column)
{
    if (row >= rows || column >= columns)
        return false;
    if (row < stored.size() && column < stored[row].size())
        stored[row][column].clear();
    return true;
}

const std::vector<ExcelCell>& SheetGrid::storedRow(std::size_t row) const
{
    static const std::vector<ExcelCell> none;
    return row < stored.size() ? stored[row] : none;
}

} // namespace MExcel
