// What the book refuses without harm: workbooks protected with a password
// are not loaded, and a document the library cannot write leaves the file at
// the target untouched.
#include "biff/workbook.h"
#include "biff_builder.h"
#include "book/excelbook.h"
#include "store/compoundfile.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <string>

using namespace BiffBuilder;
using MExcel::ExcelBook;
using StoreTest::ScratchDir;

namespace {

const std::string FixturesDir = MEXCEL_FIXTURES_DIR;

// The six data bytes play no part in the tests built on this; the record code alone marks the
// book.
Bytes filePass()
{
    return record(0x002F, {0x01, 0x00, 0x01, 0x00, 0x02, 0x00});
}

Bytes sheetWithCell()
{
    Bytes bytes = bof(0x0010);
    append(bytes, rowRecord(0, 1));
    append(bytes, rkRecord(0, 0, 0x06));
    append(bytes, eof());
    return bytes;
}

} // namespace

TEST(ExcelBookProtection, LibreOfficeBookWithAPasswordIsRefused)
{
    // Made by fixtures/make_uno_fixtures.py with the password "secret".
    ScratchDir dir;
    const std::string name = dir.file("protected.xls");
    // Kept to compare with the file after the refused load and save.
    const MExcel::ByteVector original = StoreTest::fileBytes(FixturesDir + "/protected.xls");
    StoreTest::writeBytes(name, original);
    {
        // The inner scope ends this store object before the book tries the same file.
        MExcel::CompoundFile file;
        MExcel::ByteVector stream;
        ASSERT_TRUE(file.open(name));
        ASSERT_EQ(file.readFile("Workbook", stream), MExcel::CompoundFile::Success);
        const std::vector<std::uint16_t> codes = codesOf(Bytes(stream.begin(), stream.end()));
        // An ASSERT, because codes[1] below may be read only if two records are there.
        ASSERT_GE(codes.size(), 2u);
        EXPECT_EQ(codes[1], 0x002F) << "FILEPASS follows the globals' BOF";
    }

    ExcelBook book;
    book.create(1);
    book.sheet(0)->cell(0, 0)->setInt(9);
    EXPECT_FALSE(book.load(name.c_str()));
    ASSERT_EQ(book.sheetCount(), 1u);
    EXPECT_EQ(book.sheet(0)->cell(0, 0)->intValue(), 9);
    // A save without a name goes to the open file, so its failure shows that the refused load left
    // none attached.
    EXPECT_FALSE(book.save()) << "the refused file is not left open for writing";
    EXPECT_EQ(StoreTest::fileBytes(name), original);

    // The constructor reports no failure; a book without sheets is the only sign of the refusal.
    ExcelBook fresh(name.c_str());
    EXPECT_EQ(fresh.sheetCount(), 0u);
}

