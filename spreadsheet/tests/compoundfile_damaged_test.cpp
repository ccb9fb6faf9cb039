// Damaged and hostile files: the store refuses them cleanly (open gives false)
// or gives the damaged code for a stream it cannot read whole, and never writes
// over blocks it cannot account for.

#include "store/compoundfile.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using MExcel::ByteVector;
using MExcel::CompoundFile;
using namespace StoreTest;

namespace {

// The sizes pick the storage path. 5,000 bytes lie above the 4,096-byte cutoff and fill ten big
// blocks of 512 bytes (9 x 512 = 4,608 is too little); 100 and 70 bytes each take two small blocks
// of 64.
const ByteVector bigData = pattern(5000, 1), smallData = pattern(100, 2), nestedData = pattern(70, 3);

// Storage d with stream x, and the streams Small and Big. Big's ten blocks
// are the last blocks of the file.
ByteVector healthyFile(const std::string& name)
{
    CompoundFile file;
    EXPECT_TRUE(file.create(name));
    // The storage d has no call of its own: making the path creates it along with x.
    EXPECT_EQ(file.makeFile("d\\x"), 1);
    EXPECT_EQ(file.makeFile("Small"), 1);
    EXPECT_EQ(file.makeFile("Big"), 1);
    EXPECT_EQ(file.writeFile("d\\x", nestedData, nestedData.size()), 1);
    EXPECT_EQ(file.writeFile("Small", smallData, smallData.size()), 1);
    EXPECT_EQ(file.writeFile("Big", bigData, bigData.size()), 1);
    file.close();
    return fileBytes(name);
}

// One row of the test: apply edits the bytes of a healthy file in place, and the other fields hold
// what the store must answer afterwards.
struct Damage {
    const char* what;
    std::function<void(ByteVector&)> apply;
    bool opens;
    // 1 means read whole, -4 not found and -9 damaged. Rows with opens false carry 0 in both
    // codes, which is not compared because the loop moves on first.
    int bigCode;   // reading "Big"
    int smallCode; // reading "Small"
};

// Reads a stream and returns the store's code for the caller to compare. Only code 1 may deliver
// bytes; with any other code the buffer must stay empty, so a partly read stream cannot pass for a
// result.
int readCode(CompoundFile& file, const char* path, const ByteVector& expected)
{
    ByteVector data;
    const int code = file.readFile(path, data);
    if (code == 1)
        EXPECT_EQ(data, expected) << path;
    else
        EXPECT_TRUE(data.empty()) << path;
    return code;
}

} // namespace

