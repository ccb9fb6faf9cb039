#include "store/blockfile.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using MExcel::BlockFile;
using MExcel::ByteVector;
using namespace StoreTest;

namespace {

ByteVector block(char letter, std::size_t size = BigBlock)
{
    return ByteVector(size, static_cast<std::uint8_t>(letter));
}

// The letters of the blocks as the file holds them on disk.
std::string letters(const std::string& name, std::size_t blockSize = BigBlock)
{
    const ByteVector bytes = fileBytes(name);
    std::string result;
    for (std::size_t at = 0; at < bytes.size(); at += blockSize)
        result.push_back(bytes[at] == 0 ? '0' : static_cast<char>(bytes[at]));
    return result;
}

class BlockFileTest : public ::testing::TestWithParam<BlockFile::WriteSync>
{
protected:
    // A file of blocks P Q R (S ...) opened for reading and writing.
    void makeFile(const std::string& content)
    {
        name = dir.file("blocks.bin");
        ASSERT_TRUE(file.create(dir.wfile("blocks.bin")));
        file.setWriteSync(GetParam());
        for (std::size_t i = 0; i < content.size(); ++i)
            ASSERT_TRUE(file.write(i, block(content[i]).data()));
    }

    ScratchDir dir;
    std::string name;
    BlockFile file;
};

} // namespace

TEST_P(BlockFileTest, CreateGivesAnEmptyOpenFile)
{
    makeFile("");
    EXPECT_TRUE(file.isOpen());
    EXPECT_EQ(file.getBlockCount(), 0u);
    EXPECT_EQ(file.getFileSize(), 0u);
    EXPECT_TRUE(fileBytes(name).empty());
}

TEST_P(BlockFileTest, WritesExtendTheFileAndGapsReadAsZeros)
{
    makeFile("PQ");
    EXPECT_EQ(file.getBlockCount(), 2u);
    ASSERT_TRUE(file.write(2, block('R').data())); // at the block count: appends
    EXPECT_EQ(file.getBlockCount(), 3u);
    ASSERT_TRUE(file.write(6, block('X').data())); // block count + 3: three zero blocks between
    EXPECT_EQ(file.getBlockCount(), 7u);
    EXPECT_EQ(file.getFileSize(), 7u * BigBlock);
    EXPECT_EQ(letters(name), "PQR000X") << "every block is on disk when write returns";
    ByteVector gap(BigBlock, 0xAA);
    ASSERT_TRUE(file.read(4, gap.data()));
    EXPECT_EQ(gap, ByteVector(BigBlock, 0));
}

TEST_P(BlockFileTest, RunsWriteConsecutiveBlocksLikeSingleWrites)
{
    makeFile("PQRS");
    ByteVector run = block('x');
    for (char letter : {'y', 'z'}) {
        const ByteVector next = block(letter);
        run.insert(run.end(), next.begin(), next.end());
    }
    ASSERT_TRUE(file.writeRun(1, 2, run.data())); // inside the file: Q R replaced
    EXPECT_EQ(letters(name), "PxyS");
    ASSERT_TRUE(file.writeRun(3, 3, run.data())); // over the last block and beyond it
    EXPECT_EQ(file.getBlockCount(), 6u);
    ASSERT_TRUE(file.writeRun(8, 1, run.data())); // behind a gap of zeros
    EXPECT_EQ(file.getBlockCount(), 9u);
    EXPECT_EQ(file.getFileSize(), 9u * BigBlock);
    EXPECT_TRUE(file.writeRun(0, 0, run.data()));
    EXPECT_EQ(letters(name), "Pxyxyz00x") << "every block is on disk when the run returns";
}

TEST_P(BlockFileTest, SwapAndMoveShiftTheBlocksBetween)
{
    makeFile("PQRST");
    EXPECT_TRUE(file.swap(1, 1));
    EXPECT_TRUE(file.move(2, 2));
    EXPECT_EQ(letters(name), "PQRST");
    ASSERT_TRUE(file.swap(0, 4));
    EXPECT_EQ(letters(name), "TQRSP");
    ASSERT_TRUE(file.move(0, 3)); // towards higher indices: Q R S move down
    EXPECT_EQ(letters(name), "QRSTP");
    ASSERT_TRUE(file.move(4, 1)); // towards lower indices: R S T move up
    EXPECT_EQ(letters(name), "QPRST");
    EXPECT_FALSE(file.swap(0, 5));
    EXPECT_FALSE(file.move(5, 0));
    EXPECT_EQ(letters(name), "QPRST");
}

TEST_P(BlockFileTest, InsertPlacesTheBlockAndShiftsTheRestUp)
{
    const struct {
        std::size_t index;
        const char* expected;
    } cases[] = {{0, "xPQR"}, {1, "PxQR"}, {3, "PQRx"}, {5, "PQR00x"}};
    for (const auto& c : cases) {
        makeFile("PQR");
        ASSERT_TRUE(file.insert(c.index, block('x').data())) << c.index;
        EXPECT_EQ(letters(name), c.expected) << c.index;
        EXPECT_EQ(file.getBlockCount(), std::string(c.expected).size()) << c.index;
        file.close();
    }
}

