// Loads arbitrary bytes as a workbook and walks every sheet and cell; then
// saves the book and loads what was saved, which must give the same sheets
// and cells. Input that begins like a compound document is loaded as a file
// through the store, any other input as the bytes of a "Workbook" stream.
// Nothing may read or write outside a buffer, a record, a table or a grid,
// and a load may not cost more heap than a bound linear in the input (64
// bytes a byte and 1 MB): inputs are far too small to reach the limit of a
// fuzzing run by themselves, so a cost that grows faster than the input
// (many cells sharing one long string, a row spread over many columns, a
// claimed size) shows here.

#include "book/excelbook.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <string>

#include <unistd.h>

// The sanitizer allocator's interface (GCC ships no header for it).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void* p);

namespace {

using MExcel::ExcelBook;
using MExcel::ExcelCell;
using MExcel::ExcelSheet;

// Comparing grids reads every position: only books of a moderate size are
// saved and compared, to keep each input quick.
constexpr std::size_t RoundTripCellLimit = 1 << 14;
// Reading stores nothing, but a larger grid is walked along its first and
// last rows only, to keep each input quick.
constexpr std::size_t WalkCellLimit = 1 << 14;

const std::string& scratchFile()
{
    static const std::string name = [] {
        const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        return std::string(dir) + "/mexcel-workbook-fuzz-" + std::to_string(getpid()) + ".xls";
    }();
    return name;
}

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The live heap as the sanitizer allocator's hooks see it, and its peak
// since the last start of a measure.
struct HeapWatch {
    std::size_t live = 0;
    std::size_t peak = 0;
} heap;

void onMalloc(const volatile void*, std::size_t size)
{
    heap.live += size;
    heap.peak = std::max(heap.peak, heap.live);
}

void onFree(const volatile void* p)
{
    const std::size_t size = __sanitizer_get_allocated_size(p);
    heap.live -= std::min(size, heap.live);
}

// Measures the heap from its creation on; hold() stops the run when the
// peak grew by more than the bound for `inputSize` bytes of input.
class HeapBound
{
public:
    explicit HeapBound(std::size_t inputSize) : start(heap.live), bound(64 * inputSize + (std::size_t(1) << 20))
    {
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
        check(installed);
        heap.peak = heap.live;
    }
    void hold() const
    {
        if (heap.peak - start <= bound)
            return;
        std::fprintf(stderr, "heap grew by %zu bytes, beyond the bound of %zu for this input\n", heap.peak - start,
                     bound);
        __builtin_trap();
    }

private:
    std::size_t start;
    std::size_t bound;
};

// A cell that is not stored reads as undefined.
void checkCell(const ExcelCell* cell)
{
    if (!cell)
        return;
    switch (cell->type()) {
    case MExcel::CellUndefined: break;
    case MExcel::CellInt:
    case MExcel::CellDouble:
        (void)cell->intValue();
        (void)cell->doubleValue();
        break;
    case MExcel::CellText: check(std::strlen(cell->textValue()) <= cell->textLength()); break;
    case MExcel::CellWideText: check(std::wcslen(cell->wideTextValue()) <= cell->textLength()); break;
    default: check(false);
    }
}

// Touches the cells through every accessor.
void walk(ExcelBook& book)
{
    for (std::size_t s = 0; s < book.sheetCount(); ++s) {
        ExcelSheet* sheet = book.sheet(s);
        check(sheet != nullptr);
        // Exactly one of the two names is present.
        check((book.sheetName(s) != nullptr) != (book.wideSheetName(s) != nullptr));
        if (const char* name = sheet->name())
            check(std::strlen(name) <= 255);
        if (const wchar_t* name = sheet->wideName())
            check(std::wcslen(name) <= 255);
        check(sheet->rowCount() <= ExcelSheet::MaxRow + 1);
        check(sheet->columnCount() <= ExcelSheet::MaxColumn + 1);
        const std::size_t rows = sheet->rowCount(), columns = sheet->columnCount();
        const bool whole = rows * columns <= WalkCellLimit;
        for (std::size_t r = 0; r < rows; r = whole || r + 1 == rows ? r + 1 : rows - 1)
            for (std::size_t c = 0; c < columns; ++c)
                checkCell(sheet->findCell(r, c));
        check(sheet->findCell(rows, 0) == nullptr && sheet->findCell(0, columns) == nullptr);
        check(sheet->rowCount() == rows && sheet->columnCount() == columns);
    }
    check(book.sheet(book.sheetCount()) == nullptr);
}

// A cell that is not stored equals an undefined one.
bool sameCell(const ExcelCell* a, const ExcelCell* b)
{
    const int type = a ? a->type() : MExcel::CellUndefined;
    if (type != (b ? b->type() : MExcel::CellUndefined))
        return false;
    switch (type) {
    case MExcel::CellInt: return a->intValue() == b->intValue();
    case MExcel::CellDouble: {
        const double x = a->doubleValue(), y = b->doubleValue();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    // Whole texts, zero characters among them.
    case MExcel::CellText:
        return a->textLength() == b->textLength()
            && std::equal(a->textValue(), a->textValue() + a->textLength(), b->textValue());
    case MExcel::CellWideText:
        return a->textLength() == b->textLength()
            && std::equal(a->wideTextValue(), a->wideTextValue() + a->textLength(), b->wideTextValue());
    default: return true;
    }
}

// A saved book loads back with the same names, grid sizes and cells.
void checkRoundTrip(ExcelBook& book)
{
    std::size_t cells = 0;
    for (std::size_t s = 0; s < book.sheetCount(); ++s)
        cells += book.sheet(s)->rowCount() * book.sheet(s)->columnCount();
    if (cells > RoundTripCellLimit)
        return;
    MExcel::ByteVector bytes;
    if (!book.streamBytes(bytes))
        return;
    ExcelBook again;
    again.loadStream(bytes.data(), bytes.size());
    check(again.sheetCount() == book.sheetCount());
    for (std::size_t s = 0; s < book.sheetCount(); ++s) {
        const char* name = book.sheetName(s);
        const wchar_t* wide = book.wideSheetName(s);
        check(name ? again.sheetName(s) && std::strcmp(name, again.sheetName(s)) == 0
                   : again.wideSheetName(s) && std::wcscmp(wide, again.wideSheetName(s)) == 0);
        ExcelSheet* before = book.sheet(s);
        ExcelSheet* after = again.sheet(s);
        check(after->rowCount() == before->rowCount());
        check(after->columnCount() == before->columnCount());
        for (std::size_t r = 0; r < before->rowCount(); ++r)
            for (std::size_t c = 0; c < before->columnCount(); ++c)
                check(sameCell(before->findCell(r, c), after->findCell(r, c)));
    }
}

// Changes the sheet list of the loaded book as the input's last byte says;
// the lists of the book stay in step, so that it saves and loads again.
void changeSheets(ExcelBook& book, std::uint8_t choice)
{
    const std::size_t before = book.sheetCount();
    if (choice & 1)
        check(book.addSheet(static_cast<int>(choice % (before + 1))) != nullptr);
    if (choice & 2)
        book.addSheet(L"Výsledky", -1);
    if (choice & 4)
        book.renameSheet(std::size_t(0), "Sheet1");
    if (choice & 8)
        book.deleteSheet(std::size_t(choice >> 4));
    if (const char* name = book.sheetName(0))
        check(book.sheet(std::string(name).c_str()) != nullptr);
    if (ExcelSheet* sheet = book.sheet(std::size_t(0)))
        sheet->cell(choice, choice >> 2)->setInt(choice);
    for (std::size_t s = 0; s < book.sheetCount(); ++s)
        check((book.sheetName(s) != nullptr) != (book.wideSheetName(s) != nullptr));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::uint8_t Signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    ExcelBook book;
    if (size >= sizeof Signature && std::memcmp(data, Signature, sizeof Signature) == 0) {
        {
            std::ofstream out(scratchFile(), std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        }
        const HeapBound bound(size);
        if (book.load(scratchFile().c_str())) {
            bound.hold();
            walk(book);
            bound.hold();
            checkRoundTrip(book);
        }
        std::remove(scratchFile().c_str());
        return 0;
    }
    const HeapBound bound(size);
    book.loadStream(data, size);
    bound.hold();
    walk(book);
    bound.hold();
    checkRoundTrip(book);
    if (size > 0) {
        changeSheets(book, data[size - 1]);
        checkRoundTrip(book);
    }
    return 0;
}