// Each row damages its own copy of one healthy file. The loop checks opening, then reading,
// listing, a refused write and finally a successful change, in that order, because the later steps
// alter the file.
TEST(DamagedFiles, AreRefusedOrReadAsDamaged)
{
    const Damage cases[] = {
        {"nothing", [](ByteVector&) {}, true, 1, 1},
        {"root child beyond the entries", [](ByteVector& b) { putI32(b, directoryEntryOffset(b, 0) + 76, 4000); }, true,
         -4, -4},
        {"siblings linked in a circle",
         [](ByteVector& b) {
             // Small's right link names Big and Big's left link names Small, so a walk that does
             // not remember visited entries would go round forever.
             putI32(b, entryField(b, L"Small", 72), static_cast<std::int32_t>(slotOf(b, L"Big")));
             putI32(b, entryField(b, L"Big", 68), static_cast<std::int32_t>(slotOf(b, L"Small")));
         },
         true, 1, 1},
        {"root entry with sibling links",
         [](ByteVector& b) {
             // The root has no siblings, so both links are meaningless: one is far out of range,
             // the other names a real slot. Neither may hide the streams, and the first change
             // must set both back to -1.
             putI32(b, directoryEntryOffset(b, 0) + 68, 0x7FFFFFFF);
             putI32(b, directoryEntryOffset(b, 0) + 72, 2);
         },
         true, 1, 1},
        {"storage is its own child",
         [](ByteVector& b) { putI32(b, entryField(b, L"d", 76), static_cast<std::int32_t>(slotOf(b, L"d"))); }, true, 1,
         1},
        {"storage child is the root", [](ByteVector& b) { putI32(b, entryField(b, L"d", 76), 0); }, true, 1, 1},
        {"big chain leaves the table",
         [](ByteVector& b) { putTableEntry(b, static_cast<std::size_t>(startOf(b, L"Big")), 100000); }, true, -9, 1},
        {"big chain reaches a free entry",
         [](ByteVector& b) { putTableEntry(b, static_cast<std::size_t>(startOf(b, L"Big")), 120); }, true, -9, 1},
        {"big chain loops",
         [](ByteVector& b) {
             // Big's ten blocks are consecutive, so start + 9 is the last one. All the blocks that
             // 5,000 bytes need can be reached before the loop closes, yet the read must still
             // give -9.
             const std::int32_t start = startOf(b, L"Big");
             putTableEntry(b, static_cast<std::size_t>(start) + 9, start);
         },
         true, -9, 1},
        {"big chain reaches a table block",
         [](ByteVector& b) { putTableEntry(b, static_cast<std::size_t>(startOf(b, L"Big")), 0); }, true, -9, 1},
        {"big size beyond the chain", [](ByteVector& b) { putI32(b, entryField(b, L"Big", 120), 100000); }, true, -9,
         1},
        {"negative size", [](ByteVector& b) { putI32(b, entryField(b, L"Big", 120), -5000); }, true, -9, 1},
        {"big start block is a marker", [](ByteVector& b) { putI32(b, entryField(b, L"Big", 116), TableMarker); }, true,
         -9, 1},
        {"blocks cut off the end of the file", [](ByteVector& b) { b.resize(b.size() - 3 * BigBlock); }, true, -9, 1},
        {"small chain loops",
         [](ByteVector& b) {
             // The same loop in the small-block table: the second of Small's two blocks points
             // back to the first. Big uses the other table and stays readable.
             putSmallEntry(b, static_cast<std::size_t>(startOf(b, L"Small")) + 1, startOf(b, L"Small"));
         },
         true, 1, -9},
        {"small start beyond the container", [](ByteVector& b) { putI32(b, entryField(b, L"Small", 116), 50); }, true,
         1, -9},
        {"small size beyond the chain", [](ByteVector& b) { putI32(b, entryField(b, L"Small", 120), 4000); }, true, 1,
         -9},
        {"unused directory slot",
         [](ByteVector& b) { std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(entryField(b, L"d", 0)), 128, 0); },
         true, 1, 1},
        {"big blocks of 1024 bytes", [](ByteVector& b) { b[30] = 10; }, false, 0, 0},
        {"big-block shift beyond any size", [](ByteVector& b) { b[30] = 200; }, false, 0, 0},
        {"small blocks of 128 bytes", [](ByteVector& b) { b[32] = 7; }, false, 0, 0},
        {"no table block", [](ByteVector& b) { putI32(b, 44, 0); }, false, 0, 0},
        {"more table blocks than the file holds", [](ByteVector& b) { putI32(b, 44, 1000000); }, false, 0, 0},
        {"table block beyond the file", [](ByteVector& b) { putI32(b, 76, 5000); }, false, 0, 0},
        {"table blocks beyond the header without DIFAT",
         [](ByteVector& b) {
             // 110 is one more than the 109 slots of the header, and no DIFAT block is given for
             // the last one. The slots all name block 0, which exists, so no slot points outside
             // the file.
             putI32(b, 44, 110);
             for (std::size_t i = 0; i < 109; ++i)
                 putI32(b, 76 + 4 * i, 0);
         },
         false, 0, 0},
        {"DIFAT block lists itself in a loop",
         [](ByteVector& b) {
             putI32(b, 44, 111);
             for (std::size_t i = 0; i < 109; ++i)
                 putI32(b, 76 + 4 * i, 0);
             // Number of the block about to be appended, so it must be computed before the resize.
             // The header takes the space of one block: in a file of 8,192 bytes, 8192 / 512 - 1 =
             // 15, right behind blocks 0 to 14.
             const auto difat = static_cast<std::int32_t>(b.size() / BigBlock - 1);
             // Filling with 0xFF makes every slot of the new block -1, which marks it free; only
             // the first and last slots are set below.
             b.resize(b.size() + BigBlock, 0xFF);
             putI32(b, 68, difat);
             putI32(b, 72, 1);
             putI32(b, b.size() - BigBlock, 0);
             putI32(b, b.size() - 4, difat); // next DIFAT block: itself
         },
         false, 0, 0},
        {"directory chain loops",
         [](ByteVector& b) { putTableEntry(b, static_cast<std::size_t>(i32(b, 48)), i32(b, 48)); }, false, 0, 0},
        {"directory beyond the file", [](ByteVector& b) { putI32(b, 48, 5000); }, false, 0, 0},
        {"no root entry",
         [](ByteVector& b) {
             // Clears the whole 128-byte entry in slot 0. The directory tree starts there, so
             // unlike a cleared ordinary slot this makes the file unreadable.
             std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(directoryEntryOffset(b, 0)), 128, 0);
         },
         false, 0, 0},
        {"small table longer than its chain", [](ByteVector& b) { putI32(b, 64, 50); }, false, 0, 0},
        {"container chain broken", [](ByteVector& b) { putI32(b, directoryEntryOffset(b, 0) + 116, 9999); }, false, 0,
         0},
        {"container size beyond its chain", [](ByteVector& b) { putI32(b, directoryEntryOffset(b, 0) + 120, 1 << 30); },
         false, 0, 0},
        {"header only", [](ByteVector& b) { b.resize(BigBlock); }, false, 0, 0},
    };
    ScratchDir dir;
    const std::string name = dir.file("damaged.cfb");
    const ByteVector healthy = healthyFile(name);
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each row keeps one row's damage, and the changes made further down, out
        // of the next.
        ByteVector damaged = healthy;
        c.apply(damaged);
        writeBytes(name, damaged);
        CompoundFile file;
        // A wrong answer here ends the whole test, since the checks below depend on whether the
        // store is open.
        ASSERT_EQ(file.open(name), c.opens);
        EXPECT_EQ(file.isOpen(), c.opens);
        if (!c.opens) {
            // The file is there and readable: what fails is its content.
            EXPECT_TRUE(file.lastFailure() == CompoundFile::Failure::Damaged
                        || file.lastFailure() == CompoundFile::Failure::NotCompoundDocument);
            // No system call failed, so a caller can tell bad content from an error of the
            // operating system.
            EXPECT_EQ(file.lastSystemError(), 0);
            continue;
        }
        EXPECT_EQ(readCode(file, "Big", bigData), c.bigCode);
        // Only -9 counts as a failure of the file. A stream that is not found (-4) leaves the
        // failure at None.
        EXPECT_EQ(file.lastFailure(), c.bigCode == -9 ? CompoundFile::Failure::Damaged : CompoundFile::Failure::None);
        EXPECT_EQ(readCode(file, "Small", smallData), c.smallCode);
        EXPECT_EQ(file.lastFailure(), c.smallCode == -9 ? CompoundFile::Failure::Damaged : CompoundFile::Failure::None);
        std::vector<std::vector<wchar_t>> list;
        EXPECT_EQ(file.directoryList(list), 1);
        // The root holds d, Small and Big. Damage may unlink some of them, so fewer are accepted,
        // but a circle must not repeat one.
        EXPECT_LE(list.size(), 3u) << "no entry is listed twice";

        // A stream whose blocks cannot be accounted for is not written over,
        // and a refused write leaves the file as it was.
        if (c.bigCode != 1) {
            const ByteVector before = fileBytes(name);
            // The new content would fit in small blocks, but replacing Big means giving its old
            // blocks back, and a broken chain does not tell which ones are its own.
            EXPECT_EQ(file.writeFile("Big", smallData, smallData.size()), c.bigCode);
            EXPECT_EQ(fileBytes(name), before);
        }
        // Whatever survives can still be changed and read back.
        EXPECT_EQ(file.makeFile("A"), 1);
        // Read while the store is still open: the new entry must already have reached the file.
        const ByteVector changed = fileBytes(name);
        EXPECT_EQ(i32(changed, directoryEntryOffset(changed, 0) + 68), -1) << "the root has no siblings";
        EXPECT_EQ(i32(changed, directoryEntryOffset(changed, 0) + 72), -1);
        if (c.smallCode == 1) {
            // Small grows from 100 to 5,000 bytes and so moves from small blocks to big ones, in a
            // file whose other parts may still be damaged.
            EXPECT_EQ(file.writeFile("Small", bigData, bigData.size()), 1);
            file.close();
            // Opening again makes the read depend on what was written to the file, not on the
            // store's memory.
            ASSERT_TRUE(file.open(name));
            EXPECT_EQ(readCode(file, "Small", bigData), 1);
        }
    }
}

