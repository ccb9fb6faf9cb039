// A save refuses what BIFF8 cannot hold, with its reason, and leaves a file
// already at the target as it was.
#include "biff_builder.h"
#include "book/excelbook.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

using namespace BiffBuilder;
using MExcel::BookError;
using MExcel::ExcelBook;
using StoreTest::ScratchDir;

namespace {

// A loaded book whose sheets bear these names.
void loadNamed(ExcelBook& book, const std::vector<std::string>& names)
{
    // The stream opens with the globals substream (BOF type 0x0005), which holds one BOUNDSHEET
    // per name. Loading is the only way to get some of these names into a book, because addSheet()
    // and renameSheet() refuse an apostrophe at either end.
    Bytes stream = bof(0x0005);
    for (const std::string& name : names)
        append(stream, boundSheetRecord(0, name));
    append(stream, eof());
    // One empty worksheet substream (BOF type 0x0010) follows for each name, so that the number of
    // sheets matches the number of BOUNDSHEET records.
    for (std::size_t i = 0; i < names.size(); ++i) {
        append(stream, bof(0x0010));
        append(stream, eof());
    }
    ASSERT_TRUE(book.loadStream(stream.data(), stream.size()));
    ASSERT_EQ(book.sheetCount(), names.size());
}

} // namespace

TEST(ExcelBookRefusals, SaveRefusesWhatBiff8CannotHold)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Each make brings a book with one sheet into a state that only the save refuses. It runs
    // twice per case, on a created book and on a loaded one, so it must not depend on how the book
    // came about.
    const struct Case {
        const char* what;
        std::function<void(ExcelBook&)> make;
        BookError error;
    } cases[] = {
        {"no sheet", [](ExcelBook& b) { ASSERT_TRUE(b.deleteSheet(std::size_t(0))); }, BookError::NoSheet},
        {"NaN", [&](ExcelBook& b) { b.sheet(0)->cell(3, 1)->setDouble(nan); }, BookError::NumberNotFinite},
        {"+Inf", [&](ExcelBook& b) { b.sheet(0)->cell(0, 0)->setDouble(infinity); }, BookError::NumberNotFinite},
        {"-Inf", [&](ExcelBook& b) { b.sheet(0)->cell(0, 0)->setDouble(-infinity); }, BookError::NumberNotFinite},
        {"narrow names differing in case", [](ExcelBook& b) { ASSERT_NE(b.addSheet("SHEET1"), nullptr); },
         BookError::DuplicateSheetName},
        {"wide names differing in case",
         [](ExcelBook& b) {
             // Both calls succeed because adding a sheet does not compare names without regard to
             // case. The clash comes to light at the save, which must fold letters outside ASCII
             // too.
             ASSERT_TRUE(b.renameSheet(std::size_t(0), L"Žáci"));
             ASSERT_NE(b.addSheet(L"ŽÁCI"), nullptr);
         },
         BookError::DuplicateSheetName},
        {"a narrow and a wide name of the same text", [](ExcelBook& b) { ASSERT_NE(b.addSheet(L"Sheet1"), nullptr); },
         BookError::DuplicateSheetName},
        {"a narrow Latin-1 and a wide name differing in case",
         [](ExcelBook& b) {
             // 0xDC is Ü in Latin-1, so the narrow name has to be widened before it is compared
             // with the wide one. The escape ends at the l, which is no hexadecimal digit.
             ASSERT_TRUE(b.renameSheet(std::size_t(0), "M\xDCller"));
             ASSERT_NE(b.addSheet(L"müller", 0), nullptr);
         },
         BookError::DuplicateSheetName},
        {"loaded names differing in case",
         [](ExcelBook& b) {
             // The clashing names stand at positions 0 and 2 with another between them, so
             // comparing neighbours alone would miss them.
             loadNamed(b, {"Liga", "Jaro", "liga"});
         },
         BookError::DuplicateSheetName},
        {"loaded name beginning with an apostrophe", [](ExcelBook& b) { loadNamed(b, {"'Liga"}); },
         BookError::InvalidSheetName},
        {"loaded name ending with an apostrophe", [](ExcelBook& b) { loadNamed(b, {"Liga'"}); },
         BookError::InvalidSheetName},
        {"text longer than a shared string",
         [](ExcelBook& b) { b.sheet(0)->cell(0, 0)->setText(std::string(70000, 'x').c_str()); },
         BookError::TextTooLong},
    };
    ScratchDir dir;
    const std::string name = dir.file("kept.xls");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // Every case starts from a freshly written file. The inner scope destroys the old book
            // before the file is read and another book saves to the same name.
            ExcelBook old;
            old.create(1);
            ASSERT_TRUE(old.saveAs(name.c_str()));
        }
        const MExcel::ByteVector before = StoreTest::fileBytes(name);
        ExcelBook book;
        book.create(1);
        c.make(book);
        EXPECT_FALSE(book.saveAs(name.c_str()));
        EXPECT_EQ(book.lastError(), c.error);
        // No system error goes with these refusals: the reason lies in the content of the book,
        // not in a failed file operation.
        EXPECT_EQ(book.lastSystemError(), 0);
        EXPECT_EQ(StoreTest::fileBytes(name), before);

        // save() into a loaded file refuses the same.
        ExcelBook loaded;
        ASSERT_TRUE(loaded.load(name.c_str()));
        // The cases built with loadNamed() replace the content that was just loaded, and save()
        // must still give the same reason.
        c.make(loaded);
        EXPECT_FALSE(loaded.save());
        EXPECT_EQ(loaded.lastError(), c.error);
        EXPECT_EQ(StoreTest::fileBytes(name), before);
    }
}

