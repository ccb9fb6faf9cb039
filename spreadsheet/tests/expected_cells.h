#ifndef MEXCEL_TESTS_EXPECTED_CELLS_H
#define MEXCEL_TESTS_EXPECTED_CELLS_H

// Comparing a sheet's grid with a table of expected cells: numbers, texts of
// either kind, and undefined cells.

#include "book/excelsheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ExpectedCells {

using MExcel::ExcelCell;
using MExcel::ExcelSheet;

// A cell's text whatever its kind: narrow text holds BIFF8's one-byte
// characters, which are Latin-1.
inline std::wstring textOf(const ExcelCell* cell)
{
    if (cell->wideTextValue())
        return cell->wideTextValue();
    std::wstring text;
    if (cell->textValue())
        for (const char* c = cell->textValue(); *c; ++c)
            text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*c)));
    return text;
}

// One expected cell: empty text for an undefined cell, else a number or a text.
struct Expected {
    bool number;
    double value;
    const wchar_t* text;
};
inline Expected num(double value)
{
    return {true, value, nullptr};
}
inline Expected txt(const wchar_t* text)
{
    return {false, 0, text};
}
inline const Expected none = {false, 0, L""};

inline void expectCells(ExcelSheet* sheet, const std::vector<std::vector<Expected>>& rows)
{
    ASSERT_EQ(sheet->rowCount(), rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ASSERT_EQ(sheet->columnCount(), rows[r].size());
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const ExcelCell* cell = sheet->cell(r, c);
            const Expected& e = rows[r][c];
            if (e.number) {
                double value = 0;
                EXPECT_TRUE(cell->get(value)) << r << "," << c;
                EXPECT_EQ(value, e.value) << r << "," << c;
            } else if (*e.text == L'\0') {
                EXPECT_EQ(cell->type(), MExcel::CellUndefined) << r << "," << c;
            } else {
                EXPECT_EQ(textOf(cell), e.text) << r << "," << c;
            }
        }
    }
}

} // namespace ExpectedCells

#endif // MEXCEL_TESTS_EXPECTED_CELLS_H
