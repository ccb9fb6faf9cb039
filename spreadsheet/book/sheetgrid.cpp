#include "book/sheetgrid.h"

#include <algorithm>

namespace MExcel {

namespace {
// A row is stored with room for at least this many cells (within the
// grid's width), so that a short row filled left to right is stored once.
constexpr std::size_t MinStoredCells = 8;
} // namespace

SheetGrid::SheetGrid(const SheetGrid& other) : rows(other.rows), columns(other.columns)
{
    pages.reserve(other.pages.size());
    for (const std::unique_ptr<Page>& page : other.pages)
        pages.push_back(page ? std::make_unique<Page>(*page) : nullptr);
}

SheetGrid& SheetGrid::operator=(const SheetGrid& other)
{
    if (this != &other)
        *this = SheetGrid(other);
    return *this;
}

ExcelCell* SheetGrid::cell(std::size_t row, std::size_t column)
{
    if (row > MaxRow || column > MaxColumn)
        return nullptr;
    if (column >= columns)
        columns = column + 1;
    if (row >= rows)
        rows = row + 1;
    const std::size_t p = row / RowsPerPage;
    if (p >= pages.size())
        pages.resize(p + 1);
    if (!pages[p])
        pages[p] = std::make_unique<Page>();
    Row& stored = (*pages[p])[row % RowsPerPage];
    std::vector<ExcelCell>& cells = stored.cells;
    if (cells.empty())
        stored.firstColumn = column;
    if (column < stored.firstColumn) {
        // Growing to the left by at least the stored cells keeps a row
        // filled right to left linear too.
        const std::size_t added = std::min(stored.firstColumn, std::max(stored.firstColumn - column, cells.size()));
        cells.insert(cells.begin(), added, ExcelCell());
        stored.firstColumn -= added;
    }
    const std::size_t at = column - stored.firstColumn;
    // Doubling keeps a long row filled left to right linear.
    if (at >= cells.size())
        cells.resize(std::min(columns - stored.firstColumn, std::max({at + 1, 2 * cells.size(), MinStoredCells})));
    return &cells[at];
}

bool SheetGrid::erase(std::size_t row, std::size_t column)
{
    if (row >= rows || column >= columns)
        return false;
    const std::size_t p = row / RowsPerPage;
    if (p < pages.size() && pages[p]) {
        Row& stored = (*pages[p])[row % RowsPerPage];
        if (column >= stored.firstColumn && column - stored.firstColumn < stored.cells.size())
            stored.cells[column - stored.firstColumn].clear();
    }
    return true;
}

const ExcelCell* SheetGrid::find(std::size_t row, std::size_t column) const
{
    if (row >= rows || column >= columns)
        return nullptr;
    const Row& stored = storedRow(row);
    if (column < stored.firstColumn || column - stored.firstColumn >= stored.cells.size())
        return nullptr;
    // A row is stored from its first to its last cell: an undefined cell
    // between them was never asked for.
    const ExcelCell& found = stored.cells[column - stored.firstColumn];
    return found.type() == CellUndefined ? nullptr : &found;
}

const SheetGrid::Row& SheetGrid::storedRow(std::size_t row) const
{
    static const Row none;
    const std::size_t p = row / RowsPerPage;
    return p < pages.size() && pages[p] ? (*pages[p])[row % RowsPerPage] : none;
}

} // namespace MExcel
