// A workbook whose "Workbook" stream is there but cannot be read whole is a
// failed load (DamagedDocument), and the book stays as it was; a document
// without the stream still loads as a book without sheets.
#include "book/excelbook.h"
#include "store/compoundfile.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using MExcel::BookError;
using MExcel::ByteVector;
using MExcel::ExcelBook;
using namespace StoreTest;

namespace {

// A library-made workbook whose stream lies in big blocks (rows enough for
// more than 4,096 bytes) or in small blocks of the container.
ByteVector workbookFile(const std::string& name, std::size_t rows)
{
    // One number per row, so the row count alone decides how long the stream becomes. The file
    // stays on disk under the given name, for the caller to load later.
    ExcelBook book;
    book.create(1);
    for (std::size_t r = 0; r < rows; ++r)
        book.sheet(0)->cell(r, 0)->setDouble(0.5 + static_cast<double>(r));
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns one.
    EXPECT_TRUE(book.saveAs(name.c_str()));
    return fileBytes(name);
}

// Byte 120 of a directory entry holds the stream's size; several damages below overwrite this same
// field.
std::size_t streamSize(const ByteVector& b)
{
    return static_cast<std::size_t>(i32(b, entryField(b, L"Workbook", 120)));
}

// Rounds up, so a partly filled last block counts: 130 bytes in blocks of 64 give (130 + 63) / 64
// = 3.
std::size_t blocksOf(const ByteVector& b, std::size_t blockSize)
{
    return (streamSize(b) + blockSize - 1) / blockSize;
}

// The big block that holds chain position i of the stream.
std::int32_t bigChainBlock(const ByteVector& b, std::size_t i)
{
    // Position 0 is the start block, and each step follows one table entry. Position i must lie
    // within the chain: the end mark is negative and would become a huge index in the next step.
    std::int32_t block = startOf(b, L"Workbook");
    for (std::size_t k = 0; k < i; ++k)
        block = tableEntry(b, static_cast<std::size_t>(block));
    return block;
}

// A damage edits a copy of the file's bytes in place, and must suit the workbook that its flag
// picks, as big and small streams are chained through different tables.
struct Damage {
    const char* what;
    bool big; // damages the big-block workbook, else the small one
    std::function<void(ByteVector&)> apply;
};

} // namespace

