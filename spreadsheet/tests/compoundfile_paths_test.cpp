// Path operations of the store, their result codes, the directory order and
// the linking of a storage's children.

#include "store/compoundfile.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using MExcel::ByteVector;
using MExcel::CompoundFile;
using namespace StoreTest;

namespace {

// Drives the store through paths and checks the result code of a call, what the store reports
// afterwards (current directory, listings, sizes, data) and the bytes it left on disk. The
// StorePaths tests share a fixture that creates an empty store; the tests of links, locale and
// life cycle set up their own. A result of 1 means success, and the negative codes tell the
// failures apart. The helpers pwd and listing ask the open store, while entryOrder reads the
// directory from the file, which works without closing because changes are on disk when a call
// returns.
std::wstring pwd(CompoundFile& file)
{
    std::vector<wchar_t> path;
    EXPECT_EQ(file.presentWorkingDirectory(path), 1);
    // The wide path comes without a terminator, so the whole vector is text. The narrow vector
    // form does end in a zero.
    return std::wstring(path.begin(), path.end());
}

std::vector<std::wstring> listing(CompoundFile& file, const std::wstring& path = L"")
{
    std::vector<std::vector<wchar_t>> list;
    // An empty path picks the overload that takes none and lists the current directory.
    const int code = path.empty() ? file.directoryList(list) : file.directoryList(list, path);
    EXPECT_EQ(code, 1);
    std::vector<std::wstring> names;
    for (const auto& padded : list) {
        EXPECT_EQ(padded.size(), 32u);
        // Building the string from the pointer stops at the first zero of the padding. There is at
        // least one, since a name has at most 31 characters.
        names.emplace_back(padded.data());
    }
    return names;
}

std::vector<std::wstring> entryOrder(const std::string& name)
{
    const ByteVector bytes = fileBytes(name);
    std::vector<std::wstring> order;
    // Slot 0 is the root. Unused entries have no name, so the first empty name ends the directory.
    for (std::size_t slot = 0; !entryName(bytes, slot).empty(); ++slot)
        order.push_back(entryName(bytes, slot));
    return order;
}

class StorePaths : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can count on an open,
    // empty store.
    void SetUp() override { ASSERT_TRUE(file.create(name)); }

    ScratchDir dir;
    // Built from dir, so it must stay declared after it. Members are destroyed in reverse order,
    // which means the store goes before the folder that holds its file.
    std::string name = dir.file("store.cfb");
    CompoundFile file;
};

} // namespace

TEST_F(StorePaths, StreamSurvivesCloseAndOpen)
{
    ASSERT_EQ(file.makeFile("Workbook"), 1);
    const ByteVector data = pattern(100);
    ASSERT_EQ(file.writeFile("Workbook", data, data.size()), 1);
    file.close();
    EXPECT_FALSE(file.isOpen());

    ASSERT_TRUE(file.open(name));
    std::size_t size = 0;
    EXPECT_EQ(file.fileSize("Workbook", size), 1);
    EXPECT_EQ(size, 100u);
    ByteVector back;
    EXPECT_EQ(file.readFile("Workbook", back), 1);
    EXPECT_EQ(back, data);
    // The overload used next gets no length, so the caller has to provide a buffer as large as the
    // stream.
    ByteVector raw(100);
    EXPECT_EQ(file.readFile(L"Workbook", raw.data()), 1);
    EXPECT_EQ(raw, data);
    EXPECT_EQ(file.fileSize(L"\\", size), 1);
    EXPECT_EQ(size, 128u) << "the container holds two small blocks";
}

