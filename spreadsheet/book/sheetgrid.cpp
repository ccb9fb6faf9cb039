#include "book/sheetgrid.h"

namespace MExcel {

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
    if (column >= cells.size())
        cells.resize(column + 1); // grows geometrically, so a row filled left to right stays linear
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