TEST(ExcelBookProtection, OnlyAFilePassInTheGlobalsMarksAProtectedBook)
{
    Bytes behindBof = bof(0x0005);
    append(behindBof, filePass());
    append(behindBof, boundSheetRecord(0, "A"));
    append(behindBof, eof());

    // The record need not come straight after the BOF: the search has to run through the globals
    // up to their EOF.
    Bytes laterInGlobals = bof(0x0005);
    append(laterInGlobals, boundSheetRecord(0, "A"));
    append(laterInGlobals, filePass());
    append(laterInGlobals, eof());

    Bytes plain = bof(0x0005);
    append(plain, boundSheetRecord(0, "A"));
    append(plain, eof());
    append(plain, sheetWithCell());

    // Here the globals have already ended at their EOF, so the FILEPASS belongs to the worksheet
    // and does not count.
    Bytes inWorksheet = bof(0x0005);
    append(inWorksheet, eof());
    append(inWorksheet, bof(0x0010));
    append(inWorksheet, filePass());
    append(inWorksheet, eof());

    // A new BOF ends the globals as well, so a FILEPASS behind it does not count even though no
    // EOF came first.
    Bytes globalsWithoutEof = bof(0x0005);
    append(globalsWithoutEof, bof(0x0010));
    append(globalsWithoutEof, filePass());

    Bytes worksheetFirst = bof(0x0010);
    append(worksheetFirst, filePass());

    // The record declares 54 bytes and has one. Its header is enough to mark the book, so a
    // truncated protected stream is still refused.
    Bytes cutShort = bof(0x0005);
    append(cutShort, recordWithLength(0x002F, 54, {0x01}));

    // Five bytes are missing from the end of the only record, which leaves no complete BOF to
    // recognise the globals by.
    Bytes headerOnly = bof(0x0005);
    headerOnly.resize(headerOnly.size() - 5);

    const struct {
        const char* what;
        // The references bind to the streams above. The temporary Bytes() of the last case lives
        // as long as the array, because brace initialisation of an aggregate extends its lifetime.
        const Bytes& stream;
        bool isProtected;
    } cases[] = {
        {"FILEPASS behind the BOF", behindBof, true},
        {"FILEPASS later in the globals", laterInGlobals, true},
        {"FILEPASS cut short by the end of the stream", cutShort, true},
        {"no FILEPASS", plain, false},
        {"FILEPASS in a worksheet", inWorksheet, false},
        {"FILEPASS behind globals that lack their EOF", globalsWithoutEof, false},
        {"a stream opening with a worksheet", worksheetFirst, false},
        {"a BOF cut short", headerOnly, false},
        {"no bytes", Bytes(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MExcel::Workbook::isPasswordProtected(c.stream.data(), c.stream.size()), c.isProtected) << c.what;
        ExcelBook book;
        // None of the streams holds three worksheets, so a count of three afterwards means that
        // the book was not touched.
        book.create(3);
        // Only protection makes loadStream fail here: damaged and empty streams return true and
        // replace the book's sheets.
        EXPECT_EQ(book.loadStream(c.stream.data(), c.stream.size()), !c.isProtected) << c.what;
        EXPECT_EQ(book.sheetCount() == 3u, c.isProtected) << c.what << ": a refused stream keeps the book";
    }
}

TEST(ExcelBookProtection, ARefusedSaveLeavesTheFileAtItsPathUntouched)
{
    ScratchDir dir;
    const std::string workbook = dir.file("list.xls");
    {
        ExcelBook previous;
        previous.create(1);
        previous.sheet(0)->cell(0, 0)->setText("kept");
        ASSERT_TRUE(previous.saveAs(workbook.c_str()));
    }
    const std::string text = dir.file("notes.xls");
    StoreTest::writeBytes(text, MExcel::ByteVector{'n', 'o', 't', 'e', 's', '\n'});
    // One character more than the 65535 that a 16-bit length can express, so the text cannot be
    // written as one BIFF string.
    const std::string tooLong(65536, 'x');

    // One target is a workbook and the other plain text: what is at the path makes no difference
    // to the refusal.
    for (const std::string& name : {workbook, text}) {
        const MExcel::ByteVector before = StoreTest::fileBytes(name);
        ExcelBook book;
        book.create(2);
        book.sheet(1)->cell(3, 2)->setText(tooLong.c_str());
        EXPECT_FALSE(book.saveAs(name.c_str())) << name;
        // Equal bytes mean that the refusal comes before the target is emptied or written to.
        EXPECT_EQ(StoreTest::fileBytes(name), before) << name;
        EXPECT_FALSE(book.save()) << "no file was opened for it";
    }

    // Saving into the loaded file is refused the same way.
    const MExcel::ByteVector before = StoreTest::fileBytes(workbook);
    ExcelBook loaded;
    ASSERT_TRUE(loaded.load(workbook.c_str()));
    loaded.sheet(0)->cell(1, 0)->setText(tooLong.c_str());
    EXPECT_FALSE(loaded.save());
    EXPECT_EQ(StoreTest::fileBytes(workbook), before);
    // After the refusal the book still has its file: once the text is replaced by one that fits,
    // the same save() succeeds.
    loaded.sheet(0)->cell(1, 0)->setText("fits");
    EXPECT_TRUE(loaded.save());
    ExcelBook again(workbook.c_str());
    ASSERT_EQ(again.sheetCount(), 1u);
    // The earlier cell is checked beside the new one, so the second save must have written the
    // whole sheet.
    EXPECT_STREQ(again.sheet(0)->cell(0, 0)->textValue(), "kept");
    EXPECT_STREQ(again.sheet(0)->cell(1, 0)->textValue(), "fits");
}