// Crossing the 4,096-byte cutoff moves the data between the container and
// big blocks; neither kind keeps blocks of the other behind.
TEST_F(StorePaths, StreamMovesBetweenSmallAndBigBlocks)
{
    ASSERT_EQ(file.makeFile("Workbook"), 1);
    // 100 bytes take two small blocks; 5000 bytes take 10 big ones, as 5000 / 512 is about 9.8.
    const ByteVector small = pattern(100, 2), big = pattern(5000, 3);
    ASSERT_EQ(file.writeFile("Workbook", small, small.size()), 1);
    ASSERT_EQ(file.writeFile("Workbook", big, big.size()), 1);
    // Read while the store is still open: writeFile must have the whole document on disk when it
    // returns.
    ByteVector bytes = fileBytes(name);
    EXPECT_EQ(bytes.size(), blockOffset(2 + 10)) << "header, table, directory and 10 data blocks";
    EXPECT_EQ(i32(bytes, directoryEntryOffset(bytes, 1) + 116), 2) << "a big-block index";
    EXPECT_EQ(i32(bytes, directoryEntryOffset(bytes, 0) + 116), EndOfChain) << "no container left";
    EXPECT_EQ(i32(bytes, 60), EndOfChain) << "no small-block table left";
    EXPECT_EQ(i32(bytes, 64), 0);
    // Starts at 1 so that the 0 expected below has to come from the call.
    std::size_t size = 1;
    EXPECT_EQ(file.fileSize("\\", size), 1);
    EXPECT_EQ(size, 0u);
    ByteVector back;
    ASSERT_EQ(file.readFile("Workbook", back), 1);
    EXPECT_EQ(back, big);

    ASSERT_EQ(file.writeFile("Workbook", small, small.size()), 1);
    file.close();
    bytes = fileBytes(name);
    EXPECT_EQ(bytes.size(), 2560u) << "the layout of a fresh 100-byte stream";
    // Small block 0, where the same field held big block 2 before: the stream's size decides which
    // numbering applies.
    EXPECT_EQ(i32(bytes, directoryEntryOffset(bytes, 1) + 116), 0);
    ASSERT_TRUE(file.open(name));
    ASSERT_EQ(file.readFile("Workbook", back), 1);
    EXPECT_EQ(back, small);
}

// A big stream that shrinks keeps its first blocks; the rest are cut out of
// the file and the stream behind them moves down.
TEST_F(StorePaths, ShrinkingBigStreamRenumbersTheStreamBehindIt)
{
    ASSERT_EQ(file.makeFile("A"), 1);
    ASSERT_EQ(file.makeFile("B"), 1);
    // A takes 20 blocks, 2 to 21, and B ten more from 22. The shorter data is 9 x 512 = 4608
    // bytes, still above the 4096 cutoff, so A stays in big blocks and is cut rather than moved to
    // the container.
    const ByteVector a = pattern(20 * BigBlock, 4), b = pattern(5000, 5), shorter = pattern(9 * BigBlock, 6);
    ASSERT_EQ(file.writeFile("A", a, a.size()), 1);
    ASSERT_EQ(file.writeFile("B", b, b.size()), 1);
    ByteVector bytes = fileBytes(name);
    const std::size_t before = bytes.size();
    EXPECT_EQ(i32(bytes, directoryEntryOffset(bytes, 1) + 116), 2);
    EXPECT_EQ(i32(bytes, directoryEntryOffset(bytes, 2) + 116), 22);

    ASSERT_EQ(file.writeFile("A", shorter, shorter.size()), 1);
    file.close();
    bytes = fileBytes(name);
    EXPECT_EQ(bytes.size(), before - 11 * BigBlock);
    EXPECT_EQ(i32(bytes, directoryEntryOffset(bytes, 1) + 116), 2);
    EXPECT_EQ(tableEntry(bytes, 10), EndOfChain) << "A ends after 9 blocks";
    // 22 - 11 = 11, directly behind A's blocks 2 to 10.
    EXPECT_EQ(i32(bytes, directoryEntryOffset(bytes, 2) + 116), 11);
    ASSERT_TRUE(file.open(name));
    ByteVector back;
    ASSERT_EQ(file.readFile("A", back), 1);
    EXPECT_EQ(back, shorter);
    // B was not written again, so this shows that its moved blocks and renumbered chain still
    // belong together.
    ASSERT_EQ(file.readFile("B", back), 1);
    EXPECT_EQ(back, b);
}

