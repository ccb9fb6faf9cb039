/*
 * Builds two lists of tab-separated lines that a test can compare directly. cellLines() runs the
 * Python tool on a saved file and returns what it printed, while bookLines() walks a book in
 * memory and writes the same format. Sheet order, cell order, tags and number format therefore
 * have to change together with the script. All text passes through utf8Of() and appendUtf8(),
 * because the tool is told to print UTF-8.
 */
#ifndef MEXCEL_TESTS_XLRD_ORACLE_H
#define MEXCEL_TESTS_XLRD_ORACLE_H

// Debian's python3-xlrd as an independent reader of .xls files: the lines
// that tools/xlrd_cells.py prints (a line per sheet, a line per number or
// text cell), and the same lines made from a book's cells.

#include "book/excelbook.h"
#include "command_output.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace XlrdOracle {

// The code point's size picks the sequence length, and each following byte carries six bits.
// U+00E9 takes the second branch: 0xE9 >> 6 is 3, giving 0xC3, and 0xE9 & 0x3F is 0x29, giving
// 0xA9.
inline void appendUtf8(std::string& out, std::uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Narrow text holds BIFF8's one-byte characters, which are Latin-1.
inline std::string utf8Of(const char* narrow)
{
    std::string out;
    // The cast to unsigned char matters where char is signed: 0xE9 would otherwise widen to
    // 0xFFFFFFE9 and come out as a four-byte sequence.
    for (const char* c = narrow; *c; ++c)
        appendUtf8(out, static_cast<unsigned char>(*c));
    return out;
}

// Takes each wchar_t as a whole code point, which fits Linux, where wchar_t has 32 bits.
inline std::string utf8Of(const wchar_t* wide)
{
    std::string out;
    for (const wchar_t* c = wide; *c; ++c)
        appendUtf8(out, static_cast<std::uint32_t>(*c));
    return out;
}

inline std::string number(double value)
{
    // Seventeen significant digits tell any two different doubles apart. The longest such text, as
    // in -1.7976931348623157e+308, has 24 characters and fits the buffer.
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The lines xlrd_cells.py prints for the book, made from its cells.
inline std::vector<std::string> bookLines(MExcel::ExcelBook& book)
{
    std::vector<std::string> lines;
    for (std::size_t s = 0; s < book.sheetCount(); ++s) {
        // A null narrow name means that the sheet's name is held as wide text.
        const std::string name = book.sheetName(s) ? utf8Of(book.sheetName(s)) : utf8Of(book.wideSheetName(s));
        lines.push_back("S\t" + std::to_string(s) + "\t" + name);
        MExcel::ExcelSheet* sheet = book.sheet(s);
        for (std::size_t r = 0; r < sheet->rowCount(); ++r)
            for (std::size_t c = 0; c < sheet->columnCount(); ++c) {
                const MExcel::ExcelCell* cell = sheet->cell(r, c);
                const std::string at = std::to_string(s) + "\t" + std::to_string(r) + "\t" + std::to_string(c);
                switch (cell->type()) {
                case MExcel::CellInt:
                case MExcel::CellDouble: lines.push_back(at + "\tn\t" + number(cell->doubleValue())); break;
                case MExcel::CellText: lines.push_back(at + "\tt\t" + utf8Of(cell->textValue())); break;
                case MExcel::CellWideText: lines.push_back(at + "\tt\t" + utf8Of(cell->wideTextValue())); break;
                // Cells of other types give no line.
                default: break;
                }
            }
    }
    return lines;
}

inline std::vector<std::string> cellLines(const std::string& file)
{
    const std::string command = "PYTHONIOENCODING=utf-8 " + TestCommand::shellQuoted(MEXCEL_SYSTEM_PYTHON) + " "
        + TestCommand::shellQuoted(std::string(MEXCEL_TEST_TOOLS_DIR) + "/xlrd_cells.py") + " "
        + TestCommand::shellQuoted(file);
    const TestCommand::Output output = TestCommand::run(command);
    EXPECT_TRUE(output.ran) << command;
    EXPECT_EQ(output.status, 0) << "xlrd failed on " << file << ":\n" << output.text;
    return output.lines();
}

} // namespace XlrdOracle

#endif // MEXCEL_TESTS_XLRD_ORACLE_H
