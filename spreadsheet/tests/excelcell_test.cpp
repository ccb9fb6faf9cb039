// The cell: its types, reading numbers across types, texts and output.
#include "book/excelcell.h"

#include <gtest/gtest.h>

#include <climits>
#include <cwchar>
#include <sstream>

using MExcel::ExcelCell;

TEST(ExcelCell, NewCellIsUndefinedAndReadsNothing)
{
    const ExcelCell cell{};
    // The outputs start with recognisable values, so the checks below show that a failed get
    // leaves them as they were.
    int i = 7;
    double d = 7.0;
    char narrow[4] = "xy";
    EXPECT_EQ(cell.type(), MExcel::CellUndefined);
    EXPECT_FALSE(cell.get(i));
    EXPECT_FALSE(cell.get(d));
    EXPECT_FALSE(cell.get(narrow));
    EXPECT_EQ(i, 7);
    EXPECT_EQ(d, 7.0);
    EXPECT_STREQ(narrow, "xy");
    EXPECT_EQ(cell.textLength(), 0u);
    EXPECT_EQ(cell.textValue(), nullptr);
    EXPECT_EQ(cell.wideTextValue(), nullptr);
}

TEST(ExcelCell, NumbersReadAcrossIntegerAndDouble)
{
    // Fractions are cut toward zero, so -2.9 gives -2 and not -3. Values outside the range of int
    // stop at its nearest end, as 1e12 gives INT_MAX; a bare cast of such a double would be
    // undefined behaviour.
    struct Case {
        double value;
        int asInt;
    } const cases[] = {
        {2.9, 2}, {-2.9, -2}, {0.5, 0}, {1e12, INT_MAX}, {-1e12, INT_MIN}, {2147483647.0, INT_MAX},
    };
    for (const Case& c : cases) {
        ExcelCell cell;
        cell.setDouble(c.value);
        EXPECT_EQ(cell.type(), MExcel::CellDouble);
        EXPECT_EQ(cell.intValue(), c.asInt) << c.value;
        // Reading as an integer doesn't alter the stored double.
        EXPECT_EQ(cell.doubleValue(), c.value);
    }
    ExcelCell cell;
    cell.set(5);
    // The integer is converted on the way out only; the cell remains an integer cell.
    double d = 0;
    EXPECT_TRUE(cell.get(d));
    EXPECT_EQ(d, 5.0);
    EXPECT_EQ(cell.type(), MExcel::CellInt);
}

TEST(ExcelCell, TextsReplaceEachOtherAndEmptyTextClears)
{
    ExcelCell cell;
    cell.setText("abc");
    EXPECT_EQ(cell.type(), MExcel::CellText);
    EXPECT_STREQ(cell.textValue(), "abc");
    EXPECT_EQ(cell.textLength(), 3u);
    // A text is not parsed as a number; it reads as 0.
    EXPECT_EQ(cell.intValue(), 0);
    EXPECT_EQ(cell.wideTextValue(), nullptr);
    // Room for three letters and the terminator, the smallest array that can take "abc".
    char buffer[4];
    EXPECT_TRUE(cell.get(buffer));
    EXPECT_STREQ(buffer, "abc");

    cell.set(L"Dvořák");
    EXPECT_EQ(cell.type(), MExcel::CellWideText);
    EXPECT_EQ(cell.textValue(), nullptr);
    EXPECT_STREQ(cell.wideTextValue(), L"Dvořák");
    EXPECT_EQ(cell.textLength(), 6u);
    wchar_t wide[7];
    EXPECT_TRUE(cell.get(wide));
    EXPECT_STREQ(wide, L"Dvořák");
    // Eight characters would hold the six letters, so the refusal comes from the kind of text and
    // not from its length.
    char narrow[8];
    EXPECT_FALSE(cell.get(narrow));

    // A number keeps the texts; a text cell never holds an empty text.
    cell.setInt(3);
    EXPECT_EQ(cell.wideTextValue(), nullptr);
    cell.setWideText(L"x");
    // The empty string clears the wide text set above; the null pointer then meets a cell that is
    // already undefined and must leave it so.
    for (const char* empty : {"", static_cast<const char*>(nullptr)}) {
        cell.setText(empty);
        EXPECT_EQ(cell.type(), MExcel::CellUndefined);
        EXPECT_EQ(cell.textValue(), nullptr);
    }
    cell.setText("y");
    cell.setWideText(L"");
    EXPECT_EQ(cell.type(), MExcel::CellUndefined);
    EXPECT_EQ(cell.textLength(), 0u);
}

TEST(ExcelCell, StreamOutputByType)
{
    std::ostringstream out;
    ExcelCell cell;
    // An undefined cell writes one NUL character, which is the first character expected below.
    out << cell;
    cell.setInt(-12);
    out << cell << ',';
    cell.setDouble(1.5);
    out << cell << ',';
    cell.setText("abc");
    out << cell;
    // The length is given because a string built from the literal alone would end at the leading
    // NUL: 1 + 3 + 1 + 3 + 1 + 3 = 12 characters.
    EXPECT_EQ(out.str(), std::string("\0-12,1.5,abc", 12));
}
