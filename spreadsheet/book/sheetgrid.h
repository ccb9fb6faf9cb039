#ifndef MEXCEL_SHEETGRID_H
#define MEXCEL_SHEETGRID_H

// The cells of one sheet, addressed by row (0 to 65535) and column (0 to
// 255). The grid reports rowCount() x columnCount() cells but stores only
// the cells that were set or asked for: every other position holds no cell
// and reads as undefined. So its memory follows the cells a sheet really
// has, never its extent or the span of a row: one cell at row 65535,
// column 255 costs a few hundred bytes.
//
// A cell never moves: the pointer that cell() gives stays valid until that
// cell is erased or the grid is destroyed, whatever other cells are asked
// for, added or erased, and also when the grid itself is moved.

#include "book/excelcell.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace MExcel {

class SheetGrid
{
    // One entry per stored cell of a row, in column order: the column in
    // the top 8 bits, the cell's slot (its place in the cell chunks) below.
    using Entry = std::uint32_t;
    using RowEntries = std::vector<Entry>;

public:
    static constexpr std::size_t MaxRow = 65535;
    static constexpr std::size_t MaxColumn = 255;

    std::size_t rowCount() const { return rows; }
    std::size_t columnCount() const { return columns; }

    // Null beyond row 65535 or column 255; otherwise extends the grid to
    // hold the position and returns its cell, storing one when none is.
    ExcelCell* cell(std::size_t row, std::size_t column);
    // The stored cell at the position, or null when none is stored there
    // (or the position lies beyond the limits). Never stores or grows
    // anything.
    const ExcelCell* find(std::size_t row, std::size_t column) const;
    // False when the position lies outside the grid (nothing grows);
    // otherwise removes the cell stored there, if any.
    bool erase(std::size_t row, std::size_t column);

    // The stored cells of one row, in column order.
    class StoredRow
    {
    public:
        std::size_t size() const { return count; }
        std::size_t column(std::size_t i) const { return entries[i] >> SlotBits; }
        const ExcelCell& cell(std::size_t i) const { return grid->slot(entries[i] & SlotMask); }

    private:
        friend class SheetGrid;
        StoredRow(const SheetGrid* owner, const Entry* first, std::size_t length)
            : grid(owner), entries(first), count(length)
        { }
        const SheetGrid* grid;
        const Entry* entries;
        std::size_t count;
    };
    StoredRow storedRow(std::size_t row) const;
    // The number of cells stored.
    std::size_t storedCells() const { return usedSlots - freeSlots.size(); }

    SheetGrid() = default;
    SheetGrid(const SheetGrid& other);
    SheetGrid& operator=(const SheetGrid& other);
    SheetGrid(SheetGrid&&) noexcept = default;
    SheetGrid& operator=(SheetGrid&&) noexcept = default;

private:
    static constexpr unsigned SlotBits = 24; // room for all 65536 x 256 cells
    static constexpr Entry SlotMask = (Entry(1) << SlotBits) - 1;
    static constexpr std::size_t RowsPerPage = 16;
    static constexpr std::size_t CellsPerChunk = 32;
    using Page = std::array<RowEntries, RowsPerPage>;

    const RowEntries* findRow(std::size_t row) const;
    RowEntries& rowToStore(std::size_t row);
    ExcelCell& slot(std::size_t index) const { return chunks[index / CellsPerChunk][index % CellsPerChunk]; }
    std::size_t takeSlot();

    std::size_t rows = 0;
    std::size_t columns = 0;
    // The pages that hold a stored row, by ascending number: page p holds
    // rows 16 p to 16 p + 15.
    std::vector<std::uint16_t> pageNumbers;
    std::vector<std::unique_ptr<Page>> pages;
    // Where findRow last found a page: a cache, so that rows read in order
    // cost no search.
    mutable std::size_t lastPage = 0;
    // The cells, in chunks that never move; erased slots are reused.
    std::vector<std::unique_ptr<ExcelCell[]>> chunks;
    std::size_t usedSlots = 0;
    std::vector<std::uint32_t> freeSlots;
};

} // namespace MExcel

#endif // MEXCEL_SHEETGRID_H
