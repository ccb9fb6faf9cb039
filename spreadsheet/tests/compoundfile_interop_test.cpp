// Files the store writes are read by an independent reader: Debian's
// python3-olefile lists the same streams and returns the same bytes. This
// includes a small-block table of several blocks and a stream of 8 MB, whose
// big-block table needs DIFAT blocks beyond the 109 header slots.

#include "olefile_oracle.h"
#include "store/compoundfile.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using MExcel::ByteVector;
using MExcel::CompoundFile;
using namespace StoreTest;

namespace {

struct Stream {
    std::string path; // the store's path, "\" between names
    ByteVector data;
};

std::vector<std::string> expectedLines(const std::vector<Stream>& streams)
{
    std::vector<std::string> lines;
    for (const Stream& s : streams) {
        std::string path = s.path;
        std::replace(path.begin(), path.end(), '\\', '/');
        lines.push_back(line(path, s.data));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

void writeStreams(CompoundFile& file, const std::vector<Stream>& streams)
{
    for (const Stream& s : streams) {
        ASSERT_EQ(file.makeFile(s.path), 1) << s.path;
        ASSERT_EQ(file.writeFile(s.path, s.data, s.data.size()), 1) << s.path;
    }
}

} // namespace

TEST(OlefileReadsTheStore, StreamsStoragesAndAChainedSmallTable)
{
    LocaleScope utf8("C.UTF-8");
    ASSERT_TRUE(utf8.ok);
    ScratchDir dir;
    const std::string name = dir.file("streams.cfb");
    std::vector<Stream> streams = {
        {"Workbook", pattern(100, 1)},
        {"a\\b\\c", pattern(70, 2)},
        {"a\\d", pattern(4500, 3)},
        {"Sešit", pattern(4095, 4)},
        {"empty", {}},
    };
    // 5 x 2,000 bytes need 160 small blocks: a small-block table of 2 blocks.
    for (unsigned i = 0; i < 5; ++i)
        streams.push_back({"s" + std::to_string(i), pattern(2000, 10 + i)});

    CompoundFile file;
    ASSERT_TRUE(file.create(name));
    writeStreams(file, streams);
    // Rewrites that move blocks around: grow one small stream past the
    // cutoff, shrink it back, and give one stream's blocks back.
    ASSERT_EQ(file.writeFile("s1", pattern(9000, 20), 9000), 1);
    ASSERT_EQ(file.writeFile("s1", streams[6].data, streams[6].data.size()), 1);
    ASSERT_EQ(file.makeFile("gone"), 1);
    ASSERT_EQ(file.writeFile("gone", pattern(3000, 21), 3000), 1);
    ASSERT_EQ(file.removeFile("gone"), 1);
    file.close();

    const ByteVector bytes = fileBytes(name);
    ASSERT_EQ(i32(bytes, 64), 2) << "two small-table blocks";
    const std::int32_t first = i32(bytes, 60);
    const std::int32_t second = tableEntry(bytes, static_cast<std::size_t>(first));
    ASSERT_GE(second, 0) << "the small-table blocks are chained";
    EXPECT_EQ(tableEntry(bytes, static_cast<std::size_t>(second)), EndOfChain);

    EXPECT_EQ(olefileStreams(name), expectedLines(streams));
}

// 8 MB need 130 big-block-table blocks: 109 in the header and 21 listed in
// one DIFAT block, which the table marks -4. Shrinking the stream again gives
// the DIFAT and the extra table blocks back.
TEST(OlefileReadsTheStore, EightMegabyteStreamUsesDifat)
{
    ScratchDir dir;
    const std::string name = dir.file("big.cfb");
    const std::vector<Stream> streams = {{"Workbook", pattern(8u << 20, 5)}, {"small", pattern(300, 6)}};
    CompoundFile file;
    ASSERT_TRUE(file.create(name));
    writeStreams(file, streams);
    file.close();

    const ByteVector bytes = fileBytes(name);
    ASSERT_EQ(i32(bytes, 44), 130);
    ASSERT_EQ(i32(bytes, 72), 1);
    const std::int32_t difat = i32(bytes, 68);
    ASSERT_GE(difat, 0);
    const std::size_t difatAt = blockOffset(difat);
    ASSERT_LE(difatAt + BigBlock, bytes.size());
    std::vector<std::int32_t> tableBlocks;
    for (std::size_t i = 0; i < 109; ++i)
        tableBlocks.push_back(i32(bytes, 76 + 4 * i));
    for (std::size_t i = 0; i < 21; ++i)
        tableBlocks.push_back(i32(bytes, difatAt + 4 * i));
    for (std::size_t i = 21; i < 127; ++i)
        ASSERT_EQ(i32(bytes, difatAt + 4 * i), FreeBlock) << i;
    EXPECT_EQ(i32(bytes, difatAt + 508), EndOfChain) << "the last DIFAT block ends the chain";
    const auto entry = [&](std::size_t k) { return i32(bytes, blockOffset(tableBlocks.at(k / 128)) + 4 * (k % 128)); };
    for (std::int32_t block : tableBlocks)
        ASSERT_EQ(entry(static_cast<std::size_t>(block)), TableMarker) << block;
    EXPECT_EQ(entry(static_cast<std::size_t>(difat)), DifatMarker);
    std::size_t used = 0;
    for (std::size_t k = 0; k < 130 * 128; ++k)
        used += entry(k) != -1;
    EXPECT_EQ(bytes.size(), blockOffset(static_cast<std::int32_t>(used))) << "no block belongs to nothing";

    ASSERT_TRUE(file.open(name));
    ByteVector back;
    ASSERT_EQ(file.readFile("Workbook", back), 1);
    EXPECT_TRUE(back == streams[0].data);
    file.close();
    EXPECT_EQ(olefileStreams(name), expectedLines(streams));

    ASSERT_TRUE(file.open(name));
    ASSERT_EQ(file.writeFile("Workbook", streams[1].data, 100), 1);
    file.close();
    const ByteVector shrunk = fileBytes(name);
    EXPECT_EQ(i32(shrunk, 44), 1);
    EXPECT_EQ(i32(shrunk, 68), EndOfChain);
    EXPECT_EQ(i32(shrunk, 72), 0);
    EXPECT_EQ(shrunk.size(), 2560u) << "header, table, directory, container, small table";
}

// 16 MB need more extra table blocks than one DIFAT block lists: the DIFAT
// blocks form a chain through their last slot. Shrinking by half keeps one.
TEST(OlefileReadsTheStore, SixteenMegabyteStreamChainsTwoDifatBlocks)
{
    ScratchDir dir;
    const std::string name = dir.file("bigger.cfb");
    std::vector<Stream> streams = {{"Workbook", pattern(16u << 20, 7)}};
    CompoundFile file;
    ASSERT_TRUE(file.create(name));
    writeStreams(file, streams);
    file.close();

    const ByteVector bytes = fileBytes(name);
    ASSERT_GT(i32(bytes, 44), 109 + 127);
    ASSERT_EQ(i32(bytes, 72), 2);
    const std::int32_t first = i32(bytes, 68);
    ASSERT_GE(first, 0);
    ASSERT_LE(blockOffset(first) + BigBlock, bytes.size());
    const std::int32_t second = i32(bytes, blockOffset(first) + 508);
    ASSERT_GE(second, 0) << "the first DIFAT block points to the second";
    ASSERT_LE(blockOffset(second) + BigBlock, bytes.size());
    EXPECT_EQ(i32(bytes, blockOffset(second) + 508), EndOfChain);
    EXPECT_EQ(olefileStreams(name), expectedLines(streams));

    ASSERT_TRUE(file.open(name));
    streams[0].data.resize(8u << 20);
    ASSERT_EQ(file.writeFile("Workbook", streams[0].data, streams[0].data.size()), 1);
    ByteVector back;
    ASSERT_EQ(file.readFile("Workbook", back), 1);
    EXPECT_TRUE(back == streams[0].data);
    file.close();
    const ByteVector shrunk = fileBytes(name);
    EXPECT_EQ(i32(shrunk, 44), 130);
    EXPECT_EQ(i32(shrunk, 72), 1);
    EXPECT_EQ(olefileStreams(name), expectedLines(streams));
}
