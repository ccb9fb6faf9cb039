#include "book/gridfiller.h"

#include "biff/rk.h"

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

// A formula's cached result, as spreadsheets show it: a number stays a
// number, a text becomes text, a boolean the integer 0 or 1 (as BOOLERR
// does); an error or an empty text leaves the cell undefined.
void placeFormulaResult(SheetGrid& grid, const CellBlock::Formula& formula)
{
    using Kind = CellBlock::Formula::ResultKind;
    const Kind kind = formula.resultKind();
    LongString text;
    if (kind == Kind::Error || kind == Kind::EmptyText || (kind == Kind::Text && !formula.resultText(text)))
        return;
    // A cell text ends at its first zero character: an empty one is no value.
    const std::wstring wide(text.wide.begin(), text.wide.end());
    const std::string narrow(text.narrow.begin(), text.narrow.end());
    if (kind == Kind::Text && (text.isWide() ? wide.c_str()[0] : narrow.c_str()[0]) == 0)
        return;
    ExcelCell* target = grid.cell(formula.row, formula.column);
    if (!target)
        return;
    if (kind == Kind::Number)
        target->setDouble(formula.resultNumber());
    else if (kind == Kind::Boolean)
        target->setInt(formula.resultBoolean() ? 1 : 0);
    else if (text.isWide())
        target->setWideText(wide.c_str());
    else
        target->setText(narrow.c_str());
}

} // namespace

void GridFiller::take(const CellBlock& record)
{
    const std::size_t row = record.row();
    const std::size_t column = record.column();
    if (const auto* rk = record.get<CellBlock::RK>()) {
        if (ExcelCell* target = grid.cell(row, column))
            setFromRk(*target, rk->rk);
    } else if (const auto* mulRk = record.get<CellBlock::MulRK>()) {
        for (std::size_t i = 0; i < mulRk->entries.size(); ++i)
            if (ExcelCell* target = grid.cell(row, column + i))
                setFromRk(*target, mulRk->entries[i].rk);
    } else if (const auto* number = record.get<CellBlock::Number>()) {
        if (ExcelCell* target = grid.cell(row, column))
            target->setDouble(number->value);
    } else if (const auto* label = record.get<CellBlock::LabelSST>()) {
        // An index beyond the table names no string, and an empty text is
        // no value (a cell text ends at its first zero character): both
        // leave the grid as it is.
        if (label->sstIndex >= strings.strings.size())
            return;
        const LongString& string = strings.strings[label->sstIndex];
        if (string.isWide()) {
            const std::wstring text(string.wide.begin(), string.wide.end());
            if (text.c_str()[0] != 0)
                if (ExcelCell* target = grid.cell(row, column))
                    target->setWideText(text.c_str());
        } else {
            const std::string text(string.narrow.begin(), string.narrow.end());
            if (text.c_str()[0] != 0)
                if (ExcelCell* target = grid.cell(row, column))
                    target->setText(text.c_str());
        }
    } else if (const auto* boolErr = record.get<CellBlock::BoolErr>()) {
        if (boolErr->isError == 0)
            if (ExcelCell* target = grid.cell(row, column))
                target->setInt(boolErr->value);
    } else if (const auto* formula = record.get<CellBlock::Formula>()) {
        placeFormulaResult(grid, *formula);
    }
    // blanks hold no value
}

} // namespace MExcel
