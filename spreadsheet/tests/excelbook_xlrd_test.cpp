// Files the library writes are read by an independent reader: Debian's
// python3-xlrd lists the same sheets and the same cells, Czech text and
// numbers alike, also for a list whose shared strings run over several
// CONTINUE pieces, and for characters beyond U+FFFF.
#include "book/excelbook.h"
#include "store_test_support.h"
#include "xlrd_oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using MExcel::ExcelBook;
using MExcel::ExcelCell;
using MExcel::ExcelSheet;
using StoreTest::ScratchDir;

namespace {

void expectXlrdReadsTheBook(ExcelBook& book, const std::string& file)
{
    const std::vector<std::string> expected = XlrdOracle::bookLines(book);
    const std::vector<std::string> read = XlrdOracle::cellLines(file);
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t i = 0; i < read.size(); ++i)
        ASSERT_EQ(read[i], expected[i]) << "line " << i;
}

bool hasLine(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

struct Player {
    const wchar_t* lastName;
    const wchar_t* firstName;
    int born;
    const wchar_t* club; // null: the cell stays empty
    int league;
};

const Player Players[] = {
    {L"Novák", L"Jiří", 1987, L"TJ Sokol Řevnice", 1}, {L"Dvořáková", L"Šárka", 1992, L"SK Žďár nad Sázavou", 2},
    {L"Černý", L"Ondřej", 2004, nullptr, 1},           {L"Kůžel", L"Ěmil", 1979, L"Klub přátel Čeňku", 3},
    {L"Müller", L"Zoë", 1990, L"ŠK Ústí", 2},
};

} // namespace

TEST(XlrdReadsTheBook, AnAttendanceListWithCzechTextAndASecondSheet)
{
    ScratchDir dir;
    const std::string file = dir.file("prezence.xls");
    {
        ExcelBook book;
        book.create(2);
        ASSERT_TRUE(book.renameSheet(std::size_t(0), "Attendance"));
        ASSERT_TRUE(book.renameSheet(std::size_t(1), L"Konečné pořadí"));
        ExcelSheet* list = book.sheet(0);
        list->cell(0, 0)->setWideText(L"Prezenční listina – turnaj");
        const wchar_t* headers[] = {L"Pořadí", L"Příjmení", L"Jméno", L"Ročník", L"Klub", L"Liga"};
        for (std::size_t c = 0; c < 6; ++c)
            list->cell(1, c)->setWideText(headers[c]);
        std::size_t r = 2;
        for (const Player& p : Players) {
            list->cell(r, 0)->setInt(static_cast<int>(r - 1));
            list->cell(r, 1)->setWideText(p.lastName);
            list->cell(r, 2)->setWideText(p.firstName);
            list->cell(r, 3)->setInt(p.born);
            if (p.club)
                list->cell(r, 4)->setWideText(p.club);
            list->cell(r, 5)->setInt(p.league);
            ++r;
        }
        // Narrow (Latin-1) text, an empty row, and numbers of every form.
        list->cell(r, 1)->setText("Schr\xf6"
                                  "der");
        list->cell(r + 2, 0)->setDouble(1.5);
        list->cell(r + 2, 1)->setDouble(12345.67);
        list->cell(r + 2, 2)->setDouble(0.125);
        list->cell(r + 2, 3)->setInt(-7);
        list->cell(r + 2, 4)->setInt(600000000);
        list->cell(r + 2, 5)->setDouble(-1e300);

        ExcelSheet* order = book.sheet(1);
        for (std::size_t i = 0; i < 5; ++i) {
            order->cell(i, 0)->setWideText(std::to_wstring(i + 1).c_str());
            order->cell(i, 1)->setWideText(Players[4 - i].lastName);
            order->cell(i, 2)->setWideText(Players[4 - i].firstName);
        }
        ASSERT_TRUE(book.saveAs(file.c_str()));
        expectXlrdReadsTheBook(book, file);
    }
    // The values the reader saw are the ones written, not just the same as
    // the library reads back: spot-check a few against fixed lines.
    const std::vector<std::string> read = XlrdOracle::cellLines(file);
    auto has = [&read](const std::string& line) { return hasLine(read, line); };
    EXPECT_TRUE(has("S\t1\tKonečné pořadí"));
    EXPECT_TRUE(has("0\t3\t1\tt\tDvořáková"));
    EXPECT_TRUE(has("0\t7\t1\tt\tSchröder"));
    EXPECT_TRUE(has("0\t9\t1\tn\t12345.67"));
    EXPECT_TRUE(has("0\t9\t4\tn\t600000000"));
    EXPECT_FALSE(has("0\t4\t4\tt\t")) << "an empty cell is no text";
}

