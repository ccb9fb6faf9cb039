// A sheet's grid: building it from the cell records of its worksheet, growing
// it, the sheet's name, and printing it as delimited text.
#include "book/excelsheet.h"

#include "book/celltext.h"
#include "book/excelbook.h"
#include "biff/rk.h"

#include <algorithm>
#include <string>

namespace MExcel {

namespace {

using CellBlock = Worksheet::CellTable::RowBlock::CellBlock;

void setFromRk(ExcelCell& cell, std::int32_t rk)
{
    if (!Rk::isInteger(rk)) {
        cell.setDouble(Rk::toDouble(rk));
        return;
    }
    // A scaled integer is a number of hundredths (other writers store 12.5
    // as 1250 / 100): it stays an integer only when it is a whole number.
    const std::int32_t units = rk >> 2;
    if ((rk & 1) == 0)
        cell.setInt(units);
    else if (units % 100 == 0)
        cell.setInt(units / 100);
    else
        cell.setDouble(units / 100.0);
}

void setFromSharedString(ExcelCell& cell, const Workbook::SharedStringTable& sst, std::size_t index)
{
    // An index beyond the table names no string: the cell stays undefined.
    if (index >= sst.strings.size())
        return;
    const LongString& string = sst.strings[index];
    if (string.isWide()) {
        std::wstring text(string.wide.begin(), string.wide.end());
        cell.setWideText(text.c_str());
    } else {
        std::string text(string.narrow.begin(), string.narrow.end());
        cell.setText(text.c_str());
    }
}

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

ExcelSheet::ExcelSheet(ExcelBook* book, std::size_t index) : book(book), index(index) { buildGrid(); }

void ExcelSheet::buildGrid()
{
    const Worksheet& worksheet = book->worksheets[index];
    // The grid takes the size the Dimensions record gives, within the limits;
    // cell records outside it grow it as cell() does.
    rows = std::min<std::size_t>(worksheet.dimensions.endRow, MaxRow + 1);
    columns = std::min<std::size_t>(static_cast<std::uint16_t>(worksheet.dimensions.endColumn), MaxColumn + 1);
    grid.assign(rows, std::vector<ExcelCell>(columns));

    const Workbook::SharedStringTable& sst = book->globals.sst;
    for (const auto& block : worksheet.cellTable.rowBlocks) {
        for (const CellBlock& record : block.cells) {
            const std::size_t row = record.row();
            const std::size_t column = record.column();
            switch (record.code) {
            case CellBlock::RK::Code:
                if (ExcelCell* target = cell(row, column))
                    setFromRk(*target, record.rk.rk);
                break;
            case CellBlock::MulRK::Code:
                for (std::size_t i = 0; i < record.mulRk.entries.size(); ++i)
                    if (ExcelCell* target = cell(row, column + i))
                        setFromRk(*target, record.mulRk.entries[i].rk);
                break;
            case CellBlock::Number::Code:
                if (ExcelCell* target = cell(row, column))
                    target->setDouble(record.number.value);
                break;
            case CellBlock::LabelSST::Code:
                if (ExcelCell* target = cell(row, column))
                    setFromSharedString(*target, sst, record.labelSst.sstIndex);
                break;
            case CellBlock::BoolErr::Code:
                if (record.boolErr.isError == 0)
                    if (ExcelCell* target = cell(row, column))
                        target->setInt(record.boolErr.value);
                break;
            default: // blanks and formulas hold no value of their own
                break;
            }
        }
    }
}

const char* ExcelSheet::name() const { return book->sheetName(index); }

const wchar_t* ExcelSheet::wideName() const { return book->wideSheetName(index); }

bool ExcelSheet::name(char* buffer) const { return book->sheetName(index, buffer); }

bool ExcelSheet::name(wchar_t* buffer) const { return book->sheetName(index, buffer); }

bool ExcelSheet::rename(const char* name) { return book->renameSheet(index, name); }

bool ExcelSheet::rename(const wchar_t* name) { return book->renameSheet(index, name); }

std::size_t ExcelSheet::rowCount() const { return rows; }

std::size_t ExcelSheet::columnCount() const { return columns; }

ExcelCell* ExcelSheet::cell(std::size_t row, std::size_t column)
{
    if (row > MaxRow || column > MaxColumn)
        return nullptr;
    if (column >= columns) {
        columns = column + 1;
        for (auto& cells : grid)
            cells.resize(columns);
    }
    if (row >= rows) {
        rows = row + 1;
        grid.resize(rows, std::vector<ExcelCell>(columns));
    }
    return &grid[row][column];
}

bool ExcelSheet::eraseCell(std::size_t row, std::size_t column)
{
    if (row >= rows || column >= columns)
        return false;
    grid[row][column].clear();
    return true;
}

void ExcelSheet::print(std::ostream& out, char delimiter, char textQualifier)
{
    for (const auto& cells : grid) {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const ExcelCell& cell = cells[c];
            switch (cell.type()) {
            case CellInt: out << cell.intValue(); break;
            case CellDouble:
                out.precision(15);
                out << cell.doubleValue();
                break;
            case CellText: printText(out, cell.textValue(), textQualifier); break;
            case CellWideText: printText(out, localeTextForOutput(cell.wideTextValue()), textQualifier); break;
            default: break;
            }
            if (c + 1 < cells.size())
                out << delimiter;
        }
        out << '\n' << std::flush;
    }
}

} // namespace MExcel