// An unused slot between used ones is skipped, and the links of the entries
// behind it still find them.
TEST(DamagedFiles, UnusedDirectorySlotKeepsTheEntriesBehindIt)
{
    ScratchDir dir;
    const std::string name = dir.file("gap.cfb");
    CompoundFile file;
    ASSERT_TRUE(file.create(name));
    // The order of creation fixes the slots: the root takes 0, a to e take 1 to 5.
    for (const char* stream : {"a", "b", "c", "d", "e"})
        ASSERT_EQ(file.makeFile(stream), 1);
    // Only e gets content. It sits in the last slot, behind the gap, so reading it shows that its
    // entry is still matched correctly.
    ASSERT_EQ(file.writeFile("e", smallData, smallData.size()), 1);
    file.close();
    ByteVector bytes = fileBytes(name);
    // Slots: root a b c | d e. c is the top of the root's tree (c.left = b,
    // b.left = a, c.right = d, d.right = e); clearing b unlinks b and a.
    ASSERT_EQ(entryName(bytes, 2), L"b");
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(directoryEntryOffset(bytes, 2)), 128, 0);
    writeBytes(name, bytes);

    ASSERT_TRUE(file.open(name));
    std::vector<std::vector<wchar_t>> list;
    ASSERT_EQ(file.directoryList(list), 1);
    std::vector<std::wstring> names;
    for (const auto& padded : list)
        names.emplace_back(padded.data());
    // Links hold slot numbers: c points to 4 and d to 5. If the cleared slot were dropped and the
    // rest moved up, both links would miss. The entry of a is intact in slot 1, but only b led to
    // it.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"c", L"d", L"e"}));
    EXPECT_EQ(readCode(file, "e", smallData), 1);
}
