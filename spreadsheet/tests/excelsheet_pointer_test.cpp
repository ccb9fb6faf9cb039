// A cell pointer stays valid until that cell is erased or its sheet is
// destroyed, whatever else happens to the sheet and the book. Built with
// the address sanitizer: a pointer into storage that moved or was freed
// ends the test.
#include "book/excelbook.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using MExcel::ExcelBook;
using MExcel::ExcelCell;
using MExcel::ExcelSheet;

namespace {

// Something done to a book while a pointer to cell (0, 20) of its sheet "Held" is kept. An entry
// may touch that cell through the accessor, but must not erase it, change its value or delete its
// sheet, because the test reads the old text afterwards.
struct Disturbance {
    const char* what;
    std::function<void(ExcelBook&)> run;
};

// The sheet at position 0 at the time of the call. Once a sheet is inserted in front, this is no
// longer "Held".
ExcelSheet& firstSheet(ExcelBook& book)
{
    return *book.sheet(std::size_t(0));
}

const Disturbance disturbances[] = {
    {"a cell before it in its row", [](ExcelBook& b) { firstSheet(b).cell(0, 0); }},
    {"a cell far right in its row", [](ExcelBook& b) { firstSheet(b).cell(0, 255)->setInt(9); }},
    {"the whole row filled right to left",
     [](ExcelBook& b) {
         // The test comes before the decrement, so the body sees 255 down to 0 and the unsigned
         // counter ends the loop properly. Column 20 is among them: asking for a cell that exists
         // must return it unchanged.
         for (std::size_t c = 256; c-- > 0;)
             firstSheet(b).cell(0, c);
     }},
    {"new rows before and after",
     [](ExcelBook& b) {
         // Rows 200 to 59800, which leaves wide gaps between the stored rows.
         for (std::size_t r = 1; r < 300; ++r)
             firstSheet(b).cell(r * 200, 20)->setInt(int(r));
     }},
    {"thousands of cells in every order",
     [](ExcelBook& b) {
         // 7919 is odd and so shares no factor with 65536: the 20000 rows are all different. Row 0
         // comes up only for i = 0, with column 0, so the held cell is not overwritten.
         for (std::size_t i = 0; i < 20000; ++i)
             firstSheet(b).cell((i * 7919) % 65536, (i * 31) % 256)->setDouble(0.5);
     }},
    {"other cells erased",
     [](ExcelBook& b) {
         // Columns 0 to 19 are stored and erased again, which stops just short of the held cell.
         for (std::size_t c = 0; c < 20; ++c) {
             firstSheet(b).cell(0, c)->setInt(1);
             firstSheet(b).eraseCell(0, c);
         }
         // The same column one row down, where nothing was stored.
         firstSheet(b).eraseCell(1, 20);
         // New cells made after the erasures could take over freed storage, which would expose a
         // held cell released by mistake.
         for (std::size_t c = 21; c < 256; ++c)
             firstSheet(b).cell(0, c)->setText("refill");
     }},
    {"a sheet added before it", [](ExcelBook& b) { ASSERT_NE(b.addSheet(0), nullptr); }},
    {"sheets appended",
     [](ExcelBook& b) {
         for (int i = 0; i < 40; ++i)
             b.addSheet(-1);
     }},
    {"a sheet before it deleted",
     [](ExcelBook& b) {
         // "Held" moves from position 0 to 2, and back to 1 when the first sheet is deleted.
         b.addSheet(0);
         b.addSheet(0);
         ASSERT_TRUE(b.deleteSheet(std::size_t(0)));
     }},
    {"the book saved",
     [](ExcelBook& b) {
         MExcel::ByteVector bytes;
         ASSERT_TRUE(b.streamBytes(bytes));
     }},
};

// The sheet that holds the cell at (0, 20) after a disturbance.
ExcelSheet* sheetWithTheCell(ExcelBook& book, const char* name)
{
    // Searches by name because a disturbance may have changed the sheet's position. The null check
    // comes first, since a std::string can't be built from a null pointer.
    for (std::size_t s = 0; s < book.sheetCount(); ++s)
        if (book.sheetName(s) && std::string(book.sheetName(s)) == name)
            return book.sheet(s);
    return nullptr;
}

} // namespace