TEST(XlrdReadsTheBook, ALongListWhoseSharedStringsRunOverContinuePieces)
{
    ScratchDir dir;
    const std::string file = dir.file("long.xls");
    ExcelBook book;
    book.create(1);
    ExcelSheet* list = book.sheet(0);
    const std::size_t rows = 6000;
    for (std::size_t r = 0; r < rows; ++r) {
        const Player& p = Players[r % 5];
        list->cell(r, 0)->setInt(static_cast<int>(r + 1));
        // Distinct names, so that the table holds thousands of strings.
        list->cell(r, 1)->setWideText((std::wstring(p.lastName) + L" " + std::to_wstring(r)).c_str());
        list->cell(r, 2)->setWideText(p.firstName);
        list->cell(r, 3)->setInt(p.born);
        if (p.club)
            list->cell(r, 4)->setWideText(p.club);
        list->cell(r, 5)->setInt(p.league);
    }
    // A wide string and a narrow string long enough to be split themselves.
    list->cell(rows, 1)->setWideText(std::wstring(9000, L'ř').c_str());
    list->cell(rows + 1, 1)->setText(std::string(9000, 'a').c_str());
    ASSERT_TRUE(book.saveAs(file.c_str()));
    EXPECT_GE(book.globalRecords().sst.splitPoints.size(), 10u);
    expectXlrdReadsTheBook(book, file);
}

TEST(XlrdReadsTheBook, CharactersBeyondU10000InCellsAndSheetNames)
{
    ScratchDir dir;
    const std::string file = dir.file("emoji.xls");
    const std::wstring emoji = L"\U0001F600";
    const std::vector<std::wstring> texts = {
        // The first shared string fills the first piece but for the pair
        // that would straddle its end.
        std::wstring(4105, L'ž') + emoji + L" konec",
        emoji,
        L"Žluťoučký kůň \U0001F3D3 úpěl",
        L"\U00020BB7\u91CE\u5BB6",
        L"\U0010FFFF",
        L"Kůň" + emoji + emoji + L"ř",
    };
    std::vector<std::wstring> cells = texts;
    // Thousands of distinct strings with pairs, so that pieces end in many
    // places between them and inside them.
    for (int r = 0; r < 3000; ++r)
        cells.push_back(std::wstring(r % 7, L'ř') + emoji + L" Novák " + std::to_wstring(r) + L"\U0001F3C6");
    const std::wstring sheetName = L"Pořadí \U0001F3C6";

    ExcelBook book;
    book.create(2);
    ASSERT_TRUE(book.renameSheet(std::size_t(0), sheetName.c_str()));
    ASSERT_TRUE(book.renameSheet(std::size_t(1), L"\U0001F600"));
    ExcelSheet* sheet = book.sheet(0);
    for (std::size_t r = 0; r < cells.size(); ++r)
        sheet->cell(r, 0)->setWideText(cells[r].c_str());
    book.sheet(1)->cell(0, 0)->setWideText(emoji.c_str());
    ASSERT_TRUE(book.saveAs(file.c_str()));
    EXPECT_GE(book.globalRecords().sst.splitPoints.size(), 5u);
    EXPECT_EQ(book.globalRecords().sst.splitPoints.front(), 8221u) << "the first piece ends before the pair";

    ExcelBook loaded;
    ASSERT_TRUE(loaded.load(file.c_str()));
    ASSERT_EQ(loaded.sheetCount(), 2u);
    ASSERT_NE(loaded.wideSheetName(0), nullptr);
    EXPECT_EQ(std::wstring(loaded.wideSheetName(0)), sheetName);
    EXPECT_EQ(std::wstring(loaded.wideSheetName(1)), emoji);
    ExcelSheet* back = loaded.sheet(0);
    ASSERT_EQ(back->rowCount(), cells.size());
    for (std::size_t r = 0; r < cells.size(); ++r) {
        ASSERT_NE(back->cell(r, 0)->wideTextValue(), nullptr) << "row " << r;
        ASSERT_EQ(std::wstring(back->cell(r, 0)->wideTextValue()), cells[r]) << "row " << r;
    }

    expectXlrdReadsTheBook(book, file);
    const std::vector<std::string> read = XlrdOracle::cellLines(file);
    auto has = [&read](const std::string& line) { return hasLine(read, line); };
    EXPECT_TRUE(has("S\t0\tPořadí \xF0\x9F\x8F\x86"));
    EXPECT_TRUE(has("0\t1\t0\tt\t\xF0\x9F\x98\x80"));
    EXPECT_TRUE(has("0\t2\t0\tt\tŽluťoučký kůň \xF0\x9F\x8F\x93 úpěl"));
    EXPECT_TRUE(has("0\t3\t0\tt\t\xF0\xA0\xAE\xB7野家"));
}
