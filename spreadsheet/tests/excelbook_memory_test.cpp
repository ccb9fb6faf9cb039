// What loading and reading cost on the heap: the files that repeat one
// long shared string in thousands of cells, that spread each row's cells
// over columns 0 and 255, or that hold one cell at the last row and column
// of many sheets. The heap is counted through this program's own global
// operator new and delete; a bound is a number of bytes, never a time.
#include "biff_builder.h"
#include "book/excelbook.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include <malloc.h>

using namespace BiffBuilder;
using MExcel::ExcelBook;
using MExcel::ExcelCell;
using MExcel::ExcelSheet;

namespace {

// The live heap of the program, its peak since the last reset, and the
// number of allocations; beyond the limit an allocation fails, so that a
// load that runs away ends in std::bad_alloc instead of taking the machine.
struct HeapCount {
    std::size_t live = 0;
    std::size_t peak = 0;
    std::size_t allocations = 0;
    std::size_t limit = 0;
} heap;

void* countedAllocation(std::size_t size)
{
    if (heap.limit != 0 && heap.live + size > heap.limit)
        return nullptr;
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p) {
        heap.live += malloc_usable_size(p);
        heap.peak = std::max(heap.peak, heap.live);
        ++heap.allocations;
    }
    return p;
}

void countedRelease(void* p)
{
    if (p) {
        heap.live -= malloc_usable_size(p);
        std::free(p);
    }
}

// Measures the heap that a piece of work adds at its peak, and what it
// leaves behind; allocations beyond `limit` bytes more than at the start
// fail.
class HeapWindow
{
public:
    explicit HeapWindow(std::size_t limit = std::size_t(256) << 20) : start(heap.live), startCount(heap.allocations)
    {
        heap.peak = heap.live;
        heap.limit = heap.live + limit;
    }
    ~HeapWindow() { heap.limit = 0; }
    std::size_t peakAdded() const { return heap.peak - start; }
    std::size_t allocations() const { return heap.allocations - startCount; }

private:
    std::size_t start;
    std::size_t startCount;
};

constexpr std::size_t MB = std::size_t(1) << 20;

Bytes globalsWith(int sheetCount, const Bytes& sst)
{
    Bytes stream = bof(0x0005);
    for (int i = 0; i < sheetCount; ++i)
        append(stream, boundSheetRecord(0, "S" + std::to_string(i)));
    append(stream, sst);
    append(stream, eof());
    return stream;
}

// A worksheet of one row block: a ROW record for every row given, the
// cells, a DBCELL.
Bytes worksheet(const std::vector<std::uint16_t>& rows, const Bytes& cells)
{
    Bytes bytes = bof(0x0010);
    for (std::uint16_t row : rows)
        append(bytes, rowRecord(row, 256));
    append(bytes, cells);
    append(bytes, dbCellRecord({0}));
    append(bytes, eof());
    return bytes;
}

// A shared string table of one narrow string of `length` characters, cut
// into CONTINUE pieces of at most 8224 bytes as Excel cuts it.
Bytes sstOfOneLongString(std::size_t length, std::uint32_t references)
{
    Bytes first;
    put32(first, references);
    put32(first, 1);
    put16(first, static_cast<std::uint32_t>(length));
    first.push_back(0);
    std::size_t left = length;
    const std::size_t head = std::min(left, std::size_t(8224) - first.size());
    first.insert(first.end(), head, 'a');
    left -= head;
    Bytes bytes = record(0x00FC, first);
    while (left > 0) {
        const std::size_t piece = std::min(left, std::size_t(8223));
        Bytes more{0};
        more.insert(more.end(), piece, 'a');
        append(bytes, record(0x003C, more));
        left -= piece;
    }
    return bytes;
}

// One sheet whose `references` cells all refer to one string of 32,767
// characters: 8,000 of them make a stream of about 140 KB.
Bytes repeatedLongString(std::uint32_t references)
{
    Bytes stream = globalsWith(1, sstOfOneLongString(32767, references));
    Bytes cells;
    std::vector<std::uint16_t> rows;
    for (std::uint32_t i = 0; i < references; ++i) {
        const auto row = static_cast<std::uint16_t>(i / 4);
        if (i % 4 == 0)
            rows.push_back(row);
        append(cells, labelSstRecord(row, static_cast<std::uint16_t>(i % 4), 0));
    }
    append(stream, worksheet(rows, cells));
    return stream;
}