TEST(ExcelSheetPointer, ACellPointerOutlivesEverythingButItsCellsErasure)
{
    // A new book for every entry, so that one disturbance can't hide or cause the failure of
    // another.
    for (const Disturbance& d : disturbances) {
        ExcelBook book;
        book.create(1);
        ASSERT_TRUE(book.renameSheet(std::size_t(0), "Held"));
        ExcelCell* held = firstSheet(book).cell(0, 20);
        held->setText("before");
        const char* text = held->textValue();
        d.run(book);
        // The text pointer is the cell's own and lives as long as its text.
        EXPECT_STREQ(text, "before") << d.what;
        // Writes through the old pointer and reads back through the sheet, which proves that both
        // mean the same cell. The text pointer must not be used after this line, as the number
        // replaces the text.
        held->setInt(1);
        ExcelSheet* sheet = sheetWithTheCell(book, "Held");
        ASSERT_NE(sheet, nullptr) << d.what;
        EXPECT_EQ(sheet->findCell(0, 20), held) << d.what;
        EXPECT_EQ(sheet->findCell(0, 20)->intValue(), 1) << d.what;
    }
}

TEST(ExcelSheetPointer, ACellOfALoadedSheetKeepsItsPlaceWhileCellsAreAdded)
{
    ExcelBook written;
    written.create(2);
    // One text in a hundred cells, spread over columns 0 to 6, so that the loaded cells have a
    // text to share.
    for (std::size_t r = 0; r < 100; ++r)
        written.sheet(std::size_t(1))->cell(r, r % 7)->setWideText(L"Dvořák");
    MExcel::ByteVector bytes;
    ASSERT_TRUE(written.streamBytes(bytes));

    ExcelBook book;
    ASSERT_TRUE(book.loadStream(bytes.data(), bytes.size()));
    ExcelSheet* sheet = book.sheet(std::size_t(1));
    // Row 50 has its text in column 50 % 7 = 1.
    ExcelCell* shared = sheet->cell(50, 50 % 7);
    const wchar_t* text = shared->wideTextValue();
    ASSERT_NE(text, nullptr);
    // Visits ten columns in all hundred rows, which adds undefined cells on both sides of the
    // loaded ones.
    for (std::size_t r = 0; r < 100; ++r)
        for (std::size_t c = 0; c < 10; ++c)
            sheet->cell(r, c);
    // Another cell that shared the loaded text gets its own; this one keeps it.
    sheet->cell(51, 51 % 7)->setWideText(L"Kříž");
    EXPECT_STREQ(shared->wideTextValue(), L"Dvořák");
    EXPECT_EQ(shared->wideTextValue(), text);
    EXPECT_STREQ(sheet->findCell(52, 52 % 7)->wideTextValue(), L"Dvořák");
    // Giving up the shared text here must leave it intact for the cell in row 49.
    shared->setInt(3);
    EXPECT_EQ(sheet->findCell(50, 50 % 7)->intValue(), 3);
    EXPECT_STREQ(sheet->findCell(49, 49 % 7)->wideTextValue(), L"Dvořák");
}

TEST(ExcelSheetPointer, AnErasedCellComesBackUndefinedAtANewCall)
{
    ExcelBook book;
    book.create(1);
    ExcelSheet& sheet = firstSheet(book);
    sheet.cell(3, 3)->setText("gone");
    EXPECT_TRUE(sheet.eraseCell(3, 3));
    EXPECT_EQ(sheet.findCell(3, 3), nullptr);
    // The pointer from before the erasure is dead; a new call is needed to get a cell at this
    // position, and it starts without the old text.
    ExcelCell* again = sheet.cell(3, 3);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->type(), MExcel::CellUndefined);
    // The cell in row 3 had made the grid four rows high.
    EXPECT_EQ(sheet.rowCount(), 4u) << "erasing never shrinks the grid";
}