TEST(ExcelBookRefusals, NamesThatDifferBeyondCaseAreSaved)
{
    ScratchDir dir;
    const std::string name = dir.file("names.xls");
    ExcelBook book;
    book.create(1);
    // The trailing space is enough to tell this name from Sheet1. Likewise Žáci and Zaci below
    // differ by their accents, which the comparison must not strip.
    ASSERT_NE(book.addSheet("Sheet1 "), nullptr);
    ASSERT_NE(book.addSheet(L"Žáci"), nullptr);
    ASSERT_NE(book.addSheet(L"Zaci"), nullptr);
    ASSERT_NE(book.addSheet("Jo's"), nullptr) << "an apostrophe inside a name is fine";
    // The largest finite double is the boundary beside the refused infinities and must be saved.
    book.sheet(0)->cell(0, 0)->setDouble(std::numeric_limits<double>::max());
    EXPECT_TRUE(book.saveAs(name.c_str()));
    EXPECT_EQ(book.lastError(), BookError::None);
}

// Excel refuses a name that begins or ends with an apostrophe when a sheet
// is added or renamed; so does the book.
TEST(ExcelBookRefusals, ApostropheAtEitherEndIsNoSheetName)
{
    ExcelBook book;
    book.create(1);
    // A lone apostrophe is the beginning and the end of its name at once, and two of them have
    // nothing in between. All are refused through each of the three ways to name a sheet.
    for (const char* name : {"'Liga", "Liga'", "'", "''"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(book.addSheet(name), nullptr);
        EXPECT_FALSE(book.renameSheet(std::size_t(0), name));
        EXPECT_FALSE(book.sheet(0)->rename(name));
    }
    EXPECT_EQ(book.addSheet(L"'Žáci"), nullptr);
    EXPECT_FALSE(book.renameSheet(std::size_t(0), L"Žáci'"));
    // None of the refused calls may leave a trace: no sheet was added and the first one keeps its
    // name.
    EXPECT_EQ(book.sheetCount(), 1u);
    EXPECT_STREQ(book.sheetName(0), "Sheet1");
}
