/*
 * Stores a sheet's cells sparsely, in two halves: pages of 16 rows whose sorted entries pack a
 * column with a slot number, and chunks of 32 cells that hold the values. A lookup goes from the
 * row to its page, by binary search to the column's entry, and through the entry's low 24 bits to
 * the cell. Asking for a cell may add a page, an entry and a slot, while erasing drops the entry
 * and keeps the slot for reuse. The lists of pages and page numbers run in parallel and must
 * change together. Even a const lookup may write the cached page position, so threads that share a
 * grid need a lock.
 */
#include "book/sheetgrid.h"

#include <algorithm>

namespace MExcel {

namespace {
// A row's first cell makes room for this many: the smallest block the heap
// hands out holds as many entries, and a short row is then stored once.
constexpr std::size_t FirstRowCapacity = 6;
} // namespace

// Pages and chunks are owned through unique_ptr and so are copied one by one. The chunks keep
// their order and size, so the slot numbers in the copied entries still fit.
SheetGrid::SheetGrid(const SheetGrid& other)
    : rows(other.rows), columns(other.columns), pageNumbers(other.pageNumbers), usedSlots(other.usedSlots),
      freeSlots(other.freeSlots)
{
    pages.reserve(other.pages.size());
    for (const std::unique_ptr<Page>& page : other.pages)
        pages.push_back(std::make_unique<Page>(*page));
    chunks.reserve(other.chunks.size());
    for (const std::unique_ptr<ExcelCell[]>& chunk : other.chunks) {
        chunks.push_back(std::make_unique<ExcelCell[]>(CellsPerChunk));
        std::copy(chunk.get(), chunk.get() + CellsPerChunk, chunks.back().get());
    }
}

SheetGrid& SheetGrid::operator=(const SheetGrid& other)
{
    // The copy is complete before it is moved in, so an allocation that fails leaves this grid as
    // it was.
    if (this != &other)
        *this = SheetGrid(other);
    return *this;
}

// Row 35 is entry 3 of page 2. A result that isn't null may still be an empty row, since a page
// brings all its 16 rows with it.
const SheetGrid::RowEntries* SheetGrid::findRow(std::size_t row) const
{
    const std::size_t number = row / RowsPerPage;
    // Rows are mostly filled and read in order: the page of the last
    // search first.
    std::size_t at = lastPage;
    // A page inserted earlier in the list shifts the later ones, so the remembered position counts
    // only if its page number still matches.
    if (at >= pageNumbers.size() || pageNumbers[at] != number) {
        at = static_cast<std::size_t>(std::lower_bound(pageNumbers.begin(), pageNumbers.end(), number)
                                      - pageNumbers.begin());
        if (at == pageNumbers.size() || pageNumbers[at] != number)
            return nullptr;
        lastPage = at;
    }
    return &(*pages[at])[row % RowsPerPage];
}

SheetGrid::RowEntries& SheetGrid::rowToStore(std::size_t row)
{
    if (const RowEntries* found = findRow(row))
        return const_cast<RowEntries&>(*found);
    const auto number = static_cast<std::uint16_t>(row / RowsPerPage);
    const auto at = std::lower_bound(pageNumbers.begin(), pageNumbers.end(), number) - pageNumbers.begin();
    // Made before either list changes, so that a failure here leaves both untouched.
    auto page = std::make_unique<Page>();
    // Room in both lists first, so that they never fall out of step.
    if (pages.size() == pages.capacity() || pageNumbers.size() == pageNumbers.capacity()) {
        pages.reserve(2 * pages.size() + 1);
        pageNumbers.reserve(2 * pages.size() + 1);
    }
    pageNumbers.insert(pageNumbers.begin() + at, number);
    pages.insert(pages.begin() + at, std::move(page));
    return (*pages[static_cast<std::size_t>(at)])[row % RowsPerPage];
}

// A slot from the free list was cleared by erase(), so either way the caller gets an undefined
// cell. With 32 slots used, the next one, slot 32, needs a second chunk and is its first cell.
std::size_t SheetGrid::takeSlot()
{
    if (!freeSlots.empty()) {
        const std::size_t index = freeSlots.back();
        freeSlots.pop_back();
        return index;
    }
    if (usedSlots % CellsPerChunk == 0)
        chunks.push_back(std::make_unique<ExcelCell[]>(CellsPerChunk));
    return usedSlots++;
}

ExcelCell* SheetGrid::cell(std::size_t row, std::size_t column)
{
    if (row > MaxRow || column > MaxColumn)
        return nullptr;
    RowEntries& entries = rowToStore(row);
    if (entries.capacity() == 0)
        entries.reserve(FirstRowCapacity);
    rows = std::max(rows, row + 1);
    columns = std::max(columns, column + 1);
    // With its slot bits zero, the key sorts at or before any entry of its column: for column 3 it
    // is 0x03000000, and the search stops at that column whatever its slot.
    const Entry key = static_cast<Entry>(column) << SlotBits;
    auto place = entries.end();
    // Cells are mostly filled left to right: the end of the row first.
    if (!entries.empty() && (entries.back() >> SlotBits) >= column) {
        // The last entry's column is not below the wanted one, so the search can't return end()
        // and its result may be read.
        place = std::lower_bound(entries.begin(), entries.end(), key);
        if ((*place >> SlotBits) == column)
            return &slot(*place & SlotMask);
    }
    const std::size_t index = takeSlot();
    entries.insert(place, key | static_cast<Entry>(index));
    return &slot(index);
}

const ExcelCell* SheetGrid::find(std::size_t row, std::size_t column) const
{
    if (row >= rows || column >= columns)
        return nullptr;
    const RowEntries* entries = findRow(row);
    if (!entries)
        return nullptr;
    const Entry key = static_cast<Entry>(column) << SlotBits;
    const auto found = std::lower_bound(entries->begin(), entries->end(), key);
    if (found == entries->end() || (*found >> SlotBits) != column)
        return nullptr;
    return &slot(*found & SlotMask);
}

bool SheetGrid::erase(std::size_t row, std::size_t column)
{
    if (row >= rows || column >= columns)
        return false;
    if (const RowEntries* found = findRow(row)) {
        RowEntries& entries = const_cast<RowEntries&>(*found);
        const Entry key = static_cast<Entry>(column) << SlotBits;
        const auto at = std::lower_bound(entries.begin(), entries.end(), key);
        if (at != entries.end() && (*at >> SlotBits) == column) {
            const Entry index = *at & SlotMask;
            // Lets go of the cell's text now and leaves the slot undefined for its next user. The
            // row and column counts don't shrink.
            slot(index).clear();
            entries.erase(at);
            freeSlots.push_back(index);
        }
    }
    return true;
}

// The result points into the row's own entries, so it must not be used after a cell of that row is
// added or erased.
SheetGrid::StoredRow SheetGrid::storedRow(std::size_t row) const
{
    const RowEntries* entries = row < rows ? findRow(row) : nullptr;
    return entries ? StoredRow(this, entries->data(), entries->size()) : StoredRow(this, nullptr, 0);
}

} // namespace MExcel