TEST_F(StorePaths, MakeFileMakesTheStoragesOnItsPath)
{
    ASSERT_EQ(file.makeFile("a\\b\\c"), 1);
    EXPECT_EQ(pwd(file), L"\\");
    EXPECT_EQ(listing(file), std::vector<std::wstring>{L"a"});
    EXPECT_EQ(listing(file, L"a"), std::vector<std::wstring>{L"b"});
    EXPECT_EQ(listing(file, L"\\a\\b"), std::vector<std::wstring>{L"c"});
    EXPECT_EQ(pwd(file), L"\\") << "listing another directory does not move";
    // A value the call has to overwrite, as a new stream has size 0.
    std::size_t size = 7;
    EXPECT_EQ(file.fileSize("a\\b\\c", size), 1);
    EXPECT_EQ(size, 0u);
    // The storage "a" exists by now and is simply walked through; it is the last name of a path
    // that must be new.
    EXPECT_EQ(file.makeDirectory("a\\x"), 1);
    EXPECT_EQ(listing(file, L"a"), (std::vector<std::wstring>{L"b", L"x"}));

    // The whole tree reads back from the file.
    file.close();
    ASSERT_TRUE(file.open(name));
    EXPECT_EQ(listing(file, L"a\\b"), std::vector<std::wstring>{L"c"});
}

TEST_F(StorePaths, NamesAreCheckedForLengthAndDuplicates)
{
    // The name field has 32 units and one is needed for the terminator, so 31 characters fit and
    // 32 do not.
    const std::string name31(31, 'n'), name32(32, 'n');
    const struct {
        std::string path;
        bool directory;
        int code;
    } cases[] = {
        {name31, false, 1},      {name32, false, -5},    {"d\\" + name32, true, -5}, {"Workbook", false, 1},
        {"Workbook", false, -6}, {"Workbook", true, -6}, {"d\\Workbook", false, 1}, // the same name in another storage
        {"d", true, -6},         {"e\\", false, -1},                                // a path that ends without a name
    };
    // The rows run in order against one store and lean on each other: "Workbook" gives 1 and then
    // -6, and "d" gives -6 because the row with "d\Workbook" needed that storage. Reordering them
    // changes the codes.
    for (const auto& c : cases) {
        EXPECT_EQ(c.directory ? file.makeDirectory(c.path) : file.makeFile(c.path), c.code) << c.path;
        EXPECT_EQ(pwd(file), L"\\") << c.path;
    }
    EXPECT_EQ(listing(file, L"d"), std::vector<std::wstring>{L"Workbook"});
    EXPECT_EQ(file.changeDirectory("e"), -2) << "a path without a name makes no storage on the way";
    // The root, the 31-character name, "Workbook", "d" and the "Workbook" inside it.
    EXPECT_EQ(entryOrder(name).size(), 5u);
    for (const std::wstring& entry : entryOrder(name))
        EXPECT_FALSE(entry.empty()) << "no entry without a name";
}

