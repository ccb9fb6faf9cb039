// Sheet names that BIFF8 readers reject are refused by every operation that
// adds or renames a sheet, with that operation's failure result.
#include "book/excelbook.h"

#include <gtest/gtest.h>

#include <string>

using MExcel::ExcelBook;

namespace {

// One row of the table of names; valid is the result expected from adding and from renaming alike,
// in both the narrow and the wide form.
struct NameCase {
    std::wstring name; // the narrow form is the same characters, one byte each
    bool valid;
};

// Each wide character is cut down to one char, so this works only for names whose characters are
// below 256. The á in the table is 0xE1 and fits.
std::string narrow(const std::wstring& name)
{
    return std::string(name.begin(), name.end());
}

// Each character lies beyond U+FFFF and counts as two UTF-16 units, whatever the width of wchar_t:
// pairs(15) is 30 units long.
std::wstring pairs(int count)
{
    std::wstring text;
    for (int i = 0; i < count; ++i)
        text += L"\U0001F600";
    return text;
}

} // namespace

TEST(ExcelBookSheetNames, RejectedNamesAreRefusedByAddAndRename)
{
    // The table covers the empty name, both sides of the 31-character limit and each forbidden
    // character. An apostrophe inside a name, parentheses and an exclamation mark are allowed.
    const NameCase cases[] = {
        {L"", false},
        {std::wstring(31, L'n'), true},
        {std::wstring(32, L'n'), false},
        {L"a:b", false},
        {L"a\\b", false},
        {L"a/b", false},
        {L"a?b", false},
        {L"a*b", false},
        {L"[a", false},
        {L"a]", false},
        {L"Kolo 1 (finále) - 'A'!", true},
        {L"x", true},
    };
    for (const NameCase& c : cases) {
        const std::string n = narrow(c.name);
        const wchar_t* w = c.name.c_str();
        SCOPED_TRACE(n);
        {
            // Each group of calls gets a new book, because a name accepted in one group would be
            // taken in the next.
            ExcelBook book;
            book.create(1);
            EXPECT_EQ(book.addSheet(n.c_str()) != nullptr, c.valid);
            EXPECT_EQ(book.addSheet(w, 0) != nullptr, c.valid);
            // A narrow and a wide name of the same text do not clash here, so a valid name adds
            // two sheets to the first one.
            EXPECT_EQ(book.sheetCount(), c.valid ? 3u : 1u);
        }
        {
            ExcelBook book;
            book.create(2);
            EXPECT_EQ(book.renameSheet(std::size_t(0), n.c_str()), c.valid);
            EXPECT_EQ(book.renameSheet(1, w), c.valid);
            EXPECT_STREQ(book.sheetName(0), c.valid ? n.c_str() : "Sheet1");
            // A sheet has a wide name only after the wide rename succeeded; a refused one leaves
            // the narrow name and thus null here.
            EXPECT_EQ(book.wideSheetName(1) != nullptr, c.valid);
        }
        {
            ExcelBook book;
            book.create(2);
            EXPECT_EQ(book.renameSheet("Sheet1", n.c_str()), c.valid);
            EXPECT_EQ(book.sheet(1)->rename(w), c.valid);
            EXPECT_EQ(book.sheet(1)->name() == nullptr, c.valid) << "renamed to the wide name";
            MExcel::ExcelSheet* renamed = book.sheet(std::size_t(0));
            EXPECT_STREQ(renamed->name(), c.valid ? n.c_str() : "Sheet1");
            // This fails for valid names as well, because the sheet already bears the name and its
            // own name counts as taken.
            EXPECT_FALSE(renamed->rename(n.c_str())) << "taken or refused";
        }
    }
}

TEST(ExcelBookSheetNames, WideNamesCountUtf16Units)
{
    ExcelBook book;
    book.create(1);
    // 15 characters beyond U+FFFF and one letter are 31 units; 16 are 32.
    const std::wstring fits = pairs(15) + L"x";
    const std::wstring tooLong = pairs(16);
    EXPECT_EQ(book.addSheet(tooLong.c_str()), nullptr);
    EXPECT_FALSE(book.renameSheet(0, tooLong.c_str()));
    ASSERT_NE(book.addSheet(fits.c_str()), nullptr);
    EXPECT_EQ(std::wstring(book.wideSheetName(1)), fits);
    // 30 units are within the limit, and the name differs from the one just added by its missing
    // letter.
    EXPECT_TRUE(book.renameSheet(0, pairs(15).c_str()));
    // 15 pairs and two letters make 32 units, one more than allowed, although they are only 17
    // characters.
    const std::wstring wideRename = pairs(15) + L"xy";
    EXPECT_FALSE(book.sheet(0)->rename(wideRename.c_str()));
    EXPECT_EQ(book.sheetCount(), 2u);
}

TEST(ExcelBookSheetNames, NullNamesAreRefused)
{
    ExcelBook book;
    book.create(1);
    // The casts choose between the narrow and the wide overload, since a bare nullptr would suit
    // both.
    EXPECT_EQ(book.addSheet(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(book.addSheet(static_cast<const wchar_t*>(nullptr)), nullptr);
    EXPECT_FALSE(book.renameSheet(0, static_cast<const char*>(nullptr)));
    EXPECT_FALSE(book.sheet(0)->rename(static_cast<const wchar_t*>(nullptr)));
    EXPECT_EQ(book.sheetCount(), 1u);
    EXPECT_STREQ(book.sheetName(0), "Sheet1");
}