// Sheets whose every row holds a number at column 0 and one at column 255.
Bytes wideRows(int sheetCount, std::uint32_t rowCount)
{
    Bytes stream = globalsWith(sheetCount, sstRecord({}, false));
    for (int s = 0; s < sheetCount; ++s) {
        Bytes cells;
        std::vector<std::uint16_t> rows;
        for (std::uint32_t r = 0; r < rowCount; ++r) {
            rows.push_back(static_cast<std::uint16_t>(r));
            append(cells, rkRecord(static_cast<std::uint16_t>(r), 0, 0x06));
            append(cells, rkRecord(static_cast<std::uint16_t>(r), 255, 0x0A));
        }
        append(stream, worksheet(rows, cells));
    }
    return stream;
}

// Sheets whose only cell is at row 65535, column 255.
Bytes lastCellSheets(int sheetCount)
{
    Bytes stream = globalsWith(sheetCount, sstRecord({}, false));
    for (int s = 0; s < sheetCount; ++s)
        append(stream, worksheet({65535}, rkRecord(65535, 255, 0x06)));
    return stream;
}

// The bound that the workbook fuzz target holds every load to.
std::size_t linearBound(std::size_t inputSize)
{
    return 64 * inputSize + MB;
}

} // namespace

void* operator new(std::size_t size)
{
    if (void* p = countedAllocation(size))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return countedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return countedAllocation(size);
}
void operator delete(void* p) noexcept
{
    countedRelease(p);
}
void operator delete[](void* p) noexcept
{
    countedRelease(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    countedRelease(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    countedRelease(p);
}

TEST(ExcelBookMemory, OneLongSharedStringInThousandsOfCellsIsStoredOnce)
{
    for (std::uint32_t references : {8000u, 20000u}) {
        const Bytes stream = repeatedLongString(references);
        ExcelBook book;
        {
            HeapWindow window;
            bool loaded = false;
            EXPECT_NO_THROW(loaded = book.loadStream(stream.data(), stream.size())) << references;
            EXPECT_TRUE(loaded);
            EXPECT_LE(window.peakAdded(), 16 * MB) << references << " references";
        }
        ASSERT_EQ(book.sheetCount(), 1u);
        const ExcelSheet& sheet = *book.sheet(0);
        const ExcelCell* first = sheet.findCell(0, 0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->textLength(), 32767u);
        std::size_t found = 0, ownTexts = 0;
        for (std::size_t r = 0; r < sheet.rowCount(); ++r)
            for (std::size_t c = 0; c < 4; ++c)
                if (const ExcelCell* cell = sheet.findCell(r, c)) {
                    ++found;
                    ownTexts += cell->textValue() != first->textValue();
                }
        EXPECT_EQ(found, references);
        EXPECT_EQ(ownTexts, 0u) << "one text for all the cells that refer to it";
    }
}

TEST(ExcelBookMemory, ASharedStringStillSavesAsOneStringOfTheTable)
{
    const Bytes stream = repeatedLongString(8000);
    ExcelBook book;
    ASSERT_TRUE(book.loadStream(stream.data(), stream.size()));
    ASSERT_EQ(book.globalRecords().sst.strings.size(), 1u);
    EXPECT_TRUE(book.globalRecords().sst.strings[0].narrow.empty()) << "the cells hold the text, the table no longer";
    // A text set afterwards is the cell's own; the others keep the shared one.
    ExcelSheet& sheet = *book.sheet(0);
    sheet.cell(0, 1)->setText("own");
    MExcel::ByteVector saved;
    ASSERT_TRUE(book.streamBytes(saved));
    const auto& sst = book.globalRecords().sst;
    EXPECT_EQ(sst.totalCount, 8000u);
    ASSERT_EQ(sst.uniqueCount, 2u);
    EXPECT_EQ(sst.strings[0].narrow.size(), 32767u);
    EXPECT_EQ(std::string(sst.strings[1].narrow.begin(), sst.strings[1].narrow.end()), "own");
    EXPECT_STREQ(sheet.findCell(0, 1)->textValue(), "own");
    EXPECT_EQ(sheet.findCell(0, 0)->textLength(), 32767u);
    EXPECT_EQ(sheet.findCell(0, 2)->textLength(), 32767u);
}

TEST(ExcelBookMemory, RowsSpreadOverColumns0And255CostTheirCells)
{
    const struct {
        int sheets;
        std::uint32_t rows;
        std::size_t bound;
    } cases[] = {
        {1, 4096, 4 * MB},
        {4, 65536, 64 * MB},
    };
    for (const auto& c : cases) {
        const Bytes stream = wideRows(c.sheets, c.rows);
        ExcelBook book;
        {
            HeapWindow window;
            bool loaded = false;
            EXPECT_NO_THROW(loaded = book.loadStream(stream.data(), stream.size())) << c.rows;
            EXPECT_TRUE(loaded);
            EXPECT_LE(window.peakAdded(), c.bound) << c.sheets << " sheets of " << c.rows << " rows";
        }
        ASSERT_EQ(book.sheetCount(), std::size_t(c.sheets));
        for (std::size_t s = 0; s < book.sheetCount(); ++s) {
            const ExcelSheet& sheet = *book.sheet(s);
            EXPECT_EQ(sheet.rowCount(), c.rows);
            EXPECT_EQ(sheet.columnCount(), 256u);
            const std::size_t last = c.rows - 1;
            ASSERT_NE(sheet.findCell(last, 255), nullptr);
            EXPECT_EQ(sheet.findCell(last, 0)->intValue(), 1);
            EXPECT_EQ(sheet.findCell(last, 255)->intValue(), 2);
            EXPECT_EQ(sheet.findCell(last, 128), nullptr);
        }
    }
}

TEST(ExcelBookMemory, WalkingEveryPositionOfASheetStoresNothing)
{
    const Bytes stream = lastCellSheets(1);
    ExcelBook book;
    ASSERT_TRUE(book.loadStream(stream.data(), stream.size()));
    const ExcelSheet& sheet = *book.sheet(0);
    ASSERT_EQ(sheet.rowCount(), 65536u);
    ASSERT_EQ(sheet.columnCount(), 256u);
    std::size_t found = 0;
    HeapWindow window(MB);
    for (std::size_t r = 0; r < sheet.rowCount(); ++r)
        for (std::size_t c = 0; c < sheet.columnCount(); ++c)
            found += sheet.findCell(r, c) != nullptr;
    EXPECT_EQ(found, 1u);
    EXPECT_EQ(window.allocations(), 0u);
}

TEST(ExcelBookMemory, ThousandsOfSheetsWithTheLastCellLoadInALinearBound)
{
    const Bytes stream = lastCellSheets(5000);
    ExcelBook book;
    {
        HeapWindow window;
        bool loaded = false;
        EXPECT_NO_THROW(loaded = book.loadStream(stream.data(), stream.size()));
        EXPECT_TRUE(loaded);
        EXPECT_LE(window.peakAdded(), linearBound(stream.size())) << stream.size() << " bytes of stream";
    }
    ASSERT_EQ(book.sheetCount(), 5000u);
    // The last row and the last column of every sheet: one cell each.
    HeapWindow window(MB);
    std::size_t found = 0;
    for (std::size_t s = 0; s < book.sheetCount(); ++s) {
        const ExcelSheet& sheet = *book.sheet(s);
        for (std::size_t c = 0; c < sheet.columnCount(); ++c)
            found += sheet.findCell(65535, c) != nullptr;
        for (std::size_t r = 0; r < sheet.rowCount(); ++r)
            found += sheet.findCell(r, 255) != nullptr;
    }
    EXPECT_EQ(found, 2 * 5000u);
    EXPECT_EQ(window.allocations(), 0u);
}
