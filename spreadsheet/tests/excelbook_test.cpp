// The document API: creating, the sheet list and its names, the grids.
#include "book/excelbook.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <sstream>
#include <string>
#include <vector>

using MExcel::ExcelBook;
using MExcel::ExcelSheet;

namespace {

// sheetName() returns null for a sheet with a wide name, and a std::string must not be built from
// null, so such a sheet appears as a placeholder.
std::vector<std::string> narrowNames(const ExcelBook& book)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < book.sheetCount(); ++i)
        names.push_back(book.sheetName(i) ? book.sheetName(i) : "<wide>");
    return names;
}

} // namespace

TEST(ExcelBook, NewBookHasNoSheets)
{
    ExcelBook book;
    EXPECT_EQ(book.sheetCount(), 0u);
    EXPECT_EQ(book.sheet(0), nullptr);
    EXPECT_EQ(book.sheetName(0), nullptr);
    EXPECT_FALSE(book.deleteSheet(0));
    // There is neither a sheet to write nor a file that the book was loaded from or saved to.
    EXPECT_FALSE(book.save());
}

TEST(ExcelBook, CreateMakesSheetsNamedInOrder)
{
    // A count of 0 still makes one sheet, so create() never leaves the book without any.
    const struct {
        int count;
        std::vector<std::string> names;
    } cases[] = {{0, {"Sheet1"}}, {1, {"Sheet1"}}, {3, {"Sheet1", "Sheet2", "Sheet3"}}};
    for (const auto& c : cases) {
        ExcelBook book;
        book.create(c.count);
        EXPECT_EQ(narrowNames(book), c.names) << c.count;
        for (std::size_t i = 0; i < book.sheetCount(); ++i) {
            EXPECT_EQ(book.sheet(i)->rowCount(), 0u);
            EXPECT_EQ(book.sheet(i)->columnCount(), 0u);
            EXPECT_STREQ(book.sheet(i)->name(), c.names[i].c_str());
        }
    }
}

TEST(ExcelBook, GeneratedNamesSkipTakenOnes)
{
    ExcelBook book;
    book.create(3);
    ASSERT_TRUE(book.deleteSheet(1));
    EXPECT_EQ(narrowNames(book), (std::vector<std::string>{"Sheet1", "Sheet3"}));
    ExcelSheet* added = book.addSheet();
    ASSERT_NE(added, nullptr);
    // The freed name Sheet2 is not used again, and Sheet3 is taken, so the new sheet gets the next
    // number, although it is only the third in the book.
    EXPECT_STREQ(added->name(), "Sheet4");
    // Inserting at the front shifts the others, whose names stay their own.
    ExcelSheet* front = book.addSheet("Front", 0);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(narrowNames(book), (std::vector<std::string>{"Front", "Sheet1", "Sheet3", "Sheet4"}));
    EXPECT_STREQ(book.sheet(3)->name(), "Sheet4");
    // Looking up by name and by position must lead to the same sheet object, also after the
    // insertion has moved Sheet3 from position 1 to 2.
    EXPECT_EQ(book.sheet("Sheet3"), book.sheet(2));
    // Positions outside -1 .. sheetCount() are refused.
    EXPECT_EQ(book.addSheet("Late", 9), nullptr);
    // -1 is the lowest position accepted, so -2 is the first one refused on that side.
    EXPECT_EQ(book.addSheet(-2), nullptr);
    EXPECT_EQ(book.sheetCount(), 4u);
    // Only the first sheet is selected.
    EXPECT_EQ(book.worksheetRecords()[0].window2.options & 0x0200, 0);
}