TEST(ExcelBookDamaged, DamagedStreamIsAFailedLoadAndTheBookStaysAsItWas)
{
    const Damage cases[] = {
        {"big-block chain loops", true,
         [](ByteVector& b) {
             // The last block of the stream, at position count - 1, is linked back to the first,
             // so following the chain never meets an end mark.
             putTableEntry(b, static_cast<std::size_t>(bigChainBlock(b, blocksOf(b, BigBlock) - 1)),
                           startOf(b, L"Workbook"));
         }},
        {"big-block chain leaves the table", true,
         [](ByteVector& b) { putTableEntry(b, static_cast<std::size_t>(startOf(b, L"Workbook")), 100000); }},
        {"big-block chain leaves the file", true,
         [](ByteVector& b) {
             // Block 120 gets an end mark (-2) of its own, so in the table the chain ends in good
             // order and the trouble lies in where the block would be.
             putTableEntry(b, static_cast<std::size_t>(startOf(b, L"Workbook")), 120);
             putTableEntry(b, 120, -2);
         }},
        {"big-block chain reaches a free block", true,
         [](ByteVector& b) { putTableEntry(b, static_cast<std::size_t>(bigChainBlock(b, 2)), 126); }},
        {"stream size beyond its chain", true,
         [](ByteVector& b) {
             // The chain is left as it is and only the recorded size grows, so the blocks run out
             // before the size is reached.
             putI32(b, entryField(b, L"Workbook", 120), static_cast<std::int32_t>(streamSize(b) + 4096));
         }},
        {"stream size beyond the file", true,
         [](ByteVector& b) { putI32(b, entryField(b, L"Workbook", 120), 1 << 30); }},
        {"stream blocks cut off the end of the file", true, [](ByteVector& b) { b.resize(b.size() - 2 * BigBlock); }},
        {"small-block chain loops", false,
         [](ByteVector& b) {
             // Takes the small blocks of the stream to lie one behind another, so the last is the
             // start plus the count less one: with 3 blocks from 0, entry 2 is set to 0.
             const auto start = static_cast<std::size_t>(startOf(b, L"Workbook"));
             putSmallEntry(b, start + blocksOf(b, 64) - 1, static_cast<std::int32_t>(start));
         }},
        {"small-block chain leaves the container", false,
         [](ByteVector& b) { putSmallEntry(b, static_cast<std::size_t>(startOf(b, L"Workbook")), 127); }},
        {"small stream size beyond its chain", false,
         [](ByteVector& b) {
             // 640 bytes are ten more small blocks of 64 bytes than the chain was made for.
             putI32(b, entryField(b, L"Workbook", 120), static_cast<std::int32_t>(streamSize(b) + 640));
         }},
        {"directory chain loops", true,
         [](ByteVector& b) { putTableEntry(b, static_cast<std::size_t>(i32(b, 48)), i32(b, 48)); }},
        {"directory beyond the file", false, [](ByteVector& b) { putI32(b, 48, 5000); }},
        {"big-block table cycle through the container", false,
         [](ByteVector& b) {
             // Directory entry 0 is the root, whose start block at byte 116 begins the container
             // of all small blocks. Linking that block to itself breaks the small stream without
             // touching its own chain.
             const std::int32_t container = i32(b, directoryEntryOffset(b, 0) + 116);
             putTableEntry(b, static_cast<std::size_t>(container), container);
         }},
    };
    ScratchDir dir;
    const std::string bigName = dir.file("big.xls"), smallName = dir.file("small.xls");
    const ByteVector big = workbookFile(bigName, 1000), small = workbookFile(smallName, 3);
    // Streams under 4,096 bytes go into small blocks, so these two checks make sure that each
    // damage hits a table the stream really uses.
    ASSERT_GE(streamSize(big), 4096u);
    ASSERT_LT(streamSize(small), 4096u);
    const std::string name = dir.file("damaged.xls");
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        ByteVector damaged = c.big ? big : small;
        c.apply(damaged);
        writeBytes(name, damaged);

        ExcelBook book;
        // Two sheets and a marker cell tell the old content apart from the files, which hold one
        // sheet each.
        book.create(2);
        book.sheet(1)->cell(4, 4)->setInt(44);
        EXPECT_FALSE(book.load(name.c_str()));
        EXPECT_EQ(book.lastError(), BookError::DamagedDocument);
        // No system call failed: the file opens and the fault is in its content, so there is no
        // errno to report.
        EXPECT_EQ(book.lastSystemError(), 0);
        EXPECT_EQ(book.sheetCount(), 2u) << "the book is unchanged";
        // EXPECT carries on after a wrong count, and a sheet that is not there comes back as null,
        // so the cell is read only when both sheets exist.
        if (book.sheetCount() == 2) {
            EXPECT_EQ(book.sheet(1)->cell(4, 4)->intValue(), 44);
        }
        EXPECT_FALSE(book.save()) << "the refused file is not kept open";
        // Neither the refused load nor the save after it may have changed a byte of the file.
        EXPECT_EQ(fileBytes(name), damaged);
    }

    // The fixtures are sound before they are damaged.
    for (const std::string& healthy : {bigName, smallName}) {
        // These are the two files as they were saved; the damaged copies went to a third name.
        // Loading them shows that the failures above come from the damage.
        ExcelBook book;
        EXPECT_TRUE(book.load(healthy.c_str()));
        EXPECT_EQ(book.sheetCount(), 1u);
    }
}

TEST(ExcelBookDamaged, DocumentWithoutWorkbookStreamLoadsWithoutSheets)
{
    ScratchDir dir;
    const std::string name = dir.file("other.xls");
    {
        // The block ends the store object before the book loads the file.
        MExcel::CompoundFile file;
        ASSERT_TRUE(file.create(name));
        ASSERT_EQ(file.makeFile("Book"), 1);
        const ByteVector data = pattern(300);
        ASSERT_EQ(file.writeFile("Book", data, data.size()), 1);
    }
    ExcelBook book;
    // The book starts with one sheet, so the count of 0 below shows that a successful load
    // replaces the old content, unlike a failed one.
    book.create(1);
    EXPECT_TRUE(book.load(name.c_str()));
    EXPECT_EQ(book.lastError(), BookError::None);
    EXPECT_EQ(book.sheetCount(), 0u);
    EXPECT_EQ(book.sheet(0), nullptr);
}
