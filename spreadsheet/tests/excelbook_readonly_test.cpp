// Loading needs only read access: a write-protected workbook loads, and only
// saving into it asks for write access.
#include "book/excelbook.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

using MExcel::BookError;
using MExcel::ExcelBook;
using StoreTest::ScratchDir;
using StoreTest::WriteProtection;

namespace {

// Both tests start from this two-sheet file. ASSERT_TRUE returns only from the helper, so after a
// failed save the calling test still goes on.
void saveBook(const std::string& name, int value)
{
    ExcelBook book;
    book.create(2);
    book.sheet(0)->cell(0, 0)->setInt(value);
    book.sheet(1)->cell(3, 2)->setText("two");
    ASSERT_TRUE(book.saveAs(name.c_str()));
}

} // namespace

TEST(ExcelBookReadOnly, WriteProtectedWorkbookLoads)
{
    ScratchDir dir;
    const std::string name = dir.file("protected.xls");
    saveBook(name, 7);
    // The bytes are read before the file is protected, so that the refused save below has an
    // untouched state to be compared with.
    const MExcel::ByteVector before = StoreTest::fileBytes(name);
    WriteProtection protection(name);
    // Where protection does not take hold, save() could succeed and the refusal checks below would
    // fail for no fault of the book, so the test is skipped.
    if (!protection.applied)
        GTEST_SKIP() << "this file system cannot write-protect a file";

    ExcelBook book;
    ASSERT_TRUE(book.load(name.c_str()));
    EXPECT_EQ(book.lastError(), BookError::None);
    ASSERT_EQ(book.sheetCount(), 2u);
    EXPECT_EQ(book.sheet(0)->cell(0, 0)->intValue(), 7);
    EXPECT_STREQ(book.sheet(1)->cell(3, 2)->textValue(), "two");

    // Saving into it is refused with the system's reason, and nothing changes.
    book.sheet(0)->cell(0, 0)->setInt(8);
    EXPECT_FALSE(book.save());
    EXPECT_EQ(book.lastError(), BookError::CannotOpen);
    // Systems differ in which of the two codes they report for a write-protected file, so either
    // one passes.
    EXPECT_TRUE(book.lastSystemError() == EACCES || book.lastSystemError() == EPERM) << book.lastSystemError();
    EXPECT_EQ(StoreTest::fileBytes(name), before);

    // The book stays usable: saved under another name it holds the change.
    const std::string copy = dir.file("copy.xls");
    ASSERT_TRUE(book.saveAs(copy.c_str()));
    ExcelBook reloaded;
    ASSERT_TRUE(reloaded.load(copy.c_str()));
    // The refused save must not discard the edit: the copy holds 8, set before the refusal, and
    // not the 7 still in the protected file.
    EXPECT_EQ(reloaded.sheet(0)->cell(0, 0)->intValue(), 8);
}

TEST(ExcelBookReadOnly, LoadedBookSavesBackOnceWritable)
{
    ScratchDir dir;
    const std::string name = dir.file("book.xls");
    saveBook(name, 1);
    const MExcel::ByteVector before = StoreTest::fileBytes(name);
    ExcelBook book;
    ASSERT_TRUE(book.load(name.c_str()));
    EXPECT_EQ(StoreTest::fileBytes(name), before) << "loading writes nothing";
    book.sheet(0)->cell(0, 0)->setInt(2);
    ASSERT_TRUE(book.save());
    EXPECT_EQ(book.lastError(), BookError::None);
    // The second edit goes to another cell, so the reloaded book must show both saves: 2 in column
    // 0 and 3 in column 1.
    book.sheet(0)->cell(0, 1)->setInt(3);
    ASSERT_TRUE(book.save()) << "a second save writes into the reopened file";

    ExcelBook reloaded;
    ASSERT_TRUE(reloaded.load(name.c_str()));
    EXPECT_EQ(reloaded.sheet(0)->cell(0, 0)->intValue(), 2);
    EXPECT_EQ(reloaded.sheet(0)->cell(0, 1)->intValue(), 3);
    // Sheet 1 was never edited after loading. Its text shows that saving writes back the whole
    // book and not just the changed sheet.
    EXPECT_STREQ(reloaded.sheet(1)->cell(3, 2)->textValue(), "two");
}