TEST(ExcelBook, NamesOfDifferentKindsNeverMatch)
{
    ExcelBook book;
    book.create(1);
    EXPECT_EQ(book.addSheet("Sheet1"), nullptr);
    // The book accepts both sheets while it is being edited, but a save refuses this pair with
    // DuplicateSheetName.
    ExcelSheet* wide = book.addSheet(L"Sheet1");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(book.sheetCount(), 2u);
    EXPECT_EQ(wide->name(), nullptr);
    EXPECT_STREQ(wide->wideName(), L"Sheet1");
    EXPECT_EQ(book.sheet(L"Sheet1"), book.sheet(1));
    EXPECT_EQ(book.sheet("Sheet1"), book.sheet(0));
    EXPECT_EQ(book.sheetName(1), nullptr);
    EXPECT_STREQ(book.wideSheetName(1), L"Sheet1");
    EXPECT_EQ(book.wideSheetName(0), nullptr);

    // Sixteen elements leave ample room for Sheet1 and its terminating zero. The buffer type
    // selects the kind of name asked for, and a sheet named in the other kind gives false.
    char narrow[16];
    wchar_t wideBuffer[16];
    EXPECT_TRUE(book.sheetName(0, narrow));
    EXPECT_STREQ(narrow, "Sheet1");
    EXPECT_FALSE(book.sheetName(0, wideBuffer));
    EXPECT_TRUE(book.sheet(1)->name(wideBuffer));
    EXPECT_FALSE(book.sheetName(5, narrow));

    EXPECT_TRUE(book.deleteSheet(L"Sheet1"));
    EXPECT_EQ(book.sheetCount(), 1u);
    // The narrow Sheet1 is still in the book, but a wide name does not find it, so there is
    // nothing left to delete.
    EXPECT_FALSE(book.deleteSheet(L"Sheet1"));
}

TEST(ExcelBook, RenamingRefusesTakenNames)
{
    ExcelBook book;
    book.create(2);
    // A sheet's own present name counts as taken too, so renaming a sheet to what it is already
    // called fails.
    EXPECT_FALSE(book.renameSheet(0, "Sheet1"));
    EXPECT_FALSE(book.renameSheet(0, "Sheet2"));
    // With two sheets the positions are 0 and 1, so 2 is the first one past the end.
    EXPECT_FALSE(book.renameSheet(2, "Other"));
    EXPECT_FALSE(book.renameSheet("Missing", "Other"));
    EXPECT_TRUE(book.renameSheet("Sheet2", "Výsledky"));
    EXPECT_STREQ(book.sheetName(1), "Výsledky");
    ExcelSheet* first = book.sheet(0);
    EXPECT_TRUE(first->rename(L"Prezence"));
    EXPECT_STREQ(first->wideName(), L"Prezence");
    EXPECT_FALSE(first->rename(L"Prezence"));
    EXPECT_FALSE(book.renameSheet(1, std::string(32, 'n').c_str()));
    EXPECT_TRUE(book.renameSheet(1, std::string(31, 'n').c_str()));
    // A wide name counts UTF-16 units: a character beyond U+FFFF takes two.
    std::wstring pairs;
    for (int i = 0; i < 16; ++i)
        pairs += L"\U0001F600";
    EXPECT_FALSE(first->rename(pairs.c_str()));
    // Removing one element brings the name within the limit for either width of wchar_t: 31 units
    // remain where it has 16 bits, and 15 characters or 30 units where it has 32.
    EXPECT_TRUE(first->rename(pairs.substr(1).c_str()));
    EXPECT_EQ(std::wstring(first->wideName()), pairs.substr(1));
    // The name used earlier became free when the sheet was renamed, so it can be taken again.
    EXPECT_TRUE(first->rename(L"Prezence"));

    // Deleting sheet 0 leaves the former second sheet at position 0.
    EXPECT_TRUE(book.deleteSheet(0));
    EXPECT_EQ(book.sheetCount(), 1u);
    EXPECT_EQ(std::string(book.sheet(0)->name()), std::string(31, 'n'));
}