TEST_P(BlockFileTest, EraseRemovesBlocksInAnyOrder)
{
    makeFile("PQRS");
    ASSERT_TRUE(file.erase(std::vector<std::size_t>{2, 0}));
    EXPECT_EQ(letters(name), "QS");
    EXPECT_EQ(file.getBlockCount(), 2u);
    EXPECT_EQ(file.getFileSize(), 1024u);
    ASSERT_TRUE(file.erase(1));
    EXPECT_EQ(letters(name), "Q");
    EXPECT_FALSE(file.erase(1)) << "an index outside the file";
    ASSERT_TRUE(file.write(1, block('Z').data()));
    EXPECT_EQ(letters(name), "QZ") << "the file is still open for writing after erase";
    ByteVector back(BigBlock);
    ASSERT_TRUE(file.read(0, back.data()));
    EXPECT_EQ(back, block('Q'));
}

TEST_P(BlockFileTest, ShortLastBlockFailsToReadAndCloseResetsTheBlockSize)
{
    name = dir.file("odd.bin");
    writeBytes(name, ByteVector(1000, 7));
    ASSERT_TRUE(file.open(dir.wfile("odd.bin"), std::ios::in | std::ios::out));
    EXPECT_EQ(file.getBlockCount(), 2u);
    EXPECT_EQ(file.getFileSize(), 1000u);
    ByteVector buffer(BigBlock, 0xAA);
    EXPECT_TRUE(file.read(0, buffer.data()));
    EXPECT_FALSE(file.read(1, buffer.data())) << "only 488 bytes are there";
    EXPECT_EQ(buffer[487], 7);
    EXPECT_EQ(buffer[488], 0) << "the missing part is zero-filled, not left over";
    EXPECT_FALSE(file.read(2, buffer.data()));
    EXPECT_TRUE(file.read(0, buffer.data())) << "a failed read leaves the stream usable";

    file.setBlockSize(100);
    EXPECT_EQ(file.getBlockCount(), 10u);
    ASSERT_TRUE(file.close());
    EXPECT_EQ(file.getBlockSize(), 512u);
    EXPECT_EQ(file.getBlockCount(), 0u);
    ASSERT_TRUE(file.open(dir.wfile("odd.bin"), std::ios::in));
    EXPECT_EQ(file.getBlockCount(), 2u);
}

TEST_P(BlockFileTest, ModesAndClosedFilesRefuseWhatTheyCannotDo)
{
    makeFile("PQ");
    file.close();
    ByteVector buffer(BigBlock);
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(file.read(0, buffer.data()));
    EXPECT_FALSE(file.write(0, buffer.data()));
    EXPECT_FALSE(file.writeRun(0, 1, buffer.data()));
    EXPECT_FALSE(file.insert(0, buffer.data()));
    EXPECT_FALSE(file.erase(0));

    ASSERT_TRUE(file.open(dir.wfile("blocks.bin"), std::ios::in));
    file.setWriteSync(GetParam());
    EXPECT_TRUE(file.read(1, buffer.data()));
    EXPECT_FALSE(file.write(0, buffer.data()));
    EXPECT_FALSE(file.writeRun(0, 1, buffer.data()));
    EXPECT_FALSE(file.swap(0, 1));
    EXPECT_FALSE(file.move(0, 1));
    EXPECT_FALSE(file.insert(0, buffer.data()));
    EXPECT_FALSE(file.erase(std::vector<std::size_t>{0}));
    EXPECT_EQ(letters(name), "PQ");
    file.close();

    EXPECT_FALSE(file.open(dir.wfile("missing.bin"), std::ios::in | std::ios::out));
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(file.open(dir.wfile(""), std::ios::in)) << "a directory is no block file";
    EXPECT_FALSE(file.create(dir.wfile("no-such-dir/x.bin")));
}

// Opening write-only empties the file, as a file stream does; but reopening it
// after each block or after erasing must not empty it again.
TEST_P(BlockFileTest, WriteOnlyModeKeepsEarlierBlocks)
{
    makeFile("PQR");
    file.close();
    ASSERT_TRUE(file.open(dir.wfile("blocks.bin"), std::ios::out));
    file.setWriteSync(GetParam());
    EXPECT_EQ(file.getBlockCount(), 0u);
    ASSERT_TRUE(file.write(0, block('x').data()));
    ASSERT_TRUE(file.write(1, block('y').data()));
    ASSERT_TRUE(file.write(2, block('z').data()));
    EXPECT_EQ(letters(name), "xyz");
    ASSERT_TRUE(file.erase(1));
    EXPECT_EQ(letters(name), "xz");
    ASSERT_TRUE(file.write(2, block('w').data()));
    EXPECT_EQ(letters(name), "xzw");
}

TEST_P(BlockFileTest, FailedWritesAreReported)
{
    makeFile("PQ");
    // The file disappears under the open block file: the next hand-over of a
    // block (a reopen) cannot find it.
    std::filesystem::remove(name);
    EXPECT_FALSE(file.reopen());
    EXPECT_FALSE(file.write(0, block('x').data()));
}

INSTANTIATE_TEST_SUITE_P(BothSyncModes, BlockFileTest,
                         ::testing::Values(BlockFile::WriteSync::Flush, BlockFile::WriteSync::Reopen),
                         [](const auto& test) {
                             return test.param == BlockFile::WriteSync::Flush ? std::string("Flush")
                                                                              : std::string("Reopen");
                         });
