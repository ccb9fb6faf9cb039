// Writes that do not reach the file (disk full, file gone, file read-only)
// are reported to the caller instead of being taken for success.

#include "store/compoundfile.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include <sys/resource.h>

using MExcel::ByteVector;
using MExcel::CompoundFile;
using namespace StoreTest;

namespace { } // namespace

// Each operation runs on a new document holding an empty Workbook and returns the code of the step
// that must fail.
TEST(StoreWriteFailures, AreReportedToTheCaller)
{
    const ByteVector data = pattern(20000);
    const struct {
        const char* what;
        std::function<int(CompoundFile&, const std::string&)> operation;
    } cases[] = {
        {"disk full while writing a stream",
         [&](CompoundFile& file, const std::string&) {
             // The stream needs 20,000 bytes but the file may not pass 8,192, so the write breaks
             // off partway.
             FileSizeLimit limit(8 * 1024);
             EXPECT_TRUE(limit.ok);
             return file.writeFile("Workbook", data, data.size());
         }},
        {"disk full while the directory grows",
         [&](CompoundFile& file, const std::string&) {
             // 1,536 bytes are exactly a new document: header, table block and directory block. A
             // directory block holds four entries, so the root, Workbook, s0 and s1 fit, and s2
             // needs a block beyond the limit.
             FileSizeLimit limit(1536);
             EXPECT_TRUE(limit.ok);
             int code = 1;
             for (int i = 0; i < 8 && code == 1; ++i)
                 code = file.makeFile("s" + std::to_string(i));
             return code;
         }},
        {"file removed under the store",
         [&](CompoundFile& file, const std::string& name) {
             // Linux lets a file be removed while a program uses it, so the removal succeeds and
             // the write has to notice.
             std::filesystem::remove(name);
             return file.writeFile("Workbook", data, 100);
         }},
        {"file removed before a new entry",
         [&](CompoundFile& file, const std::string& name) {
             std::filesystem::remove(name);
             return file.makeFile("other");
         }},
        {"store opened for reading only",
         [&](CompoundFile& file, const std::string& name) {
             EXPECT_TRUE(file.open(name, std::ios::in));
             return file.writeFile("Workbook", data, 100);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new directory for each case, because the operations delete the file or leave it half
        // written.
        ScratchDir dir;
        const std::string name = dir.file("failing.cfb");
        CompoundFile file;
        ASSERT_TRUE(file.create(name));
        ASSERT_EQ(file.makeFile("Workbook"), 1);
        EXPECT_EQ(c.operation(file, name), CompoundFile::WriteFailed);
        EXPECT_FALSE(file.isOpen()) << "the store no longer matches its file";
        std::size_t size = 0;
        // A closed store answers -4, the same code as for a stream that is not found.
        EXPECT_EQ(file.fileSize("Workbook", size), -4);

        // What the last completed operation wrote is still there.
        if (std::filesystem::exists(name)) {
            // Skipped where the case removed the file. Elsewhere Workbook must still be there with
            // size 0, even if some blocks of the failed write reached the disk.
            ASSERT_TRUE(file.open(name));
            EXPECT_EQ(file.fileSize("Workbook", size), 1);
            EXPECT_EQ(size, 0u);
        }
    }
}

TEST(StoreWriteFailures, CreateReportsAFileItCannotWrite)
{
    ScratchDir dir;
    CompoundFile file;
    {
        // 1,000 bytes hold the header of 512 but not the two blocks behind it. The inner scope
        // ends the limit before the next checks.
        FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.ok);
        EXPECT_FALSE(file.create(dir.file("tiny.cfb"))) << "a new document needs 1,536 bytes";
    }
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(file.create(dir.file("")));
}