TEST(ExcelSheet, CellAccessGrowsTheGridWithinTheLimits)
{
    ExcelBook book;
    book.create(1);
    ExcelSheet* sheet = book.sheet(0);
    // Indexes start at 0, so asking for row 2 and column 3 makes a grid of 3 rows and 4 columns.
    ASSERT_NE(sheet->cell(2, 3), nullptr);
    EXPECT_EQ(sheet->rowCount(), 3u);
    EXPECT_EQ(sheet->columnCount(), 4u);
    EXPECT_EQ(sheet->cell(2, 3)->type(), MExcel::CellUndefined);
    // Unlike cell(), eraseCell() does not grow the grid: a position outside it is refused and the
    // size stays the same.
    EXPECT_FALSE(sheet->eraseCell(5, 5));
    EXPECT_EQ(sheet->rowCount(), 3u);
    sheet->cell(1, 1)->setInt(4);
    EXPECT_TRUE(sheet->eraseCell(1, 1));
    // Erasing takes away the value but not the place, which can be asked for again and is
    // undefined.
    EXPECT_EQ(sheet->cell(1, 1)->type(), MExcel::CellUndefined);

    // The limits are 65536 rows and 256 columns, so these indexes are one past the last valid
    // ones. The result is null and the grid does not grow.
    EXPECT_EQ(sheet->cell(65536, 0), nullptr);
    EXPECT_EQ(sheet->cell(0, 256), nullptr);
    EXPECT_EQ(sheet->rowCount(), 3u);
    // The last row and the last column are valid (on two sheets, so that the
    // test does not hold a full 65536 x 256 grid).
    ASSERT_NE(sheet->cell(0, 255), nullptr);
    EXPECT_EQ(sheet->columnCount(), 256u);
    ExcelSheet* tall = book.addSheet();
    ASSERT_NE(tall->cell(65535, 0), nullptr);
    EXPECT_EQ(tall->rowCount(), 65536u);
    EXPECT_EQ(tall->columnCount(), 1u);
}

TEST(ExcelSheet, PrintsDelimitedTextWithQualifiedTexts)
{
    ExcelBook book;
    book.create(1);
    ExcelSheet* sheet = book.sheet(0);
    sheet->cell(0, 0)->setInt(1);
    sheet->cell(0, 1)->setText("say \"hi\"");
    // This sum is not exactly 0.3 in binary, so printing it with all its digits would give a
    // longer number than the 0.3 expected below.
    sheet->cell(0, 3)->setDouble(0.1 + 0.2);
    sheet->cell(1, 1)->setWideText(L"abc");
    std::ostringstream plain;
    sheet->print(plain, ';', '\0');
    // Every row is printed with all four columns of the grid, so row 1 has three separators around
    // its single text. A zero character as the qualifier leaves texts as they are.
    EXPECT_EQ(plain.str(), "1;say \"hi\";;0.3\n;abc;;\n");
    std::ostringstream qualified;
    sheet->print(qualified, ',', '"');
    // Only texts are put in quotes, narrow and wide alike, and a quote inside a text is doubled.
    // Numbers and empty cells stay bare.
    EXPECT_EQ(qualified.str(), "1,\"say \"\"hi\"\"\",,0.3\n,\"abc\",,\n");
}

TEST(ExcelBook, CopiesAreIndependentDocuments)
{
    ExcelBook book;
    book.create(2);
    book.sheet(1)->cell(0, 0)->setText("original");
    ExcelBook copy(book);
    // The copy is changed in both a cell and a sheet name, because a cell or name shared between
    // the books would show the change in the original too.
    copy.sheet(1)->cell(0, 0)->setText("changed");
    EXPECT_TRUE(copy.sheet(1)->rename("Renamed"));
    EXPECT_STREQ(book.sheet(1)->cell(0, 0)->textValue(), "original");
    EXPECT_STREQ(book.sheetName(1), "Sheet2");
    EXPECT_STREQ(copy.sheet(1)->name(), "Renamed");
    EXPECT_FALSE(copy.save()); // a copy has no file open
}
