// A sheet's grid: building it from the cell records of its worksheet, growing
// it, the sheet's name, and printing it as delimited text.
#include "book/excelsheet.h"

#include "book/celltext.h"
#include "book/excelbook.h"
#include "book/gridfiller.h"

#include <algorithm>
#include <string>

namespace MExcel {

namespace {

// Doubling each qualifier inside the text lets a reader tell it from the closing one: with '"' as
// qualifier, a"b comes out as "a""b". Without a qualifier the text goes out unchanged, so a
// delimiter or line break inside it looks like one of the grid's own.
void printText(std::ostream& out, const std::string& text, char qualifier)
{
    if (qualifier == '\0') {
        out << text;
        return;
    }
    out << qualifier;
    for (char c : text) {
        if (c == qualifier)
            out << qualifier;
        out << c;
    }
    out << qualifier;
}

} // namespace

// The body reads through book and index, so both must be set, and the book must already hold a
// worksheet at that index, before the grid is built.
ExcelSheet::ExcelSheet(ExcelBook* owner, std::size_t position) : book(owner), index(position)
{
    buildGrid();
}

// Starting from a new grid ends the cell pointers given out before. Records are taken in stored
// order, so when two of them give a value to one position, the later value stands.
void ExcelSheet::buildGrid()
{
    // The grid spans the cells that hold a value; what the Dimensions record
    // claims does not count, so a claim far beyond the cells costs nothing.
    grid = SheetGrid();
    // Gives up its own hold on each text when this call ends; a cell keeps its text through the
    // hold that setSharedText() added for it.
    SharedStringTexts strings(book->globals.sst);
    GridFiller filler(grid, strings);
    for (const auto& block : book->worksheets[index].cellTable.rowBlocks)
        for (const auto& record : block.cells)
            filler.take(record);
}

const char* ExcelSheet::name() const
{
    return book->sheetName(index);
}

const wchar_t* ExcelSheet::wideName() const
{
    return book->wideSheetName(index);
}

bool ExcelSheet::name(char* buffer) const
{
    return book->sheetName(index, buffer);
}

bool ExcelSheet::name(wchar_t* buffer) const
{
    return book->sheetName(index, buffer);
}

bool ExcelSheet::rename(const char* name)
{
    return book->renameSheet(index, name);
}

bool ExcelSheet::rename(const wchar_t* name)
{
    return book->renameSheet(index, name);
}

std::size_t ExcelSheet::rowCount() const
{
    return grid.rowCount();
}

std::size_t ExcelSheet::columnCount() const
{
    return grid.columnCount();
}

ExcelCell* ExcelSheet::cell(std::size_t row, std::size_t column)
{
    return grid.cell(row, column);
}

const ExcelCell* ExcelSheet::findCell(std::size_t row, std::size_t column) const
{
    return grid.find(row, column);
}

bool ExcelSheet::eraseCell(std::size_t row, std::size_t column)
{
    return grid.erase(row, column);
}

// Looks cells up with findCell(), so that printing stores nothing. A missing cell still leaves its
// field: in a grid of three columns, a row with just 5 in the middle prints as delimiter, 5,
// delimiter.
void ExcelSheet::print(std::ostream& out, char delimiter, char textQualifier)
{
    for (std::size_t r = 0; r < grid.rowCount(); ++r) {
        for (std::size_t c = 0; c < grid.columnCount(); ++c) {
            if (const ExcelCell* cell = findCell(r, c)) {
                switch (cell->type()) {
                case CellInt: out << cell->intValue(); break;
                case CellDouble:
                    // Fifteen significant digits hide binary rounding: 0.30000000000000004 prints
                    // as 0.3 in the default notation.
                    out.precision(15);
                    out << cell->doubleValue();
                    break;
                case CellText: printText(out, cell->textValue(), textQualifier); break;
                case CellWideText: printText(out, localeTextForOutput(cell->wideTextValue()), textQualifier); break;
                default: break;
                }
            }
            if (c + 1 < grid.columnCount())
                out << delimiter;
        }
        out << '\n' << std::flush;
    }
}

} // namespace MExcel
