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

// A text keeps all its characters, zero characters among them; an empty
// one is no value.
void placeText(SheetGrid& grid, std::size_t row, std::size_t column, const LongString& text)
{
    const std::size_t length = text.isWide() ? text.wide.size() : text.narrow.size();
    ExcelCell* target = length > 0 ? grid.cell(row, column) : nullptr;
    if (!target)
        return;
    if (text.isWide())
        target->setWideText(text.wide.data(), length);
    else
        target->setText(text.narrow.data(), length);
}

// A formula's cached result, as spreadsheets show it: a number stays a
// number, a text becomes text, a boolean the integer 0 or 1 (as BOOLERR
// does); an error or an empty text leaves the cell undefined.
void placeFormulaResult(SheetGrid& grid, const CellBlock::Formula& formula)
{
    using Kind = CellBlock::Formula::ResultKind;
    const Kind kind = formula.resultKind();
    if (kind == Kind::Text) {
        LongString text;
        if (formula.resultText(text))
            placeText(grid, formula.row, formula.column, text);
        return;
    }
    if (kind != Kind::Number && kind != Kind::Boolean)
        return;
    if (ExcelCell* target = grid.cell(formula.row, formula.column)) {
        if (kind == Kind::Number)
            target->setDouble(formula.resultNumber());
        else
            target->setInt(formula.resultBoolean() ? 1 : 0);
    }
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
        // no value: both leave the grid as it is.
        if (label->sstIndex < strings.strings.size())
            placeText(grid, row, column, strings.strings[label->sstIndex]);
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
