// Why a load or save failed: lastError() names the reason, lastSystemError()
// the errno of the system call behind it, and a success clears both.
#include "biff_builder.h"
#include "book/excelbook.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

using namespace BiffBuilder;
using MExcel::BookError;
using MExcel::ExcelBook;
using StoreTest::ScratchDir;

namespace {

// The FILEPASS record (0x002F) right behind the BOF marks the stream as encrypted. No encrypted
// data follows, so a reader has to refuse it on the record alone.
Bytes passwordProtectedStream()
{
    Bytes bytes = bof(0x0005);
    append(bytes, record(0x002F, {0x01, 0x00, 0x01, 0x00, 0x02, 0x00}));
    append(bytes, eof());
    return bytes;
}

// A book of one sheet whose stream takes many blocks.
void fillBig(ExcelBook& book)
{
    // 2000 rows of 4 cells are 8000 numbers; the size limit test relies on their stream taking
    // more than 16 KiB.
    book.create(1);
    for (std::size_t r = 0; r < 2000; ++r)
        for (std::size_t c = 0; c < 4; ++c)
            book.sheet(0)->cell(r, c)->setDouble(static_cast<double>(r) + 0.1 * static_cast<double>(c));
}

} // namespace

TEST(ExcelBookErrors, LoadNamesTheReason)
{
    ScratchDir dir;
    const std::string notADocument = dir.file("text.xls");
    // Longer than a compound document's header of 512 bytes, so it is the content that gives this
    // file away; the empty file covers the case of too few bytes.
    StoreTest::writeBytes(notADocument, MExcel::ByteVector(2048, 'x'));
    const std::string empty = dir.file("empty.xls");
    StoreTest::writeBytes(empty, {});

    // The errno belongs only to failures of a system call; content that is read but refused leaves
    // it at 0.
    struct Case {
        const char* what;
        std::string name;
        BookError error;
        int systemError;
    };
    // A missing file and a missing folder both give ENOENT, while an existing folder is found but
    // cannot be read as a file, hence EISDIR.
    const Case cases[] = {
        {"missing file", dir.file("missing.xls"), BookError::CannotOpen, ENOENT},
        {"missing folder", dir.file("none/missing.xls"), BookError::CannotOpen, ENOENT},
        {"a folder", dir.path.string(), BookError::CannotOpen, EISDIR},
        {"no compound document", notADocument, BookError::NotCompoundDocument, 0},
        {"empty file", empty, BookError::NotCompoundDocument, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh book for each case, so no error can carry over from the one before.
        ExcelBook book;
        EXPECT_FALSE(book.load(c.name.c_str()));
        EXPECT_EQ(book.lastError(), c.error);
        EXPECT_EQ(book.lastSystemError(), c.systemError);
    }
    ExcelBook book;
    // A null name counts as a file that cannot be opened.
    EXPECT_FALSE(book.load(nullptr));
    EXPECT_EQ(book.lastError(), BookError::CannotOpen);
}

TEST(ExcelBookErrors, SuccessClearsTheLastError)
{
    ScratchDir dir;
    const std::string name = dir.file("book.xls");
    ExcelBook book;
    // Fails on purpose first, since only a book with an error set can show that a later success
    // clears it.
    EXPECT_FALSE(book.load(dir.file("missing.xls").c_str()));
    ASSERT_EQ(book.lastError(), BookError::CannotOpen);
    book.create(1);
    ASSERT_TRUE(book.saveAs(name.c_str()));
    EXPECT_EQ(book.lastError(), BookError::None);
    EXPECT_EQ(book.lastSystemError(), 0);

    // The save has cleared the first error, so a second failure is needed before the load can be
    // shown to clear one too.
    EXPECT_FALSE(book.load(dir.file("missing.xls").c_str()));
    ASSERT_TRUE(book.load(name.c_str()));
    EXPECT_EQ(book.lastError(), BookError::None);
    EXPECT_EQ(book.lastSystemError(), 0);
}

TEST(ExcelBookErrors, PasswordProtectedStream)
{
    const Bytes stream = passwordProtectedStream();
    ExcelBook book;
    EXPECT_FALSE(book.loadStream(stream.data(), stream.size()));
    EXPECT_EQ(book.lastError(), BookError::PasswordProtected);
    EXPECT_EQ(book.lastSystemError(), 0);
    // A lone BOF, without sheets or even an EOF, is enough for a successful load, and the same
    // book recovers from the refusal.
    const Bytes plain = bof(0x0005);
    EXPECT_TRUE(book.loadStream(plain.data(), plain.size()));
    EXPECT_EQ(book.lastError(), BookError::None);
}

TEST(ExcelBookErrors, SaveWithoutFileOrIntoAMissingFolder)
{
    ScratchDir dir;
    ExcelBook book;
    book.create(1);
    // A book that was only created has no file to save to. It fails before any system call, so the
    // errno stays 0, whereas the missing folder below yields ENOENT.
    EXPECT_FALSE(book.save());
    EXPECT_EQ(book.lastError(), BookError::CannotOpen);
    EXPECT_EQ(book.lastSystemError(), 0);

    EXPECT_FALSE(book.saveAs(dir.file("none/book.xls").c_str()));
    EXPECT_EQ(book.lastError(), BookError::CannotOpen);
    EXPECT_EQ(book.lastSystemError(), ENOENT);

    EXPECT_FALSE(book.saveAs(nullptr));
    EXPECT_EQ(book.lastError(), BookError::CannotOpen);
}

TEST(ExcelBookErrors, FullDeviceIsAFailedWrite)
{
    // On Linux this device can be opened but refuses every write with ENOSPC, which separates a
    // failed write from a failed open. Systems without it skip the test.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    ExcelBook book;
    fillBig(book);
    EXPECT_FALSE(book.saveAs("/dev/full"));
    EXPECT_EQ(book.lastError(), BookError::WriteFailed);
    EXPECT_EQ(book.lastSystemError(), ENOSPC);
}

TEST(ExcelBookErrors, FileSizeLimitIsAFailedWrite)
{
    ScratchDir dir;
    const std::string name = dir.file("limited.xls");
    ExcelBook book;
    fillBig(book);
    {
        // The limit lasts for this block only, and the errors are checked inside it, before the
        // next save replaces them.
        StoreTest::FileSizeLimit limit(16 * 1024);
        ASSERT_TRUE(limit.ok);
        EXPECT_FALSE(book.saveAs(name.c_str()));
        EXPECT_EQ(book.lastError(), BookError::WriteFailed);
        // Writing past a process's file size limit gives EFBIG, not the ENOSPC of a full device,
        // though both count as WriteFailed.
        EXPECT_EQ(book.lastSystemError(), EFBIG);
    }
    // Without the limit the same book is written.
    EXPECT_TRUE(book.saveAs(name.c_str()));
    // The failed save cost the book nothing: the same object is written to the same name, and the
    // success clears the error.
    EXPECT_EQ(book.lastError(), BookError::None);
}
