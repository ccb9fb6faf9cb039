// Byte-exact layouts of the files the store writes.

#include "store/compoundfile.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

using MExcel::ByteVector;
using MExcel::CompoundFile;
using namespace StoreTest;

namespace {

// Writes documents through the store, reads the finished files back as raw bytes and compares them
// with sizes, table entries and directory fields worked out by hand. This helper makes a document
// with one "Workbook" stream of the given size and returns its bytes; the tests then look at fixed
// header offsets, follow block chains and find directory entries in them. The store is closed
// before the file is read, so the bytes are those of a finished document. The checks here are
// EXPECT ones because GoogleTest's ASSERT macros return without a value, which a function
// returning bytes cannot do.
ByteVector writeOneStream(const std::string& name, std::size_t size)
{
    CompoundFile file;
    EXPECT_TRUE(file.create(name));
    EXPECT_EQ(file.makeFile("Workbook"), 1);
    if (size > 0) {
        EXPECT_EQ(file.writeFile("Workbook", pattern(size), size), 1);
    }
    file.close();
    return fileBytes(name);
}

} // namespace

TEST(CompoundFileLayout, NewDocumentIsHeaderTableAndDirectory)
{
    ScratchDir dir;
    CompoundFile file;
    ASSERT_TRUE(file.create(dir.file("new.cfb")));
    EXPECT_TRUE(file.isOpen());
    file.close();
    const ByteVector bytes = fileBytes(dir.file("new.cfb"));
    // 1536 = 3 x 512: the header, then big block 0 (the table) at 512 and big block 1 (the
    // directory) at 1024. The header has no block number, so big block n starts at (n + 1) x 512.
    ASSERT_EQ(bytes.size(), 1536u);

    const ByteVector signature{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    EXPECT_EQ(ByteVector(bytes.begin(), bytes.begin() + 8), signature);
    for (std::size_t i = 8; i < 24; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
    const ByteVector fixedFields{0x3B, 0x00, 0x03, 0x00, 0xFE, 0xFF, 0x09, 0x00, 0x06, 0x00, 0x00, 0x00};
    EXPECT_EQ(ByteVector(bytes.begin() + 24, bytes.begin() + 36), fixedFields);
    EXPECT_EQ(i32(bytes, 36), 0);
    EXPECT_EQ(i32(bytes, 40), 0);
    EXPECT_EQ(i32(bytes, 44), 1); // one table block
    EXPECT_EQ(i32(bytes, 48), 1); // directory at big block 1
    EXPECT_EQ(i32(bytes, 52), 0);
    EXPECT_EQ(i32(bytes, 56), 4096);
    EXPECT_EQ(i32(bytes, 60), EndOfChain);
    EXPECT_EQ(i32(bytes, 64), 0);
    EXPECT_EQ(i32(bytes, 68), EndOfChain);
    EXPECT_EQ(i32(bytes, 72), 0);
    // The list of table blocks starts here: its first slot names block 0, and the slots from
    // offset 80 to the end of the header are unused.
    EXPECT_EQ(i32(bytes, 76), 0);
    for (std::size_t i = 80; i < BigBlock; ++i)
        ASSERT_EQ(bytes[i], 0xFF) << i;

    // Table block: FD FF FF FF, FE FF FF FF, then free entries.
    EXPECT_EQ(i32(bytes, BigBlock), TableMarker);
    EXPECT_EQ(i32(bytes, 516), EndOfChain);
    for (std::size_t k = 2; k < 128; ++k)
        ASSERT_EQ(i32(bytes, BigBlock + 4 * k), FreeBlock) << k;

    // Directory: the root entry, then three all-zero entries.
    const std::size_t root = 1024;
    const std::u16string rootName = u"Root Entry";
    // The name field is 32 units of 16 bits. The units behind the name must be zero, so anything
    // left over in the buffer would show.
    for (std::size_t i = 0; i < 32; ++i) {
        std::uint16_t unit = 0;
        MExcel::LeBytes::read(bytes, unit, root + 2 * i);
        EXPECT_EQ(unit, i < rootName.size() ? rootName[i] : 0) << i;
    }
    // The name's length in bytes, terminator included: (10 + 1) x 2 = 22.
    EXPECT_EQ(bytes[root + 64], 22);
    EXPECT_EQ(bytes[root + 65], 0);
    EXPECT_EQ(bytes[root + 66], 5);
    EXPECT_EQ(bytes[root + 67], 1);
    // Left, right and child links; -1 means none, as the new document has no entry besides the
    // root.
    EXPECT_EQ(i32(bytes, root + 68), -1);
    EXPECT_EQ(i32(bytes, root + 72), -1);
    EXPECT_EQ(i32(bytes, root + 76), -1);
    EXPECT_EQ(i32(bytes, root + 116), EndOfChain);
    EXPECT_EQ(i32(bytes, root + 120), 0);
    for (std::size_t i = root + 128; i < 1536; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
}

TEST(CompoundFileLayout, SmallStreamGoesToContainerAndSmallTable)
{
    ScratchDir dir;
    const ByteVector bytes = writeOneStream(dir.file("small.cfb"), 100);
    // 2560 = 5 x 512: header, table, directory, container and small-block table. 100 bytes lie
    // under the 4096 cutoff in the header, so the stream takes two 64-byte small blocks.
    ASSERT_EQ(bytes.size(), 2560u);
    EXPECT_EQ(tableEntry(bytes, 0), TableMarker);
    EXPECT_EQ(tableEntry(bytes, 1), EndOfChain); // directory
    EXPECT_EQ(tableEntry(bytes, 2), EndOfChain); // container
    EXPECT_EQ(tableEntry(bytes, 3), EndOfChain); // small-block table
    for (std::size_t k = 4; k < 128; ++k)
        ASSERT_EQ(tableEntry(bytes, k), FreeBlock) << k;
    // The first block of the small-block table, then the number of blocks it takes.
    EXPECT_EQ(i32(bytes, 60), 3);
    EXPECT_EQ(i32(bytes, 64), 1);

    // Small blocks 0 -> 1 -> end, the rest free.
    const std::size_t smallTable = blockOffset(3);
    EXPECT_EQ(i32(bytes, smallTable), 1);
    EXPECT_EQ(i32(bytes, smallTable + 4), EndOfChain);
    for (std::size_t s = 2; s < 128; ++s)
        ASSERT_EQ(i32(bytes, smallTable + 4 * s), FreeBlock) << s;

    const std::size_t root = directoryEntryOffset(bytes, 0);
    EXPECT_EQ(i32(bytes, root + 116), 2);
    // The root's size counts whole small blocks, 2 x 64 = 128, while the stream's own entry keeps
    // the exact 100.
    EXPECT_EQ(i32(bytes, root + 120), 128);
    EXPECT_EQ(i32(bytes, root + 76), 1); // the stream is the root's only child

    const std::size_t stream = directoryEntryOffset(bytes, 1);
    EXPECT_EQ(entryName(bytes, 1), L"Workbook");
    // (8 + 1) x 2 = 18 bytes for "Workbook" and its terminator. Byte 66 tells a stream (2) from
    // the root (5).
    EXPECT_EQ(bytes[stream + 64], 18);
    EXPECT_EQ(bytes[stream + 66], 2);
    // A small-block index, because the size is under the cutoff: 0 is the first 64 bytes of the
    // container, not big block 0.
    EXPECT_EQ(i32(bytes, stream + 116), 0);
    EXPECT_EQ(i32(bytes, stream + 120), 100);

    const ByteVector data = pattern(100);
    const std::size_t container = blockOffset(2);
    EXPECT_EQ(ByteVector(bytes.begin() + container, bytes.begin() + container + 100), data);
    // Bytes 100 to 511 are zeros: the rest of small block 1 and the six 64-byte places that no
    // stream uses.
    for (std::size_t i = container + 100; i < container + BigBlock; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
}

TEST(CompoundFileLayout, StreamAtCutoffTakesBigBlocks)
{
    ScratchDir dir;
    const ByteVector bytes = writeOneStream(dir.file("big.cfb"), 4096);
    // 4096 is the first size kept in big blocks: 4096 / 512 = 8 data blocks, numbers 2 to 9. With
    // header, table and directory that makes 11 x 512 = 5632 bytes.
    ASSERT_EQ(bytes.size(), 5632u);
    for (std::int32_t k = 2; k < 9; ++k)
        EXPECT_EQ(tableEntry(bytes, k), k + 1) << k;
    EXPECT_EQ(tableEntry(bytes, 9), EndOfChain);
    EXPECT_EQ(tableEntry(bytes, 10), FreeBlock);
    EXPECT_EQ(i32(bytes, 60), EndOfChain); // no small-block table
    EXPECT_EQ(i32(bytes, 64), 0);
    EXPECT_EQ(i32(bytes, directoryEntryOffset(bytes, 0) + 116), EndOfChain); // no container
    EXPECT_EQ(i32(bytes, directoryEntryOffset(bytes, 1) + 116), 2);
    const ByteVector data = pattern(4096);
    EXPECT_EQ(ByteVector(bytes.begin() + blockOffset(2), bytes.begin() + blockOffset(2) + 4096), data);
}

TEST(CompoundFileLayout, SecondTableBlockIsInsertedAtBlock128)
{
    ScratchDir dir;
    // 102400 / 512 = 200 data blocks. With the directory and the first table block that makes 202,
    // more than the 128 entries one table block holds, so a second one is needed.
    const ByteVector bytes = writeOneStream(dir.file("two-tables.cfb"), 102400);
    EXPECT_EQ(i32(bytes, 44), 2);
    EXPECT_EQ(i32(bytes, 76), 0);
    EXPECT_EQ(i32(bytes, 80), 128);
    EXPECT_EQ(i32(bytes, 84), FreeBlock);
    EXPECT_EQ(tableEntry(bytes, 128), TableMarker);
    for (std::int32_t k = 2; k < 127; ++k)
        ASSERT_EQ(tableEntry(bytes, k), k + 1) << k;
    // The stream's chain steps over the table block: 126 data blocks in 2..127 and 74 in 129..202
    // make up the 200.
    EXPECT_EQ(tableEntry(bytes, 127), 129);
    for (std::int32_t k = 129; k < 202; ++k)
        ASSERT_EQ(tableEntry(bytes, k), k + 1) << k;
    EXPECT_EQ(tableEntry(bytes, 202), EndOfChain);
    EXPECT_EQ(tableEntry(bytes, 203), FreeBlock);
    // The header and blocks 0 to 202: 204 x 512 = 104448 bytes.
    EXPECT_EQ(bytes.size(), blockOffset(203));
}

// Deleting a storage of 28 streams in one operation shrinks the directory from
// 10 blocks to 3: its chain keeps its first 3 blocks, the other 7 are cut out
// of the file, and the stream behind them is found 7 blocks lower.
TEST(CompoundFileLayout, ShrinkingChainCutsBlocksOutAndRenumbersTheRest)
{
    ScratchDir dir;
    const std::string name = dir.file("shrink.cfb");
    CompoundFile file;
    ASSERT_TRUE(file.create(name));
    // The entries add up as 9 "top" streams, "s", its 28 streams, "Big" and the root; four of them
    // fit a block.
    for (int i = 0; i < 9; ++i)
        ASSERT_EQ(file.makeFile("top" + std::to_string(i)), 1);
    ASSERT_EQ(file.makeDirectory("s"), 1);
    for (int i = 0; i < 28; ++i)
        ASSERT_EQ(file.makeFile("s\\f" + std::to_string(10 + i)), 1);
    ASSERT_EQ(file.makeFile("Big"), 1); // 40 entries: 10 directory blocks, 1..10
    const ByteVector data = pattern(6000, 9);
    ASSERT_EQ(file.writeFile("Big", data, data.size()), 1);
    file.close();

    ByteVector bytes = fileBytes(name);
    std::vector<std::int32_t> directory;
    // Follows the directory from its first block in the header through the table. The end mark is
    // negative and stops the loop.
    for (std::int32_t b = i32(bytes, 48); b >= 0; b = tableEntry(bytes, static_cast<std::size_t>(b)))
        directory.push_back(b);
    ASSERT_EQ(directory, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Shorter names sort first, so "s" takes entry 1. "Big" is as long as the "f" names but has
    // the lower code value, which gives it entry 2.
    ASSERT_EQ(entryName(bytes, 1), L"s");
    ASSERT_EQ(entryName(bytes, 2), L"Big");
    EXPECT_EQ(i32(bytes, directoryEntryOffset(bytes, 2) + 116), 11);
    const std::size_t before = bytes.size();

    ASSERT_TRUE(file.open(name));
    // Removes 29 of the 40 entries. The 11 that stay need three blocks of four, with one entry to
    // spare.
    ASSERT_EQ(file.delTree("s"), 1);
    file.close();
    bytes = fileBytes(name);
    EXPECT_EQ(bytes.size(), before - 7 * BigBlock);
    directory.clear();
    for (std::int32_t b = i32(bytes, 48); b >= 0; b = tableEntry(bytes, static_cast<std::size_t>(b)))
        directory.push_back(b);
    EXPECT_EQ(directory, (std::vector<std::int32_t>{1, 2, 3}));
    ASSERT_EQ(entryName(bytes, 1), L"Big");
    // 11 - 7 = 4. The 6000 bytes take 12 blocks, so the chain must now run from 4 to 15 without a
    // gap.
    EXPECT_EQ(i32(bytes, directoryEntryOffset(bytes, 1) + 116), 4);
    for (std::int32_t k = 4; k < 15; ++k)
        EXPECT_EQ(tableEntry(bytes, k), k + 1) << k;
    EXPECT_EQ(tableEntry(bytes, 15), EndOfChain);
    EXPECT_EQ(tableEntry(bytes, 16), FreeBlock);

    ASSERT_TRUE(file.open(name));
    ByteVector back;
    EXPECT_EQ(file.readFile("Big", back), 1);
    EXPECT_EQ(back, data);
    std::vector<std::vector<wchar_t>> list;
    EXPECT_EQ(file.directoryList(list), 1);
    EXPECT_EQ(list.size(), 10u);
}

// One store object used for several documents in turn (as a workbook does
// when it is saved under new names) lays out each one as a fresh store would.
TEST(CompoundFileLayout, StoreUsedAgainWritesTheSameBytesAsAFreshOne)
{
    ScratchDir dir;
    CompoundFile reused;
    // Gives the store a past that a later document must not inherit: two table blocks through
    // "Big", a container and a small-block table through "Small". This document is still open when
    // the loop first calls create.
    ASSERT_TRUE(reused.create(dir.file("earlier.cfb")));
    ASSERT_EQ(reused.makeFile("Big"), 1);
    ASSERT_EQ(reused.writeFile("Big", pattern(102400, 3), 102400), 1);
    ASSERT_EQ(reused.makeFile("Small"), 1);
    ASSERT_EQ(reused.writeFile("Small", pattern(3000, 4), 3000), 1);

    // One size for each layout tested above: small blocks, exactly the cutoff, and a second table
    // block.
    for (const std::size_t size : {std::size_t(100), std::size_t(4096), std::size_t(102400)}) {
        const std::string name = dir.file("again-" + std::to_string(size) + ".cfb");
        ASSERT_TRUE(reused.create(name));
        ASSERT_EQ(reused.makeFile("Workbook"), 1);
        ASSERT_EQ(reused.writeFile("Workbook", pattern(size), size), 1);
        reused.close();
        const ByteVector fresh = writeOneStream(dir.file("fresh-" + std::to_string(size) + ".cfb"), size);
        const ByteVector again = fileBytes(name);
        EXPECT_EQ(again.size(), fresh.size()) << size;
        EXPECT_TRUE(again == fresh) << size;
        // Opening an existing file and writing to it starts afresh as well.
        ASSERT_TRUE(reused.open(name));
        // "More" is shorter than "Workbook", so it takes entry 1 and the existing entry has to
        // move.
        ASSERT_EQ(reused.makeFile("More"), 1);
        ASSERT_EQ(reused.writeFile("More", pattern(100, 5), 100), 1);
        reused.close();
        CompoundFile other;
        const std::string copy = dir.file("copy-" + std::to_string(size) + ".cfb");
        // Both stores now extend the same document, one with a past and one without, so a
        // difference in the results can come from the reused store's old state.
        writeBytes(copy, fresh);
        ASSERT_TRUE(other.open(copy));
        ASSERT_EQ(other.makeFile("More"), 1);
        ASSERT_EQ(other.writeFile("More", pattern(100, 5), 100), 1);
        other.close();
        const ByteVector reopened = fileBytes(name), byOther = fileBytes(copy);
        EXPECT_EQ(reopened.size(), byOther.size()) << size;
        EXPECT_TRUE(reopened == byOther) << size;
    }
}