TEST_F(StorePaths, ChangeDirectoryFollowsPaths)
{
    ASSERT_EQ(file.makeDirectory("a\\b"), 1);
    ASSERT_EQ(file.makeFile("a\\s"), 1);
    // Each row starts from an absolute path, so the rows do not depend on each other. A failure
    // gives -2 and keeps the old directory even when the first part of the path exists, as with
    // "b\nope" from "\a".
    const struct {
        const wchar_t* from;
        const wchar_t* path;
        int code;
        const wchar_t* after;
    } cases[] = {
        {L"\\", L"a", 1, L"\\a"},         {L"\\", L"a\\b", 1, L"\\a\\b"},
        {L"\\", L"a\\b\\", 1, L"\\a\\b"}, // a trailing "\" is ignored
        {L"\\a\\b", L"\\a", 1, L"\\a"},   {L"\\a\\b", L"..", 1, L"\\a"},
        {L"\\a\\b", L".", 1, L"\\a\\b"},  {L"\\a\\b", L"\\", 1, L"\\"},
        {L"\\", L"..", 1, L"\\"}, // the root has no parent
        {L"\\a", L"b", 1, L"\\a\\b"},     {L"\\a", L"nope", -2, L"\\a"},
        {L"\\a", L"b\\nope", -2, L"\\a"}, {L"\\a", L"", -2, L"\\a"},
        {L"\\", L"A", -2, L"\\"}, // names compare case-sensitively
        {L"\\", L"a\\\\b", -2, L"\\"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(file.changeDirectory(c.from), 1) << c.from;
        EXPECT_EQ(file.changeDirectory(c.path), c.code) << c.path;
        EXPECT_EQ(pwd(file), c.after) << c.path;
    }

    // Relative paths start at the current directory.
    ASSERT_EQ(file.changeDirectory(L"\\a"), 1);
    // Lands in "\a", where the absolute path below finds it.
    EXPECT_EQ(file.makeFile("t"), 1);
    std::size_t size = 0;
    EXPECT_EQ(file.fileSize("\\a\\t", size), 1);
    EXPECT_EQ(file.fileSize("s", size), 1);
    wchar_t buffer[8];
    EXPECT_EQ(file.presentWorkingDirectory(buffer, 8), 1);
    EXPECT_EQ(std::wstring(buffer), L"\\a");
    // The path "\a" needs 3 characters with its terminator. A buffer that is too small receives an
    // empty string, not a shortened path.
    EXPECT_EQ(file.presentWorkingDirectory(buffer, 2), CompoundFile::BufferTooSmall);
    EXPECT_EQ(buffer[0], L'\0');
}

TEST_F(StorePaths, RemovingStoragesAndStreams)
{
    ASSERT_EQ(file.makeFile("a\\s"), 1);
    const ByteVector data = pattern(5000);
    ASSERT_EQ(file.writeFile("a\\s", data, data.size()), 1);
    ASSERT_EQ(file.makeDirectory("empty"), 1);
    // The root, "a", "s" and "empty" share one directory block, so the file has 13 x 512 = 6656
    // bytes, ten blocks of them data. Taking "empty" out alone does not change that size.
    const std::size_t withData = fileBytes(name).size();

    // -3 stands for a storage that still has children; delTree is the call that removes them along
    // with it.
    EXPECT_EQ(file.removeDirectory("a"), -3);
    EXPECT_EQ(file.removeDirectory("nope"), -2);
    EXPECT_EQ(file.removeDirectory("a\\s"), -2) << "a stream is no storage";
    EXPECT_EQ(file.removeFile("a"), -4) << "a storage is no stream";
    EXPECT_EQ(file.removeDirectory("empty"), 1);
    EXPECT_EQ(file.delTree("nope"), -2);

    // Moves into the storage about to be deleted, so the store has to give up its current
    // directory for one that exists.
    ASSERT_EQ(file.changeDirectory("a"), 1);
    EXPECT_EQ(file.delTree("\\a"), 1);
    EXPECT_EQ(pwd(file), L"\\") << "the current directory was removed";
    EXPECT_TRUE(listing(file).empty());
    EXPECT_EQ(fileBytes(name).size(), withData - 10 * BigBlock) << "the stream's blocks are cut out";
    file.close();
    EXPECT_EQ(fileBytes(name).size(), 1536u);

    ASSERT_TRUE(file.open(name));
    ASSERT_EQ(file.makeFile("x"), 1);
    // Just 100 of the 5000 bytes, so this stream uses small blocks, unlike the one above.
    ASSERT_EQ(file.writeFile("x", data, 100), 1);
    EXPECT_EQ(file.removeFile("x"), 1);
    EXPECT_EQ(file.removeFile("x"), -4);
    file.close();
    EXPECT_EQ(fileBytes(name).size(), 1536u) << "container and small table are given back";
}

TEST_F(StorePaths, MissingStreamsGiveStreamNotFound)
{
    ASSERT_EQ(file.makeDirectory("d"), 1);
    std::size_t size = 42;
    ByteVector data{1, 2, 3};
    // On failure fileSize leaves the caller's value alone, whereas readFile empties the vector it
    // was given.
    EXPECT_EQ(file.fileSize("nope", size), -4);
    EXPECT_EQ(size, 42u);
    EXPECT_EQ(file.readFile("nope", data), -4);
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(file.readFile("d", data), -4);
    EXPECT_EQ(file.writeFile("nope", data, 0), -4);
    // A missing storage on the way gives a stream call the same -4 as a missing stream; the
    // directory calls answer -2.
    EXPECT_EQ(file.writeFile("d\\nope", data, 0), -4);
    EXPECT_EQ(file.removeFile("nope"), -4);
}

// Entries go behind the root in name order: shorter names first, then by
// code value, so upper case comes before lower case.
TEST_F(StorePaths, DirectoryKeepsNameOrder)
{
    for (const char* n : {"bb", "a", "ab"})
        ASSERT_EQ(file.makeFile(n), 1);
    // "a" comes before "ab" by length, "ab" before "bb" by code value, whatever the order of
    // creation.
    EXPECT_EQ(entryOrder(name), (std::vector<std::wstring>{L"Root Entry", L"a", L"ab", L"bb"}));
    // "B" (0x42) and "a" (0x61) are equally long, so the code value decides. As the fifth entry it
    // also makes the directory grow to a second block.
    ASSERT_EQ(file.makeFile("B"), 1);
    EXPECT_EQ(entryOrder(name), (std::vector<std::wstring>{L"Root Entry", L"B", L"a", L"ab", L"bb"}));
    EXPECT_EQ(listing(file), (std::vector<std::wstring>{L"B", L"a", L"ab", L"bb"}));

    // Entries that moved keep their data.
    ASSERT_EQ(file.writeFile("bb", pattern(70), 70), 1);
    // "A" takes entry 1 and pushes "bb" from entry 4 to 5; its start block and size have to move
    // along with the name.
    ASSERT_EQ(file.makeFile("A"), 1);
    ByteVector back;
    ASSERT_EQ(file.readFile("bb", back), 1);
    EXPECT_EQ(back, pattern(70));
}

// The middle child is the storage's top; the lower half hangs from it by left
// links, the upper half by right links.
TEST(StoreLinks, ChildrenAreRelinkedAroundTheMiddle)
{
    // Entry numbers start at 1, since the root is 0. For n children the top is n / 2 + 1 in whole
    // numbers: 5 children give 3, from which left links run to 2 and 1 and right links to 4 and 5.
    const struct {
        int children;
        std::int32_t top;
        std::vector<std::pair<std::int32_t, std::int32_t>> leftRight; // per child, in index order
    } cases[] = {
        {1, 1, {{-1, -1}}},
        {2, 2, {{-1, -1}, {1, -1}}},
        {3, 2, {{-1, -1}, {1, 3}, {-1, -1}}},
        {5, 3, {{-1, -1}, {1, -1}, {2, 4}, {-1, 5}, {-1, -1}}},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        const std::string name = dir.file("links.cfb");
        CompoundFile file;
        ASSERT_TRUE(file.create(name));
        // Names of equal length in rising order, so child i lands in entry i + 1.
        for (int i = 0; i < c.children; ++i)
            ASSERT_EQ(file.makeFile("c" + std::to_string(i)), 1);
        file.close();
        const ByteVector bytes = fileBytes(name);
        EXPECT_EQ(i32(bytes, directoryEntryOffset(bytes, 0) + 76), c.top) << c.children;
        for (int i = 0; i < c.children; ++i) {
            const std::size_t at = directoryEntryOffset(bytes, static_cast<std::size_t>(i) + 1);
            EXPECT_EQ(i32(bytes, at + 68), c.leftRight[i].first) << c.children << " c" << i;
            EXPECT_EQ(i32(bytes, at + 72), c.leftRight[i].second) << c.children << " c" << i;
            EXPECT_EQ(i32(bytes, at + 76), -1);
        }
        // The links lead back to every child.
        ASSERT_TRUE(file.open(name));
        std::vector<std::vector<wchar_t>> list;
        EXPECT_EQ(file.directoryList(list), 1);
        EXPECT_EQ(list.size(), static_cast<std::size_t>(c.children));
    }
}

// Narrow names and paths are multibyte text of the current locale.
TEST(StoreNarrowNames, ConvertThroughTheCurrentLocale)
{
    // The bytes of the names below are UTF-8 and would convert differently, or not at all, under
    // another encoding.
    LocaleScope utf8("C.UTF-8");
    ASSERT_TRUE(utf8.ok);
    ScratchDir dir;
    const std::string name = dir.file("Sešit.cfb");
    CompoundFile file;
    ASSERT_TRUE(file.create(name));
    EXPECT_EQ(file.makeFile("Složka\\Žluť"), 1);
    EXPECT_EQ(listing(file), std::vector<std::wstring>{L"Složka"});
    ASSERT_EQ(file.changeDirectory(L"Složka"), 1);
    std::size_t size = 1;
    EXPECT_EQ(file.fileSize(L"Žluť", size), 1);

    ByteVector path;
    EXPECT_EQ(file.presentWorkingDirectory(path), 1);
    // Here the terminator is part of the vector and counts in its size.
    EXPECT_EQ(std::string(path.begin(), path.end()), std::string("\\Složka") + '\0');
    char buffer[16];
    EXPECT_EQ(file.presentWorkingDirectory(buffer, sizeof buffer), 1);
    EXPECT_EQ(std::string(buffer), "\\Složka");

    // 0xC5 opens a two-byte UTF-8 character whose second byte is absent, so the name cannot be
    // converted. The calls answer as for a path (-2) or a stream (-4) that is not found.
    const std::string invalid = "\xC5";
    EXPECT_EQ(file.makeFile(invalid), -2);
    EXPECT_EQ(file.fileSize(invalid, size), -4);
    file.close();
    EXPECT_TRUE(std::filesystem::exists(dir.path / "Sešit.cfb"));
    ASSERT_TRUE(file.open(dir.path.wstring() + L"/Sešit.cfb"));
    // The relative path is found from the root, although the store stood inside this storage
    // before it was closed: opening starts at the root again.
    EXPECT_EQ(listing(file, L"Složka"), std::vector<std::wstring>{L"Žluť"});
    file.close();
    EXPECT_FALSE(file.open(dir.file("") + invalid));

    // A name beyond U+FFFF is stored as two 16-bit units and found again.
    ASSERT_TRUE(file.open(name));
    EXPECT_EQ(file.makeFile(L"\U0001F600"), 1);
    EXPECT_EQ(file.fileSize(L"\U0001F600", size), 1);
}

TEST(StoreLifecycle, ClosedStoreAndForeignFiles)
{
    ScratchDir dir;
    CompoundFile file;
    std::size_t size = 0;
    ByteVector data;
    std::vector<std::vector<wchar_t>> list;
    EXPECT_FALSE(file.isOpen());
    // Without an open file the calls return the codes for a missing path or stream, -2 and -4, and
    // not a code of their own.
    EXPECT_EQ(file.changeDirectory("a"), -2);
    EXPECT_EQ(file.makeFile("a"), -2);
    EXPECT_EQ(file.makeDirectory("a"), -2);
    EXPECT_EQ(file.fileSize("a", size), -4);
    EXPECT_EQ(file.readFile("a", data), -4);
    EXPECT_EQ(file.writeFile("a", data, 0), -4);
    EXPECT_EQ(file.directoryList(list), -2);

    const std::string text = dir.file("text.xls");
    // 2048 bytes are enough for a header and three blocks, so it is the content that makes open
    // refuse the file. The empty file below covers the case with no header to read.
    writeBytes(text, ByteVector(2048, 'x'));
    EXPECT_FALSE(file.open(text));
    EXPECT_FALSE(file.isOpen());
    writeBytes(text, ByteVector{});
    EXPECT_FALSE(file.open(text));
    EXPECT_FALSE(file.open(dir.file("missing.xls")));
    // create makes the file but not the folders above it.
    EXPECT_FALSE(file.create(dir.file("no-such-dir/new.xls")));
    EXPECT_FALSE(file.isOpen());
}
